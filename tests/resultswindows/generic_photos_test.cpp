// The generic player pictures: the ones the program folder ships are loaded;
// a missing or unreadable one quietly becomes the drawn figure.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "MainWindowFixture.h"
#include "resultswindows/PhotosGeneric.h"

namespace kvx::test {
namespace {

namespace fs = std::filesystem;

class GenericPhotos : public MainWindowTest {
 protected:
  // A picture of the build's own program-folder seed (a host path).
  ui::Picture Shipped(const std::string& name) {
    ui.SetHostPaths(nullptr);
    ui::Picture p = ui.LoadPicture((fs::path(KVX_INSTALLED_DATA) / name).string());
    ui.SetHostPaths(&app.Files);
    return p;
  }
};

TEST_F(GenericPhotos, ShippedPicturesOrTheDrawnFigure) {
  const fs::path shipped = KVX_INSTALLED_DATA;
  ASSERT_TRUE(fs::exists(shipped / "RkGeneric1.jpg"));
  const ui::Picture skater = Shipped("RkGeneric1.jpg");
  ASSERT_FALSE(skater.Empty());
  enum Kind { kShipped, kMissing, kUnreadable };
  const struct {
    const char* what;
    Kind files[6];  // by image index; 1, 4 and 5 are looked for
  } cases[] = {
      {"all shipped", {kShipped, kShipped, kShipped, kShipped, kShipped, kShipped}},
      {"defenceman missing", {kShipped, kShipped, kShipped, kShipped, kMissing, kShipped}},
      {"goalie unreadable", {kShipped, kShipped, kShipped, kShipped, kShipped, kUnreadable}},
      {"none at all", {kMissing, kMissing, kMissing, kMissing, kMissing, kMissing}},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = "C:\\GenericCase" + std::to_string(++n) + "\\";
    const fs::path host = app.Files.ToHost(folder);
    fs::create_directories(host);
    for (int i : {1, 4, 5}) {
      const fs::path file = host / ("RkGeneric" + std::to_string(i) + ".jpg");
      if (c.files[i] == kShipped) fs::copy_file(shipped / file.filename(), file);
      if (c.files[i] == kUnreadable) std::ofstream(file) << "not a picture";
    }
    RkPhotosGeneric form(ui, folder);
    form.EnsureLoaded();
    for (int i = 0; i <= 5; ++i) {
      const ui::Picture& p = form.GenericImage(i).Picture();
      ASSERT_FALSE(p.Empty()) << i << ": never an empty card";
      const bool loaded = (i == 1 || i == 4 || i == 5) && c.files[i] == kShipped;
      const ui::Picture expected = Shipped("RkGeneric" + std::to_string(loaded ? i : 1) + ".jpg");
      EXPECT_EQ(p.PixelWidth() == expected.PixelWidth() && p.PixelHeight() == expected.PixelHeight(), loaded) << i;
    }
  }
}

// The program's start-up makes the holder from the program folder, so the
// game-finished dialog's stars without a photo show the shipped pictures.
TEST_F(GenericPhotos, LoadedFromTheProgramFolderAtStartUp) {
  const fs::path shipped = KVX_INSTALLED_DATA;
  const fs::path host = app.Files.ToHost(app.Setup->GameFolder);
  fs::create_directories(host);
  for (const char* name : {"RkGeneric1.jpg", "RkGeneric4.jpg", "RkGeneric5.jpg"})
    fs::copy_file(shipped / name, host / name, fs::copy_options::overwrite_existing);
  StartMain();
  RkPhotosGeneric* form = ui.Peek<RkPhotosGeneric>();
  ASSERT_NE(form, nullptr);
  const ui::Picture goalie = Shipped("RkGeneric5.jpg");
  EXPECT_EQ(form->GenericImage(5).Picture().PixelWidth(), goalie.PixelWidth());
  EXPECT_EQ(form->GenericImage(5).Picture().PixelHeight(), goalie.PixelHeight());
  form->Show();
  ASSERT_TRUE(driver.SavePng(*form, std::string(KVX_MAINWINDOW_TEST_OUT) + "/generic-photos.png"));
  form->Hide();
}

}  // namespace
}  // namespace kvx::test
