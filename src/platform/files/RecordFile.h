#pragma once
// Random-access file of fixed-length records, with the semantics every league
// file relies on: record n begins at L x (n - 1); opening a missing file creates
// it empty; reading past the end yields zero bytes; writing past the end extends
// the file. The file is closed when the object goes out of scope, so each routine
// opens, works and closes within itself; only the team load keeps its few files
// open from one load to the next (KeptRecordFiles).

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/records/RecordLayout.h"

struct iovec;

namespace kvx {

class RecordFile {
 public:
  // Opens (creating when missing, with its folder) the host file for reading and writing.
  RecordFile(const std::filesystem::path& hostPath, int recordLength);
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  RecordFile(RecordFile&& other) noexcept;
  // Opens the host file only when it exists already (nothing is created); empty otherwise.
  static std::optional<RecordFile> OpenExisting(const std::filesystem::path& hostPath, int recordLength);
  // The same for a host path held as text: no path object, split into its parts,
  // is built for it (a team load opens four files).
  static std::optional<RecordFile> OpenExisting(const std::string& hostPath, int recordLength);

  int RecordLength() const { return length_; }
  std::int64_t FileLength() const;
  // Int(file length / L + c): the count rule of each file, with its own c.
  int Count(double c) const;

  // Record n (1-based) into out (L bytes); bytes past the end of the file read as 0.
  void ReadRecord(int n, std::span<std::uint8_t> out) const;
  // Records first, first + 1, ... filling all of out (a whole number of records)
  // in one read; bytes past the end of the file read as 0, as for ReadRecord.
  void ReadRecords(int first, std::span<std::uint8_t> out) const;
  std::vector<std::uint8_t> ReadRecord(int n) const;
  void WriteRecord(int n, std::span<const std::uint8_t> image);
  void Truncate(std::int64_t length = 0);

  template <class R>
  R Get(int n) const {
    return R::Layout().Decode(ReadRecord(n));
  }
  // Reads through a buffer the file keeps: a roster reads dozens of records in a row.
  template <class R>
  void Get(int n, R& record) const {
    // A record whose fields are stored as they lie in memory is read straight into
    // them: the team sounds and game plan of every team load are 30 KB each.
    const RecordLayout<R>& layout = R::Layout();
    if (ReadInPlace(n, layout.Plan(), layout.Length(), reinterpret_cast<unsigned char*>(&record))) return;
    // Every byte is read or zeroed by ReadRecord, so the buffer needs no clearing.
    if (!scratch_) scratch_ = std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(length_));
    const std::span<std::uint8_t> image(scratch_.get(), static_cast<std::size_t>(length_));
    ReadRecord(n, image);
    R::Layout().Read(image, record);
  }
  // Writes a record. Bytes beyond the layout's length (a file with a longer record
  // length than the record type) are zero.
  template <class R>
  void Put(int n, const R& record) {
    std::vector<std::uint8_t> image(static_cast<std::size_t>(length_), 0);
    R::Layout().Write(record, std::span<std::uint8_t>(image.data(), image.size()));
    WriteRecord(n, image);
  }

 private:
  friend class KeptRecordFiles;
  RecordFile(int fd, int recordLength) : fd_(fd), length_(recordLength) {}
  // want bytes from the start of record n into out; the rest of out is zeroed.
  void ReadFrom(int n, std::span<std::uint8_t> out, std::size_t want) const;
  // Room for `total` bytes read from file offset `start`, lying half a page from
  // them (see ReadPieces in RecordFile.cpp).
  unsigned char* BounceFor(std::int64_t start, std::size_t total) const;
  // The bytes from file offset `start` on into the pieces one after the other.
  void ReadPieces(::iovec* pieces, std::size_t count, std::int64_t start) const;
  // Record n scattered by its read plan into the record at `record`, as
  // Layout().Read of the record's image would leave it. False, with nothing read,
  // when the plan is not plain copies in file order (the caller reads an image).
  bool ReadInPlace(int n, std::span<const detail::ReadStep> plan, int layoutLength, unsigned char* record) const;

  int fd_ = -1;
  int length_;
  mutable std::unique_ptr<std::uint8_t[]> scratch_;
  mutable std::unique_ptr<std::uint8_t[]> bounce_;
  mutable std::size_t bounceSize_ = 0;
};

// Record files kept open from one call of a routine to the next: a routine that
// opens the same few files again and again (every team load opens the league's
// four team files) saves the opening and closing. A kept file is taken again only
// while its path still names the very file that was opened (the same device and
// inode), so a file renamed over it or made anew in its place is opened afresh,
// and one that is gone is not found. Writes through any other handle reach a kept
// file, being writes to the same file. Holding the file open keeps its inode from
// being given to a new file, so the comparison cannot be fooled by a reused number.
class KeptRecordFiles {
 public:
  // The existing file at hostPath with records of recordLength, kept from an earlier
  // call or opened now and kept; null, with nothing created, when there is none.
  // What it gives may be closed by the next call: use it before asking again.
  RecordFile* Existing(const std::string& hostPath, int recordLength);

  // The same for several files of one folder, with one look at the folder for
  // all of them instead of one at each file's path. LookAtFolder looks at the
  // folder; ExistingInFolder gives the file
  // `name` in the folder last looked at, as Existing gives it. Every change of a
  // folder's entries (a file made, removed or renamed in or out) stamps the
  // folder with a new change time, and a folder found where its path leads has
  // the same path walk behind it as its files. So while the folder is the one
  // found when a kept file in it was checked at its own path, with the same
  // change time, no name in it has been given to another file since, and the
  // kept file is taken without a look at its path. That holds only for a change
  // time already older than its clock's step when the file was checked (two
  // changes within one step leave one stamp), so a folder changed moments before
  // has its files checked one by one until its stamp has settled. A file
  // reached through a symbolic link, whose target may be replaced elsewhere, is
  // always checked at its path.
  void LookAtFolder(std::string_view folder);
  RecordFile* ExistingInFolder(std::string_view name, int recordLength);

 private:
  // A folder's identity and change times, as one look saw them; `settled` when
  // its change time was far enough behind the clock at that look.
  struct FolderStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t changed = 0;   // nanoseconds
    std::int64_t modified = 0;  // nanoseconds
    bool settled = false;
    bool operator==(const FolderStamp&) const = default;
  };
  struct Kept {
    std::string path;
    std::uint64_t device;
    std::uint64_t inode;
    std::uint64_t lastUse;
    RecordFile file;
    // The folder's settled stamp when the file was last checked at its path
    // (`settled` false when it had none).
    FolderStamp checkedIn;
  };
  // The file at hostPath checked at its path, kept or opened; null when none.
  Kept* CheckedAtPath(const std::string& hostPath, int recordLength);

  // Two leagues' team files; the least recently used makes way.
  static constexpr std::size_t kFiles = 8;
  std::array<std::optional<Kept>, kFiles> kept_;
  std::uint64_t uses_ = 0;
  // The folder last looked at, its stamp, and the path of a file in it.
  std::string folder_;
  FolderStamp folderStamp_;
  std::string inFolder_;
};

// Whole-file helpers.
std::vector<std::uint8_t> ReadAllBytes(const std::filesystem::path& hostPath);
// Writes a new file beside the old one and renames it over, so that an interrupted
// rewrite never leaves the old file emptied.
void ReplaceFileContents(const std::filesystem::path& hostPath, std::span<const std::uint8_t> bytes);

}  // namespace kvx
