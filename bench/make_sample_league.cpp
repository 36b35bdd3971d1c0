// Writes the fictional sample season into a league folder, the same bytes for the
// same seed.
//   make_sample_league --out DIR [--seed S] [--era FILE]
// FILE is the era table to take the season's league averages from (by default the
// program's shipped "RkEra.dat").

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "sample/SampleLeague.h"

#ifndef KVX_INSTALLED_DATA
#define KVX_INSTALLED_DATA "data"
#endif

int main(int argc, char** argv) {
  std::string out;
  std::string eraFile = std::string(KVX_INSTALLED_DATA) + "/RkEra.dat";
  std::uint64_t seed = kvx::sample::kDefaultSeed;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--out" && hasValue) {
      out = argv[++i];
    } else if (arg == "--seed" && hasValue) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--era" && hasValue) {
      eraFile = argv[++i];
    } else {
      std::fprintf(stderr, "usage: make_sample_league --out DIR [--seed S] [--era FILE]\n");
      return 2;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: make_sample_league --out DIR [--seed S] [--era FILE]\n");
    return 2;
  }
  try {
    kvx::sample::MakeSampleLeague(out, seed, kvx::sample::ReadEraFile(eraFile));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_sample_league: %s\n", e.what());
    return 1;
  }
  std::printf("sample league: %s\n", out.c_str());
  return 0;
}
