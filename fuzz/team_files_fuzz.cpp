// Fuzz target: any file of this family replaced by the input, then the program's
// loads and one instant game (see FuzzRoad.h).
#include "FuzzRoad.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kvx::fuzz::RunRoad(kvx::fuzz::Family::TeamFiles, data, size);
  return 0;
}
