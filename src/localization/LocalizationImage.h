#pragma once
// Keeps the image widget on its object showing the picture of the current
// language: `zh` in Chinese, `en` in English. Any other language code leaves
// the picture as it was.
#include <string>

#include "platform/core/Component.h"
#include "platform/data/FieldsFwd.h"
#include "platform/render/Sprite.h"

class LocalizationImage : public engine::Component {
 public:
  std::string key;  // the language whose picture is shown now
  engine::SpritePtr zh;
  engine::SpritePtr en;

  void Start() override;
  void Update() override;

  static void describeFields(engine::Fields<LocalizationImage>& f);

 private:
  void follow();
};
