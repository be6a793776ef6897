#include "gameplay/aids/FirstLevelLessons.h"

#include <array>
#include <cmath>
#include <memory>

#include "gameplay/GameManager.h"
#include "gameplay/QZ_GameController.h"
#include "gameplay/TriggerZones.h"
#include "gameplay/aids/DriveReadout.h"
#include "gameplay/aids/ReverseAids.h"
#include "localization/LocalizationText.h"
#include "persistence/SaveData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/data/Fields.h"
#include "platform/vehicle/CarController.h"

namespace {
constexpr float kLessonDrivenKmh = 6.0f;      // throttle learnt: the car is under way
constexpr float kLessonReversedKmh = -2.0f;   // reverse learnt: it rolls back
constexpr float kLessonRollingKmh = 2.0f;     // steering and braking count only while moving
constexpr float kLessonHeldSeconds = 0.25f;   // a deliberate press, not a brush of the key
constexpr float kLessonPressed = 0.3f;        // of the control's full travel
constexpr float kLessonSlowedKmh = 2.0f;

// What this session's player has learnt, kept across retries of the level.
// It belongs to the session's save record: a new record (a new session)
// starts the lessons afresh.
struct Learnt {
  std::weak_ptr<SaveData> record;
  std::array<bool, size_t(Lesson::Count)> done{};
  bool skipped = false;
};
Learnt& learntThisSession() {
  static Learnt learnt;
  std::shared_ptr<SaveData> now = SaveData::currentShared();
  if (learnt.record.lock() != now) learnt = Learnt{now};
  return learnt;
}

// The bay the player is on, if the current objective is one.
bool onABay() {
  QZ_GameController* c = QZ_GameController::instance.get();
  Level_Data* level = c ? c->level() : nullptr;
  if (!level) return false;
  for (auto& objective : level->Objectives)
    if (engine::GameObject* zone = objective.FinishPoint.get(); zone && zone->activeInHierarchy())
      return zone->GetComponent<ParkingCollider>() != nullptr;
  return false;
}
}  // namespace

const char* FirstLevelLessons::textKey(Lesson lesson) {
  switch (lesson) {
    case Lesson::Throttle: return "lesson.throttle";
    case Lesson::Steer: return "lesson.steer";
    case Lesson::Brake: return "lesson.brake";
    case Lesson::Reverse: return "lesson.reverse";
    default: return "lesson.park";
  }
}

bool FirstLevelLessons::wanted() const {
  QZ_GameController* c = QZ_GameController::instance.get();
  if (!c || !c->level() || c->currentLevel != kLessonLevel) return false;
  // Winning the first level opens the second: the record already says whether it was won.
  return SaveData::Instance().Level <= kLessonLevel;
}

void FirstLevelLessons::Update() {
  if (!decided_) {
    // Asked once the controller has set the level up; the answer holds for the level.
    QZ_GameController* c = QZ_GameController::instance.get();
    if (!c || !c->level()) return;
    decided_ = true;
    const Learnt& before = learntThisSession();
    done_ = before.done;
    skipped_ = before.skipped || !wanted();
  }
  if (!skipped_ && engine::Input::GetKeyDown(engine::Key::Return)) Skip();
  GameManager& gm = GameManager::Instance();
  if (skipped_ || gm.isLoose() || gm.Objectives <= 0) {
    show(Lesson::Count);
    return;
  }
  watchPlayer(engine::Time::deltaTime());
  remember();
  ReverseAids* lines = reverseAids.get();
  show(lines && lines->linesShown() ? Lesson::Count : next());
}

void FirstLevelLessons::watchPlayer(float dt) {
  QZ_GameController* c = QZ_GameController::instance.get();
  engine::GameObject* car = c ? c->chosenCar() : nullptr;
  auto* drive = car ? car->GetComponent<engine::CarController>() : nullptr;
  if (!drive || !drive->engineRunning()) return;
  float kmh = drive->currentSpeed();
  engine::DriveInput held = drive->heldInput();
  auto learnt = [&](Lesson l) { done_[size_t(l)] = true; };
  if (kmh > kLessonDrivenKmh) learnt(Lesson::Throttle);
  if (kmh < kLessonReversedKmh) learnt(Lesson::Reverse);
  bool rolling = std::abs(kmh) > kLessonRollingKmh;
  steering_ = rolling && std::abs(held.steer) > kLessonPressed ? steering_ + dt : 0;
  if (steering_ >= kLessonHeldSeconds) learnt(Lesson::Steer);
  // Braking is pulling back while rolling forward, held until it tells:
  // the car is a little slower, or (from a crawl) stands.
  bool pullingBack = held.throttle < -kLessonPressed;
  if (!pullingBack) brakedFrom_ = -1;
  else if (brakedFrom_ < 0 && kmh > kLessonRollingKmh) brakedFrom_ = kmh;
  if (brakedFrom_ > 0 && (kmh < brakedFrom_ - kLessonSlowedKmh || std::abs(kmh) < drive_readout::kStandingKmh))
    learnt(Lesson::Brake);
  int left = GameManager::Instance().Objectives;
  if (shown_ == Lesson::Park && objectivesAtPark_ < 0) objectivesAtPark_ = left;
  if (objectivesAtPark_ >= 0 && left < objectivesAtPark_) learnt(Lesson::Park);
}

Lesson FirstLevelLessons::next() const {
  for (int i = 0; i < int(Lesson::Park); ++i)
    if (!done_[size_t(i)]) return Lesson(i);
  // How a bay is won, once there is one to win.
  return !done_[size_t(Lesson::Park)] && onABay() ? Lesson::Park : Lesson::Count;
}

void FirstLevelLessons::show(Lesson lesson) {
  if (applied_ && lesson == shown_) return;
  applied_ = true;
  shown_ = lesson;
  if (LocalizationText* t = text.get(); t && lesson != Lesson::Count) t->key = textKey(lesson);
  if (engine::GameObject* p = prompt.get()) p->SetActive(lesson != Lesson::Count);
}

void FirstLevelLessons::remember() const {
  Learnt& session = learntThisSession();
  for (size_t i = 0; i < done_.size(); ++i) session.done[i] = session.done[i] || done_[i];
}

void FirstLevelLessons::Skip() {
  skipped_ = true;
  learntThisSession().skipped = true;
}

const engine::InvokeTable* FirstLevelLessons::invokeTable() const {
  static const auto table = engine::InvokeTable::of<FirstLevelLessons>({{"Skip", &FirstLevelLessons::Skip}});
  return &table;
}

void FirstLevelLessons::describeFields(engine::Fields<FirstLevelLessons>& f) {
  f.add("prompt", &FirstLevelLessons::prompt)
      .add("text", &FirstLevelLessons::text)
      .add("reverseAids", &FirstLevelLessons::reverseAids);
}
