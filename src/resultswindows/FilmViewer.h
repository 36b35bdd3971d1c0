#pragma once
// The game films of the league folder: RKGameFilmsList ("Game Films") lists the
// "*.flm" files and loads the one double-clicked; RKFILM ("Game Film") shows one
// play at a time (its lines, the teams, the score after it, period and clock) and
// steps or scrolls through the plays.

#include <string>
#include <vector>

#include "app/App.h"
#include "platform/ui/Ui.h"
#include "results/FilmRecord.h"

namespace kvx {

// A film as read from its file, in the current format or the old one. Films come
// from other computers: counts are kept inside what the records can hold.
struct LoadedFilm {
  std::string FileName;
  int VersionRead = 0;  // the first record's version word; 2017 is the current format
  int Count = 0;        // records read
  std::vector<FilmRecord> Film;
  std::vector<FilmRecordOld> FilmOld;
};

// Reads a film file: the current format when the first record's version word is
// 2017, else records of 1000 bytes. A last partial record counts when a tenth of
// it or more is present (2,500 bytes of an old film are 3 records); at most the
// capacity of a film is read.
LoadedFilm ReadFilmFile(const std::filesystem::path& hostPath);

// " 2:05" for 125 seconds.
std::string FilmClockText(int seconds);

class RKFILM : public ui::Form {
 public:
  RKFILM(ui::UiContext& ui, App& app, LoadedFilm& film);

  int PlayShown() const { return play_; }
  // The lines printed for the play shown.
  const std::vector<std::string>& PrintedLines() const { return printed_; }

  // ---- controls ----
  ui::PictureBox TextPicture{*this, "TextPicture"};
  ui::ControlArray<ui::Label> TeamLabel{"TeamLabel", {1, 2}, *this};
  ui::ControlArray<ui::Label> TeamScore{"TeamScore", {1, 2}, *this};
  ui::Label QuarterLabel{*this, "QuarterLabel"};
  ui::Label ClockLabel{*this, "ClockLabel"};
  ui::Label PlayLabel{*this, "PlayLabel"};
  ui::HScrollBar HScroll{*this, "HScroll"};
  ui::CommandButton FirstPlayCommand{*this, "FirstPlayCommand"};
  ui::CommandButton PreviousPlayCommand{*this, "PreviousPlayCommand"};
  ui::CommandButton NextPlayCommand{*this, "NextPlayCommand"};
  ui::CommandButton LastPlayCommand{*this, "LastPlayCommand"};
  ui::CommandButton Command1{*this, "Command1"};

 private:
  void Form_Load();
  void Form_Activate();
  void ShowPlay();
  void Print(const std::string& line);

  App& app_;
  LoadedFilm& film_;
  int play_ = 1;
  std::vector<std::string> printed_;
};

class RKGameFilmsList : public ui::Form {
 public:
  RKGameFilmsList(ui::UiContext& ui, App& app);

  LoadedFilm Film;

  ui::FileList File1{*this, "File1"};
  ui::Label Label2{*this, "Label2"};
  ui::CommandButton Command1{*this, "Command1"};

 private:
  void Form_Activate();
  void File1_DblClick();

  App& app_;
};

}  // namespace kvx
