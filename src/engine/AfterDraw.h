#pragma once
// The bookkeeping after a written play that reads what the writer left, before
// the clock advances: time stamps on the penalty summary, a computer coach's
// goalie change after goals against, the announcement of a tied period's end,
// TV timeouts, and the passing lines of a dump-in the attackers won back.

#include <string>

namespace kvx {

struct Game;

// Puts the period and the play's time in front of the new penalty-summary
// lines and of earlier lines still without one.
void StampPenaltySummary(Game& game);
// After a goal against a computer-coached side whose goalie has let in enough.
void CheckComputerGoalieChange(Game& game);
// Replaces the last line with the overtime or shootout announcement when the
// play ends a tied period; a coming shootout names the best shooter off the ice.
void AnnounceTiedPeriodEnd(Game& game);
// The two TV timeouts of a regulation period: everybody rests.
void CheckTvTimeout(Game& game);
// The passes that brought a recovered dump-in to the shooter.
void TellDumpInWonBack(Game& game);

// True when the first three characters of a penalty-summary line read as a
// number (the line already carries its time stamp).
bool SummaryLineIsStamped(const std::string& line);

}  // namespace kvx
