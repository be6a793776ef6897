// The gameplay frame against the machine's floor, measured in one run so that
// both see the same load. At 1280x720 and again at 1920x1080:
//   1. the floor in this process: a window with an empty context, a clear and
//      a swap, then one full-screen depth-tested quad doing a lit surface's
//      work per pixel (a mipmapped texture fetch, one shadow-map comparison
//      filtered over 2x2 texels, hemisphere light with a highlight, the tone
//      curve, fog and gamma), the cost of a frame that lights every pixel once;
//   2. the game itself, `carpark --scene Gameplay --bench-frames N`, in a child
//      process with the same threads and cores, standing at the start of the
//      level and then driven through it by the autopilot;
//   3. the floor again: the load of a shared machine moves during a run, and
//      the ratio is taken to the mean of the two floors.
// The very first game run has Mesa's shader cache empty (a fresh cache folder
// for this run): its first frame is a first launch on a fresh machine; the
// later runs' first frames are warm starts.
//   make bench, or: xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_frame [frames [level [game]]]
// (`game`: another build of carpark to measure against the same floor). The
// software renderer gets two threads and the run two cores, unless
// LP_NUM_THREADS or the affinity mask say otherwise (a mask of fewer cores is kept).
#include <epoxy/gl.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "platform/render/gl/ShaderProgram.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Percentiles {
  double p50 = 0, p99 = 0;
};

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

// The floor's surface: a ground seen in perspective (so the texture's mip
// level changes across the screen), its normal, shadow-map position and fog
// amount interpolated as a 3D view's are. Written apart from the game's own
// shaders on purpose: the floor must not move when they change.
const char* kLitVertex = R"(
out vec2 vUv;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vShadowCoord;
out float vFog;
void main() {
  vec2 p = vec2(float((0x16 >> gl_VertexID) & 1), float((0x34 >> gl_VertexID) & 1));
  vUv = p * vec2(24.0, 14.0);
  vWorld = vec3(p.x * 60.0 - 30.0, 0.0, -p.y * 80.0);
  vNormal = vec3(p.x - 0.5, 4.0, p.y - 0.5);
  vShadowCoord = vec4(p * 0.9 + 0.05, 0.5, 1.0);
  vFog = p.y * 0.6;
  gl_Position = vec4(p * 2.0 - 1.0, 0.5, 1.0);
}
)";
const char* kLitFragment = R"(
in vec2 vUv;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vShadowCoord;
in float vFog;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec3 uCamera;
uniform vec3 uSun;
void main() {
  vec4 tex = texture(uTexture, vUv);
  vec3 albedo = tex.rgb * tex.rgb;
  vec3 n = normalize(vNormal);
  vec3 toCamera = uCamera - vWorld;
  vec3 v = toCamera * inversesqrt(dot(toCamera, toCamera));
  float sun = max(dot(n, uSun), 0.0) * texture(uShadowMap, vShadowCoord.xyz);
  vec3 ambient = mix(vec3(0.35, 0.3, 0.25), vec3(0.5, 0.6, 0.8), n.y * 0.5 + 0.5);
  vec3 color = albedo * (ambient + vec3(1.0, 0.95, 0.85) * sun);
  float x = max(dot(n, normalize(uSun + v)), 0.0), power = 64.0;
  color += vec3(0.04) * x / (power - power * x + x) * (power + 8.0) * 0.04 * sun;
  vec3 t = color * (2.51 * color + 0.03) / (color * (2.43 * color + 0.59) + 0.14);
  t = mix(min(t, 1.0), vec3(0.62, 0.7, 0.8), vFog);
  fragColor = vec4(sqrt(t), 1.0);
}
)";

struct Floor {
  Percentiles clearAndSwap, litPass;
  long emptyContextKiB = 0;
  bool ok = false;
};

GLuint detailTexture() {
  const int size = 512;
  std::vector<unsigned char> pixels(size_t(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      unsigned char* p = &pixels[(size_t(y) * size + x) * 4];
      p[0] = (unsigned char)(x * 255 / size);
      p[1] = (unsigned char)(y * 255 / size);
      p[2] = (unsigned char)(((x / 8 + y / 8) & 1) * 200);
      p[3] = 255;
    }
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return texture;
}

// A map of the game's size with casters' depths in bands, so that the
// comparison's result changes across the screen as a shadow's does.
GLuint shadowMap() {
  const int size = 2048;
  std::vector<GLuint> depth(size_t(size) * size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) depth[size_t(y) * size + x] = ((x / 37 + y / 53) % 3 == 0) ? 0x40000000u : 0xffffff00u;
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, depth.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  return texture;
}

Floor measureFloor(int frames, int width, int height) {
  Floor f;
  auto window = bench::openWindow(width, height);
  if (!window) return f;
  auto run = [&](auto&& draw) {
    std::vector<double> ms;
    for (int i = 0; i < frames + 10; ++i) {
      auto start = Clock::now();
      window->pumpEvents();
      draw();
      window->present();
      if (i >= 10) ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return Percentiles{bench::percentile(ms, 50), bench::percentile(ms, 99)};
  };
  f.clearAndSwap = run([] {
    glClearColor(0.2f, 0.3f, 0.4f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  });
  f.emptyContextKiB = FrameStats::peakMemoryKiB();

  GLuint program = engine::linkShaderProgram("Lit floor", kLitVertex, kLitFragment, !epoxy_is_desktop_gl());
  if (!program) return f;
  glActiveTexture(GL_TEXTURE1);
  GLuint shadow = shadowMap();
  glActiveTexture(GL_TEXTURE0);
  GLuint texture = detailTexture();
  GLuint vao = 0;
  glGenVertexArrays(1, &vao);
  glUseProgram(program);
  glUniform1i(glGetUniformLocation(program, "uTexture"), 0);
  glUniform1i(glGetUniformLocation(program, "uShadowMap"), 1);
  glUniform3f(glGetUniformLocation(program, "uCamera"), 0.0f, 2.0f, 6.0f);
  glUniform3f(glGetUniformLocation(program, "uSun"), 0.36f, 0.8f, 0.48f);
  glBindVertexArray(vao);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  f.litPass = run([] {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDrawArrays(GL_TRIANGLES, 0, 6);
  });
  glDisable(GL_DEPTH_TEST);
  glDeleteVertexArrays(1, &vao);
  glDeleteProgram(program);
  glDeleteTextures(1, &texture);
  glDeleteTextures(1, &shadow);
  f.ok = true;
  return f;
}

// The floor in a child process of its own: each window size starts from a
// fresh process, so the peak memory it reads is that size's empty context
// alone, not the largest thing this process has held so far.
Floor measureFloorApart(int frames, int width, int height) {
  Floor f;
  int out[2];
  if (pipe(out) != 0) return f;
  std::fflush(stdout);  // or the child's copy of the buffer prints it again
  pid_t child = fork();
  if (child == 0) {
    close(out[0]);
    Floor measured = measureFloor(frames, width, height);
    ssize_t written = write(out[1], &measured, sizeof measured);
    _exit(written == ssize_t(sizeof measured) ? 0 : 1);
  }
  close(out[1]);
  ssize_t got = read(out[0], &f, sizeof f);
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (got != ssize_t(sizeof f) || !WIFEXITED(status) || WEXITSTATUS(status) != 0) f = Floor{};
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
  std::fflush(stdout);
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

struct Size {
  int width, height;
  double p99Goal;
};

enum class Outcome { Measured, NoWindow, GameFailed };

// One window size: floor, the game standing and driving, floor again.
Outcome measureAt(const Size& size, int frames, int level, const std::string& executable, bool& firstGameRun) {
  const std::string tag = std::to_string(size.width) + "x" + std::to_string(size.height);
  Floor before = measureFloorApart(frames, size.width, size.height);
  if (!before.ok) {
    std::printf("bench_frame: no %s window to measure in (run it under xvfb-run with a screen that large); skipped\n",
                tag.c_str());
    return Outcome::NoWindow;
  }
  std::printf("%s floor: clear and swap p50 %.2f ms; one lit pass p50 %.2f ms, p99 %.2f ms; empty context %.1f MB\n",
              tag.c_str(), before.clearAndSwap.p50, before.litPass.p50, before.litPass.p99,
              double(before.emptyContextKiB) / 1024.0);
  std::fflush(stdout);

  const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / ("carpark-bench-" + std::to_string(getpid()));
  auto play = [&](bool autopilot) {
    std::vector<std::string> args = {executable, "--scene", "Gameplay", "--level", std::to_string(level),
                                     "--bench-frames", std::to_string(frames), "--window", tag, "--data-dir", dataDir.string()};
    if (autopilot) args.push_back("--autopilot");
    Game g = runGame(args);
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
    return g;
  };
  const bool cold = firstGameRun;
  firstGameRun = false;
  Game standing = play(false);
  // Driven, the camera moves: those frames carry the motion blur too.
  Game driving = play(true);
  Floor after = measureFloorApart(frames, size.width, size.height);
  double floorP50 = before.litPass.p50;
  if (after.ok) {
    std::printf("%s floor after the game: one lit pass p50 %.2f ms, p99 %.2f ms\n", tag.c_str(), after.litPass.p50,
                after.litPass.p99);
    floorP50 = 0.5 * (before.litPass.p50 + after.litPass.p50);
  }
  if (!standing.ok) {
    std::printf("bench_frame: the game did not run or printed no figures%s%s\n", standing.line.empty() ? "" : ": ",
                standing.line.c_str());
    return Outcome::GameFailed;
  }
  std::printf("%s level %d standing: %s\n", tag.c_str(), level, standing.line.c_str());
  if (driving.ok) std::printf("%s level %d driving: %s\n", tag.c_str(), level, driving.line.c_str());
  if (!standing.memory.empty()) std::printf("%s standing %s\n", tag.c_str(), standing.memory.c_str());
  std::printf("%s: standing p50 %.2f ms / lit floor p50 %.2f ms = %.2f (goal <= 0.75); p99 standing %.2f ms, driving %.2f ms "
              "(goal <= %.1f); first frame %.0f ms with %s shader cache (goal <= %d); worst after it %.2f ms standing, "
              "%.2f ms driving (goal <= 33); memory %.1f MB above the empty context (goal <= 30)\n",
              tag.c_str(), standing.p50, floorP50, standing.p50 / floorP50, standing.p99, driving.ok ? driving.p99 : 0.0,
              size.p99Goal, standing.first, cold ? "an empty" : "a warm", cold ? 300 : 150, standing.worstAfterFirst,
              driving.ok ? driving.worstAfterFirst : 0.0, standing.peakMB - double(before.emptyContextKiB) / 1024.0);
  std::fflush(stdout);
  return Outcome::Measured;
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 600;
  // The heaviest level to draw (most buildings and parked cars in view).
  const int level = argc > 2 ? std::max(1, std::atoi(argv[2])) : 11;
  const std::string executable = argc > 3 ? argv[3] : CARPARK_EXECUTABLE;
  setenv("LP_NUM_THREADS", "2", 0);
  pinToTwoCores();
  // An empty shader cache of this run's own, inherited by every game run.
  const std::filesystem::path cache = std::filesystem::temp_directory_path() / ("carpark-bench-cache-" + std::to_string(getpid()));
  setenv("MESA_SHADER_CACHE_DIR", cache.c_str(), 1);
  std::printf("bench_frame: LP_NUM_THREADS=%s, %d frames a run\n", std::getenv("LP_NUM_THREADS"), frames);

  bool firstGameRun = true;
  int failed = 0;
  for (const Size& size : {Size{1280, 720, 12.0}, Size{1920, 1080, 16.7}})
    if (measureAt(size, frames, level, executable, firstGameRun) == Outcome::GameFailed) ++failed;
  std::error_code ignored;
  std::filesystem::remove_all(cache, ignored);
  return failed ? 1 : 0;
}
