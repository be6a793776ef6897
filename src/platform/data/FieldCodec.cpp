/*
 * Holds the JSON readers shared by the field codecs, the colour codec and the lookup of a readable
 * component name. The readers report a bad value to the LoadContext or return false, and the
 * caller then leaves its field as it was.
 */
#include "platform/data/FieldCodec.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/data/ComponentRegistry.h"

namespace engine {
namespace detail {

std::string jsonKind(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "bool";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "integer";
    case Json::value_t::number_float: return "number";
    case Json::value_t::string: return "string";
    case Json::value_t::array: return "array";
    case Json::value_t::object: return "object";
    default: return "value";
  }
}

void wrongType(LoadContext& ctx, const char* expected, const Json& j) {
  // The text reader writes a number no double holds as the largest double.
  if (j.is_number_float() && std::fabs(j.get<double>()) == std::numeric_limits<double>::max())
    return ctx.error("number out of range");
  ctx.error(std::string("wrong type: expected ") + expected + ", got " + jsonKind(j));
}

// Checks the length, then each element. A failure midway leaves earlier elements of out written,
// so callers pass a local array and copy it only on true. A shorter array leaves the rest of out
// untouched.
bool readFloats(const Json& j, float* out, size_t minCount, size_t maxCount, LoadContext& ctx, const char* what) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
    wrongType(ctx, what, j);
    return false;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) {
      wrongType(ctx, what, j);
      return false;
    }
    if (!readFloat(j[i], out[i])) {
      ctx.error(std::string("number out of the float range in ") + what);
      return false;
    }
  }
  return true;
}

// The caller must have checked that j is an integer. Unsigned values are tested before the cast:
// 9223372036854775808 is one above the largest int64 and gives false.
bool readInt64(const Json& j, std::int64_t& out) {
  if (j.is_number_unsigned()) {
    auto u = j.get<std::uint64_t>();
    if (u > std::uint64_t(std::numeric_limits<std::int64_t>::max())) return false;
    out = std::int64_t(u);
    return true;
  }
  out = j.get<std::int64_t>();
  return true;
}

// Compared as a double, before narrowing: 1e39 is finite as a double but above the float maximum
// of about 3.4e38, so it gives false.
bool readFloat(const Json& j, float& out) {
  double d = j.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max())) return false;
  out = float(d);
  return true;
}

}  // namespace detail

void FieldCodec<Color>::load(const Json& j, Color& out, LoadContext& ctx) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    auto hex = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      // Alpha starts at 255 for the short form. "#ff8000" gives 255, then 8 * 16 + 0 = 128, then
      // 0, and keeps alpha 255.
      int v[4] = {0, 0, 0, 255};
      bool good = true;
      for (size_t i = 0; i + 1 < s.size(); i += 2) {
        int hi = hex(s[i + 1]), lo = hex(s[i + 2]);
        if (hi < 0 || lo < 0) good = false;
        else v[i / 2] = hi * 16 + lo;
      }
      if (good) {
        out = Color::rgb255(v[0], v[1], v[2], v[3]);
        return;
      }
    }
    ctx.error("wrong type: expected colour \"#rrggbb\", got \"" + s + "\"");
    return;
  }
  // Three numbers leave the fourth, alpha, at 1.
  float v[4] = {1, 1, 1, 1};
  if (detail::readFloats(j, v, 3, 4, ctx, "colour [r, g, b, a]")) out = {v[0], v[1], v[2], v[3]};
}

std::string componentTypeNameOf(const std::type_info& type) {
  if (auto* e = ComponentRegistry::instance().findByType(type)) return e->name;
  int status = 0;
  // The returned buffer is allocated with malloc and belongs to the caller, so it is copied into
  // name before the free. If demangling fails, the raw type name is used.
  char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && readable ? readable : type.name();
  std::free(readable);
  return name;
}

}  // namespace engine
