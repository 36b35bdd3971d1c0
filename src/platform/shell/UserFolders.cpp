/*
 * Works out who the user is and where the desktop keeps downloads, then joins the two into the
 * Windows-style folder the game asks for. Each lookup runs through a fixed chain of fallbacks, so
 * a missing variable or settings file leads to the next source instead of an error. MapUserFolders
 * uses the results of both lookups and registers them with the host paths.
 */
#include "platform/shell/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/files/HostPaths.h"

namespace kvx::shell {
namespace fs = std::filesystem;

namespace {

// An empty HOME counts as unset; the account entry comes next, then the temp directory, so callers
// get some folder to build on.
fs::path Home() {
  if (const char* h = std::getenv("HOME"); h && *h) return h;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return fs::temp_directory_path();
}

// The value of XDG_DOWNLOAD_DIR in a user-dirs.dirs file: a quoted path that may
// begin with $HOME. Empty when the file does not set it.
std::string DownloadSetting(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::string value;
  while (std::getline(in, line)) {
    const auto start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    const std::string key = "XDG_DOWNLOAD_DIR=";
    if (line.compare(start, key.size(), key) != 0) continue;
    std::string v = line.substr(start + key.size());
    while (!v.empty() && (v.back() == '\r' || v.back() == ' ' || v.back() == '\t')) v.pop_back();
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    // No return here: when the key is set several times, the last line wins.
    value = v;
  }
  return value;
}

}  // namespace

std::string UserName() {
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name && *pw->pw_name) return pw->pw_name;
  for (const char* var : {"USER", "LOGNAME"}) {
    if (const char* v = std::getenv(var); v && *v) return v;
  }
  return "";
}

fs::path DownloadsFolder() {
  const fs::path home = Home();
  fs::path config = home / ".config";
  if (const char* c = std::getenv("XDG_CONFIG_HOME"); c && *c && fs::path(c).is_absolute()) config = c;
  std::string v = DownloadSetting(config / "user-dirs.dirs");
  if (v.rfind("$HOME", 0) == 0) {
    const std::string rest = v.substr(5);
    // The rest starts with a slash, and joining an absolute path would replace home altogether.
    // relative_path() drops that slash: "$HOME/Stuff" gives "Stuff" under home.
    return rest.empty() ? home : home / fs::path(rest).relative_path();
  }
  // Settings are $HOME-relative or absolute; anything else is ignored.
  if (!v.empty() && v.front() == '/') return v;
  return home / "Downloads";
}

std::string DownloadsWindowsPath(char drive) {
  return std::string(1, drive) + ":\\Users\\" + UserName() + "\\Downloads";
}

void MapUserFolders(HostPaths& paths) {
  const std::string name = UserName();
  // Without a name the path would be "\Users\\Downloads", so nothing is mapped.
  if (name.empty()) return;
  paths.MapFolder("\\Users\\" + name + "\\Downloads", DownloadsFolder());
}

}  // namespace kvx::shell
