#include "platform/render/Light.h"

#include "platform/render/Renderer.h"

namespace engine {

Light* Light::sun() {
  Renderer* r = Renderer::current();
  if (!r) return nullptr;
  for (Light* l : r->lights())
    if (l->isActiveAndEnabled()) return l;
  return nullptr;
}

void Light::OnEnable() {
  if (auto* r = Renderer::current()) r->add(*this);
}
void Light::OnDisable() {
  if (auto* r = Renderer::current()) r->remove(*this);
}
void Light::OnDestroy() { OnDisable(); }

}  // namespace engine
