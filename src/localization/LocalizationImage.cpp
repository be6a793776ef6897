/*
 * Swaps an image's sprite when the manager's language changes, by comparing the last language it
 * followed with the current one each frame.
 */
#include "localization/LocalizationImage.h"

#include "localization/LocalizationManager.h"
#include "platform/core/Log.h"
#include "platform/data/Fields.h"
#include "platform/ui/Widgets.h"

void LocalizationImage::describeFields(engine::Fields<LocalizationImage>& f) {
  f.add("key", &LocalizationImage::key).add("zh", &LocalizationImage::zh).add("en", &LocalizationImage::en);
}

void LocalizationImage::follow() {
  // Recorded before the widget check, so a missing Image is warned about once per language change,
  // not every frame.
  key = LocalizationManager::GetInstance().language;
  auto* image = GetComponent<engine::Image>();
  if (!image) {
    engine::Log::warning("LocalizationImage on '" + gameObject().name() + "' has no Image widget to fill");
    return;
  }
  if (key == LocalizationManager::chinese) image->sprite = zh;
  else if (key == LocalizationManager::english) image->sprite = en;
}

void LocalizationImage::Start() { follow(); }

void LocalizationImage::Update() {
  if (key != LocalizationManager::GetInstance().language) follow();
}
