/*
 * Tracks voices as slots, where ticket 0 marks a free one. acquire tries acquireFree, then looks
 * for a loser; both fill the slot through take, which stamps it with a rising sequence number that
 * later decides age. release goes through holds, so a sound that was evicted cannot free a voice
 * now held by another ticket.
 */
#include "platform/audio/VoicePool.h"

#include <algorithm>

namespace engine {

VoicePool::VoicePool(int voices) : slots_(size_t(std::max(voices, 0))) {}

int VoicePool::take(int voice, std::uint64_t ticket, int priority) {
  // voice is used unchecked as an index, so callers pass only slots they have just found.
  slots_[size_t(voice)] = Slot{ticket, std::clamp(priority, kMostImportant, kLeastImportant), ++sequence_};
  return voice;
}

int VoicePool::acquireFree(std::uint64_t ticket, int priority) {
  for (int i = 0; i < size(); ++i)
    if (slots_[size_t(i)].ticket == 0) return take(i, ticket, priority);
  return -1;
}

VoicePool::Grant VoicePool::acquire(std::uint64_t ticket, int priority) {
  if (int free = acquireFree(ticket, priority); free >= 0) return {free, 0};
  // Clamped like the stored priorities before comparing: a newcomer at 300 counts as 256 and can
  // still evict a holder at 256.
  priority = std::clamp(priority, kMostImportant, kLeastImportant);
  int loser = -1;
  for (int i = 0; i < size(); ++i) {
    const Slot& s = slots_[size_t(i)];
    if (s.priority < priority) continue;  // more important than the newcomer
    if (loser < 0) {
      loser = i;
      continue;
    }
    const Slot& l = slots_[size_t(loser)];
    // With holders at 128 (since 5), 200 (since 7) and 200 (since 6), a newcomer at 128 takes the
    // third.
    if (s.priority > l.priority || (s.priority == l.priority && s.since < l.since)) loser = i;
  }
  // A pool without voices ends here as well.
  if (loser < 0) return {};
  std::uint64_t evicted = slots_[size_t(loser)].ticket;
  return {take(loser, ticket, priority), evicted};
}

void VoicePool::release(int voice, std::uint64_t ticket) {
  if (holds(voice, ticket)) slots_[size_t(voice)] = Slot{};
}

bool VoicePool::holds(int voice, std::uint64_t ticket) const {
  return ticket != 0 && voice >= 0 && voice < size() && slots_[size_t(voice)].ticket == ticket;
}

std::uint64_t VoicePool::holder(int voice) const {
  return voice >= 0 && voice < size() ? slots_[size_t(voice)].ticket : 0;
}

int VoicePool::freeCount() const {
  return int(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.ticket == 0; }));
}

}  // namespace engine
