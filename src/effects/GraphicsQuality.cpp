/*
 * Keeps two graphics choices in PlayerPrefs and carries them to the sun and the camera. The static
 * getters and setters of GraphicsQuality are the one path to the stored values, for the level's
 * component and the settings button alike. Start reads them once, so a press that reaches
 * GraphicsChoice::Next changes the store and the label, while the light and camera follow at the
 * next Start.
 */
#include "effects/GraphicsQuality.h"

#include "localization/LocalizationManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Invoke.h"
#include "platform/core/Log.h"
#include "platform/data/Fields.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/Widgets.h"

using engine::PlayerPrefs;

namespace {
constexpr const char* kShadowsKey = "graphics.shadows";
constexpr const char* kScaleKey = "graphics.renderScale";
constexpr int kScales[] = {100, 75, 50};
}  // namespace

bool GraphicsQuality::shadows() { return PlayerPrefs::GetInt(kShadowsKey, 1) != 0; }

void GraphicsQuality::setShadows(bool on) {
  PlayerPrefs::SetInt(kShadowsKey, on ? 1 : 0);
  PlayerPrefs::Save();
}

// A stored number that is not in kScales, such as 60, reads as 0, just like an unset one.
int GraphicsQuality::renderScalePercent() {
  int p = PlayerPrefs::GetInt(kScaleKey, 0);
  for (int s : kScales)
    if (p == s) return p;
  return 0;
}

void GraphicsQuality::setRenderScalePercent(int percent) {
  PlayerPrefs::SetInt(kScaleKey, percent);
  PlayerPrefs::Save();
}

void GraphicsQuality::describeFields(engine::Fields<GraphicsQuality>& f) {
  f.add("sun", &GraphicsQuality::sun).add("camera", &GraphicsQuality::camera);
}

void GraphicsQuality::Start() {
  // Shadows are only ever taken away here: with the choice on, the light keeps the shadow type it
  // already has.
  if (engine::Light* light = sun.get(); light && !shadows()) light->shadows = engine::LightShadows::None;
  // At 0 the camera's own scale stays; 75 gives 0.75.
  if (engine::Camera* c = camera.get(); c && renderScalePercent() > 0) c->renderScale = float(renderScalePercent()) / 100.0f;
}

void GraphicsChoice::describeFields(engine::Fields<GraphicsChoice>& f) {
  f.add("setting", &GraphicsChoice::setting).add("label", &GraphicsChoice::label);
}

const engine::InvokeTable* GraphicsChoice::invokeTable() const {
  // Static, so the pointer handed out stays valid after the call.
  static const auto table = engine::InvokeTable::of<GraphicsChoice>({{"Next", &GraphicsChoice::Next}});
  return &table;
}

void GraphicsChoice::Awake() {
  if (!label)
    label = engine::childText(transform());
}

void GraphicsChoice::Next() {
  if (setting == "shadows") {
    GraphicsQuality::setShadows(!GraphicsQuality::shadows());
  } else if (setting == "renderScale") {
    // Full, three quarters, half, and round again; unset counts as full.
    int now = GraphicsQuality::renderScalePercent();
    int next = now == 100 || now == 0 ? 75 : now == 75 ? 50 : 100;
    GraphicsQuality::setRenderScalePercent(next);
  } else {
    engine::Log::error("GraphicsChoice on '" + gameObject().name() + "' names no setting: '" + setting + "'");
  }
  show();
}

void GraphicsChoice::show() {
  engine::Text* text = label.get();
  if (!text) return;
  auto& texts = LocalizationManager::GetInstance();
  // A key without a text is shown as it stands.
  auto say = [&](const std::string& key) { return texts.GetValue(key).value_or(key); };
  if (setting == "shadows") {
    text->text = say(GraphicsQuality::shadows() ? "settings.shadows_on" : "settings.shadows_off");
  } else {
    int p = GraphicsQuality::renderScalePercent();
    text->text = p > 0 ? std::to_string(p) + "%" : say("settings.render_scale_level");
  }
}
