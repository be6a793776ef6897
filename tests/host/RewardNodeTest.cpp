#include <gtest/gtest.h>

#include "BridgeFixture.h"
#include "persistence/SaveData.h"
#include "platform/core/Input.h"

TEST_F(BridgeTest, DeleteKeyWipesTheStoreButNotWhatIsInMemory) {
  engine::PlayerPrefs::SetString("SaveData", R"({"Coins":50})");
  engine::PlayerPrefs::SetString("lang", "en");
  engine::PlayerPrefs::SetInt("music", 1);
  engine::PlayerPrefs::Save();
  SaveData::Load();
  makeBridge(BridgePath::TestMode);
  world_->frame(1.0f / 60);
  ASSERT_EQ(store_->entries().size(), 3u);

  engine::Input::press(engine::Key::Delete);
  world_->frame(1.0f / 60);
  engine::Input::release(engine::Key::Delete);
  world_->frame(1.0f / 60);
  EXPECT_TRUE(store_->entries().empty()) << "the wipe is flushed to the store";
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("lang"));
  EXPECT_EQ(SaveData::Instance().Coins, 50);
  SaveData::clearInstance();
}

TEST_F(BridgeTest, OneReceiverSurvivesSceneLoadsAndALaterOneStepsAside) {
  Constant& first = makeBridge(BridgePath::TestMode, "Bridge");
  world_->frame(1.0f / 60);
  EXPECT_TRUE(first.gameObject().isPersistent());

  makeBridge(BridgePath::TestMode, "Bridge");  // as a scene loaded again would bring
  world_->frame(1.0f / 60);
  world_->frame(1.0f / 60);
  int receivers = 0;
  for (auto& o : world_->objects()) receivers += o->GetComponent<RewardNode>() != nullptr;
  EXPECT_EQ(receivers, 1);
  EXPECT_EQ(Constant::instance.get(), &first);
}
