#pragma once
// Fills its object's Image from `from` to `to` over `duration` seconds once
// its scene starts: loading bars and progress sweeps authored in a scene.
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/data/FieldsFwd.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Widgets.h"

namespace engine {

class FillOnStart : public Component {
 public:
  float from = 0.0f;
  float to = 1.0f;
  float duration = 1.0f;
  bool realTime = false;

  void Start() override {
    Image* image = GetComponent<Image>();
    if (!image) {
      Log::warning("FillOnStart on '" + gameObject().name() + "' needs an Image on the same object");
      return;
    }
    image->setFillAmount(from);
    auto& tween = Tweens::fillTo(*image, to, duration)->SetEase(Ease::InOutQuad);
    if (realTime) tween.SetRealTime();
  }

  static void describeFields(engine::Fields<FillOnStart>& f);
};

}  // namespace engine
