#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Widgets.h"

namespace engine {
namespace {

template <class T>
T* enabledComponent(const GameObject& g) {
  for (auto& c : g.components())
    if (auto* t = dynamic_cast<T*>(c.get()); t && t->enabled()) return t;
  return nullptr;
}

glm::mat3 translation(glm::vec2 t) {
  glm::mat3 m(1.0f);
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

float canvasScale(glm::vec2 screen, glm::vec2 reference, float match) {
  if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  float logWidth = std::log2(screen.x / reference.x);
  float logHeight = std::log2(screen.y / reference.y);
  float t = std::clamp(match, 0.0f, 1.0f);
  return std::exp2(logWidth + (logHeight - logWidth) * t);
}

glm::vec2 UiNode::toScreenPoint(glm::vec2 p) const { return glm::vec2(toScreen * glm::vec3(p, 1.0f)); }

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
  return rect.contains(glm::vec2(glm::inverse(toScreen) * glm::vec3(screen, 1.0f)));
}

void UiLayout::build(const std::vector<Canvas*>& canvases, glm::vec2 screenPixels) {
  nodes_.clear();
  index_.clear();
  sliderFills_.clear();
  screen_ = screenPixels;
  std::vector<Canvas*> ordered = canvases;
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (Canvas* canvas : ordered) {
    float scale = canvasScale(screenPixels, canvas->referenceResolution, canvas->matchWidthOrHeight);
    GameObject& root = canvas->gameObject();
    UiNode node;
    node.object = &root;
    node.canvasRoot = int(nodes_.size());
    node.rect = {0, 0, screenPixels.x / scale, screenPixels.y / scale};
    node.toScreen = glm::mat3(glm::vec3(scale, 0, 0), glm::vec3(0, scale, 0), glm::vec3(0, 0, 1));
    node.pixelScale = scale;
    if (auto* group = enabledComponent<CanvasGroup>(root)) {
      node.alpha = group->alpha;
      node.interactable = group->interactable;
      node.blocksRaycasts = group->blocksRaycasts;
    }
    node.graphic = enabledComponent<Graphic>(root);
    node.button = enabledComponent<Button>(root);
    int index = int(nodes_.size());
    nodes_.push_back(node);
    index_[&root] = index;
    for (Transform* child : root.transform().children()) addSubtree(child->gameObject(), index, index);
  }
}

void UiLayout::addSubtree(GameObject& object, int parentIndex, int canvasRoot) {
  if (!object.activeInHierarchy() || object.isDestroyPending()) return;
  const UiNode& parent = nodes_[parentIndex];
  UiNode node;
  node.object = &object;
  node.parent = parentIndex;
  node.canvasRoot = canvasRoot;
  auto* rectTransform = object.GetComponent<RectTransform>();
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
    node.toScreen = parent.toScreen * translation(p) * turn * translation(-p);
    if (std::abs(angle) > 1e-6f) node.axisAligned = false;
    node.pixelScale *= std::sqrt(std::abs(scale.x * scale.y));
  }

  node.alpha = parent.alpha;
  node.interactable = parent.interactable;
  node.blocksRaycasts = parent.blocksRaycasts;
  if (auto* group = enabledComponent<CanvasGroup>(object)) {
    node.alpha *= group->alpha;
    node.interactable = node.interactable && group->interactable;
    node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
  }
  node.graphic = enabledComponent<Graphic>(object);
  node.button = enabledComponent<Button>(object);

  // A slider's fill shows its value even when the value came from a scene
  // file; a fill that is not a Filled image shows it by its width instead.
  if (auto* slider = enabledComponent<Slider>(object)) {
    slider->setValue(slider->value());
    if (Image* fill = slider->fill.get(); fill && fill->type != ImageType::Filled) sliderFills_.push_back(fill);
  }
  if (auto* image = dynamic_cast<Image*>(node.graphic)) {
    if (std::find(sliderFills_.begin(), sliderFills_.end(), image) != sliderFills_.end())
      node.rect.width *= image->fillAmount;
  }

  int index = int(nodes_.size());
  nodes_.push_back(node);
  index_[&object] = index;
  for (Transform* child : t.children()) addSubtree(child->gameObject(), index, canvasRoot);
}

int UiLayout::indexOf(const GameObject& object) const {
  auto it = index_.find(&object);
  return it == index_.end() ? -1 : it->second;
}

}  // namespace engine
