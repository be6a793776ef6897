#pragma once
// Off-screen pictures that cameras draw into and image effects read from.
// Temporaries come from a pool: get one for a frame, release it the same
// frame; the pool frees pictures nobody asked for in a while. Headless a
// render texture has its size but no GL objects, so effect code runs in tests.
#include <memory>

namespace engine {

class RenderTexture {
 public:
  static RenderTexture* GetTemporary(int width, int height, int depthBits = 0);
  static void ReleaseTemporary(RenderTexture* texture);
  // Stands for the window as a blit destination (colour only, no depth).
  static RenderTexture& screen();

  int width() const;
  int height() const;
  bool hasDepth() const { return depthBits_ > 0; }
  bool isScreen() const { return screen_; }
  unsigned colorTexture() const { return color_; }
  unsigned framebuffer() const { return fbo_; }
  // Makes it the drawing target with a full viewport.
  void bind();

  // Renderer side: called once a frame; frees pooled temporaries unused for a few frames.
  static void collectUnused();
  static int pooledCount();
  // Temporaries the pool has made since the process started: steady frames add none.
  static int createdCount();
  static int inUseCount();

  RenderTexture(int width, int height, int depthBits, bool screen);
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

 private:
  void create();
  void release();

  int width_, height_, depthBits_;
  bool screen_;
  unsigned fbo_ = 0, color_ = 0, depth_ = 0;
  bool inUse_ = false;
  int idleFrames_ = 0;
  friend struct RenderTexturePool;
};

}  // namespace engine
