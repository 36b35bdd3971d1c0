// Reading a play-log column as a word: blanks around it are trimmed and its
// letters read in capitals. A column exactly as wide as the word is compared
// as it stands, with no trimming, and must read the same as the trimmed form.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

#include "coaching/PlayBox.h"
#include "engine/GameState.h"

namespace kvx::test {
namespace {

// The reading spelled out: trim, raise, compare.
bool TrimmedReads(std::string_view column, std::string_view word) {
  while (!column.empty() && column.front() == ' ') column.remove_prefix(1);
  while (!column.empty() && column.back() == ' ') column.remove_suffix(1);
  std::string raised(column);
  for (char& c : raised) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return raised == word;
}

PlayLogEntry EntryWith(std::size_t from, std::string_view column) {
  PlayLogEntry entry;
  std::fill(entry.Text.bytes.begin(), entry.Text.bytes.end(), 'x');
  std::copy(column.begin(), column.end(), entry.Text.bytes.begin() + static_cast<std::ptrdiff_t>(from));
  return entry;
}

TEST(LogColumn, ReadsAsTheTrimmedRaisedColumn) {
  struct Case {
    std::size_t from;
    std::string_view column;
    std::string_view word;
    bool reads;
  };
  const Case cases[] = {
      // As wide as the word: compared as it stands.
      {0, "-----", "-----", true},
      {0, "12:34", "-----", false},
      {0, "----_", "-----", false},
      {0, " ----", "-----", false},  // a blank at an end leaves the column one short
      {0, "---- ", "-----", false},
      {10, "GOAL", "GOAL", true},
      {10, "goal", "GOAL", true},  // lower-case letters read raised
      {10, "gOaL", "GOAL", true},
      {10, "GOAT", "GOAL", false},
      {10, "GO L", "GOAL", false},
      {3, "a-b", "A-B", true},
      {3, "a_b", "A-B", false},  // a character other than a letter reads only as itself
      // Wider than the word: blanks around it are trimmed.
      {10, "GOAL      ", "GOAL", true},
      {10, "   goal   ", "GOAL", true},
      {10, "GOALS     ", "GOAL", false},
      {10, "GO AL     ", "GOAL", false},
      {10, "          ", "GOAL", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " as " + std::string(c.word));
    const PlayLogEntry entry = EntryWith(c.from, c.column);
    ASSERT_EQ(TrimmedReads(c.column, c.word), c.reads);
    EXPECT_EQ(LogColumnReads(entry, c.from, c.column.size(), c.word), c.reads);
  }
}

}  // namespace
}  // namespace kvx::test
