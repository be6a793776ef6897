#pragma once
// What every windowed benchmark shares: one percentile (the one --bench-frames
// prints, so a benchmark's p99 and the game's mean the same), the process's
// CPU time, and a window without vsync.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include "app/FrameStats.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Log.h"

namespace bench {

// p in 0..100, nearest rank.
inline double percentile(const std::vector<double>& frameMs, double p) { return nearestRankPercentile(frameMs, p); }

// CPU time of every thread of the process (the software renderer's workers
// included): a measure of the work that other load on the machine does not inflate.
inline double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The window size a benchmark asks for unless BENCH_WINDOW says otherwise
// (e.g. BENCH_WINDOW=1920x1080 for the menus at full HD).
inline void windowSizeFromEnvironment(int& width, int& height) {
  const char* asked = std::getenv("BENCH_WINDOW");
  int w = 0, h = 0;
  if (asked && std::sscanf(asked, "%dx%d", &w, &h) == 2 && w > 0 && h > 0) width = w, height = h;
}

// A window of this size without vsync, the log kept off stderr; nullptr
// where there is no display.
inline std::unique_ptr<engine::SdlBackend> openWindow(int width, int height) {
  engine::Log::setEchoToStderr(false);
  auto window = std::make_unique<engine::SdlBackend>();
  engine::BackendOptions options;
  options.width = width;
  options.height = height;
  options.vsync = false;
  if (!window->init(options)) window.reset();
  return window;
}

// 1280x720 unless BENCH_WINDOW asks for another size.
inline std::unique_ptr<engine::SdlBackend> openWindowAsAsked() {
  int width = 1280, height = 720;
  windowSizeFromEnvironment(width, height);
  return openWindow(width, height);
}

}  // namespace bench
