#pragma once
// A per-play buffer with VbArray's bounds and interface that remembers how far
// it was used, so that emptying it costs what a play wrote rather than its
// capacity (a play writes a handful of its fifty lines).

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/records/FixedTypes.h"

namespace kvx {

// Every element above top() holds T{}. Each way to reach an element for
// writing (operator(), at(), the iterators, Fill) raises the mark first, so the
// rule holds whatever the callers do; reading through a non-const buffer
// raises it too, which only makes the next emptying a little longer.
template <class T, int Lo, int Hi>
class LineArray {
 public:
  static_assert(Hi >= Lo);
  static constexpr int Lower = Lo;
  static constexpr int Upper = Hi;
  static constexpr std::size_t Count = static_cast<std::size_t>(Hi - Lo + 1);

  T& operator()(int i) {
    if (i < Lo || i > Hi) [[unlikely]] ThrowIndexOutOfRange();
    // Stored whether it rises or not: a store only when it rises is a branch
    // the compiler must keep, and which lines a play writes is a toss-up.
    top_ = i > top_ ? i : top_;
    return items_[static_cast<std::size_t>(i - Lo)];
  }
  const T& operator()(int i) const {
    if (i < Lo || i > Hi) [[unlikely]] ThrowIndexOutOfRange();
    return items_[static_cast<std::size_t>(i - Lo)];
  }
  T& at(int i) { return (*this)(i); }
  const T& at(int i) const { return (*this)(i); }
  static constexpr bool InRange(int i) { return i >= Lo && i <= Hi; }

  // Filling with the empty value empties only the used part; strings keep
  // their buffers for the next play's lines.
  void Fill(const T& value) {
    if (value == T{}) {
      Empty();
    } else {
      items_.fill(value);
      top_ = Hi;
    }
  }
  // A play uses a handful of lines, a different number each time: the first
  // kAlwaysEmptied are emptied together whether used or not (unused ones hold
  // T{} already), so that number decides no branch for most plays. A long
  // play's texts beyond them are emptied in whole blocks of as many, which
  // costs about what a text at a time costs: how many texts it used past
  // them then decides no jump either, only whether it used any.
  void Empty() {
    const int used = top_ - Lo + 1;
    if (used > 0) {
      EmptyFirst();
      std::size_t k = kAlwaysEmptied;
      if constexpr (std::is_same_v<T, std::string>) {
        for (; static_cast<int>(k) < used && k + kAlwaysEmptied <= Count; k += kAlwaysEmptied) {
#pragma GCC unroll 16
          for (std::size_t j = 0; j < kAlwaysEmptied; ++j) EmptyItem(k + j);
        }
      }
      for (; static_cast<int>(k) < used; ++k) EmptyItem(k);
    }
    top_ = Lo - 1;
  }
  // The highest index that may hold something other than T{}; Lo - 1 when none.
  int top() const { return top_; }
  // Calls `clear` on each element that may hold something other than T{}, for
  // a `clear` that leaves a T{} as it is (it sets some of an element's
  // numbers to 0). The first kFirst are taken whether used or not, with no
  // test of the mark, so that how many lines a play used decides no branch
  // for most plays; only a long play's lines beyond them are taken one by one.
  template <std::size_t kFirst, class Clear>
  void ClearUsed(Clear&& clear) {
    static_assert(kFirst <= Count);
#pragma GCC unroll 16
    for (std::size_t k = 0; k < kFirst; ++k) clear(items_[k]);
    for (int k = static_cast<int>(kFirst); k <= top_ - Lo; ++k) clear(items_[static_cast<std::size_t>(k)]);
  }

  auto begin() {
    top_ = Hi;
    return items_.begin();
  }
  auto end() {
    top_ = Hi;
    return items_.end();
  }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  bool operator==(const LineArray& other) const { return items_ == other.items_; }

 private:
  // Texts cost a few instructions each to empty, numbers and rows a few
  // stores of zeros for several lines.
  static constexpr std::size_t kAlwaysEmptied = std::min<std::size_t>(Count, std::is_same_v<T, std::string> ? 8 : 16);
  void EmptyItem(std::size_t k) {
    if constexpr (std::is_same_v<T, std::string>) items_[k].clear();
    else items_[k] = T{};
  }
  // The compiler writes a clear of up to this many bytes as plain stores
  // (sixteen of sixteen bytes); a larger one becomes a call of the library's
  // memset, which costs more than the stores themselves.
  static constexpr std::size_t kStoredBytes = 256;
  static constexpr std::size_t kStoredGroup = std::max<std::size_t>(1, kStoredBytes / sizeof(T));
  // Whether T{} is all zero bytes, so that zeros written over an element empty it.
  static constexpr bool ZeroBytes() {
    if constexpr (std::is_trivially_copyable_v<T>) {
      const auto bytes = std::bit_cast<std::array<unsigned char, sizeof(T)>>(T{});
      for (unsigned char b : bytes)
        if (b != 0) return false;
      return true;
    } else {
      return false;
    }
  }
  // The first kAlwaysEmptied emptied. Sixteen rows of numbers are more bytes
  // than the compiler stores in place (704 for the play's line rows): they
  // are zeroed in groups it does store, each reached through a pointer it
  // cannot see through, so that it does not join them into one call again.
  void EmptyFirst() {
    if constexpr (ZeroBytes() && kStoredGroup < kAlwaysEmptied) {
      unsigned char* bytes = reinterpret_cast<unsigned char*>(items_.data());
#pragma GCC unroll 16
      for (std::size_t k = 0; k < kAlwaysEmptied; k += kStoredGroup) {
        std::memset(bytes + k * sizeof(T), 0, (std::min(k + kStoredGroup, kAlwaysEmptied) - k) * sizeof(T));
        asm("" : "+r"(bytes));
      }
    } else {
#pragma GCC unroll 16
      for (std::size_t k = 0; k < kAlwaysEmptied; ++k) EmptyItem(k);
    }
  }

  std::array<T, Count> items_{};
  int top_ = Lo - 1;
};

// A table of texts with VbArray's bounds and index whose entries are made only
// as far as one was handed out for writing: every entry past them reads as an
// empty text. A game's box-score lines are some seven hundred texts that a
// game nobody watches never writes, yet each renewed state made, emptied and
// destroyed them all; now it makes and destroys an empty table. Reading
// through a non-const table makes the entries up to the one read.
template <int Lo, int Hi>
class GrowingTexts {
 public:
  static_assert(Hi >= Lo);
  static constexpr int Lower = Lo;
  static constexpr int Upper = Hi;

  std::string& operator()(int i) {
    if (i < Lo || i > Hi) [[unlikely]] ThrowIndexOutOfRange();
    const auto at = static_cast<std::size_t>(i - Lo);
    if (at >= texts_.size()) [[unlikely]] texts_.resize(at + 1);
    return texts_[at];
  }
  const std::string& operator()(int i) const {
    if (i < Lo || i > Hi) [[unlikely]] ThrowIndexOutOfRange();
    const auto at = static_cast<std::size_t>(i - Lo);
    return at < texts_.size() ? texts_[at] : EmptyText();
  }
  static constexpr bool InRange(int i) { return i >= Lo && i <= Hi; }
  // Every entry emptied; those made keep their room.
  void Empty() {
    for (std::string& text : texts_) text.clear();
  }
  // How many entries, from Lo, are made (every later one reads empty).
  int Made() const { return static_cast<int>(texts_.size()); }

 private:
  static const std::string& EmptyText() {
    static const std::string empty;
    return empty;
  }
  std::vector<std::string> texts_;
};

// A table of records with VbArray's bounds and index whose entries are made
// (as T{}) only as far as one was handed out for writing: every entry past
// them reads as T{}. A game's play log is 351 entries of 81 bytes, which a new
// state zeroed and blanked whole and the game's preparation blanked again,
// while a game writes a few hundred at most; now a new state makes none and
// emptying forgets those made, so the entries are blanked as a game reaches
// them. Reading through a non-const table makes the entries up to the one read.
template <class T, int Lo, int Hi>
class MadeTable {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  static constexpr int Lower = Lo;
  static constexpr int Upper = Hi;
  static constexpr std::size_t Count = static_cast<std::size_t>(Hi - Lo + 1);

  // The entries' storage begins its life as bytes, with no write.
  MadeTable() { ::new (static_cast<void*>(&items_)) unsigned char[sizeof(items_)]; }

  T& operator()(int i) {
    if (i < Lo || i > Hi) [[unlikely]] ThrowIndexOutOfRange();
    const auto at = static_cast<std::size_t>(i - Lo);
    if (at >= made_) [[unlikely]] MakeUpTo(at);
    return items_[at];
  }
  const T& operator()(int i) const {
    if (i < Lo || i > Hi) [[unlikely]] ThrowIndexOutOfRange();
    const auto at = static_cast<std::size_t>(i - Lo);
    return at < made_ ? items_[at] : kBlank;
  }
  static constexpr bool InRange(int i) { return i >= Lo && i <= Hi; }
  // Entry i made T{} afresh, whatever it held: the next entry of a log is
  // blanked once, with no test of whether it was made before.
  T& Renew(int i) {
    if (i < Lo || i > Hi) [[unlikely]] ThrowIndexOutOfRange();
    const auto at = static_cast<std::size_t>(i - Lo);
    if (at > made_) [[unlikely]] MakeUpTo(at - 1);
    made_ = at >= made_ ? at + 1 : made_;
    return *::new (static_cast<void*>(&items_[at])) T{};
  }
  // Every entry reads T{} again.
  void Empty() { made_ = 0; }
  // How many entries, from Lo, are made (every later one reads T{}).
  int Made() const { return static_cast<int>(made_); }

 private:
  static constexpr T kBlank{};
  [[gnu::noinline]] void MakeUpTo(std::size_t at) {
    for (std::size_t k = made_; k <= at; ++k) ::new (static_cast<void*>(&items_[k])) T{};
    made_ = at + 1;
  }

  // Only entries below made_ are ever read; no initialiser of its own.
  union {
    std::array<T, Count> items_;
  };
  std::size_t made_ = 0;
};

// A table of 0s and 1s by roster slot (0..50), kept as a bit a slot: it reads
// as a VbArray of whole numbers, and is written whole, from the bits.
class SlotBitTable {
 public:
  static constexpr int Lower = 0;
  static constexpr int Upper = 50;
  int operator()(int slot) const {
    if (static_cast<unsigned>(slot) > static_cast<unsigned>(Upper)) [[unlikely]] ThrowIndexOutOfRange();
    return static_cast<int>(bits_ >> slot & 1);
  }
  // Bit n for slot n.
  std::uint64_t Bits() const { return bits_; }
  // Whether slot n's bit is set, for a slot known to lie in 0..50.
  bool Has(int slot) const { return (bits_ >> slot & 1) != 0; }
  void Put(std::uint64_t bits) { bits_ = bits; }

 private:
  std::uint64_t bits_ = 0;
};

// A per-play table of two indexes with VbArray2's bounds and interface that
// remembers whether an element was handed out for writing since it was last
// emptied, so that emptying a table the play did not touch costs one test
// (most plays write none of its entries). Reading through a const table
// notes nothing.
template <class T, int Lo1, int Hi1, int Lo2, int Hi2>
class MarkedTable2 {
 public:
  T& operator()(int i, int j) {
    used_ = true;
    return items_(i, j);
  }
  const T& operator()(int i, int j) const { return items_(i, j); }
  void Fill(const T& value) {
    const bool empty = value == T{};
    if (empty && !used_) return;
    items_.Fill(value);
    used_ = !empty;
  }
  bool operator==(const MarkedTable2& other) const { return items_ == other.items_; }

 private:
  VbArray2<T, Lo1, Hi1, Lo2, Hi2> items_{};
  bool used_ = false;
};

}  // namespace kvx
