#pragma once
// The media players of the game (sound effects, crowd, organ, music, anthems)
// and the short-sound call. Several players play side by side; giving a player a
// file starts it, an empty name stops it. A player is busy while its status
// text begins with "Opening", "Connecting" or "Playing". Failures are silent: a
// missing or unplayable file leaves the player quiet with an error status.
//
// Players play through a SoundOutput: the speakers' output plays through the
// system's sound on the windows' event loop; the silent output plays nothing,
// keeps time with the windows' clock and records what it was asked to play.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kvx {
class HostPaths;
}
namespace kvx::ui {
class UiContext;
}

namespace kvx::media {

struct ChannelState {
  std::string Status = "Ready";
  double Duration = 0;  // seconds; 0 while unknown
  double Position = 0;  // seconds
};

class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  virtual int OpenChannel() = 0;
  virtual void CloseChannel(int channel) = 0;
  // Starts a file on a channel, replacing what it played.
  virtual void Play(int channel, const std::filesystem::path& file, int volume) = 0;
  virtual void Stop(int channel) = 0;
  virtual void SetVolume(int channel, int volume) = 0;
  virtual ChannelState State(int channel) = 0;
  // Plays a file to its end before returning (no window events run meanwhile);
  // false when it cannot be played.
  virtual bool PlayAndWait(const std::filesystem::path& file) = 0;
};

// The system's sound (Qt Multimedia).
std::unique_ptr<SoundOutput> MakeSpeakerOutput(ui::UiContext& ui);

// Plays nothing. A file "plays" for its length (read from its WAV or MP3
// headers) as the windows' clock runs, so a manual clock moves it on.
class SilentOutput final : public SoundOutput {
 public:
  explicit SilentOutput(ui::UiContext& ui) : ui_(ui) {}

  struct Request {
    int Channel = 0;  // 0 for the short-sound call
    std::string File;
    int Volume = 0;  // the volume when started
    bool Waited = false;
  };
  // Every start, in order.
  const std::vector<Request>& Played() const { return played_; }

  int OpenChannel() override;
  void CloseChannel(int channel) override;
  void Play(int channel, const std::filesystem::path& file, int volume) override;
  void Stop(int channel) override;
  void SetVolume(int channel, int volume) override;
  ChannelState State(int channel) override;
  bool PlayAndWait(const std::filesystem::path& file) override;
  // The volume a channel has now.
  int Volume(int channel) const;

 private:
  struct Channel {
    int id = 0;
    bool open = true;
    bool playing = false;
    bool failed = false;
    double duration = 0;
    std::int64_t startMs = 0;
    int volume = 0;
  };
  Channel* Find(int channel);
  const Channel* Find(int channel) const;

  ui::UiContext& ui_;
  std::vector<Channel> channels_;
  std::vector<Request> played_;
};

// The length in seconds of a WAV or MP3 file from its headers; 0 when it is
// neither or is damaged.
double MediaDuration(const std::filesystem::path& file);

class MediaPlayer {
 public:
  // With host paths, addresses are Windows paths mapped through them.
  explicit MediaPlayer(SoundOutput& output, const HostPaths* paths = nullptr);
  ~MediaPlayer();
  MediaPlayer(const MediaPlayer&) = delete;
  MediaPlayer& operator=(const MediaPlayer&) = delete;

  const std::string& URL() const { return url_; }
  // A file starts it (again, even when it is the same file); "" stops it.
  void SetURL(const std::string& url);
  int Volume() const { return volume_; }
  void SetVolume(int volume);  // 0..100, clamped
  std::string Status() const;
  bool Busy() const;
  double Duration() const;
  double CurrentPosition() const;

 private:
  SoundOutput& output_;
  const HostPaths* paths_;
  int channel_;
  std::string url_;
  int volume_ = 50;
  bool badName_ = false;
};

// The short-sound call: plays a wave file, waiting until it has played when
// asked to; false when it cannot be played.
bool PlaySound(SoundOutput& output, const std::filesystem::path& file, bool wait);

}  // namespace kvx::media
