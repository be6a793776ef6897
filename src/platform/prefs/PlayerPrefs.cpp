/*
 * Keeps one process-wide preference table in memory and sends only changes to the store. Reads
 * look in the cache; writes and deletes alter the cache at once, raise the change count and record
 * what is pending, as dirty keys or a clear flag. Save() turns that record into one commit() and
 * drops it only on success. open() and close() install and remove the store, and using entries
 * while there is none first installs an in-memory one.
 */
#include "platform/prefs/PlayerPrefs.h"

#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/Log.h"
#include "platform/prefs/MemoryPrefStore.h"

namespace engine {
namespace {

// Transparent hashing lets reads look a string_view up without building a
// std::string, so a read never allocates.
struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept {
    return std::hash<std::string_view>{}(s);
  }
};

struct PrefsState {
  std::unique_ptr<PrefStore> store;
  // Mirrors the store plus every change not yet flushed.
  std::unordered_map<std::string, PrefValue, StringHash, std::equal_to<>> cache;
  // Keys set or deleted since the last flush.
  std::unordered_set<std::string, StringHash, std::equal_to<>> dirty;
  bool clearPending = false;  // DeleteAll() not yet flushed
  std::uint64_t changes = 0;  // counts every open, close and change of an entry
  std::unordered_map<std::string, std::string, StringHash, std::equal_to<>> unreadable;  // as at open
};

// Built on the first call, so use from another static initialiser does not depend on
// initialisation order.
PrefsState& prefsState() {
  static PrefsState s;
  return s;
}

// The counter is raised, not zeroed: a caller comparing a remembered changes() value must not meet
// the same number again after a reopen.
void reset(PrefsState& s) {
  ++s.changes;
  s.store.reset();
  s.cache.clear();
  s.dirty.clear();
  s.clearPending = false;
  s.unreadable.clear();
}

// Using the prefs before open() is a bug in the caller, but not one worth a
// crash: the game keeps running on an empty store that lives in memory.
[[gnu::noinline]] void openFallback(PrefsState& s) {
  Log::error("PlayerPrefs: used before open(); using an in-memory store, nothing will be saved");
  reset(s);
  s.store = std::make_unique<MemoryPrefStore>();
}

// For code that needs a store. isOpen(), changes(), open() and close() start from prefsState()
// instead, so asking or closing never creates the fallback.
PrefsState& ready() {
  PrefsState& s = prefsState();
  if (!s.store) [[unlikely]]
    openFallback(s);
  return s;
}

// The pointer refers into the cache and dies when its entry is erased or the cache is cleared, so
// the getters copy the value out at once.
const PrefValue* lookup(std::string_view key) {
  PrefsState& s = ready();
  auto it = s.cache.find(key);
  return it == s.cache.end() ? nullptr : &it->second;
}

// A pending clear counts as one change: DeleteAll() followed by setting two different new keys
// gives 3.
std::size_t pendingCount(const PrefsState& s) { return s.dirty.size() + (s.clearPending ? 1 : 0); }

void markDirty(PrefsState& s, std::string_view key) {
  if (s.dirty.find(key) == s.dirty.end()) s.dirty.emplace(key);
}

// The type takes part in the comparison below, so replacing int 1 with float 1 counts as a change.
void set(std::string_view key, PrefValue value) {
  PrefsState& s = ready();
  auto it = s.cache.find(key);
  if (it == s.cache.end()) {
    s.cache.emplace(std::string(key), std::move(value));
  } else {
    // Menus write on every slider tick; an unchanged value needs no flush.
    if (it->second == value) return;
    it->second = std::move(value);
  }
  ++s.changes;
  markDirty(s, key);
}

}  // namespace

void PlayerPrefs::open(std::unique_ptr<PrefStore> store) {
  PrefsState& s = prefsState();
  if (s.store) {
    Log::warning("PlayerPrefs: open() while a store is open; closing that one first");
    close();
  }
  if (!store) {
    Log::error("PlayerPrefs: open() given no store");
    return;
  }
  // loadAll() must run before unreadable(), which reports the rows that the last load skipped. The
  // cache is empty here, because close() clears it and nothing fills it without a store.
  for (auto& [key, value] : store->loadAll()) s.cache.insert_or_assign(std::move(key), std::move(value));
  for (auto& [key, text] : store->unreadable()) s.unreadable.insert_or_assign(std::move(key), std::move(text));
  s.store = std::move(store);
  ++s.changes;
  Log::message("PlayerPrefs: loaded " + std::to_string(s.cache.size()) + " entries");
}

void PlayerPrefs::close() {
  PrefsState& s = prefsState();
  if (!s.store) return;
  Save();
  if (pendingCount(s) > 0 && !s.store->readOnly())
    Log::error("PlayerPrefs: closing with " + std::to_string(pendingCount(s)) +
               " unsaved changes; they are lost");
  reset(s);
}

bool PlayerPrefs::isOpen() { return prefsState().store != nullptr; }

std::uint64_t PlayerPrefs::changes() { return prefsState().changes; }

bool PlayerPrefs::HasKey(std::string_view key) { return lookup(key) != nullptr; }

// Types are not converted: a key holding float 2.0 yields defaultValue here, just like a missing
// key.
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  const PrefValue* v = lookup(key);
  const std::int32_t* i = v ? v->asInt() : nullptr;
  return i ? *i : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  const PrefValue* v = lookup(key);
  const float* f = v ? v->asFloat() : nullptr;
  return f ? *f : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  const PrefValue* v = lookup(key);
  const std::string* str = v ? v->asString() : nullptr;
  return str ? *str : std::string(defaultValue);
}

std::optional<PrefValue> PlayerPrefs::GetValue(std::string_view key) {
  const PrefValue* v = lookup(key);
  return v ? std::optional<PrefValue>(*v) : std::nullopt;
}

std::optional<std::string> PlayerPrefs::GetUnreadable(std::string_view key) {
  PrefsState& s = ready();
  auto it = s.unreadable.find(key);
  return it == s.unreadable.end() ? std::nullopt : std::optional<std::string>(it->second);
}

void PlayerPrefs::SetInt(std::string_view key, int value) { set(key, PrefValue(std::int32_t{value})); }

void PlayerPrefs::SetFloat(std::string_view key, float value) { set(key, PrefValue(value)); }

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  set(key, PrefValue(std::string(value)));
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  PrefsState& s = ready();
  auto it = s.cache.find(key);
  if (it == s.cache.end()) return;  // the cache mirrors the store: nothing to delete there either
  s.cache.erase(it);
  ++s.changes;
  markDirty(s, key);
}

void PlayerPrefs::DeleteAll() {
  PrefsState& s = ready();
  s.cache.clear();
  // The clear covers keys dirtied earlier. Keys set afterwards become dirty again and survive,
  // because commit() clears before it writes.
  s.dirty.clear();
  s.clearPending = true;
  ++s.changes;
}

void PlayerPrefs::Save() {
  PrefsState& s = ready();
  if (pendingCount(s) == 0 || s.store->readOnly()) return;

  std::vector<std::string> removed;
  PrefEntries changed;
  changed.reserve(s.dirty.size());
  for (const std::string& key : s.dirty) {
    auto it = s.cache.find(key);
    // The cache decides what a dirty key means: absent is a removal, present a write of its latest
    // value. Setting a key to 1 and then 2 writes only 2.
    if (it == s.cache.end())
      removed.push_back(key);
    else
      changed.emplace_back(key, it->second);
  }
  if (!s.store->commit(s.clearPending, removed, changed)) {
    Log::error("PlayerPrefs: save failed; " + std::to_string(pendingCount(s)) +
               " changes stay pending for the next save");
    return;
  }
  s.dirty.clear();
  s.clearPending = false;
}

}  // namespace engine
