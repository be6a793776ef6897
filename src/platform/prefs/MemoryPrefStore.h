#pragma once
// A store that keeps what was committed in memory: for tests, and what
// PlayerPrefs falls back to when the game uses it before open().
#include <map>

#include "platform/prefs/PrefStore.h"

namespace engine {

class MemoryPrefStore : public PrefStore {
 public:
  MemoryPrefStore() = default;
  explicit MemoryPrefStore(PrefEntries initial);

  PrefEntries loadAll() override;
  bool commit(bool clearAll, const std::vector<std::string>& removed,
              const PrefEntries& changed) override;

  // Ordered so tests can compare the whole content at once.
  const std::map<std::string, PrefValue>& entries() const { return entries_; }
  int transactionCount() const { return transactions_; }

 private:
  std::map<std::string, PrefValue> entries_;
  int transactions_ = 0;
};

}  // namespace engine
