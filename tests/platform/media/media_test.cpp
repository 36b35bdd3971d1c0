/*
 * Checks sound lengths, the media player and the short sound call without real audio or real
 * waiting. The helpers build wave and MP3 bytes whose lengths are known by arithmetic, and the
 * fixture stores them under a folder that plays drive C. Players resolve Windows paths through
 * HostPaths and play into a SilentOutput, which logs what was played. Time comes from a manual
 * clock, so the tests move playback forward through ui.Sleep.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/files/HostPaths.h"
#include "platform/media/Media.h"
#include "platform/ui/Context.h"

namespace kvx::media {
namespace {
namespace fs = std::filesystem;

// Wave files store numbers with the low byte first: 0x01020304 becomes 04 03 02 01.
std::string Le32(std::uint32_t v) {
  return {static_cast<char>(v & 0xff), static_cast<char>(v >> 8 & 0xff), static_cast<char>(v >> 16 & 0xff),
          static_cast<char>(v >> 24)};
}
std::string Le16(std::uint16_t v) { return {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)}; }

// A 16-bit mono wave file; dataBytes may claim more than is written.
std::string Wave(int rate, std::uint32_t dataBytes, std::uint32_t written) {
  // The 16 bytes of the format chunk: PCM, one channel, sample rate, bytes per second (two per
  // sample), bytes per sample frame, bits per sample.
  std::string fmt = Le16(1) + Le16(1) + Le32(rate) + Le32(rate * 2) + Le16(2) + Le16(16);
  // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8 for
  // the data header make the 36.
  return "RIFF" + Le32(36 + dataBytes) + "WAVE" + "fmt " + Le32(16) + fmt + "data" + Le32(dataBytes) +
         std::string(written, '\0');
}

// MPEG-1 layer III frames of 128 kbit/s at 44.1 kHz (417 bytes, 1152 samples
// each), after an ID3v2 tag and followed by an ID3v1 tag.
std::string Mp3(int frames) {
  std::string tag = "ID3";
  // Built from a character list because a plain literal would end at its first zero byte. The last
  // four bytes are the tag size.
  tag += std::string{'\x03', '\x00', '\x00', '\x00', '\x00', '\x00', '\x14'};  // 20 bytes of tag data
  tag += std::string(20, 'x');
  std::string body;
  // 144 * 128000 / 44100 is 417 when rounded down: a 4-byte frame header and 413 bytes of content.
  for (int i = 0; i < frames; ++i) body += std::string{'\xff', '\xfb', '\x90', '\x00'} + std::string(413, '\0');
  return tag + body + "TAG" + std::string(125, ' ');
}

class MediaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("kvx-media-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    sounds = root / "drives" / "c" / "velmora-data" / "Hockey" / "Sounds";
    fs::create_directories(sounds);
    // 22050 samples of 2 bytes are 44100 bytes a second, so this one lasts two seconds.
    Write(sounds / "KVX Referee Whistle 1.wav", Wave(22050, 2 * 44100, 2 * 44100));
    Write(sounds / "KVX Cheer 1.mp3", Mp3(100));
    paths = std::make_unique<HostPaths>(root / "drives");
  }
  void TearDown() override { fs::remove_all(root); }
  static void Write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

  fs::path root;
  fs::path sounds;
  // Declared before output, which is built on it; members are initialised in this order.
  ui::UiContext ui{std::make_unique<ui::ManualClock>()};
  SilentOutput output{ui};
  std::unique_ptr<HostPaths> paths;
};

TEST_F(MediaTest, LengthsComeFromWaveAndMp3Headers) {
  // At 8000 samples a second a second takes 16000 bytes. The expected 0.5 shows that the bytes
  // present count, not the header's claim.
  Write(root / "short.wav", Wave(8000, 16000, 8000));  // claims one second, holds half
  Write(root / "notes.txt", "not a sound at all");
  struct Case {
    fs::path file;
    double seconds;
  };
  const Case cases[] = {
      {sounds / "KVX Referee Whistle 1.wav", 2.0},
      {sounds / "KVX Cheer 1.mp3", 100 * 1152.0 / 44100},
      {root / "short.wav", 0.5},
      {root / "notes.txt", 0},
      {root / "missing.mp3", 0},
  };
  for (const auto& c : cases) EXPECT_NEAR(MediaDuration(c.file), c.seconds, 1e-6) << c.file;
}

TEST_F(MediaTest, PlayersPlayIndependentlyAndStopOnAnEmptyName) {
  MediaPlayer action(output, paths.get());
  MediaPlayer crowd(output, paths.get());
  EXPECT_FALSE(action.Busy());
  action.SetVolume(140);
  EXPECT_EQ(action.Volume(), 100);
  action.SetVolume(30);
  // The case differs from the names on disk, so the lookup must ignore case and, as checked below,
  // report the file's real name.
  action.SetURL("C:\\velmora-data\\hockey\\sounds\\KVX REFEREE WHISTLE 1.WAV");
  crowd.SetVolume(60);
  crowd.SetURL("C:\\velmora-data\\hockey\\sounds\\KVX Cheer 1.mp3");

  ASSERT_EQ(output.Played().size(), 2u);
  EXPECT_EQ(output.Played()[0].File, (sounds / "KVX Referee Whistle 1.wav").string());
  EXPECT_EQ(output.Played()[0].Volume, 30);
  EXPECT_EQ(output.Played()[1].Volume, 60);
  EXPECT_EQ(action.Status(), "Playing");
  EXPECT_TRUE(crowd.Busy());
  EXPECT_DOUBLE_EQ(action.Duration(), 2.0);

  ui.Sleep(500);
  EXPECT_NEAR(action.CurrentPosition(), 0.5, 1e-9);
  crowd.SetURL("");  // stops the crowd only
  EXPECT_FALSE(crowd.Busy());
  EXPECT_TRUE(action.Busy());

  // With the 500 ms above this makes 2100 ms, just past the end of the two-second whistle.
  ui.Sleep(1600);
  EXPECT_FALSE(action.Busy());
  EXPECT_EQ(action.Status(), "Stopped");
  // Setting the same file again starts it again.
  action.SetURL(action.URL());
  EXPECT_TRUE(action.Busy());
  // Two first plays and the restart; the empty name added no entry.
  EXPECT_EQ(output.Played().size(), 3u);
}

TEST_F(MediaTest, UnplayableFilesLeaveThePlayerQuietWithoutComplaint) {
  Write(sounds / "readme.mp3", "just text with an mp3 name");
  MediaPlayer player(output, paths.get());
  // A file that is absent, one without any sound frames, and a path that climbs out of the drive
  // folder.
  for (const std::string name : {"C:\\velmora-data\\hockey\\sounds\\missing.wav",
                                 "C:\\velmora-data\\hockey\\sounds\\readme.mp3",
                                 "C:\\velmora-data\\..\\..\\..\\etc\\passwd"}) {
    player.SetURL(name);
    EXPECT_FALSE(player.Busy()) << name;
    // rfind from position 0 tests for a prefix, so the wording after "Error" is left open.
    EXPECT_EQ(player.Status().rfind("Error", 0), 0u) << name;
    EXPECT_EQ(player.Duration(), 0) << name;
  }
  player.SetURL("C:\\velmora-data\\hockey\\sounds\\KVX Cheer 1.mp3");
  EXPECT_TRUE(player.Busy()) << "a failure does not stick to the player";
}

TEST_F(MediaTest, TheShortSoundCallWaitsWhenAsked) {
  EXPECT_TRUE(PlaySound(output, sounds / "KVX Referee Whistle 1.wav", true));
  EXPECT_TRUE(PlaySound(output, sounds / "KVX Cheer 1.mp3", false));
  EXPECT_FALSE(PlaySound(output, sounds / "RING.WAV", true));
  EXPECT_FALSE(PlaySound(output, sounds / "RING.WAV", false));
  // Two of the four calls return false, yet three entries are expected, with the two playable
  // files first.
  ASSERT_EQ(output.Played().size(), 3u);
  EXPECT_TRUE(output.Played()[0].Waited);
  EXPECT_FALSE(output.Played()[1].Waited);
  EXPECT_EQ(output.State(0).Status, "Playing");
}

}  // namespace
}  // namespace kvx::media
