// Korvex Hockey: the program. It seeds the user's program folder on the first
// start, opens the main window and runs until the main window ends the program.
#include <cstdlib>
#include <optional>
#include <string>

#include "app/App.h"
#include "league/DataFolders.h"
#include "mainwindow/MainMenu.h"
#include "platform/shell/UserFolders.h"
#include "platform/ui/Ui.h"

#ifndef KVX_INSTALLED_DATA
#define KVX_INSTALLED_DATA "data"
#endif

namespace {

// For unattended runs (KVX_CLOSE_AFTER_START, used by the end-to-end test): every
// question gets its default answer and every modal window is closed at once.
class Unattended : public kvx::ui::Answerer {
 public:
  int MsgBox(const std::string&, int style, const std::string&) override {
    const int buttons = style & 7;
    if (buttons == kvx::ui::vbYesNo || buttons == kvx::ui::vbYesNoCancel) return kvx::ui::vbNo;
    return kvx::ui::vbOK;
  }
  std::optional<std::string> InputBox(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  void ModalShown(kvx::ui::Form& form) override { form.Close(); }
  void ModalLeftOpen(kvx::ui::Form&) override {}
  kvx::ui::Menu* PopupMenu(kvx::ui::Form&, kvx::ui::Menu&) override { return nullptr; }
  std::optional<kvx::ui::Color> ChooseColor(kvx::ui::Color) override { return std::nullopt; }
  void Beep() override {}
};

}  // namespace

int main() {
  kvx::App app;
  kvx::SeedGameFolder(app.Files, *app.Setup, KVX_INSTALLED_DATA);
  // "Look In Downloads Folder" finds the desktop's Downloads folder.
  kvx::shell::MapUserFolders(app.Files);

  kvx::ui::UiContext ui;
  ui.SetHostPaths(&app.Files);
  const char* closeAfterStart = std::getenv("KVX_CLOSE_AFTER_START");
  const bool unattended = closeAfterStart != nullptr && std::string(closeAfterStart) == "1";
  Unattended answers;
  if (unattended) ui.SetAnswerer(&answers);

  kvx::RKMAINMENU& main = ui.Get<kvx::RKMAINMENU>(app);
  main.Show();
  if (unattended) {
    ui.DoEvents();
    main.Close();
  } else {
    ui.Run();
  }
  return 0;
}
