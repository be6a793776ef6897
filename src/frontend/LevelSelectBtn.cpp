/*
 * Runs a level button on a progress counter held in PlayerPrefs. Start fills in missing parts,
 * writes the number and hooks up the click; LoadSelectScene then loads the level, offers a video
 * or shows a tip. The video's completion only raises the stored counter, and FixedUpdate picks the
 * change up from there to move the padlock.
 */
#include "frontend/LevelSelectBtn.h"

#include <string>
#include <utility>

#include "host/Constant.h"
#include "localization/LocalizationManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/data/Fields.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Widgets.h"

using engine::PlayerPrefs;

namespace {
// One answer shared by all buttons. The local static is created on first use, so registering works
// however early it happens.
std::function<bool()>& videosOffered() {
  static std::function<bool()> offered;
  return offered;
}
}  // namespace

void LevelSelectBtn::setVideosOffered(std::function<bool()> offered) { videosOffered() = std::move(offered); }

void LevelSelectBtn::describeFields(engine::Fields<LevelSelectBtn>& f) {
  f.add("levelName", &LevelSelectBtn::levelName)
      .add("lockImg", &LevelSelectBtn::lockImg)
      .add("buttonNum", &LevelSelectBtn::buttonNum);
}

void LevelSelectBtn::Start() {
  if (!lockImg)
    if (engine::Transform* lock = transform().Find("Lock")) lockImg = &lock->gameObject();
  if (!buttonNum)
    if (engine::Transform* num = transform().Find("Num")) buttonNum = num->gameObject().GetComponent<engine::Text>();
  if (engine::Text* label = buttonNum.get()) label->text = std::to_string(levelName);
  if (levelName == 1) {
    if (engine::GameObject* lock = lockImg.get()) lock->SetActive(false);
    // Only a stored 0 gets here, since a missing key reads as 1; level 1 is thus open from the
    // start.
    if (PlayerPrefs::GetInt(kUnlockKey, 1) == 0) PlayerPrefs::SetInt(kUnlockKey, 1);
  }
  if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener([this] { LoadSelectScene(); });
  else engine::Log::warning("LevelSelectBtn on '" + gameObject().name() + "' has no Button to listen to");
}

// With the counter at 3, buttons 1 to 3 load their scenes. If videos are offered, button 4 opens
// one and button 5 asks for the earlier level first; if not, both just say they are locked.
void LevelSelectBtn::LoadSelectScene() {
  const int open = PlayerPrefs::GetInt(kUnlockKey, 1);
  if (open >= levelName) {
    engine::SceneManager::LoadScene(std::to_string(levelName));
    PlayerPrefs::SetInt(kCurrentKey, levelName);
    return;
  }
  Constant* host = Constant::instance.get();
  const char* zh = "关卡还未解锁";
  const char* en = "Levels have not been unlocked";
  // The first test asks whether an answer is registered, the second calls it; calling an empty
  // std::function would throw.
  if (videosOffered() && videosOffered()()) {
    if (levelName == PlayerPrefs::GetInt(kUnlockKey, 1) + 1) {
      // Copied so that the completion does not depend on this button still existing when it runs.
      const int level = levelName;
      auto unlock = [level] {
        engine::Log::message("解锁新关卡");
        PlayerPrefs::SetInt(kUnlockKey, level);
      };
      // Without a host the click on a closed level does nothing.
      if (host) host->openVideo(unlock);
      return;
    }
    zh = "请先解锁之前的关卡";
    en = "Please unlock the previous level first";
  }
  if (host) host->showTip(LocalizationManager::GetInstance().language == LocalizationManager::chinese ? zh : en);
}

void LevelSelectBtn::FixedUpdate() {
  engine::GameObject* lock = lockImg.get();
  if (!lock) return;
  // Read from the store each time, so every button follows an unlock made by another. SetActive is
  // called only on a change.
  const bool closed = PlayerPrefs::GetInt(kUnlockKey, 1) < levelName;
  if (closed && !lock->activeSelf()) lock->SetActive(true);
  else if (!closed && lock->activeSelf()) lock->SetActive(false);
}
