// The level clock (one tick per second of game time) and the star meter.
#include "gameplay/GameManager.h"
#include "gameplay/LevelClock.h"
#include "gameplay/ObjectUtil.h"
#include "gameplay/QZ_GameController.h"
#include "gameplay/aids/LossCause.h"

void QZ_GameController::GameTimer() {
  if (TimerPaused) return;
  GameManager& gm = GameManager::Instance();
  bool playing = !gm.isLoose() && gm.Objectives >= 1;
  // The loss below needs LevelTime to hit exactly 0, which whole-second steps from a whole number
  // do: 2, 1, 0. A start of 1.5 would pass from 0.5 to -0.5 and miss it.
  if (LevelTime >= 0 && playing) LevelTime -= 1;

  int s = int(LevelTime);
  minutes = s / 60;
  seconds = s % 60;
  time = level_clock::displayText(LevelTime);
  setTextIfSet(Game_Elements.Timer_txt, time);

  if (LevelTime > 0 && LevelTime <= level_clock::kWarningSeconds) {
    if (engine::Text* t = Game_Elements.Timer_txt.get()) t->color = level_clock::kWarningColor;
    setActiveIfSet(SFX_Elements.CountDown, true);
    if (gm.Objectives <= 0) setActiveIfSet(SFX_Elements.CountDown, false);
  } else if (LevelTime == 0 && playing) {
    setActiveIfSet(SFX_Elements.CountDown, false);
    // The cause is reported before the loss is declared, so it is already in place when levelFail
    // reads it for the panel.
    loss_cause::report(LossCause::TimeUp);
    gm.GameLoose(0);
  }
}

void QZ_GameController::updateStarTimer() {
  if (engine::Image* meter = starSlider.get()) meter->setFillAmount(level_clock::starFill(OriginalTime, LevelTime));
}
