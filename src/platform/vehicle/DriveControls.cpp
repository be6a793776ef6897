/*
 * Turns keys, pad and touches into DriveInput values. Keyboard and pad are read on demand and
 * summed by combine(). On-screen controls register themselves in Awake;
 * DriveControlsSystem::lateUpdate then rebuilds the shared touch input, calling track() on a
 * control to read the pointers before contribute() adds its share. The control mode is one
 * file-level value that setMode() changes and DriveControlsSwitcher polls to show the matching
 * set.
 */
#include "platform/vehicle/DriveControls.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/DriveKeys.h"
#include "platform/data/Fields.h"

namespace engine {
namespace {

// Whether `object` is `self` or lies below it.
bool isSelfOrBelow(const GameObject* object, const GameObject& self) {
  // Climbs the parents, so a press on a child picture counts; a null object gives false.
  for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == &self) return true;
  return false;
}

// The nearest enabled DriveButton on the object or above it: the one a press
// on a child (its label, its icon) belongs to.
const DriveButton* owningDriveButton(const GameObject* object) {
  // A disabled button is passed over, so the press goes to an enabled one further up.
  for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
    if (auto* b = t->gameObject().GetComponent<DriveButton>(); b && b->enabled()) return b;
  return nullptr;
}

// Brings an angle difference into -pi..pi, the short way round. A pointer crossing from 3.1 to
// -3.1 gives -6.2, which becomes about 0.08 instead of nearly a full turn back.
float wrapRadians(float a) {
  constexpr float pi = std::numbers::pi_v<float>;
  while (a > pi) a -= 2 * pi;
  while (a < -pi) a += 2 * pi;
  return a;
}

}  // namespace

// --- keyboard and the sum of the sources -----------------------------------
namespace {
int controlMode = MobileControls::kButtons;
}  // namespace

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
  // One instance for the whole process; callers get a reference to it, not a snapshot.
  static DriveInput input;
  return input;
}

DriveInput keyboardDriveInput() {
  using A = DriveAction;
  DriveInput in;
  in.throttle = float(DriveKeys::held(A::Throttle)) - float(DriveKeys::held(A::Brake));
  in.steer = float(DriveKeys::held(A::SteerRight)) - float(DriveKeys::held(A::SteerLeft));
  in.handbrake = DriveKeys::held(A::Handbrake);
  in.boost = DriveKeys::held(A::Nitro) || Input::GetKey(Key::GamepadA);
  return combine(in, padDriveInput());
}

namespace {
// Rescales what lies past the dead zone so the output starts from 0 at its edge and reaches 1 at
// full travel: 0.575 with a dead zone of 0.15 gives 0.425 / 0.85 = 0.5. The sign of v is kept;
// deadZone must be below 1.
float beyondDeadZone(float v, float deadZone) {
  float magnitude = std::abs(v);
  if (magnitude <= deadZone) return 0.0f;
  return std::copysign(std::min(1.0f, (magnitude - deadZone) / (1.0f - deadZone)), v);
}
}  // namespace

DriveInput padDriveInput() {
  DriveInput in;
  in.steer = beyondDeadZone(Input::GetPadAxis(PadAxis::LeftX), kPadStickDeadZone);
  in.throttle = beyondDeadZone(Input::GetPadAxis(PadAxis::RightTrigger), kPadTriggerDeadZone) -
                beyondDeadZone(Input::GetPadAxis(PadAxis::LeftTrigger), kPadTriggerDeadZone);
  in.handbrake = Input::GetKey(Key::GamepadB);
  return in;
}

DriveInput combine(const DriveInput& a, const DriveInput& b) {
  DriveInput out;
  // Clamped after adding, so two full sources stay at 1 while opposite ones still cancel.
  out.throttle = std::clamp(a.throttle + b.throttle, -1.0f, 1.0f);
  out.steer = std::clamp(a.steer + b.steer, -1.0f, 1.0f);
  out.brake = std::clamp(std::max(a.brake, b.brake), 0.0f, 1.0f);
  out.handbrake = a.handbrake || b.handbrake;
  out.boost = a.boost || b.boost;
  return out;
}

// --- on-screen controls -----------------------------------------------------

void DriveControl::Awake() {
  World& world = gameObject().world();
  world.system<DriveControlsSystem>().add(*this, world.system<UiSystem>());
}

// Keeps a handle, not ownership; lateUpdate drops it once the control is gone, so controls need
// not unregister.
void DriveControlsSystem::add(DriveControl& control, UiSystem& ui) {
  controls_.push_back(Handle<DriveControl>(&control));
  ui_ = &ui;
}

void DriveControlsSystem::lateUpdate() {
  // Must come first: the loop below uses h.get() without a null check.
  std::erase_if(controls_, [](const Handle<DriveControl>& h) { return !h; });
  // What no control holds this frame goes back to rest.
  DriveInput& input = TouchDriveInput::current();
  input = DriveInput{};
  for (auto& h : controls_) {
    DriveControl* c = h.get();
    if (!c->isActiveAndEnabled()) continue;
    c->track(*ui_);
    c->contribute(input);
  }
  input.throttle = std::clamp(input.throttle, -1.0f, 1.0f);
  input.steer = std::clamp(input.steer, -1.0f, 1.0f);
  input.brake = std::clamp(input.brake, 0.0f, 1.0f);
}

// --- DriveButton ------------------------------------------------------------

void DriveButton::Start() {
  static constexpr const char* known[] = {"left", "right", "gas", "brake", "nitro"};
  if (std::find(std::begin(known), std::end(known), action) == std::end(known))
    Log::warning("DriveButton on '" + gameObject().name() + "': unknown action '" + action +
                 "' (left, right, gas, brake or nitro); it does nothing");
}

void DriveButton::track(UiSystem& ui) {
  // Worked out afresh each frame, so a lifted or departed finger, a missing layout node or a
  // non-interactable one all release the button.
  held_ = false;
  int node = ui.lastLayout().indexOf(gameObject());
  if (node < 0 || !ui.lastLayout().nodes()[node].interactable) return;
  for (const Pointer& p : ui.pointers().pointers())
    if (p.down && owningDriveButton(p.over.get()) == this) held_ = true;
}

void DriveButton::contribute(DriveInput& input) const {
  if (!held_) return;
  if (action == "left") input.steer -= 1.0f;
  else if (action == "right") input.steer += 1.0f;
  else if (action == "gas") input.throttle += 1.0f;
  // As the Down key: the car brakes while it rolls forward and reverses once stopped.
  else if (action == "brake") input.throttle -= 1.0f;
  else if (action == "nitro") input.boost = true;
}

// --- SteeringWheel ----------------------------------------------------------

void SteeringWheel::OnDisable() {
  // A disabled control is not tracked, so the wheel would otherwise stay turned and keep its
  // pointer.
  pointerId_.reset();
  angle_ = 0.0f;
  showAngle();
}

// With no pointer held, a new press on the wheel grabs it; later frames follow that pointer id,
// even off the wheel, until it lifts. The turn adds up differences between frames, so the wheel
// can go past a full turn, up to maxAngle.
void SteeringWheel::track(UiSystem& ui) {
  const UiLayout& layout = ui.lastLayout();
  int index = layout.indexOf(gameObject());
  if (index < 0) return;
  const UiNode& node = layout.nodes()[index];
  Rect bounds = node.screenBounds();
  glm::vec2 centre(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
  // Near the centre the pointer's angle jumps about; it turns nothing there.
  float deadRadius = 0.1f * std::min(bounds.width, bounds.height) / 2;

  const auto& pointers = ui.pointers().pointers();
  if (!pointerId_ && node.interactable) {
    for (const Pointer& p : pointers) {
      // The press must begin here, so a finger that slides onto the wheel does not grab it.
      if (p.began && p.down && isSelfOrBelow(p.over.get(), gameObject())) {
        pointerId_ = p.id;
        glm::vec2 d = p.position - centre;
        lastPointerAngle_ = std::atan2(d.y, d.x);
        break;
      }
    }
  } else if (pointerId_) {
    auto it = std::find_if(pointers.begin(), pointers.end(), [&](const Pointer& p) { return p.id == *pointerId_; });
    if (it == pointers.end() || !it->down) {
      pointerId_.reset();
    } else {
      glm::vec2 d = it->position - centre;
      float a = std::atan2(d.y, d.x);
      // Counter-clockwise on screen turns the wheel to the left.
      if (glm::length(d) > deadRadius) angle_ -= glm::degrees(wrapRadians(a - lastPointerAngle_));
      angle_ = std::clamp(angle_, -maxAngle, maxAngle);
      // Updated inside the dead radius too, so leaving the centre does not add the whole jump at
      // once.
      lastPointerAngle_ = a;
    }
  }
  if (!pointerId_) {
    // Unscaled time, so the wheel returns at the same rate whatever the time scale. At 540 degrees
    // per second a 1/60 s frame takes off 9 degrees; max and min stop it at exactly 0.
    float step = returnSpeed * Time::unscaledDeltaTime();
    angle_ = angle_ > 0 ? std::max(0.0f, angle_ - step) : std::min(0.0f, angle_ + step);
  }
  showAngle();
}

void SteeringWheel::showAngle() {
  if (angle_ == shownAngle_) return;  // a wheel at rest leaves its transform alone
  shownAngle_ = angle_;
  GameObject* picture = wheel.get();
  if (!picture) picture = &gameObject();
  picture->transform().setLocalEulerAngles({0.0f, 0.0f, -angle_});
}

// With maxAngle 450, a wheel turned 90 degrees to the right adds 0.2.
void SteeringWheel::contribute(DriveInput& input) const { input.steer += steer(); }

// --- DriveControlsSwitcher --------------------------------------------------

void DriveControlsSwitcher::Update() {
  if (MobileControls::mode() != shownMode_) apply();
}

// Records the mode first, so Update stays idle until it changes again; a root that is unset is
// skipped.
void DriveControlsSwitcher::apply() {
  shownMode_ = MobileControls::mode();
  if (GameObject* buttons = buttonsRoot.get()) buttons->SetActive(shownMode_ == MobileControls::kButtons);
  if (GameObject* wheelObject = wheelRoot.get()) wheelObject->SetActive(shownMode_ == MobileControls::kSteeringWheel);
}

// --- authored fields ---------------------------------------------------------

void DriveButton::describeFields(engine::Fields<DriveButton>& f) {
  f.add("action", &DriveButton::action);
}

void SteeringWheel::describeFields(engine::Fields<SteeringWheel>& f) {
  f.add("maxAngle", &SteeringWheel::maxAngle).add("returnSpeed", &SteeringWheel::returnSpeed).add("wheel", &SteeringWheel::wheel);
}

void DriveControlsSwitcher::describeFields(engine::Fields<DriveControlsSwitcher>& f) {
  f.add("buttonsRoot", &DriveControlsSwitcher::buttonsRoot).add("wheelRoot", &DriveControlsSwitcher::wheelRoot);
}

}  // namespace engine
