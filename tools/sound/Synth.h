#pragma once
// Small building blocks for build-time sound synthesis: oscillators, an ADSR
// envelope, noise, filters, mixing and a 16-bit mono WAV writer. Everything
// is deterministic so the generated files are the same on every build.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace snd {

constexpr int kRate = 44100;
constexpr double kTau = 6.283185307179586;

using Buffer = std::vector<float>;

inline size_t samplesFor(double seconds) { return static_cast<size_t>(std::lround(seconds * kRate)); }
inline double timeOf(size_t sample) { return static_cast<double>(sample) / kRate; }
inline double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12); }

// Oscillators take their phase in cycles.
inline float sine(double cycles) { return static_cast<float>(std::sin(kTau * cycles)); }

// A sum of harmonics below Nyquist, so bright tones do not alias. Harmonic k
// has weight exp(-k / brightness) / k; `oddOnly` gives a square-like tone.
inline float harmonics(double cycles, double frequency, double brightness, bool oddOnly = false) {
  const double x = kTau * cycles;
  const int limit = std::min(static_cast<int>(0.45 * kRate / frequency), static_cast<int>(7 * brightness) + 1);
  // sin(kx) by the Chebyshev recurrence: one sin/cos per sample, not per harmonic.
  const double c2 = 2 * std::cos(x);
  double previous = 0, current = std::sin(x), sum = 0;
  for (int k = 1; k <= limit; ++k) {
    if (!oddOnly || k % 2 == 1) sum += current * std::exp(-k / brightness) / k;
    const double next = c2 * current - previous;
    previous = current;
    current = next;
  }
  return static_cast<float>(sum);
}

// Attack, decay to sustain, hold until `held` seconds, then release.
struct Adsr {
  double attack, decay, sustain, release;
  float at(double t, double held) const {
    auto beforeRelease = [&](double u) {
      if (u < attack) return u / attack;
      if (u < attack + decay) return 1 - (1 - sustain) * (u - attack) / decay;
      return sustain;
    };
    if (t < 0) return 0;
    if (t < held) return static_cast<float>(beforeRelease(t));
    const double fromRelease = t - held;
    if (fromRelease >= release) return 0;
    return static_cast<float>(beforeRelease(held) * (1 - fromRelease / release));
  }
};

// Exponential decay after a short linear attack: plucks, bells, ticks.
inline float strike(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return static_cast<float>(t / attack);
  return static_cast<float>(std::exp(-(t - attack) / decay));
}

// White noise in [-1, 1] from a fixed seed.
struct Noise {
  uint32_t state;
  float next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

struct LowPass {
  float coefficient, z = 0;
  static LowPass at(double cutoff) { return {static_cast<float>(1 - std::exp(-kTau * cutoff / kRate))}; }
  float process(float x) { return z += coefficient * (x - z); }
};

// A state-variable filter whose cutoff and resonance may change every sample.
struct Svf {
  double s1 = 0, s2 = 0;
  struct Out {
    float low, band, high;
  };
  Out process(float x, double cutoff, double q) {
    const double g = std::tan(kTau / 2 * std::min(cutoff, 0.45 * kRate) / kRate);
    const double k = 1 / q;
    const double a1 = 1 / (1 + g * (g + k)), a2 = g * a1, a3 = g * a2;
    const double v3 = x - s2;
    const double v1 = a1 * s1 + a2 * v3;
    const double v2 = s2 + a2 * s1 + a3 * v3;
    s1 = 2 * v1 - s1;
    s2 = 2 * v2 - s2;
    return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(x - k * v1 - v2)};
  }
};

// Low-passes a loop as if it had always been playing, so the filtered loop
// still joins seamlessly: one pass settles the filter, the second is kept.
inline void lowPassLoop(Buffer& loop, double cutoff) {
  LowPass filter = LowPass::at(cutoff);
  for (float s : loop) filter.process(s);
  for (float& s : loop) s = filter.process(s);
}

inline void mixInto(Buffer& dst, const Buffer& src, double atSeconds, float gain = 1) {
  const size_t start = samplesFor(atSeconds);
  for (size_t i = 0; i < src.size() && start + i < dst.size(); ++i) dst[start + i] += src[i] * gain;
}
// Like mixInto, but whatever runs past the end continues from the start.
inline void mixWrapped(Buffer& loop, const Buffer& src, double atSeconds, float gain = 1) {
  const size_t start = samplesFor(atSeconds);
  for (size_t i = 0; i < src.size(); ++i) loop[(start + i) % loop.size()] += src[i] * gain;
}

// Raised-cosine fades at both ends so playback starts and stops without a click.
inline void fadeEdges(Buffer& b, double inSeconds, double outSeconds) {
  const size_t in = std::min(samplesFor(inSeconds), b.size()), out = std::min(samplesFor(outSeconds), b.size());
  for (size_t i = 0; i < in; ++i) b[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kTau / 2 * i / in));
  for (size_t i = 0; i < out; ++i) b[b.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kTau / 2 * i / out));
}

inline float peakOf(const Buffer& b) {
  float peak = 0;
  for (float s : b) peak = std::max(peak, std::abs(s));
  return peak;
}

inline void normalizePeak(Buffer& b, double dbfs) {
  const float peak = peakOf(b);
  if (peak <= 0) return;
  const float gain = static_cast<float>(std::pow(10.0, dbfs / 20) / peak);
  for (float& s : b) s *= gain;
}

// Rotates a seamless loop to start at its quietest sample among the first
// `searchSamples`, so the very first play starts without a jump from silence.
inline void startLoopQuietly(Buffer& loop, size_t searchSamples) {
  size_t best = 0;
  for (size_t i = 1; i < std::min(searchSamples, loop.size()); ++i) {
    if (std::abs(loop[i]) < std::abs(loop[best])) best = i;
  }
  std::rotate(loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(best), loop.end());
}

// 16-bit PCM, mono, 44100 Hz, little-endian.
inline bool writeWav(const std::filesystem::path& path, const Buffer& b) {
  std::vector<uint8_t> bytes;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    bytes.push_back(static_cast<uint8_t>(v));
    bytes.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(t[i]));
  };
  const uint32_t dataBytes = static_cast<uint32_t>(b.size() * 2);
  bytes.reserve(44 + dataBytes);
  tag("RIFF");
  u32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);  // bytes per second
  u16(2);          // bytes per frame
  u16(16);
  tag("data");
  u32(dataBytes);
  for (float s : b) u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))));

  std::filesystem::create_directories(path.parent_path());
  std::FILE* f = std::fopen(path.string().c_str(), "wb");
  if (!f) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && written;
}

}  // namespace snd
