// Built in a file of its own: the build makes this file's zero fills library
// calls (see CMakeLists.txt), which store wide words, where the compiler's own
// fill of a record this size stores one word at a time.

#include "league/LeagueState.h"

namespace kvx {

[[gnu::noinline]] PlayerRecord BlankPlayerRecord() { return PlayerRecord{}; }

}  // namespace kvx
