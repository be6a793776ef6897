#pragma once
// The player's graphics choices for a level: the sun's shadows on or off and
// the 3D view's render scale (full, three quarters, half: how many pixels the
// level is drawn with before it fills the window). Kept in the preference
// store; a level applies them when it starts (this component, on the level's
// root, with the sun and the camera it sets). The motion blur has its own
// switch. GraphicsChoice is the settings' button for one of them.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

namespace engine {
class Camera;
class Light;
class Text;
}  // namespace engine

class GraphicsQuality : public engine::Component {
 public:
  engine::Handle<engine::Light> sun;
  engine::Handle<engine::Camera> camera;

  void Start() override;
  static void describeFields(engine::Fields<GraphicsQuality>& f);

  static bool shadows();
  static void setShadows(bool on);
  // 100, 75 or 50; 0 until the player picks one (the level's own scale then).
  static int renderScalePercent();
  static void setRenderScalePercent(int percent);
};

class GraphicsChoice : public engine::Component {
 public:
  std::string setting = "shadows";  // "shadows" or "renderScale"
  engine::Handle<engine::Text> label;

  void Awake() override;
  void Start() override { show(); }
  // Bound to the button: the next choice.
  void Next();

  const engine::InvokeTable* invokeTable() const override;
  static void describeFields(engine::Fields<GraphicsChoice>& f);

 private:
  void show();
};
