// Invocations, routines and waits against game and real time, and the
// progress of a background scene load.
#include <gtest/gtest.h>

#include <chrono>

#include <cmath>
#include <thread>

#include "CoreTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

using namespace engine;

namespace {

// Writes the game time of each call through a pointer, so a test can send the ticks to a vector
// that outlives the component.
class Ticker : public Component {
 public:
  std::vector<float> ticks;
  std::vector<float>* sink = &ticks;
  void Tick() { sink->push_back(Time::time()); }
  const InvokeTable* invokeTable() const override {
    static const auto table = InvokeTable::of<Ticker>({{"Tick", &Ticker::Tick}});
    return &table;
  }
};

// Both routines note the unscaled clock, even the one that waits in game time, so that a pause
// shows up in the number and the two can be compared. A value of -1 means the wait hasn't ended.
class Waiter : public Component {
 public:
  float resumedGame = -1, resumedReal = -1;
  bool finished = false;
  Routine waitGame(float s) {
    co_await WaitForSeconds(s);
    resumedGame = Time::unscaledTime();
    finished = true;
  }
  Routine waitReal(float s) {
    co_await WaitForSecondsRealtime(s);
    resumedReal = Time::unscaledTime();
    finished = true;
  }
};

constexpr float kStep = 1.0f / 60.0f;

}  // namespace

TEST(Invocations, RepeatingFromZeroFiresAtOnceThenEverySecondUntilCancelled) {
  World world;
  auto& t = GameObject::Create("t").AddComponent<Ticker>();
  t.InvokeRepeating("Tick", 0.0f, 1.0f);
  EXPECT_TRUE(t.ticks.empty());  // never inside the call
  EXPECT_TRUE(t.IsInvoking("Tick"));
  // In 3.5 s the ticks fall at about 0, 1, 2 and 3 s, which makes four; the next would be due at 4
  // s.
  world.runSeconds(3.5f, kStep);
  ASSERT_EQ(t.ticks.size(), 4u);
  EXPECT_NEAR(t.ticks[0], kStep, 1e-4);  // the first invocation pass
  // Tick i has to land in the first frame that reaches i seconds, so it may be late by less than
  // one step. The first tick came at 1/60 s, yet the second is still due at 1 s: lateness doesn't
  // add up.
  for (size_t i = 1; i < t.ticks.size(); ++i) {
    EXPECT_GE(t.ticks[i], float(i) - 1e-4) << i;
    EXPECT_LT(t.ticks[i], float(i) + kStep) << i;
  }
  t.CancelInvoke();
  EXPECT_FALSE(t.IsInvoking("Tick"));
  world.runSeconds(2.0f, kStep);
  EXPECT_EQ(t.ticks.size(), 4u);
}

TEST(Invocations, StandStillAtTimeScaleZeroAndDieWithTheirComponent) {
  World world;
  GameObject& g = GameObject::Create("t");
  auto& t = g.AddComponent<Ticker>();
  t.Invoke("Tick", 0.5f);
  Time::setTimeScale(0.0f);
  // Two real seconds pass, but at scale 0 none of the 0.5 s delay is used up; the 0.6 s run
  // afterwards is what makes it fire.
  world.runSeconds(2.0f, kStep);
  EXPECT_TRUE(t.ticks.empty());
  Time::setTimeScale(1.0f);
  world.runSeconds(0.6f, kStep);
  EXPECT_EQ(t.ticks.size(), 1u);

  // This vector belongs to the test, so it can still be read once the component is gone.
  std::vector<float> afterDestroy;
  t.sink = &afterDestroy;
  t.InvokeRepeating("Tick", 0.1f, 0.1f);
  // 0.15 s holds the tick at 0.1 s but not the one at 0.2 s.
  world.runSeconds(0.15f, kStep);
  ASSERT_EQ(afterDestroy.size(), 1u);
  GameObject::Destroy(&g);
  // About ten more ticks would fit in this second if the repeat survived its object.
  world.runSeconds(1.0f, kStep);
  EXPECT_EQ(afterDestroy.size(), 1u);
}

TEST(Invocations, UnknownMethodNamesAreReported) {
  World world;
  auto& t = GameObject::Create("t").AddComponent<Ticker>();
  LogCapture log;
  t.Invoke("Nope", 0.0f);
  EXPECT_TRUE(log.contains("Trying to Invoke method: Ticker.Nope couldn't be called."));
  // A name that isn't in the table is logged and nothing is queued for it.
  EXPECT_FALSE(t.IsInvoking());
}

TEST(Routines, GameTimeWaitsFreezeAtTimeScaleZeroRealTimeWaitsDoNot) {
  struct Case {
    bool realTime;
    float expectedResume;
  };
  // Both waits last 1 s and begin at the pause. The game-time wait sits out the 2 paused seconds
  // and then needs 1 more, so it resumes at 3 s of real time; the real-time wait ends during the
  // pause, at 1 s.
  for (Case c : {Case{false, 3.0f}, Case{true, 1.0f}}) {
    World world;
    auto& w = GameObject::Create("w").AddComponent<Waiter>();
    Time::setTimeScale(0.0f);
    w.StartCoroutine(c.realTime ? w.waitReal(1.0f) : w.waitGame(1.0f));
    world.runSeconds(2.0f, kStep);  // paused for two real seconds
    Time::setTimeScale(1.0f);
    world.runSeconds(2.0f, kStep);
    ASSERT_TRUE(w.finished) << c.realTime;
    float resumed = c.realTime ? w.resumedReal : w.resumedGame;
    EXPECT_NEAR(resumed, c.expectedResume, 2 * kStep) << c.realTime;
  }
}

TEST(Routines, StopWhenTheirObjectIsDeactivatedAndDoNotResumeLater) {
  World world;
  GameObject& g = GameObject::Create("w");
  auto& w = g.AddComponent<Waiter>();
  w.StartCoroutine(w.waitGame(0.5f));
  world.runSeconds(0.2f, kStep);
  // The wait is 0.2 s into its 0.5 s here. Switching the object off and on between two frames is
  // enough to end the routine, and the 1 s that follows would have been ample for it to finish.
  g.SetActive(false);
  g.SetActive(true);
  world.runSeconds(1.0f, kStep);
  EXPECT_FALSE(w.finished);

  // A disabled component keeps its routines; only the object's activity counts.
  w.StartCoroutine(w.waitGame(0.5f));
  w.setEnabled(false);
  world.runSeconds(1.0f, kStep);
  EXPECT_TRUE(w.finished);
}

TEST(Routines, StopCoroutineStopsOnlyThatRoutine) {
  World world;
  auto& w = GameObject::Create("w").AddComponent<Waiter>();
  RoutineId first = w.StartCoroutine(w.waitGame(0.5f));
  w.StopCoroutine(first);
  world.runSeconds(1.0f, kStep);
  EXPECT_FALSE(w.finished);
  // A routine started on the same component after the stop runs to its end, so stopping goes by id
  // and doesn't block the component.
  w.StartCoroutine(w.waitReal(0.5f));
  world.runSeconds(1.0f, kStep);
  EXPECT_TRUE(w.finished);
}

TEST(Scenes, AsyncLoadReportsPreparedThenDone) {
  coretest::FixtureWorld fx;
  fx.world->loadSceneNow("First");
  auto op = SceneManager::LoadSceneAsync("Second");
  // Holds the switch back, so that the prepared state at 0.9 can be seen as a state of its own.
  op->allowSceneActivation = false;
  // The file is read on another thread: on a loaded machine that can take
  // far more than a few thousand frames, so wait on the clock, not a count.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Frames keep running while the file is read, and the short sleep leaves the reading thread some
  // processor time. If the time limit ends the loop, the check on 0.9 below fails.
  while (op->progress() < 0.9f && std::chrono::steady_clock::now() < giveUp) {
    fx.world->frame(kStep);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  fx.world->frame(kStep);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "First");  // held at 0.9 until allowed

  struct Awaiter : Component {
    std::shared_ptr<AsyncOperation> op;
    bool resumed = false;
    Routine wait() {
      co_await WaitForOperation(op);
      resumed = true;
    }
  };
  // The awaiting routine must outlive the switch. On an object of the first scene it would be
  // destroyed along with it and could never resume.
  GameObject& keeper = GameObject::Create("keeper");
  GameObject::DontDestroyOnLoad(keeper);
  auto& a = keeper.AddComponent<Awaiter>();
  a.op = op;
  a.StartCoroutine(a.wait());
  op->allowSceneActivation = true;
  fx.world->frame(kStep);
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
  // The operation is done after the previous frame; the routine waiting on it is given one more
  // frame to notice.
  fx.world->frame(kStep);
  EXPECT_TRUE(a.resumed);
}

TEST(Scenes, LoadTimeInitializerRunsOnceAfterTheFirstSceneWokeBeforeAnyStart) {
  coretest::FixtureWorld fx;
  int runs = 0;
  fx.world->setLoadTimeInitializer([&] {
    ++runs;
    coretest::journal().push_back("initializer");
  });
  // The journal isn't emptied between the two loads, so one list holds the whole order. Loading
  // "Second" is there to show that the initializer doesn't run again.
  fx.world->loadSceneNow("First");
  fx.world->frame(kStep);
  fx.world->loadSceneNow("Second");
  auto& j = coretest::journal();
  EXPECT_EQ(runs, 1);
  auto init = std::find(j.begin(), j.end(), "initializer");
  EXPECT_LT(std::find(j.begin(), j.end(), "B.OnEnable"), init);
  EXPECT_LT(init, std::find(j.begin(), j.end(), "A.Start"));
}
