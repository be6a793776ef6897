#pragma once
// Bridge settings from the command line (--test-mode, --channel, --age,
// --rewards). Each one that is set replaces the value authored on the scene's
// bridge when the bridge wakes.
#include <optional>
#include <string>

struct HostSettings {
  std::optional<bool> testMode;
  std::optional<bool> rewards;
  std::optional<std::string> channel;
  std::optional<int> age;

  static HostSettings& overrides();
};
