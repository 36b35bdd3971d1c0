/*
 * Keeps the data drive, the media folder paths and a few marker files, with the drive letter in
 * SetupState as the shared state. LoadDataDrive reads that letter, CheckDataDrive replaces it when
 * its host folder is missing, and CreateDataFolders and SetPlayerPhotoFolder build their paths
 * from it, so the drive has to be settled before either runs. CreateDataFolders sets PhotoFolder
 * to the common folder, so a league's private one has to be chosen after it.
 */
#include "league/DataFolders.h"

#include <unistd.h>

#include <array>
#include <cctype>
#include <exception>
#include <system_error>

#include "league/LeagueState.h"
#include "league/SetupState.h"
#include "platform/files/HostPaths.h"
#include "platform/text/Basic.h"
#include "platform/text/TextFile.h"

namespace kvx {
namespace fs = std::filesystem;

namespace {

// LoadDataDrive and SaveDataDrive both use this name; the two must keep addressing the same file.
constexpr std::string_view kDriveFile = "Velmora-Hockey-Drive";

std::string WithFinalBackslash(std::string folder) {
  if (folder.empty() || folder.back() != '\\') folder.push_back('\\');
  return folder;
}

// A drive exists when its host folder does.
bool DriveUsable(const HostPaths& files, std::string_view drive) {
  // Exactly a letter and a colon pass: "D:" does, "D" and "D:\" do not. The cast is needed because
  // isalpha is undefined for negative char values.
  if (drive.size() != 2 || drive[1] != ':' || !std::isalpha(static_cast<unsigned char>(drive[0]))) return false;
  std::error_code ec;
  return fs::is_directory(files.DriveFolder(drive[0]), ec);
}

// Edition markers: one line holding the edition year; rewritten when it differs.
void RefreshEditionMarker(const HostPaths& files, const SetupState& setup, const std::string& folder,
                          std::string_view name) {
  try {
    const auto path = files.ToHost(HostPaths::Join(folder, name));
    InputReader reader(ReadTextFile(path));
    // An empty marker counts as year 0, so it is rewritten for any edition year other than 0.
    const double stored = reader.Eof() ? 0 : reader.NextNumber();
    if (stored != setup.EditionYear) {
      WriteTextFile(path, WriteLine({WriteItem::Num(setup.EditionYear)}));
    }
  } catch (const std::exception&) {
    // An edition marker that cannot be written is refreshed at the next start.
  }
}

}  // namespace

// DataDrive carries no backslash of its own: "D:" gives "D:\velmora-data\Hockey\".
std::string DataRoot(const SetupState& setup) { return setup.DataDrive + "\\velmora-data\\Hockey\\"; }

std::string ProgramDrive(const SetupState& setup) { return Left(setup.GameFolder, 2); }

void SeedGameFolder(const HostPaths& files, const SetupState& setup, const fs::path& installedDataFolder) {
  MakeFolder(files, setup.GameFolder);
  std::error_code ec;
  if (installedDataFolder.empty() || !fs::is_directory(installedDataFolder, ec)) return;
  // The error-code forms keep a folder that cannot be read from throwing; the walk then ends early
  // and the files copied so far stay.
  for (fs::recursive_directory_iterator it(installedDataFolder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string relative;
    // The host path is rebuilt part by part with backslashes, since ToHost takes stored paths:
    // "a/b.txt" becomes "a\b.txt".
    for (const auto& part : fs::relative(it->path(), installedDataFolder, ec)) {
      if (!relative.empty()) relative.push_back('\\');
      relative += part.string();
    }
    if (ec || relative.empty()) continue;
    try {
      const fs::path target = files.ToHost(HostPaths::Join(setup.GameFolder, relative));
      if (fs::exists(target, ec)) continue;  // the user's own copy stays
      // copy_file does not create missing folders, so the parents come first.
      fs::create_directories(target.parent_path(), ec);
      fs::copy_file(it->path(), target, fs::copy_options::skip_existing, ec);
    } catch (const std::exception&) {
      // A name the host cannot take is left out; the program runs without it.
    }
  }
}

void WriteStatusMarker(const HostPaths& files, const SetupState& setup, std::string_view status) {
  WriteTextFile(files.ToHost(ProgramDrive(setup) + "\\Hockey-Status"), WriteLine({WriteItem::Str(status)}));
}

void MakeFolder(const HostPaths& files, std::string_view folderToMake) {
  try {
    std::error_code ec;
    fs::create_directories(files.ToHost(folderToMake), ec);
  } catch (const std::exception&) {
    // Folder creation never reports anything.
  }
}

bool CheckFolderExists(const HostPaths& files, std::string_view chosenLeague2) {
  try {
    // A blank choice is refused before it is turned into a host path.
    if (Trim(chosenLeague2).empty()) return false;
    std::error_code ec;
    const fs::path host = files.ToHost(chosenLeague2);
    // Reading allows the folder to be listed and execute permission allows it to be entered; both
    // are required.
    return fs::is_directory(host, ec) && ::access(host.c_str(), R_OK | X_OK) == 0;
  } catch (const std::exception&) {
    return false;
  }
}

bool DeleteFileIfPresent(const HostPaths& files, std::string_view modSourceFolder, std::string_view modFileName) {
  if (!HostPaths::IsBareFileName(modFileName)) return false;
  try {
    std::error_code ec;
    const fs::path host = files.ToHost(HostPaths::Join(modSourceFolder, modFileName));
    if (!fs::is_regular_file(host, ec)) return false;
    // A file of 10 bytes stays and one of 9 is removed. When file_size fails it returns the
    // largest possible value, so the size counts only without an error.
    if (fs::file_size(host, ec) >= 10 && !ec) return true;
    fs::remove(host, ec);
  } catch (const std::exception&) {
  }
  return false;
}

void CreateDataFolders(const HostPaths& files, SetupState& setup) {
  if (Trim(setup.DataDrive).empty()) setup.DataDrive = ProgramDrive(setup);
  const std::string root = DataRoot(setup);
  MakeFolder(files, setup.DataDrive + "\\velmora-data\\");
  MakeFolder(files, root);
  for (const char* folder : {"PlayerPhotos", "TeamLogos", "Rinks", "Sounds", "Seasons", "Uniforms", "Arenas"}) {
    MakeFolder(files, root + folder + "\\");
  }
  // The paths are set even when a folder could not be created, because MakeFolder reports nothing.
  setup.PhotoFolder = root + "PlayerPhotos\\";
  setup.LogoFolder = root + "TeamLogos\\";
  setup.SoundFolder = root + "Sounds\\";
  setup.UniformFolder = root + "Uniforms\\";
  setup.RinkFolder = root + "Rinks\\";
  setup.ArenaFolder = root + "Arenas\\";
  RefreshEditionMarker(files, setup, setup.SoundFolder, "Hockey-Sound-Edition");
  RefreshEditionMarker(files, setup, setup.ArenaFolder, "Hockey-Arenas-Edition");
  RefreshEditionMarker(files, setup, setup.RinkFolder, "Hockey-Rinks-Edition");
  RefreshEditionMarker(files, setup, setup.LogoFolder, "Hockey-TeamLogos-Edition");
  setup.SkipMenuRefresh = 0;
}

void LoadDataDrive(const HostPaths& files, SetupState& setup) {
  setup.DataDrive.clear();
  const auto path = files.ToHost(HostPaths::Join(setup.GameFolder, kDriveFile));
  AppendTextFile(path, "");  // creates the file when missing
  InputReader reader(ReadTextFile(path));
  if (!reader.Eof()) setup.DataDrive = reader.NextItem();
  // This tests only the length and the final colon. A lone ":" gets through and is turned down by
  // CheckDataDrive below.
  if (setup.DataDrive.size() > 2 || setup.DataDrive.empty() || setup.DataDrive.back() != ':') {
    setup.DataDrive = ProgramDrive(setup);
    SaveDataDrive(files, setup);
  }
  CheckDataDrive(files, setup);
}

void CheckDataDrive(const HostPaths& files, SetupState& setup) {
  // Upper case is used for the test only; a usable drive keeps its stored spelling.
  if (DriveUsable(files, UCase(setup.DataDrive))) return;
  setup.DataDrive = ProgramDrive(setup);
  SaveDataDrive(files, setup);
}

void SaveDataDrive(const HostPaths& files, const SetupState& setup) {
  WriteTextFile(files.ToHost(HostPaths::Join(setup.GameFolder, kDriveFile)),
                WriteLine({WriteItem::Str(Trim(setup.DataDrive))}));
}

void SetPlayerPhotoFolder(const HostPaths& files, SetupState& setup, const LeagueData& league) {
  const std::string photos = setup.DataDrive + "\\velmora-data\\Hockey\\PlayerPhotos\\";
  // The common folder is set first, so it remains when the league wants no private photos or its
  // name is refused.
  setup.PhotoFolder = photos;
  if (league.Rules.PrivateLeaguePhotoFolder == 1) {
    std::string_view folder = league.LeagueFolder;
    // Without its final backslash the path ends in the league's name: "C:\Leagues\North\" gives
    // "North".
    if (!folder.empty() && folder.back() == '\\') folder.remove_suffix(1);
    const auto cut = folder.find_last_of('\\');
    const std::string name(cut == std::string_view::npos ? folder : folder.substr(cut + 1));
    // The league's own name becomes a folder name: only a plain name is taken.
    if (HostPaths::IsBareFileName(name)) {
      MakeFolder(files, photos);
      MakeFolder(files, photos + name + "\\");
      setup.PhotoFolder = photos + name + "\\";
    }
  }
  setup.PhotoFolder = WithFinalBackslash(setup.PhotoFolder);
  if (setup.PhotoFolder.size() >= 2 && setup.PhotoFolder.ends_with("\\\\")) setup.PhotoFolder.pop_back();
}

}  // namespace kvx
