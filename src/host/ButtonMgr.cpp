/*
 * Hides a menu button and shows it again when the host bridge's answers suit its kind. Start()
 * does the hiding, then decideVisibility() asks the bridge for the channel, age or reward, and the
 * age kinds also pick a picture or a line of text. Clicks come in by the names in invokeTable();
 * the handlers that need the bridge look it up anew through bridge(), so a missing one is logged
 * instead of dereferenced.
 */
#include "host/ButtonMgr.h"

#include "host/Constant.h"
#include "localization/LanguageSwitch.h"
#include "localization/LocalizationText.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/Fields.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Widgets.h"

namespace {

// A click with no bridge in the scene is named in the log and goes nowhere.
Constant* bridge(const char* handler) {
  if (!Constant::instance) engine::Log::error(std::string("ButtonMgr.") + handler + ": no host bridge is registered");
  return Constant::instance.get();
}

// Shows the age's picture over the authored one; a missing picture clears the
// override, so the authored picture shows instead of a placeholder.
void showAgePicture(engine::GameObject& object, int age) {
  auto* image = object.GetComponent<engine::Image>();
  if (!image) {
    engine::Log::warning("ButtonMgr: '" + object.name() + "' has no Image for the age-rating picture");
    return;
  }
  // The age becomes the file name, so 12 loads "My/Textrues/12".
  auto picture = engine::Sprite::load(ButtonMgr::kAgePicturePrefix + std::to_string(age));
  if (picture->missing()) image->overrideSprite.reset();
  else image->overrideSprite = std::move(picture);
}

// Looks one level down only and returns the first child of that name, or null when there is none.
engine::GameObject* directChild(engine::GameObject& parent, std::string_view childName) {
  for (engine::Transform* c : parent.transform().children())
    if (c->gameObject().name() == childName) return &c->gameObject();
  return nullptr;
}

}  // namespace

void ButtonMgr::describeFields(engine::Fields<ButtonMgr>& f) { f.add("name", &ButtonMgr::name); }

// The table is built on the first call and shared by all instances. Its strings are the lookup
// names, so renaming a method must not change them.
const engine::InvokeTable* ButtonMgr::invokeTable() const {
  static const auto table = engine::InvokeTable::of<ButtonMgr>({{"clickReward", &ButtonMgr::clickReward},
                                                                {"more", &ButtonMgr::more},
                                                                {"clickYS", &ButtonMgr::clickYS},
                                                                {"kefu", &ButtonMgr::kefu},
                                                                {"exit", &ButtonMgr::exit},
                                                                {"ClickAge", &ButtonMgr::ClickAge},
                                                                {"changeLang", &ButtonMgr::changeLang}});
  return &table;
}

void ButtonMgr::Start() {
  // Hiding comes first because decideVisibility() only ever shows: a condition that fails, or the
  // early return below, leaves the button hidden.
  gameObject().SetActive(false);
  if (!Constant::instance) {
    engine::Log::error("ButtonMgr on '" + gameObject().name() + "': no host bridge is registered; the button stays hidden");
    return;
  }
  decideVisibility();
}

// Needs a registered bridge, since it dereferences the instance unchecked; Start() tests for it
// just before the call.
void ButtonMgr::decideVisibility() {
  Constant& host = *Constant::instance;
  engine::GameObject& self = gameObject();
  auto show = [&] { self.SetActive(true); };
  // There is no default case, so a stored number outside the enum, such as 1, leaves the button
  // hidden.
  switch (name) {
    case BTN::REWARD:
      if (host.getReward()) show();
      break;
    case BTN::MOREGAME:
      if (host.getChannel() == "oppo") show();
      break;
    case BTN::YINSI:
      // Shown on every channel but these two, whereas the other channel rules name the channels
      // that do show.
      if (host.getChannel() == "none") break;
      if (host.getChannel() == "overseas") break;
      show();
      break;
    case BTN::KEFU:
      if (host.getChannel() == "oppo" || host.getChannel() == "vivo" || host.getChannel() == "hwedu") show();
      break;
    case BTN::EXIT:
      show();
      break;
    case BTN::AGE: {
      if (host.getChannel() == "overseas") break;
      // The badge is shown before its children are looked up, so one that lacks a child still
      // appears, along with the error.
      show();
      engine::GameObject* img = directChild(self, "img");
      engine::GameObject* text = directChild(self, "Text");
      if (!img || !text) {
        // Authoring fault: name it instead of failing on a missing child.
        engine::Log::error("ButtonMgr AGE on '" + self.name() + "' needs the children \"img\" and \"Text\"");
        break;
      }
      // One of the two children is switched off: age 18 hides the picture and passes "18" to the
      // text, while 17 hides the text and loads the picture for 17.
      if (int age = host.getAge(); age > 17) {
        img->SetActive(false);
        // The line names the age the bridge answered, not one written into the scene.
        if (auto* localized = text->GetComponent<LocalizationText>()) {
          localized->key = kAgeLineKey;
          localized->arguments = {std::to_string(age)};
        }
      } else {
        text->SetActive(false);
        showAgePicture(*img, host.getAge());
      }
      break;
    }
    case BTN::LANG:
      if (host.getChannel() == "hw") show();
      break;
    case BTN::AgeBt:
      // Exactly 18 keeps this kind hidden, where AGE would show its text line. The picture goes on
      // the button's own Image, so no children are needed.
      if ((host.getChannel() == "hwiaa" || host.getChannel() == "hw") && host.getAge() != 18) {
        show();
        showAgePicture(self, host.getAge());
      }
      break;
  }
}

void ButtonMgr::clickReward() {
  // The callback only writes a log line. Without a Java side it runs before openVideo() returns.
  if (Constant* host = bridge("clickReward")) host->openVideo([] { engine::Log::message("激励回调成功"); });
}

void ButtonMgr::more() {
  if (Constant* host = bridge("more")) host->moreGame();
}

void ButtonMgr::clickYS() {
  if (Constant* host = bridge("clickYS")) host->clickYS();
}

void ButtonMgr::kefu() {
  if (Constant* host = bridge("kefu")) host->showTip(std::string("客服qq：") + kSupportNumber);
}

void ButtonMgr::exit() {
  if (Constant* host = bridge("exit")) host->exit();
}

void ButtonMgr::ClickAge() {
  if (Constant* host = bridge("ClickAge")) host->clickAge();
}

void ButtonMgr::changeLang() { LanguageSwitch::switchLanguage(); }
