#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Light.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/ShadowFit.h"
#include "platform/render/gl/GlDebug.h"
#include "platform/render/gl/ShaderProgram.h"

namespace engine {
namespace {

glm::vec3 linear(const Color& c) { return toLinear({c.r, c.g, c.b}); }

void copyThrough(RenderTexture& source, RenderTexture& destination) { Graphics::Blit(source, destination); }

// A plane is drawn cell by cell once its cells are this big, in metres: the
// field around the level, each cell culled and shadowed on its own. Below
// it, whole: roads and lots, whose fine grid is only there for the fog.
constexpr float kSmallestSeparateCell = 4.0f;

// Metres the sun's shadow map reaches beyond what the view needs. Driving at
// 10 m/s it is refitted about every half second; its texels are a tenth coarser.
constexpr float kShadowFitMargin = 4.0f;
// Frames a surface must keep its place before it counts as still.
constexpr int kFramesUntilStill = 20;

bool drawnByCells(const MeshKey& key, const glm::mat4& model) {
  if (key.kind != PrimitiveKind::Plane || key.segments < 2) return false;
  float across = glm::length(glm::vec3(model[0])), along = glm::length(glm::vec3(model[2]));
  return std::min(across, along) / float(key.segments) >= kSmallestSeparateCell;
}

// The effects of a camera: components on its object that take the picture, in order.
void imageEffectsOf(const Camera& camera, std::vector<Component*>& out) {
  out.clear();
  for (auto& c : camera.gameObject().components())
    if (c->hasRenderImage() && Renderer::shows(*c)) out.push_back(c.get());
}

}  // namespace

Renderer* Renderer::current() {
  World* w = World::current();
  return w ? &w->system<Renderer>() : nullptr;
}

bool Renderer::shows(const Component& c) { return c.isActiveAndEnabled() && !c.gameObject().isDestroyPending(); }

void Renderer::collectSurfaces() {
  items_.clear();
  // Detail by how big things look to the main camera: a parked car across the
  // lot is a few dozen pixels, and its every rounded edge cost the software
  // renderer as much as the car in front.
  Camera* viewer = Camera::main();
  float pixelsPerRadian = 0;  // a thing's radius over its distance, in pixels of the camera's picture
  if (viewer) {
    float viewHeight = float(drawsOnWindow(*viewer) ? Screen::height() : viewer->scaledPictureSize().y);
    pixelsPerRadian = 0.5f * viewHeight / std::tan(glm::radians(std::clamp(viewer->fieldOfView, 1.0f, 179.0f)) * 0.5f);
  }
  for (MeshRenderer* r : meshRenderers()) {
    if (!shows(*r)) continue;
    const MeshKey key = r->meshKey();
    GpuMesh* mesh = MeshLibrary::get(key);
    if (!mesh) continue;
    const SurfaceMaterial& m = r->material;
    DrawItem d;
    d.mesh = mesh;
    d.texture = m.texture ? m.texture->glTexture() : 0;
    d.model = r->drawMatrix();
    d.color = glm::vec4(linear(m.color), m.color.a);
    d.albedo = glm::vec3(d.color) * (1.0f - std::clamp(m.metallic, 0.0f, 1.0f));
    if (d.texture) {
      // The colour is the surface's overall look; the picture only adds detail
      // around it, and a missing picture leaves that same look.
      glm::vec3 mean = linear(Color{m.texture->meanColor[0], m.texture->meanColor[1], m.texture->meanColor[2], 1});
      d.color = glm::vec4(glm::vec3(d.color) / glm::max(mean, glm::vec3(0.02f)), d.color.a);
    }
    d.emission = glm::vec4(linear(m.emission) * m.emissionStrength, 0);
    d.surface = glm::vec4(std::clamp(m.smoothness, 0.0f, 1.0f), std::clamp(m.metallic, 0.0f, 1.0f), m.uvTiling);
    d.castShadows = r->castShadows;
    d.still = r->countStillFrames() >= kFramesUntilStill;
    d.receiveShadows = r->receiveShadows;
    if (drawnByCells(key, d.model)) addPlaneCells(d, key.segments, viewer, pixelsPerRadian);
    else addSurface(d, key, viewer, pixelsPerRadian);
  }
}

void Renderer::addPlaneCells(DrawItem& plane, int segments, const Camera* viewer, float pixelsPerRadian) {
  const MeshKey cellKey{PrimitiveKind::Plane, 1};
  GpuMesh* cellMesh = MeshLibrary::get(cellKey);
  if (!cellMesh) return;
  const glm::mat4 whole = plane.model;
  const glm::vec2 tiling(plane.surface.z, plane.surface.w);
  glm::vec3 wholeMin, wholeMax;
  worldBox(whole, plane.mesh->boundsMin, plane.mesh->boundsMax, wholeMin, wholeMax);
  DrawItem cell = plane;
  cell.wholeCentre = 0.5f * (wholeMin + wholeMax);
  cell.wholeRadius = 0.5f * glm::length(wholeMax - wholeMin);
  cell.mesh = cellMesh;
  for (int row = 0; row < segments; ++row)
    for (int column = 0; column < segments; ++column) {
      primitives::PlaneCell part = primitives::planeCell(segments, column, row);
      cell.model = whole * part.transform;
      cell.surface = glm::vec4(plane.surface.x, plane.surface.y, tiling * part.uvScale);
      cell.uvOffset = tiling * part.uvOffset;
      addSurface(cell, cellKey, viewer, pixelsPerRadian);
    }
}

void Renderer::addSurface(DrawItem& d, const MeshKey& key, const Camera* viewer, float pixelsPerRadian) {
  const GpuMesh* mesh = d.mesh;
  glm::vec3 localCentre = 0.5f * (mesh->boundsMin + mesh->boundsMax);
  float localRadius = 0.5f * glm::length(mesh->boundsMax - mesh->boundsMin);
  float scale = std::max({glm::length(glm::vec3(d.model[0])), glm::length(glm::vec3(d.model[1])),
                          glm::length(glm::vec3(d.model[2]))});
  d.centre = glm::vec3(d.model * glm::vec4(localCentre, 1.0f));
  d.radius = localRadius * scale;
  worldBox(d.model, mesh->boundsMin, mesh->boundsMax, d.boundsMin, d.boundsMax);
  DrawItem& added = items_.emplace_back(d);
  if (!viewer) return;
  float distance = std::max(glm::distance(d.centre, viewer->transform().position()), 1e-3f);
  const float pixelsPerMetre = pixelsPerRadian / distance;
  int level = detailLevel(key, d.radius * pixelsPerMetre, key.radius * scale * pixelsPerMetre);
  if (level < 0) {
    items_.pop_back();
    return;
  }
  CoarserMesh coarse = coarserMesh(key, level);
  if (!(coarse.key == key))
    if (GpuMesh* stand = MeshLibrary::get(coarse.key)) {
      added.mesh = stand;
      added.model = glm::scale(added.model, coarse.scale);
    }
}

void Renderer::render() {
  if (!RenderDevice::ready()) return;
  Component::renderImageFallback() = copyThrough;
  const int linkedBefore = linkedShaderProgramCount();
  SceneDrawer* drawer = SceneDrawer::get();
  std::vector<Camera*>& cams = cameraScratch_;
  Camera::allCameras(cams);
  if (!drawer || cams.empty()) {
    RenderTexture::screen().bind();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  } else {
    drawer->stats() = {};
    // The first camera's clear and sky need neither the surfaces nor the
    // shadow map, so they go first: a software renderer's raster threads
    // fill the sky while this thread collects and bins the shadow casters.
    Camera& first = *cams.front();
    RenderTexture* firstPicture = nullptr;
    if (first.clearFlags == CameraClearFlags::Skybox || first.clearFlags == CameraClearFlags::SolidColor) {
      const glm::ivec2 size = first.scaledPictureSize();
      firstPicture = drawsOnWindow(first) ? &RenderTexture::screen() : RenderTexture::GetTemporary(size.x, size.y, 24);
      startPicture(first, *drawer, *firstPicture);
    }
    collectSurfaces();
    ShadowFrustum shadow;
    bool shadowsReady = false;
    Light* sun = Light::sun();
    Camera* main = Camera::main();
    if (sun && sun->shadows != LightShadows::None && main) {
      ShadowFitInput fit;
      fit.cameraPosition = main->transform().position();
      fit.cameraRotation = main->transform().rotation();
      fit.fieldOfView = main->fieldOfView;
      fit.aspect = main->aspect();
      fit.nearPlane = main->nearClipPlane;
      fit.shadowDistance = main->shadowDistance;
      fit.towardsSun = -sun->transform().forward();
      fit.resolution = drawer->shadowResolution();
      // The map keeps its place while the view's shadow sphere stays inside
      // it, so that the still casters need not be drawn again (see
      // SceneDrawer::renderShadowMap); refitted with room to spare.
      const ShadowFrustum needed = fitSunShadow(fit);
      if (!shadowFit_.covers(needed) || shadowFit_.radius > needed.radius + 1.5f * kShadowFitMargin) {
        fit.margin = kShadowFitMargin;
        shadowFit_ = fitSunShadow(fit);
      }
      shadow = shadowFit_;
      drawer->stats().movingShadowCasters = findShadowFloors(items_, fit.towardsSun);
      markShadowReach(items_, Frustum::fromViewProjection(shadow.viewProjection), fit.towardsSun);
      drawer->renderShadowMap(items_, shadow);
      shadowsReady = true;
    }
    if (framesDrawn_ == 0 && firstPicture && !firstPicture->isScreen() && RenderDevice::windowHasDepth()) {
      // The first picture goes through an image (the motion blur's first
      // passes ask for it), the later still ones straight onto the window. A
      // software renderer builds each program's code for each target format
      // it meets, so the view is drawn once onto the window too, here where
      // the programs are built anyway: else the second frame builds them all
      // again. The picture's copy onto the window covers it.
      startPicture(first, *drawer, RenderTexture::screen());
      drawCameraView(first, *drawer, shadowsReady, shadow, RenderTexture::screen());
    }
    for (Camera* c : cams) {
      renderCamera(*c, *drawer, shadowsReady, shadow, c == &first ? firstPicture : nullptr);
    }
    stats_ = drawer->stats();
  }
  RenderTexture::screen().bind();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  if (overlay_) overlay_(Screen::width(), Screen::height());
  RenderTexture::collectUnused();
  // A frame that linked programs (a level's first) has built what its
  // views need: the compiler's memory goes back until one is needed again.
  if (linkedShaderProgramCount() != linkedBefore) releaseShaderCompiler();
  glCheck("the end of a frame");
  ++framesDrawn_;
}

bool Renderer::drawsOnWindow(const Camera& camera) {
  if (!RenderDevice::windowHasDepth()) return false;
  for (auto& c : camera.gameObject().components())
    if (c->hasRenderImage() && !c->leavesPictureAsIs() && shows(*c)) return false;
  return true;
}


void Renderer::renderCamera(Camera& camera, SceneDrawer& drawer, bool shadowsReady, const ShadowFrustum& shadow,
                            RenderTexture* started) {
  std::vector<Component*>& effects = effectScratch_;
  imageEffectsOf(camera, effects);
  RenderTexture* source = started;
  if (!source) {
    if (drawsOnWindow(camera)) {
      source = &RenderTexture::screen();
    } else {
      const glm::ivec2 size = camera.scaledPictureSize();
      source = RenderTexture::GetTemporary(size.x, size.y, 24);
      if (camera.clearFlags == CameraClearFlags::Depth || camera.clearFlags == CameraClearFlags::Nothing)
        Graphics::CopyFromWindow(*source);  // it draws over what the cameras before it left
    }
    startPicture(camera, drawer, *source);
  }
  drawCameraView(camera, drawer, shadowsReady, shadow, *source);
  if (source->isScreen()) {
    for (Component* effect : effects)
      World::safeCall(*effect, "OnRenderImage", [&] { effect->OnRenderImage(*source, *source); });
    return;
  }
  if (effects.empty()) {
    // Without a depth buffer on the window the view is drawn apart and copied.
    Graphics::Blit(*source, RenderTexture::screen());
    RenderTexture::ReleaseTemporary(source);
    return;
  }
  for (size_t i = 0; i < effects.size(); ++i) {
    bool last = i + 1 == effects.size();
    RenderTexture* destination = last ? &RenderTexture::screen() : RenderTexture::GetTemporary(source->width(), source->height());
    Component* effect = effects[i];
    World::safeCall(*effect, "OnRenderImage", [&] { effect->OnRenderImage(*source, *destination); });
    RenderTexture::ReleaseTemporary(source);
    source = destination;
  }
}

void Renderer::startPicture(Camera& camera, SceneDrawer& drawer, RenderTexture& target) {
  target.bind();
  glDepthMask(GL_TRUE);
  switch (camera.clearFlags) {
    case CameraClearFlags::Skybox:
      // The sky's own colour far below the horizon: its grid covers only
      // what is above (see skyGridRows).
      glClearColor(camera.skyGroundColor.r, camera.skyGroundColor.g, camera.skyGroundColor.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
      break;
    case CameraClearFlags::SolidColor:
      glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
      break;
    case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT); break;
    case CameraClearFlags::Nothing: break;
  }
  // The sky before any surface (see SceneDrawer::drawSky).
  if (camera.clearFlags == CameraClearFlags::Skybox) drawer.drawSky(viewOf(camera));
}

ViewSetup Renderer::viewOf(const Camera& camera) {
  ViewSetup v;
  v.view = camera.worldToCameraMatrix();
  v.projection = camera.projectionMatrix();
  v.viewProjection = v.projection * v.view;
  v.cameraPosition = camera.transform().position();
  v.frustum = Frustum::fromViewProjection(v.viewProjection);
  v.skyHorizon = linear(camera.skyHorizonColor);
  v.skyZenith = linear(camera.skyZenithColor);
  v.skyGround = linear(camera.skyGroundColor);
  v.fog = camera.fog;
  v.fogStart = camera.fogStart;
  v.fogDensity = camera.fogDensity;
  v.exposure = camera.exposure;
  if (Light* sun = Light::sun()) {
    v.towardsSun = -sun->transform().forward();
    v.sunColor = linear(sun->color) * std::max(sun->intensity, 0.0f);
    v.sunGlow = linear(sun->color) * 0.6f;
    v.ambientSky = linear(sun->ambientColor);
    v.ambientGround = linear(sun->ambientGroundColor);
    v.shadowStrength = std::clamp(sun->shadowStrength, 0.0f, 1.0f);
    v.shadowSoftness = sun->shadows == LightShadows::Soft ? 1.0f : 0.0f;
  } else {
    v.sunColor = glm::vec3(0);
    v.sunGlow = glm::vec3(0);
  }
  return v;
}

void Renderer::drawCameraView(Camera& camera, SceneDrawer& drawer, bool shadowsReady, const ShadowFrustum& shadow,
                              RenderTexture& target) {
  target.bind();
  ViewSetup v = viewOf(camera);
  v.shadows = shadowsReady;
  if (shadowsReady) {
    // Clip space (-1..1) to texture space (0..1).
    glm::mat4 bias(0.5f);
    bias[3] = glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
    v.shadowMatrix = bias * shadow.viewProjection;
    v.shadowDistance = camera.shadowDistance;
    v.shadowNormalOffset = shadow.texelSize * 1.5f;
  }

  drawer.drawSurfaces(items_, v, false);
  drawer.drawFlatShadows(items_, v);
  drawer.drawSurfaces(items_, v, true);

  for (ParticleSystem* ps : particleSystems()) {
    if (!shows(*ps) || ps->particleCount() == 0) continue;
    std::vector<const Particle*>& order = particleOrder_;
    order.clear();
    for (const Particle& p : ps->particles()) order.push_back(&p);
    if (ps->blend == ParticleBlend::Alpha)
      std::sort(order.begin(), order.end(), [&](auto* a, auto* b) {
        return glm::distance(a->position, v.cameraPosition) > glm::distance(b->position, v.cameraPosition);
      });
    ParticleBatch& batch = particleBatch_;
    batch.centreSize.clear();
    batch.colors.clear();
    batch.additive = ps->blend == ParticleBlend::Additive;
    batch.texture = ps->texture ? ps->texture->glTexture() : 0;
    for (const Particle* p : order) {
      Color c = ps->colorOf(*p);
      batch.centreSize.push_back(glm::vec4(p->position, ps->sizeOf(*p)));
      batch.colors.push_back(glm::vec4(c.r, c.g, c.b, c.a));
    }
    drawer.drawParticles(batch, v);
  }
}

}  // namespace engine
