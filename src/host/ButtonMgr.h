#pragma once
// A menu button that exists only on some store channels or age ratings: the
// kind, authored per button, decides at scene start whether its object shows,
// and its handlers forward the click to the host bridge or switch the language.
#include <string>

#include "platform/core/Component.h"
#include "platform/data/FieldCodec.h"
#include "platform/data/FieldsFwd.h"

class ButtonMgr : public engine::Component {
 public:
  // Scenes store the kind by number, so the numbers are fixed.
  enum class BTN { REWARD = 0, MOREGAME = 2, YINSI = 3, KEFU = 4, EXIT = 5, AGE = 6, LANG = 7, AgeBt = 8 };

  // The support contact shown by the support button; a setting of the build.
  static constexpr const char* kSupportNumber = "800820820";
  // Age-rating pictures: this prefix followed by the age in decimal.
  static constexpr const char* kAgePicturePrefix = "My/Textrues/";

  BTN name = BTN::REWARD;

  // The badge's line for an age over 17: "{0}" is the age.
  static constexpr const char* kAgeLineKey = "btn.age_line";

  void Start() override;

  void clickReward();
  void more();
  void clickYS();
  void kefu();
  void exit();
  void ClickAge();
  void changeLang();

  const engine::InvokeTable* invokeTable() const override;
  static void describeFields(engine::Fields<ButtonMgr>& f);

 private:
  void decideVisibility();
};

template <>
struct engine::EnumNames<ButtonMgr::BTN> {
  static constexpr std::pair<ButtonMgr::BTN, const char*> values[] = {
      {ButtonMgr::BTN::REWARD, "REWARD"}, {ButtonMgr::BTN::MOREGAME, "MOREGAME"}, {ButtonMgr::BTN::YINSI, "YINSI"},
      {ButtonMgr::BTN::KEFU, "KEFU"},     {ButtonMgr::BTN::EXIT, "EXIT"},         {ButtonMgr::BTN::AGE, "AGE"},
      {ButtonMgr::BTN::LANG, "LANG"},     {ButtonMgr::BTN::AgeBt, "AgeBt"}};
};
