// The program's sounds, synthesised: crowd noise is filtered noise whose level
// swells slowly; cheers, boos, oohs and applause shape it with envelopes and
// pitch; the rink's sounds (whistle, horn, buzzer, pass, shot, hit, post) are
// short tones and noise bursts. Every sound draws from its own generator, seeded
// from its file name, so the same name always gives the same samples.

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "media/Media.h"

namespace kvx::media {

namespace {

constexpr double kPi = std::numbers::pi;

// A small deterministic generator (xorshift64*), seeded from a name.
class Noise {
 public:
  explicit Noise(const std::string& name) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    state_ = h | 1;
  }
  double Uniform() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return static_cast<double>((state_ * 2685821657736338717ull) >> 11) * (1.0 / 9007199254740992.0);
  }
  double White() { return 2 * Uniform() - 1; }

 private:
  std::uint64_t state_;
};

// One-pole low-pass and high-pass filters.
struct LowPass {
  double a, y = 0;
  LowPass(double cutoff) : a(1 - std::exp(-2 * kPi * cutoff / kSampleRate)) {}
  double operator()(double x) { return y += a * (x - y); }
};
struct HighPass {
  LowPass low;
  HighPass(double cutoff) : low(cutoff) {}
  double operator()(double x) { return x - low(x); }
};

// Attack, hold and release in seconds, as a gain at time t.
double Envelope(double t, double total, double attack, double release) {
  if (t < attack) return t / attack;
  if (t > total - release) return std::max(0.0, (total - t) / release);
  return 1;
}

using Samples = std::vector<double>;

Samples Blank(double seconds) { return Samples(static_cast<std::size_t>(seconds * kSampleRate), 0.0); }

// A crowd: band-limited noise with slow swells. `brightness` moves the band up.
Samples Crowd(Noise& noise, double seconds, double brightness, double swell) {
  Samples out = Blank(seconds);
  LowPass low(900 * brightness);
  HighPass high(150 * brightness);
  LowPass low2(1800 * brightness);
  const double phase1 = noise.Uniform() * 2 * kPi, phase2 = noise.Uniform() * 2 * kPi;
  const double rate1 = 0.15 + 0.2 * noise.Uniform(), rate2 = 0.4 + 0.4 * noise.Uniform();
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double level = 1 + swell * (0.6 * std::sin(2 * kPi * rate1 * t + phase1) + 0.4 * std::sin(2 * kPi * rate2 * t + phase2));
    out[i] = level * low2(high(low(noise.White())));
  }
  return out;
}

// Voices in a crowd: a few vowel-like tones that glide, added to the noise.
void AddVoices(Noise& noise, Samples& out, int count, double pitch, double glide, double level) {
  for (int v = 0; v < count; ++v) {
    const double f0 = pitch * (0.8 + 0.5 * noise.Uniform());
    const double start = noise.Uniform() * 0.2;
    double phase = noise.Uniform() * 2 * kPi;
    // The 5 Hz wobble of a voice as a rotating pair, without a sine per sample.
    const double step = 2 * kPi * 5 / kSampleRate;
    const double cs = std::cos(step), sn = std::sin(step);
    double wx = std::cos(v), wy = std::sin(v);
    for (std::size_t i = static_cast<std::size_t>(start * kSampleRate); i < out.size(); ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      phase += 2 * kPi * f0 * (1 + glide * (t - start)) / kSampleRate;
      // A buzzy source through a soft vowel: the first harmonics falling off,
      // from one sine and cosine (sin 2x = 2 sin x cos x, sin 3x = 3 sin x - 4 sin^3 x).
      const double sx = std::sin(phase), cx = std::cos(phase);
      const double tone = sx + 0.5 * (2 * sx * cx) + 0.25 * (3 * sx - 4 * sx * sx * sx);
      out[i] += level * tone * (0.7 + 0.3 * wy);
      const double nx = wx * cs - wy * sn;
      wy = wx * sn + wy * cs;
      wx = nx;
    }
  }
}

void ApplyEnvelope(Samples& s, double attack, double release) {
  const double total = static_cast<double>(s.size()) / kSampleRate;
  for (std::size_t i = 0; i < s.size(); ++i) s[i] *= Envelope(static_cast<double>(i) / kSampleRate, total, attack, release);
}

// A decaying tone with a few partials (a ping, a thud).
void AddStrike(Samples& out, double at, const std::vector<std::pair<double, double>>& partials, double decay, double level) {
  const std::size_t first = static_cast<std::size_t>(at * kSampleRate);
  // Past ten decay times a strike is below the 16-bit floor.
  const std::size_t last = std::min(out.size(), first + static_cast<std::size_t>(10 * decay * kSampleRate));
  for (std::size_t i = first; i < last; ++i) {
    const double t = static_cast<double>(i - first) / kSampleRate;
    double v = 0;
    for (const auto& [f, a] : partials) v += a * std::sin(2 * kPi * f * t);
    out[i] += level * v * std::exp(-t / decay);
  }
}

// A burst of noise through a band, decaying (a crack, a slap, a scrape).
void AddBurst(Noise& noise, Samples& out, double at, double lowCut, double highCut, double decay, double level) {
  LowPass low(highCut);
  HighPass high(lowCut);
  const std::size_t first = static_cast<std::size_t>(at * kSampleRate);
  const std::size_t last = std::min(out.size(), first + static_cast<std::size_t>(10 * decay * kSampleRate));
  for (std::size_t i = first; i < last; ++i) {
    const double t = static_cast<double>(i - first) / kSampleRate;
    out[i] += level * high(low(noise.White())) * std::exp(-t / decay);
  }
}

// Notes of an organ or brass line: (midi note, start, length) with harmonics.
struct Note {
  int midi;
  double start, length;
};
void AddNotes(Samples& out, const std::vector<Note>& notes, const std::vector<double>& harmonics, double level) {
  for (const Note& n : notes) {
    const double f = 440.0 * std::pow(2.0, (n.midi - 69) / 12.0);
    const std::size_t first = static_cast<std::size_t>(n.start * kSampleRate);
    const std::size_t last = std::min(out.size(), static_cast<std::size_t>((n.start + n.length) * kSampleRate));
    for (std::size_t i = first; i < last; ++i) {
      const double t = static_cast<double>(i - first) / kSampleRate;
      double v = 0;
      for (std::size_t h = 0; h < harmonics.size(); ++h) v += harmonics[h] * std::sin(2 * kPi * f * static_cast<double>(h + 1) * t);
      out[i] += level * v * Envelope(t, n.length, 0.02, 0.06);
    }
  }
}

// Invented tunes, varied by the file number: a rising call for the organ, a
// bright fanfare for the anthem stand-ins, a walking chord line for music.
std::vector<Note> OrganCall(int variant) {
  static constexpr int kScales[5][6] = {{60, 64, 67, 72, 67, 72}, {62, 65, 69, 74, 69, 74}, {60, 63, 67, 70, 72, 75},
                                        {65, 69, 72, 77, 72, 77}, {57, 60, 64, 69, 64, 69}};
  const int* s = kScales[(variant - 1) % 5];
  std::vector<Note> notes;
  double t = 0.1;
  for (int k = 0; k < 6; ++k) {
    const double len = k == 5 ? 1.0 : 0.28;
    notes.push_back({s[k], t, len});
    t += len + 0.04;
  }
  return notes;
}

std::vector<Note> Fanfare(int variant) {
  const int root = 58 + 2 * ((variant - 1) % 3);
  std::vector<Note> notes;
  const int steps[] = {0, 4, 7, 12, 7, 12, 16, 12, 19};
  double t = 0.1;
  for (int k = 0; k < 9; ++k) {
    const double len = (k % 3 == 2) ? 0.7 : 0.35;
    notes.push_back({root + steps[k], t, len});
    notes.push_back({root + steps[k] - 12, t, len});
    t += len + 0.05;
  }
  return notes;
}

std::vector<Note> MusicLine(int variant) {
  const int root = 55 + variant;
  const int chords[4][3] = {{0, 4, 7}, {5, 9, 12}, {7, 11, 14}, {0, 4, 7}};
  std::vector<Note> notes;
  double t = 0.05;
  for (int bar = 0; bar < 4; ++bar) {
    for (int beat = 0; beat < 4; ++beat) {
      notes.push_back({root - 12 + chords[bar][0] + (beat % 2 ? 7 : 0), t, 0.3});
      if (beat % 2 == 0)
        for (int k = 0; k < 3; ++k) notes.push_back({root + chords[bar][k], t, 0.55});
      t += 0.36;
    }
  }
  return notes;
}

// Brings a sound to a sensible loudness: its peak to `peak` of full scale.
std::vector<std::int16_t> Finish(const Samples& s, double peak) {
  double max = 1e-9;
  for (double v : s) max = std::max(max, std::abs(v));
  std::vector<std::int16_t> out(s.size());
  const double scale = peak * 32767 / max;
  for (std::size_t i = 0; i < s.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(s[i] * scale, -32767.0, 32767.0)));
  return out;
}

}  // namespace

std::vector<SoundSpec> SoundList() {
  std::vector<SoundSpec> list;
  // Numbered files: base name, count, extension, recipe, seconds. A base name
  // without a trailing blank takes its number directly.
  struct Event {
    const char* base;
    int count;
    const char* ext;
    const char* kind;
    double seconds;
  };
  static constexpr Event kEvents[] = {
      {"KVX Cheer ", 4, ".mp3", "cheer", 3.0},
      {"KVX Short Cheer ", 5, ".mp3", "short-cheer", 1.6},  // the hit reactions use 1..5
      {"KVX Cheer Loud ", 3, ".mp3", "loud-cheer", 4.0},
      {"KVX Ohh ", 2, ".mp3", "ohh", 1.6},
      {"KVX Applause ", 5, ".mp3", "applause", 3.0},
      {"KVX Boo ", 5, ".mp3", "boo", 2.5},  // the hit reactions use 1..5
      {"KVX Referee Whistle ", 3, ".wav", "whistle", 0.9},
      {"KVX RK Pass ", 10, ".wav", "pass", 0.3},
      {"KVX RK Puck Hit Boards ", 2, ".wav", "boards", 0.6},
      {"KVX RK SlapShot ", 3, ".wav", "slapshot", 0.5},
      {"KVX RK Hit ", 2, ".wav", "hit", 0.5},
      {"KVX RK Hit Into Boards", 1, ".wav", "hit-boards", 0.8},
      {"KVX RK Hit Post", 1, ".wav", "post", 1.2},
      {"KVX RK Wristshot", 1, ".wav", "wristshot", 0.4},
      {"KVX RK Glove Save", 1, ".wav", "glove", 0.4},
      {"KVX Buzzer", 1, ".wav", "buzzer", 1.5},
      {"KVX Fight ", 5, ".wav", "fight", 3.0},
      {"KVX Punch ", 4, ".mp3", "punch", 0.5},
      {"USA_anthem_short ", 3, ".mp3", "fanfare", 5.0},
      {"CAN_anthem_short ", 3, ".mp3", "fanfare", 5.0},
      {"KVX RK Music ", 5, ".mp3", "music", 6.0},
      {"KVX Crowd Organ ", 5, ".mp3", "organ", 3.0},
      {"KVX Crowd Quiet ", 4, ".mp3", "ambience-quiet", 10.0},
  };
  for (const Event& e : kEvents)
    for (int n = 1; n <= e.count; ++n)
      list.push_back({std::string(e.base) + std::to_string(n) + e.ext, e.kind, n, e.seconds});
  list.push_back({"KVX Large Stadium Crowd.mp3", "ambience-stadium", 1, 10.0});
  list.push_back({"KVX Siren.wav", "horn", 1, 3.0});
  list.push_back({"KVX buzzer.wav", "buzzer", 2, 1.5});
  list.push_back({"KVX Boo.wav", "boo", 6, 2.5});
  return list;
}

std::vector<std::int16_t> Synthesize(const SoundSpec& spec) {
  Noise noise(spec.FileName);
  const double secs = spec.Seconds;
  const std::string& k = spec.Kind;
  const double v = spec.Variant;
  Samples s;
  double peak = 0.8;
  if (k == "cheer" || k == "short-cheer" || k == "loud-cheer") {
    const double bright = k == "loud-cheer" ? 1.6 : 1.3;
    s = Crowd(noise, secs, bright, 0.3);
    AddVoices(noise, s, 6 + static_cast<int>(v), 260 + 20 * v, 0.08, 0.004);
    ApplyEnvelope(s, k == "short-cheer" ? 0.08 : 0.25, secs * 0.45);
    peak = k == "loud-cheer" ? 0.9 : 0.75;
  } else if (k == "ohh") {
    s = Crowd(noise, secs, 0.9, 0.2);
    AddVoices(noise, s, 8, 210 + 15 * v, -0.25, 0.006);
    ApplyEnvelope(s, 0.15, secs * 0.6);
  } else if (k == "boo") {
    s = Crowd(noise, secs, 0.7, 0.25);
    AddVoices(noise, s, 10, 120 + 6 * v, -0.05, 0.008);
    ApplyEnvelope(s, 0.3, secs * 0.5);
  } else if (k == "applause") {
    s = Blank(secs);
    for (int clap = 0; clap < static_cast<int>(secs * 90); ++clap)
      AddBurst(noise, s, noise.Uniform() * (secs - 0.1), 900, 5000, 0.006 + 0.01 * noise.Uniform(), 0.4 + 0.6 * noise.Uniform());
    ApplyEnvelope(s, 0.2, secs * 0.5);
    peak = 0.7;
  } else if (k == "whistle") {
    // A pea whistle: a high tone warbling as the pea spins.
    s = Blank(secs);
    const double f = 2800 + 150 * v;
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      phase += 2 * kPi * f * (1 + 0.03 * std::sin(2 * kPi * 28 * t)) / kSampleRate;
      s[i] = (std::sin(phase) + 0.15 * noise.White()) * (0.75 + 0.25 * std::sin(2 * kPi * 28 * t));
    }
    ApplyEnvelope(s, 0.02, 0.12);
    peak = 0.6;
  } else if (k == "pass") {
    s = Blank(secs);
    AddBurst(noise, s, 0.0, 300, 3000, 0.015, 1.0);
    AddStrike(s, 0.0, {{180 + 15 * v, 1.0}}, 0.03, 0.6);
    peak = 0.6;
  } else if (k == "boards" || k == "hit-boards") {
    s = Blank(secs);
    AddStrike(s, 0.0, {{75 + 8 * v, 1.0}, {160, 0.4}, {410, 0.2}}, k == "hit-boards" ? 0.18 : 0.12, 1.0);
    AddBurst(noise, s, 0.0, 100, 2500, 0.05, 0.8);
    peak = 0.85;
  } else if (k == "slapshot" || k == "wristshot") {
    s = Blank(secs);
    AddBurst(noise, s, 0.0, 1200, 9000, k == "slapshot" ? 0.025 : 0.012, 1.0);
    AddStrike(s, 0.0, {{900 + 40 * v, 0.5}, {2300, 0.3}}, 0.02, 0.5);
    peak = k == "slapshot" ? 0.9 : 0.7;
  } else if (k == "hit" || k == "punch") {
    s = Blank(secs);
    AddStrike(s, 0.0, {{65 + 6 * v, 1.0}, {130, 0.3}}, 0.09, 1.0);
    AddBurst(noise, s, 0.0, 80, 1500, 0.04, 0.7);
    peak = 0.85;
  } else if (k == "post") {
    // The puck on the post: a ringing metal tube, inharmonic partials.
    s = Blank(secs);
    AddStrike(s, 0.0, {{1230, 1.0}, {2840, 0.6}, {4410, 0.35}, {6020, 0.2}}, 0.35, 1.0);
    AddBurst(noise, s, 0.0, 2000, 8000, 0.006, 0.8);
    peak = 0.7;
  } else if (k == "glove") {
    s = Blank(secs);
    AddStrike(s, 0.0, {{110, 1.0}, {240, 0.3}}, 0.05, 1.0);
    AddBurst(noise, s, 0.0, 200, 1200, 0.02, 0.6);
    peak = 0.7;
  } else if (k == "buzzer") {
    s = Blank(secs);
    for (std::size_t i = 0; i < s.size(); ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      const double ph = std::fmod(t * (196 + 4 * v), 1.0);
      s[i] = (ph < 0.5 ? 1.0 : -1.0) + 0.5 * std::sin(2 * kPi * 392 * t);
    }
    LowPass soften(3000);
    for (double& x : s) x = soften(x);
    ApplyEnvelope(s, 0.01, 0.05);
    peak = 0.6;
  } else if (k == "horn") {
    // The goal horn: a low, wide chord of sawtooth tones.
    s = Blank(secs);
    for (double f : {110.0, 138.6, 165.0}) {
      for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        s[i] += 2 * std::fmod(t * f * (1 + 0.002 * std::sin(2 * kPi * 3 * t)), 1.0) - 1;
      }
    }
    LowPass soften(1800);
    for (double& x : s) x = soften(x);
    ApplyEnvelope(s, 0.08, 0.4);
    peak = 0.85;
  } else if (k == "fight") {
    s = Crowd(noise, secs, 1.4, 0.5);
    AddVoices(noise, s, 12, 240, 0.05, 0.004);
    for (int hit = 0; hit < 4 + static_cast<int>(v); ++hit)
      AddStrike(s, 0.3 + noise.Uniform() * (secs - 0.8), {{70, 1.0}, {150, 0.3}}, 0.07, 4.0);
    ApplyEnvelope(s, 0.4, 0.8);
  } else if (k == "fanfare") {
    s = Blank(secs);
    AddNotes(s, Fanfare(spec.Variant), {1.0, 0.7, 0.5, 0.35, 0.2, 0.1}, 1.0);
  } else if (k == "music") {
    s = Blank(secs);
    AddNotes(s, MusicLine(spec.Variant), {1.0, 0.4, 0.2}, 1.0);
  } else if (k == "organ") {
    s = Blank(secs);
    AddNotes(s, OrganCall(spec.Variant), {1.0, 0.5, 0.5, 0.25, 0.3, 0.1, 0.1, 0.15}, 1.0);
    peak = 0.75;
  } else if (k == "ambience-quiet" || k == "ambience-stadium") {
    const bool stadium = k == "ambience-stadium";
    s = Crowd(noise, secs, stadium ? 1.0 : 0.8, 0.35);
    AddVoices(noise, s, 14, 200 + 10 * v, 0.0, 0.0015);
    ApplyEnvelope(s, 0.5, 0.5);
    peak = stadium ? 0.6 : 0.45;
  } else {
    s = Blank(secs);
  }
  return Finish(s, peak);
}

std::vector<std::uint8_t> WavBytes(const std::vector<std::int16_t>& samples) {
  std::vector<std::uint8_t> out;
  auto u32 = [&](std::uint32_t x) {
    for (int b = 0; b < 4; ++b) out.push_back(static_cast<std::uint8_t>(x >> (8 * b)));
  };
  auto u16 = [&](std::uint16_t x) {
    out.push_back(static_cast<std::uint8_t>(x));
    out.push_back(static_cast<std::uint8_t>(x >> 8));
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
  };
  const std::uint32_t data = static_cast<std::uint32_t>(samples.size() * 2);
  tag("RIFF");
  u32(36 + data);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kSampleRate);
  u32(kSampleRate * 2);
  u16(2);
  u16(16);
  tag("data");
  u32(data);
  for (std::int16_t v : samples) u16(static_cast<std::uint16_t>(v));
  return out;
}

std::vector<std::uint8_t> Mp3Bytes(const std::vector<std::int16_t>& samples) {
  std::vector<std::uint8_t> out;
  lame_global_flags* gf = lame_init();
  if (gf == nullptr) return out;
  lame_set_in_samplerate(gf, kSampleRate);
  lame_set_out_samplerate(gf, kSampleRate);
  lame_set_num_channels(gf, 1);
  lame_set_mode(gf, MONO);
  lame_set_brate(gf, 64);
  lame_set_quality(gf, 5);
  lame_set_bWriteVbrTag(gf, 0);
  if (lame_init_params(gf) < 0) {
    lame_close(gf);
    return out;
  }
  std::vector<short> pcm(samples.begin(), samples.end());
  std::vector<unsigned char> buffer(pcm.size() * 5 / 4 + 7200);
  const int n = lame_encode_buffer(gf, pcm.data(), pcm.data(), static_cast<int>(pcm.size()), buffer.data(),
                                   static_cast<int>(buffer.size()));
  if (n > 0) out.insert(out.end(), buffer.begin(), buffer.begin() + n);
  const int m = lame_encode_flush(gf, buffer.data(), static_cast<int>(buffer.size()));
  if (m > 0) out.insert(out.end(), buffer.begin(), buffer.begin() + m);
  lame_close(gf);
  return out;
}

}  // namespace kvx::media
