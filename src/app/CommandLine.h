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
  bool version = false;  // print the version and build id, and stop
  bool verbose = false;  // every log line on stderr, not only warnings and errors
  std::optional<int> fps;  // frames a second; 0 uncapped; unset: the stored setting, else the display's rate
  std::string scene;  // empty: the first scene of the scene list
  std::optional<int> level, car;  // the session's chosen level (from 1) and car (from 0)
  std::optional<int> frames;
  std::optional<float> seconds;
  std::optional<int> benchFrames;
  std::string dataDir;
  std::string screenshot;
  int width = 1280, height = 720;
  bool windowGiven = false;  // --window was given: the stored window size does not apply
  // Host bridge settings (override what the scenes author).
  std::optional<bool> testMode, rewards;
  std::optional<std::string> channel;
  std::optional<int> age;
  std::optional<std::string> lang;  // "zh" or "en"; unset: the system locale decides
  bool autopilot = false;  // the autopilot drives the level
  std::string record, replay;  // replay files: written at the end of the attempt, or played back
};

struct ParseResult {
  Options options;
  std::vector<std::string> errors;
};

ParseResult parseCommandLine(int argc, char** argv);
std::string usageText();
