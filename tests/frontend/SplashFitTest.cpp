/*
 * Loads the splash scene in a new game world for each of the two stored languages, draws one frame
 * and hands the world to the shared window-fit check.
 */
#include <gtest/gtest.h>

#include "support/GameWorld.h"
#include "support/ScreenFit.h"

using gametest::GameWorld;

TEST(SplashFit, TheSplashFitsEverySupportedWindowInBothLanguages) {
  for (const char* language : {"zh", "en"}) {
    GameWorld g({{"lang", engine::PrefValue(std::string(language))}});
    ASSERT_TRUE(g.world.loadSceneNow("SplashScreen"));
    g.world.frame(GameWorld::kFrame);
    gametest::expectFitsEverySupportedWindow(g.world, language);
  }
}
