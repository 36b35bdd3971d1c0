/*
 * Edits the league's member slots and name held in app_.League->LeagueAddressBook, the one book
 * that the handlers share. Activation reads the book from its file, fills the list and clears the
 * selection. A click on the list or the add button then sets current_, and the field handlers
 * write to that slot when focus leaves them. Saving writes the whole book to its file, while
 * cancelling only hides the form, so the next activation reads the file again over the edits left
 * in memory.
 */
#include "resultswindows/AddressBookWindow.h"

#include "league/AddressBook.h"
#include "platform/text/Basic.h"

namespace kvx {

namespace {
constexpr ui::Color kWindowBack = ui::Rgb(28, 44, 72);
// Slots are numbered 1 to 50, which leaves 0 free to mean "no member selected" in current_.
constexpr int kMembers = 50;
}  // namespace

RKADDRESSBOOK::RKADDRESSBOOK(ui::UiContext& ui, App& app) : Form(ui, "RKADDRESSBOOK"), app_(app) {
  SetCaption("League Address Book");
  SetBackColor(kWindowBack);
  Move(0, 0, 9000, 6900);
  Label1.Move(120, 120, 8640, 285);
  LeagueNameLabel.SetCaption("League Name");
  LeagueNameLabel.SetBackStyle(0);
  LeagueNameLabel.SetForeColor(ui::kWhite);
  LeagueNameLabel.Move(120, 540, 1500, 285);
  LeagueNameText.Move(1680, 510, 4800, 315);
  LeagueNameText.SetMaxLength(40);
  MembersFrame.SetCaption("League Members");
  MembersFrame.Move(120, 960, 8640, 4800);
  MemberList.Move(120, 300, 3600, 4320);
  NameLabel.SetCaption("Name");
  NameLabel.Move(3900, 300, 1200, 285);
  MemberText.Move(3900, 600, 4560, 315);
  MemberText.SetMaxLength(70);
  EmailLabel.SetCaption("Email");
  EmailLabel.Move(3900, 1020, 1200, 285);
  EmailText.Move(3900, 1320, 4560, 315);
  EmailText.SetMaxLength(70);
  StatusFrame.SetCaption("Status");
  StatusFrame.Move(3900, 1800, 4560, 1200);
  AutoReportCheck.SetCaption("Send Automatic Game Reports");
  AutoReportCheck.Move(120, 300, 4200, 315);
  LeagueStatisticianCheck.SetCaption("League Statistician");
  LeagueStatisticianCheck.Move(120, 720, 4200, 315);
  AddCommand.SetCaption("&Add Member");
  AddCommand.Move(3900, 3240, 2160, 420);
  DeleteCommand.SetCaption("&Delete Member");
  DeleteCommand.Move(6300, 3240, 2160, 420);
  Command2.SetCaption("&Save Changes");
  Command2.Move(4920, 5940, 1800, 420);
  Command1.SetCaption("&Cancel");
  Command1.Move(6960, 5940, 1800, 420);

  // The focus handlers capture the book itself, so they stay valid after the constructor returns.
  // They keep to this object, while the other methods go through app_.League at each call, so both
  // must go on naming the same book.
  AddressBook& book = app_.League->LeagueAddressBook;
  MemberList.Click = [this] { MemberList_Click(); };
  // With no member selected the text belongs to no slot and is dropped. Otherwise the trimmed name
  // goes into the book, and the list is rebuilt so that its row shows the new name.
  MemberText.LostFocus = [this, &book] {
    if (current_ == 0) return;
    book.MemberName(current_) = Trim(MemberText.Text());
    BuildMemberList();
  };
  EmailText.LostFocus = [this, &book] {
    if (current_ == 0) return;
    book.MemberEmail(current_) = Trim(EmailText.Text());
    BuildMemberList();
  };
  // A grey (third-state) box leaves the mark as it is.
  AutoReportCheck.LostFocus = [this, &book] {
    if (current_ != 0 && AutoReportCheck.Value() <= 1)
      book.AutoReport(current_) = static_cast<std::uint8_t>(AutoReportCheck.Value());
  };
  LeagueStatisticianCheck.LostFocus = [this, &book] {
    if (current_ != 0 && LeagueStatisticianCheck.Value() <= 1)
      book.LeagueStatistician(current_) = static_cast<std::uint8_t>(LeagueStatisticianCheck.Value());
  };
  AddCommand.Click = [this] { AddCommand_Click(); };
  DeleteCommand.Click = [this] { DeleteCommand_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command1.Click = [this] { Hide(); };
  Activate = [this] { Form_Activate(); };
}

// The selection is cleared before the book is read, so a slot chosen in an earlier showing can't
// be edited by mistake. The list and the fields are filled after the read, since both take their
// content from the book.
void RKADDRESSBOOK::Form_Activate() {
  for (ui::Form* f : Ui().Forms()) {
    if (f->Name() != "RKMAINMENU") continue;
    if (ui::Control* label = f->FindControl("CurrentLabel")) Label1.SetBackColor(label->BackColor());
  }
  Label1.SetCaption("League Folder:" + app_.League->LeagueFolder);
  current_ = 0;
  (void)LoadAddressBook(app_.Files, *app_.League);  // an unreadable book shows empty
  BuildMemberList();
  DisplayMember();
}

// Rows and slots differ as soon as a slot is unused: with slots 1 and 3 in use, row 1 stands for
// slot 3. The slot number is therefore stored as item data, and MemberList_Click reads it back
// from there.
void RKADDRESSBOOK::BuildMemberList() {
  const AddressBook& book = app_.League->LeagueAddressBook;
  LeagueNameText.SetText(RTrim(book.LeagueName.Text()));
  MemberList.Clear();
  for (int k = 1; k <= kMembers; ++k) {
    if (book.SlotUsed(k) != 1) continue;
    MemberList.AddItem(RTrim(book.MemberName(k).Text()));
    // NewIndex names the row just added, so this must directly follow AddItem.
    MemberList.SetItemData(MemberList.NewIndex(), k);
  }
}

void RKADDRESSBOOK::DisplayMember() {
  MemberText.SetText("");
  EmailText.SetText("");
  // The text fields are already blank here, so an empty selection shows no name or address. The
  // check boxes keep their state.
  if (current_ == 0) return;
  AddressBook& book = app_.League->LeagueAddressBook;
  MemberText.SetText(Trim(book.MemberName(current_).Text()));
  EmailText.SetText(Trim(book.MemberEmail(current_).Text()));
  // This changes the book and not just the display: a mark above 1 becomes 0 and is stored so at
  // the next save. An odd AutoReport mark only shows as unchecked and stays in the book.
  if (book.LeagueStatistician(current_) > 1) book.LeagueStatistician(current_) = 0;
  LeagueStatisticianCheck.SetValue(book.LeagueStatistician(current_) == 1 ? 1 : 0);
  AutoReportCheck.SetValue(book.AutoReport(current_) == 1 ? 1 : 0);
}

void RKADDRESSBOOK::MemberList_Click() {
  if (MemberList.ListIndex() < 0) return;
  current_ = static_cast<int>(MemberList.ItemData(MemberList.ListIndex()));
  DisplayMember();
}

// Takes the lowest free slot: with 1, 2 and 4 in use the new member gets 3. The slot becomes the
// current one before DisplayMember runs, so the fields show the placeholder name ready for
// editing. Nothing is written to the file yet.
void RKADDRESSBOOK::AddCommand_Click() {
  AddressBook& book = app_.League->LeagueAddressBook;
  int free = 0;
  for (int k = 1; k <= kMembers && free == 0; ++k)
    if (book.SlotUsed(k) == 0) free = k;
  if (free == 0) {
    Ui().MsgBox("The league address book is full!", ui::vbOKOnly, "");
    return;
  }
  current_ = free;
  book.SlotUsed(free) = 1;
  book.MemberName(free) = std::string("Noname");
  book.MemberEmail(free) = std::string();
  book.AutoReport(free) = 0;
  DisplayMember();
  BuildMemberList();
}

// Empties the slot without moving the later members down, so the slot numbers of the others stay
// as they were.
void RKADDRESSBOOK::DeleteCommand_Click() {
  if (current_ == 0) {
    Ui().MsgBox("You must highlight a member to delete!", ui::vbOKOnly, "");
    return;
  }
  AddressBook& book = app_.League->LeagueAddressBook;
  book.SlotUsed(current_) = 0;
  book.MemberName(current_) = std::string();
  book.MemberEmail(current_) = std::string();
  book.AutoReport(current_) = 0;
  book.LeagueStatistician(current_) = 0;
  BuildMemberList();
  DisplayMember();
}

void RKADDRESSBOOK::Command2_Click() {
  // The league name has no focus handler of its own, so it is taken over here, before the book is
  // written.
  app_.League->LeagueAddressBook.LeagueName = RTrim(LeagueNameText.Text());
  SaveAddressBook(app_.Files, *app_.League);
  Hide();
}

}  // namespace kvx
