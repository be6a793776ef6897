/*
 * Takes the current record from SaveData::Instance(), which loads it on first use, and saves it,
 * copies it or turns the copy into JSON. HashGenerator stands apart: it digests whatever text it
 * is given and does not touch the record.
 */
#include "persistence/QZ_SaveLoad.h"

#include <openssl/evp.h>

#include <stdexcept>

#include "platform/data/JsonRecord.h"

void QZ_SaveLoad::SaveProgress() { SaveData::Instance().Save(); }

std::shared_ptr<SaveData> QZ_SaveLoad::SaveObjectCreator() {
  const SaveData& s = SaveData::Instance();
  return std::make_shared<SaveData>(s.FirstTime, s.isRated, s.RemoveAds, s.UnlockCars, s.UnlockLevels,
                                    s.UnlockEverything, s.Level, s.Coins, s.Cars, s.IsSoundOn);
}

std::string QZ_SaveLoad::SaveObjectJSON() { return engine::toJson(*SaveObjectCreator(), /*indented=*/true); }

std::string QZ_SaveLoad::HashGenerator(std::string_view saveContent) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // std::string holds UTF-8 already, so its bytes are the encoded text.
  if (EVP_Digest(saveContent.data(), saveContent.size(), digest, &length, EVP_sha256(), nullptr) != 1)
    throw std::runtime_error("SHA-256 digest failed in libcrypto");
  static const char* hex = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High half first, then low: the byte 0xA3 becomes "a3", so 32 digest bytes give 64 digits.
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 0xF];
  }
  return out;
}
