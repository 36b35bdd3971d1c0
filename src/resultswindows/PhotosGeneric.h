#pragma once
// RkPhotosGeneric: the generic player pictures shown for a player without a
// usable photo of his own. GenericImage(1) a forward, (4) a defenceman, (5) a
// goalie; the others a plain figure. The pictures are drawn by the program.

#include "platform/ui/Ui.h"

namespace kvx {

class RkPhotosGeneric : public ui::Form {
 public:
  explicit RkPhotosGeneric(ui::UiContext& ui);
  ui::ControlArray<ui::Image> GenericImage{"GenericImage", {0, 1, 2, 3, 4, 5}, *this};

 private:
  void Form_Load();
};

}  // namespace kvx
