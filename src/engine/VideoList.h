#pragma once
// The play video list: what the rink animation shows with each play line. The
// writer and the shot descriptions append an entry just before a shot's line.

namespace kvx {

struct Game;

// Appends the entry for the next line (PbpLineCount + 1) from the play as it
// stands and makes it the current one (VideoLine). A shot that gets through may
// still show a defender stepping into the lane.
void AppendPlayToVideoList(Game& game);

// The clock seconds shown with the current entry once the play's time is known.
void StampVideoClock(Game& game);

}  // namespace kvx
