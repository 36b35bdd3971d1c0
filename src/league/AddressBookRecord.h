#pragma once
// The league address book ("RKADDRESSBOOK", record 1 of 30000 bytes) and the draft
// files ("DraftLog" records 1 and 2, "DraftRegister" record 1, 32000 bytes each).

#include <cstdint>

#include "platform/records/RecordLayout.h"

namespace kvx {

constexpr int kAddressBookRecordLength = 30000;
constexpr int kDraftRecordLength = 32000;

struct AddressBook {
  VbArray<std::uint8_t, 0, 50> SlotUsed;
  VbArray<FixedString<70>, 0, 50> MemberName;  // "Noname" for a new member
  VbArray<FixedString<70>, 0, 50> MemberEmail;
  VbArray<std::uint8_t, 0, 50> AutoReport;
  VbArray<std::uint8_t, 0, 50> LeagueStatistician;
  std::uint8_t Byte7293 = 0;
  FixedString<40> LeagueName;

  static const RecordLayout<AddressBook>& Layout();
};

inline const RecordLayout<AddressBook>& AddressBook::Layout() {
  static const RecordLayout<AddressBook> layout{7334, {
      {0, 51, "SlotUsed", &AddressBook::SlotUsed},
      {51, 3570, "MemberName", &AddressBook::MemberName},
      {3621, 3570, "MemberEmail", &AddressBook::MemberEmail},
      {7191, 51, "AutoReport", &AddressBook::AutoReport},
      {7242, 51, "LeagueStatistician", &AddressBook::LeagueStatistician},
      {7293, 1, "Byte7293", &AddressBook::Byte7293},
      {7294, 40, "LeagueName", &AddressBook::LeagueName},
  }};
  return layout;
}

// The settings of a running draft ("DraftLog" record 1). Reserved bytes and the two
// window choices are carried through unchanged.
struct DraftState {
  RawBytes<2> Reserved0;
  std::uint8_t ListChoice = 0;
  RawBytes<2> Reserved3;
  std::uint8_t DraftMethod = 0;  // 1 "Manual Draft", 2 "Round-By-Round"
  std::uint8_t Rounds = 0;
  std::uint8_t DraftOrder = 0;  // 1 "Loop", 2 "Standard"
  std::uint8_t Pause = 0;       // 1 after each pick, 2 after each round, 3 after the draft
  std::uint8_t DisplayChoice = 0;
  RawBytes<1> Reserved10;
  VbArray<std::uint8_t, 1, 288> ComputerManager;  // by team: 0 human, 1 computer
  // (team, k): k = 1 "Offense", 2 "Goaltending", 3 "Defense", 4 reserved.
  VbArray2<std::uint8_t, 1, 288, 1, 4> Priority;

  // The method and pause as the draft reads them: unknown methods are a manual
  // draft, and a pause of 0 or above 3 pauses only after the draft.
  int Method() const { return DraftMethod == 2 ? 2 : 1; }
  int PauseChoice() const { return (Pause >= 1 && Pause <= 3) ? Pause : 3; }

  static const RecordLayout<DraftState>& Layout();
};

inline const RecordLayout<DraftState>& DraftState::Layout() {
  static const RecordLayout<DraftState> layout{1451, {
      {0, 2, "Reserved0", &DraftState::Reserved0},
      {2, 1, "ListChoice", &DraftState::ListChoice},
      {3, 2, "Reserved3", &DraftState::Reserved3},
      {5, 1, "DraftMethod", &DraftState::DraftMethod},
      {6, 1, "Rounds", &DraftState::Rounds},
      {7, 1, "DraftOrder", &DraftState::DraftOrder},
      {8, 1, "Pause", &DraftState::Pause},
      {9, 1, "DisplayChoice", &DraftState::DisplayChoice},
      {10, 1, "Reserved10", &DraftState::Reserved10},
      {11, 288, "ComputerManager", &DraftState::ComputerManager},
      {299, 1152, "Priority", &DraftState::Priority},
  }};
  return layout;
}

// The draft log ("DraftLog" record 2): pick k is entry k of both arrays; a
// SelectedRow of 0 marks a free entry.
struct DraftLogText {
  VbArray<std::int16_t, 1, 8000> SelectedRow;
  VbArray<std::int16_t, 1, 8000> PlayerNumber;

  static const RecordLayout<DraftLogText>& Layout();
};

inline const RecordLayout<DraftLogText>& DraftLogText::Layout() {
  static const RecordLayout<DraftLogText> layout{32000, {
      {0, 16000, "SelectedRow", &DraftLogText::SelectedRow},
      {16000, 16000, "PlayerNumber", &DraftLogText::PlayerNumber},
  }};
  return layout;
}

// The register of picks ("DraftRegister" record 1): Pick(round, team) is the
// player number a team took in a round, 0 for none.
struct DraftRegister {
  RawBytes<8925> Reserved0;
  VbArray2<std::int16_t, 1, 35, 1, 288> Pick;

  static const RecordLayout<DraftRegister>& Layout();
};

inline const RecordLayout<DraftRegister>& DraftRegister::Layout() {
  static const RecordLayout<DraftRegister> layout{29085, {
      {0, 8925, "Reserved0", &DraftRegister::Reserved0},
      {8925, 20160, "Pick", &DraftRegister::Pick},
  }};
  return layout;
}

}  // namespace kvx
