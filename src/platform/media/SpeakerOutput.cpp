// The speakers' output: one toolkit media player per channel.
#include <QAudioOutput>
#include <QEventLoop>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

#include <map>

#include "platform/media/Media.h"
#include "platform/ui/Context.h"

namespace kvx::media {
namespace {

// Each channel pairs a player with its own audio output, which carries the volume. State turns the
// toolkit's media status into the words that count as busy; an unknown channel number is ignored,
// or reads as Ready.
class SpeakerOutput final : public SoundOutput {
 public:
  // The toolkit must be up before a player is made, so it is asked for here although nothing of it
  // is kept.
  explicit SpeakerOutput(ui::UiContext& ui) { ui.Backend(); }
  ~SpeakerOutput() override {
    for (auto& [id, c] : channels_) c.Destroy();
  }

  int OpenChannel() override {
    const int id = next_++;
    channels_[id].Make();
    return id;
  }
  void CloseChannel(int channel) override {
    if (auto it = channels_.find(channel); it != channels_.end()) {
      it->second.Destroy();
      channels_.erase(it);
    }
  }
  void Play(int channel, const std::filesystem::path& file, int volume) override {
    Channel* c = Get(channel);
    if (!c) return;
    // The old failure mark is cleared before the new source is set, so that an error raised while
    // the new file loads is kept.
    c->failed = false;
    c->out->setVolume(static_cast<float>(volume) / 100.0f);
    c->player->stop();
    c->player->setSource(QUrl::fromLocalFile(QString::fromStdString(file.string())));
    c->player->play();
  }
  void Stop(int channel) override {
    if (Channel* c = Get(channel)) {
      c->player->stop();
      // Without a source the media status becomes NoMedia, which State reports as Ready.
      c->player->setSource(QUrl());
      c->failed = false;
    }
  }
  void SetVolume(int channel, int volume) override {
    if (Channel* c = Get(channel)) c->out->setVolume(static_cast<float>(volume) / 100.0f);
  }
  ChannelState State(int channel) override {
    ChannelState s;
    Channel* c = Get(channel);
    if (!c) return s;
    // Milliseconds to seconds: 2500 becomes 2.5.
    s.Duration = static_cast<double>(c->player->duration()) / 1000.0;
    s.Position = static_cast<double>(c->player->position()) / 1000.0;
    // A noted error outranks the media status until the next Play or Stop clears it.
    if (c->failed) {
      s.Status = "Error: the file cannot be played";
    } else {
      switch (c->player->mediaStatus()) {
        case QMediaPlayer::LoadingMedia: s.Status = "Opening media..."; break;
        case QMediaPlayer::StalledMedia:
        case QMediaPlayer::BufferingMedia: s.Status = "Connecting..."; break;
        case QMediaPlayer::NoMedia: s.Status = "Ready"; break;
        case QMediaPlayer::InvalidMedia: s.Status = "Error: the file cannot be played"; break;
        // Loaded, buffered and ended media land here, so the playback state decides: a file that
        // reached its end reads Stopped and no longer counts as busy.
        default:
          s.Status = c->player->playbackState() == QMediaPlayer::PlayingState ? "Playing" : "Stopped";
      }
    }
    return s;
  }
  bool PlayAndWait(const std::filesystem::path& file) override {
    QMediaPlayer player;
    QAudioOutput out;
    player.setAudioOutput(&out);
    // Declared after the player, the loop is destroyed first and takes the connections below with
    // it, so they cannot fire while the player is torn down.
    QEventLoop loop;
    bool failed = false;
    QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &loop, [&](QMediaPlayer::MediaStatus s) {
      if (s == QMediaPlayer::EndOfMedia || s == QMediaPlayer::InvalidMedia) {
        failed = failed || s == QMediaPlayer::InvalidMedia;
        loop.quit();
      }
    });
    QObject::connect(&player, &QMediaPlayer::errorOccurred, &loop, [&] {
      failed = true;
      loop.quit();
    });
    // A short sound; a stuck device must not hold the program.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    player.setSource(QUrl::fromLocalFile(QString::fromStdString(file.string())));
    player.play();
    // Only the player's own events and timers run meanwhile, not the user's input.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return !failed;
  }

 private:
  struct Channel {
    QMediaPlayer* player = nullptr;
    QAudioOutput* out = nullptr;
    bool failed = false;
    void Make() {
      player = new QMediaPlayer;
      out = new QAudioOutput;
      player->setAudioOutput(out);
      QObject::connect(player, &QMediaPlayer::errorOccurred, player, [this] { failed = true; });
    }
    // Channel has no destructor, so this must run before an entry is erased or the map goes.
    void Destroy() {
      delete player;
      delete out;
      player = nullptr;
      out = nullptr;
    }
  };
  Channel* Get(int channel) {
    // Channel 0 is made on first use; OpenChannel counts from 1 and so does not hand it out.
    if (channel == 0 && !channels_.count(0)) channels_[0].Make();
    auto it = channels_.find(channel);
    return it == channels_.end() ? nullptr : &it->second;
  }

  std::map<int, Channel> channels_;  // node-based: the error handlers keep their channel's address
  int next_ = 1;
};

}  // namespace

std::unique_ptr<SoundOutput> MakeSpeakerOutput(ui::UiContext& ui) { return std::make_unique<SpeakerOutput>(ui); }

}  // namespace kvx::media
