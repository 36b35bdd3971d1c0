// The state and call codes must tell every text exactly what the text tests
// they stand in for tell: a code the weighing reads wrongly changes the game.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/PlayCall.h"
#include "engine/PlayCodes.h"
#include "engine/PlayResult.h"
#include "engine/PlayRush.h"
#include "engine/PlayState.h"
#include "engine/PlayStates.h"
#include "engine/WriterHelpers.h"

namespace kvx {
namespace {

using play::CallCode;
using play::StateCode;

TEST(PlayCodes, StatesAgreeWithTheTextTests) {
  struct Case {
    std::string_view text;
    StateCode code;
  };
  const Case cases[] = {
      {play::kRush, StateCode::Rush},
      {play::kDefenseZone, StateCode::DefenseZone},
      {play::kNeutralZone, StateCode::NeutralZone},
      {play::kOffenseZone, StateCode::OffenseZone},
      {play::kOffenseShooter, StateCode::OffenseShooter},
      {play::kOffense, StateCode::Offense},
      {"OFFENSE-ZONX", StateCode::Offense},      // the zone's length, not the zone
      {"OFFENSE-SHOOTEX", StateCode::Offense},   // the shooter's length, not the shooter
      {play::kFaceoffCenter1, StateCode::Faceoff},
      {"FACEOFF-DEFENSE-2-1", StateCode::Faceoff},
      {"FACEOFF", StateCode::Faceoff},
      {play::kDefenseZoneRetreat, StateCode::Other},
      {play::kNeutralZoneRetreat, StateCode::Other},
      {play::kPenaltyShot, StateCode::Other},   // twelve letters, no zone
      {"RUSX", StateCode::Other},
      {"rush", StateCode::Other},
      {"offense-zone", StateCode::Other},
      {"FACEOF", StateCode::Other},
      {"", StateCode::Other},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    const StateCode code = play::StateCodeOf(c.text);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(play::IsOffense(code), play::IsOffenseState(c.text));
    EXPECT_EQ(code == StateCode::Faceoff, play::IsFaceoffState(c.text));
    EXPECT_EQ(play::IsAttacking(code),
              c.text == play::kOffenseZone || c.text == play::kOffenseShooter || c.text == play::kRush);
  }
}

// A whole string's loose-puck test, read in words, and a kept result's test,
// read from its number, tell every result what the text test tells it: every
// result code, and texts that are none around the two and five letters read.
TEST(PlayCodes, LoosePuckTestOfAStringAgreesWithTheTextTest) {
  const std::string_view texts[] = {
      play::kTurnover, play::kTurnoverDefense, play::kTurnoverNeutral, play::kTurnoverRush, play::kTurnoverClear,
      play::kResultClear, play::kClearGoal, play::kClearSave, play::kGoal, play::kSave, play::kMiss,
      play::kBlock, play::kPenalty, play::kNoPlay, play::kIcing, play::kNone, play::kResultOffenseZone,
      play::kResultOffenseShooter, play::kResultPass, play::kResultRetreat, play::kMoveUp, play::kOffsides,
      play::kResultPenaltyShot, play::kDelay, play::kPuckFrozen, play::kNoShot, play::kHold, play::kEnd,
      play::kShootoutGoal, play::kShootoutMiss, play::kInjury, "", "T", "TO", "OT", "TOX", "CLEAR", "LEAR",
      "XCLEAR", "CLEARX", "CLEAr", "TO-CLEAR-AND-LONG-ENOUGH-FOR-THE-HEAP", "A-RESULT-ON-THE-HEAP-CLEAR",
  };
  for (const std::string_view text : texts) {
    SCOPED_TRACE(std::string(text));
    const std::string whole(text);
    EXPECT_EQ(play::IsLoosePuckResult(whole), play::IsLoosePuckResult(text));
    PlayResultText kept;
    kept.assign(text);
    EXPECT_EQ(writer::LeavesPuckLoose(kept), play::IsLoosePuckResult(text));
  }
  EXPECT_TRUE(play::IsLoosePuckResult(std::string("TO-CLEAR")));
  EXPECT_FALSE(play::IsLoosePuckResult(std::string("CLEAR-GOAL")));
}

TEST(PlayCodes, CallsAgreeWithTheirTexts) {
  struct Case {
    std::string_view text;
    CallCode code;
  };
  const Case cases[] = {
      {play::kBalanced, CallCode::Balanced},   {play::kSafe, CallCode::Safe},
      {play::kAggressive, CallCode::Aggressive}, {play::kSkatePass, CallCode::SkatePass},
      {play::kDumpChase, CallCode::DumpChase}, {play::kClear, CallCode::Clear},
      {play::kShoot, CallCode::Shoot},         {play::kPass, CallCode::Pass},
      {play::kPassSafe, CallCode::PassSafe},   {play::kPenetrate, CallCode::Penetrate},
      {play::kRetreat, CallCode::Retreat},     {play::kPlayShoot, CallCode::PlayShoot},
      {play::kPlayTo, CallCode::PlayTo},       {play::kRushCall, CallCode::Rush},
      // Calls no weighing tests, near misses of each length, other cases.
      {play::kAdvance, CallCode::Other},       {play::kEndPeriod, CallCode::Other},
      {play::kDrawForward, CallCode::Other},   {"PASX", CallCode::Other},
      {"SHOOX", CallCode::Other},              {"PLAY-TX", CallCode::Other},
      {"BALANCEX", CallCode::Other},           {"PASS-SAFX", CallCode::Other},
      {"PLAY-SHOOX", CallCode::Other},         {"pass", CallCode::Other},
      {"", CallCode::Other},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(play::CallCodeOf(c.text), c.code);
  }
}

// What a clear after a play reads of its result: whether that result left the
// puck loose (a clear of any kind but a goal or save from one, any turnover).
TEST(PlayCodes, LoosePuckResults) {
  struct Case {
    std::string_view result;
    bool loose;
  };
  const Case cases[] = {
      {play::kResultClear, true},      {play::kTurnoverClear, true},   {play::kTurnover, true},
      {play::kTurnoverRush, true},     {play::kTurnoverDefense, true}, {play::kTurnoverNeutral, true},
      {"X-CLEAR", true},               {play::kClearGoal, false},      {play::kClearSave, false},
      {play::kSave, false},            {play::kGoal, false},           {play::kOffsides, false},
      {play::kResultOffenseZone, false}, {"LEAR", false},              {"T", false},
      {"STO", false},                  {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.result));
    EXPECT_EQ(play::IsLoosePuckResult(c.result), c.loose);
  }
}

// A result text keeps its number beside it; every test of it against a code,
// a list of codes or another text must tell what the text itself tells, after
// every way of setting it.
template <const std::string_view& Code>
void ExpectCodeTestAgrees(const PlayResultText& r, std::string_view text) {
  EXPECT_EQ(writer::Is(r, Code), text == Code) << Code;
  EXPECT_EQ(r == Code, text == Code) << Code;
}
template <const std::string_view&... Codes>
void ExpectResultTestsAgree(const PlayResultText& r, std::string_view text) {
  EXPECT_EQ(r.Code(), ResultOf(text));
  (ExpectCodeTestAgrees<Codes>(r, text), ...);
  EXPECT_EQ(writer::IsOneOf(r, Codes...), ((text == Codes) || ...));
}
void ExpectAllResultTestsAgree(const PlayResultText& r, std::string_view text) {
  using namespace play;
  EXPECT_EQ(r.Text(), text);
  ExpectResultTestsAgree<kNone, kResultOffenseZone, kResultOffenseShooter, kResultPass, kResultRetreat, kMoveUp,
                         kGoal, kSave, kMiss, kBlock, kResultClear, kOffsides, kIcing, kTurnover, kTurnoverDefense,
                         kTurnoverNeutral, kTurnoverRush, kTurnoverClear, kPenalty, kResultPenaltyShot, kDelay,
                         kPuckFrozen, kClearGoal, kClearSave, kNoShot, kNoPlay, kHold, kEnd, kShootoutGoal,
                         kShootoutMiss, kInjury>(r, text);
  // Lists that hold a text that is no result code are tested by the text.
  ExpectResultTestsAgree<kGoal, kShootoutSave>(r, text);
  ExpectResultTestsAgree<kFreeze, kReboundShot, kTurnover>(r, text);
}

TEST(PlayCodes, KeptResultNumberFollowsItsText) {
  const std::string_view texts[] = {
      play::kGoal,         play::kSave,  play::kTurnover, play::kTurnoverRush, play::kResultOffenseShooter,
      play::kShootoutMiss, play::kEnd,   play::kInjury,   play::kResultPenaltyShot,
      "",                  "GOALS",      "goal",          "TO-",               "DUMP",
      play::kFreeze,       "OFFENSE-SHOOTER-AND-MORE",
  };
  for (const std::string_view text : texts) {
    SCOPED_TRACE(std::string(text));
    PlayResultText r;
    r.assign(play::kPuckFrozen);
    r.assign(text);
    ExpectAllResultTestsAgree(r, text);
    PlayResultText fromString;
    fromString = std::string(text);
    ExpectAllResultTestsAgree(fromString, text);
    PlayResultText copy;
    copy.assign(play::kMoveUp);
    copy.assign(r);
    ExpectAllResultTestsAgree(copy, text);
    // A code written in the source, set over the text.
    r.assign(play::kClearSave);
    ExpectAllResultTestsAgree(r, play::kClearSave);
    r = "TO-CLEAR";
    ExpectAllResultTestsAgree(r, play::kTurnoverClear);
    r.clear();
    ExpectAllResultTestsAgree(r, "");
  }
}

// A state text keeps its number beside it; every test of it against a code, a
// list of codes or a prefix must tell what the text itself tells, after every
// way of setting it, faceoff states built from parts and stepped included.
template <const std::string_view& Code>
void ExpectStateCodeTestAgrees(const PlayStateText& st, std::string_view text) {
  EXPECT_EQ(writer::Is(st, Code), text == Code) << Code;
  EXPECT_EQ(st == Code, text == Code) << Code;
}
template <const std::string_view&... Codes>
void ExpectStateTestsAgree(const PlayStateText& st, std::string_view text) {
  (ExpectStateCodeTestAgrees<Codes>(st, text), ...);
  EXPECT_EQ(writer::IsOneOf(st, Codes...), ((text == Codes) || ...));
}
void ExpectAllStateTestsAgree(const PlayStateText& st, std::string_view text) {
  using namespace play;
  EXPECT_EQ(st.Text(), text);
  EXPECT_EQ(st.Code(), StateOf(text));
  EXPECT_EQ(StateCodeOf(st), StateCodeOf(text));
  EXPECT_EQ(IsFaceoffState(st), IsFaceoffState(text));
  EXPECT_EQ(IsOffenseState(st), IsOffenseState(text));
  EXPECT_EQ(IsDefenseState(st), IsDefenseState(text));
  EXPECT_EQ(IsNeutralState(st), IsNeutralState(text));
  ExpectStateTestsAgree<kOffense, kFaceoffCenter1, kFaceoffCenter2, kFaceoffCenter, kDefenseZone, kNeutralZone,
                        kOffenseZone, kOffenseShooter, kRush, kDefenseZoneRetreat, kNeutralZoneRetreat, kPenaltyShot,
                        kShootout, kContinueBox>(st, text);
  // Lists that hold a text that is no exact code are tested by the text.
  ExpectStateTestsAgree<kDefenseZone, kFaceoffDefensePrefix>(st, text);
}

TEST(PlayCodes, KeptStateNumberFollowsItsText) {
  const std::string_view texts[] = {
      play::kOffense,      play::kFaceoffCenter1, play::kFaceoffCenter2,       play::kFaceoffCenter,
      play::kDefenseZone,  play::kNeutralZone,    play::kOffenseZone,          play::kOffenseShooter,
      play::kRush,         play::kPenaltyShot,    play::kDefenseZoneRetreat,   play::kNeutralZoneRetreat,
      play::kShootout,     play::kContinueBox,    "FACEOFF-DEFENSE-2-1",       "FACEOFF-NEUTRAL-1-2",
      "FACEOFF-OFFENSE-1-1", "FACEOFF",           "OFFENSE-ZONE-X",            "DEFENSE",
      "NEUTRAL-X",         "",                    "RUSHES",                    "rush",
      "OFF",               "SHOOTOUTS",
  };
  for (const std::string_view text : texts) {
    SCOPED_TRACE(std::string(text));
    PlayStateText st;
    st.assign(play::kRush);
    st.assign(text);
    ExpectAllStateTestsAgree(st, text);
    PlayStateText fromString;
    fromString = std::string(text);
    ExpectAllStateTestsAgree(fromString, text);
    PlayStateText copy;
    copy.assign(play::kOffenseShooter);
    copy.assign(st);
    ExpectAllStateTestsAgree(copy, text);
    st.assign(play::kNeutralZone);
    ExpectAllStateTestsAgree(st, play::kNeutralZone);
    st = "DEFENSE-ZONE";
    ExpectAllStateTestsAgree(st, play::kDefenseZone);
    st.clear();
    ExpectAllStateTestsAgree(st, "");
  }
}

TEST(PlayCodes, KeptStateNumberFollowsBuiltAndSteppedFaceoffs) {
  struct Case {
    std::string_view prefix;
    int side, step;
    char newStep;
  };
  const Case cases[] = {
      {play::kFaceoffDefensePrefix, 1, 1, '2'},
      {play::kFaceoffNeutralPrefix, 2, 2, '1'},
      {play::kFaceoffOffensePrefix, 2, 1, '2'},
      {"FACEOFF-CENTER-", 1, 1, '2'},
  };
  for (const Case& c : cases) {
    PlayStateText st;
    st.assign(play::kOffenseZone);
    writer::SetFaceoffState(st, c.prefix, c.side, c.step);
    const std::string built = play::FaceoffState(c.prefix, c.side, c.step);
    SCOPED_TRACE(built);
    ExpectAllStateTestsAgree(st, built);
    std::string stepped = built;
    stepped.back() = c.newStep;
    st.SetLastChar(c.newStep);
    ExpectAllStateTestsAgree(st, stepped);
  }
}

// A rush text keeps its number beside it; every test of it against a code or a
// list of codes must tell what the text itself tells, after every way of
// setting it.
template <const std::string_view& Code>
void ExpectRushCodeTestAgrees(const PlayRushText& rush, std::string_view text) {
  EXPECT_EQ(writer::Is(rush, Code), text == Code) << Code;
  EXPECT_EQ(rush == Code, text == Code) << Code;
}
template <const std::string_view&... Codes>
void ExpectRushTestsAgree(const PlayRushText& rush, std::string_view text) {
  (ExpectRushCodeTestAgrees<Codes>(rush, text), ...);
  EXPECT_EQ(writer::IsOneOf(rush, Codes...), ((text == Codes) || ...));
}
void ExpectAllRushTestsAgree(const PlayRushText& rush, std::string_view text) {
  using namespace play;
  EXPECT_EQ(rush.Text(), text);
  EXPECT_EQ(rush.Code(), RushOf(text));
  ExpectRushTestsAgree<kRushBreakaway, kRush2On1, kRush3On1, kRush3On2, kRush4On1, kRush5On1>(rush, text);
  ExpectRushTestsAgree<kRush2On1, kRush3On1>(rush, text);
}

TEST(PlayCodes, KeptRushNumberFollowsItsText) {
  const std::string_view texts[] = {
      play::kRushBreakaway, play::kRush2On1, play::kRush3On1, play::kRush3On2, play::kRush4On1, play::kRush5On1,
      "",                   "4-2",           "1-1",           "2-10",          "1-",            "2=1",
  };
  for (const std::string_view text : texts) {
    SCOPED_TRACE(std::string(text));
    PlayRushText rush;
    rush.assign(play::kRush3On2);
    rush.assign(text);
    ExpectAllRushTestsAgree(rush, text);
    PlayRushText fromString;
    fromString = std::string(text);
    ExpectAllRushTestsAgree(fromString, text);
    PlayRushText copy;
    copy.assign(play::kRush4On1);
    copy.assign(rush);
    ExpectAllRushTestsAgree(copy, text);
    // A code written in the source, set over the text.
    rush.assign(play::kRushBreakaway);
    ExpectAllRushTestsAgree(rush, play::kRushBreakaway);
    rush = "2-1";
    ExpectAllRushTestsAgree(rush, play::kRush2On1);
    rush.clear();
    ExpectAllRushTestsAgree(rush, "");
  }
}

// A call text keeps its number beside it; every test of it against a code or a
// list of codes, and the weighing's CallCode of it, must tell what the text
// itself tells, after every way of setting it.
template <const std::string_view& Code>
void ExpectCallCodeTestAgrees(const PlayCallText& call, std::string_view text) {
  EXPECT_EQ(writer::Is(call, Code), text == Code) << Code;
  EXPECT_EQ(call == Code, text == Code) << Code;
}
template <const std::string_view&... Codes>
void ExpectCallTestsAgree(const PlayCallText& call, std::string_view text) {
  (ExpectCallCodeTestAgrees<Codes>(call, text), ...);
  EXPECT_EQ(writer::IsOneOf(call, Codes...), ((text == Codes) || ...));
}
inline constexpr std::string_view kNoCall = "SHOOTER";
void ExpectAllCallTestsAgree(const PlayCallText& call, std::string_view text) {
  using namespace play;
  EXPECT_EQ(call.Text(), text);
  EXPECT_EQ(call.Code(), CallOf(text));
  EXPECT_EQ(CallCodeOf(call), CallCodeOf(text));
  ExpectCallTestsAgree<kBalanced, kSafe, kAggressive, kSkatePass, kDumpChase, kClear, kShoot, kAdvance, kPass,
                       kPassSafe, kPenetrate, kRetreat, kPlayShoot, kPlayTo, kRushCall, kEndPeriod, kDrawForward,
                       kDrawBack>(call, text);
  // A list that holds a text that is no call code is tested by the text.
  ExpectCallTestsAgree<kPlayShoot, kNoCall>(call, text);
}

TEST(PlayCodes, KeptCallNumberFollowsItsText) {
  const std::string_view texts[] = {
      play::kBalanced, play::kSafe,     play::kAggressive, play::kSkatePass, play::kDumpChase, play::kClear,
      play::kShoot,    play::kAdvance,  play::kPass,       play::kPassSafe,  play::kPenetrate, play::kRetreat,
      play::kPlayShoot, play::kPlayTo,  play::kRushCall,   play::kEndPeriod, play::kDrawForward, play::kDrawBack,
      "",              "PASX",          "SHOOX",           "PLAY-TX",        "BALANCEX",       "DRAW BACX",
      "PLAY-SHOOX",    "DRAW FORWARX",  "pass",            kNoCall,
  };
  for (const std::string_view text : texts) {
    SCOPED_TRACE(std::string(text));
    PlayCallText call;
    call.assign(play::kPenetrate);
    call.assign(text);
    ExpectAllCallTestsAgree(call, text);
    PlayCallText fromString;
    fromString = std::string(text);
    ExpectAllCallTestsAgree(fromString, text);
    PlayCallText put;
    writer::Put(put, play::kRetreat);
    writer::SetText(put, text);
    ExpectAllCallTestsAgree(put, text);
    PlayCallText copy;
    copy.assign(play::kClear);
    copy.assign(call);
    ExpectAllCallTestsAgree(copy, text);
    // A code written in the source, set over the text.
    call.assign(play::kDrawBack);
    ExpectAllCallTestsAgree(call, play::kDrawBack);
    call = "PLAY-TO";
    ExpectAllCallTestsAgree(call, play::kPlayTo);
    call.clear();
    ExpectAllCallTestsAgree(call, "");
  }
}

}  // namespace
}  // namespace kvx
