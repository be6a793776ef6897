/*
 * Runs the level selection screen, from finding the buttons to loading the chosen level. Start
 * collects and sorts the panel's buttons, then LevelsInit opens or locks them and ShowStars fills
 * in results; both rely on a button's place in LevelButtons being its level number less one. A
 * click stores the choice in GameManager and starts a coroutine that loads the next scene.
 * LevelsInit is also attached to the save facade's level display, so it can run again after Start.
 */
#include "frontend/QZ_LevelSelection.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "frontend/SessionStart.h"
#include "gameplay/GameManager.h"
#include "gameplay/ObjectUtil.h"
#include "gameplay/levels/LevelCatalogue.h"
#include "host/Constant.h"
#include "host/HostStates.h"
#include "localization/LocalizationText.h"
#include "persistence/GameDataHandler.h"
#include "persistence/SaveData.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/data/Fields.h"
#include "platform/ui/Widgets.h"

engine::Handle<QZ_LevelSelection> QZ_LevelSelection::instance;

namespace {

// The number a level button's object name spells, or none.
std::optional<int> levelNumber(const std::string& name) {
  // The whole name has to be a number: "12" gives 12, while "12a" and an empty name give none.
  int value = 0;
  const char* end = name.data() + name.size();
  auto [ptr, ec] = std::from_chars(name.data(), end, value);
  if (name.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// A level button shows its padlock (a child named "Lock") while it is closed.
void showLock(engine::Button& button) {
  // Follows the button's interactable flag, so that has to be set first.
  if (engine::Transform* lock = button.transform().Find("Lock")) lock->gameObject().SetActive(!button.interactable);
}

}  // namespace

void QZ_LevelSelection::describeFields(engine::Fields<QZ_LevelSelection>& f) {
  f.add("PreviousScene", &QZ_LevelSelection::PreviousScene)
      .add("NextScene", &QZ_LevelSelection::NextScene)
      .add("Locked", &QZ_LevelSelection::Locked)
      .add("PlayableLevels", &QZ_LevelSelection::PlayableLevels)
      .add("LoadingScreen", &QZ_LevelSelection::LoadingScreen)
      .add("LevelsPanel", &QZ_LevelSelection::LevelsPanel)
      .add("ButtonClick", &QZ_LevelSelection::ButtonClick)
      .add("NoLockNextLevelBtn", &QZ_LevelSelection::NoLockNextLevelBtn)
      .add("NoLockNextLevelPanel", &QZ_LevelSelection::NoLockNextLevelPanel)
      .add("StarsTotal", &QZ_LevelSelection::StarsTotal);
}

void QZ_LevelSelection::Awake() {
  instance = this;
  // The callback holds this object, so OnDestroy must detach it. A call before Start finds no
  // buttons and changes nothing.
  GameDataHandler::levelDisplay().attach(*this, [this] { LevelsInit(); });
}

void QZ_LevelSelection::OnDestroy() { GameDataHandler::levelDisplay().detach(*this); }

void QZ_LevelSelection::Start() {
  engine::Time::setTimeScale(1.0f);
  setActiveIfSet(LoadingScreen, false);
  if (!GameManager::Instance().Initialized) InitializeGame();
  // Has to come before the next two calls, which walk the list it fills.
  CacheButtons();
  LevelsInit();
  ShowStars();
}

namespace {
std::string minutesAndSeconds(float seconds) {
  // Rounds up before splitting, so 59.5 shows as 1:00 and not 0:60; 75.2 becomes 1:16.
  int s = int(std::ceil(seconds));
  std::string ss = std::to_string(s % 60);
  return std::to_string(s / 60) + ":" + (ss.size() < 2 ? "0" : "") + ss;
}
}  // namespace

// Fills each tile from the record of its level. A tile lacking a stars row, a star or a caption
// just goes without that part.
void QZ_LevelSelection::ShowStars() {
  const SaveData& record = SaveData::Instance();
  const engine::Color lit = engine::Color::white(), unlit = engine::Color::rgb255(60, 60, 70, 160);
  for (size_t p = 0; p < LevelButtons.size(); ++p) {
    engine::Button* button = LevelButtons[p].get();
    if (!button) continue;
    const LevelRecord* won = record.levelRecord(int(p) + 1);
    // A level without a record counts as no stars, which hides the whole row.
    int stars = won ? won->stars : 0;
    engine::Transform& tile = button->transform();
    if (engine::Transform* row = tile.Find("Stars")) {
      row->gameObject().SetActive(stars > 0);
      for (int i = 1; i <= 3; ++i)
        if (engine::Transform* star = row->Find(std::to_string(i)))
          if (auto* image = star->gameObject().GetComponent<engine::Image>()) image->color = i <= stars ? lit : unlit;
    }
    if (engine::Transform* caption = tile.Find("Caption"))
      if (auto* text = caption->gameObject().GetComponent<LocalizationText>()) {
        // A best time of 0 counts as none, and the tile then shows the plain level caption.
        bool timed = won && won->bestTime > 0;
        text->key = timed ? "levels.best" : "levels.level";
        text->arguments = timed ? std::vector<std::string>{minutesAndSeconds(won->bestTime)} : std::vector<std::string>{};
      }
  }
  if (engine::Text* total = StarsTotal.get()) {
    // Three stars for each button in the list: 10 buttons make a total of 30.
    std::vector<std::string> args{std::to_string(record.totalStars()), std::to_string(3 * int(LevelButtons.size()))};
    // A localized text gets only the two numbers as arguments and keeps its own wording; a plain
    // one is written directly.
    if (auto* localized = total->GetComponent<LocalizationText>()) localized->arguments = args;
    else total->text = args[0] + " / " + args[1];
  }
}

void QZ_LevelSelection::InitializeGame() { startSessionKeepingProgress(); }

// Appends to LevelButtons and adds click listeners, so it is meant to run once for each screen; a
// second run would double both.
void QZ_LevelSelection::CacheButtons() {
  engine::GameObject* panel = LevelsPanel.get();
  if (!panel) {
    engine::Log::warning("Level selection has no LevelsPanel: no level can be chosen");
    return;
  }
  struct Entry {
    engine::Button* button;
    std::optional<int> number;
  };
  std::vector<Entry> found;
  for (engine::Button* b : panel->GetComponentsInChildren<engine::Button>(false)) {
    std::optional<int> n = levelNumber(b->gameObject().name());
    if (!n)
      engine::Log::warning("Level button '" + b->gameObject().name() +
                           "' is not named by a level number; it plays nothing");
    found.push_back({b, n});
  }
  // Numbered buttons by their number (stable: equal numbers keep their
  // sequence), then the misnamed ones.
  std::stable_sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
    // Numbered before unnumbered. Two unnumbered entries compare as equal and so keep their
    // sequence.
    if (a.number.has_value() != b.number.has_value()) return a.number.has_value();
    return a.number && *a.number < *b.number;
  });
  numberedButtons_ = 0;
  for (const Entry& e : found) {
    LevelButtons.push_back(e.button);
    // Misnamed buttons stay in the list, behind the numbered ones, but get no listener.
    if (!e.number) continue;
    // The level is the place in the sorted list, not the number in the name: buttons named 1, 2
    // and 4 play levels 1, 2 and 3. LevelsInit and ShowStars count the same way.
    int level = ++numberedButtons_;
    e.button->onClick.AddListener([this, level] { PlayLevel(level); });
    e.button->onClick.AddListener([this] {
      if (engine::AudioSource* click = ButtonClick.get()) click->Play();
    });
  }
}

// Can be run again at any time, as it works each button's state out afresh from the record. With
// Locked set, Level 4 and 10 playable levels, buttons 1 to 4 open and the rest close, provided
// their files are playable.
void QZ_LevelSelection::LevelsInit() {
  const int level = SaveData::Instance().Level;
  for (int p = 0; p < int(LevelButtons.size()); ++p) {
    engine::Button* b = LevelButtons[p].get();
    if (!b) continue;
    // A level whose file is missing or faulty stays locked whatever the record opens.
    bool open = p < numberedButtons_ && p < PlayableLevels && (!Locked || p < level) && level_file::isPlayable(p + 1);
    b->interactable = open;
    // The keys start on the newest open level, where the player goes on from.
    b->focusFirst = open && p + 1 == std::min(level, PlayableLevels);
    showLock(*b);
  }
}

void QZ_LevelSelection::PlayLevel(int level) {
  if (Constant* host = Constant::instance.get()) host->changeState(host_state::kLeaveLevel);
  // The loaded scene is NextScene whatever the level, so the choice has to be stored here before
  // the load begins.
  GameManager::Instance().choose({.level = level});
  setActiveIfSet(LoadingScreen, true);
  StartCoroutine(LevelStart());
}

// Leaves the loading screen up for three seconds before the load even starts, then waits for the
// load to finish.
engine::Routine QZ_LevelSelection::LevelStart() {
  co_await engine::WaitForSeconds(3.0f);
  async = engine::SceneManager::LoadSceneAsync(sceneName(NextScene));
  co_await engine::WaitForOperation(async);
}

void QZ_LevelSelection::YesNoLockNextLevelPanel() {
  // Shared with the completion, which may run long after this returns.
  auto counter = std::make_shared<int>(SaveData::Instance().Level);
  // Captures only the counter, not this object, so it can still run after the screen is gone. From
  // Level 4 it saves 5.
  auto completion = [counter] {
    GameDataHandler& facade = GameDataHandler::Instance();
    ++*counter;
    facade.SaveLevel(*counter);
  };
  if (Constant* host = Constant::instance.get()) host->openVideo(completion);
  else engine::Log::warning("No host bridge in level selection: the unlock video cannot be offered");
  // Looks at the counter as it stands now: a completion that has not run yet has not raised it.
  if (*counter > 9) setActiveIfSet(NoLockNextLevelBtn, false);
  setActiveIfSet(NoLockNextLevelPanel, false);
}

void QZ_LevelSelection::BackBtn() { engine::SceneManager::LoadScene(sceneName(PreviousScene)); }

void QZ_LevelSelection::UnlockLevels() {
  GameManager::Instance().UnlockLevels();
  // Redraws the buttons at once from the state just unlocked.
  LevelsInit();
}

void QZ_LevelSelection::ShowNoLockNextLevelPanel() { setActiveIfSet(NoLockNextLevelPanel, true); }
void QZ_LevelSelection::CloseNoLockNextLevelPanel() { setActiveIfSet(NoLockNextLevelPanel, false); }

const engine::InvokeTable* QZ_LevelSelection::invokeTable() const {
  using L = QZ_LevelSelection;
  // Built once by a lambda, because PlayLevel takes an int and must be added in a second step.
  static const auto table = [] {
    auto t = engine::InvokeTable::of<L>({{"YesNoLockNextLevelPanel", &L::YesNoLockNextLevelPanel},
                                         {"BackBtn", &L::BackBtn},
                                         {"UnlockLevels", &L::UnlockLevels},
                                         {"ShowNoLockNextLevelPanel", &L::ShowNoLockNextLevelPanel},
                                         {"CloseNoLockNextLevelPanel", &L::CloseNoLockNextLevelPanel}});
    t.withInt<L>({{"PlayLevel", &L::PlayLevel}});
    return t;
  }();
  return &table;
}
