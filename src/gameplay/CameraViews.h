#pragma once
// The player's choice of camera in a level: the chase view behind the car, a
// high view from further behind, and a view straight down for tight bays.
// The HUD's view button, the C key and the pad's Y button step through them;
// the choice is kept in the preference store and comes back next time.
//
// It sits beside the chase camera (CarCameraFollow) and sets its distances;
// the chase view takes whatever the scene authored for the camera.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

namespace engine {
class CarCameraFollow;
class Text;
}  // namespace engine
class LocalizationText;

enum class CameraView { Chase = 0, High = 1, TopDown = 2 };

class CameraViews : public engine::Component {
 public:
  static constexpr const char* kPrefKey = "cameraView";
  static constexpr int kViewCount = 3;

  engine::Handle<engine::GameObject> label;  // shows the view's name (a LocalizationText); optional
  float highDistance = 9.5f, highHeight = 6.5f, highLookAhead = 1.5f;
  float topDownHeight = 15.0f;

  void Awake() override;
  void Update() override;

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

  CameraView view_ = CameraView::Chase;
  float chaseDistance_ = 0, chaseHeight_ = 0, chaseLookAhead_ = 0;
  bool awake_ = false;
};
