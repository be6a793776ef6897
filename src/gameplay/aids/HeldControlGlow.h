#pragma once
// Lights the on-screen arrows and pedals while they are held, whether by a
// finger on them or by the key or pad control that does the same: a player
// on a keyboard, or watching the autopilot, sees what the car is being told.
// Put it on the root of the drive controls; it serves every DriveButton below.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

namespace engine {
class DriveButton;
class Image;
struct DriveInput;
}  // namespace engine

class HeldControlGlow : public engine::Component {
 public:
  engine::Color litColor = engine::Color::rgb255(255, 226, 110);
  float litScale = 1.08f;

  void Start() override;
  void LateUpdate() override;

  // Whether a button doing `action` is held by this input (keys, pad, scripts).
  static bool wanted(const std::string& action, const engine::DriveInput& input);

  static void describeFields(engine::Fields<HeldControlGlow>& f);

 private:
  struct Lamp {
    engine::Handle<engine::DriveButton> button;
    engine::Image* image = nullptr;
    engine::Color restColor;
    glm::vec3 restScale{1.0f};
    bool lit = false;
  };
  std::vector<Lamp> lamps_;
};
