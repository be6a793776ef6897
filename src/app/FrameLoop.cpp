/*
 * Steps the world frame by frame with the modes' hooks around it. Frame lengths are chained: each
 * mode gets the length the one before it returned, and the world moves by the final value. However
 * the loop ends, finish runs for every mode and the first nonzero exit code is kept.
 */
#include "app/FrameLoop.h"

#include "platform/backend/Backend.h"
#include "platform/core/Application.h"
#include "platform/core/World.h"

int FrameLoop::run(engine::World& world, engine::Backend& backend, const FrameLimits& limits) {
  double secondsRun = 0;
  // The slack absorbs float rounding: a hundred frames of 0.01f add up to about 0.99999998, which
  // would otherwise miss a limit of 1 second and cost an extra frame.
  auto secondsUsed = [&] { return limits.seconds && secondsRun >= *limits.seconds - 1e-6; };
  for (int index = 0;; ++index) {
    if ((limits.frames && index >= *limits.frames) || secondsUsed()) break;
    if (engine::Application::isQuitRequested() || !backend.pumpEvents()) break;
    Frame frame;
    frame.index = index;
    frame.start = std::chrono::steady_clock::now();
    float dt = backend.frameDelta();
    for (auto& m : modes_) dt = m->frameLength(dt);
    for (auto& m : modes_) m->beforeFrame(world);
    world.frame(dt);
    secondsRun += dt;
    frame.last = (limits.frames && index + 1 >= *limits.frames) || secondsUsed();
    for (auto& m : modes_) m->drawn(world, backend, frame);
    backend.present();
    bool goOn = true;
    // The first mode to return false ends the run, and the modes after it get no shown call for
    // this frame.
    for (auto& m : modes_)
      if (!(goOn = m->shown(world, backend, frame))) break;
    if (!goOn) break;
  }
  int code = 0;
  for (auto& m : modes_) {
    m->finish(world);
    if (!code) code = m->exitCode();
  }
  return code;
}
