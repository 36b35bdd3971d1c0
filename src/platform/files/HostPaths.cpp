/*
 * Turns Windows-form paths into host paths in two steps. Locate first picks a host folder, trying
 * the folder maps before the drives, and hands back the rest of the path. ToHost then walks that
 * rest against the disk, while AsSpelled only joins the text and remembers its last answer.
 * MapDrive and MapFolder change what Locate finds, so both drop that answer.
 */
#include "platform/files/HostPaths.h"
#include "platform/files/RecordFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace kvx {
namespace fs = std::filesystem;

namespace {

// Compares byte by byte, so names of different byte length never match. The casts matter: tolower
// is undefined for a negative char.
bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// Runs of separators and those at either end give no empty parts: "\Users\\me\" gives "Users" and
// "me". Unlike ForEachPart it keeps "." and "..", and MapFolder relies on seeing the latter.
std::vector<std::string> SplitComponents(std::string_view path) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : path) {
    if (c == '\\' || c == '/') {
      if (!current.empty()) parts.push_back(current);
      current.clear();
    } else {
      current.push_back(c);
    }
  }
  if (!current.empty()) parts.push_back(current);
  return parts;
}

void AppendPart(std::string& path, std::string_view part) {
  if (!path.empty() && path.back() != '/') path.push_back('/');
  path.append(part);
}

// Calls step for each part of relative that names a step down (empty parts and
// "." name none) until it returns false.
template <class Step>
void ForEachPart(std::string_view relative, Step&& step) {
  std::size_t at = 0;
  while (at < relative.size()) {
    const std::size_t stop = std::min(relative.find_first_of("\\/", at), relative.size());
    const std::string_view part = relative.substr(at, stop - at);
    // Moved on before the skip below, so an empty part or "." cannot stall the loop; after the
    // last part it lies past the end and stops it.
    at = stop + 1;
    if (part.empty() || part == ".") continue;
    if (!step(part)) return;
  }
}

// base with relative's parts as spelled, with the separator rule of path's /=;
// nullopt when a part is "..". Also the number of parts.
std::optional<std::string> JoinAsSpelled(const std::string& base, std::string_view relative, int& parts) {
  std::string whole = base;
  bool plain = true;
  parts = 0;
  ForEachPart(relative, [&](std::string_view part) {
    if (part == "..") {
      plain = false;
      return false;
    }
    AppendPart(whole, part);
    ++parts;
    return true;
  });
  if (!plain) return std::nullopt;
  return whole;
}

}  // namespace

// An empty root stands for the default one.
HostPaths::HostPaths(fs::path root) : root_(root.empty() ? DefaultRoot() : std::move(root)) {}

fs::path HostPaths::DefaultRoot() {
  // A variable that is set but empty counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "korvex-hockey";
  if (const char* home = std::getenv("HOME"); home && *home) {
    return fs::path(home) / ".local" / "share" / "korvex-hockey";
  }
  return fs::temp_directory_path() / "korvex-hockey";
}

void HostPaths::MapDrive(char letter, fs::path hostFolder) {
  drives_[static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))] = std::move(hostFolder);
  // The kept answer may have been built on the drive's former folder.
  spelledKept_ = false;
}

fs::path HostPaths::DriveFolder(char letter) const {
  const char key = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  if (auto it = drives_.find(key); it != drives_.end()) return it->second;
  return root_ / std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(key))));
}

std::pair<fs::path, std::string> HostPaths::Locate(std::string_view windowsPath) const {
  char drive = 'C';
  std::string_view rest = windowsPath;
  if (rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0]))) {
    drive = rest[0];
    rest.remove_prefix(2);
  }
  if (!folders_.empty()) {
    const auto parts = SplitComponents(rest);
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(drive)));
    for (const auto& f : folders_) {
      // Drive 0 fits every drive. The length test also keeps parts[i] below within bounds.
      if ((f.drive != 0 && f.drive != upper) || parts.size() < f.parts.size()) continue;
      bool same = true;
      for (std::size_t i = 0; i < f.parts.size() && same; ++i) same = EqualNoCase(parts[i], f.parts[i]);
      if (!same) continue;
      std::string inside;
      for (std::size_t i = f.parts.size(); i < parts.size(); ++i) inside += "\\" + parts[i];
      return {f.host, std::move(inside)};
    }
  }
  return {DriveFolder(drive), std::string(rest)};
}

fs::path HostPaths::ToHost(std::string_view windowsPath) const {
  const auto [base, rest] = Locate(windowsPath);
  return ResolveCaseInsensitive(base, rest);
}

const std::optional<std::string>& HostPaths::AsSpelled(std::string_view windowsPath) const {
  if (spelledKept_ && spelledFrom_ == windowsPath) return spelled_;
  const auto [base, rest] = Locate(windowsPath);
  int parts = 0;
  // A refusal (nullopt) is kept like any other answer.
  spelled_ = JoinAsSpelled(base.native(), rest, parts);
  spelledFrom_ = windowsPath;
  spelledKept_ = true;
  return spelled_;
}

HostPaths::KeptSlot::KeptSlot() = default;
// Defined here, where KeptRecordFiles is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete it.
HostPaths::KeptSlot::~KeptSlot() = default;
// The copy starts empty and opens its own files on first use.
HostPaths::KeptSlot::KeptSlot(const KeptSlot&) {}
HostPaths::KeptSlot& HostPaths::KeptSlot::operator=(const KeptSlot& other) {
  // The target's files were kept for its former mapping, so they are closed; pointers obtained
  // from them end here. Self-assignment keeps them.
  if (this != &other) files_.reset();
  return *this;
}
KeptRecordFiles& HostPaths::KeptSlot::Files() {
  if (!files_) files_ = std::make_unique<KeptRecordFiles>();
  return *files_;
}

void HostPaths::MapFolder(std::string_view windowsFolder, fs::path hostFolder) {
  char drive = 0;
  if (windowsFolder.size() >= 2 && windowsFolder[1] == ':' && std::isalpha(static_cast<unsigned char>(windowsFolder[0]))) {
    drive = static_cast<char>(std::toupper(static_cast<unsigned char>(windowsFolder[0])));
    windowsFolder.remove_prefix(2);
  }
  // A folder without parts, such as "D:\", fits every path of its drive and so goes before
  // MapDrive's folder.
  auto parts = SplitComponents(windowsFolder);
  for (const auto& p : parts) {
    if (p == "..") throw std::invalid_argument("path leaves its folder: " + std::string(windowsFolder));
  }
  folders_.push_back({drive, std::move(parts), std::move(hostFolder)});
  spelledKept_ = false;
}

fs::path ResolveCaseInsensitive(const fs::path& base, std::string_view relative) {
  // Built as one string, with the separator rule of path's /=: every team load
  // maps its league folder here, and a path re-splits itself at each append.
  std::string result = base.native();
  // A path that exists as spelled is what the walk finds, one stat per part: one
  // stat of the whole path finds it at once (every team load resolves its league
  // folder, a few folders deep).
  {
    int parts = 0;
    const std::optional<std::string> whole = JoinAsSpelled(result, relative, parts);
    struct stat st {};
    // A single part gains nothing here, as the walk's first stat is the same. A ".." gives no
    // whole path and is left for the walk to refuse.
    if (whole && parts > 1 && ::stat(whole->c_str(), &st) == 0) return fs::path(*whole);
  }
  std::string candidate;
  bool existing = true;
  ForEachPart(relative, [&](std::string_view part) {
    if (part == "..") throw std::invalid_argument("path leaves its folder: " + std::string(relative));
    // Once a part is missing nothing below it can exist, so later parts are appended without a
    // look at the disk. With only "hockey/Seasons" under the base, "Hockey\seasons\New\x" gives
    // "hockey/Seasons/New/x".
    if (existing) {
      candidate = result;
      AppendPart(candidate, part);
      struct stat st {};
      // The exact spelling goes first, so it wins over a neighbour differing only in case.
      if (::stat(candidate.c_str(), &st) == 0) {
        result.swap(candidate);
        return true;
      }
      std::error_code ec;
      // An unreadable folder sets ec and ends the scan, and the part then counts as missing. Among
      // several entries equal but for case, the first one listed is taken.
      for (fs::directory_iterator it(result, ec), end; !ec && it != end; it.increment(ec)) {
        if (EqualNoCase(it->path().filename().native(), part)) {
          result = it->path().native();
          return true;
        }
      }
      existing = false;
    }
    AppendPart(result, part);
    return true;
  });
  return fs::path(std::move(result));
}

std::string HostPaths::Join(std::string_view folder, std::string_view name) {
  std::string out(folder);
  // An empty folder gives the bare name, with no leading backslash.
  if (!out.empty() && out.back() != '\\') out.push_back('\\');
  out += name;
  return out;
}

bool HostPaths::IsBareFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    // The colon rules out drive forms such as "C:x"; a zero byte would end the name early in a
    // system call.
    if (c == '\\' || c == '/' || c == ':' || c == '\0') return false;
  }
  return true;
}

}  // namespace kvx
