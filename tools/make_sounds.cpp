// make_sounds: synthesises the game's sound effects and music loops and
// writes them as Ogg Vorbis files:
//   make_sounds <assets folder>
// writes <assets>/sounds/*.ogg (effects, mono) and <assets>/music/*.ogg
// (three loops, stereo). Everything is made from oscillators, noise and
// envelopes with a fixed random seed, so a second run writes the same bytes.
//
// The house sound is short, clean and cheerful: soft attacks without clicks,
// bright plucks and bells in major keys, nothing harsh or loud. Effects peak
// at about -3 dB; the loops sit lower so that effects stay on top.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Mono = std::vector<float>;

struct Stereo {
  Mono l, r;
  explicit Stereo(size_t n = 0) : l(n), r(n) {}
  size_t size() const { return l.size(); }
};

size_t Samples(double seconds) { return static_cast<size_t>(std::lround(seconds * kRate)); }

// Frequency of a MIDI note (69 = A4).
double Hz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

std::mt19937& Rng() {
  static std::mt19937 rng(20270101u);
  return rng;
}
float Noise() {
  static std::uniform_real_distribution<float> d(-1.0f, 1.0f);
  return d(Rng());
}

// Attack-decay envelope: a short linear rise (no click) and an exponential
// fall reaching about -60 dB after `decay` seconds.
double Env(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-6.9 * (t - attack) / decay);
}

// A smooth fade at the very end of a sound, so that nothing stops in a click.
void FadeTail(Mono& s, double seconds = 0.01) {
  size_t n = std::min(s.size(), Samples(seconds));
  for (size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

void Normalize(Mono& s, double peak) {
  float m = 0;
  for (float v : s) m = std::max(m, std::abs(v));
  if (m <= 0) return;
  for (float& v : s) v = static_cast<float>(v * peak / m);
}

// One-pole low-pass, run in place.
void LowPass(Mono& s, double cutoff) {
  double a = 1.0 - std::exp(-2.0 * kPi * cutoff / kRate);
  double y = 0;
  for (float& v : s) {
    y += a * (v - y);
    v = static_cast<float>(y);
  }
}

// A bell or pluck: partials (ratio, level) with their own decay, the higher
// ones dying sooner.
void AddBell(Mono& out, double start, double freq, double level, double decay,
             std::initializer_list<std::pair<double, double>> partials) {
  size_t s0 = Samples(start);
  size_t n = Samples(decay * 1.2);
  for (size_t i = 0; i < n && s0 + i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double v = 0;
    for (auto [ratio, amp] : partials) v += amp * std::sin(2 * kPi * freq * ratio * t) * Env(t, 0.003, decay / ratio);
    out[s0 + i] += static_cast<float>(level * v);
  }
}

// A plucked string (Karplus-Strong): the ukulele of the store's music.
void AddPluck(Mono& out, size_t s0, double freq, double level, double seconds, uint32_t seed) {
  size_t period = std::max<size_t>(2, static_cast<size_t>(std::lround(kRate / freq)));
  std::vector<float> ring(period);
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> d(-1.0f, 1.0f);
  for (auto& v : ring) v = d(rng);
  // A softer start: smooth the burst once.
  for (size_t i = 1; i < period; ++i) ring[i] = 0.5f * (ring[i] + ring[i - 1]);
  size_t n = Samples(seconds);
  size_t idx = 0;
  for (size_t i = 0; i < n && s0 + i < out.size(); ++i) {
    size_t next = (idx + 1) % period;
    float v = ring[idx];
    ring[idx] = 0.497f * (ring[idx] + ring[next]);
    idx = next;
    double fade = i + Samples(0.02) > n ? static_cast<double>(n - i) / Samples(0.02) : 1.0;
    out[s0 + i] += static_cast<float>(level * v * fade);
  }
}

// Two-operator FM: the soft electric piano of the office.
void AddKeys(Mono& out, size_t s0, double freq, double level, double seconds) {
  size_t n = Samples(seconds);
  for (size_t i = 0; i < n && s0 + i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double mod = 1.6 * Env(t, 0.002, 0.6) * std::sin(2 * kPi * freq * t);
    double v = std::sin(2 * kPi * freq * t + mod) * Env(t, 0.005, seconds * 1.4);
    double fade = i + Samples(0.03) > n ? static_cast<double>(n - i) / Samples(0.03) : 1.0;
    out[s0 + i] += static_cast<float>(level * v * fade);
  }
}

// A marimba bar: the world map's tune.
void AddMarimba(Mono& out, size_t s0, double freq, double level) {
  size_t n = Samples(0.7);
  for (size_t i = 0; i < n && s0 + i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double v = std::sin(2 * kPi * freq * t) * Env(t, 0.002, 0.55) +
               0.35 * std::sin(2 * kPi * freq * 4 * t) * Env(t, 0.001, 0.08);
    out[s0 + i] += static_cast<float>(level * v);
  }
}

// A round sine bass with a short attack.
void AddBass(Mono& out, size_t s0, double freq, double level, double seconds) {
  size_t n = Samples(seconds);
  for (size_t i = 0; i < n && s0 + i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double v = std::sin(2 * kPi * freq * t) + 0.25 * std::sin(4 * kPi * freq * t);
    double env = std::min(1.0, t / 0.008) * std::exp(-1.5 * t);
    double fade = i + Samples(0.03) > n ? static_cast<double>(n - i) / Samples(0.03) : 1.0;
    out[s0 + i] += static_cast<float>(level * v * env * fade);
  }
}

void AddKick(Mono& out, size_t s0, double level) {
  size_t n = Samples(0.25);
  double phase = 0;
  for (size_t i = 0; i < n && s0 + i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    phase += 2 * kPi * (50 + 90 * std::exp(-t * 35)) / kRate;
    out[s0 + i] += static_cast<float>(level * std::sin(phase) * Env(t, 0.002, 0.22));
  }
}

// Noise through a crude band: a shaker or a rim click.
void AddNoiseHit(Mono& out, size_t s0, double level, double decay, double brightness) {
  size_t n = Samples(decay * 1.1);
  double lp = 0, prev = 0;
  double a = 1.0 - std::exp(-2.0 * kPi * brightness / kRate);
  for (size_t i = 0; i < n && s0 + i < out.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double x = Noise();
    lp += a * (x - lp);
    double hp = lp - prev;  // the brightest part of the band
    prev = lp;
    out[s0 + i] += static_cast<float>(level * (lp * 0.4 + hp * 2.0) * Env(t, 0.001, decay));
  }
}

// ---- effects

// "acquire_n": a round bubbly pop, one step higher up the major pentatonic
// scale for each item of a run, so that a long pickup climbs.
Mono Acquire(int n) {
  static constexpr std::array<int, 5> kPenta = {0, 2, 4, 7, 9};
  double note = 67 + 12 * (n / 5) + kPenta[static_cast<size_t>(n % 5)];
  double f = Hz(note);
  Mono s(Samples(0.16));
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    // A little upward chirp at the start gives the "bloop".
    phase += 2 * kPi * f * (0.8 + 0.2 * std::min(1.0, t / 0.025)) / kRate;
    double v = std::sin(phase) + 0.3 * std::sin(2 * phase) * Env(t, 0.001, 0.05);
    s[i] = static_cast<float>(v * Env(t, 0.003, 0.13));
  }
  Normalize(s, 0.6);
  FadeTail(s);
  return s;
}

// "cash": a till's drawer click and a bright two-bell ka-ching.
Mono Cash() {
  Mono s(Samples(0.7));
  AddNoiseHit(s, 0, 0.5, 0.03, 4000);
  AddBell(s, 0.045, Hz(88), 0.5, 0.5, {{1, 1}, {2.76, 0.35}, {5.4, 0.15}});
  AddBell(s, 0.11, Hz(95), 0.45, 0.45, {{1, 1}, {2.76, 0.3}, {5.4, 0.12}});
  Normalize(s, 0.7);
  FadeTail(s);
  return s;
}

// "machine": the sewing machine's quick rattle starting up.
Mono MachineSound() {
  Mono s(Samples(0.45));
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double rate = 18 + 14 * std::min(1.0, t / 0.2);  // needle strokes per second, speeding up
    phase += rate / kRate;
    double stroke = std::exp(-28 * (phase - std::floor(phase)));
    double hum = std::sin(2 * kPi * 110 * t) * 0.3 + std::sin(2 * kPi * 220 * t) * 0.15;
    s[i] = static_cast<float>((stroke * (Noise() * 0.25 + std::sin(2 * kPi * 900 * t) * 0.5) + hum) *
                              std::min(1.0, t / 0.02) * std::min(1.0, (0.45 - t) / 0.12));
  }
  LowPass(s, 2500);
  LowPass(s, 3500);
  Normalize(s, 0.55);
  FadeTail(s);
  return s;
}

// "trash": a soft whoosh down into the can and a hollow thud.
Mono Trash() {
  Mono s(Samples(0.4));
  double lp = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double cutoff = 2500 * std::exp(-t * 9) + 200;
    double a = 1.0 - std::exp(-2.0 * kPi * cutoff / kRate);
    lp += a * (Noise() - lp);
    s[i] = static_cast<float>(lp * std::min(1.0, t / 0.03) * std::exp(-t * 8));
  }
  Mono thud(s.size());
  AddKick(thud, Samples(0.12), 0.6);
  AddBell(thud, 0.12, Hz(50), 0.25, 0.2, {{1, 1}, {1.5, 0.5}});
  for (size_t i = 0; i < s.size(); ++i) s[i] = s[i] * 1.6f + thud[i];
  Normalize(s, 0.6);
  FadeTail(s);
  return s;
}

// "unlock_gauge": a bright rising shimmer while money pours into a sign.
Mono UnlockGauge() {
  Mono s(Samples(0.6));
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double f = Hz(67) * std::pow(2.0, t / 0.6 * 1.0);  // one octave up over the sound
    phase += 2 * kPi * f / kRate;
    double trem = 0.75 + 0.25 * std::sin(2 * kPi * 22 * t);
    double v = (std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.12 * std::sin(3 * phase)) * trem;
    s[i] = static_cast<float>(v * std::min(1.0, t / 0.02) * std::min(1.0, (0.6 - t) / 0.15));
  }
  Normalize(s, 0.5);
  FadeTail(s);
  return s;
}

// "get_star": a sparkling arpeggio of bells, up to the high octave.
Mono GetStar() {
  Mono s(Samples(0.9));
  const int notes[] = {84, 88, 91, 96};
  for (int i = 0; i < 4; ++i) AddBell(s, 0.065 * i, Hz(notes[i]), 0.5, 0.55, {{1, 1}, {3.0, 0.2}, {4.2, 0.1}});
  Normalize(s, 0.65);
  FadeTail(s);
  return s;
}

// "car_horn": a friendly two-tone toot-toot.
Mono CarHorn() {
  Mono s(Samples(0.5));
  auto toot = [&](double start, double len) {
    size_t s0 = Samples(start);
    for (size_t i = 0; i < Samples(len) && s0 + i < s.size(); ++i) {
      double t = static_cast<double>(i) / kRate;
      double v = 0;
      for (double f : {Hz(69), Hz(73)}) {
        double ph = std::fmod(f * t, 1.0);
        v += (ph < 0.5 ? 1.0 : -1.0) * 0.5 + std::sin(2 * kPi * f * t) * 0.5;  // square with its edge rounded
      }
      double env = std::min(1.0, t / 0.01) * std::min(1.0, (len - t) / 0.03);
      s[s0 + i] += static_cast<float>(v * env);
    }
  };
  toot(0.0, 0.14);
  toot(0.21, 0.22);
  LowPass(s, 1800);
  LowPass(s, 2600);
  Normalize(s, 0.5);
  FadeTail(s);
  return s;
}

// "door_auto": the sliding door's soft air and its welcome chime.
Mono DoorAuto() {
  Mono s(Samples(0.9));
  double lp = 0;
  for (size_t i = 0; i < Samples(0.35); ++i) {
    double t = static_cast<double>(i) / kRate;
    lp += 0.08 * (Noise() - lp);
    s[i] += static_cast<float>(lp * 0.8 * std::sin(kPi * t / 0.35));
  }
  AddBell(s, 0.02, Hz(88), 0.35, 0.5, {{1, 1}, {2.0, 0.15}});
  AddBell(s, 0.24, Hz(84), 0.35, 0.6, {{1, 1}, {2.0, 0.15}});
  Normalize(s, 0.5);
  FadeTail(s);
  return s;
}

// "environment": the beach heard from the fitting room, waves washing in
// and out. The swell repeats exactly over the loop, so it has no seam.
Mono Environment() {
  const double len = 8.0;
  Mono s(Samples(len));
  double lp1 = 0, lp2 = 0;
  // Run the filters once over the loop first, so that the loop starts in
  // the state in which it ends.
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < s.size(); ++i) {
      double t = static_cast<double>(i) / kRate;
      double swell = 0.5 - 0.5 * std::cos(2 * kPi * t / 4.0);  // two waves per loop
      double cutoff = 300 + 900 * swell;
      double a = 1.0 - std::exp(-2.0 * kPi * cutoff / kRate);
      lp1 += a * (Noise() - lp1);
      lp2 += a * (lp1 - lp2);
      if (pass == 1) s[i] = static_cast<float>(lp2 * (0.25 + 0.75 * swell * swell));
    }
  }
  // The noise itself does not repeat: cross the last 0.2 s into the start.
  size_t x = Samples(0.2);
  Mono head(s.begin(), s.begin() + static_cast<long>(x));
  for (size_t i = 0; i < x; ++i) {
    float w = static_cast<float>(i) / static_cast<float>(x);
    s[i] = head[i] * w + s[s.size() - x + i] * (1 - w);
  }
  s.resize(s.size() - x);
  Normalize(s, 0.35);
  return s;
}

// ---- music

// A loop of `bars` bars at `bpm` in 4/4, rendered with tails that wrap
// around into the start, so that the loop plays without a seam.
struct Loop {
  double bpm;
  int bars;
  Stereo mix;
  double Beat() const { return 60.0 / bpm; }
  size_t Length() const { return Samples(Beat() * 4 * bars); }
  Loop(double bpm_, int bars_) : bpm(bpm_), bars(bars_), mix(0) {}

  // Renders one voice into a buffer one bar longer than the loop, then
  // folds the overhang onto the start and mixes it in at `pan` (-1 … 1).
  void Add(const std::function<void(Mono&)>& voice, double level, double pan) {
    if (mix.size() == 0) mix = Stereo(Length());
    Mono buf(Length() + Samples(Beat() * 4));
    voice(buf);
    for (size_t i = Length(); i < buf.size(); ++i) buf[i - Length()] += buf[i];
    double gl = level * std::sqrt(0.5 * (1 - pan)), gr = level * std::sqrt(0.5 * (1 + pan));
    for (size_t i = 0; i < Length(); ++i) {
      mix.l[i] += static_cast<float>(buf[i] * gl);
      mix.r[i] += static_cast<float>(buf[i] * gr);
    }
  }
  size_t At(double beat) const { return Samples(beat * Beat()); }
};

// A chord progression: root notes and chord tones (MIDI), one chord a bar.
struct Chord {
  int root;
  std::array<int, 3> tones;
};

// The shared rhythm section: kick on 1 and 3, a shaker on the off-beats, a
// soft rim on 2 and 4.
void AddDrums(Loop& loop, double level, bool busy) {
  int beats = loop.bars * 4;
  loop.Add(
      [&](Mono& b) {
        for (int i = 0; i < beats; i += 2) AddKick(b, loop.At(i), 0.9);
      },
      level, 0);
  loop.Add(
      [&](Mono& b) {
        for (int i = 1; i < beats; i += 2) AddNoiseHit(b, loop.At(i), 0.5, 0.06, 2500);
      },
      level * 0.6, 0.1);
  loop.Add(
      [&](Mono& b) {
        for (int i = 0; i < beats * 2; ++i)
          if (busy || i % 2 == 1) AddNoiseHit(b, loop.At(i * 0.5), i % 2 ? 0.35 : 0.2, 0.03, 7000);
      },
      level * 0.5, -0.3);
}

void AddBassLine(Loop& loop, const std::vector<Chord>& chords, double level) {
  loop.Add(
      [&](Mono& b) {
        for (int bar = 0; bar < loop.bars; ++bar) {
          const Chord& c = chords[static_cast<size_t>(bar) % chords.size()];
          double f = Hz(c.root);
          AddBass(b, loop.At(bar * 4), f, 1.0, loop.Beat() * 1.4);
          AddBass(b, loop.At(bar * 4 + 1.5), f, 0.7, loop.Beat() * 0.45);
          AddBass(b, loop.At(bar * 4 + 2), f * 1.5, 0.8, loop.Beat() * 1.3);  // the fifth
          AddBass(b, loop.At(bar * 4 + 3.5), f * 2, 0.6, loop.Beat() * 0.45);
        }
      },
      level, 0);
}

// A melody: (beat, note, length in beats); note 0 is a rest.
struct Note {
  double beat;
  int note;
  double beats;
};

// Stores: a bouncy ukulele strum over I-vi-IV-V in C with a whistled tune.
Stereo StoreMusic() {
  Loop loop(118, 8);
  std::vector<Chord> chords = {{48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {59, 62, 67}}};
  AddDrums(loop, 0.28, true);
  AddBassLine(loop, chords, 0.3);
  // Island strum: down, down-up, up-down-up.
  const double strum[] = {0, 1, 1.5, 2.5, 3, 3.5};
  loop.Add(
      [&](Mono& b) {
        uint32_t seed = 1;
        for (int bar = 0; bar < loop.bars; ++bar) {
          const Chord& c = chords[static_cast<size_t>(bar) % chords.size()];
          for (double s : strum) {
            for (size_t k = 0; k < 3; ++k)
              AddPluck(b, loop.At(bar * 4 + s) + Samples(0.012 * k), Hz(c.tones[k]), 0.35, loop.Beat() * 1.2, seed++);
          }
        }
      },
      0.5, -0.35);
  std::vector<Note> tune = {
      {0, 76, 1},    {1, 79, 0.5},    {1.5, 81, 0.5}, {2, 79, 1},      {3, 76, 1},      {4, 72, 1},    {5, 74, 0.5},
      {5.5, 76, 1},  {7, 0, 1},       {8, 77, 1},     {9, 76, 0.5},    {9.5, 74, 0.5},  {10, 72, 1},   {11, 74, 1},
      {12, 79, 1.5}, {13.5, 77, 0.5}, {14, 76, 0.5},  {14.5, 74, 1.5}, {16, 76, 1},     {17, 79, 0.5}, {17.5, 81, 0.5},
      {18, 84, 1},   {19, 81, 1},     {20, 79, 1},    {21, 76, 0.5},   {21.5, 79, 1.5}, {24, 77, 0.5}, {24.5, 76, 0.5},
      {25, 74, 0.5}, {25.5, 72, 0.5}, {26, 74, 1},    {27, 76, 1},     {28, 74, 1},     {29, 71, 1},   {30, 72, 2},
  };
  loop.Add(
      [&](Mono& b) {
        for (const Note& n : tune) {
          if (!n.note) continue;
          // A whistle: a sine with a gentle vibrato that sets in late.
          size_t s0 = loop.At(n.beat), len = Samples(n.beats * loop.Beat() * 0.95);
          double phase = 0, f = Hz(n.note);
          for (size_t i = 0; i < len && s0 + i < b.size(); ++i) {
            double t = static_cast<double>(i) / kRate;
            phase += 2 * kPi * f * (1 + 0.006 * std::min(1.0, t / 0.25) * std::sin(2 * kPi * 5.5 * t)) / kRate;
            double env = std::min(1.0, t / 0.03) * std::min(1.0, static_cast<double>(len - i) / Samples(0.05));
            b[s0 + i] += static_cast<float>(std::sin(phase) * env * 0.5);
          }
        }
      },
      0.42, 0.25);
  return loop.mix;
}

// World map: a light marimba skipping over I-IV-ii-V in F.
Stereo MapMusic() {
  Loop loop(104, 8);
  std::vector<Chord> chords = {{41, {65, 69, 72}}, {46, {65, 70, 74}}, {43, {67, 70, 74}}, {48, {64, 67, 70}}};
  AddDrums(loop, 0.2, false);
  AddBassLine(loop, chords, 0.26);
  loop.Add(
      [&](Mono& b) {
        for (int bar = 0; bar < loop.bars; ++bar) {
          const Chord& c = chords[static_cast<size_t>(bar) % chords.size()];
          // Broken chord in eighths: 1 3 5 3 1 5 3 5.
          const size_t order[] = {0, 1, 2, 1, 0, 2, 1, 2};
          for (int e = 0; e < 8; ++e)
            AddMarimba(b, loop.At(bar * 4 + e * 0.5), Hz(c.tones[order[e]]), e % 2 ? 0.5 : 0.7);
        }
      },
      0.4, -0.3);
  std::vector<Note> tune = {
      {0, 81, 1},  {1, 84, 1},    {2, 81, 0.5},    {2.5, 79, 0.5}, {3, 77, 1},  {4, 79, 1.5}, {5.5, 77, 0.5},
      {6, 74, 2},  {8, 79, 1},    {9, 82, 1},      {10, 81, 1},    {11, 79, 1}, {12, 76, 2},  {14, 79, 2},
      {16, 81, 1}, {17, 84, 1},   {18, 86, 1},     {19, 84, 1},    {20, 82, 1}, {21, 81, 1},  {22, 79, 2},
      {24, 77, 1}, {25, 79, 0.5}, {25.5, 81, 0.5}, {26, 79, 1},    {27, 76, 1}, {28, 77, 3},
  };
  loop.Add(
      [&](Mono& b) {
        for (const Note& n : tune)
          AddBell(b, n.beat * loop.Beat(), Hz(n.note), 0.5, 0.7, {{1, 1}, {2.0, 0.2}, {3.0, 0.08}});
      },
      0.38, 0.3);
  return loop.mix;
}

// Office: an easy electric piano over Imaj7-vi7-ii7-V7 in G, slower.
Stereo OfficeMusic() {
  Loop loop(92, 8);
  std::vector<Chord> chords = {{43, {59, 62, 66}}, {40, {59, 62, 67}}, {45, {60, 64, 67}}, {38, {60, 62, 66}}};
  AddDrums(loop, 0.18, false);
  AddBassLine(loop, chords, 0.26);
  loop.Add(
      [&](Mono& b) {
        for (int bar = 0; bar < loop.bars; ++bar) {
          const Chord& c = chords[static_cast<size_t>(bar) % chords.size()];
          for (double at : {0.0, 1.5, 2.5}) {
            for (size_t k = 0; k < 3; ++k)
              AddKeys(b, loop.At(bar * 4 + at), Hz(c.tones[k]), 0.3, loop.Beat() * (at == 0 ? 1.4 : 0.9));
          }
        }
      },
      0.55, -0.2);
  std::vector<Note> tune = {
      {0, 74, 1.5},    {1.5, 76, 0.5}, {2, 78, 1},  {3, 79, 1},  {4, 76, 2},  {6, 74, 1},  {7, 71, 1},
      {8, 72, 1.5},    {9.5, 74, 0.5}, {10, 76, 2}, {12, 74, 1}, {13, 72, 1}, {14, 69, 2}, {16, 74, 1.5},
      {17.5, 78, 0.5}, {18, 81, 1},    {19, 79, 1}, {20, 76, 2}, {22, 79, 1}, {23, 76, 1}, {24, 78, 1},
      {25, 76, 1},     {26, 74, 1},    {27, 72, 1}, {28, 71, 3},
  };
  loop.Add(
      [&](Mono& b) {
        for (const Note& n : tune) AddKeys(b, loop.At(n.beat), Hz(n.note), 0.5, n.beats * loop.Beat());
      },
      0.4, 0.25);
  return loop.mix;
}

void NormalizeStereo(Stereo& s, double peak) {
  float m = 0;
  for (size_t i = 0; i < s.size(); ++i) m = std::max({m, std::abs(s.l[i]), std::abs(s.r[i])});
  if (m <= 0) return;
  for (size_t i = 0; i < s.size(); ++i) {
    s.l[i] = static_cast<float>(s.l[i] * peak / m);
    s.r[i] = static_cast<float>(s.r[i] * peak / m);
  }
}

// ---- Ogg Vorbis output

bool WriteOgg(const std::filesystem::path& file, const std::vector<const Mono*>& channels, float quality) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, static_cast<long>(channels.size()), kRate, quality) != 0) {
    std::fprintf(stderr, "make_sounds: the encoder refused %s\n", file.string().c_str());
    vorbis_info_clear(&vi);
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "coastique make_sounds");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 0x436f6173);  // a fixed serial number: the same input gives the same file
  std::FILE* out = std::fopen(file.string().c_str(), "wb");
  if (!out) {
    std::fprintf(stderr, "make_sounds: cannot write %s\n", file.string().c_str());
    return false;
  }
  auto writePage = [&](const ogg_page& og) {
    std::fwrite(og.header, 1, static_cast<size_t>(og.header_len), out);
    std::fwrite(og.body, 1, static_cast<size_t>(og.body_len), out);
  };
  ogg_packet header, comm, code;
  vorbis_analysis_headerout(&vd, &vc, &header, &comm, &code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comm);
  ogg_stream_packetin(&os, &code);
  ogg_page og;
  while (ogg_stream_flush(&os, &og) != 0) writePage(og);

  const size_t total = channels[0]->size();
  const size_t chunk = 1024;
  bool eos = false;
  for (size_t at = 0; !eos;) {
    size_t n = std::min(chunk, total - at);
    if (n == 0) {
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (size_t c = 0; c < channels.size(); ++c)
        for (size_t i = 0; i < n; ++i) buf[c][i] = std::clamp((*channels[c])[at + i], -1.0f, 1.0f);
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      at += n;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og) != 0) {
          writePage(og);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
    if (n == 0 && !eos) {
      while (ogg_stream_flush(&os, &og) != 0) writePage(og);
      eos = true;
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  bool ok = std::fflush(out) == 0;
  ok = std::fclose(out) == 0 && ok;
  if (ok)
    std::printf("make_sounds: %s (%ju bytes)\n", file.string().c_str(),
                static_cast<uintmax_t>(std::filesystem::file_size(file)));
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_sounds <assets folder>\n");
    return 2;
  }
  std::filesystem::path root = argv[1];
  std::filesystem::path sounds = root / "sounds", music = root / "music";
  std::filesystem::create_directories(sounds);
  std::filesystem::create_directories(music);
  bool ok = true;
  // A little headroom: a pickup run, the till and the music together stay
  // below full scale.
  auto effect = [&](const std::string& name, Mono s) {
    for (float& v : s) v *= 0.8f;
    ok = WriteOgg(sounds / (name + ".ogg"), {&s}, 0.1f) && ok;
  };
  for (int n = 0; n <= 11; ++n) effect("acquire_" + std::to_string(n), Acquire(n));
  effect("cash", Cash());
  effect("machine", MachineSound());
  effect("trash", Trash());
  effect("unlock_gauge", UnlockGauge());
  effect("get_star", GetStar());
  effect("car_horn", CarHorn());
  effect("door_auto", DoorAuto());
  effect("environment", Environment());
  auto piece = [&](const std::string& name, Stereo s) {
    NormalizeStereo(s, 0.42);
    ok = WriteOgg(music / (name + ".ogg"), {&s.l, &s.r}, 0.0f) && ok;
  };
  piece("music_store", StoreMusic());
  piece("music_map", MapMusic());
  piece("music_office", OfficeMusic());
  return ok ? 0 : 1;
}
