#pragma once
// The UI widgets game code talks to. They are plain state here; the UI system
// (UiSystem) lays them out, draws them and turns clicks and touches into
// Button clicks. Headless they keep their state and nothing is drawn.
#include <string>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/EventBinding.h"
#include "platform/data/FieldCodecFwd.h"
#include "platform/data/FieldsFwd.h"
#include "platform/render/Sprite.h"

namespace engine {

// The root of a UI tree; screen space, drawn over every camera.
class Canvas : public Component {
 public:
  glm::vec2 referenceResolution{1280.0f, 720.0f};
  float matchWidthOrHeight = 0.5f;  // 0 scales by width, 1 by height
  // A window wider than the reference would make the canvas shorter than it
  // was laid out for: its bottom and top rows then close in on the middle.
  // Set, the canvas scales by no more than the height ratio, so it keeps at
  // least the reference height and spreads sideways instead.
  bool keepReferenceHeight = false;
  int sortingOrder = 0;

  // Announces the canvas to the world's UiSystem (creating it on first use).
  void Awake() override;

  static void describeFields(engine::Fields<Canvas>& f);
};

// Fades and disables a whole subtree.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  static void describeFields(engine::Fields<CanvasGroup>& f);
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
template <>
struct EnumNames<TextAnchor> {
  static constexpr std::pair<TextAnchor, const char*> values[] = {
      {TextAnchor::UpperLeft, "UpperLeft"},     {TextAnchor::UpperCenter, "UpperCenter"},
      {TextAnchor::UpperRight, "UpperRight"},   {TextAnchor::MiddleLeft, "MiddleLeft"},
      {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
      {TextAnchor::LowerLeft, "LowerLeft"},     {TextAnchor::LowerCenter, "LowerCenter"},
      {TextAnchor::LowerRight, "LowerRight"}};
};

// Common to drawn widgets.
class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  static void describeFields(engine::Fields<Graphic>& f);
};

class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 28;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;         // wraps at the rectangle's width; "\n" always breaks
  bool bold = false;
  bool outline = false;     // dark outline for legibility over the 3D view

  static void describeFields(engine::Fields<Text>& f);
};

// The text of a button's caption: the Text on its child named `name`, if any.
Text* childText(Transform& parent, std::string_view name = "Label");

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
template <>
struct EnumNames<ImageType> {
  static constexpr std::pair<ImageType, const char*> values[] = {
      {ImageType::Simple, "Simple"}, {ImageType::Sliced, "Sliced"}, {ImageType::Filled, "Filled"}};
};
template <>
struct EnumNames<FillMethod> {
  static constexpr std::pair<FillMethod, const char*> values[] = {
      {FillMethod::Horizontal, "Horizontal"}, {FillMethod::Vertical, "Vertical"}, {FillMethod::Radial360, "Radial360"}};
};

class Image : public Graphic {
 public:
  SpritePtr sprite;
  SpritePtr overrideSprite;  // shown instead of `sprite` while set
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;   // 0 to 1, for Filled images
  bool preserveAspect = false;

  const SpritePtr& activeSprite() const { return overrideSprite ? overrideSprite : sprite; }
  void setFillAmount(float v);  // clamped to 0..1
  // Sizes the rectangle to the picture's pixel size.
  void SetNativeSize();

  static void describeFields(engine::Fields<Image>& f);
};

class Button : public Component {
 public:
  bool interactable = true;
  // Where the keyboard's focus ring starts on its screen or panel.
  bool focusFirst = false;
  Event onClick;
  Color normalColor = Color::white();
  Color highlightedColor = Color::rgb255(235, 235, 235);
  Color pressedColor = Color::rgb255(200, 200, 200);
  Color disabledColor = Color::rgb255(200, 200, 200, 128);

  // Runs the listeners in order when the button is usable (as a click does).
  void click();
  // Set by the UI system for the hover and press looks.
  bool hovered = false, pressed = false;

  static void describeFields(engine::Fields<Button>& f);
};

class Slider : public Component {
 public:
  float minValue = 0.0f, maxValue = 1.0f;
  Handle<Image> fill;  // its fill amount (or width) follows the value
  bool interactable = false;

  float value() const { return value_; }
  void setValue(float v);  // clamped to min..max; updates `fill`
  float normalizedValue() const;

  static void describeFields(engine::Fields<Slider>& f);

 private:
  float value_ = 0.0f;
};

}  // namespace engine
