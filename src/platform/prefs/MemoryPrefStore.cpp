/*
 * Applies each flush directly to an ordered map and counts it, so loadAll() returns the entries
 * sorted by key.
 */
#include "platform/prefs/MemoryPrefStore.h"

namespace engine {

MemoryPrefStore::MemoryPrefStore(PrefEntries initial) {
  for (auto& [key, value] : initial) entries_.insert_or_assign(std::move(key), std::move(value));
}

PrefEntries MemoryPrefStore::loadAll() { return {entries_.begin(), entries_.end()}; }

bool MemoryPrefStore::commit(bool clearAll, const std::vector<std::string>& removed,
                             const PrefEntries& changed) {
  // The order matters: clearing last would wipe the values just written. Erasing a key that is
  // absent does nothing.
  if (clearAll) entries_.clear();
  for (const auto& key : removed) entries_.erase(key);
  for (const auto& [key, value] : changed) entries_.insert_or_assign(key, value);
  ++transactions_;
  return true;
}

}  // namespace engine
