#pragma once
// Where preference entries live between runs. PlayerPrefs keeps every entry
// in memory and only talks to the store at open and at each flush.
#include <string>
#include <utility>
#include <vector>

#include "platform/prefs/PrefValue.h"

namespace engine {

using PrefEntries = std::vector<std::pair<std::string, PrefValue>>;

class PrefStore {
 public:
  virtual ~PrefStore();

  // Every stored entry; called once when the store is opened.
  virtual PrefEntries loadAll() = 0;
  // The rows the last loadAll() could not read (a type or a value that does not
  // fit), each as its raw text, so that a caller can keep what it cannot use.
  virtual std::vector<std::pair<std::string, std::string>> unreadable() const { return {}; }

  // Applies one flush atomically: when `clearAll`, everything is deleted
  // first, then `removed`, then `changed` is written over what is there.
  // Returns false (and changes nothing) when the flush could not be stored.
  virtual bool commit(bool clearAll, const std::vector<std::string>& removed,
                      const PrefEntries& changed) = 0;

  // A store that can be read but never written (a read-only data folder):
  // it has said so once when opened, so flushes are skipped quietly and the
  // changes live on in memory for the rest of the run.
  virtual bool readOnly() const { return false; }
};

}  // namespace engine
