/*
 * Compares both texts in every LateUpdate and writes only on a difference; a missing source or
 * target is skipped.
 */
#include "rewards/WheelLabelCopy.h"

#include "platform/data/Fields.h"
#include "platform/ui/Widgets.h"

void WheelLabelCopy::describeFields(engine::Fields<WheelLabelCopy>& f) { f.add("source", &WheelLabelCopy::source); }

void WheelLabelCopy::LateUpdate() {
  engine::Text* from = source.get();
  engine::Text* to = GetComponent<engine::Text>();
  if (from && to && to->text != from->text) to->text = from->text;
}
