#include "frontend/Turntable.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Time.h"
#include "platform/data/Fields.h"

void Turntable::describeFields(engine::Fields<Turntable>& f) {
  f.add("degreesPerSecond", &Turntable::degreesPerSecond);
}

void Turntable::Update() {
  // Real time: the menus may leave the time scale anywhere, the show goes on.
  float angle = glm::radians(degreesPerSecond * engine::Time::unscaledDeltaTime());
  engine::Transform& t = transform();
  t.setLocalRotation(glm::angleAxis(angle, glm::vec3(0, 1, 0)) * t.localRotation());
}
