// SDL's game-controller axes to the game's: each axis lands where the drive
// mapping reads it, at the ends of its range and at rest.
#include <gtest/gtest.h>

#include "platform/backend/sdl/SdlKeymap.h"

namespace engine {
namespace {

TEST(SdlPadMap, AxesLandOnTheGamesAxesAcrossTheirRange) {
  struct Case {
    SDL_GameControllerAxis sdl;
    Sint16 raw;
    PadAxis axis;
    float value;
  } cases[] = {
      {SDL_CONTROLLER_AXIS_LEFTX, 32767, PadAxis::LeftX, 1.0f},
      {SDL_CONTROLLER_AXIS_LEFTX, -32768, PadAxis::LeftX, -1.0f},
      {SDL_CONTROLLER_AXIS_LEFTX, 0, PadAxis::LeftX, 0.0f},
      {SDL_CONTROLLER_AXIS_LEFTY, 16384, PadAxis::LeftY, 0.5f},
      {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, PadAxis::LeftTrigger, 1.0f},
      {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0, PadAxis::RightTrigger, 0.0f},
      {SDL_CONTROLLER_AXIS_RIGHTX, -16384, PadAxis::RightX, -0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.sdl));
    PadAxis axis = PadAxis::Count;
    float value = 99;
    ASSERT_TRUE(padAxisFromSdl(c.sdl, c.raw, axis, value));
    EXPECT_EQ(axis, c.axis);
    EXPECT_NEAR(value, c.value, 1e-4f);
  }
  PadAxis axis = PadAxis::Count;
  float value = 0;
  EXPECT_FALSE(padAxisFromSdl(SDL_CONTROLLER_AXIS_INVALID, 100, axis, value));
}

}  // namespace
}  // namespace engine
