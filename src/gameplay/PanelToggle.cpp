/*
 * Registers the panel handle with the field system under the name "panel".
 */
#include "gameplay/PanelToggle.h"
#include "platform/data/Fields.h"

// --- authored fields ---------------------------------------------------------

void PanelToggle::describeFields(engine::Fields<PanelToggle>& f) {
  f.add("panel", &PanelToggle::panel);
}
