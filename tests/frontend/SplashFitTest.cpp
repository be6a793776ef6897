#include <gtest/gtest.h>

#include "support/GameWorld.h"
#include "support/ScreenFit.h"

using gametest::GameWorld;

TEST(SplashFit, TheSplashFitsEverySupportedWindowInBothLanguages) {
  for (const char* language : {"zh", "en"}) {
    GameWorld g({{"lang", engine::PrefValue(std::string(language))}});
    ASSERT_TRUE(g.world.loadSceneNow("SplashScreen"));
    g.world.frame(GameWorld::kFrame);
    for (glm::vec2 size : gametest::supportedWindowSizes())
      for (const std::string& p : gametest::screenFitProblems(g.world, size))
        ADD_FAILURE() << language << " at " << int(size.x) << "x" << int(size.y) << ": " << p;
  }
}
