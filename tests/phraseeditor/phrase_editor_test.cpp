// The phrase editor from the main window's menu: showing and editing variants,
// search, switching, saving as and deleting phrase files, and the names it refuses.
#include <gtest/gtest.h>

#include <filesystem>

#include "MainWindowFixture.h"
#include "descriptions/PhraseTable.h"
#include "phraseeditor/PhraseEditor.h"
#include "platform/text/Basic.h"

namespace kvx::test {
namespace {

// Drives the phrase editor as a user would: each dialog test opens the form from the main window's
// menu through Edit, works its controls, and leaves by Save or Cancel. Results are then read from
// the phrase table in memory, from the files in the program folder, or from the driver's log of
// beeps and message boxes. The tests share app.Phrases and the setup's PbpFile, which names the
// file that loading and saving work on. So a test sets PbpFile before it saves or loads a
// particular file.
class PhraseEditor : public MainWindowTest {
 protected:
  PhraseEditor() { main = &StartMain(); }
  // Opens the editor from the menu, runs `inside`, then leaves by `exit`.
  void Edit(const std::function<void(RKDESCRIPS&)>& inside, const char* exit = "SaveCommand") {
    // The handler is registered before the menu click because the form is modal: the work on it
    // happens while the click is still in progress.
    driver.OnModal("RKDESCRIPS", [&](ui::Form& f) {
      inside(static_cast<RKDESCRIPS&>(f));
      // A callback may close the form itself; the exit button is clicked only if it is still
      // showing.
      if (f.Visible()) driver.Click(f, exit);
    });
    driver.ClickMenu(*main, "PLAYBYPLAYMENU");
  }
  std::filesystem::path ProgramFile(const std::string& name) {
    // The mapping matches names regardless of case, so Exists also finds a file whose spelling on
    // disk differs only in case.
    return app.Files.ToHost(HostPaths::Join(app.Setup->GameFolder, name));
  }
  bool Exists(const std::string& name) {
    std::error_code ec;
    // With an error code, a failed lookup reads as false instead of throwing out of the test.
    return std::filesystem::exists(ProgramFile(name), ec);
  }
  int FileIndex(RKDESCRIPS& d, const std::string& name) {
    // Refreshed first so that files made since the list was filled are found; the result is a
    // zero-based row, or -1 when the name is absent.
    d.PbpFileList.Refresh();
    for (int i = 0; i < d.PbpFileList.ListCount(); ++i)
      if (UCase(d.PbpFileList.List(i)) == UCase(name)) return i;
    return -1;
  }
  RKMAINMENU* main = nullptr;
};

TEST_F(PhraseEditor, ShowsPhrasesAndKeepsEditsOfVariantsButNotOfVariantOne) {
  Edit([&](RKDESCRIPS& d) {
    EXPECT_EQ(d.PBPlist.ListCount(), 223);
    // Rows count from 0 and phrases from 1, so row 56 shows phrase 57.
    EXPECT_EQ(d.PBPlist.List(56), "57 " + std::string(BuiltinPhraseText(57)));
    EXPECT_EQ(d.Label8.Caption(), "Play-by-play file: " + Trim(app.Setup->Setup.PbpFile.Text()));
    driver.SelectItem(d, "PBPlist", -1, 56);
    EXPECT_EQ(d.CurrentPhrase(), 57);
    EXPECT_EQ(d.PBPframe.Caption(), "'" + std::string(BuiltinPhraseText(57)) + "'");
    d.PBPtext(3).SetText("");
    // The three trailing spaces must not reach the table, as the check on variant 3 below shows.
    driver.Type(d, "PBPtext", 3, "and he smothers it   ");
    d.PBPtext(1).SetText("changed first variant");
    EXPECT_EQ(app.Phrases->Phrases(3, 57), "and he smothers it");
    ASSERT_TRUE(driver.SavePng(d, OutPath("phrase-editor.png")));
  });
  // Reloading replaces the table in memory with what Save wrote, so the next two checks are about
  // the file: variant 3 was kept, variant 1 is still the built-in text.
  LoadPlayByPlayPhrases(*app.Phrases, app.Setup->Setup, app.Files, app.Setup->GameFolder);
  EXPECT_EQ(app.Phrases->Phrases(3, 57), "and he smothers it");
  EXPECT_EQ(app.Phrases->Phrases(1, 57), BuiltinPhraseText(57));
  // Cancel drops what was typed since.
  Edit([&](RKDESCRIPS& d) {
    driver.SelectItem(d, "PBPlist", -1, 56);
    d.PBPtext(3).SetText("dropped");
  }, "CancelCommand");
  EXPECT_EQ(app.Phrases->Phrases(3, 57), "and he smothers it");
}

TEST_F(PhraseEditor, SearchFindsEveryVariantRegardlessOfCase) {
  PhraseTable table;
  table.Phrases(2, 10) = "a wrist shot from the point";
  table.Phrases(5, 99) = "slap shot!";
  table.Phrases(6, 99) = std::string(39, '.') + "shot";  // starts at position 40
  table.Phrases(7, 99) = std::string(40, '.') + "shot";  // starts at position 41
  const auto found = SearchPhrases(table, "SHOT");
  auto has = [&](const std::string& entry) { return std::find(found.begin(), found.end(), entry) != found.end(); };
  EXPECT_TRUE(has(" 10 a wrist shot from the point"));
  EXPECT_TRUE(has(" 99 slap shot!"));
  // Entries carry the phrase number but not the variant, so the rows of phrase 99 differ only by
  // text. This pair fixes the limit: a match starting at position 40 is listed, one at 41 is not.
  EXPECT_TRUE(has(" 99 " + std::string(39, '.') + "shot"));
  EXPECT_FALSE(has(" 99 " + std::string(40, '.') + "shot"));
  // A blank search term matches everything, giving one entry per variant of every phrase.
  EXPECT_EQ(SearchPhrases(table, "  ").size(), static_cast<std::size_t>(kPhraseCount * kPhraseVariants));
  Edit([&](RKDESCRIPS& d) {
    driver.Type(d, "SEARCHText", -1, "SHOT");
    driver.Click(d, "SearchCommand");
    // Without this check an empty result would let the loop below pass without testing anything.
    EXPECT_GT(d.SearchList.ListCount(), 0);
    for (int i = 0; i < d.SearchList.ListCount(); ++i)
      EXPECT_NE(UCase(d.SearchList.List(i)).find("SHOT"), std::string::npos) << d.SearchList.List(i);
  });
}

TEST_F(PhraseEditor, SaveAsNamesAreBareNamesOfTheProgramFolder) {
  struct Case {
    const char* typed;
    const char* file;  // "" refused
  };
  // Outer spaces are trimmed and the extension is added only when missing. An extension with no
  // name before it, a path separator, a drive colon or ".." yields the empty string.
  const Case cases[] = {{"Mine", "Mine.RKp"}, {"Mine.RKp", "Mine.RKp"}, {"  Other  ", "Other.RKp"}, {"", ""},
                        {".RKp", ""},          {"..\\evil", ""},        {"sub/evil", ""},          {"C:evil", ""},
                        {"..", ""}};
  for (const Case& c : cases) EXPECT_EQ(SaveAsFileName(c.typed), c.file) << c.typed;

  Edit([&](RKDESCRIPS& d) {
    // Row 9 is phrase 10, which is why the copy is checked at (4, 10) at the end.
    driver.SelectItem(d, "PBPlist", -1, 9);
    d.PBPtext(4).SetText("kept in the copy");
    driver.Click(d, "SaveAsCommand");
    EXPECT_TRUE(d.SaveAsFrame.Visible());
    d.SaveAsText.SetText("..\\evil");
    driver.Click(d, "SmallSaveAsCommandCommand");
    EXPECT_EQ(driver.Log().back(), "Beep");
    d.SaveAsText.SetText("Mine");
    driver.Click(d, "SmallSaveAsCommandCommand");
    EXPECT_FALSE(d.SaveAsFrame.Visible());
    EXPECT_TRUE(Exists("Mine.RKp"));
    // Nothing was selected in the file list: the standard file is active again.
    EXPECT_EQ(ActivePhraseFileName(app.Setup->Setup), "RKpbp.RKp");
  });
  // Two steps up from the standard file is the parent of the program folder, where "..\evil" would
  // have landed.
  EXPECT_FALSE(std::filesystem::exists(ProgramFile("RKpbp.RKp").parent_path().parent_path() / "evil.RKp"));
  // Saving the copy left the standard file active, so the copy has to be named before it can be
  // loaded.
  app.Setup->Setup.PbpFile = std::string("Mine.RKp");
  LoadPlayByPlayPhrases(*app.Phrases, app.Setup->Setup, app.Files, app.Setup->GameFolder);
  EXPECT_EQ(app.Phrases->Phrases(4, 10), "kept in the copy");
}

TEST_F(PhraseEditor, SwitchingFilesSavesEditsFirstAndAsks) {
  struct Case {
    int answer;
    const char* active;
  };
  for (const Case c : {Case{ui::vbNo, "RKpbp.RKp"}, Case{ui::vbYes, "Second.RKp"}}) {
    SCOPED_TRACE(c.active);
    app.Setup->Setup.PbpFile = std::string("Second.RKp");
    // Saving writes to whichever file PbpFile names, so it points at Second.RKp just long enough
    // to create that file, then goes back to the standard one.
    SavePlayByPlayPhrases(PhraseTable{}, app.Setup->Setup, app.Files, app.Setup->GameFolder);
    app.Setup->Setup.PbpFile = std::string("RKpbp.RKp");
    SaveSetup(app.Files, *app.Setup, *app.League);
    // Queued before the editor opens, since the question comes up while the file is being selected
    // inside it.
    driver.AnswerMsgBox(c.answer);
    Edit([&](RKDESCRIPS& d) {
      driver.SelectItem(d, "PBPlist", -1, 4);
      d.PBPtext(2).SetText("edit before the switch");
      const int i = FileIndex(d, "Second.RKp");
      // A failed assertion here leaves only the callback; Edit still clicks the exit button, so
      // the form does not stay open.
      ASSERT_GE(i, 0);
      driver.SelectItem(d, "PbpFileList", -1, i);
      EXPECT_EQ(driver.Log().back(), "MsgBox: Change play-by-play file to Second.RKp? | Change play-by-play file to Second.RKp?");
      EXPECT_EQ(Trim(app.Setup->Setup.PbpFile.Text()), c.active);
      EXPECT_EQ(d.CurrentPhrase(), 5);
    }, "CancelCommand");
    // The standard file is read through a copy of the setup, leaving the active name alone. The
    // edit must be there after either answer and despite leaving by Cancel, because it is saved
    // before the switch is asked about.
    PhraseTable standard;
    SetupRecord setup = app.Setup->Setup;
    setup.PbpFile = std::string("RKpbp.RKp");
    LoadPlayByPlayPhrases(standard, setup, app.Files, app.Setup->GameFolder);
    EXPECT_EQ(standard.Phrases(2, 5), "edit before the switch");
  }
}

TEST_F(PhraseEditor, DeleteRefusesTheStandardFileInAnySpellingAndFallsBackToHckyPbp) {
  struct Case {
    const char* active;
    bool refused;
  };
  // The refusal ignores case, outer spaces and a leading folder; only the last case names a file
  // that may be deleted.
  const Case cases[] = {{"RKpbp.RKp", true},    {"rkpbp.rkp", true},   {"  RKPBP.RKP  ", true},
                        {"..\\RKpbp.RKp", true}, {"Gone.RKp", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.active);
    app.Setup->Setup.PbpFile = std::string("Gone.RKp");
    SavePlayByPlayPhrases(PhraseTable{}, app.Setup->Setup, app.Files, app.Setup->GameFolder);
    app.Setup->Setup.PbpFile = std::string(c.active);
    SaveSetup(app.Files, *app.Setup, *app.League);
    // The refusal is a plain notice answered with OK, while a real deletion has to be confirmed
    // with Yes.
    driver.AnswerMsgBox(c.refused ? ui::vbOK : ui::vbYes);
    Edit([&](RKDESCRIPS& d) { driver.Click(d, "DeleteCommand"); }, "CancelCommand");
    EXPECT_TRUE(Exists("RKpbp.RKp"));
    if (c.refused) {
      EXPECT_EQ(driver.Log().back(), "MsgBox: You may not delete the standard play-by-play file! | You may not delete the standard play-by-play file!");
    } else {
      EXPECT_FALSE(Exists("Gone.RKp"));
      EXPECT_EQ(Trim(app.Setup->Setup.PbpFile.Text()), "HckyPbp.RKp");
      // The table in memory must follow the fallback too, showing built-in text even in a variant
      // other than the first.
      EXPECT_EQ(app.Phrases->Phrases(7, 12), BuiltinPhraseText(12));
    }
  }
}

TEST_F(PhraseEditor, SetDefaultCopiesTheBuiltInTextIntoEveryVariant) {
  Edit([&](RKDESCRIPS& d) {
    // Written straight into the table, so the button has a differing variant to overwrite without
    // going through the text boxes.
    app.Phrases->Phrases(9, 30) = "custom";
    driver.Click(d, "Command1");
    EXPECT_EQ(app.Phrases->Phrases(9, 30), app.Phrases->Phrases(1, 30));
    EXPECT_EQ(app.Phrases->Phrases(20, 200), app.Phrases->Phrases(1, 200));
  }, "CancelCommand");
}

}  // namespace
}  // namespace kvx::test
