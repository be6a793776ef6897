/*
 * Follows the save record from stored text to memory and back, then the helpers built on it and
 * the arithmetic for coins and stars. StoreTest opens an empty memory store and clears the current
 * record for each test, so the first call of Instance() loads whatever the store holds. Tests that
 * need other text call openStore before that. Save() turns the current record into text and
 * flushes it, while Load() puts a new record in place of the current one.
 */
#include <gtest/gtest.h>

#include <limits>

#include "StoreFixture.h"
#include "persistence/QZ_SaveLoad.h"
#include "platform/core/Log.h"
#include "platform/data/Fields.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {
// What a record with its default values is written as. A missing car list is written as an empty
// array, so this text serves as the expected output in one test and as input with an empty list in
// another.
const std::string kFreshText =
    R"({"FirstTime":true,"isRated":false,"RemoveAds":false,"UnlockCars":false,"UnlockLevels":false,)"
    R"("UnlockEverything":false,"Level":1,"Coins":0,"Cars":[],"IsSoundOn":true,"hashOfSaveData":"",)"
    R"("Version":2,"Levels":[]})";

int errorCount(const LogCapture& log) {
  int n = 0;
  for (auto& l : log.lines()) n += l.level == LogLevel::Error;
  return n;
}
}  // namespace

using SaveRecordTest = StoreTest;

// A missing key is the normal first start: defaults come back and nothing is written. A key that
// holds an empty text is a different case, treated as unreadable in the table further down.
TEST_F(SaveRecordTest, EmptyStoreGivesFreshRecordAndStaysEmpty) {
  SaveData& s = SaveData::Instance();
  EXPECT_TRUE(s.FirstTime);
  EXPECT_EQ(s.Level, 1);
  EXPECT_EQ(s.Coins, 0);
  EXPECT_TRUE(s.IsSoundOn);
  EXPECT_EQ(s.Cars, nullptr);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(SaveData::kStoreKey));
  EXPECT_TRUE(store_->entries().empty());
}

TEST_F(SaveRecordTest, StoredFormIsCompactWithItsKeysInOrder) {
  LogCapture log;
  SaveData::Instance().Save();
  EXPECT_EQ(stored(SaveData::kStoreKey), kFreshText);  // flushed to the store, not only cached
  EXPECT_TRUE(log.contains(kFreshText));

  SaveData& s = SaveData::Instance();
  s.InitializeCars(3, {true, false, false});
  s.FirstTime = false;
  s.isRated = true;
  s.UnlockEverything = true;
  s.Level = 5;
  // Saving writes a negative count as it stands; only loading lifts it to zero, as the
  // NegativeCoins case shows.
  s.Coins = -40;
  s.IsSoundOn = false;
  // The quote inside the value must come out escaped, or the stored text could not be parsed
  // again.
  s.hashOfSaveData = "ab\"c";
  s.Save();
  EXPECT_EQ(stored(SaveData::kStoreKey),
            R"({"FirstTime":false,"isRated":true,"RemoveAds":false,"UnlockCars":false,"UnlockLevels":false,)"
            R"("UnlockEverything":true,"Level":5,"Coins":-40,"Cars":[{"unlocked":true},{"unlocked":false},)"
            R"({"unlocked":false}],"IsSoundOn":false,"hashOfSaveData":"ab\"c","Version":2,"Levels":[]})");
}

// Comparing the two texts covers the stored fields at once, so a field that is written but not
// read back shows up as a difference.
TEST_F(SaveRecordTest, SavedTextReadsBackToTheSameRecord) {
  SaveData& s = SaveData::Instance();
  s.InitializeCars(2, {false, true});
  s.Coins = 1234;
  s.hashOfSaveData = "digest";
  s.Save();
  std::string text = *stored(SaveData::kStoreKey);

  SaveData::Load();
  SaveData& back = SaveData::Instance();
  EXPECT_NE(&back, &s);
  ASSERT_NE(back.Cars, nullptr);
  ASSERT_EQ(back.Cars->size(), 2u);
  EXPECT_TRUE((*back.Cars)[1].unlocked);
  EXPECT_EQ(back.toStoredText(), text);
}

// Null and empty lists are written alike, as []. A record without cars therefore comes back from a
// save with an empty list, and code that asks whether cars were set up cannot rely on null alone.
TEST_F(SaveRecordTest, EmptyCarArrayReadsAsEmptyListNotMissing) {
  openStore({{SaveData::kStoreKey, engine::PrefValue(kFreshText)}});
  ASSERT_NE(SaveData::Instance().Cars, nullptr);
  EXPECT_TRUE(SaveData::Instance().Cars->empty());
}

TEST_F(SaveRecordTest, LoadTwiceGivesDistinctEqualRecords) {
  openStore({{SaveData::kStoreKey, engine::PrefValue(std::string(R"({"Coins":7})"))}});
  SaveData::Load();
  // Holding the shared pointer keeps the first record alive through the second load, so the two
  // addresses can be compared and the old record can still be changed.
  auto first = SaveData::currentShared();
  SaveData::Load();
  EXPECT_NE(first.get(), &SaveData::Instance());
  EXPECT_EQ(first->toStoredText(), SaveData::Instance().toStoredText());
  first->Coins = 99;  // the replaced record is no longer the current one
  EXPECT_EQ(SaveData::Instance().Coins, 7);
}

// Three cars but one flag: the missing flags count as locked, the list still gets its full size,
// and the mismatch is logged in a single line.
TEST_F(SaveRecordTest, InitializeCarsWithTooFewFlagsLeavesTheRestLocked) {
  LogCapture log;
  SaveData::Instance().InitializeCars(3, {true});
  ASSERT_EQ(SaveData::Instance().Cars->size(), 3u);
  EXPECT_TRUE((*SaveData::Instance().Cars)[0].unlocked);
  EXPECT_FALSE((*SaveData::Instance().Cars)[2].unlocked);
  EXPECT_EQ(log.lines().size(), 1u);
}

// How odd stored texts load: what reads stays, what does not takes the fresh
// value, and a text that did not read cleanly is kept aside, never dropped.
struct OddText {
  const char* name;
  std::string text;
  // What the record must hold after loading, with 1 and 0 standing where the fresh values are
  // expected.
  int level, coins;
  bool hasCars;
  // True when the raw text must also be found under kUnreadableKey, along with exactly one logged
  // error.
  bool keptAside;
  // Lets a failing case print as its short name instead of the raw contents of the struct.
  friend void PrintTo(const OddText& c, std::ostream* os) { *os << c.name; }
};

class OddStoredText : public StoreTest, public ::testing::WithParamInterface<OddText> {};

// The same checks run for each text. Sound is expected on throughout, since no text stores a
// readable false: the 1 in WrongTypes is not a boolean and gives way to the default.
TEST_P(OddStoredText, LoadsWhatItCanAndKeepsTheText) {
  const OddText& c = GetParam();
  openStore({{SaveData::kStoreKey, engine::PrefValue(c.text)}});
  LogCapture log;
  SaveData& s = SaveData::Instance();
  EXPECT_EQ(s.Level, c.level);
  EXPECT_EQ(s.Coins, c.coins);
  EXPECT_EQ(s.Cars != nullptr, c.hasCars);
  EXPECT_TRUE(s.IsSoundOn);
  EXPECT_TRUE(log.contains(c.text)) << "the raw text is logged";
  EXPECT_EQ(errorCount(log), c.keptAside ? 1 : 0);
  if (c.keptAside) EXPECT_EQ(stored(SaveData::kUnreadableKey), c.text);
  else EXPECT_FALSE(stored(SaveData::kUnreadableKey).has_value());
  EXPECT_EQ(stored(SaveData::kStoreKey), c.text) << "loading never rewrites the stored record";
}

// Text that does not parse gives nothing at all: Truncated names level 3 before it breaks off, yet
// loads as level 1. In WrongTypes the level 4 is kept and only the bad fields fall back, but one
// such field is enough to have the text kept aside. Missing keys, unknown keys, null cars and
// numbers out of range do not count as unreadable.
INSTANTIATE_TEST_SUITE_P(
    Texts, OddStoredText,
    ::testing::Values(OddText{"Empty", "", 1, 0, false, true},
                      OddText{"NotJson", "Level=3;Coins=50", 1, 0, false, true},
                      OddText{"Truncated", R"({"Level":3,"Coins":5)", 1, 0, false, true},
                      OddText{"Array", "[1,2,3]", 1, 0, false, true},
                      OddText{"Number", "42", 1, 0, false, true},
                      OddText{"MissingKeys", R"({"Coins":250})", 1, 250, false, false},
                      OddText{"ExtraKeys", R"({"Level":3,"Gems":9,"Cars":[{"unlocked":true}]})", 3, 0,
                              true, false},
                      OddText{"WrongTypes", R"({"Level":4,"Coins":"lots","IsSoundOn":1})", 4, 0, false, true},
                      OddText{"CarsNull", R"({"Level":2,"Cars":null})", 2, 0, false, false},
                      // Values no play reaches read as the nearest that can be played or shown.
                      OddText{"LevelZero", R"({"Level":0,"Coins":7})", 1, 7, false, false},
                      OddText{"LevelBelowZero", R"({"Level":-5})", 1, 0, false, false},
                      OddText{"NegativeCoins", R"({"Level":3,"Coins":-40})", 3, 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// 2147483600 is 47 below the largest int, so adding 780 would overflow and must stop at the limit.
// Below zero it holds as well: 5 - 10 gives 0, not -5.
TEST(SaveRecordCoins, AddingHoldsAtZeroAndAtTheLargestCountInsteadOfWrapping) {
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Case {
    int balance, amount, result;
  } cases[] = {{100, 50, 150}, {2147483600, 780, kMax}, {kMax, 1, kMax}, {kMax, kMax, kMax},
               {5, -10, 0},    {kMax, -kMax, 0},      {0, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(SaveData::addedCoins(c.balance, c.amount), c.result) << c.balance << " + " << c.amount;
  // Built directly and not through Instance(), so no store has to be open for this test.
  SaveData record;
  record.Coins = 2147483600;
  record.addCoins(780);  // a win's pay on a full purse
  EXPECT_EQ(record.Coins, kMax);
}

using SaveLoadUtilityTest = StoreTest;

// Plain values are copied, but the car list is a shared pointer, so unlocking a car in the
// snapshot unlocks it in the record too.
TEST_F(SaveLoadUtilityTest, SnapshotCopiesValuesAndSharesTheCarList) {
  SaveData& s = SaveData::Instance();
  s.InitializeCars(2, {false, false});
  s.RemoveAds = true;
  s.UnlockLevels = true;
  s.Level = 9;
  s.Coins = 31;
  s.IsSoundOn = false;
  s.hashOfSaveData = "kept in the record only";
  auto snap = QZ_SaveLoad::SaveObjectCreator();
  EXPECT_TRUE(snap->hashOfSaveData.empty());
  // The snapshot leaves the hash empty on purpose of its contract here, so it is filled in by
  // hand; otherwise the two texts would differ in that one field.
  snap->hashOfSaveData = s.hashOfSaveData;
  EXPECT_EQ(snap->toStoredText(), s.toStoredText());
  (*snap->Cars)[1].unlocked = true;
  EXPECT_TRUE((*s.Cars)[1].unlocked);
}

TEST_F(SaveLoadUtilityTest, IndentedSnapshotHoldsTheStoredForm) {
  SaveData::Instance().Coins = 12;
  std::string pretty = QZ_SaveLoad::SaveObjectJSON();
  EXPECT_NE(pretty.find('\n'), std::string::npos);
  // Parsing and writing again removes the line breaks and indents, so what remains must equal the
  // compact form key for key.
  EXPECT_EQ(engine::Json::parse(pretty).dump(), SaveData::Instance().toStoredText());
}

TEST_F(SaveLoadUtilityTest, SaveProgressStoresTheCurrentRecord) {
  SaveData::Instance().Coins = 77;
  QZ_SaveLoad::SaveProgress();
  EXPECT_EQ(stored(SaveData::kStoreKey), SaveData::Instance().toStoredText());
}

// The last text has characters of several bytes in UTF-8, so its digest only fits if the bytes are
// hashed, not the characters.
TEST(HashGenerator, Sha256OfUtf8BytesInLowercaseHex) {
  struct Case {
    std::string text, digest;
  };
  for (const Case& c : {Case{"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
                        Case{"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
                        Case{"金币 é", "6e24a912302b72beae5045594e537b82a5f27b74b50737612bd77c030a9994e1"}})
    EXPECT_EQ(QZ_SaveLoad::HashGenerator(c.text), c.digest) << c.text;
}

// A win keeps the better of what is stored: more stars, the shorter time. A
// text written before the level records existed reads as no stars yet.
TEST_F(SaveRecordTest, LevelRecordsKeepTheBestWinAndAnOldTextReadsAsNoStars) {
  SaveData& s = SaveData::Instance();
  // Stars and time are kept separately: after these three wins the record holds 3 stars from the
  // last and 31.5 s from the second, a pair that no single win achieved.
  s.recordWin(2, 2, 40.0f);
  s.recordWin(2, 1, 31.5f);  // fewer stars, faster
  s.recordWin(2, 3, 55.0f);  // more stars, slower
  // Nine stars are cut to three, and a time of 0 stands for no time, so it must not be taken for
  // the fastest one.
  s.recordWin(1, 9, 0.0f);   // out of range: three stars, no time
  ASSERT_NE(s.levelRecord(2), nullptr);
  EXPECT_EQ(s.levelRecord(2)->stars, 3);
  EXPECT_FLOAT_EQ(s.levelRecord(2)->bestTime, 31.5f);
  EXPECT_EQ(s.levelRecord(1)->stars, 3);
  EXPECT_EQ(s.levelRecord(1)->bestTime, 0.0f);
  EXPECT_EQ(s.levelRecord(3), nullptr);
  // Three stars from level 2 and three from level 1; a level without a win has no record and adds
  // nothing.
  EXPECT_EQ(s.totalStars(), 6);
  s.Save();
  SaveData::Load();
  ASSERT_NE(SaveData::Instance().levelRecord(2), nullptr) << "stored and read back";
  EXPECT_FLOAT_EQ(SaveData::Instance().levelRecord(2)->bestTime, 31.5f);
  EXPECT_EQ(SaveData::Instance().totalStars(), 6);

  LogCapture log;
  // This text has neither Version nor Levels. It goes in through PlayerPrefs, which leaves the
  // current record in place until Load() replaces it.
  engine::PlayerPrefs::SetString(SaveData::kStoreKey,
                                 R"({"FirstTime":false,"isRated":false,"RemoveAds":false,"UnlockCars":false,)"
                                 R"("UnlockLevels":false,"UnlockEverything":false,"Level":4,"Coins":90,"Cars":[],)"
                                 R"("IsSoundOn":true,"hashOfSaveData":""})");
  SaveData::Load();
  EXPECT_EQ(SaveData::Instance().Level, 4);
  EXPECT_EQ(SaveData::Instance().Coins, 90);
  EXPECT_EQ(SaveData::Instance().totalStars(), 0);
  EXPECT_EQ(errorCount(log), 0) << "an older record is not a broken one";
}

// The stars the meter shows: a third of its range (1 down to 0.5) per star.
TEST(LevelStars, TheMeterGivesOneToThreeStars) {
  // The range of 0.5 splits into thirds of about 0.167, which puts the borders near 0.833 and
  // 0.667: 0.84 gives three stars, 0.8 and 0.67 give two, 0.6 gives one. Below the range it stays
  // at one, so 0 does not mean no stars.
  const std::pair<float, int> cases[] = {{1.0f, 3}, {0.84f, 3}, {0.8f, 2}, {0.67f, 2}, {0.6f, 1}, {0.5f, 1}, {0.0f, 1}};
  for (auto [fill, stars] : cases) EXPECT_EQ(LevelRecord::starsForMeter(fill), stars) << fill;
}
