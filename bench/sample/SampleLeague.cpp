/*
 * Builds a complete fictional league season from one seed and writes it into a folder as league
 * files. League-wide team totals are drawn first so that they balance, and are then shared out
 * among the players of each team. Ratings have to be set before the statistics, because shots,
 * faceoffs, hits and blocks are weighted by them. One random generator runs through the whole
 * build, including the closing team loads, so adding, removing or moving a draw changes what is
 * drawn after it. The files are saved once as built, then each team is loaded and saved again so
 * that the load can complete it.
 */
#include "sample/SampleLeague.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <set>
#include <span>
#include <stdexcept>
#include <vector>

#include "coaching/Autofill.h"
#include "league/HistoricalTables.h"
#include "league/LeagueRules.h"
#include "league/LeagueState.h"
#include "league/LoadTeam.h"
#include "league/Schedule.h"
#include "league/SetupState.h"
#include "league/TeamStore.h"
#include "platform/files/RecordFile.h"
#include "platform/text/Basic.h"

namespace kvx::sample {
namespace fs = std::filesystem;

namespace {

// ---- invented names ----

struct TeamIdentity {
  const char* City;
  const char* Nickname;
  const char* Abbrev;
  std::int32_t Primary;    // 0x00BBGGRR
  std::int32_t Secondary;  // 0x00BBGGRR
};

// Red goes into the lowest byte and blue into the third, the reverse of the usual web order.
// Rgb(0, 82, 147) gives 0x00935200.
constexpr std::int32_t Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

// Division by division, eight teams each.
constexpr std::array<TeamIdentity, kTeams> kIdentities = {{
    {"Avalen", "Gales", "AVN", Rgb(0, 82, 147), Rgb(255, 255, 255)},
    {"Brask Harbor", "Herons", "BRH", Rgb(0, 128, 128), Rgb(240, 240, 220)},
    {"Corrin Falls", "Foresters", "CRF", Rgb(20, 90, 40), Rgb(230, 190, 80)},
    {"Dunvale", "Stags", "DNV", Rgb(120, 60, 20), Rgb(250, 230, 190)},
    {"Eskerton", "Ironclads", "ESK", Rgb(70, 70, 80), Rgb(200, 30, 30)},
    {"Fallowmere", "Lynx", "FLM", Rgb(210, 120, 0), Rgb(20, 20, 20)},
    {"Glenhurst", "Vipers", "GLH", Rgb(40, 140, 60), Rgb(20, 20, 20)},
    {"Halvik", "Sentinels", "HLV", Rgb(30, 40, 110), Rgb(190, 190, 200)},
    {"Ironmere", "Mariners", "IRM", Rgb(0, 60, 110), Rgb(120, 200, 230)},
    {"Jessamine Bay", "Gulls", "JSB", Rgb(90, 170, 220), Rgb(255, 255, 255)},
    {"Korvale", "Frost", "KRV", Rgb(150, 210, 240), Rgb(20, 50, 100)},
    {"Lundmark", "Howlers", "LDM", Rgb(100, 100, 110), Rgb(160, 20, 40)},
    {"Marrowgate", "Regents", "MRG", Rgb(90, 30, 110), Rgb(230, 200, 90)},
    {"Norvik", "Voyagers", "NVK", Rgb(180, 20, 30), Rgb(255, 255, 255)},
    {"Oakhollow", "Thornbacks", "OKW", Rgb(60, 90, 30), Rgb(200, 160, 60)},
    {"Pellham Point", "Beacons", "PLP", Rgb(240, 180, 0), Rgb(0, 40, 80)},
    {"Quarry Hill", "Cutters", "QRH", Rgb(130, 130, 130), Rgb(220, 90, 20)},
    {"Ravensholm", "Nightjars", "RVH", Rgb(25, 25, 35), Rgb(170, 140, 200)},
    {"Saltmarsh", "Pikes", "SLT", Rgb(40, 110, 90), Rgb(240, 240, 240)},
    {"Tarnbrook", "Minks", "TRB", Rgb(110, 70, 50), Rgb(240, 220, 180)},
    {"Ulvern", "Yetis", "ULV", Rgb(230, 235, 240), Rgb(30, 90, 170)},
    {"Valecrest", "Harriers", "VLC", Rgb(150, 30, 30), Rgb(30, 30, 30)},
    {"Westmarch", "Wardens", "WMR", Rgb(20, 70, 50), Rgb(200, 200, 200)},
    {"Yarrowby", "Foxes", "YRB", Rgb(220, 90, 30), Rgb(255, 255, 255)},
    {"Zelwyn", "Meteors", "ZLW", Rgb(50, 20, 90), Rgb(250, 150, 40)},
    {"Ashcombe", "Highlanders", "ASC", Rgb(0, 90, 60), Rgb(200, 30, 40)},
    {"Brindle Falls", "Torrents", "BDF", Rgb(0, 110, 180), Rgb(180, 220, 60)},
    {"Coldspring", "Icebreakers", "CSP", Rgb(160, 200, 230), Rgb(10, 40, 80)},
    {"Drummore", "Drakes", "DRM", Rgb(110, 20, 40), Rgb(220, 180, 90)},
    {"Everholt", "Wyverns", "EVH", Rgb(60, 120, 70), Rgb(240, 200, 0)},
    {"Greywater", "Pilots", "GRW", Rgb(90, 110, 130), Rgb(250, 100, 60)},
    {"Kestrel Bay", "Tritons", "KSB", Rgb(0, 150, 160), Rgb(20, 30, 60)},
}};

// The order follows the team table: team indexes 0 to 7 belong to the first name, 8 to 15 to the
// second, and so on. The first sixteen teams form the first conference.
constexpr std::array<const char*, 4> kDivisionNames = {"Harbor", "Highland", "Frontier", "Summit"};
constexpr std::array<const char*, 2> kConferenceNames = {"Northern", "Southern"};

// With 28 surname starts and 16 ends this makes 48 * 28 * 16 = 21504 full names. The league needs
// at most 29 a team, 928 in all, so the search for an unused name ends quickly.
constexpr std::array<const char*, 48> kFirstNames = {
    "Arlo",  "Bram",   "Corwin", "Dane",   "Emil",   "Fenn",   "Garrik", "Hollis", "Ivo",    "Jory",
    "Kell",  "Lars",   "Mattis", "Nils",   "Orin",   "Perrin", "Quentin", "Rurik", "Soren",  "Tobin",
    "Ulric", "Varek",  "Wendel", "Yannic", "Zale",   "Anselm", "Brecken", "Caspian", "Davin", "Eamon",
    "Fabian", "Gideon", "Halden", "Isak",  "Jarek",  "Kasimir", "Leander", "Marek", "Niall",  "Oskar",
    "Piers", "Roland", "Stellan", "Teodor", "Valter", "Wilder", "Ansel", "Colm"};
constexpr std::array<const char*, 28> kSurnameStarts = {
    "Brasel", "Corv",  "Dralm", "Esk",   "Fenwr", "Gald",  "Harv",  "Ilst",  "Jorv",  "Kestl",
    "Lunw",   "Marv",  "Norst", "Ostr",  "Pelv",  "Quarn", "Rask",  "Skarv", "Tarv",  "Ulm",
    "Vold",   "Wrask", "Yolv",  "Zarn",  "Alv",   "Brund", "Cald",  "Drev"};
constexpr std::array<const char*, 16> kSurnameEnds = {"ik",   "ander", "holm", "ovic", "berg", "essen",
                                                      "ley",  "mont",  "quist", "ane", "etto", "ius",
                                                      "orne", "ard",   "wyn",  "ask"};

// ---- drawing ----

class Draw {
 public:
  // Keeps a reference, so the generator must outlive this object. Draws made here and draws made
  // directly on the generator advance the same sequence.
  explicit Draw(RandomState& random) : random_(random) {}
  double Uniform(double lo, double hi) { return lo + (hi - lo) * random_.Rnd(); }
  // Both ends are included. RandomInt counts from 1, hence the 1 taken off: Int(25, 28) asks for a
  // number out of 4 and gives 25, 26, 27 or 28.
  int Int(int lo, int hi) { return lo + RandomInt(random_, hi - lo + 1) - 1; }
  RandomState& Random() { return random_; }

 private:
  RandomState& random_;
};

// Shares `total` units out in proportion to the weights, one unit at a time to
// whoever is furthest below his share, never giving anyone more than his cap.
// Units nobody may take are dropped.
std::vector<int> Apportion(long total, const std::vector<double>& weights, const std::vector<int>& caps) {
  // The weights and caps are parallel, and the result keeps their order. The work grows with total
  // times the number of takers, which matters for the league's shot and faceoff totals.
  const std::size_t n = weights.size();
  std::vector<int> got(n, 0);
  for (long unit = 0; unit < total; ++unit) {
    std::size_t best = n;
    double bestQuotient = 0;
    for (std::size_t i = 0; i < n; ++i) {
      // A weight of zero or less shuts a taker out completely, which callers use to keep units
      // such as short-handed goals away from players who do not kill penalties.
      if (weights[i] <= 0 || got[i] >= caps[i]) continue;
      // Dividing by one more than he already has makes each further unit harder to win. Five units
      // over weights 3 and 1 go first, first, first (a tie at 1), second, first, so the result is
      // 4 and 1.
      const double quotient = weights[i] / (got[i] + 1);
      // The comparison is strict, so a tie goes to the lower index and the result does not depend
      // on anything but the input.
      if (best == n || quotient > bestQuotient) {
        best = i;
        bestQuotient = quotient;
      }
    }
    // Everyone is at his cap or has no weight. The sum is then smaller than the total, so callers
    // that need the real sum add up the result.
    if (best == n) break;
    ++got[best];
  }
  return got;
}

// Gives every taker the same cap.
std::vector<int> Apportion(long total, const std::vector<double>& weights, int cap) {
  return Apportion(total, weights, std::vector<int>(weights.size(), cap));
}

// Rounds first and clamps afterwards, so 9.6 becomes 10 and a noisy 10.7 or -0.6 stays on the
// scale instead of wrapping around in the unsigned byte.
std::uint8_t Rating10(double v) { return static_cast<std::uint8_t>(std::clamp(static_cast<int>(std::lround(v)), 0, 10)); }
std::uint8_t Rating100(double v) { return static_cast<std::uint8_t>(std::clamp(static_cast<int>(std::lround(v)), 0, 100)); }
template <class T>
T Narrow(long v) {
  // Limits instead of wrapping: 300 becomes 255 in an unsigned byte. Negative values become 0 even
  // for signed types, so this cannot be used for plus-minus.
  return static_cast<T>(std::clamp<long>(v, 0, std::numeric_limits<T>::max()));
}

// ---- team and player make-up ----

enum class Role { Goalie, Defence, LeftWing, Centre, RightWing };

// One player before he has a record. Forwards are ranked within their own position, so a left
// wing, a centre and a right wing can share rank 1 and together form a line.
struct Member {
  Role role = Role::Goalie;
  int rank = 1;        // depth within the role, 1 = best
  double quality = 0;  // 0..1
  // 0..1: how often he takes penalties and drops the gloves. The sportsmanship
  // rating is left for the team load, which derives it from these penalties.
  double toughness = 0;
  bool powerPlay = false;
  bool penaltyKill = false;
  // Also his index in the league's player list and his record number in the player file. It stays
  // 0 until the record is created.
  int playerNumber = 0;
};

// Filled in stages: slot and strength first, then the league figures, which depend on the
// strengths of all teams, and the members last.
struct TeamPlan {
  int slot = 0;
  double strength = 0;  // -1..1
  int goalsFor = 0, goalsAgainst = 0;
  int shotsFor = 0, shotsAgainst = 0;
  int wins = 0, losses = 0, overtimeLosses = 0;
  int faceoffsWon = 0, faceoffsLost = 0;
  int fights = 0;
  std::vector<Member> members;
};

bool IsForward(Role r) { return r == Role::LeftWing || r == Role::Centre || r == Role::RightWing; }

// The members come out in a fixed order, goalies, defencemen, forwards, each best first. Sizes 25
// to 28 give 2, 2, 3, 3 goalies, 8, 9, 9, 9 defencemen and 15, 15, 15, 16 forwards.
std::vector<Member> MakeMembers(Draw& draw, double strength) {
  const int size = draw.Int(25, 28);
  const int goalies = size >= 27 ? 3 : 2;
  const int defence = size >= 26 ? 9 : 8;
  const int forwards = size - goalies - defence;
  std::vector<Member> members;
  auto quality = [&](int rank, int depth) {
    // Falls in equal steps from 0.85 for rank 1 to 0.25 for the last rank of the given depth. With
    // a depth of 5, rank 3 gets 0.85 - 0.6 * 2 / 4 = 0.55, before team strength and noise.
    const double base = 0.85 - 0.6 * (rank - 1) / std::max(1, depth - 1);
    return std::clamp(base + 0.1 * strength + draw.Uniform(-0.08, 0.08), 0.05, 0.98);
  };
  // The depth is one more than there are goalies, so the last one stays above the bottom of the
  // scale: two goalies start from 0.85 and 0.55.
  for (int r = 1; r <= goalies; ++r) members.push_back({Role::Goalie, r, quality(r, goalies + 1)});
  for (int r = 1; r <= defence; ++r) members.push_back({Role::Defence, r, quality(r, defence)});
  constexpr std::array<Role, 3> kForwardRoles = {Role::LeftWing, Role::Centre, Role::RightWing};
  for (int i = 0; i < forwards; ++i) {
    const int rank = i / 3 + 1;
    // The depth is the number of forwards divided by three, rounded up: 15 give 5 ranks, and 16
    // give 6, with a single left wing in the last.
    members.push_back({kForwardRoles[static_cast<std::size_t>(i % 3)], rank, quality(rank, (forwards + 2) / 3)});
  }
  // One or two enforcers a team; everybody else more or less calm.
  const int enforcers = draw.Int(1, 2);
  for (Member& m : members) {
    m.toughness = m.role == Role::Goalie ? 0.0 : draw.Uniform(0.05, 0.6);
  }
  for (int e = 0; e < enforcers; ++e) {
    // Goalies stand first in the list, so adding their number to the draw skips them. Both picks
    // may hit the same man.
    Member& m = members[static_cast<std::size_t>(goalies + draw.Int(0, defence + forwards - 1))];
    // First-rank players are passed over even when picked. The draw for the pick is used up all
    // the same.
    if (m.rank >= 2) m.toughness = draw.Uniform(0.85, 1.0);
  }
  for (Member& m : members) {
    if (IsForward(m.role)) {
      // The first two ranks give six power-play forwards. Leaving out the right wings gives four
      // penalty-killing forwards from ranks 2 and 3.
      m.powerPlay = m.rank <= 2;
      m.penaltyKill = m.rank >= 2 && m.rank <= 3 && m.role != Role::RightWing;
    } else if (m.role == Role::Defence) {
      m.powerPlay = m.rank <= 4;
      // Five defencemen kill penalties, one more than play on the power play.
      m.penaltyKill = m.rank <= 4 || m.rank == 5;
    }
  }
  return members;
}

struct NamePool {
  // Holds the full names given out so far. One pool serves all teams and their coaches, so no two
  // people in the league share a name.
  std::set<std::string> used;
  std::pair<std::string, std::string> Next(Draw& draw) {
    for (;;) {
      std::string first = kFirstNames[static_cast<std::size_t>(draw.Int(0, kFirstNames.size() - 1))];
      std::string last = std::string(kSurnameStarts[static_cast<std::size_t>(draw.Int(0, kSurnameStarts.size() - 1))]) +
                         kSurnameEnds[static_cast<std::size_t>(draw.Int(0, kSurnameEnds.size() - 1))];
      // The insert reports whether the name was new. A name already taken is thrown away and
      // another drawn.
      if (used.insert(first + " " + last).second) return {first, last};
    }
  }
};

// Expects a fresh record: only the ratings and the position flag that belong to the role are
// written, and the rest keep their initial values. Each rating is a base plus a share of the
// quality, mostly with a little noise.
void SetRatings(Draw& draw, const Member& m, PlayerRecord& p) {
  const double q = m.quality;
  p.Hit = Rating10(2 + 6 * m.toughness + draw.Uniform(-1, 1));
  p.Durability = Rating10(draw.Uniform(5, 9));
  switch (m.role) {
    case Role::Goalie:
      p.Position(5) = 1;
      p.Goalie = Rating100(74 + 20 * q + draw.Uniform(-1.5, 1.5));
      p.Passing = Rating10(2 + 4 * q);
      p.Skate = Rating10(3 + 3 * q);
      // Replaces the rating set above for everyone. Goalies have no toughness, and here they get a
      // low range of their own.
      p.Hit = Rating10(draw.Uniform(1, 3));
      break;
    case Role::Defence:
      p.Position(4) = 1;
      p.Offense = Rating100(28 + 40 * q + draw.Uniform(-5, 5));
      p.Defense = Rating100(50 + 42 * q + draw.Uniform(-3, 3));
      p.Block = Rating10(3.5 + 5.5 * q + draw.Uniform(-1, 1));
      p.Passing = Rating10(2 + 6.5 * q + draw.Uniform(-1, 1));
      p.ShotOut = Rating10(2 + 6 * q + draw.Uniform(-1, 1));
      p.ShotIn = Rating10(1 + 3 * q);
      p.Skate = Rating10(3 + 5 * q + draw.Uniform(-1, 1));
      p.ForceTO = Rating10(3 + 5 * q);
      p.PenShot = Rating10(1 + 4 * q);
      p.Faceoff = Rating10(1);
      // Zero means he is not on the penalty-killing unit, 1 to 3 grade those who are. Quality 0.6
      // gives 1 + 1 = 2 and 0.7 gives 1 + 2 = 3.
      p.PenaltyKill = static_cast<std::uint8_t>(m.penaltyKill ? std::clamp(1 + static_cast<int>(q * 3), 1, 3) : 0);
      break;
    default: {
      // Positions 1, 2 and 3 are left wing, centre and right wing. With 4 for defence and 5 for
      // the goalie, exactly one flag is set for each player.
      const int pos = m.role == Role::LeftWing ? 1 : m.role == Role::Centre ? 2 : 3;
      p.Position(pos) = 1;
      p.Offense = Rating100(45 + 45 * q + draw.Uniform(-4, 4));
      p.Defense = Rating100(28 + 35 * q + draw.Uniform(-6, 6));
      p.Faceoff = Rating10(m.role == Role::Centre ? 3 + 6 * q + draw.Uniform(-1, 1) : 1 + 3 * q);
      p.Passing = Rating10(2 + 7 * q + draw.Uniform(-1, 1));
      p.ShotIn = Rating10(2 + 7.5 * q + draw.Uniform(-1, 1));
      p.ShotOut = Rating10(2 + 6.5 * q + draw.Uniform(-1, 1));
      p.Skate = Rating10(3 + 6 * q + draw.Uniform(-1, 1));
      p.PenShot = Rating10(2 + 7 * q + draw.Uniform(-1, 1));
      p.ForceTO = Rating10(2 + 6 * q + draw.Uniform(-1, 1));
      p.Block = Rating10(draw.Uniform(1.5, 4));
      p.PenaltyKill = static_cast<std::uint8_t>(m.penaltyKill ? std::clamp(1 + static_cast<int>(q * 3), 1, 3) : 0);
      break;
    }
  }
}

// The team's real-life statistics shared out to its players. Every player figure
// agrees with the others (goals within shots, power-play and game-winning goals
// within goals, a goalie's decisions within his starts, saves plus goals against
// his shots faced), and the team sums give the team figures drawn for the league.
void SetRealStats(Draw& draw, const EraRecord& era, const TeamPlan& team, std::vector<PlayerRecord*>& players) {
  // The record pointers must be in the same order as the members, since one index is used for both
  // throughout.
  const auto& members = team.members;
  const std::size_t n = members.size();
  std::vector<std::size_t> skaters, goalies, forwards, defence;
  for (std::size_t i = 0; i < n; ++i) {
    if (members[i].role == Role::Goalie) goalies.push_back(i);
    else skaters.push_back(i);
    if (IsForward(members[i].role)) forwards.push_back(i);
    if (members[i].role == Role::Defence) defence.push_back(i);
  }
  auto stat = [&](std::size_t i) -> StatLine& { return players[i]->Stats(1); };
  // Shares a total among a chosen group only. The weights and caps are asked for by member index,
  // and the result is spread back over the full list, with 0 for those outside the group.
  auto apportion = [&](long total, const std::vector<std::size_t>& who, auto weight, auto cap) {
    std::vector<double> w;
    std::vector<int> c;
    for (std::size_t i : who) {
      w.push_back(weight(i));
      c.push_back(cap(i));
    }
    const std::vector<int> got = Apportion(total, w, c);
    std::vector<int> out(n, 0);
    for (std::size_t k = 0; k < who.size(); ++k) out[who[k]] = got[k];
    return out;
  };
  // Large enough not to bind in normal use, yet below the 32767 that the 16-bit fields can hold.
  auto noCap = [](std::size_t) { return 30000; };

  // Games: twelve forwards and six defencemen dress for every game.
  std::vector<int> gp(n, 0);
  {
    // Four ranks of forwards make 12 regulars and six ranks of defencemen make 6. With typical
    // weights of 0.9 and 0.325, 12 regulars and 3 spares share 984 games as about 75 and 27 each.
    auto weight = [&](std::size_t i) {
      const Member& m = members[i];
      const int regulars = IsForward(m.role) ? 4 : 3;
      const bool regular = IsForward(m.role) ? m.rank <= regulars : m.rank <= 6;
      return (regular ? draw.Uniform(0.8, 1.0) : draw.Uniform(0.2, 0.45));
    };
    auto cap = [](std::size_t) { return kGamesPerTeam; };
    const auto f = apportion(12L * kGamesPerTeam, forwards, weight, cap);
    const auto d = apportion(6L * kGamesPerTeam, defence, weight, cap);
    for (std::size_t i = 0; i < n; ++i) gp[i] = f[i] + d[i];
  }
  // Goalies: starts add up to the season, the backups come on in relief now and then.
  std::vector<int> starts(n, 0);
  {
    // The third goalie, if there is one, takes a handful of starts and the second gets what
    // remains. In 82 games, 60 and 4 leave him 18, so the starts add up exactly.
    const int first = draw.Int(50, 64);
    const int third = goalies.size() == 3 ? draw.Int(0, 6) : 0;
    for (std::size_t k = 0; k < goalies.size(); ++k) {
      const std::size_t i = goalies[k];
      starts[i] = k == 0 ? first : k == 1 ? kGamesPerTeam - first - third : third;
      // Appearances are starts plus games entered in relief, so GP is never below Starts.
      gp[i] = starts[i] + (k == 0 ? draw.Int(0, 1) : draw.Int(0, 4));
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    stat(i).GP = Narrow<std::uint8_t>(gp[i]);
    stat(i).Starts = Narrow<std::uint8_t>(starts[i]);
  }

  // Ice time: forwards fill three places and defencemen two for every minute.
  std::vector<double> perGame(n, 0);
  for (std::size_t i : skaters) {
    const double q = members[i].quality;
    // Seconds a game before scaling, so only the proportions count. A forward of quality 0.85
    // starts from 1104 and one of 0.25 from 720.
    perGame[i] = IsForward(members[i].role) ? 560 + 640 * q : 900 + 620 * q;
  }
  std::vector<long> toi(n, 0);
  // Scales the group so that its total ice time equals the given seconds, apart from rounding. It
  // needs the games played, and at least one member of the group must have some.
  auto scaleIce = [&](const std::vector<std::size_t>& who, double seconds) {
    double raw = 0;
    for (std::size_t i : who) raw += gp[i] * perGame[i];
    for (std::size_t i : who) toi[i] = std::lround(gp[i] * perGame[i] * seconds / raw);
  };
  scaleIce(forwards, 3.0 * 3600 * kGamesPerTeam);
  scaleIce(defence, 2.0 * 3600 * kGamesPerTeam);
  // A full hour for a start and 25 minutes for a relief appearance.
  for (std::size_t i : goalies) toi[i] = starts[i] * 3600L + (gp[i] - starts[i]) * 1500L;
  // Special-team time: about three power plays a game each way.
  const long ppSeconds = std::lround(kGamesPerTeam * era.PimPerGame * 0.33 * 100);
  // Spreads the special-team seconds, times the men on the ice, over forwards and defencemen
  // separately. Within a part only the members of the unit get time, in proportion to games times
  // quality.
  auto special = [&](bool pk, double forwardShare, int onIce) {
    auto onUnit = [&](std::size_t i) { return pk ? members[i].penaltyKill : members[i].powerPlay; };
    std::vector<long> out(n, 0);
    for (int part = 0; part < 2; ++part) {
      const auto& who = part == 0 ? forwards : defence;
      double raw = 0;
      for (std::size_t i : who) raw += onUnit(i) ? gp[i] * members[i].quality : 0;
      const double seconds = ppSeconds * onIce * (part == 0 ? forwardShare : 1 - forwardShare);
      for (std::size_t i : who) out[i] = onUnit(i) ? std::lround(gp[i] * members[i].quality * seconds / raw) : 0;
    }
    return out;
  };
  // Five men on the ice, with 70 percent of the time for forwards. The penalty kill below uses
  // four men, half of them forwards.
  const auto ppToi = special(false, 0.7, 5);
  const auto pkToi = special(true, 0.5, 4);
  for (std::size_t i = 0; i < n; ++i) {
    StatLine& s = stat(i);
    s.TOI = toi[i];
    // Each kind of special-team time is held to a third of his total. At least a third therefore
    // remains as even-strength time, which the plus-minus below relies on not being negative.
    s.PPTOI = std::min(ppToi[i], toi[i] / 3);
    s.PKTOI = std::min(pkToi[i], toi[i] / 3);
    s.Shifts = Narrow<std::int16_t>(std::lround(toi[i] / (IsForward(members[i].role) ? 45.0 : 50.0)));
    // Goalies stay on the ice, so they get one shift per appearance in place of the figure from
    // the line above.
    if (members[i].role == Role::Goalie) s.Shifts = Narrow<std::int16_t>(gp[i]);
  }

  // Goals, assists and shots.
  auto offense = [&](std::size_t i) {
    const double q = members[i].quality;
    return IsForward(members[i].role) ? (q + 0.15) * (q + 0.15) : 0.3 * (q + 0.1) * (q + 0.1);
  };
  const auto goals = apportion(team.goalsFor, skaters, [&](std::size_t i) { return toi[i] * offense(i); },
                               [](std::size_t) { return 255; });
  // A goal can have two assists at most, so the total is held to twice the goals whatever the
  // era's ratio says.
  const long assistTotal = std::min<long>(std::lround(team.goalsFor * era.AstperGoal), 2L * team.goalsFor);
  const auto assists = apportion(assistTotal, skaters, [&](std::size_t i) {
    const double q = members[i].quality;
    return toi[i] * (q + 0.2) * (q + 0.2) * (IsForward(members[i].role) ? 1.0 : 0.75);
  }, noCap);
  int goalSum = 0;
  for (std::size_t i : skaters) goalSum += goals[i];
  // Only the shots that did not score are shared out here. Adding them to a player's goals later
  // keeps his goals within his shots and brings the team to its shot total.
  const auto extraShots = apportion(team.shotsFor - goalSum, skaters, [&](std::size_t i) {
    return toi[i] * (players[i]->ShotOut + 2.0) * (IsForward(members[i].role) ? 1.0 : 0.7);
  }, noCap);

  // Power-play and short-handed scoring, game winners.
  const long ppGoals = std::lround(kGamesPerTeam * era.PimPerGame * 0.33 * era.PowerPlayPct / 100 * draw.Uniform(0.9, 1.1));
  // Limited by the player's own goals. Those off the power-play unit keep a small weight, so they
  // pick up a few.
  const auto ppg = apportion(ppGoals, skaters, [&](std::size_t i) { return goals[i] * (members[i].powerPlay ? 1.0 : 0.08); },
                             [&](std::size_t i) { return goals[i]; });
  // The cap is what is left after the power-play goals, so the two kinds together cannot exceed
  // his goals.
  const auto shg = apportion(draw.Int(3, 9), skaters, [&](std::size_t i) { return members[i].penaltyKill ? 1.0 + goals[i] : 0.0; },
                             [&](std::size_t i) { return goals[i] - ppg[i]; });
  const auto gwg = apportion(team.wins - draw.Int(2, 6), skaters, [&](std::size_t i) { return goals[i] + 0.0; },
                             [&](std::size_t i) { return goals[i]; });
  long ppgSum = 0;
  // Added up from the result because the caps may have dropped some goals. The assists and the
  // goal difference below have to match what was really given out.
  for (std::size_t i : skaters) ppgSum += ppg[i];
  const auto ppa = apportion(std::lround(ppgSum * era.AstperGoal), skaters,
                             [&](std::size_t i) { return assists[i] * (members[i].powerPlay ? 1.0 : 0.08); },
                             [&](std::size_t i) { return assists[i]; });
  // The same rule as for goals: short-handed assists come out of those not already counted as
  // power-play assists.
  const auto sha = apportion(draw.Int(3, 10), skaters, [&](std::size_t i) { return members[i].penaltyKill ? 1.0 : 0.0; },
                             [&](std::size_t i) { return assists[i] - ppa[i]; });

  // Penalties: fighting majors first, minors make up the rest of the team's minutes.
  const auto fights = apportion(team.fights, skaters, [&](std::size_t i) {
    const double t = members[i].toughness;
    // Squaring the toughness leaves most fights to the enforcers: 0.9 weighs 0.81 and 0.3 only
    // 0.09, nine times less for the same number of games.
    return gp[i] * t * t;
  }, noCap);
  const long teamPim = std::lround(kGamesPerTeam * era.PimPerGame * draw.Uniform(0.88, 1.12));
  // Each fight costs five minutes and each minor two. With 800 minutes and 25 fights, (800 - 125)
  // / 2 gives 337 minors. If the fights alone exceed the minutes there are no minors.
  const long minorsTotal = std::max(0L, (teamPim - 5L * team.fights) / 2);
  std::vector<std::size_t> everyone(n);
  std::iota(everyone.begin(), everyone.end(), std::size_t{0});
  const auto minors = apportion(minorsTotal, everyone, [&](std::size_t i) {
    if (members[i].role == Role::Goalie) return gp[i] * 0.04;
    return toi[i] * (0.4 + members[i].toughness);
  }, [](std::size_t) { return 255; });

  // Even-strength goal difference shared by even-strength ice time.
  const double evenGoalDiff = (team.goalsFor - ppgSum) - team.goalsAgainst * (1 - era.PowerPlayPct / 100 * 0.95);
  // The team's even-strength skater seconds, used as the divisor when the goal difference is
  // shared out.
  double evenIce = 0;
  for (std::size_t i : skaters) evenIce += toi[i] - stat(i).PPTOI - stat(i).PKTOI;

  // Faceoffs: centres take most draws, wingers a few.
  const long draws = static_cast<long>(team.faceoffsWon) + team.faceoffsLost;
  const auto taken = apportion(draws, forwards, [&](std::size_t i) {
    const PlayerRecord& p = *players[i];
    // A centre with a faceoff rating of 7 weighs 2.4 for each game against 0.03 for a winger.
    return gp[i] * (members[i].role == Role::Centre ? 1.0 + p.Faceoff / 5.0 : 0.03);
  }, noCap);
  // Draws won are limited by the draws a player took, so his losses, the difference, cannot be
  // negative. The weight rises gently with the rating, from 0.45 at 3 to 0.65 at 9.
  const auto won = apportion(team.faceoffsWon, forwards, [&](std::size_t i) {
    return taken[i] * (0.35 + players[i]->Faceoff / 30.0);
  }, [&](std::size_t i) { return taken[i]; });

  for (std::size_t i : skaters) {
    StatLine& s = stat(i);
    const PlayerRecord& p = *players[i];
    const double g = gp[i];
    s.Goals = Narrow<std::uint8_t>(goals[i]);
    s.Assists = Narrow<std::int16_t>(assists[i]);
    s.SOG = Narrow<std::int16_t>(goals[i] + extraShots[i]);
    s.PPG = Narrow<std::uint8_t>(ppg[i]);
    s.SHG = Narrow<std::uint8_t>(shg[i]);
    s.GWG = Narrow<std::uint8_t>(gwg[i]);
    s.PPA = Narrow<std::uint8_t>(ppa[i]);
    s.SHA = Narrow<std::uint8_t>(sha[i]);
    // Built from the same counts that are stored as minors and majors below, so the minutes and
    // the penalty counts agree.
    s.PIM = Narrow<std::int16_t>(2L * minors[i] + 5L * fights[i]);
    s.FOW = Narrow<std::int16_t>(won[i]);
    s.FOL = Narrow<std::int16_t>(taken[i] - won[i]);
    s.MissedShots = Narrow<std::int16_t>(std::lround(s.SOG * draw.Uniform(0.35, 0.55)));
    s.Hits = Narrow<std::int16_t>(std::lround(g * (0.25 + p.Hit / 4.0) * draw.Uniform(0.8, 1.2)));
    s.Blocks = Narrow<std::int16_t>(std::lround(g * (IsForward(members[i].role) ? 0.3 : 0.4 + p.Block / 5.0) * draw.Uniform(0.8, 1.2)));
    s.Takeaways = Narrow<std::int16_t>(std::lround(g * (0.1 + p.ForceTO / 15.0) * draw.Uniform(0.8, 1.2)));
    s.Giveaways = Narrow<std::int16_t>(std::lround(g * (0.6 - members[i].quality * 0.3) * draw.Uniform(0.8, 1.2)));
    const double even = toi[i] - s.PPTOI - s.PKTOI;
    // A goal counts for the five skaters on the ice, hence the factor. With a team difference of
    // +20 there are 100 points to share, and a man with 6 percent of the even-strength time gets
    // +6 before the noise. The cast is plain because the value may be negative.
    s.PlusMinus = static_cast<std::int16_t>(std::lround(evenIce > 0 ? 5.0 * evenGoalDiff * even / evenIce : 0) +
                                            draw.Int(-3, 3));
    // The draw comes last in the condition, so it is made only for forwards of the first two
    // ranks. About one in four of them gets a penalty shot.
    if (members[i].rank <= 2 && IsForward(members[i].role) && draw.Int(1, 4) == 1) {
      s.PenShotAtt = 1;
      s.PenShotGoals = static_cast<std::uint8_t>(draw.Int(0, 1));
      // A penalty-shot goal is also one of his goals, so a player without goals cannot have one.
      s.PenShotGoals = std::min(s.PenShotGoals, s.Goals);
    }
    PlayerRecord& rec = *players[i];
    rec.Fights(1) = Narrow<std::uint8_t>(fights[i]);
    rec.RealMinors = Narrow<std::uint8_t>(minors[i]);
    rec.RealMajors = Narrow<std::uint8_t>(fights[i]);
  }

  // Goalies: decisions, goals against and saves.
  auto goalieWeight = [&](std::size_t i) { return starts[i] * (0.5 + members[i].quality); };
  // Wins are shared first, within the starts. Overtime losses are then limited to the starts left
  // over, and what remains after both are his losses.
  const auto wins = apportion(team.wins, goalies, goalieWeight, [&](std::size_t i) { return starts[i]; });
  const auto otl = apportion(team.overtimeLosses, goalies, [&](std::size_t i) { return starts[i] - wins[i] + 0.0; },
                             [&](std::size_t i) { return starts[i] - wins[i]; });
  const auto ga = apportion(team.goalsAgainst, goalies, [&](std::size_t i) {
    // A relief appearance counts as 0.4 of a game, close to the 25 minutes given for it above. The
    // second factor makes better goalies concede less: 0.875 at quality 0.85 and 1.05 at 0.5.
    return (starts[i] + 0.4 * (gp[i] - starts[i])) * (1.3 - 0.5 * members[i].quality);
  }, noCap);
  // The shots that did not go in, which are stored as saves. Saves plus goals against therefore
  // make up the shots the team faced.
  const auto extraFaced = apportion(team.shotsAgainst - team.goalsAgainst, goalies, [&](std::size_t i) {
    return starts[i] + 0.4 * (gp[i] - starts[i]);
  }, noCap);
  for (std::size_t i : goalies) {
    StatLine& s = stat(i);
    s.Wins = Narrow<std::uint8_t>(wins[i]);
    s.OTLosses = Narrow<std::uint8_t>(otl[i]);
    s.Losses = Narrow<std::uint8_t>(starts[i] - wins[i] - otl[i]);
    s.GA = Narrow<std::int16_t>(ga[i]);
    s.Saves = Narrow<std::int16_t>(extraFaced[i]);
    // A shutout is a win here, so wins are the limit. Sixty starts at quality 0.85 give 60 / 20 *
    // 1.35, rounded to 4, plus at most one.
    s.Shutouts = Narrow<std::uint8_t>(std::min(wins[i], static_cast<int>(std::lround(starts[i] / 20.0 * (0.5 + members[i].quality))) + draw.Int(0, 1)));
    s.PIM = Narrow<std::int16_t>(2L * minors[i]);
    players[i]->RealMinors = Narrow<std::uint8_t>(minors[i]);
    players[i]->TargetStarts = 0;
  }
}

// ---- the schedule ----

// Days of the season from 8 October to 17 April.
struct SeasonDay {
  int month, day;
};
// The position in the result is the day number of the season, running from October across the new
// year. There are 190 days. Since 24 and 25 December are left out, the 23rd and the 26th count as
// neighbours.
std::vector<SeasonDay> SeasonDays() {
  constexpr std::array<std::pair<int, int>, 7> kMonths = {{{10, 31}, {11, 30}, {12, 31}, {1, 31}, {2, 28}, {3, 31}, {4, 30}}};
  std::vector<SeasonDay> days;
  for (const auto& [month, length] : kMonths) {
    for (int d = 1; d <= length; ++d) {
      if (month == 10 && d < 8) continue;
      if (month == 4 && d > 17) continue;
      if (month == 12 && (d == 24 || d == 25)) continue;
      days.push_back({month, d});
    }
  }
  return days;
}

// Who meets whom and where: division rivals four times (the two nearest three
// times), the other division of the conference three times, the other conference
// twice; 41 home games each.
struct Matchup {
  // The visitor comes first, the same order as in the schedule records.
  int visitor, home;  // team indexes 0..31
};
// Each team gets 26 games in its division, 24 against the other division and 32 against the other
// conference: 82, or 1312 for the league. Its home games are 13 + 12 + 16 = 41.
std::vector<Matchup> Matchups() {
  std::vector<Matchup> games;
  // Takes the home team first but stores the visitor first. Swapping the two would turn every home
  // game around.
  auto play = [&](int home, int visitor, int times) {
    for (int k = 0; k < times; ++k) games.push_back({visitor, home});
  };
  for (int div = 0; div < kDivisions; ++div) {
    const int base = div * kTeamsPerDivision;
    for (int i = 0; i < kTeamsPerDivision; ++i) {
      for (int j = i + 1; j < kTeamsPerDivision; ++j) {
        const int a = base + i, b = base + j;
        const int gap = j - i;
        // The division is seen as a ring, so the first and the last team are neighbours too, with
        // a gap of 7.
        if (gap == 1 || gap == kTeamsPerDivision - 1) {
          // Around the ring of the division each team hosts its next neighbour twice.
          const bool aHostsTwice = (i + 1) % kTeamsPerDivision == j;
          // Three meetings cannot be split evenly. Hosting one neighbour twice and the other once
          // gives each team three home games out of these six.
          play(aHostsTwice ? a : b, aHostsTwice ? b : a, 2);
          play(aHostsTwice ? b : a, aHostsTwice ? a : b, 1);
        } else {
          play(a, b, 2);
          play(b, a, 2);
        }
      }
    }
  }
  for (int conf = 0; conf < 2; ++conf) {
    for (int i = 0; i < kTeamsPerDivision; ++i) {
      for (int j = 0; j < kTeamsPerDivision; ++j) {
        const int a = conf * 16 + i, b = conf * 16 + kTeamsPerDivision + j;
        // True for four of the eight opponents of each team, seen from either side. For i = 0
        // these are j = 0, 5, 6 and 7. Each team thus hosts 4 * 2 + 4 * 1 = 12 of its 24 games.
        const bool aHostsTwice = (i - j + kTeamsPerDivision) % kTeamsPerDivision < kTeamsPerDivision / 2;
        play(aHostsTwice ? a : b, aHostsTwice ? b : a, 2);
        play(aHostsTwice ? b : a, aHostsTwice ? a : b, 1);
      }
    }
  }
  // Every pair from different conferences meets once in each building, so no balancing is needed.
  for (int a = 0; a < 16; ++a) {
    for (int b = 16; b < kTeams; ++b) {
      play(a, b, 1);
      play(b, a, 1);
    }
  }
  return games;
}

std::vector<GameRecord> MakeSchedule(Draw& draw) {
  std::vector<Matchup> games = Matchups();
  // A seeded shuffle spreads the meetings over the season.
  for (std::size_t i = games.size(); i > 1; --i) {
    // The range includes the game's own place, so it may stay where it is. Without that the
    // shuffle would not give every order the same chance.
    const std::size_t j = static_cast<std::size_t>(draw.Int(0, static_cast<int>(i) - 1));
    std::swap(games[i - 1], games[j]);
  }
  const std::vector<SeasonDay> days = SeasonDays();
  const int dayCount = static_cast<int>(days.size());
  // One flag for each team and season day, set as games are placed, so the search below sees
  // everything placed before.
  std::vector<std::vector<char>> busy(kTeams, std::vector<char>(static_cast<std::size_t>(dayCount), 0));
  std::vector<std::pair<int, Matchup>> placed;
  for (std::size_t k = 0; k < games.size(); ++k) {
    const Matchup g = games[k];
    // Spreads the games evenly over the season in their shuffled order. Of 1312 games on 190 days,
    // game 656 aims for day 95. The result is always below the number of days.
    const int target = static_cast<int>(k * static_cast<std::size_t>(dayCount) / games.size());
    int day = -1;
    // The nearest day on which neither team plays and neither played the day before
    // and after, else the nearest free day.
    for (int strict = 1; strict >= 0 && day < 0; --strict) {
      for (int off = 0; off < dayCount && day < 0; ++off) {
        // At equal distance the later day is tried first. At distance 0 both entries are the same
        // day.
        for (int d : {target + off, target - off}) {
          if (d < 0 || d >= dayCount) continue;
          auto freeOn = [&](int team) {
            const auto& b = busy[static_cast<std::size_t>(team)];
            if (b[static_cast<std::size_t>(d)]) return false;
            if (!strict) return true;
            const bool before = d > 0 && b[static_cast<std::size_t>(d - 1)];
            const bool after = d + 1 < dayCount && b[static_cast<std::size_t>(d + 1)];
            // In the strict pass a day between two games of the same team is refused. A game on
            // just one neighbouring day is accepted.
            return !(before && after);
          };
          if (freeOn(g.visitor) && freeOn(g.home)) {
            day = d;
            break;
          }
        }
      }
    }
    // With 82 games a team this is not reached: the two teams block at most 81 + 81 = 162 of the
    // 190 days. It guards against a change to the season's length or the number of games.
    if (day < 0) throw std::runtime_error("sample schedule: no free day");
    busy[static_cast<std::size_t>(g.visitor)][static_cast<std::size_t>(day)] = 1;
    busy[static_cast<std::size_t>(g.home)][static_cast<std::size_t>(day)] = 1;
    placed.push_back({day, g});
  }
  // Puts the games in date order, and by home team within a day. No team plays twice on a day, so
  // two games cannot tie and the numbering is fixed.
  std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return a.second.home < b.second.home;
  });
  std::vector<GameRecord> schedule;
  for (const auto& [day, g] : placed) {
    GameRecord r;
    r.Month = static_cast<std::uint8_t>(days[static_cast<std::size_t>(day)].month);
    r.Day = static_cast<std::uint8_t>(days[static_cast<std::size_t>(day)].day);
    r.Year = kSeasonYear;
    r.MonthMarker = 99;
    r.Status = "U";
    // Team 1 is the visitor and team 2 the home side. TeamSlot turns the index 0 to 31 used here
    // into the league's own slot number.
    r.Team(1) = static_cast<std::int16_t>(TeamSlot(g.visitor));
    r.Team(2) = static_cast<std::int16_t>(TeamSlot(g.home));
    r.PlayoffGame = "N";
    r.GameKind = "L";
    schedule.push_back(r);
  }
  return schedule;
}

// ---- the league's team figures ----

// Team figures for the whole league that balance: goals for equal goals against,
// shots for equal shots against, wins equal losses plus overtime losses, faceoffs
// won equal faceoffs lost, fights pair up.
void DrawLeagueFigures(Draw& draw, const EraRecord& era, std::vector<TeamPlan>& teams) {
  const long goals = std::lround(kTeams * kGamesPerTeam * era.GoalsPerGame);
  // The shots follow from the goals and the save percentage: 7872 goals at 90 percent give 78720
  // shots. The percentage must be below 100.
  const long shots = std::lround(goals / (1 - era.SavePct / 100));
  std::vector<double> forW, againstW, shotsForW, shotsAgainstW, winW;
  for (const TeamPlan& t : teams) {
    // Strength moves goals for and against in opposite directions. The strongest team weighs 1.12
    // for and 0.88 against before the noise.
    forW.push_back(1 + 0.12 * t.strength + draw.Uniform(-0.04, 0.04));
    againstW.push_back(1 - 0.12 * t.strength + draw.Uniform(-0.04, 0.04));
    shotsForW.push_back(1 + 0.06 * t.strength + draw.Uniform(-0.03, 0.03));
    shotsAgainstW.push_back(1 - 0.06 * t.strength + draw.Uniform(-0.03, 0.03));
  }
  // Goals for and goals against share out the same total, which is what makes them balance over
  // the league. The two shot tables do the same.
  const auto gf = Apportion(goals, forW, 30000);
  const auto ga = Apportion(goals, againstW, 30000);
  const auto sf = Apportion(shots, shotsForW, 30000);
  const auto sa = Apportion(shots, shotsAgainstW, 30000);
  std::vector<int> otl;
  for (std::size_t t = 0; t < teams.size(); ++t) {
    otl.push_back(draw.Int(6, 12));
    const double diffPerGame = static_cast<double>(gf[t] - ga[t]) / kGamesPerTeam;
    // A team 41 goals ahead over 82 games weighs 0.5 + 0.35 * 0.5 = 0.675. The floor keeps a very
    // weak team from dropping out of the sharing.
    winW.push_back(std::max(0.2, 0.5 + 0.35 * diffPerGame + draw.Uniform(-0.03, 0.03)));
  }
  std::vector<int> winCaps;
  // Leaves each team at least 15 losses besides those in overtime: 10 overtime losses allow 57
  // wins. Even the lowest cap, 55, leaves room for all 1312 wins.
  for (int o : otl) winCaps.push_back(kGamesPerTeam - o - 15);
  const auto wins = Apportion(static_cast<long>(kTeams) * kGamesPerTeam / 2, winW, winCaps);
  long fightTotal = 0;
  for (std::size_t t = 0; t < teams.size(); ++t) {
    TeamPlan& team = teams[t];
    team.goalsFor = gf[t];
    team.goalsAgainst = ga[t];
    team.shotsFor = sf[t];
    team.shotsAgainst = sa[t];
    team.wins = wins[t];
    team.overtimeLosses = otl[t];
    team.losses = kGamesPerTeam - wins[t] - otl[t];
    team.fights = static_cast<int>(std::lround(kGamesPerTeam * era.FightsPerGame * draw.Uniform(0.6, 1.4)));
    fightTotal += team.fights;
  }
  // Each fight has a man on both sides, so the sum over the teams must be even. The last team
  // takes the extra one.
  if (fightTotal % 2 == 1) ++teams.back().fights;
  // Every draw has a taker on each side: the league's wins and losses balance.
  const long draws = kGamesPerTeam * 58L;
  std::vector<double> edge;
  for (const TeamPlan& t : teams) edge.push_back(1 + 0.04 * t.strength + draw.Uniform(-0.02, 0.02));
  // Half of all draw places are wins. As each team loses the rest of its own draws, the league's
  // faceoffs won and lost come out equal.
  const auto won = Apportion(draws * kTeams / 2, edge, static_cast<int>(draws));
  for (std::size_t t = 0; t < teams.size(); ++t) {
    teams[t].faceoffsWon = won[t];
    teams[t].faceoffsLost = static_cast<int>(draws) - won[t];
  }
  // The rounding of the wins above cannot leave a hole, but the losses must come
  // out of the same games: check it once here rather than ship a broken table.
  long w = 0, l = 0;
  for (const TeamPlan& t : teams) {
    w += t.wins;
    l += t.losses + t.overtimeLosses;
  }
  if (w != l) throw std::runtime_error("sample league: wins and losses do not balance");
}

// Clears the league files from an existing folder so that the build does not start from old data.
// Any league already in that folder is lost, while files with other names and subfolders stay.
void RemoveOldLeagueFiles(const fs::path& out) {
  static constexpr std::array<std::string_view, 9> kNames = {"RKPLAYER", "RKTEAMS", "RKGAMEPLAN", "RKTEAMSOUNDS", "RKRULES",
                                                             "SKED.SKD", "SKED", "SCORES", "RKPLAYOFF"};
  for (const auto& entry : fs::directory_iterator(out)) {
    if (!entry.is_regular_file()) continue;
    // Names are compared in capitals, so files written in another letter case are found as well.
    const std::string name = UCase(entry.path().filename().string());
    if (std::find(kNames.begin(), kNames.end(), name) != kNames.end()) fs::remove(entry.path());
  }
}

}  // namespace

// The file is a run of fixed-length records, one for each year from the first. A short file is
// accepted: missing bytes and years read as zero, and the repair at the end works on the result.
EraTableData ReadEraFile(const fs::path& hostPath) {
  const std::vector<std::uint8_t> bytes = ReadAllBytes(hostPath);
  EraTableData table;
  std::vector<std::uint8_t> record(static_cast<std::size_t>(kEraRecordLength), 0);
  for (int year = kEraFirstYear; year <= kEraLastYear; ++year) {
    const std::size_t start = static_cast<std::size_t>(year - kEraFirstYear) * kEraRecordLength;
    // The buffer is used for every year, so it is cleared first. Otherwise a record cut off by the
    // end of the file would keep bytes of the year before.
    std::fill(record.begin(), record.end(), 0);
    for (std::size_t k = 0; k < record.size() && start + k < bytes.size(); ++k) record[k] = bytes[start + k];
    EraRecord::Layout().Read(record, table(year));
  }
  RepairEraTable(table);
  return table;
}

void MakeSampleLeague(const fs::path& out, std::uint64_t seed, const EraTableData& era) {
  fs::create_directories(out);
  RemoveOldLeagueFiles(out);
  HostPaths files(out);
  // The league addresses its files through a drive letter. The mapping, the league folder below
  // and the data drive given to the rules load must all name the same letter.
  files.MapDrive('S', out);
  auto league = NewLeagueData();
  league->LeagueFolder = "S:\\";
  league->EraTable = era;
  const EraRecord& averages = era(kSeasonYear);

  RandomState random(seed);
  Draw draw(random);
  NamePool names;

  // Teams and their make-up.
  std::vector<TeamPlan> teams(kTeams);
  for (int t = 0; t < kTeams; ++t) {
    teams[static_cast<std::size_t>(t)].slot = TeamSlot(t);
    teams[static_cast<std::size_t>(t)].strength = draw.Uniform(-1, 1);
  }
  // Must come after all strengths are drawn and before the players, whose statistics are shares of
  // these figures.
  DrawLeagueFigures(draw, averages, teams);

  int playerNumber = 0;
  // Entry 0 is a filler, so that a player's number is also his index. The schedule is built the
  // same way.
  league->Players.assign(1, PlayerRecord{});
  for (int t = 0; t < kTeams; ++t) {
    TeamPlan& plan = teams[static_cast<std::size_t>(t)];
    const TeamIdentity& id = kIdentities[static_cast<std::size_t>(t)];
    plan.members = MakeMembers(draw, plan.strength);

    TeamRecord& team = league->Teams(plan.slot);
    team.InUse = 1;
    team.City = id.City;
    team.Nickname = id.Nickname;
    team.Abbrev = id.Abbrev;
    team.SeasonYear = kSeasonYear;
    team.TeamType = "P";
    team.HomeBackColor = id.Primary;
    team.HomeForeColor = id.Secondary;
    team.RoadBackColor = Rgb(255, 255, 255);
    team.RoadForeColor = id.Primary;
    team.RoadColorMarker = 1;
    team.ThirdColor = id.Secondary;
    const auto [coachFirst, coachLast] = names.Next(draw);
    team.Coach = coachFirst + " " + coachLast;
    team.CoachMarker = 99;
    team.RealRecordMarker = 199;
    team.RealWins = static_cast<std::uint8_t>(plan.wins);
    team.RealLosses = static_cast<std::uint8_t>(plan.losses);
    team.RealOverTimeLosses = static_cast<std::uint8_t>(plan.overtimeLosses);

    std::set<int> numbers;
    std::vector<PlayerRecord*> records;
    for (std::size_t k = 0; k < plan.members.size(); ++k) {
      Member& m = plan.members[k];
      m.playerNumber = ++playerNumber;
      // Growing the list may move the records, so the reference taken next is used only until the
      // following player is added.
      league->Players.emplace_back();
      PlayerRecord& p = league->Players.back();
      p.PlayerNumber = static_cast<std::int16_t>(m.playerNumber);
      p.Team = static_cast<std::int16_t>(plan.slot);
      const auto [first, last] = names.Next(draw);
      p.FirstName = first;
      p.LastName = last;
      p.ShortName = last;
      p.Year = kSeasonYear;
      p.Age = static_cast<std::uint8_t>(draw.Int(19, 27) + (draw.Int(1, 3) == 1 ? draw.Int(0, 10) : 0));
      int number = 0;
      // Uniform numbers are unique within a team. At most 28 of the 98 are needed, so the repeated
      // draw soon finds a free one.
      do number = draw.Int(1, 98);
      while (!numbers.insert(number).second);
      p.UniformNumber = std::to_string(number);
      // Marked as settled, so the team load keeps the numbers and penalty counts.
      p.UniformFixMark = kUniformFixMarkValue;
      p.RealPenaltyFixMark = 99;
      p.LeagueKind = "P";
      p.TeamAbbrev = id.Abbrev;
      p.AvailStartMonth = 1;
      p.AvailEndMonth = 12;
      p.AvailStartDay = 1;
      p.AvailEndDay = 31;
      p.HeightFeet = static_cast<std::uint8_t>(draw.Int(1, 4) == 1 ? 5 : 6);
      // Shorter players are 5 feet 9 to 11 and the others 6 feet to 6 feet 5, so the height runs
      // without a gap.
      p.HeightInches = static_cast<std::uint8_t>(p.HeightFeet == 5 ? draw.Int(9, 11) : draw.Int(0, 5));
      p.Weight = static_cast<std::int16_t>(draw.Int(172, 228));
      SetRatings(draw, m, p);
      SetDefaultPlayerTendencies(p);
      team.Roster(static_cast<int>(k) + 1) = p.PlayerNumber;
    }
    // Pointers into Players are taken only once the team's players are all in.
    for (const Member& m : plan.members) records.push_back(&league->Players[static_cast<std::size_t>(m.playerNumber)]);
    // Runs after the whole team has ratings, because shots, faceoffs, hits and blocks are weighted
    // by them.
    SetRealStats(draw, averages, plan, records);

    // The rivals form a ring in each division, so the relation runs one way: team 7 gets 0 + 8 % 8
    // = 0, the first team of its own division, while team 0 has team 1.
    GamePlan& gamePlan = league->GamePlans(plan.slot);
    gamePlan.GMIsComputer = 1;
    gamePlan.CoachIsComputer = 1;
    // Each team's rival is its neighbour in the division.
    gamePlan.Rival = static_cast<std::int16_t>(TeamSlot(t / kTeamsPerDivision * kTeamsPerDivision + (t + 1) % kTeamsPerDivision));
  }
  league->PlayerCount = playerNumber;

  // The league files as built; the team load below completes them.
  SaveAllTeams(files, *league);
  {
    // The last slot in use. Records are written from slot 1 up to it, including slots without a
    // team, so the plan file has no holes.
    const int lastSlot = kDivisionFirstSlot.back() + kTeamsPerDivision - 1;
    RecordFile plans(LeagueFile(files, *league, "RKgameplan"), kGamePlanRecordLength);
    for (int slot = 1; slot <= lastSlot; ++slot) plans.Put(slot, league->GamePlans(slot));
    RecordFile players(LeagueFile(files, *league, "RKPLAYER"), kPlayerRecordLength);
    for (int n = 1; n <= league->PlayerCount; ++n) players.Put(n, league->Players[static_cast<std::size_t>(n)]);
  }

  // The schedule.
  league->Schedule.assign(1, GameRecord{});
  for (const GameRecord& g : MakeSchedule(draw)) league->Schedule.push_back(g);
  // The filler entry at 0 is not a game, hence the 1 taken off.
  league->GameCount = static_cast<int>(league->Schedule.size()) - 1;
  league->ScheduleYear = kSeasonYear;
  SaveSchedule(files, *league);

  // The rules: every default of a new league, the modern overtime of the season
  // (five minutes three on three, then a shootout), the league's names.
  SetupState setup;
  setup.DataDrive = "S:";
  // The names and overtime settings are written after this load, because it fills in the rules and
  // would replace them. The save afterwards puts them into the file.
  LoadRules(files, setup, *league);
  LeagueRules& rules = league->Rules;
  rules.LeagueName = "Korvex Sample League";
  for (int d = 1; d <= kDivisions; ++d) rules.DivisionName(d) = kDivisionNames[static_cast<std::size_t>(d - 1)];
  for (int c = 1; c <= 2; ++c) rules.ConferenceName(c) = kConferenceNames[static_cast<std::size_t>(c - 1)];
  rules.OTLength = 1;
  rules.OTType = 0;
  rules.Three = 1;
  rules.Four = 0;
  rules.Five = 0;
  rules.ShootOut = 1;
  SaveRules(files, *league);
  // The rules load leaves an empty file of the old schedule name behind.
  {
    const fs::path old = LeagueFile(files, *league, "SKED");
    std::error_code ec;
    // Only an empty file is removed. The error code keeps a failure from throwing, and a size that
    // cannot be read does not count as zero, so the file is then left alone.
    if (fs::exists(old, ec) && fs::file_size(old, ec) == 0) fs::remove(old, ec);
  }

  // Each team through the team load: a plan without the computer's coaching
  // defaults gets them, with depth charts and lines by the autofill; the save
  // keeps them with the players' completed records.
  LoadAllTeams(files, *league);
  LoadSchedule(files, *league);
  HistoricalTables tables;
  CoachingTeamLoadServices services;
  for (const TeamPlan& plan : teams) {
    // A fresh object for each team, so nothing of the team before it can carry over into its load
    // or save.
    auto sides = std::make_unique<GameSides>();
    sides->Side = 1;
    sides->TeamNo = plan.slot;
    // Takes its draws from the same generator as everything above, so the teams must be loaded in
    // this order for a seed to give the same league.
    LoadTeam(files, *league, *sides, random, tables, services);
    SaveTeam(files, *league, *sides);
  }
}

}  // namespace kvx::sample
