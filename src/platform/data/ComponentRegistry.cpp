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

std::vector<std::string> ComponentRegistry::names() const {
  std::vector<std::string> out;
  for (auto& e : entries_) out.push_back(e.name);
  return out;
}

std::unique_ptr<Component> ComponentRegistry::create(std::string_view name) const {
  const Entry* e = find(name);
  if (!e) return nullptr;
  auto c = e->create();
  c->setTypeName(e->name);
  return c;
}

}  // namespace engine
