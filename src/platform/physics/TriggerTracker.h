#pragma once
// Remembers which (trigger, other) collider pairs overlapped after the last
// step and turns the next step's overlaps into Enter / Stay / Exit events.
#include <cstdint>
#include <vector>

namespace engine {

class Collider;

// Colliders are known by their serial (new each time one enters the world), so
// a collider that left and came back is a new partner.
struct ColliderPair {
  std::uint64_t serialA = 0, serialB = 0;  // serialA < serialB
  Collider* a = nullptr;
  Collider* b = nullptr;

  static ColliderPair of(std::uint64_t serial1, Collider* c1, std::uint64_t serial2, Collider* c2) {
    return serial1 < serial2 ? ColliderPair{serial1, serial2, c1, c2} : ColliderPair{serial2, serial1, c2, c1};
  }
  bool operator<(const ColliderPair& o) const {
    return serialA != o.serialA ? serialA < o.serialA : serialB < o.serialB;
  }
  bool operator==(const ColliderPair& o) const { return serialA == o.serialA && serialB == o.serialB; }
};

enum class TriggerPhase { Enter, Stay, Exit };

struct TriggerEvent {
  TriggerPhase phase;
  ColliderPair pair;
};

class TriggerTracker {
 public:
  // Takes this step's overlaps (any order, repeats allowed) and returns the
  // events: Enter or Stay for each overlap in serial order, then the Exits.
  std::vector<TriggerEvent> advance(std::vector<ColliderPair> overlaps);
  // The collider left the world: its pairs end without an Exit.
  void forget(std::uint64_t serial);
  std::size_t pairCount() const { return pairs_.size(); }

 private:
  std::vector<ColliderPair> pairs_;  // sorted, unique
};

}  // namespace engine
