/*
 * Switches the chase camera between three views and, whenever followPoses() runs, adjusts its pose
 * so that a near objective stays in sight. setView() stores the choice and apply() writes that
 * view's distances into the CarCameraFollow beside it, whose resulting pose followPoses() then
 * works on. The top view replaces the position outright, while the other two only bend the
 * rotation. The eased height, offsets and aim carry over from one frame to the next.
 */
#include "gameplay/CameraViews.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "gameplay/aids/ObjectiveOnScreen.h"

#include "localization/LocalizationText.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/data/Fields.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"
#include "platform/vehicle/CarCameraFollow.h"
#include "platform/vehicle/DriveKeys.h"

void CameraViews::Awake() {
  // The authored distances must be read before apply() first overwrites them, since this copy is
  // what the chase view goes back to.
  if (auto* follow = gameObject().GetComponent<engine::CarCameraFollow>()) {
    chaseDistance_ = follow->distance;
    chaseHeight_ = follow->height;
    chaseLookAhead_ = follow->lookAhead;
  } else {
    engine::Log::warning("CameraViews on '" + gameObject().name() + "': no CarCameraFollow beside it; the views change nothing");
  }
  // Until this is set, apply() returns at once, so a setView() before Awake() cannot write the
  // zero chase distances into the follow component.
  awake_ = true;
  int stored = engine::PlayerPrefs::isOpen() ? engine::PlayerPrefs::GetInt(kPrefKey, 0) : 0;
  // A value from a later version, or edited by hand, falls back to the chase view.
  view_ = stored >= 0 && stored < kViewCount ? CameraView(stored) : CameraView::Chase;
  apply();
}

namespace {
// The share of the picture the top view keeps its framing in: the middle
// half across (the pedals, the nitro and the arrows sit outside it) and
// from below the clock and the instruction down to above the bottom controls.
constexpr float kTopAcrossShare = 0.5f, kTopUpShare = 0.42f, kTopDownShare = 0.5f;
constexpr float kCarHalfLength = 2.6f, kCarHalfWidth = 1.2f;  // room kept round the car, m
// The views from behind turn towards an objective nearer than this share of
// frameWithin, in steps of kAimStep of the way, kAimMost at the most.
constexpr float kAimNear = 0.6f, kAimStep = 0.1f, kAimMost = 0.7f;

// Drops the height and normalises the rest. A vector pointing straight up or down has no ground
// direction, so it gives -z instead of dividing by zero.
glm::vec3 flat(glm::vec3 v) {
  v.y = 0;
  float l = glm::length(v);
  return l > 1e-5f ? v / l : glm::vec3(0, 0, -1);
}

// The centre within [lo, hi], or between them when the span does not fit.
float within(float preferred, float lo, float hi) { return lo <= hi ? std::clamp(preferred, lo, hi) : (lo + hi) / 2; }
}  // namespace

void CameraViews::OnEnable() { gameObject().world().system<AidsFollowSystem>().add(*this); }

void CameraViews::OnDisable() {
  if (auto* system = gameObject().world().findSystem<AidsFollowSystem>()) system->remove(*this);
}

void CameraViews::followPoses() {
  // The share of the remaining gap closed this frame; the exponential keeps the pace the same at
  // any frame rate. At rate 2.5 and 0.02 s it is 1 - e^-0.05, about 0.049.
  float share = 1.0f - std::exp(-framingRate * engine::Time::deltaTime());
  if (view_ == CameraView::TopDown) {
    frameTopDown(share);
  } else {
    // Zero marks the top view as not running, which makes frameTopDown() snap into place when it
    // is next chosen.
    topHeight_ = 0;
    aimBehind(share);
  }
}

void CameraViews::frameTopDown(float share) {
  auto* follow = GetComponent<engine::CarCameraFollow>();
  auto* camera = GetComponent<engine::Camera>();
  engine::GameObject* target = follow ? follow->target.get() : nullptr;
  if (!target || !camera) return;
  glm::vec3 car = target->transform().position();
  // Looking straight down, the camera's up vector lies along the ground and points to the top of
  // the picture, so it serves as the along axis.
  glm::vec3 along = flat(transform().up()), across = flat(transform().right());
  // The box to keep in view, in metres from the car: with the defaults from 2.6 behind to 5 + 2.6
  // = 7.6 ahead.
  float uMin = -kCarHalfLength, uMax = topDownLookAhead + kCarHalfLength;
  float vMin = -kCarHalfWidth, vMax = kCarHalfWidth;
  if (engine::GameObject* zone = objective_on_screen::currentZone()) {
    glm::vec3 d = zone->transform().position() - car;
    if (glm::length(glm::vec2(d.x, d.z)) < frameWithin)
      for (glm::vec3 p : objective_on_screen::corners(*zone)) {
        // A corner above the ground shows further out from the picture's middle, nearer the camera.
        float h = std::max(topDownHeight, topHeight_), spread = h / std::max(1.0f, h - (p.y - car.y));
        // With the camera at 16 m, a corner 2 m above the car's origin has its offset stretched by
        // 16 / 14, about 1.14. The inner max() keeps that divisor at 1 or more for corners near
        // the camera's height.
        float u = topAlong_ + (glm::dot(p - car, along) - topAlong_) * spread;
        float v = topAcross_ + (glm::dot(p - car, across) - topAcross_) * spread;
        uMin = std::min(uMin, u), uMax = std::max(uMax, u), vMin = std::min(vMin, v), vMax = std::max(vMax, v);
      }
  }
  float tanHalf = std::tan(glm::radians(camera->fieldOfView) / 2), aspect = camera->aspect();
  // The least height at which the box fits both ways. With a 60 degree view tanHalf is about
  // 0.577, so the default 10.2 m long box needs 10.2 / (0.92 × 0.577), about 19.2 m, which beats
  // the 16 m of topDownHeight.
  float height = std::max({topDownHeight, (vMax - vMin) / (2 * kTopAcrossShare * aspect * tanHalf),
                           (uMax - uMin) / ((kTopUpShare + kTopDownShare) * tanHalf)});
  // A topDownHighest authored below topDownHeight cannot lower the view. A box that still does not
  // fit under the cap is centred by within().
  height = std::min(height, std::max(topDownHeight, topDownHighest));
  float up = height * tanHalf, side = up * aspect * kTopAcrossShare;
  // The middle may shift only while the box's far edge stays within 0.42 of the half-height above
  // it and the near edge within 0.5 below; inside that range the plain look-ahead wins.
  float alongAt = within(topDownLookAhead, uMax - kTopUpShare * up, uMin + kTopDownShare * up);
  float acrossAt = within(0.0f, vMax - side, vMin + side);
  if (topHeight_ <= 0) share = 1;  // just switched to the top view: no glide from nowhere
  topHeight_ += (height - topHeight_) * share;
  topAlong_ += (alongAt - topAlong_) * share;
  topAcross_ += (acrossAt - topAcross_) * share;
  // Placed from the car and not from the camera's last position, so only the offsets are eased and
  // the view does not trail a moving car.
  transform().setPosition(car + along * topAlong_ + across * topAcross_ + glm::vec3(0, topHeight_, 0));
}

void CameraViews::aimBehind(float share) {
  auto* follow = GetComponent<engine::CarCameraFollow>();
  engine::GameObject* target = follow ? follow->target.get() : nullptr;
  engine::GameObject* zone = objective_on_screen::currentZone();
  glm::vec3 looking = transform().forward();
  float want = 0;
  glm::vec3 toZone(0.0f);
  if (target && zone) {
    glm::vec3 at = zone->transform().position();
    toZone = at - transform().position();
    glm::vec3 fromCar = at - target->transform().position();
    // Only ground distance counts, with a default limit of 0.6 × 30 = 18 m. The second test keeps
    // normalize() off a zero vector.
    if (glm::length(glm::vec2(fromCar.x, fromCar.z)) < kAimNear * frameWithin && glm::length(toZone) > 1e-3f)
      want = aimClearOfControls(*zone, looking, glm::normalize(toZone));
  }
  // Eases back towards 0 even in frames where the return below leaves the rotation alone; without
  // a zone there is no direction to turn to.
  aim_ += (want - aim_) * share;
  if (aim_ < 0.01f || glm::length(toZone) < 1e-3f) return;
  glm::vec3 turned = glm::normalize(looking + (glm::normalize(toZone) - looking) * aim_);
  transform().setRotation(glm::quatLookAt(turned, glm::vec3(0, 1, 0)));
}

// Tries growing turns on the real camera, projects the zone's corners after each and tests the
// rectangle they fill. Gives 0 without a camera or UI, and kAimMost when no step comes out clear.
// The rotation is put back before returning, because the caller turns by the eased aim_ instead.
float CameraViews::aimClearOfControls(const engine::GameObject& zone, glm::vec3 looking, glm::vec3 toZone) {
  auto* camera = GetComponent<engine::Camera>();
  auto* ui = gameObject().world().findSystem<engine::UiSystem>();
  if (!camera || !ui) return 0;
  const engine::UiLayout& layout = ui->lastLayout();
  engine::Rect screen{0, 0, layout.screenSize().x, layout.screenSize().y};
  auto clear = [&](const engine::Rect& seen) {
    if (!objective_on_screen::overlap(seen, screen)) return false;
    for (const auto& control : controls) {
      engine::GameObject* c = control.get();
      // An empty handle or a hidden control gives -1 and so covers nothing.
      int node = c && c->activeInHierarchy() ? layout.indexOf(*c) : -1;
      if (node >= 0 && objective_on_screen::overlap(seen, layout.nodes()[size_t(node)].screenBounds())) return false;
    }
    return true;
  };
  // The least turn that shows the objective clear, tried on the chase camera's own look.
  glm::quat own = transform().rotation();
  float chosen = kAimMost;
  // The small margin lets the step at 0.7 be tried although adding 0.1f repeatedly does not land
  // on it exactly.
  for (float a = 0; a <= kAimMost + 1e-3f; a += kAimStep) {
    transform().setRotation(glm::quatLookAt(glm::normalize(looking + (toZone - looking) * a), glm::vec3(0, 1, 0)));
    auto seen = objective_on_screen::screenBounds(*camera, objective_on_screen::corners(zone));
    if (seen && clear(*seen)) {
      chosen = a;
      break;
    }
  }
  transform().setRotation(own);
  return chosen;
}

void CameraViews::Update() {
  if (engine::DriveKeys::pressedThisFrame(engine::DriveAction::Camera) || engine::Input::GetKeyDown(engine::Key::GamepadY)) NextView();
}

// Wraps round: from TopDown, (2 + 1) % 3 = 0 is Chase again.
void CameraViews::NextView() { setView(CameraView((int(view_) + 1) % kViewCount)); }

void CameraViews::setView(CameraView view) {
  if (int(view) < 0 || int(view) >= kViewCount) return;
  view_ = view;
  apply();
  if (engine::PlayerPrefs::isOpen()) {
    engine::PlayerPrefs::SetInt(kPrefKey, int(view_));
    engine::PlayerPrefs::Save();
  }
}

const char* CameraViews::labelKey(CameraView view) {
  switch (view) {
    case CameraView::High: return "hud.view_high";
    case CameraView::TopDown: return "hud.view_top";
    default: return "hud.view_chase";
  }
}

void CameraViews::apply() {
  if (!awake_) return;
  if (auto* follow = gameObject().GetComponent<engine::CarCameraFollow>()) {
    // Written for each view, so leaving the top view also clears it.
    follow->overhead = view_ == CameraView::TopDown;
    switch (view_) {
      case CameraView::Chase:
        follow->distance = chaseDistance_;
        follow->height = chaseHeight_;
        follow->lookAhead = chaseLookAhead_;
        break;
      case CameraView::High:
        follow->distance = highDistance;
        follow->height = highHeight;
        follow->lookAhead = highLookAhead;
        break;
      // Distance and look-ahead keep the previous view's values here; either other view sets all
      // three again.
      case CameraView::TopDown: follow->height = topDownHeight; break;
    }
  }
  if (engine::GameObject* l = label.get())
    if (auto* text = l->GetComponent<LocalizationText>()) text->key = labelKey(view_);
}

const engine::InvokeTable* CameraViews::invokeTable() const {
  static const auto table = engine::InvokeTable::of<CameraViews>({{"NextView", &CameraViews::NextView}});
  return &table;
}

void CameraViews::describeFields(engine::Fields<CameraViews>& f) {
  f.add("label", &CameraViews::label)
      .add("highDistance", &CameraViews::highDistance)
      .add("highHeight", &CameraViews::highHeight)
      .add("highLookAhead", &CameraViews::highLookAhead)
      .add("topDownHeight", &CameraViews::topDownHeight)
      .add("topDownLookAhead", &CameraViews::topDownLookAhead)
      .add("topDownHighest", &CameraViews::topDownHighest)
      .add("frameWithin", &CameraViews::frameWithin)
      .add("framingRate", &CameraViews::framingRate)
      .add("controls", &CameraViews::controls);
}
