#include "platform/speech/Narrator.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cmath>

#include "platform/text/Basic.h"

namespace kvx::speech {

struct Narrator::Impl {
  SpeechOutput output = SpeechOutput::Silent;
  bool engine = false;
  std::vector<std::string> descriptions;
  std::vector<std::string> identifiers;
  int voice = -1;
  int rate = 0;
  int volume = 100;
  std::vector<SpokenText> spoken;
  std::size_t samples = 0;  // counted by the engine's callback while synthesizing
};

namespace {

// The engine hands the made sound to one callback for the whole process; each
// request carries the narrator it belongs to.
int CountSamples(short* wav, int count, espeak_EVENT* events) {
  (void)wav;
  if (events && events->user_data && count > 0) {
    static_cast<Narrator::Impl*>(events->user_data)->samples += static_cast<std::size_t>(count);
  }
  return 0;
}

std::string Describe(const espeak_VOICE& v) {
  std::string name = v.name ? v.name : "";
  std::replace(name.begin(), name.end(), '_', ' ');
  // languages: a priority byte, then the language name, repeated; the first counts.
  const std::string language = v.languages && v.languages[0] ? std::string(v.languages + 1) : std::string();
  return language.empty() ? name : name + " - " + language;
}

// Rate -10..10 to words per minute: each step of ten triples or thirds the
// normal speed, within what the engine can do.
int WordsPerMinute(int rate) {
  const double wpm = espeakRATE_NORMAL * std::pow(3.0, rate / 10.0);
  return std::clamp(static_cast<int>(std::lround(wpm)), static_cast<int>(espeakRATE_MINIMUM),
                    static_cast<int>(espeakRATE_MAXIMUM));
}

}  // namespace

Narrator::Narrator(SpeechOutput output) : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  espeak_ng_InitializePath(nullptr);
  if (espeak_ng_Initialize(nullptr) != ENS_OK) return;
  m.output = output;
  if (output == SpeechOutput::Speakers &&
      espeak_ng_InitializeOutput(ENOUTPUT_MODE_SPEAK_AUDIO, 0, nullptr) != ENS_OK) {
    // No sound device: the narrator stays silent rather than failing.
    m.output = SpeechOutput::Silent;
  }
  if (m.output == SpeechOutput::Silent && espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) != ENS_OK) {
    return;
  }
  m.engine = true;
  if (const espeak_VOICE** list = espeak_ListVoices(nullptr)) {
    for (; *list; ++list) {
      m.descriptions.push_back(Describe(**list));
      m.identifiers.push_back((*list)->identifier ? (*list)->identifier : "");
    }
  }
  // Start with the engine's own default voice when it is listed.
  for (std::size_t i = 0; i < m.identifiers.size() && m.voice < 0; ++i) {
    if (m.identifiers[i] == "gmw/en") SetVoice(static_cast<int>(i));
  }
  if (m.voice < 0 && !m.identifiers.empty()) SetVoice(0);
}

Narrator::~Narrator() {
  if (impl_->engine && impl_->output == SpeechOutput::Speakers) espeak_ng_Cancel();
}

const std::vector<std::string>& Narrator::VoiceDescriptions() const { return impl_->descriptions; }

bool Narrator::SetVoice(int index) {
  Impl& m = *impl_;
  if (!m.engine || index < 0 || index >= static_cast<int>(m.identifiers.size())) return false;
  if (espeak_ng_SetVoiceByName(m.identifiers[static_cast<std::size_t>(index)].c_str()) != ENS_OK) return false;
  m.voice = index;
  return true;
}

int Narrator::Voice() const { return impl_->voice; }
void Narrator::SetRate(int rate) { impl_->rate = std::clamp(rate, -10, 10); }
int Narrator::Rate() const { return impl_->rate; }
void Narrator::SetVolume(int volume) { impl_->volume = std::clamp(volume, 0, 100); }
int Narrator::Volume() const { return impl_->volume; }

void Narrator::Speak(const std::string& text, int flags) {
  Impl& m = *impl_;
  if (!m.engine || m.voice < 0 || text.find_first_not_of(' ') == std::string::npos) return;
  const bool speakers = m.output == SpeechOutput::Speakers;
  if (speakers && (flags & SVSFPurgeBeforeSpeak)) espeak_ng_Cancel();
  // The engine keeps one voice and one set of parameters for the process.
  espeak_ng_SetVoiceByName(m.identifiers[static_cast<std::size_t>(m.voice)].c_str());
  espeak_ng_SetParameter(espeakRATE, WordsPerMinute(m.rate), 0);
  espeak_ng_SetParameter(espeakVOLUME, m.volume, 0);
  espeak_SetSynthCallback(CountSamples);

  const std::string utf8 = Cp1252ToUtf8(text);
  m.samples = 0;
  void* owner = speakers ? nullptr : &m;
  if (espeak_ng_Synthesize(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, owner) !=
      ENS_OK) {
    return;
  }
  if (speakers) {
    if (!(flags & SVSFlagsAsync)) espeak_ng_Synchronize();
    return;
  }
  m.spoken.push_back({text, m.voice, m.rate, m.volume, flags, m.samples, espeak_ng_GetSampleRate()});
}

const std::vector<SpokenText>& Narrator::Spoken() const { return impl_->spoken; }

}  // namespace kvx::speech
