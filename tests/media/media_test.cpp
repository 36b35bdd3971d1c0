// The media the build makes: each package unpacks to the names the program looks
// for, every picture loads at its size, every sound decodes to its length and is
// not silent, the rink is drawn to scale, and two runs write the same bytes.

#include <gtest/gtest.h>
#include <mpg123.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <unistd.h>

#include "media/Media.h"
#include "platform/zip/Zip.h"

namespace kvx::media {
namespace {

namespace fs = std::filesystem;

// The unpacking test reads packages already made under the build directory, so the media must be
// built before it runs. The other tests make what they need or look only at the sound list.
const fs::path kBuilt = fs::path(KVX_BINARY_DIR) / "media";

// QGuiApplication keeps references to argc and argv, so both must live as long as the application.
// Members are built in declaration order, which is why app comes last. Each test that handles
// images holds its own instance, and only one may exist at a time.
struct GuiApp {
  int argc = 1;
  char name[16] = "media_tests";
  char* argv[2] = {name, nullptr};
  QGuiApplication app{argc, argv};
};

// A file that cannot be opened gives an empty vector. DecodeWav then returns zeros, and a
// comparison with a file that has content fails.
std::vector<std::uint8_t> Bytes(const fs::path& f) {
  std::ifstream in(f, std::ios::binary);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The zero defaults double as the failure result: a sound that cannot be decoded has no level and
// fails the loudness check.
struct Decoded {
  double seconds = 0;
  double rms = 0;  // of full scale
};

// Expects a 44-byte header followed by 16-bit mono samples, with the rate stored low byte first at
// offset 24. A file of 44144 bytes at 44100 Hz holds 44100 / 2 = 22050 samples, or 0.5 seconds. A
// longer header or a second channel would make the length come out wrong.
Decoded DecodeWav(const std::vector<std::uint8_t>& b) {
  Decoded d;
  if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF") return d;
  const int rate = b[24] | b[25] << 8 | b[26] << 16 | b[27] << 24;
  const std::size_t samples = (b.size() - 44) / 2;
  double sum = 0;
  for (std::size_t i = 0; i < samples; ++i) {
    // The cast to 16 bits restores the sign: bytes 00 80 form 0x8000, which becomes -32768 and so
    // -1.0 of full scale.
    const double v = static_cast<std::int16_t>(b[44 + 2 * i] | b[45 + 2 * i] << 8) / 32768.0;
    sum += v * v;
  }
  d.seconds = static_cast<double>(samples) / rate;
  d.rms = samples ? std::sqrt(sum / samples) : 0;
  return d;
}

Decoded DecodeMp3(const fs::path& file) {
  Decoded d;
  mpg123_handle* h = mpg123_new(nullptr, nullptr);
  if (h == nullptr) return d;
  if (mpg123_open(h, file.c_str()) != MPG123_OK) {
    mpg123_delete(h);
    return d;
  }
  long rate = 0;
  int channels = 0, encoding = 0;
  // Asking for the format before reading also clears mpg123's new-format notice. Otherwise the
  // first read would return that notice with no data, and the loop would end at once.
  mpg123_getformat(h, &rate, &channels, &encoding);
  std::vector<unsigned char> buffer(mpg123_outblock(h));
  std::size_t done = 0, total = 0;
  double sum = 0;
  // The last read can report the end of the stream and still deliver bytes, so the loop goes on
  // while done is above zero. The break below covers the opposite case, a successful read with no
  // data, which could otherwise repeat forever.
  while (mpg123_read(h, buffer.data(), buffer.size(), &done) == MPG123_OK || done > 0) {
    for (std::size_t i = 0; i + 1 < done; i += 2) {
      const double v = static_cast<std::int16_t>(buffer[i] | buffer[i + 1] << 8) / 32768.0;
      sum += v * v;
      ++total;
    }
    if (done == 0) break;
  }
  mpg123_close(h);
  mpg123_delete(h);
  // total counts the samples of all channels together, so the length divides by the channel count:
  // 88200 stereo samples at 44100 Hz last one second. The level needs no such division, being an
  // average over every sample.
  if (rate > 0 && channels > 0) d.seconds = static_cast<double>(total) / channels / rate;
  d.rms = total ? std::sqrt(sum / total) : 0;
  return d;
}

TEST(ShippedMedia, PackagesUnpackToWhatTheLoadersAccept) {
  GuiApp gui;
  // The process number keeps test runs going on at the same time out of each other's folder, and
  // clearing it first removes leftovers that would be counted as unpacked files.
  const fs::path scratch = fs::temp_directory_path() / ("kvx_media_unpack-" + std::to_string(::getpid()));
  fs::remove_all(scratch);
  struct Package {
    const char* name;
    std::set<std::string> extensions;
  };
  for (const Package& p : {Package{"Rinks.zip", {".jpg"}}, Package{"HockeyLogos.zip", {".jpg"}},
                           Package{"HockeySoundPackage.zip", {".wav", ".mp3"}}}) {
    const fs::path folder = scratch / p.name;
    const zip::ZipResult r = zip::Extract(kBuilt / "packages" / p.name, folder);
    // This has to stop the test on failure, because the loops below walk the unpacked folders and
    // directory_iterator throws when a folder does not exist.
    ASSERT_TRUE(r.Ok()) << p.name << ": " << zip::StatusText(r.Status);
    EXPECT_GT(r.Files, 2) << p.name;
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string ext = entry.path().extension().string();
      EXPECT_TRUE(p.extensions.count(ext)) << entry.path();
      EXPECT_GT(fs::file_size(entry.path()), 1000u) << entry.path();  // never an empty stand-in
    }
  }
  // Every rink and logo loads at its layout's size.
  for (const auto& entry : fs::directory_iterator(scratch / "Rinks.zip")) {
    QImage image(QString::fromStdString(entry.path().string()));
    ASSERT_FALSE(image.isNull()) << entry.path();
    // The file name decides the expected layout: a stem ending in -h must be kRinkLong wide and
    // kRinkShort high, and any other stem the reverse.
    const bool horizontal = entry.path().stem().string().ends_with("-h");
    EXPECT_EQ(image.width(), horizontal ? kRinkLong : kRinkShort) << entry.path();
    EXPECT_EQ(image.height(), horizontal ? kRinkShort : kRinkLong) << entry.path();
  }
  EXPECT_TRUE(fs::exists(scratch / "HockeyLogos.zip" / "LeagueLogo.jpg"));
  for (const auto& entry : fs::directory_iterator(scratch / "HockeyLogos.zip")) {
    QImage image(QString::fromStdString(entry.path().string()));
    // A logo that fails to load gives a null image of size 0 x 0, so this one check covers loading
    // as well.
    EXPECT_EQ(image.size(), QSize(kLogoSize, kLogoSize)) << entry.path();
  }
  // Every sound of the list is there, as long as it should be, and audible.
  for (const SoundSpec& spec : SoundList()) {
    const fs::path file = scratch / "HockeySoundPackage.zip" / spec.FileName;
    ASSERT_TRUE(fs::exists(file)) << spec.FileName;
    const Decoded d = spec.FileName.ends_with(".mp3") ? DecodeMp3(file) : DecodeWav(Bytes(file));
    // MP3 data comes in whole frames with some padding from the encoder, so the decoded length can
    // differ slightly from the listed one. The tolerance is in seconds.
    EXPECT_NEAR(d.seconds, spec.Seconds, 0.15) << spec.FileName;
    EXPECT_GT(d.rms, 0.02) << spec.FileName;
  }
  fs::remove_all(scratch);
}

TEST(ShippedMedia, TheSoundTableAndAmbienceNamesAreAllMade) {
  std::set<std::string> names;
  // This looks only at the list; the unpacking test ties the list to real files. The lookup is
  // case-sensitive, so "KVX Buzzer1.wav" and "KVX buzzer.wav" must each be listed exactly as
  // spelled.
  for (const SoundSpec& s : SoundList()) names.insert(s.FileName);
  // Numbered names without a trailing blank take the number directly.
  for (const char* name : {"KVX Cheer 4.mp3", "KVX Short Cheer 5.mp3", "KVX Boo 5.mp3", "KVX RK Pass 10.wav",
                           "KVX RK Hit Post1.wav", "KVX Buzzer1.wav", "KVX Crowd Organ 5.mp3", "KVX Crowd Quiet 4.mp3",
                           "KVX Large Stadium Crowd.mp3", "KVX Siren.wav", "KVX buzzer.wav", "KVX Boo.wav",
                           "USA_anthem_short 3.mp3", "CAN_anthem_short 1.mp3", "KVX RK Music 1.mp3", "KVX Punch 4.mp3"})
    EXPECT_TRUE(names.count(name)) << name;
}

TEST(ShippedMedia, TheRinkIsDrawnToScale) {
  GuiApp gui;
  const auto jpeg = RinkJpeg(true, nullptr);
  QImage rink;
  ASSERT_TRUE(rink.loadFromData(jpeg.data(), static_cast<int>(jpeg.size()), "JPG"));
  // The drawing leaves a 4-pixel margin on each side of a rink 200 feet long. If the long side
  // were 1008 pixels, the scale would be 5 and the centre line at 100 feet would be read at pixel
  // 4 + 500 = 504.
  const double scale = (kRinkLong - 8) / 200.0;
  auto at = [&](double xFeet, double yFeet) {
    return rink.pixelColor(static_cast<int>(4 + xFeet * scale), static_cast<int>(4 + yFeet * scale));
  };
  struct Spot {
    const char* what;
    double x, y;
    char colour;  // r red, b blue, w ice
  };
  // Positions are in feet from the top left corner of the rink, whose middle is at y = 42.5. The
  // face-off spots lie 22 feet either side of it (20.5 and 64.5), and the neutral-zone spot is 5
  // feet past the blue line at 75.
  for (const Spot& s : {Spot{"centre red line", 100, 10, 'r'}, Spot{"blue line", 75, 10, 'b'},
                        Spot{"other blue line", 125, 75, 'b'}, Spot{"end-zone spot", 31, 20.5, 'r'},
                        Spot{"neutral-zone spot", 80, 64.5, 'r'}, Spot{"open ice", 50, 42.5, 'w'},
                        Spot{"open ice behind the net", 5, 42.5 + 10, 'w'}}) {
    const QColor c = at(s.x, s.y);
    // JPEG compression shifts colours a little, so each case tests channel ranges instead of an
    // exact colour.
    switch (s.colour) {
      case 'r': EXPECT_TRUE(c.red() > 150 && c.green() < 100) << s.what << " " << c.name().toStdString(); break;
      case 'b': EXPECT_TRUE(c.blue() > 120 && c.red() < 100) << s.what << " " << c.name().toStdString(); break;
      default: EXPECT_TRUE(c.red() > 220 && c.green() > 220 && c.blue() > 220) << s.what << " " << c.name().toStdString();
    }
  }
}

TEST(ShippedMedia, TwoRunsWriteTheSameBytes) {
  GuiApp gui;
  TeamLook team;
  team.City = "Port Alder";
  team.Abbrev = "PAL";
  team.BackColor = 0x00203080;
  const fs::path a = fs::temp_directory_path() / ("kvx_media_a-" + std::to_string(::getpid())),
                 b = fs::temp_directory_path() / ("kvx_media_b-" + std::to_string(::getpid()));
  fs::remove_all(a);
  fs::remove_all(b);
  ASSERT_EQ(WriteMediaSet(a, {team}), "");
  ASSERT_EQ(WriteMediaSet(b, {team}), "");
  // The count guards against an empty first folder, where the loop would compare nothing and the
  // test would still pass.
  int compared = 0;
  for (const auto& entry : fs::recursive_directory_iterator(a)) {
    if (!entry.is_regular_file()) continue;
    // The path relative to the first folder finds the twin in the second, so rinks/Port
    // Alder-h.jpg is compared with the file of the same name there.
    const fs::path other = b / fs::relative(entry.path(), a);
    EXPECT_EQ(Bytes(entry.path()), Bytes(other)) << entry.path();
    ++compared;
  }
  EXPECT_TRUE(fs::exists(a / "rinks" / "Port Alder-h.jpg"));
  EXPECT_TRUE(fs::exists(a / "logos" / "Port Alder1.jpg"));
  EXPECT_GT(compared, 0);
  fs::remove_all(a);
  fs::remove_all(b);
}

}  // namespace
}  // namespace kvx::media
