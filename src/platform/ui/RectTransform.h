#pragma once
// Layout of a UI object inside its parent's rectangle, in canvas units
// (a canvas is laid out at its reference resolution and scaled to the window).
// Anchors are fractions of the parent rectangle; the object's rectangle is the
// anchored area grown by sizeDelta and moved by anchoredPosition (at the pivot).
// Origin at the bottom left, +y up.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/data/FieldsFwd.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f, 100.0f};

  // This object's rectangle given its parent's.
  Rect rectIn(const Rect& parent) const;

  static void describeFields(engine::Fields<RectTransform>& f);
};

}  // namespace engine
