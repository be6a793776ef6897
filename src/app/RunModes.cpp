#include "app/RunModes.h"

#include "app/AttemptMode.h"
#include "app/AutopilotMode.h"
#include "app/BenchFramesMode.h"
#include "app/FrameLoop.h"
#include "app/IdlePaceMode.h"
#include "app/Launch.h"
#include "app/ScreenshotMode.h"
#include "app/StartupReportMode.h"

int addRunModes(FrameLoop& loop, const Options& o, Launch& launch, engine::World& world,
                std::chrono::steady_clock::time_point processStart) {
  int failed = 0;
  // The attempt first: its frame lengths are the ones the others see, and its end ends the run.
  if (launch.toReplay()) loop.add(AttemptMode::replay(world, *launch.toReplay(), &failed));
  else if (!o.record.empty()) loop.add(AttemptMode::record(world, o.record, &failed));
  if (failed) return failed;
  if (o.autopilot || o.newcomer)
    loop.add(std::make_unique<AutopilotMode>(!launch.backend().windowed() && o.record.empty(), o.newcomer));
  if (o.benchFrames) loop.add(std::make_unique<BenchFramesMode>(std::move(launch.stats())));
  if (o.startupReport) loop.add(std::make_unique<StartupReportMode>(processStart));
  if (!o.screenshot.empty()) loop.add(std::make_unique<ScreenshotMode>(o.screenshot));
  // A run that measures or replays frames keeps them coming at the full pace.
  if (launch.backend().windowed() && !o.benchFrames && o.record.empty() && !launch.toReplay() && !o.autopilot &&
      !o.newcomer)
    loop.add(std::make_unique<IdlePaceMode>());
  return 0;
}
