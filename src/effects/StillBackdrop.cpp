#include "effects/StillBackdrop.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/data/Fields.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PictureCopy.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"

// The kept picture. A lost GL context takes its texture: `lost` says so, and
// the view is drawn live again.
struct StillBackdrop::Picture {
  std::unique_ptr<engine::RenderTexture> texture;
  bool lost = false;
  bool watched = false;  // told when the context goes
};

void StillBackdrop::describeFields(engine::Fields<StillBackdrop>&) {}

StillBackdrop::StillBackdrop() : picture_(std::make_shared<Picture>()) {}

StillBackdrop::~StillBackdrop() = default;

StillBackdrop::View StillBackdrop::currentView(engine::Camera& camera) const {
  View v;
  v.view = camera.worldToCameraMatrix();
  v.projection = camera.projectionMatrix();
  v.width = engine::Screen::width();
  v.height = engine::Screen::height();
  if (engine::Light* sun = engine::Light::sun()) v.towardsSun = -sun->transform().forward();
  engine::Renderer* renderer = engine::Renderer::current();
  if (!renderer) return v;
  for (engine::MeshRenderer* r : renderer->meshRenderers()) {
    if (!engine::Renderer::shows(*r)) continue;
    v.renderers.push_back(r);
    v.matrices.push_back(r->drawMatrix());
  }
  for (engine::ParticleSystem* p : renderer->particleSystems())
    if (engine::Renderer::shows(*p)) v.particles = true;
  return v;
}

void StillBackdrop::LateUpdate() {
  auto* camera = GetComponent<engine::Camera>();
  if (!camera || !engine::RenderDevice::ready()) return;
  if (still_) {
    if (!keptPictureHolds(*camera)) release();
    return;
  }
  View now = currentView(*camera);
  settled_ = !now.particles && now == last_;
  // The picture taken last frame shows this frame's view: keep it.
  if (captured_ && settled_) {
    keep(*camera);
    return;
  }
  last_ = std::move(now);
}

bool StillBackdrop::keptPictureHolds(engine::Camera& camera) const {
  if (picture_->lost || !picture_->texture) return false;
  if (camera.worldToCameraMatrix() != last_.view || camera.projectionMatrix() != last_.projection) return false;
  if (engine::Screen::width() != last_.width || engine::Screen::height() != last_.height) return false;
  engine::Light* sun = engine::Light::sun();
  if (!sun || -sun->transform().forward() != last_.towardsSun || sun != sun_.get()) return false;
  engine::Renderer* renderer = engine::Renderer::current();
  if (!renderer) return false;
  // Anything drawn now is not in the picture.
  for (engine::MeshRenderer* r : renderer->meshRenderers())
    if (engine::Renderer::shows(*r)) return false;
  for (engine::ParticleSystem* p : renderer->particleSystems())
    if (engine::Renderer::shows(*p)) return false;
  for (const Kept& k : kept_) {
    engine::MeshRenderer* r = k.renderer.get();
    if (!r || r->gameObject().isDestroyPending() || !r->gameObject().activeInHierarchy() ||
        r->drawMatrix() != k.matrix)
      return false;
  }
  return true;
}

void StillBackdrop::keep(engine::Camera& camera) {
  kept_.clear();
  for (size_t i = 0; i < last_.renderers.size(); ++i)
    kept_.push_back({engine::Handle<engine::MeshRenderer>(last_.renderers[i]), last_.matrices[i]});
  for (Kept& k : kept_) k.renderer->setEnabled(false);
  savedClearFlags_ = int(camera.clearFlags);
  // A plain clear: the sky is in the picture.
  camera.clearFlags = engine::CameraClearFlags::SolidColor;
  engine::Light* sun = engine::Light::sun();
  sun_ = sun;
  if (sun) {
    savedShadows_ = int(sun->shadows);
    sun->shadows = engine::LightShadows::None;  // nothing left to cast them
  }
  still_ = true;
  captured_ = false;
}

void StillBackdrop::release() {
  if (!still_) return;
  still_ = false;
  settled_ = captured_ = false;
  last_ = {};
  for (Kept& k : kept_)
    if (engine::MeshRenderer* r = k.renderer.get(); r && !r->gameObject().isDestroyPending()) r->setEnabled(true);
  kept_.clear();
  if (auto* camera = GetComponent<engine::Camera>()) camera->clearFlags = engine::CameraClearFlags(savedClearFlags_);
  if (engine::Light* sun = sun_.get()) sun->shadows = engine::LightShadows(savedShadows_);
  sun_.reset();
}

void StillBackdrop::OnDisable() { release(); }

void StillBackdrop::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) {
  Picture& p = *picture_;
  if (still_ && p.texture && !p.lost) return engine::PictureCopy::Copy(*p.texture, destination);
  // Drawn straight onto the window (see leavesPictureAsIs), the view is
  // already where it is shown; otherwise (a window without depth) it is copied there.
  const bool onWindow = source.isScreen();
  if (!onWindow) engine::Graphics::Blit(source, destination);
  captured_ = false;
  if (still_ || !settled_) return;
  // The view stood still since the frame before: keep this frame's picture,
  // at the size of what it is shown on, so that showing it is a plain copy.
  const int width = destination.width(), height = destination.height();
  if (!p.texture || p.texture->width() != width || p.texture->height() != height)
    p.texture = std::make_unique<engine::RenderTexture>(width, height, 0, false);
  if (!p.watched) {
    p.watched = true;
    engine::RenderDevice::onContextLost([weak = std::weak_ptr<Picture>(picture_)] {
      if (auto lost = weak.lock()) {
        lost->texture.reset();  // while the context can still delete it
        lost->lost = true;
        lost->watched = false;
      }
    });
  }
  p.lost = false;
  if (onWindow) engine::Graphics::CopyFromWindow(*p.texture);
  else engine::Graphics::Blit(source, *p.texture);
  captured_ = true;
}
