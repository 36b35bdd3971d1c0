#pragma once
// Saves that change several records or files land as a whole. The changes are
// first written, complete and flushed, to a journal file in the folder; once the
// journal is in place the save counts as done, the changes are applied to the
// files and the journal is removed. A program killed at any moment leaves either
// no journal (the files hold all old or, after the removal, all new contents), an
// unfinished journal that the next open discards (all old), or a complete one
// that the next open applies again (all new). Applying twice is harmless: every
// change is "these bytes at this place" or "this whole file".
//
//   SaveJournal save(hostFolder);
//   save.Put(teamsPath, kTeamRecordLength, teamNo, team);   // one record
//   save.Replace(boxPath, bytes);                            // a whole (small) file
//   save.Commit();
//
// Every file a journal changes lies inside its folder (subfolders allowed), and
// whoever opens the folder calls RecoverSaves(folder) before reading it.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/records/RecordLayout.h"

namespace kvx {

class SaveJournal {
 public:
  // The name of the journal in the folder; it never names a file of the game.
  static constexpr const char* kFileName = "kvx-save.journal";

  explicit SaveJournal(std::filesystem::path hostFolder);

  // Bytes at a byte offset of a file (the file grows when they reach past its end).
  void Write(const std::filesystem::path& hostFile, std::int64_t offset, std::span<const std::uint8_t> bytes);
  // Record n (1-based) of a file with records of recordLength bytes.
  void WriteRecord(const std::filesystem::path& hostFile, int recordLength, int n,
                   std::span<const std::uint8_t> image);
  // As RecordFile::Put: the record's bytes, zeros up to the record length.
  template <class R>
  void Put(const std::filesystem::path& hostFile, int recordLength, int n, const R& record) {
    std::vector<std::uint8_t> image(static_cast<std::size_t>(recordLength), 0);
    R::Layout().Write(record, std::span<std::uint8_t>(image.data(), image.size()));
    WriteRecord(hostFile, recordLength, n, image);
  }
  // Replaces a whole file by these bytes.
  void Replace(const std::filesystem::path& hostFile, std::span<const std::uint8_t> bytes);

  bool Empty() const { return entries_.empty(); }
  // The journal file's bytes as Commit writes them.
  std::vector<std::uint8_t> Image() const;
  // Makes every change of this journal, as a whole; a failure before the journal is
  // in place leaves every file as it was and reaches the caller. The journal is
  // empty afterwards and may be used for the next save.
  void Commit();

 private:
  struct Entry {
    bool replace = false;
    std::string relative;  // path inside the folder, '/' separated
    std::int64_t offset = 0;
    std::vector<std::uint8_t> bytes;
  };
  std::string Relative(const std::filesystem::path& hostFile) const;

  std::filesystem::path folder_;
  std::vector<Entry> entries_;
};

// Finishes or discards what a killed save left in a folder: a complete journal is
// applied and removed, an unfinished or damaged one is removed. Returns true when
// a save was completed. Cheap when there is nothing to do; a missing folder is
// left alone.
bool RecoverSaves(const std::filesystem::path& hostFolder);

// Flushes a file's contents to the disk; throws on failure.
void FlushFile(const std::filesystem::path& hostFile);
// Flushes a folder's entries (creations, renames, removals) to the disk.
void FlushFolder(const std::filesystem::path& hostFolder);

}  // namespace kvx
