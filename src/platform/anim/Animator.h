#pragma once
// Plays an animator controller on its object's transform, in game time
// (Normal: stands still at time scale 0) or in real time (UnscaledTime).
// It advances in its LateUpdate, once per frame while enabled;
// enabling it starts the clip from its beginning.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/data/FieldCodecFwd.h"
#include "platform/data/FieldsFwd.h"

namespace engine {

class AnimatorController;

enum class AnimatorUpdateMode { Normal, UnscaledTime };
template <>
struct EnumNames<AnimatorUpdateMode> {
  static constexpr std::pair<AnimatorUpdateMode, const char*> values[] = {
      {AnimatorUpdateMode::Normal, "Normal"}, {AnimatorUpdateMode::UnscaledTime, "UnscaledTime"}};
};

class Animator : public Component {
 public:
  std::string controller;  // authored resource path; loaded when the animator wakes
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  float speed = 1;

  std::shared_ptr<const AnimatorController> runtimeAnimatorController() const { return controller_; }
  void setRuntimeAnimatorController(std::shared_ptr<const AnimatorController> c);
  float playTime() const { return time_; }

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

  static void describeFields(Fields<Animator>& f);

 private:
  std::shared_ptr<const AnimatorController> controller_;
  float time_ = 0;
};

}  // namespace engine
