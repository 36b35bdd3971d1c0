#pragma once
// Plain values shared by every window: colours, fonts, pictures and the numeric
// codes that window code passes around (message-box styles and answers, mouse
// buttons, pointers). No toolkit type appears here.

#include <cstdint>
#include <memory>
#include <string>

namespace kvx::ui {

// Colours are longs laid out 0x00BBGGRR, as stored in the league's records.
using Color = long;
constexpr Color Rgb(int r, int g, int b) { return (long(b & 255) << 16) | (long(g & 255) << 8) | long(r & 255); }
constexpr int RedOf(Color c) { return int(c & 255); }
constexpr int GreenOf(Color c) { return int((c >> 8) & 255); }
constexpr int BlueOf(Color c) { return int((c >> 16) & 255); }
constexpr Color kBlack = 0x000000, kWhite = 0xFFFFFF, kRed = 0x0000FF, kGreen = 0x00FF00,
                kBlue = 0xFF0000, kYellow = 0x00FFFF;
constexpr Color kButtonFace = 0xF0F0F0, kWindowBack = 0xFFFFFF, kWindowText = 0x000000;

// Geometry is in twips: 1440 per inch, 15 per pixel on the 96-dpi screens the
// windows were laid out for.
constexpr double kTwipsPerPixel = 15.0;

struct Font {
  std::string Name = "Arial";
  double Size = 8.25;  // points; fractional sizes are kept and drawn rounded
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool operator==(const Font&) const = default;
};

// A loaded picture (JPEG, GIF, BMP, PNG). Copies share the pixels; an empty
// picture is what a failed load leaves.
class Picture {
 public:
  Picture();
  ~Picture();
  Picture(const Picture&);
  Picture& operator=(const Picture&);
  bool Empty() const;
  int PixelWidth() const;
  int PixelHeight() const;
  double Width() const { return PixelWidth() * kTwipsPerPixel; }  // twips
  double Height() const { return PixelHeight() * kTwipsPerPixel; }

  struct Data;
  explicit Picture(std::shared_ptr<const Data> data);
  const Data* Get() const { return data_.get(); }

 private:
  std::shared_ptr<const Data> data_;
};

// Message-box styles (added together) and answers.
constexpr int vbOKOnly = 0, vbOKCancel = 1, vbYesNoCancel = 3, vbYesNo = 4;
constexpr int vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64;
constexpr int vbOK = 1, vbCancel = 2, vbYes = 6, vbNo = 7;

// Mouse buttons and shift state of mouse and key events.
constexpr int vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4;
constexpr int vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4;

// Mouse pointers.
constexpr int vbDefault = 0, vbArrow = 1, vbHourglass = 11;

// Alignment of labels and grid columns.
constexpr int vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2;

// Why a form is asked to close (QueryUnload).
constexpr int vbFormControlMenu = 0, vbFormCode = 1;

}  // namespace kvx::ui
