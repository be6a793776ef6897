#pragma once
// Any text as the timed-reward clock's stored start time: it is read or
// refused, and a time that is read writes back to text that reads as itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/rewards_clock/RoundTripTime.h"

namespace fuzz {

inline int clockTime(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto t = engine::parseRoundTrip(text);
  if (!t) return 0;
  const std::string written = engine::formatRoundTrip(*t);
  auto again = engine::parseRoundTrip(written);
  if (!again || *again != *t) std::abort();
  return 0;
}

}  // namespace fuzz
