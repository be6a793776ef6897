#pragma once
// The player's choice of camera in a level: the chase view behind the car, a
// high view from further behind, and a view straight down for tight bays.
// The HUD's view button, the C key and the pad's Y button step through them;
// the choice is kept in the preference store and comes back next time.
//
// It sits beside the chase camera (CarCameraFollow) and sets its distances;
// the chase view takes whatever the scene authored for the camera.
//
// Once the chase camera has moved for the frame, it frames the view so the
// objective stays where the on-screen controls do not cover it: the top view
// looks ahead of the car and, as the objective comes near, moves over and
// rises until both fit the middle of the screen; the views from behind turn
// towards a near objective only as far as it takes to bring it out from
// under the controls (or into the picture).
#include <string>
#include <vector>

#include "gameplay/aids/AidsFollowSystem.h"

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

namespace engine {
class CarCameraFollow;
class Text;
}  // namespace engine
class LocalizationText;

enum class CameraView { Chase = 0, High = 1, TopDown = 2 };

class CameraViews : public engine::Component, public PoseFollower {
 public:
  static constexpr const char* kPrefKey = "cameraView";
  static constexpr int kViewCount = 3;

  engine::Handle<engine::GameObject> label;  // shows the view's name (a LocalizationText); optional
  float highDistance = 9.5f, highHeight = 6.5f, highLookAhead = 1.5f;
  float topDownHeight = 16.0f;
  float topDownLookAhead = 5.0f;   // m: the top view's middle lies this far ahead of the car
  float topDownHighest = 32.0f;    // m: it rises no higher to fit a near objective in
  float frameWithin = 30.0f;       // m: nearer objectives are framed
  float framingRate = 2.5f;        // per second: how fast the framing follows
  // What covers the picture from behind: the on-screen controls (those shown count).
  std::vector<engine::Handle<engine::GameObject>> controls;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void followPoses() override;  // after the chase camera has moved (AidsFollowSystem)

  CameraView view() const { return view_; }
  // The next view in turn, kept in the store at once (a choice is a click, not a stream).
  void NextView();
  void setView(CameraView view);

  // The text-table key of a view's name.
  static const char* labelKey(CameraView view);

  const engine::InvokeTable* invokeTable() const override;
  static void describeFields(engine::Fields<CameraViews>& f);

 private:
  void apply();
  void frameTopDown(float share);
  void aimBehind(float share);
  float aimClearOfControls(const engine::GameObject& zone, glm::vec3 looking, glm::vec3 toZone);

  CameraView view_ = CameraView::Chase;
  float chaseDistance_ = 0, chaseHeight_ = 0, chaseLookAhead_ = 0;
  bool awake_ = false;
  // The framing as it stands, eased after what the frame asks.
  float topHeight_ = 0, topAlong_ = 0, topAcross_ = 0;
  float aim_ = 0;  // 0 looks where the chase camera looks, 1 straight at the objective
};
