#pragma once
// Component classes by the names scene files use. Each module registers its
// classes at start-up (explicit calls, no static initialisers).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace engine {

class ComponentRegistry {
 public:
  struct Entry {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    const RecordTable* fields;
    std::type_index type;
  };

  static ComponentRegistry& instance();

  template <class T>
  void add(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    addEntry(Entry{std::move(name), [] { return std::unique_ptr<Component>(new T()); }, &recordTable<T>(),
                   std::type_index(typeid(T))});
  }

  const Entry* find(std::string_view name) const;
  const Entry* findByType(std::type_index type) const;


 private:
  void addEntry(Entry e);
  std::vector<Entry> entries_;
};

}  // namespace engine
