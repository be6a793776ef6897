#pragma once
// Where the driver's wishes come from besides the on-screen controls: the
// keyboard, and how several sources add up.
#include "platform/vehicle/CarController.h"

namespace engine {

// Up/W throttle, Down/S brake-or-reverse (throttle -1), Left/A and Right/D
// steer, Space handbrake.
DriveInput keyboardDriveInput();

// Sums throttle and steer (clamped to -1..1), takes the stronger brake, and
// any handbrake.
DriveInput combine(const DriveInput& a, const DriveInput& b);

}  // namespace engine
