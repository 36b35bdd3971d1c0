#include "engine/VideoList.h"

#include <algorithm>

#include "engine/DefendingPlayers.h"
#include "engine/Game.h"
#include "engine/PlayStates.h"
#include "engine/WriterHelpers.h"
#include "platform/text/Basic.h"

namespace kvx {

using writer::Is;

void AppendPlayToVideoList(Game& game) {
  GameState& s = game.State;
  const int n = std::clamp(s.PbpLineCount + 1, 1, kPbpLineCapacity + 1);
  const int d = s.DefenseSide == 1 ? 1 : 2;
  const int setPlay = s.SetPlayPosition(std::clamp(s.CallEntry, 0, 6));
  const std::string& kind = s.CurrentShotKind;
  const PlayStateText& state = s.CurrentPlayState;
  s.VideoLine = n;
  s.VideoUsed(n) = 1;
  s.VideoCarrier(n) = s.CarrierSlot;
  s.VideoState(n) = s.DescState;
  s.VideoSide(n) = s.OffenseSide;
  s.VideoPlayer2(n) = s.VideoPlayer2Slot;
  writer::Put(s.VideoCall(n), s.CurrentPlayCall.Text());
  if (s.DescState == 1 && setPlay == 1) writer::Put(s.VideoCall(n), play::kPenetrate);
  writer::Put(s.VideoResult(n), s.CurrentPlayResult.Text());
  s.VideoSetPlay(n) = setPlay;
  const int v = std::min(n, kPbpLineCapacity);
  s.ShotPath(v).clear();
  writer::Put(s.VideoPlayState(n), state);
  // A decoy: a defender steps into the lane of a shot that gets through.
  if (!Is(s.CurrentPlayResult, play::kBlock) && game.RandomInt(3) == 1 && !Is(s.CurrentPlayCall, play::kPenetrate) &&
      !Is(kind, play::kShotReboundShot) && s.Skaters(d) == 5 &&
      (Is(state, play::kOffenseZone) || Is(state, play::kOffenseShooter) || Is(state, play::kDefenseZone) ||
       Is(state, play::kNeutralZone)) &&
      setPlay != 1)
    FindShotBlocker(game);
  if (s.ManualChoice > 0) s.VideoMark(n) = s.ManualChoice;
  s.VideoGoaliePulled(n) = s.GoaliePulled(d);
  s.VideoExtraAttacker(n) = s.ExtraAttacker(d);
  s.VideoValue(v) = s.VideoValueSrc;
  if (Is(kind, play::kShotReboundShot) || Is(kind, play::kShotDeflection) || Is(state, play::kPenaltyShot) ||
      Is(state, play::kShootout)) {
    s.VideoValue(v) = 0;
    s.VideoMark(n) = 0;
  }
  if (Is(kind, play::kShotEmptyNet) || s.ShotOnEmptyNet == 1) {
    s.VideoState(n) = 99;
    s.VideoValue(v) = 0;
  }
}

void StampVideoClock(Game& game) {
  GameState& s = game.State;
  if (s.VideoLine <= 0) return;
  const double t = s.PlayTime;
  const bool frozenSave = Is(s.CurrentPlayResult, play::kSave) && Is(s.CurrentRebound, play::kFreeze);
  int e = 0;
  if (!Is(s.CurrentPlayResult, play::kGoal) && !frozenSave) {
    if (t >= 4) e = game.RandomInt(3);
    else if (t >= 3) e = game.RandomInt(2);
    else if (t >= 2) e = 1;
  }
  s.VideoExtra3(std::min(s.VideoLine, kPbpLineCapacity + 1)) = CInt(static_cast<double>(s.ClockSeconds) - t) + e;
}

}  // namespace kvx
