// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include "Items/ClipboardItem.h"
#include "Media/AudioPlayerManager.h"
#include "Platform/Linux/QtMediaPlayback.h"
#include "Support/Fakes/MemoryAudioPlayback.h"
#include "Support/Fakes/MemoryMediaPlayback.h"
#include "Support/MediaTestFiles.h"
#include "Support/SharedSeams.h"
#include "Support/TestEnvironment.h"
#include "Ui/Preview/QuickLookMediaView.h"
#include "Ui/Preview/QuickLookPreview.h"

namespace {

ClipboardItemPtr fileItem(const QString& path) {
  return ClipboardItem::initWithFile({}, QUrl::fromLocalFile(path));
}

bool near(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
         std::abs(a.blue() - b.blue()) < 40;
}

void press(QWidget* window, int key) {
  QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &event);
}

// Quick Look playing real files through Qt Multimedia (no sound device: the sound goes nowhere,
// the clock runs all the same).
class QuickLookMediaTest : public ::testing::Test {
 protected:
  void SetUp() override { helper.setUsesWebPanel(false); }

  QtMediaPlaybackFactory factory;
  ScopedRestore factoryScope =
      installShared(&MediaPlaybackFactory::setShared, static_cast<MediaPlaybackFactory*>(&factory));
  QuickLookHelper helper;
};

}  // namespace

TEST_F(QuickLookMediaTest, AVideoPlaysWithItsPicturesPositionAndTimeAndPausesOnItsButton) {
  const QString video = MediaTestFiles::writeVideo(QStringLiteral("clip.mp4"), QSize(64, 48),
                                                   {QColor(Qt::red), QColor(Qt::blue)});
  ASSERT_FALSE(video.isEmpty());
  // As copied: the video's first picture rides along as the item's image, yet the video plays.
  const ClipboardItemPtr item = fileItem(video);
  item->setOriginalImageData(MediaTestFiles::encodedImage(QSize(64, 48), Qt::green, "JPEG"));
  ASSERT_FALSE(item->image().isNull());
  helper.showPreview(item);
  ASSERT_EQ(helper.content().kind, QuickLookContent::Kind::media);
  EXPECT_FALSE(helper.content().audio);
  QuickLookMediaView* view = helper.mediaView();
  ASSERT_TRUE(view);
  ASSERT_TRUE(view->player());

  // It starts on its own; the first picture is the first second's colour.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return view->framesShown() > 0; }, 10000))
      << view->message().toStdString();
  EXPECT_TRUE(near(MediaTestFiles::centre(view->lastFrame()), Qt::red))
      << MediaTestFiles::centre(view->lastFrame()).name().toStdString();
  EXPECT_TRUE(view->player()->hasVideo());
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] { return view->player()->position() > 0.2 && view->player()->duration() > 0; }, 10000));
  EXPECT_TRUE(view->player()->isPlaying());
  EXPECT_NEAR(view->player()->duration(), 2.0, 0.1);
  EXPECT_EQ(view->playButton()->accessibleName(), QStringLiteral("Pause"));
  EXPECT_EQ(view->positionSlider()->maximum(), int(view->player()->duration() * 1000));
  EXPECT_TRUE(view->timeLabel()->text().endsWith(QStringLiteral(" / 0:02")))
      << view->timeLabel()->text().toStdString();
  EXPECT_EQ(view->playButton()->focusPolicy(), Qt::NoFocus);

  QTest::mouseClick(view->playButton(), Qt::LeftButton);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !view->player()->isPlaying(); }, 5000));
  EXPECT_EQ(view->playButton()->accessibleName(), QStringLiteral("Play"));
  const double pausedAt = view->player()->position();
  // stays-unchanged: a paused player does not move on
  QTest::qWait(300);
  EXPECT_NEAR(view->player()->position(), pausedAt, 0.05);

  // Played on, it reaches the second colour.
  QTest::mouseClick(view->playButton(), Qt::LeftButton);
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] { return near(MediaTestFiles::centre(view->lastFrame()), Qt::blue); }, 10000));
  EXPECT_GT(view->player()->position(), pausedAt);
}

TEST_F(QuickLookMediaTest, AnAudioFilePlaysAndStopsWhenTheWindowClosesOrMovesOn) {
  const QString wav = MediaTestFiles::writeWav(QStringLiteral("tone.wav"), 3);
  const QList<ClipboardItemPtr> items{fileItem(wav), ClipboardItem::initWithText({}, "next")};
  helper.showPreview(items[0], items, 0, {});
  ASSERT_EQ(helper.content().kind, QuickLookContent::Kind::media);
  EXPECT_TRUE(helper.content().audio);
  QPointer<QuickLookMediaView> view = helper.mediaView();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->titleText(), QStringLiteral("tone.wav"));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return view->player()->position() > 0.2; }, 10000))
      << view->message().toStdString();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return view->player()->duration() > 0; }, 5000));
  EXPECT_NEAR(view->player()->duration(), 3.0, 0.1);
  EXPECT_EQ(view->framesShown(), 0);

  // Escape closes the window, and the sound with it.
  press(helper.window(), Qt::Key_Escape);
  EXPECT_FALSE(helper.isVisible());
  ASSERT_TRUE(view);
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return !view->player()->isPlaying(); }, 5000));

  // Shown again it plays again; the arrow key moves on to the text, and the player goes.
  helper.showPreview(items[0], items, 0, {});
  view = helper.mediaView();
  ASSERT_TRUE(view);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return view->player()->isPlaying(); }, 10000));
  press(helper.window(), Qt::Key_Right);
  EXPECT_EQ(helper.content().kind, QuickLookContent::Kind::text);
  EXPECT_EQ(helper.mediaView(), nullptr);
  EXPECT_TRUE(!view || !view->player()->isPlaying());
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return view.isNull(); }, 5000));
}

TEST(QuickLookMediaViewTest, RefusedFilesShowWhyAndOnlyOneSoundPlaysAtATime) {
  const QString wav = MediaTestFiles::writeWav(QStringLiteral("song.wav"), 1);
  const QUrl url = QUrl::fromLocalFile(wav);

  // A file the factory refuses: the reason, and no controls to press.
  MemoryMediaPlaybackFactory factory;
  {
    QuickLookMediaView view(url, true, &factory);
    EXPECT_EQ(view.message(), QStringLiteral("The file cannot be played."));
    EXPECT_FALSE(view.playButton()->isEnabled());
    EXPECT_EQ(view.timeLabel()->text(), QStringLiteral("0:00 / 0:00"));
  }
  // Without any player factory the window keeps the file's icon and details.
  {
    QuickLookHelper helper;
    helper.showPreview(fileItem(wav));
    EXPECT_EQ(helper.content().kind, QuickLookContent::Kind::media);
    EXPECT_EQ(helper.mediaView(), nullptr);
    EXPECT_TRUE(helper.isVisible());
  }

  // The card's shared player is paused when Quick Look starts its sound: one sound at a time.
  auto cardFactory = std::make_shared<MemoryAudioPlaybackFactory>();
  cardFactory->durations.insert(url, 1);
  AudioPlayerManager cards(cardFactory);
  ScopedRestore cardsScope = installShared(&AudioPlayerManager::setShared, &cards);
  cards.play(url);
  ASSERT_TRUE(cards.isPlaying());
  factory.files.insert(url, {90, false});
  QuickLookMediaView view(url, true, &factory);
  view.show();
  ASSERT_TRUE(factory.last);
  EXPECT_TRUE(factory.last->playing);
  EXPECT_FALSE(cards.isPlaying());
  // And the other way round: a card starting its file pauses Quick Look's sound.
  cards.play(url);
  ASSERT_TRUE(cards.isPlaying());
  EXPECT_FALSE(factory.last->playing);
  EXPECT_EQ(view.playButton()->accessibleName(), QStringLiteral("Play"));
  factory.last->seek(75.4);
  EXPECT_EQ(view.timeLabel()->text(), QStringLiteral("1:15 / 1:30"));
  factory.last->fail(QStringLiteral("Decoder gone"));
  EXPECT_EQ(view.message(), QStringLiteral("Decoder gone"));
  view.hide();
  EXPECT_TRUE(factory.last->stopped);
}

TEST(QuickLookMediaViewTest, TimesAreMinutesAndSecondsOrHours) {
  const struct {
    double seconds;
    const char* text;
  } cases[] = {{0, "0:00"}, {9.99, "0:09"}, {65, "1:05"}, {3599, "59:59"}, {3600, "1:00:00"},
               {3725, "1:02:05"}, {-3, "0:00"}, {std::nan(""), "0:00"}};
  for (const auto& c : cases)
    EXPECT_EQ(QuickLookMediaView::clockText(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
}
