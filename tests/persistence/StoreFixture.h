#pragma once
// A memory preference store opened for each test, with a view of what reached it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "persistence/SaveData.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PlayerPrefs.h"

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override { openStore({}); }
  void TearDown() override {
    engine::PlayerPrefs::close();
    SaveData::clearInstance();
  }

  void openStore(engine::PrefEntries initial) {
    auto store = std::make_unique<engine::MemoryPrefStore>(std::move(initial));
    store_ = store.get();
    engine::PlayerPrefs::open(std::move(store));
    SaveData::clearInstance();
  }
  // What the store itself holds (flushed), not the in-memory cache.
  std::optional<std::string> stored(const std::string& key) const {
    auto it = store_->entries().find(key);
    if (it == store_->entries().end()) return std::nullopt;
    const std::string* text = it->second.asString();
    return text ? std::optional<std::string>(*text) : std::nullopt;
  }

  engine::MemoryPrefStore* store_ = nullptr;
};
