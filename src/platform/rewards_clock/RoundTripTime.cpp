/*
 * Writes a wall-clock time as UTC text with seven fraction digits and reads such text back. The
 * parser moves one cursor through the text; its helpers advance it only on a match, and the first
 * mismatch ends the parse with nullopt. It accepts more than the formatter writes: a shorter or
 * absent fraction, and a numeric offset in place of Z, which is folded into UTC.
 */
#include "platform/rewards_clock/RoundTripTime.h"

#include <cstdio>

namespace engine {
namespace {

// Reads exactly `digits` decimal digits at `pos`.
bool readNumber(std::string_view s, size_t& pos, int digits, int& out) {
  if (pos + digits > s.size()) return false;
  out = 0;
  for (int i = 0; i < digits; ++i) {
    char c = s[pos + i];
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  pos += digits;
  return true;
}

bool expect(std::string_view s, size_t& pos, char c) {
  if (pos >= s.size() || s[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

std::string formatRoundTrip(WallTime t) {
  using namespace std::chrono;
  // Rounding down, not towards zero, keeps inDay non-negative before 1970: one hour before the
  // epoch gives the previous day and 23:00.
  auto day = floor<days>(t);
  year_month_day ymd{sys_days(day)};
  Ticks inDay = t - day;
  auto h = duration_cast<hours>(inDay);
  auto m = duration_cast<minutes>(inDay - h);
  auto s = duration_cast<seconds>(inDay - h - m);
  Ticks frac = inDay - h - m - s;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d.%07lldZ", int(ymd.year()), unsigned(ymd.month()),
                unsigned(ymd.day()), int(h.count()), int(m.count()), int(s.count()), (long long)frac.count());
  return buf;
}

std::optional<WallTime> parseRoundTrip(std::string_view text) {
  using namespace std::chrono;
  size_t p = 0;
  int Y, M, D, h, m, s;
  if (!readNumber(text, p, 4, Y) || !expect(text, p, '-') || !readNumber(text, p, 2, M) || !expect(text, p, '-') ||
      !readNumber(text, p, 2, D) || !expect(text, p, 'T') || !readNumber(text, p, 2, h) || !expect(text, p, ':') ||
      !readNumber(text, p, 2, m) || !expect(text, p, ':') || !readNumber(text, p, 2, s))
    return std::nullopt;
  std::int64_t frac = 0;
  if (p < text.size() && text[p] == '.') {
    ++p;
    int digits = 0;
    // Stops at seven digits, so an eighth stays at the cursor and fails the zone check below.
    // Shorter fractions are scaled up afterwards: ".5" reads as 5 and becomes 5000000.
    while (p < text.size() && text[p] >= '0' && text[p] <= '9' && digits < 7) {
      frac = frac * 10 + (text[p] - '0');
      ++p;
      ++digits;
    }
    if (digits == 0) return std::nullopt;
    for (int i = digits; i < 7; ++i) frac *= 10;
  }
  Ticks offset{0};
  if (p < text.size() && text[p] == 'Z') {
    ++p;
  } else if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
    bool minus = text[p] == '-';
    ++p;
    int oh, om;
    if (!readNumber(text, p, 2, oh) || !expect(text, p, ':') || !readNumber(text, p, 2, om) || oh > 14 || om > 59)
      return std::nullopt;
    offset = duration_cast<Ticks>(hours(oh) + minutes(om));
    if (minus) offset = -offset;
  } else {
    return std::nullopt;  // the zone designator is part of the form
  }
  if (p != text.size()) return std::nullopt;
  year_month_day ymd{year(Y), month(unsigned(M)), day(unsigned(D))};
  // Must come before the conversion, because sys_days would carry 30 February over into March.
  if (!ymd.ok() || h > 23 || m > 59 || s > 59) return std::nullopt;
  WallTime local = time_point_cast<Ticks>(sys_days(ymd)) + hours(h) + minutes(m) + seconds(s) + Ticks(frac);
  // For example, 12:00+02:00 becomes 10:00 UTC and 12:00-02:00 becomes 14:00.
  WallTime utc = local - offset;  // text holds local time at that offset
  // The form has four-digit years: an offset that carries the time past them
  // would be written back as text this reader refuses.
  const WallTime first = time_point_cast<Ticks>(sys_days(year(1) / January / 1));
  const WallTime pastLast = time_point_cast<Ticks>(sys_days(year(10000) / January / 1));
  // 9999-12-31T23:30:00-01:00 passes every field check yet lands in year 10000, so it is refused
  // here.
  if (utc < first || utc >= pastLast) return std::nullopt;
  return utc;
}

}  // namespace engine
