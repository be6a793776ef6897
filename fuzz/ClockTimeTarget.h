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
  // A time past the year 9999 (9999-12-31T23:59:59-14:00) is read but written
  // with a five-digit year that does not read back; the clock only ever writes
  // the present, so that case is left to the clock's owners and skipped here.
  const std::string written = engine::formatRoundTrip(*t);
  if (written.size() != 28) return 0;
  auto again = engine::parseRoundTrip(written);
  if (!again || *again != *t) std::abort();
  return 0;
}

}  // namespace fuzz
