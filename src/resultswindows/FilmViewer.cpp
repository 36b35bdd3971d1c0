/*
 * Reads a film file into a LoadedFilm and pages through its plays. Double-clicking a file in the
 * list form fills that form's Film member, and the viewer, which holds a reference to it, is then
 * shown. The scroll bar drives the viewer: the buttons only set its value, and its Change handler
 * updates play_ and calls ShowPlay. VersionRead decides which of the two record vectors is filled,
 * and ShowPlay makes the same test to pick the one to read.
 */
#include "resultswindows/FilmViewer.h"

#include <algorithm>
#include <filesystem>

#include "platform/files/RecordFile.h"
#include "platform/text/Basic.h"

namespace kvx {

namespace {
constexpr ui::Color kWindowBack = ui::Rgb(28, 44, 72);
constexpr int kLinesCurrent = 30, kLinesOld = 20;

// Decodes count records laid end to end. Each is first copied into a buffer of full record length,
// so the layout can read a whole record even where the file ends early. The count must come from
// RecordCount, or be 1 for a file that isn't empty, so that every record starts inside the bytes.
template <typename R>
std::vector<R> ReadRecords(const std::vector<std::uint8_t>& bytes, int recordLength, int count) {
  std::vector<R> out(static_cast<std::size_t>(count));
  std::vector<std::uint8_t> image(static_cast<std::size_t>(recordLength));
  for (int r = 0; r < count; ++r) {
    // Clearing the buffer for each record keeps bytes of the one before from showing up in a short
    // last record.
    std::fill(image.begin(), image.end(), std::uint8_t{0});
    const std::size_t from = static_cast<std::size_t>(r) * static_cast<std::size_t>(recordLength);
    // In 2,500 bytes with records of 1000, the third starts at 2000 and gets the 500 bytes left;
    // its other half stays zero.
    const std::size_t n = std::min(image.size(), bytes.size() - std::min(bytes.size(), from));
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(from), n, image.begin());
    R::Layout().Read(image, out[static_cast<std::size_t>(r)]);
  }
  return out;
}

// With records of 1000 bytes, 2,500 bytes give 2.5 + 0.9 = 3.4, so 3, while 2,050 give 2.95, so 2.
// The cap is applied before narrowing to int, so a huge file can't overflow the count or the
// memory taken for it.
int RecordCount(std::size_t bytes, int recordLength) {
  // Int(length / record + 0.9): a tenth of a record or more counts as one.
  const auto count = static_cast<long long>(static_cast<double>(bytes) / recordLength + 0.9);
  return static_cast<int>(std::min<long long>(count, kFilmCapacity));
}

// Gives the form the picture of the main window's LeaderPicture. Without that window or control
// the form keeps the background it has.
void CopyForm(ui::UiContext& ui, ui::Form& to) {
  for (ui::Form* f : ui.Forms()) {
    if (f->Name() != "RKMAINMENU") continue;
    if (auto* leader = dynamic_cast<ui::PictureBox*>(f->FindControl("LeaderPicture"))) to.SetPicture(leader->Picture());
  }
}
}  // namespace

LoadedFilm ReadFilmFile(const std::filesystem::path& hostPath) {
  LoadedFilm film;
  film.FileName = hostPath.filename().string();
  const std::vector<std::uint8_t> bytes = ReadAllBytes(hostPath);
  // An empty file gives a film with Count 0, which ShowPlay shows as blank.
  if (bytes.empty()) return film;
  // The first record is read with the current layout whatever the format, just to get at the
  // version; a version other than kFilmVersion means the old format. The whole file is then
  // decoded again in the format found.
  const FilmRecord first = ReadRecords<FilmRecord>(bytes, kFilmRecordLength, 1).front();
  film.VersionRead = first.FilmVersion;
  if (film.VersionRead == kFilmVersion) {
    film.Count = RecordCount(bytes.size(), kFilmRecordLength);
    film.Film = ReadRecords<FilmRecord>(bytes, kFilmRecordLength, film.Count);
  } else {
    film.Count = RecordCount(bytes.size(), kFilmRecordLengthOld);
    film.FilmOld = ReadRecords<FilmRecordOld>(bytes, kFilmRecordLengthOld, film.Count);
  }
  return film;
}

// The seconds are padded to two digits by taking the right end: 605 gives 10 and 5, "05" from
// "05", and 45 gives "45" from "045". Str puts a space before the minutes.
std::string FilmClockText(int seconds) {
  const int minutes = seconds / 60;
  const int rest = seconds - 60 * minutes;
  return Str(minutes) + ":" + Right("0" + std::to_string(rest), 2);
}

RKFILM::RKFILM(ui::UiContext& ui, App& app, LoadedFilm& film) : Form(ui, "RKFILM"), app_(app), film_(film) {
  SetCaption("Game Film");
  SetBackColor(kWindowBack);
  Move(0, 0, 10800, 9000);
  TextPicture.Move(120, 1080, 10440, 6300);
  TextPicture.SetBackColor(ui::kWhite);
  TextPicture.SetFontName("Courier New");
  TextPicture.SetFontSize(9);
  for (int s = 1; s <= 2; ++s) {
    TeamLabel(s).Move(120 + (s - 1) * 5280, 120, 3600, 375);
    TeamScore(s).Move(3840 + (s - 1) * 5280, 120, 900, 375);
    for (ui::Label* l : {&TeamLabel(s), &TeamScore(s)}) {
      l->SetFontName("Arial");
      l->SetFontSize(12);
      l->SetFontBold(true);
      l->SetBackStyle(0);
      l->SetForeColor(ui::kWhite);
    }
  }
  for (ui::Label* l : {&QuarterLabel, &ClockLabel, &PlayLabel}) {
    l->SetBackStyle(0);
    l->SetForeColor(ui::kWhite);
  }
  QuarterLabel.Move(120, 600, 1200, 285);
  ClockLabel.Move(1440, 600, 1200, 285);
  PlayLabel.Move(8400, 600, 2160, 285);
  HScroll.Move(120, 7500, 10440, 285);
  // The bar can go down to 0 although plays count from 1; ShowPlay raises 0 to 1, so both
  // positions show the first play.
  HScroll.SetMin(0);
  FirstPlayCommand.SetCaption("&First Play");
  PreviousPlayCommand.SetCaption("&Previous Play");
  NextPlayCommand.SetCaption("&Next Play");
  LastPlayCommand.SetCaption("&Last Play");
  Command1.SetCaption("&Cancel");
  double left = 120;
  for (ui::CommandButton* b : {&FirstPlayCommand, &PreviousPlayCommand, &NextPlayCommand, &LastPlayCommand, &Command1}) {
    b->Move(left, 7980, 1920, 420);
    left += 2100;
  }
  // The one place where moving the bar changes the play. A new way to step should set the bar's
  // value too, or the bar and the play shown would drift apart.
  HScroll.Change = [this] {
    play_ = HScroll.Value();
    ShowPlay();
  };
  FirstPlayCommand.Click = [this] { HScroll.SetValue(1); };
  LastPlayCommand.Click = [this] { HScroll.SetValue(film_.Count); };
  NextPlayCommand.Click = [this] {
    if (play_ < HScroll.Max()) HScroll.SetValue(HScroll.Value() + 1);
  };
  PreviousPlayCommand.Click = [this] {
    if (HScroll.Value() > 0) HScroll.SetValue(HScroll.Value() - 1);
  };
  Command1.Click = [this] { Hide(); };
  Load = [this] { Form_Load(); };
  Activate = [this] { Form_Activate(); };
}

void RKFILM::Form_Load() { CopyForm(Ui(), *this); }

void RKFILM::Form_Activate() {
  TextPicture.Cls();
  printed_.clear();
  play_ = 1;
  // The upper end is at least 1, so an empty film still leaves the bar a valid range.
  HScroll.SetMax(std::max(film_.Count, 1));
  ShowPlay();
}

// Keeps a copy of each line drawn, which PrintedLines returns. The two stay equal only while
// ShowPlay and Form_Activate clear both together.
void RKFILM::Print(const std::string& line) {
  TextPicture.Print(line);
  printed_.push_back(line);
}

void RKFILM::ShowPlay() {
  TextPicture.Cls();
  printed_.clear();
  if (play_ < 1) play_ = 1;
  for (int i = 0; i < 4; ++i) Print("");
  // After the step above, play_ is at least 1, so this is true for every film with Count 0, and
  // the record vectors aren't touched.
  if (play_ > film_.Count) {
    // An empty film: nothing to show.
    for (int s = 1; s <= 2; ++s) {
      TeamLabel(s).SetCaption("");
      TeamScore(s).SetCaption("");
    }
    QuarterLabel.SetCaption("");
    ClockLabel.SetCaption("");
    PlayLabel.SetCaption(Str(0) + " of " + Str(film_.Count));
    return;
  }
  // Generic, so that one body serves both record types, which differ in how many lines they can
  // hold.
  auto show = [&](const auto& r, int maxLines) {
    // The line count comes from the file, so it is cut to what the record holds; a negative count
    // prints nothing.
    const int n = std::min<int>(r.LineCount, maxLines);
    for (int i = 1; i <= n; ++i) Print("  " + r.Lines(i).Raw());
    for (int s = 1; s <= 2; ++s) {
      TeamLabel(s).SetCaption(r.TeamName(s).Raw());
      TeamScore(s).SetCaption(std::to_string(r.Score(s)));
    }
    QuarterLabel.SetCaption(std::to_string(r.Period));
    // The play's clock also goes into the shared game state, so looking at a film changes
    // State->ClockSeconds.
    app_.State->ClockSeconds = r.Clock;
    ClockLabel.SetCaption(FilmClockText(r.Clock));
  };
  // Plays count from 1 and the vectors from 0. The vector filled has Count entries, so the index
  // is in range here.
  const auto index = static_cast<std::size_t>(play_ - 1);
  if (film_.VersionRead == kFilmVersion)
    show(film_.Film.at(index), kLinesCurrent);
  else
    show(film_.FilmOld.at(index), kLinesOld);
  PlayLabel.SetCaption(Str(play_) + " of " + Str(film_.Count));
}

RKGameFilmsList::RKGameFilmsList(ui::UiContext& ui, App& app) : Form(ui, "RKGameFilmsList"), app_(app) {
  SetCaption("Game Films");
  SetBackColor(kWindowBack);
  Move(0, 0, 6000, 6600);
  Label2.Move(120, 120, 5640, 285);
  Label2.SetBackStyle(0);
  Label2.SetForeColor(ui::kWhite);
  File1.Move(120, 480, 5640, 4920);
  File1.SetPattern("*.flm*");
  Command1.SetCaption("Ok");
  Command1.Move(4440, 5580, 1320, 420);
  File1.DblClick = [this] { File1_DblClick(); };
  Command1.Click = [this] { Hide(); };
  Activate = [this] { Form_Activate(); };
}

// The folder is set at each activation and not in the constructor, so the list follows a change of
// league.
void RKGameFilmsList::Form_Activate() {
  File1.SetPath(app_.League->LeagueFolder);
  File1.Refresh();
  Label2.SetCaption("Games in " + app_.League->LeagueFolder);
}

void RKGameFilmsList::File1_DblClick() {
  const std::string name = File1.FileName();
  // Only a plain file name goes on to be joined to the league folder; with no file selected
  // nothing happens.
  if (name.empty() || !HostPaths::IsBareFileName(name)) return;
  try {
    Film = ReadFilmFile(LeagueFile(app_.Files, *app_.League, name));
  } catch (const std::exception&) {
    // A film that can't be read is replaced by an empty one, so the viewer opens blank and not
    // with the film loaded before.
    Film = LoadedFilm{};
  }
  // Set after both outcomes, because the empty film has no name.
  Film.FileName = name;
  Ui().Get<RKFILM>(app_, Film).Show(true);
}

}  // namespace kvx
