#pragma once
// A reward that stands for a watched video, on a build where no video is
// shown (every request counts as watched at once): without a limit it would
// pay without end. The button gets a cooldown authored in the scene: a press
// pays and starts it, and until it runs out the button cannot be pressed and
// its label counts the time left down, as the free spin's does. The start is
// kept in the preference store, so a restart does not end it. Where videos
// are real the button is left alone.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/data/FieldsFwd.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class VideoCooldown : public engine::Component {
 public:
  std::string key;          // preference entry of the last press, e.g. "Cooldown.StoreVideo"
  float seconds = 600;      // the cooldown
  engine::Handle<engine::Text> label;  // shows the time left while cooling down

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  static void describeFields(engine::Fields<VideoCooldown>& f);

  // Seconds left of the cooldown of `key` (0 when none runs); `length` caps a
  // start stored in the future, which a clock moved back would give.
  static double remaining(const std::string& key, double length);
  bool coolingDown() const;

 private:
  void pressed();
  bool applies() const;
  engine::Button* button() const;

  bool blocked_ = false;  // this component made the button unusable
};
