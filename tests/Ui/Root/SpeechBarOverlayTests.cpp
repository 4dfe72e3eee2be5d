// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "Base/UserDefaults.h"
#include "Media/TextToSpeechManager.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/Fakes/MemorySpeechSynthesizer.h"
#include "Support/Fakes/MemorySystemAppearance.h"
#include "Support/TestEnvironment.h"
#include "Ui/Kit/CircleSymbolButton.h"
#include "Ui/Kit/SymbolView.h"
#include "Ui/Kit/CompactSpeechControlBar.h"
#include "Ui/Kit/SpeechControlBar.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Root/SpeechControlBarOverlay.h"
#include "Ui/Tray/ItemSpeechControlBarOverlay.h"

// The bars over the history list (the wide one) and over the tray's cards (one per card).
namespace {

// A bar's round button by the name a screen reader says ("Pause", "Resume", "Stop").
CircleSymbolButton* speechButton(QWidget* bar, const QString& name) {
  // The search goes through the whole tree below the bar, so a button inside a nested container is
  // found too.
  for (CircleSymbolButton* button : bar->findChildren<CircleSymbolButton*>())
    if (button->accessibleName() == name) return button;
  // Null is a result the tests rely on: it shows that no button goes by that name at the moment,
  // as with "Pause" while the speech is paused.
  return nullptr;
}

using Notice = SpeechSynthesizer::Notice;

// The synthesizer is shared with the manager, so a test plays the engine's part through it and
// reads from it what the manager asked for.
class SpeechBarTest : public ::testing::Test {
 protected:
  void notice(Notice n) {
    // Events are pumped after the notice, so that whatever it queued has run before the next
    // expectation.
    synth->deliver(n);
    TestEnvironment::processEvents();
  }

  UserDefaults defaults{std::make_unique<MemoryDefaultsStorage>()};
  MemorySystemAppearance desktop;
  // Built from the two members above, which must stay declared before it: members are constructed
  // in order of declaration.
  ThemeManager theme{defaults, desktop};
  std::shared_ptr<MemorySpeechSynthesizer> synth = std::make_shared<MemorySpeechSynthesizer>();
  TextToSpeechManager speech{synth};
  const QUuid item = QUuid::createUuid();
};

}  // namespace

TEST_F(SpeechBarTest, TheWideBarFollowsSpeakingPausedAndStopped) {
  QWidget list;
  list.resize(500, 400);
  SpeechControlBarOverlay overlay(&list, speech, theme);
  list.show();
  SpeechControlBar* bar = overlay.bar();
  EXPECT_FALSE(bar->isVisible());

  speech.speakTexts({QStringLiteral("first"), QStringLiteral("second")});  // no item
  notice(Notice::Started);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->text(), "first\nsecond");
  // Direct children only, so that a symbol view deeper down, such as one inside a button, can't be
  // taken for the bar's own symbol.
  EXPECT_EQ(bar->findChild<SymbolView*>(QString(), Qt::FindDirectChildrenOnly)->symbol(), "waveform");
  ASSERT_NE(speechButton(bar, "Pause"), nullptr);
  EXPECT_EQ(speechButton(bar, "Pause")->symbol(), "pause.fill");
  ASSERT_NE(speechButton(bar, "Stop"), nullptr);
  // The bar may take a while to reach its place, and the edges below mean something only once it
  // rests there.
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] { return bar->geometry() == overlay.restingGeometry(); }, 2000));
  EXPECT_EQ(bar->geometry().top(), 70);
  EXPECT_EQ(bar->geometry().left(), 16);
  // QRect's right edge is left + width - 1, so a 16 point margin in a list 500 wide ends at 483.
  EXPECT_EQ(bar->geometry().right(), 500 - 16 - 1);

  // The click is only checked to reach the synthesizer. The bar's paused look is checked after the
  // notice.
  QTest::mouseClick(speechButton(bar, "Pause"), Qt::LeftButton);
  EXPECT_EQ(synth->pauseCount, 1);
  notice(Notice::Paused);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->findChild<SymbolView*>(QString(), Qt::FindDirectChildrenOnly)->symbol(), "speaker.wave.2");
  ASSERT_EQ(speechButton(bar, "Pause"), nullptr);
  ASSERT_NE(speechButton(bar, "Resume"), nullptr);
  EXPECT_EQ(speechButton(bar, "Resume")->symbol(), "play.fill");
  QTest::mouseClick(speechButton(bar, "Resume"), Qt::LeftButton);
  EXPECT_EQ(synth->continueCount, 1);
  // The test delivers no notice after this click, unlike after the pause: the button has to be
  // back to "Pause" as soon as the click returns.
  ASSERT_NE(speechButton(bar, "Pause"), nullptr);
  EXPECT_EQ(speechButton(bar, "Pause")->symbol(), "pause.fill");

  QTest::mouseClick(speechButton(bar, "Stop"), Qt::LeftButton);
  EXPECT_FALSE(speech.currentText());
  // The text is gone at once, but the bar is given up to two seconds to hide.
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return !bar->isVisible(); }, 2000));
}

TEST_F(SpeechBarTest, OnlyTheCardOfTheItemReadIsVeiled) {
  QWidget tray;
  tray.resize(600, 200);
  // Both overlays are stack objects handed the tray, so the tray is declared first and outlives
  // them.
  ItemSpeechControlBarOverlay readCard(item, speech, &tray);
  ItemSpeechControlBarOverlay otherCard(QUuid::createUuid(), speech, &tray);
  readCard.setCardRect(QRect(10, 10, 100, 150));  // narrower than the pill's 140 minimum
  otherCard.setCardRect(QRect(200, 10, 200, 150));
  tray.show();

  speech.speakTexts({QStringLiteral("no item")});
  EXPECT_FALSE(readCard.isVisible());
  speech.speak(QStringLiteral("card text"), item);
  // No events are pumped since the call, so the card has to be veiled by the time speak() returns.
  EXPECT_TRUE(readCard.isVisible());
  EXPECT_FALSE(otherCard.isVisible());
  EXPECT_TRUE(ItemSpeechControlBarOverlay::isActive(speech, item));
  CompactSpeechControlBar* pill = readCard.bar();
  EXPECT_EQ(pill->widthLimit(), 140);
  EXPECT_GT(readCard.width(), 100);  // the pill reaches past the narrow card
  // The pill's geometry is relative to the overlay and the card's rectangle to the tray, hence the
  // shift by the overlay's position. The card spans x 10 to 109, so both centres must be 59.
  EXPECT_EQ(pill->geometry().translated(readCard.pos()).center().x(),
            readCard.cardRect().center().x());
  ASSERT_NE(speechButton(pill, "Pause"), nullptr);
  EXPECT_EQ(speechButton(pill, "Pause")->symbol(), "pause.fill");
  ASSERT_NE(speechButton(pill, "Stop"), nullptr);
  QTest::mouseClick(speechButton(pill, "Stop"), Qt::LeftButton);
  EXPECT_FALSE(readCard.isVisible());
}
