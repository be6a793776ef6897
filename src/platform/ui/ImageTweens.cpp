// The tweens of UI widgets. They live with the widgets so that the tween
// layer stays below the UI and never includes it.
#include <memory>

#include "platform/core/World.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Widgets.h"

namespace engine {

TweenPtr Tweens::fillTo(Image& target, float endFill, float duration) {
  auto from = std::make_shared<float>(target.fillAmount);
  Image* img = &target;
  auto tween = std::make_shared<Tween>(
      img, target.lifeToken(), duration, [from, img] { *from = img->fillAmount; },
      [from, endFill, img](float k) { img->setFillAmount(*from + (endFill - *from) * k); });
  World::get().system<TweenSystem>().add(tween);
  return tween;
}

}  // namespace engine
