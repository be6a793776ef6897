#pragma once
// The game's two text tables (Chinese and English) and the current language.
// One manager is built on first use and lives until the process ends; the
// stored language is read only then, so a later write of "lang" by anything
// but setLang leaves the current language alone.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

class LocalizationManager {
 public:
  static constexpr std::string_view chinese = "zh";
  static constexpr std::string_view english = "en";
  // Where the runtime's resource loader finds the table (Resources/My/lang.txt).
  static constexpr std::string_view kTablePath = "My/lang";

  // Builds the manager on first use: loads the table, then the stored
  // language (the channel's default when nothing is stored yet).
  static LocalizationManager& GetInstance();
  // Forgets the manager so the next use builds it again; for tests, which
  // run many "processes" in one.
  static void dropInstance();

  // The store channel decides the first language ("overseas" gives English).
  // The host bridge, which sits above the texts, registers where it is read;
  // nothing is returned while no bridge is there.
  using ChannelSource = std::function<std::optional<std::string>()>;
  static void setChannelSource(ChannelSource source);

  // Any code but "zh" picks the English table for texts.
  std::string language = std::string(chinese);

  void setLang(const std::string& lan);
  // The text of `key` in the current language, "@@" still in it; nothing when
  // the key is not in the table.
  std::optional<std::string> GetValue(const std::string& key) const;

 private:
  LocalizationManager() = default;
  void loadTable();

  static std::unique_ptr<LocalizationManager> _instance;
  std::unordered_map<std::string, std::string> dic1;  // key -> Chinese
  std::unordered_map<std::string, std::string> dic2;  // key -> English
};
