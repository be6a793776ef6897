// A menu left alone waits for the next event between frames; a key tapped
// then (pressed and released before the frame) must count once and let go.
// (A windowed suite: the backend needs its window.)
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <thread>

#include "platform/core/Input.h"
#include "render/WindowFixture.h"

namespace engine {
namespace {

class IdleWaitWindowTest : public rendertest::WindowTest {
 protected:
  static void tap(SDL_Keycode key) {
    for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
      SDL_Event e{};
      e.type = type;
      e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.sym = key;
      e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
      ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
  }
  // One frame of the program's loop: present (which waits while idle), read events.
  void frame() {
    backend_->present();
    backend_->pumpEvents();
    Input::beginFrame();
  }
};

TEST_F(IdleWaitWindowTest, EachTapAfterAnIdleSpellIsOnePressAndLetsGo) {
  Input::reset();
  backend_->setIdleRate(24);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    backend_->pumpEvents();
    // Long enough without input that the next present waits for events.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    tap(SDLK_RETURN);
    frame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Return)) << "the tap was lost";
    frame();
    EXPECT_FALSE(Input::GetKey(Key::Return)) << "the key stayed down after its release";
  }
}

}  // namespace
}  // namespace engine
