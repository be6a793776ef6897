#pragma once
#include <optional>
// Draws a laid-out UI over whatever is on screen: one vertex upload and a
// draw call per texture run, premultiplied alpha, GLSL that builds as
// "330 core" on desktop GL and "300 es" on GLES. Leaves the GL state it
// touches as it found it, so the 3D renderer's next frame is not disturbed.
#include <memory>

#include "platform/ui/UiBatch.h"
#include "platform/ui/UiTextures.h"

namespace engine {

class UiLayout;
struct UiNode;
class Image;
class Text;

class UiRenderer {
 public:
  UiRenderer();
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Needs a current GL context; the default framebuffer of width x height.
  void draw(const UiLayout& layout, int width, int height);
  // A ring drawn over everything around this screen rectangle (the focused button), or none.
  void setFocusRing(std::optional<Rect> ring) { focusRing_ = ring; }

  // Builds this frame's vertices (no GL calls but the texture uploads).
  void buildBatch(const UiLayout& layout);
  const UiBatch& batch() const { return batch_; }
  UiTextures& textures() { return *textures_; }

 private:
  bool ensureGlObjects();
  void dropGlObjects(bool deleteThem);
  void addImage(const UiNode& node, const Image& image);
  void addText(const UiNode& node, const Text& text, float canvasScale);
  void addFocusRing(const Rect& around);
  std::optional<Rect> focusRing_;

  UiBatch batch_;
  std::unique_ptr<UiTextures> textures_;
  // Lets the device's context-lost notice reach this renderer while it lives.
  struct ContextWatch {
    UiRenderer* owner;
  };
  std::shared_ptr<ContextWatch> watch_;
  void* context_ = nullptr;  // the GL context the objects below belong to
  unsigned plainProgram_ = 0, radialProgram_ = 0, vao_ = 0, vbo_ = 0;
  int plainScreenUniform_ = -1, radialScreenUniform_ = -1;
  bool broken_ = false;  // the shaders did not build: draw nothing, say so once
};

}  // namespace engine
