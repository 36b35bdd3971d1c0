#pragma once
// RkPhotosGeneric: the hidden holder of the generic player pictures shown for a
// player without a usable photo of his own: GenericImage(1) a skater, (4) a
// defenceman, (5) a goalie, loaded from the pictures the program folder ships
// ("RkGeneric1.jpg", "RkGeneric4.jpg", "RkGeneric5.jpg"). A picture that is
// missing or unreadable, and the other images, get a plain figure drawn by the
// program, so a card never stays empty.

#include <string>

#include "platform/ui/Ui.h"

namespace kvx {

class RkPhotosGeneric : public ui::Form {
 public:
  // `programFolder`: the program folder in stored form, ending in "\" (mapped
  // through the context's host paths when it has them).
  explicit RkPhotosGeneric(ui::UiContext& ui, std::string programFolder = {});
  ui::ControlArray<ui::Image> GenericImage{"GenericImage", {0, 1, 2, 3, 4, 5}, *this};

 private:
  void Form_Load();
  std::string programFolder_;
};

}  // namespace kvx
