#pragma once
// The player looking away: the window lost the focus, or was minimised or
// hidden. The backend counts each time; whatever should stop while the
// player is away (a level's clock) compares the count with the one it saw.
#include <cstdint>

namespace engine {

class WindowAway {
 public:
  static void report() { ++counter(); }
  static std::uint64_t count() { return counter(); }

 private:
  static std::uint64_t& counter() {
    static std::uint64_t n = 0;
    return n;
  }
};

}  // namespace engine
