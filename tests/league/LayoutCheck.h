#pragma once
// The check every record table must pass: rows in file order, each starting where
// the previous one ended, from offset 0 to exactly the record length.
#include <gtest/gtest.h>

#include <vector>

#include "platform/records/RecordLayout.h"

namespace kvx {

template <class R>
void ExpectContiguousLayout(int expectedLength) {
  const auto& layout = R::Layout();
  EXPECT_EQ(layout.Length(), expectedLength);
  int next = 0;
  for (const auto& f : layout.Fields()) {
    EXPECT_EQ(f.offset, next) << "field " << f.name << " does not follow the previous one";
    next = f.offset + f.width;
  }
  EXPECT_EQ(next, expectedLength) << "the fields do not fill the record";
}

// An image with every byte set to a varying value (i x step + start), for round trips.
inline std::vector<std::uint8_t> PatternImage(std::size_t size, unsigned step = 37, unsigned start = 11) {
  std::vector<std::uint8_t> image(size);
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * step + start);
  return image;
}

// Little-endian helpers for hand-built byte images.
inline void PutLE(std::vector<std::uint8_t>& image, int offset, long long value, int width) {
  for (int i = 0; i < width; ++i) image[static_cast<std::size_t>(offset + i)] = static_cast<std::uint8_t>(value >> (8 * i));
}
inline void PutText(std::vector<std::uint8_t>& image, int offset, std::string_view text, int width) {
  for (int i = 0; i < width; ++i) {
    image[static_cast<std::size_t>(offset + i)] =
        static_cast<std::uint8_t>(i < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(i)] : ' ');
  }
}

}  // namespace kvx
