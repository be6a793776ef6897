#pragma once
// A disc of equal slices that speeds up for the first half of the spin and
// slows down for the second, then reports the slice its final angle is in.
#include <vector>

#include "platform/core/Handle.h"
#include "rewards/BaseSpin.h"

namespace engine {
class Transform;
}

class RotatingSpin : public BaseSpin {
 public:
  engine::Handle<engine::Transform> Circle;
  engine::Handle<engine::Transform> Tick;  // the pointer; only the artwork uses it
  int NumberOfSlices = 5;
  float currentSpeed = 0;  // degrees per second, carried into the next spin
  float acceleration = 1;  // degrees per second per second

  void MakeASpin() override;
  engine::Routine DoSpin() override;
  int prizeCount() const override { return NumberOfSlices; }

  // Slice boundaries in whole degrees: 0, w, 2w, ... totalSlices*w with w = 360 / totalSlices.
  static std::vector<int> CalculateAngles(int totalSlices);
  // The slice whose open range (angles[i], angles[i+1]) holds z; 0 when none does.
  static int sliceAt(const std::vector<int>& angles, float z);

  static void describeFields(engine::Fields<RotatingSpin>& f);

 private:
  int x = 0;
  bool decelerate = false;
  std::vector<int> angles;
};
