/*
 * Moves its object toward negative z each frame, speeding up over time.
 */
#include "nitro/Runner.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/Fields.h"

void Runner::describeFields(engine::Fields<Runner>& f) {
  f.add("speed", &Runner::speed).add("acceleration", &Runner::acceleration);
}

void Runner::Update() {
  // Checked before adding, so speed can end slightly above 1.
  if (speed < 1) speed += acceleration * engine::Time::deltaTime();
  engine::Transform& t = transform();
  t.setPosition(t.position() + glm::vec3(0, 0, -1) * speed);
}
