// Writes the fuzz targets' seed corpora from the fixture league:
//   kvx_fuzz_seeds <folder>   ->  <folder>/team_files, season_files, program_files
#include <cstdio>

#include "FuzzRoad.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kvx_fuzz_seeds <folder>\n");
    return 2;
  }
  kvx::fuzz::WriteSeedCorpora(argv[1]);
  return 0;
}
