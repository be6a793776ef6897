#pragma once
// A prize wheel: asked to spin, it animates for a random time and then reports
// the index of the prize it stopped at, once per spin, to its listeners.
// The kinds differ only in their animation (DoSpin); this base draws the
// duration and keeps the spin clock, which alone ends a spin.
#include "platform/core/Component.h"
#include "platform/core/Multicast.h"
#include "platform/data/FieldsFwd.h"

class BaseSpin : public engine::Component {
 public:
  using OnSpinComplete = engine::Multicast<int>;

  float minTime = 1;
  float maxTime = 2;
  float time = 0.5f;  // the punching wheel's beat; the rotating wheel keeps each step's frame time here
  OnSpinComplete OnSpinCompleted;

  // Starts a spin and returns at once; the first animation step runs inside.
  virtual void MakeASpin();
  virtual engine::Routine DoSpin() = 0;
  // How many prizes the wheel can stop at (slices or tiles).
  virtual int prizeCount() const = 0;

  void Update() override;

  bool spinning() const { return makeASpin; }
  float drawnDuration() const { return randTime; }

 protected:
  float randTime = 0;
  float cacheTime = 0;
  bool makeASpin = false;
};
