#pragma once
// The narrator's speech engine: the installed voices with their descriptions,
// a voice chosen by index, rate on the -10..10 scale, volume 0..100, and
// speaking synchronously, asynchronously or after discarding what is still
// being said. Without an engine or a voice the list is empty and speaking does
// nothing. A silent narrator makes the sound but plays none of it, and keeps a
// record of what was spoken (for tests and machines without sound).

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace kvx::speech {

// The speak flags the game passes.
enum SpeakFlags : int {
  SVSFDefault = 0,           // speak, return when done
  SVSFlagsAsync = 1,         // return at once
  SVSFPurgeBeforeSpeak = 2,  // drop what is still being said, then speak
};

enum class SpeechOutput { Speakers, Silent };

struct SpokenText {
  std::string Text;  // code page 1252, as given
  int Voice = -1;
  int Rate = 0;
  int Volume = 100;
  int Flags = 0;
  std::size_t Samples = 0;  // length of the sound made
  int SampleRate = 0;
};

class Narrator {
 public:
  explicit Narrator(SpeechOutput output = SpeechOutput::Speakers);
  ~Narrator();
  Narrator(const Narrator&) = delete;
  Narrator& operator=(const Narrator&) = delete;

  // The voices in the engine's order, as "<name> - <language>".
  const std::vector<std::string>& VoiceDescriptions() const;
  int VoiceCount() const { return static_cast<int>(VoiceDescriptions().size()); }
  // Chooses a voice by index; false (and no change) outside the list.
  bool SetVoice(int index);
  int Voice() const;
  // -10 (slowest) .. 10 (fastest), 0 normal; values outside are clamped.
  void SetRate(int rate);
  int Rate() const;
  // 0..100; values outside are clamped.
  void SetVolume(int volume);
  int Volume() const;

  // Speaks a text (code page 1252) with the flags above.
  void Speak(const std::string& text, int flags = SVSFDefault);
  // Silent output: what was spoken, in order.
  const std::vector<SpokenText>& Spoken() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace kvx::speech
