/*
 * Carries a press from the button's onClick to Toggle, which flips the state in force, stores it
 * and rewrites the label. Awake does the wiring, and show() also runs at Start, so the label is
 * right before the first press.
 */
#include "effects/MotionBlurSwitch.h"

#include "platform/core/GameObject.h"
#include "platform/core/Invoke.h"
#include "platform/data/Fields.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Widgets.h"
#include "localization/LocalizationManager.h"
#include "effects/FastMotionBlur.h"

void MotionBlurSwitch::describeFields(engine::Fields<MotionBlurSwitch>& f) {
  f.add("label", &MotionBlurSwitch::label).add("onKey", &MotionBlurSwitch::onKey).add("offKey", &MotionBlurSwitch::offKey);
}

const engine::InvokeTable* MotionBlurSwitch::invokeTable() const {
  static const auto table = engine::InvokeTable::of<MotionBlurSwitch>({{"Toggle", &MotionBlurSwitch::Toggle}});
  return &table;
}

void MotionBlurSwitch::Awake() {
  if (auto* button = GetComponent<engine::Button>()) {
    // The listener holds a handle, not a bare pointer: once get() gives null, a click does
    // nothing.
    engine::Handle<MotionBlurSwitch> self(this);
    button->onClick.AddListener([self] {
      if (MotionBlurSwitch* s = self.get()) s->Toggle();
    });
  }
}

void MotionBlurSwitch::Toggle() {
  // From what is in force: off for this run alone (--no-blur), a press turns it on.
  FastMotionBlur::SetOn(!FastMotionBlur::IsOn());
  // Has to follow SetOn: IsOn() counts the run's override, so with "on" stored under --no-blur,
  // lifting it first would make the press store "off".
  FastMotionBlur::disableForThisRun(false);
  engine::PlayerPrefs::Save();  // a setting the player chose survives a crash
  show();
}

void MotionBlurSwitch::show() {
  if (!label)
    label = engine::childText(transform());
  const std::string& key = FastMotionBlur::IsOn() ? onKey : offKey;
  if (engine::Text* text = label.get()) text->text = LocalizationManager::GetInstance().GetValue(key).value_or(key);
}
