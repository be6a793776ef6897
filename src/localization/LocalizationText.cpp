/*
 * Recomputes the text for its key every frame and writes it to the widget beside it when the two
 * differ. The lookup goes through the manager, so a language switch needs no notice sent here.
 */
#include "localization/LocalizationText.h"

#include "localization/LocalizationManager.h"
#include "localization/TextFill.h"
#include "localization/TextTable.h"
#include "platform/core/Log.h"
#include "platform/data/Fields.h"
#include "platform/ui/Widgets.h"

void LocalizationText::describeFields(engine::Fields<LocalizationText>& f) { f.add("key", &LocalizationText::key); }

engine::Text* LocalizationText::widget() {
  auto* text = GetComponent<engine::Text>();
  // The flag keeps this per-frame check from logging the same warning again and again.
  if (!text && !warned_) {
    warned_ = true;
    engine::Log::warning("LocalizationText on '" + gameObject().name() + "' has no Text widget to fill");
  }
  return text;
}

std::string LocalizationText::currentText() const {
  auto value = LocalizationManager::GetInstance().GetValue(key);
  // Without arguments the text skips fill(), so "{{" stays as two braces; with arguments it
  // becomes one.
  if (arguments.empty()) return withLineBreaks(value ? *value : key);
  return withLineBreaks(text_fill::fill(value ? *value : key, arguments));
}

void LocalizationText::Start() {
  if (auto* text = widget()) text->text = currentText();
}

void LocalizationText::Update() {
  auto* text = widget();
  if (!text) return;
  std::string now = currentText();
  if (now != text->text) text->text = std::move(now);
}
