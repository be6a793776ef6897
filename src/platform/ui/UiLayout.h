#pragma once
// Lays out every active canvas tree for one screen size. The result is a flat
// list of nodes in draw order: canvases by sortingOrder (ties keep the order
// they were created in), and within a canvas the hierarchy depth first. Later
// nodes are drawn over earlier ones, so hit tests walk the list backwards.
//
// Each node keeps its rectangle in its own layout space (canvas units, before
// its own rotation and scale) and the matrix from that space to screen pixels,
// so rotated widgets (the steering wheel) draw and hit-test correctly.
#include <unordered_map>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "platform/ui/RectTransform.h"

namespace engine {

class Button;
class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;
class Image;

// The factor from canvas units to pixels: the width and height ratios are
// blended in log space, so a canvas matching 0.5 of each scales the same when
// the window doubles in either direction.
// With `keepReferenceHeight` the factor is at most the height ratio.
float canvasScale(glm::vec2 screenPixels, glm::vec2 referenceResolution, float matchWidthOrHeight,
                  bool keepReferenceHeight = false);

struct UiNode {
  GameObject* object = nullptr;
  int parent = -1;  // index of the parent node, -1 for a canvas root
  int canvasRoot = 0;
  Rect rect;        // in this node's layout space, canvas units
  glm::mat3 toScreen{1.0f};
  float alpha = 1.0f;          // product of the CanvasGroup alphas down to here
  bool interactable = true;    // every CanvasGroup on the way allows interaction
  bool blocksRaycasts = true;  // every CanvasGroup on the way lets hits land
  float pixelScale = 1.0f;     // canvas scale times the transforms' scale
  bool axisAligned = true;     // no rotation on the way (text snaps to pixels)
  Graphic* graphic = nullptr;  // the enabled Graphic (Image or Text) on this object, if any
  Button* button = nullptr;    // the enabled Button on this object, if any

  glm::vec2 toScreenPoint(glm::vec2 local) const;
  // Axis-aligned screen bounds of the (possibly rotated) rectangle.
  Rect screenBounds() const;
  bool containsScreenPoint(glm::vec2 screen) const;
};

class UiLayout {
 public:
  void build(const std::vector<Canvas*>& canvases, glm::vec2 screenPixels);

  const std::vector<UiNode>& nodes() const { return nodes_; }
  // Index of the node for an object laid out in the last build, or -1.
  int indexOf(const GameObject& object) const;
  glm::vec2 screenSize() const { return screen_; }

 private:
  void addSubtree(GameObject& object, int parent, int canvasRoot);

  std::vector<UiNode> nodes_;
  std::unordered_map<const GameObject*, int> index_;
  std::vector<Image*> sliderFills_;  // non-Filled slider fills seen so far
  glm::vec2 screen_{0.0f};
};

}  // namespace engine
