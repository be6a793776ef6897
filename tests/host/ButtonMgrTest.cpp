/*
 * Checks which buttons show for a given bridge setup, what the age badge displays, and what the
 * button handlers make the bridge do. A test makes the bridge first, then the buttons, then runs a
 * frame, and only then reads the active flags. objects_ points into the current world, so it has
 * to be emptied whenever that world is replaced.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "host/ButtonMgr.h"
#include "host/Constant.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizationText.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Widgets.h"

using BTN = ButtonMgr::BTN;
using engine::GameObject;

namespace {

// The label serves both as the object's name and as the text shown() reports, so a kind left out
// here is neither built nor checked.
const std::map<BTN, const char*> kKinds = {{BTN::REWARD, "REWARD"}, {BTN::MOREGAME, "MOREGAME"}, {BTN::YINSI, "YINSI"},
                                           {BTN::KEFU, "KEFU"},     {BTN::EXIT, "EXIT"},         {BTN::AGE, "AGE"},
                                           {BTN::LANG, "LANG"},     {BTN::AgeBt, "AgeBt"}};

class ButtonMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PlayerPrefs::open(std::make_unique<engine::MemoryPrefStore>());
    LocalizationManager::dropInstance();
    world_ = std::make_unique<engine::World>();
  }
  void TearDown() override {
    world_.reset();
    LocalizationManager::dropInstance();
    engine::PlayerPrefs::close();
  }

  // The fields are set before any button exists, so the buttons meet only the final values. With
  // test true the getters ignore the other three and answer "none", 18 and no reward.
  Constant& bridge(bool test, const std::string& channel, int age, bool reward) {
    Constant& c = GameObject::Create("Bridge").AddComponent<Constant>();
    c.isTest = test;
    c.sChannel = channel;
    c.nAge = age;
    c.bReward = reward;
    return c;
  }
  // One button of every kind; the badge with its two children, the age
  // button with its own picture.
  void buttons() {
    for (auto& [kind, label] : kKinds) {
      GameObject& g = GameObject::Create(label);
      if (kind == BTN::AgeBt) g.AddComponent<engine::Image>();
      if (kind == BTN::AGE) {
        GameObject& img = GameObject::Create("img");
        img.AddComponent<engine::Image>();
        img.transform().SetParent(&g.transform());
        GameObject::Create("Text").transform().SetParent(&g.transform());
      }
      g.AddComponent<ButtonMgr>().name = kind;
      objects_[kind] = &g;
    }
    // Kinds and children are in place before this frame, the first the buttons live through; their
    // visibility means something only after it.
    world_->frame(1.0f / 60);
  }
  std::set<std::string> shown() const {
    std::set<std::string> s;
    for (auto& [kind, g] : objects_)
      if (g->activeSelf()) s.insert(kKinds.at(kind));
    return s;
  }
  GameObject& child(BTN kind, const char* name) { return objects_.at(kind)->transform().Find(name)->gameObject(); }
  // The object must carry an Image, since the component is dereferenced directly: pass "img" for
  // the badge, but the button itself for AgeBt.
  engine::SpritePtr override(GameObject& g) { return g.GetComponent<engine::Image>()->overrideSprite; }

  std::unique_ptr<engine::World> world_;
  std::map<BTN, GameObject*> objects_;
};

}  // namespace

TEST_F(ButtonMgrTest, PerChannelAndAgeTheRightButtonsShow) {
  // The first row sets xiaomi, 8 and rewards, yet test mode answers "none", 18 and false, so it
  // shows the same EXIT and AGE as the last row. The two hwiaa rows differ only in age: at 16
  // AgeBt shows and the badge has a picture, at 18 AgeBt is gone and the badge falls back to its
  // text.
  struct Case {
    bool test;
    const char* channel;
    int age;
    bool reward;
    std::set<std::string> shown;
    bool badgePicture;    // the badge shows "img" with a picture (and hides "Text")
    int pictureAge;       // the age whose picture the badge and age button show; 0: none
  } cases[] = {
      {true, "xiaomi", 8, true, {"EXIT", "AGE"}, false, 0},
      {false, "xiaomi", 8, true, {"REWARD", "YINSI", "EXIT", "AGE"}, true, 8},
      {false, "hw", 12, false, {"YINSI", "EXIT", "LANG", "AGE", "AgeBt"}, true, 12},
      {false, "hw", 12, true, {"REWARD", "YINSI", "EXIT", "LANG", "AGE", "AgeBt"}, true, 12},
      {false, "hwiaa", 18, false, {"YINSI", "EXIT", "AGE"}, false, 0},
      {false, "hwiaa", 16, false, {"YINSI", "EXIT", "AGE", "AgeBt"}, true, 16},
      {false, "oppo", 18, false, {"MOREGAME", "YINSI", "KEFU", "EXIT", "AGE"}, false, 0},
      {false, "vivo", 18, false, {"YINSI", "KEFU", "EXIT", "AGE"}, false, 0},
      {false, "hwedu", 18, false, {"YINSI", "KEFU", "EXIT", "AGE"}, false, 0},
      {false, "overseas", 8, false, {"EXIT"}, false, 0},
      {false, "none", 18, false, {"EXIT", "AGE"}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.channel) + (c.test ? " (test mode)" : "") + " age " + std::to_string(c.age));
    // The pointers go before the objects they point to. The explicit reset also destroys the old
    // world before the new one is built; a plain assignment would build the new one first and let
    // two exist at once.
    objects_.clear();
    world_.reset();
    world_ = std::make_unique<engine::World>();
    bridge(c.test, c.channel, c.age, c.reward);
    buttons();
    EXPECT_EQ(shown(), c.shown);
    // Only the overseas row hides the badge, and then its children have nothing to show.
    if (!objects_[BTN::AGE]->activeSelf()) continue;
    EXPECT_EQ(child(BTN::AGE, "img").activeSelf(), c.badgePicture);
    EXPECT_EQ(child(BTN::AGE, "Text").activeSelf(), !c.badgePicture);
    // For age 8 the path is "My/Textrues/8". A missing picture is ruled out first, so that two
    // matching placeholders cannot pass for the right one.
    if (c.pictureAge) {
      auto expected = engine::Sprite::load("My/Textrues/" + std::to_string(c.pictureAge));
      ASSERT_FALSE(expected->missing()) << "the age pictures are generated at build time";
      EXPECT_EQ(override(child(BTN::AGE, "img")), expected);
      if (objects_[BTN::AgeBt]->activeSelf()) {
        EXPECT_EQ(override(*objects_[BTN::AgeBt]), expected);
      }
    }
  }
}

// The badge's line over 17 names the age the bridge answers (test mode
// answers 18 whatever its field holds), not an age written into the scene.
TEST_F(ButtonMgrTest, TheBadgesLineNamesTheAgeTheBridgeAnswers) {
  struct Case {
    bool test;
    int field;
    const char* line;
  } cases[] = {{true, 8, "本游戏适合18岁以上玩家"}, {false, 21, "本游戏适合21岁以上玩家"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    objects_.clear();
    world_.reset();
    world_ = std::make_unique<engine::World>();
    bridge(c.test, "xiaomi", c.field, false);
    GameObject& badge = GameObject::Create("AGE");
    GameObject::Create("img").transform().SetParent(&badge.transform());
    GameObject& line = GameObject::Create("Text");
    line.transform().SetParent(&badge.transform());
    // The starting text differs from both expected lines, so the test passes only if the line is
    // really rewritten.
    line.AddComponent<engine::Text>().text = "For players aged 18 and over";
    line.AddComponent<LocalizationText>().key = "btn.age_text";
    badge.AddComponent<ButtonMgr>().name = BTN::AGE;
    world_->frame(1.0f / 60);
    world_->frame(1.0f / 60);
    EXPECT_EQ(line.GetComponent<engine::Text>()->text, c.line);
  }
}

TEST_F(ButtonMgrTest, AnAgeWithoutAPictureClearsTheOverride) {
  // There is no picture for 19, unlike 12 or 16. The hw channel still shows the age button, whose
  // override has to be null, while the badge hides "img".
  bridge(false, "hw", 19, false);
  buttons();
  GameObject& ageButton = *objects_[BTN::AgeBt];
  EXPECT_TRUE(ageButton.activeSelf());
  EXPECT_EQ(override(ageButton), nullptr) << "the authored picture shows, not a placeholder";
  EXPECT_FALSE(child(BTN::AGE, "img").activeSelf());
}

TEST_F(ButtonMgrTest, TheHandlersForwardTheClickToTheBridge) {
  bridge(false, "oppo", 18, true);
  buttons();
  ButtonMgr& b = *objects_[BTN::KEFU]->GetComponent<ButtonMgr>();
  // Capturing starts after buttons(), because the bridge's getters write log lines of their own.
  engine::LogCapture log;
  b.kefu();
  b.clickReward();
  b.more();
  b.clickYS();
  b.ClickAge();
  b.exit();
  // clickReward accounts for two lines: "openVideo" from the bridge, then the line its callback
  // writes, as the reward is paid at once when there is no activity. exit leaves a single line,
  // since the quit request is logged in test mode only.
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"showTip：客服qq：800820820", "openVideo", "激励回调成功", "moreGame",
                                                   "clickYS", "clickAge", "exit"}));
}

TEST_F(ButtonMgrTest, TheLanguageButtonSwitchesAndStoresTheLanguage) {
  bridge(false, "hw", 12, false);
  // Stored before the buttons exist, so the first click goes from zh to en and the second back to
  // zh. After the first, the stored value and the live manager have to agree.
  engine::PlayerPrefs::SetString("lang", "zh");
  buttons();
  ButtonMgr& lang = *objects_[BTN::LANG]->GetComponent<ButtonMgr>();
  lang.changeLang();
  EXPECT_EQ(engine::PlayerPrefs::GetString("lang"), "en");
  EXPECT_EQ(LocalizationManager::GetInstance().language, "en");
  lang.changeLang();
  EXPECT_EQ(engine::PlayerPrefs::GetString("lang"), "zh");
}
