/*
 * Computes a rectangle from its parent's by sizing it first and then placing its pivot, and
 * registers the authored fields that feed this.
 */
#include "platform/ui/RectTransform.h"
#include "platform/data/Fields.h"

namespace engine {

// In an 800 wide parent at x = 0, anchors 0 and 1 with sizeDelta -20 give w = 780. With a centred
// pivot and no offset, px is 400 and the left edge is 400 - 390 = 10.
Rect RectTransform::rectIn(const Rect& p) const {
  float x0 = p.x + p.width * anchorMin.x, x1 = p.x + p.width * anchorMax.x;
  float y0 = p.y + p.height * anchorMin.y, y1 = p.y + p.height * anchorMax.y;
  float w = (x1 - x0) + sizeDelta.x, h = (y1 - y0) + sizeDelta.y;
  // The anchored position places the pivot relative to the anchors' pivot point.
  float px = x0 + (x1 - x0) * pivot.x + anchoredPosition.x;
  float py = y0 + (y1 - y0) * pivot.y + anchoredPosition.y;
  return {px - w * pivot.x, py - h * pivot.y, w, h};
}

// --- authored fields ---------------------------------------------------------

void RectTransform::describeFields(engine::Fields<RectTransform>& f) {
  f.add("anchorMin", &RectTransform::anchorMin)
      .add("anchorMax", &RectTransform::anchorMax)
      .add("pivot", &RectTransform::pivot)
      .add("anchoredPosition", &RectTransform::anchoredPosition)
      .add("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace engine
