// carpark: parses the flags, starts the game, runs its frames and reports.
#include <cstdio>

#include "app/CommandLine.h"
#include "app/FrameLoop.h"
#include "app/Launch.h"
#include "app/RunModes.h"
#include "app/Version.h"
#include "app/StartupReportMode.h"
#include "platform/core/World.h"

// The order of the locals matters: they are destroyed in reverse, so the loop's modes and the
// world go while Launch still holds the window, sound and preferences open. Each early return
// after launch exists also runs its destructor, which closes whatever was opened.
int main(int argc, char** argv) {
  const auto processStart = processStartTime();
  ParseResult parsed = parseCommandLine(argc, argv);
  if (!parsed.errors.empty()) {
    for (auto& e : parsed.errors) std::fprintf(stderr, "carpark: %s\n", e.c_str());
    std::fputs(usageText().c_str(), stderr);
    return 1;
  }
  const Options& o = parsed.options;
  // When both are asked for, help wins.
  if (o.help || o.version) {
    std::fputs(o.help ? usageText().c_str() : versionText().c_str(), stdout);
    return 0;
  }

  Launch launch;
  if (int failed = launch.start(o)) return failed;
  engine::World world;
  if (int failed = launch.loadFirstScene(o, world)) return failed;
  FrameLoop loop;
  if (int failed = addRunModes(loop, o, launch, world, processStart)) return failed;
  // A bench-frames count takes the place of the plain frame limit; the seconds limit applies
  // beside either.
  return loop.run(world, launch.backend(), {o.benchFrames ? o.benchFrames : o.frames, o.seconds});
}
