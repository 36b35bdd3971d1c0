#pragma once
// One saved rink formation of the program folder ("RkDisplay" and its working
// copy "RkDisplay.dat"): 227 bytes in records of 300.

#include <cstdint>

#include "platform/records/RecordLayout.h"

namespace kvx {

constexpr int kSavedFormationRecordLength = 300;

struct SavedFormation {
  std::uint8_t Active = 0;
  FixedString<20> Zone;  // "OFFENSE", "NEUTRAL" or "DEFENSE"
  FixedString<3> IceStatus;
  std::uint8_t PuckCarrier = 0;  // position 1..5
  std::uint8_t Usage = 0;
  std::uint8_t ShotQuality = 0;
  std::uint8_t Forecheckers = 0;
  VbArray<double, 1, 6> OffenseX;  // fractions of the rink picture; element 6 reserved
  VbArray<double, 1, 6> OffenseY;
  VbArray<std::uint8_t, 1, 6> PositionKind;
  VbArray<double, 1, 6> DefenseX;
  VbArray<double, 1, 6> DefenseY;
  std::uint8_t LastSaved = 0;

  static const RecordLayout<SavedFormation>& Layout();
};

inline const RecordLayout<SavedFormation>& SavedFormation::Layout() {
  static const RecordLayout<SavedFormation> layout{227, {
      {0, 1, "Active", &SavedFormation::Active},
      {1, 20, "Zone", &SavedFormation::Zone},
      {21, 3, "IceStatus", &SavedFormation::IceStatus},
      {24, 1, "PuckCarrier", &SavedFormation::PuckCarrier},
      {25, 1, "Usage", &SavedFormation::Usage},
      {26, 1, "ShotQuality", &SavedFormation::ShotQuality},
      {27, 1, "Forecheckers", &SavedFormation::Forecheckers},
      {28, 48, "OffenseX", &SavedFormation::OffenseX},
      {76, 48, "OffenseY", &SavedFormation::OffenseY},
      {124, 6, "PositionKind", &SavedFormation::PositionKind},
      {130, 48, "DefenseX", &SavedFormation::DefenseX},
      {178, 48, "DefenseY", &SavedFormation::DefenseY},
      {226, 1, "LastSaved", &SavedFormation::LastSaved},
  }};
  return layout;
}

}  // namespace kvx
