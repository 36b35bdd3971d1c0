// The league address book window from the main window's menu: members added,
// edited and deleted, the marks with a grey box, the full book, save and cancel.
#include <gtest/gtest.h>

#include "MainWindowFixture.h"
#include "league/AddressBook.h"
#include "platform/text/Basic.h"
#include "resultswindows/AddressBookWindow.h"

namespace kvx::test {
namespace {

class AddressBookWindow : public MainWindowTest {
 protected:
  AddressBookWindow() { main = &StartMain(); }
  // Uses slots 1 to `members` and leaves the rest free, then saves, so the window and later
  // reloads start from the same book on disk.
  void Fill(int members) {
    AddressBook& book = app.League->LeagueAddressBook;
    book = AddressBook{};
    for (int k = 1; k <= members; ++k) {
      book.SlotUsed(k) = 1;
      book.MemberName(k) = "Member " + std::to_string(k);
      book.MemberEmail(k) = "m" + std::to_string(k) + "@league.org";
    }
    book.LeagueName = std::string("Lakes League");
    SaveAddressBook(app.Files, *app.League);
  }
  // Opens the window from the menu, runs `inside` and leaves by `exit`: "Command2" saves and
  // "Command1" cancels. The handler is registered before the menu click, because that click shows
  // the modal window. The exit button is skipped if `inside` has already closed it.
  void Open(const std::function<void(RKADDRESSBOOK&)>& inside, const char* exit = "Command2") {
    driver.OnModal("RKADDRESSBOOK", [&](ui::Form& f) {
      inside(static_cast<RKADDRESSBOOK&>(f));
      if (f.Visible()) driver.Click(f, exit);
    });
    driver.ClickMenu(*main, "LEAGUEADDRESSBOOK");
  }
  AddressBook Stored() {
    // Reloading replaces the book in memory, so the returned copy holds only what was really
    // saved.
    EXPECT_TRUE(LoadAddressBook(app.Files, *app.League));
    return app.League->LeagueAddressBook;
  }
  RKMAINMENU* main = nullptr;
};

TEST_F(AddressBookWindow, EditsGoIntoTheBookAsFieldsLoseFocusAndSaveWritesThem) {
  Fill(2);
  Open([&](RKADDRESSBOOK& w) {
    EXPECT_EQ(w.Label1.Caption(), "League Folder:" + app.League->LeagueFolder);
    EXPECT_EQ(w.LeagueNameText.Text(), "Lakes League");
    ASSERT_EQ(w.MemberList.ListCount(), 2);
    // List entries count from 0 and slots from 1, so entry 1 is slot 2 here.
    driver.SelectItem(w, "MemberList", -1, 1);
    EXPECT_EQ(w.CurrentSlot(), 2);
    EXPECT_EQ(w.EmailText.Text(), "m2@league.org");
    // Emptied first, so that the typed name does not join the old one.
    w.MemberText.SetText("");
    driver.Type(w, "MemberText", -1, "  Dee Stat  ");
    // Moving the focus away puts the name in the book and the list, without the spaces around it.
    driver.Focus(w, "EmailText");
    EXPECT_EQ(w.MemberList.List(1), "Dee Stat");
    w.AutoReportCheck.SetValue(1);
    driver.Focus(w, "AutoReportCheck");
    w.LeagueStatisticianCheck.SetValue(2);  // grey: the mark stays
    driver.Focus(w, "LeagueStatisticianCheck");
    driver.Focus(w, "MemberText");
    // No focus change follows this edit, so saving has to pick up the league name itself.
    w.LeagueNameText.SetText("Lakes League 2");
    ASSERT_TRUE(driver.SavePng(w, OutPath("address-book.png")));
  });
  const AddressBook book = Stored();
  EXPECT_EQ(Trim(book.MemberName(2).Text()), "Dee Stat");
  EXPECT_EQ(book.AutoReport(2), 1);
  EXPECT_EQ(book.LeagueStatistician(2), 0);
  EXPECT_EQ(Trim(book.LeagueName.Text()), "Lakes League 2");
}

TEST_F(AddressBookWindow, AddReusesTheLowestFreeSlotAndRefusesAFullBook) {
  struct Case {
    int members;
    int deleteEntry;  // list entry deleted first, -1 none
    int expectedSlot;
    const char* message;
  };
  // Deleting entry 2 of 5 frees slot 3, which is reused before slot 6. An empty book gives slot 1.
  // With all 50 slots taken the message appears, and the expected slot of 0 is not looked at.
  const Case cases[] = {{5, 2, 3, ""}, {0, -1, 1, ""}, {50, -1, 0, "The league address book is full!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.members);
    Fill(c.members);
    // The answer is queued before the window opens, as the message box comes up while the window
    // is running.
    if (*c.message) driver.AnswerMsgBox(ui::vbOK);
    Open([&](RKADDRESSBOOK& w) {
      if (c.deleteEntry >= 0) {
        driver.SelectItem(w, "MemberList", -1, c.deleteEntry);
        driver.Click(w, "DeleteCommand");
        EXPECT_EQ(w.MemberList.ListCount(), c.members - 1);
      }
      driver.Click(w, "AddCommand");
      if (*c.message) {
        EXPECT_EQ(driver.Log().back(), std::string("MsgBox:  | ") + c.message);
        EXPECT_EQ(w.MemberList.ListCount(), 50);
      } else {
        EXPECT_EQ(w.CurrentSlot(), c.expectedSlot);
        EXPECT_EQ(w.MemberText.Text(), "Noname");
      }
    });
    if (!*c.message) {
      EXPECT_EQ(Trim(Stored().MemberName(c.expectedSlot).Text()), "Noname");
    }
  }
}

TEST_F(AddressBookWindow, DeletedMemberStaysOutOfTheListAndCancelDropsEdits) {
  Fill(3);
  driver.AnswerMsgBox(ui::vbOK);
  Open([&](RKADDRESSBOOK& w) {
    driver.Click(w, "DeleteCommand");  // nothing highlighted
    EXPECT_EQ(driver.Log().back(), "MsgBox:  | You must highlight a member to delete!");
    driver.SelectItem(w, "MemberList", -1, 0);
    driver.Click(w, "DeleteCommand");
    // The freed slot stays the current one with its fields emptied, so typing still goes
    // somewhere.
    EXPECT_EQ(w.CurrentSlot(), 1);
    EXPECT_EQ(w.MemberText.Text(), "");
    driver.Type(w, "MemberText", -1, "Ghost");
    driver.Focus(w, "EmailText");
    EXPECT_EQ(w.MemberList.ListCount(), 2);
    EXPECT_EQ(Trim(app.League->LeagueAddressBook.MemberName(1).Text()), "Ghost");
    // The name reaches slot 1 in memory, but a slot not marked as used does not appear in the
    // list, which stays at 2.
    EXPECT_EQ(app.League->LeagueAddressBook.SlotUsed(1), 0);
  }, "Command1");
  // All three members are back, so neither the deletion nor the typed name outlived the cancel.
  Open([&](RKADDRESSBOOK& w) { EXPECT_EQ(w.MemberList.ListCount(), 3); }, "Command1");
}

}  // namespace
}  // namespace kvx::test
