/*
 * Checks the way from a text table to what a label shows. TextTable::parse splits lines of key,
 * Chinese and English; LocalizationManager takes its language from the stored "lang" entry or,
 * when there is none, from the bridge; the text and image components then bring their widgets in
 * line during a frame. The manager is one shared instance that settles its language at first use,
 * so a test stores its preference and makes its bridge before that, and drops the instance to get
 * a fresh choice. The last test holds the game's own table against the keys its JSON assets use.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "host/Constant.h"
#include "localization/LanguageSwitch.h"
#include "localization/LaunchLanguage.h"
#include "localization/LocalizationImage.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizationText.h"
#include "localization/TextTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Widgets.h"
#include "support/AssetRoots.h"

using engine::PlayerPrefs;

// --- the table format -------------------------------------------------------

TEST(TextTable, ReadsKeyChineseEnglishAndKeepsWhatTheFormatKeeps) {
  // The sample ends without a line feed on purpose, since a trailing one would count as an empty
  // last line and warn. The fourth field of "four" is dropped without a warning.
  TextTable t = TextTable::parse("a=甲=A\nbreak=上@@下=up@@down\ncr=回车=carriage\r\nfour=中=English=dropped", "lang.txt");
  EXPECT_TRUE(t.warnings.empty());
  EXPECT_EQ(t.chinese.at("a"), "甲");
  EXPECT_EQ(t.english.at("a"), "A");
  EXPECT_EQ(t.english.at("break"), "up@@down") << "\"@@\" is stored as it is";
  EXPECT_EQ(t.english.at("cr"), "carriage\r") << "only the line feed ends a line";
  EXPECT_EQ(t.chinese.at("cr"), "回车");
  EXPECT_EQ(t.chinese.at("four"), "中");
  EXPECT_EQ(t.english.at("four"), "English");
  EXPECT_EQ(withLineBreaks("up@@down"), "up\ndown");
  // Pairs are replaced from the left: the first two signs become the line feed and the odd third
  // one stays.
  EXPECT_EQ(withLineBreaks("@@@"), "\n@");
}

TEST(TextTable, EachBadLineWarnsOnceWithFileAndLineAndTheRestLoads) {
  struct Case {
    const char* text;
    // Only the start of the message is compared, so its wording after this part may change freely.
    const char* warning;  // the part that names file and line
    size_t keys;
  } cases[] = {
      {"a=甲=A\nb=乙\nc=丙=C", "lang.txt:2: expected key=Chinese=English, found 2 fields", 2},
      {"a=甲=A\n\nc=丙=C", "lang.txt:2: expected key=Chinese=English, found 1 field", 2},
      {"a=甲=A\nc=丙=C\n", "lang.txt:3: empty last line", 2},
      {"a=甲=A\nc=丙=C\na=又=Again", "lang.txt:3: key 'a' repeats the one on line 1", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextTable t = TextTable::parse(c.text, "lang.txt");
    ASSERT_EQ(t.warnings.size(), 1u);
    // rfind with position 0 can match only at the very start, which makes it a prefix test.
    EXPECT_EQ(t.warnings[0].rfind(c.warning, 0), 0u) << t.warnings[0];
    EXPECT_EQ(t.chinese.size(), c.keys);
    EXPECT_EQ(t.english.at("c"), "C");
  }
  TextTable repeated = TextTable::parse("a=甲=A\na=又=Again", "lang.txt");
  EXPECT_EQ(repeated.english.at("a"), "A") << "the first of a repeated key is kept";
}

// --- the manager and the two components ---------------------------------------
// (The pictures are missing on purpose: a placeholder per path is enough to
// tell which one an image shows.)

class LocalizationTest : public ::testing::Test {
 protected:
  // The manager outlives a test's world, so an instance left by an earlier test is dropped here.
  // The store is opened first because the manager reads and writes it at first use.
  void SetUp() override {
    PlayerPrefs::open(std::make_unique<engine::MemoryPrefStore>());
    LocalizationManager::dropInstance();
    world_ = std::make_unique<engine::World>();
  }
  void TearDown() override {
    // Taken down in the reverse order: the components go before the manager they ask, and the
    // manager before its store.
    world_.reset();
    LocalizationManager::dropInstance();
    PlayerPrefs::close();
  }
  // Replaces the fixture folder as the only asset root. Call it before anything asks for a text,
  // as the table may be loaded by then.
  void useTable(const std::string& root) { roots_.only({root}); }

  // Sets the fields directly, before the manager first looks at them. The world owns the
  // component, so the reference ends with world_.
  Constant& bridge(bool test, const std::string& channel) {
    Constant& c = engine::GameObject::Create("Bridge").AddComponent<Constant>();
    c.isTest = test;
    c.sChannel = channel;
    return c;
  }
  // The label's text is filled in by a frame, not here; run frame() before checking it.
  engine::Text& label(const std::string& key) {
    engine::GameObject& g = engine::GameObject::Create("Label_" + key);
    engine::Text& t = g.AddComponent<engine::Text>();
    g.AddComponent<LocalizationText>().key = key;
    return t;
  }
  void frame() { world_->frame(1.0f / 60); }

  // Declared before world_, so it is destroyed after it and the asset roots stay in place for as
  // long as the world exists.
  gametest::ScopedAssetRoots roots_{{CARPARK_FIXTURE_DIR "/localization"}, gametest::ScopedAssetRoots::Only};
  std::unique_ptr<engine::World> world_;
};

// Only the overseas channel outside test mode starts in English. In test mode the channel does not
// count, so the same "overseas" gives Chinese.
TEST_F(LocalizationTest, FirstUseStoresTheChannelsLanguageWhenNoneIsStored) {
  struct Case {
    bool test;
    const char* channel;
    const char* language;
  } cases[] = {{false, "overseas", "en"}, {true, "overseas", "zh"}, {false, "vivo", "zh"}, {false, "hw", "zh"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel + std::string(c.test ? " in test mode" : ""));
    // The case before has stored its language; left in place, that entry would be used and the
    // channel never asked.
    PlayerPrefs::DeleteAll();
    LocalizationManager::dropInstance();
    world_.reset();  // one world at a time: the next one becomes the current
    world_ = std::make_unique<engine::World>();
    bridge(c.test, c.channel);
    EXPECT_EQ(LocalizationManager::GetInstance().language, c.language);
    EXPECT_EQ(PlayerPrefs::GetString("lang"), c.language);
  }
}

TEST_F(LocalizationTest, TheStoredLanguageIsReadOnceAndAnUnknownOneGivesEnglish) {
  // The unknown code is kept as it is, yet texts come from the English column: "fr" stays the
  // language and "title" reads "Title".
  PlayerPrefs::SetString("lang", "fr");
  bridge(false, "overseas");
  auto& m = LocalizationManager::GetInstance();
  EXPECT_EQ(m.language, "fr");
  EXPECT_EQ(m.GetValue("title"), "Title");
  PlayerPrefs::SetString("lang", "zh");  // as the advisory scene writes it
  EXPECT_EQ(LocalizationManager::GetInstance().language, "fr");
  EXPECT_EQ(m.GetValue("no.such.key"), std::nullopt);
}

TEST_F(LocalizationTest, WithoutABridgeTheFirstUseFallsBackToChineseInsteadOfFailing) {
  // The capture has to exist before the first GetInstance(), which is when the message is logged.
  engine::LogCapture log;
  EXPECT_EQ(LocalizationManager::GetInstance().language, "zh");
  EXPECT_EQ(log.count("No host bridge is registered when the texts are first needed; choosing Chinese"), 1);
}

TEST_F(LocalizationTest, TextsAndImagesFollowSetLangWithinOneFrame) {
  PlayerPrefs::SetString("lang", "zh");
  engine::Text& title = label("title");
  engine::Text& twoLines = label("two.lines");
  engine::GameObject& flag = engine::GameObject::Create("Flag");
  engine::Image& image = flag.AddComponent<engine::Image>();
  auto& li = flag.AddComponent<LocalizationImage>();
  li.zh = engine::Sprite::load("Pictures/zh");
  li.en = engine::Sprite::load("Pictures/en");
  frame();
  EXPECT_EQ(title.text, "标题");
  // A line feed ends a table line, so no stored value can contain one: this break was made from
  // "@@" on the way to the label.
  EXPECT_EQ(twoLines.text, "第一行\n第二行");
  EXPECT_EQ(image.sprite, li.zh);
  // Here key is the language code the image last followed, not a key of the text table. It moves
  // on to "fr" below even though the picture does not change.
  EXPECT_EQ(li.key, "zh");

  LocalizationManager::GetInstance().setLang("en");
  frame();
  EXPECT_EQ(title.text, "Title");
  EXPECT_EQ(twoLines.text, "first\nsecond");
  EXPECT_EQ(image.sprite, li.en);
  EXPECT_EQ(PlayerPrefs::GetString("lang"), "en");

  LocalizationManager::GetInstance().setLang("fr");
  frame();
  EXPECT_EQ(title.text, "Title") << "any code but zh reads the English table";
  EXPECT_EQ(image.sprite, li.en) << "a picture stays as it was for an unknown code";
  EXPECT_EQ(li.key, "fr");
}

TEST_F(LocalizationTest, AnyOtherChangeOfTheTextIsUndoneAndAnUnknownKeyShowsItself) {
  PlayerPrefs::SetString("lang", "en");
  engine::Text& title = label("title");
  engine::Text& unknown = label("menu.nothing_here");
  frame();
  // The component sets its text again in a frame, so anything written to a localized label from
  // outside lasts until then at most. To change the words, change the key.
  title.text = "scribbled";
  frame();
  EXPECT_EQ(title.text, "Title");
  EXPECT_EQ(unknown.text, "menu.nothing_here") << "a missing text is seen and named, not an empty label";
}

TEST_F(LocalizationTest, AMissingTableWarnsOnceAndEveryLabelShowsItsKey) {
  useTable(std::string(CARPARK_FIXTURE_DIR) + "/no-such-folder");
  PlayerPrefs::SetString("lang", "zh");
  engine::LogCapture log;
  engine::Text& title = label("title");
  frame();
  // A second frame, to show that the warning is not repeated each time the labels ask for their
  // texts.
  frame();
  EXPECT_EQ(title.text, "title");
  EXPECT_EQ(log.count("The text table Resources/My/lang.txt is missing; every localized text shows its key"), 1);
}

TEST_F(LocalizationTest, TheFixtureTablesBadLinesWarnAndItsGoodOnesLoad) {
  PlayerPrefs::SetString("lang", "en");
  engine::LogCapture log;
  auto& m = LocalizationManager::GetInstance();
  EXPECT_EQ(m.GetValue("cr"), "carriage\r");
  EXPECT_EQ(m.GetValue("four"), "English");
  EXPECT_EQ(m.GetValue("title"), "Title");
  EXPECT_EQ(m.GetValue("missing.english"), std::nullopt);
  int warnings = 0;
  // Counts only warnings that begin with the table's path and a colon, so unrelated ones logged
  // meanwhile do not matter.
  for (auto& l : log.lines())
    if (l.level == engine::LogLevel::Warning && l.text.rfind("Resources/My/lang.txt:", 0) == 0) ++warnings;
  EXPECT_EQ(warnings, 2) << "line 3 has two fields, line 5 repeats 'title'";
}

// Only a stored "zh" turns into "en"; the other cases all turn into "zh", an unknown code such as
// "fr" and a missing entry among them. The result has to reach the store and the live manager
// alike.
TEST_F(LocalizationTest, ChangeLangStoresTheOtherLanguage) {
  struct Case {
    const char* stored;  // nullptr: nothing stored
    const char* next;
  } cases[] = {{"zh", "en"}, {"en", "zh"}, {nullptr, "zh"}, {"fr", "zh"}, {"", "zh"}};
  bridge(true, "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(nothing)");
    PlayerPrefs::DeleteAll();
    LocalizationManager::dropInstance();
    if (c.stored) PlayerPrefs::SetString("lang", c.stored);
    EXPECT_EQ(LanguageSwitch::switchLanguage(), c.next);
    EXPECT_EQ(PlayerPrefs::GetString("lang"), c.next);
    EXPECT_EQ(LocalizationManager::GetInstance().language, c.next);
  }
}

TEST(LaunchLanguage, TheFirstLocaleVariableThatIsSetDecides) {
  struct Case {
    // The arguments are tried in this order. With "C" first, the Chinese third value is not looked
    // at and the result is "en"; with nothing first and "zh_CN" second, "en_US" is not looked at
    // either. The lone "z" is shorter than the "zh" looked for and must give English.
    const char *all, *messages, *lang, *language;
  } cases[] = {
      {nullptr, nullptr, "zh_CN.UTF-8", "zh"}, {nullptr, nullptr, "en_GB.UTF-8", "en"},
      {"", "", "zh_TW", "zh"},                 {"C", nullptr, "zh_CN.UTF-8", "en"},
      {nullptr, "zh_CN", "en_US", "zh"},       {"de_DE", "zh_CN", "zh_CN", "en"},
      {nullptr, nullptr, nullptr, "en"},       {nullptr, nullptr, "z", "en"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LaunchLanguage::fromLocale(c.all, c.messages, c.lang), c.language)
        << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " " << (c.lang ? c.lang : "-");
}

// --- the game's own table ---------------------------------------------------

namespace {

// Walks the whole document, whatever its shape, and gathers keys in a set, so one used in many
// places is checked once. Plain values end the recursion.
void collectKeys(const nlohmann::json& j, std::set<std::string>& keys) {
  if (j.is_object()) {
    // An empty key is one that code fills in (the level instruction's widget).
    if (j.value("type", "") == "LocalizationText" && j.contains("key") && !j["key"].get<std::string>().empty())
      keys.insert(j["key"].get<std::string>());
    // Instructions are keys as well, but are named by a member of their own and not by a
    // LocalizationText component, so they are looked for on each object.
    if (j.contains("Instruction") && j["Instruction"].is_string()) keys.insert(j["Instruction"].get<std::string>());
    for (auto& [k, v] : j.items()) collectKeys(v, keys);
  } else if (j.is_array()) {
    for (auto& v : j) collectKeys(v, keys);
  }
}

}  // namespace

TEST(GameTextTable, LoadsCleanlyAndHoldsEveryKeyTheScenesAndPrefabsUseInstructionsIncluded) {
  const std::string assets = CARPARK_ASSET_DIR;
  auto text = engine::Resources::readFile(assets + "/Resources/My/lang.txt");
  ASSERT_TRUE(text);
  TextTable t = TextTable::parse(*text, "lang.txt");
  // parse only warns and loads the rest; for the game's own table each warning is a failure.
  for (auto& w : t.warnings) ADD_FAILURE() << w;
  for (auto& [key, zh] : t.chinese) {
    EXPECT_FALSE(zh.empty()) << key;
    EXPECT_FALSE(t.english.at(key).empty()) << key;
    // A table saved with Windows line ends would keep a carriage return in every English text.
    EXPECT_EQ(t.english.at(key).find('\r'), std::string::npos) << key;
  }
  std::set<std::string> used;
  // Scenes and prefabs lie in different folders, hence the recursive walk. A .json file that does
  // not parse throws and fails the test.
  for (auto& entry : std::filesystem::recursive_directory_iterator(assets)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    collectKeys(nlohmann::json::parse(in), used);
  }
  // Looking in the Chinese column is enough: the loop above has already read the English text of
  // each Chinese key with at(), which throws if there is none.
  for (const auto& key : used) EXPECT_TRUE(t.chinese.count(key)) << "no text for '" << key << "'";
}
