#pragma once
// Value types that mirror the fixed-record file conventions: blank-padded strings
// of a fixed width, arrays with the lower bound the records are documented with,
// and reserved byte runs that must survive a read/write cycle untouched.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace kvx {

// Indexes often come from files: a bad one is refused in every build, never read
// or written outside the array.
[[noreturn]] inline void ThrowIndexOutOfRange() { throw std::out_of_range("array index"); }

// String*N of a record: N bytes in code page 1252, blank-padded on the right.
// The raw bytes are kept exactly as read so that an untouched record writes back
// byte for byte (a never-written record holds zero bytes, not blanks).
template <std::size_t N>
struct FixedString {
  std::array<char, N> bytes;

  // memset with a constant width is stored inline; array::fill stays a library call
  // per field, and a game state default-constructs thousands of these. A blank
  // record is also a constant (the side players' table is built from its blocks).
  constexpr FixedString() {
    if (std::is_constant_evaluated())
      bytes.fill(' ');
    else
      std::memset(bytes.data(), ' ', N);
  }
  FixedString(std::string_view text) { Set(text); }  // NOLINT: assigning text is the natural use

  // The text with trailing blanks (and the zero bytes of a never-written record) removed.
  std::string Text() const { return std::string(View()); }
  // The same text as Text(), viewed in place.
  std::string_view View() const {
    if constexpr (N >= 8 && std::endian::native == std::endian::little) {
      // Names and texts are mostly padding: the end is found eight bytes at a
      // time, from the last word back, and the last word that keeps a byte
      // tells where the text ends.
      std::size_t end = N;  // bytes [0, end) are still to look at
      for (; end > 8; end -= 8) {
        const std::uint64_t kept = KeptBytes(bytes.data() + end - 8);
        if (kept != 0) return std::string_view(bytes.data(), end - 8 + LastKeptByte(kept) + 1);
      }
      // The first 1..8 bytes: the word at the start, without the bytes past `end`
      // (those were looked at as part of a later word).
      std::uint64_t kept = KeptBytes(bytes.data());
      if (end < 8) kept &= (std::uint64_t{1} << (8 * end)) - 1;
      return std::string_view(bytes.data(), kept != 0 ? LastKeptByte(kept) + 1 : 0);
    } else {
      std::size_t n = N;
      while (n > 0 && (bytes[n - 1] == ' ' || bytes[n - 1] == '\0')) --n;
      return std::string_view(bytes.data(), n);
    }
  }
  // The whole field, blanks included, as stored.
  std::string Raw() const { return std::string(bytes.data(), N); }
  // Stores text cut to N characters and padded with blanks.
  void Set(std::string_view text) {
    const std::size_t n = std::min(N, text.size());
    if (n > 0) std::copy_n(text.data(), n, bytes.data());
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(n), bytes.end(), ' ');
  }
  FixedString& operator=(std::string_view text) {
    Set(text);
    return *this;
  }
  bool operator==(std::string_view text) const { return View() == text; }
  bool operator==(const FixedString& other) const = default;
  static constexpr std::size_t Width = N;

 private:
  // The top bit of each byte of the 8 at `at` that is neither a blank nor a zero
  // byte, every other bit clear. Each byte is tested on its own: no sum carries
  // into the next byte.
  static std::uint64_t KeptBytes(const char* at) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    constexpr std::uint64_t kTop = 0x8080808080808080ull;
    constexpr std::uint64_t kBlanks = 0x2020202020202020ull;
    const auto nonZero = [](std::uint64_t w) { return (((w & kLow7) + kLow7) | w) & kTop; };
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return nonZero(word) & nonZero(word ^ kBlanks);
  }
  // The index (0..7) of the last byte whose top bit is set in `kept` (not 0).
  static std::size_t LastKeptByte(std::uint64_t kept) {
    return static_cast<std::size_t>(63 - std::countl_zero(kept)) / 8;
  }
};

// Reserved or unknown bytes of a record: carried through unchanged.
template <std::size_t N>
struct RawBytes {
  std::array<std::uint8_t, N> bytes{};
  bool operator==(const RawBytes& other) const = default;
  static constexpr std::size_t Width = N;
};

// One-dimensional array with the documented bounds (Lo To Hi); index with a(i).
template <class T, int Lo, int Hi>
struct VbArray {
  static_assert(Hi >= Lo);
  static constexpr int Lower = Lo;
  static constexpr int Upper = Hi;
  static constexpr std::size_t Count = static_cast<std::size_t>(Hi - Lo + 1);
  std::array<T, Count> items{};

  T& operator()(int i) {
    if (OutOfRange(i)) [[unlikely]] ThrowIndexOutOfRange();
    return items[static_cast<std::size_t>(i - Lo)];
  }
  const T& operator()(int i) const {
    if (OutOfRange(i)) [[unlikely]] ThrowIndexOutOfRange();
    return items[static_cast<std::size_t>(i - Lo)];
  }
  // One unsigned comparison instead of two: indexing is in every inner loop of a game.
  static constexpr bool OutOfRange(int i) {
    return static_cast<unsigned>(i) - static_cast<unsigned>(Lo) > static_cast<unsigned>(Hi - Lo);
  }
  // Checked access for indexes that come from data rather than from code.
  T& at(int i) {
    if (i < Lo || i > Hi) throw std::out_of_range("array index");
    return items[static_cast<std::size_t>(i - Lo)];
  }
  const T& at(int i) const {
    if (i < Lo || i > Hi) throw std::out_of_range("array index");
    return items[static_cast<std::size_t>(i - Lo)];
  }
  static constexpr bool InRange(int i) { return i >= Lo && i <= Hi; }
  void Fill(const T& value) { items.fill(value); }
  auto begin() { return items.begin(); }
  auto end() { return items.end(); }
  auto begin() const { return items.begin(); }
  auto end() const { return items.end(); }
  bool operator==(const VbArray& other) const = default;
};

// Two-dimensional array (Lo1 To Hi1, Lo2 To Hi2) stored with the first index
// varying fastest, which is the order the files use.
template <class T, int Lo1, int Hi1, int Lo2, int Hi2>
struct VbArray2 {
  static constexpr std::size_t Count1 = static_cast<std::size_t>(Hi1 - Lo1 + 1);
  static constexpr std::size_t Count2 = static_cast<std::size_t>(Hi2 - Lo2 + 1);
  static constexpr std::size_t Count = Count1 * Count2;
  std::array<T, Count> items{};

  static constexpr std::size_t Index(int i, int j) {
    return static_cast<std::size_t>(i - Lo1) + static_cast<std::size_t>(j - Lo2) * Count1;
  }
  T& operator()(int i, int j) {
    if (OutOfRange(i, j)) [[unlikely]] ThrowIndexOutOfRange();
    return items[Index(i, j)];
  }
  const T& operator()(int i, int j) const {
    if (OutOfRange(i, j)) [[unlikely]] ThrowIndexOutOfRange();
    return items[Index(i, j)];
  }
  static constexpr bool OutOfRange(int i, int j) {
    return (static_cast<unsigned>(i) - static_cast<unsigned>(Lo1) > static_cast<unsigned>(Hi1 - Lo1)) |
           (static_cast<unsigned>(j) - static_cast<unsigned>(Lo2) > static_cast<unsigned>(Hi2 - Lo2));
  }
  void Fill(const T& value) { items.fill(value); }
  auto begin() { return items.begin(); }
  auto end() { return items.end(); }
  auto begin() const { return items.begin(); }
  auto end() const { return items.end(); }
  bool operator==(const VbArray2& other) const = default;
};

// Storage placed half a page into a block that starts a page. The large league
// tables are read record for record straight from their files, and the
// processor's string copy, with which the kernel hands a read's bytes over, runs
// several times slower when a record's place lies a few bytes ahead of its
// bytes' place in the file within a page. A table of records as long as the
// file's (the team sounds) at the usual 16 bytes past a page would keep that
// distance for every record, and each read would go through a second copy to
// avoid it; half a page away, it is read in one quick copy.
template <class T>
struct HalfPageAllocator {
  using value_type = T;
  static constexpr std::size_t kPage = 4096;
  static constexpr std::size_t kOffset = kPage / 2;
  static_assert(alignof(T) <= kOffset);

  HalfPageAllocator() = default;
  template <class U>
  explicit HalfPageAllocator(const HalfPageAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    if (n > (std::numeric_limits<std::size_t>::max() - kOffset) / sizeof(T)) throw std::bad_array_new_length();
    auto* block = static_cast<unsigned char*>(::operator new(n * sizeof(T) + kOffset, std::align_val_t{kPage}));
    return reinterpret_cast<T*>(block + kOffset);
  }
  void deallocate(T* items, std::size_t) noexcept {
    ::operator delete(reinterpret_cast<unsigned char*>(items) - kOffset, std::align_val_t{kPage});
  }
  template <class U>
  bool operator==(const HalfPageAllocator<U>&) const noexcept {
    return true;
  }
};

// The same interface as VbArray, with the elements on the heap: for the large
// league tables (288 game plans of 32000 bytes) that must not sit on a stack.
template <class T, int Lo, int Hi>
class VbTable {
 public:
  static constexpr int Lower = Lo;
  static constexpr int Upper = Hi;
  static constexpr std::size_t Count = static_cast<std::size_t>(Hi - Lo + 1);
  VbTable() : items_(Count) {}

  T& operator()(int i) {
    if (i < Lo || i > Hi) [[unlikely]] ThrowIndexOutOfRange();
    return items_[static_cast<std::size_t>(i - Lo)];
  }
  const T& operator()(int i) const {
    if (i < Lo || i > Hi) [[unlikely]] ThrowIndexOutOfRange();
    return items_[static_cast<std::size_t>(i - Lo)];
  }
  T& at(int i) {
    if (i < Lo || i > Hi) throw std::out_of_range("array index");
    return items_[static_cast<std::size_t>(i - Lo)];
  }
  const T& at(int i) const {
    if (i < Lo || i > Hi) throw std::out_of_range("array index");
    return items_[static_cast<std::size_t>(i - Lo)];
  }
  static constexpr bool InRange(int i) { return i >= Lo && i <= Hi; }
  void Fill(const T& value) { std::fill(items_.begin(), items_.end(), value); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<T, HalfPageAllocator<T>> items_;
};

}  // namespace kvx
