#pragma once
// Stored paths keep their Windows form ("C:\velmora-data\Hockey\Seasons\2024\")
// everywhere in the program and in the files; this is the one place where such a
// path becomes a host path. Each drive letter maps to a host folder, and every
// component is matched against the host folder regardless of case, because the
// files name one file in several spellings ("RKgameplan", "RKGAMEPLAN").

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kvx {

class KeptRecordFiles;

class HostPaths {
 public:
  // A mapper whose drives all live under root/<letter> (root/c, root/d, ...).
  explicit HostPaths(std::filesystem::path root = {});

  // The user's data folder for this program ($XDG_DATA_HOME/korvex-hockey).
  static std::filesystem::path DefaultRoot();

  void MapDrive(char letter, std::filesystem::path hostFolder);
  // A Windows folder that lives elsewhere on the host (the desktop's Downloads
  // folder stands for "\Users\<name>\Downloads"). Without a drive letter the
  // folder is taken on every drive. Paths inside it map inside the host folder.
  void MapFolder(std::string_view windowsFolder, std::filesystem::path hostFolder);
  std::filesystem::path DriveFolder(char letter) const;
  const std::filesystem::path& Root() const { return root_; }

  // Maps a Windows path to the host. Existing components are found regardless of
  // case; missing ones keep the spelling given. A path without a drive letter is
  // taken on drive C. ".." components are refused (they would leave the drive).
  std::filesystem::path ToHost(std::string_view windowsPath) const;
  // What ToHost gives for a path whose every component exists as spelled, without
  // looking at the disk; nullopt where ToHost refuses the path. A caller that finds
  // a file at that path found what ToHost would have mapped it to. The answer is
  // kept for the next call (every team load asks for its league folder) and is
  // valid until then.
  const std::optional<std::string>& AsSpelled(std::string_view windowsPath) const;

  // The record files kept open for this mapper's callers from one use to the next
  // (the team loads). They stand for what the disk holds, as the mapping does, so a
  // const mapper keeps them; a copy of the mapper keeps its own.
  KeptRecordFiles& KeptFiles() const { return kept_.Files(); }

  // Joins a folder in Windows form and a file name: "C:\x\" + "y" = "C:\x\y".
  static std::string Join(std::string_view folder, std::string_view name);
  // True when a name is a bare file name: no drive, no separators, not "." or "..".
  static bool IsBareFileName(std::string_view name);

 private:
  std::filesystem::path root_;
  std::map<char, std::filesystem::path> drives_;
  struct FolderMap {
    char drive;  // 0: every drive
    std::vector<std::string> parts;
    std::filesystem::path host;
  };
  std::vector<FolderMap> folders_;
  // The host folder a Windows path lies under, and the rest of the path below it.
  std::pair<std::filesystem::path, std::string> Locate(std::string_view windowsPath) const;

  class KeptSlot {
   public:
    KeptSlot();
    ~KeptSlot();
    KeptSlot(const KeptSlot&);
    KeptSlot& operator=(const KeptSlot&);
    KeptRecordFiles& Files();

   private:
    std::unique_ptr<KeptRecordFiles> files_;
  };
  mutable KeptSlot kept_;
  // The last AsSpelled question and answer; the drive and folder maps change it.
  mutable bool spelledKept_ = false;
  mutable std::string spelledFrom_;
  mutable std::optional<std::string> spelled_;
};

// Resolves one path relative to an existing host folder, matching each component
// regardless of case; components that do not exist keep the spelling given.
std::filesystem::path ResolveCaseInsensitive(const std::filesystem::path& base, std::string_view relative);

}  // namespace kvx
