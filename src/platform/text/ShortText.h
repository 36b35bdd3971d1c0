#pragma once
// Moves, compares and blank fills of short texts in a few word loads and stores:
// the names and phrases of a play line are mostly shorter than 33 bytes, which
// a library call would cost several times over.

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kvx {

// A move past 32 bytes, kept out of line: few texts are that long, and the
// inlined callers stay small.
[[gnu::noinline]] inline void MoveLong(char* to, const char* from, std::size_t n) { std::memmove(to, from, n); }
// Moves n bytes in a few word moves, every load made before the first store
// (so `to` may overlap `from`); the names and short texts of a line are mostly
// shorter than 33 bytes, which a library call would cost several times over.
[[gnu::always_inline]] inline void MoveShort(char* to, const char* from, std::size_t n) {
  if (n >= 16) {
#if defined(__SSE2__)
    if (n <= 32) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + n - 16));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to), a);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + n - 16), b);
      return;
    }
#endif
    MoveLong(to, from, n);
  } else if (n >= 8) {
    std::uint64_t a, b;
    std::memcpy(&a, from, 8);
    std::memcpy(&b, from + n - 8, 8);
    std::memcpy(to, &a, 8);
    std::memcpy(to + n - 8, &b, 8);
  } else if (n >= 4) {
    std::uint32_t a, b;
    std::memcpy(&a, from, 4);
    std::memcpy(&b, from + n - 4, 4);
    std::memcpy(to, &a, 4);
    std::memcpy(to + n - 4, &b, 4);
  } else if (n > 0) {
    const char a = from[0], b = from[n / 2], c = from[n - 1];
    to[0] = a;
    to[n / 2] = b;
    to[n - 1] = c;
  }
}
// Whether n bytes at a and b are the same, in the same few overlapping word
// loads as MoveShort for the short texts (a library compare costs a call).
[[gnu::always_inline]] inline bool SameShort(const char* a, const char* b, std::size_t n) {
  if (n > 16) return std::memcmp(a, b, n) == 0;
  if (n >= 8) {
    std::uint64_t a0, a1, b0, b1;
    std::memcpy(&a0, a, 8);
    std::memcpy(&a1, a + n - 8, 8);
    std::memcpy(&b0, b, 8);
    std::memcpy(&b1, b + n - 8, 8);
    return ((a0 ^ b0) | (a1 ^ b1)) == 0;
  }
  if (n >= 4) {
    std::uint32_t a0, a1, b0, b1;
    std::memcpy(&a0, a, 4);
    std::memcpy(&a1, a + n - 4, 4);
    std::memcpy(&b0, b, 4);
    std::memcpy(&b1, b + n - 4, 4);
    return ((a0 ^ b0) | (a1 ^ b1)) == 0;
  }
  // Up to three bytes: the first, middle and last are all of them.
  return n == 0 || (a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1]);
}
// Writes n blanks in a few overlapping word stores.
[[gnu::always_inline]] inline void FillBlanks(char* to, std::size_t n) {
  if (n >= 16) {
#if defined(__SSE2__)
    const __m128i blanks = _mm_set1_epi8(' ');
    for (std::size_t at = 0; at + 16 < n; at += 16) _mm_storeu_si128(reinterpret_cast<__m128i*>(to + at), blanks);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + n - 16), blanks);
#else
    std::memset(to, ' ', n);
#endif
  } else if (n >= 8) {
    constexpr std::uint64_t kBlanks = 0x2020202020202020ull;
    std::memcpy(to, &kBlanks, 8);
    std::memcpy(to + n - 8, &kBlanks, 8);
  } else if (n >= 4) {
    constexpr std::uint32_t kBlanks = 0x20202020u;
    std::memcpy(to, &kBlanks, 4);
    std::memcpy(to + n - 4, &kBlanks, 4);
  } else if (n > 0) {
    to[0] = to[n / 2] = to[n - 1] = ' ';
  }
}

}  // namespace kvx
