// The menus through a real window: the focus ring shows around the focused
// button, and a virtual game pad alone (D-pad, A, Start, B) takes a launch
// to a level, pauses and resumes it, and comes back from the won level to
// the main menu. SDL's own pad events, through the real backend; the flow
// draws nothing (the ring's picture is the other case's).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <string>

#include "gameplay/GameManager.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Input.h"
#include "platform/core/Screen.h"
#include "platform/render/FramebufferCapture.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"
#include "support/GameWorld.h"
#include "support/MenuPath.h"

using gametest::GameWorld;

namespace {

struct PadNavigationPicture : ::testing::Test {
  void SetUp() override {
    // SDL drops pad input while its window lacks focus; a test window need not have it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    engine::BackendOptions options;
    options.vsync = false;
    // Small: software drivers draw every frame of the flow's level on the CPU.
    options.width = 480;
    options.height = 270;
    if (!backend.init(options)) GTEST_SKIP() << "no display to open a window on";
    g = std::make_unique<GameWorld>();
  }
  void TearDown() override {
    g.reset();
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, nullptr);
  }

  void frame() {
    backend.pumpEvents();
    g->world.frame(GameWorld::kFrame);
    backend.present();
  }
  engine::UiSystem& ui() { return g->world.system<engine::UiSystem>(); }
  engine::Button* focused() { return ui().focus().focused(); }
  bool shown(const std::string& path) { return g->object(path).activeInHierarchy(); }
  glm::vec2 centre(const engine::GameObject& o) {
    auto r = ui().screenRect(o);
    return {r->x + r->width / 2, r->y + r->height / 2};
  }
  void tap(SDL_GameControllerButton button) {
    SDL_JoystickSetVirtualButton(stick, button, 1);
    frame();
    SDL_JoystickSetVirtualButton(stick, button, 0);
    frame();
  }
  // D-pad towards the button, the longer way first, then A.
  void padPress(const std::string& path) {
    engine::GameObject& target = g->object(path);
    for (int i = 0; i < 24 && !(focused() && &focused()->gameObject() == &target); ++i) {
      if (!focused()) {
        tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        continue;
      }
      glm::vec2 d = centre(target) - centre(focused()->gameObject());
      tap(std::abs(d.x) > std::abs(d.y) ? (d.x > 0 ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_LEFT)
                                        : (d.y > 0 ? SDL_CONTROLLER_BUTTON_DPAD_UP : SDL_CONTROLLER_BUTTON_DPAD_DOWN));
    }
    ASSERT_TRUE(focused() && &focused()->gameObject() == &target) << "the D-pad never reached " << path;
    tap(SDL_CONTROLLER_BUTTON_A);
  }
  bool reach(const std::string& scene, float seconds) {
    for (float t = 0; t < seconds && g->sceneName() != scene; t += GameWorld::kFrame) frame();
    for (int i = 0; i < 6; ++i) frame();
    return g->sceneName() == scene;
  }

  engine::SdlBackend backend;
  std::unique_ptr<GameWorld> g;
  SDL_Joystick* stick = nullptr;
};

TEST_F(PadNavigationPicture, TheRingIsDrawnAroundTheFocusedButton) {
  g->world.system<engine::Renderer>();
  GameManager::Instance().Initialized = true;
  ASSERT_TRUE(g->world.loadSceneNow("MainMenu"));
  for (int i = 0; i < 4; ++i) frame();
  engine::Input::press(engine::Key::Tab);
  frame();
  engine::Input::release(engine::Key::Tab);
  frame();
  ASSERT_NE(focused(), nullptr);
  auto ring = ui().focus().ring();
  ASSERT_TRUE(ring);
  backend.pumpEvents();
  g->world.frame(GameWorld::kFrame);
  auto image = engine::captureFramebuffer(engine::Screen::width(), engine::Screen::height());
  backend.present();
  // Half-way along the top edge, in the yellow band just outside the button.
  const float band = std::max(4.0f, std::round(std::min(ring->width, ring->height) * 0.1f));
  int x = int(ring->x + ring->width / 2), y = int(ring->y + ring->height + 1 + band / 2);
  std::uint32_t p = image.at(x, image.height - 1 - y);
  int r = int(p >> 24), gr = int((p >> 16) & 255), b = int((p >> 8) & 255);
  EXPECT_TRUE(r > 200 && gr > 170 && b < 80) << "not the ring's yellow: " << r << "," << gr << "," << b;
}

TEST_F(PadNavigationPicture, APadAloneGoesFromLaunchToAWonLevelAndBack) {
  int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                         SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  stick = SDL_JoystickOpen(device);
  ASSERT_NE(stick, nullptr) << SDL_GetError();

  g->launch();
  ASSERT_TRUE(reach("MainMenu", 12.0f));
  for (const gametest::MenuStep& step : gametest::kMenuToLevelOne) {
    padPress(step.button);
    ASSERT_TRUE(reach(step.next, step.seconds)) << step.button;
  }

  tap(SDL_CONTROLLER_BUTTON_START);
  EXPECT_TRUE(shown("Canvas/PauseMenu")) << "Start pauses";
  tap(SDL_CONTROLLER_BUTTON_B);
  EXPECT_FALSE(shown("Canvas/PauseMenu")) << "B goes back into the level";

  // The level itself is won the quick way (the keys' flow drives it with the
  // autopilot); no pad is touched meanwhile.
  ASSERT_TRUE(gametest::winLevelOne(*g)) << "level 1 was not won";
  g->step(3.0f);
  padPress("Canvas/LevelComplete/Box/MenuButton");
  EXPECT_TRUE(reach("MainMenu", 6.0f));

  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(device);
}

}  // namespace
