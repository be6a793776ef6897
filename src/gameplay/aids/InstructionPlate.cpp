/*
 * Hangs the instruction's plate in one of three slots along the top of the screen, sizes it to its
 * text and moves it when it hides the objective. While enabled it is registered with
 * AidsFollowSystem, and followPoses places, fits and then compares the slots with the objective's
 * screen bounds. Layout values are in canvas units, the comparison in pixels, using the last UI
 * layout's scale. Both place and fitToText finish with placeLineBelow, because the lower line
 * depends on slot and size alike.
 */
#include "gameplay/aids/InstructionPlate.h"

#include <algorithm>

#include "gameplay/aids/ObjectiveOnScreen.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/data/Fields.h"
#include "platform/render/Camera.h"
#include "platform/ui/TextRasterizer.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"

namespace {

// kPlateSlots is indexed by int(Slot), so its rows must stay in the enum's order: TopLeft,
// TopRight, TopCentre.
struct SlotPlace {
  glm::vec2 anchor;    // also the pivot: the corner the plate hangs from
  glm::vec2 position;  // canvas units from it
};
// Under the hint button; under the view and control buttons; under the clock.
constexpr SlotPlace kPlateSlots[] = {{{0, 1}, {16, -118}}, {{1, 1}, {-16, -186}}, {{0.5f, 1}, {0, -118}}};
constexpr float kPlateClearance = 12;  // pixels kept between the plate and the objective

// Both extents must be positive before they are multiplied: rectangles apart on both axes, say w =
// -5 and h = -4, would otherwise yield an area of 20. Touching edges count as no overlap.
float plateOverlapArea(const engine::Rect& a, const engine::Rect& b) {
  float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

void InstructionPlate::OnEnable() { gameObject().world().system<AidsFollowSystem>().add(*this); }

void InstructionPlate::OnDisable() {
  if (auto* system = gameObject().world().findSystem<AidsFollowSystem>()) system->remove(*this);
}

engine::Rect InstructionPlate::slotRect(Slot slot, glm::vec2 screen, float scale) const {
  const SlotPlace& s = kPlateSlots[int(slot)];
  auto* own = GetComponent<engine::RectTransform>();
  glm::vec2 size = own ? own->sizeDelta * scale : glm::vec2(0.0f);
  // The anchor picks a point of the screen and, as pivot, the same point of the plate. On a 1920
  // by 1080 screen at scale 1, a 300 by 118 plate in TopRight gets x = 1920 - 16 - 300 = 1604 and
  // y = 1080 - 186 - 118 = 776.
  glm::vec2 at = s.anchor * screen + s.position * scale - s.anchor * size;
  return {at.x, at.y, size.x, size.y};
}

void InstructionPlate::followPoses() {
  if (!placed_) place(slot_);
  // Fitting comes before the overlap test because slotRect reads the plate's current sizeDelta.
  fitToText();
  engine::Camera* camera = engine::Camera::main();
  engine::GameObject* zone = objective_on_screen::currentZone();
  auto* ui = gameObject().world().findSystem<engine::UiSystem>();
  if (!camera || !zone || !ui) return;
  const engine::UiLayout& layout = ui->lastLayout();
  int node = layout.indexOf(gameObject());
  if (node < 0) return;
  auto seen = objective_on_screen::screenBounds(*camera, objective_on_screen::corners(*zone));
  if (!seen) return;
  engine::Rect objective{seen->x - kPlateClearance, seen->y - kPlateClearance, seen->width + 2 * kPlateClearance,
                         seen->height + 2 * kPlateClearance};
  glm::vec2 screen = layout.screenSize();
  float scale = layout.nodes()[size_t(node)].pixelScale;
  auto covered = [&](Slot s) { return plateOverlapArea(slotRect(s, screen, scale), objective); };
  if (covered(slot_) == 0) return;
  // The search starts from the current slot and asks for strictly less overlap, so a tie leaves
  // the plate still. Among equally good other slots the first in enum order wins.
  Slot best = slot_;
  for (int i = 0; i < int(Slot::Count); ++i)
    if (covered(Slot(i)) < covered(best)) best = Slot(i);
  if (best != slot_) place(best);
}

void InstructionPlate::place(Slot slot) {
  slot_ = slot;
  placed_ = true;
  const SlotPlace& s = kPlateSlots[int(slot)];
  auto* own = GetComponent<engine::RectTransform>();
  if (!own) return;
  own->anchorMin = own->anchorMax = own->pivot = s.anchor;
  own->anchoredPosition = s.position;
  engine::GameObject* t = text.get();
  auto* words = t ? t->GetComponent<engine::RectTransform>() : nullptr;
  if (!words) return;
  // The text hangs from the same corner, inset; its own width and height are authored.
  words->anchorMin = words->anchorMax = words->pivot = s.anchor;
  // Points from the slot's edge into the screen, with y down for all slots. In TopRight an inset
  // of 10 puts the text at (-16 - 10, -186 - 10) = (-26, -196).
  glm::vec2 inward{s.anchor.x == 0 ? 1.0f : s.anchor.x == 1 ? -1.0f : 0.0f, -1.0f};
  words->anchoredPosition = s.position + inward * textInset;
  // Lines keep to the plate's side, which is only as wide as the longest line.
  if (auto* lines = t->GetComponent<engine::Text>())
    lines->alignment = s.anchor.x == 0   ? engine::TextAnchor::UpperLeft
                       : s.anchor.x == 1 ? engine::TextAnchor::UpperRight
                                         : engine::TextAnchor::UpperCenter;
  placeLineBelow();
}

void InstructionPlate::fitToText() {
  engine::GameObject* t = text.get();
  auto* words = t ? t->GetComponent<engine::Text>() : nullptr;
  auto* box = t ? t->GetComponent<engine::RectTransform>() : nullptr;
  auto* own = GetComponent<engine::RectTransform>();
  if (!words || !box || !own) return;
  engine::GameObject* below = lineBelow.get();
  auto* line = below && below->activeInHierarchy() ? below->GetComponent<engine::Text>() : nullptr;
  std::string wanted = words->text + '\n' + (line ? line->text : std::string());
  // Texts are rasterized again only when one of the two changes; a lower line that is inactive
  // counts as empty.
  if (wanted == fitted_) return;
  fitted_ = wanted;
  // The texts' own pictures at canvas size say how wide and how many lines they take.
  auto measure = [](const engine::Text& shown, int wrapWidth) -> std::optional<glm::vec2> {
    engine::TextRequest request;
    request.text = shown.text;
    request.pixelSize = shown.fontSize;
    request.bold = shown.bold;
    request.wrapWidth = wrapWidth;
    request.outline = shown.outline;
    auto picture = engine::rasterizeText(request);
    if (!picture) return std::nullopt;
    // Padding lies on both sides of the picture, so it comes off twice to leave the text's own
    // extent.
    return glm::vec2(picture->width - 2 * picture->padding, picture->height - 2 * picture->padding);
  };
  auto instruction = measure(*words, int(box->sizeDelta.x));
  if (!instruction) return;  // no font: the plate keeps its authored size
  float wide = instruction->x;
  if (line && !line->text.empty())
    // A little over its width at canvas size: drawn larger, glyphs round up.
    if (auto under = measure(*line, 0)) wide = std::max(wide, under->x * 1.06f + 8);
  own->sizeDelta = {std::max(narrowest, wide + 2 * textInset),
                    std::min(instruction->y, box->sizeDelta.y) + textInset + roomBelow};
  placeLineBelow();
}

void InstructionPlate::placeLineBelow() {
  engine::GameObject* below = lineBelow.get();
  auto* line = below ? below->GetComponent<engine::RectTransform>() : nullptr;
  auto* own = GetComponent<engine::RectTransform>();
  if (!line || !own) return;
  const SlotPlace& s = kPlateSlots[int(slot_)];
  float side = s.anchor.x == 0 ? 1.0f : s.anchor.x == 1 ? -1.0f : 0.0f;
  // In the room at the plate's foot, across its width.
  line->anchorMin = line->anchorMax = s.anchor;
  line->pivot = {s.anchor.x, 0.0f};
  // The pivot is at the line's foot. For that 118 high plate in TopLeft, y = -118 - 118 + 5 =
  // -231, which is 5 above the plate's foot; the height of 48 - 5 = 43 then reaches up to -188,
  // just where the 60 high instruction ends.
  line->anchoredPosition = s.position + glm::vec2(side * textInset, -own->sizeDelta.y + textInset / 2);
  line->sizeDelta = {own->sizeDelta.x - 2 * textInset, roomBelow - textInset / 2};
  if (auto* words = below->GetComponent<engine::Text>())
    words->alignment = s.anchor.x == 0   ? engine::TextAnchor::MiddleLeft
                       : s.anchor.x == 1 ? engine::TextAnchor::MiddleRight
                                         : engine::TextAnchor::MiddleCenter;
}

void InstructionPlate::describeFields(engine::Fields<InstructionPlate>& f) {
  f.add("text", &InstructionPlate::text)
      .add("lineBelow", &InstructionPlate::lineBelow)
      .add("textInset", &InstructionPlate::textInset)
      .add("roomBelow", &InstructionPlate::roomBelow)
      .add("narrowest", &InstructionPlate::narrowest);
}
