// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#if ZELKORA_WITH_GSTREAMER
#include <QAudioDevice>
#include <QMediaDevices>
#endif

#include "Media/TextToSpeechManager.h"
#include "Platform/Linux/EspeakSpeechSynthesizer.h"
#include "Support/Fakes/MemorySpeechSynthesizer.h"
#include "Support/TestEnvironment.h"

namespace {

using Notice = SpeechSynthesizer::Notice;

// Each test gets a fresh manager over an in-memory synthesizer. The test keeps its own pointer to
// that synthesizer, so it can play the engine's part and read what the manager asked of it.
class TextToSpeechTest : public ::testing::Test {
 protected:
  // Delivers a notice and lets its queued task run.
  void notice(Notice n) {
    synth->deliver(n);
    TestEnvironment::processEvents();
  }

  // Declared before the manager, because members are initialised in order and the manager is built
  // from this pointer.
  std::shared_ptr<MemorySpeechSynthesizer> synth = std::make_shared<MemorySpeechSynthesizer>();
  TextToSpeechManager manager{synth};
  const QUuid item = QUuid::createUuid();
};

}  // namespace

TEST_F(TextToSpeechTest, SpeakKeepsTheUntrimmedTextAndTheItem) {
  manager.speak(QStringLiteral(" Hello "), item);
  // The manager counts as speaking from the request on, before the engine has sent any notice.
  EXPECT_TRUE(manager.isSpeaking());
  EXPECT_EQ(manager.currentText(), QStringLiteral(" Hello "));
  EXPECT_EQ(manager.currentItemId(), item);
  ASSERT_EQ(synth->spoken.size(), 1);
  EXPECT_EQ(synth->spoken[0].text, QStringLiteral(" Hello "));
  EXPECT_FLOAT_EQ(synth->spoken[0].rate, 0.5f);
  EXPECT_FLOAT_EQ(synth->spoken[0].pitchMultiplier, 1.0f);
  EXPECT_FLOAT_EQ(synth->spoken[0].volume, 1.0f);
  notice(Notice::Started);
  EXPECT_TRUE(manager.isSpeaking());
  notice(Notice::Finished);
  EXPECT_FALSE(manager.isSpeaking());
  // Fails if either the text or the item outlives the finished reading.
  EXPECT_FALSE(manager.currentText() || manager.currentItemId());
}

TEST_F(TextToSpeechTest, NothingToReadStopsAndSetsTheError) {
  manager.speak(QStringLiteral("Reading"), item);
  // Text of nothing but whitespace counts as empty. The call still ends the reading in progress,
  // and nothing new reaches the synthesizer, so spoken stays at one entry.
  manager.speak(QStringLiteral("  \n\t "), item);
  EXPECT_FALSE(manager.isSpeaking());
  EXPECT_FALSE(manager.currentText().has_value());
  EXPECT_EQ(manager.error(), QStringLiteral("No text to read"));
  EXPECT_FALSE(synth->active);
  EXPECT_EQ(synth->spoken.size(), 1);

  manager.speakTexts({});
  EXPECT_EQ(manager.error(), QStringLiteral("No text to read"));
  manager.stop();  // stop leaves the error
  EXPECT_EQ(manager.error(), QStringLiteral("No text to read"));
  // A reading that does start clears the earlier error.
  manager.speak(QStringLiteral("x"));
  EXPECT_FALSE(manager.error().has_value());
}

TEST_F(TextToSpeechTest, SpeakTextsJoinsTheNonBlankTextsWithoutAnItem) {
  manager.speakTexts({QStringLiteral("a"), QStringLiteral("   "), QStringLiteral("b")});
  ASSERT_EQ(synth->spoken.size(), 1);
  // The blank entry is dropped before joining, so it leaves no empty line between "a" and "b".
  EXPECT_EQ(synth->spoken[0].text, QStringLiteral("a\nb"));
  EXPECT_FALSE(manager.currentItemId().has_value());
  // A reading of several items is not paused through an item.
  manager.togglePause(item);
  EXPECT_EQ(synth->pauseCount, 0);
}

TEST_F(TextToSpeechTest, PauseAndResumeFollowTheNotices) {
  manager.speak(QStringLiteral("Long text"), item);
  notice(Notice::Started);

  manager.togglePause(QUuid::createUuid());  // another item: nothing
  EXPECT_EQ(synth->pauseCount, 0);

  manager.togglePause(item);
  EXPECT_EQ(synth->pauseCount, 1);
  EXPECT_TRUE(manager.isSpeaking());  // until the pause notice runs
  manager.togglePause(item);          // before the notice: pauses again, changes nothing
  // The state changes with the notice and not with the request, so the second toggle still finds
  // the manager speaking and asks for a pause again instead of resuming.
  EXPECT_EQ(synth->pauseCount, 2);
  EXPECT_EQ(synth->continueCount, 0);
  notice(Notice::Paused);
  EXPECT_FALSE(manager.isSpeaking());
  // A paused reading keeps its item; the next toggle needs it to recognise the reading and resume
  // it.
  EXPECT_EQ(manager.currentItemId(), item);

  manager.togglePause(item);
  EXPECT_EQ(synth->continueCount, 1);
  EXPECT_TRUE(manager.isSpeaking());

  manager.togglePause(item);
  notice(Notice::Paused);
  manager.stop();
  EXPECT_FALSE(manager.isSpeaking());
  EXPECT_FALSE(manager.currentItemId().has_value());
  // Stopping must also end the engine's pause, not just clear the manager's own state.
  EXPECT_FALSE(synth->isPaused());
}

TEST_F(TextToSpeechTest, RestartingTheSameItemIgnoresTheOldReadingsNotices) {
  manager.speak(QStringLiteral("Text"), item);
  // Identifies the first reading. It has to be saved now, because the second speak replaces the
  // current one.
  const quint64 first = synth->current;
  notice(Notice::Started);
  manager.speak(QStringLiteral("Text"), item);  // starts again from the beginning
  // Every speak stops the engine first, even when nothing is being read, so two calls give two
  // stops.
  EXPECT_EQ(synth->stopCount, 2);
  EXPECT_EQ(synth->spoken.size(), 2);
  // The engine reports the cancel of the first reading late.
  synth->deliver(Notice::Cancelled, first);
  TestEnvironment::processEvents();
  // Had the late cancel been applied to the new reading, its text and item would be gone here.
  EXPECT_TRUE(manager.isSpeaking());
  EXPECT_EQ(manager.currentItemId(), item);
  notice(Notice::Started);
  manager.togglePause(item);
  EXPECT_EQ(synth->pauseCount, 1);
}

TEST(TextToSpeechVoice, VoiceChoiceOrder) {
  MemorySpeechSynthesizer synth;
  auto voice = [](const char* id, const char* language, int quality) {
    return SpeechVoice{QString::fromLatin1(id), QString::fromLatin1(language), quality};
  };
  synth.voices = {voice("de.premium", "de-DE", 3), voice("en.default", "en-US", 1),
                  voice("en.premium", "en-US", 3), voice("en.enhanced", "en-US", 2)};
  // The enhanced voice wins although the premium one has the higher quality number (3 against 2),
  // so this is not a search for the maximum. The German voice is passed over despite standing
  // first.
  EXPECT_EQ(TextToSpeechManager::chooseVoice(synth)->identifier, QStringLiteral("en.enhanced"));
  synth.voices.removeLast();
  EXPECT_EQ(TextToSpeechManager::chooseVoice(synth)->identifier, QStringLiteral("en.premium"));
  synth.voices = {voice("en.plain", "en-US", 1), voice("x-Premium", "en-US", 1),
                  voice("x-enhanced-2", "en-US", 1)};
  // All three have quality 1, so the identifier decides, and again enhanced goes before premium.
  EXPECT_EQ(TextToSpeechManager::chooseVoice(synth)->identifier, QStringLiteral("x-enhanced-2"));
  synth.voices = {voice("en.plain", "en-GB", 1)};
  synth.fallbackVoice = voice("fallback", "en", 1);
  // A lone en-GB voice is not picked from the list; the synthesizer's fallback is used instead.
  EXPECT_EQ(TextToSpeechManager::chooseVoice(synth)->identifier, QStringLiteral("fallback"));
  synth.fallbackVoice.reset();
  // Without a fallback the result is empty, and the en-GB voice is still not taken.
  EXPECT_FALSE(TextToSpeechManager::chooseVoice(synth).has_value());
}

#if ZELKORA_WITH_ESPEAK
TEST(EspeakSpeech, SynthesizesTextToANonEmptyBuffer) {
  SpeechUtterance utterance;
  utterance.text = QStringLiteral("Hello from the clipboard");
  int rate = 0;
  const QByteArray pcm = EspeakSpeechSynthesizer::synthesize(utterance, &rate);
  EXPECT_GT(rate, 0);
  ASSERT_GT(pcm.size(), 1000);
  // Not silence.
  const auto* samples = reinterpret_cast<const qint16*>(pcm.constData());
  int loud = 0;
  // Samples are 16 bits wide, hence half as many as bytes. Each one with an amplitude above 1000
  // adds one to the count.
  for (int i = 0; i < pcm.size() / 2; ++i) loud += std::abs(samples[i]) > 1000;
  EXPECT_GT(loud, 100);
  // A cancelled synthesis gives nothing.
  std::atomic<bool> cancelled{true};
  // The flag is already set when the call begins.
  EXPECT_TRUE(EspeakSpeechSynthesizer::synthesize(utterance, &rate, &cancelled).isEmpty());
}

TEST(EspeakSpeech, ListsVoicesAndFindsOneForEnglish) {
  EspeakSpeechSynthesizer synth;
  EXPECT_FALSE(synth.speechVoices().isEmpty());
  const auto voice = synth.voiceWithLanguage(QStringLiteral("en-US"));
  ASSERT_TRUE(voice.has_value());
  // Only the prefix is checked, as the engine may answer a request for en-US with another kind of
  // English.
  EXPECT_TRUE(voice->language.startsWith(QStringLiteral("en")));
}
#endif

TEST(EspeakSpeech, ManagerOverTheRealEngineEndsIdleWithoutASoundDevice) {
  // (A build without playback, or without eSpeak NG, plays nothing anywhere.)
#if ZELKORA_WITH_GSTREAMER
  if (!QMediaDevices::defaultAudioOutput().isNull()) GTEST_SKIP() << "would play sound";
#endif
  TextToSpeechManager manager{std::make_shared<EspeakSpeechSynthesizer>()};
  const QUuid item = QUuid::createUuid();
  manager.speak(QStringLiteral("Hello"), item);
  // This holds right after the call because the cancel arrives later, while the wait below
  // processes events.
  EXPECT_TRUE(manager.isSpeaking());
  EXPECT_EQ(manager.currentItemId(), item);
  // With nowhere to play the synthesised speech, the reading is cancelled.
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return !manager.currentText().has_value(); }));
  EXPECT_FALSE(manager.isSpeaking());
  // A cancelled reading ends quietly and is not reported as an error.
  EXPECT_FALSE(manager.error().has_value());
}

TEST_F(TextToSpeechTest, PauseAndResumeOfWhateverIsRead) {
  manager.pause();  // nothing read: nothing to pause
  EXPECT_EQ(synth->pauseCount, 0);
  // Several texts have no item, so togglePause could not reach this reading; pause and resume act
  // without one.
  manager.speakTexts({QStringLiteral("one"), QStringLiteral("two")});
  notice(Notice::Started);
  manager.pause();
  EXPECT_EQ(synth->pauseCount, 1);
  notice(Notice::Paused);
  EXPECT_FALSE(manager.isSpeaking());
  manager.pause();  // already paused
  EXPECT_EQ(synth->pauseCount, 1);
  // Pausing keeps the text, so the reading can go on.
  EXPECT_EQ(manager.currentText(), QStringLiteral("one\ntwo"));
  manager.resume();
  EXPECT_EQ(synth->continueCount, 1);
  EXPECT_TRUE(manager.isSpeaking());  // at once, not on the engine's notice
}
