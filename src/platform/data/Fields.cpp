/*
 * Moves records between JSON and memory by walking a field table: loading goes by the keys of the
 * JSON, saving by the order of the table.
 */
#include "platform/data/Fields.h"

#include <algorithm>

namespace engine {

void RecordTable::load(void* owner, const Json& j, LoadContext& ctx, bool allowUnknownKeys,
                       const std::vector<std::string>& ignoredKeys) const {
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (std::find(ignoredKeys.begin(), ignoredKeys.end(), it.key()) != ignoredKeys.end()) continue;
    const FieldInfo* f = find(it.key());
    if (!f) {
      if (!allowUnknownKeys) {
        // The unknown key is pushed too, so that the error's field path ends in its name.
        ctx.pushField(it.key());
        ctx.error("unknown field");
        ctx.pop();
      }
      continue;
    }
    ctx.pushField(f->name);
    f->load(owner, it.value(), ctx);
    ctx.pop();
  }
}

Json RecordTable::save(const void* owner) const {
  Json out = Json::object();
  for (const auto& f : fields_) out[f.name] = f.save(owner);
  return out;
}

}  // namespace engine
