/*
 * Registers the four authored values under the names that field data uses; the fill itself is
 * started by Start.
 */
#include "platform/ui/FillOnStart.h"
#include "platform/data/Fields.h"

namespace engine {

// --- authored fields ---------------------------------------------------------

void FillOnStart::describeFields(engine::Fields<FillOnStart>& f) {
  f.add("from", &FillOnStart::from).add("to", &FillOnStart::to).add("duration", &FillOnStart::duration).add("realTime", &FillOnStart::realTime);
}

}  // namespace engine
