#pragma once
// Any text as the stored save record: it is read the way the game reads it at
// start-up, and whatever record comes out must save to a text that reads
// back to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "persistence/SaveData.h"
#include "platform/core/Log.h"
#include "platform/data/JsonRecord.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PlayerPrefs.h"

namespace fuzz {

inline int saveRecord(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    engine::Log::setEchoToStderr(false);
    return true;
  }();
  (void)ready;
  std::string text(reinterpret_cast<const char*>(data), size);
  engine::PlayerPrefs::open(std::make_unique<engine::MemoryPrefStore>(
      engine::PrefEntries{{SaveData::kStoreKey, engine::PrefValue(text)}}));
  SaveData::clearInstance();
  SaveData::Load();
  const std::string saved = SaveData::Instance().toStoredText();
  SaveData back;
  auto result = engine::fromJson(saved, back, SaveData::kStoreKey);
  if (!result.ok || back.toStoredText() != saved) std::abort();  // what Save() writes must read back
  engine::PlayerPrefs::close();
  SaveData::clearInstance();
  return 0;
}

}  // namespace fuzz
