#pragma once
// How slowly a windowed run may go while the player leaves the input alone:
// a paused level with nothing tweening shows the same picture, so two frames
// a second do; a menu (or a paused level's tweens) has only small animations,
// pulsing buttons, which 24 carry. A level in play, or a recorded, replayed
// or benchmarked run, keeps the full pace.
#include "app/RunMode.h"

class IdlePaceMode : public RunMode {
 public:
  static constexpr double kPausedHz = 2, kMenuHz = 24;
  void drawn(engine::World& world, engine::Backend& backend, const Frame&) override;
  // The rate for this frame: paused, whether the scene is a level, tweens running.
  static double idleRate(bool clockStopped, bool level, int activeTweens);
};
