#include "host/Health.h"

#include "host/Constant.h"
#include "localization/LanguageSwitch.h"
#include "localization/LaunchLanguage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/data/Fields.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

// The scene must hold a bridge; without one there is no channel, which is
// taken as the test build's "none" rather than a crash.
std::string channel() {
  if (!Constant::instance) {
    engine::Log::error("The health scene has no host bridge; taking the channel as \"none\"");
    return "none";
  }
  return Constant::instance->getChannel();
}

}  // namespace

void Health::describeFields(engine::Fields<Health>& f) { f.add("health", &Health::health); }

const engine::InvokeTable* Health::invokeTable() const {
  static const auto table = engine::InvokeTable::of<Health>({{"DownHealth", &Health::DownHealth}});
  return &table;
}

void Health::Initialize() {
  if (engine::SceneManager::GetActiveScene().name != "health") engine::SceneManager::LoadScene("health");
}

void Health::Start() {
  // Each rule asks the bridge anew, as the channel's answer is the bridge's affair.
  if (channel() == "none" || channel() == "overseas" || channel() == "hwedu") {
    if (health) health->SetActive(false);
    DownHealth();
  } else {
    if (health) health->SetActive(true);
    Invoke("DownHealth", 3.0f);
  }
  engine::PlayerPrefs::SetString("lang", channel() == "overseas" ? "en" : "zh");
  // A desktop launch's --lang or locale, or the player's own earlier choice,
  // comes after the channel's write, as a press of the language button would.
  if (const auto asked = LaunchLanguage::overChannel()) LanguageSwitch::apply(*asked);
}

void Health::DownHealth() { engine::SceneManager::LoadScene("SplashScreen"); }
