/*
 * Draws surfaces, the sun's shadows, the sky and particles with OpenGL, through one shared drawer
 * that get() builds on first use and drops when the context is lost. Surface and shadow passes
 * gather pointers to the caller's items in one shared scratch list, split it into batches and hand
 * both to drawBatches, which uploads all instances at once and issues one instanced draw per
 * batch. The flat shadows and lit surfaces read the still casters' map, so renderShadowMap comes
 * before them. That pass binds its own framebuffer; the others draw into whatever the caller has
 * bound. Passes set the GL state they need and leave depth writes on and blending off.
 */
#include "platform/render/SceneDrawer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/ShadowFit.h"
#include "platform/render/SkyGrid.h"
#include "platform/render/gl/GlDebug.h"
#include "platform/render/gl/ShaderProgram.h"
#include "platform/render/shaders/SceneShaders.h"

namespace engine {
namespace {

// Twelve floats for the top three rows of the model matrix and sixteen for four more vec4s, 112
// bytes in all. uploadInstances writes this layout and pointInstanceAttributes describes it to GL,
// so the two must change together.
constexpr int kFloatsPerInstance = 28;  // seven vec4 attributes
// Measured on llvmpipe with 2 threads: 1,000 flushes too often, 4,000 leaves
// its threads idle longer; the Gameplay view is about 20,000 triangles.
constexpr int kTrianglesPerSlice = 2000;
// The programs' samplers are tied to these units once, when they are built; the passes then only
// bind textures to the units.
constexpr int kTextureUnit = 0, kShadowUnit = 1;

// A function-local static, so the drawer exists only once get() has asked for it.
std::unique_ptr<SceneDrawer>& instance() {
  static std::unique_ptr<SceneDrawer> drawer;
  return drawer;
}
// Stops get() from compiling the shaders again every frame after a failure; losing the context
// clears it, so a new context gets a fresh try.
bool buildFailed = false;

// The uniform helpers write to the program in use, not to `p` as such, so the caller must have
// called p.use(). A name the program lacks gives a negative location and is skipped, which lets
// one setter serve programs with different inputs.
void uniform(ShaderProgram& p, const char* name, glm::vec3 v) {
  int loc = p.uniform(name);
  if (loc >= 0) glUniform3fv(loc, 1, glm::value_ptr(v));
}
void uniform(ShaderProgram& p, const char* name, const glm::mat4& m) {
  int loc = p.uniform(name);
  if (loc >= 0) glUniformMatrix4fv(loc, 1, GL_FALSE, glm::value_ptr(m));
}
void uniform(ShaderProgram& p, const char* name, float v) {
  int loc = p.uniform(name);
  if (loc >= 0) glUniform1f(loc, v);
}
void uniform(ShaderProgram& p, const char* name, glm::vec4 v) {
  int loc = p.uniform(name);
  if (loc >= 0) glUniform4fv(loc, 1, glm::value_ptr(v));
}

// A square depth texture read by comparison, and a framebuffer that draws into it.
bool makeShadowMap(int size, unsigned& texture, unsigned& framebuffer) {
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A lookup now returns the result of a comparison instead of a depth: with 0.4 stored, a
  // reference of 0.3 passes and gives 1 (lit), while 0.5 fails and gives 0 (in shadow).
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
  // There is no colour attachment, so drawing and reading colour are both switched off; some GL
  // versions otherwise count the framebuffer as incomplete.
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete;
}

// A digest of what the still casters look like from the sun: which mesh, where.
std::uint64_t casterDigest(const std::vector<const DrawItem*>& casters) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a over the bytes that matter
  auto mix = [&](const void* data, size_t bytes) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  for (const DrawItem* d : casters) {
    // The mesh counts by its pointer, not its vertices, and the model matrix by its exact bytes,
    // so the smallest move changes the digest. The running hash also depends on order: the same
    // casters listed differently give another value.
    mix(&d->mesh, sizeof d->mesh);
    mix(&d->model, sizeof d->model);
  }
  return h;
}

}  // namespace

// Returns nullptr while the device is not ready or after a failed build, so callers must check.
// The pointer must not be kept across a context loss, which destroys the drawer.
SceneDrawer* SceneDrawer::get() {
  if (!RenderDevice::ready() || buildFailed) return nullptr;
  auto& d = instance();
  if (!d) {
    d.reset(new SceneDrawer());
    if (!d->build()) {
      d.reset();
      buildFailed = true;  // logged once; the frame stays the clear colour
      RenderDevice::onContextLost([] { buildFailed = false; });
      return nullptr;
    }
    // release() has to come before reset(): the destructor is defaulted and deletes none of the GL
    // buffers, textures or vertex arrays.
    RenderDevice::onContextLost([] {
      instance()->release();
      instance().reset();
    });
  }
  return d.get();
}

SceneDrawer::~SceneDrawer() = default;

// Checks the required programs before it creates the first buffer or texture, so a build that
// returns false leaves none of those behind for release() to delete.
bool SceneDrawer::build() {
  using namespace shaders;
  std::string instanced = kInstanceInputs;
  // The lit variants are built when a batch first needs them: each costs the
  // driver memory, and the plain one (no fog, no shadow) is one no gameplay
  // view draws with. A variant that does not build is logged once, and its
  // batches are left out.
  shadow_ = ShaderProgram::build("ShadowDepth", instanced + kShadowVertex, kShadowFragment);
  flatShadow_ = ShaderProgram::build("FlatShadow", instanced + kSkyFunction + kShadowCoordFunction + kFlatShadowVertex,
                                     kFlatShadowFragment);
  // The grid's size is written into the shader source from the same constants the C++ side uses,
  // so the vertex count in drawSky and the shader's row array cannot drift apart.
  const std::string skyGrid = "const int kColumns = " + std::to_string(kSkyGridColumns) +
                              ", kMaxLines = " + std::to_string(kSkyGridMaxLines) + ";\n";
  sky_ = ShaderProgram::build("Sky", skyGrid + kSkyFunction + kSkyVertex, kSkyFragment);
  const std::string sky = kSkyFunction;
  sun_ = ShaderProgram::build("Sun", sky + kSunVertex, sky + kSunFragment);
  particles_ = ShaderProgram::build("Particles", kParticleVertex, kParticleFragment);
  if (!shadow_ || !flatShadow_ || !sky_ || !sun_ || !particles_) return false;
  particles_->bindSampler("uTexture", kTextureUnit);
  flatShadow_->bindSampler("uShadowMap", kShadowUnit);

  glGenBuffers(1, &instanceBuffer_);
  glGenBuffers(1, &particleBuffer_);
  glGenVertexArrays(1, &emptyVertexArray_);
  glGenVertexArrays(1, &particleVertexArray_);
  glBindVertexArray(particleVertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  // Both particle attributes advance once per instance, not per vertex. Their pointers are set in
  // drawParticles, because the second one's offset depends on the particle count.
  for (GLuint a = 0; a < 2; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);

  // One white texel, bound when a batch or particle set has no texture, so the unit never keeps
  // the picture of an earlier draw.
  const unsigned char white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTexture_);
  glBindTexture(GL_TEXTURE_2D, whiteTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  // World textures tile; the pictures themselves are uploaded clamped for the UI.
  glGenSamplers(1, &repeatSampler_);
  glSamplerParameteri(repeatSampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glSamplerParameteri(repeatSampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);
  // This filter reads mip levels, so a texture drawn through the sampler needs its full chain; an
  // incomplete one samples as black. The 1x1 white texture is a full chain by itself.
  glSamplerParameteri(repeatSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glSamplerParameteri(repeatSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // No anisotropic filtering: on software renderers it costs more than the rest of the frame.

  bool complete = makeShadowMap(shadowSize_, stillTexture_, stillFramebuffer_);
  if (!complete) Log::error("The shadow map framebuffer is incomplete; shadows are off");
  glCheck("building the scene drawer");
  return true;
}

// Builds the variant for a set of feature bits on first request and keeps it. `features` indexes
// the arrays directly, so it must stay below kLitVariantCount. A failure is remembered and gives
// nullptr from then on, without compiling again.
ShaderProgram* SceneDrawer::litProgram(unsigned features) {
  auto& program = lit_[features];
  if (!program && !litFailed_[features]) {
    std::string defines;
    if (features & kLitShadowed) defines += "#define SHADOWED\n";
    if (features & kLitFogged) defines += "#define FOGGED\n";
    if (features & kLitTextured) defines += "#define TEXTURED\n";
    using namespace shaders;
    const std::string common = defines + kInstanceInputs + kSkyFunction + kFogFunction + kShadowCoordFunction;
    // The glossy program gets the sky and tone functions in its fragment stage. The matte one gets
    // the tone function in its vertex stage, and its fragment stage receives only the defines, so
    // kMatteFragment cannot call any of the shared functions.
    if (features & kLitGlossy)
      program = ShaderProgram::build("Lit", common + kLitVertex, defines + kSkyFunction + kToneFunction + kLitFragment);
    else
      program = ShaderProgram::build("Matte", common + kToneFunction + kMatteVertex, defines + kMatteFragment);
    litFailed_[features] = !program;  // logged once by the build
    if (program) {
      program->bindSampler("uTexture", kTextureUnit);
      program->bindSampler("uShadowMap", kShadowUnit);
    }
  }
  return program.get();
}

// Deletes what build() and litProgram() created. A GL object added to build() needs its line here
// too.
void SceneDrawer::release() {
  for (auto& p : lit_) p.reset();
  shadow_.reset();
  flatShadow_.reset();
  sky_.reset();
  sun_.reset();
  particles_.reset();
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteBuffers(1, &particleBuffer_);
  glDeleteVertexArrays(1, &emptyVertexArray_);
  glDeleteVertexArrays(1, &particleVertexArray_);
  glDeleteTextures(1, &whiteTexture_);
  glDeleteSamplers(1, &repeatSampler_);
  glDeleteTextures(1, &stillTexture_);
  glDeleteFramebuffers(1, &stillFramebuffer_);
}

void SceneDrawer::handOverIfDue(int triangles) {
  // A software renderer rasterizes only what was flushed, and bins on the
  // calling thread: without slices its raster threads wait while this one
  // submits the whole pass. Hardware (tiled mobile GPUs most of all) would
  // only pay for extra flushes.
  if (!RenderDevice::isSoftwareRenderer()) return;
  // The count runs on across batches and passes and restarts from zero after a flush, without
  // carrying the excess: 200 instances of a 12-triangle mesh make 2,400, which flushes at once and
  // leaves 0.
  trianglesSinceFlush_ += triangles;
  if (trianglesSinceFlush_ < kTrianglesPerSlice) return;
  trianglesSinceFlush_ = 0;
  glFlush();
}

// Packs the items in list order, so an item's index in `items` is also its instance index in the
// buffer, which batch ranges rely on. `view` may be null except for the FlatShadow pass, which
// reads it for the shade.
void SceneDrawer::uploadInstances(const std::vector<const DrawItem*>& items, Pass pass, const ViewSetup* view) {
  instanceScratch_.resize(items.size() * kFloatsPerInstance);
  float* out = instanceScratch_.data();
  for (const DrawItem* d : items) {
    const glm::mat4& m = d->model;
    // glm indexes by column first, so this writes rows. The fourth row of a model matrix is always
    // 0, 0, 0, 1 for moves, turns and scales, and is left out to save a vec4.
    for (int r = 0; r < 3; ++r) {
      *out++ = m[0][r];
      *out++ = m[1][r];
      *out++ = m[2][r];
      *out++ = m[3][r];
    }
    // The flat shadow pass has no use for emission, so its shade travels in that slot and the
    // layout stays the same for all passes.
    const glm::vec4 second =
        pass == Pass::FlatShadow ? glm::vec4(flatShadowShade(*view, d->shadowFloorAlbedo), 0) : d->emission;
    for (glm::vec4 v : {d->color, second, d->surface,
                        glm::vec4(d->receiveShadows ? 1.0f : 0.0f, d->uvOffset.x, d->uvOffset.y, d->shadowFloor)})
      for (int i = 0; i < 4; ++i) *out++ = v[i];
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  GLsizeiptr bytes = GLsizeiptr(instanceScratch_.size() * sizeof(float));
  // Growing to twice the need keeps the size steady while the scene grows a little: 10 items need
  // 1,120 bytes and set 2,240, which lasts up to 20 items; the 21st makes it grow again.
  if (unsigned(bytes) > instanceCapacity_) instanceCapacity_ = unsigned(bytes) * 2;
  // A fresh store each time (orphaning): no waiting for draws still reading the old one.
  glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instanceScratch_.data());
}

// Starts the instance attributes at a batch's first instance by a byte offset, so the draw call
// needs no base instance: a batch beginning at 3 starts at byte 336. The pointers are stored in
// the bound vertex array, so the mesh's must be bound first.
void SceneDrawer::pointInstanceAttributes(std::uint32_t firstInstance) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const GLsizei stride = kFloatsPerInstance * sizeof(float);
  const size_t base = size_t(firstInstance) * stride;
  for (GLuint i = 0; i < 7; ++i)
    glVertexAttribPointer(kFirstInstanceAttribute + i, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + i * 4 * sizeof(float)));
}

// A batch takes its mesh and texture from its first item, so its items must share the mesh and, in
// the Lit pass, the texture. `litFeatures` runs parallel to `batches`; when it is empty, the
// caller must already have put its program in use.
void SceneDrawer::drawBatches(const std::vector<const DrawItem*>& items, const std::vector<Batch>& batches, Pass pass,
                              const std::vector<unsigned>& litFeatures, const ViewSetup* view) {
  if (items.empty()) return;
  uploadInstances(items, pass, view);
  ShaderProgram* bound = nullptr;
  for (size_t i = 0; i < batches.size(); ++i) {
    const Batch& b = batches[i];
    const DrawItem& first = *items[b.begin];
    if (!litFeatures.empty()) {
      // Reads the variant without building it: drawSurfaces has already built those it needs and
      // set their uniforms, which stay with each program while others are in use.
      ShaderProgram* wanted = lit_[litFeatures[i]].get();
      if (!wanted) continue;  // its variant did not build
      if (wanted != bound) (bound = wanted)->use();
    }
    glBindVertexArray(first.mesh->vertexArray);
    pointInstanceAttributes(b.begin);
    if (pass != Pass::Lit) {
      // The depth pass keeps the faces turned away from the sun: half the
      // triangles to set up, and lit faces never shadow themselves. Laid
      // flat on the floor, the faces towards the sun cover a closed mesh's
      // shadow and face the camera above it; the others are culled. A plane
      // has no back to keep, so it casts from both sides.
      if (first.mesh->closed) glEnable(GL_CULL_FACE);
      else glDisable(GL_CULL_FACE);
    }
    if (pass == Pass::Lit) {
      glActiveTexture(GL_TEXTURE0 + kTextureUnit);
      glBindTexture(GL_TEXTURE_2D, first.texture ? first.texture : whiteTexture_);
    }
    glDrawElementsInstanced(GL_TRIANGLES, first.mesh->indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(b.end - b.begin));
    handOverIfDue(first.mesh->indexCount / 3 * int(b.end - b.begin));
    stats_.drawCalls++;
    stats_.instances += int(b.end - b.begin);
  }
  glBindVertexArray(0);
}

// Sorting by pointer only brings equal meshes together; the order between meshes means nothing.
// Items with meshes A, B, A become A, A, B, with batches {0, 2} and {2, 3}; the end is exclusive.
void SceneDrawer::batchScratchByMesh() {
  // Shadows ignore textures: batches by mesh alone.
  std::sort(sortScratch_.begin(), sortScratch_.end(), [](auto* a, auto* b) { return a->mesh < b->mesh; });
  batchScratch_.clear();
  for (std::uint32_t i = 0; i < sortScratch_.size(); ++i) {
    if (batchScratch_.empty() || sortScratch_[i]->mesh != sortScratch_[batchScratch_.back().begin]->mesh)
      batchScratch_.push_back({i, i + 1});
    else
      batchScratch_.back().end = i + 1;
  }
}

// Redraws the whole map from sortScratch_, which it reorders. It leaves the map's framebuffer and
// viewport bound, so the caller must set its own before drawing a view.
void SceneDrawer::drawCasters(const ShadowFrustum& frustum) {
  batchScratchByMesh();
  glBindFramebuffer(GL_FRAMEBUFFER, stillFramebuffer_);
  glViewport(0, 0, shadowSize_, shadowSize_);
  // Clearing depth obeys the depth mask, so writes must be on first. The clear also comes before
  // the empty check: when the last caster goes, its shadow must leave the map.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  if (sortScratch_.empty()) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  // Faces turned away from the sun (see drawBatches); the slope offset keeps
  // acne away where thin parts show both sides.
  glCullFace(GL_FRONT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  shadow_->use();
  uniform(*shadow_, "uLightViewProjection", frustum.viewProjection);
  drawBatches(sortScratch_, batchScratch_, Pass::ShadowDepth);
  // The offset is global state that no other pass resets; left on, it would push later surfaces
  // back in depth.
  glDisable(GL_POLYGON_OFFSET_FILL);
  glCullFace(GL_BACK);
}

void SceneDrawer::renderShadowMap(const std::vector<DrawItem>& items, const ShadowFrustum& frustum) {
  Frustum bounds = Frustum::fromViewProjection(frustum.viewProjection);
  // In the order the items came: the digest wants a stable order.
  sortScratch_.clear();
  for (const DrawItem& d : items)
    if (castsIntoShadowMap(d, bounds)) sortScratch_.push_back(&d);
  stats_.shadowCasters += int(sortScratch_.size());

  // Taken before drawCasters, which sorts the list by mesh and would change the order the digest
  // depends on. The map is kept only while both the casters and the sun's matrix are exactly the
  // same.
  const std::uint64_t digest = casterDigest(sortScratch_);
  if (!stillValid_ || digest != stillDigest_ || frustum.viewProjection != stillViewProjection_) {
    drawCasters(frustum);
    stillValid_ = true;
    stillDigest_ = digest;
    stillViewProjection_ = frustum.viewProjection;
    stats_.stillShadowRedraws++;
  }
}

void SceneDrawer::drawFlatShadows(const std::vector<DrawItem>& items, const ViewSetup& view) {
  if (!view.shadows) return;
  sortScratch_.clear();
  for (const DrawItem& d : items)
    if (d.flatShadow) sortScratch_.push_back(&d);
  if (sortScratch_.empty()) return;
  batchScratchByMesh();
  flatShadow_->use();
  uniform(*flatShadow_, "uViewProjection", view.viewProjection);
  uniform(*flatShadow_, "uSunDirection", glm::normalize(view.towardsSun));
  uniform(*flatShadow_, "uShadowFadePlane", shadowFadePlane(view));
  uniform(*flatShadow_, "uShadowMatrix", view.shadowMatrix);
  uniform(*flatShadow_, "uShadowNormalOffset", view.shadowNormalOffset);
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, stillTexture_);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // The shadows test against the depth of the surfaces already drawn but leave it unchanged, since
  // they are only a shade on the floor.
  glDepthMask(GL_FALSE);
  // Flattened, a mesh's faces overlap: the stencil lets each pixel take the
  // shade once.
  glCullFace(GL_BACK);
  glEnable(GL_STENCIL_TEST);
  // Only pixels whose stencil is still 0 pass, and drawing raises them to 1, so the stencil must
  // have been cleared for this picture. GL_INCR stops at the maximum instead of wrapping back to
  // 0.
  glStencilFunc(GL_EQUAL, 0, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  glEnable(GL_BLEND);
  // Multiplies the picture by the shade: a floor of 0.8 under a shade of 0.5 becomes 0.4. A second
  // overlapping face would make it 0.2, which the stencil prevents.
  glBlendFunc(GL_ZERO, GL_SRC_COLOR);
  drawBatches(sortScratch_, batchScratch_, Pass::FlatShadow, {}, &view);
  glDisable(GL_BLEND);
  glDisable(GL_STENCIL_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

void SceneDrawer::setViewUniforms(ShaderProgram& p, const ViewSetup& v) {
  uniform(p, "uViewProjection", v.viewProjection);
  uniform(p, "uCameraPosition", v.cameraPosition);
  uniform(p, "uSkyHorizon", v.skyHorizon);
  uniform(p, "uSkyZenith", v.skyZenith);
  uniform(p, "uSkyGround", v.skyGround);
  uniform(p, "uSunDirection", v.towardsSun);
  uniform(p, "uSunGlow", v.sunGlow);
}

// Packs the fade into a plane, so a shader gets it with one dot product. For a shadow distance of
// 50 the fade is 10 long: with the camera at the origin, depth 40 gives 0, 45 gives 0.5 and 50
// gives 1. The result is not clamped here. The 0.01 floor avoids dividing by zero when the
// distance is 0.
glm::vec4 SceneDrawer::shadowFadePlane(const ViewSetup& view) {
  // 0 at a fifth of the shadow distance short of it, 1 at it, in depth along the view.
  float fadeLength = std::max(view.shadowDistance * 0.2f, 0.01f);
  glm::vec3 forward = viewForward(view);
  float fadeStart = glm::dot(forward, view.cameraPosition) + view.shadowDistance - fadeLength;
  return glm::vec4(forward, -fadeStart) / fadeLength;
}

void SceneDrawer::setLitUniforms(ShaderProgram& p, const ViewSetup& view) {
  p.use();
  setViewUniforms(p, view);
  uniform(p, "uSunColor", view.sunColor);
  uniform(p, "uAmbientSky", view.ambientSky);
  uniform(p, "uAmbientGround", view.ambientGround);
  uniform(p, "uFog", glm::vec3(view.fogStart, view.fogDensity, view.fog ? 1.0f : 0.0f));
  uniform(p, "uExposure", view.exposure);
  uniform(p, "uShadowMatrix", view.shadowMatrix);
  // The first value is the size of one shadow texel in texture coordinates, 1/1024 for a map 1,024
  // wide; the last is the on/off switch as a float.
  uniform(p, "uShadowParams",
          glm::vec4(1.0f / float(shadowSize_), view.shadowStrength, view.shadowSoftness, view.shadows ? 1.0f : 0.0f));
  uniform(p, "uShadowFadePlane", shadowFadePlane(view));
  uniform(p, "uShadowNormalOffset", view.shadowNormalOffset);
}

// Draws one half of the items per call: alpha 0.998 counts as see-through, 0.9995 as opaque. The
// opaque call must come first, because see-through surfaces blend over what is there and write no
// depth.
void SceneDrawer::drawSurfaces(const std::vector<DrawItem>& items, const ViewSetup& view, bool seeThrough) {
  sortScratch_.clear();
  for (const DrawItem& d : items)
    if ((d.color.a < 0.999f) == seeThrough && view.frustum.intersectsSphere(d.centre, d.radius))
      sortScratch_.push_back(&d);
  if (sortScratch_.empty()) return;
  std::vector<Batch>& batches = batchScratch_;
  batches.clear();
  if (seeThrough) {
    // Far to near, one at a time: blending needs the order more than the draw count.
    std::sort(sortScratch_.begin(), sortScratch_.end(), [&](auto* a, auto* b) {
      return glm::distance(a->centre, view.cameraPosition) > glm::distance(b->centre, view.cameraPosition);
    });
    for (std::uint32_t i = 0; i < sortScratch_.size(); ++i) batches.push_back({i, i + 1});
  } else {
    sortIntoBatches(sortScratch_, view.cameraPosition, batches);
  }

  std::vector<unsigned>& features = featureScratch_;
  features.resize(batches.size());
  // One bit per variant in use, so each program's uniforms are set once however many batches share
  // it: features 1, 3, 1 give binary 1010 and two set-ups. It is 32 bits wide, which limits the
  // number of variants.
  unsigned used = 0;
  for (size_t i = 0; i < batches.size(); ++i) {
    features[i] = litFeaturesOf(sortScratch_, batches[i], view);
    used |= 1u << features[i];
  }
  for (unsigned f = 0; f < kLitVariantCount; ++f)
    if (used & (1u << f))
      if (ShaderProgram* p = litProgram(f)) setLitUniforms(*p, view);

  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, stillTexture_);
  glBindSampler(kTextureUnit, repeatSampler_);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  if (seeThrough) {
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up properly: 0.5 over an alpha of 0 gives
    // 0.5, where the colour factors would give 0.25, and 0.5 over 1 stays 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  drawBatches(sortScratch_, batches, Pass::Lit, features);
  // A bound sampler overrides the settings of any texture on its unit, so leaving it there would
  // make later pictures repeat and use its filters.
  glBindSampler(kTextureUnit, 0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Without a depth test the sky covers whatever the picture holds, so it must come before the
// surfaces. When there are no rows, the sun is skipped as well.
void SceneDrawer::drawSky(const ViewSetup& view) {
  std::vector<float>& rows = skyRowScratch_;
  skyGridRows(view.view, view.viewProjection, rows);
  if (rows.empty()) return;  // looking down at the ground colour alone
  sky_->use();
  setViewUniforms(*sky_, view);
  uniform(*sky_, "uInverseViewProjection", glm::inverse(view.viewProjection));
  int loc = sky_->uniform("uRowLines");
  if (loc >= 0) glUniform1fv(loc, GLsizei(rows.size()), rows.data());
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(emptyVertexArray_);
  // n row lines enclose n - 1 bands, each with kSkyGridColumns cells of two triangles: 5 lines
  // make 4 bands and 24 vertices per column. The empty vertex array is bound because the draw has
  // no attributes, yet core GL still wants one.
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(shaders::kSkyGridColumns * (rows.size() - 1) * 6));
  sun_->use();
  setViewUniforms(*sun_, view);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  stats_.drawCalls += 2;
}

// Draws one four-vertex strip per particle, in the order of the batch, so any sorting must be done
// before. `colors` must hold as many entries as `centreSize`, as both are read by the same
// instance index.
void SceneDrawer::drawParticles(const ParticleBatch& batch, const ViewSetup& view) {
  const size_t count = batch.centreSize.size();
  if (count == 0) return;
  std::vector<glm::vec4>& data = particleScratch_;
  data.clear();
  data.insert(data.end(), batch.centreSize.begin(), batch.centreSize.end());
  data.insert(data.end(), batch.colors.begin(), batch.colors.end());
  glBindVertexArray(particleVertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  GLsizeiptr bytes = GLsizeiptr(data.size() * sizeof(glm::vec4));
  if (unsigned(bytes) > particleCapacity_) particleCapacity_ = unsigned(bytes) * 2;
  glBufferData(GL_ARRAY_BUFFER, particleCapacity_, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, data.data());
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(glm::vec4), nullptr);
  // All centres come first, then all colours: with 100 particles the colours start at byte 1,600.
  // The offset moves with the count, so the pointers are set for each draw.
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(glm::vec4),
                        reinterpret_cast<void*>(count * sizeof(glm::vec4)));

  particles_->use();
  uniform(*particles_, "uViewProjection", view.viewProjection);
  // The first two columns of the inverse view matrix are the camera's right and up axes in world
  // space.
  glm::mat4 cameraToWorld = glm::inverse(view.view);
  uniform(*particles_, "uCameraRight", glm::vec3(cameraToWorld[0]));
  uniform(*particles_, "uCameraUp", glm::vec3(cameraToWorld[1]));
  uniform(*particles_, "uUseTexture", batch.texture ? 1.0f : 0.0f);
  uniform(*particles_, "uAdditive", batch.additive ? 1.0f : 0.0f);
  glActiveTexture(GL_TEXTURE0 + kTextureUnit);
  glBindTexture(GL_TEXTURE_2D, batch.texture ? batch.texture : whiteTexture_);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // The source colour is added unscaled, so the shader must already have weighted it by opacity. A
  // source alpha of 0 then purely adds light and 1 replaces what is behind; the picture's own
  // alpha stays unchanged.
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(count));
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  stats_.drawCalls++;
  stats_.instances += int(count);
}

}  // namespace engine
