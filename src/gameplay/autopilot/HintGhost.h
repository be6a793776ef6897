#pragma once
// The hint button. Each press works out the autopilot's route from where the
// car stands to the objective the player is on (on another thread: a
// fraction of a second), draws it on the ground (HintGhostTrail) and sends a
// see-through ghost of the car along it with the camera following the
// ghost, so the whole move is seen, the parking at its end included. The
// player's own car stays where it is; touching a control brings the camera
// back to it at once. The drawn route stays until that objective is done;
// another press shows the move again from where the car is then.
#include <future>
#include <vector>

#include "gameplay/autopilot/HintGhostTrail.h"
#include "gameplay/autopilot/Planner.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

class HintGhost : public engine::Component {
 public:
  float alpha = 0.45f;         // how much of the ghost shows
  float forwardSpeed = 4.5f;   // m/s
  float reverseSpeed = 1.8f;   // m/s
  float pauseSeconds = 0.6f;   // standing where the route changes direction
  float arrowSpacing = 1.6f;   // m between the route's arrows
  hint_trail::Colours colours;

  // The button.
  void Play();
  bool planning() const { return planning_.valid(); }
  bool playing() const { return playing_; }
  // The ghost's car while it is out.
  engine::GameObject* ghost() const { return ghost_.get(); }
  // The route drawn on the ground while it is up.
  engine::GameObject* trail() const { return trail_.get(); }
  const std::vector<autopilot::PathPoint>& route() const { return route_; }
  // The length of the ghost's drive (0 before the first route).
  float seconds() const { return timeline_.empty() ? 0.0f : timeline_.back().time; }

  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  const engine::InvokeTable* invokeTable() const override;
  static void describeFields(engine::Fields<HintGhost>& f);

 private:
  struct Key {
    float time;
    autopilot::Pose pose;
  };
  void startPlanning();
  void takeRoute(std::vector<autopilot::PathPoint> route);
  void showGhost();
  void hideGhost();
  void placeGhost(float t);
  void dropTrail();
  void cameraOn(engine::GameObject* target);
  bool playerDrives() const;

  std::future<std::vector<autopilot::PathPoint>> planning_;
  autopilot::CarShape shape_;
  std::vector<autopilot::PathPoint> route_;
  std::vector<Key> timeline_;
  engine::Handle<engine::GameObject> ghost_, trail_;
  int objectivesLeft_ = -1;  // when the route was asked for: the objective it leads to
  bool playing_ = false;
  float time_ = 0;
  size_t key_ = 0;
};
