#pragma once
// The program folder, the data drive and the data root "\velmora-data\Hockey\"
// with its media folders, and the small folder and file routines that others
// share. Every path here is in stored (Windows) form and reaches the host through
// HostPaths: each drive letter is a folder in the user's own data folder, so the
// program never writes into its install folder or the file-system root.

#include <filesystem>
#include <string>
#include <string_view>

namespace kvx {

class HostPaths;
struct LeagueData;
struct SetupState;

// The data root on the data drive: DataDrive followed by "\velmora-data\Hockey\".
std::string DataRoot(const SetupState& setup);
// The drive of the program folder ("C:"), which stands for the current drive.
std::string ProgramDrive(const SetupState& setup);

// Fills the program folder, on first start, with the files the project installs
// (the installed data folder); files the user already has are never replaced.
void SeedGameFolder(const HostPaths& files, const SetupState& setup, const std::filesystem::path& installedDataFolder);

// Writes the status marker "Hockey-Status" at the root of the program's drive
// ("Open" at start-up, "Closed" at shutdown).
void WriteStatusMarker(const HostPaths& files, const SetupState& setup, std::string_view status);

// Creates the data root tree (failures pass silently), sets the six media folder
// variables, refreshes the four edition markers and clears SkipMenuRefresh. A blank
// data drive becomes the program's drive.
void CreateDataFolders(const HostPaths& files, SetupState& setup);
// Reads the data drive from "Velmora-Hockey-Drive" in the program folder (creating
// the file when missing); an unusable value becomes the program's drive.
void LoadDataDrive(const HostPaths& files, SetupState& setup);
// Makes sure the data drive exists; otherwise falls back to the program's drive
// and writes that back.
void CheckDataDrive(const HostPaths& files, SetupState& setup);
void SaveDataDrive(const HostPaths& files, const SetupState& setup);
// PhotoFolder for the open league: the data root's "PlayerPhotos\", or a sub-folder
// named after the league when its rules ask for private photos.
void SetPlayerPhotoFolder(const HostPaths& files, SetupState& setup, const LeagueData& league);

// Creates a folder (and its parents); any failure is ignored.
void MakeFolder(const HostPaths& files, std::string_view folderToMake);
// True when the folder exists and can be entered.
bool CheckFolderExists(const HostPaths& files, std::string_view chosenLeague2);
// True when the file holds at least 10 bytes; a shorter file is deleted. The file
// name comes from a package, so only a bare file name in the folder is looked at.
bool DeleteFileIfPresent(const HostPaths& files, std::string_view modSourceFolder, std::string_view modFileName);

}  // namespace kvx
