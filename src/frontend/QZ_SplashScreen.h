#pragma once
// The splash: starts the session (a fresh save record when the run is new),
// applies the sound switch, waits its authored time and moves on.
#include "gameplay/Scenes.h"
#include "platform/core/Component.h"
#include "platform/data/Fields.h"

class QZ_SplashScreen : public engine::Component {
 public:
  Scenes NextScene = Scenes::MainMenu;
  float WaitTime = 3.0f;

  void Start() override;
  void InitializeGame();
  engine::Routine StartGame();

  template <class F>
  static void describeFields(F& f) {
    f.add("NextScene", &QZ_SplashScreen::NextScene).add("WaitTime", &QZ_SplashScreen::WaitTime, engine::atLeast(0.0f));
  }
};
