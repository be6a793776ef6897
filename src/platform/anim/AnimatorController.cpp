/*
 * Turns small JSON clip descriptions into keyframed animation and writes the sampled values onto a
 * transform. load() looks in a cache shared by all callers, and on a miss has parse() read and
 * check the file. parse() also resolves each curve's property name to an enum, so apply() can
 * switch on it for every sample without comparing strings. apply() maps elapsed seconds to clip
 * time, evaluates each curve there and writes back only the parts of the transform that a curve
 * drives.
 */
#include "platform/anim/AnimatorController.h"

#include <cmath>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"
#include "platform/data/JsonRecord.h"

namespace engine {
namespace {

// The full set of names a curve may use. parse() scans it linearly, and a name that is not listed
// here makes the whole controller fail to load.
const std::pair<const char*, AnimatedProperty> kProperties[] = {
    {"scale", AnimatedProperty::Scale},           {"scale.x", AnimatedProperty::ScaleX},
    {"scale.y", AnimatedProperty::ScaleY},        {"scale.z", AnimatedProperty::ScaleZ},
    {"position.x", AnimatedProperty::PositionX},  {"position.y", AnimatedProperty::PositionY},
    {"position.z", AnimatedProperty::PositionZ},  {"rotation.z", AnimatedProperty::RotationZ}};

// The transparent std::less<> lets load() search with a string_view without first building a
// std::string.
std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& controllerCache() {
  static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> c;
  return c;
}

}  // namespace

void AnimationKey::describeFields(Fields<AnimationKey>& f) {
  f.add("time", &AnimationKey::time).add("value", &AnimationKey::value);
}

// `target` is left out on purpose of the field list: it is derived from `property`, and parse()
// fills it in.
void AnimationCurve::describeFields(Fields<AnimationCurve>& f) {
  f.add("property", &AnimationCurve::property).add("smooth", &AnimationCurve::smooth).add("keys", &AnimationCurve::keys);
}

void AnimatorController::describeFields(Fields<AnimatorController>& f) {
  f.add("length", &AnimatorController::length).add("loop", &AnimatorController::loop).add("curves", &AnimatorController::curves);
}

// Finds the first key at or after t and blends from the key before it. With keys (0, 1.0) and
// (0.45, 1.12) and t = 0.1125, k is 0.25; smooth turns that into 0.0625 * 2.5 = 0.15625, so the
// result is 1.01875 instead of the linear 1.03.
float AnimationCurve::evaluate(float t) const {
  if (keys.empty()) return 0;
  if (t <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const AnimationKey &a = keys[i - 1], &b = keys[i];
    // Correct only for keys in rising time, which parse() enforces. Two keys at the same time make
    // a jump: t on that time gives the earlier key's value, and any later t skips the empty span.
    if (t > b.time) continue;
    float span = b.time - a.time;
    float k = span > 0 ? (t - a.time) / span : 1.0f;
    if (smooth) k = k * k * (3 - 2 * k);
    return a.value + (b.value - a.value) * k;
  }
  return keys.back().value;
}

std::shared_ptr<AnimatorController> AnimatorController::parse(std::string_view text, const std::string& sourceName,
                                                              std::vector<std::string>& errors) {
  auto c = std::make_shared<AnimatorController>();
  auto result = fromJson(text, *c, sourceName);
  errors = result.errors;
  // When reading the JSON fails, the checks below are skipped, since they would judge a
  // half-filled controller.
  if (!result.ok) return nullptr;
  // Written as a negation so that NaN is refused too; apply() divides time by this length through
  // fmod.
  if (!(c->length > 0)) errors.push_back(sourceName + ": field 'length': must be above 0");
  for (size_t i = 0; i < c->curves.size(); ++i) {
    AnimationCurve& curve = c->curves[i];
    std::string where = sourceName + ": field 'curves[" + std::to_string(i) + "]";
    bool known = false;
    for (auto& [name, prop] : kProperties)
      if (curve.property == name) {
        curve.target = prop;
        known = true;
      }
    if (!known) errors.push_back(where + ".property': unknown property '" + curve.property + "'");
    if (curve.keys.empty()) errors.push_back(where + ".keys': needs at least one key");
    // Equal neighbouring times pass; only a step backwards is an error.
    for (size_t k = 1; k < curve.keys.size(); ++k)
      if (curve.keys[k].time < curve.keys[k - 1].time)
        errors.push_back(where + ".keys[" + std::to_string(k) + "]': keys must be in rising time");
  }
  // Problems are collected across all curves first, so one load reports them together.
  if (!errors.empty()) return nullptr;
  return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::load(std::string_view path) {
  auto& c = controllerCache();
  // A hit may be a null pointer, which is a remembered failure.
  if (auto it = c.find(path); it != c.end()) return it->second;
  std::shared_ptr<const AnimatorController> loaded;
  if (auto file = Resources::locate(path, {".json"})) {
    std::vector<std::string> errors;
    if (auto text = Resources::readFile(*file)) {
      auto parsed = parse(*text, *file, errors);
      // Keeps the resource path that was asked for, not the located file name.
      if (parsed) parsed->path = std::string(path);
      loaded = parsed;
    } else {
      errors.push_back(*file + ": cannot read the file");
    }
    for (auto& e : errors) Log::error(e);
  }
  // Failures are stored as well, so a missing or faulty resource is not searched for and logged
  // again until clearCache().
  c.emplace(std::string(path), loaded);
  return loaded;
}

// Controllers still held elsewhere stay alive through their shared pointers; only later loads read
// the file again.
void AnimatorController::clearCache() { controllerCache().clear(); }

void AnimatorController::apply(Transform& transform, float seconds) const {
  // With length 0.9, 2.0 seconds becomes 0.2 when looping and 0.9 when not. A looping clip at
  // exactly 0.9 is back at 0.
  float t = loop ? std::fmod(std::max(seconds, 0.0f), length) : std::min(seconds, length);
  // Starts from the current values so that axes without a curve keep what they have.
  glm::vec3 scale = transform.localScale();
  glm::vec3 position = transform.localPosition();
  glm::vec3 euler = transform.localEulerAngles();
  bool scaled = false, moved = false, turned = false;
  for (const AnimationCurve& curve : curves) {
    float v = curve.evaluate(t);
    switch (curve.target) {
      // Curves apply in list order, so a later "scale.x" overrides the x of an earlier "scale",
      // while a later "scale" overwrites all three axes.
      case AnimatedProperty::Scale: scale = glm::vec3(v); scaled = true; break;
      case AnimatedProperty::ScaleX: scale.x = v; scaled = true; break;
      case AnimatedProperty::ScaleY: scale.y = v; scaled = true; break;
      case AnimatedProperty::ScaleZ: scale.z = v; scaled = true; break;
      case AnimatedProperty::PositionX: position.x = v; moved = true; break;
      case AnimatedProperty::PositionY: position.y = v; moved = true; break;
      case AnimatedProperty::PositionZ: position.z = v; moved = true; break;
      case AnimatedProperty::RotationZ: euler.z = v; turned = true; break;
    }
  }
  if (scaled) transform.setLocalScale(scale);
  if (moved) transform.setLocalPosition(position);
  if (turned) transform.setLocalEulerAngles(euler);
}

}  // namespace engine
