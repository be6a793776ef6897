/*
 * Looks for faults in a screen's layout and returns them as lines of text, so a test can compare,
 * count or print them; only expectFitsEverySupportedWindow fails the test itself. The fit and gap
 * checks ask the UiSystem for its layout at a given window size and walk the nodes in window
 * pixels, with y growing upwards. The Chinese text check walks the scene's objects instead and
 * needs no size.
 */
#include "support/ScreenFit.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "localization/LocalizationText.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/TextRasterizer.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"

namespace gametest {
namespace {

// Puts each parent's name in front while climbing, which gives the same form of path that
// findObject takes.
std::string pathOf(const engine::GameObject& g) {
  std::string path = g.name();
  for (const engine::Transform* t = g.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

std::string size(float w, float h) { return std::to_string(int(std::lround(w))) + "x" + std::to_string(int(std::lround(h))); }

}  // namespace

std::vector<std::string> screenFitProblems(engine::World& world, glm::vec2 window, const SkipObject& skip) {
  std::vector<std::string> problems;
  const engine::UiLayout& layout = world.system<engine::UiSystem>().layoutFor(window);
  const auto& nodes = layout.nodes();
  constexpr float kSlack = 1.0f;  // pixels: rounding at the edges
  for (const engine::UiNode& n : nodes) {
    // `skip` is tested before it is called, because calling an empty std::function throws.
    if (!n.graphic || n.alpha <= 0 || (skip && skip(*n.object))) continue;
    // Null for a graphic that is not a text; such a node goes straight to the off-screen test with
    // its own bounds.
    auto* text = dynamic_cast<const engine::Text*>(n.graphic);
    if (text && text->text.empty()) continue;
    engine::Rect r = n.screenBounds();
    float scale = std::max(1e-3f, nodes[size_t(n.canvasRoot)].pixelScale);
    if (text) {
      // The box the text needs, placed in its rectangle as the renderer places it.
      engine::TextRequest request;
      request.text = text->text;
      // A font size of 24 at scale 0.5 asks for 12 pixels. The floor of 1 keeps a tiny text from
      // asking for size 0.
      request.pixelSize = std::max(1, int(std::lround(text->fontSize * scale)));
      request.bold = text->bold;
      // 0 stands for no wrapping, so a wrapped text in a very narrow box must ask for at least 1.
      request.wrapWidth = text->wrap ? std::max(1, int(std::lround(n.rect.width * scale))) : 0;
      auto picture = engine::rasterizeText(request);
      if (!picture) continue;  // no font on this machine: nothing is drawn
      const float needW = float(picture->width), needH = float(picture->height);
      // Leading above and below the glyphs may pass the box; the glyphs may not.
      const float leading = 0.3f * float(request.pixelSize);
      // At 30 pixels the leading is 9, so a box 40 high accepts a picture up to 49 high. Width
      // gets only the rounding slack, one pixel a side.
      if (needW > r.width + 2 * kSlack || needH > r.height + leading)
        problems.push_back(pathOf(*n.object) + ": \"" + text->text + "\" needs " + size(needW, needH) + " px, its box is " +
                           size(r.width, r.height));
      // Alignment counts along rows of three from the top left: 5 gives column 2 and row 1, so
      // right and middle, with fractions 1 and 0.5 of the spare room. Row 0 takes all the spare
      // height because y grows upwards.
      int column = int(text->alignment) % 3, row = int(text->alignment) / 3;
      float hFraction = column * 0.5f, vFraction = 1.0f - row * 0.5f;
      engine::Rect drawn{r.x + (r.width - needW) * hFraction, r.y + (r.height - needH) * vFraction + leading / 2, needW,
                         needH - leading};
      // From here the glyphs are judged, not the box: a box may pass the window's edge while its
      // text stays inside, and a text too big for its box may leave the window.
      r = drawn;
    }
    if (r.x < -kSlack || r.y < -kSlack || r.x + r.width > window.x + kSlack || r.y + r.height > window.y + kSlack)
      problems.push_back(pathOf(*n.object) + " lies partly off screen at " + size(window.x, window.y) + ": " +
                         size(r.width, r.height) + " at " + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)));
  }
  return problems;
}

std::vector<std::string> buttonGapProblems(engine::World& world, glm::vec2 window, float minGap) {
  std::vector<std::string> problems;
  const engine::UiLayout& layout = world.system<engine::UiSystem>().layoutFor(window);
  // Nodes come in drawing order: a panel's full-screen layer that takes the
  // clicks hides the buttons drawn before it, which cannot be pressed then.
  std::vector<const engine::UiNode*> buttons;
  for (const engine::UiNode& n : layout.nodes()) {
    if (!n.graphic || n.alpha <= 0) continue;
    engine::Rect r = n.screenBounds();
    bool blocks = n.graphic->raycastTarget && r.x <= 1 && r.y <= 1 && r.x + r.width >= window.x - 1 &&
                  r.y + r.height >= window.y - 1;
    // A button that fills the window is itself something to press, so it joins the list instead of
    // clearing it.
    if (blocks && !n.object->GetComponent<engine::Button>()) buttons.clear();
    else if (n.object->GetComponent<engine::Button>()) buttons.push_back(&n);
  }
  // A button nested in another overlaps it by construction, so such pairs are not compared.
  auto inside = [](const engine::GameObject& child, const engine::GameObject& parent) {
    for (const engine::Transform* t = child.transform().parent(); t; t = t->parent())
      if (&t->gameObject() == &parent) return true;
    return false;
  };
  for (size_t i = 0; i < buttons.size(); ++i)
    for (size_t j = i + 1; j < buttons.size(); ++j) {
      const engine::UiNode &a = *buttons[i], &b = *buttons[j];
      if (inside(*a.object, *b.object) || inside(*b.object, *a.object)) continue;
      engine::Rect ra = a.screenBounds(), rb = b.screenBounds();
      // A gap is negative where the boxes overlap on that axis, and the larger of the two decides.
      // Boxes at x 100 to 200 and 210 to 300 in one row have gapX 10 and a negative gapY, so they
      // are 10 apart.
      float gapX = std::max(rb.x - (ra.x + ra.width), ra.x - (rb.x + rb.width));
      float gapY = std::max(rb.y - (ra.y + ra.height), ra.y - (rb.y + rb.height));
      // A gap of exactly `minGap` passes. The message rounds down, so with a minimum of 10 a gap
      // of 9.7 reads as 9 and not as 10.
      if (std::max(gapX, gapY) < minGap)
        problems.push_back(pathOf(*a.object) + " and " + pathOf(*b.object) + " are " +
                           std::to_string(int(std::floor(std::max(gapX, gapY)))) + " px apart");
    }
  return problems;
}

std::vector<std::string> chineseTextsOnScreen(engine::World& world) {
  // The cast matters where char is signed, as 0xE4 would compare as -28. Later bytes of a UTF-8
  // character run from 0x80 to 0xBF, so they cannot match by accident.
  auto chinese = [](const std::string& s) {
    // In UTF-8 every such character starts with a byte from 0xE3 to 0xE9.
    return std::any_of(s.begin(), s.end(), [](char c) { return (unsigned char)c >= 0xE3 && (unsigned char)c <= 0xE9; });
  };
  std::vector<std::string> found;
  for (engine::GameObject* root : world.rootObjects())
    for (engine::Text* t : root->GetComponentsInChildren<engine::Text>()) {
      auto* localized = t->GetComponent<LocalizationText>();
      // A text without a LocalizationText is still checked, which catches strings written straight
      // into the scene.
      if (localized && (localized->key == "menu.language_switch" || localized->key == "btn.lang")) continue;
      // Neither position nor transparency is looked at, so a text beyond the window's edge counts
      // too.
      if (t->enabled() && t->gameObject().activeInHierarchy() && chinese(t->text))
        found.push_back(pathOf(t->gameObject()) + ": \"" + t->text + "\"");
    }
  return found;
}

// ADD_FAILURE does not stop the test, so one run lists the problems of all the sizes.
void expectFitsEverySupportedWindow(engine::World& world, const std::string& what, const SkipObject& skip,
                                    const std::vector<glm::vec2>& sizes) {
  for (glm::vec2 size : sizes)
    for (const std::string& p : screenFitProblems(world, size, skip))
      ADD_FAILURE() << what << " at " << int(size.x) << "x" << int(size.y) << ": " << p;
}

}  // namespace gametest
