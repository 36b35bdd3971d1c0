// A game state renewed in place after a game plays the next game exactly as a
// state made new for it: nothing of the earlier game, and no stray byte of the
// memory it was built in, reaches the next game.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "coaching/Autofill.h"
#include "coaching/CoachingServices.h"
#include "engine/Game.h"
#include "engine/GamePreparation.h"
#include "fixtures/GameRules.h"
#include "fixtures/LeagueFixture.h"
#include "league/HistoricalTables.h"
#include "league/LoadTeam.h"
#include "league/TeamStore.h"

namespace kvx::test {
namespace {

// One league on which games follow one another, each loading both teams into
// the state it is given, as the instant-game loop does.
class League {
 public:
  explicit League(const std::string& name) : fixture_(name) {
    test::UseCommonGameRules(fixture_);
  }

  // Plays one game in `state` and returns what it produced: every play-log line,
  // each side's counters and every player's ice time and short name.
  // `prepared` looks at the state once the game is prepared, before its first play.
  std::vector<std::string> Play(GameState& state, std::uint64_t seed,
                                const std::function<void(const GameState&)>& prepared = {}) {
    RandomState random(seed);
    state.GameInProgress = "Y";
    for (int side = 1; side <= 2; ++side) {
      state.Side = side;
      state.TeamNo = side;
      LoadTeam(fixture_.Files(), fixture_.League(), state, random, tables_, loadServices_);
      state.SideCoach(side) = "C";
      state.ChosenCoach(side) = "C";
    }
    Game game{state, fixture_.League(), random, fixture_.Files(), setup_, display_, services_};
    PrepareGame(game);
    if (prepared) prepared(state);
    StartGameFromCenterIce(game);
    std::vector<std::string> out;
    for (int i = 1; i <= state.PlayLogCount; ++i) out.push_back(state.PlayLog(i).Text.Text());
    for (int side = 1; side <= 2; ++side) {
      std::string figures;
      for (const int value : {state.Score(side), state.Shots(side), state.PenaltyMinutes(side), state.FaceoffWins(side),
                              state.TeamHits(side), state.PowerPlays(side)}) {
        figures += std::to_string(value) + ",";
      }
      for (int slot = 1; slot <= kRosterSlots; ++slot) {
        figures += std::to_string(state.TimeOnIce(side, slot)) + state.PlayerNames(side, slot) + ",";
      }
      out.push_back(figures);
    }
    out.push_back("draws " + std::to_string(random.Draws()) + " plays " + std::to_string(state.PlaysStarted));
    return out;
  }

 private:
  LeagueFixture fixture_;
  HistoricalTables tables_;
  CoachingTeamLoadServices loadServices_;
  CoachingServices services_;
  HeadlessDisplay display_;
  SetupRecord setup_;
};

constexpr std::uint64_t kEarlierSeed = 9;
constexpr std::uint64_t kSeed = 5;

// The reference: after the earlier game, the next one in a state made new.
std::vector<std::string> InNewState(const std::string& name) {
  League league(name);
  league.Play(*NewGameState(), kEarlierSeed);
  return league.Play(*NewGameState(), kSeed);
}

TEST(RenewedGameState, PlaysTheNextGameAsANewState) {
  const std::vector<std::string> expected = InNewState("renewed_reference");
  ASSERT_GT(expected.size(), 100u);

  League league("renewed_after_game");
  auto state = NewGameState();
  const std::vector<std::string> earlier = league.Play(*state, kEarlierSeed);
  ASSERT_NE(earlier, expected);
  RenewGameState(*state);
  EXPECT_EQ(league.Play(*state, kSeed), expected);
}

// The program keeps one state from game to game without renewing it: the
// preparation of the next game forgets which players' shifts the earlier game
// had counted, or a player on the ice at its end would not have his first
// shift of the next game counted.
TEST(RenewedGameState, KeptStateCountsNoShiftOfTheEarlierGame) {
  League league("kept_state_shifts");
  auto state = NewGameState();
  league.Play(*state, kEarlierSeed);
  int counted = 0;
  for (int side = 1; side <= 2; ++side)
    for (int slot = 0; slot <= kRosterSlots; ++slot) counted += state->ShiftCounted(side, slot) != 0;
  ASSERT_GT(counted, 0) << "the earlier game should end with shifts counted";
  league.Play(*state, kSeed, [](const GameState& s) {
    for (int side = 1; side <= 2; ++side)
      for (int slot = 0; slot <= kRosterSlots; ++slot) EXPECT_EQ(s.ShiftCounted(side, slot), 0) << side << " " << slot;
  });
}

// The text buffers a renewed state takes over from the game before it (to spare
// the next game growing them again) hold nothing of that game: every one reads
// as a new state's. Each is filled first with a text too long to sit inside the
// string itself, as a game's lines are, so every buffer is one the renewal keeps.
TEST(RenewedGameState, KeepsNoTextOfTheEarlierGame) {
  const auto all = [](auto& table) {
    std::vector<std::string*> texts;
    for (std::string& text : table) texts.push_back(&text);
    return texts;
  };
  const auto one = [](std::string& text) { return std::vector<std::string*>{&text}; };
  struct Texts {
    const char* name;
    std::function<std::vector<std::string*>(GameState&)> of;
  };
  const std::vector<Texts> texts = {
      {"PbpLines", [&](GameState& s) { return all(s.PbpLines); }},
      {"PbpWords", [&](GameState& s) { return all(s.PbpWords); }},
      {"PbpExtraText", [&](GameState& s) { return all(s.PbpExtraText); }},
      {"PbpNote", [&](GameState& s) { return all(s.PbpNote); }},
      {"ShotPath", [&](GameState& s) { return all(s.ShotPath); }},
      {"SummaryLines", [&](GameState& s) { return all(s.SummaryLines); }},
      {"ScoringSummary", [&](GameState& s) { return all(s.ScoringSummary); }},
      {"PenaltySummary", [&](GameState& s) { return all(s.PenaltySummary); }},
      {"ShootoutNames", [&](GameState& s) { return all(s.ShootoutNames); }},
      {"DescriptionText", [&](GameState& s) { return one(s.DescriptionText); }},
      {"TempText", [&](GameState& s) { return one(s.TempText); }},
      {"LastPbpLineText", [&](GameState& s) { return one(s.LastPbpLineText); }},
      {"PeriodSummary", [&](GameState& s) { return one(s.PeriodSummary); }},
      {"WithPuckText", [&](GameState& s) { return one(s.WithPuckText); }},
      {"GoalieSavesText", [&](GameState& s) { return one(s.GoalieSavesText); }},
      {"CurrentPlayState", [&](GameState& s) { return one(s.CurrentPlayState.EmptiedBuffer()); }},
  };
  League league("renewed_texts");
  auto state = NewGameState();
  league.Play(*state, kEarlierSeed);
  for (const Texts& t : texts)
    for (std::string* text : t.of(*state)) *text = "a line of the earlier game, longer than a short text";
  RenewGameState(*state);
  const auto fresh = NewGameState();
  for (const Texts& t : texts) {
    const std::vector<std::string*> renewed = t.of(*state), made = t.of(*fresh);
    ASSERT_EQ(renewed.size(), made.size());
    for (std::size_t k = 0; k < renewed.size(); ++k) EXPECT_EQ(*renewed[k], *made[k]) << t.name << " " << k;
  }
  // The renewed state plays as a new one with the buffers it took over.
  EXPECT_EQ(league.Play(*state, kSeed), InNewState("renewed_texts_reference"));
}

// RenewGameState builds the new state by default-initialisation, which relies on
// every member having its own initial value: a state built so over memory full
// of stray bytes plays as a new one.
TEST(RenewedGameState, OwesNothingToTheMemoryItIsBuiltIn) {
  const std::vector<std::string> expected = InNewState("renewed_reference_stray");

  League league("renewed_over_stray_bytes");
  league.Play(*NewGameState(), kEarlierSeed);
  struct Free {
    void operator()(GameState* s) const {
      std::destroy_at(s);
      ::operator delete(static_cast<void*>(s), std::align_val_t{alignof(GameState)});
    }
  };
  void* memory = ::operator new(sizeof(GameState), std::align_val_t{alignof(GameState)});
  std::memset(memory, 0xA5, sizeof(GameState));
  const std::unique_ptr<GameState, Free> state(::new (memory) GameState);
  EXPECT_EQ(league.Play(*state, kSeed), expected);
}

}  // namespace
}  // namespace kvx::test

namespace kvx::test {
namespace {

// Every player record of a side table starts as a blank record (blank texts,
// zero figures), however the state holding it is made: built new, built over
// memory full of stray bytes, or renewed after a game that filled both rosters.
TEST(RenewedGameState, EveryPlayerRecordStartsBlank) {
  const PlayerRecord blank{};
  ASSERT_EQ(blank.LastName.View(), "");
  ASSERT_EQ(std::string(blank.LastName.bytes.begin(), blank.LastName.bytes.end()), std::string(15, ' '));
  ASSERT_EQ(blank.Team, 0);

  struct Free {
    void operator()(GameState* s) const {
      std::destroy_at(s);
      ::operator delete(static_cast<void*>(s), std::align_val_t{alignof(GameState)});
    }
  };
  struct Case {
    const char* name;
    std::function<std::unique_ptr<GameState, Free>()> make;
  };
  const auto over = [](int byte) {
    void* memory = ::operator new(sizeof(GameState), std::align_val_t{alignof(GameState)});
    std::memset(memory, byte, sizeof(GameState));
    return std::unique_ptr<GameState, Free>(::new (memory) GameState);
  };
  const std::vector<Case> cases = {
      {"over zero bytes", [&] { return over(0); }},
      {"over stray bytes", [&] { return over(0xA5); }},
      {"renewed after a game",
       [&] {
         auto state = over(0x5A);
         League("blank_records_after_game").Play(*state, kSeed);
         EXPECT_NE(state->SidePlayers(1, 1), PlayerRecord{});  // the game filled the rosters
         RenewGameState(*state);
         return state;
       }},
  };
  for (const Case& c : cases) {
    const auto state = c.make();
    for (int side = 0; side <= 2; ++side)
      for (int slot = 0; slot <= kRosterSlots; ++slot)
        ASSERT_EQ(state->SidePlayers(side, slot), blank) << c.name << ": side " << side << " slot " << slot;
  }
  // A side table on its own, as the loads that need no game make it.
  const auto sides = std::make_unique<GameSides>();
  for (const PlayerRecord& p : sides->SidePlayers) EXPECT_EQ(p, blank);
}

}  // namespace
}  // namespace kvx::test

namespace kvx::test {
namespace {

struct FreeState {
  void operator()(GameState* s) const {
    std::destroy_at(s);
    ::operator delete(static_cast<void*>(s), std::align_val_t{alignof(GameState)});
  }
};
using PlacedState = std::unique_ptr<GameState, FreeState>;

// A state built as RenewGameState builds one (each member its own initial value,
// nothing else written) over memory full of `byte`.
PlacedState BuiltOver(int byte) {
  void* memory = ::operator new(sizeof(GameState), std::align_val_t{alignof(GameState)});
  std::memset(memory, byte, sizeof(GameState));
  return PlacedState(::new (memory) GameState);
}

const unsigned char* BytesOf(const void* object) { return static_cast<const unsigned char*>(object); }

// The texts whose buffers a renewal takes over, in the order it takes them: the
// first 256 of them that hold their characters outside themselves.
std::vector<std::string*> TextsWithRoom(GameState& s) {
  std::vector<std::string*> texts;
  for (auto* table : {&s.PbpLines, &s.PbpWords, &s.PbpExtraText, &s.PbpNote, &s.ShotPath})
    for (std::string& text : *table) texts.push_back(&text);
  for (std::string& text : s.SummaryLines) texts.push_back(&text);
  for (std::string& text : s.ScoringSummary) texts.push_back(&text);
  for (std::string& text : s.PenaltySummary) texts.push_back(&text);
  for (std::string& text : s.ShootoutNames) texts.push_back(&text);
  for (std::string* text : {&s.DescriptionText, &s.TempText, &s.LastPbpLineText, &s.PeriodSummary, &s.WithPuckText,
                            &s.GoalieSavesText, &s.SpeechText, &s.CurrentPlayState.EmptiedBuffer(), &s.ResumeState,
                            &s.LastFaceoffState, &s.FaceoffState, &s.CurrentRebound, &s.ReboundZone,
                            &s.SaveFollowUp, &s.LineChangeMark, &s.DefendersBackText})
    texts.push_back(text);
  return texts;
}
constexpr std::size_t kTextsKept = 256;

bool HeldInItself(const std::string& text) {
  const auto* at = reinterpret_cast<const unsigned char*>(text.data());
  return at >= BytesOf(&text) && at < BytesOf(&text) + sizeof text;
}

// A renewal leaves a state that played a game as a new state with the played
// game's text buffers. Every byte of the renewed state is compared with a new
// one's, but for the bytes no member's initial value writes (the unused entries
// of the kept results, the gaps between members) and the places of texts and
// tables in memory: a new state's text that holds its characters in itself does
// so once renewed too, but for the texts that take a buffer over, each from the
// very member it held it in, emptied; the tables with their elements on the heap
// are compared one by one. Every side record is written over before the renewal,
// so that no record or part of one is blank unless the renewal makes it so, and
// each renewed one has the bytes of a value-initialised record.
TEST(RenewedGameState, EveryByteAsANewStateWithTheKeptRoom) {
  auto renewed = NewGameState();
  League("renewed_bytes").Play(*renewed, kEarlierSeed);
  for (PlayerRecord& p : renewed->SidePlayers.items) std::memset(static_cast<void*>(&p), 0x5A, sizeof p);
  struct Room {
    std::size_t at;  // the text's offset in the state
    const char* data;
    std::size_t capacity;
  };
  std::vector<Room> rooms;
  for (std::string* text : TextsWithRoom(*renewed))
    if (!HeldInItself(*text) && rooms.size() < kTextsKept)
      rooms.push_back({static_cast<std::size_t>(BytesOf(text) - BytesOf(renewed.get())), text->data(), text->capacity()});
  ASSERT_GT(rooms.size(), 100u) << "the earlier game should grow many text buffers";
  RenewGameState(*renewed);

  // New states over zero bytes and over other bytes differ in the bytes written
  // by no initial value, and in the places of texts and tables (whole words),
  // which two new states over zero bytes alone differ in.
  const PlacedState fresh = BuiltOver(0), overOnes = BuiltOver(0xFF), elsewhere = BuiltOver(0);
  const unsigned char* f = BytesOf(fresh.get());
  const unsigned char* o = BytesOf(overOnes.get());
  const unsigned char* e = BytesOf(elsewhere.get());
  const unsigned char* r = BytesOf(renewed.get());
  static_assert(sizeof(GameState) % 8 == 0 && sizeof(std::string) % 8 == 0);
  std::vector<bool> givenRoom(sizeof(GameState) / 8);
  for (const Room& room : rooms) givenRoom[room.at / 8] = true;
  std::size_t places = 0, compared = 0, differing = 0;
  std::string where;
  for (std::size_t word = 0; word < sizeof(GameState); word += 8) {
    if (givenRoom[word / 8]) {
      word += sizeof(std::string) - 8;  // looked at below
      continue;
    }
    if (std::memcmp(f + word, e + word, 8) != 0) {
      ++places;
      // A place that points into the bytes it starts is a text held in itself.
      std::uintptr_t place = 0, renewedPlace = 0;
      std::memcpy(&place, f + word, 8);
      std::memcpy(&renewedPlace, r + word, 8);
      const std::uintptr_t into = place - reinterpret_cast<std::uintptr_t>(f + word);
      if (into < sizeof(std::string)) {
        EXPECT_EQ(renewedPlace - reinterpret_cast<std::uintptr_t>(r + word), into) << "the text at offset " << word;
      }
      continue;
    }
    for (std::size_t k = word; k < word + 8; ++k) {
      if (f[k] != o[k]) continue;
      ++compared;
      if (r[k] != f[k] && ++differing <= 10) where += " " + std::to_string(k);
    }
  }
  EXPECT_EQ(differing, 0u) << "bytes at offsets" << where;
  // The bytes left out are the kept results' unused entries and the places.
  EXPECT_GT(compared, sizeof(GameState) / 3);
  EXPECT_LT(places, sizeof(GameState) / 8 / 30);

  for (const Room& room : rooms) {
    const auto& text = *reinterpret_cast<const std::string*>(r + room.at);
    EXPECT_TRUE(text.empty()) << room.at;
    EXPECT_EQ(static_cast<const void*>(text.data()), static_cast<const void*>(room.data)) << room.at;
    EXPECT_EQ(text.capacity(), room.capacity) << room.at;
  }
  EXPECT_TRUE(std::ranges::equal(renewed->ForwardUnitsStore.View(), fresh->ForwardUnitsStore.View()));
  EXPECT_TRUE(std::ranges::equal(renewed->DefenseUnitsStore.View(), fresh->DefenseUnitsStore.View()));
  EXPECT_TRUE(std::ranges::equal(renewed->LineSlotsStore.View(), fresh->LineSlotsStore.View()));
  EXPECT_TRUE(std::ranges::equal(renewed->PairSlotsStore.View(), fresh->PairSlotsStore.View()));
  EXPECT_EQ(renewed->ReplayLines, fresh->ReplayLines);
  EXPECT_EQ(renewed->ReplayLineTable, fresh->ReplayLineTable);

  // Each renewed record is compared with a value-initialised one member by member:
  // a value-initialised record's gaps between members are written by no initial
  // value (clang builds one without zeroing them), so only its members' bytes mean
  // anything. A differing record names its fields, read through its table.
  const PlayerRecord blank{};
  const auto& layout = PlayerRecord::Layout();
  const std::vector<std::uint8_t> blankImage = layout.Encode(blank);
  for (const PlayerRecord& p : renewed->SidePlayers.items) {
    if (p == blank) continue;
    const std::vector<std::uint8_t> image = layout.Encode(p);
    std::string fields;
    int differingFields = 0;
    for (const auto& field : layout.Fields())
      if (!std::equal(image.begin() + field.offset, image.begin() + field.offset + field.width,
                      blankImage.begin() + field.offset) &&
          ++differingFields <= 8)
        fields += std::string(" ") + field.name;
    ADD_FAILURE() << "side record " << (&p - renewed->SidePlayers.items.data()) << " differs in " << differingFields
                  << " fields:" << fields;
    break;
  }
}

}  // namespace
}  // namespace kvx::test
