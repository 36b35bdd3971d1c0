#pragma once
// One score item of the league's ticker file "RkTicker": 65 bytes in records of 70.

#include <cstdint>

#include "platform/records/RecordLayout.h"

namespace kvx {

constexpr int kTickerRecordLength = 70;

struct TickerItem {
  std::uint8_t Key = 0;  // low byte of HomeRinkCode at the append
  std::uint8_t Month = 0;  // season month
  std::uint8_t Day = 0;
  std::uint8_t Period = 0;
  std::int16_t Clock = 0;  // seconds left in the period
  std::uint8_t Final = 0;
  VbArray<std::int16_t, 1, 2> Team;
  VbArray<std::int16_t, 1, 2> Score;
  FixedString<50> Note;

  static const RecordLayout<TickerItem>& Layout();
};

inline const RecordLayout<TickerItem>& TickerItem::Layout() {
  static const RecordLayout<TickerItem> layout{65, {
      {0, 1, "Key", &TickerItem::Key},
      {1, 1, "Month", &TickerItem::Month},
      {2, 1, "Day", &TickerItem::Day},
      {3, 1, "Period", &TickerItem::Period},
      {4, 2, "Clock", &TickerItem::Clock},
      {6, 1, "Final", &TickerItem::Final},
      {7, 4, "Team", &TickerItem::Team},
      {11, 4, "Score", &TickerItem::Score},
      {15, 50, "Note", &TickerItem::Note},
  }};
  return layout;
}

}  // namespace kvx
