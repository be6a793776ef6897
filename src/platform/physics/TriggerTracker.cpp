/*
 * Turns each step's overlapping pairs into Enter, Stay and Exit events by comparing them with the
 * pairs kept from the previous call.
 */
#include "platform/physics/TriggerTracker.h"

#include <algorithm>

namespace engine {

std::vector<TriggerEvent> TriggerTracker::advance(std::vector<ColliderPair> overlaps) {
  std::sort(overlaps.begin(), overlaps.end());
  overlaps.erase(std::unique(overlaps.begin(), overlaps.end()), overlaps.end());

  std::vector<TriggerEvent> events;
  events.reserve(overlaps.size() + pairs_.size());
  for (const ColliderPair& p : overlaps) {
    // Binary search needs pairs_ sorted: it is always a former sorted overlaps, and forget keeps
    // the order.
    bool known = std::binary_search(pairs_.begin(), pairs_.end(), p);
    events.push_back({known ? TriggerPhase::Stay : TriggerPhase::Enter, p});
  }
  for (const ColliderPair& p : pairs_)
    if (!std::binary_search(overlaps.begin(), overlaps.end(), p)) events.push_back({TriggerPhase::Exit, p});
  pairs_ = std::move(overlaps);
  return events;
}

void TriggerTracker::forget(std::uint64_t serial) {
  // Pairs dropped here produce no Exit in the next advance.
  std::erase_if(pairs_, [serial](const ColliderPair& p) { return p.serialA == serial || p.serialB == serial; });
}

}  // namespace engine
