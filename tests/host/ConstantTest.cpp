/*
 * Pins down the bridge's three paths: what an operation logs, whether it reaches Java, what the
 * queries answer and when a video is paid for. One table of operations drives the parameterised
 * suite, and separate tests cover callbacks, messages, the registered instance and overrides.
 * Messages posted from the Java side wait in a queue, so a test runs a frame before checking their
 * effect. Most log checks compare the full list of lines, which makes wording and order part of
 * the contract.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "BridgeFixture.h"
#include "platform/core/Log.h"

using engine::JavaArg;
using engine::LogCapture;

namespace {

struct Operation {
  const char* name;
  std::function<void(Constant&)> run;
  std::string logLine;           // what every path but test mode writes
  bool loggedInTestMode;
  std::vector<JavaArg> javaArgs;  // passed to the Java method of the same name
};

// The log lines show the values a fresh bridge holds: True, xiaomi, 8 and 0. On the Java path a
// getter logs its field before asking and then caches the answer, so a second getChannel entry
// would log the fake's answer instead of xiaomi.
const std::vector<Operation>& operations() {
  static const std::vector<Operation> ops = {
      {"getReward", [](Constant& c) { c.getReward(); }, "getReward：True", true, {}},
      {"getChannel", [](Constant& c) { c.getChannel(); }, "getChannel：xiaomi", true, {}},
      {"getAge", [](Constant& c) { c.getAge(); }, "getAge：8", true, {}},
      {"getStatus", [](Constant& c) { c.getStatus(); }, "getStatus0", true, {}},
      {"getAdProj", [](Constant& c) { c.getAdProj(); }, "getAdProjTrue", true, {}},
      {"getPlan", [](Constant& c) { c.getPlan(); }, "getPlan0", true, {}},
      {"changeState", [](Constant& c) { c.changeState(3); }, "changeState3", true, {3}},
      {"showTip", [](Constant& c) { c.showTip("关卡未解锁"); }, "showTip：关卡未解锁", false, {std::string("关卡未解锁")}},
      {"openVideo", [](Constant& c) { c.openVideo([] {}); }, "openVideo", true, {}},
      {"exit", [](Constant& c) { c.exit(); }, "exit", true, {}},
      {"moreGame", [](Constant& c) { c.moreGame(); }, "moreGame", true, {}},
      {"clickAge", [](Constant& c) { c.clickAge(); }, "clickAge", true, {}},
      {"clickYS", [](Constant& c) { c.clickYS(); }, "clickYS", false, {}},
      {"wuchu", [](Constant& c) { c.wuchu(); }, "wuchu", false, {}},
      {"openNativeIcon", [](Constant& c) { c.openNativeIcon(); }, "openNativeIcon", false, {}},
      {"closeNativeIcon", [](Constant& c) { c.closeNativeIcon(); }, "closeNativeIcon", false, {}},
  };
  return ops;
}

}  // namespace

// WithParamInterface is mixed in because BridgeTest already derives from ::testing::Test. Each
// path gets its own SetUp and TearDown.
class BridgeByPath : public BridgeTest, public ::testing::WithParamInterface<BridgePath> {};

TEST_P(BridgeByPath, EachOperationLogsAndReachesJavaOnlyOnTheJavaPath) {
  BridgePath path = GetParam();
  Constant& bridge = makeBridge(path);
  for (const Operation& op : operations()) {
    // A new capture per operation starts empty, which also keeps out lines written while the
    // bridge was made, such as "Constant Start".
    LogCapture log;
    size_t callsBefore = activity_ ? activity_->calls.size() : 0;
    op.run(bridge);
    // In test mode showTip, clickYS, wuchu and the two native icon calls stay silent, while exit
    // writes two lines: its own, then the quit request.
    bool logged = path != BridgePath::TestMode || op.loggedInTestMode;
    std::vector<std::string> expected;
    if (logged) expected.push_back(op.logLine);
    if (path == BridgePath::TestMode && std::string(op.name) == "exit") expected.push_back("Application quit requested");
    EXPECT_EQ(log.texts(), expected) << op.name;
    if (path == BridgePath::JavaSide) {
      // ASSERT rather than EXPECT, because calls.back() below needs at least one recorded call.
      ASSERT_EQ(activity_->calls.size(), callsBefore + 1) << op.name;
      EXPECT_EQ(activity_->calls.back().method, op.name);
      EXPECT_EQ(activity_->calls.back().args, op.javaArgs) << op.name;
    }
  }
  EXPECT_EQ(engine::Application::isQuitRequested(), path == BridgePath::TestMode) << "exit quits only in test mode";
  if (path == BridgePath::JavaSide) {
    // Sixteen operations make sixteen fetches; a bridge that held on to its activity would fetch
    // it once.
    EXPECT_EQ(activityFetches_, int(operations().size())) << "fetched afresh per call";
  }
}

// The path name becomes the test's suffix, so it has to be unique and hold only letters, digits or
// underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Paths, BridgeByPath,
                         ::testing::Values(BridgePath::TestMode, BridgePath::OtherPlatform, BridgePath::JavaSide),
                         [](const auto& info) { return std::string(pathName(info.param)); });

TEST_F(BridgeTest, QueriesAnswerPerPath) {
  struct Answers {
    bool reward, adProj;
    std::string channel;
    int age, status, plan;
  };
  auto ask = [](Constant& c) {
    return Answers{c.getReward(), c.getAdProj(), c.getChannel(), c.getAge(), c.getStatus(), c.getPlan()};
  };

  Constant& test = makeBridge(BridgePath::TestMode, "Test");
  // The fields get values unlike the test-mode answers, so an answer read from a field would show
  // up.
  test.bReward = test.bAdProj = true;
  test.sChannel = "oppo";
  test.nAge = 12;
  test.nStatus = test.nPlan = 4;
  Answers a = ask(test);
  EXPECT_FALSE(a.reward);
  EXPECT_FALSE(a.adProj);
  EXPECT_EQ(a.channel, "none");
  EXPECT_EQ(a.age, 18);
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(a.plan, 0);
  EXPECT_EQ(test.sChannel, "oppo") << "test mode leaves the fields alone";
  EXPECT_EQ(test.nAge, 12);

  Constant& other = makeBridge(BridgePath::OtherPlatform, "Other");
  a = ask(other);
  EXPECT_TRUE(a.reward);
  EXPECT_TRUE(a.adProj);
  EXPECT_EQ(a.channel, "xiaomi");
  EXPECT_EQ(a.age, 8);
  EXPECT_EQ(a.status, 0);
  EXPECT_EQ(a.plan, 0);

  // Made last on purpose: the provider it installs would move the OtherPlatform bridge to the Java
  // path as well.
  Constant& java = makeBridge(BridgePath::JavaSide, "Java");
  activity_->boolAnswer = false;
  // All three integer queries get this one answer, which is why nStatus also ends up as 16.
  activity_->intAnswer = 16;
  activity_->stringAnswer = "vivo";
  a = ask(java);
  EXPECT_FALSE(a.reward);
  EXPECT_EQ(a.channel, "vivo");
  EXPECT_EQ(a.age, 16);
  EXPECT_EQ(java.sChannel, "vivo") << "Java answers are cached in the fields";
  EXPECT_FALSE(java.bReward);
  EXPECT_EQ(java.nStatus, 16);
  LogCapture log;
  java.getChannel();
  EXPECT_TRUE(log.contains("getChannel：vivo")) << "the log shows the cached answer before asking again";
}

TEST_F(BridgeTest, TheGamesMethodTableIsWhatTheJavaSideDeclares) {
  std::set<std::pair<std::string, std::string>> declared, ours;
  for (const auto& d : FakeActivity::javaDeclarations()) declared.insert(FakeActivity::jniOf(d));
  for (const HostMethod& m : host_methods::all) ours.emplace(m.name, m.signature);
  EXPECT_EQ(ours, declared);
  // Equality alone would hold if both sets lacked the same method; the count catches that.
  EXPECT_EQ(ours.size(), 16u);
}

TEST_F(BridgeTest, AFailedJavaCallReachesTheCallerAfterItsLogLine) {
  Constant& bridge = makeBridge(BridgePath::OtherPlatform);
  // The path is chosen at each call, so a provider installed after the bridge was made already
  // applies. This one returns a null activity, and the resulting error has to pass through getAge
  // uncaught.
  engine::JavaHost::setActivityProvider([] { return std::shared_ptr<engine::JavaActivity>(); });
  LogCapture log;
  EXPECT_THROW(bridge.getAge(), engine::JavaCallError);
  EXPECT_EQ(log.texts(), std::vector<std::string>{"getAge：8"});
}

TEST_F(BridgeTest, TestModeVideoPaysBeforeOpenVideoReturns) {
  Constant& bridge = makeBridge(BridgePath::TestMode);
  std::vector<std::string> order;
  // The callback runs inside openVideo, so whatever it touches has to be ready before the call.
  bridge.openVideo([&] { order.push_back("paid"); });
  order.push_back("returned");
  EXPECT_EQ(order, (std::vector<std::string>{"paid", "returned"}));
}

TEST_F(BridgeTest, OnlyTheLatestVideoRequestIsPaidAndEachReportPaysIt) {
  Constant& bridge = makeBridge(BridgePath::JavaSide);
  int first = 0, second = 0;
  bridge.openVideo([&] { ++first; });
  // The second request replaces the first callback, so first stays 0. Paying does not use the
  // callback up: two reports take second from 0 to 1 to 2.
  bridge.openVideo([&] { ++second; });
  EXPECT_EQ(first + second, 0) << "nothing is paid before the Java side reports";

  engine::LogCapture log;
  engine::JavaHost::postMessage("Bridge", "RewardSuccess");
  EXPECT_EQ(second, 0) << "messages are handed over on the main thread's frame";
  world_->frame(1.0f / 60);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(log.contains("RewardSuccess"));

  engine::JavaHost::postMessage("Bridge", "RewardSuccess");
  world_->frame(1.0f / 60);
  EXPECT_EQ(second, 2);
}

TEST_F(BridgeTest, AMessageForAMissingReceiverIsLoggedNotFatal) {
  makeBridge(BridgePath::JavaSide);
  engine::LogCapture log;
  // One message names no existing object, the other no existing method on a real one; each adds
  // one error line.
  engine::JavaHost::postMessage("NoSuchObject", "RewardSuccess");
  engine::JavaHost::postMessage("Bridge", "NoSuchMethod");
  world_->frame(1.0f / 60);
  int errors = 0;
  for (auto& l : log.lines()) errors += l.level == engine::LogLevel::Error;
  EXPECT_EQ(errors, 2);
}

TEST_F(BridgeTest, FirstLiveBridgeIsTheRegisteredOne) {
  engine::LogCapture log;
  Constant& first = makeBridge(BridgePath::TestMode, "First");
  Constant& second = makeBridge(BridgePath::TestMode, "Second");
  EXPECT_EQ(log.count("Constant Start"), 2);
  EXPECT_EQ(Constant::instance.get(), &first);
  (void)second;
  // Second is still alive when First goes, but it is not promoted: instance becomes null until
  // another bridge wakes, here Third.
  engine::GameObject::Destroy(&first.gameObject());
  world_->frame(1.0f / 60);
  EXPECT_EQ(Constant::instance.get(), nullptr);
  Constant& third = makeBridge(BridgePath::TestMode, "Third");
  EXPECT_EQ(Constant::instance.get(), &third);
}

TEST_F(BridgeTest, CommandLineSettingsOverrideTheAuthoredValuesAtWake) {
  // The overrides must be in place before AddComponent, which is when they are read. makeBridge
  // would not do here, as it assigns isTest afterwards and would hide the testMode override.
  HostSettings::overrides().testMode = false;
  HostSettings::overrides().channel = "hwedu";
  HostSettings::overrides().age = 16;
  HostSettings::overrides().rewards = false;
  engine::GameObject& g = engine::GameObject::Create("Bridge");
  Constant& c = g.AddComponent<Constant>();
  EXPECT_FALSE(c.isTest);
  EXPECT_EQ(c.getChannel(), "hwedu");
  EXPECT_EQ(c.getAge(), 16);
  EXPECT_FALSE(c.getReward());
}
