/*
 * Keeps a stack of field names during loading and turns it into the place named in each error.
 * References are queued with the object and field they came from, and settled in one later pass
 * that reports in the same text format.
 */
#include "platform/data/LoadContext.h"

namespace engine {

void LoadContext::pushField(std::string_view name) { fields_.emplace_back(name); }
void LoadContext::pushIndex(size_t index) { fields_.push_back("[" + std::to_string(index) + "]"); }
void LoadContext::pop() {
  // An extra pop on an empty path does nothing.
  if (!fields_.empty()) fields_.pop_back();
}

std::string LoadContext::fieldPath() const {
  std::string out;
  for (const auto& f : fields_) {
    if (!out.empty() && f.front() != '[') out += '.';
    out += f;
  }
  return out;
}

static std::string describe(const std::string& file, const std::string& object, const std::string& field,
                            std::string_view message) {
  std::string out = file;
  if (!object.empty()) out += ": object '" + object + "'";
  if (!field.empty()) out += ", field '" + field + "'";
  out += ": ";
  out += message;
  return out;
}

void LoadContext::error(std::string_view message) {
  errors_.push_back(describe(file_, object_, fieldPath(), message));
}

void LoadContext::deferReference(std::string path, Fixup fixup) {
  // The object and field path are copied now, because the context has moved on by the time
  // references are resolved.
  pending_.push_back({std::move(path), object_, fieldPath(), std::move(fixup)});
}

void LoadContext::resolveReferences(const Resolver& resolve) {
  for (auto& p : pending_) {
    GameObject* target = resolve(p.path);
    std::string problem = target ? p.fixup(*target) : "dangling reference: no object at path '" + p.path + "'";
    if (!problem.empty()) errors_.push_back(describe(file_, p.object, p.field, problem));
  }
  pending_.clear();
}

}  // namespace engine
