#include "persistence/SaveData.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "platform/core/Log.h"
#include "platform/data/JsonRecord.h"
#include "platform/data/JsonText.h"
#include "platform/data/LoadContext.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/data/Fields.h"

namespace {
std::shared_ptr<SaveData>& recordSlot() {
  static std::shared_ptr<SaveData> current;
  return current;
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += (out.empty() ? "" : "; ") + l;
  return out;
}

// Keeps a stored text we could not read fully, so that the next Save() does not
// erase the only copy of somebody's progress.
void keepAside(const std::string& text) {
  engine::PlayerPrefs::SetString(SaveData::kUnreadableKey, text);
  engine::PlayerPrefs::Save();
}
}  // namespace

SaveData::SaveData(bool firsttime, bool israted, bool ads, bool unlockCar, bool unlockLevel, bool unlockEverything,
                   int levels, int coins, PlayerCarList playCars, bool isSoundOn)
    : FirstTime(firsttime),
      isRated(israted),
      RemoveAds(ads),
      UnlockCars(unlockCar),
      UnlockLevels(unlockLevel),
      UnlockEverything(unlockEverything),
      Level(levels),
      Coins(coins),
      Cars(std::move(playCars)),
      IsSoundOn(isSoundOn) {}

SaveData& SaveData::Instance() {
  if (!recordSlot()) Load();
  return *recordSlot();
}

void SaveData::setInstance(std::shared_ptr<SaveData> record) {
  if (record) recordSlot() = std::move(record);
}

std::shared_ptr<SaveData> SaveData::currentShared() {
  Instance();
  return recordSlot();
}

SaveData& SaveData::installFresh() {
  recordSlot() = std::make_shared<SaveData>();
  return *recordSlot();
}

void SaveData::clearInstance() { recordSlot().reset(); }

int SaveData::addedCoins(int balance, int amount) {
  std::int64_t sum = std::int64_t(balance) + amount;
  if (sum < 0) return 0;
  return int(std::min<std::int64_t>(sum, std::numeric_limits<int>::max()));
}

void SaveData::InitializeCars(int totalCars, const std::vector<bool>& unlock) {
  auto list = std::make_shared<std::vector<PlayerCar>>();
  if (totalCars > int(unlock.size()))
    engine::Log::warning("InitializeCars: " + std::to_string(totalCars) + " cars but only " +
                         std::to_string(unlock.size()) + " lock flags; the cars without a flag stay locked");
  for (int i = 0; i < totalCars; ++i) list->emplace_back(i < int(unlock.size()) && unlock[size_t(i)]);
  Cars = std::move(list);
}

void SaveData::recordWin(int level, int stars, float seconds) {
  if (level < 1) return;
  if (int(Levels.size()) < level) Levels.resize(size_t(level));
  LevelRecord& r = Levels[size_t(level - 1)];
  r.stars = std::max(r.stars, std::clamp(stars, 1, 3));
  if (seconds > 0 && (r.bestTime <= 0 || seconds < r.bestTime)) r.bestTime = seconds;
}

const LevelRecord* SaveData::levelRecord(int level) const {
  if (level < 1 || level > int(Levels.size())) return nullptr;
  return &Levels[size_t(level - 1)];
}

int SaveData::totalStars() const {
  int total = 0;
  for (const LevelRecord& r : Levels) total += std::clamp(r.stars, 0, 3);
  return total;
}

std::string SaveData::toStoredText() const { return engine::toJson(*this); }

void SaveData::Save() const {
  std::string text = toStoredText();
  engine::Log::message(text);
  engine::PlayerPrefs::SetString(kStoreKey, text);
  engine::PlayerPrefs::Save();
}

namespace {
// Reads a stored text into `record`. Returns the problems found; a text that
// is not a JSON object leaves the record fresh, a field of the wrong type
// keeps its fresh value and the others are read.
std::vector<std::string> readStoredText(const std::string& text, SaveData& record) {
  if (text.empty()) return {"the text is empty"};
  std::string problem;
  auto parsed = engine::parseJsonText(text, problem);
  if (!parsed) return {problem};
  const engine::Json& j = *parsed;
  if (!j.is_object()) return {"not a JSON object but " + engine::detail::jsonKind(j)};
  engine::LoadContext ctx(SaveData::kStoreKey);
  engine::recordTable<SaveData>().load(&record, j, ctx, /*allowUnknownKeys=*/true);
  return ctx.errors();
}
}  // namespace

namespace {
// What is under the key, as text: a number written there by something else
// is kept aside as its digits rather than as an empty text.
std::string storedText(const engine::PrefValue& v) {
  if (const std::string* s = v.asString()) return *s;
  if (const std::int32_t* i = v.asInt()) return std::to_string(*i);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.9g", double(*v.asFloat()));
  return buffer;
}

// Values no play can reach, from a foreign or damaged store: a level below the
// first would lock every level, negative coins would show and buy nothing.
std::vector<std::string> boundValues(SaveData& record) {
  std::vector<std::string> found;
  if (record.Level < 1) {
    found.push_back("Level " + std::to_string(record.Level) + " reads as 1");
    record.Level = 1;
  }
  if (record.Coins < 0) {
    found.push_back("Coins " + std::to_string(record.Coins) + " read as 0");
    record.Coins = 0;
  }
  return found;
}

void reportUnreadable(const std::string& text, const std::vector<std::string>& problems) {
  keepAside(text);
  engine::Log::error("The stored save record could not be read fully (" + joinLines(problems) +
                     "); what could not be read takes fresh values, and the stored text is kept under \"" +
                     SaveData::kUnreadableKey + "\"");
}
}  // namespace

void SaveData::Load() {
  auto record = std::make_shared<SaveData>();
  if (auto stored = engine::PlayerPrefs::GetValue(kStoreKey)) {
    std::string text = storedText(*stored);
    engine::Log::message(text);
    auto problems = stored->asString() ? readStoredText(text, *record)
                                       : std::vector<std::string>{"stored as a number, not a text"};
    if (!problems.empty()) reportUnreadable(text, problems);
    for (const std::string& bound : boundValues(*record))
      engine::Log::warning("The stored save record holds a value out of range: " + bound);
  } else if (auto raw = engine::PlayerPrefs::GetUnreadable(kStoreKey)) {
    // The store could not even hand the row over (a type it does not know): it
    // is still somebody's progress, and the next save would write over it.
    engine::Log::message(*raw);
    reportUnreadable(*raw, {"stored with a type the store cannot read"});
  }
  recordSlot() = std::move(record);
}

// --- authored fields ---------------------------------------------------------

void PlayerCar::describeFields(engine::Fields<PlayerCar>& f) {
  f.add("unlocked", &PlayerCar::unlocked);
}

void LevelRecord::describeFields(engine::Fields<LevelRecord>& f) {
  f.add("stars", &LevelRecord::stars).add("bestTime", &LevelRecord::bestTime);
}

void SaveData::describeFields(engine::Fields<SaveData>& f) {
  f.add("FirstTime", &SaveData::FirstTime)
      .add("isRated", &SaveData::isRated)
      .add("RemoveAds", &SaveData::RemoveAds)
      .add("UnlockCars", &SaveData::UnlockCars)
      .add("UnlockLevels", &SaveData::UnlockLevels)
      .add("UnlockEverything", &SaveData::UnlockEverything)
      .add("Level", &SaveData::Level)
      .add("Coins", &SaveData::Coins)
      .add("Cars", &SaveData::Cars)
      .add("IsSoundOn", &SaveData::IsSoundOn)
      .add("hashOfSaveData", &SaveData::hashOfSaveData)
      // Later additions go last, so an older reader's keys keep their places.
      .add("Version", &SaveData::Version)
      .add("Levels", &SaveData::Levels);
}
