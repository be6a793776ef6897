// Synthesises the game's sounds into <out>/sounds/<name>.wav (16-bit mono,
// 44.1 kHz, peaks at -3 dBFS). Loops are built so their end runs into their
// start; one-shots fade in and out so they never click.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "sound/Synth.h"

namespace {

using namespace snd;

constexpr double kPeakDb = -3;

double fraction(double v) { return v - std::floor(v); }

// ---- Instruments: each renders one note into its own buffer. ----

// A bell-like tone: a few partials, the higher ones dying away sooner.
Buffer bell(double hz, double seconds, double decay, float shimmer = 0.35f) {
  Buffer out(samplesFor(seconds));
  const double partials[][3] = {{1, 1, 1}, {2, 0.45, 0.6}, {3, 0.2 * shimmer, 0.4}, {4.2, 0.12 * shimmer, 0.25}};
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    double v = 0;
    for (const auto& p : partials) {
      if (hz * p[0] < 0.45 * kRate) v += p[1] * sine(hz * p[0] * t) * strike(t, 0.003, decay * p[2]);
    }
    out[i] = static_cast<float>(v);
  }
  return out;
}

// A soft square-ish lead for jingles.
Buffer chip(double hz, double seconds, double decay) {
  Buffer out(samplesFor(seconds));
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    out[i] = (0.6f * harmonics(hz * t, hz, 3.5, true) + 0.5f * sine(hz * t)) * strike(t, 0.004, decay);
  }
  return out;
}

// A brass-like note: a sawtooth whose brightness opens and closes like a mute,
// gliding from one pitch to another, with vibrato that grows as it holds.
Buffer brass(double fromHz, double toHz, double seconds, double vibrato) {
  Buffer out(samplesFor(seconds));
  const Adsr amp{0.03, 0.1, 0.85, 0.08};
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i), u = t / seconds;
    const double wobble = 1 + vibrato * u * std::sin(kTau * 5.5 * t);
    const double hz = (fromHz + (toHz - fromHz) * u * u) * wobble;
    phase += hz / kRate;
    const double mute = std::exp(-std::pow((t - 0.06) / 0.09, 2));
    const double brightness = 2.5 + 5 * mute + 1.5 * (1 - u);
    out[i] = harmonics(phase, hz, brightness) * amp.at(t, seconds - 0.08);
  }
  return out;
}

// A slow pad voice: two slightly detuned soft saws.
Buffer pad(double hz, double held, double release) {
  Buffer out(samplesFor(held + release));
  const Adsr amp{0.5, 0.6, 0.75, release};
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    const double detune = 1.0023;
    const float tone = harmonics(hz * t * detune, hz * detune, 2.2f) + harmonics(hz * t / detune + 0.37, hz, 2.2f);
    out[i] = 0.5f * tone * amp.at(t, held);
  }
  return out;
}

// A round bass: sine with a little second harmonic and a plucked start.
Buffer bass(double hz, double held) {
  Buffer out(samplesFor(held + 0.12));
  const Adsr amp{0.012, 0.35, 0.55, 0.12};
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    out[i] = (sine(hz * t) + 0.22f * sine(2 * hz * t) + 0.06f * sine(3 * hz * t)) * amp.at(t, held);
  }
  return out;
}

// ---- The sounds. ----

// Idle at 45 Hz: 44100 / 45 = 980 samples per cycle, so one second holds
// exactly 45 cycles and every modulation below also completes whole cycles.
Buffer engineLoop() {
  const double f0 = 45;
  Buffer out(samplesFor(1.0));
  Buffer rumble(out.size());
  Noise noise{0x1234567u};
  for (float& s : rumble) s = noise.next();
  lowPassLoop(rumble, 500);
  lowPassLoop(rumble, 500);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    double tone = 0;
    for (int k = 1; k <= 12; ++k) tone += std::sin(kTau * k * f0 * t + 0.7 * k * k) / std::pow(k, 1.1) * (k == 2 ? 1.6 : 1.0);
    // Each firing stroke: a smooth periodic bump, so the modulation itself never clicks.
    const double pulse = std::pow(0.5 + 0.5 * std::cos(kTau * (fraction(f0 * t) - 0.15)), 6);
    const double lope = 1 + 0.12 * std::sin(kTau * 15 * t) + 0.05 * std::sin(kTau * 3 * t + 1);
    out[i] = static_cast<float>((tone * (0.55 + 0.45 * pulse) + 6.0 * rumble[i] * pulse) * lope);
  }
  lowPassLoop(out, 1600);
  startLoopQuietly(out, 980);
  normalizePeak(out, kPeakDb);
  return out;
}

Buffer click() {
  Buffer out(samplesFor(0.04));
  Noise noise{0xC11Cu};
  LowPass soften = LowPass::at(5000);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    const float tick = sine(2200 * t) * strike(t, 0.0005, 0.004) + 0.5f * sine(3400 * t) * strike(t, 0.0005, 0.0025);
    out[i] = tick + 0.5f * soften.process(noise.next()) * strike(t, 0.0003, 0.0015);
  }
  fadeEdges(out, 0.0005, 0.008);
  normalizePeak(out, kPeakDb);
  return out;
}

// Rising major arpeggio into a sparkling chord.
Buffer win() {
  Buffer out(samplesFor(1.5));
  const double notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) mixInto(out, chip(midiToHz(notes[i]), 0.5, 0.18), 0.1 * i, 0.8f);
  for (double n : {72.0, 76.0, 79.0, 84.0}) mixInto(out, chip(midiToHz(n), 1.1, 0.4), 0.42, 0.45f);
  const double sparkle[] = {96, 91, 100, 96};
  for (int i = 0; i < 4; ++i) mixInto(out, bell(midiToHz(sparkle[i]), 0.6, 0.2), 0.45 + 0.09 * i, 0.25f);
  fadeEdges(out, 0.002, 0.2);
  normalizePeak(out, kPeakDb);
  return out;
}

// Four falling brass notes, the last one long with a wobble.
Buffer loss() {
  Buffer out(samplesFor(1.5));
  const double starts[] = {0.0, 0.32, 0.64, 0.96};
  const double notes[] = {55, 54, 53, 52};
  for (int i = 0; i < 3; ++i) mixInto(out, brass(midiToHz(notes[i]), midiToHz(notes[i]), 0.3, 0), starts[i]);
  mixInto(out, brass(midiToHz(52), midiToHz(51.6), 0.54, 0.03), starts[3]);
  fadeEdges(out, 0.002, 0.05);
  normalizePeak(out, kPeakDb);
  return out;
}

// One beep then silence: looping it beeps once a second.
Buffer countdown() {
  Buffer out(samplesFor(1.0));
  for (size_t i = 0; i < samplesFor(0.2); ++i) {
    const double t = timeOf(i);
    out[i] = (sine(880 * t) + 0.25f * sine(1760 * t)) * strike(t, 0.002, 0.05);
  }
  fadeEdges(out, 0.001, 0.01);
  normalizePeak(out, kPeakDb);
  return out;
}

// Band-passed noise sweeping upwards, with a low thump at ignition.
Buffer nitro() {
  Buffer out(samplesFor(1.2));
  Noise noise{0xB00577u};
  Svf sweep;
  LowPass rumble = LowPass::at(140);
  const Adsr amp{0.06, 0.5, 0.8, 0.35};
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    const double u = std::min(t / 0.95, 1.0);
    const double cutoff = 260 * std::pow(3600.0 / 260, u);
    const float n = noise.next();
    const float whoosh = sweep.process(n, cutoff, 1.4 + 2.5 * u).band;
    const float low = rumble.process(n) * strike(t, 0.01, 0.25);
    const float thump = sine(55 * t + 8 * t * t) * strike(t, 0.004, 0.12);
    out[i] = (whoosh + 2.5f * low) * amp.at(t, 0.85) + 0.6f * thump;
  }
  fadeEdges(out, 0.002, 0.05);
  normalizePeak(out, kPeakDb);
  return out;
}

// The boost while it is held: a flame's roar (noise with its lows and highs
// cut), a low rumble and a thin turbine whine. One second that runs into its
// own start; the game raises its pitch as the boost builds.
Buffer nitroLoop() {
  Buffer out(samplesFor(1.0));
  Noise noise{0xF1A3Eu};
  Buffer roar(out.size()), body(out.size());
  for (float& s : roar) s = noise.next();
  body = roar;
  lowPassLoop(roar, 2400);
  Buffer lows = roar;
  lowPassLoop(lows, 320);
  lowPassLoop(body, 110);
  lowPassLoop(body, 110);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    // Whole cycles per second, so the loop joins: a whine and its flutter.
    const float whine = 0.05f * sine(1320 * t) + 0.03f * sine(1980 * t);
    const float flutter = 1 + 0.15f * sine(9 * t);
    out[i] = (roar[i] - lows[i]) * flutter + 5.0f * body[i] + whine;
  }
  startLoopQuietly(out, samplesFor(0.01));
  normalizePeak(out, kPeakDb);
  return out;
}

Buffer coin() {
  Buffer out(samplesFor(0.45));
  mixInto(out, bell(midiToHz(93), 0.45, 0.12, 0.6f), 0);
  mixInto(out, bell(midiToHz(100), 0.39, 0.18, 0.6f), 0.06);
  fadeEdges(out, 0.001, 0.05);
  normalizePeak(out, kPeakDb);
  return out;
}

// A rising fourth on a soft bell.
Buffer parkingDone() {
  Buffer out(samplesFor(1.3));
  mixInto(out, bell(midiToHz(79), 1.3, 0.45), 0);
  mixInto(out, bell(midiToHz(84), 1.08, 0.55), 0.22);
  fadeEdges(out, 0.002, 0.15);
  normalizePeak(out, kPeakDb);
  return out;
}

// The car has just come to count as parked: one soft, short wooden tick, low
// enough under the chime that ends the hold not to be mistaken for it.
Buffer parkingIn() {
  Buffer out(samplesFor(0.12));
  LowPass soften = LowPass::at(2500);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    out[i] = soften.process(static_cast<float>(sine(1320 * t) * strike(t, 0.001, 0.025) +
                                               0.4 * sine(1980 * t) * strike(t, 0.001, 0.012)));
  }
  fadeEdges(out, 0.001, 0.03);
  normalizePeak(out, -9);
  return out;
}

// Two buzzy tones a major third apart, softly clipped like a horn's diaphragm.
Buffer horn() {
  Buffer out(samplesFor(0.5));
  LowPass tone = LowPass::at(3200);
  const Adsr amp{0.012, 0.05, 0.9, 0.05};
  double a = 0, b = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    const double rise = 1 - 0.015 * std::exp(-t / 0.02);
    a += 370 * rise / kRate;
    b += 466 * rise / kRate;
    const float raw = harmonics(a, 370, 9) + harmonics(b, 466, 9);
    out[i] = tone.process(static_cast<float>(std::tanh(2.2 * raw))) * amp.at(t, 0.45);
  }
  fadeEdges(out, 0.002, 0.01);
  normalizePeak(out, kPeakDb);
  return out;
}

// The parking sensor's beep: 70 ms of a pure 2.4 kHz tone with a touch of its
// octave, edges faded so beeps repeated back to back join into one tone.
Buffer sensorBeep() {
  Buffer out(samplesFor(0.07));
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    out[i] = sine(2400 * t) + 0.15f * sine(4800 * t);
  }
  fadeEdges(out, 0.004, 0.006);
  normalizePeak(out, -6);  // it repeats for as long as the car nears something: kept below the jingles
  return out;
}

// Eight seconds at 90 bpm in 3/4: four bars of two seconds, one chord each.
// Notes are mixed around the loop, so tails from the last bar ring into the first.
Buffer musicLoop() {
  Buffer out(samplesFor(8.0));
  const double beat = 60.0 / 90, bar = 3 * beat;
  struct Chord {
    double root;
    double voicing[4];
  };
  const Chord chords[] = {
      {36, {60, 64, 67, 71}},  // Cmaj7
      {33, {60, 64, 67, 69}},  // Am7
      {29, {53, 57, 60, 64}},  // Fmaj7
      {31, {59, 62, 67, 69}},  // G(add9)
  };
  const int arpeggio[] = {0, 2, 3, 1, 2, 3};
  for (int b = 0; b < 4; ++b) {
    const Chord& chord = chords[b];
    const double start = b * bar;
    for (double note : chord.voicing) mixWrapped(out, pad(midiToHz(note), bar, 0.9), start, 0.16f);
    mixWrapped(out, bass(midiToHz(chord.root), 1.1), start, 0.55f);
    mixWrapped(out, bass(midiToHz(chord.root + 7), 0.5), start + 2 * beat, 0.4f);
    for (int e = 0; e < 6; ++e) {
      const double note = chord.voicing[arpeggio[e]] + 12;
      mixWrapped(out, bell(midiToHz(note), 0.9, 0.3, 0.2f), start + e * beat / 2, e % 2 ? 0.07f : 0.1f);
    }
  }
  lowPassLoop(out, 4500);
  startLoopQuietly(out, samplesFor(0.005));
  normalizePeak(out, kPeakDb);
  return out;
}

struct Sound {
  const char* name;
  Buffer (*make)();
};

const Sound kSounds[] = {
    {"engine_loop", engineLoop}, {"click", click}, {"win", win},       {"loss", loss},
    {"countdown", countdown},    {"nitro", nitro}, {"coin", coin},     {"parking_done", parkingDone},
    {"music_loop", musicLoop},   {"horn", horn},    {"nitro_loop", nitroLoop},
    {"sensor_beep", sensorBeep}, {"parking_in", parkingIn},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = std::filesystem::path(argv[1]) / "sounds";
  int failures = 0;
  for (const Sound& s : kSounds) {
    const std::filesystem::path file = dir / (std::string(s.name) + ".wav");
    if (!writeWav(file, s.make())) {
      std::fprintf(stderr, "gen_sounds: cannot write %s\n", file.string().c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
