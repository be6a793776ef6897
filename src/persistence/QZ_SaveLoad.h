#pragma once
// Static helpers around the current save record: save it, snapshot it, and
// digest a text with SHA-256.
#include <memory>
#include <string>
#include <string_view>

#include "persistence/SaveData.h"

class QZ_SaveLoad {
 public:
  static void SaveProgress();
  // A new record with the current record's values; it shares the car list.
  static std::shared_ptr<SaveData> SaveObjectCreator();
  // The snapshot as indented JSON, for people to read.
  static std::string SaveObjectJSON();
  // Kept for the callers that expect them; progress loads through SaveData::Load.
  static void LoadProgress() {}
  static void DeleteProgress() {}
  // SHA-256 of the text's bytes (UTF-8 as stored) as 64 lowercase hex digits.
  static std::string HashGenerator(std::string_view saveContent);
};
