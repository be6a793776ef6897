// Drawing on a real GL context (skipped without a display): glyphs rather
// than boxes, crisp text, radial fills, sliced pictures, colours and alphas.
#include <gtest/gtest.h>

#include <SDL_ttf.h>
#include <stb/stb_image_write.h>

#include <array>
#include <filesystem>
#include <set>

#include "GlTestWindow.h"
#include "UiTestSupport.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/Sprite.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/TextRasterizer.h"
#include "platform/ui/UiTextures.h"
#include "platform/ui/UiOverlay.h"

namespace engine::testing {
namespace {

// Decodes UTF-8 into code points (the test strings are valid).
std::vector<char32_t> codePoints(const std::string& s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    // The lead byte gives the sequence length: below 0x80 one byte, below 0xE0 two, below 0xF0
    // three, otherwise four.
    int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    // The mask strips the length bits, leaving 5, 4 or 3 payload bits for n = 2, 3 or 4. For 停 (E5
    // 81 9C) it keeps 5; the loop then makes 0x141 and finally 0x505C.
    char32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
    for (int k = 1; k < n; ++k) cp = cp << 6 | (s[i + k] & 0x3F);
    out.push_back(cp);
    i += n;
  }
  return out;
}

// The inverse of codePoints() for one character: the payload is cut into 6-bit groups from the low
// end, and the lead byte takes what is left. The value is not range-checked, so callers pass real
// code points.
std::string utf8(char32_t cp) {
  std::string s;
  if (cp < 0x80) s += char(cp);
  else if (cp < 0x800) s += {char(0xC0 | cp >> 6), char(0x80 | (cp & 0x3F))};
  else if (cp < 0x10000) s += {char(0xE0 | cp >> 12), char(0x80 | (cp >> 6 & 0x3F)), char(0x80 | (cp & 0x3F))};
  else s += {char(0xF0 | cp >> 18), char(0x80 | (cp >> 12 & 0x3F)), char(0x80 | (cp >> 6 & 0x3F)), char(0x80 | (cp & 0x3F))};
  return s;
}

TEST(UiText, ChineseAndEnglishCharactersHaveTheirOwnGlyphsNotTheMissingBox) {
  TTF_Font* font = FontLibrary::instance().font(40, false);
  ASSERT_NE(nullptr, font) << "fonts-noto-cjk is part of the machine set-up";
  const char32_t absent = 0x10FFFD;  // private use: no font draws it
  // If the font did draw this code point, the picture taken as the box below would be a real glyph
  // and the comparisons would prove nothing.
  ASSERT_FALSE(TTF_GlyphIsProvided32(font, absent));
  // Renders one character alone at the size queried above. The result is dereferenced unchecked,
  // so this only works while a font is loaded, which the assertion on font has established.
  auto picture = [](char32_t cp) {
    TextRequest r;
    r.text = utf8(cp);
    r.pixelSize = 40;
    return rasterizeText(r)->rgba;
  };
  std::vector<std::uint8_t> box = picture(absent);
  // insert() reports false for a picture already held, which is how two characters with the same
  // look are caught. The words below must therefore not repeat a character.
  std::set<std::vector<std::uint8_t>> seen;
  for (const std::string& word : {std::string("停车场"), std::string("Parking")}) {
    for (char32_t cp : codePoints(word)) {
      EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp)) << "U+" << std::hex << unsigned(cp);
      std::vector<std::uint8_t> glyph = picture(cp);
      EXPECT_NE(box, glyph) << "U+" << std::hex << unsigned(cp) << " draws the missing-glyph box";
      EXPECT_TRUE(seen.insert(glyph).second) << "U+" << std::hex << unsigned(cp) << " looks like another character";
    }
  }
}

TEST(UiText, FontFoundByFontconfigCoversChinese) {
  auto face = findCjkFont(false);
  ASSERT_TRUE(face.has_value());
  EXPECT_NE(std::string::npos, face->file.find("CJK")) << face->file;
}

// A world with a canvas drawn into a real window.
struct DrawWorld : UiWorld {
  // The reference resolution equals the window size, so one canvas unit is one pixel and tests can
  // state positions in pixels. Tests of scaling override it afterwards.
  DrawWorld() : UiWorld({480, 270}) {
    canvas->referenceResolution = {480, 270};
    window = GlTestWindow::open(480, 270);
  }
  // Runs a world frame first, so that layout and input are up to date, then clears and draws.
  // Nothing swaps the buffers, so the result stays in the back buffer for read(). It needs a
  // window: use SKIP_WITHOUT_WINDOW before the first call.
  void draw(float r = 0, float g = 0, float b = 0) {
    frame();
    window->clear(r, g, b);
    drawUiOverlay(window->width(), window->height());
  }
  std::unique_ptr<GlTestWindow> window;
};

// Points the asset folders at the UI fixtures (or another folder) while it lives.
struct FixturePictures {
  // The old roots are copied in the initialiser, before the body replaces the whole list.
  explicit FixturePictures(const std::string& root = CARPARK_FIXTURE_DIR "/ui") : saved(Resources::assetRoots()) {
    Resources::setAssetRoots({root});
  }
  // Sprites loaded from the temporary folder must not be handed to a later test that asks for the
  // same name, so the cache goes along with the roots.
  ~FixturePictures() {
    Resources::setAssetRoots(saved);
    Sprite::clearCache();
  }
  std::vector<std::string> saved;
};

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper function it
// would leave only the helper and the test would run on without a window.
#define SKIP_WITHOUT_WINDOW(w) \
  if (!(w).window) GTEST_SKIP() << "no display for a GL window"

// Counts pixels lit in every channel (white things over black) inside [x0, x1) x [y0, y1).
bool lit(const std::uint8_t* c) { return c[0] > 127 && c[1] > 127 && c[2] > 127; }
// Rows count from the bottom, as in Pixels. The upper bounds are excluded, so neighbouring regions
// can share a border value without counting a pixel twice.
int litPixels(const Pixels& p, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += lit(p.at(x, y));
  return n;
}

TEST(UiDraw, RadialFillCoversItsShareClockwiseFromTheTop) {
  // The shares follow the sweep from the top: 0.25 fills exactly the top right quadrant, while
  // 0.125 is 45 degrees and covers half of it.
  struct {
    float amount;
    float topRight, bottomRight, bottomLeft, topLeft;  // share of each quadrant covered
  } cases[] = {{0.25f, 1, 0, 0, 0}, {0.5f, 1, 1, 0, 0}, {0.75f, 1, 1, 1, 0}, {0.125f, 0.5f, 0, 0, 0}};
  for (auto c : cases) {
    DrawWorld w;
    SKIP_WITHOUT_WINDOW(w);
    // 200x200 white square in the middle: pixels 140..340 x 35..235.
    GameObject& g = w.widget("Timer", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}});
    auto& image = g.AddComponent<Image>();
    image.type = ImageType::Filled;
    image.fillMethod = FillMethod::Radial360;
    image.setFillAmount(c.amount);
    w.draw();
    Pixels p = w.window->read();
    // Each quadrant holds 10000 pixels, so the tolerance of 0.01 allows 100 of them. That is the
    // length of the diagonal edge at amount 0.125, where a pixel may fall on either side.
    const float q = 100 * 100;
    std::string what = "fill " + std::to_string(c.amount);
    // Row 0 is at the bottom, so the top quadrants are rows 135 to 234.
    EXPECT_NEAR(c.topRight, litPixels(p, 240, 135, 340, 235) / q, 0.01f) << what;
    EXPECT_NEAR(c.bottomRight, litPixels(p, 240, 35, 340, 135) / q, 0.01f) << what;
    EXPECT_NEAR(c.bottomLeft, litPixels(p, 140, 35, 240, 135) / q, 0.01f) << what;
    EXPECT_NEAR(c.topLeft, litPixels(p, 140, 135, 240, 235) / q, 0.01f) << what;
    EXPECT_EQ(0, litPixels(p, 0, 0, 480, 35) + litPixels(p, 0, 235, 480, 270)) << "nothing outside the rect";
    if (c.amount == 0.25f) w.window->saveShot("radial-quarter");
  }
}

TEST(UiDraw, TextIsDrawnTexelForPixelWhereItsAlignmentPutsIt) {
  DrawWorld w;
  SKIP_WITHOUT_WINDOW(w);
  // Opposite corners are tried so that an error in either direction shows. The boxes span 40..240
  // x 145..245 and 240..440 x 25..125; whole-number edges let the text land exactly on pixels.
  struct {
    const char* text;
    TextAnchor alignment;
    glm::vec2 offset;  // of the text box's centre from the screen's
  } cases[] = {{"停车场", TextAnchor::UpperLeft, {-100, 60}}, {"Parking", TextAnchor::LowerRight, {100, -60}}};
  std::vector<Text*> texts;
  for (auto& c : cases) {
    GameObject& g = w.widget(c.text, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, c.offset, {200, 100}});
    Text& t = g.AddComponent<Text>();
    t.text = c.text;
    t.fontSize = 32;
    t.alignment = c.alignment;
    texts.push_back(&t);
  }
  w.draw(0.5f, 0.5f, 0.5f);  // over grey, so a wrong alpha shows as well as a wrong colour
  Pixels p = w.window->read();
  w.window->saveShot("text-alignment");

  for (size_t i = 0; i < texts.size(); ++i) {
    // The reference: the font's own coverage for the string, straight from SDL_ttf.
    TTF_Font* font = FontLibrary::instance().font(32, false);
    // Set after the draw, so it affects the reference alone and not the picture under test.
    TTF_SetFontWrappedAlign(font, i == 0 ? TTF_WRAPPED_ALIGN_LEFT : TTF_WRAPPED_ALIGN_RIGHT);
    // The wrap width of 200 is the width of the text box, which is also 200 pixels at this canvas
    // scale.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, texts[i]->text.c_str(), {255, 255, 255, 255}, 200);
    ASSERT_NE(nullptr, rendered);
    // A fixed 32-bit format puts alpha, the glyph coverage, in the top byte, where the loop below
    // reads it.
    SDL_Surface* glyphs = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    Rect box = *w.ui().screenRect(texts[i]->gameObject());
    // Upper left: the picture's top-left at the box's; lower right: bottom-right at the box's.
    int x0 = i == 0 ? int(box.x) : int(box.x + box.width) - glyphs->w;
    // One past the picture's top row, because the surface runs downwards and Pixels upwards. For
    // the first box it is 145 + 100 = 245, so surface row 0 is compared with pixel row 244.
    int top = i == 0 ? int(box.y + box.height) : int(box.y) + glyphs->h;
    int worst = 0, ink = 0;
    for (int y = 0; y < glyphs->h; ++y)
      for (int x = 0; x < glyphs->w; ++x) {
        // The pitch is in bytes and may include padding, so the row offset is added before the
        // cast to 32-bit pixels.
        auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(glyphs->pixels) + y * glyphs->pitch);
        int coverage = int(row[x] >> 24);
        // Ordinary alpha blending: coverage 0 leaves the grey 128, 255 gives white, and 100 gives
        // 100 + 77 = 177.
        int want = coverage + 128 * (255 - coverage) / 255;  // white over grey
        const std::uint8_t* got = p.at(x0 + x, top - 1 - y);
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(want - got[c]));
        ink += coverage > 127;
      }
    SDL_FreeSurface(glyphs);
    // Guards the comparison below: an empty reference would match bare grey background and pass
    // with no text drawn at all.
    EXPECT_GT(ink, 100) << texts[i]->text;
    // Two steps leave room for rounding in the blend; text that is shifted or resampled would
    // differ far more along the glyph edges.
    EXPECT_LE(worst, 2) << texts[i]->text << ": the drawn text is not the font's picture placed 1:1";
  }
}

TEST(UiDraw, LongTextWrapsAtItsRectangleOnAScaledCanvas) {
  DrawWorld w;
  SKIP_WITHOUT_WINDOW(w);
  w.canvas->referenceResolution = {320, 180};  // the 480x270 window shows it at 1.5
  GameObject& g = w.widget("Hint", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120, 150}});
  Text& t = g.AddComponent<Text>();
  t.text = "把车停进黄色车位，别碰到锥桶！\nPark in the bay";
  // At the scale of 1.5 this is drawn 24 pixels high, and the box becomes 180 x 225 pixels.
  t.fontSize = 16;
  w.draw();
  Pixels p = w.window->read();
  w.window->saveShot("wrapped");
  // The bounds start inside out, so the first lit pixel sets all four. If nothing is lit, right -
  // left is -480 and the width check fails.
  int left = 480, right = 0, bottom = 270, top = 0;
  for (int y = 0; y < 270; ++y)
    for (int x = 0; x < 480; ++x)
      if (lit(p.at(x, y))) {
        left = std::min(left, x), right = std::max(right, x);
        bottom = std::min(bottom, y), top = std::max(top, y);
      }
  // The rectangle spans 150..330 x 22..247 in pixels; a line is about 35 pixels.
  EXPECT_GE(left, 150);
  EXPECT_LE(right, 330);
  EXPECT_GT(right - left, 150) << "lines fill the width before they break";
  // Two lines of about 35 pixels reach at most 70, so more than 90 takes a third.
  EXPECT_GT(top - bottom, 3 * 30) << "the Chinese sentence takes two lines or more, the line feed adds one";
}

TEST(UiDraw, ButtonsTintTheirImageForHoverPressAndDisabled) {
  DrawWorld w;
  SKIP_WITHOUT_WINDOW(w);
  Button& b = w.button("Play", {0, 0}, {100, 60});
  // The tint multiplies this colour per channel. Hovering gives 1 x 0.8, 0.5 x 0.8 and 0.25 x 0.8
  // of 255, that is 204, 102 and 51.
  b.GetComponent<Image>()->color = {1, 0.5f, 0.25f, 1};  // three different channels: a swap shows
  b.highlightedColor = {0.8f, 0.8f, 0.8f, 1};
  b.pressedColor = {0.6f, 0.6f, 0.6f, 1};
  b.disabledColor = {1, 1, 1, 0.5f};
  // Each call runs a whole frame, so input set just before it is already reflected in the colour.
  // The probe is the middle of the button, which spans 190..290 x 105..165.
  auto centre = [&] {
    w.draw();
    Pixels p = w.window->read();
    const std::uint8_t* c = p.at(240, 135);
    return std::array<int, 3>{c[0], c[1], c[2]};
  };
  auto expectNear = [](std::array<int, 3> want, std::array<int, 3> got, const char* what) {
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(want[c], got[c], 1) << what << ", channel " << "rgb"[c];
  };
  // The mouse state is shared by the process, so the pointer is first put clear of the button. The
  // later steps build on each other: the press relies on the pointer still being over it.
  Input::setMousePosition({10, 10});
  expectNear({255, 128, 64}, centre(), "normal");
  Input::setMousePosition({240, 135});
  expectNear({204, 102, 51}, centre(), "hovered");
  Input::setMouseButton(0, true);
  expectNear({153, 77, 38}, centre(), "pressed");
  // Released before the button is disabled, which also leaves no held button behind for later
  // tests. The pointer stays on the button, so the disabled tint has to win over the hover tint.
  Input::setMouseButton(0, false);
  b.interactable = false;
  expectNear({128, 64, 32}, centre(), "disabled: half alpha over black");
}

TEST(UiDraw, MissingPictureIsAPlainRectangleAndAlphasMultiplyDownTheTree) {
  DrawWorld w;
  SKIP_WITHOUT_WINDOW(w);
  // Must exist before the sprite is loaded and drawn, or the warning checked at the end could be
  // missed.
  LogCapture log;
  GameObject& outer = w.widget("Outer", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  outer.AddComponent<CanvasGroup>().alpha = 0.5f;
  GameObject& inner = w.widget("Inner", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &outer);
  // Nested groups multiply: 0.5 x 0.5 = 0.25, and a quarter of 255 is about 64.
  inner.AddComponent<CanvasGroup>().alpha = 0.5f;
  GameObject& g = w.widget("Coin", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}}, &inner);
  Image& image = g.AddComponent<Image>();
  image.sprite = Sprite::load("UiTest/not-there");
  image.color = {1, 1, 0, 1};
  w.draw();
  Pixels p = w.window->read();
  const std::uint8_t* centre = p.at(240, 135);
  EXPECT_NEAR(64, centre[0], 1) << "yellow at a quarter over black";
  EXPECT_NEAR(64, centre[1], 1);
  EXPECT_EQ(0, centre[2]);
  // The rectangle spans 190..290 x 110..160, so column 189 is the first one outside it and (191,
  // 112) lies just inside its lower left corner.
  EXPECT_EQ(0, p.at(189, 135)[0]) << "the rectangle ends at its edge";
  EXPECT_NEAR(64, p.at(191, 112)[0], 1) << "and fills it to the corner";
  EXPECT_TRUE(log.contains("Picture 'UiTest/not-there' is missing; a plain rectangle stands in"));
}

TEST(UiDraw, SlicedPictureKeepsItsBorderAtPictureSize) {
  // Declared before the world so that it is destroyed after it: the roots and the sprite cache
  // stay in place while widgets still use them.
  FixturePictures pictures;
  DrawWorld w;
  SKIP_WITHOUT_WINDOW(w);
  // frame.png: 64x64, a 16-pixel red border around blue; drawn at 200x100.
  GameObject& g = w.widget("Frame", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
  Image& image = g.AddComponent<Image>();
  image.sprite = Sprite::load("UiTest/frame");
  image.type = ImageType::Sliced;
  w.draw();
  Pixels p = w.window->read();
  w.window->saveShot("sliced");
  // The rect spans pixels 140..340 x 85..185.
  struct {
    int x, y;
    bool red;
  } probes[] = {{141, 135, true},  {154, 135, true},  {162, 135, false}, {240, 135, false}, {326, 135, true},
                {338, 135, true},  {240, 87, true},   {240, 99, true},   {240, 108, false}, {240, 183, true},
                {150, 180, true}};
  for (auto pr : probes) {
    const std::uint8_t* c = p.at(pr.x, pr.y);
    EXPECT_EQ(pr.red, c[0] > 200 && c[1] < 50 && c[2] < 50) << pr.x << "," << pr.y;
    EXPECT_EQ(!pr.red, c[2] > 200 && c[1] < 50 && c[0] < 50) << pr.x << "," << pr.y;
  }
}

TEST(UiTextures, APictureShownSmallerIsHalvedWhileItStaysAtLeastThatBig) {
  // 128 shown at 40 is halved once, since 64 still covers it and 32 would not. 64 shown at 0.5
  // would call for seven halvings by ratio, but six already reach one pixel. A shown size of zero
  // must give a plain answer too.
  struct {
    glm::vec2 picture, shown;
    int halvings;
  } cases[] = {
      {{128, 128}, {200, 200}, 0}, {{128, 128}, {128, 128}, 0}, {{128, 128}, {65, 65}, 0},
      {{128, 128}, {64, 64}, 1},   {{128, 128}, {40, 40}, 1},   {{128, 128}, {32, 32}, 2},
      {{512, 512}, {200, 64}, 3},  // the axis shrunk most decides, as for mip levels
      {{64, 4}, {0.5f, 0.5f}, 6},  // down to one pixel along the longest side, no further
      {{1, 1}, {0, 0}, 0},
  };
  for (auto& c : cases)
    EXPECT_EQ(c.halvings, UiTextures::halvingsFor(c.picture, c.shown)) << c.picture.x << "x" << c.picture.y << " at "
                                                                       << c.shown.x << "x" << c.shown.y;
}

TEST(UiDraw, APictureDrawnAtAQuarterShowsTheMeanOfItsDetail) {
  // 64x64 of one white column in four on black, drawn 16 pixels wide: every
  // pixel a quarter white, where sampling the full picture would hit black.
  std::filesystem::path root = std::filesystem::path(CARPARK_BINARY_DIR) / "ui-generated-pictures";
  std::filesystem::create_directories(root / "Resources" / "UiTest");
  // Filling everything with 255 first keeps the alpha opaque; the loop then blackens only the
  // colour channels. As 64 is a multiple of 4, i % 4 is the same in every row and the white pixels
  // form straight columns.
  std::vector<std::uint8_t> lines(64 * 64 * 4, 255);
  for (int i = 0; i < 64 * 64; ++i)
    if (i % 4) lines[i * 4] = lines[i * 4 + 1] = lines[i * 4 + 2] = 0;
  // saveShot() may have left stb's vertical flip switched on in this process. It does not matter
  // here, as the columns look the same upside down.
  ASSERT_TRUE(stbi_write_png((root / "Resources" / "UiTest" / "lines.png").c_str(), 64, 64, 4, lines.data(), 64 * 4));
  FixturePictures pictures(root.string());
  DrawWorld w;
  SKIP_WITHOUT_WINDOW(w);
  GameObject& g = w.widget("Lines", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {16, 16}});
  g.AddComponent<Image>().sprite = Sprite::load("UiTest/lines");
  // Two halvings bring 64 down to 16. A white and three black columns become 128 and 0, then 64,
  // which is what each pixel must show.
  w.draw();
  Pixels p = w.window->read();
  // The rect spans pixels 232..248 x 127..143.
  for (int y = 129; y < 141; y += 3)
    for (int x = 234; x < 246; ++x)
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(64, p.at(x, y)[c], 3) << x << "," << y << ", channel " << "rgb"[c];
}

TEST(UiDraw, OutlinedTextKeepsADarkRimOverLightGround) {
  FixturePictures pictures;
  DrawWorld w;
  SKIP_WITHOUT_WINDOW(w);
  // A small HUD over a light sky: a sliced panel with a caption, a round
  // wheel turned a little, a half-filled timer and two captions, one of
  // them outlined.
  GameObject& panel = w.widget("Panel", {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {200, 60}});
  Image& panelImage = panel.AddComponent<Image>();
  panelImage.sprite = Sprite::load("UiTest/panel");
  panelImage.type = ImageType::Sliced;
  panelImage.color = {0.1f, 0.2f, 0.4f, 0.85f};
  // Stretched over the panel with a size delta of -16, which leaves a margin of 8 on the left and
  // right.
  GameObject& caption = w.widget("Caption", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-16, 0}}, &panel);
  Text& captionText = caption.AddComponent<Text>();
  captionText.text = "金币 1250";
  captionText.fontSize = 24;
  captionText.alignment = TextAnchor::MiddleLeft;
  GameObject& wheel = w.widget("Wheel", {{1, 0}, {1, 0}, {0.5f, 0.5f}, {-70, 70}, {120, 120}});
  Image& wheelImage = wheel.AddComponent<Image>();
  wheelImage.sprite = Sprite::load("UiTest/wheel");
  wheelImage.preserveAspect = true;
  wheel.transform().setLocalEulerAngles({0, 0, -30});
  GameObject& timer = w.widget("Timer", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {60, 60}, {80, 80}});
  Image& timerImage = timer.AddComponent<Image>();
  timerImage.sprite = Sprite::load("UiTest/panel");
  timerImage.type = ImageType::Filled;
  timerImage.fillMethod = FillMethod::Radial360;
  timerImage.fillAmount = 0.6f;
  timerImage.color = {0.9f, 0.3f, 0.2f, 1};
  Text* labels[2];
  // Both labels share size, weight and colour, so the outline on the first is what the dark count
  // depends on.
  for (int i = 0; i < 2; ++i) {
    GameObject& g = w.widget(i ? "Plain" : "Outlined", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, i ? -20.0f : 40.0f}, {220, 50}});
    Text& t = g.AddComponent<Text>();
    t.text = i ? "Parking" : "停车 Parking";
    t.fontSize = 36;
    t.bold = true;
    t.outline = i == 0;
    t.color = {1, 0.85f, 0.1f, 1};
    labels[i] = &t;
  }
  // This sky is about 217, 230, 242: too bright to count as dark and too blue to count as yellow,
  // so only the text feeds the two counts below.
  w.draw(0.85f, 0.9f, 0.95f);
  Pixels p = w.window->read();
  w.window->saveShot("hud");
  for (int i = 0; i < 2; ++i) {
    // Counting stays within the label's own box, so the panel, wheel and timer do not matter. They
    // are there for the saved picture.
    Rect box = *w.ui().screenRect(labels[i]->gameObject());
    int dark = 0, yellow = 0;
    for (int y = int(box.y); y < int(box.y + box.height); ++y)
      for (int x = int(box.x); x < int(box.x + box.width); ++x) {
        const std::uint8_t* c = p.at(x, y);
        dark += c[0] < 60 && c[1] < 60 && c[2] < 60;
        yellow += c[0] > 220 && c[1] > 190 && c[2] < 60;
      }
    EXPECT_GT(yellow, 300) << labels[i]->text;
    if (labels[i]->outline) EXPECT_GT(dark, yellow / 2) << "the rim surrounds the glyphs";
    else EXPECT_EQ(0, dark) << "no rim without the outline";
  }
}

TEST(UiDraw, WithoutAFontTextsAreSkippedWithOneError) {
  DrawWorld w;
  SKIP_WITHOUT_WINDOW(w);
  // The library is shared by the whole process, so this comes after the skip; a skipped run leaves
  // the fonts untouched.
  FontLibrary::instance().useFaces(std::nullopt, std::nullopt);
  LogCapture log;
  GameObject& g = w.widget("Title", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 80}});
  g.AddComponent<Text>().text = "停车场";
  GameObject& other = w.widget("Coins", {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {100, 40}});
  other.AddComponent<Text>().text = "120";
  // Two texts over three frames give six occasions to complain, yet one error is expected.
  for (int i = 0; i < 3; ++i) w.draw();
  Pixels p = w.window->read();
  // The fonts are put back right after the last read, before any check, so that later tests can
  // draw text again.
  FontLibrary::instance().useFaces(findCjkFont(false), findCjkFont(true));
  EXPECT_EQ(1, log.count("No CJK font found; install fonts-noto-cjk"));
  EXPECT_EQ(0, litPixels(p, 0, 0, 480, 270));
}

}  // namespace
}  // namespace engine::testing
