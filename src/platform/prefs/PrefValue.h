#pragma once
// One preference entry: a 32-bit int, a float or a string. An entry holds
// exactly one of them; reading it as another type yields the caller's default.
#include <cstdint>
#include <string>
#include <variant>

namespace engine {

// The numbers are stored in the database, so never renumber them.
enum class PrefType : int { Int = 0, Float = 1, String = 2 };

struct PrefValue {
  std::variant<std::int32_t, float, std::string> data;

  PrefValue() = default;
  explicit PrefValue(std::int32_t v) : data(v) {}
  explicit PrefValue(float v) : data(v) {}
  explicit PrefValue(std::string v) : data(std::move(v)) {}

  PrefType type() const { return static_cast<PrefType>(data.index()); }
  const std::int32_t* asInt() const { return std::get_if<std::int32_t>(&data); }
  const float* asFloat() const { return std::get_if<float>(&data); }
  const std::string* asString() const { return std::get_if<std::string>(&data); }

  friend bool operator==(const PrefValue&, const PrefValue&) = default;
};

}  // namespace engine
