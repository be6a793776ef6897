#pragma once
// Who holds which of a fixed number of voices. Pure bookkeeping, so the rule
// for running out of voices can be tested without a sound device.
//
// Each playing sound is known by a ticket (a number never reused). A new sound
// takes a free voice; when there is none it takes the voice of the least
// important sound (highest priority number), provided that sound is not more
// important than itself. Among equals the oldest loses: a fresh click or coin
// matters more than one that has been going for a while.
#include <cstdint>
#include <vector>

namespace engine {

class VoicePool {
 public:
  static constexpr int kMostImportant = 0;
  static constexpr int kLeastImportant = 256;

  explicit VoicePool(int voices);

  struct Grant {
    int voice = -1;             // -1: every voice is held by a more important sound
    std::uint64_t evicted = 0;  // ticket that lost the voice, 0 if it was free
  };
  Grant acquire(std::uint64_t ticket, int priority);
  // Only a free voice, never someone else's (for sounds winning back a voice).
  int acquireFree(std::uint64_t ticket, int priority);
  // Does nothing when the ticket no longer holds that voice.
  void release(int voice, std::uint64_t ticket);

  bool holds(int voice, std::uint64_t ticket) const;
  std::uint64_t holder(int voice) const;
  int size() const { return int(slots_.size()); }
  int freeCount() const;

 private:
  struct Slot {
    std::uint64_t ticket = 0;  // 0: free
    int priority = 0;
    std::uint64_t since = 0;   // order of acquisition
  };
  int take(int voice, std::uint64_t ticket, int priority);

  std::vector<Slot> slots_;
  std::uint64_t sequence_ = 0;
};

}  // namespace engine
