/*
 * Reads values out of parsed JSON one key at a time and turns each refusal into a Fault appended
 * to a list the caller owns. The single-value readers test for the key, then its JSON kind, then
 * its range, and return nullopt after recording a fault, so a caller can read on and gather
 * several faults in one pass. record() takes another path: it hands each listed key that is
 * present to the engine's field table through recordField(), which rewords the loader's error as
 * the same kind of fault.
 */
#include "gameplay/levels/LevelSchema.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "gameplay/LevelData.h"
#include "platform/data/Fields.h"
#include "platform/data/LoadContext.h"

namespace level_file {

using engine::detail::jsonKind;

void Reader::fault(const std::string& piece, const std::string& field, const std::string& message) {
  faults_.push_back({file_, piece, field, message});
}

// std::to_string writes six decimals, so 0.5 arrives as "0.500000" and leaves as "0.5". The point
// stops the erasing, which keeps the zeros of whole numbers: 100 becomes "100." and then "100".
std::string Reader::trim(float v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

std::optional<float> Reader::number(const Json& j, const std::string& piece, const std::string& key, float fallback,
                                    float min, float max) {
  // The fallback is returned as given, without a check against min and max.
  if (!j.contains(key)) return fallback;
  float v = 0;
  if (!j[key].is_number()) {
    fault(piece, key, "expected a number, found " + jsonKind(j[key]));
    return std::nullopt;
  }
  // The range test is a negated "inside" test because a NaN makes both comparisons false and is
  // refused that way; testing v < min || v > max would let it through.
  if (!engine::detail::readFloat(j[key], v) || !(v >= min && v <= max)) {
    fault(piece, key, "must lie within " + trim(min) + " to " + trim(max) + ", found " + j[key].dump());
    return std::nullopt;
  }
  return v;
}

std::optional<int> Reader::whole(const Json& j, const std::string& piece, const std::string& key, int fallback, int min,
                                 int max) {
  if (!j.contains(key)) return fallback;
  // A number written as 3.0 is stored as floating point and refused here. The message then quotes
  // the number itself, since naming its kind would not explain the refusal.
  if (!j[key].is_number_integer()) {
    fault(piece, key, "expected a whole number, found " + (j[key].is_number() ? j[key].dump() : jsonKind(j[key])));
    return std::nullopt;
  }
  std::int64_t v = 0;
  // The range is compared in 64 bits before the cast to int, so 4294967297 is refused instead of
  // turning into 1.
  if (!engine::detail::readInt64(j[key], v) || v < min || v > max) {
    fault(piece, key,
          "must lie within " + std::to_string(min) + " to " + std::to_string(max) + ", found " + j[key].dump());
    return std::nullopt;
  }
  return int(v);
}

std::optional<bool> Reader::flag(const Json& j, const std::string& piece, const std::string& key, bool fallback) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_boolean()) {
    fault(piece, key, "expected true or false, found " + jsonKind(j[key]));
    return std::nullopt;
  }
  return j[key].get<bool>();
}

std::optional<std::string> Reader::text(const Json& j, const std::string& piece, const std::string& key,
                                        const std::string& fallback) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_string()) {
    fault(piece, key, "expected a text, found " + jsonKind(j[key]));
    return std::nullopt;
  }
  return j[key].get<std::string>();
}

std::optional<std::string> Reader::choice(const Json& j, const std::string& piece, const std::string& key,
                                          const std::vector<std::string>& choices) {
  // The list must hold at least one entry, as front() is undefined on an empty vector.
  if (!j.contains(key)) return choices.front();
  if (j[key].is_string() && std::count(choices.begin(), choices.end(), j[key].get<std::string>()))
    return j[key].get<std::string>();
  std::string expected;
  // Three choices read as "a, b or c" and two as "a or b": the last entry gets " or " unless it is
  // also the first.
  for (size_t i = 0; i < choices.size(); ++i)
    expected += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + choices[i];
  fault(piece, key, "expected " + expected + ", found " + j[key].dump());
  return std::nullopt;
}

std::optional<Point> Reader::point(const Json& j, const std::string& piece, const std::string& key, bool allowHeight,
                                   bool required) {
  if (!j.contains(key)) {
    // An absent optional point gives nullopt without a fault, so the result alone does not tell
    // absent from refused.
    if (required) fault(piece, key, "missing");
    return std::nullopt;
  }
  const Json& v = j[key];
  float f[3] = {0, 0, 0};
  bool ok = v.is_array() && (v.size() == 2 || (allowHeight && v.size() == 3));
  // The loop runs only while ok holds, so the size was already limited to 3 and f cannot be
  // overrun.
  for (size_t i = 0; ok && i < v.size(); ++i) ok = v[i].is_number() && engine::detail::readFloat(v[i], f[i]);
  if (!ok) {
    fault(piece, key, std::string("expected [x, z]") + (allowHeight ? " or [x, y, z]" : "") + ", found " + v.dump());
    return std::nullopt;
  }
  // The second of two numbers is z, not y: [4, 7] gives x 4, y 0, z 7, while [4, 1, 7] fills all
  // three in order.
  if (v.size() == 2) return Point{f[0], 0.0f, f[1]};
  return Point{f[0], f[1], f[2]};
}

std::optional<Point> Reader::size(const Json& j, const std::string& piece, const std::string& key, float min,
                                  float max) {
  if (!j.contains(key)) {
    fault(piece, key, "missing");
    return std::nullopt;
  }
  const Json& v = j[key];
  float f[2] = {0, 0};
  bool ok = v.is_array() && v.size() == 2;
  for (size_t i = 0; ok && i < 2; ++i)
    ok = v[i].is_number() && engine::detail::readFloat(v[i], f[i]) && f[i] >= min && f[i] <= max;
  if (!ok) {
    fault(piece, key, "expected [w, l], each within " + trim(min) + " to " + trim(max) + ", found " + v.dump());
    return std::nullopt;
  }
  // The width goes into x and the length into z; y is unused and stays 0.
  return Point{f[0], 0.0f, f[1]};
}

// The key must be present in j, because indexing a const object by an absent key is undefined;
// record() checks this first. The owner must be an object of the type the table describes, as the
// void pointer carries no type to check.
bool Reader::recordField(const engine::RecordTable& table, void* owner, const Json& j, const std::string& piece,
                         const std::string& key) {
  const engine::FieldInfo* field = table.find(key);
  if (!field) {
    fault(piece, key, "unknown field");
    return false;
  }
  // A fresh context for each field keeps its errors apart from those of the fields read before it.
  engine::LoadContext ctx("");
  field->load(owner, j[key], ctx);
  if (ctx.ok()) return true;
  // The loader's text without its empty file name: ": out of range: 0 (10 to 60)".
  std::string message = ctx.errors().front();
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test; a later ": " inside the message is kept.
  fault(piece, key, message.rfind(": ", 0) == 0 ? message.substr(2) : message);
  return false;
}

// Reading goes on after a refusal, and accepted fields stay written, so `into` may be partly
// filled when this returns false.
template <class T>
bool Reader::record(const Json& j, const std::string& piece, T& into, const std::vector<std::string>& keys,
                    bool strict) {
  const engine::RecordTable& table = engine::recordTable<T>();
  bool ok = true;
  if (strict)
    for (auto it = j.begin(); it != j.end(); ++it)
      if (std::find(keys.begin(), keys.end(), it.key()) == keys.end()) {
        fault(piece, it.key(), "unknown field");
        ok = false;
      }
  // recordField() stands before `&& ok` so that it still runs after an earlier failure. A key that
  // is absent leaves the value already in `into` untouched.
  for (const std::string& key : keys)
    if (j.contains(key)) ok = recordField(table, &into, j, piece, key) && ok;
  return ok;
}

// The template's body is visible only in this source file, so a type used elsewhere needs its own
// instantiation here or the program will not link.
template bool Reader::record<Level_Data>(const Json&, const std::string&, Level_Data&, const std::vector<std::string>&,
                                         bool);
template bool Reader::record<Reward_Data>(const Json&, const std::string&, Reward_Data&,
                                          const std::vector<std::string>&, bool);
template bool Reader::record<Reward_Info>(const Json&, const std::string&, Reward_Info&,
                                          const std::vector<std::string>&, bool);

}  // namespace level_file
