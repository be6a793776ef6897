// carpark: command line, backend choice, start-up and the frame loop.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <filesystem>
#include <memory>

#include "app/CommandLine.h"
#include "app/FrameStats.h"
#include "app/HostFlags.h"
#include "app/GameRegistration.h"
#include "app/StartupReport.h"
#include "gameplay/GameManager.h"
#include "gameplay/autopilot/Autopilot.h"
#include "gameplay/autopilot/Newcomer.h"
#include "replay/Replay.h"
#include "host/Health.h"
#include "localization/LaunchLanguage.h"
#include "platform/audio/AudioDevice.h"
#include "platform/backend/Backend.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/data/SceneFile.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePrefStore.h"
#include "persistence/SaveData.h"
#include "effects/FastMotionBlur.h"

namespace {

using Clock = std::chrono::steady_clock;

int fail(const std::string& message, int code) {
  std::fprintf(stderr, "carpark: %s\n", message.c_str());
  return code;
}

std::unique_ptr<engine::Backend> chooseBackend(const Options& o) {
  if (!o.headless) {
    if (auto windowed = engine::makeWindowedBackend()) return windowed;
    engine::Log::warning("This build has no window support; running headless");
  }
  return engine::makeHeadlessBackend();
}

// How long the process had been running when main() began (loading the
// libraries comes first), from the kernel's record of its start.
double processAgeMs() {
#if defined(__linux__)
  std::ifstream in("/proc/self/stat");
  std::string stat;
  std::getline(in, stat);
  auto close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  for (int i = 3; i < 22 && fields >> field;) ++i;  // fields 3 to 21
  unsigned long long startTicks = 0;
  if (!(fields >> startTicks)) return 0;
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  double age = (double(now.tv_sec) + now.tv_nsec / 1e9 - double(startTicks) / double(sysconf(_SC_CLK_TCK))) * 1000.0;
  return age > 0 ? age : 0;
#else
  return 0;
#endif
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

}  // namespace

int main(int argc, char** argv) {
  const auto processStart = Clock::now() - std::chrono::duration_cast<Clock::duration>(
                                                std::chrono::duration<double, std::milli>(processAgeMs()));
  ParseResult parsed = parseCommandLine(argc, argv);
  if (!parsed.errors.empty()) {
    for (auto& e : parsed.errors) std::fprintf(stderr, "carpark: %s\n", e.c_str());
    std::fputs(usageText().c_str(), stderr);
    return 1;
  }
  const Options& o = parsed.options;
  if (o.help) {
    std::fputs(usageText().c_str(), stdout);
    return 0;
  }

  if (auto problems = checkLaunch(o); !problems.empty()) return fail(problems.front(), 2);
  // A replay names its level and car; a faulty one stops here, before anything is played.
  std::optional<replay::Recording> toReplay;
  if (!o.replay.empty()) {
    replay::ReadResult read = replay::read(o.replay);
    if (!read.recording) return fail(read.error, 2);
    auto absent = checkChoice(read.recording->level, read.recording->car, "its level", "its car");
    if (!absent.empty()) return fail(o.replay + ": " + absent.front(), 2);
    toReplay = std::move(read.recording);
  }
  // The autopilot, a recording and a replay play one level straight away, on
  // the player's settings but without storing anything: no progress of the
  // player's is changed by a run the player did not drive.
  const bool driven = o.autopilot || o.newcomer;
  const bool scripted = driven || !o.record.empty() || toReplay;

  if (!o.dataDir.empty()) engine::Application::setDataDirectory(o.dataDir);
  const std::string& dataDir = engine::Application::dataDirectory();
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) return fail("cannot create the data directory " + dataDir + ": " + ec.message(), 1);
  if (!engine::Log::openFile(dataDir + "/carpark.log"))
    engine::Log::warning("Cannot write the log file in " + dataDir + "; logging to stderr only");

  if (scripted)
    engine::PlayerPrefs::open(std::make_unique<engine::MemoryPrefStore>(engine::SqlitePrefStore(dataDir + "/prefs.db").loadAll()));
  else
    engine::PlayerPrefs::open(std::make_unique<engine::SqlitePrefStore>(dataDir + "/prefs.db"));
  applyHostFlags(o);
  // The advisory scene applies it after its own write of the channel's language.
  LaunchLanguage::chosen() = LaunchLanguage::forLaunch(o.lang);
  registerGameComponents();
  FastMotionBlur::disableForThisRun(o.noBlur);

  if (!o.headless && !displayAvailable())
    return fail("no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set).\n"
                "  Run it from a desktop session, under xvfb-run, or with --headless for a run without a window.",
                2);
  auto backend = chooseBackend(o);
  engine::BackendOptions bo;
  bo.width = o.width;
  bo.height = o.height;
  bo.fullscreen = o.fullscreen;
  bo.vsync = !o.benchFrames;  // measure the frame, not the display's refresh
  FrameStats stats;
  stats.noteMemory("start");
  if (!backend->init(bo)) return fail("cannot open the window (see the log); try --headless", 2);
  stats.noteMemory("window");
  engine::Screen::setSize(o.width, o.height);
  // Sound only with a window: headless runs (tests, servers) never touch a device.
  if (backend->windowed()) engine::AudioDevice::open();
  stats.noteMemory("sound");

  int exitCode = 0;
  {
    engine::World world;
    world.setSceneSource(std::make_unique<engine::JsonSceneSource>());
    world.setWaitForLoads(!backend->windowed());  // headless: game time must not depend on the loader thread's speed
    const auto& scenes = world.sceneList();
    // A launch from the scene list passes the advisory scene first; --scene
    // goes straight to the scene it names, so the language is stored here instead.
    if (o.scene.empty() && !scripted) world.setLoadTimeInitializer(&Health::Initialize);
    else engine::PlayerPrefs::SetString("lang", *LaunchLanguage::chosen());
    // As level and car selection would leave the session.
    GameManager::Instance().choose({o.level, o.car});
    if (scripted) {
      GameManager& gm = GameManager::Instance();
      gm.Initialized = true;
      SaveData::Load();
      if (toReplay) gm.choose({toReplay->level, toReplay->car});
    }
    std::string first = scripted ? "Gameplay" : !o.scene.empty() ? o.scene : (scenes.empty() ? std::string() : scenes.front());
    if (first.empty()) return fail("the scene list is empty", 2);
    if (!world.loadSceneNow(first)) return fail("cannot load the scene '" + first + "' (see the log)", 2);
    stats.noteMemory("scene");

    std::unique_ptr<replay::Session> attempt;
    if (toReplay) attempt = replay::Session::play(world, *toReplay);
    else if (!o.record.empty()) attempt = replay::Session::record(world);
    if ((toReplay || !o.record.empty()) && !attempt) return fail("the level has no car to record or play back (see the log)", 2);
    bool autopilotReported = false;
    // The end of a recorded or replayed attempt: the file written, or the end compared with the recorded one.
    auto closeAttempt = [&] {
      replay::EndState end = attempt->over() ? attempt->end() : attempt->finish();
      if (toReplay) {
        if (end.sameBits(toReplay->end)) {
          std::printf("replay matches the recording: %s\n", end.text().c_str());
        } else {
          std::printf("replay ends differently\n  recorded: %s\n  replayed: %s\n", toReplay->end.text().c_str(),
                      end.text().c_str());
          exitCode = 4;
        }
      } else if (std::string error = replay::write(attempt->recording(), o.record); !error.empty()) {
        std::fprintf(stderr, "carpark: %s\n", error.c_str());
        exitCode = 3;
      } else {
        std::printf("recorded to %s: %s\n", o.record.c_str(), end.text().c_str());
      }
      std::fflush(stdout);
      attempt.reset();
    };

    std::optional<int> frameLimit = o.benchFrames ? o.benchFrames : o.frames;
    double secondsRun = 0;
    StartupReport startup;
    for (int frame = 0;; ++frame) {
      if (frameLimit && frame >= *frameLimit) break;
      if (o.seconds && secondsRun >= *o.seconds - 1e-6) break;
      if (engine::Application::isQuitRequested() || !backend->pumpEvents()) break;
      auto start = Clock::now();
      float dt = backend->frameDelta();
      if (attempt) dt = attempt->nextFrame(dt);
      // Every level played this run, the next ones too.
      if (o.autopilot) Autopilot::engage(world);
      if (o.newcomer) Newcomer::engage(world, *o.newcomer);
      world.frame(dt);
      secondsRun += dt;
      if (driven && !autopilotReported) {
        GameManager& gm = GameManager::Instance();
        if (gm.isLoose() || gm.Objectives <= 0) {
          replay::EndState end = replay::endStateOf(world, frame + 1);
          std::printf("%s: level %d, car %d: %s\n", o.autopilot ? "autopilot" : "newcomer", gm.CurrentLevel,
                      gm.CurrentPlayer, end.text().c_str());
          std::fflush(stdout);
          autopilotReported = true;
          if (gm.isLoose()) exitCode = 5;
        }
      }
      bool last = (frameLimit && frame + 1 >= *frameLimit) || (o.seconds && secondsRun >= *o.seconds - 1e-6);
      if (last && !o.screenshot.empty() && !backend->saveScreenshot(o.screenshot)) {
        engine::Log::error("Cannot save a screenshot to " + o.screenshot +
                           (backend->windowed() ? "" : " (screenshots need a window)"));
        exitCode = 3;
      }
      backend->present();
      if (attempt && attempt->afterFrame()) {
        closeAttempt();
        break;
      }
      if (autopilotReported && !backend->windowed() && !attempt) break;
      stats.add(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      if (stats.count() == 1) stats.noteMemory("first frame");
      if (o.startupReport && !startup.done()) {
        startup.framePresented(world.activeScene().name,
                               std::chrono::duration<double, std::milli>(Clock::now() - processStart).count());
        if (startup.done())
          for (const auto& line : startup.lines()) std::printf("%s\n", line.c_str());
        std::fflush(stdout);
      }
    }
    if (attempt) closeAttempt();  // stopped before the level was decided: what there is
    if (o.benchFrames) std::printf("%s\n%s\n", stats.report().c_str(), stats.memoryReport().c_str());
  }
  engine::AudioDevice::close();
  engine::PlayerPrefs::close();
  return exitCode;
}
