#pragma once
// The light of a level's setting, on its level object: when the level is the
// one kept (only its object starts), it sets the sun, the ambient light and
// the sky of the scene's camera, and switches on the lights authored for the
// dark (every object named "NightLights": lamps' pools, cars' beams). The
// level files write it for "setting": "night".
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/data/FieldsFwd.h"

class LevelSetting : public engine::Component {
 public:
  engine::Color sunColor = engine::Color::rgb255(150, 170, 230);
  float sunIntensity = 0.35f;
  engine::Color ambientColor = engine::Color::rgb255(40, 50, 80);
  engine::Color ambientGroundColor = engine::Color::rgb255(30, 28, 34);
  engine::Color skyHorizonColor = engine::Color::rgb255(40, 48, 78);
  engine::Color skyZenithColor = engine::Color::rgb255(8, 12, 30);
  engine::Color skyGroundColor = engine::Color::rgb255(20, 20, 26);

  void Start() override;

  static void describeFields(engine::Fields<LevelSetting>& f);
};
