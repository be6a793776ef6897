/*
 * Copies a level's authored light and sky values onto the scene once, when the component starts.
 * Start writes the sun first, then the cameras, then walks the object tree to switch on the night
 * lights. The values it overwrites are not kept, so nothing here can put them back.
 */
#include "gameplay/LevelSetting.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/Fields.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"

void LevelSetting::describeFields(engine::Fields<LevelSetting>& f) {
  f.add("sunColor", &LevelSetting::sunColor)
      .add("sunIntensity", &LevelSetting::sunIntensity)
      .add("ambientColor", &LevelSetting::ambientColor)
      .add("ambientGroundColor", &LevelSetting::ambientGroundColor)
      .add("skyHorizonColor", &LevelSetting::skyHorizonColor)
      .add("skyZenithColor", &LevelSetting::skyZenithColor)
      .add("skyGroundColor", &LevelSetting::skyGroundColor);
}

namespace {

// Lamps' pools and cars' beams are authored switched off under a child of
// this name; a night level switches every one of them on.
void showNightLights(engine::Transform& t) {
  if (t.gameObject().name() == "NightLights") t.gameObject().SetActive(true);
  // The walk goes on below a match too, so a nested "NightLights" is also switched on.
  for (engine::Transform* child : t.children()) showNightLights(*child);
}

}  // namespace

void LevelSetting::Start() {
  if (engine::Light* sun = engine::Light::sun()) {
    sun->color = sunColor;
    sun->intensity = sunIntensity;
    sun->ambientColor = ambientColor;
    sun->ambientGroundColor = ambientGroundColor;
  } else {
    // Without a sun only the sun and ambient values are dropped; the cameras and night lights
    // below are still handled.
    engine::Log::warning("LevelSetting on '" + gameObject().name() + "': the scene has no sun to set");
  }
  for (engine::Camera* camera : engine::Camera::allCameras()) {
    camera->skyHorizonColor = skyHorizonColor;
    camera->skyZenithColor = skyZenithColor;
    camera->skyGroundColor = skyGroundColor;
  }
  // Starts at the world's roots, not at this object, so lights outside the level object are
  // reached as well.
  for (engine::GameObject* root : gameObject().world().rootObjects()) showNightLights(root->transform());
}
