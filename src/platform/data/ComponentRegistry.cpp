/*
 * Keeps one entry per component name in a list that is searched in order, by name or by C++ type.
 */
#include "platform/data/ComponentRegistry.h"

namespace engine {

ComponentRegistry& ComponentRegistry::instance() {
  static ComponentRegistry r;
  return r;
}

void ComponentRegistry::addEntry(Entry e) {
  for (auto& existing : entries_)
    if (existing.name == e.name) {
      existing = std::move(e);  // registering twice is harmless
      return;
    }
  entries_.push_back(std::move(e));
}

// Null means not registered. The pointer goes into entries_, so don't keep it across a later add.
const ComponentRegistry::Entry* ComponentRegistry::find(std::string_view name) const {
  for (auto& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

const ComponentRegistry::Entry* ComponentRegistry::findByType(std::type_index type) const {
  for (auto& e : entries_)
    if (e.type == type) return &e;
  return nullptr;
}

}  // namespace engine
