#pragma once
// The program's flags. Parsing never exits; it reports what was wrong.
#include <optional>
#include <string>
#include <vector>

struct Options {
  bool headless = false;
  bool help = false;
  bool fullscreen = false;
  bool noBlur = false;
  bool startupReport = false;
  std::string scene;  // empty: the first scene of the scene list
  std::optional<int> level, car;  // the session's chosen level (from 1) and car (from 0)
  std::optional<int> frames;
  std::optional<float> seconds;
  std::optional<int> benchFrames;
  std::string dataDir;
  std::string screenshot;
  int width = 1280, height = 720;
  // Host bridge settings (override what the scenes author).
  std::optional<bool> testMode, rewards;
  std::optional<std::string> channel;
  std::optional<int> age;
  std::optional<std::string> lang;  // "zh" or "en"; unset: the system locale decides
  bool autopilot = false;  // the autopilot drives the level
  std::optional<unsigned> newcomer;  // the newcomer model drives the level, misjudging by this seed
  std::string record, replay;  // replay files: written at the end of the attempt, or played back
};

struct ParseResult {
  Options options;
  std::vector<std::string> errors;
};

ParseResult parseCommandLine(int argc, char** argv);
std::string usageText();
