#pragma once
// Ordinary ZIP archives for the season installer, media packs, zipped league
// files and the files attached to e-mails. Archives hold bare file names only,
// and extraction writes every entry flat into one folder: an entry's stored
// folders are dropped, and names that could reach outside the folder ("..",
// absolute or drive-qualified names) are refused, since packages come from other
// people. Every call returns a status the caller can report or ignore.

#include <filesystem>
#include <string>
#include <vector>

namespace kvx {
class HostPaths;
}

namespace kvx::zip {

enum class ZipStatus {
  Ok,
  ArchiveNotFound,   // unzip: no archive file
  NotAnArchive,      // the file is not a readable ZIP archive
  FileNotFound,      // zip: a file to add does not exist
  EntryNotFound,     // unzip: a named entry is not in the archive
  UnsafeEntryName,   // unzip: an entry name that would leave the folder was refused
  ReadFailed,        // an entry or a file could not be read (damaged data)
  WriteFailed,       // the archive or an extracted file could not be written
};

// A short English text for a status ("Entry not found").
const char* StatusText(ZipStatus s);

struct ZipResult {
  // The first failure met; the call goes on with the other files after one.
  ZipStatus Status = ZipStatus::Ok;
  // Files added to the archive or written into the folder.
  int Files = 0;
  // One line per failure: the name and what went wrong.
  std::vector<std::string> Problems;

  bool Ok() const { return Status == ZipStatus::Ok; }
  void Fail(ZipStatus s, const std::string& what);
};

// Adds host files to an archive, each under its bare file name; an entry of the
// same name (regardless of case) is replaced. A missing or zero-byte archive file
// starts a new archive. When nothing could be added the archive file is left as
// it was (a zero-byte file stays a zero-byte file).
ZipResult AddFiles(const std::filesystem::path& archive, const std::vector<std::filesystem::path>& files);

// Extracts entries flat into a folder (made when missing), replacing files of
// the same name regardless of case. With no names every entry is extracted;
// otherwise the entries whose bare names match one of the names regardless of
// case. Folder entries are skipped.
ZipResult Extract(const std::filesystem::path& archive, const std::filesystem::path& folder,
                  const std::vector<std::string>& names = {});

// The names stored in an archive, in archive order (empty when unreadable).
std::vector<std::string> EntryNames(const std::filesystem::path& archive);

// The bare name an entry is extracted under, or "" when the entry must be
// refused (an entry whose name holds "..", starts at a root or names a drive) or
// names a folder.
std::string SafeEntryName(const std::string& stored);

// The zip component of the windows: the archive and folders are Windows paths
// mapped through the host paths (host paths when none are given). Bare names to
// zip are taken from CurrentFolder, since the program never changes the
// process's current directory.
class ZipComponent {
 public:
  explicit ZipComponent(const HostPaths* paths = nullptr) : paths_(paths) {}

  std::string ZipFileName;     // the archive
  std::string FilesToProcess;  // zip: one file; unzip: one entry, "*.*" or empty for all
  std::string UnzipToFolder;   // unzip: the destination folder
  std::string CurrentFolder;   // zip: where a bare name is found

  ZipResult Zip() const;
  ZipResult Unzip() const;

 private:
  std::filesystem::path Host(const std::string& windowsPath) const;
  const HostPaths* paths_;
};

}  // namespace kvx::zip
