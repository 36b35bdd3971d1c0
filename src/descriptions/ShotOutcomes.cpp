/*
 * Writes play-by-play text for what follows a shot: a save, a rebound, a scrum along the boards, a
 * miss or a block, then who has the puck and his next pass. Each function reads the play from the
 * shared GameState, draws numbers with t.R to pick among phrases, and writes through the Teller,
 * first adding a line and then often replacing its text. The save, miss and block functions also
 * enter a summary line and, while the game is narrated, a fuller sentence for the narrator. Order
 * matters throughout, because the narrator's sentence is often built from the line as it stands at
 * that moment. Results such as the shot's path, the rebound's shot kind and the carrier's place
 * are left in GameState.
 */
#include "descriptions/ShotOutcomes.h"

#include <array>
#include <string>

#include "descriptions/Carrier.h"
#include "descriptions/Goals.h"
#include "descriptions/ZonePasses.h"
#include "descriptions/Shots.h"
#include "engine/GameClock.h"

namespace kvx {

using writer::Is;

namespace {

// The kind as a save's or a miss's summary line names it. Constant strings:
// a joined line reads a whole string in one word, where a view's length picks
// the moves of its copy.
const std::array<std::string, shot_kinds::kKindCount> kKindTexts = {
    " shot", " rebound shot", " rebound shot", " deflection", " one-timer", " shot",
    " wrist shot", " slap shot", " shot", " breakaway shot", " odd-man rush shot"};
// The enum's number is the index, so kKindTexts must keep the order of ShotKind. A kind with no
// text of its own is Other, number 0, and reads as " shot". The reference is to a constant array,
// so callers may keep it or view it.
const std::string& KindText(const std::string& kind) { return kKindTexts[static_cast<std::size_t>(ShotKindOf(kind))]; }

// The narrator's sentence of the current line, written only while the game
// is narrated (Teller::Narrated).
void SetExtra(Teller& t, std::string_view text) { t.s.PbpExtraText(t.Cur()).assign(text.data(), text.size()); }

// Pairs a piece of text to look for in a line with the path code stored when it is found; several
// words may share one code.
struct PathWord {
  std::string_view word;
  std::string_view code;
};

// A list of path words with the letters they start with, so most places of a
// line are passed over by one look-up.
template <std::size_t N>
struct PathWords {
  std::array<PathWord, N> words;
  // Indexed by a word's first byte, taken as unsigned so that a char above 127 can't give a
  // negative index. Every listed word needs at least one letter, as front() is read.
  std::array<bool, 256> starts{};
  constexpr PathWords(const std::array<PathWord, N>& list) : words(list) {  // NOLINT: built from its list
    for (const PathWord& w : words) starts[static_cast<unsigned char>(w.word.front())] = true;
  }
};

// The path word of the current shot, by the last listed word found in the line:
// the match that starts last, and of those the one listed last.
template <std::size_t N>
void ScanPath(Teller& t, const PathWords<N>& list) {
  GameState& s = t.s;
  const std::string_view line = t.Line();
  // Runs from the last place of the line to the first, so the first hit is the match that starts
  // last: "high and wide right" gives RIGHT, not HIGH. An empty line never enters the loop, and a
  // line with no listed word leaves the stored path as it was.
  for (std::size_t i = line.size(); i-- > 0;) {
    if (!list.starts[static_cast<unsigned char>(line[i])]) continue;
    const std::string_view rest = line.substr(i);
    for (std::size_t w = N; w-- > 0;) {
      // The words are short: a few word loads, not a library compare per place.
      const std::string_view word = list.words[w].word;
      // The size test must come first: near the end of the line the rest can be shorter than the
      // word, and the compare would read past it.
      if (rest.size() >= word.size() && SameShort(rest.data(), word.data(), word.size())) {
        s.ShotPath(GameState::ClampIndex(s.VideoLine, kPbpLineCapacity)) = list.words[w].code;
        return;
      }
    }
  }
}

// Used for the line of a shot on which the stick broke. Here "out of play" counts as HIGH, while
// the list below gives it OUT.
constexpr PathWords<6> kMissPathWords = std::array<PathWord, 6>{{{"left", "LEFT"},
                                                     {"right", "RIGHT"},
                                                     {"high", "HIGH"},
                                                     {"weak", "WEAK"},
                                                     {"nothing", "WEAK"},
                                                     {"out of play", "HIGH"}}};
// Used for ordinary misses whose phrase didn't settle the path by itself. The OUT code matters
// later: it adds "out of play" to the narrator's sentence.
constexpr PathWords<12> kReboundPathWords = std::array<PathWord, 12>{{{"left", "LEFT"},
                                                         {"right", "RIGHT"},
                                                         {"high", "HIGH"},
                                                         {"weak", "WEAK"},
                                                         {"nothing", "WEAK"},
                                                         {"cross", "CROSS"},
                                                         {"off the post", "POST"},
                                                         {"off the iron", "POST"},
                                                         {"hits the post", "POST"},
                                                         {"off the left post", "POST"},
                                                         {"off the right post", "POST"},
                                                         {"out of play", "OUT"}}};

}  // namespace

// Tells a save in stages: a rare disallowed goal instead, the summary line, the save line itself,
// then possible extra lines on a lost stick, a save count or the shooter's drought. The rebound
// text chooses among three phrase tables: one for SHOOTOUT-SAVE, one for FREEZE and GOALIE-PASS,
// and one for the rest. The early returns skip all later stages.
template <AnyTeller TellerT>
void DescribeSave(TellerT& t) {
  GameState& s = t.s;
  const int o = Teller::Side(s.OffenseSide);
  const int d = GameState::OtherSide(o);
  const std::string& rebound = s.CurrentRebound;
  const std::string& kind = s.CurrentShotKind;
  {
    const bool review = Is(rebound, "FREEZE") && t.game.League.Rules.VideoReview == 1;
    if (review) {
      // The second draw is made only on a rush, where it cuts the chance from 1 in 200 to 1 in
      // 2000. When the goal is told instead, the function ends before any summary line for a save
      // is entered.
      const int once = t.R(200);
      const bool notRush = !Is(s.CurrentPlayState, "RUSH") || t.R(10) == 1;
      if (once == 1 && s.GoaliePulled(d) != 1 && notRush && s.PbpLineCount < 10 && !Is(kind, "REBOUND") &&
          !Is(kind, "REBOUND-SHOT") && !Is(kind, "DEFLECTION")) {
        DescribeDisallowedGoal(t);
        return;
      }
    }
  }
  const std::string& shooter = s.CarrierName;
  const std::string& goalie = s.DefenderName;
  const bool narrated = t.Narrated();
  // The joined text is built only when the summaries are read; otherwise the line is just counted,
  // which spares the work.
  if (t.SummariesRead())
    s.AddSummaryLine(t.Cat({shooter, KindText(kind), (Is(rebound, "FREEZE") ? " saved and held by " : " saved by "), goalie}));
  else
    t.CountSummaryLine();
  // With the goalie pulled, the summary line above is all that is written. Shootouts and penalty
  // shots go on regardless of that flag.
  if (s.GoaliePulled(d) == 1 && !Is(s.CurrentPlayState, "SHOOTOUT") && !Is(s.CurrentPlayState, "PENALTY-SHOT")) return;
  // Place 6 on the ice is the goalie. The clamp keeps the slot within the roster before it is used
  // to fetch his record.
  const int goalieSlot = std::clamp(s.OnIce(d, 6), 0, kRosterSlots);
  PlayerRecord& g = t.Player(d, goalieSlot);
  // The goalie as the save's lines name him: read in place (nothing the save
  // calls writes his name), or now and then his full name, joined apart.
  const bool fullNamed = d == 2 && t.R(7) == 1;
  // Declared out here because G may refer to it until the function ends; inside the if it would be
  // destroyed too early.
  std::string fullName;
  if (fullNamed) fullName.assign(t.Cat({Teller::FieldText(g.FirstName), " ", Teller::FieldText(g.ShortName)}));
  const std::string& G = fullNamed ? fullName : goalie;
  s.SaveHeldDescribed = 0;
  t.Add("", d);
  // A third of frozen pucks are told as held in the save line itself, and SaveHeldDescribed
  // records that. The other two thirds go on to the last phrase table below with the flag at 0.
  if (Is(rebound, "FREEZE") && t.R(3) == 1) {
    s.SaveHeldDescribed = 1;
    const int r = t.R(6);
    if (r == 1) t.ReplaceCat({"gloved and held by ", goalie});
    else if (r == 2) t.ReplaceCat({goalie, " saves it and holds on"});
    else if (r == 3) t.ReplaceCat({goalie, " makes the save and holds on"});
    else if (r == 4) t.ReplaceCat({goalie, " saves it and freezes the puck"});
    else t.ReplaceCat({"saved and held by ", goalie});
    if (narrated) SetExtra(t, t.Cat({goalie, " saves and holds the ", s.ShotWord, " from ", shooter}));
    return;
  }
  t.SetKind(8);
  // Replaces the save line with praise and, one time in three, adds a second line. Since that can
  // change both the current line and its text, callers write the narrator's sentence before
  // calling it.
  const auto great = [&](const std::string& who) {
    s.GreatSaveMade = 1;
    t.ReplaceCat({Teller::TrimmedView(t.P(54)), " ", who, "!"});
    if (t.R(3) == 1) t.AddCat({G, " ", t.P(55)}, d);
  };
  const bool noStick = s.NoStick(d, goalieSlot) == 1;
  if (!Is(rebound, "FREEZE") && !Is(rebound, "GOALIE-PASS") && !Is(rebound, "SHOOTOUT-SAVE")) {
    // Loops only to draw again: a goalie without a stick can't get the phrases of 33 to 43. A draw
    // of 38 is thrown away for him but kept for a goalie who has his stick. Any accepted draw
    // leaves by the break at the end.
    for (;;) {
      const int r = t.R(110);
      if (r >= 33 && r <= 43 && noStick) continue;
      if (r <= 5) {
        t.ReplaceCat({t.P(52), " ", G});
        // Must follow the replacement, because it quotes the new line after "is"; phrases put here
        // have to read well in both places.
        if (narrated) SetExtra(t, t.Cat({"the ", s.ShotWord, " from ", shooter, " is ", t.Line()}));
        // The rating works as a percentage: a goalie rated 80 gets the praise in about 80 of 100
        // such draws, and a better one more often.
        if (g.Goalie >= t.R(100)) great(G);
      } else if (r <= 10) {
        const int k = t.R(10);
        t.Replace(k <= 2 ? t.Cat({G, " with a glove save"}) : k <= 4 ? t.Cat({G, " got a glove on it"}) : t.Cat({"glove save by ", G}));
        if (narrated) SetExtra(t, t.Cat({"glove save by ", goalie, " on the ", s.ShotWord, " from ", shooter}));
      } else if (r <= 30) {
        t.ReplaceCat({t.P(56), " ", G});
        if (narrated) SetExtra(t, t.Cat({"the ", s.ShotWord, " from ", shooter, " is ", t.Line()}));
      } else if (r <= 32) {
        t.ReplaceCat({G, " covers up the five hole"});
        if (narrated) SetExtra(t, t.Cat({t.Line(), " on the ", s.ShotWord, " from ", shooter}));
      } else if (r <= 43) {
        t.Replace(t.P(51));
        if (narrated) SetExtra(t, t.Cat({Teller::TrimmedView(t.Line()), " by ", goalie, " on the ", s.ShotWord, " from ", shooter}));
      } else if (r <= 50) {
        t.Replace(t.P(50));
        if (narrated) SetExtra(t, t.Cat({Teller::TrimmedView(t.Line()), " by ", goalie, " on the ", s.ShotWord, " from ", shooter}));
      } else if (r <= 75) {
        t.ReplaceCat({G, " ", t.P(53)});
        if (narrated) SetExtra(t, t.Cat({Teller::TrimmedView(t.Line()), " on the ", s.ShotWord, " from ", shooter}));
      } else if (r <= 79) {
        t.ReplaceCat({G, " kicks it away"});
        if (narrated) SetExtra(t, t.Cat({Teller::TrimmedView(t.Line()), " on the ", s.ShotWord, " from ", shooter}));
      } else if (r <= 82) {
        t.ReplaceCat({G, " with a kick save"});
        if (narrated) SetExtra(t, t.Cat({Teller::TrimmedView(t.Line()), " on the ", s.ShotWord, " from ", shooter}));
      } else if (r <= 86) {
        t.ReplaceCat({"kick save by ", goalie});
        if (narrated) SetExtra(t, t.Cat({Teller::TrimmedView(t.Line()), " on the ", s.ShotWord, " from ", shooter}));
      } else {
        t.ReplaceCat({t.P(52), " ", G});
        if (narrated) SetExtra(t, t.Cat({"the ", s.ShotWord, " from ", shooter, " is ", t.Line()}));
      }
      break;
    }
    if (!Is(kind, "WEAK") && t.R(100) < 10) t.ReplaceCat({t.Line(), "!"});
  } else if (Is(rebound, "SHOOTOUT-SAVE")) {
    // The same scheme with its own ranges; here 41 to 46 are the phrases that need a stick.
    for (;;) {
      const int r = t.R(100);
      if (r >= 41 && r <= 46 && noStick) continue;
      if (r <= 15) {
        t.ReplaceCat({t.P(52), " ", G});
        if (g.Goalie >= t.R(100)) great(G);
      } else if (r <= 17) t.Replace(t.P(49));
      else if (r <= 35) t.ReplaceCat({t.P(56), " ", G});
      else if (r <= 40) t.ReplaceCat({G, " covers up the five hole"});
      else if (r <= 46) t.Replace(t.P(51));
      else if (r <= 51) t.Replace(t.P(50));
      else if (r <= 66) t.ReplaceCat({G, " ", t.P(53)});
      else t.ReplaceCat({t.P(52), " ", G});
      break;
    }
    // Written once after the choice, so the narrator repeats whatever line now stands, praise
    // included, but not the exclamation mark that may be added next.
    if (narrated) SetExtra(t, t.Line());
    if (!Is(kind, "WEAK") && t.R(100) < 10) t.ReplaceCat({t.Line(), "!"});
  } else {
    // Serves a goalie's pass and the frozen pucks not already told as held. Only a draw of 41
    // needs a stick here.
    for (;;) {
      const int r = t.R(100);
      if (r == 41 && noStick) continue;
      if (r <= 10) {
        t.ReplaceCat({t.P(52), " ", G});
        if (narrated) SetExtra(t, t.Cat({" the ", s.ShotWord, " from ", shooter, " is saved by ", goalie}));
        // A failed rating draw gets a second chance of 1 in 5, so a goalie rated 80 is praised
        // about 84 times in 100. The second draw is made only when the first fails.
        const bool rated = g.Goalie >= t.R(100);
        if (rated || t.R(5) == 1) great(G);
      } else if (r <= 25) {
        t.Replace(t.P(49));
        if (narrated) SetExtra(t, t.Cat({"glove save by ", goalie, " on the ", s.ShotWord, " by ", shooter}));
      } else if (r <= 35) {
        t.ReplaceCat({t.P(56), " ", G});
        if (narrated) SetExtra(t, t.Cat({"the ", s.ShotWord, " from ", shooter, " is ", t.Line()}));
      } else if (r <= 40) {
        t.ReplaceCat({G, " covers up the five hole"});
        if (narrated) SetExtra(t, t.Cat({goalie, " covers up the five hole on the ", s.ShotWord, " from ", shooter}));
      } else if (r == 41) {
        t.Replace(t.P(51));
        if (narrated) SetExtra(t, t.Cat({Teller::TrimmedView(t.Line()), " by ", goalie, " on the ", s.ShotWord, " from ", shooter}));
      } else if (r == 42) {
        t.Replace(t.P(50));
        if (narrated) SetExtra(t, t.Cat({Teller::TrimmedView(t.Line()), " by ", goalie, " on the ", s.ShotWord, " from ", shooter}));
      } else if (r <= 70) {
        t.ReplaceCat({G, " ", t.P(53)});
        if (narrated) SetExtra(t, t.Cat({Teller::TrimmedView(t.Line()), " on the ", s.ShotWord, " by ", shooter}));
      } else {
        t.ReplaceCat({t.P(52), " ", G});
        if (narrated) SetExtra(t, t.Cat({"the ", s.ShotWord, " from ", shooter, " is saved by ", G}));
        if (d == 2 && !G.empty() && t.R(10) == 1) {
          const bool rated = g.Goalie >= t.R(100);
          if (rated || t.R(5) == 1) great(t.Name(d, goalieSlot));
        }
      }
      break;
    }
    // The bar lies between 21 and 100, so a rating of 20 or less can't reach it and one of 60 does
    // so half the time. This overwrites the current line, whatever phrase was chosen above.
    if (t.R(10) == 1 && d == 2 && !Is(kind, "WEAK") && g.Goalie >= 20 + t.R(80))
      t.ReplaceCat({"great save by ", t.ShortName(d, goalieSlot)});
    if (!Is(kind, "WEAK") && t.R(100) < 10) t.ReplaceCat({t.Line(), "!"});
    if (s.GreatSaveMade == 1) s.PbpZoneLetter(t.Cur()) = "S";
  }

  // The phrase was picked with noStick read earlier, so losing the stick now doesn't alter this
  // save's wording. The second text replaces the first in the same line instead of adding another.
  if (!Is(rebound, "FREEZE") && t.R(1000) == 1) {
    t.AddCat({goalie, " lost his stick"}, d);
    if (t.R(4) == 1) t.ReplaceCat({goalie, " dropped his stick"});
    s.LoseStick(d, goalieSlot);
  }
  // Adds one so that the save being told is counted too.
  const int n = g.Stats(3).Saves + 1;
  // Only while GA is 0, and only at multiples of ten. In period 1, 20 passes since it is above 15,
  // but 10 doesn't; in period 2 the bar is 30, so 20 fails. From 30 on every multiple of ten
  // passes in any period.
  if (g.Stats(3).GA == 0 && n % 10 == 0 && (n >= 30 || n > 15 * s.Period)) {
    const std::string name = t.Name(d, goalieSlot);
    t.Add(t.R(10) <= 3 ? name + " with save number " + std::to_string(n)
                       : "save number " + std::to_string(n) + " for " + name,
          d);
    if (n >= 40) t.ReplaceCat({t.Line(), "!"});
  }
  // Looks at the shooter's record, on the other side from the goalie's: no goals and at least 7 in
  // SOG brings the drought text.
  const PlayerRecord& shot = t.Player(o, s.CarrierSlot);
  if (shot.Stats(3).Goals == 0 && shot.Stats(3).SOG >= 7) DescribeShooterDrought(t);
}

// Adds the rebound line, then perhaps one or two lines on a defender clearing it or one on a
// scramble, and last settles how the next shot is named. Draws of 8 to 10 fall to the plain
// "rebound".
template <AnyTeller TellerT>
void DescribeRebound(TellerT& t) {
  GameState& s = t.s;
  const int d = Teller::Side(s.DefenseSide);
  const std::string& goalie = s.DefenderName;
  const int r = t.R(10);
  if (r == 1) t.Add("allows a rebound", d);
  else if (r == 2) t.AddCat({goalie, " can't control it"}, d);
  else if (r == 3) t.AddCat({goalie, " leaves a rebound"}, d);
  else if (r == 4) t.AddCat({goalie, " has it bounce away"}, d);
  else if (r == 5) t.Add("rebound in front", d);
  else if (r == 6) t.Add("loose in front", d);
  else if (r == 7) t.AddCat({"loose puck ", Teller::TrimmedView(t.PS(7))}, d);
  else t.Add("rebound", d);
  const std::string& rb = s.CurrentRebound;
  const int five = t.R(5);
  // A rebound to the neutral zone is told as cleared whenever a slot is given; one staying in the
  // offense zone only 1 time in 5. With slot 0 there is nobody to name, so the scramble branch is
  // tried instead.
  if ((five == 1 || Is(rb, "REBOUND-NEUTRAL-ZONE")) && (Is(rb, "REBOUND-OFFENSE-ZONE") || Is(rb, "REBOUND-NEUTRAL-ZONE")) &&
      s.ReboundShooterSlot > 0) {
    if (t.R(3) == 1) {
      const int n = 83 + t.R(3);
      t.Add(t.PS(n), d);
    }
    // The slot is looked up on the defending side: despite its field's name, it is the player who
    // gets the puck out.
    const std::string D(t.ShortName(d, s.ReboundShooterSlot));
    if (t.R(10) <= 3)
      t.AddCat({D, " gets it out"}, d);
    else
      t.AddCat({"knocked away by ", D}, d);
  } else if (t.R(4) == 1) {
    const int k = t.R(10);
    t.Add(k == 1 ? "tied up along the boards" : k <= 4 ? "scrambling for the puck" : "battling for the puck", d);
  }
  // Changing the kind here makes KindText call the next shot a " rebound shot", and also keeps its
  // save from turning into a disallowed goal.
  if (Is(rb, "REBOUND-SHOT")) {
    writer::Put(s.CurrentShotKind, "REBOUND");
    if (t.R(100) < 50) t.ReplaceCat({t.Line(), "!"});
  } else if (t.R(100) < 10) {
    t.ReplaceCat({t.Line(), "!"});
  }
}

// Adds one line about a fight for the puck, naming no player. Draws of 15 to 20 share the default,
// which is therefore the likeliest text, at 6 in 20.
template <AnyTeller TellerT>
void DescribeLooseBoardBattle(TellerT& t) {
  const int r = t.R(20);
  const std::string_view C = t.P(12);
  const std::string_view B = t.P(13);
  // On the side of the current line, as Add(text) writes it.
  const int side = t.s.PbpLineSide(t.Cur());
  switch (r) {
    case 1: t.AddCat({"battling for it ", C}, side); break;
    case 2: t.AddCat({"fighting for the puck ", C}, side); break;
    case 3: t.AddCat({C, " battling for the puck"}, side); break;
    case 4: t.AddCat({C, " trying to win the puck"}, side); break;
    case 5: t.AddCat({"battling for it ", B}, side); break;
    case 6: t.AddCat({"fighting for the puck ", B}, side); break;
    case 7: t.AddCat({B, " battling for the puck"}, side); break;
    case 8: t.AddCat({B, " trying to win the puck"}, side); break;
    case 9: t.AddCat({"bouncing puck ", C}, side); break;
    case 10: t.Add("the puck is moving along the boards", side); break;
    case 11: t.AddCat({"pinned ", B}, side); break;
    case 12: t.AddCat({"a scrum now ", B}, side); break;
    case 13: t.AddCat({"trying to kick it out ", B}, side); break;
    case 14: t.AddCat({"play is tied up ", B}, side); break;
    default: t.AddCat({"battling for the puck ", C}, side); break;
  }
}

// Tells a miss in one of three ways: a broken stick, a puck out of play, or an ordinary miss. The
// summary line is entered first, and its number kept, because some cases reword it later.
template <AnyTeller TellerT>
void DescribeMissedShot(TellerT& t) {
  GameState& s = t.s;
  const int o = Teller::Side(s.OffenseSide);
  const std::string& shooter = s.CarrierName;
  // Viewed, not copied: only the summaries read it.
  std::string_view K = KindText(s.CurrentShotKind);
  // K views constant text in both cases, so it stays valid to the end. FormatGoalTime has to run
  // before ClockText is read.
  if (Is(s.CurrentPlayState, "PENALTY-SHOT")) {
    K = " penalty shot";
    FormatGoalTime(t.game);
    std::string clock = s.ClockText;
    // Pads on the left to five characters so that the clocks line up: "9:05" becomes " 9:05".
    if (clock.size() < 5) clock = std::string(5 - clock.size(), ' ') + clock;
    std::string abbrev = t.Team(o).Abbrev.Text();
    // Makes the column exactly three wide, adding spaces to a shorter text and cutting a longer
    // one.
    abbrev.resize(3, ' ');
    s.AddPenaltySummary(Str(s.Period) + " " + clock + " " + abbrev + " " + shooter + " misses penalty shot");
  }
  const bool summaryRead = t.SummariesRead();
  const int summary = summaryRead ? s.AddSummaryLine(t.Cat({shooter, K, " missed the net"})) : t.CountSummaryLine();
  // Despite the name, the value 1 is the case in which the shooter's stick breaks, as the texts
  // below say.
  if (s.NoBrokenStick == 1) {
    if (summaryRead) writer::JoinInto(s.SummaryLines(summary), {shooter, " breaks his stick on a shot"});
    static constexpr const char* kNowhere[13] = {"",
                                                 "the shot went nowhere",
                                                 "the weak shot won't get to the net",
                                                 "nothing on the shot",
                                                 "the puck slides wide of the net",
                                                 "missed the net",
                                                 "the shot is off target",
                                                 "the puck bounces wide of the net",
                                                 "well off target",
                                                 "wide of the goal",
                                                 "wide of the net",
                                                 "wide of the net",
                                                 "wide of the net"};
    // Draws run from 1 to 12, so the empty entry 0 isn't used. Of these phrases only the ones with
    // "weak" and "nothing" hold a listed path word; the others leave the path unchanged.
    t.Add(kNowhere[t.R(12)], o);
    if (t.game.ShotPathRead()) ScanPath(t, kMissPathWords);
    return;
  }
  // The out-of-play text is told by another function, so the side is set again afterwards to the
  // offense. No path or narrator's sentence is set in this branch.
  if (Is(s.ReboundZone, "REBOUND-OUT-OF-PLAY")) {
    s.HitFlag = 1;
    DescribeShotOutOfPlay(t);
    t.SetSide(o);
    return;
  }
  const int line = t.Add("", o);
  // The path is kept by VideoLine, not by the line just added. ScanPath clamps the same field in
  // the same way, so what it stores is what is read back below.
  const int v = GameState::ClampIndex(s.VideoLine, kPbpLineCapacity);
  std::string path;
  for (;;) {
    const int r = t.R(300);
    const bool emptyNet = s.ShotOnEmptyNet == 1;
    // With an empty net these four draws, two for a shot too high and two for the crossbar, are
    // made again.
    if ((r == 1 || r == 3 || r == 66 || r == 67) && emptyNet) continue;
    if (r == 1) {
      t.Replace(t.P(47));
      path = "HIGH";
    } else if (r == 3) {
      t.Replace(t.P(46));
      s.MissedShotOutOfPlay = 1;
      path = "HIGH";
    } else if (r == 2) {
      t.Replace(t.P(48));
    } else if (r >= 4 && r <= 45) {
      t.Replace(t.P(44));
    } else if (r >= 60 && r <= 64) {
      t.Replace(t.P(42));
      s.MissedShotDescribed = 1;
      path = "POST";
      s.PbpLineKind(line) = 21;
      if (summaryRead) writer::JoinInto(s.SummaryLines(summary), {shooter, K, " hit the post"});
    } else if (r == 66 || r == 67) {
      t.Replace(t.P(43));
      s.PbpLineKind(line) = 21;
      if (summaryRead) writer::JoinInto(s.SummaryLines(summary), {shooter, K, " hit the crossbar"});
      path = "CROSS";
    } else {
      t.Replace(t.P(45));
      // On this play call, 8 of 10 of these misses swap their phrase for one from the table that
      // draws 4 to 45 use.
      if (Is(s.CurrentPlayCall, "PENETRATE") && t.R(10) <= 8) t.Replace(t.P(44));
    }
    break;
  }
  t.SetSide(o);
  // The narrator's sentence is built from the path, so it is left out too when the path isn't
  // read.
  if (!t.game.ShotPathRead()) return;
  // A phrase that fixes the path wins over the words in the line; the scan is for phrases that may
  // say different things.
  if (!path.empty()) writer::Put(s.ShotPath(v), path);
  else
    ScanPath(t, kReboundPathWords);
  if (!t.Narrated()) return;
  const std::string& p = s.ShotPath(v);
  std::string_view missed = " missed wide";
  if (Is(p, "LEFT")) missed = " missed left";
  else if (Is(p, "RIGHT")) missed = " missed right";
  else if (Is(p, "HIGH")) missed = " missed high";
  else if (Is(p, "WEAK")) missed = " missed weakly";
  else if (Is(p, "POST")) missed = " hit the post";
  else if (Is(p, "CROSS")) missed = " hit the cross bar";
  // OUT has no wording of its own above, so such a shot "missed wide" and gets "out of play" at
  // the end.
  SetExtra(t, t.Cat({shooter, missed, " on the ", s.ShotWord, (Is(p, "OUT") ? " , out of play" : "")}));
}

// Enters the summary, then adds one line for the defending side: draws of 7 to 12, half of them,
// begin with the blocker's name, and 6 names nobody.
template <AnyTeller TellerT>
void DescribeBlockedShot(TellerT& t) {
  GameState& s = t.s;
  const int d = Teller::Side(s.DefenseSide);
  const std::string& blocker = s.BlockerName;
  if (t.SummariesRead()) s.AddSummaryLine(t.Cat({s.CarrierName, " shot blocked by ", blocker}));
  else t.CountSummaryLine();
  const int r = t.R(12);
  if (r <= 3) t.AddCat({t.P(179), " ", blocker}, d);
  else if (r == 4) t.AddCat({"it hits ", blocker}, d);
  else if (r == 5) t.AddCat({"it didn't get past ", blocker}, d);
  else if (r == 6) t.Add("didn't make it through", d);
  else t.AddCat({blocker, " ", t.P(180)}, d);
  if (t.Narrated()) SetExtra(t, t.Cat({blocker, " blocked the ", s.ShotWord, " from ", s.CarrierName}));
}

// Names who has the puck after a miss, block, save or hit; any other result writes nothing. It
// also records him as the player last described, by name, slot and place on the ice.
template <AnyTeller TellerT>
void DescribePossessionAfterShot(TellerT& t) {
  GameState& s = t.s;
  const PlayResultText& r = s.CurrentPlayResult;
  if (!Is(r, "MISS") && !Is(r, "BLOCK") && !Is(r, "SAVE") && !Is(r, "HIT")) return;
  s.DescIndex = s.CallEntry;
  const int k = t.R(10);
  t.AddCat({s.CarrierName, " ", t.P(k <= 2 ? 100 : k <= 4 ? 101 : 102)}, Teller::Side(s.TakeawaySide));
  writer::Put(s.DescName, s.CarrierName);
  s.DescSlot = s.CarrierSlot;
  const int o = Teller::Side(s.OffenseSide);
  // The carrier's place, the last that holds him: each place is taken as a
  // value, with no jump (where he stands changes from play to play).
  int entry = s.DescEntry;
  // A true test turns into -1, all bits set, so the full difference is added: from entry 2 a match
  // at place 5 adds 3 and gives 5. A false test adds 0, so with no match the old entry stays. The
  // test for a slot above 0 keeps an empty place from matching an unset carrier.
  for (int p = 1; p <= 6; ++p) entry += (p - entry) & -int{s.CarrierSlot > 0 && s.OnIce(o, p) == s.CarrierSlot};
  s.DescEntry = entry;
  // If the line before already names the carrier, lowering the count drops the possession line
  // just added, so he isn't named twice in a row. What was recorded about him stays.
  if (Is(r, "BLOCK") && s.PbpLineCount > 2 && t.LineNames(t.Cur() - 1, s.CarrierName)) --s.PbpLineCount;
}

// LastNamed is set even when a miss or block then ends the function with no pass told.
template <AnyTeller TellerT>
void DescribePassAfterShot(TellerT& t) {
  GameState& s = t.s;
  writer::Put(s.LastNamed, s.CarrierName);
  if (Is(s.CurrentPlayResult, "MISS") || Is(s.CurrentPlayResult, "BLOCK")) return;
  // The draw is made only when the position is 5, and then a pass to the point is told 4 times in
  // 10; all other cases get the simple pass.
  if (s.SetPlayPosition(std::clamp(s.CallEntry, 0, 6)) == 5 && t.R(10) < 5) DescribePassToPoint(t);
  else DescribeSimplePass(t);
  t.SetSide(Teller::Side(s.OffenseSide));
}

// Rewrites the current line instead of adding one, so a line must already be there to be replaced.
template <AnyTeller TellerT>
void DescribeGoaliePlaysPuck(TellerT& t) {
  GameState& s = t.s;
  t.ReplaceCat({s.DefenderName, " ", (t.R(10) < 5 ? t.P(58) : t.P(60))});
  s.TakeawaySlot = 6;
}

// The template bodies are in this source file, so each function needs its entry here for both
// tellers; a new one left out would fail to link when used from elsewhere.
KVX_FOR_BOTH_TELLERS(DescribeSave);
KVX_FOR_BOTH_TELLERS(DescribeRebound);
KVX_FOR_BOTH_TELLERS(DescribeLooseBoardBattle);
KVX_FOR_BOTH_TELLERS(DescribeMissedShot);
KVX_FOR_BOTH_TELLERS(DescribeBlockedShot);
KVX_FOR_BOTH_TELLERS(DescribePossessionAfterShot);
KVX_FOR_BOTH_TELLERS(DescribePassAfterShot);
KVX_FOR_BOTH_TELLERS(DescribeGoaliePlaysPuck);

}  // namespace kvx
