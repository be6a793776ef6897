#pragma once
// The hint button's ghost: a see-through copy of the chosen car that drives
// the autopilot's route through the level's objectives from the spawn point,
// while the player's own car stays where it is. The route is worked out on
// another thread as soon as the level is set up, so the button answers at
// once; pressed while the ghost drives, it puts the ghost away.
#include <future>
#include <vector>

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

  // The button.
  void Play();
  bool playing() const { return playing_; }
  // The ghost's car while it is out.
  engine::GameObject* ghost() const { return ghost_.get(); }
  // The length of the ghost's drive, once the route is known (0 before).
  float seconds() const { return timeline_.empty() ? 0.0f : timeline_.back().time; }

  void Update() override;
  void OnDestroy() override;

  const engine::InvokeTable* invokeTable() const override;
  static void describeFields(engine::Fields<HintGhost>& f);

 private:
  struct Key {
    float time;
    autopilot::Pose pose;
  };
  void startPlanning();
  void takeRoute(const std::vector<autopilot::PathPoint>& route);
  void showGhost();
  void hideGhost();
  void placeGhost(float t);

  bool planningStarted_ = false;
  std::future<std::vector<autopilot::PathPoint>> planning_;
  autopilot::CarShape shape_;
  std::vector<Key> timeline_;
  engine::Handle<engine::GameObject> ghost_;
  bool wanted_ = false, playing_ = false;
  float time_ = 0;
  size_t key_ = 0;
};
