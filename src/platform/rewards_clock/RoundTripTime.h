#pragma once
// Date-times as round-trip text: "2026-12-30T07:27:06.1234567Z", seven digits
// of fractional seconds (100 ns ticks) and a zone designator. Written in UTC
// ("Z"); read back with "Z" or an offset such as "+08:00".
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
using WallTime = std::chrono::time_point<std::chrono::system_clock, Ticks>;

std::string formatRoundTrip(WallTime t);
// Nothing for text that is not a complete round-trip date-time with a zone.
std::optional<WallTime> parseRoundTrip(std::string_view text);

}  // namespace engine
