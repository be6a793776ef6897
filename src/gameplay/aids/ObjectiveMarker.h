#pragma once
// Marks the objective the player is on so it can be found from the start: a
// beam of light rising over it with a bobbing arrow pointing down at it,
// until the car is close,
// and, for a bay, its outline on the ground: yellow while the car is outside,
// orange while part of it is over the bay, green while it counts as parked. It follows the level controller's objective chain, so the next
// objective takes the marker the moment the last one is done.
#include <array>

#include "gameplay/aids/AidsFollowSystem.h"
#include "gameplay/aids/ParkingAidMath.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

namespace engine {
class BoxCollider;
class MeshRenderer;
}  // namespace engine

class ObjectiveMarker : public engine::Component, public PoseFollower {
 public:
  engine::Color beamColor = engine::Color::rgb255(40, 255, 80, 115);
  engine::Color outlineColor = engine::Color::rgb255(255, 214, 64);
  engine::Color outlinePartlyColor = engine::Color::rgb255(255, 90, 0);
  engine::Color outlineLitColor = engine::Color::rgb255(60, 255, 120);
  float beamHeight = 14.0f;
  float arrowHeight = 3.2f;  // the arrow's point above the ground, over a car roof; it bobs about this

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void followPoses() override;  // once a frame, after the interpolated poses (AidsFollowSystem)

  // What it shows now (tests, and the picture tests' aim).
  engine::GameObject* target() const { return target_.get(); }
  bool outlineShown() const;
  bool outlineLit() const { return state_ == parking_aids::BayState::In; }
  parking_aids::BayState outlineState() const { return state_; }
  engine::GameObject* beacon() const { return beacon_.get(); }
  bool beaconShown() const;

  static void describeFields(engine::Fields<ObjectiveMarker>& f);

 private:
  engine::GameObject* currentObjective() const;
  void placeOutline(engine::GameObject& zone, const engine::BoxCollider& box);

  engine::Handle<engine::GameObject> target_;
  engine::Handle<engine::GameObject> beacon_, arrow_, outline_;
  std::array<engine::MeshRenderer*, 4> edges_{};
  parking_aids::BayState state_ = parking_aids::BayState::Outside;
  float spin_ = 0;
};
