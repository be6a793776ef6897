#pragma once
// The level records authored into the gameplay scene's level controller.
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/data/Fields.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Widgets.h"

struct ItemSpawner {
  engine::Handle<engine::GameObject> Item;         // overwritten with the chosen car at set-up
  engine::Handle<engine::Transform> SpawnPoint;    // where the car starts, and facing which way

  template <class F>
  static void describeFields(F& f) {
    f.add("Item", &ItemSpawner::Item).add("SpawnPoint", &ItemSpawner::SpawnPoint);
  }
};

struct Objectives_Info {
  engine::Handle<engine::GameObject> FinishPoint;  // optional: the marker and zone of this objective
  std::string Instruction;

  template <class F>
  static void describeFields(F& f) {
    f.add("FinishPoint", &Objectives_Info::FinishPoint).add("Instruction", &Objectives_Info::Instruction);
  }
};

enum class RewardTypes : int { Coins = 0, Other = 1 };
template <>
struct engine::EnumNames<RewardTypes> {
  static constexpr std::pair<RewardTypes, const char*> values[] = {{RewardTypes::Coins, "Coins"},
                                                                   {RewardTypes::Other, "Other"}};
};

struct Reward_Info {
  RewardTypes RewardType = RewardTypes::Coins;
  int RewardAmount = 0;

  template <class F>
  static void describeFields(F& f) {
    f.add("RewardType", &Reward_Info::RewardType).add("RewardAmount", &Reward_Info::RewardAmount, engine::atLeast(0));
  }
};

// A reward tier: applies when the whole percentage of time left is within MinTime..MaxTime.
struct Reward_Data {
  int MinTime = 1;
  int MaxTime = 100;
  std::vector<Reward_Info> RewardInfo;

  template <class F>
  static void describeFields(F& f) {
    f.add("MinTime", &Reward_Data::MinTime, engine::Range{1, 100})
        .add("MaxTime", &Reward_Data::MaxTime, engine::Range{1, 100})
        .add("RewardInfo", &Reward_Data::RewardInfo);
  }
};

struct Level_Data {
  engine::Handle<engine::GameObject> LevelObject;
  std::vector<ItemSpawner> playerCar;  // only the first entry is used
  std::vector<Objectives_Info> Objectives;
  bool isTimeBased = false;
  int Minutes = 0;
  int Seconds = 10;
  bool GiveReward = false;
  std::vector<Reward_Data> RewardLevels;

  int fullTimeSeconds() const { return Minutes * 60 + Seconds; }

  template <class F>
  static void describeFields(F& f) {
    f.add("LevelObject", &Level_Data::LevelObject)
        .add("playerCar", &Level_Data::playerCar)
        .add("Objectives", &Level_Data::Objectives)
        .add("isTimeBased", &Level_Data::isTimeBased)
        .add("Minutes", &Level_Data::Minutes, engine::Range{0, 60})
        .add("Seconds", &Level_Data::Seconds, engine::Range{10, 60})
        .add("GiveReward", &Level_Data::GiveReward)
        .add("RewardLevels", &Level_Data::RewardLevels);
  }
};

struct Game_Dialogues {
  engine::Handle<engine::GameObject> LevelComplete;
  engine::Handle<engine::GameObject> LevelFailed;
  engine::Handle<engine::GameObject> continueScreen;
  engine::Handle<engine::GameObject> doubleCoinsButton;
  engine::Handle<engine::GameObject> GameExit;
  engine::Handle<engine::GameObject> PauseMenu;
  engine::Handle<engine::GameObject> LoadingScreen;
  engine::Handle<engine::GameObject> Timer;
  engine::Handle<engine::Text> Timer_txt;
  engine::Handle<engine::Text> InstructionText;

  template <class F>
  static void describeFields(F& f) {
    f.add("LevelComplete", &Game_Dialogues::LevelComplete)
        .add("LevelFailed", &Game_Dialogues::LevelFailed)
        .add("continueScreen", &Game_Dialogues::continueScreen)
        .add("doubleCoinsButton", &Game_Dialogues::doubleCoinsButton)
        .add("GameExit", &Game_Dialogues::GameExit)
        .add("PauseMenu", &Game_Dialogues::PauseMenu)
        .add("LoadingScreen", &Game_Dialogues::LoadingScreen)
        .add("Timer", &Game_Dialogues::Timer)
        .add("Timer_txt", &Game_Dialogues::Timer_txt)
        .add("InstructionText", &Game_Dialogues::InstructionText);
  }
};

struct SFX_Objects {
  std::vector<engine::Handle<engine::GameObject>> BGMusicLoops;
  engine::AudioClipPtr LevelCompleteSFX;
  engine::AudioClipPtr LevelFailedSFX;
  engine::Handle<engine::GameObject> CountDown;  // active in the last seconds of a timed level

  template <class F>
  static void describeFields(F& f) {
    f.add("BGMusicLoops", &SFX_Objects::BGMusicLoops)
        .add("LevelCompleteSFX", &SFX_Objects::LevelCompleteSFX)
        .add("LevelFailedSFX", &SFX_Objects::LevelFailedSFX)
        .add("CountDown", &SFX_Objects::CountDown);
  }
};

struct GameOver {
  engine::SpritePtr Icon;
  std::string Reason;

  template <class F>
  static void describeFields(F& f) {
    f.add("Icon", &GameOver::Icon).add("Reason", &GameOver::Reason);
  }
};
