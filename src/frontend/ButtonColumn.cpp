/*
 * Compares which children are switched on with the state at the last stacking, and on a difference
 * lays them out again from the top edge down.
 */
#include "frontend/ButtonColumn.h"

#include "platform/core/GameObject.h"
#include "platform/data/Fields.h"
#include "platform/ui/RectTransform.h"

void ButtonColumn::describeFields(engine::Fields<ButtonColumn>& f) { f.add("spacing", &ButtonColumn::spacing); }

void ButtonColumn::LateUpdate() {
  const auto& children = transform().children();
  std::vector<bool> shown(children.size());
  for (size_t i = 0; i < children.size(); ++i) shown[i] = children[i]->gameObject().activeSelf();
  // The flag forces the first pass. A changed height or spacing alone does not restack.
  if (stacked_ && shown == shown_) return;
  stacked_ = true;
  shown_ = std::move(shown);
  // Each child hangs from the column's top edge by its own top edge.
  float top = 0;
  for (size_t i = 0; i < children.size(); ++i) {
    if (!shown_[i]) continue;
    auto* r = children[i]->gameObject().GetComponent<engine::RectTransform>();
    if (!r) continue;
    r->anchorMin.y = r->anchorMax.y = 1;
    // With pivot 0.5, height 80 and spacing 12 the first child sits at -40, the next at -132.
    r->anchoredPosition.y = -top - (1 - r->pivot.y) * r->sizeDelta.y;
    top += r->sizeDelta.y + spacing;
  }
}
