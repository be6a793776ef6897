/*
 * Manages off-screen pictures and the pool that lends them out. GetTemporary() reuses or adds an
 * entry, the first bind() makes its GL objects, and ReleaseTemporary() only marks it idle;
 * collectUnused() later destroys entries left idle too long. When the context goes, pooled
 * pictures lose their GL objects but stay in the pool, and the next bind() under a new context
 * makes them again.
 */
#include "platform/render/RenderTexture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/gl/Texture.h"

namespace engine {

struct RenderTexturePool {
  static constexpr int kIdleFramesBeforeFree = 4;
  std::vector<std::unique_ptr<RenderTexture>> textures;
  int created = 0;
  bool hookInstalled = false;

  static RenderTexturePool& get() {
    static RenderTexturePool pool;
    return pool;
  }
  void installHook() {
    if (hookInstalled) return;
    hookInstalled = true;
    RenderDevice::onContextLost([] {
      auto& p = get();
      for (auto& t : p.textures) t->release();
      // RenderDevice forgets a releaser once it has run, so the next context needs the hook
      // installed anew.
      p.hookInstalled = false;
    });
  }
};

RenderTexture::RenderTexture(int width, int height, int depthBits, bool screen)
    : width_(width), height_(height), depthBits_(depthBits), screen_(screen) {}

RenderTexture::~RenderTexture() { release(); }

// The window's picture is built with size 0 and follows the current screen size instead.
int RenderTexture::width() const { return screen_ ? Screen::width() : width_; }
int RenderTexture::height() const { return screen_ ? Screen::height() : height_; }

void RenderTexture::create() {
  // A non-zero fbo_ means the objects exist, which lets bind() call this every time.
  if (screen_ || fbo_ || !RenderDevice::ready()) return;
  RenderTexturePool::get().installHook();
  color_ = createRgbaTexture(width_, height_, nullptr, false);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  if (depthBits_ > 0) {
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // Any depth request gets this one format, which is why GetTemporary() compares only whether
    // depth is wanted, not how many bits.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::error("Render texture " + std::to_string(width_) + "x" + std::to_string(height_) + " is incomplete");
}

void RenderTexture::release() {
  if (RenderDevice::ready()) {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
  }
  // Zeroed even when nothing could be deleted, so that create() starts afresh and a second release
  // does nothing.
  fbo_ = color_ = depth_ = 0;
}

void RenderTexture::bind() {
  create();
  glBindFramebuffer(GL_FRAMEBUFFER, screen_ ? 0 : fbo_);
  glViewport(0, 0, width(), height());
}

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depthBits) {
  width = std::max(1, width);
  height = std::max(1, height);
  auto& pool = RenderTexturePool::get();
  for (auto& t : pool.textures)
    if (!t->inUse_ && t->width_ == width && t->height_ == height && (t->depthBits_ > 0) == (depthBits > 0)) {
      t->inUse_ = true;
      t->idleFrames_ = 0;
      return t.get();
    }
  pool.textures.push_back(std::make_unique<RenderTexture>(width, height, depthBits, false));
  pool.created++;
  // The pool owns the picture through a unique_ptr, so this pointer survives growth of the vector.
  // It must not be used after release, since the entry may be lent again or destroyed.
  RenderTexture* t = pool.textures.back().get();
  t->inUse_ = true;
  return t;
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
  if (!texture || texture->screen_) return;
  texture->inUse_ = false;
  texture->idleFrames_ = 0;
}

RenderTexture& RenderTexture::screen() {
  static RenderTexture window(0, 0, 0, true);
  return window;
}

void RenderTexture::collectUnused() {
  auto& list = RenderTexturePool::get().textures;
  // Counts calls since the release. With a limit of 4 an entry goes at the fifth call in a row
  // that finds it idle; being lent out again resets the count.
  for (auto& t : list)
    if (!t->inUse_) t->idleFrames_++;
  std::erase_if(list, [](auto& t) { return !t->inUse_ && t->idleFrames_ > RenderTexturePool::kIdleFramesBeforeFree; });
}

int RenderTexture::createdCount() { return RenderTexturePool::get().created; }
int RenderTexture::pooledCount() { return int(RenderTexturePool::get().textures.size()); }
int RenderTexture::inUseCount() {
  auto& list = RenderTexturePool::get().textures;
  return int(std::count_if(list.begin(), list.end(), [](auto& t) { return t->inUse_; }));
}

}  // namespace engine
