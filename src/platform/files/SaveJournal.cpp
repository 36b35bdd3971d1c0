/*
 * Queues file changes in memory and makes them land together by way of a journal on disk. Write,
 * WriteRecord and Replace only add entries; Commit turns them into one checksummed image, writes
 * it to a side file, flushes it and renames it into place. It then parses that same image and
 * applies it to the target files, and RecoverSaves does the same with a journal found on disk. The
 * all-or-nothing result rests on the order: flush, rename, flush the folder, apply, remove.
 */
#include "platform/files/SaveJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>
#include <system_error>

#include "platform/files/RecordFile.h"

namespace kvx {
namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'K', 'V', 'X', 'J', 'R', 'N', 'L', '1'};
constexpr char kEndMagic[8] = {'K', 'V', 'X', 'J', 'E', 'N', 'D', '1'};
constexpr const char* kUnfinishedSuffix = ".new";
// A journal larger than this was not written by a save of ours.
constexpr std::uint64_t kLargestJournal = std::uint64_t{1} << 30;
// Checked both when a change is queued and when a journal is parsed, so no queued offset is
// refused later. It also keeps the cast from unsigned to signed in Parse within range.
constexpr std::int64_t kLargestOffset = std::int64_t{1} << 40;

// Takes the error code from errno, so a call made in between can replace the code that is
// reported. FlushFile and FlushFolder save errno around close for this reason.
[[noreturn]] void Fail(const std::string& what, const fs::path& path) {
  throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

std::uint64_t Checksum(const std::uint8_t* data, std::size_t size) {
  std::uint64_t h = 0xcbf29ce484222325ULL;  // FNV-1a
  for (std::size_t i = 0; i < size; ++i) {
    h ^= data[i];
    h *= 0x100000001b3ULL;
  }
  return h;
}

// Stores the low byte first whatever the machine's own byte order: 258 becomes 2, 1 and six zeros.
// Reader::U64 and the checksum read in Parse rely on this order.
void PutU64(std::vector<std::uint8_t>& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Walks the image without copying it. Pointers handed out by Take lead into the vector, which must
// therefore outlive the reader and every Change built from it.
class Reader {
 public:
  Reader(const std::vector<std::uint8_t>& bytes, std::size_t end) : bytes_(bytes), end_(end) {}
  bool Take(std::size_t n, const std::uint8_t*& at) {
    // Compares with what is left instead of adding n to pos_, which a huge length could overflow.
    // pos_ never passes end_, so the subtraction cannot wrap; a refused request leaves pos_ where
    // it was.
    if (end_ - pos_ < n) return false;
    at = bytes_.data() + pos_;
    pos_ += n;
    return true;
  }
  bool U64(std::uint64_t& v) {
    const std::uint8_t* at = nullptr;
    if (!Take(8, at)) return false;
    v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(at[i]) << (8 * i);
    return true;
  }
  bool Done() const { return pos_ == end_; }

 private:
  const std::vector<std::uint8_t>& bytes_;
  std::size_t end_;
  std::size_t pos_ = 0;
};

// A path a journal may name: relative, inside the folder, not the journal.
bool SafeRelative(const std::string& relative) {
  // A zero byte would end the name early in the C calls, which would then open a different file
  // from the one checked here.
  if (relative.empty() || relative.find('\0') != std::string::npos) return false;
  const fs::path p(relative);
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  for (const auto& part : p) {
    // An empty part comes from a trailing slash: "a/" names a folder, not a file that could be
    // written.
    if (part == ".." || part == "." || part.empty()) return false;
  }
  return relative != SaveJournal::kFileName;
}

// pwrite may take fewer bytes than asked, so the loop goes on from the first unwritten one. The
// explicit offset means that a handle shared by several changes needs no seek.
void WriteAll(int fd, const std::uint8_t* data, std::size_t size, std::int64_t offset, const fs::path& path) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t put = ::pwrite(fd, data + done, size - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
    if (put < 0) {
      if (errno == EINTR) continue;
      Fail("cannot write", path);
    }
    done += static_cast<std::size_t>(put);
  }
}

// Does not own its data: the pointer leads into the journal image, which has to stay alive and
// unchanged until Apply returns. For a replace the offset is ignored.
struct Change {
  bool replace;
  std::string relative;
  std::int64_t offset;
  const std::uint8_t* data;
  std::size_t size;
};

// Applies the changes in order, flushes every file they touched and then the
// folders whose entries they created. A file is opened once for all of its
// changes (a game changes dozens of records of the player file) and flushed
// through the same handle; only a journal that touches very many files closes
// some of them early, flushed, and opens them again when it needs them.
void Apply(const fs::path& folder, const std::vector<Change>& changes) {
  // When a 33rd distinct file is needed, the 32 open ones are flushed and closed together before
  // it is opened.
  constexpr std::size_t kMostOpen = 32;
  std::map<fs::path, int> open;
  std::set<fs::path> folders;
  const auto flushAndClose = [&] {
    // Every handle is closed even when a flush fails; the first failure is reported.
    std::string failed;
    int failedErrno = 0;
    for (const auto& [path, fd] : open) {
      if (::fsync(fd) != 0 && failed.empty()) {
        failedErrno = errno;
        failed = path.string();
      }
      ::close(fd);
      folders.insert(path.parent_path());
    }
    // Emptied before Fail throws, because the catch block below would otherwise close the same
    // descriptors a second time.
    open.clear();
    if (!failed.empty()) {
      errno = failedErrno;
      Fail("cannot flush", failed);
    }
  };
  try {
    for (const Change& c : changes) {
      const fs::path path = folder / c.relative;
      auto it = open.find(path);
      if (it == open.end()) {
        if (open.size() >= kMostOpen) flushAndClose();
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        // Opened without O_TRUNC, since a record change must keep the rest of the file, and a file
        // closed early may be opened again with earlier changes in it.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) Fail("cannot open", path);
        it = open.emplace(path, fd).first;
      }
      // Emptying first keeps a shorter new version from leaving a tail of the old one. A kill
      // between this and the write is made good by the journal, which is still in place.
      if (c.replace && ::ftruncate(it->second, 0) != 0) Fail("cannot empty", path);
      WriteAll(it->second, c.data, c.size, c.replace ? 0 : c.offset, path);
    }
    flushAndClose();
  } catch (...) {
    // The exception passes through Commit or RecoverSaves before either removes the journal, so
    // the next recovery can apply the changes again.
    for (const auto& [path, fd] : open) ::close(fd);
    throw;
  }
  for (const fs::path& f : folders) FlushFolder(f);
}

// Parses a journal image; false when it is incomplete or damaged.
bool Parse(const std::vector<std::uint8_t>& bytes, std::vector<Change>& changes) {
  // At least 28 bytes are needed so that body cannot wrap below zero and both tag comparisons stay
  // inside the buffer. A body of 12 to 15 bytes gets past this and fails at the count.
  if (bytes.size() < sizeof kMagic + 4 + 16) return false;
  const std::size_t body = bytes.size() - 16;
  if (std::memcmp(bytes.data() + body + 8, kEndMagic, 8) != 0) return false;
  std::uint64_t stored = 0;
  for (int i = 0; i < 8; ++i) stored |= static_cast<std::uint64_t>(bytes[body + static_cast<std::size_t>(i)]) << (8 * i);
  if (stored != Checksum(bytes.data(), body)) return false;
  if (std::memcmp(bytes.data(), kMagic, 8) != 0) return false;

  Reader r(bytes, body);
  const std::uint8_t* at = nullptr;
  r.Take(8, at);
  std::uint64_t count = 0;
  if (!r.U64(count)) return false;
  for (std::uint64_t i = 0; i < count; ++i) {
    std::uint64_t kind = 0, pathLength = 0, offset = 0, size = 0;
    const std::uint8_t* path = nullptr;
    const std::uint8_t* data = nullptr;
    // The conditions run left to right and so read the fields in the order Image writes them. Each
    // length is checked before it is cast or used. On false, changes may already hold earlier
    // entries, so callers must not apply the list.
    if (!r.U64(kind) || kind > 1 || !r.U64(pathLength) || pathLength > 4096 ||
        !r.Take(static_cast<std::size_t>(pathLength), path) || !r.U64(offset) ||
        offset > static_cast<std::uint64_t>(kLargestOffset) || !r.U64(size) || size > kLargestJournal ||
        !r.Take(static_cast<std::size_t>(size), data)) {
      return false;
    }
    Change c{kind == 1, std::string(reinterpret_cast<const char*>(path), static_cast<std::size_t>(pathLength)),
             static_cast<std::int64_t>(offset), data, static_cast<std::size_t>(size)};
    if (!SafeRelative(c.relative)) return false;
    changes.push_back(std::move(c));
  }
  // Bytes left over after the last entry mean that the count and the contents disagree, so the
  // image is refused.
  return r.Done();
}

}  // namespace

void FlushFile(const fs::path& hostFile) {
  const int fd = ::open(hostFile.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) Fail("cannot open", hostFile);
  if (::fsync(fd) != 0) {
    const int saved = errno;
    ::close(fd);
    errno = saved;
    Fail("cannot flush", hostFile);
  }
  ::close(fd);
}

void FlushFolder(const fs::path& hostFolder) {
  // The parent path of a bare file name is empty, which stands for the current folder here.
  const int fd = ::open(hostFolder.empty() ? "." : hostFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) Fail("cannot open folder", hostFolder);
  // Some file systems cannot flush a folder; the entries are then as safe as they get.
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
    const int saved = errno;
    ::close(fd);
    errno = saved;
    Fail("cannot flush folder", hostFolder);
  }
  ::close(fd);
}

SaveJournal::SaveJournal(fs::path hostFolder) : folder_(std::move(hostFolder)) {}

// Works on the text of the paths alone, so the file need not exist and links are not resolved.
// With folder /g, /g/a/../b.dat gives "b.dat", while /h/x gives "../h/x" and is refused.
std::string SaveJournal::Relative(const fs::path& hostFile) const {
  const fs::path relative = hostFile.lexically_normal().lexically_relative(folder_.lexically_normal());
  const std::string text = relative.generic_string();
  if (!SafeRelative(text)) throw std::invalid_argument("file outside the journal's folder: " + hostFile.string());
  return text;
}

// Copies the bytes, so the caller may reuse its buffer before Commit. Entries keep their call
// order, and where two overlap the later one wins.
void SaveJournal::Write(const fs::path& hostFile, std::int64_t offset, std::span<const std::uint8_t> bytes) {
  if (offset < 0 || offset > kLargestOffset) throw std::out_of_range("journal offset");
  entries_.push_back(Entry{false, Relative(hostFile), offset, {bytes.begin(), bytes.end()}});
}

void SaveJournal::WriteRecord(const fs::path& hostFile, int recordLength, int n, std::span<const std::uint8_t> image) {
  if (n < 1 || recordLength < 1) throw std::out_of_range("record number");
  // A longer image is cut so that it cannot run into the next record; a shorter one leaves the
  // rest of the record as it is in the file.
  const std::size_t want = std::min(image.size(), static_cast<std::size_t>(recordLength));
  // Widened before multiplying, so a large file cannot overflow int. Record 3 of length 200 starts
  // at 2 * 200 = 400.
  Write(hostFile, static_cast<std::int64_t>(n - 1) * recordLength, image.first(want));
}

void SaveJournal::Replace(const fs::path& hostFile, std::span<const std::uint8_t> bytes) {
  entries_.push_back(Entry{true, Relative(hostFile), 0, {bytes.begin(), bytes.end()}});
}

std::vector<std::uint8_t> SaveJournal::Image() const {
  std::vector<std::uint8_t> image(kMagic, kMagic + 8);
  PutU64(image, entries_.size());
  for (const Entry& e : entries_) {
    PutU64(image, e.replace ? 1 : 0);
    PutU64(image, e.relative.size());
    image.insert(image.end(), e.relative.begin(), e.relative.end());
    PutU64(image, static_cast<std::uint64_t>(e.offset));
    PutU64(image, e.bytes.size());
    image.insert(image.end(), e.bytes.begin(), e.bytes.end());
  }
  // The sum is computed before PutU64 appends anything, so it covers exactly the bytes that Parse
  // treats as the body.
  PutU64(image, Checksum(image.data(), image.size()));
  image.insert(image.end(), kEndMagic, kEndMagic + 8);
  return image;
}

void SaveJournal::Commit() {
  if (entries_.empty()) return;
  const std::vector<std::uint8_t> image = Image();

  // A journal left by a killed save is finished first, so changes land in order.
  RecoverSaves(folder_);

  std::error_code ec;
  fs::create_directories(folder_, ec);
  const fs::path journal = folder_ / kFileName;
  fs::path unfinished = journal;
  unfinished += kUnfinishedSuffix;
  {
    const int fd = ::open(unfinished.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) Fail("cannot create", unfinished);
    try {
      WriteAll(fd, image.data(), image.size(), 0, unfinished);
    } catch (...) {
      ::close(fd);
      ::unlink(unfinished.c_str());
      throw;
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
      ::unlink(unfinished.c_str());
      Fail("cannot flush", unfinished);
    }
  }
  // Renaming within one folder swaps the name in a single step, so the journal's name never refers
  // to a half-written file.
  if (::rename(unfinished.c_str(), journal.c_str()) != 0) {
    ::unlink(unfinished.c_str());
    Fail("cannot commit", journal);
  }
  FlushFolder(folder_);  // from here on the save is done: a kill is finished at the next open
  // Cleared only now: after an earlier failure the entries are still queued for another Commit,
  // and after a later one the journal on disk holds them.
  entries_.clear();

  std::vector<Change> changes;
  if (!Parse(image, changes)) throw std::logic_error("journal image");
  Apply(folder_, changes);
  ::unlink(journal.c_str());
  // Without this flush the removal could be lost in a power failure, and the old journal would
  // come back and be applied over newer contents.
  FlushFolder(folder_);
}

bool RecoverSaves(const fs::path& hostFolder) {
  const fs::path journal = hostFolder / SaveJournal::kFileName;
  fs::path unfinished = journal;
  unfinished += kUnfinishedSuffix;
  std::error_code ec;
  if (fs::exists(unfinished, ec)) fs::remove(unfinished, ec);
  struct stat st {};
  // lstat does not follow links, so a link under the journal's name fails the regular-file test
  // below and is removed without being read. A missing folder also ends here.
  if (::lstat(journal.c_str(), &st) != 0) return false;
  bool applied = false;
  if (S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) <= kLargestJournal) {
    const std::vector<std::uint8_t> bytes = ReadAllBytes(journal);
    std::vector<Change> changes;
    if (Parse(bytes, changes)) {
      Apply(hostFolder, changes);
      applied = true;
    }
  }
  // Reached after a successful Apply and also for a journal that was refused; if Apply throws, the
  // journal stays for another try.
  fs::remove(journal, ec);
  FlushFolder(hostFolder);
  return applied;
}

}  // namespace kvx
