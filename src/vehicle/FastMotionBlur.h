#pragma once
// A camera image effect that smears the picture along the camera's own
// movement since the last frame. Each frame it hands its material the matrix
// from this frame's view-projection back to the last one's, blurs into a
// target FastFilter times smaller per axis (pass 0), then lays that blur over
// the full-size picture (pass 1). The shader ("Hidden/FastMotionBlur") takes
// "_Distance" as the depth (0 near .. 1 far, as the depth buffer counts) at
// which it assumes the scene to be: 1 blurs only by turning, nearer also by
// moving. "_MaskTex" scales the blur across the screen (white: full blur).
//
// The player can switch it off (the "motionBlur" preference, the --no-blur
// flag); it then passes the picture through unchanged.
#include <glm/mat4x4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"

namespace engine {
class Camera;
}  // namespace engine

class FastMotionBlur : public engine::Component {
 public:
  static constexpr const char* kShaderName = "Hidden/FastMotionBlur";
  static constexpr const char* kSettingKey = "motionBlur";

  float Distance = 0;
  int FastFilter = 4;  // below 1 counts as 1: a blur at full size
  engine::MaterialPtr motionBlurMaterial;
  engine::SpritePtr mask;

  // The material properties, looked up once per process.
  static int currentPrevString, distanceString, blurTexString;

  FastMotionBlur();
  void Start() override;
  bool hasRenderImage() const override { return true; }
  void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) override;

  // The size of the blur target for a screen.
  static glm::ivec2 blurSize(int screenWidth, int screenHeight, int fastFilter);

  // Whether the player wants it: the preference (on when never set), unless
  // this run was started with --no-blur.
  static bool IsOn();
  // The preference alone: what the settings show and change.
  static bool Setting();
  static void SetOn(bool on);  // flushed with the next save
  static void disableForThisRun(bool disabled = true);

  // Makes the two passes known to the renderer; before any scene names them.
  static void registerShader();

  static void describeFields(engine::Fields<FastMotionBlur>& f);

 private:
  static void lookUpProperties();

  engine::Handle<engine::Camera> cam;
  glm::mat4 previousViewProjection{0.0f};
  glm::mat4 viewProj{0.0f};
  glm::mat4 currentToPreviousViewProjectionMatrix{0.0f};
};
