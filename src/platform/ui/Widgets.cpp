#include "platform/ui/Widgets.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace engine {

void Canvas::Awake() {
  World& world = gameObject().world();
  UiSystem& ui = world.system<UiSystem>();
  ui.addCanvas(*this);
  // The renderer draws the UI over the cameras; a scene of UI alone (the
  // splash) has nothing else that would bring it in. Headless it does nothing.
  // Both systems live as long as the world.
  world.system<Renderer>().setOverlay([&ui](int width, int height) { ui.drawOverlay(width, height); });
}

void Image::setFillAmount(float v) { fillAmount = std::clamp(v, 0.0f, 1.0f); }

void Image::SetNativeSize() {
  const SpritePtr& s = activeSprite();
  auto* rect = GetComponent<RectTransform>();
  if (s && rect && s->width > 0) rect->sizeDelta = {float(s->width), float(s->height)};
}

void Button::click() {
  if (!interactable || !isActiveAndEnabled()) return;
  onClick.Invoke();
}

void Slider::setValue(float v) {
  value_ = std::clamp(v, minValue, maxValue);
  if (Image* img = fill.get()) img->setFillAmount(normalizedValue());
}

float Slider::normalizedValue() const {
  return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.0f;
}

}  // namespace engine
