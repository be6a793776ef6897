#pragma once
// An animator controller: one looping (or one-shot) clip of keyframed curves,
// stored as a small JSON resource ("My/Animations/Controller/ButtonScale" is
// Resources/My/Animations/Controller/ButtonScale.json). The fields:
//
//   {
//     "length": 0.9,      seconds of one cycle (> 0)
//     "loop": true,       play the cycle over and over; false: hold the last value
//     "curves": [         each curve drives one property of the animated transform
//       {"property": "scale",        uniform scale; also "scale.x", "scale.y", "scale.z",
//                                    "position.x", "position.y", "position.z" (local),
//                                    "rotation.z" (local, degrees)
//        "smooth": true,             ease in and out between keys; false: straight lines
//        "keys": [{"time": 0, "value": 1.0}, {"time": 0.45, "value": 1.12}, ...]}
//     ]                              keys in rising time within 0..length
//   }
//
// Before the first key a curve holds the first value, after the last the last.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/FieldsFwd.h"

namespace engine {

class Transform;

struct AnimationKey {
  float time = 0;
  float value = 0;
  static void describeFields(Fields<AnimationKey>& f);
};

enum class AnimatedProperty { Scale, ScaleX, ScaleY, ScaleZ, PositionX, PositionY, PositionZ, RotationZ };

struct AnimationCurve {
  std::string property;
  bool smooth = false;
  std::vector<AnimationKey> keys;
  AnimatedProperty target = AnimatedProperty::Scale;  // parsed from `property`

  float evaluate(float t) const;
  static void describeFields(Fields<AnimationCurve>& f);
};

class AnimatorController {
 public:
  std::string path;
  float length = 1;
  bool loop = true;
  std::vector<AnimationCurve> curves;

  // Cached per resource path. Null when there is no such resource; a file
  // that is there but wrong is logged (file, field, problem) and gives null too.
  static std::shared_ptr<const AnimatorController> load(std::string_view path);
  // Reads controller text; the errors name `sourceName`. Null on any error.
  static std::shared_ptr<AnimatorController> parse(std::string_view text, const std::string& sourceName,
                                                   std::vector<std::string>& errors);
  static void clearCache();

  // Writes the clip's values at `seconds` since it began to the transform.
  void apply(Transform& transform, float seconds) const;

  static void describeFields(Fields<AnimatorController>& f);
};

}  // namespace engine
