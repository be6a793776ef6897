#pragma once
// The splash: starts the session (a fresh save record when the run is new),
// applies the sound switch, waits its authored time and moves on.
#include "gameplay/Scenes.h"
#include "platform/core/Component.h"
#include "platform/data/FieldsFwd.h"

class QZ_SplashScreen : public engine::Component {
 public:
  Scenes NextScene = Scenes::MainMenu;
  float WaitTime = 3.0f;

  void Start() override;
  void InitializeGame();
  engine::Routine StartGame();

  static void describeFields(engine::Fields<QZ_SplashScreen>& f);
};
