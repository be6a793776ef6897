/*
 * Works out when the process started and feeds the report the time since then after each presented
 * frame, until the menu's first frame completes it.
 */
#include "app/StartupReportMode.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "platform/core/World.h"

namespace {

// How long the process had been running, in milliseconds.
double processAgeMs() {
#if defined(__linux__)
  std::ifstream in("/proc/self/stat");
  std::string stat;
  std::getline(in, stat);
  // The program name in parentheses may itself hold spaces or a closing parenthesis, so fields are
  // counted from the last one.
  auto close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  // Nineteen reads skip to field 22, the start time in clock ticks since boot.
  for (int i = 3; i < 22 && fields >> field;) ++i;  // fields 3 to 21
  unsigned long long startTicks = 0;
  if (!(fields >> startTicks)) return 0;
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  // At 100 ticks a second, a start of 500000 ticks is 5000 s after boot; read at 5000.25 s, the
  // age is 250 ms. The boot-time clock is used because it has the same starting point.
  double age = (double(now.tv_sec) + now.tv_nsec / 1e9 - double(startTicks) / double(sysconf(_SC_CLK_TCK))) * 1000.0;
  return age > 0 ? age : 0;
#else
  return 0;
#endif
}

}  // namespace

std::chrono::steady_clock::time_point processStartTime() {
  using Clock = std::chrono::steady_clock;
  return Clock::now() - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(processAgeMs()));
}

bool StartupReportMode::shown(engine::World& world, engine::Backend&, const Frame&) {
  if (report_.done()) return true;
  report_.framePresented(world.activeScene().name,
                         std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart_).count());
  // Reached as done only once, since the check at the top returns on later frames.
  if (report_.done())
    for (const auto& line : report_.lines()) std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  return true;
}
