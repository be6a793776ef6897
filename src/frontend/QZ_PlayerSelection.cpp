/*
 * Shows one authored car at a time and lets the player buy it or drive it. GetPlayerInfo is the
 * centre: paging, buying and unlocking change the position or the record and then call it to bring
 * the position into range, redraw everything and save. A purchase runs from AskBuy through
 * ConfirmBuy to BuyCar, and the balance is compared in the first two. PlayLevel hands the position
 * to the session and starts the LevelStart coroutine, whose load operation Update follows on the
 * progress bar. The same index is used for Players and for the record's car list.
 */
#include "frontend/QZ_PlayerSelection.h"

#include <string>

#include "frontend/SessionStart.h"
#include "gameplay/GameManager.h"
#include "gameplay/ObjectUtil.h"
#include "host/Constant.h"
#include "host/HostStates.h"
#include "localization/LocalizationText.h"
#include "localization/TextFill.h"
#include "persistence/QZ_SaveLoad.h"
#include "persistence/SaveData.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/data/Fields.h"
#include "platform/ui/Widgets.h"

engine::Handle<QZ_PlayerSelection> QZ_PlayerSelection::instance;

namespace {
const char* boolText(bool b) { return b ? "True" : "False"; }

// The host bridge may be absent, in which case the state is dropped.
void tellHost(int state) {
  if (Constant* host = Constant::instance.get()) host->changeState(state);
}
}  // namespace

void PlayerAttributes::describeFields(engine::Fields<PlayerAttributes>& f) {
  f.add("Name", &PlayerAttributes::Name)
      .add("Info", &PlayerAttributes::Info)
      .add("PlayerObject", &PlayerAttributes::PlayerObject)
      .add("Speed", &PlayerAttributes::Speed)
      .add("Handling", &PlayerAttributes::Handling)
      .add("Acceleration", &PlayerAttributes::Acceleration)
      .add("Locked", &PlayerAttributes::Locked)
      .add("CoinsRequired", &PlayerAttributes::CoinsRequired);
}

void Selection_Elements::describeFields(engine::Fields<Selection_Elements>& f) {
  f.add("LoadingScreen", &Selection_Elements::LoadingScreen)
      .add("FillBar", &Selection_Elements::FillBar)
      .add("Speed_Bar", &Selection_Elements::Speed_Bar)
      .add("Handling_Bar", &Selection_Elements::Handling_Bar)
      .add("Acceleration_Bar", &Selection_Elements::Acceleration_Bar)
      .add("InfoText", &Selection_Elements::InfoText)
      .add("Price", &Selection_Elements::Price)
      .add("buyButton", &Selection_Elements::buyButton)
      .add("PlayBtn", &Selection_Elements::PlayBtn)
      .add("NextBtn", &Selection_Elements::NextBtn)
      .add("PrevBtn", &Selection_Elements::PrevBtn)
      .add("BuyQuestion", &Selection_Elements::BuyQuestion)
      .add("BuyQuestionText", &Selection_Elements::BuyQuestionText)
      .add("NotEnoughPanel", &Selection_Elements::NotEnoughPanel)
      .add("NotEnoughText", &Selection_Elements::NotEnoughText);
}

void QZ_PlayerSelection::describeFields(engine::Fields<QZ_PlayerSelection>& f) {
  f.add("PreviousScene", &QZ_PlayerSelection::PreviousScene)
      .add("NextScene", &QZ_PlayerSelection::NextScene)
      .add("Selection_UI", &QZ_PlayerSelection::Selection_UI)
      .add("coinsText", &QZ_PlayerSelection::coinsText)
      .add("Players", &QZ_PlayerSelection::Players);
}

void QZ_PlayerSelection::Awake() {
  instance = this;
  InitializeCars();
}

// Seeds the record's car list from the authored locks, once per record: FirstTime is cleared at
// the end, so later visits keep what the player has opened. Locks of false, true, true become open
// flags of true, false, false, in the order of Players.
void QZ_PlayerSelection::InitializeCars() {
  SaveData& record = SaveData::Instance();
  if (!record.FirstTime) return;
  std::vector<bool> open;
  for (const PlayerAttributes& car : Players) {
    open.push_back(!car.Locked);
    engine::Log::message(std::string("Car Lock Value :") + boolText(open.back()));
  }
  record.InitializeCars(int(Players.size()), open);
  record.FirstTime = false;
}

// checkCoins loads the record before GetPlayerInfo changes and saves it. The bar starts at 0 and
// stays there until a load operation exists.
void QZ_PlayerSelection::Start() {
  engine::Time::setTimeScale(1.0f);
  if (engine::Slider* bar = Selection_UI.FillBar.get()) bar->setValue(0.0f);
  setActiveIfSet(Selection_UI.LoadingScreen, false);
  checkCoins();
  if (!GameManager::Instance().Initialized) InitializeGame();
  GetPlayerInfo();
}

void QZ_PlayerSelection::InitializeGame() { startSessionKeepingProgress(); }

// Reloads the record before showing the balance, so changes that should survive have to be saved
// first, as BuyCar does.
void QZ_PlayerSelection::checkCoins() {
  SaveData::Load();
  setTextIfSet(coinsText, std::to_string(SaveData::Instance().Coins));
}

// Redraws the page for the current car and saves the record. Without a record or without cars it
// returns early, leaving the screen and the record as they were.
void QZ_PlayerSelection::GetPlayerInfo() {
  tellHost(host_state::kLeaveLevel);
  // The shared pointer keeps this record alive for the whole method, since the reference below
  // points into it.
  std::shared_ptr<SaveData> shared = SaveData::currentShared();
  if (!shared) {
    engine::Log::error("SaveData.Instance is null");
    return;
  }
  SaveData& record = *shared;
  const int count = int(Players.size());
  if (count == 0) {
    engine::Log::warning("Car selection has no cars to show");
    return;
  }
  // The list must have one entry per authored car, or the index below could run past its end. With
  // 5 cars and 4 stored entries, a new list of 5 is built from PlayerCar(false), and nothing is
  // copied from the old one.
  if (!record.Cars || int(record.Cars->size()) != count)
    record.Cars = std::make_shared<std::vector<PlayerCar>>(count, PlayerCar(false));
  // Previous and Next step without checking and rely on this clamp: with 5 cars, Next at 4 gives
  // 5, which comes back to 4, and Previous at 0 gives -1, which comes back to 0.
  if (current < 0) current = 0;
  if (current >= count) current = count - 1;

  for (int i = 0; i < count; ++i) setActiveIfSet(Players[i].PlayerObject, i == current);
  const PlayerAttributes& car = Players[current];
  const Selection_Elements& ui = Selection_UI;
  setTextIfSet(ui.InfoText, car.Name);
  // A name that is a key of the text table is shown in the player's language.
  if (engine::Text* info = ui.InfoText.get())
    if (auto* localized = info->GetComponent<LocalizationText>()) localized->key = car.Name;
  // Stats are authored on a scale of 100 and the bars take a share: 75 fills 0.75.
  if (engine::Image* bar = ui.Speed_Bar.get()) bar->setFillAmount(float(car.Speed) / 100.0f);
  if (engine::Image* bar = ui.Handling_Bar.get()) bar->setFillAmount(float(car.Handling) / 100.0f);
  if (engine::Image* bar = ui.Acceleration_Bar.get()) bar->setFillAmount(float(car.Acceleration) / 100.0f);

  PlayerCar& entry = (*record.Cars)[current];
  engine::Log::message("Car Current : " + std::to_string(current));
  engine::Log::message("PlayerCar");
  engine::Log::message(std::string("Car Data : ") + boolText(entry.unlocked));

  engine::Button* play = ui.PlayBtn.get();
  // A car without a price needs no purchase: it is open, whichever position it has.
  const bool isFree = car.CoinsRequired <= 0;
  // Written into the record's entry, not just used for display, so the save at the end keeps the
  // car open.
  if (isFree) entry.unlocked = true;
  if (engine::Text* price = ui.Price.get()) {
    price->setEnabled(true);
    // Free is tested first because a free car has just been marked unlocked and would otherwise
    // read as owned. A car priced 500 shows the owned text once unlocked and "500" before that.
    price->text = isFree          ? text_fill::localized("cars.free")
                  : entry.unlocked ? text_fill::localized("cars.owned")
                                   : std::to_string(car.CoinsRequired);
  }
  if (play) {
    play->gameObject().SetActive(entry.unlocked);
    play->interactable = entry.unlocked;
  }
  // Pressable with too few coins as well: the press says how many are missing.
  setActiveIfSet(ui.buyButton, !entry.unlocked);
  // The arrows vanish at the ends: with 3 cars, position 0 offers only the next one and position 2
  // only the previous one.
  setActiveIfSet(ui.PrevBtn, current > 0);
  setActiveIfSet(ui.NextBtn, current + 1 < count);
  record.Save();
}

// Expects a balance that covers the price, which ConfirmBuy checks before calling. The save has to
// precede checkCoins, because that reloads the record and the purchase must already be stored.
// GetPlayerInfo comes last, to show the car as owned.
void QZ_PlayerSelection::BuyCar() {
  tellHost(host_state::kLeaveLevel);
  if (Players.empty()) return;
  SaveData& record = SaveData::Instance();
  record.Coins -= Players[current].CoinsRequired;
  if (record.Cars && current < int(record.Cars->size())) (*record.Cars)[current].unlocked = true;
  record.Save();
  checkCoins();
  QZ_SaveLoad::SaveProgress();
  GetPlayerInfo();
}

// Changes no coins, only picks the panel. For a price of 500, a balance of 700 asks the question
// with 200 left over, exactly 500 asks it with 0 left, and 300 reports 200 missing.
void QZ_PlayerSelection::AskBuy() {
  if (Players.empty()) return;
  const PlayerAttributes& car = Players[current];
  const int coins = SaveData::Instance().Coins;
  // A name with no entry in the text table is used as it stands.
  std::string name = LocalizationManager::GetInstance().GetValue(car.Name).value_or(car.Name);
  if (coins >= car.CoinsRequired) {
    setTextIfSet(Selection_UI.BuyQuestionText,
                 text_fill::localized("cars.buy_question", {name, std::to_string(car.CoinsRequired),
                                                            std::to_string(coins - car.CoinsRequired)}));
    setActiveIfSet(Selection_UI.BuyQuestion, true);
  } else {
    setTextIfSet(Selection_UI.NotEnoughText,
                 text_fill::localized("cars.not_enough_note", {name, std::to_string(car.CoinsRequired - coins)}));
    setActiveIfSet(Selection_UI.NotEnoughPanel, true);
  }
}

void QZ_PlayerSelection::ConfirmBuy() {
  setActiveIfSet(Selection_UI.BuyQuestion, false);
  // The coins may have changed since the question was asked (another window, a reload).
  if (Players.empty() || SaveData::Instance().Coins < Players[current].CoinsRequired) {
    // With too few coins, asking again takes the other branch and shows how many are missing; with
    // no cars it does nothing.
    AskBuy();
    return;
  }
  BuyCar();
}

void QZ_PlayerSelection::CloseBuyQuestion() { setActiveIfSet(Selection_UI.BuyQuestion, false); }
void QZ_PlayerSelection::CloseNotEnough() { setActiveIfSet(Selection_UI.NotEnoughPanel, false); }

void QZ_PlayerSelection::Previous() {
  --current;
  GetPlayerInfo();
}

void QZ_PlayerSelection::Next() {
  ++current;
  GetPlayerInfo();
}

// The choice is stored in the session before loading starts, so it is there when the next scene
// looks for it.
void QZ_PlayerSelection::PlayLevel() {
  tellHost(host_state::kLevelChosen);
  GameManager::Instance().choose({.car = current});
  setActiveIfSet(Selection_UI.LoadingScreen, true);
  StartCoroutine(LevelStart());
}

// async stays null during the wait, so Update leaves the bar alone until loading has really begun.
engine::Routine QZ_PlayerSelection::LevelStart() {
  co_await engine::WaitForSeconds(3.0f);
  async = engine::SceneManager::LoadSceneAsync(sceneName(NextScene));
  co_await engine::WaitForOperation(async);
}

void QZ_PlayerSelection::Update() {
  if (!async) return;
  if (engine::Slider* bar = Selection_UI.FillBar.get()) {
    float progress = async->progress();
    // From 0.9 on the bar is drawn full; below that it shows the progress itself, so 0.45 stays
    // 0.45.
    bar->setValue(progress >= 0.9f ? 1.0f : progress);
  }
}

void QZ_PlayerSelection::BackBtn() {
  tellHost(host_state::kLeaveLevel);
  engine::SceneManager::LoadScene(sceneName(PreviousScene));
}

// The cars are opened through the session, so the page has to be redrawn to swap price and buy
// button for the play button.
void QZ_PlayerSelection::UnlockPlayers() {
  GameManager::Instance().UnlockCars();
  GetPlayerInfo();
}

const engine::InvokeTable* QZ_PlayerSelection::invokeTable() const {
  using P = QZ_PlayerSelection;
  static const auto table = engine::InvokeTable::of<P>({{"Previous", &P::Previous},
                                                        {"Next", &P::Next},
                                                        {"BuyCar", &P::BuyCar},
                                                        {"AskBuy", &P::AskBuy},
                                                        {"ConfirmBuy", &P::ConfirmBuy},
                                                        {"CloseBuyQuestion", &P::CloseBuyQuestion},
                                                        {"CloseNotEnough", &P::CloseNotEnough},
                                                        {"PlayLevel", &P::PlayLevel},
                                                        {"BackBtn", &P::BackBtn},
                                                        {"UnlockPlayers", &P::UnlockPlayers},
                                                        {"GetPlayerInfo", &P::GetPlayerInfo},
                                                        {"checkCoins", &P::checkCoins}});
  return &table;
}
