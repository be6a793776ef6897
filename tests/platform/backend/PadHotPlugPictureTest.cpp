// A game pad plugged in while the game runs: SDL's game-controller events
// reach the input layer through the real backend, and pulling the pad out
// lets go of everything it held. A virtual pad stands in for the device.
// (A windowed suite: the backend needs its window.)
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "render/WindowFixture.h"

namespace engine {
namespace {

class PadHotPlugPicture : public rendertest::WindowTest {
 protected:
  // SDL drops pad input while its window lacks focus (as a game should); a
  // test window need not have it.
  void SetUp() override {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    rendertest::WindowTest::SetUp();
  }
  void TearDown() override {
    rendertest::WindowTest::TearDown();
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, nullptr);
  }
  void pump() {
    for (int i = 0; i < 3; ++i) backend_->pumpEvents();
    Input::beginFrame();
  }
};

TEST_F(PadHotPlugPicture, APadPluggedInDrivesThroughTheInputLayerAndLetsGoWhenPulled) {
  Input::reset();
  LogCapture log;
  int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                         SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  pump();
  EXPECT_TRUE(log.contains("Game pad connected: Virtual Controller")) << "opened when it arrives, not only at start";

  SDL_Joystick* stick = SDL_JoystickOpen(device);
  ASSERT_NE(stick, nullptr) << SDL_GetError();
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_B, 1);
  pump();
  EXPECT_FLOAT_EQ(Input::GetPadAxis(PadAxis::LeftX), -1.0f);
  EXPECT_FLOAT_EQ(Input::GetPadAxis(PadAxis::RightTrigger), 1.0f);
  EXPECT_TRUE(Input::GetKey(Key::GamepadB));

  SDL_JoystickClose(stick);
  ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
  pump();
  EXPECT_EQ(Input::GetPadAxis(PadAxis::LeftX), 0.0f);
  EXPECT_EQ(Input::GetPadAxis(PadAxis::RightTrigger), 0.0f);
  EXPECT_FALSE(Input::GetKey(Key::GamepadB));
  Input::reset();
}

}  // namespace
}  // namespace engine
