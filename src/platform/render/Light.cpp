/*
 * Keeps enabled lights listed with the current renderer and picks the sun from that list. Without
 * a renderer, enabling and disabling do nothing and there is no sun.
 */
#include "platform/render/Light.h"

#include "platform/render/Renderer.h"
#include "platform/data/Fields.h"

namespace engine {

Light* Light::sun() {
  Renderer* r = Renderer::current();
  if (!r) return nullptr;
  // With several lights showing, the renderer's list order decides.
  for (Light* l : r->lights())
    if (Renderer::shows(*l)) return l;
  return nullptr;
}

void Light::OnEnable() {
  if (auto* r = Renderer::current()) r->add(*this);
}
void Light::OnDisable() {
  if (auto* r = Renderer::current()) r->remove(*this);
}
// Leaves the renderer no pointer to a destroyed light.
void Light::OnDestroy() { OnDisable(); }

// --- authored fields ---------------------------------------------------------

void Light::describeFields(engine::Fields<Light>& f) {
  f.add("color", &Light::color)
      .add("intensity", &Light::intensity)
      .add("shadows", &Light::shadows)
      .add("shadowStrength", &Light::shadowStrength)
      .add("ambientColor", &Light::ambientColor)
      .add("ambientGroundColor", &Light::ambientGroundColor);
}

}  // namespace engine
