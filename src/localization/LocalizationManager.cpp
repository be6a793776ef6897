/*
 * Owns the loaded text table and the current language, both set up the first time GetInstance() is
 * called. The first language comes from the stored "lang" or, when there is none, from a channel
 * callback that must be registered before that first call to have a say. After that, setLang()
 * changes the language in memory and in the preferences together, and GetValue() picks the table
 * from it on each lookup.
 */
#include "localization/LocalizationManager.h"

#include <utility>

#include "localization/TextTable.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/prefs/PlayerPrefs.h"

using engine::PlayerPrefs;

std::unique_ptr<LocalizationManager> LocalizationManager::_instance;

namespace {

LocalizationManager::ChannelSource& channelSource() {
  // Built on first call, so a source can be registered at any point of startup.
  static LocalizationManager::ChannelSource source;
  return source;
}

// The channel decides the first language; without a bridge there is no
// channel to ask, which is taken as the test build's "none".
std::string channelForDefaultLanguage() {
  std::optional<std::string> channel;
  if (channelSource()) channel = channelSource()();
  // Reached both when no source is registered and when the source has no answer.
  if (!channel) {
    engine::Log::warning("No host bridge is registered when the texts are first needed; choosing Chinese");
    return "none";
  }
  return *channel;
}

}  // namespace

void LocalizationManager::setChannelSource(ChannelSource source) { channelSource() = std::move(source); }

LocalizationManager& LocalizationManager::GetInstance() {
  if (_instance) return *_instance;
  auto manager = std::unique_ptr<LocalizationManager>(new LocalizationManager());
  manager->loadTable();
  // Set before the channel source runs, so a source that itself calls GetInstance() gets this
  // manager instead of building a second one.
  _instance = std::move(manager);
  if (!PlayerPrefs::HasKey("lang"))
    PlayerPrefs::SetString("lang", channelForDefaultLanguage() == "overseas" ? english : chinese);
  _instance->setLang(PlayerPrefs::GetString("lang"));
  return *_instance;
}

void LocalizationManager::dropInstance() { _instance.reset(); }

void LocalizationManager::loadTable() {
  const std::string shownName = "Resources/" + std::string(kTablePath) + ".txt";
  auto file = engine::Resources::locate(kTablePath, {".txt"});
  auto text = file ? engine::Resources::readFile(*file) : std::nullopt;
  // Both tables stay empty, so each lookup finds nothing and the caller falls back to the key.
  if (!text) {
    engine::Log::warning("The text table " + shownName + " is missing; every localized text shows its key");
    return;
  }
  TextTable table = TextTable::parse(*text, shownName);
  for (const auto& w : table.warnings) engine::Log::warning(w);
  dic1 = std::move(table.chinese);
  dic2 = std::move(table.english);
}

void LocalizationManager::setLang(const std::string& lan) {
  language = lan;
  PlayerPrefs::SetString("lang", lan);
}

std::optional<std::string> LocalizationManager::GetValue(const std::string& key) const {
  const auto& table = language == chinese ? dic1 : dic2;
  auto it = table.find(key);
  // A key whose text is empty still counts as found and gives an empty string.
  if (it == table.end()) return std::nullopt;
  return it->second;
}
