#pragma once
// Building the bytes of a whole record file in memory, for writers that rewrite a
// file: the new contents replace the old file in one step (ReplaceFileContents),
// so an interrupted save never leaves the league without the file.

#include <cstdint>
#include <vector>

#include "platform/records/RecordLayout.h"

namespace kvx {

// Puts record n (1-based) at byte recordLength x (n - 1). Only the record's own
// bytes are written, so a file whose last record is record n ends right after its
// data, as the game's files do; gaps between records stay as they were (zero
// when new).
template <class R>
void PlaceRecord(std::vector<std::uint8_t>& file, int recordLength, int n, const R& record) {
  const auto& layout = R::Layout();
  const std::size_t start = static_cast<std::size_t>(recordLength) * static_cast<std::size_t>(n - 1);
  const std::size_t end = start + static_cast<std::size_t>(layout.Length());
  if (file.size() < end) file.resize(end, 0);
  layout.Write(record, std::span<std::uint8_t>(file.data() + start, static_cast<std::size_t>(layout.Length())));
}

// Writes only the record's own bytes at its place in an open file.
template <class R, class File>
void PutRecordData(File& file, int n, const R& record) {
  file.WriteRecord(n, R::Layout().Encode(record));
}

}  // namespace kvx
