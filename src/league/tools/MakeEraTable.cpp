// Writes the program folder's era files "RkEra.dat" and "RkEra" from the readable
// table of league averages (data/era-averages.csv), so that every number shipped
// in the binary files can be reviewed in the table.
//
//   kvx_make_era_table <era-averages.csv> <output folder>

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "league/EraTable.h"
#include "platform/files/RecordFile.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: kvx_make_era_table <era-averages.csv> <output folder>\n";
    return 2;
  }
  try {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
      std::cerr << "cannot read " << argv[1] << "\n";
      return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    const auto bytes = kvx::EraFileBytes(kvx::ParseEraAverages(text.str()));
    const std::filesystem::path folder = argv[2];
    kvx::ReplaceFileContents(folder / "RkEra.dat", bytes);
    kvx::ReplaceFileContents(folder / "RkEra", bytes);
    std::cout << "wrote " << bytes.size() << " bytes to " << (folder / "RkEra.dat").string() << " and "
              << (folder / "RkEra").string() << "\n";
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
