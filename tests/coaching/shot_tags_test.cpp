// The shot tags keep what each skater's tests read of his own figures (which
// tests the draw's bounds settle, how his real-season step runs) under the
// side's roster stamp. A figure changed and marked between two plays must give
// the tags and the draws of a game that had the figure all along.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "coaching/CoachGame.h"
#include "coaching/PlayCallList.h"
#include "engine/PlayStates.h"
#include "engine/ShooterChoice.h"

namespace kvx {
// Defined with the shot tags, which alone call them.
std::uint32_t ShotRateAboveBits(double rate1);
std::uint32_t PointShotRateBits(double rate1);
}  // namespace kvx

namespace kvx::test {
namespace {

// An attacking-zone play of side 1 with its centre carrying.
void PutZonePlay(GameState& s, int defenders = 5) {
  s.OffenseSide = 1;
  s.DefenseSide = 2;
  s.CurrentPlayState = std::string(play::kOffenseZone);
  s.CurrentPlayCall = "SHOOT";
  s.AfterFaceoff = 0;
  s.Skaters(1) = 5;
  s.Skaters(2) = defenders;
  s.CallEntry = 2;
  s.CarrierSlot = s.OnIce(1, 2);
}

struct Outcome {
  std::array<int, 7> tags{};
  std::uint64_t draws = 0;
  bool operator==(const Outcome&) const = default;
};

Outcome BuildList(CoachGame& g, int defenders = 5) {
  PutZonePlay(*g.state, defenders);
  const std::uint64_t before = g.random.Draws();
  BuildPlayCallList(g.game);
  Outcome o;
  for (int entry = 1; entry <= 6; ++entry) o.tags[static_cast<std::size_t>(entry)] = g.state->ShotTag(entry);
  o.draws = g.random.Draws() - before;
  return o;
}

// Every skater of the attack, so that whoever the layout leaves open reads it.
template <class Change>
void ChangeAttack(GameState& s, Change change) {
  for (int entry = 1; entry <= 5; ++entry) change(s, s.OnIce(1, entry));
}

TEST(ShotTags, KeptFiguresFollowAMarkedRoster) {
  struct Case {
    const char* what;
    void (*change)(GameState&, int slot);
  };
  const Case cases[] = {
      {"shooting tendency off the middle", [](GameState& s, int slot) { s.SidePlayers(1, slot).ShotTendency = 4; }},
      {"few real shots", [](GameState& s, int slot) { s.SidePlayers(1, slot).Stats(1).SOG = 10; }},
      {"real shots left to the draw", [](GameState& s, int slot) { s.SidePlayers(1, slot).Stats(1).SOG = 38; }},
      {"no real minutes", [](GameState& s, int slot) { s.RealRates(1, 1, slot) = 0; }},
      {"replayed shot rate well above the real one",
       [](GameState& s, int slot) { s.ShotRates(2, 1, slot) = 1.5 * s.ShotRates(1, 1, slot); }},
      {"replayed shot rate just above the real one",
       [](GameState& s, int slot) { s.ShotRates(2, 1, slot) = 1.02 * s.ShotRates(1, 1, slot); }},
      {"replayed shot rate just below the real one",
       [](GameState& s, int slot) { s.ShotRates(2, 1, slot) = 0.98 * s.ShotRates(1, 1, slot); }},
      {"replayed shot rate the real one", [](GameState& s, int slot) { s.ShotRates(2, 1, slot) = s.ShotRates(1, 1, slot); }},
      {"high real shot rate", [](GameState& s, int slot) { s.ShotRates(1, 1, slot) = 15; }},
      {"real shot rate in the bands", [](GameState& s, int slot) { s.ShotRates(1, 1, slot) = 9; }},
      {"an early season", [](GameState& s, int slot) { s.SidePlayers(1, slot).Year = 1960; }},
      {"a season in the years' band", [](GameState& s, int slot) { s.SidePlayers(1, slot).Year = 1975; }},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string id = std::to_string(n++);
    CoachGame kept("tags-kept-" + id, 5), fresh("tags-fresh-" + id, 5), plain("tags-plain-" + id, 5);
    for (CoachGame* g : {&kept, &fresh, &plain}) g->PutLinesOnIce();
    // The kept game weighs its skaters first, then the figure changes under a mark.
    BuildList(kept);
    ChangeAttack(*kept.state, c.change);
    kept.state->WatchRoster(1);
    ChangeAttack(*fresh.state, c.change);
    bool moved = false;
    for (int round = 0; round < 40; ++round) {
      fresh.random = kept.random;
      plain.random = kept.random;
      const Outcome keptOutcome = BuildList(kept);
      ASSERT_EQ(keptOutcome, BuildList(fresh)) << c.what << ", round " << round;
      moved = moved || !(keptOutcome == BuildList(plain));
    }
    EXPECT_TRUE(moved) << c.what << ": the change should move some tag or draw";
  }
}

// A run of the generator draws the tags a scripted generator draws from the
// same values, which takes every value as drawn: the run's short ways (a
// spread worked out from the draws' bits, the spreads of a weight high enough
// to tag 3 passed over) change no tag and no draw.
TEST(ShotTags, ARunDrawsTheTagsOfTheScriptedGenerator) {
  struct Case {
    const char* what;
    int defenders;      // skaters of side 2; side 1 has five
    double shotRate;    // the attackers' rates, 0 for the fixture's own:
    double assistRate;  // strong ones often reach the top tag, middling ones
                        // end near it, where the spreads decide
  };
  const Case cases[] = {
      {"even strength", 5, 0, 0},
      {"two skaters more", 3, 0, 0},
      {"strong shooters", 5, 15, 6},
      {"strong shooters, two skaters more", 3, 15, 6},
      {"middling shooters", 5, 10, 3},
      {"middling shooters, one skater more", 4, 8, 2},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string id = std::to_string(n++);
    CoachGame run("tags-run-" + id, 7), scripted("tags-scripted-" + id, 7);
    for (CoachGame* g : {&run, &scripted}) {
      g->PutLinesOnIce();
      if (c.shotRate > 0) {
        ChangeAttack(*g->state, [&c](GameState& s, int slot) {
          s.ShotRates(1, 1, slot) = c.shotRate;
          s.AssistRates(1, 1, slot) = c.assistRate;
        });
        g->state->WatchRoster(1);
      }
    }
    bool top = false;
    // A weight that only two spreads adding up below -1 take off the top tag
    // is rare (one entry in some hundreds of rounds): a round is cheap, so many.
    for (int round = 0; round < 1000; ++round) {
      scripted.random = run.random;
      RandomState ahead = run.random;
      for (int i = 0; i < 3000; ++i) scripted.random.ScriptMore(ahead.Rnd());
      const Outcome onRun = BuildList(run, c.defenders);
      ASSERT_EQ(onRun, BuildList(scripted, c.defenders)) << c.what << ", round " << round;
      for (const int tag : onRun.tags) top = top || tag == 3;
      scripted.random.ClearScript();
    }
    if (c.shotRate > 0) {
      EXPECT_TRUE(top) << c.what << ": some skater should tag 3";
    }
  }
}

// The tags read the lost-stick table only while some stick may be lost: with
// none lost, a list drawn with the table skipped is the list drawn reading it,
// and a skater who lost his stick (the last passer, or one at the blue line
// with two skaters more, included) is never left open for a shot.
TEST(ShotTags, ASkaterWithoutHisStickIsNeverOpen) {
  struct Case {
    const char* what;
    int defenders;    // skaters of side 2; side 1 has five
    bool lost;        // every attacker lost his stick
    bool passerLost;  // the winger who passed last lost his
  };
  const Case cases[] = {
      {"no stick lost, even strength", 5, false, false},
      {"no stick lost, two skaters more", 3, false, false},
      {"sticks lost, even strength", 5, true, false},
      {"sticks lost, two skaters more", 3, true, false},
      {"the last passer's stick lost", 5, false, true},
      {"the last passer's stick lost, two skaters more", 3, false, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string id = std::to_string(n++);
    CoachGame skipped("tags-sticks-skipped-" + id, 9), read("tags-sticks-read-" + id, 9);
    for (CoachGame* g : {&skipped, &read}) {
      g->PutLinesOnIce();
      GameState& s = *g->state;
      s.ClearLostSticks();
      if (c.lost) ChangeAttack(s, [](GameState& t, int slot) { t.LoseStick(1, slot); });
      if (c.passerLost) s.LoseStick(1, s.OnIce(1, 1));
    }
    read.state->SticksMayBeLost = true;
    for (int round = 0; round < 200; ++round) {
      for (CoachGame* g : {&skipped, &read}) g->state->AssistSlot1 = c.passerLost ? g->state->OnIce(1, 1) : 0;
      read.random = skipped.random;
      const Outcome outcome = BuildList(skipped, c.defenders);
      ASSERT_EQ(outcome, BuildList(read, c.defenders)) << c.what << ", round " << round;
      for (int entry = 1; entry <= 5; ++entry) {
        const bool without = c.lost || (c.passerLost && entry == 1);
        if (without) {
          EXPECT_EQ(outcome.tags[static_cast<std::size_t>(entry)], 0) << c.what << ", entry " << entry;
        }
      }
    }
  }
}

// Most tags are only worked out when first read. Whatever moves between the
// drawing and the reading (the play goes on: the shooter and assist searches
// cap rates, skaters move, lines change, figures change under a mark), the
// tags read are those of the play they were drawn for, and reading them draws
// nothing.
TEST(ShotTags, ATagReadLaterIsTheTagDrawn) {
  struct Case {
    const char* what;
    int defenders;  // skaters of side 2; side 1 has five
    void (*between)(Game& game);
  };
  const Case cases[] = {
      {"the shooter and assist searches, rates above their cap",
       5,
       [](Game& game) {
         FindShooter(game);
         FindAssists(game);
       }},
      {"every attacker moved to the blue line",
       5,
       [](Game& game) {
         for (int entry = 1; entry <= 5; ++entry) game.State.SetPlayPosition(entry) = 5;
       }},
      {"another attack on the ice",
       5,
       [](Game& game) {
         for (int entry = 1; entry <= 5; ++entry) game.State.OnIce(1, entry) += 5;
       }},
      {"another defence on the ice, one skater short",
       4,
       [](Game& game) {
         for (int entry = 1; entry <= 4; ++entry) game.State.OnIce(2, entry) += 5;
       }},
      {"the defence's and the attack's figures changed under a mark",
       5,
       [](Game& game) {
         GameState& s = game.State;
         for (int entry = 1; entry <= 5; ++entry) {
           s.SidePlayers(2, s.OnIce(2, entry)).Defense = 99 - s.SidePlayers(2, s.OnIce(2, entry)).Defense;
           s.ShotRates(1, 1, s.OnIce(1, entry)) = 12;
           s.SidePlayers(1, s.OnIce(1, entry)).Stats(1).PPG += 10;
         }
         s.WatchRoster(1);
         s.WatchRoster(2);
       }},
      {"two skaters more", 5, [](Game& game) { game.State.Skaters(2) = 3; }},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string id = std::to_string(n++);
    CoachGame now("tags-now-" + id, 11), later("tags-later-" + id, 11);
    for (CoachGame* g : {&now, &later}) {
      g->PutLinesOnIce();
      // Rates the assist search caps, so that it moves what a tag reads.
      ChangeAttack(*g->state, [](GameState& s, int slot) { s.AssistRates(1, 1, slot) = 9; });
      g->state->WatchRoster(1);
    }
    // Each round draws another play from the same state.
    const auto start = std::make_unique<GameState>(*now.state);
    bool left = false;
    for (int round = 0; round < 60; ++round) {
      later.random = now.random;
      for (CoachGame* g : {&now, &later}) {
        *g->state = *start;
        PutZonePlay(*g->state, c.defenders);
        g->state->AssistSlot1 = 0;
        BuildPlayCallList(g->game);
      }
      left = left || later.state->ShotTagsDrawn.Pending != 0;
      Outcome read;
      for (int entry = 1; entry <= 6; ++entry) read.tags[static_cast<std::size_t>(entry)] = now.state->ShotTag(entry);
      c.between(now.game);
      read.draws = now.random.Draws();
      c.between(later.game);
      Outcome readLater;
      for (int entry = 1; entry <= 6; ++entry)
        readLater.tags[static_cast<std::size_t>(entry)] = later.state->ShotTag(entry);
      readLater.draws = later.random.Draws();
      ASSERT_EQ(read, readLater) << c.what << ", round " << round;
    }
    EXPECT_TRUE(left) << c.what << ": some tag should be left to work out";
  }
}

// The draws below which a rate test passes, searched for by halves over every
// draw's bits: the reference for the bounds the tags keep, which are walked to
// from where the test's line crosses the draws.
template <class Test>
std::uint32_t BitsPassingByHalves(Test test) {
  std::uint32_t low = 0, high = std::uint32_t{1} << 24;
  while (low < high) {
    const std::uint32_t mid = low + (high - low) / 2;
    if (test(static_cast<double>(mid) / 16777216.0)) low = mid + 1;
    else high = mid;
  }
  return low;
}

// Over seeded rates across and beyond both tests' bands, and at and next to
// each band's ends, where the line's rounding decides the draw the bound
// falls on: the same bounds as the search by halves.
TEST(ShotTags, RateBoundsAreTheBoundsSearchedByHalves) {
  std::vector<double> rates = {0,  -3, 6.999, 7, 8, 9.5, 12, 13, 1e9, -1e9, std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
  for (const double edge : {7.0, 8.0, 12.0}) {
    double below = edge, above = edge;
    for (int k = 0; k < 4; ++k) {
      below = std::nextafter(below, 0.0);
      above = std::nextafter(above, 100.0);
      rates.push_back(below);
      rates.push_back(above);
    }
  }
  RandomState seeded(2024);
  for (int k = 0; k < 20000; ++k) rates.push_back(6 + 7 * seeded.Rnd() + seeded.Rnd() * 1e-7);
  // Rates that lie on a draw's line exactly.
  for (int k = 0; k < 2000; ++k) {
    const double r = static_cast<double>(RandomInt(seeded, 1 << 24) - 1) / 16777216.0;
    rates.push_back(7 + 5 * r);
    rates.push_back(8 + 4 * r);
  }
  for (const double rate : rates) {
    ASSERT_EQ(ShotRateAboveBits(rate), BitsPassingByHalves([&](double r) { return rate > 7 + 5 * r; })) << rate;
    ASSERT_EQ(PointShotRateBits(rate), BitsPassingByHalves([&](double r) { return rate >= 8 + 4 * r; })) << rate;
  }
}

#ifdef KVX_CHECK_WATCHES
// A skater's figure changed without marking the roster stops the checking
// build's next play instead of leaving stale tags in play.
TEST(ShotTagsDeathTest, AFigureChangedWithoutAMarkIsCaught) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        CoachGame g("tags-stale", 5);
        g.PutLinesOnIce();
        BuildList(g);
        ChangeAttack(*g.state, [](GameState& s, int slot) { s.SidePlayers(1, slot).ShotTendency = 4; });
        BuildList(g);
      },
      "shot tags: .* changed without WatchRoster");
}
#endif

}  // namespace
}  // namespace kvx::test
