#pragma once
// The GL side of drawing a scene: the sun's shadow map, instanced lit
// surfaces, the sky and particles. One per GL context, created on first use;
// it lets go of its GL objects when the context is lost.
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/render/DrawList.h"

namespace engine {

class ShaderProgram;
struct ShadowFrustum;

struct ParticleBatch {
  std::vector<glm::vec4> centreSize;  // world position, size
  std::vector<glm::vec4> colors;      // display colours
  unsigned texture = 0;
  bool additive = false;
};

struct DrawStats {
  int drawCalls = 0;
  int instances = 0;
  int shadowCasters = 0;        // in the sun's map this frame (the still ones)
  int stillShadowRedraws = 0;   // 1 when the cached map of still casters was drawn again
  int movingShadowCasters = 0;  // casting a flat shadow this frame
};

class SceneDrawer {
 public:
  // nullptr without a context, or when the scene shaders do not build.
  static SceneDrawer* get();
  ~SceneDrawer();

  int shadowResolution() const { return shadowSize_; }
  // The sun's map of the still casters, drawn again only when `frustum` or
  // they change.
  void renderShadowMap(const std::vector<DrawItem>& items, const ShadowFrustum& frustum);
  // The moving casters' flat shadows (see findShadowFloors), over the opaque
  // surfaces of a view that has shadows.
  void drawFlatShadows(const std::vector<DrawItem>& items, const ViewSetup& view);
  // Opaque items, or the see-through ones (blended, back to front).
  void drawSurfaces(const std::vector<DrawItem>& items, const ViewSetup& view, bool seeThrough);
  // The sky, before the surfaces, down to where it is ground colour alone
  // (the camera clears to that below).
  void drawSky(const ViewSetup& view);
  void drawParticles(const ParticleBatch& batch, const ViewSetup& view);

  DrawStats& stats() { return stats_; }

 private:
  SceneDrawer() = default;
  bool build();
  void release();
  enum class Pass { ShadowDepth, Lit, FlatShadow };
  // The flat shadow pass carries each caster's shade for `view` where the
  // others carry emission.
  void uploadInstances(const std::vector<const DrawItem*>& items, Pass pass, const ViewSetup* view);
  void pointInstanceAttributes(std::uint32_t firstInstance);
  // Flushes every so many triangles on software renderers (see the .cpp).
  void handOverIfDue(int triangles);
  // `litFeatures` (one per batch) picks each batch's lit variant in the lit pass; the flat
  // shadow pass needs the `view` its shades are for.
  void drawBatches(const std::vector<const DrawItem*>& items, const std::vector<Batch>& batches, Pass pass,
                   const std::vector<unsigned>& litFeatures = {}, const ViewSetup* view = nullptr);
  // Batches the items of sortScratch_ by mesh alone, into batchScratch_.
  void batchScratchByMesh();
  static glm::vec4 shadowFadePlane(const ViewSetup& view);
  void setLitUniforms(ShaderProgram& p, const ViewSetup& view);
  // The lit variant for a feature set, built on first use; nullptr if it does not build.
  ShaderProgram* litProgram(unsigned features);
  void setViewUniforms(ShaderProgram& p, const ViewSetup& view);
  // Draws the casters of sortScratch_ into the still map, cleared first.
  void drawCasters(const ShadowFrustum& frustum);

  std::unique_ptr<ShaderProgram> lit_[kLitVariantCount];
  bool litFailed_[kLitVariantCount] = {};
  std::unique_ptr<ShaderProgram> shadow_, flatShadow_, sky_, sun_, particles_;
  unsigned instanceBuffer_ = 0, instanceCapacity_ = 0;
  unsigned particleBuffer_ = 0, particleVertexArray_ = 0, particleCapacity_ = 0;
  unsigned emptyVertexArray_ = 0;
  unsigned whiteTexture_ = 0, repeatSampler_ = 0;
  unsigned stillTexture_ = 0, stillFramebuffer_ = 0;
  // What the map of still casters holds: its view and a digest of the casters.
  bool stillValid_ = false;
  glm::mat4 stillViewProjection_{1.0f};
  std::uint64_t stillDigest_ = 0;
  // ~10 cm texels over the default shadow distance. Filling the map costs a
  // software renderer by the texel: 768 gave 8 cm for 0.2 ms more a frame,
  // and its sharper edges were hard to tell apart.
  int shadowSize_ = 640;
  DrawStats stats_;
  int trianglesSinceFlush_ = 0;
  std::vector<float> instanceScratch_;
  std::vector<const DrawItem*> sortScratch_;
  std::vector<Batch> batchScratch_;
  // Kept from frame to frame: a warm frame allocates nothing.
  std::vector<unsigned> featureScratch_;
  std::vector<float> skyRowScratch_;
  std::vector<glm::vec4> particleScratch_;
};

}  // namespace engine
