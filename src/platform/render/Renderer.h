#pragma once
// The renderer: an engine service that draws every camera at the end of the
// frame. With a GL context it draws, in this order: the sun's shadow map of
// the still casters (when they or its fit changed), then each camera by depth
// (clear, sky, opaque surfaces, the moving casters' flat shadows, see-through
// surfaces, particles), straight onto the window or into a picture of its
// own that its image effects or a plain copy put there (see drawsOnWindow),
// then the overlay (the UI registers it with setOverlay: the renderer never
// names the UI); the backend presents afterwards. Headless it keeps its lists
// and draws nothing.
#include <functional>
#include <vector>

#include "platform/core/SlotList.h"
#include "platform/core/System.h"
#include "platform/render/SceneDrawer.h"
#include "platform/render/ShadowFit.h"

namespace engine {

class Camera;
class Component;
class Light;
class MeshRenderer;
class ParticleSystem;
class RenderTexture;

class Renderer : public System {
 public:
  // The running world's renderer (created on first use); nullptr without a world.
  static Renderer* current();
  // Enabled, on an active object, and not destroyed this frame (an object
  // destroyed in Update is gone from the picture of the same frame).
  static bool shows(const Component& c);

  Phase phase() const override { return Phase::Rendering; }  // after every other system's hooks
  void render() override;

  // Drawn after every camera, with the default framebuffer bound, given the
  // screen size in pixels. One overlay; a new one replaces the old.
  using Overlay = std::function<void(int width, int height)>;
  void setOverlay(Overlay overlay) { overlay_ = std::move(overlay); }

  // Components register while enabled; each keeps its place in
  // `rendererSlot` (see SlotList), so a scene goes in linear time.
  template <class T>
  void add(T& c) { listOf<T>().add(c, c.rendererSlot); }
  template <class T>
  void remove(T& c) { listOf<T>().remove(c, c.rendererSlot); }

  const std::vector<Camera*>& cameras() const { return cameras_.items(); }
  const std::vector<Light*>& lights() const { return lights_.items(); }
  const std::vector<MeshRenderer*>& meshRenderers() const { return meshRenderers_.items(); }
  const std::vector<ParticleSystem*>& particleSystems() const { return particleSystems_.items(); }

  // What the last frame drew (zeros headless).
  const DrawStats& lastFrameStats() const { return stats_; }
  int framesDrawn() const { return framesDrawn_; }

 private:
  template <class T>
  SlotList<T>& listOf();

  void collectSurfaces();
  // Adds one surface, with its bounds and the detail it is drawn with.
  void addSurface(struct DrawItem& d, const struct MeshKey& key, const Camera* viewer, float pixelsPerRadian);
  // A big plane as one surface per cell of its `segments` x `segments` grid.
  void addPlaneCells(DrawItem& plane, int segments, const Camera* viewer, float pixelsPerRadian);
  // `started`: the camera's picture, already cleared and given its sky.
  void renderCamera(Camera& camera, SceneDrawer& drawer, bool shadowsReady, const struct ShadowFrustum& shadow,
                    RenderTexture* started);
  // Binds the picture and clears it as the camera says, sky included.
  void startPicture(Camera& camera, SceneDrawer& drawer, RenderTexture& target);
  static struct ViewSetup viewOf(const Camera& camera);  // all but the shadows
  // A camera whose image effects all leave this frame's picture as it is
  // (or that has none) draws straight onto the window at full size, when the
  // window has a depth buffer: a picture of its own and the copy out would
  // cost a full-screen textured pass more, and blur it. Otherwise it draws a
  // picture of its own at its renderScale for its effects.
  static bool drawsOnWindow(const Camera& camera);
  void drawCameraView(Camera& camera, SceneDrawer& drawer, bool shadowsReady, const ShadowFrustum& shadow,
                      RenderTexture& target);

  SlotList<Camera> cameras_;
  SlotList<Light> lights_;
  SlotList<MeshRenderer> meshRenderers_;
  SlotList<ParticleSystem> particleSystems_;
  std::vector<DrawItem> items_;
  ShadowFrustum shadowFit_;
  // Kept from frame to frame: a warm frame allocates nothing.
  std::vector<Camera*> cameraScratch_;
  std::vector<Component*> effectScratch_;
  std::vector<const struct Particle*> particleOrder_;
  ParticleBatch particleBatch_;
  Overlay overlay_;
  DrawStats stats_;
  int framesDrawn_ = 0;
};

template <>
inline SlotList<Camera>& Renderer::listOf<Camera>() { return cameras_; }
template <>
inline SlotList<Light>& Renderer::listOf<Light>() { return lights_; }
template <>
inline SlotList<MeshRenderer>& Renderer::listOf<MeshRenderer>() { return meshRenderers_; }
template <>
inline SlotList<ParticleSystem>& Renderer::listOf<ParticleSystem>() { return particleSystems_; }

}  // namespace engine
