/*
 * Flattens the active UI objects into a list of nodes with resolved rectangles, screen transforms
 * and inherited group state. build sorts the canvases, adds a root node for each, and addSubtree
 * walks down from there, so a parent comes before its children and a lower sortingOrder before a
 * higher one. Nodes refer to each other by index, and index_ finds a node from its object. The
 * list is rebuilt on each build, so indices and node pointers must not be kept across calls.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Widgets.h"

namespace engine {
namespace {

// The UI parts of an object, found in one pass. A layout visits every UI
// object each frame, so the kind of each component class is worked out once
// (dynamic_cast compares type names and dominated the layout's time).
struct UiParts {
  RectTransform* rect = nullptr;
  CanvasGroup* group = nullptr;
  Graphic* graphic = nullptr;
  Button* button = nullptr;
  Slider* slider = nullptr;
};

constexpr unsigned kRect = 1, kGroup = 2, kGraphic = 4, kButton = 8, kSlider = 16;

// Component classes are told apart by the address of their type_info, and the result is remembered
// in a list shared by all calls. One class may carry several bits.
unsigned kindOf(Component& c) {
  static std::vector<std::pair<const std::type_info*, unsigned>> known;
  const std::type_info* type = &typeid(c);
  for (auto& [t, kind] : known)
    if (t == type) return kind;
  unsigned kind = (dynamic_cast<RectTransform*>(&c) ? kRect : 0) | (dynamic_cast<CanvasGroup*>(&c) ? kGroup : 0) |
                  (dynamic_cast<Graphic*>(&c) ? kGraphic : 0) | (dynamic_cast<Button*>(&c) ? kButton : 0) |
                  (dynamic_cast<Slider*>(&c) ? kSlider : 0);
  known.emplace_back(type, kind);
  return kind;
}

// The first of each kind; all but the RectTransform only when enabled.
UiParts partsOf(const GameObject& g) {
  UiParts parts;
  for (auto& owned : g.components()) {
    Component* c = owned.get();
    unsigned kind = kindOf(*c);
    if (!kind) continue;
    // The static casts here rely on the bits, which were set by a successful dynamic_cast. The
    // rectangle is taken before the enabled test because layout needs it either way.
    if ((kind & kRect) && !parts.rect) parts.rect = static_cast<RectTransform*>(c);
    if (!c->enabled()) continue;
    if ((kind & kGroup) && !parts.group) parts.group = static_cast<CanvasGroup*>(c);
    if ((kind & kGraphic) && !parts.graphic) parts.graphic = static_cast<Graphic*>(c);
    if ((kind & kButton) && !parts.button) parts.button = static_cast<Button*>(c);
    if ((kind & kSlider) && !parts.slider) parts.slider = static_cast<Slider*>(c);
  }
  return parts;
}

glm::mat3 translation(glm::vec2 t) {
  glm::mat3 m(1.0f);
  // glm stores columns, so the offset belongs in the third one.
  m[2] = glm::vec3(t, 1.0f);
  return m;
}

// Rotation about +Z (counter-clockwise on screen) from the transform's local
// rotation, whatever else it holds: the angle of the rotated X axis.
float screenAngle(const Transform& t) {
  glm::vec3 x = t.localRotation() * glm::vec3(1, 0, 0);
  return std::atan2(x.y, x.x);
}

}  // namespace

// Blends the width and height ratios as logarithms, so doubling and halving weigh the same. For an
// 800x600 reference on a 1600x600 screen, match 0.5 gives 2 to the power 0.5, about 1.41. With
// keepReferenceHeight the result is capped at the height ratio, here 1, so the canvas is never
// less than its reference height.
float canvasScale(glm::vec2 screen, glm::vec2 reference, float match, bool keepReferenceHeight) {
  if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  float logWidth = std::log2(screen.x / reference.x);
  float logHeight = std::log2(screen.y / reference.y);
  float t = std::clamp(match, 0.0f, 1.0f);
  float logScale = logWidth + (logHeight - logWidth) * t;
  if (keepReferenceHeight) logScale = std::min(logScale, logHeight);
  return std::exp2(logScale);
}

glm::vec2 UiNode::toScreenPoint(glm::vec2 p) const { return glm::vec2(toScreen * glm::vec3(p, 1.0f)); }

// Takes the extremes of all four corners, since rotation or a negative scale can make any of them
// the lowest or highest.
Rect UiNode::screenBounds() const {
  glm::vec2 corners[4] = {toScreenPoint({rect.x, rect.y}), toScreenPoint({rect.x + rect.width, rect.y}),
                          toScreenPoint({rect.x, rect.y + rect.height}),
                          toScreenPoint({rect.x + rect.width, rect.y + rect.height})};
  glm::vec2 lo = corners[0], hi = corners[0];
  for (auto& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool UiNode::containsScreenPoint(glm::vec2 screen) const {
  // The point is brought back into layout space, where the rectangle is upright, so rotated nodes
  // are tested exactly.
  return rect.contains(glm::vec2(glm::inverse(toScreen) * glm::vec3(screen, 1.0f)));
}

void UiLayout::build(const std::vector<Canvas*>& canvases, glm::vec2 screenPixels) {
  size_t lastCount = nodes_.size();
  nodes_.clear();
  index_.clear();
  nodes_.reserve(lastCount);
  index_.reserve(lastCount);
  sliderFills_.clear();
  screen_ = screenPixels;
  std::vector<Canvas*> ordered = canvases;
  // A stable sort keeps canvases of equal order in the order the caller gave.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (Canvas* canvas : ordered) {
    float scale = canvasScale(screenPixels, canvas->referenceResolution, canvas->matchWidthOrHeight,
                              canvas->keepReferenceHeight);
    GameObject& root = canvas->gameObject();
    UiNode node;
    node.object = &root;
    node.canvasRoot = int(nodes_.size());
    // Dividing by the scale turns pixels into canvas units: 1600 pixels at scale 2 are laid out as
    // 800 units.
    node.rect = {0, 0, screenPixels.x / scale, screenPixels.y / scale};
    node.toScreen = glm::mat3(glm::vec3(scale, 0, 0), glm::vec3(0, scale, 0), glm::vec3(0, 0, 1));
    node.pixelScale = scale;
    UiParts parts = partsOf(root);
    if (parts.group) {
      node.alpha = parts.group->alpha;
      node.interactable = parts.group->interactable;
      node.blocksRaycasts = parts.group->blocksRaycasts;
    }
    node.graphic = parts.graphic;
    node.button = parts.button;
    int index = int(nodes_.size());
    nodes_.push_back(node);
    index_[&root] = index;
    for (Transform* child : root.transform().children()) addSubtree(child->gameObject(), index, index);
  }
}

void UiLayout::addSubtree(GameObject& object, int parentIndex, int canvasRoot) {
  // Returning here leaves out the whole subtree, not just this object.
  if (!object.activeInHierarchy() || object.isDestroyPending()) return;
  // This reference points into nodes_ and may dangle once push_back below grows the vector, so it
  // must not be used after that.
  const UiNode& parent = nodes_[parentIndex];
  UiNode node;
  node.object = &object;
  node.parent = parentIndex;
  node.canvasRoot = canvasRoot;
  UiParts parts = partsOf(object);
  RectTransform* rectTransform = parts.rect;
  node.rect = rectTransform ? rectTransform->rectIn(parent.rect) : parent.rect;
  glm::vec2 pivot = rectTransform ? rectTransform->pivot : glm::vec2(0.5f);

  // Rotation and scale turn the object about its pivot, in the parent's space.
  const Transform& t = object.transform();
  float angle = screenAngle(t);
  glm::vec2 scale(t.localScale());
  node.toScreen = parent.toScreen;
  node.axisAligned = parent.axisAligned;
  node.pixelScale = parent.pixelScale;
  if (angle != 0.0f || scale != glm::vec2(1.0f)) {
    glm::vec2 p(node.rect.x + node.rect.width * pivot.x, node.rect.y + node.rect.height * pivot.y);
    float c = std::cos(angle), s = std::sin(angle);
    glm::mat3 turn(glm::vec3(c * scale.x, s * scale.x, 0), glm::vec3(-s * scale.y, c * scale.y, 0), glm::vec3(0, 0, 1));
    // Read from the right: the pivot moves to the origin, the object is scaled and turned, the
    // pivot moves back, and then the parent's transform applies. Children inherit the product.
    node.toScreen = parent.toScreen * translation(p) * turn * translation(-p);
    if (std::abs(angle) > 1e-6f) node.axisAligned = false;
    // A single number stands for both axes, the geometric mean: a scale of 4 by 1 counts as 2.
    node.pixelScale *= std::sqrt(std::abs(scale.x * scale.y));
  }

  node.alpha = parent.alpha;
  node.interactable = parent.interactable;
  node.blocksRaycasts = parent.blocksRaycasts;
  // Alphas multiply, so 0.5 inside 0.5 gives 0.25, while a flag switched off by an ancestor cannot
  // be switched on again below it.
  if (CanvasGroup* group = parts.group) {
    node.alpha *= group->alpha;
    node.interactable = node.interactable && group->interactable;
    node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
  }
  node.graphic = parts.graphic;
  node.button = parts.button;

  // A slider's fill shows its value even when the value came from a scene
  // file; a fill that is not a Filled image shows it by its width instead.
  if (Slider* slider = parts.slider) {
    slider->setValue(slider->value());
    // Recorded before the children are visited, so a fill below its slider finds itself in the
    // list.
    if (Image* fill = slider->fill.get(); fill && fill->type != ImageType::Filled) sliderFills_.push_back(fill);
  }
  // With no such fill recorded, the dynamic_cast is skipped. Narrowing keeps the left edge, so 200
  // units at 0.3 become 60, and it comes after toScreen so that the pivot is still that of the
  // full width.
  if (auto* image = sliderFills_.empty() ? nullptr : dynamic_cast<Image*>(node.graphic)) {
    if (std::find(sliderFills_.begin(), sliderFills_.end(), image) != sliderFills_.end())
      node.rect.width *= image->fillAmount;
  }

  int index = int(nodes_.size());
  // Added before the recursion, because the children read this node through its index.
  nodes_.push_back(node);
  index_[&object] = index;
  for (Transform* child : t.children()) addSubtree(child->gameObject(), index, canvasRoot);
}

// Gives -1 for an object the last build did not reach, such as an inactive one.
int UiLayout::indexOf(const GameObject& object) const {
  auto it = index_.find(&object);
  return it == index_.end() ? -1 : it->second;
}

}  // namespace engine
