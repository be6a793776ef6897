#pragma once
// A camera: what the renderer draws from. Cameras draw in order of `depth`;
// the one tagged "MainCamera" is Camera::main(). Image effects are the
// components on the same object whose hasRenderImage() is true.
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/data/FieldCodecFwd.h"
#include "platform/data/FieldsFwd.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
template <>
struct EnumNames<CameraClearFlags> {
  static constexpr std::pair<CameraClearFlags, const char*> values[] = {{CameraClearFlags::Skybox, "Skybox"},
                                                                        {CameraClearFlags::SolidColor, "SolidColor"},
                                                                        {CameraClearFlags::Depth, "Depth"},
                                                                        {CameraClearFlags::Nothing, "Nothing"}};
};

struct Ray {
  glm::vec3 origin{0};
  glm::vec3 direction{0, 0, -1};
};

class Camera : public Component {
 public:
  int rendererSlot = -1;  // the renderer's bookkeeping (see SlotList)
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor = Color::rgb255(49, 77, 121);
  // The sky: a gradient from the horizon up to the zenith; below the horizon
  // it fades to the ground colour. Distant objects fog towards the horizon.
  Color skyHorizonColor = Color::rgb255(246, 196, 150);
  Color skyZenithColor = Color::rgb255(74, 128, 196);
  Color skyGroundColor = Color::rgb255(120, 110, 100);
  bool fog = true;
  float fogStart = 40.0f;     // metres without any fog
  float fogDensity = 0.006f;  // per metre beyond fogStart (squared exponential)
  float exposure = 1.0f;
  // How far from the camera the sun's shadows reach.
  float shadowDistance = 35.0f;
  // A view drawn as a picture of its own (for image effects that need one,
  // or on a window without depth) is drawn at this share of the screen's
  // resolution and scaled up (the UI stays sharp). A view drawn straight
  // onto the window is always full size (see Renderer::drawsOnWindow).
  float renderScale = 1.0f;
  // renderScale as drawn: a tenth of the screen at least, never above it.
  float drawnScale() const { return renderScale < 0.1f ? 0.1f : renderScale > 1.0f ? 1.0f : renderScale; }
  // The size of a picture of its own: the screen at drawnScale, a pixel at least.
  glm::ivec2 scaledPictureSize() const;

  static void describeFields(engine::Fields<Camera>& f);

  // Width over height of the screen the camera draws to.
  float aspect() const;
  // Column-vector convention: clip = projectionMatrix() * worldToCameraMatrix() * world.
  // OpenGL clip space (depth -1..1); the camera looks along its -Z.
  glm::mat4 projectionMatrix() const;
  glm::mat4 worldToCameraMatrix() const;
  // Pixels with the origin at the bottom left; z is the distance in front of
  // the camera in metres (negative behind it).
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  Ray ScreenPointToRay(glm::vec2 pixels) const;

  // The enabled camera tagged "MainCamera", else the first enabled camera.
  static Camera* main();
  // Enabled cameras on active objects, by depth.
  static std::vector<Camera*> allCameras();
  static void allCameras(std::vector<Camera*>& out);  // the same into storage kept by the caller

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace engine
