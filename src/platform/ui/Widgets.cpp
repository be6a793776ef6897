/*
 * Gives the UI components their small amount of behaviour and registers their authored fields. A
 * canvas joins the world's UiSystem when it wakes and hooks that system's drawing into the
 * renderer as an overlay. Slider changes flow through setValue into the fill image, whose own
 * setter clamps again. The describeFields functions bind names to members, and drawn widgets add
 * the shared Graphic fields before their own.
 */
#include "platform/ui/Widgets.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/data/EventCodec.h"
#include "platform/data/Fields.h"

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

// Uses the override sprite when one is set. Without a sprite, a RectTransform or a positive width
// the rectangle keeps its size, so a picture of unknown size can't collapse it to zero.
void Image::SetNativeSize() {
  const SpritePtr& s = activeSprite();
  auto* rect = GetComponent<RectTransform>();
  if (s && rect && s->width > 0) rect->sizeDelta = {float(s->width), float(s->height)};
}

void Button::click() {
  // Both the button's own flag and its active state are checked here, so calls from code obey the
  // same conditions.
  if (!interactable || !isActiveAndEnabled()) return;
  onClick.Invoke();
}

void Slider::setValue(float v) {
  // std::clamp requires minValue <= maxValue, so set the range before the value.
  value_ = std::clamp(v, minValue, maxValue);
  if (Image* img = fill.get()) img->setFillAmount(normalizedValue());
}

// Maps the value to its share of the range: with 10 to 30, a value of 15 gives 5 / 20 = 0.25. An
// empty or inverted range gives 0 instead of dividing by zero.
float Slider::normalizedValue() const {
  return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.0f;
}

// --- authored fields ---------------------------------------------------------

void Canvas::describeFields(engine::Fields<Canvas>& f) {
  f.add("referenceResolution", &Canvas::referenceResolution)
      .add("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .add("keepReferenceHeight", &Canvas::keepReferenceHeight)
      .add("sortingOrder", &Canvas::sortingOrder);
}

void CanvasGroup::describeFields(engine::Fields<CanvasGroup>& f) {
  f.add("alpha", &CanvasGroup::alpha).add("interactable", &CanvasGroup::interactable).add("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

void Graphic::describeFields(engine::Fields<Graphic>& f) {
  f.add("color", &Graphic::color).add("raycastTarget", &Graphic::raycastTarget);
}

void Text::describeFields(engine::Fields<Text>& f) {
  // A view of the same field list typed for the base class, so Graphic's names are registered once
  // and shared by its subclasses.
  auto base = f.base<Graphic>();
  Graphic::describeFields(base);
  f.add("text", &Text::text)
      .add("fontSize", &Text::fontSize)
      .add("alignment", &Text::alignment)
      .add("wrap", &Text::wrap)
      .add("bold", &Text::bold)
      .add("outline", &Text::outline);
}

void Image::describeFields(engine::Fields<Image>& f) {
  auto base = f.base<Graphic>();
  Graphic::describeFields(base);
  // "type" names the component class in scene files, so the image type is "imageType".
  f.add("sprite", &Image::sprite)
      .add("imageType", &Image::type)
      .add("fillMethod", &Image::fillMethod)
      .add("fillAmount", &Image::fillAmount)
      .add("preserveAspect", &Image::preserveAspect);
}

void Button::describeFields(engine::Fields<Button>& f) {
  f.add("interactable", &Button::interactable)
      .add("focusFirst", &Button::focusFirst)
      .add("onClick", &Button::onClick)
      .add("normalColor", &Button::normalColor)
      .add("highlightedColor", &Button::highlightedColor)
      .add("pressedColor", &Button::pressedColor)
      .add("disabledColor", &Button::disabledColor);
}

void Slider::describeFields(engine::Fields<Slider>& f) {
  // "value" binds the private member itself, so the clamping and fill update in setValue are not
  // part of this binding.
  f.add("minValue", &Slider::minValue).add("maxValue", &Slider::maxValue).add("value", &Slider::value_).add("fill", &Slider::fill).add("interactable", &Slider::interactable);
}

Text* childText(Transform& parent, std::string_view name) {
  Transform* child = parent.Find(name);
  // Null covers both a missing child and a child without a Text, so callers must check the result.
  return child ? child->gameObject().GetComponent<Text>() : nullptr;
}

}  // namespace engine
