/*
 * Keeps the world's canvases and one shared layout, and answers hit tests, screen rectangles and
 * drawing from it. Each late update lays out first, then lets the pointers and after them the
 * focus work on that result. Drawing lays out again for the size it is given and replaces the
 * stored layout, so node indices and references are good only until the next build.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/ui/UiOverlay.h"
#include "platform/ui/UiRenderer.h"
#include "platform/ui/Widgets.h"

namespace engine {

// Constructor and destructor are defined here because the header only declares UiRenderer, and
// deleting it through unique_ptr needs the full type.
UiSystem::UiSystem() = default;
UiSystem::~UiSystem() = default;

void UiSystem::addCanvas(Canvas& canvas) {
  Handle<Canvas> h(&canvas);
  if (std::find(canvases_.begin(), canvases_.end(), h) == canvases_.end()) canvases_.push_back(h);
}

std::vector<Canvas*> UiSystem::activeRootCanvases() {
  // Dropping dead handles first is what lets the loop below use each canvas without a null check.
  std::erase_if(canvases_, [](const Handle<Canvas>& h) { return !h; });
  std::vector<Canvas*> roots;
  for (auto& h : canvases_) {
    Canvas* c = h.get();
    if (!c->isActiveAndEnabled() || c->gameObject().isDestroyPending()) continue;
    // A canvas inside another canvas is laid out as part of the outer one.
    Transform* parent = c->gameObject().transform().parent();
    // The search starts at the parent, so a canvas cannot find itself and be taken for a nested
    // one.
    if (parent && parent->gameObject().GetComponentInParent<Canvas>()) continue;
    roots.push_back(c);
  }
  return roots;
}

const UiLayout& UiSystem::layoutFor(glm::vec2 screenPixels) {
  layout_.build(activeRootCanvases(), screenPixels);
  return layout_;
}

const UiLayout& UiSystem::layout() { return layoutFor({float(Screen::width()), float(Screen::height())}); }

std::optional<UiHit> UiSystem::hitTestLaidOut(glm::vec2 point) const {
  const auto& nodes = layout_.nodes();
  for (int i = int(nodes.size()) - 1; i >= 0; --i) {
    const UiNode& n = nodes[i];
    if (!n.graphic || !n.graphic->raycastTarget || !n.blocksRaycasts) continue;
    if (!n.containsScreenPoint(point)) continue;
    UiHit hit{n.object, n.graphic, nullptr, i};
    // Climbs from the hit node to the nearest button, so a press on a label counts for the button
    // around it. A graphic with no button above it is still returned and hides what lies beneath.
    for (int j = i; j >= 0 && !hit.button; j = nodes[j].parent) hit.button = nodes[j].button;
    return hit;
  }
  return std::nullopt;
}

std::optional<UiHit> UiSystem::hitTest(glm::vec2 point) {
  layout();
  return hitTestLaidOut(point);
}

std::optional<Rect> UiSystem::screenRect(const GameObject& object) {
  int i = layout().indexOf(object);
  if (i < 0) return std::nullopt;
  return layout_.nodes()[i].screenBounds();
}

bool UiSystem::usable(const Button& button) const {
  if (!button.interactable || !button.isActiveAndEnabled()) return false;
  // Reads the last layout without renewing it; a button that was not laid out has index -1 and is
  // not usable.
  int i = layout_.indexOf(button.gameObject());
  return i >= 0 && layout_.nodes()[i].interactable;
}

void UiSystem::lateUpdate() {
  layout();
  pointers_.update(*this);
  focus_.update(*this);
}

UiRenderer& UiSystem::renderer() {
  if (!renderer_) renderer_ = std::make_unique<UiRenderer>();
  return *renderer_;
}

void UiSystem::drawOverlay(int width, int height) {
  const UiLayout& laidOut = layoutFor({float(width), float(height)});
  renderer().setFocusRing(focus_.ring());
  renderer().draw(laidOut, width, height);
}

void drawUiOverlay(int width, int height) {
  World* world = World::current();
  UiSystem* ui = world ? world->findSystem<UiSystem>() : nullptr;
  if (ui) ui->drawOverlay(width, height);  // else no canvas ever woke in this world
}

}  // namespace engine
