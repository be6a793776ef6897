#pragma once
// Reading the values of a level file, each checked for its type and range as
// it is read. A refused value is one fault naming the file, the piece (or
// objective, or "level") and the field, and reads as nothing.
#include <optional>
#include <string>
#include <vector>

#include "gameplay/levels/LevelFile.h"
namespace engine {
class RecordTable;
}  // namespace engine

namespace level_file {

struct Point {
  float x = 0, y = 0, z = 0;
};

class Reader {
 public:
  Reader(std::string file, std::vector<Fault>& faults) : file_(std::move(file)), faults_(faults) {}

  void fault(const std::string& piece, const std::string& field, const std::string& message);
  bool clean() const { return faults_.empty(); }

  // Each gives `fallback` for a key that is absent.
  std::optional<float> number(const Json& j, const std::string& piece, const std::string& key, float fallback,
                              float min, float max);
  // A whole number; a value beyond the range is refused, never wrapped.
  std::optional<int> whole(const Json& j, const std::string& piece, const std::string& key, int fallback, int min,
                           int max);
  std::optional<bool> flag(const Json& j, const std::string& piece, const std::string& key, bool fallback);
  std::optional<std::string> text(const Json& j, const std::string& piece, const std::string& key,
                                  const std::string& fallback);
  // One of `choices`; the first is the default.
  std::optional<std::string> choice(const Json& j, const std::string& piece, const std::string& key,
                                    const std::vector<std::string>& choices);
  // [x, z] (or, when `allowHeight`, [x, y, z]) of finite numbers.
  std::optional<Point> point(const Json& j, const std::string& piece, const std::string& key, bool allowHeight,
                             bool required);
  // [w, l], each within min..max.
  std::optional<Point> size(const Json& j, const std::string& piece, const std::string& key, float min, float max);

  // Reads `keys` of `j` into `into` through T's field table, so that type,
  // range and default are the loader's own. Unknown keys are the caller's
  // to refuse unless `strict`. False when any value was refused.
  template <class T>
  bool record(const Json& j, const std::string& piece, T& into, const std::vector<std::string>& keys, bool strict);

  static std::string trim(float v);

 private:
  bool recordField(const engine::RecordTable& table, void* owner, const Json& j, const std::string& piece,
                   const std::string& key);

  std::string file_;
  std::vector<Fault>& faults_;
};

}  // namespace level_file
