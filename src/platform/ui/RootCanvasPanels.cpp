/*
 * Moves the listed panels directly under the highest Canvas found on the way up from this object,
 * or does nothing when there is none.
 */
#include "platform/ui/RootCanvasPanels.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"
#include "platform/ui/Widgets.h"

namespace engine {

void RootCanvasPanels::describeFields(Fields<RootCanvasPanels>& f) { f.add("panels", &RootCanvasPanels::panels); }

void RootCanvasPanels::Awake() {
  Transform* root = nullptr;
  // The walk does not stop at the first Canvas: later matches overwrite root, so the outermost
  // wins.
  for (Transform* t = &transform(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) root = t;
  if (!root) return;
  for (auto& p : panels)
    if (GameObject* g = p.get(); g && g->transform().parent() != root) g->transform().SetParent(root, false);
}

}  // namespace engine
