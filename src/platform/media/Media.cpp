/*
 * Measures how long WAV and MPEG audio lasts by parsing its headers, and imitates playback on top
 * of that. SilentOutput makes no sound: Play notes the duration and the start time, and State
 * compares them with the clock. Nothing signals the end of a sound; it is noticed when State is
 * next asked. MediaPlayer holds one output channel for its whole life and turns names into host
 * paths before playing them.
 */
#include "platform/media/Media.h"

#include <algorithm>
#include <array>
#include <exception>
#include <fstream>
#include <iterator>

#include "platform/files/HostPaths.h"
#include "platform/ui/Context.h"

namespace kvx::media {
namespace fs = std::filesystem;

namespace {

// Each char goes through unsigned char first, since a byte of 0x80 or more could otherwise be
// sign-extended and spoil the higher bits. The caller makes sure that four bytes are there.
std::uint32_t Le32(const std::string& b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

// Walks the chunks after the 12-byte RIFF header and divides the data size by the byte rate: 88200
// bytes at 44100 per second last 2 seconds. The result is 0 when no data chunk is found or no byte
// rate came before it.
double WavDuration(const std::string& b) {
  std::uint32_t byteRate = 0;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string id = b.substr(at, 4);
    const std::uint32_t size = Le32(b, at + 4);
    if (id == "fmt " && at + 16 <= b.size() && size >= 12) byteRate = Le32(b, at + 16);
    if (id == "data") {
      if (byteRate == 0) return 0;
      // A header written before the end of a recording may claim more than is there.
      const std::size_t bytes = std::min<std::size_t>(size, b.size() - (at + 8));
      return static_cast<double>(bytes) / byteRate;
    }
    // Chunks start at even offsets, so an odd size is followed by a pad byte that it does not
    // count: a chunk of 5 bytes moves on by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  return 0;
}

// The length is in bytes and includes the header; zero means that no frame was recognised.
struct Mp3Frame {
  std::size_t length = 0;
  int samples = 0;
  int rate = 0;
};

// One MPEG audio frame header at b[at], or a zero length when there is none.
Mp3Frame Mp3Header(const std::string& b, std::size_t at) {
  if (at + 4 > b.size()) return {};
  const auto u = [&](std::size_t i) { return static_cast<unsigned char>(b[at + i]); };
  if (u(0) != 0xFF || (u(1) & 0xE0) != 0xE0) return {};
  const int version = (u(1) >> 3) & 3;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
  const int layer = (u(1) >> 1) & 3;    // 1 III, 2 II, 3 I
  const int bitrateIndex = u(2) >> 4;
  const int rateIndex = (u(2) >> 2) & 3;
  const int padding = (u(2) >> 1) & 1;
  // Refuses the reserved values, and also bitrate index 0, which gives no bitrate to compute a
  // length from. This also keeps the divisor rate from being zero.
  if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return {};
  static constexpr std::array<std::array<int, 15>, 5> kBitrates{{
      {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // MPEG-1 layer I
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // MPEG-1 layer II
      {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // MPEG-1 layer III
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // MPEG-2 layer I
      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},          // MPEG-2 layers II, III
  }};
  // Indexed by the raw version bits, so the row of zeros stands for the reserved version refused
  // above.
  static constexpr std::array<std::array<int, 3>, 4> kRates{{
      {11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}}};
  const bool mpeg1 = version == 3;
  // The layer bits count backwards: MPEG-1 layer III has the value 1 and gets row 3 - 1 = 2.
  const int table = mpeg1 ? 3 - layer : (layer == 3 ? 3 : 4);
  const int bitrate = kBitrates[static_cast<std::size_t>(table)][static_cast<std::size_t>(bitrateIndex)] * 1000;
  const int rate = kRates[static_cast<std::size_t>(version)][static_cast<std::size_t>(rateIndex)];
  Mp3Frame f;
  f.rate = rate;
  if (layer == 3) {
    f.samples = 384;
    f.length = static_cast<std::size_t>((12 * bitrate / rate + padding) * 4);
  } else {
    f.samples = (layer == 1 && !mpeg1) ? 576 : 1152;
    // For MPEG-1 layer III at 128 kbit/s and 44100 Hz this is 1152 / 8 * 128000 / 44100 = 417
    // bytes, or 418 with padding.
    f.length = static_cast<std::size_t>(f.samples / 8 * bitrate / rate + padding);
  }
  return f;
}

// Adds up the frames one by one instead of dividing the file size by a bitrate, so files with a
// varying bitrate come out right.
double Mp3Duration(const std::string& b) {
  std::size_t at = 0;
  if (b.size() >= 10 && b.compare(0, 3, "ID3") == 0) {
    const auto s = [&](std::size_t i) { return static_cast<std::size_t>(static_cast<unsigned char>(b[i]) & 0x7F); };
    // The tag size holds seven bits per byte: size bytes 0, 0, 2, 1 mean 2 * 128 + 1 = 257, so the
    // search starts at 267, or at 277 when the footer flag is set.
    at = 10 + (s(6) << 21 | s(7) << 14 | s(8) << 7 | s(9)) + ((b[5] & 0x10) ? 10 : 0);
  }
  // The first frame is the first header followed by another at its end.
  const std::size_t limit = std::min(b.size(), at + 65536);
  for (; at < limit; ++at) {
    const Mp3Frame f = Mp3Header(b, at);
    // The header pattern can turn up by chance in other data, so a second header must follow
    // directly. A single frame that ends exactly with the file is accepted too.
    if (f.length && (at + f.length == b.size() || Mp3Header(b, at + f.length).length)) break;
  }
  double seconds = 0;
  while (at < b.size()) {
    const Mp3Frame f = Mp3Header(b, at);
    // Stops at the first thing that is not a whole frame, such as a tag at the end; a last frame
    // that is cut off does not count.
    if (!f.length || at + f.length > b.size()) break;
    seconds += static_cast<double>(f.samples) / f.rate;
    at += f.length;
  }
  return seconds;
}

}  // namespace

// Reads the whole file into memory. A result of 0 covers both an unreadable file and an unknown
// format, and SilentOutput treats either as a failure to play.
double MediaDuration(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return 0;
  const std::string b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (b.size() >= 12 && b.compare(0, 4, "RIFF") == 0 && b.compare(8, 4, "WAVE") == 0) return WavDuration(b);
  return Mp3Duration(b);
}

// ---- silent output ----

SilentOutput::Channel* SilentOutput::Find(int channel) {
  for (auto& c : channels_) {
    if (c.id == channel && c.open) return &c;
  }
  if (channel == 0) {  // the short-sound call's own channel
    channels_.push_back({});
    return &channels_.back();
  }
  return nullptr;
}

// Unlike the overload above, this one cannot add an entry for channel 0, so Volume gives 0 as long
// as no open entry has that id.
const SilentOutput::Channel* SilentOutput::Find(int channel) const {
  for (const auto& c : channels_) {
    if (c.id == channel && c.open) return &c;
  }
  return nullptr;
}

int SilentOutput::OpenChannel() {
  int id = 1;
  // CloseChannel only marks an entry, so closed ids still count here and are not handed out again.
  // Numbering starts at 1 because 0 belongs to short sounds.
  for (const auto& c : channels_) id = std::max(id, c.id + 1);
  Channel c;
  c.id = id;
  channels_.push_back(c);
  return id;
}

void SilentOutput::CloseChannel(int channel) {
  if (Channel* c = Find(channel)) c->open = false;
}

void SilentOutput::Play(int channel, const fs::path& file, int volume) {
  // Recorded before the channel is looked up, so a request for an unknown channel is listed as
  // well.
  played_.push_back({channel, file.string(), volume, false});
  Channel* c = Find(channel);
  if (!c) return;
  c->volume = volume;
  c->duration = MediaDuration(file);
  c->failed = c->duration <= 0;
  c->playing = !c->failed;
  c->startMs = ui_.NowMs();
}

void SilentOutput::Stop(int channel) {
  if (Channel* c = Find(channel)) {
    c->playing = false;
    c->failed = false;
  }
}

void SilentOutput::SetVolume(int channel, int volume) {
  if (Channel* c = Find(channel)) c->volume = volume;
}

int SilentOutput::Volume(int channel) const {
  const Channel* c = Find(channel);
  return c ? c->volume : 0;
}

ChannelState SilentOutput::State(int channel) {
  ChannelState s;
  Channel* c = Find(channel);
  if (!c) return s;
  if (c->failed) {
    s.Status = "Error: the file cannot be played";
    return s;
  }
  s.Duration = c->duration;
  if (!c->playing) {
    if (c->duration > 0) s.Status = "Stopped";
    return s;
  }
  const double at = static_cast<double>(ui_.NowMs() - c->startMs) / 1000.0;
  // Asking for the state is what ends a sound: started at 1000 ms with a duration of 2 s, it turns
  // to "Stopped" at the first call from 3000 ms on.
  if (at >= c->duration) {
    c->playing = false;
    s.Status = "Stopped";
    return s;
  }
  s.Status = "Playing";
  s.Position = at;
  return s;
}

// Returns at once instead of waiting, and leaves the state of channel 0 alone; the request is only
// recorded, with its last field set to true.
bool SilentOutput::PlayAndWait(const fs::path& file) {
  played_.push_back({0, file.string(), 100, true});
  return MediaDuration(file) > 0;
}

// ---- player ----

MediaPlayer::MediaPlayer(SoundOutput& output, const HostPaths* paths)
    : output_(output), paths_(paths), channel_(output.OpenChannel()) {}

MediaPlayer::~MediaPlayer() { output_.CloseChannel(channel_); }

void MediaPlayer::SetURL(const std::string& url) {
  url_ = url;
  badName_ = false;
  if (url.find_first_not_of(' ') == std::string::npos) {
    output_.Stop(channel_);
    return;
  }
  fs::path file;
  try {
    file = paths_ ? paths_->ToHost(url) : fs::path(url);
  } catch (const std::exception&) {
    // A name that climbs out of its drive plays nothing.
    output_.Stop(channel_);
    // Remembered here because the output knows nothing of the bad name; Status, Duration and
    // CurrentPosition check this flag before asking the channel.
    badName_ = true;
    return;
  }
  output_.Play(channel_, file, volume_);
}

void MediaPlayer::SetVolume(int volume) {
  // The clamped value is kept, so 150 becomes 100 and also applies to files started later by
  // SetURL.
  volume_ = std::clamp(volume, 0, 100);
  output_.SetVolume(channel_, volume_);
}

std::string MediaPlayer::Status() const {
  if (badName_) return "Error: the file cannot be played";
  return output_.State(channel_).Status;
}

bool MediaPlayer::Busy() const {
  const std::string s = Status();
  // Calling rfind with position 0 tests only the start of the text, so a status may go on after
  // the word.
  return s.rfind("Opening", 0) == 0 || s.rfind("Connecting", 0) == 0 || s.rfind("Playing", 0) == 0;
}

double MediaPlayer::Duration() const { return badName_ ? 0 : output_.State(channel_).Duration; }
double MediaPlayer::CurrentPosition() const { return badName_ ? 0 : output_.State(channel_).Position; }

// Without waiting, true means that the file exists and was passed to the output, not that it could
// be decoded; with waiting, the output's own result is returned.
bool PlaySound(SoundOutput& output, const fs::path& file, bool wait) {
  if (wait) return output.PlayAndWait(file);
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return false;
  output.Play(0, file, 100);
  return true;
}

}  // namespace kvx::media
