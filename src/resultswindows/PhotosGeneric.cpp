/*
 * Fills a row of six picture holders when the form loads. Three of them try a picture from the
 * program folder, and a holder left without one gets a figure computed pixel by pixel, so none
 * depends on the files being present.
 */
#include "resultswindows/PhotosGeneric.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/files/HostPaths.h"

namespace kvx {

namespace {

// A figure (head and shoulders) in the jersey colour of its kind on a light ground.
ui::Picture DrawFigure(ui::UiContext& ui, ui::Color jersey) {
  constexpr int kWidth = 60, kHeight = 90;
  const ui::Color ground = ui::Rgb(214, 220, 228), skin = ui::Rgb(120, 128, 140);
  std::vector<ui::Color> pixels(static_cast<std::size_t>(kWidth * kHeight), ground);
  auto at = [&](int x, int y) -> ui::Color& { return pixels[static_cast<std::size_t>(y * kWidth + x)]; };
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const int dx = x - kWidth / 2, dyHead = y - 30;
      // The head is a circle of radius 14 around column 30, row 30.
      if (dx * dx + dyHead * dyHead <= 14 * 14) at(x, y) = skin;
      const int dyBody = y - 95;
      // The shoulders are the top of an ellipse centred below the picture, at row 95. In the
      // middle column they start at row 55; at the cut-off 28 columns out they start at row 65.
      if (y >= 50 && dx * dx * 4 / 9 + dyBody * dyBody / 2 <= 40 * 40 / 2 && dx * dx <= 28 * 28) at(x, y) = jersey;
    }
  return ui.PictureFromPixels(kWidth, kHeight, pixels);
}

}  // namespace

RkPhotosGeneric::RkPhotosGeneric(ui::UiContext& ui, std::string programFolder)
    : Form(ui, "RkPhotosGeneric"), programFolder_(std::move(programFolder)) {
  SetCaption("Generic Photos");
  Load = [this] { Form_Load(); };
}

void RkPhotosGeneric::Form_Load() {
  const ui::Color jerseys[6] = {ui::Rgb(90, 90, 90),   ui::Rgb(30, 70, 160), ui::Rgb(90, 90, 90),
                                ui::Rgb(90, 90, 90),   ui::Rgb(160, 40, 40), ui::Rgb(30, 120, 60)};
  for (int i = 0; i <= 5; ++i) {
    ui::Picture picture;
    // Holders 0, 2 and 3 go straight to the drawn figure.
    if (!programFolder_.empty() && (i == 1 || i == 4 || i == 5))
      picture = Ui().LoadPicture(HostPaths::Join(programFolder_, "RkGeneric" + std::to_string(i) + ".jpg"));
    // Each image takes its picture's size.
    GenericImage(i).SetPicture(picture.Empty() ? DrawFigure(Ui(), jerseys[i]) : picture);
    GenericImage(i).Move(120 + i * 2340, 120);
  }
  Move(0, 0, 120 + 6 * 2340 + 120, 120 + 3000 + 120 + 405);
}

}  // namespace kvx
