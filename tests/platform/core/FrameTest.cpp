// The frame contract: callback order, start after wake, destroy at the end of
// the frame, scene switches after the requesting callback, the time cap.
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

using namespace engine;
using coretest::journal;
using coretest::Recorder;

namespace {

// Hands the entries over and leaves the journal empty, so each check sees just what was written
// since the previous take().
std::vector<std::string> take() { return std::exchange(journal(), {}); }

// Starts a routine and an invocation from Start, to place passes 5 and 6.
class Sequencer : public Recorder {
 public:
  // Hides Recorder's Start, so it has to write its own entry. The two notes around Invoke show
  // that a zero delay still doesn't call Ping inside the call, whereas StartCoroutine runs the
  // routine at once up to its first co_await.
  void Start() override {
    note("Start");
    Invoke("Ping", 0.0f);
    note("after Invoke");
    StartCoroutine(steps());
  }
  // Split by one co_await: the first part belongs to the frame that starts the routine, the second
  // to the frame after it.
  Routine steps() {
    note("routine 1");
    co_await NextFrame();
    note("routine 2");
  }
};

}  // namespace

TEST(Frame, CallbacksRunInTheOrderOfTheFrame) {
  coretest::FixtureWorld fx;
  ASSERT_TRUE(fx.world->loadSceneNow("First"));
  // Wake: object by object in file order, Awake then OnEnable; the inactive child sleeps.
  EXPECT_EQ(take(), (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));

  // The label is set after the component is added, so anything journaled while adding carries the
  // default "?". The take() below drops those entries before the frame under test.
  auto& seq = GameObject::Find("A")->AddComponent<Sequencer>();
  seq.label = "S";
  take();
  fx.world->frame(0.02f);  // exactly one fixed step
  // The passes are start, fixed update, update, invocations, then late update, and each pass goes
  // through A, B and S before the next begins. "S.routine 1" sits among the starts because Start
  // itself launched the routine.
  EXPECT_EQ(take(), (std::vector<std::string>{"A.Start", "B.Start", "S.Start", "S.after Invoke", "S.routine 1",
                                              "A.FixedUpdate", "B.FixedUpdate", "S.FixedUpdate", "A.Update",
                                              "B.Update", "S.Update", "S.Ping", "A.LateUpdate", "B.LateUpdate",
                                              "S.LateUpdate"}));
  // The second frame has no starts and no Ping, since an invocation without repeat fires once. The
  // routine resumes after the updates and before the late updates.
  fx.world->frame(0.02f);
  EXPECT_EQ(take(), (std::vector<std::string>{"A.FixedUpdate", "B.FixedUpdate", "S.FixedUpdate", "A.Update",
                                              "B.Update", "S.Update", "S.routine 2", "A.LateUpdate", "B.LateUpdate",
                                              "S.LateUpdate"}));
}

TEST(Frame, ActivatingAnObjectWakesItAndStartsItNextFrame) {
  coretest::FixtureWorld fx;
  fx.world->loadSceneNow("First");
  fx.world->frame(0.02f);
  take();
  Transform* hidden = GameObject::Find("B")->transform().Find("Hidden");
  ASSERT_NE(hidden, nullptr);  // transform.Find sees inactive children
  EXPECT_EQ(GameObject::Find("Hidden"), nullptr);  // the global find does not
  // Waking happens inside SetActive, so the two entries are there before any frame runs; Start has
  // to wait for the next frame.
  hidden->gameObject().SetActive(true);
  EXPECT_EQ(take(), (std::vector<std::string>{"Hidden.Awake", "Hidden.OnEnable"}));
  fx.world->frame(0.02f);
  EXPECT_EQ(journal().front(), "Hidden.Start");
  take();
  GameObject::Find("B")->SetActive(false);  // the parent takes its child with it
  EXPECT_EQ(take(), (std::vector<std::string>{"B.OnDisable", "Hidden.OnDisable"}));
  // Switching the parent off leaves the child's own flag set; what changes is the combined state
  // along its parents.
  EXPECT_FALSE(hidden->gameObject().activeInHierarchy());
  EXPECT_TRUE(hidden->gameObject().activeSelf());
}

TEST(Frame, DestroyTakesEffectAtTheEndOfTheFrame) {
  coretest::FixtureWorld fx;
  fx.world->loadSceneNow("First");
  GameObject* b = GameObject::Find("B");
  Handle<GameObject> handle = b->handle();
  Handle<Recorder> recorder(b->GetComponent<Recorder>());
  // This frame gets the starts over with, so after the take() the journal holds just the frame in
  // which B is destroyed.
  fx.world->frame(0.02f);
  take();

  // Reads the handle again right after Destroy: the object is still there, as removal waits for
  // the end of the frame. Once the handle reads as none, Update does nothing more.
  struct Destroyer : Component {
    Handle<GameObject> victim;
    bool sawVictimAfterDestroy = false;
    void Update() override {
      if (!victim) return;
      GameObject::Destroy(victim.get());
      sawVictimAfterDestroy = victim != nullptr;
    }
  };
  auto& d = GameObject::Find("A")->AddComponent<Destroyer>();
  d.victim = handle;
  fx.world->frame(0.02f);  // Destroyer starts and destroys B
  EXPECT_TRUE(d.sawVictimAfterDestroy);
  EXPECT_EQ(handle, nullptr);
  EXPECT_EQ(recorder, nullptr);
  auto j = take();
  // B (and its inactive child, which never woke) go at the end: OnDisable, OnDestroy once each.
  EXPECT_EQ(std::count(j.begin(), j.end(), "B.OnDisable"), 1);
  EXPECT_EQ(std::count(j.begin(), j.end(), "B.OnDestroy"), 1);
  // OnDestroy is paired with Awake: an object that never woke goes without a callback.
  EXPECT_EQ(std::count(j.begin(), j.end(), "Hidden.OnDestroy"), 0);
  // Being the last entry puts the removal after the late updates of the same frame.
  EXPECT_EQ(j.back(), "B.OnDestroy");
  // Using an emptied handle throws an exception the caller can catch.
  EXPECT_THROW(handle->name(), MissingReferenceError);
}

TEST(Frame, SceneSwitchRequestedInACallbackHappensAfterItReturns) {
  coretest::FixtureWorld fx;
  fx.world->loadSceneNow("First");
  // Records what the world looks like right after LoadScene returns, while still inside Update.
  // The flag lets the request go out once; otherwise the next frame would ask for the scene again.
  struct Loader : Component {
    std::string sceneDuringCall;
    bool ownObjectStillThere = false;
    bool done = false;
    void Update() override {
      if (std::exchange(done, true)) return;
      SceneManager::LoadScene("Second");
      sceneDuringCall = SceneManager::GetActiveScene().name;
      ownObjectStillThere = GameObject::Find("A") != nullptr;
      journal().push_back("Loader.returned");
    }
  };
  GameObject& keeper = GameObject::Create("Keeper");
  GameObject::DontDestroyOnLoad(keeper);
  auto& loader = keeper.AddComponent<Loader>();  // on the survivor, so the test can read it afterwards
  fx.world->frame(0.02f);
  EXPECT_EQ(loader.sceneDuringCall, "First");
  EXPECT_TRUE(loader.ownObjectStillThere);
  auto j = take();
  auto returned = std::find(j.begin(), j.end(), "Loader.returned");
  auto destroyedA = std::find(j.begin(), j.end(), "A.OnDestroy");
  auto wokeC = std::find(j.begin(), j.end(), "C.Awake");
  // find() gives end() for an entry that isn't there. With destroyedA known to be a real entry, a
  // missing "Loader.returned" or "A.LateUpdate" would compare as later and fail the two checks
  // below.
  ASSERT_NE(destroyedA, j.end());
  EXPECT_LT(returned, destroyedA);
  EXPECT_LT(std::find(j.begin(), j.end(), "A.LateUpdate"), destroyedA);  // the frame finished first
  EXPECT_LT(destroyedA, wokeC);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
  EXPECT_EQ(GameObject::Find("A"), nullptr);
  EXPECT_NE(GameObject::Find("Keeper"), nullptr);  // persistent objects survive
  fx.world->frame(0.02f);
  EXPECT_EQ(journal().front(), "C.Start");
}

TEST(Frame, ABrokenSceneIsReportedAndThePreviousSceneStays) {
  coretest::FixtureWorld fx;
  fx.world->loadSceneNow("First");
  // Capturing starts before the request, so the loader's messages are caught whenever they are
  // written.
  LogCapture log;
  SceneManager::LoadScene("Broken");
  fx.world->frame(0.02f);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
  EXPECT_NE(GameObject::Find("A"), nullptr);
  bool named = false;
  // The message starts with a path that depends on the machine, so the test looks for its tail,
  // and in each line, since other messages may come before it.
  for (auto& line : log.texts()) named |= line.find("Broken.json: object 'X', field 'components[0]': unknown component 'NoSuchThing'") != std::string::npos;
  EXPECT_TRUE(named);
  // A name missing from the list is reported by the call itself; no frame runs before the check.
  SceneManager::LoadScene("NotInTheList");
  EXPECT_TRUE(log.contains("Scene 'NotInTheList' couldn't be loaded because it is not in the scene list"));
}

TEST(Frame, FrameTimeIsCappedAndTimeScaleDrivesFixedSteps) {
  coretest::FixtureWorld fx;
  fx.world->loadSceneNow("First");
  GameObject::Find("B")->GetComponent<Recorder>()->logUpdates = false;
  fx.world->frame(0.02f);
  take();
  struct Case {
    float frame, scale;
    int fixedSteps;
    float gameAdvance, realAdvance;
  };
  // Fixed steps come from scaled game time at 0.02 s each: 5 s is cut to 0.1 s and gives 5 steps,
  // 0.04 s at half speed is 0.02 s and gives 1, and scale 0 gives none while real time still moves
  // by 0.1 s. Each case is a whole number of steps, so no remainder reaches the next one.
  const Case cases[] = {
      {5.0f, 1.0f, 5, 0.1f, 0.1f},   // a stall counts as 0.1 s
      {0.04f, 0.5f, 1, 0.02f, 0.04f},
      {0.1f, 0.0f, 0, 0.0f, 0.1f},
  };
  for (const Case& c : cases) {
    Time::setTimeScale(c.scale);
    // The clocks run on from case to case, so the checks compare differences and not absolute
    // times.
    float game = Time::time(), real = Time::unscaledTime();
    take();
    fx.world->frame(c.frame);
    auto j = take();
    EXPECT_EQ(std::count(j.begin(), j.end(), "A.FixedUpdate"), c.fixedSteps) << c.frame << " x" << c.scale;
    EXPECT_NEAR(Time::time() - game, c.gameAdvance, 1e-5);
    EXPECT_NEAR(Time::unscaledTime() - real, c.realAdvance, 1e-5);
  }
}

TEST(Frame, ExceptionsInCallbacksAreLoggedAndTheFrameGoesOn) {
  coretest::FixtureWorld fx;
  fx.world->loadSceneNow("First");
  // The handle is never set, so each Update throws when it is dereferenced.
  struct Thrower : Component {
    Handle<GameObject> nothing;
    void Update() override { nothing->SetActive(false); }
  };
  GameObject::Find("A")->AddComponent<Thrower>();
  LogCapture log;
  fx.world->frame(0.02f);
  fx.world->frame(0.02f);
  EXPECT_FALSE(log.lines().empty());
  EXPECT_EQ(log.lines().back().level, LogLevel::Error);
  // B's late update comes after the throwing Update, so finding it shows that the later passes
  // still ran.
  EXPECT_NE(std::find(journal().begin(), journal().end(), "B.LateUpdate"), journal().end());
}
