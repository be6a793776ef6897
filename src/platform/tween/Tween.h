#pragma once
// Tweens: a value of a scene object (a scale, an image's fill) moved over
// time by the TweenSystem, which advances them once per frame after the
// components' LateUpdate. Game-time tweens stand still while the time scale
// is 0; real-time ones (SetRealTime) keep going.
//
//   engine::Tweens::scaleTo(button.transform(), glm::vec3(1.1f), 0.4f)->SetLoops(-1, engine::LoopType::Yoyo);
//   engine::Tweens::fillTo(*meter, 0.75f, 2.5f)->SetRealTime();
//   engine::Tweens::kill(&button.transform());
#include <functional>
#include <memory>

#include <glm/vec3.hpp>

#include "platform/core/Handle.h"

namespace engine {

class Transform;
class Image;

enum class LoopType { Restart, Yoyo };
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack };

float applyEase(Ease ease, float t);

class Tween {
 public:
  // Runs `loops` cycles in all (-1: forever). A Yoyo loop runs every second cycle backwards.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetEase(Ease ease);
  Tween& SetRealTime(bool realTime = true);
  Tween& SetDelay(float seconds);
  Tween& OnComplete(std::function<void()> done);

  // Stops the tween where it is, or at its end value when `complete`.
  void Kill(bool complete = false);
  bool isActive() const { return active_; }
  bool isRealTime() const { return realTime_; }
  int completedLoops() const { return completedLoops_; }

  // --- set up by the factory functions ---
  using Begin = std::function<void()>;          // captures the start value
  using Apply = std::function<void(float t)>;   // t from 0 (start) to 1 (end), eased
  Tween(const void* target, LifeToken targetLife, float duration, Begin begin, Apply apply);
  const void* target() const { return target_; }
  // Advances by dt seconds; false once finished (or its target is gone).
  bool advance(float dt);

 private:
  void applyAt(float cycleFraction, int cycle);

  const void* target_;
  LifeToken targetLife_;
  float duration_;
  Begin begin_;
  Apply apply_;
  std::function<void()> onComplete_;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = Ease::Linear;
  bool realTime_ = false;
  float delay_ = 0;
  float elapsed_ = 0;  // within the current cycle, after the delay
  int completedLoops_ = 0;
  bool begun_ = false;
  bool active_ = true;
};

using TweenPtr = std::shared_ptr<Tween>;

class Tweens {
 public:
  static TweenPtr scaleTo(Transform& target, glm::vec3 endScale, float duration);
  // Shakes the scale around its present value and comes back to it. `vibrato`
  // is the number of swings; `elasticity` (0..1) how far each swing goes back past the rest.
  static TweenPtr punchScale(Transform& target, glm::vec3 punch, float duration, int vibrato = 10,
                             float elasticity = 1.0f);
  // Defined with the widgets (ui/ImageTweens.cpp): tweens know no UI.
  static TweenPtr fillTo(Image& target, float endFill, float duration);
  // Stops every tween of the target (a Transform or an Image); returns how many.
  static int kill(const void* target, bool complete = false);
  static int activeCount();
};

}  // namespace engine
