/*
 * Offers the five candidates for serving a goalie's penalty and lets a double-click replace the
 * computer's pick. Each activation rebuilds the list from the game state, so list row k - 1 stands
 * for candidate position k; the double-click turns the row back into that position and looks the
 * candidate up again. Cancel hides the window without touching the game, so the computer's pick
 * stands.
 */
#include "gamescreen/RkGoaliePenaltyServer.h"

#include <utility>

#include "engine/Game.h"
#include "engine/GoaliePenaltyServer.h"
#include "platform/text/Basic.h"

namespace kvx {

RkGoaliePenaltyServer::RkGoaliePenaltyServer(ui::UiContext& ui, Game& game, const NameTables& names,
                                             ui::Picture mainIcon)
    : Form(ui, "RkGoaliePenaltyServer"), game_(game), names_(names), mainIcon_(std::move(mainIcon)) {
  SetCaption("Choose Skater To Serve Penalty");
  Move(0, 0, 5400, 3300);
  Label1.Move(120, 120, 5040, 615);
  PlayerList.Move(120, 840, 5040, 1425);
  CancelCommand.SetCaption("Cancel");
  CancelCommand.Move(3960, 2400, 1200, 375);
  PlayerList.DblClick = [this] { PlayerList_DblClick(); };
  CancelCommand.Click = [this] { CancelCommand_Click(); };
  Load = [this] { Form_Load(); };
  Activate = [this] { Form_Activate(); };
}

void RkGoaliePenaltyServer::Form_Load() { SetIcon(mainIcon_); }

void RkGoaliePenaltyServer::Form_Activate() {
  const GameState& s = game_.State;
  const int side = s.PenaltySide;
  const int computer = s.PenalizedSlot2;
  std::string name;
  if (side >= 1 && side <= 2 && computer >= 1 && computer <= kRosterSlots)
    name = Trim(s.SidePlayers(side, computer).LastName.Text());
  Label1.SetCaption("Choose skater to serve goalie penalty. Computer selected " + name + ".");
  chosen_ = 0;
  PlayerList.Clear();
  for (int k = 1; k <= 5; ++k) {
    const int slot = GoaliePenaltyCandidate(s, k);
    if (slot < 1 || slot > kRosterSlots) {
      // A position without a candidate still takes a row of dashes. Leaving it out would shift the
      // later rows, and a double-click would then pick the wrong skater.
      PlayerList.AddItem(std::string(37, '-'));
      continue;
    }
    const PlayerRecord& p = s.SidePlayers(side, slot);
    PlayerList.AddItem(names_.PositionAbbrev(k) + " " + Trim(p.FirstName.Text()) + " " + Trim(p.LastName.Text()));
  }
}

void RkGoaliePenaltyServer::PlayerList_DblClick() {
  GameState& s = game_.State;
  // List rows count from 0 and positions from 1: the third row has index 2 and gives position 3.
  const int position = PlayerList.ListIndex() + 1;
  const int slot = GoaliePenaltyCandidate(s, position);
  if (slot == 0) {
    Ui().MsgBox("You must select a skater!", ui::vbOKOnly, "Invalid Choice!");
    return;
  }
  chosen_ = slot;
  // Choosing the computer's own pick changes nothing. Otherwise the peer hears of the choice only
  // after ServeGoaliePenalty has returned true, and the window closes in every case.
  if (slot != s.PenalizedSlot2 && ServeGoaliePenalty(game_, slot) && s.InternetClient == "Y")
    game_.Display.SendPeerMessage(ClientGoalieSubMessage(slot));
  Hide();
}

void RkGoaliePenaltyServer::CancelCommand_Click() { Hide(); }

}  // namespace kvx
