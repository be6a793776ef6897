/*
 * Runs a test world frame by frame, feeds it input through the static engine::Input, and reads the
 * outcome from the preference store, the open question and the world's object list. clickOn works
 * a button through that same mouse input, so the Delete key and the answer both take effect by way
 * of frames. Preferences and SaveData live outside the world, so the wipe test clears them itself
 * at the end of each round.
 */
#include <gtest/gtest.h>

#include "BridgeFixture.h"
#include "persistence/SaveData.h"
#include "host/WipeQuestion.h"
#include "platform/core/Input.h"
#include "platform/core/Screen.h"
#include "platform/ui/UiSystem.h"

// Presses the mouse on the middle of an object's place on the screen.
void clickOn(engine::World& world, const std::string& name) {
  engine::GameObject* target = nullptr;
  for (auto& o : world.objects())
    if (o->name() == name && o->activeInHierarchy() && !o->isDestroyPending()) target = o.get();
  // A failed ASSERT leaves only this helper: the calling test goes on, without the click.
  ASSERT_NE(target, nullptr) << name;
  auto rect = world.system<engine::UiSystem>().screenRect(*target);
  ASSERT_TRUE(rect) << name << " is not on screen";
  engine::Input::setMousePosition({rect->x + rect->width / 2, rect->y + rect->height / 2});
  // Press and release each get a frame of their own; set and cleared within one frame, the press
  // would never be seen.
  engine::Input::setMouseButton(0, true);
  world.frame(1.0f / 60);
  engine::Input::setMouseButton(0, false);
  world.frame(1.0f / 60);
}

// The Delete key asks first: one stray key on a desktop keyboard must not
// lose all progress. Only the question's Yes wipes; No and Esc keep it all.
TEST_F(BridgeTest, DeleteKeyAsksFirstAndOnlyYesWipesTheStoreButNotWhatIsInMemory) {
  enum class Answer { Yes, No, Escape };
  for (Answer answer : {Answer::Yes, Answer::No, Answer::Escape}) {
    // The reset comes first because assigning alone would build the new world while the old one
    // still stands.
    world_.reset();  // a fresh world for each answer
    world_ = std::make_unique<engine::World>();
    engine::Screen::setSize(1280, 720);
    engine::PlayerPrefs::SetString("SaveData", R"({"Coins":50})");
    engine::PlayerPrefs::SetString("lang", "en");
    engine::PlayerPrefs::SetInt("music", 1);
    engine::PlayerPrefs::Save();
    SaveData::Load();
    makeBridge(BridgePath::TestMode);
    world_->frame(1.0f / 60);
    // SaveData, lang and music: the bridge's first frame has added no entry of its own.
    ASSERT_EQ(store_->entries().size(), 3u);

    engine::Input::press(engine::Key::Delete);
    world_->frame(1.0f / 60);
    engine::Input::release(engine::Key::Delete);
    world_->frame(1.0f / 60);
    EXPECT_TRUE(WipeQuestion::isOpen());
    EXPECT_EQ(store_->entries().size(), 3u) << "nothing is wiped before the answer";

    if (answer == Answer::Yes) clickOn(*world_, "YesButton");
    if (answer == Answer::No) clickOn(*world_, "NoButton");
    if (answer == Answer::Escape) {
      engine::Input::press(engine::Key::Escape);
      world_->frame(1.0f / 60);
      engine::Input::release(engine::Key::Escape);
    }
    world_->frame(1.0f / 60);
    EXPECT_FALSE(WipeQuestion::isOpen());
    EXPECT_EQ(store_->entries().empty(), answer == Answer::Yes) << int(answer);
    EXPECT_EQ(engine::PlayerPrefs::HasKey("lang"), answer != Answer::Yes);
    // The loaded object keeps its 50 coins even after Yes, so it has to be dropped before the next
    // round loads again.
    EXPECT_EQ(SaveData::Instance().Coins, 50);
    SaveData::clearInstance();
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Save();
  }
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
