/*
 * Loads the scene that places the reward prefab under chosen host settings, then checks active
 * flags, scales and log texts as panels are asked for, animated and closed. A test calls start()
 * first, since the controller and the objects looked up by path exist only once the scene has
 * loaded. Requests go through the controller, which picks a panel below the landscape canvas and
 * shows the backdrop with it; a button click goes to the panel, which closes both and logs its
 * messages. The controller instance, the host overrides and the time scale are global, so start()
 * and TearDown() set them anew.
 */
#include <gtest/gtest.h>

#include <optional>

#include "host/HostSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/ui/Widgets.h"
#include "rewards/RewardCanvas.h"
#include "rewards/RewardController.h"
#include "rewards/RewardPanel.h"
#include "support/AssetRoots.h"
#include "support/GameWorld.h"

using engine::GameObject;
using engine::LogCapture;
using gametest::GameWorld;

namespace {

constexpr const char* kCanvas = "RewardController/RewardCanvas_Landscape";

// The defaults describe a host on which panels do show, so start({}) is the ordinary case and a
// test spells out only what differs.
struct Host {
  bool test = false;
  bool rewards = true;
  std::string channel = "oppo";
};

class RewardPanelTest : public ::testing::Test {
 protected:
  // The time scale outlives the world, so a test that paused the game would otherwise leave the
  // next one paused.
  void TearDown() override {
    g_.reset();
    engine::Time::setTimeScale(1.0f);
  }
  // The scene that places the prefab, with the bridge as `host` sets it.
  void start(const Host& host) {
    g_.reset();
    // "lang" is stored, as the advisory scene leaves it, so the panels' texts ask the bridge nothing.
    g_ = std::make_unique<GameWorld>(engine::PrefEntries{{"lang", engine::PrefValue(std::string("en"))}});
    // All three are written on each start, so no case inherits a value from the one before it.
    HostSettings::overrides().testMode = host.test;
    HostSettings::overrides().rewards = host.rewards;
    HostSettings::overrides().channel = host.channel;
    ASSERT_TRUE(g_->world.loadSceneNow("RewardScene"));
    // One frame lets the scene's objects finish starting before a test touches the controller.
    g_->world.frame(GameWorld::kFrame);
  }
  // Valid only after start(), as it dereferences the instance the scene created.
  RewardController& controller() { return *RewardController::Instance; }
  GameObject& at(const std::string& rest) { return g_->object(std::string(kCanvas) + "/" + rest); }
  RewardPanel& panel(const std::string& name) { return *at(name).GetComponent<RewardPanel>(); }
  void frame() { g_->world.frame(GameWorld::kFrame); }

  gametest::ScopedAssetRoots roots_{{CARPARK_FIXTURE_DIR "/rewards"}};
  std::unique_ptr<GameWorld> g_;
};

}  // namespace

TEST_F(RewardPanelTest, ARequestShowsItsPanelOnlyWhenVideosAreOfferedAndNotForVivosState1) {
  struct Case {
    const char* what;
    Host host;
    int state;
    // No name and an empty name are different requests: nullopt only sends the state, while ""
    // takes the panel route, opens the icon and then matches no panel.
    std::optional<std::string> panel;
    const char* shown;  // the panel that pops in; nullptr: none
    std::vector<std::string> log;
  } cases[] = {
      {"vivo, state 1", {false, true, "vivo"}, 1, "VideoRewardPanel", nullptr, {"getChannel：vivo", "changeState1"}},
      {"vivo, state 2", {false, true, "vivo"}, 2, "DoubleRewardPanel", "DoubleRewardPanel",
       {"getChannel：vivo", "openNativeIcon"}},
      {"oppo, state 1", {false, true, "oppo"}, 1, "VideoRewardPanel", "VideoRewardPanel",
       {"getChannel：oppo", "openNativeIcon"}},
      {"videos not offered", {false, false, "oppo"}, 3, "VideoRewardPanel", nullptr, {"changeState3"}},
      {"test mode", {true, true, "oppo"}, 3, "VideoRewardPanel", nullptr, {"changeState3"}},
      {"no panel named", {false, true, "oppo"}, 5, std::nullopt, nullptr, {"changeState5"}},
      {"a name no panel has", {false, true, "oppo"}, 5, "Nope", nullptr, {"getChannel：oppo", "openNativeIcon"}},
      {"an empty name", {false, true, "oppo"}, 5, "", nullptr, {"getChannel：oppo", "openNativeIcon"}},
  };
  // The expected logs show the order of decisions. Without an offer or a panel name, only
  // changeState and the number are sent. Otherwise the channel is read; vivo with state 1 falls
  // back to changeState1, and the remaining cases open the icon and look the panel up by name.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(c.host);
    // Test mode wins over the offer: rewards true with test true gives isReward false.
    EXPECT_EQ(controller().isReward, c.host.rewards && !c.host.test);
    EXPECT_FALSE(at("RewardPanel").activeSelf());
    // Capturing starts after the scene has loaded, so start-up messages stay out of the exact
    // comparison below.
    LogCapture log;
    controller().ChangeThePanelState(c.state, c.panel);
    frame();
    EXPECT_EQ(log.texts(), c.log);
    for (const char* name : {"VideoRewardPanel", "DoubleRewardPanel"})
      EXPECT_EQ(at(name).activeSelf(), c.shown && std::string(c.shown) == name) << name;
    EXPECT_EQ(at("RewardPanel").activeSelf(), c.shown != nullptr) << "the backdrop comes with a panel";
    EXPECT_FALSE(g_->object("RewardController/RewardCanvas_Portrait").activeSelf());
  }
}

TEST_F(RewardPanelTest, APanelPopsInFifteenStepsUpAndFiveDownWhileTheGameIsPaused) {
  start({});
  // With game time at a standstill, only an animation that ignores the time scale can move the
  // panel.
  engine::Time::setTimeScale(0.0f);
  controller().ChangeThePanelState(2, "VideoRewardPanel");
  engine::Transform& t = at("VideoRewardPanel").transform();
  // The small starting scale is set within the request itself, before a frame has run.
  EXPECT_FLOAT_EQ(t.localScale().x, 0.1f);
  int up = 0, down = 0;
  float top = 0;
  // Sixty frames are far more than the twenty that move, so an animation that ran on would push
  // the counts too high.
  for (int i = 0; i < 60; ++i) {
    float before = t.localScale().x;
    frame();
    float now = t.localScale().x;
    if (now > before) ++up;
    if (now < before) ++down;
    top = std::max(top, now);
  }
  EXPECT_EQ(up, 15);
  EXPECT_EQ(down, 5);
  // Fifteen steps from 0.1 to 1.225 average 0.075 each; five steps back to 0.975 average 0.05. The
  // panel therefore rests slightly below full size.
  EXPECT_NEAR(top, 1.225f, 1e-5);
  EXPECT_NEAR(t.localScale().x, 0.975f, 1e-5);
  EXPECT_FLOAT_EQ(t.localScale().y, t.localScale().x);
  EXPECT_FLOAT_EQ(t.localScale().z, 1.0f);
}

TEST_F(RewardPanelTest, TheCloseButtonShowsAfterThreeSecondsOfRealTimeWhilePausedAndGrowsInNineSteps) {
  start({});
  engine::Time::setTimeScale(0.0f);
  controller().ChangeThePanelState(2, "VideoRewardPanel");
  GameObject& close = at("VideoRewardPanel/CloseBtn");
  EXPECT_FALSE(close.activeSelf());
  float waited = 0;
  // The five-second limit ends the loop if the button stays hidden, and the checks below then fail
  // instead of hanging.
  while (!close.activeSelf() && waited < 5.0f) {
    frame();
    waited += GameWorld::kFrame;
  }
  EXPECT_NEAR(waited, 3.0f, 2 * GameWorld::kFrame);
  ASSERT_TRUE(close.activeSelf());
  // Counting begins after the frame that showed the button, so growth within that frame is not
  // included.
  int steps = 0;
  for (int i = 0; i < 30; ++i) {
    float before = close.transform().localScale().x;
    frame();
    if (close.transform().localScale().x > before) ++steps;
  }
  EXPECT_EQ(steps, 9);
  // Adding up float steps can land a hair above 1, so the end is checked as a narrow range.
  EXPECT_GE(close.transform().localScale().x, 1.0f);
  EXPECT_LT(close.transform().localScale().x, 1.00001f);
}

TEST_F(RewardPanelTest, WithoutTheAnimationPanelAndCloseButtonAppearAtOnceAtTheirScale) {
  start({});
  controller().isShowAni = false;
  controller().isDelayShows = false;
  // A scale the animation would overwrite: it starts from 0.1 and settles at 0.975, so 0.5
  // survives only if it did not run.
  at("VideoRewardPanel").transform().setLocalScale({0.5f, 0.5f, 1.0f});
  controller().ChangeThePanelState(2, "VideoRewardPanel");
  // Checked before a frame has passed, so both must have appeared within the call.
  EXPECT_TRUE(at("VideoRewardPanel").activeSelf());
  EXPECT_TRUE(at("VideoRewardPanel/CloseBtn").activeSelf());
  frame();
  EXPECT_FLOAT_EQ(at("VideoRewardPanel").transform().localScale().x, 0.5f);
}

TEST_F(RewardPanelTest, ThePanelsButtonsCloseItAndSendWhatThePanelSays) {
  struct Case {
    const char* what;
    bool test;
    int state;
    bool changeState;
    const char* button;
    // The whole log in order. For the double button with state 2, the state and the icon's closing
    // come first, then the video request, the reward text and its number. The test-mode rows close
    // no icon.
    std::vector<std::string> log;
  } cases[] = {
      {"close", false, 4, true, "CloseBtn", {"changeState4", "closeNativeIcon"}},
      {"close, no state", false, 4, false, "CloseBtn", {"closeNativeIcon"}},
      {"get, state 1, test mode", true, 1, false, "GetBtn", {"openVideo", "领取奖励", "111"}},
      {"get, state 3, test mode", true, 3, false, "GetBtn", {"openVideo", "领取奖励"}},
      {"double, state 2", false, 2, true, "DoubleBtn", {"changeState2", "closeNativeIcon", "openVideo", "领取双倍奖励", "222"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start({c.test, true, "oppo"});
    RewardPanel& p = panel("DoubleRewardPanel");
    // Set directly rather than through the controller, so each row can pair a state with either
    // flag.
    p.panelState = c.state;
    p.isChangeState = c.changeState;
    controller().isDelayShows = false;
    controller().isShowAni = false;
    // Shown by hand because in test mode a request would open no panel, and two rows click a
    // button in that mode.
    at("RewardPanel").SetActive(true);
    at("DoubleRewardPanel").SetActive(true);
    LogCapture log;
    // The click is handled at once; the log and both active flags are read without running a
    // frame.
    at(std::string("DoubleRewardPanel/") + c.button).GetComponent<engine::Button>()->click();
    EXPECT_EQ(log.texts(), c.log);
    EXPECT_FALSE(at("DoubleRewardPanel").activeSelf());
    EXPECT_FALSE(at("RewardPanel").activeSelf());
  }
}

TEST_F(RewardPanelTest, TheControllerSurvivesSceneLoadsAndAMissingCanvasIsNamed) {
  start({});
  // The load is only requested here and takes place in the frame that follows.
  g_->world.requestLoad("Other");
  frame();
  ASSERT_TRUE(RewardController::Instance);
  EXPECT_TRUE(RewardController::Instance->gameObject().isPersistent());

  LogCapture log;
  GameObject& bare = GameObject::Create("BareController");
  // This object has no canvas below it, and the first controller is still alive, so the test
  // covers both the take-over and the failed lookup.
  RewardController& c = bare.AddComponent<RewardController>();
  EXPECT_EQ(RewardController::Instance.get(), &c) << "the latest one takes over";
  frame();
  EXPECT_EQ(log.count("未找到指定 Canvas "), 1);
  EXPECT_FALSE(c.currentCanvas);
}
