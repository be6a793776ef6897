#pragma once
// The per-class table of authored fields. A component or plain record lists
// its fields once, in declared order. The header declares the table through
// FieldsFwd.h (no JSON there); the .cpp defines it and includes this file:
//
//   void Level_Data::describeFields(engine::Fields<Level_Data>& f) {
//     f.add("LevelObject", &Level_Data::LevelObject)
//      .add("Minutes", &Level_Data::Minutes);
//   }
//
// A class adds its base class's fields first:
//   auto base = f.base<Graphic>();
//   Graphic::describeFields(base);
//
// The scene loader, the validator and the record <-> JSON serializer all read
// this table, so a field is named in one place only.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/data/FieldCodec.h"
#include "platform/data/FieldsFwd.h"

namespace engine {

struct FieldInfo {
  std::string name;
  std::string typeName;
  std::function<void(void* owner, const Json& value, LoadContext& ctx)> load;
  std::function<Json(const void* owner)> save;
};

class RecordTable {
 public:
  const std::vector<FieldInfo>& fields() const { return fields_; }
  const FieldInfo* find(std::string_view name) const {
    for (const auto& f : fields_)
      if (f.name == name) return &f;
    return nullptr;
  }
  void add(FieldInfo info) { fields_.push_back(std::move(info)); }

  // Reads a JSON object into `owner`: unknown keys are errors unless allowed;
  // keys that are absent keep the owner's current values.
  void load(void* owner, const Json& j, LoadContext& ctx, bool allowUnknownKeys = false,
            const std::vector<std::string>& ignoredKeys = {}) const;
  Json save(const void* owner) const;

 private:
  std::vector<FieldInfo> fields_;
};

template <class T>
class Fields {
 public:
  // Turns the table's owner (the described class) into a T.
  using ToT = std::function<T*(void* owner)>;

  explicit Fields(RecordTable& table) : table_(table), toT_([](void* owner) { return static_cast<T*>(owner); }) {}
  Fields(RecordTable& table, ToT toT) : table_(table), toT_(std::move(toT)) {}

  template <class M, class C>
  Fields& add(const char* name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the field belongs to another class");
    table_.add(FieldInfo{
        name, FieldCodec<M>::typeName(),
        [member, toT = toT_](void* owner, const Json& j, LoadContext& ctx) {
          FieldCodec<M>::load(j, toT(owner)->*member, ctx);
        },
        [member, toT = toT_](const void* owner) {
          return FieldCodec<M>::save(toT(const_cast<void*>(owner))->*member);
        }});
    return *this;
  }

  // The same table, seen as the base class B, for B's own describeFields.
  template <class B>
  Fields<B> base() const {
    static_assert(std::is_base_of_v<B, T>, "not a base class");
    return Fields<B>(table_, [toT = toT_](void* owner) -> B* { return toT(owner); });
  }

 private:
  RecordTable& table_;
  ToT toT_;
};

template <class T>
concept DescribedRecord = requires(Fields<T>& f) { T::describeFields(f); };

template <class T>
const RecordTable& recordTable() {
  static const RecordTable table = [] {
    RecordTable t;
    if constexpr (DescribedRecord<T>) {
      Fields<T> f(t);
      T::describeFields(f);
    }
    return t;
  }();
  return table;
}

// Plain records (and any described type) are JSON objects.
template <class T>
struct FieldCodec<T, std::enable_if_t<DescribedRecord<T> && !std::is_base_of_v<Component, T>>> {
  static const char* typeName() { return "record"; }
  static void load(const Json& j, T& out, LoadContext& ctx) {
    if (!j.is_object()) return detail::wrongType(ctx, "object", j);
    recordTable<T>().load(&out, j, ctx);
  }
  static Json save(const T& v) { return recordTable<T>().save(&v); }
};

}  // namespace engine
