/*
 * Turns a disc step by step and reports the slice it stops on. MakeASpin resets the spin's state
 * and builds the slice table before handing over to BaseSpin; DoSpin adjusts the speed, turns the
 * disc and waits once per step until makeASpin goes false. After a pause the final angle is looked
 * up in the table and raised through OnSpinCompleted.
 */
#include "rewards/RotatingSpin.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "rewards/BaseSpinFields.h"

void RotatingSpin::describeFields(engine::Fields<RotatingSpin>& f) {
  describeBaseSpinFields(f);
  f.add("Circle", &RotatingSpin::Circle)
      .add("Tick", &RotatingSpin::Tick)
      .add("NumberOfSlices", &RotatingSpin::NumberOfSlices)
      .add("currentSpeed", &RotatingSpin::currentSpeed)
      .add("acceleration", &RotatingSpin::acceleration);
}

std::vector<int> RotatingSpin::CalculateAngles(int totalSlices) {
  // One entry more than there are slices, so each slice has both edges. Five slices give 0, 72,
  // 144, 216, 288, 360; zero or fewer give just 0 and skip the division.
  std::vector<int> result(size_t(std::max(totalSlices, 0)) + 1, 0);
  if (result.size() > 1) {
    int w = 360 / totalSlices;
    for (int i = 1; i <= totalSlices; ++i) result[size_t(i)] = i * w;
  }
  return result;
}

int RotatingSpin::sliceAt(const std::vector<int>& table, float z) {
  int found = 0;
  for (size_t i = 0; i + 1 < table.size(); ++i)
    if (float(table[i]) < z && z < float(table[i + 1])) found = int(i);
  return found;
}

void RotatingSpin::MakeASpin() {
  if (!Circle) {
    engine::Log::error("RotatingSpin on '" + gameObject().name() + "' has no Circle to turn; no spin");
    return;
  }
  decelerate = false;
  angles = CalculateAngles(NumberOfSlices);
  x = 0;
  BaseSpin::MakeASpin();
}

engine::Routine RotatingSpin::DoSpin() {
  bool resumed = false;
  for (;;) {
    // Skipped on the first pass. Once set, the flag holds until the next MakeASpin: with randTime
    // 4, braking starts when cacheTime reaches 2.
    if (resumed && cacheTime >= 0.5f * randTime) decelerate = true;
    if (!makeASpin) break;
    float dt = engine::Time::deltaTime();
    time = dt;
    currentSpeed += (decelerate ? -acceleration : acceleration) * dt;
    if (engine::Transform* disc = Circle.get()) {
      // Old rotation followed by the turn in the disc's own frame.
      glm::quat turn = glm::angleAxis(glm::radians(dt * currentSpeed), glm::vec3(0, 0, 1));
      disc->setLocalRotation(glm::normalize(disc->localRotation() * turn));  // no drift over many spins
    }
    co_await engine::WaitForSeconds(time);
    resumed = true;
  }
  co_await engine::WaitForSeconds(1.0f);
  float z = 0;
  if (engine::Transform* disc = Circle.get()) {
    z = disc->localEulerAngles().z;
    // Brings the angle into the table's range: -90 becomes 270, which is slice 3 of five.
    z = std::fmod(z, 360.0f);
    if (z < 0) z += 360.0f;
  }
  x = sliceAt(angles, z);
  OnSpinCompleted.raise(x);
}
