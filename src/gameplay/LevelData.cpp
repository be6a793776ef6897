/*
 * Pairs the members of each level record with the names they carry in authored data. The records
 * nest: Level_Data holds lists of ItemSpawner, Objectives_Info and Reward_Data, and Reward_Data
 * holds a list of Reward_Info. The level file expansion writes JSON records under these same
 * names, so a name changed here has to change there too.
 */
#include "gameplay/LevelData.h"
#include "platform/data/Fields.h"

// --- authored fields ---------------------------------------------------------

void ItemSpawner::describeFields(engine::Fields<ItemSpawner>& f) {
  // A level file's record gives Item as null and SpawnPoint as a path such as Level_3/Spawn.
  f.add("Item", &ItemSpawner::Item).add("SpawnPoint", &ItemSpawner::SpawnPoint);
}

void Objectives_Info::describeFields(engine::Fields<Objectives_Info>& f) {
  f.add("FinishPoint", &Objectives_Info::FinishPoint).add("Instruction", &Objectives_Info::Instruction);
}

void Reward_Info::describeFields(engine::Fields<Reward_Info>& f) {
  f.add("RewardType", &Reward_Info::RewardType).add("RewardAmount", &Reward_Info::RewardAmount);
}

void Reward_Data::describeFields(engine::Fields<Reward_Data>& f) {
  // Level files may only use bounds from 1 to 100, with MinTime not above MaxTime.
  f.add("MinTime", &Reward_Data::MinTime).add("MaxTime", &Reward_Data::MaxTime).add("RewardInfo", &Reward_Data::RewardInfo);
}

void Level_Data::describeFields(engine::Fields<Level_Data>& f) {
  // fullTimeSeconds() has no entry because it is worked out: Minutes 1 and Seconds 30 give 90.
  f.add("LevelObject", &Level_Data::LevelObject)
      .add("playerCar", &Level_Data::playerCar)
      .add("Objectives", &Level_Data::Objectives)
      .add("isTimeBased", &Level_Data::isTimeBased)
      .add("Minutes", &Level_Data::Minutes)
      .add("Seconds", &Level_Data::Seconds)
      .add("GiveReward", &Level_Data::GiveReward)
      .add("RewardLevels", &Level_Data::RewardLevels);
}

void Game_Dialogues::describeFields(engine::Fields<Game_Dialogues>& f) {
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

void SFX_Objects::describeFields(engine::Fields<SFX_Objects>& f) {
  f.add("BGMusicLoops", &SFX_Objects::BGMusicLoops)
      .add("LevelCompleteSFX", &SFX_Objects::LevelCompleteSFX)
      .add("LevelFailedSFX", &SFX_Objects::LevelFailedSFX)
      .add("CountDown", &SFX_Objects::CountDown);
}

void GameOver::describeFields(engine::Fields<GameOver>& f) {
  f.add("Icon", &GameOver::Icon).add("Reason", &GameOver::Reason);
}
