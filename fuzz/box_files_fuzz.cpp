// Fuzz target: a box score file read into a game (see FuzzRoad.h).
#include "FuzzRoad.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kvx::fuzz::RunRoad(kvx::fuzz::Family::BoxFiles, data, size);
  return 0;
}
