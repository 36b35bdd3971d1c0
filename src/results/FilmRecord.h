/*
 * Ties the members of two in-memory play records to fixed byte positions in their film formats.
 * Each struct hands out one shared layout table, built on the first call and kept from then on,
 * whose entries give offset, size, name and member. The two formats agree through byte 35 and part
 * at the play lines, which are longer and more numerous in the newer one.
 */
#pragma once
// One presented play of a game film ("*.flm"): the current format of 2000-byte
// records (version 2017) and the older one of 1000-byte records that films of
// earlier editions still use.

#include <cstdint>

#include "engine/FilmCapacity.h"
#include "platform/records/RecordLayout.h"

namespace kvx {

// Longer than the 1869 bytes that the layout maps; the last 131 bytes belong to no member.
constexpr int kFilmRecordLength = 2000;
constexpr int kFilmRecordLengthOld = 1000;
// kFilmCapacity (engine/FilmCapacity.h): records of one film
constexpr int kFilmVersion = 2017;

struct FilmRecord {
  VbArray<FixedString<15>, 1, 2> TeamName;
  std::uint8_t Period = 0;
  std::int16_t Clock = 0;
  VbArray<std::uint8_t, 1, 2> Score{};
  std::uint8_t LineCount = 0;
  VbArray<FixedString<60>, 1, 30> Lines;
  std::uint8_t FilmMarker = 0;
  VbArray<std::uint8_t, 1, 30> LineTeam{};
  std::int16_t FilmVersion = 0;

  static const RecordLayout<FilmRecord>& Layout();
};

struct FilmRecordOld {
  VbArray<FixedString<15>, 1, 2> TeamName;
  std::uint8_t Period = 0;
  std::int16_t Clock = 0;
  VbArray<std::uint8_t, 1, 2> Score{};
  std::uint8_t LineCount = 0;
  VbArray<FixedString<45>, 1, 20> Lines;
  std::uint8_t FilmMarker = 0;
  VbArray<std::uint8_t, 1, 20> LineTeam{};
  RawBytes<2> Byte957{};

  static const RecordLayout<FilmRecordOld>& Layout();
};

inline const RecordLayout<FilmRecord>& FilmRecord::Layout() {
  // Entries leave no gaps: 36 + 30 lines of 60 bytes = 1836, the offset of FilmMarker. A changed
  // capacity or text length moves each later offset and the total.
  static const RecordLayout<FilmRecord> layout{1869, {
      {0, 30, "TeamName", &FilmRecord::TeamName},
      {30, 1, "Period", &FilmRecord::Period},
      {31, 2, "Clock", &FilmRecord::Clock},
      {33, 2, "Score", &FilmRecord::Score},
      {35, 1, "LineCount", &FilmRecord::LineCount},
      {36, 1800, "Lines", &FilmRecord::Lines},
      {1836, 1, "FilmMarker", &FilmRecord::FilmMarker},
      {1837, 30, "LineTeam", &FilmRecord::LineTeam},
      {1867, 2, "FilmVersion", &FilmRecord::FilmVersion},
  }};
  return layout;
}

inline const RecordLayout<FilmRecordOld>& FilmRecordOld::Layout() {
  // Here 20 lines of 45 bytes take 900, so FilmMarker lies at 936.
  static const RecordLayout<FilmRecordOld> layout{959, {
      {0, 30, "TeamName", &FilmRecordOld::TeamName},
      {30, 1, "Period", &FilmRecordOld::Period},
      {31, 2, "Clock", &FilmRecordOld::Clock},
      {33, 2, "Score", &FilmRecordOld::Score},
      {35, 1, "LineCount", &FilmRecordOld::LineCount},
      {36, 900, "Lines", &FilmRecordOld::Lines},
      {936, 1, "FilmMarker", &FilmRecordOld::FilmMarker},
      {937, 20, "LineTeam", &FilmRecordOld::LineTeam},
      {957, 2, "Byte957", &FilmRecordOld::Byte957},
  }};
  return layout;
}

}  // namespace kvx
