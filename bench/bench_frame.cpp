// The gameplay frame against the machine's floor, measured in one run so that
// both see the same load: first the floor in this process (a window with an
// empty context, a clear and a swap, then one full-screen layer sampling a
// 640x360 picture bilinearly and a swap: what a frame that textures every
// pixel once costs), then the game itself, `carpark --scene Gameplay
// --bench-frames N`, in a child process with the same threads and cores,
// standing at the start of level 1 and then driven through it by the autopilot.
//   make bench, or: xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench_frame [frames [game]]
// (`game`: another build of carpark to measure against the same floor).
// The software renderer gets two threads and the run two cores, unless
// LP_NUM_THREADS or the affinity mask say otherwise (a mask of fewer cores is kept).
#include <epoxy/gl.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Log.h"
#include "platform/render/gl/ShaderProgram.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Percentiles {
  double p50 = 0, p99 = 0;
};

Percentiles percentiles(std::vector<double> v) {
  if (v.empty()) return {};
  std::sort(v.begin(), v.end());
  auto at = [&](double p) { return v[std::min(v.size() - 1, size_t(p * double(v.size())))]; };
  return {at(0.5), at(0.99)};
}

long peakMemoryKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void pinToTwoCores() {
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) <= 2) return;
  cpu_set_t two;
  CPU_ZERO(&two);
  for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu)
    if (CPU_ISSET(cpu, &allowed)) {
      CPU_SET(cpu, &two);
      ++taken;
    }
  sched_setaffinity(0, sizeof two, &two);
}

const char* kLayerVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((0x16 >> gl_VertexID) & 1), float((0x34 >> gl_VertexID) & 1));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
const char* kLayerFragment = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uTexture;
void main() { fragColor = texture(uTexture, vUv); }
)";

struct Floor {
  Percentiles clearAndSwap, texturedLayer;
  // The same layer depth-tested, as every pixel of a 3D view is: the
  // software renderer's fast path for plain copies does not take it.
  Percentiles depthTestedLayer;
  long emptyContextKiB = 0;
  bool ok = false;
};

Floor measureFloor(int frames) {
  Floor f;
  engine::SdlBackend backend;
  engine::BackendOptions options;
  options.width = 1280;
  options.height = 720;
  options.vsync = false;
  if (!backend.init(options)) return f;
  auto run = [&](auto&& draw) {
    std::vector<double> ms;
    for (int i = 0; i < frames + 10; ++i) {
      auto start = Clock::now();
      backend.pumpEvents();
      draw();
      backend.present();
      if (i >= 10) ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return percentiles(ms);
  };
  f.clearAndSwap = run([] {
    glClearColor(0.2f, 0.3f, 0.4f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  });
  f.emptyContextKiB = peakMemoryKiB();

  // A picture with detail everywhere, in the format every texture of the game uses.
  const int w = 640, h = 360;
  std::vector<unsigned char> pixels(size_t(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned char* p = &pixels[(size_t(y) * w + x) * 4];
      p[0] = (unsigned char)(x * 255 / w);
      p[1] = (unsigned char)(y * 255 / h);
      p[2] = (unsigned char)(((x / 8 + y / 8) & 1) * 200);
      p[3] = 255;
    }
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  GLuint program = engine::linkShaderProgram("Floor layer", kLayerVertex, kLayerFragment, !epoxy_is_desktop_gl());
  if (!program) return f;
  GLuint vao = 0;
  glGenVertexArrays(1, &vao);
  glUseProgram(program);
  glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
  glBindVertexArray(vao);
  f.texturedLayer = run([] { glDrawArrays(GL_TRIANGLES, 0, 6); });
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  f.depthTestedLayer = run([] {
    glClear(GL_DEPTH_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLES, 0, 6);
  });
  glDisable(GL_DEPTH_TEST);
  glDeleteVertexArrays(1, &vao);
  glDeleteProgram(program);
  glDeleteTextures(1, &texture);
  f.ok = true;
  return f;
}

struct Game {
  double p50 = 0, p95 = 0, p99 = 0, max = 0, first = 0, worstAfterFirst = 0, peakMB = 0;
  bool ok = false;
  std::string line, memory;  // the figures, and where the peak memory was reached
};

// Runs the game in a child and reads the figures it prints.
Game runGame(const std::vector<std::string>& args) {
  Game g;
  int out[2];
  if (pipe(out) != 0) return g;
  pid_t child = fork();
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    // Its log goes to the data directory's file as well; here it would bury the figures.
    int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) dup2(quiet, STDERR_FILENO);
    close(out[0]);
    close(out[1]);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    std::perror("bench_frame: cannot start the game");
    _exit(127);
  }
  close(out[1]);
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  size_t at = text.find("frames ");
  if (at == std::string::npos || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return g;
  g.line = text.substr(at, text.find('\n', at) - at);
  if (size_t m = text.find("memory: "); m != std::string::npos) g.memory = text.substr(m, text.find('\n', m) - m);
  int frames = 0;
  g.ok = std::sscanf(g.line.c_str(),
                     "frames %d: p50 %lf ms, p95 %lf ms, p99 %lf ms, max %lf ms; first %lf ms, worst after it %lf ms; "
                     "peak memory %lf MB",
                     &frames, &g.p50, &g.p95, &g.p99, &g.max, &g.first, &g.worstAfterFirst, &g.peakMB) == 8;
  return g;
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 600;
  setenv("LP_NUM_THREADS", "2", 0);
  pinToTwoCores();
  engine::Log::setEchoToStderr(false);

  Floor floor = measureFloor(frames);
  if (!floor.ok) {
    std::printf("bench_frame: no window to measure in (run it under xvfb-run); skipped\n");
    return 0;
  }
  std::printf("floor (1280x720, LP_NUM_THREADS=%s): clear and swap p50 %.2f ms; one bilinear full-screen layer "
              "p50 %.2f ms, p99 %.2f ms; the same layer depth-tested p50 %.2f ms; empty context %.1f MB\n",
              std::getenv("LP_NUM_THREADS"), floor.clearAndSwap.p50, floor.texturedLayer.p50, floor.texturedLayer.p99,
              floor.depthTestedLayer.p50, double(floor.emptyContextKiB) / 1024.0);
  std::fflush(stdout);

  const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / ("carpark-bench-" + std::to_string(getpid()));
  const std::string executable = argc > 2 ? argv[2] : CARPARK_EXECUTABLE;
  Game game = runGame({executable, "--scene", "Gameplay", "--bench-frames", std::to_string(frames),
                       "--window", "1280x720", "--data-dir", dataDir.string()});
  std::error_code ignored;
  std::filesystem::remove_all(dataDir, ignored);
  // The same level driven by the autopilot: its frames move the camera, so
  // they carry the motion blur (and the picture it needs) as well.
  Game driving = runGame({executable, "--scene", "Gameplay", "--autopilot", "--bench-frames", std::to_string(frames),
                          "--window", "1280x720", "--data-dir", dataDir.string()});
  std::filesystem::remove_all(dataDir, ignored);
  // The floor again, after the game: on a shared machine the load moves
  // during a run, and the ratio is taken to the mean of the two.
  Floor after = measureFloor(frames);
  if (after.ok) {
    std::printf("floor after the game: one bilinear full-screen layer p50 %.2f ms, p99 %.2f ms\n",
                after.texturedLayer.p50, after.texturedLayer.p99);
    floor.texturedLayer.p50 = 0.5 * (floor.texturedLayer.p50 + after.texturedLayer.p50);
  }
  if (!game.ok) {
    std::printf("bench_frame: the game did not run or printed no figures%s%s\n", game.line.empty() ? "" : ": ",
                game.line.c_str());
    return 1;
  }
  const double ratio = game.p50 / floor.texturedLayer.p50;
  std::printf("gameplay: %s\n", game.line.c_str());
  if (driving.ok) std::printf("gameplay driving: %s\n", driving.line.c_str());
  if (!game.memory.empty()) std::printf("gameplay %s\n", game.memory.c_str());
  std::printf("gameplay p50 %.2f ms / floor p50 %.2f ms = %.2f (goal <= 1.30); p99 %.2f ms (goal <= 16.7); first frame %.0f ms "
              "(goal <= 150), worst after it %.2f ms (goal <= 33); memory %.1f MB above the empty context (goal <= 30)\n",
              game.p50, floor.texturedLayer.p50, ratio, game.p99, game.first, game.worstAfterFirst, game.peakMB - double(floor.emptyContextKiB) / 1024.0);
  return 0;
}
