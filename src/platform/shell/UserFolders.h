#pragma once
// The user's folders as the desktop names them. The game looks for downloaded
// packages in "\Users\<username>\Downloads"; here that folder is the desktop's
// Downloads folder.

#include <filesystem>
#include <string>

namespace kvx {
class HostPaths;
}

namespace kvx::shell {

// The login name of the user (what the game reads from "username").
std::string UserName();

// The desktop's Downloads folder: XDG_DOWNLOAD_DIR of the user's folder
// settings ($XDG_CONFIG_HOME/user-dirs.dirs), else ~/Downloads.
std::filesystem::path DownloadsFolder();

// The Windows path of the Downloads folder on a drive ("C:\Users\<name>\Downloads").
std::string DownloadsWindowsPath(char drive);

// Makes "\Users\<name>\Downloads" on every drive map to DownloadsFolder().
void MapUserFolders(HostPaths& paths);

}  // namespace kvx::shell
