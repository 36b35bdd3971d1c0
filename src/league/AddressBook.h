#pragma once
// The league address book "RKADDRESSBOOK" and the draft files "DraftLog" and
// "DraftRegister" of a league folder.

#include "league/LeagueState.h"
#include "platform/files/HostPaths.h"

namespace kvx {

// Reads the address book of the league folder into LeagueAddressBook. When the
// league folder cannot be read the book stays empty, LeagueFolder is left as it
// is (no league file is ever redirected elsewhere) and the result is false.
[[nodiscard]] bool LoadAddressBook(const HostPaths& files, LeagueData& league);
void SaveAddressBook(const HostPaths& files, const LeagueData& league);

// Reads CurrentDraft and DraftLog from "DraftLog" and DraftPicks from "DraftRegister".
void LoadDraft(const HostPaths& files, LeagueData& league);
void SaveDraft(const HostPaths& files, const LeagueData& league);

}  // namespace kvx
