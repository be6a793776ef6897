// What the game costs the machine while the player does little, in a window
// whose driver gives no swap interval (Xvfb): the program's own start-up and
// frame loop, one scene per child process, its CPU over 10 s of wall time
// (every thread, the software GL's included) as a share of one core.
//   main menu          left alone
//   standing level     the car standing, the clock running
//   paused level       Esc pressed, the pause panel up
//   hidden             the window hidden (as minimised), nothing drawn
// The standing level is held against 60 frames a second of its own cost,
// measured uncapped in the same run, plus 10 %. Figures are noisy on a shared
// machine: compare repeated runs.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/FrameLoop.h"
#include "app/Launch.h"
#include "app/RunModes.h"
#include "platform/core/Application.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kWarmUpSeconds = 3, kMeasureSeconds = 10;

double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

enum class Scenario { Menu, Standing, Paused, Hidden, Uncapped };

// Drives the scenario once the scene has settled, and measures the 10 s after.
class Measure : public RunMode {
 public:
  explicit Measure(Scenario s) : scenario_(s) {}
  bool shown(engine::World&, engine::Backend&, const Frame&) override {
    double t = std::chrono::duration<double>(Clock::now() - begin_).count();
    if (!measuring_ && t >= kWarmUpSeconds) {
      if (scenario_ == Scenario::Paused) pressEscape();
      if (scenario_ == Scenario::Hidden) SDL_HideWindow(SDL_GL_GetCurrentWindow());
      measuring_ = true;
      start_ = Clock::now();
      cpuStart_ = cpuSeconds();
      frames_ = 0;
      return true;
    }
    if (scenario_ == Scenario::Paused && !released_ && measuring_) engine::Input::setKey(engine::Key::Escape, false), released_ = true;
    ++frames_;
    return !(measuring_ && std::chrono::duration<double>(Clock::now() - start_).count() >= kMeasureSeconds);
  }
  void finish(engine::World&) override {
    double wall = std::chrono::duration<double>(Clock::now() - start_).count();
    std::printf("%.4f %.1f\n", (cpuSeconds() - cpuStart_) / wall, frames_ / wall);
  }

 private:
  static void pressEscape() { engine::Input::setKey(engine::Key::Escape, true); }
  Scenario scenario_;
  Clock::time_point begin_ = Clock::now(), start_;
  double cpuStart_ = 0;
  int frames_ = 0;
  bool measuring_ = false, released_ = false;
};

// Hidden, no frame runs to look at the clock: a timer ends the run instead
// (the loop, waiting on events, sees the quit within a quarter second).
Uint32 endHidden(Uint32, void*) {
  engine::Application::Quit();
  return 0;
}

// In a child process: the game as the program starts it, in one scenario.
int runScenario(Scenario s, const std::string& dataDir) {
  std::vector<std::string> words = {"carpark", "--data-dir", dataDir, "--scene", s == Scenario::Menu ? "MainMenu" : "Gameplay"};
  if (s == Scenario::Uncapped) words.insert(words.end(), {"--fps", "0"});
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  ParseResult parsed = parseCommandLine(int(argv.size()), argv.data());
  Launch launch;
  if (int failed = launch.start(parsed.options)) return failed;
  if (!launch.backend().windowed()) return fail("the benchmark needs a window", 2);
  engine::World world;
  if (int failed = launch.loadFirstScene(parsed.options, world)) return failed;
  SDL_InitSubSystem(SDL_INIT_TIMER);
  if (s == Scenario::Hidden) SDL_AddTimer(Uint32((kWarmUpSeconds + kMeasureSeconds) * 1000), endHidden, nullptr);
  FrameLoop loop;
  // The modes the program runs with, then the measurement.
  if (int failed = addRunModes(loop, parsed.options, launch, world, Clock::now())) return failed;
  loop.add(std::make_unique<Measure>(s));
  return loop.run(world, launch.backend(), {});
}

struct Figures {
  double cpu = -1, fps = 0;
};

Figures inChild(Scenario s, const std::string& dataDir) {
  int out[2];
  if (pipe(out) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    std::exit(runScenario(s, dataDir));
  }
  close(out[1]);
  char text[128] = {};
  ssize_t n = read(out[0], text, sizeof text - 1);
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  Figures f;
  if (n > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) std::sscanf(text, "%lf %lf", &f.cpu, &f.fps);
  return f;
}

}  // namespace

int main() {
  std::string dataDir = std::filesystem::temp_directory_path() / ("carpark-bench-idle-" + std::to_string(getpid()));
  Figures menu = inChild(Scenario::Menu, dataDir), standing = inChild(Scenario::Standing, dataDir),
          paused = inChild(Scenario::Paused, dataDir), hidden = inChild(Scenario::Hidden, dataDir),
          uncapped = inChild(Scenario::Uncapped, dataDir);
  std::filesystem::remove_all(dataDir);
  if (menu.cpu < 0 || standing.cpu < 0 || paused.cpu < 0 || hidden.cpu < 0 || uncapped.cpu < 0 || uncapped.fps <= 0) {
    std::fprintf(stderr, "bench_desktop_idle: a scenario did not run (it needs a display: run it under xvfb-run)\n");
    return 1;
  }
  // The cost of one frame, uncapped, times 60, and 10 % on top.
  double budget = uncapped.cpu / uncapped.fps * 60 * 1.1;
  auto line = [](const char* name, const Figures& f, double limit) {
    std::printf("%-16s %5.1f %% of a core at %5.1f frames/s (limit %5.1f %%) %s\n", name, f.cpu * 100, f.fps, limit * 100,
                f.cpu <= limit ? "ok" : "OVER");
    return f.cpu <= limit;
  };
  bool ok = line("main menu", menu, 0.25);
  ok &= line("standing level", standing, budget);
  ok &= line("paused level", paused, 0.10);
  ok &= line("hidden", hidden, 0.02);
  std::printf("(uncapped level: %.1f %% of a core at %.1f frames/s)\n", uncapped.cpu * 100, uncapped.fps);
  return ok ? 0 : 1;
}
