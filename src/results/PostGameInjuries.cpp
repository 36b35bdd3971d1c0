#include "results/PostGameInjuries.h"

namespace kvx {

void ApplyPostGameInjuries(Game&, ResultsState&) {}

}  // namespace kvx
