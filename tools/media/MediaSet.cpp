// The whole media set on disk, and the packages the program's first run unpacks.

#include <algorithm>
#include <chrono>
#include <fstream>
#include <system_error>

#include "media/Media.h"
#include "platform/zip/Zip.h"

namespace kvx::media {

namespace fs = std::filesystem;

namespace {

// Strips spaces only, from both ends; tabs and line ends stay. A string of nothing but spaces
// becomes empty, which the name functions below treat as no name given.
std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  return s;
}

// Replaces an existing file. If the file cannot be opened, the stream is already in a failed
// state, the write does nothing and the result is false.
bool WriteBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// Every file gets one fixed time, which the archives store: the packages then
// come out byte for byte the same from every build.
void FixTime(const fs::path& file) {
  using namespace std::chrono;
  // The time is built on the system clock and converted, because last_write_time takes a
  // file_clock time.
  const auto fixed = file_clock::from_sys(time_point_cast<seconds>(sys_days{year{2024} / September / 1} + hours{12}));
  std::error_code ec;
  fs::last_write_time(file, fixed, ec);
}

// Builds one archive from scratch and returns "" or a message naming the archive. The list is
// taken by value, so sorting it leaves the caller's order alone.
std::string Package(const fs::path& archive, std::vector<fs::path> files) {
  std::error_code ec;
  // An archive from an earlier run is removed first, so the new one does not build on its entries.
  fs::remove(archive, ec);
  // Entry order is part of the archive's bytes, and a directory listing comes in no guaranteed
  // order.
  std::sort(files.begin(), files.end());
  // Must come before AddFiles, which stores the times it finds on disk.
  for (const fs::path& f : files) FixTime(f);
  const zip::ZipResult r = zip::AddFiles(archive, files);
  if (!r.Ok()) return archive.filename().string() + ": " + zip::StatusText(r.Status);
  return {};
}

}  // namespace

std::string GenericFileName(int kind) { return "RkGeneric" + std::to_string(kind) + ".jpg"; }

// A blank LogoFile falls back to the city: "Boston " gives "Boston1.jpg".
std::string LogoName(const TeamLook& team) {
  const std::string name = Trimmed(team.LogoFile);
  return name.empty() ? Trimmed(team.City) + "1.jpg" : name;
}

// The name must be longer than four characters, that is, more than a bare ".jpg"; otherwise the
// city is used. Either way the result has at least four characters, which RinkNameHorizontal
// relies on.
std::string RinkName(const TeamLook& team) {
  const std::string name = Trimmed(team.RinkFile);
  return name.size() > 4 ? name : Trimmed(team.City) + ".jpg";
}

std::string RinkNameHorizontal(const TeamLook& team) {
  const std::string name = Trimmed(team.RinkFileHorizontal);
  if (name.size() > 4) return name;
  // A picture named rink.jpg has its horizontal twin rink-h.jpg.
  const std::string vertical = RinkName(team);
  // Takes the last four characters as a dot and a three-letter extension: "Boston.jpg" splits into
  // "Boston" and "jpg" and becomes "Boston-h.jpg". The subtractions cannot go below zero because
  // RinkName returns at least four characters.
  return vertical.substr(0, vertical.size() - 4) + "-h." + vertical.substr(vertical.size() - 3);
}

// Writes the loose files first, remembering the paths that belong in each package, and packs them
// at the end. It stops at the first error it returns, leaving the files written so far in place.
std::string WriteMediaSet(const fs::path& out, const std::vector<TeamLook>& teams, const fs::path& leagueFolder,
                          const std::string& seasonPackage) {
  const fs::path rinks = out / "rinks", logos = out / "logos", sounds = out / "sounds", program = out / "program",
                 previews = out / "previews", packages = out / "packages";
  std::error_code ec;
  for (const fs::path& d : {rinks, logos, sounds, program, previews, packages}) {
    // A folder that already exists is no error, so a second run can write into the same place.
    fs::create_directories(d, ec);
    if (ec) return d.string() + ": " + ec.message();
  }
  std::vector<fs::path> rinkFiles, logoFiles, soundFiles;

  // The program's own pictures: the default rinks and the generic players.
  const auto horizontal = RinkJpeg(true, nullptr), vertical = RinkJpeg(false, nullptr);
  if (!WriteBytes(program / kDefaultHorizontalRink, horizontal) || !WriteBytes(program / kDefaultVerticalRink, vertical))
    return "cannot write the default rinks";
  // The results of the preview calls are not looked at; a missing preview does not stop the run.
  WritePreviewPng(horizontal, previews / "rink-default-horizontal.png");
  WritePreviewPng(vertical, previews / "rink-default-vertical.png");
  // These kinds are not consecutive, so the files are RkGeneric1.jpg, RkGeneric4.jpg and
  // RkGeneric5.jpg.
  for (int kind : {1, 4, 5}) {
    const auto jpeg = GenericJpeg(kind);
    if (!WriteBytes(program / GenericFileName(kind), jpeg)) return "cannot write the generic pictures";
    WritePreviewPng(jpeg, previews / ("generic-" + std::to_string(kind) + ".png"));
  }

  // Each team's rinks and logo.
  int previewed = 0;
  for (const TeamLook& team : teams) {
    const auto h = RinkJpeg(true, &team), v = RinkJpeg(false, &team), logo = LogoJpeg(team);
    const fs::path hFile = rinks / RinkNameHorizontal(team), vFile = rinks / RinkName(team), logoFile = logos / LogoName(team);
    if (!WriteBytes(hFile, h) || !WriteBytes(vFile, v) || !WriteBytes(logoFile, logo))
      return "cannot write the media of " + team.City;
    rinkFiles.push_back(hFile);
    rinkFiles.push_back(vFile);
    logoFiles.push_back(logoFile);
    // Only the first four teams get a logo preview, and only the first also gets its two rinks.
    // Ten teams give four logo and two rink previews.
    if (previewed < 4) {
      ++previewed;
      WritePreviewPng(logo, previews / ("logo-" + team.Abbrev + ".png"));
      if (previewed == 1) {
        WritePreviewPng(h, previews / ("rink-" + team.Abbrev + "-horizontal.png"));
        WritePreviewPng(v, previews / ("rink-" + team.Abbrev + "-vertical.png"));
      }
    }
  }
  const fs::path leagueLogo = logos / "LeagueLogo.jpg";
  const auto leagueJpeg = LeagueLogoJpeg();
  if (!WriteBytes(leagueLogo, leagueJpeg)) return "cannot write the league logo";
  WritePreviewPng(leagueJpeg, previews / "logo-league.png");
  // Joins the team logos, so it ends up in the same package.
  logoFiles.push_back(leagueLogo);

  // Every sound of the tables and the ambience.
  for (const SoundSpec& spec : SoundList()) {
    const auto samples = Synthesize(spec);
    // The length test comes first because subtracting 4 from a shorter size would wrap around. The
    // match is on small letters; every other name is written as WAV.
    const bool mp3 = spec.FileName.size() > 4 && spec.FileName.substr(spec.FileName.size() - 4) == ".mp3";
    const auto bytes = mp3 ? Mp3Bytes(samples) : WavBytes(samples);
    // No bytes at all counts as an encoding failure, so an empty sound file is never written.
    if (bytes.empty()) return "cannot encode " + spec.FileName;
    const fs::path file = sounds / spec.FileName;
    if (!WriteBytes(file, bytes)) return "cannot write " + spec.FileName;
    soundFiles.push_back(file);
  }

  // Runs after all files are on disk, since Package reads them from there. The three pairs must
  // have the same type for the list to be deduced.
  for (const auto& [name, files] : {std::pair{"Rinks.zip", rinkFiles}, std::pair{"HockeyLogos.zip", logoFiles},
                                    std::pair{"HockeySoundPackage.zip", soundFiles}}) {
    const std::string failed = Package(packages / name, files);
    if (!failed.empty()) return failed;
  }
  // The program folder goes into no archive, so Package never sets its times; that is done here.
  for (const fs::path& d : {program}) {
    for (const auto& entry : fs::directory_iterator(d, ec)) FixTime(entry.path());
  }

  // The season package: the league folder's files, flat.
  if (!leagueFolder.empty()) {
    std::vector<fs::path> leagueFiles;
    for (const auto& entry : fs::directory_iterator(leagueFolder, ec))
      if (entry.is_regular_file(ec)) leagueFiles.push_back(entry.path());
    // A folder that cannot be read gives an empty listing and ends in this message as well.
    // Subfolders are not entered, so a folder holding nothing else does too.
    if (leagueFiles.empty()) return leagueFolder.string() + ": no league files";
    // The package may not keep the copy's own times: they change with every build.
    const fs::path staging = out / "season";
    // Cleared first, so files left by an earlier run do not stay among the new copies.
    fs::remove_all(staging, ec);
    fs::create_directories(staging, ec);
    std::vector<fs::path> staged;
    for (const fs::path& f : leagueFiles) {
      // Package changes the times of the files it is given. Working on copies leaves those in the
      // league folder untouched.
      fs::copy_file(f, staging / f.filename(), fs::copy_options::overwrite_existing, ec);
      if (ec) return f.string() + ": " + ec.message();
      staged.push_back(staging / f.filename());
    }
    const std::string failed = Package(packages / seasonPackage, staged);
    if (!failed.empty()) return failed;
  }
  return {};
}

}  // namespace kvx::media
