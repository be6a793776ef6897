/*
 * Draws a spin's duration and sets makeASpin before DoSpin starts; Update clears the flag once
 * that time has passed.
 */
#include "rewards/BaseSpin.h"

#include "platform/core/Random.h"
#include "platform/core/Time.h"

void BaseSpin::MakeASpin() {
  randTime = engine::Random::Range(minTime, maxTime);
  cacheTime = 0;
  makeASpin = true;
  StartCoroutine(DoSpin());
}

void BaseSpin::Update() {
  if (!makeASpin) return;
  cacheTime += engine::Time::deltaTime();
  if (cacheTime >= randTime) {
    makeASpin = false;
    cacheTime = 0;
  }
}
