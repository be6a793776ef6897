#pragma once
// The program's flags. Parsing never exits; it reports what was wrong.
#include <optional>
#include <string>
#include <vector>

struct WindowSize {
  int width, height;
  std::string text() const { return std::to_string(width) + "x" + std::to_string(height); }
};
// The window sizes --window takes: an 8K screen at most, as a bigger window
// than any display only costs memory and time.
inline constexpr WindowSize kMinWindow{160, 120}, kMaxWindow{7680, 4320};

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
  std::optional<unsigned> newcomer;  // the newcomer model drives the level, misjudging by this seed
  std::string record, replay;  // replay files: written at the end of the attempt, or played back
};

struct ParseResult {
  Options options;
  std::vector<std::string> errors;
};

ParseResult parseCommandLine(int argc, char** argv);
std::string usageText();

// What parsing cannot see: that the level and car exist in the game's assets
// and that the --record file can be written. Empty when all is well.
std::vector<std::string> checkLaunch(const Options& o);
// What is wrong with a level (from 1) and car (from 0) the game does not hold;
// the names say where they came from ("--level", "the replay's level").
std::vector<std::string> checkChoice(std::optional<int> level, std::optional<int> car, const std::string& levelName,
                                     const std::string& carName);
