#pragma once
// The level records authored into the gameplay scene's level controller.
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldCodecFwd.h"
#include "platform/data/FieldsFwd.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Widgets.h"

struct ItemSpawner {
  engine::Handle<engine::GameObject> Item;         // overwritten with the chosen car at set-up
  engine::Handle<engine::Transform> SpawnPoint;    // where the car starts, and facing which way

  static void describeFields(engine::Fields<ItemSpawner>& f);
};

struct Objectives_Info {
  engine::Handle<engine::GameObject> FinishPoint;  // optional: the marker and zone of this objective
  std::string Instruction;

  static void describeFields(engine::Fields<Objectives_Info>& f);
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

  static void describeFields(engine::Fields<Reward_Info>& f);
};

// A reward tier: applies when the whole percentage of time left is within MinTime..MaxTime.
struct Reward_Data {
  int MinTime = 1;
  int MaxTime = 100;
  std::vector<Reward_Info> RewardInfo;

  static void describeFields(engine::Fields<Reward_Data>& f);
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

  static void describeFields(engine::Fields<Level_Data>& f);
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

  static void describeFields(engine::Fields<Game_Dialogues>& f);
};

struct SFX_Objects {
  std::vector<engine::Handle<engine::GameObject>> BGMusicLoops;
  engine::AudioClipPtr LevelCompleteSFX;
  engine::AudioClipPtr LevelFailedSFX;
  engine::Handle<engine::GameObject> CountDown;  // active in the last seconds of a timed level

  static void describeFields(engine::Fields<SFX_Objects>& f);
};

struct GameOver {
  engine::SpritePtr Icon;
  std::string Reason;

  static void describeFields(engine::Fields<GameOver>& f);
};
