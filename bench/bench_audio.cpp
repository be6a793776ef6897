// Audio work on the frame path: decoding a clip the first time it is asked
// for (a level load), and the per-frame cost of many playing sources, both
// without a device and through OpenAL Soft's null output with every voice busy.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundDecoding.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace {

using namespace engine;

std::string stereoWav(int seconds) {
  const int rate = 44100, frames = rate * seconds;
  std::string data(size_t(frames) * 4, '\0');
  for (int i = 0; i < frames * 2; ++i) data[size_t(i) * 2] = char(i * 7);
  auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](unsigned v) { return std::string{char(v), char(v >> 8)}; };
  return "RIFF" + u32(std::uint32_t(36 + data.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(2) + u32(rate) +
         u32(rate * 4) + u16(4) + u16(16) + "data" + u32(std::uint32_t(data.size())) + data;
}

void BM_DecodeWav(benchmark::State& state) {
  std::string bytes = stereoWav(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(decodeWav(bytes));
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(BM_DecodeWav)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

// One frame of a world whose only work is N looping sources, each moving.
void runSources(benchmark::State& state) {
  World world;
  auto clip = std::make_shared<AudioClip>();
  clip->name = clip->file = "bench";
  clip->sampleRate = 8000;
  clip->samples.assign(8000, 0);
  clip->length = 1.0f;
  std::vector<AudioSource*> sources;
  for (int i = 0; i < state.range(0); ++i) {
    auto& s = GameObject::Create("s" + std::to_string(i)).AddComponent<AudioSource>();
    s.clip = clip;
    s.loop = true;
    s.spatialBlend = 1.0f;
    s.priority = i;
    s.Play();
    sources.push_back(&s);
  }
  float x = 0;
  for (auto _ : state) {
    x += 0.01f;
    for (AudioSource* s : sources) s->transform().setPosition({x, 0, 0});
    world.frame(1.0f / 60);
  }
}

void BM_FrameHeadless(benchmark::State& state) { runSources(state); }
BENCHMARK(BM_FrameHeadless)->Arg(8)->Arg(64)->Unit(benchmark::kMicrosecond);

void BM_FrameNullDevice(benchmark::State& state) {
  setenv("ALSOFT_DRIVERS", "null", 1);
  if (!AudioDevice::open()) {
    state.SkipWithError("OpenAL Soft's null output cannot be opened");
    return;
  }
  runSources(state);
  AudioDevice::close();
}
BENCHMARK(BM_FrameNullDevice)->Arg(8)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
