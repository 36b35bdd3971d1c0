/*
 * Checks a speech engine without playing sound: voices are listed and chosen by index, and each
 * spoken text leaves a record with its sample count and the settings in force. The tests speak
 * first and then read those records, comparing lengths between rates. Out-of-range settings and
 * blank texts are tried as well.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/speech/Narrator.h"

namespace kvx::speech {
namespace {

TEST(NarratorTest, ListsTheInstalledVoicesAndChoosesThemByIndex) {
  Narrator narrator(SpeechOutput::Silent);
  ASSERT_GT(narrator.VoiceCount(), 1) << "the speech data package brings many voices";
  bool english = false;
  for (const auto& d : narrator.VoiceDescriptions()) {
    EXPECT_FALSE(d.empty());
    english = english || d.find("English") != std::string::npos;
  }
  EXPECT_TRUE(english);
  EXPECT_GE(narrator.Voice(), 0) << "a voice is chosen from the start";

  // Indexes run from 0 to the count minus one, so last + 1 and -1 are the nearest invalid ones.
  // Both must be refused and leave the earlier choice in place.
  const int last = narrator.VoiceCount() - 1;
  EXPECT_TRUE(narrator.SetVoice(last));
  EXPECT_EQ(narrator.Voice(), last);
  EXPECT_FALSE(narrator.SetVoice(last + 1));
  EXPECT_FALSE(narrator.SetVoice(-1));
  EXPECT_EQ(narrator.Voice(), last);
}

TEST(NarratorTest, SpeakingMakesSoundOfALengthThatFollowsTheRate) {
  Narrator narrator(SpeechOutput::Silent);
  // The literal is split after \xe9 because the a that follows is itself a hex digit.
  const std::string line = "Goal scored by number 9, Maurice Richard of Montr\xe9" "al!";
  narrator.Speak(line);
  narrator.SetRate(10);
  narrator.SetVolume(75);
  narrator.Speak(line, SVSFlagsAsync);
  narrator.SetRate(-10);
  narrator.Speak(line, SVSFPurgeBeforeSpeak);

  const auto& spoken = narrator.Spoken();
  // The purge flag on the third call must not drop the earlier records.
  ASSERT_EQ(spoken.size(), 3u);
  EXPECT_EQ(spoken[0].Text, line);
  // This rate divides the sample count below: 66150 samples at 22050 a second, for instance, last
  // 3 seconds.
  EXPECT_GT(spoken[0].SampleRate, 0);
  // A sentence lasts about two to five seconds at the normal rate.
  const double seconds = double(spoken[0].Samples) / spoken[0].SampleRate;
  EXPECT_GT(seconds, 1.0);
  EXPECT_LT(seconds, 10.0);
  // Faster speech is shorter, slower speech longer.
  EXPECT_LT(spoken[1].Samples, spoken[0].Samples);
  EXPECT_GT(spoken[2].Samples, spoken[0].Samples);
  EXPECT_EQ(spoken[1].Rate, 10);
  EXPECT_EQ(spoken[1].Volume, 75);
  EXPECT_EQ(spoken[1].Flags, SVSFlagsAsync);
  EXPECT_EQ(spoken[2].Flags, SVSFPurgeBeforeSpeak);
}

TEST(NarratorTest, SettingsStayInTheirRangesAndEmptyTextSaysNothing) {
  Narrator narrator(SpeechOutput::Silent);
  // Values beyond a limit are pulled to it, so 25 reads back as 10 and -11 as -10.
  narrator.SetRate(25);
  EXPECT_EQ(narrator.Rate(), 10);
  narrator.SetRate(-11);
  EXPECT_EQ(narrator.Rate(), -10);
  narrator.SetVolume(150);
  EXPECT_EQ(narrator.Volume(), 100);
  narrator.SetVolume(-5);
  EXPECT_EQ(narrator.Volume(), 0);
  narrator.Speak("");
  narrator.Speak("     ");
  EXPECT_TRUE(narrator.Spoken().empty());
}

}  // namespace
}  // namespace kvx::speech
