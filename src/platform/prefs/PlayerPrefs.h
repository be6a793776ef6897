#pragma once
// The game's preference store: settings, progress, best times. Every entry is
// held in memory, so reads are a hash lookup and safe to do every frame; writes
// reach the backend only when Save() (or close()) flushes them, all in one
// transaction.
//
// Main thread only: the game loop, physics steps included, runs there, and a
// lock on every read would cost more than the read itself.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/PrefStore.h"

namespace engine {

class PlayerPrefs {
 public:
  // Loads every entry of `store` into memory. A store already open is closed
  // (and flushed) first.
  static void open(std::unique_ptr<PrefStore> store);
  // Flushes, then drops the store.
  static void close();
  static bool isOpen();
  // Grows with every open, close and change of an entry: what a value read
  // from the store remembers, to read it again only when it may differ.
  static std::uint64_t changes();

  static bool HasKey(std::string_view key);
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  // The entry whatever its type (a record stored as a number by mistake is
  // still somebody's data to keep).
  static std::optional<PrefValue> GetValue(std::string_view key);
  // The raw text of a stored row under `key` that the store could not read at
  // open (it is not among the entries); none when there was no such row.
  static std::optional<std::string> GetUnreadable(std::string_view key);

  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Every change since the last flush reaches the store in one transaction.
  // When the store refuses it, the changes stay pending for the next Save().
  static void Save();
};

}  // namespace engine
