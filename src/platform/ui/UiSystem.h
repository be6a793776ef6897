#pragma once
// The UI service of a world: lays out every active canvas, turns touches and
// the mouse into button clicks and pointers that other controls read, and draws the
// canvases over the frame when the renderer calls the overlay that the
// canvases register (see Renderer::setOverlay).
//
// Each frame, in its lateUpdate (after every component's LateUpdate, so what
// game code changed this frame is laid out and hit): layout for the current
// Screen size, then pointers (see UiPointers.h). Controls that read the
// pointers (the on-screen driving of vehicle/) run in a later system of the
// same pass. Headless the same runs; only drawing needs GL.
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Handle.h"
#include "platform/core/System.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiPointers.h"

namespace engine {

class Button;
class Canvas;
class GameObject;
class Graphic;
class UiRenderer;

struct UiHit {
  GameObject* object = nullptr;  // owner of the topmost graphic under the point
  Graphic* graphic = nullptr;
  Button* button = nullptr;      // on that object or its nearest ancestor, if any
  int node = -1;
};

class UiSystem : public System {
 public:
  UiSystem();
  ~UiSystem() override;

  // After tweens and animators, so their changes are laid out this frame.
  Phase phase() const override { return Phase::Ui; }
  void lateUpdate() override;

  // Canvases announce themselves when they wake.
  void addCanvas(Canvas& canvas);

  // Lays out again for the current Screen size; hitTest and screenRect do it
  // first, so they always answer for what the objects hold now.
  const UiLayout& layout();
  const UiLayout& layoutFor(glm::vec2 screenPixels);
  const UiLayout& lastLayout() const { return layout_; }

  // The topmost raycast target under a screen point (pixels, origin bottom
  // left) that every CanvasGroup above it lets through; none when no graphic
  // is there.
  std::optional<UiHit> hitTest(glm::vec2 screenPoint);
  // Where an object lies on screen in pixels; none when it is not in an active canvas.
  std::optional<Rect> screenRect(const GameObject& object);

  // Whether the button takes clicks: interactable, enabled, and no CanvasGroup
  // above it turns interaction off.
  bool usable(const Button& button) const;

  const PointerRouter& pointers() const { return pointers_; }
  FocusNavigation& focus() { return focus_; }

  // Drawing state lives with the system (GL objects of the current context).
  UiRenderer& renderer();
  // Draws every canvas for a screen of this size into the bound framebuffer.
  void drawOverlay(int width, int height);

  // Hit test on the last layout (no new layout); the pointer code uses it.
  std::optional<UiHit> hitTestLaidOut(glm::vec2 screenPoint) const;

 private:
  std::vector<Canvas*> activeRootCanvases();

  std::vector<Handle<Canvas>> canvases_;
  UiLayout layout_;
  PointerRouter pointers_;
  FocusNavigation focus_;
  std::unique_ptr<UiRenderer> renderer_;
};

}  // namespace engine
