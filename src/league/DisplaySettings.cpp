/*
 * Loads the saved formations into SavedDisplays and writes the active ones back to the master in
 * sorted order. Saving ends with a load, which reads the working copy and turns to the master only
 * when that copy is missing or too short.
 */
#include "league/DisplaySettings.h"

#include <filesystem>

#include "league/FileImage.h"
#include "platform/files/RecordFile.h"
#include "platform/text/Basic.h"

namespace kvx {
namespace fs = std::filesystem;

std::string LoadDisplaySettings(const HostPaths& files, const std::string& gameFolder, LeagueData& league) {
  const fs::path working = files.ToHost(HostPaths::Join(gameFolder, "RkDisplay.dat"));
  const fs::path master = files.ToHost(HostPaths::Join(gameFolder, "RkDisplay"));
  std::error_code ec;
  const auto size = fs::file_size(working, ec);
  // A missing working copy sets ec and counts as damaged. The test of ec has to come before
  // fs::exists, which overwrites it.
  if ((ec || size < 100) && fs::exists(master, ec)) ReplaceFileContents(working, ReadAllBytes(master));

  const RecordFile file(working, kSavedFormationRecordLength);
  // A last formation counts once a tenth of it is present.
  league.SavedDisplayCount = file.Count(0.9);
  std::string notice;
  if (league.SavedDisplayCount > kMaxSavedFormations) {
    notice = "RkDisplay.dat holds more than " + std::to_string(kMaxSavedFormations) +
             " formations: only the first ones were read.";
    league.SavedDisplayCount = kMaxSavedFormations;
  }
  // One extra element lets record n sit at index n; element 0 stays blank.
  league.SavedDisplays.assign(static_cast<std::size_t>(league.SavedDisplayCount) + 1, SavedFormation{});
  for (int n = 1; n <= league.SavedDisplayCount; ++n) file.Get(n, league.SavedDisplays[static_cast<std::size_t>(n)]);
  return notice;
}

void CreateDisplaySettings(const HostPaths& files, const std::string& gameFolder, LeagueData& league) {
  std::vector<std::uint8_t> bytes;
  int written = 0;
  // An empty vector gives -1 here, so the loops below copy nothing.
  const int count = std::min<int>(league.SavedDisplayCount, static_cast<int>(league.SavedDisplays.size()) - 1);
  for (const char* zone : {"OFFENSE", "NEUTRAL", "DEFENSE"}) {
    for (int carrier = 1; carrier <= 5; ++carrier) {
      for (int n = 1; n <= count; ++n) {
        const SavedFormation& f = league.SavedDisplays[static_cast<std::size_t>(n)];
        // Inactive formations, other zones and carriers outside 1..5 are dropped; ties keep their
        // old order.
        if (f.Active == 1 && Trim(f.Zone.Text()) == zone && f.PuckCarrier == carrier) {
          PlaceRecord(bytes, kSavedFormationRecordLength, ++written, f);
        }
      }
    }
  }
  ReplaceFileContents(files.ToHost(HostPaths::Join(gameFolder, "RkDisplay")), bytes);
  LoadDisplaySettings(files, gameFolder, league);
}

}  // namespace kvx
