/*
 * Adds host files to ZIP archives and extracts entries flat into one folder, using libzip.
 * AddFiles queues its changes on the open archive, and they reach the disk only when zip_close
 * succeeds. Extract reduces each entry name with SafeEntryName, checks it against the wanted names
 * and has WriteEntry stream the data into a temporary file that is renamed into place. A failure
 * on one file is noted in the ZipResult and the loop goes on with the next. ZipComponent maps its
 * paths to host paths and turns exceptions into a failed result.
 */
#include "platform/zip/Zip.h"

#include <zip.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <system_error>
#include <unistd.h>

#include "platform/files/HostPaths.h"

namespace kvx::zip {
namespace fs = std::filesystem;

namespace {

// Folds case byte by byte with tolower; the casts to unsigned char are needed because a negative
// char is undefined there. In the "C" locale only ASCII letters fold, so accented UTF-8 letters
// must match exactly.
bool EqualNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

std::string LibzipError(zip_t* za) { return za ? zip_strerror(za) : "unknown error"; }

// A failed zip_open leaves no zip_t to ask, so the text is built from the bare code. It is copied
// before zip_error_fini, which may free it.
std::string OpenError(int code) {
  zip_error_t e;
  zip_error_init_with_code(&e, code);
  std::string text = zip_error_strerror(&e);
  zip_error_fini(&e);
  return text;
}

struct ArchiveCloser {
  void operator()(zip_t* za) const {
    // zip_discard drops pending changes without writing, so an early return leaves the archive
    // file untouched.
    if (za) zip_discard(za);
  }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
  void operator()(zip_file_t* f) const {
    if (f) zip_fclose(f);
  }
};

// Writes one entry to a private temporary file in the folder, then renames it
// over the target: an interrupted or damaged entry never leaves half a file, and
// a link standing at the target is replaced, not followed.
ZipStatus WriteEntry(zip_t* za, zip_uint64_t index, const fs::path& folder, const fs::path& target,
                     std::string& why) {
  std::unique_ptr<zip_file_t, EntryCloser> in(zip_fopen_index(za, index, 0));
  if (!in) {
    why = LibzipError(za);
    return ZipStatus::ReadFailed;
  }
  // Being in the target's own folder keeps the later rename within one directory. mkstemp
  // overwrites the six X characters in place, hence the writable buffer.
  std::string temp = (folder / ".kvx-unzip-XXXXXX").string();
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    why = "cannot create a file in the folder";
    return ZipStatus::WriteFailed;
  }
  FILE* out = fdopen(fd, "wb");
  if (!out) {
    // fdopen takes over the descriptor only when it succeeds, so here it must be closed by hand.
    close(fd);
    std::error_code ec;
    fs::remove(temp, ec);
    why = "cannot create a file in the folder";
    return ZipStatus::WriteFailed;
  }
  char buffer[65536];
  ZipStatus status = ZipStatus::Ok;
  for (;;) {
    const zip_int64_t n = zip_fread(in.get(), buffer, sizeof buffer);
    if (n < 0) {
      // Damaged data (a wrong checksum, broken compression) or an unreadable archive.
      why = zip_file_strerror(in.get());
      status = ZipStatus::ReadFailed;
      break;
    }
    if (n == 0) break;
    if (std::fwrite(buffer, 1, static_cast<std::size_t>(n), out) != static_cast<std::size_t>(n)) {
      why = "write failed";
      status = ZipStatus::WriteFailed;
      break;
    }
  }
  // Buffered data may reach the disk only in fclose, so a full disk can show up first here. An
  // earlier failure keeps its own reason.
  if (std::fclose(out) != 0 && status == ZipStatus::Ok) {
    why = "write failed";
    status = ZipStatus::WriteFailed;
  }
  std::error_code ec;
  if (status == ZipStatus::Ok) {
    // mkstemp creates the file for its owner alone, so the mode is widened before the rename. The
    // rename then resets ec, so a failed mode change does not fail the entry.
    fs::permissions(temp,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read,
                    ec);
    fs::rename(temp, target, ec);
    if (ec) {
      why = ec.message();
      status = ZipStatus::WriteFailed;
    }
  }
  // Also runs after a failed rename, so no temporary file is left in the folder.
  if (status != ZipStatus::Ok) fs::remove(temp, ec);
  return status;
}

}  // namespace

const char* StatusText(ZipStatus s) {
  switch (s) {
    case ZipStatus::Ok: return "OK";
    case ZipStatus::ArchiveNotFound: return "Archive not found";
    case ZipStatus::NotAnArchive: return "Not a zip archive";
    case ZipStatus::FileNotFound: return "File not found";
    case ZipStatus::EntryNotFound: return "Entry not found";
    case ZipStatus::UnsafeEntryName: return "Unsafe entry name refused";
    case ZipStatus::ReadFailed: return "Read failed";
    case ZipStatus::WriteFailed: return "Write failed";
  }
  return "Unknown";
}

// Later failures add a line but leave Status alone. A missing "a.txt" adds "a.txt: Entry not
// found".
void ZipResult::Fail(ZipStatus s, const std::string& what) {
  if (Status == ZipStatus::Ok) Status = s;
  Problems.push_back(what + ": " + StatusText(s));
}

std::string SafeEntryName(const std::string& stored) {
  std::string name = stored;
  // Backslashes must be turned first; otherwise "..\x" would be a single part and slip past the
  // ".." test below.
  for (char& c : name) {
    if (c == '\\') c = '/';
  }
  if (name.empty() || name.front() == '/') return "";
  if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':') return "";
  std::string last;
  std::size_t start = 0;
  // Checks every part, not just the last: "media/logo.bmp" gives "logo.bmp", but "a/../b" gives ""
  // although "b" alone would pass.
  for (;;) {
    const std::size_t slash = name.find('/', start);
    const std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part == "..") return "";
    last = part;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  if (last.empty() || last == ".") return "";
  return last;
}

ZipResult AddFiles(const fs::path& archive, const std::vector<fs::path>& files) {
  ZipResult result;
  std::vector<fs::path> present;
  for (const auto& f : files) {
    std::error_code ec;
    if (fs::is_regular_file(f, ec)) {
      present.push_back(f);
    } else {
      result.Fail(ZipStatus::FileNotFound, f.filename().string());
    }
  }
  // Returns before zip_open, so a call with nothing to add creates no archive.
  if (present.empty()) return result;

  // A zero-byte file is where a new archive goes: the windows create the file
  // empty before adding to it.
  std::error_code ec;
  // If the size cannot be read, file_size returns the largest value, so an existing file is not
  // taken for a new one and truncated.
  const bool fresh = !fs::exists(archive, ec) || fs::file_size(archive, ec) == 0;
  int error = 0;
  Archive za(zip_open(archive.c_str(), fresh ? (ZIP_CREATE | ZIP_TRUNCATE) : 0, &error));
  if (!za) {
    result.Fail(error == ZIP_ER_NOZIP || error == ZIP_ER_INCONS ? ZipStatus::NotAnArchive : ZipStatus::WriteFailed,
                archive.filename().string() + " (" + OpenError(error) + ")");
    return result;
  }

  int added = 0;
  for (const auto& f : present) {
    const std::string name = f.filename().string();
    // Start 0 and length -1 mean the whole file. libzip reads the contents only in zip_close, so
    // the file must stay in place until then.
    zip_source_t* src = zip_source_file(za.get(), f.c_str(), 0, -1);
    if (!src) {
      result.Fail(ZipStatus::ReadFailed, name);
      continue;
    }
    // The count includes entries queued earlier in this call, so of two files with the same bare
    // name the later one replaces the earlier.
    zip_int64_t existing = -1;
    const zip_int64_t count = zip_get_num_entries(za.get(), 0);
    for (zip_int64_t i = 0; i < count && existing < 0; ++i) {
      const char* stored = zip_get_name(za.get(), static_cast<zip_uint64_t>(i), 0);
      if (stored && EqualNoCase(stored, name)) existing = i;
    }
    const bool ok = existing >= 0 ? zip_file_replace(za.get(), static_cast<zip_uint64_t>(existing), src, 0) == 0
                                  : zip_file_add(za.get(), name.c_str(), src, 0) >= 0;
    if (ok && existing >= 0) {
      // The entry takes the new file's spelling.
      zip_file_rename(za.get(), static_cast<zip_uint64_t>(existing), name.c_str(), 0);
    }
    if (!ok) {
      // The archive owns the source once it is added or replaced; after a failure it is still ours
      // to free.
      zip_source_free(src);
      result.Fail(ZipStatus::WriteFailed, name + " (" + LibzipError(za.get()) + ")");
      continue;
    }
    ++added;
  }
  if (added == 0) return result;  // discarded: the archive file stays as it was

  // On failure the handle stays valid, so its error text can be read and the closer then discards
  // it.
  if (zip_close(za.get()) != 0) {
    result.Fail(ZipStatus::WriteFailed, archive.filename().string() + " (" + LibzipError(za.get()) + ")");
    return result;
  }
  // A successful zip_close has already freed the handle; without the release the closer would free
  // it again.
  za.release();
  result.Files = added;
  return result;
}

ZipResult Extract(const fs::path& archive, const fs::path& folder, const std::vector<std::string>& names) {
  ZipResult result;
  std::error_code ec;
  if (!fs::is_regular_file(archive, ec)) {
    result.Fail(ZipStatus::ArchiveNotFound, archive.filename().string());
    return result;
  }
  int error = 0;
  Archive za(zip_open(archive.c_str(), ZIP_RDONLY, &error));
  if (!za) {
    result.Fail(error == ZIP_ER_OPEN || error == ZIP_ER_READ ? ZipStatus::ReadFailed : ZipStatus::NotAnArchive,
                archive.filename().string() + " (" + OpenError(error) + ")");
    return result;
  }
  fs::create_directories(folder, ec);
  // Tests the outcome rather than the return of create_directories, which is false for a folder
  // already there. It also catches a plain file of that name.
  if (!fs::is_directory(folder, ec)) {
    result.Fail(ZipStatus::WriteFailed, folder.string());
    return result;
  }

  std::vector<bool> found(names.size(), false);
  const zip_int64_t count = zip_get_num_entries(za.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* raw = zip_get_name(za.get(), static_cast<zip_uint64_t>(i), 0);
    if (!raw) continue;
    const std::string stored = raw;
    if (stored.back() == '/' || stored.back() == '\\') continue;  // a folder entry
    const std::string bare = SafeEntryName(stored);
    // This comes before the name filter, so a refused entry is reported even when the caller asked
    // for others.
    if (bare.empty()) {
      result.Fail(ZipStatus::UnsafeEntryName, stored);
      continue;
    }
    if (!names.empty()) {
      bool wanted = false;
      for (std::size_t n = 0; n < names.size(); ++n) {
        // No break here: a name listed twice must have both of its marks set, or the second would
        // be reported as missing.
        if (EqualNoCase(names[n], bare)) found[n] = wanted = true;
      }
      if (!wanted) continue;
    }
    // A file of the same name in another spelling is the same file to the game.
    const fs::path target = ResolveCaseInsensitive(folder, bare);
    // A rename cannot put a file over a folder, so this is caught early with a clearer text.
    if (fs::is_directory(target, ec)) {
      result.Fail(ZipStatus::WriteFailed, bare + " (a folder of that name exists)");
      continue;
    }
    std::string why;
    if (const ZipStatus s = WriteEntry(za.get(), static_cast<zip_uint64_t>(i), folder, target, why);
        s != ZipStatus::Ok) {
      result.Fail(s, bare + " (" + why + ")");
      continue;
    }
    ++result.Files;
  }
  // found is set on the match, not on the write, so an entry that failed to write is not also
  // reported as missing.
  for (std::size_t n = 0; n < names.size(); ++n) {
    if (!found[n]) result.Fail(ZipStatus::EntryNotFound, names[n]);
  }
  return result;
}

// Nothing is filtered: folder entries and names Extract would refuse come back as stored, so pass
// them through SafeEntryName before building a path. An unreadable archive looks the same as an
// empty one.
std::vector<std::string> EntryNames(const fs::path& archive) {
  std::vector<std::string> out;
  int error = 0;
  Archive za(zip_open(archive.c_str(), ZIP_RDONLY, &error));
  if (!za) return out;
  const zip_int64_t count = zip_get_num_entries(za.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    if (const char* n = zip_get_name(za.get(), static_cast<zip_uint64_t>(i), 0)) out.emplace_back(n);
  }
  return out;
}

fs::path ZipComponent::Host(const std::string& windowsPath) const {
  return paths_ ? paths_->ToHost(windowsPath) : fs::path(windowsPath);
}

ZipResult ZipComponent::Zip() const {
  ZipResult result;
  const std::string file = FilesToProcess;
  try {
    fs::path source;
    if (HostPaths::IsBareFileName(file)) {
      source = paths_ ? Host(HostPaths::Join(CurrentFolder, file)) : fs::path(CurrentFolder) / file;
    } else {
      source = Host(file);
    }
    return AddFiles(Host(ZipFileName), {source});
  } catch (const std::exception& e) {
    // Whatever the exception was, it is reported as FileNotFound with its own text in brackets.
    result.Fail(ZipStatus::FileNotFound, file + " (" + e.what() + ")");
  }
  return result;
}

ZipResult ZipComponent::Unzip() const {
  ZipResult result;
  try {
    std::vector<std::string> names;
    // An empty list means every entry to Extract. Only the exact text "*.*" is special; "*.bmp"
    // would be compared as a literal name.
    if (!FilesToProcess.empty() && FilesToProcess != "*.*") names.push_back(FilesToProcess);
    return Extract(Host(ZipFileName), Host(UnzipToFolder), names);
  } catch (const std::exception& e) {
    result.Fail(ZipStatus::ArchiveNotFound, ZipFileName + " (" + e.what() + ")");
  }
  return result;
}

}  // namespace kvx::zip
