/*
 * Engages the chosen driver before each frame and prints how the first decided level ends, with
 * reported_ holding back later reports and letting shown() stop the run.
 */
#include "app/AutopilotMode.h"

#include <cstdio>

#include "gameplay/GameManager.h"
#include "gameplay/autopilot/Autopilot.h"
#include "gameplay/autopilot/Newcomer.h"
#include "replay/Replay.h"

void AutopilotMode::beforeFrame(engine::World& world) {
  if (newcomer_) Newcomer::engage(world, *newcomer_);
  else Autopilot::engage(world);
}

void AutopilotMode::drawn(engine::World& world, engine::Backend&, const Frame& frame) {
  GameManager& gm = GameManager::Instance();
  if (reported_ || !(gm.isLoose() || gm.Objectives <= 0)) return;
  replay::EndState end = replay::endStateOf(world, frame.index + 1);
  std::printf("%s: level %d, car %d: %s\n", newcomer_ ? "newcomer" : "autopilot", gm.CurrentLevel, gm.CurrentPlayer,
              end.text().c_str());
  std::fflush(stdout);
  reported_ = true;
  // A level that is lost counts as lost even when no Objectives are left.
  if (gm.isLoose()) exitCode_ = 5;
}
