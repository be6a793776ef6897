#include "app/Launch.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/GameRegistration.h"
#include "app/HostFlags.h"
#include "app/PlayMode.h"
#include "app/Version.h"
#include "frontend/SoundLevels.h"
#include "gameplay/GameManager.h"
#include "localization/LaunchLanguage.h"
#include "persistence/SaveData.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/data/SceneFile.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePrefStore.h"
#include "platform/vehicle/DriveKeys.h"
#include "effects/FastMotionBlur.h"

namespace {

std::unique_ptr<engine::Backend> chooseBackend(const Options& o) {
  if (!o.headless) {
    if (auto windowed = engine::makeWindowedBackend()) return windowed;
    engine::Log::warning("This build has no window support; running headless");
  }
  return engine::makeHeadlessBackend();
}

// A window needs a display server; without one SDL may still hand out an
// off-screen window, and the game would run where nobody can see it.
bool displayAvailable() {
#if defined(__linux__) && !defined(__ANDROID__)
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY");
#else
  return true;
#endif
}

std::string displayName() {
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* x = std::getenv("DISPLAY");
  if (x && *x) return std::string("DISPLAY=") + x;
  return std::string("WAYLAND_DISPLAY=") + (wayland ? wayland : "");
}

// No window can be shown: the same words and code however that came about.
int noDisplay(const std::string& why) {
  return fail("no display to open the window on (" + why + ").\n"
              "  Run it from a desktop session, under xvfb-run, or with --headless for a run without a window.",
              2);
}

}  // namespace

int fail(const std::string& message, int code) {
  std::fprintf(stderr, "carpark: %s\n", message.c_str());
  return code;
}

Launch::~Launch() {
  // The window as the player left it comes back at the next launch.
  int w = 0, h = 0;
  bool fullscreen = false;
  if (remembersWindow_ && backend_ && backend_->windowState(w, h, fullscreen)) {
    engine::PlayerPrefs::SetInt(kWindowWidthPref, w);
    engine::PlayerPrefs::SetInt(kWindowHeightPref, h);
    engine::PlayerPrefs::SetInt(kFullscreenPref, fullscreen ? 1 : 0);
    engine::PlayerPrefs::Save();
  }
  engine::AudioDevice::close();
  if (prefsOpen_) engine::PlayerPrefs::close();
}

int Launch::start(const Options& o) {
  if (auto problems = checkLaunch(o); !problems.empty()) return fail(problems.front(), 2);
  // A replay names its level and car; a faulty one stops here, before anything is played.
  if (!o.replay.empty()) {
    replay::ReadResult read = replay::read(o.replay);
    if (!read.recording) return fail(read.error, 2);
    auto absent = checkChoice(read.recording->level, read.recording->car, "its level", "its car");
    if (!absent.empty()) return fail(o.replay + ": " + absent.front(), 2);
    toReplay_ = std::move(read.recording);
  }

  if (!o.dataDir.empty()) engine::Application::setDataDirectory(o.dataDir);
  const std::string& dataDir = engine::Application::dataDirectory();
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) return fail("cannot create the data directory " + dataDir + ": " + ec.message(), 1);
  engine::Log::setStderrLevel(o.verbose ? engine::LogLevel::Message : engine::LogLevel::Warning);
  if (!engine::Log::startFile(dataDir + "/carpark.log"))
    engine::Log::warning("Cannot write the log file in " + dataDir + "; logging to stderr only");
  engine::Log::message(std::string("carpark ") + programVersion() + ", build " + replay::buildId());
  engine::Log::message("Data folder: " + dataDir);

  // A run the player did not drive plays on the player's settings but stores
  // nothing: no progress of the player's is changed by it.
  if (scripted(o))
    engine::PlayerPrefs::open(std::make_unique<engine::MemoryPrefStore>(engine::SqlitePrefStore(dataDir + "/prefs.db").loadAll()));
  else
    engine::PlayerPrefs::open(std::make_unique<engine::SqlitePrefStore>(dataDir + "/prefs.db"));
  prefsOpen_ = true;
  applyHostFlags(o);
  SoundLevels::apply();
  using Level = SoundLevels::Which;
  engine::Log::message("Volumes: master " + std::to_string(SoundLevels::get(Level::Master)) + ", music " +
                       std::to_string(SoundLevels::get(Level::Music)) + ", effects " +
                       std::to_string(SoundLevels::get(Level::Effects)));
  engine::Log::message("Driving keys: " + engine::DriveKeys::format());
  // The advisory scene applies it after its own write of the channel's language.
  LaunchLanguage::chosen() = LaunchLanguage::forLaunch(o.lang);
  registerGameComponents();
  FastMotionBlur::disableForThisRun(o.noBlur);

  if (!o.headless && !displayAvailable()) return noDisplay("DISPLAY and WAYLAND_DISPLAY are not set");
  backend_ = chooseBackend(o);
  engine::BackendOptions bo;
  bo.width = o.width;
  bo.height = o.height;
  bo.fullscreen = o.fullscreen;
  // A player's own launch opens the window as it was left, unless the flags say otherwise.
  remembersWindow_ = !scripted(o) && !o.headless;
  if (remembersWindow_ && !o.windowGiven) {
    int w = engine::PlayerPrefs::GetInt(kWindowWidthPref, 0), h = engine::PlayerPrefs::GetInt(kWindowHeightPref, 0);
    if (w >= 160 && h >= 120 && w <= 16384 && h <= 16384) bo.width = w, bo.height = h;
  }
  if (remembersWindow_ && !o.fullscreen) bo.fullscreen = engine::PlayerPrefs::GetInt(kFullscreenPref, 0) == 1;
  bo.vsync = !o.benchFrames;  // measure the frame, not the display's refresh
  bo.reportAway = true;
  bo.fps = o.fps ? *o.fps : engine::PlayerPrefs::GetInt(kFpsPref, -1);
  stats_.noteMemory("start");
  if (!backend_->init(bo)) {
    if (backend_->noDisplay()) return noDisplay("the display " + displayName() + " cannot be reached");
    return fail("cannot open the window (see the log); try --headless", 2);
  }
  stats_.noteMemory("window");
  engine::Screen::setSize(bo.width, bo.height);
  // Sound only with a window: headless runs (tests, servers) never touch a device.
  if (backend_->windowed()) engine::AudioDevice::open();
  stats_.noteMemory("sound");
  return 0;
}

int Launch::loadFirstScene(const Options& o, engine::World& world) {
  world.setSceneSource(std::make_unique<engine::JsonSceneSource>());
  world.setWaitForLoads(!backend_->windowed());  // headless: game time must not depend on the loader thread's speed
  std::string first;
  if (scripted(o)) {
    engine::PlayerPrefs::SetString("lang", *LaunchLanguage::chosen());
    GameManager& gm = GameManager::Instance();
    choosePlayerLevelAndCar(o);
    gm.Initialized = true;
    SaveData::Load();
    if (toReplay_) gm.choose({toReplay_->level, toReplay_->car});
    first = "Gameplay";
  } else {
    first = startPlay(o, world);
  }
  if (first.empty()) return fail("the scene list is empty", 2);
  if (!world.loadSceneNow(first)) return fail("cannot load the scene '" + first + "' (see the log)", 2);
  stats_.noteMemory("scene");
  return 0;
}
