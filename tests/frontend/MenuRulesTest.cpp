// The rules of the three menu controllers on small worlds built in code:
// the lock rule and the button sort, the unlock offer, LevelSelectBtn's store
// counter, the car list's first-run price rule, buying, the stat bars and the
// load bar, and the main menu's free coins.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/LevelSelectBtn.h"
#include "frontend/QZ_LevelSelection.h"
#include "frontend/QZ_MainMenu.h"
#include "frontend/QZ_PlayerSelection.h"
#include "localization/TextFill.h"
#include "gameplay/GameManager.h"
#include "host/Constant.h"
#include "host/RewardNode.h"
#include "localization/LocalizationManager.h"
#include "persistence/GameDataHandler.h"
#include "persistence/SaveData.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/android/JavaActivity.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "rewards/RewardController.h"
#include "support/GameWorld.h"

using engine::GameObject;
using engine::PlayerPrefs;
using gametest::GameWorld;

namespace {

// Wraps a JSON text as the stored "SaveData" entry. The text may be partial: tests name just the
// fields they care about, such as {"Level":9}. World passes the entries to the GameWorld and then
// calls SaveData::Load(), so the text takes the same way in as a player's saved record.
engine::PrefEntries record(const std::string& json) { return {{"SaveData", engine::PrefValue(json)}}; }

// A Java side that takes every request and answers nothing by itself: the
// video's report comes when the test delivers it.
struct QuietActivity : engine::JavaActivity {
  // Requests to open a video so far. A test reads it to prove that a press really asked the Java
  // side.
  int videos = 0;
  void callVoid(std::string_view method, std::string_view, const std::vector<engine::JavaArg>&) override {
    // The comparison adds 0 or 1, so other void calls are taken without being counted.
    videos += method == "openVideo";
  }
  bool callBool(std::string_view, std::string_view) override { return true; }
  int callInt(std::string_view, std::string_view) override { return 0; }
  std::string callString(std::string_view, std::string_view) override { return "none"; }
};

// How the bridge gets its answer. TestMode sets Constant::isTest; LateAnswer leaves it off and
// installs a QuietActivity, so a reward waits for the test to call RewardSuccess(); NoJavaSide
// leaves it off and installs no activity.
enum class Host { TestMode, LateAnswer, NoJavaSide };

// The base of the worlds below: a GameWorld with the stored preferences, the loaded record and a
// "Bridge" object carrying Constant and RewardNode. The derived worlds add their controller and
// the objects it refers to, so the record and the bridge are in place before a controller exists.
struct World {
  explicit World(engine::PrefEntries stored = {}, Host host = Host::TestMode) : g(std::move(stored)) {
    GameManager::Instance().Initialized = true;
    SaveData::Load();
    if (host == Host::LateAnswer) {
      activity = std::make_shared<QuietActivity>();
      // The lambda holds its own shared pointer, so the activity lives as long as the provider
      // does, while the test reads the same object through the member.
      engine::JavaHost::setActivityProvider([a = activity] { return a; });
    }
    GameObject& b = GameObject::Create("Bridge");
    bridge = &b.AddComponent<Constant>();
    bridge->isTest = host == Host::TestMode;
    b.AddComponent<RewardNode>();
  }
  GameObject& make(const std::string& name, GameObject* parent = nullptr) {
    GameObject& o = GameObject::Create(name);
    if (parent) o.transform().SetParent(&parent->transform(), false);
    return o;
  }
  void frame() { g.world.frame(GameWorld::kFrame); }

  // Declared first, so it is built before the constructor's body creates objects in it, and is
  // destroyed after the other members.
  GameWorld g;
  Constant* bridge = nullptr;
  // Empty unless the host is LateAnswer; tests with another host must not dereference it.
  std::shared_ptr<QuietActivity> activity;
};

// --- level selection -------------------------------------------------------

struct LevelWorld : World {
  // Builds one button with a "Lock" child per name, in the order given, so a test can hand them
  // over unsorted. No frame runs here: tests set Locked, PlayableLevels or LoadingScreen first and
  // then call frame() themselves.
  LevelWorld(const std::vector<std::string>& names, engine::PrefEntries stored = {}, Host host = Host::TestMode)
      : World(std::move(stored), host) {
    GameObject& panel = make("LevelsPanel");
    for (const auto& n : names) {
      GameObject& b = make(n, &panel);
      b.AddComponent<engine::Button>();
      make("Lock", &b);
    }
    offerButton = &make("NoLockNextLevelBtn");
    offerPanel = &make("NoLockNextLevelPanel");
    GameObject& c = make("LevelSelection");
    sel = &c.AddComponent<QZ_LevelSelection>();
    sel->LevelsPanel = &panel;
    sel->NoLockNextLevelBtn = offerButton;
    sel->NoLockNextLevelPanel = offerPanel;
  }
  // Level numbers whose buttons are usable, in level sequence.
  std::vector<int> openLevels() const {
    std::vector<int> open;
    for (size_t p = 0; p < sel->levelButtons().size(); ++p)
      if (sel->levelButtons()[p]->interactable) open.push_back(int(p) + 1);
    return open;
  }
  QZ_LevelSelection* sel = nullptr;
  GameObject* offerButton = nullptr;
  GameObject* offerPanel = nullptr;
};

// Names "1" to "n", already in numeric order; numbered(3) gives "1", "2", "3".
std::vector<std::string> numbered(int n) {
  std::vector<std::string> names;
  for (int i = 1; i <= n; ++i) names.push_back(std::to_string(i));
  return names;
}

// There are ten buttons but six playable levels, so the open cases must stop at 6 rather than 10.
// In the locked case the record is the lower limit: record 3 against 6 playable leaves 1 to 3.
TEST(LevelLockRule, OpensLevelsUpToTheRecordAndThePlayableCount) {
  struct Case {
    const char* what;
    bool locked;
    int level;
    bool unlockAll;
    std::vector<int> open;
  } cases[] = {
      {"locked, record at 3", true, 3, false, {1, 2, 3}},
      {"locked, after UnlockLevels", true, 1, true, {1, 2, 3, 4, 5, 6}},
      {"not locked, record at 1", false, 1, false, {1, 2, 3, 4, 5, 6}},
  };
  for (const Case& c : cases) {
    LevelWorld w(numbered(10), record("{\"Level\":" + std::to_string(c.level) + "}"));
    // Both fields go in before the first frame, so the controller's start-up already works with
    // the case's values.
    w.sel->Locked = c.locked;
    w.sel->PlayableLevels = 6;
    w.frame();
    // UnlockLevels() runs after the buttons have been evaluated once, so it has to update them
    // itself; no further frame follows before the check.
    if (c.unlockAll) w.sel->UnlockLevels();
    EXPECT_EQ(w.openLevels(), c.open) << c.what;
    // Checks the overlay against the button on all ten: a closed button shows its lock and a
    // usable one hides it.
    for (auto& b : w.sel->levelButtons())
      EXPECT_EQ(b->transform().Find("Lock")->gameObject().activeSelf(), !b->interactable) << c.what;
  }
}

// Sorting as text would put "10" before "2"; sorting by number gives 1, 2, 10. The level played
// comes from the position, so the button named "10" starts level 3. The record at 20 lies beyond
// all three positions and cannot close one of them.
TEST(LevelLockRule, ButtonsSortByTheirNumberAndPlayByPosition) {
  LevelWorld w({"10", "2", "1"}, record(R"({"Level":20})"));
  w.frame();
  const auto& buttons = w.sel->levelButtons();
  ASSERT_EQ(buttons.size(), 3u);
  std::vector<int> played;
  for (size_t p = 0; p < buttons.size(); ++p) {
    buttons[p]->click();
    played.push_back(GameManager::Instance().CurrentLevel);
  }
  EXPECT_EQ(buttons[0]->gameObject().name(), "1");
  EXPECT_EQ(buttons[2]->gameObject().name(), "10");
  EXPECT_EQ(played, (std::vector<int>{1, 2, 3}));
}

TEST(LevelLockRule, AMisnamedButtonWarnsOnceSortsLastAndPlaysNothing) {
  // Opened before the world is built, so a warning given at any point of the start-up is counted,
  // and a repeated one would make the count 2.
  engine::LogCapture log;
  LevelWorld w({"2", "Bonus", "1"}, record(R"({"Level":20})"));
  w.frame();
  const auto& buttons = w.sel->levelButtons();
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(buttons[2]->gameObject().name(), "Bonus");
  EXPECT_EQ(log.count("Level button 'Bonus' is not named by a level number; it plays nothing"), 1);
  EXPECT_FALSE(buttons[2]->interactable);
  // A value that none of the three positions could set, so finding 7 again after the click shows
  // that nothing was written.
  GameManager::Instance().CurrentLevel = 7;
  buttons[2]->click();
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 7);
}

TEST(LevelLockRule, ChoosingALevelSetsItAtOnceAndLoadsCarSelectionThreeSecondsLater) {
  LevelWorld w(numbered(3));
  GameObject& loading = w.make("LoadingScreen");
  // Assigned before the first frame, because the controller hides the loading screen in its
  // start-up.
  w.sel->LoadingScreen = &loading;
  w.frame();
  EXPECT_FALSE(loading.activeSelf()) << "hidden at start";
  w.sel->levelButtons()[0]->click();
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 1);
  EXPECT_TRUE(loading.activeSelf());
  // The two steps bracket the delay: at 2.9 seconds there is no load operation yet, at 3.1 seconds
  // there is one.
  w.g.step(2.9f);
  EXPECT_FALSE(w.sel->loadOperation());
  w.g.step(0.2f);
  EXPECT_TRUE(w.sel->loadOperation()) << "the background load has started";
}

TEST(UnlockOffer, InTestModeOpensTheNextLevelAtOnce) {
  LevelWorld w(numbered(12), record(R"({"Level":9})"));
  // Leaves room above the record: with fewer than ten playable levels the newly opened level 10
  // would stay closed and the count below would fail.
  w.sel->PlayableLevels = 12;
  w.frame();
  w.sel->YesNoLockNextLevelPanel();
  EXPECT_EQ(SaveData::Instance().Level, 10);
  // The comma in the searched text ends the number, so a stored level of 100 would not match.
  EXPECT_NE(PlayerPrefs::GetString("SaveData").find("\"Level\":10,"), std::string::npos) << "stored";
  EXPECT_EQ(w.openLevels().size(), 10u) << "the buttons are re-evaluated";
  EXPECT_FALSE(w.offerButton->activeSelf());
  EXPECT_FALSE(w.offerPanel->activeSelf());
}

// The same offer as above without an immediate answer. The request closes the panel but leaves the
// record at 9 and the offer button in view, since a video may end without a reward; only the
// report raises the level to 10 and re-evaluates the buttons.
TEST(UnlockOffer, WithALateAnswerTheButtonStaysAndTheLevelOpensWhenTheReportComes) {
  LevelWorld w(numbered(12), record(R"({"Level":9})"), Host::LateAnswer);
  w.sel->PlayableLevels = 12;
  w.frame();
  w.sel->YesNoLockNextLevelPanel();
  EXPECT_EQ(w.activity->videos, 1);
  EXPECT_EQ(SaveData::Instance().Level, 9);
  EXPECT_TRUE(w.offerButton->activeSelf());
  EXPECT_FALSE(w.offerPanel->activeSelf());
  // Plays the part of the Java side's report that the video was watched.
  w.g.object("Bridge").GetComponent<RewardNode>()->RewardSuccess();
  EXPECT_EQ(SaveData::Instance().Level, 10);
  EXPECT_EQ(w.openLevels().size(), 10u);
}

// --- LevelSelectBtn --------------------------------------------------------

struct LevelButtonWorld : World {
  LevelButtonWorld(int level, engine::PrefEntries stored, Host host, bool videos) : World(std::move(stored), host) {
    GameObject& r = make("RewardController");
    r.AddComponent<RewardController>();
    GameObject& b = make("Button");
    b.AddComponent<engine::Button>();
    lock = &make("Lock", &b);
    num = &make("Num", &b).AddComponent<engine::Text>();
    // Added last, once the Button, the "Lock" and "Num" children and the RewardController exist;
    // levelName follows before the first frame.
    btn = &b.AddComponent<LevelSelectBtn>();
    btn->levelName = level;
    frame();
    // Set after the first frame, so the test's choice stands whatever the controller's own
    // start-up wrote, and before a test clicks.
    RewardController::Instance->isReward = videos;
  }
  GameObject* lock = nullptr;
  engine::Text* num = nullptr;
  LevelSelectBtn* btn = nullptr;
};

// The stored counter of opened levels: with n = 2, levels 1 and 2 are open and 3 is the next to
// unlock.
engine::PrefEntries unlockLevel(int n) { return {{"UnlockLevel", engine::PrefValue(n)}}; }

// A counter of 0 would leave even level 1 closed. The start-up raises it to 1 and stores it, so
// the press at the end plays the level and writes "Current_Level".
TEST(LevelSelectButton, TheFirstLevelRepairsAZeroCounterAndIsOpen) {
  LevelButtonWorld w(1, unlockLevel(0), Host::TestMode, false);
  EXPECT_EQ(PlayerPrefs::GetInt("UnlockLevel"), 1);
  EXPECT_EQ(w.num->text, "1");
  EXPECT_FALSE(w.lock->activeSelf());
  w.g.object("Button").GetComponent<engine::Button>()->click();
  EXPECT_EQ(PlayerPrefs::GetInt("Current_Level"), 1);
}

// With the counter at 2, level 3 is exactly the next one, and isReward is on, so the press unlocks
// instead of refusing. The counter moves to 3 at once, but this press only unlocks:
// "Current_Level" stays unset.
TEST(LevelSelectButton, TheNextLevelOpensForAVideoAndLoadsOnlyOnTheNextPress) {
  LevelButtonWorld w(3, unlockLevel(2), Host::NoJavaSide, true);
  w.frame();
  EXPECT_TRUE(w.lock->activeSelf());
  engine::LogCapture log;
  w.g.object("Button").GetComponent<engine::Button>()->click();
  EXPECT_TRUE(log.contains("解锁新关卡"));
  EXPECT_EQ(PlayerPrefs::GetInt("UnlockLevel"), 3);
  EXPECT_FALSE(PlayerPrefs::HasKey("Current_Level")) << "no scene is loaded by this press";
  w.g.step(0.05f);
  EXPECT_FALSE(w.lock->activeSelf()) << "the overlay follows at the next physics step";
}

// With the counter at 2 there are two reasons to refuse. Level 5 is not next in line, so the tip
// asks for the previous level first; level 3 is next, but with videos off it cannot be unlocked.
// The counter must stay at 2 in both.
TEST(LevelSelectButton, ClosedLevelsAreExplainedInThePlayersLanguage) {
  struct Case {
    int level;
    bool videos;
    const char* language;
    const char* tip;
  } cases[] = {
      {5, true, "en", "Please unlock the previous level first"},
      {5, true, "zh", "请先解锁之前的关卡"},
      {3, false, "en", "Levels have not been unlocked"},
      {3, false, "zh", "关卡还未解锁"},
  };
  for (const Case& c : cases) {
    LevelButtonWorld w(c.level, unlockLevel(2), Host::NoJavaSide, c.videos);
    // Switched after the button has started, so the tip must be looked up at the press and not
    // kept from the start-up.
    LocalizationManager::GetInstance().setLang(c.language);
    engine::LogCapture log;
    w.g.object("Button").GetComponent<engine::Button>()->click();
    EXPECT_TRUE(log.contains(std::string("showTip：") + c.tip)) << c.level << " " << c.language;
    EXPECT_EQ(PlayerPrefs::GetInt("UnlockLevel"), 2);
  }
}

// --- car selection ---------------------------------------------------------

struct CarWorld : World {
  CarWorld(const std::vector<int>& prices, engine::PrefEntries stored = {}) : World(std::move(stored)) {
    auto image = [&](const char* name) { return &make(name).AddComponent<engine::Image>(); };
    Selection_Elements ui;
    loading = &make("LoadingScreen");
    ui.LoadingScreen = loading;
    GameObject& bar = make("FillBar");
    fill = &bar.AddComponent<engine::Slider>();
    ui.FillBar = fill;
    ui.Speed_Bar = speed = image("Speed");
    ui.Handling_Bar = handling = image("Handling");
    ui.Acceleration_Bar = acceleration = image("Acceleration");
    ui.InfoText = info = &make("Info").AddComponent<engine::Text>();
    ui.Price = price = &make("Price").AddComponent<engine::Text>();
    buy = &make("Buy");
    buy->AddComponent<engine::Button>();
    ui.buyButton = buy;
    ui.PlayBtn = play = &make("Play").AddComponent<engine::Button>();
    ui.NextBtn = next = &make("Next");
    ui.PrevBtn = prev = &make("Prev");
    coins = &make("Coins").AddComponent<engine::Text>();
    GameObject& c = make("PlayerSelection");
    // Fields go in before the component wakes, as a scene file's would.
    auto selection = std::make_unique<QZ_PlayerSelection>();
    selection->Selection_UI = ui;
    selection->coinsText = coins;
    for (size_t i = 0; i < prices.size(); ++i) {
      PlayerAttributes car;
      car.Name = "Car " + std::to_string(i);
      car.PlayerObject = &make("Model" + std::to_string(i));
      // Three different stats, so a bar wired to the wrong one shows: over a hundred they fill
      // 1.0, 0.0 and 0.75.
      car.Speed = 100;
      car.Handling = 0;
      car.Acceleration = 75;
      // Only the first car is marked open, yet that does not decide the first run: with a price of
      // 300 it is stored as closed all the same.
      car.Locked = i > 0;
      car.CoinsRequired = prices[i];
      selection->Players.push_back(car);
    }
    // The object takes ownership of the component; sel is a plain pointer that stays usable as
    // long as the world holds it.
    sel = static_cast<QZ_PlayerSelection*>(&c.addComponent(std::move(selection)));
    frame();
  }
  // The stored car list's open flags.
  std::vector<bool> storedCars() {
    // Loads the record again before looking, so the flags come from what was saved and a change
    // made only in memory does not pass. Without a stored car list the result is empty.
    SaveData::Load();
    std::vector<bool> open;
    if (SaveData::Instance().Cars)
      for (auto& car : *SaveData::Instance().Cars) open.push_back(car.unlocked);
    return open;
  }
  // Tells whether a press is accepted, which is separate from whether the button is shown; tests
  // check the latter through buy->activeSelf().
  bool buyUsable() { return buy->GetComponent<engine::Button>()->interactable; }

  QZ_PlayerSelection* sel = nullptr;
  GameObject *loading, *buy, *next, *prev;
  engine::Slider* fill;
  engine::Image *speed, *handling, *acceleration;
  engine::Text *info, *price, *coins;
  engine::Button* play;
};

// Starts with no stored record, so the car list found afterwards was created and saved by the
// first frame. The first car has no previous one, hence the hidden Prev button.
TEST(CarSelection, AFreeFirstCarOpensOnTheFirstRunAndTheOthersStayClosed) {
  CarWorld w({0, 500, 1000});
  EXPECT_EQ(w.price->text, text_fill::localized("cars.free"));
  EXPECT_FALSE(w.buy->activeSelf());
  EXPECT_TRUE(w.play->gameObject().activeSelf());
  EXPECT_EQ(w.storedCars(), (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(w.g.object("Model0").activeSelf());
  EXPECT_FALSE(w.g.object("Model1").activeSelf());
  EXPECT_FALSE(w.prev->activeSelf());
  EXPECT_TRUE(w.next->activeSelf());
}

TEST(CarSelection, AFirstCarThatCostsKeepsThePlayButtonHiddenUntilBought) {
  CarWorld w({300, 500}, record(R"({"Coins":200})"));
  EXPECT_FALSE(w.play->gameObject().activeSelf());
  EXPECT_TRUE(w.buy->activeSelf());
  EXPECT_TRUE(w.buyUsable()) << "with 200 coins for a 300-coin car a press says what is missing";
  EXPECT_EQ(w.storedCars(), (std::vector<bool>{false, false}));
}

// Covers both sides of the price and the exact amount: 400 is too little for 500, 500 is enough
// and leaves 0, and 1200 leaves 700.
TEST(CarSelection, BuyingNeedsTheCoinsAndStoresBothChanges) {
  struct Case {
    int coins;
    bool usable;
  } cases[] = {{400, false}, {500, true}, {1200, true}};
  for (const Case& c : cases) {
    CarWorld w({0, 500}, record("{\"Coins\":" + std::to_string(c.coins) + "}"));
    w.sel->Next();
    EXPECT_TRUE(w.buy->activeSelf());
    EXPECT_TRUE(w.buyUsable()) << "a press asks, or says what is missing";
    EXPECT_EQ(w.price->text, "500");
    // Calls the purchase directly, without the question before it, so the coin check has to lie in
    // ConfirmBuy() itself.
    w.sel->ConfirmBuy();
    if (!c.usable) {
      EXPECT_EQ(w.coins->text, std::to_string(c.coins)) << "too few coins buy nothing";
      EXPECT_EQ(w.storedCars(), (std::vector<bool>{true, false}));
      continue;
    }
    EXPECT_EQ(w.coins->text, std::to_string(c.coins - 500));
    EXPECT_TRUE(w.play->gameObject().activeSelf());
    EXPECT_FALSE(w.buy->activeSelf());
    EXPECT_EQ(w.price->text, text_fill::localized("cars.owned")) << "a bought car says so";
    EXPECT_EQ(w.storedCars(), (std::vector<bool>{true, true}));
    EXPECT_NE(PlayerPrefs::GetString("SaveData").find("\"Coins\":" + std::to_string(c.coins - 500)),
              std::string::npos);
  }
}

// Price 0 opens a car at any place in the list, and only once it is shown: paging to index 1 opens
// that one, while the first car at 100 stays closed. CurrentPlayer counts from 0, so the second
// car is 1.
TEST(CarSelection, PagingToAFreeCarThatIsNotFirstOpensThatCar) {
  CarWorld w({100, 0}, record(R"({"Coins":0})"));
  w.sel->Next();
  EXPECT_FALSE(w.buy->activeSelf());
  EXPECT_TRUE(w.play->gameObject().activeSelf());
  EXPECT_EQ(w.storedCars(), (std::vector<bool>{false, true}));
  w.sel->PlayLevel();
  EXPECT_EQ(GameManager::Instance().CurrentPlayer, 1);
}

TEST(CarSelection, StatBarsFillByTheStatOverAHundred) {
  CarWorld w({0});
  EXPECT_FLOAT_EQ(w.speed->fillAmount, 1.0f);
  EXPECT_FLOAT_EQ(w.handling->fillAmount, 0.0f);
  EXPECT_FLOAT_EQ(w.acceleration->fillAmount, 0.75f);
  EXPECT_EQ(w.info->text, "Car 0");
}

TEST(CarSelection, TheLoadBarFollowsTheLoadAndJumpsToFullOncePrepared) {
  CarWorld w({0, 0});
  w.sel->PlayLevel();
  EXPECT_TRUE(w.loading->activeSelf());
  EXPECT_EQ(GameManager::Instance().CurrentPlayer, 0);
  // Just past the three-second wait, so the load operation exists and its progress can be compared
  // with the bar.
  w.g.step(3.05f);
  ASSERT_TRUE(w.sel->loadOperation());
  auto op = w.sel->loadOperation();
  op->allowSceneActivation = false;  // hold the switch so the bar can be read at 0.9
  EXPECT_FLOAT_EQ(w.fill->value(), op->progress());
  // The real Gameplay scene is prepared on another thread.
  ASSERT_TRUE(w.g.runUntil([&] { return op->progress() >= 0.9f; }, 0.0f));
  // Progress may have reached 0.9 after the controller's last update; one more frame lets the bar
  // take it up. A prepared load held back from switching stays at 0.9, which the bar shows as 1.0.
  w.frame();
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FLOAT_EQ(w.fill->value(), 1.0f);
}

// The priced cars open without a coin being spent, and since storedCars() reloads the record, the
// call must also have saved.
TEST(CarSelection, UnlockPlayersOpensEveryCarAndSaves) {
  CarWorld w({0, 500, 1000});
  w.sel->UnlockPlayers();
  EXPECT_EQ(w.storedCars(), (std::vector<bool>{true, true, true}));
}

// --- main menu -------------------------------------------------------------

struct MenuWorld : World {
  explicit MenuWorld(engine::PrefEntries stored = {}, Host host = Host::TestMode) : World(std::move(stored), host) {
    store = &make("Store");
    exitDialogue = &make("Exit");
    coins = &make("Coins").AddComponent<engine::Text>();
    for (int i = 0; i < 3; ++i) variants.push_back(&make("Variant" + std::to_string(i)));
  }
  // Fills the fields before adding the component, so its start-up finds them set, then runs one
  // frame. With withVariants false the list stays empty and the variant objects are out of the
  // menu's reach.
  QZ_MainMenu& start(bool live = true, bool withVariants = true) {
    auto m = std::make_unique<QZ_MainMenu>();
    m->storePanel = store;
    m->ExitDialogue = exitDialogue;
    m->coinsText = coins;
    m->isLiveMainMenu = live;
    if (withVariants)
      for (GameObject* v : variants) m->LiveMainMenuObjects.push_back(v);
    menu = static_cast<QZ_MainMenu*>(&make("Menu").addComponent(std::move(m)));
    frame();
    return *menu;
  }
  int shownVariants() {
    int n = 0;
    for (GameObject* v : variants) n += v->activeSelf();
    return n;
  }
  GameObject *store, *exitDialogue;
  engine::Text* coins;
  std::vector<GameObject*> variants;
  QZ_MainMenu* menu = nullptr;
};

// A live menu picks one of three variants; which one is left open. A menu that is not live hides
// all three. With an empty list nothing touches the objects, so all three stay active as they were
// created.
TEST(MainMenu, ShowsOneDecorationVariantOrNone) {
  struct Case {
    bool live, withVariants;
    int shown;
  } cases[] = {{true, true, 1}, {false, true, 0}, {true, false, 3}};
  for (const Case& c : cases) {
    MenuWorld w;
    w.start(c.live, c.withVariants);
    EXPECT_EQ(w.shownVariants(), c.shown) << c.live << c.withVariants;
    EXPECT_FALSE(w.exitDialogue->activeSelf());
  }
}

// Notes what the coin text says when its panel closes.
struct CloseWitness : engine::Component {
  engine::Text* coins = nullptr;
  std::string seen;
  // Runs while the panel is being switched off, so it catches the text of that very moment; a
  // check after yesGetCoin() could not tell which came first.
  void OnDisable() override { seen = coins->text; }
};

TEST(MainMenu, FreeCoinsInTestModeShowBeforeTheStoreCloses) {
  MenuWorld w(record(R"({"Coins":250})"));
  w.start();
  // The store must be open first, since closing an inactive panel would not call OnDisable and the
  // witness would see nothing.
  w.store->SetActive(true);
  auto& witness = w.store->AddComponent<CloseWitness>();
  witness.coins = w.coins;
  w.menu->yesGetCoin();
  // 250 stored coins plus the reward of 1000, already written to the text when the panel closed.
  EXPECT_EQ(witness.seen, "1250");
  EXPECT_FALSE(w.store->activeSelf());
  EXPECT_NE(PlayerPrefs::GetString("SaveData").find("\"Coins\":1250,"), std::string::npos);
}

// Two presses followed by a single report must give 1000 coins, not 2000: the second request may
// not add another payment to the one still waiting.
TEST(MainMenu, TwoRequestsBeforeTheAnswerPayOnce) {
  MenuWorld w(record(R"({"Coins":0})"), Host::LateAnswer);
  w.start();
  w.menu->yesGetCoin();
  w.menu->yesGetCoin();
  w.g.object("Bridge").GetComponent<RewardNode>()->RewardSuccess();
  EXPECT_EQ(SaveData::Instance().Coins, 1000);
  EXPECT_EQ(w.coins->text, "1000");
}

TEST(MainMenu, ControlChoiceAndRecordOperations) {
  MenuWorld w(record(R"({"Coins":40,"Level":4})"));
  w.start();
  GameManager& s = GameManager::Instance();
  // Values outside the two choices fall back to the arrows; only 1 selects steering, and the two
  // flags are never both set.
  for (int other : {0, 3}) {
    w.menu->selectControl(other);
    EXPECT_TRUE(s.arrowControl && !s.steeringControl) << other;
  }
  w.menu->selectControl(1);
  EXPECT_TRUE(s.steeringControl && !s.arrowControl);
  w.menu->selectControl(2);
  EXPECT_TRUE(s.arrowControl && !s.steeringControl);

  w.menu->soundOff();
  EXPECT_NE(PlayerPrefs::GetString("SaveData").find("\"IsSoundOn\":true"), std::string::npos)
      << "the sound switch alone saves nothing";
  // The reset brings the level from 4 to 1 and drops the 40 coins, so the purchase of 100 is
  // stored as 100 and not 140.
  w.menu->ResetSaveData();
  w.menu->CoinsPurchase(100);
  EXPECT_NE(PlayerPrefs::GetString("SaveData").find("\"Level\":1,\"Coins\":100,"), std::string::npos)
      << PlayerPrefs::GetString("SaveData");
}

TEST(MainMenu, EnteringTheMenuBringsTheStoredRecordBack) {
  MenuWorld w(record(R"({"Level":2,"Coins":1008})"));
  // Replaces the record in memory that World has just loaded, while the preferences still hold
  // level 2 and 1008 coins. If the menu saved this fresh record as it is, the stored progress
  // would be lost.
  SaveData::installFresh();  // the splash's fresh record
  GameObject& h = w.make("GameDataHandler");
  // Added before the menu starts, so both take part in the same first frame, after which the coin
  // text must show the stored 1008.
  h.AddComponent<GameDataHandler>();
  w.start();
  EXPECT_EQ(w.coins->text, "1008");
  EXPECT_NE(PlayerPrefs::GetString("SaveData").find("\"Level\":2,\"Coins\":1008,"), std::string::npos)
      << "the menu's save keeps the stored progress";
}

}  // namespace
