#include "platform/vehicle/DriveControls.h"

#include <algorithm>
#include <string>

#include "platform/core/Input.h"
#include "platform/core/Log.h"

namespace engine {
namespace {
int controlMode = MobileControls::kButtons;
}

int MobileControls::mode() { return controlMode; }

void MobileControls::setMode(int mode) {
  if (mode != kButtons && mode != kSteeringWheel) {
    Log::warning("Unknown mobile control mode " + std::to_string(mode) + "; keeping " +
                 std::to_string(controlMode));
    return;
  }
  controlMode = mode;
}

DriveInput& TouchDriveInput::current() {
  static DriveInput input;
  return input;
}

DriveInput keyboardDriveInput() {
  auto held = [](Key a, Key b) { return Input::GetKey(a) || Input::GetKey(b); };
  DriveInput in;
  in.throttle = float(held(Key::UpArrow, Key::W)) - float(held(Key::DownArrow, Key::S));
  in.steer = float(held(Key::RightArrow, Key::D)) - float(held(Key::LeftArrow, Key::A));
  in.handbrake = Input::GetKey(Key::Space);
  return in;
}

DriveInput combine(const DriveInput& a, const DriveInput& b) {
  DriveInput out;
  out.throttle = std::clamp(a.throttle + b.throttle, -1.0f, 1.0f);
  out.steer = std::clamp(a.steer + b.steer, -1.0f, 1.0f);
  out.brake = std::clamp(std::max(a.brake, b.brake), 0.0f, 1.0f);
  out.handbrake = a.handbrake || b.handbrake;
  return out;
}

}  // namespace engine
