// SPDX-License-Identifier: GPL-3.0-or-later
// A build may leave out each optional library: the feature built on it then does nothing, does
// not crash, and says, where the user reaches it, which package a build with it needs. These
// tests run in a build without the library; a build with it tests the feature itself.
#include <gtest/gtest.h>

#include "Platform/Linux/CanberraSoundPlayer.h"
#include "Platform/Linux/EspeakSpeechSynthesizer.h"
#include "Platform/Linux/MultimediaLibrary.h"
#include "Platform/Linux/TagLibAudioTagReader.h"
#include "Platform/PdfPages.h"
#include "Support/MediaTestFiles.h"
#include "Support/TestEnvironment.h"

namespace {
// `message` names each of `packages`. (Each test asks twice: the library is looked for once.)
[[maybe_unused]] void expectNames(const QString& message, const QStringList& packages) {
  for (const QString& package : packages)
    EXPECT_TRUE(message.contains(package)) << message.toStdString() << " lacks " << package.toStdString();
}
}  // namespace

#if !ZELKORA_WITH_POPPLER
TEST(LeftOutLibrary, PdfPagesAreUnavailableAndNamePoppler) {
  for (int call = 0; call < 2; ++call) {
    const PdfFirstPage page =
        PdfPages::firstPage(QStringLiteral(__FILE__), [](QSizeF) { return QSize(10, 10); });
    EXPECT_EQ(page.status, PdfFirstPage::Status::unavailable);
    EXPECT_TRUE(page.image.isNull());
    expectNames(page.error, {QStringLiteral("libpoppler-qt6-dev")});
  }
}
#endif

#if !ZELKORA_WITH_GSTREAMER
// (What playback says is the audio player's to show: tests/Media.)
TEST(LeftOutLibrary, TheMultimediaLibraryNamesGStreamerAndQtMultimedia) {
  for (int call = 0; call < 2; ++call) {
    QString error;
    EXPECT_EQ(MultimediaLibrary::get(&error), nullptr);
    expectNames(error, {QStringLiteral("qt6-multimedia-dev"), QStringLiteral("libgstreamer1.0-dev")});
  }
  EXPECT_EQ(MultimediaLibrary::get(), nullptr);
}
#endif

#if !ZELKORA_WITH_TAGLIB
TEST(LeftOutLibrary, AudioTagsAreNotReadAndNameTagLib) {
  const QString wav = MediaTestFiles::writeWav(QStringLiteral("Song.wav"), 0.1);
  ASSERT_FALSE(wav.isEmpty());
  TagLibAudioTagReader reader;
  for (int call = 0; call < 2; ++call) {
    const AudioFileReading reading = reader.read(wav);
    ASSERT_TRUE(reading.errorMessage.has_value());
    expectNames(*reading.errorMessage, {QStringLiteral("libtag1-dev")});
  }
  QString error;
  EXPECT_EQ(TagLibAudioTagReader::loaded(&error), nullptr);
  expectNames(error, {QStringLiteral("libtag1-dev")});
}
#endif

#if !ZELKORA_WITH_CANBERRA
TEST(LeftOutLibrary, SoundsPlayNothing) {
  CanberraSoundPlayer player;
  for (int call = 0; call < 2; ++call) {
    EXPECT_FALSE(player.playNamed(QStringLiteral("bell"), 1.0f));
    EXPECT_FALSE(player.playFile(QStringLiteral(__FILE__), 0.5f));
  }
  player.stop();
}
#endif

#if !ZELKORA_WITH_ESPEAK
// (Without speech-dispatcher, its synthesizer hands every text to this one; its tests show it.)
TEST(LeftOutLibrary, ESpeakHasNoVoicesAndATextIsCancelledAtOnce) {
  EspeakSpeechSynthesizer synth;
  EXPECT_TRUE(synth.speechVoices().isEmpty());
  QList<std::pair<SpeechSynthesizer::Notice, quint64>> notices;
  synth.setNoticeHandler([&](SpeechSynthesizer::Notice notice, quint64 utterance) {
    notices << std::make_pair(notice, utterance);
  });
  SpeechUtterance utterance;
  utterance.text = QStringLiteral("Hello");
  const quint64 spoken = synth.speak(utterance);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !notices.isEmpty(); }));
  EXPECT_EQ(notices, (QList<std::pair<SpeechSynthesizer::Notice, quint64>>{
                         {SpeechSynthesizer::Notice::Cancelled, spoken}}));
  EXPECT_FALSE(synth.isPaused());
}
#endif
