// The set play: candidate positions drawn until they make a sensible formation,
// a saved rink formation that agrees with the carrier, then a shot tag per
// attacker from his rates, the manpower, the defenders and noise.

#include "coaching/PlayCallList.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/DefendingPlayers.h"
#include "engine/Game.h"
#include "engine/PlayStates.h"
#include "engine/SeasonMatch.h"
#include "engine/SettledDraws.h"
#include "engine/WriterHelpers.h"
#include "league/SideColumn.h"
#include "platform/text/Basic.h"

namespace kvx {

using writer::Is;

// Where std::upper_bound finds `u` among the first `count` (at least one)
// ascending running sums: the first sum above it, or `count`. Each halving
// keeps one half or the other by a conditional move, not a jump: which half is
// even odds at every step, and a play's draw halves some hundred sums seven
// times over.
int FirstSumAbove(const double* sums, int count, double u) {
  const double* base = sums;
  int left = count;
  while (left > 1) {
    const int half = left / 2;
    base = u < base[half] ? base : base + half;
    left -= half;
  }
  return static_cast<int>(base - sums) + (u < *base ? 0 : 1);
}

// The part of the total a sum or a draw falls in. A larger value never falls
// in an earlier part, which is all the guide below relies on: the scale only
// spreads the sums over the parts.
[[gnu::always_inline]] inline int GuidePart(double u, double scale) {
  constexpr int kLast = GameState::kLayoutGuideParts - 1;
  const double x = u * scale;
  return x < kLast ? static_cast<int>(x) : kLast;
}

// The guide of `count` (at least one) ascending running sums: guide[g] is the
// first sum whose part is g or later (`count` past the last part). Returns the
// scale. The first sum above a draw in part g is then at guide[g] or later,
// since every sum before falls in an earlier part and so lies below the draw,
// and at guide[g + 1] at the latest, whose sum falls in a later part and so
// lies above it.
double GuideLayoutSums(const double* sums, int count, std::uint16_t* guide) {
  constexpr int kParts = GameState::kLayoutGuideParts;
  const double total = sums[count - 1];
  const double scale = total > 0 && std::isfinite(kParts / total) ? kParts / total : 0;
  int at = 0;
  for (int g = 0; g <= kParts; ++g) {
    while (at < count && GuidePart(sums[at], scale) < g) ++at;
    guide[g] = static_cast<std::uint16_t>(at);
  }
  return scale;
}

// FirstSumAbove for a draw `u` from 0 up to below the last of `count` sums,
// searched only between the marks of its part. A part's marks are mostly a few
// sums apart: four halvings of a fixed length, each by a conditional move,
// find the pick among up to fifteen sums with no jump that depends on how far
// apart the marks are. Past the part's last sum the search reads the next mark's
// sum (or the last sum), which lies above the draw as every sum after the pick does.
int GuidedFirstSumAbove(const double* sums, int count, const std::uint16_t* guide, double scale, double u) {
  const int part = GuidePart(u, scale);
  const int from = guide[part];
  const int span = guide[part + 1] - from;
  if (span > 15) [[unlikely]] return from + FirstSumAbove(sums + from, span, u);
  const int above = std::min(from + span, count - 1);
  int at = from;
  for (const int step : {8, 4, 2, 1}) at += sums[std::min(at + step - 1, above)] <= u ? step : 0;
  return at;
}

namespace {

constexpr int kBehind = 1, kScreen = 2, kIn = 3, kMid = 4, kOut = 5;

[[gnu::always_inline]] inline const PlayerRecord& EntryPlayer(GameState& s, int off, int entry) {
  return s.SidePlayers(off, s.OnIce(off, entry));
}

// A fixed field's text without its blanks, as Trim(field.Text()) reads it, but
// without building a string.
template <std::size_t N>
std::string_view TrimmedText(const FixedString<N>& field) {
  std::size_t n = N;
  while (n > 0 && (field.bytes[n - 1] == ' ' || field.bytes[n - 1] == '\0')) --n;
  std::size_t from = 0;
  while (from < n && field.bytes[from] == ' ') ++from;
  return {field.bytes.data() + from, n - from};
}

// The offence team's play can be measured against its real season: same season
// on both sides, no draft team, no alternate reality, no usage steering active.
bool RealStatistics(Game& game, int off) {
  GameState& s = game.State;
  if (game.League.Rules.AlternateReality == 1 || s.CallListFilterA != 0 || s.CallListFilterB != 0) return false;
  const int teams = SameSeasonTeams(s, game.League, off);
  if (teams >= 0) return teams == 1;
  // A team number outside the table reads the first or last team.
  const TeamRecord& offTeam = game.League.Teams(std::clamp(s.SideTeam(off), 1, kMaxTeams));
  const TeamRecord& other = game.League.Teams(std::clamp(s.SideTeam(GameState::OtherSide(off)), 1, kMaxTeams));
  return !Is(TrimmedText(offTeam.TeamType), "D") && offTeam.SeasonYear == other.SeasonYear;
}

// Stage 1 by rejection: one attempt of candidate positions, drawn exactly as the
// rules describe them; true when accepted. This is the reference the faster
// sampler below must agree with; it also serves the one path that sampler does
// not cover.
bool DrawCandidatePositions(Game& game, int off, int def, bool realStats) {
  GameState& s = game.State;
  for (int k = 0; k <= 6; ++k) s.SetPlayPosition(k) = 0;

  for (int entry = 1; entry <= 3; ++entry) {
    const int slot = s.OnIce(off, entry);
    const PlayerRecord& p = EntryPlayer(s, off, entry);
    int& pos = s.SetPlayPosition(entry);
    int n = p.ShotIn + p.ShotOut;
    if (n == 0) n = 1;
    pos = game.RandomInt(n) <= p.ShotIn ? kIn : kOut;
    if (game.RandomInt(100) <= 30) pos = kMid;
    if (game.RandomInt(10) <= 8 && realStats && slot > 0 && p.Stats(1).SOG > game.RandomInt(20) + 10 &&
        p.Stats(2).SOG > 10 && p.Stats(1).Goals > game.RandomInt(10) + 5 && p.Stats(2).Goals > 5) {
      const double ratio = (static_cast<double>(p.Stats(2).Goals) / p.Stats(2).SOG) /
                           (static_cast<double>(p.Stats(1).Goals) / p.Stats(1).SOG);
      const int step = game.RandomInt(2) + 2;
      if (pos >= 3 && step >= pos) {
        if (ratio > 1 + 0.03 * game.Rnd()) pos += 1;
      } else {
        const int step2 = game.RandomInt(2) + 3;
        if (pos > 2 && step2 >= pos && ratio < 1 - 0.03 * game.Rnd()) pos -= 1;
      }
    }
    const double passRate = s.AssistRates(1, off, slot);
    {
      const double r = game.Rnd();
      if (game.RandomInt(100) <= 30 && (game.RandomInt(3) == 1 || passRate < 2 + 2 * r)) {
        if (p.DeflectTendency >= game.RandomInt(5)) pos = kScreen;
        if (game.RandomInt(10) == 1) pos = kScreen;
      }
    }
    if (game.RandomInt(10) <= 7 && passRate > 2 + 2 * game.Rnd()) pos = kBehind;
    if (game.RandomInt(50) == 1) pos = kBehind;
  }

  for (int entry = 4; entry <= 5; ++entry) {
    const int slot = s.OnIce(off, entry);
    const PlayerRecord& p = EntryPlayer(s, off, entry);
    int& pos = s.SetPlayPosition(entry);
    if (game.RandomInt(100) <= 2) {
      pos = kMid;
      continue;
    }
    pos = kOut;
    if (s.ShotRates(1, off, slot) >= 7 + 5 * game.Rnd() && game.RandomInt(10) == 1) pos = kMid;
    if (s.Skaters(off) > s.Skaters(def) && game.RandomInt(3) == 1 && p.Stats(1).PPG >= game.RandomInt(10)) pos = kMid;
  }
  const int extra = s.GoaliePulled(off) * s.ExtraAttacker(off) == 1 ? 1 : 0;
  if (extra == 1) s.SetPlayPosition(6) = kOut;

  const bool carrierKnown = s.CallEntry >= 1 && s.CallEntry <= 6;
  if (Is(s.CurrentPlayState, play::kOffenseShooter) && carrierKnown) {
    int& c = s.SetPlayPosition(s.CallEntry);
    if (c >= 1 && c <= 3) c = game.RandomInt(2) + 3;
  }
  if (s.AfterFaceoff == 1 && carrierKnown)
    s.SetPlayPosition(s.CallEntry) = Is(s.FaceoffStrategy, play::kDrawForward) ? kBehind : kOut;

  int nBehind = 0, nScreen = 0, nIn = 0, nMid = 0, nOut = 0, nDefMid = 0, nFwdOut = 0;
  for (int entry = 1; entry <= 5 + extra; ++entry) {
    const int pos = s.SetPlayPosition(entry);
    nBehind += pos == kBehind;
    nScreen += pos == kScreen;
    nIn += pos == kIn;
    nMid += pos == kMid;
    nOut += pos == kOut;
    if (entry >= 4 && pos == kMid) ++nDefMid;
    if (entry <= 3 && pos == kOut) ++nFwdOut;
  }
  const auto ninetyPercent = [&] { return game.RandomInt(10) <= 9; };
  const bool zoneState = Is(s.CurrentPlayState, play::kOffenseZone);
  const bool shooterState = Is(s.CurrentPlayState, play::kOffenseShooter);
  if (nBehind > 2) return false;
  if ((game.RandomInt(2) == 1 && nBehind > 1) || nScreen > 2) return false;
  if (nScreen == 0 && ninetyPercent()) return false;
  if ((game.RandomInt(2) == 1 && nScreen == 0 && zoneState) || nIn > 2 || nMid > 3 || nOut > 3 || nDefMid > 1 ||
      nFwdOut > 1)
    return false;
  if (nFwdOut > 0 && ninetyPercent()) return false;
  if (s.CallEntry < 0) s.CallEntry = game.RandomInt(2) + 3;
  if (s.CallEntry >= 1 && s.CallEntry <= 6) {
    const int c = s.SetPlayPosition(s.CallEntry);
    if (c == kScreen) return false;
    if (c == kIn && !shooterState) return false;
    if (c == kMid && s.CallEntry < 4 && !shooterState) return false;
  }
  if (!zoneState || Is(s.CurrentPlayCall, play::kPass)) return true;
  switch (s.OffenseSystem(off)) {
    case 1:
      if (nBehind > 0 && ninetyPercent()) return false;
      if (nScreen != 1 && ninetyPercent()) return false;
      if (nOut != 3 && ninetyPercent()) return false;
      return true;
    case 2:
      if (nBehind == 0 && ninetyPercent()) return false;
      if (nOut > 2 && ninetyPercent()) return false;
      return true;
    case 3:
      if (nBehind > 0 && ninetyPercent()) return false;
      if (nScreen > 0 && ninetyPercent()) return false;
      return true;
    default:
      return true;
  }
}

// Stage 1 by laws. The draws of one attempt are independent per entry, so each
// entry's code has a fixed law (five probabilities) that can be worked out from
// the player's figures; whether an attempt is accepted depends only on the codes
// and on fresh coin flips. So an accepted layout's probability is proportional to
// its codes' probabilities times its chance of passing the tests: every layout is
// weighed once and one is drawn, with one random number instead of the thousands
// that drawing attempts until one passes takes.
struct CodeLaw {
  double p[6] = {0, 0, 0, 0, 0, 0};  // by code 1..5
};

// Probability that a fresh uniform U in [0, 1) is below x.
inline double Below(double x) { return std::clamp(x, 0.0, 1.0); }

CodeLaw ForwardLaw(const GameState& s, int off, int entry, bool realStats) {
  const int slot = s.OnIce(off, entry);
  const PlayerRecord& p = s.SidePlayers(off, slot);
  CodeLaw law;
  // Shot location by his inside/outside shooting, then a mid-range chance.
  const int n = std::max(1, p.ShotIn + p.ShotOut);
  const double pIn = std::clamp<double>(p.ShotIn, 0, n) / n;
  law.p[kIn] = 0.7 * pIn;
  law.p[kOut] = 0.7 * (1 - pIn);
  law.p[kMid] = 0.3;
  // A shooter whose replay finishing runs ahead of (behind) his real season
  // drifts out (in) by a step.
  if (realStats && slot > 0 && p.Stats(2).SOG > 10 && p.Stats(2).Goals > 5) {
    const double gate = 0.8 * (std::clamp(p.Stats(1).SOG - 11, 0, 20) / 20.0) *
                        (std::clamp(p.Stats(1).Goals - 6, 0, 10) / 10.0);
    if (gate > 0) {
      const double ratio = (static_cast<double>(p.Stats(2).Goals) / p.Stats(2).SOG) /
                           (static_cast<double>(p.Stats(1).Goals) / p.Stats(1).SOG);
      const double up = Below((ratio - 1) / 0.03);
      const double down = Below((1 - ratio) / 0.03);
      const double in = law.p[kIn], mid = law.p[kMid], out = law.p[kOut];
      const double inToMid = gate * in * up;
      const double midToOut = gate * mid * 0.5 * up;
      const double midToIn = gate * mid * 0.5 * down;
      const double outToMid = gate * out * 0.5 * down;
      law.p[kIn] = in - inToMid + midToIn;
      law.p[kMid] = mid - midToOut - midToIn + inToMid + outToMid;
      law.p[kOut] = out - outToMid + midToOut;
    }
  }
  // Screening, then behind the net for a passer, then a rare wander behind.
  const double passRate = s.AssistRates(1, off, slot);
  const double screenTry = 0.3 * (1.0 / 3 + 2.0 / 3 * (1 - Below((passRate - 2) / 2)));
  const double screen = screenTry * (1 - (1 - std::clamp<int>(p.DeflectTendency, 0, 5) / 5.0) * 0.9);
  const auto scale = [&law](double keep) {
    law.p[1] *= keep;
    law.p[2] *= keep;
    law.p[3] *= keep;
    law.p[4] *= keep;
    law.p[5] *= keep;
  };
  scale(1 - screen);
  law.p[kScreen] += screen;
  const double behind = 1 - (1 - 0.7 * Below((passRate - 2) / 2)) * (1 - 0.02);
  scale(1 - behind);
  law.p[kBehind] += behind;
  return law;
}

CodeLaw DefenceLaw(const GameState& s, int off, int def, int entry) {
  const int slot = s.OnIce(off, entry);
  const PlayerRecord& p = s.SidePlayers(off, slot);
  const double shooter = 0.1 * Below((s.ShotRates(1, off, slot) - 7) / 5);
  const double powerPlay = s.Skaters(off) > s.Skaters(def) ? (std::clamp<int>(p.Stats(1).PPG, 0, 10) / 10.0) / 3 : 0;
  CodeLaw law;
  law.p[kMid] = 0.02 + 0.98 * (1 - (1 - shooter) * (1 - powerPlay));
  law.p[kOut] = 1 - law.p[kMid];
  return law;
}

// The counts the tests read, packed four bits each into one word so that a
// layout's counts are a sum of small constants: by code 1..5 (bits 4 x code),
// defence or extra attackers at Mid (bits 24) and forwards at Out (bits 28).
using CodeCounts = std::uint32_t;
constexpr int kDefMidShift = 24, kFwdOutShift = 28;
constexpr CodeCounts CountOf(int entry, int code) {
  CodeCounts k = CodeCounts{1} << (4 * code);
  if (entry >= 4 && code == kMid) k += CodeCounts{1} << kDefMidShift;
  if (entry <= 3 && code == kOut) k += CodeCounts{1} << kFwdOutShift;
  return k;
}
constexpr int Nibble(CodeCounts k, int shift) { return static_cast<int>((k >> shift) & 15u); }

struct AcceptRules {
  bool zoneState = false;
  bool systemApplies = false;  // the zone, and not a pass
  int system = 0;

  double Chance(CodeCounts c) const {
    const int nBehind = Nibble(c, 4 * kBehind), nScreen = Nibble(c, 4 * kScreen), nOut = Nibble(c, 4 * kOut);
    const int fwdOut = Nibble(c, kFwdOutShift);
    if (nBehind > 2 || nScreen > 2 || Nibble(c, 4 * kIn) > 2 || Nibble(c, 4 * kMid) > 3 || nOut > 3 ||
        Nibble(c, kDefMidShift) > 1 || fwdOut > 1)
      return 0;
    double chance = 1;
    if (nBehind > 1) chance *= 0.5;
    if (nScreen == 0) chance *= zoneState ? 0.05 : 0.1;
    if (fwdOut > 0) chance *= 0.1;
    if (!systemApplies) return chance;
    switch (system) {
      case 1:
        if (nBehind > 0) chance *= 0.1;
        if (nScreen != 1) chance *= 0.1;
        if (nOut != 3) chance *= 0.1;
        break;
      case 2:
        if (nBehind == 0) chance *= 0.1;
        if (nOut > 2) chance *= 0.1;
        break;
      case 3:
        if (nBehind > 0) chance *= 0.1;
        if (nScreen > 0) chance *= 0.1;
        break;
      default:
        break;
    }
    return chance;
  }
};

// Every layout's weight: the product of its codes' probabilities and its
// chance of passing the tests. 5 x 5 x 5 x 2 x 2 layouts at the most; two
// defencemen both at Mid never pass, and Mid/Out or Out/Mid count alike, so
// the tests are read twice per forward layout. Kept as running sums.
void WeighLayouts(const CodeLaw (&law)[7], CodeCounts base, const AcceptRules& rules, GameState::PlayLayoutEntry& out) {
  int count = 0;
  double total = 0;
  CodeCounts countOf[6][6] = {};
  for (int entry = 1; entry <= 5; ++entry)
    for (int c = 1; c <= 5; ++c) countOf[entry][c] = CountOf(entry, c);
  const CodeCounts midOut = countOf[4][kMid] + countOf[5][kOut];
  const CodeCounts outOut = countOf[4][kOut] + countOf[5][kOut];
  // The defence pairs that can pass, in their order: Mid/Out, Out/Mid and Out/Out.
  const double p4[3] = {law[4].p[kMid], law[4].p[kOut], law[4].p[kOut]};
  const double p5[3] = {law[5].p[kOut], law[5].p[kMid], law[5].p[kOut]};
  static constexpr std::uint32_t kDefenceCodes[3] = {kMid << 12 | kOut << 16, kOut << 12 | kMid << 16,
                                                     kOut << 12 | kOut << 16};
  // The tests read only counts, so forwards placed alike in another order share
  // their outcome: each set of three forward codes is tested once. The index
  // counts codes 1..4 in two bits each (Out is what is left of the three).
  static constexpr int kSetIndex[6] = {0, 1, 4, 16, 64, 0};
  enum : std::uint8_t { kUntested = 0, kPasses = 1, kNeverPasses = 2 };
  struct SetChances {
    double mixed, out;
  };
  SetChances chances[193];
  std::array<std::uint8_t, 193> tested{};
  for (int c1 = 1; c1 <= 5; ++c1) {
    const double w1 = law[1].p[c1];
    if (w1 <= 0) continue;
    const CodeCounts k1 = base + countOf[1][c1];
    for (int c2 = 1; c2 <= 5; ++c2) {
      const double w2 = w1 * law[2].p[c2];
      if (w2 <= 0) continue;
      const CodeCounts k2 = k1 + countOf[2][c2];
      const int set2 = kSetIndex[c1] + kSetIndex[c2];
      for (int c3 = 1; c3 <= 5; ++c3) {
        const double w3 = w2 * law[3].p[c3];
        if (w3 <= 0) continue;
        const auto setIndex = static_cast<std::size_t>(set2 + kSetIndex[c3]);
        SetChances& set = chances[setIndex];
        std::uint8_t& outcome = tested[setIndex];
        if (outcome == kUntested) {
          const CodeCounts k3 = k2 + countOf[3][c3];
          outcome = kNeverPasses;
          if (!(Nibble(k3, kFwdOutShift) > 1 || Nibble(k3, 4 * kBehind) > 2 || Nibble(k3, 4 * kScreen) > 2 ||
                Nibble(k3, 4 * kIn) > 2)) {
            set.mixed = rules.Chance(k3 + midOut);
            set.out = rules.Chance(k3 + outOut);
            if (set.mixed > 0 || set.out > 0) outcome = kPasses;
          }
        }
        if (outcome != kPasses) continue;
        const double chance[3] = {set.mixed, set.mixed, set.out};
        const std::uint32_t forwards =
            static_cast<std::uint32_t>(c1) | static_cast<std::uint32_t>(c2) << 4 | static_cast<std::uint32_t>(c3) << 8;
        for (int d = 0; d < 3; ++d) {
          const double w4 = w3 * p4[d];
          if (w4 <= 0) continue;
          const double w5 = w4 * p5[d];
          if (w5 <= 0) continue;
          const double w = w5 * chance[d];
          if (w <= 0) continue;
          total += w;
          const auto at = static_cast<std::size_t>(count++);
          out.Upto[at] = total;
          out.Codes[at] = forwards | kDefenceCodes[d];
        }
      }
    }
  }
  out.Count = count;
  if (count > 0) out.GuideScale = GuideLayoutSums(out.Upto.data(), count, out.Guide.data());
}

// A fingerprint of what a set of weighed layouts is kept by, from the figures
// that tell players and carriers apart; equal keys are still compared in full.
std::uint64_t LayoutKey(const CodeLaw (&law)[7], CodeCounts base, int ruleKey) {
  const auto bits = [&](int entry, int code, int turn) { return std::rotl(std::bit_cast<std::uint64_t>(law[entry].p[code]), turn); };
  std::uint64_t h = static_cast<std::uint64_t>(base) << 32 | static_cast<std::uint32_t>(ruleKey);
  h ^= bits(1, kBehind, 0) ^ bits(1, kScreen, 5) ^ bits(1, kIn, 8) ^ bits(1, kMid, 11);
  h ^= bits(2, kBehind, 17) ^ bits(2, kScreen, 23) ^ bits(2, kIn, 26) ^ bits(2, kMid, 29);
  h ^= bits(3, kBehind, 37) ^ bits(3, kScreen, 43) ^ bits(3, kIn, 46) ^ bits(3, kMid, 49);
  h ^= bits(4, kMid, 55) ^ bits(5, kMid, 61);
  return h * 0x9E3779B97F4A7C15ull;
}

// What a set of weighed layouts is worked out from, read straight from the
// state: each figure the entries' laws read (a stat line only where the law
// reads it), the carrier, the situation and the system. Equal inputs give equal
// laws, counts and rules, so a set kept by its inputs is found without working
// the laws out. Rates are kept by their bits.
struct LayoutInputs {
  std::array<std::uint64_t, 10> words{};

  bool Same(const LayoutInputs& other) const {
    std::uint64_t diff = 0;
    for (std::size_t k = 0; k < words.size(); ++k) diff |= words[k] ^ other.words[k];
    return diff == 0;
  }
  std::uint64_t Key() const {
    std::uint64_t h = 0;
    for (const std::uint64_t w : words) h = std::rotl(h ^ w, 23) * 0x9E3779B97F4A7C15ull;
    return h;
  }
};

// The situation as the laws and the tests read it.
struct LayoutSituation {
  bool shooter = false;      // the carrier stands for a shot: never behind, screening or in close
  bool drawForward = false;  // after a faceoff drawn forward (read only with a carrier after a faceoff)
  bool zone = false;
  bool systemApplies = false;
};

LayoutSituation ReadSituation(const GameState& s) {
  LayoutSituation at;
  at.shooter = Is(s.CurrentPlayState, play::kOffenseShooter);
  at.zone = Is(s.CurrentPlayState, play::kOffenseZone);
  at.systemApplies = at.zone && !Is(s.CurrentPlayCall, play::kPass);
  at.drawForward = s.AfterFaceoff == 1 && s.CallEntry >= 1 && s.CallEntry <= 6 && Is(s.FaceoffStrategy, play::kDrawForward);
  return at;
}

// A rate as the laws read it, through Below((rate - low) / (high - low)): every
// rate at or below `low` reads as `low`, every one at or above `high` as `high`.
// (Rates change as minutes are played; the laws mostly see them at a bound.)
// Five rates a list, each on either side of its bounds from skater to skater:
// the bounds are taken as a maximum and a minimum, not with a jump. A rate
// that is not a number compares false both times and stays as it is.
std::uint64_t RateAsRead(double rate, double low, double high) {
  rate = low > rate ? low : rate;
  rate = high < rate ? high : rate;
  return std::bit_cast<std::uint64_t>(rate);
}

LayoutInputs ReadLayoutInputs(const GameState& s, int off, int def, bool realStats, int extra, const LayoutSituation& at) {
  LayoutInputs in;
  std::uint64_t replayShots = 0;
  for (int entry = 1; entry <= 3; ++entry) {
    const int slot = s.OnIce(off, entry);
    const PlayerRecord& p = s.SidePlayers(off, slot);
    std::uint64_t w = std::uint64_t{p.ShotIn} | std::uint64_t{p.ShotOut} << 8 |
                      std::uint64_t{std::min<std::uint8_t>(p.DeflectTendency, 5)} << 16;
    const StatLine& real = p.Stats(1);
    const StatLine& replay = p.Stats(2);
    // The law reads the stat lines only past these gates; its replay goals
    // (> 5) tell a read line from an unread one. The gates are tested as one
    // whole number: each went either way from skater to skater.
    const int read = int{realStats} & int{slot > 0} & int{replay.SOG > 10} & int{replay.Goals > 5} &
                     int{real.SOG > 11} & int{real.Goals > 6};
    if (read != 0) {
      w |= std::uint64_t{real.Goals} << 24 | std::uint64_t{replay.Goals} << 32 |
           std::uint64_t{static_cast<std::uint16_t>(real.SOG)} << 40;
      replayShots |= std::uint64_t{static_cast<std::uint16_t>(replay.SOG)} << (16 * (entry - 1));
    }
    in.words[static_cast<std::size_t>(entry - 1)] = w;
    in.words[static_cast<std::size_t>(entry + 2)] = RateAsRead(s.AssistRates(1, off, slot), 2, 4);
  }
  in.words[6] = replayShots;
  // A defenceman's power-play goals count only with more skaters.
  const bool more = s.Skaters(off) > s.Skaters(def);
  std::uint64_t flags = 0;
  for (int entry = 4; entry <= 5; ++entry) {
    const int slot = s.OnIce(off, entry);
    in.words[static_cast<std::size_t>(entry + 3)] = RateAsRead(s.ShotRates(1, off, slot), 7, 12);
    if (more) flags |= std::uint64_t{std::min<std::uint8_t>(s.SidePlayers(off, slot).Stats(1).PPG, 10)} << (8 * (entry - 3));
  }
  // The carrier changes the laws only as a forward or after a faceoff (a
  // defenceman's or the extra attacker's law has nothing close to take away),
  // and the shooting state only a forward's away from a faceoff.
  const bool faceoff = s.AfterFaceoff == 1 && s.CallEntry >= 1 && s.CallEntry <= 6;
  const int carrier = faceoff || (s.CallEntry >= 1 && s.CallEntry <= 3) ? s.CallEntry : 0;
  const bool shooter = at.shooter && !faceoff && carrier != 0;
  // The system counts only where it applies, and only its three known values.
  const int system = s.OffenseSystem(off);
  const int systemRead = at.systemApplies && system >= 1 && system <= 3 ? system : 0;
  flags |= std::uint64_t{at.systemApplies} << 1 | std::uint64_t{shooter} << 2 | std::uint64_t{at.zone} << 3 |
           std::uint64_t{faceoff} << 4 | std::uint64_t{at.drawForward} << 5 | std::uint64_t{extra == 1} << 6 |
           static_cast<std::uint64_t>(carrier) << 24 | static_cast<std::uint64_t>(systemRead) << 28;
  in.words[9] = flags;
  return in;
}

// The entries' laws with the carrier's placement and tests, the fixed code of
// entry 6, and what the tests depend on.
struct LayoutLaws {
  CodeLaw law[7];
  int code6 = 0;
  AcceptRules rules;
  CodeCounts base = 0;
  int ruleKey = 0;
};

LayoutLaws WorkOutLaws(const GameState& s, int off, int def, bool realStats, int extra, const LayoutSituation& at) {
  LayoutLaws out{{CodeLaw{}, ForwardLaw(s, off, 1, realStats), ForwardLaw(s, off, 2, realStats),
                  ForwardLaw(s, off, 3, realStats), DefenceLaw(s, off, def, 4), DefenceLaw(s, off, def, 5), CodeLaw{}},
                 0, AcceptRules{}, 0, 0};
  CodeLaw (&law)[7] = out.law;
  law[6].p[kOut] = 1;
  // The carrier's own placement: a shooter never stands behind, screening or in
  // close; after a faceoff he stands where the draw put him.
  if (s.CallEntry >= 1 && s.CallEntry <= 6) {
    CodeLaw& c = law[s.CallEntry];
    if (at.shooter) {
      const double close = c.p[kBehind] + c.p[kScreen] + c.p[kIn];
      c.p[kBehind] = c.p[kScreen] = c.p[kIn] = 0;
      c.p[kMid] += close / 2;
      c.p[kOut] += close / 2;
    }
    if (s.AfterFaceoff == 1) {
      c = CodeLaw{};
      c.p[at.drawForward ? kBehind : kOut] = 1;
    }
  }

  // The carrier's own tests: screening, or in close or mid-range as a forward,
  // is never accepted away from a shooting chance.
  if (s.CallEntry >= 1 && s.CallEntry <= 6) {
    CodeLaw& c = law[s.CallEntry];
    c.p[kScreen] = 0;
    if (!at.shooter) {
      c.p[kIn] = 0;
      if (s.CallEntry < 4) c.p[kMid] = 0;
    }
  }
  // Entry 6 counts only with an extra attacker, but a faceoff may still place a
  // carrier there; either way its code is fixed.
  if (extra == 1 || (s.CallEntry == 6 && s.AfterFaceoff == 1))
    for (int c = 1; c <= 5; ++c)
      if (law[6].p[c] > 0) out.code6 = c;

  out.rules.zoneState = at.zone;
  out.rules.systemApplies = at.systemApplies;
  out.rules.system = s.OffenseSystem(off);
  out.base = extra == 1 ? CountOf(6, out.code6) : 0;
  out.ruleKey = (out.rules.zoneState ? 1 : 0) | (out.rules.systemApplies ? 2 : 0) | out.rules.system << 2;
  return out;
}

void Weigh(const LayoutLaws& laws, std::uint64_t key, GameState::PlayLayoutEntry& layouts) {
  static_assert(sizeof laws.law == sizeof(GameState::PlayLayoutEntry::Laws));
  layouts.Used = true;
  layouts.Key = key;
  std::memcpy(layouts.Laws.data(), laws.law, sizeof laws.law);
  layouts.BaseCounts = laws.base;
  layouts.Rules = laws.ruleKey;
  WeighLayouts(laws.law, laws.base, laws.rules, layouts);
}

}  // namespace

// Two places a set of layouts may stand in, picked by the key of its inputs: a
// look-up reads two entries at most, and a new set takes a free one of the two,
// or each of the two in turn.
struct PlayLayoutStore::Slots {
  static constexpr int kShift = 58;  // the key's top six bits
  static constexpr std::size_t kCount = std::size_t{1} << (64 - kShift);
  std::array<GameState::PlayLayoutEntry, kCount> Entries{};
  std::array<LayoutInputs, kCount> Inputs{};  // what each used entry was worked out from
  std::array<int, kCount> Code6{};            // and its entry 6 code
  unsigned Turn = 0;
};

PlayLayoutStore::PlayLayoutStore() : slots_(std::make_unique<Slots>()) {}
PlayLayoutStore::~PlayLayoutStore() = default;

namespace {

#ifdef KVX_CHECK_WATCHES
// The checking build weighs the layouts afresh at every kept use and stops the
// program when they differ from the kept ones: something the laws or the tests
// read is missing from the inputs, or read there wrongly.
void CheckKeptLayouts(const LayoutLaws& fresh, const GameState::PlayLayoutEntry& kept, int keptCode6) {
  GameState::PlayLayoutEntry weighed;
  Weigh(fresh, kept.Key, weighed);
  const auto count = static_cast<std::size_t>(std::max(weighed.Count, 0));
  if (weighed.Count != kept.Count || keptCode6 != fresh.code6 ||
      std::memcmp(weighed.Upto.data(), kept.Upto.data(), count * sizeof(double)) != 0 ||
      std::memcmp(weighed.Codes.data(), kept.Codes.data(), count * sizeof(std::uint32_t)) != 0) {
    std::fprintf(stderr, "play layouts: a kept set found by inputs that do not settle its weights\n");
    std::abort();
  }
}
#endif

// The kept set for the situation in `store`, weighed first when none is kept.
GameState::PlayLayoutEntry& StoredLayouts(const GameState& s, int off, int def, bool realStats, int extra,
                                          const LayoutSituation& at, PlayLayoutStore& store, int& code6) {
  PlayLayoutStore::Slots& kept = store.Kept();
  const LayoutInputs in = ReadLayoutInputs(s, off, def, realStats, extra, at);
  const std::uint64_t key = in.Key();
  const std::size_t first = key >> PlayLayoutStore::Slots::kShift;
  const std::size_t second = (first + 1) % PlayLayoutStore::Slots::kCount;
  const auto holds = [&](std::size_t i) {
    const GameState::PlayLayoutEntry& e = kept.Entries[i];
    return e.Used && e.Key == key && kept.Inputs[i].Same(in);
  };
  std::size_t at2;
  if (holds(first)) {
    at2 = first;
  } else if (holds(second)) {
    at2 = second;
  } else {
    const GameState::PlayLayoutEntry& a = kept.Entries[first];
    const GameState::PlayLayoutEntry& b = kept.Entries[second];
    at2 = !a.Used ? first : (!b.Used ? second : ((kept.Turn++ & 1u) != 0 ? second : first));
    const LayoutLaws laws = WorkOutLaws(s, off, def, realStats, extra, at);
    Weigh(laws, key, kept.Entries[at2]);
    kept.Inputs[at2] = in;
    kept.Code6[at2] = laws.code6;
    code6 = laws.code6;
    return kept.Entries[at2];
  }
#ifdef KVX_CHECK_WATCHES
  CheckKeptLayouts(WorkOutLaws(s, off, def, realStats, extra, at), kept.Entries[at2], kept.Code6[at2]);
#endif
  code6 = kept.Code6[at2];
  return kept.Entries[at2];
}

// The same in the game's own store, kept by the laws themselves.
GameState::PlayLayoutEntry& GameLayouts(GameState& s, int off, int def, bool realStats, int extra,
                                        const LayoutSituation& at, int& code6) {
  const LayoutLaws laws = WorkOutLaws(s, off, def, realStats, extra, at);
  code6 = laws.code6;
  const std::uint64_t key = LayoutKey(laws.law, laws.base, laws.ruleKey);
  const auto holds = [&](const GameState::PlayLayoutEntry& e) {
    return e.Key == key && e.Used && e.BaseCounts == laws.base && e.Rules == laws.ruleKey &&
           std::memcmp(e.Laws.data(), laws.law, sizeof laws.law) == 0;
  };
  const int entries = static_cast<int>(s.PlayLayouts.size());
  if (s.LastPlayLayout >= 0 && s.LastPlayLayout < entries && holds(s.PlayLayouts[static_cast<std::size_t>(s.LastPlayLayout)]))
    return s.PlayLayouts[static_cast<std::size_t>(s.LastPlayLayout)];
  for (int i = 0; i < entries; ++i)
    if (holds(s.PlayLayouts[static_cast<std::size_t>(i)])) {
      s.LastPlayLayout = i;
      return s.PlayLayouts[static_cast<std::size_t>(i)];
    }
  s.LastPlayLayout = s.NextPlayLayout;
  GameState::PlayLayoutEntry& layouts = s.PlayLayouts[static_cast<std::size_t>(s.NextPlayLayout)];
  s.NextPlayLayout = (s.NextPlayLayout + 1) % entries;
  Weigh(laws, key, layouts);
  return layouts;
}

// A game's play-call positions drawn from the entries' laws; false when the
// layouts offer nothing acceptable within the attempt bound (the last attempt then
// stands, as with the step-by-step draw). Weighed layouts are kept in `store`, or
// in the game's own store without one.
bool DrawSetPlayPositionsFrom(Game& game, int off, int def, bool realStats, PlayLayoutStore* store) {
  GameState& s = game.State;
  // A carrier chosen only once an attempt gets far enough, with the faceoff
  // placement applying from then on, is not a fixed law: draw that case step by step.
  if (s.CallEntry < 0 && s.AfterFaceoff == 1) return DrawSetPlayPositionsByRejection(game, off, def, realStats);
  if (s.CallEntry < 0) s.CallEntry = game.RandomInt(2) + 3;

  const int extra = s.GoaliePulled(off) * s.ExtraAttacker(off) == 1 ? 1 : 0;
  const LayoutSituation at = ReadSituation(s);
  int code6 = 0;
  const GameState::PlayLayoutEntry& layouts = store != nullptr
                                                  ? StoredLayouts(s, off, def, realStats, extra, at, *store, code6)
                                                  : GameLayouts(s, off, def, realStats, extra, at, code6);
  // No acceptable layout at all: the step-by-step draw gives up after its bound
  // and lets its last attempt stand, which only it can produce.
  const int count = layouts.Count;
  if (count == 0) return DrawSetPlayPositionsByRejection(game, off, def, realStats);

  const double u = game.Rnd() * layouts.Upto[static_cast<std::size_t>(count - 1)];
  const int pick =
      std::min(GuidedFirstSumAbove(layouts.Upto.data(), count, layouts.Guide.data(), layouts.GuideScale, u), count - 1);
  const std::uint32_t codes = layouts.Codes[static_cast<std::size_t>(pick)];
  // Entries 0..6 are all in the table's bounds.
  static_assert(decltype(s.SetPlayPosition)::Lower == 0 && decltype(s.SetPlayPosition)::Upper >= 6);
  int* const positions = s.SetPlayPosition.items.data();
  positions[0] = 0;
  for (int entry = 1; entry <= 5; ++entry) positions[entry] = static_cast<int>(codes >> (4 * (entry - 1)) & 15u);
  positions[6] = code6;
  return true;
}

}  // namespace

bool DrawSetPlayPositions(Game& game, int off, int def, bool realStats) {
  return DrawSetPlayPositionsFrom(game, off, def, realStats, nullptr);
}

bool DrawSetPlayPositions(Game& game, int off, int def, bool realStats, PlayLayoutStore& layouts) {
  return DrawSetPlayPositionsFrom(game, off, def, realStats, &layouts);
}

bool DrawSetPlayPositionsByRejection(Game& game, int off, int def, bool realStats) {
  for (int attempt = 1; attempt <= kPlayCallListAttempts; ++attempt)
    if (DrawCandidatePositions(game, off, def, realStats)) return true;
  return false;
}

namespace {

// Stage 2: a saved offensive formation that agrees with the carrier and the strength.
void ApplySavedFormation(Game& game) {
  GameState& s = game.State;
  const LeagueData& league = game.League;
  const int a = s.Skaters(1) + s.GoaliePulled(1);
  const int b = s.Skaters(2) + s.GoaliePulled(2);
  if (a >= 0 && a <= 9 && b >= 0 && b <= 9) {
    // Written in place, and only when it changed: this runs for nearly every
    // play, and the manpower changes only at penalties and pulls.
    const char text[3] = {static_cast<char>('0' + a), '-', static_cast<char>('0' + b)};
    if (std::string_view(s.StrengthText) != std::string_view(text, 3)) s.StrengthText.assign(text, 3);
  } else {
    s.StrengthText = std::to_string(a) + "-" + std::to_string(b);
  }
  const int count = std::min<int>(league.SavedDisplayCount, static_cast<int>(league.SavedDisplays.size()) - 1);
  if (count < 1) return;
  int v = s.StrengthText[0] - '0';
  if (v == 6) v = 5;
  const int carrier = s.CallEntry;
  const auto fits = [&](const SavedFormation& f) {
    if (!Is(TrimmedText(f.Zone), "OFFENSE")) return false;
    if (carrier != 6 && f.PuckCarrier != carrier) return false;
    const std::string ice = f.IceStatus.Text();
    if (ice.empty() || v < static_cast<int>(Val(ice.substr(0, 1)))) return false;
    if (carrier != 6 && (carrier < 1 || carrier > 6 || f.PositionKind(carrier) != s.SetPlayPosition(carrier))) return false;
    return true;
  };
  // Random draws as long as they are useful; when the formations offer no fit the
  // stage-1 positions stand.
  const SavedFormation* chosen = nullptr;
  bool anyFits = false;
  for (int n = 1; n <= count && !anyFits; ++n) anyFits = fits(league.SavedDisplays[static_cast<std::size_t>(n)]);
  while (anyFits && chosen == nullptr) {
    const SavedFormation& f = league.SavedDisplays[static_cast<std::size_t>(game.RandomInt(count))];
    if (fits(f)) chosen = &f;
  }
  if (chosen == nullptr) return;
  for (int entry = 1; entry <= 5; ++entry) s.SetPlayPosition(entry) = chosen->PositionKind(entry);
  s.SetPlayPosition(6) = kOut;
}

// Stage 3: the shot tags.
//
// The tests a skater's tag makes of his own figures, each against one draw.
// The kept facts and the drawn tests read the same lines, so a test the draw's
// bounds settle comes out as drawing it would.
inline bool ShotRateAboveBand(double rate1, double r) { return rate1 > 7 + 5 * r; }
inline bool PointShotRateAtLeastBand(double rate1, double r) { return rate1 >= 8 + 4 * r; }
inline bool LaterThanYear(int year, int k) { return year >= 1970 + k; }
inline bool RealShotsAbove(int shots, int k) { return shots > k + 25; }
inline bool ReplayRateAbove(double rate1, double rate2, double r) { return rate2 > rate1 * (1 + 0.05 * r); }
inline bool ReplayRateBelow(double rate1, double rate2, double r) { return rate2 < rate1 * (1 - 0.05 * r); }

// A kept test: its settled bit, and the bit above it for how it comes out.
constexpr std::uint32_t kRateAboveSettled = 1u << 0;
constexpr std::uint32_t kPointRateSettled = 1u << 2;
constexpr std::uint32_t kYearSettled = 1u << 4;
// The real-season step: whether it is taken (a middle shooting tendency), and
// whether one of its tests is left to a drawn value. Otherwise its draws are
// passed over, and where the real shots settle the step as taken, the replayed
// rate's two tests come out as their bits say, each followed by its drawn factor.
constexpr std::uint32_t kRealStep = 1u << 6;
constexpr std::uint32_t kRealDrawn = 1u << 7;
constexpr std::uint32_t kRealTaken = 1u << 8;
constexpr std::uint32_t kReplayAbove = 1u << 9;
constexpr std::uint32_t kReplayBelow = 1u << 10;

// The draws (as their 24 bits) below which a test that passes for low draws
// and fails for high ones passes: the test is made on the draw's value, so
// comparing the bits with this is the test itself. `near` is about where the
// draw's value crosses the test's line: the bound is the first draw from there
// that fails after one that passes, walked to in a step or two (the guess is
// off by the line's rounding only), and searched for by halves only where a
// few steps do not reach it. Every skater's first weighing in a game searches
// where his rate lies within the bands.
template <class Test>
std::uint32_t BitsPassing(Test test, double near) {
  // Most skaters' figures settle the test: the ends then give the bound.
  constexpr std::uint32_t kDraws = std::uint32_t{1} << 24;
  const auto passes = [&](std::uint32_t bits) { return test(static_cast<double>(bits) * (1.0 / 16777216.0)); };
  if (!test(0.0)) return 0;
  if (passes(kDraws - 1)) return kDraws;
  // Draw 0 passes and the last fails, so the bound lies in 1..kDraws - 1, and
  // no step below leaves that range.
  const double guess = near * 16777216.0;
  std::uint32_t bound = guess >= 1 && guess <= kDraws - 1 ? static_cast<std::uint32_t>(guess) : 1;
  for (int step = 0; step < 4; ++step) {
    if (!passes(bound - 1)) --bound;
    else if (passes(bound)) ++bound;
    else return bound;
  }
  std::uint32_t low = 0, high = kDraws;  // the first failing draw is in low..high
  while (low < high) {
    const std::uint32_t mid = low + (high - low) / 2;
    if (passes(mid)) low = mid + 1;
    else high = mid;
  }
  return low;
}

}  // namespace

// The bounds of a skater's two shot-rate tests (see BitsPassing), near where
// each line crosses the draw's value. Defined with the shot tags, which alone
// call them.
std::uint32_t ShotRateAboveBits(double rate1) {
  return BitsPassing([&](double r) { return ShotRateAboveBand(rate1, r); }, (rate1 - 7) / 5);
}
std::uint32_t PointShotRateBits(double rate1) {
  return BitsPassing([&](double r) { return PointShotRateAtLeastBand(rate1, r); }, (rate1 - 8) / 4);
}

namespace {

GameState::ShotTagFacts ShotTagFactsOf(const GameState& s, int side, int slot) {
  const PlayerRecord& p = s.SidePlayers(side, slot);
  const double rate1 = s.ShotRates(1, side, slot);
  const double rate2 = s.ShotRates(2, side, slot);
  DrawCount realPassed(0);
  std::uint32_t marks = SettledMarks(kRateAboveSettled, ShotRateAboveBand(rate1, 0.0), ShotRateAboveBand(rate1, 1.0)) |
                        SettledMarks(kPointRateSettled, PointShotRateAtLeastBand(rate1, 0.0),
                                     PointShotRateAtLeastBand(rate1, 1.0)) |
                        SettledMarks(kYearSettled, LaterThanYear(p.Year, 1), LaterThanYear(p.Year, 10));
  const bool realRated = s.RealRates(1, side, slot) * p.Stats(1).GP > 0 && rate1 > 0 && rate2 > 0;
  if (p.ShotTendency == 3 && slot > 0) {
    marks |= kRealStep;
    if (realRated) {
      const int shots = p.Stats(1).SOG;
      const bool takenLow = RealShotsAbove(shots, 1), takenHigh = RealShotsAbove(shots, 25);
      const bool aboveLow = ReplayRateAbove(rate1, rate2, 0.0), aboveHigh = ReplayRateAbove(rate1, rate2, 1.0);
      const bool belowLow = ReplayRateBelow(rate1, rate2, 0.0), belowHigh = ReplayRateBelow(rate1, rate2, 1.0);
      if (takenLow != takenHigh || (takenLow && (aboveLow != aboveHigh || belowLow != belowHigh))) {
        marks |= kRealDrawn;
      } else if (takenLow) {
        marks |= kRealTaken | (aboveLow ? kReplayAbove : 0u) | (belowLow ? kReplayBelow : 0u);
      }
    }
    // The shots' draw, and where the step is taken the two rate tests' draws
    // and a factor's for each that passes.
    if ((marks & kRealDrawn) == 0) {
      const std::uint32_t passed =
          (marks & kRealTaken) == 0
              ? 1u
              : 3u + ((marks & kReplayAbove) != 0 ? 1u : 0u) + ((marks & kReplayBelow) != 0 ? 1u : 0u);
      realPassed = DrawCount(passed);
    }
  }
  return {marks,
          p.Year,
          p.Stats(1).PPG,
          p.Stats(1).SOG,
          p.Position(4) == 1,
          realRated,
          s.AssistRates(1, side, slot) + 0.7 * rate1 + 1.8,
          rate1,
          rate2,
          ShotRateAboveBits(rate1),
          PointShotRateBits(rate1),
          realPassed};
}

// The side's kept facts, emptied when its roster stamp moved since they were
// worked out.
GameState::ShotTagFactsKeep& ShotTagFactsOfSide(GameState& s, int side) {
  GameState::ShotTagFactsKeep& kept = s.ShotTagFactsKept;
  kept.Follow(static_cast<std::size_t>(side), s.RosterStamps(side));
  return kept;
}

[[gnu::noinline]] const GameState::ShotTagFacts& WorkOutShotTagFacts(GameState& s, int side, int slot) {
  return s.ShotTagFactsKept.Keep(static_cast<std::size_t>(side), slot, ShotTagFactsOf(s, side, slot));
}

// A skater's kept facts (slot in 0..kRosterSlots), worked out at his first use
// under the side's stamp.
[[gnu::always_inline]] inline const GameState::ShotTagFacts& ShotTagFactsFor(GameState& s, int side, int slot) {
  const GameState::ShotTagFactsKeep& kept = s.ShotTagFactsKept;
  const auto at = static_cast<std::size_t>(side);
  if (!kept.Has(at, slot)) return WorkOutShotTagFacts(s, side, slot);
  const GameState::ShotTagFacts& facts = kept.At(at, slot);
  if (kChecksWatches && !(facts == ShotTagFactsOf(s, side, slot))) {
    std::fprintf(stderr, "shot tags: side %d slot %d changed without WatchRoster\n", side, slot);
    std::abort();
  }
  return facts;
}

// A weight at or above this plus the number of spreads it takes (one to three,
// each above -1) tags 3 whatever they draw (a tag of 3 or more comes out as 3
// through every later step). 2.5 and every value 1 above it are exact, so each
// rounded sum stays at or above the next one down.
constexpr double kTagsTopBelowTheSpreads = 2.5;

// The first draw less the second. On a run, from their bits: the difference of
// the whole numbers and its scaling are exact, so it is the same value with one
// conversion. A scripted value has no bits: the generator takes Rnd.
template <class Gen>
[[gnu::always_inline]] inline double DrawnSpread(Gen& random) {
  if constexpr (std::is_same_v<Gen, RandomState>) {
    const double first = random.Rnd();
    return first - random.Rnd();
  } else {
    const auto first = static_cast<std::int32_t>(random.NextBits());
    const auto second = static_cast<std::int32_t>(random.NextBits());
    return static_cast<double>(first - second) * (1.0 / 16777216.0);
  }
}

// How an entry's tag is drawn:
// - kWeigh: weighed and tagged.
// - kFree: an attacker behind the net or screening, or one without a stick (at
//   the blue line only without a two-skater advantage, whose draws there read
//   the tag), gets tag 0 whatever his weight comes to, and none of the later
//   draws depends on that weight (the one that does, for the last passer, is
//   not taken for such an entry). So his draws that only feed the weight are
//   passed over. The draws that decide whether other draws are made are still
//   made, so the generator ends where weighing him would have left it.
// On a run, where no draw reads a tag (without the last passer and a
// two-skater advantage), every entry's draws are made as kFree makes them and
// his tag is left to work out when it is first read (see LeaveShotTags).
enum class TagDraw { kWeigh, kFree };

// What every entry's tag reads of the play.
struct TagScene {
  int advantage;
  bool realStats;
  const int (&defenders)[6];  // the defending slots on the ice, by entry
};

// One entry's draws; its tag (0 for kFree). `defence(k)` is the
// Defense of the defender at entry k, `ppgSum()` the attackers' power-play
// goals, `noStick()` whether the entry has lost his stick.
template <TagDraw kDraw, bool kFullDefence, class Gen, class Defence, class PpgSum, class NoStick>
[[gnu::always_inline]] inline int DrawShotTagWith(Gen& random, const TagScene& scene, int entry, int pos,
                                                  const GameState::ShotTagFacts& f, bool lastPasser, Defence&& defence,
                                                  PpgSum&& ppgSum, NoStick&& noStick) {
  constexpr bool kTagFree = kDraw != TagDraw::kWeigh;
  const int advantage = scene.advantage;
  const bool more = advantage > 0;
  const double rate1 = f.Rate1;
  const std::uint32_t marks = f.Marks;
  // A draw whose value only feeds the weight.
  const auto value = [&]() __attribute__((always_inline)) {
    if constexpr (kTagFree) {
      random.Skip(1);
      return 0.0;
    } else {
      return random.Rnd();
    }
  };
  const auto valueInt = [&](int n) __attribute__((always_inline)) {
    if constexpr (kTagFree) {
      random.Skip(1);
      return 0;
    } else {
      return RandomInt(random, n);
    }
  };
  const auto valueTest = [&](int n, auto test) __attribute__((always_inline)) {
    if constexpr (kTagFree) {
      random.Skip(1);
      return false;
    } else {
      return IntDrawTest(random, n, test);
    }
  };

  double base = f.Base;
  if (valueInt(3) == 1) base = 6.85;
  if (KeptUniformTest(random, marks, kRateAboveSettled, [&](double r) { return ShotRateAboveBand(rate1, r); }) &&
      valueInt(2) == 1)
    base *= 0.7;
  double w = base / 6.85;
  w *= 1.6 + value();
  if (entry <= 3 || entry == 6) {
    w *= 1.15;
  } else {
    w *= 0.9;
    if (more) w *= 1.5;
    if constexpr (kTagFree) {
      if (!more) random.Skip(1);
    } else {
      if (!more && KeptIntTest(random, marks, kYearSettled, 10, [&](int k) { return LaterThanYear(f.Year, k); })) w *= 0.7;
    }
  }
  if (pos == kOut) w += value();
  if (advantage == 1) w *= 1.1;
  else if (advantage == 2) w *= 1.8;
  if (entry == 4 || entry == 5) {
    const int ppg = f.Ppg;
    if (KeptUniformTest(random, marks, kPointRateSettled, [&](double r) { return PointShotRateAtLeastBand(rate1, r); }) &&
        RandomIntIsOne(random, 3) &&
        (valueTest(3, [&](int k) { return ppg >= k; }) || (!kTagFree && ppgSum() == 0)))
      w += 1;
    if (more) {
      if (IntDrawTest(random, 10, [&](int k) { return ppg >= k; })) w *= 1 + value();
      if (IntDrawTest(random, 3, [&](int k) { return ppg < k; }) &&
          IntDrawTest(random, 5, [sum = ppgSum()](int k) { return sum >= k; }))
        w *= value();
      if (IntDrawTest(random, 7, [&](int k) { return ppg >= k; }) && !f.Defenceman) w *= 1 + value();
    }
  }
  for (int k = 1; k <= 5; ++k) {
    if ((!kFullDefence && scene.defenders[k] == 0) || !RandomIntIsOne(random, 10)) continue;
    if constexpr (kTagFree) {
      random.Skip(2);
    } else {
      const int d = defence(k);
      if (IntDrawTest(random, 50, [&](int draw) { return d >= draw + 50; })) w *= 0.8;
      if (IntDrawTest(random, 30, [&](int draw) { return d <= draw + 20; })) w *= 1.2;
    }
  }
  if (scene.realStats && (marks & kRealStep) != 0) {
    if ((marks & kRealDrawn) != 0) [[unlikely]] {
      // The rates are read before the shots' draw: without them its outcome
      // cannot matter, and it is passed over.
      const double rate2 = f.Rate2;
      if (f.RealRated) {
        if (IntDrawTest(random, 25, [&](int k) { return RealShotsAbove(f.Sog, k); })) {
          // rate1 is positive here, so both lines move one way with the draw.
          if (UniformDrawTest(random, [&](double r) { return ReplayRateAbove(rate1, rate2, r); })) w *= value();
          if (UniformDrawTest(random, [&](double r) { return ReplayRateBelow(rate1, rate2, r); })) w *= 1 + value();
        }
      } else {
        random.Skip(1);
      }
    } else if ((marks & kRealTaken) == 0) {
      // No rates, or real shots too few whatever the draw.
      random.Skip(1);
    } else {
      // The shots' draw and the first rate test's.
      random.Skip(2);
      if ((marks & kReplayAbove) != 0) w *= value();
      random.Skip(1);
      if ((marks & kReplayBelow) != 0) w *= 1 + value();
    }
  }
  if constexpr (kTagFree) {
    random.Skip(2);
    if (RandomIntIsOne(random, 10)) random.Skip(2);
    if (RandomIntIsOne(random, 20)) random.Skip(2);
    // The last passer's entry is never tag-free; with two more skaters the
    // draw below only moves a tag at the blue line, where a tag-free entry is
    // not with that advantage.
    if (advantage == 2) random.Skip(1);
    return 0;
  } else {
    int tag;
    bool top = false;
    // A scripted generator draws every value, as the tags were first written.
    if constexpr (!std::is_same_v<Gen, RandomState>) {
      if (!lastPasser && w >= kTagsTopBelowTheSpreads + 1) {
        // Whether the second and third spreads are made is read ahead (the
        // draws after the first spread's two, and after the second's when it
        // is made). Each spread moves the weight by less than one, so a weight
        // at least 2.5 plus their number ends at 2.5 or above and tags 3
        // whatever they draw: their values are passed over.
        const bool second = WholeIsOne(random.BitsAhead(3), 10);
        const bool third = WholeIsOne(random.BitsAhead(second ? 6 : 4), 20);
        const int spreads = 1 + (second ? 1 : 0) + (third ? 1 : 0);
        if (w >= kTagsTopBelowTheSpreads + spreads) {
          random.Skip(static_cast<std::uint64_t>(2 * spreads + 2));
          top = true;
        }
      }
    }
    if (top) {
      tag = 3;
    } else {
      w += DrawnSpread(random);
      if (RandomIntIsOne(random, 10)) w += DrawnSpread(random);
      if (RandomIntIsOne(random, 20)) w += DrawnSpread(random);
      if (lastPasser && RandomInt(random, 10) <= 8) {
        w *= 0.2;
        if (w > 1 && RandomIntIsOne(random, 2)) w = 1;
      }
      // Int(w + 0.5), held within -1..4: below and above that the steps below
      // draw and tag alike, and the clamp gives the same tag.
      const double x = w + 0.5;
      if (x < -1) {
        tag = -1;
      } else if (x >= 4) {
        tag = 4;
      } else {
        tag = static_cast<int>(x);
        if (tag > x) --tag;
      }
    }
    if (advantage == 2 && RandomIntIsOne(random, 3)) {
      if (tag == 0 && (pos == kMid || pos == kOut)) tag = 1;
      if (pos == kOut && IntDrawTest(random, 2, [&](int k) { return tag < k; }) && RandomIntIsOne(random, 5)) tag += 1;
    }
    tag = std::clamp(tag, 0, 3);
    // Any other entry drawn here stands where he may shoot with his stick:
    // only the last passer, or a skater at the blue line with two skaters
    // more, may still be without one or out of place.
    if ((lastPasser || advantage == 2) && (noStick() || pos == kBehind || pos == kScreen)) tag = 0;
    return tag;
  }
}

// A tag left at its drawing, worked out from what was kept there: its draws
// from where they started, his kept figures, his place and the defence then.
int WorkOutLeftShotTag(const GameState& s, int entry) {
  const GameState::ShotTagDraw& drawn = s.ShotTagsDrawn;
  const GameState::ShotTagFactsKeep& kept = s.ShotTagFactsKept;
  const auto side = static_cast<std::size_t>(drawn.Side);
  const auto facts = [&](int k) -> const GameState::ShotTagFacts& {
    return kept.At(side, drawn.Slot[static_cast<std::size_t>(k)]);
  };
  int defenders[6];
  for (int k = 0; k <= 5; ++k) defenders[k] = drawn.Defenders[static_cast<std::size_t>(k)];
  const TagScene scene{drawn.Advantage, drawn.RealStats, defenders};
  HeldLocalRandom random(drawn.Start[static_cast<std::size_t>(entry)]);
  return DrawShotTagWith<TagDraw::kWeigh, false>(
      random, scene, entry, drawn.Position[static_cast<std::size_t>(entry)], facts(entry), false,
      [&](int k) { return drawn.Defense[static_cast<std::size_t>(k)]; },
      [&] {
        int sum = 0;
        for (int k = 1; k <= 5; ++k) sum += facts(k).Ppg;
        return sum;
      },
      [] { return false; });
}

// The first read of a tag left at its drawing.
void FinishShotTag(GameState& s, int entry) {
  GameState::ShotTagDraw& drawn = s.ShotTagsDrawn;
  const int tag = WorkOutLeftShotTag(s, entry);
  if (kChecksWatches && tag != drawn.Checked[static_cast<std::size_t>(entry)]) {
    std::fprintf(stderr, "shot tags: entry %d worked out as %d, drawn as %d\n", entry, tag,
                 drawn.Checked[static_cast<std::size_t>(entry)]);
    std::abort();
  }
  drawn.Pending &= ~(1u << entry);
  s.ShotTagValues(entry) = tag;
}

// The entries drawn: five skaters, six with an extra attacker. A tag left at
// an earlier drawing that this one does not draw again is worked out first,
// while what it reads is still kept.
int ShotTagEntries(GameState& s, int off) {
  const int entries = s.GoaliePulled(off) * s.ExtraAttacker(off) == 1 ? 6 : 5;
  GameState::ShotTagDraw& drawn = s.ShotTagsDrawn;
  if ((drawn.Pending >> (entries + 1)) != 0) [[unlikely]] {
    for (int entry = entries + 1; entry <= 6; ++entry)
      if ((drawn.Pending >> entry & 1u) != 0) FinishShotTag(s, entry);
  }
  return entries;
}

// The slot of the last passer, whose tag the draws read, or -1.
int LastPasser(const GameState& s) {
  return play::IsOffenseState(s.CurrentPlayState) && s.AssistSlot1 > 0 ? s.AssistSlot1 : -1;
}

// Passes over two draws when RandomInt(n) is 1. The outcome is a coin no
// predictor learns: the run moves by the outcome instead of a branch.
template <class Gen, class N>
[[gnu::always_inline]] inline void SkipTwoOnOneIn(Gen& random, N n) {
  random.SkipIf(RandomIntIsOne(random, n), 2);
}

// LeaveShotTagsWith's places for a play with an entry or a defender outside
// the roster, read one by one with checked reads: the first read of a slot
// outside throws, where reading them in turn would. Returns the entries left
// to work out, their facts in `facts`.
[[gnu::noinline, gnu::cold]] std::uint32_t TakeShotTagPlacesOneByOne(GameState& s, int off, int def, int entries,
                                                                     bool fullDefence, const int (&defenders)[6],
                                                                     const GameState::ShotTagFacts* (&facts)[7]) {
  GameState::ShotTagDraw& drawn = s.ShotTagsDrawn;
  std::uint32_t open = 0;
  for (int entry = 1; entry <= entries; ++entry) {
    const auto at = static_cast<std::size_t>(entry);
    const int slot = s.OnIce(off, entry);
    const int pos = s.SetPlayPosition(entry);
    drawn.Slot[at] = slot;
    drawn.Position[at] = pos;
    facts[entry] = &ShotTagFactsFor(s, off, CheckedSlot(slot));
    const bool placed = static_cast<unsigned>(pos - kBehind) > 1u;  // neither behind the net nor screening
    const bool noStick = s.SticksMayBeLost && s.NoStick(off, slot) == 1;
    open |= static_cast<std::uint32_t>(placed & !noStick) << entry;
    s.ShotTagValues(entry) = 0;
  }
  if (open != 0) {
    for (int k = 1; k <= 5; ++k)
      if (fullDefence || defenders[k] != 0)
        drawn.Defense[static_cast<std::size_t>(k)] = s.SidePlayers(def, defenders[k]).Defense;
  }
  return open;
}

// The entries (a bit each) whose skater has lost his stick.
[[gnu::noinline, gnu::cold]] std::uint32_t EntriesWithoutSticks(const GameState& s, int off, int entries,
                                                                const int (&slots)[7]) {
  std::uint32_t without = 0;
  for (int entry = 1; entry <= entries; ++entry)
    without |= static_cast<std::uint32_t>(s.NoStick(off, slots[entry]) == 1) << entry;
  return without;
}

// The tags of a play none of whose draws reads a tag (no last passer, no
// two-skater advantage), on a run of the generator: each entry's draws are
// made as a tag-free entry makes them (see TagDraw), and his tag is 0 (behind
// the net, screening or without a stick) or left to work out. Only the draws
// that decide whether others are made are drawn, which is most of the
// play-call list's work: the routine has its own run, holding its constants,
// which passes over the draws a coin decides by a mask instead of a branch, and
// the play's figures stay in registers.
//
// `kEntries`, the skaters drawn, is known where the routine is compiled: its
// entries are unrolled, so each entry's own steps (a point man's, the sixth
// skater's) are settled there instead of being tested.
template <bool kFullDefence, int kEntries>
void LeaveShotTagsWith(Game& game, int off, int def, bool realStats, int advantage, const int (&defenders)[6]) {
  GameState& s = game.State;
  GameState::ShotTagDraw& drawn = s.ShotTagsDrawn;
  GameState::ShotTagFactsKeep& kept = ShotTagFactsOfSide(s, off);
  // Worked out before the run starts, so no call is made while it runs: each
  // entry's facts, and which entries are left to work out (the others, behind
  // the net, screening or without a stick, tag 0). The entries' slots and the
  // defenders' are tested against the roster together, and whether every
  // skater's facts are kept, each with one jump for the play instead of one
  // at each entry.
  int slots[7] = {};
  unsigned outside = 0;
#pragma GCC unroll 6
  for (int entry = 1; entry <= kEntries; ++entry) {
    slots[entry] = s.OnIce(off, entry);
    outside |= static_cast<unsigned>(static_cast<unsigned>(slots[entry]) > static_cast<unsigned>(kRosterSlots));
  }
#pragma GCC unroll 5
  for (int k = 1; k <= 5; ++k)
    outside |= static_cast<unsigned>(static_cast<unsigned>(defenders[k]) > static_cast<unsigned>(kRosterSlots));
  const GameState::ShotTagFacts* facts[7] = {};
  std::uint32_t open = 0;
  if (outside != 0) [[unlikely]] {
    open = TakeShotTagPlacesOneByOne(s, off, def, kEntries, kFullDefence, defenders, facts);
  } else {
    const auto side = static_cast<std::size_t>(off);
    std::uint64_t onIce = 0;
#pragma GCC unroll 6
    for (int entry = 1; entry <= kEntries; ++entry) onIce |= std::uint64_t{1} << slots[entry];
    if ((onIce & ~kept.Known[side]) != 0 || kChecksWatches) [[unlikely]] {
      // Worked out where not kept (and checked in the checking build).
      for (int entry = 1; entry <= kEntries; ++entry) ShotTagFactsFor(s, off, slots[entry]);
    }
#pragma GCC unroll 6
    for (int entry = 1; entry <= kEntries; ++entry) {
      const auto at = static_cast<std::size_t>(entry);
      const int slot = slots[entry];
      const int pos = s.SetPlayPosition(entry);
      drawn.Slot[at] = slot;
      drawn.Position[at] = pos;
      facts[entry] = &kept.At(side, slot);
      const bool placed = static_cast<unsigned>(pos - kBehind) > 1u;  // neither behind the net nor screening
      open |= static_cast<std::uint32_t>(placed) << entry;
      s.ShotTagValues(entry) = 0;
    }
    // Mostly no skater has lost his stick: the table is then not read.
    if (s.SticksMayBeLost) [[unlikely]] open &= ~EntriesWithoutSticks(s, off, kEntries, slots);
    // A left tag reads the Defense of the defenders its draws pick: all are
    // kept, as they stand for the whole play.
    if (open != 0) {
      const SideColumn<const PlayerRecord> players = ColumnOf(std::as_const(s).SidePlayers, def);
#pragma GCC unroll 5
      for (int k = 1; k <= 5; ++k)
        if (kFullDefence || defenders[k] != 0) drawn.Defense[static_cast<std::size_t>(k)] = players[defenders[k]].Defense;
    }
  }
  const bool more = advantage > 0;
  {
    HeldLocalRandom random(game.Random);
    const OneInBound oneIn10(10);
#pragma GCC unroll 6
    for (int entry = 1; entry <= kEntries; ++entry) {
      const auto at = static_cast<std::size_t>(entry);
      const GameState::ShotTagFacts& f = *facts[entry];
      drawn.Start[at] = random.Position();
      const int pos = drawn.Position[at];
      const std::uint32_t marks = f.Marks;
      const double rate1 = f.Rate1;
      // The base, and the rate test whose outcome decides its factor's draw:
      // drawn even where his rate settles it (the bits then pass all or none),
      // as a skater's settled and unsettled tests mix without a pattern.
      random.Skip(1);
      random.SkipIf(random.NextBits() < f.RateAboveBits, 1);
      // The noise, a point man's season test, and the blue line's.
      random.Skip(1);
      if (entry == 4 || entry == 5) {
        if (!more) random.Skip(1);
      }
      random.SkipIf(pos == kOut, 1);
      if (entry == 4 || entry == 5) {
        const int ppg = f.Ppg;
        // His shot rate's test, as its bits bound, and a draw in three. A
        // rate no draw passes, the common one, needs no value.
        if (f.PointRateBits == 0) random.Skip(1);
        else if (random.NextBits() < f.PointRateBits) random.SkipIf(RandomIntIsOne(random, 3), 1);
        if (more) {
          if (IntDrawTest(random, 10, [&](int k) { return ppg >= k; })) random.Skip(1);
          if (IntDrawTest(random, 3, [&](int k) { return ppg < k; })) {
            int sum = 0;
            for (int k = 1; k <= 5; ++k) sum += EntryPlayer(s, off, k).Stats(1).PPG;
            if (IntDrawTest(random, 5, [&](int k) { return sum >= k; })) random.Skip(1);
          }
          if (IntDrawTest(random, 7, [&](int k) { return ppg >= k; }) && !f.Defenceman) random.Skip(1);
        }
      }
      // The defenders' tests, each made on one draw in ten.
      for (int k = 1; k <= 5; ++k) {
        if (!kFullDefence && defenders[k] == 0) continue;
        SkipTwoOnOneIn(random, oneIn10);
      }
      if (realStats) {
        if ((marks & kRealDrawn) != 0) [[unlikely]] {
          if (f.RealRated) {
            const double rate2 = f.Rate2;
            if (IntDrawTest(random, 25, [&](int k) { return RealShotsAbove(f.Sog, k); })) {
              if (UniformDrawTest(random, [&](double r) { return ReplayRateAbove(rate1, rate2, r); })) random.Skip(1);
              if (UniformDrawTest(random, [&](double r) { return ReplayRateBelow(rate1, rate2, r); })) random.Skip(1);
            }
          } else {
            random.Skip(1);
          }
        } else {
          random.Skip(f.RealPassed);
        }
      }
      // The spreads: the first always, the second and third each on a draw.
      random.Skip(2);
      SkipTwoOnOneIn(random, oneIn10);
      SkipTwoOnOneIn(random, 20);
    }
  }
  drawn.Pending = open;
  if (open != 0) {
    drawn.Finish = FinishShotTag;
    drawn.Side = off;
    drawn.Advantage = advantage;
    drawn.RealStats = realStats;
    for (int k = 0; k <= 5; ++k) drawn.Defenders[static_cast<std::size_t>(k)] = defenders[k];
    if constexpr (kChecksWatches) {
      // The checking build works each tag out at once, and again at its first
      // read, which must agree: nothing it reads may move in between.
      for (int entry = 1; entry <= kEntries; ++entry)
        if ((open >> entry & 1u) != 0) drawn.Checked[static_cast<std::size_t>(entry)] = WorkOutLeftShotTag(s, entry);
    }
  }
}

// Mostly all five defenders are on the ice: their tests then skip no one.
[[gnu::noinline]] void LeaveShotTags(Game& game, int off, int def, bool realStats, int advantage) {
  GameState& s = game.State;
  const int entries = ShotTagEntries(s, off);
  int defenders[6] = {0, 0, 0, 0, 0, 0};
  for (int k = 1; k <= 5; ++k) defenders[k] = s.OnIce(def, k);
  const bool fullDefence =
      defenders[1] != 0 && defenders[2] != 0 && defenders[3] != 0 && defenders[4] != 0 && defenders[5] != 0;
  if (entries == 5) {
    if (fullDefence) LeaveShotTagsWith<true, 5>(game, off, def, realStats, advantage, defenders);
    else LeaveShotTagsWith<false, 5>(game, off, def, realStats, advantage, defenders);
  } else {
    if (fullDefence) LeaveShotTagsWith<true, 6>(game, off, def, realStats, advantage, defenders);
    else LeaveShotTagsWith<false, 6>(game, off, def, realStats, advantage, defenders);
  }
}

template <class Gen>
[[gnu::always_inline]] inline void DrawShotTagsWith(Game& game, Gen& random, int off, int def, bool realStats) {
  GameState& s = game.State;
  GameState::ShotTagDraw& drawn = s.ShotTagsDrawn;
  const int entries = ShotTagEntries(s, off);
  drawn.Pending = 0;
  const int advantage = s.Skaters(off) - s.Skaters(def);
  // The skaters' power-play goals are summed when a defenceman's weight first
  // reads them; most calls never do.
  int ppgSumHeld = 0;
  bool ppgSummed = false;
  const auto ppgSum = [&]() {
    if (!ppgSummed) {
      for (int k = 1; k <= 5; ++k) ppgSumHeld += EntryPlayer(s, off, k).Stats(1).PPG;
      ppgSummed = true;
    }
    return ppgSumHeld;
  };
  // The defenders on the ice, the state and the last passer do not change while
  // the tags are drawn.
  int defenders[6] = {0, 0, 0, 0, 0, 0};
  for (int k = 1; k <= 5; ++k) defenders[k] = s.OnIce(def, k);
  const TagScene scene{advantage, realStats, defenders};
  const auto defence = [&](int k) { return s.SidePlayers(def, defenders[k]).Defense; };
  const int lastPasser = LastPasser(s);
  ShotTagFactsOfSide(s, off);
  // Mostly no skater has lost his stick: the table is then not read.
  const bool sticksMayBeLost = s.SticksMayBeLost;
  // Mostly all five defenders are on the ice: their tests then skip no one.
  const auto drawTags = [&]<bool kFullDefence>() __attribute__((always_inline)) {
    for (int entry = 1; entry <= entries; ++entry) {
      const int slot = s.OnIce(off, entry);
      const int pos = s.SetPlayPosition(entry);
      const bool passer = slot == lastPasser;
      const GameState::ShotTagFacts& facts = ShotTagFactsFor(s, off, CheckedSlot(slot));
      const auto noStick = [&] { return sticksMayBeLost && s.NoStick(off, slot) == 1; };
      drawn.Slot[static_cast<std::size_t>(entry)] = slot;
      int tag = 0;
      if (!passer && (pos == kBehind || pos == kScreen || ((pos != kOut || advantage != 2) && noStick()))) {
        DrawShotTagWith<TagDraw::kFree, kFullDefence>(random, scene, entry, pos, facts, false, defence, ppgSum, noStick);
      } else {
        tag = DrawShotTagWith<TagDraw::kWeigh, kFullDefence>(random, scene, entry, pos, facts, passer, defence, ppgSum,
                                                            noStick);
      }
      s.ShotTagValues(entry) = tag;
    }
  };
  if (defenders[1] != 0 && defenders[2] != 0 && defenders[3] != 0 && defenders[4] != 0 && defenders[5] != 0)
    drawTags.template operator()<true>();
  else
    drawTags.template operator()<false>();
}

void DrawShotTags(Game& game, int off, int def, bool realStats) {
  const GameState& s = game.State;
  const int advantage = s.Skaters(off) - s.Skaters(def);
  // Most plays: no draw reads a tag, and the tags are left to work out.
  if (!game.Random.Scripting() && advantage != 2 && LastPasser(s) < 0) {
    LeaveShotTags(game, off, def, realStats, advantage);
    return;
  }
  WithHeldLocalRandom(game.Random, [&](auto& random) __attribute__((always_inline)) {
    DrawShotTagsWith(game, random, off, def, realStats);
  });
}

void BuildPlayCallListFrom(Game& game, PlayLayoutStore* store) {
  GameState& s = game.State;
  if (s.PreviewMode == 1 || Is(s.InternetClient, "Y")) return;
  const int off = s.OffenseSide == 2 ? 2 : 1;
  const int def = GameState::OtherSide(off);
  s.DisplayChoice = 0;
  s.Side = off;
  const bool realStats = RealStatistics(game, off);
  DrawSetPlayPositionsFrom(game, off, def, realStats, store);
  if (s.CallEntry < 0) s.CallEntry = game.RandomInt(2) + 3;
  ApplySavedFormation(game);
  DrawShotTags(game, off, def, realStats);
  // The carrier, or none out of the zone: a mask of the state's test, which
  // goes either way from play to play.
  s.CallListCarrier = s.CarrierSlot & -int{Is(s.CurrentPlayState, play::kOffenseZone)};
  DescribeAttackerPositions(game);
  // The lines are read only by the game screen and by an internet peer: in a
  // game nobody watches (AllComputer is cleared while the play is set up) no
  // call is made.
  if (s.AllComputer == 0 && Is(s.PlayUntil, play::kPlayUntilNone) &&
      (game.Display.GameScreenVisible() || Is(s.InternetHost, "Y")))
    FormatPlayCallLine(game);
  FindCoveringDefender(game);
}

}  // namespace

void BuildPlayCallList(Game& game) { BuildPlayCallListFrom(game, nullptr); }
void BuildPlayCallList(Game& game, PlayLayoutStore& layouts) { BuildPlayCallListFrom(game, &layouts); }

namespace {

// Entries 1..5 given a position each, the carrier's moved off the screen and,
// for a shot, off the net: a draw for each.
[[gnu::noinline]] void DrawMissingPositions(Game& game, int* positions, int carrier) {
  GameState& s = game.State;
  for (int entry = 1; entry <= 5; ++entry) {
    int& pos = positions[entry];
    const bool carries = entry == carrier;
    if (pos == 0 || pos > 6 || (carries && pos == kScreen)) pos = game.RandomInt(2) + 3;
    if (carries && pos < 3 && Is(s.CurrentPlayState, play::kOffenseShooter)) pos = game.RandomInt(2) + 3;
  }
}

// Whether any of entries 1..5 stands outside 1..6: two loads of four places
// (1..4 and 2..5) where the target has them, tested at once.
[[gnu::always_inline]] inline int EntriesOutsideTheirPlaces(const int* positions) {
#if defined(__SSE2__)
  const auto outside = [](const int* from) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    return _mm_or_si128(_mm_cmpgt_epi32(_mm_set1_epi32(1), v), _mm_cmpgt_epi32(v, _mm_set1_epi32(6)));
  };
  return _mm_movemask_epi8(_mm_or_si128(outside(positions + 1), outside(positions + 2)));
#else
  int any = 0;
  for (int entry = 1; entry <= 5; ++entry) any |= int{static_cast<unsigned>(positions[entry] - 1) >= 6u};
  return any;
#endif
}

}  // namespace

void DescribeAttackerPositions(Game& game) {
  GameState& s = game.State;
  // Entries 0..6 are all in the table's bounds.
  static_assert(decltype(s.SetPlayPosition)::Lower == 0 && decltype(s.SetPlayPosition)::Upper >= 6);
  int* const positions = s.SetPlayPosition.items.data();
  const int carrier = s.CallEntry;
  // Mostly every entry already stands in 1..6 and a carrier among them neither
  // screens nor stands behind the net for a shot: then none of them draws or
  // moves. The tests are or-ed as whole numbers, one jump for the rare draw:
  // the routine runs several times a play, after the list's own draw and after
  // the play's moves, and the positions' tests went either way from call to call.
  const bool carries = static_cast<unsigned>(carrier - 1) < 5u;
  const int held = positions[carrier & -int{carries}];
  const int moves = int{carries} & (int{held == kScreen} | (int{held < 3} & int{Is(s.CurrentPlayState, play::kOffenseShooter)}));
  if ((EntriesOutsideTheirPlaces(positions) | moves) != 0) [[unlikely]] DrawMissingPositions(game, positions, carrier);
  // Entry 6 always stands out: a draw it makes for a missing position is
  // overwritten at once, so it is passed over; out is never moved.
  const int pos6 = positions[6];
  game.Random.Skip(static_cast<std::uint64_t>(int{pos6 == 0} | int{pos6 > 6} | (int{carrier == 6} & int{pos6 == kScreen})));
  positions[6] = kOut;
}

void FormatPlayCallLine(Game& game) {
  GameState& s = game.State;
  if (!Is(s.PlayUntil, play::kPlayUntilNone) || s.AllComputer == 1) return;
  // The lines are read only by the game screen and by an internet peer.
  if (!game.Display.GameScreenVisible() && !Is(s.InternetHost, "Y")) return;
  // The position names are read only by these lines: they are written here,
  // and only where something else changed them.
  static constexpr std::string_view kNames[6] = {"", "Behind", "Screen", "In", "Mid", "Out"};
  for (int k = 1; k <= 5; ++k) {
    std::string& held = s.SetPlayNames(k);
    if (!Is(held, kNames[k])) held = kNames[k];
  }
  const int off = s.OffenseSide == 2 ? 2 : 1;
  const int def = GameState::OtherSide(off);
  static constexpr const char* kAbbrev[6] = {"", "LW", " C", "RW", "LD", "RD"};
  const int shape = game.League.GamePlans(std::clamp(s.SideTeam(off), 1, kMaxTeams)).OvertimeUnitShape;
  const auto rating = [](int v) { return v >= 11 ? std::string("10+") : std::to_string(v); };
  for (int k = 0; k <= 6; ++k) s.PlayCallLines(k).clear();
  for (int entry = 1; entry <= 5 + (s.GoaliePulled(off) == 1 ? 1 : 0); ++entry) {
    const int slot = s.OnIce(off, entry);
    const PlayerRecord& p = s.SidePlayers(off, slot);
    const int pos = s.SetPlayPosition(entry);
    std::string t = entry <= 5 ? kAbbrev[entry] : "XA";
    t += " " + Left(p.ShortName.Text() + Space(10), 10) + " ";
    t += Left((pos >= 1 && pos <= 5 ? s.SetPlayNames(pos) : std::string()) + Space(6), 6) + "  ";
    if (entry == s.CallEntry) {
      t += "Puck";
    } else {
      const int tag = (pos == kBehind || pos == kScreen) ? 0 : s.ShotTag(entry);
      static constexpr const char* kStars[4] = {"    ", "*   ", "**  ", "*** "};
      t += tag == 0 && s.NoStick(off, slot) == 1 ? "NS! " : kStars[std::clamp(tag, 0, 3)];
    }
    t += " " + rating(p.ShotIn) + "/" + rating(p.ShotOut);
    bool empty = false;
    if (s.Skaters(off) == 3) {
      if (s.Skaters(def) != 3) empty = entry == 1 || entry == 3;
      else if (shape == 1) empty = entry == 2 || entry == 5;
      else if (shape == 2) empty = entry == 2 || entry == 3;
    } else if (s.Skaters(off) == 4) {
      empty = entry == 2;
    }
    s.PlayCallLines(entry) = empty ? std::string(99, '-') : t;
  }
}

}  // namespace kvx
