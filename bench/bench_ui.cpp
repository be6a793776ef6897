// The UI's share of a frame for a busy screen: 100 widgets (panels, buttons,
// icons, a radial timer, sliced frames) and 20 texts on one canvas.
//   BM_UiLayoutAndPointers  the headless part: layout and pointer routing
//   BM_UiLayoutAndDraw      layout and drawing on a GL window (Xvfb: Mesa's
//                           software GL, so GPU time is CPU time here)
//   BM_UiDrawTickingClock   the same with one text changing every frame,
//                           which makes a new text picture each frame
// The drawing ones skip where no display is available.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiOverlay.h"
#include "platform/ui/UiRenderer.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"

namespace {

using namespace engine;

constexpr int kWidth = 1280, kHeight = 720;

GameObject& widget(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  GameObject& g = GameObject::Create(name);
  g.transform().SetParent(&parent.transform(), false);
  auto& r = g.AddComponent<RectTransform>();
  r.anchorMin = r.anchorMax = anchor;
  r.anchoredPosition = position;
  r.sizeDelta = size;
  return g;
}

// 100 widgets in a 10 x 10 grid of mixed kinds, and 20 texts over them.
Text* buildBusyCanvas() {
  GameObject& root = GameObject::Create("Canvas");
  root.AddComponent<Canvas>();
  Text* clock = nullptr;
  for (int i = 0; i < 100; ++i) {
    glm::vec2 at(60.0f + (i % 10) * 120.0f, 40.0f + (i / 10) * 68.0f);
    GameObject& g = widget(root, "W" + std::to_string(i), {0, 0}, at, {110, 60});
    Image& image = g.AddComponent<Image>();
    image.color = Color::rgb255(40 + i, 90, 160, 220);
    if (i % 4 == 1) image.type = ImageType::Sliced;
    if (i % 4 == 2) g.AddComponent<Button>();
    if (i % 10 == 3) {
      image.type = ImageType::Filled;
      image.fillMethod = FillMethod::Radial360;
      image.fillAmount = 0.4f;
    }
  }
  for (int i = 0; i < 20; ++i) {
    glm::vec2 at(120.0f + (i % 5) * 240.0f, 80.0f + (i / 5) * 160.0f);
    GameObject& g = widget(root, "T" + std::to_string(i), {0, 0}, at, {220, 50});
    Text& t = g.AddComponent<Text>();
    t.text = i % 2 ? "停车场 " + std::to_string(i) : "Level " + std::to_string(i);
    t.fontSize = 26;
    t.outline = i % 5 == 0;
    if (i == 0) clock = &t;
  }
  return clock;
}

void BM_UiLayoutAndPointers(benchmark::State& state) {
  Input::reset();
  Screen::setSize(kWidth, kHeight);
  World world;
  buildBusyCanvas();
  Input::setMousePosition({400, 300});
  world.frame(1.0f / 60);
  UiSystem& ui = world.system<UiSystem>();
  for (auto _ : state) {
    ui.lateUpdate();
    benchmark::DoNotOptimize(ui.lastLayout().nodes().data());
  }
  state.counters["nodes"] = double(ui.lastLayout().nodes().size());
}
BENCHMARK(BM_UiLayoutAndPointers)->Unit(benchmark::kMicrosecond);

struct GlWindow {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool open() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
    context = window ? SDL_GL_CreateContext(window) : nullptr;
    return context != nullptr;
  }
  ~GlWindow() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

void drawFrames(benchmark::State& state, bool tickingClock) {
  GlWindow gl;
  if (!gl.open()) {
    state.SkipWithError("no display for a GL window");
    return;
  }
  Input::reset();
  Screen::setSize(kWidth, kHeight);
  {
    World world;
    Text* clock = buildBusyCanvas();
    world.frame(1.0f / 60);
    drawUiOverlay(kWidth, kHeight);  // first frame uploads the pictures
    int tick = 0;
    for (auto _ : state) {
      if (tickingClock) clock->text = "00:" + std::to_string(10 + tick++ % 50);
      glClear(GL_COLOR_BUFFER_BIT);
      drawUiOverlay(kWidth, kHeight);
      glFinish();
    }
    state.counters["drawCalls"] = double(world.system<UiSystem>().renderer().batch().calls().size());
  }
}

void BM_UiLayoutAndDraw(benchmark::State& state) { drawFrames(state, false); }
BENCHMARK(BM_UiLayoutAndDraw)->Unit(benchmark::kMicrosecond);

void BM_UiDrawTickingClock(benchmark::State& state) { drawFrames(state, true); }
BENCHMARK(BM_UiDrawTickingClock)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
