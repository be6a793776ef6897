/*
 * Makes the delay and the calls to run authorable in scene files under the keys "delay" and
 * "onTime".
 */
#include "platform/events/DelayedEvent.h"
#include "platform/data/EventCodec.h"
#include "platform/data/Fields.h"

namespace engine {

// --- authored fields ---------------------------------------------------------

void DelayedEvent::describeFields(engine::Fields<DelayedEvent>& f) {
  f.add("delay", &DelayedEvent::delay).add("onTime", &DelayedEvent::onTime);
}

}  // namespace engine
