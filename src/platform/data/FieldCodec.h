/*
 * Converts authored JSON to C++ fields and back, picking the codec by field type at compile time;
 * the list codecs call the codec of their element. Loading reports a bad value to the LoadContext
 * and goes on, so one pass can report several errors. Scene references are not filled at once:
 * load gives the context a path and a callback, which later gets the object and writes through a
 * pointer to the field. A field must therefore keep its address until those callbacks have run.
 */
#pragma once
// How one authored field type is read from and written to JSON. Every type a
// component or record may declare as a field has a FieldCodec; a module that
// adds a type (pictures, sound clips) specialises FieldCodec beside it.
//
//   static const char* typeName();
//   static void load(const Json& j, T& out, LoadContext& ctx);  // reports errors to ctx
//   static Json save(const T& value);
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/data/FieldCodecFwd.h"
#include "platform/data/LoadContext.h"

namespace engine {

namespace detail {
std::string jsonKind(const Json& j);
void wrongType(LoadContext& ctx, const char* expected, const Json& j);
// out must have room for maxCount floats.
bool readFloats(const Json& j, float* out, size_t minCount, size_t maxCount, LoadContext& ctx, const char* what);
}  // namespace detail

template <>
struct FieldCodec<bool> {
  static const char* typeName() { return "bool"; }
  static void load(const Json& j, bool& out, LoadContext& ctx) {
    // Strict: neither 1 nor "true" is taken as a bool.
    if (j.is_boolean()) out = j.get<bool>();
    else detail::wrongType(ctx, "bool", j);
  }
  static Json save(bool v) { return v; }
};

template <>
struct FieldCodec<std::int32_t> {
  static const char* typeName() { return "int"; }
  static void load(const Json& j, std::int32_t& out, LoadContext& ctx) {
    if (j.is_number_integer()) {
      // Read as 64 bits first, so that 3000000000 is reported instead of wrapping to -1294967296.
      // A number written as 3.0 is no integer to the JSON library and ends in wrongType.
      auto v = j.get<std::int64_t>();
      if (v < INT32_MIN || v > INT32_MAX) ctx.error("integer out of the 32-bit range");
      else out = std::int32_t(v);
    } else {
      detail::wrongType(ctx, "int", j);
    }
  }
  static Json save(std::int32_t v) { return v; }
};

template <>
struct FieldCodec<float> {
  static const char* typeName() { return "float"; }
  static void load(const Json& j, float& out, LoadContext& ctx) {
    // Integers pass too, so 3 can be written for 3.0.
    if (j.is_number()) out = j.get<float>();
    else detail::wrongType(ctx, "float", j);
  }
  static Json save(float v) { return v; }
};

template <>
struct FieldCodec<std::string> {
  static const char* typeName() { return "string"; }
  static void load(const Json& j, std::string& out, LoadContext& ctx) {
    if (j.is_string()) out = j.get<std::string>();
    else if (j.is_array()) {
      // Multi-line texts may be written as an array of lines.
      std::string joined;
      // The line break goes between the lines, not after the last: ["a", "b"] becomes "a\nb", and
      // an empty array gives an empty text. A bad element returns before out is changed.
      for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_string()) return detail::wrongType(ctx, "string or array of strings", j);
        if (i) joined += '\n';
        joined += j[i].get<std::string>();
      }
      out = joined;
    } else {
      detail::wrongType(ctx, "string", j);
    }
  }
  static Json save(const std::string& v) { return v; }
};

template <>
struct FieldCodec<glm::vec2> {
  static const char* typeName() { return "vec2"; }
  static void load(const Json& j, glm::vec2& out, LoadContext& ctx) {
    float v[2];
    // Needs exactly two numbers; v is copied only on success, so an error keeps the old value.
    if (detail::readFloats(j, v, 2, 2, ctx, "vec2")) out = {v[0], v[1]};
  }
  static Json save(glm::vec2 v) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<glm::vec3> {
  static const char* typeName() { return "vec3"; }
  static void load(const Json& j, glm::vec3& out, LoadContext& ctx) {
    float v[3];
    if (detail::readFloats(j, v, 3, 3, ctx, "vec3")) out = {v[0], v[1], v[2]};
  }
  static Json save(glm::vec3 v) { return Json::array({v.x, v.y, v.z}); }
};

// Rotations are authored as Euler angles in degrees [x, y, z].
template <>
struct FieldCodec<glm::quat> {
  static const char* typeName() { return "rotation"; }
  static void load(const Json& j, glm::quat& out, LoadContext& ctx) {
    float v[3];
    if (detail::readFloats(j, v, 3, 3, ctx, "rotation (Euler degrees)")) out = Transform::eulerToQuat({v[0], v[1], v[2]});
  }
  // One rotation can be described by several sets of angles, so the saved ones may differ from
  // those authored.
  static Json save(glm::quat q) { return FieldCodec<glm::vec3>::save(Transform::quatToEuler(q)); }
};

// Colours: [r, g, b] or [r, g, b, a] from 0 to 1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
  static const char* typeName() { return "color"; }
  static void load(const Json& j, Color& out, LoadContext& ctx);
  // Writes four numbers even if the colour was authored as a hex string.
  static Json save(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
};

// Chosen for enum types through the Enable parameter; the enum needs an EnumNames specialisation
// that lists its values.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static const char* typeName() { return "enum"; }
  static void load(const Json& j, E& out, LoadContext& ctx) {
    if (j.is_string()) {
      // Compares the text exactly, including upper and lower case. On no match out keeps its
      // value.
      for (auto& [value, name] : EnumNames<E>::values)
        if (j.get<std::string>() == name) {
          out = value;
          return;
        }
      ctx.error("unknown value \"" + j.get<std::string>() + "\"");
    } else if (j.is_number_integer()) {
      auto v = j.get<std::int64_t>();
      // A number must equal one of the listed values; it is not simply cast to the enum.
      for (auto& [value, name] : EnumNames<E>::values)
        if (static_cast<std::int64_t>(value) == v) {
          out = value;
          return;
        }
      ctx.error("unknown value " + std::to_string(v));
    } else {
      detail::wrongType(ctx, "enum name", j);
    }
  }
  static Json save(E v) {
    // If two names share a value, the first one listed is written. A value without a name is
    // written as its number.
    for (auto& [value, name] : EnumNames<E>::values)
      if (value == v) return name;
    return static_cast<std::int64_t>(v);
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static const char* typeName() { return "list"; }
  static void load(const Json& j, std::vector<T>& out, LoadContext& ctx) {
    if (!j.is_array()) return detail::wrongType(ctx, "array", j);
    // Cleared first so that resize makes new elements: what an element's JSON doesn't set then has
    // its default, not a value left from the old list.
    out.clear();
    out.resize(j.size());  // sized first: deferred references point into the elements
    for (size_t i = 0; i < j.size(); ++i) {
      // Each push needs its pop before the next element, or the context would go on with the wrong
      // position.
      ctx.pushIndex(i);
      FieldCodec<T>::load(j[i], out[i], ctx);
      ctx.pop();
    }
  }
  static Json save(const std::vector<T>& v) {
    Json a = Json::array();
    for (const auto& e : v) a.push_back(FieldCodec<T>::save(e));
    return a;
  }
};

// A list held by reference (shared between records); null saves as [].
template <class T>
struct FieldCodec<std::shared_ptr<std::vector<T>>> {
  static const char* typeName() { return "list"; }
  static void load(const Json& j, std::shared_ptr<std::vector<T>>& out, LoadContext& ctx) {
    if (j.is_null()) {
      out.reset();
      return;
    }
    // A new list is filled instead of the present one, so other records that share the old list
    // don't change. Callbacks may point into its elements: moving the shared_ptr leaves them in
    // place.
    auto list = std::make_shared<std::vector<T>>();
    FieldCodec<std::vector<T>>::load(j, *list, ctx);
    out = std::move(list);
  }
  static Json save(const std::shared_ptr<std::vector<T>>& v) {
    // A null list thus loads again as an empty list, not as null.
    return v ? FieldCodec<std::vector<T>>::save(*v) : Json::array();
  }
};

// References to scene objects, by path within the scene ("Canvas/Panel/Timer").
template <>
struct FieldCodec<Handle<GameObject>> {
  static const char* typeName() { return "object reference"; }
  static void load(const Json& j, Handle<GameObject>& out, LoadContext& ctx) {
    // Null clears the reference at once and defers nothing.
    if (j.is_null()) {
      out.reset();
      return;
    }
    if (!j.is_string()) return detail::wrongType(ctx, "object path", j);
    // Points at the field itself, which keeps its old value until the callback runs.
    Handle<GameObject>* slot = &out;
    ctx.deferReference(j.get<std::string>(), [slot](GameObject& g) {
      *slot = g.handle();
      // An empty text reports success to the context.
      return std::string();
    });
  }
  static Json save(const Handle<GameObject>& h) { return h ? Json(h->name()) : Json(); }
};

template <>
struct FieldCodec<Handle<Transform>> {
  static const char* typeName() { return "transform reference"; }
  static void load(const Json& j, Handle<Transform>& out, LoadContext& ctx) {
    if (j.is_null()) {
      out.reset();
      return;
    }
    // Authored like an object reference, by the path of the object; the callback takes the
    // transform from it. The handle uses the object's life token, so it counts as alive as long as
    // the object does.
    if (!j.is_string()) return detail::wrongType(ctx, "object path", j);
    Handle<Transform>* slot = &out;
    ctx.deferReference(j.get<std::string>(), [slot](GameObject& g) {
      *slot = Handle<Transform>(&g.transform(), g.lifeToken());
      return std::string();
    });
  }
  static Json save(const Handle<Transform>& h) { return h ? Json(h->gameObject().name()) : Json(); }
};

std::string componentTypeNameOf(const std::type_info& type);

// References to a component: the path of its object; the object must carry one.
template <class T>
struct FieldCodec<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static const char* typeName() { return "component reference"; }
  static void load(const Json& j, Handle<T>& out, LoadContext& ctx) {
    if (j.is_null()) {
      out.reset();
      return;
    }
    if (!j.is_string()) return detail::wrongType(ctx, "object path", j);
    Handle<T>* slot = &out;
    ctx.deferReference(j.get<std::string>(), [slot](GameObject& g) {
      // Looked up when the object is known, not while the JSON is read. If the component is
      // missing, the returned text is the error and the field is not written.
      T* c = g.GetComponent<T>();
      if (!c) return "object '" + g.name() + "' has no " + componentTypeNameOf(typeid(T));
      *slot = Handle<T>(c);
      return std::string();
    });
  }
  static Json save(const Handle<T>& h) { return h ? Json(h->gameObject().name()) : Json(); }
};

}  // namespace engine
