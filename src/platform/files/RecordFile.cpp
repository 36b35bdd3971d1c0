#include "platform/files/RecordFile.h"
#include "platform/files/SaveJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

namespace kvx {
namespace fs = std::filesystem;

namespace {
[[noreturn]] void Fail(const std::string& what, const fs::path& path) {
  throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}
}  // namespace

RecordFile::RecordFile(const fs::path& hostPath, int recordLength) : length_(recordLength) {
  if (recordLength <= 0) throw std::invalid_argument("record length");
  // An existing file is opened as it is: its folder exists, so only a missing
  // file needs its folder made (the team load opens four files per team).
  fd_ = ::open(hostPath.c_str(), O_RDWR | O_CLOEXEC);
  if (fd_ >= 0) return;
  std::error_code ec;
  if (hostPath.has_parent_path()) fs::create_directories(hostPath.parent_path(), ec);
  fd_ = ::open(hostPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) Fail("cannot open", hostPath);
}

std::optional<RecordFile> RecordFile::OpenExisting(const fs::path& hostPath, int recordLength) {
  return OpenExisting(hostPath.native(), recordLength);
}

std::optional<RecordFile> RecordFile::OpenExisting(const std::string& hostPath, int recordLength) {
  if (recordLength <= 0) throw std::invalid_argument("record length");
  const int fd = ::open(hostPath.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  return RecordFile(fd, recordLength);
}

RecordFile* KeptRecordFiles::Existing(const std::string& hostPath, int recordLength) {
  Kept* kept = CheckedAtPath(hostPath, recordLength);
  if (kept == nullptr) return nullptr;
  kept->checkedIn = FolderStamp{};
  return &kept->file;
}

KeptRecordFiles::Kept* KeptRecordFiles::CheckedAtPath(const std::string& hostPath, int recordLength) {
  if (recordLength <= 0) throw std::invalid_argument("record length");
  // lstat tells a symbolic link; for any other file it is what stat would say.
  struct stat now {};
  bool there = ::lstat(hostPath.c_str(), &now) == 0;
  const bool linked = there && S_ISLNK(now.st_mode);
  if (linked) there = ::stat(hostPath.c_str(), &now) == 0;
  std::optional<Kept>* free = nullptr;
  for (std::optional<Kept>& kept : kept_) {
    if (kept && kept->path == hostPath && kept->file.RecordLength() == recordLength) {
      if (there && kept->device == static_cast<std::uint64_t>(now.st_dev) &&
          kept->inode == static_cast<std::uint64_t>(now.st_ino)) {
        kept->lastUse = ++uses_;
        kept->checkedIn = linked ? FolderStamp{} : folderStamp_;
        return &*kept;
      }
      kept.reset();  // no longer the file at its path
    }
    if (!kept) {
      free = &kept;
    } else if (free == nullptr || (*free && (*free)->lastUse > kept->lastUse)) {
      free = &kept;
    }
  }
  if (!there) return nullptr;
  std::optional<RecordFile> opened = RecordFile::OpenExisting(hostPath, recordLength);
  if (!opened) return nullptr;
  // The identity of the file opened, not of the one stat saw: the path may have
  // changed in between.
  struct stat st {};
  if (::fstat(opened->fd_, &st) != 0) {
    throw std::system_error(errno, std::generic_category(), "cannot look at " + hostPath);
  }
  free->reset();
  free->emplace(Kept{hostPath, static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                     ++uses_, std::move(*opened), linked ? FolderStamp{} : folderStamp_});
  return &**free;
}

namespace {
std::int64_t Nanoseconds(const timespec& t) {
  return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + static_cast<std::int64_t>(t.tv_nsec);
}
}  // namespace

void KeptRecordFiles::LookAtFolder(std::string_view folder) {
  folder_.assign(folder);
  folderStamp_ = FolderStamp{};
  // The clock before the look: a change after it is stamped no earlier than
  // this, less the step of the clock the stamps are taken from.
  timespec clock {};
  if (::clock_gettime(CLOCK_REALTIME, &clock) != 0) return;
  struct stat st {};
  if (::stat(folder_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
  const std::int64_t changed = Nanoseconds(st.st_ctim);
  // Stamps finer than a millisecond come from the kernel's clock, whose step is
  // a few milliseconds; coarser ones may step by whole seconds (2 s on FAT).
  const std::int64_t step = st.st_ctim.tv_nsec % 1'000'000 != 0 ? 250'000'000 : 3'000'000'000;
  folderStamp_ = FolderStamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino), changed,
                             Nanoseconds(st.st_mtim), changed + step < Nanoseconds(clock)};
}

RecordFile* KeptRecordFiles::ExistingInFolder(std::string_view name, int recordLength) {
  inFolder_.assign(folder_);
  // The separator that path's / would put before a name.
  if (!inFolder_.empty() && inFolder_.back() != '/') inFolder_.push_back('/');
  inFolder_.append(name);
  if (folderStamp_.settled) {
    for (std::optional<Kept>& kept : kept_) {
      if (kept && kept->checkedIn == folderStamp_ && kept->path == inFolder_ &&
          kept->file.RecordLength() == recordLength) {
        kept->lastUse = ++uses_;
        return &kept->file;
      }
    }
  }
  Kept* kept = CheckedAtPath(inFolder_, recordLength);
  return kept == nullptr ? nullptr : &kept->file;
}

RecordFile::~RecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(other.fd_),
      length_(other.length_),
      scratch_(std::move(other.scratch_)),
      bounce_(std::move(other.bounce_)),
      bounceSize_(std::exchange(other.bounceSize_, 0)) {
  other.fd_ = -1;
}

std::int64_t RecordFile::FileLength() const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return 0;
  return static_cast<std::int64_t>(st.st_size);
}

int RecordFile::Count(double c) const {
  // Past what an int holds the count is of no use anyway; callers cap it further.
  const double count = std::floor(static_cast<double>(FileLength()) / length_ + c);
  return count >= 2147483647.0 ? 2147483647 : static_cast<int>(count);
}

void RecordFile::ReadRecord(int n, std::span<std::uint8_t> out) const {
  ReadFrom(n, out, std::min(out.size(), static_cast<std::size_t>(length_)));
}

void RecordFile::ReadRecords(int first, std::span<std::uint8_t> out) const {
  if (out.size() % static_cast<std::size_t>(length_) != 0) throw std::invalid_argument("not whole records");
  ReadFrom(first, out, out.size());
}

namespace {

// Bounded so the pieces sit on the stack; every record type today has fewer.
constexpr std::size_t kMaxPieces = 64;
constexpr std::uintptr_t kPage = 4096;

// The processor's string copy, with which the kernel hands a read's bytes over,
// runs several times slower when the destination lies a few bytes ahead of the
// source within a page: each load then seems to hit a store just made (a 30 KB
// read takes some 12 us instead of 2). A record array allocated with the usual
// 16-byte header and read record for record into its places keeps that distance
// for every record of the file.
bool CopiesSlowly(const void* to, std::int64_t from) {
  const std::uintptr_t ahead = (reinterpret_cast<std::uintptr_t>(to) - static_cast<std::uintptr_t>(from)) % kPage;
  return ahead != 0 && ahead < 64;
}

}  // namespace

unsigned char* RecordFile::BounceFor(std::int64_t start, std::size_t total) const {
  if (bounceSize_ < total + kPage) {
    bounceSize_ = total + kPage;
    bounce_ = std::make_unique_for_overwrite<std::uint8_t[]>(bounceSize_);
  }
  const auto base = reinterpret_cast<std::uintptr_t>(bounce_.get());
  const std::uintptr_t ahead = (static_cast<std::uintptr_t>(start) + kPage / 2 - base) % kPage;
  return bounce_.get() + ahead;
}

// Reads the bytes from `start` on into the pieces one after the other; whatever
// lies past the end of the file is zeroed. A piece whose copy would run slowly is
// read into the bounce room half a page from its bytes' place in the file and
// copied on from there, half a page from its own place as well: two quick copies.
void RecordFile::ReadPieces(iovec* pieces, std::size_t count, std::int64_t start) const {
  struct Bounced {
    unsigned char* to;
    std::size_t at;
    std::size_t length;
  };
  std::array<Bounced, kMaxPieces> bounced;
  std::size_t bouncedCount = 0;
  unsigned char* bounce = nullptr;
  std::size_t total = 0;
  for (std::size_t k = 0; k < count; ++k) total += pieces[k].iov_len;
  std::size_t at = 0;
  for (std::size_t k = 0; k < count; ++k) {
    iovec& piece = pieces[k];
    if (CopiesSlowly(piece.iov_base, start + static_cast<std::int64_t>(at))) {
      if (bounce == nullptr) bounce = BounceFor(start, total);
      bounced[bouncedCount++] = {static_cast<unsigned char*>(piece.iov_base), at, piece.iov_len};
      piece.iov_base = bounce + at;
    }
    at += piece.iov_len;
  }
  iovec* next = pieces;
  int left = static_cast<int>(count);
  std::size_t done = 0;
  while (done < total) {
    const ssize_t got = ::preadv(fd_, next, left, static_cast<off_t>(start) + static_cast<off_t>(done));
    if (got < 0) {
      if (errno == EINTR) continue;
      throw std::system_error(errno, std::generic_category(), "read");
    }
    if (got == 0) break;  // past the end
    done += static_cast<std::size_t>(got);
    auto rest = static_cast<std::size_t>(got);
    while (left > 0 && rest >= next->iov_len) {
      rest -= next->iov_len;
      ++next;
      --left;
    }
    if (rest > 0) {
      next->iov_base = static_cast<unsigned char*>(next->iov_base) + rest;
      next->iov_len -= rest;
    }
  }
  // What lies past the end of the file reads as zero.
  for (; left > 0; ++next, --left) std::memset(next->iov_base, 0, next->iov_len);
  for (std::size_t k = 0; k < bouncedCount; ++k) std::memcpy(bounced[k].to, bounce + bounced[k].at, bounced[k].length);
}

void RecordFile::ReadFrom(int n, std::span<std::uint8_t> out, std::size_t want) const {
  if (n < 1) throw std::out_of_range("record number");
  iovec piece{out.data(), want};
  if (want > 0) ReadPieces(&piece, 1, std::int64_t{n - 1} * length_);
  // What lies past the record reads as zero.
  std::memset(out.data() + want, 0, out.size() - want);
}

bool RecordFile::ReadInPlace(int n, std::span<const detail::ReadStep> plan, int layoutLength,
                             unsigned char* record) const {
  if (plan.empty() || plan.size() > kMaxPieces) return false;
  // The image holds the file's record, cut or padded with zeros to the layout's length.
  const int want = std::min(length_, layoutLength);
  iovec pieces[kMaxPieces];
  std::size_t count = 0;
  int at = 0;  // the image is covered up to here
  for (const detail::ReadStep& s : plan) {
    // A field decoded by its codec, or a gap or step back on disk: read through an image.
    if (s.read != nullptr || s.disk != at) return false;
    at = s.disk + s.width;
  }
  if (n < 1) throw std::out_of_range("record number");
  for (const detail::ReadStep& s : plan) {
    unsigned char* out = record + s.mem;
    const int inFile = std::clamp(want - s.disk, 0, s.width);
    // Past the file's record length the image is zeros.
    if (inFile < s.width) std::memset(out + inFile, 0, static_cast<std::size_t>(s.width - inFile));
    if (inFile == 0) continue;
    pieces[count++] = {out, static_cast<std::size_t>(inFile)};
  }
  if (count > 0) ReadPieces(pieces, count, std::int64_t{n - 1} * length_);
  return true;
}

std::vector<std::uint8_t> RecordFile::ReadRecord(int n) const {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(length_));
  ReadRecord(n, out);
  return out;
}

void RecordFile::WriteRecord(int n, std::span<const std::uint8_t> image) {
  if (n < 1) throw std::out_of_range("record number");
  const std::size_t want = std::min(image.size(), static_cast<std::size_t>(length_));
  const off_t start = static_cast<off_t>(n - 1) * length_;
  std::size_t done = 0;
  while (done < want) {
    const ssize_t put = ::pwrite(fd_, image.data() + done, want - done, start + static_cast<off_t>(done));
    if (put < 0) {
      if (errno == EINTR) continue;
      throw std::system_error(errno, std::generic_category(), "write");
    }
    done += static_cast<std::size_t>(put);
  }
}

void RecordFile::Truncate(std::int64_t length) {
  if (::ftruncate(fd_, static_cast<off_t>(length)) != 0) {
    throw std::system_error(errno, std::generic_category(), "truncate");
  }
}

std::vector<std::uint8_t> ReadAllBytes(const fs::path& hostPath) {
  std::vector<std::uint8_t> bytes;
  const int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  std::uint8_t buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  ::close(fd);
  return bytes;
}

void ReplaceFileContents(const fs::path& hostPath, std::span<const std::uint8_t> bytes) {
  std::error_code ec;
  if (hostPath.has_parent_path()) fs::create_directories(hostPath.parent_path(), ec);
  fs::path temp = hostPath;
  temp += ".kvx-new";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) Fail("cannot create", temp);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      const int saved = errno;
      ::close(fd);
      ::unlink(temp.c_str());
      errno = saved;
      Fail("cannot write", temp);
    }
    done += static_cast<std::size_t>(put);
  }
  // The new contents reach the disk before the rename, and the rename before the
  // replacement counts as done: otherwise a power loss could leave an empty file
  // under the old name.
  if (::fsync(fd) != 0) {
    const int saved = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    errno = saved;
    Fail("cannot flush", temp);
  }
  if (::close(fd) != 0) {
    ::unlink(temp.c_str());
    Fail("cannot flush", temp);
  }
  if (::rename(temp.c_str(), hostPath.c_str()) != 0) {
    ::unlink(temp.c_str());
    Fail("cannot replace", hostPath);
  }
  FlushFolder(hostPath.has_parent_path() ? hostPath.parent_path() : fs::path("."));
}

}  // namespace kvx
