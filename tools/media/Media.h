#pragma once
// The media the program ships, made by our own code so that nothing comes from
// elsewhere and every build writes the same bytes: rink pictures for both
// layouts, team logos and the league logo, generic player pictures, and every
// sound the sound table and the crowd ambience name. Pictures are drawn with the
// toolkit's painter; sounds are synthesised here and written as WAV, or encoded
// as MP3 where the table names ".mp3".

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kvx::media {

// What a team's media are made from.
struct TeamLook {
  std::string City;
  std::string Abbrev;
  std::uint32_t BackColor = 0x00402010;  // 0x00BBGGRR, as the team record keeps colours
  std::uint32_t ForeColor = 0x00FFFFFF;
  std::string LogoFile;                  // as the team record names it ("" = city + "1.jpg")
  std::string RinkFile;                  // vertical rink ("" = city + ".jpg")
  std::string RinkFileHorizontal;        // horizontal rink ("" = the vertical name with "-h")
};

// Rink picture sizes of the two layouts (6 pixels a foot of a 200 x 85 ft rink).
constexpr int kRinkLong = 1200;
constexpr int kRinkShort = 510;
constexpr int kLogoSize = 256;
constexpr int kGenericWidth = 150;
constexpr int kGenericHeight = 200;

// One sound file: its name and how it is made.
struct SoundSpec {
  std::string FileName;  // with ".wav" or ".mp3"
  std::string Kind;      // the synthesis recipe ("cheer", "whistle", ...)
  int Variant = 1;       // 1.. for the numbered files of one event
  double Seconds = 1.0;
};

// Every sound file of the default sound and music tables, the fixed files and
// the ambience, in a fixed order.
std::vector<SoundSpec> SoundList();

// Mono 16-bit samples of a sound at kSampleRate.
constexpr int kSampleRate = 22050;
std::vector<std::int16_t> Synthesize(const SoundSpec& spec);

// WAV (PCM 16-bit mono) and MP3 (constant bit rate, no tag) file bytes.
std::vector<std::uint8_t> WavBytes(const std::vector<std::int16_t>& samples);
std::vector<std::uint8_t> Mp3Bytes(const std::vector<std::int16_t>& samples);

// Pictures, as JPEG file bytes (and PNG for the previews people look at).
// `horizontal` selects the layout; a team tints centre ice with its colours.
std::vector<std::uint8_t> RinkJpeg(bool horizontal, const TeamLook* team);
std::vector<std::uint8_t> LogoJpeg(const TeamLook& team);
std::vector<std::uint8_t> LeagueLogoJpeg();
// Generic pictures: 1 a skater, 4 a defenceman, 5 a goalie.
std::vector<std::uint8_t> GenericJpeg(int kind);
bool WritePreviewPng(const std::vector<std::uint8_t>& jpeg, const std::filesystem::path& png);

// The names the program folder keeps its own pictures under (the default rinks
// and the generic player pictures).
constexpr const char* kDefaultHorizontalRink = "RkRinkHorizontal.jpg";
constexpr const char* kDefaultVerticalRink = "RkRinkVertical.jpg";
std::string GenericFileName(int kind);  // "RkGeneric1.jpg", ...

// A team's file names, as the loaders look for them.
std::string LogoName(const TeamLook& team);
std::string RinkName(const TeamLook& team);
std::string RinkNameHorizontal(const TeamLook& team);

// Writes the whole media set under `out`: rinks/, logos/, sounds/, program/
// (the program folder's own pictures), previews/ (PNG) and packages/ with
// "Rinks.zip", "HockeyLogos.zip", "HockeySoundPackage.zip" and, when a league
// folder is given, the season package `seasonPackage` of its files. Every file
// gets the same fixed time, so the packages are byte-identical from build to
// build. Returns a message on failure, "" on success.
std::string WriteMediaSet(const std::filesystem::path& out, const std::vector<TeamLook>& teams,
                          const std::filesystem::path& leagueFolder = {},
                          const std::string& seasonPackage = "RKSampleSeason.zip");

}  // namespace kvx::media
