// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QGraphicsOpacityEffect>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QVariantAnimation>

#include "Ui/Kit/ShortcutRecorder.h"
#include "Ui/Welcome/WelcomeFlow.h"
#include "Ui/Welcome/WelcomeMotion.h"
#include "Ui/Welcome/WelcomeWindow.h"
#include "Base/NotificationCenter.h"
#include "Base/Translations.h"
#include "Base/UserDefaults.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/SharedSeams.h"
#include "Support/ShownTexts.h"
#include "Support/TestEnvironment.h"

namespace {

// The welcome flow over in-memory settings and a manual clock, counting the notifications it
// posts.
class WelcomeFlowTest : public testing::Test {
 protected:
  // The in-memory settings and the manual clock are installed as the shared ones before a test
  // body builds its flow. Both subscriptions are registered under `observer`, so one call can
  // remove them.
  WelcomeFlowTest()
      : defaults(std::make_unique<MemoryDefaultsStorage>()),
        defaultsScope(installShared(&UserDefaults::setStandard, &defaults)),
        clockScope(installShared(&Clock::setShared, static_cast<Clock*>(&clock))) {
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.addObserver(QStringLiteral("com.brellow.Zelkora.closeStatusBarPopover"), &observer,
                       [this](const Notification&) { ++popoverCloses; });
    center.addObserver(WelcomeFlow::kCloseNotification, &observer,
                       [this](const Notification&) { ++welcomeCloses; });
  }
  // The callbacks capture `this`, so they are removed here, before the counters they raise are
  // destroyed.
  ~WelcomeFlowTest() override { NotificationCenter::defaultCenter().removeObservers(&observer); }

  UserDefaults defaults;
  // Declared after `defaults` and therefore destroyed before it: the scope ends while the object
  // it installed still exists. The clock and its scope keep the same order.
  ScopedRestore defaultsScope;
  MemoryClock clock;
  ScopedRestore clockScope;
  QObject observer;
  int popoverCloses = 0;
  int welcomeCloses = 0;
};

// Pages that are not current keep their buttons as hidden children, so the visibility test makes
// null mean "not offered on the page now shown".
QPushButton* button(QWidget& window, const QString& text) {
  for (QPushButton* candidate : window.findChildren<QPushButton*>())
    if (candidate->text() == text && candidate->isVisible()) return candidate;
  return nullptr;
}

}  // namespace

TEST_F(WelcomeFlowTest, StepsStayInsideTheFlowAndEndingItStoresTheSeenFlag) {
  WelcomeFlow flow;
  EXPECT_TRUE(flow.shouldShowWelcome()) << "never seen";
  // Stepping back from the first page changes nothing and posts nothing: the count of 6 below
  // comes from the six forward steps alone.
  flow.previousStep();
  EXPECT_EQ(flow.currentStep(), WelcomeFlow::Step::welcome);
  // Starting at 1 takes kStepCount - 1 steps, from the first of seven pages to the last.
  for (int step = 1; step < WelcomeFlow::kStepCount; ++step) flow.nextStep();
  EXPECT_EQ(flow.currentStep(), WelcomeFlow::Step::ready);
  EXPECT_EQ(popoverCloses, 6) << "each step on closes the status item's popover";
  flow.nextStep();
  EXPECT_EQ(flow.currentStep(), WelcomeFlow::Step::ready);
  EXPECT_EQ(popoverCloses, 6) << "no step beyond the last";
  // Two steps back from the last page pass the sync page and land on start-at-login. The popover
  // count stays at 6, since only forward steps close it.
  flow.previousStep();
  flow.previousStep();
  EXPECT_EQ(flow.currentStep(), WelcomeFlow::Step::startAtLogin);
  EXPECT_EQ(popoverCloses, 6);

  // Ending the flow stores the flag and posts the close notification but leaves the step alone;
  // showing the welcome again is what returns it to the first page.
  flow.markWelcomeAsShown();
  EXPECT_TRUE(defaults.boolForKey(Settings::hasSeenWelcomeScreen.key()));
  EXPECT_FALSE(flow.shouldShowWelcome());
  EXPECT_EQ(welcomeCloses, 1);
  EXPECT_EQ(flow.currentStep(), WelcomeFlow::Step::startAtLogin) << "the page is kept";
  flow.showWelcomeScreen(true);
  EXPECT_EQ(flow.currentStep(), WelcomeFlow::Step::welcome);
  EXPECT_FALSE(WelcomeFlow().shouldShowWelcome()) << "seen: not wanted at the next start";
}

TEST_F(WelcomeFlowTest, AFirstLaunchWelcomeLeftOnItsFirstPageEndsAfterThirtySeconds) {
  // One way a welcome can go after it is shown. `endsBySelf` is the expected outcome, checked
  // against both the close notification and the stored flag.
  struct Case {
    const char* name;
    bool fromHelpCenter;
    bool stepOn;
    bool endsBySelf;
  };
  const Case cases[] = {
      {"left alone", false, false, true},
      {"moved on", false, true, false},
      {"asked for by the user", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case ends by storing the flag and raising the counter, so both are reset before
    // each case.
    defaults.remove(Settings::hasSeenWelcomeScreen.key());
    welcomeCloses = 0;
    WelcomeFlow flow;
    flow.showWelcomeScreen(c.fromHelpCenter);
    if (c.stepOn) flow.nextStep();
    // Checked on both sides of the limit: first 100 ms short of it, then, 200 ms later, 100 ms
    // past it.
    clock.advance(WelcomeFlow::kFollowUpMs - 100);
    EXPECT_EQ(welcomeCloses, 0);
    clock.advance(200);
    EXPECT_EQ(welcomeCloses, c.endsBySelf ? 1 : 0);
    // The flag goes with the ending. A flow that was stepped on, or opened by the user, has not
    // stored it by then.
    EXPECT_EQ(defaults.boolForKey(Settings::hasSeenWelcomeScreen.key()), c.endsBySelf);
  }
}

// One long walk in which the order matters: each part starts from the page, the settings and the
// counters the part before it left behind.
TEST_F(WelcomeFlowTest, TheWindowWalksThePagesStoresStartAtLoginAndEndsOnClose) {
  WelcomeFlow flow;
  int historyOpened = 0;
  WelcomeWindow window(flow, [&historyOpened] { ++historyOpened; });
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Welcome to Zelkora"));
  EXPECT_EQ(window.objectName(), QStringLiteral("com.brellow.Zelkora.WelcomeWindow"));
  window.present();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return window.isVisible(); }));
  EXPECT_TRUE(defaults.hasStoredValue(QStringLiteral("startAtLogin")))
      << "showing the start-at-login page stores its off state";
  EXPECT_FALSE(defaults.boolForKey(QStringLiteral("startAtLogin")));

  EXPECT_EQ(button(window, QStringLiteral("Back")), nullptr) << "no way back from the first page";
  QPushButton* next = button(window, QStringLiteral("Next"));
  ASSERT_NE(next, nullptr);
  // The same button serves every page, so the pointer stays good. Four clicks lead from page 0 to
  // page 4, start-at-login.
  for (int page = 0; page < 4; ++page) next->click();
  EXPECT_EQ(flow.currentStep(), WelcomeFlow::Step::startAtLogin);
  ASSERT_NE(button(window, QStringLiteral("Back")), nullptr);

  // The boxes of all pages are children of the window; the visible one is the one on the current
  // page.
  QCheckBox* startAtLogin = nullptr;
  for (QCheckBox* box : window.findChildren<QCheckBox*>())
    if (box->isVisible()) startAtLogin = box;
  ASSERT_NE(startAtLogin, nullptr);
  EXPECT_EQ(startAtLogin->accessibleName(), QStringLiteral("Start at Login"));
  EXPECT_FALSE(startAtLogin->isChecked());
  startAtLogin->click();
  EXPECT_TRUE(defaults.boolForKey(QStringLiteral("startAtLogin")));
  QLabel* confirmation = nullptr;
  for (QLabel* label : window.findChildren<QLabel*>())
    if (label->text() == QStringLiteral("Zelkora will start automatically")) confirmation = label;
  ASSERT_NE(confirmation, nullptr);
  EXPECT_TRUE(confirmation->isVisible());
  // It fades in where it stands; switched off it fades out and goes.
  const auto opacity = [confirmation] {
    // A label without an effect paints fully opaque, hence 1.0. The effect is fetched at each call
    // because it may be removed once a fade is over.
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(confirmation->graphicsEffect());
    return effect ? effect->opacity() : 1.0;
  };
  // Read straight after the click, before events run, so the fade has barely begun. The label
  // itself is already visible at that point.
  EXPECT_LT(opacity(), 1.0);
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return opacity() == 1.0; }));
  startAtLogin->click();
  EXPECT_FALSE(defaults.boolForKey(QStringLiteral("startAtLogin")));
  // Going away is the slower direction: the label is hidden only after its fade, so this has to
  // wait, while switching on again shows it at once.
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return !confirmation->isVisible(); }));
  startAtLogin->click();
  EXPECT_TRUE(confirmation->isVisible());

  // Two more clicks reach page 6, the last, where the same button reads "Close" and its next click
  // ends the welcome.
  next->click();
  next->click();
  EXPECT_EQ(flow.currentStep(), WelcomeFlow::Step::ready);
  EXPECT_EQ(next->text(), QStringLiteral("Close"));
  EXPECT_EQ(welcomeCloses, 0);
  next->click();
  EXPECT_EQ(welcomeCloses, 1);
  EXPECT_TRUE(defaults.boolForKey(Settings::hasSeenWelcomeScreen.key()));
  // Closing from the last page does not open the history; only the other button there does.
  EXPECT_EQ(historyOpened, 0);

  flow.showWelcomeScreen(true);
  EXPECT_EQ(window.findChild<QStackedWidget*>()->currentIndex(), 0) << "reopened on the first page";
  // Stepped through the flow this time and not the window's button, so the window has to follow
  // the flow's own changes.
  for (int step = 1; step < WelcomeFlow::kStepCount; ++step) flow.nextStep();
  QPushButton* open = button(window, QStringLiteral("Open Copy History"));
  ASSERT_NE(open, nullptr);
  open->click();
  EXPECT_EQ(historyOpened, 1);
  // Opening the history ends the welcome as well: one close from the Close button and one from
  // here.
  EXPECT_EQ(welcomeCloses, 2);
}

// German's longer words (a 28-point "Listendarstellung") make some pages wider than the English
// window: the window takes the widest page's width, so no page is cut at its right edge.
TEST_F(WelcomeFlowTest, InGermanNoPageIsWiderThanTheWindow) {
  // A default-constructed QLocale is a copy of the current default. It is set again at the end, so
  // that later tests do not run with German formats.
  const QLocale before;
  QObject catalogs;
  ASSERT_EQ(Translations::install(QLocale(QLocale::German, QLocale::Germany),
                                  QStringLiteral(ZELKORA_TRANSLATION_DIR), &catalogs),
            QStringLiteral("de"));
  // Built after the catalogue is installed, so that the pages are laid out with the German texts.
  WelcomeFlow flow;
  WelcomeWindow window(flow, {});
  window.present();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return window.isVisible(); }));
  auto* pages = window.findChild<QStackedWidget*>();
  ASSERT_NE(pages, nullptr);
  // The minimum size hint is the width a page asks for at the least, and it can be read for hidden
  // pages too, so no stepping is needed.
  for (int i = 0; i < pages->count(); ++i)
    EXPECT_LE(pages->widget(i)->minimumSizeHint().width(), window.width()) << "page " << i;
  QLocale::setDefault(before);
}

TEST_F(WelcomeFlowTest, AStoredStartAtLoginIsShownAndKept) {
  // Stored before the window is built. The start-at-login page writes an off state when the
  // setting is missing, and it must not do so over a value that is there.
  defaults.set(QStringLiteral("startAtLogin"), true);
  WelcomeFlow flow;
  WelcomeWindow window(flow, {});
  window.present();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return window.isVisible(); }));
  QCheckBox* startAtLogin = nullptr;
  // Found by accessible name and not by visibility, because the window is still on its first page
  // and the box lies on a hidden one.
  for (QCheckBox* box : window.findChildren<QCheckBox*>())
    if (box->accessibleName() == QStringLiteral("Start at Login")) startAtLogin = box;
  ASSERT_NE(startAtLogin, nullptr);
  EXPECT_TRUE(startAtLogin->isChecked());
  EXPECT_TRUE(defaults.boolForKey(QStringLiteral("startAtLogin")));
}

namespace {

// A text that still contains "welcome." is a lookup key for which no wording was found. Returning
// the keys themselves lets a failed comparison print which ones are missing.
QStringList keysIn(const QStringList& texts) {
  QStringList keys;
  for (const QString& text : texts)
    if (text.contains(QStringLiteral("welcome."))) keys << text;
  return keys;
}

}  // namespace

TEST_F(WelcomeFlowTest, EveryTextTheWindowShowsHasItsEntry) {
  WelcomeFlow flow;
  WelcomeWindow welcome(flow, {});
  QStringList texts;
  // The texts are collected before each step, so seven rounds cover pages 1 to 7. The step after
  // the last page changes nothing.
  for (int page = 0; page < WelcomeFlow::kStepCount; ++page) {
    texts << shownTexts(welcome);
    flow.nextStep();
  }
  EXPECT_EQ(keysIn(texts), QStringList());
  // Shows that the walk reached the last page, without which an empty list of keys would prove
  // little.
  EXPECT_TRUE(texts.contains(QStringLiteral("Page 7 of 7")));
  EXPECT_TRUE(texts.contains(QStringLiteral("Keeps what you copy, as many items as you choose")));
}

namespace {

// Returns the first match or null. Visibility is not looked at, so texts on pages that are not
// current are found too.
QLabel* labelWith(QWidget& window, const QString& prefix) {
  for (QLabel* label : window.findChildren<QLabel*>())
    if (label->text().startsWith(prefix)) return label;
  return nullptr;
}

}  // namespace

TEST_F(WelcomeFlowTest, TheQuickPastePageShowsTheStoredHotkey) {
  // The stored modifier mask and key code, with the hotkey text and the key cap expected from
  // them. The masks add up: 0x80000 gives Alt, and 0x180000, which adds 0x100000, gives Ctrl+Alt.
  // Key code 300 has no name, so the hotkey text keeps only its modifier while the cap falls back
  // to "Z".
  struct Case {
    const char* name;
    qint64 mask;
    qint64 keyCode;
    const char* hotkey;
    const char* cap;
  };
  const Case cases[] = {
      {"default", 0x80000, 6, "Alt+Z", "Z"},
      {"command shift V", 0x120000, 9, "Ctrl+Shift+V", "V"},
      {"control option space", 0xC0000, 49, "Alt+Super+Space", "Space"},
      {"command option F5", 0x180000, 96, "Ctrl+Alt+F5", "F5"},
      {"a key without a name", 0x80000, 300, "Alt", "Z"},
      {"no modifiers", 0, 6, "Z", "Z"},
  };
  // Built once, before any hotkey is stored: the labels have to follow each change of the settings
  // while the window exists.
  WelcomeFlow flow;
  WelcomeWindow window(flow, {});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Mask and key code are separate settings, so between these two writes the labels may show a
    // mixed hotkey. They are read only after both.
    defaults.set(QStringLiteral("popupHistoryHotkeyModifiers"), c.mask);
    defaults.set(QStringLiteral("popupHistoryHotkeyKeyCode"), c.keyCode);
    const QString hotkey = QLatin1String(c.hotkey);
    ASSERT_NE(labelWith(window, QStringLiteral("Quick Paste with ")), nullptr);
    EXPECT_EQ(labelWith(window, QStringLiteral("Quick Paste with "))->text(),
              QStringLiteral("Quick Paste with ") + hotkey);
    ASSERT_NE(labelWith(window, QStringLiteral("Press ")), nullptr);
    EXPECT_EQ(labelWith(window, QStringLiteral("Press "))->text(), QStringLiteral("Press ") + hotkey);
    // The cap has to be a label whose whole text is the key, since the key's name also occurs
    // inside the longer hotkey texts.
    bool capShown = false;
    for (QLabel* label : window.findChildren<QLabel*>())
      if (label->text() == QLatin1String(c.cap)) capShown = true;
    EXPECT_TRUE(capShown);
    // The hotkey reads as the Shortcuts page names it, and so do the caps' modifiers.
    EXPECT_EQ(hotkey, ShortcutRecorder::hotkeyDisplayString(c.mask, c.keyCode));
    // The modifiers' cap is written with spaces, "Ctrl + Alt", unlike the hotkey text
    // "Ctrl+Alt+F5", so this match cannot come from the labels checked above.
    if (c.mask == 0x180000) {
      bool modifiersShown = false;
      for (QLabel* label : window.findChildren<QLabel*>())
        if (label->text() == QLatin1String("Ctrl + Alt")) modifiersShown = true;
      EXPECT_TRUE(modifiersShown);
    }
  }
}

TEST_F(WelcomeFlowTest, TheListStylePageStoresBothFlagsAndShowsTheCurrentStyle) {
  WelcomeFlow flow;
  WelcomeWindow window(flow, {});
  window.present();
  for (int step = 0; step < 3; ++step) flow.nextStep();
  ASSERT_EQ(flow.currentStep(), WelcomeFlow::Step::listStyle);
  // Finds a card by its accessible name. The cast on the null gives both returns the same type,
  // which a lambda with a deduced return type requires.
  auto card = [&](const char* name) {
    for (QPushButton* candidate : window.findChildren<QPushButton*>())
      if (candidate->accessibleName() == QLatin1String(name)) return candidate;
    return static_cast<QPushButton*>(nullptr);
  };
  ASSERT_TRUE(card("Minimal") && card("Normal") && card("Cards"));
  EXPECT_TRUE(card("Cards")->isChecked()) << "neither flag stored: card";
  auto* cards = static_cast<StyleOptionCard*>(card("Cards"));
  // Compared without running the events first: the style selected at the start has its full size
  // with no growth to wait for.
  EXPECT_EQ(cards->scale(), StyleOptionCard::kSelectedScale) << "drawn larger from the start";
  // A card and the two flags its choice must leave in the settings. Normal has no flag of its own:
  // it is both of them off.
  struct Case {
    const char* choice;
    bool minimal;
    bool cards;
  };
  for (const Case& c : {Case{"Minimal", true, false}, Case{"Normal", false, false}, Case{"Cards", false, true}}) {
    SCOPED_TRACE(c.choice);
    card(c.choice)->click();
    EXPECT_EQ(defaults.boolForKey(QStringLiteral("useMinimalListStyle")), c.minimal);
    // The fallback is the opposite of the expected value, so a flag that was never written fails.
    // For Minimal the fallback is true and false is expected, which only a stored false can give.
    EXPECT_EQ(defaults.boolForKey(QStringLiteral("useCardBasedLayout"), !c.cards), c.cards);
    // Exactly one card is checked after each choice, with the other two released.
    for (const char* other : {"Minimal", "Normal", "Cards"})
      EXPECT_EQ(card(other)->isChecked(), QLatin1String(other) == QLatin1String(c.choice)) << other;
    // The chosen card grows on its spring and the others go back to their size.
    EXPECT_TRUE(TestEnvironment::waitUntil([&] {
      for (const char* other : {"Minimal", "Normal", "Cards"}) {
        const bool chosen = QLatin1String(other) == QLatin1String(c.choice);
        // An exact comparison works because the wait goes on until each card rests at its final
        // size; values on the way there just keep it waiting.
        if (static_cast<StyleOptionCard*>(card(other))->scale() !=
            (chosen ? StyleOptionCard::kSelectedScale : 1.0))
          return false;
      }
      return true;
    }));
  }
  // Minimal wins over the card flag, as the history reads them.
  defaults.set(QStringLiteral("useCardBasedLayout"), true);
  defaults.set(QStringLiteral("useMinimalListStyle"), true);
  // Both flags are on at this point, and the cards follow them although nothing was clicked.
  EXPECT_TRUE(card("Minimal")->isChecked());
}

TEST_F(WelcomeFlowTest, TheSyncPageIsTheProgramsSyncSettingAndLinksToItsSettings) {
  WelcomeFlow flow;
  int settingsOpened = 0;
  WelcomeWindow window(flow, {}, [&settingsOpened] { ++settingsOpened; });
  window.present();
  // Five steps from the first page lead to the sync page.
  for (int step = 0; step < 5; ++step) flow.nextStep();
  ASSERT_EQ(flow.currentStep(), WelcomeFlow::Step::cloudSync);
  QCheckBox* sync = nullptr;
  for (QCheckBox* box : window.findChildren<QCheckBox*>())
    if (box->accessibleName() == QStringLiteral("Enable Sync")) sync = box;
  ASSERT_NE(sync, nullptr);
  EXPECT_TRUE(sync->isVisible()) << "the current page takes input";
  EXPECT_TRUE(sync->isChecked()) << "a missing setting counts as on";
  QLabel* confirmation = labelWith(window, QStringLiteral("Great!"));
  ASSERT_NE(confirmation, nullptr);
  EXPECT_TRUE(confirmation->isVisible());
  sync->click();
  // Asks with a fallback of true, so only a stored false passes. A click that merely removed the
  // setting would still count as on.
  EXPECT_FALSE(defaults.boolForKey(QStringLiteral("isCloudKitSyncEnabled"), true));
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return !confirmation->isVisible(); }))
      << "the confirmation slides out";
  // Written past the check box, which has to follow the stored value at once: the next two lines
  // read it without running any events.
  defaults.set(QStringLiteral("isCloudKitSyncEnabled"), true);  // the settings window's switch
  EXPECT_TRUE(sync->isChecked());
  EXPECT_TRUE(confirmation->isVisible());
  EXPECT_TRUE(TestEnvironment::waitUntil([&] {
    // While sliding, the label may have its height held down and carry an opacity effect. It is
    // back to normal when the maximum height is Qt's unlimited default, the effect is gone and the
    // layout has given it some height.
    return confirmation->maximumHeight() == QWIDGETSIZE_MAX && !confirmation->graphicsEffect() &&
           confirmation->height() > 0;
  })) << "and back in to its whole height";
  button(window, QStringLiteral("Open Sync Settings…"))->click();
  EXPECT_EQ(settingsOpened, 1);
  // Pages other than the current one are hidden: they take no input or focus.
  for (QCheckBox* box : window.findChildren<QCheckBox*>())
    if (box != sync) {
      EXPECT_FALSE(box->isVisible()) << box->accessibleName().toStdString();
    }
}

// The welcome's own check boxes fill their box with the accent colour when on: a white check mark
// must still stand out in it, or "on" cannot be told from a filled square.
TEST_F(WelcomeFlowTest, TheWelcomesCheckBoxesDrawACheckMarkWhenOn) {
  WelcomeFlow flow;
  WelcomeWindow window(flow, {});
  window.present();
  int drawn = 0;
  for (QCheckBox* box : window.findChildren<QCheckBox*>()) {
    // Only boxes that draw their own checked indicator are examined; the count after the loop
    // makes sure that this filter did not skip them all.
    if (!box->styleSheet().contains(QStringLiteral("indicator:checked"))) continue;
    ++drawn;
    // Grabbing renders a widget even on a hidden page, so the boxes can be checked without walking
    // to them.
    box->setChecked(true);
    // The box is as high as the check box and sits at its leading edge.
    const QImage image = box->grab().toImage();
    const int side = image.height();
    // A square at the leading edge, cut by 4 pixels on each side to leave out the border. With a
    // side of 20 the inner part runs from 4 to 15, which is 12 by 12 pixels.
    const QRect inner = QRect(box->isRightToLeft() ? image.width() - side : 0, 0, side, side)
                            .adjusted(4, 4, -4, -4);
    int white = 0, filled = 0;
    for (int y = inner.top(); y <= inner.bottom(); ++y)
      for (int x = inner.left(); x <= inner.right(); ++x) {
        const QColor colour = image.pixelColor(x, y);
        // Very light pixels count as check mark and strongly coloured ones as fill. Blended pixels
        // between the two may count as neither.
        if (colour.lightness() > 230) ++white;
        else if (colour.saturation() > 120) ++filled;
      }
    // Both bounds are needed: the first fails for a plain filled square, the second for a box that
    // is mostly white.
    EXPECT_GT(white, 3) << box->accessibleName().toStdString() << ": no check mark";
    EXPECT_GT(filled, white) << box->accessibleName().toStdString() << ": not filled";
  }
  EXPECT_EQ(drawn, 2);
}

// The pages' motions start when the window first shows, on every page at once: the tray icon of
// the demo, the Quick Paste hint and picture loop for as long as the window is open, and the last
// page's check mark and texts come in 0.3 s after the opening, so the page is whole by the time
// the user reaches it. A step change cross-fades while the new page takes input at once.
TEST_F(WelcomeFlowTest, ThePagesMoveFromTheMomentTheWindowOpens) {
  WelcomeFlow flow;
  WelcomeWindow window(flow, {});
  // Taken before the window is shown, so that the state before any motion can be read.
  auto* checkmark = window.findChild<MotionLabel*>(QStringLiteral("readyCheckmark"));
  auto* content = window.findChild<QWidget*>(QStringLiteral("readyContent"));
  ASSERT_TRUE(checkmark && content);
  const auto contentOpacity = [content] {
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(content->graphicsEffect());
    return effect ? effect->opacity() : 1.0;
  };
  window.present();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return window.isVisible(); }));
  // Stops 1 ms short of the delay and then runs the events, so an entrance that started too early
  // would already have moved the values below.
  clock.advance(WelcomeWindow::kReadyContentDelayMs - 1);
  TestEnvironment::processEvents();
  EXPECT_EQ(checkmark->opacity(), 0.0) << "present but transparent at first";
  EXPECT_EQ(checkmark->scale(), 0.5);
  EXPECT_EQ(contentOpacity(), 0.0);
  // The last millisecond starts the entrance. From there it is waited for, ending with the
  // content's opacity effect removed.
  clock.advance(1);
  EXPECT_TRUE(TestEnvironment::waitUntil([&] {
    return checkmark->opacity() == 1.0 && checkmark->scale() == 1.0 && !content->graphicsEffect();
  })) << "grown in, with the texts and button opaque";

  // A repeating motion, found by the names of its label and its animation, with the scale and
  // opacity it must reach halfway through one round.
  struct Loop {
    const char* widget;
    const char* animation;
    int halfPeriodMs;
    double peakScale;
    double peakOpacity;
  };
  for (const Loop& loop : {Loop{"demoTrayIcon", "breathe:pulse", 800, 1.3, 0.7},
                           Loop{"tryItHint", "breathe:hint", 1000, 1.05, 0.7},
                           Loop{"quickPastePicture", "breathe:picture", 2000, 1.02, 1.0}}) {
    SCOPED_TRACE(loop.widget);
    auto* label = window.findChild<MotionLabel*>(QLatin1String(loop.widget));
    ASSERT_NE(label, nullptr);
    auto* animation = label->findChild<QVariantAnimation*>(QLatin1String(loop.animation));
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->state(), QAbstractAnimation::Running);
    EXPECT_EQ(animation->loopCount(), -1) << "runs for as long as the window";
    // Moving the animation's own time avoids waiting for it. For the tray icon 800 ms is the
    // turning point, where the scale is 1.3 and the opacity 0.7.
    animation->setCurrentTime(loop.halfPeriodMs);
    EXPECT_NEAR(label->scale(), loop.peakScale, 1e-6);
    EXPECT_NEAR(label->opacity(), loop.peakOpacity, 1e-6);
    // For the tray icon this is 1599 ms, the last moment of the first round, since at 1600 the
    // next one begins. One millisecond of motion is still to come, hence the wider tolerance.
    animation->setCurrentTime(2 * loop.halfPeriodMs - 1);
    EXPECT_NEAR(label->scale(), 1.0, 1e-3) << "and back";
    EXPECT_NEAR(label->opacity(), 1.0, 1e-3);
  }
  // The demo's clock reads the 12-hour time and the day period, whatever the locale's clock.
  const QRegularExpression twelveHour(QStringLiteral("^(1[0-2]|[1-9]):[0-5][0-9] \\S+$"));
  bool clockShown = false;
  // "9:41 AM" matches, while "09:41 AM" and "21:41" do not: the hour has no leading zero and a day
  // period must follow.
  for (QLabel* label : window.findChildren<QLabel*>())
    if (twelveHour.match(label->text()).hasMatch()) clockShown = true;
  EXPECT_TRUE(clockShown);
  // The picture of the panel is there, not an empty frame.
  auto* picture = window.findChild<MotionLabel*>(QStringLiteral("quickPastePicture"));
  const QImage shot = picture->grab().toImage();
  // Alpha runs from 0 to 255, so above 200 in the middle means that something nearly opaque is
  // painted there.
  EXPECT_GT(qAlpha(shot.pixel(shot.width() / 2, shot.height() / 2)), 200);
  EXPECT_GT(picture->sizeHint().height(), 300);

  // Closed with its title-bar button, the window is kept and its loops wait for it.
  auto* pulse = window.findChild<QVariantAnimation*>(QStringLiteral("breathe:pulse"));
  // Hiding pauses the loop and does not stop it, so presenting the window again lets the same
  // animation run on.
  window.hide();
  EXPECT_EQ(pulse->state(), QAbstractAnimation::Paused);
  window.present();
  EXPECT_EQ(pulse->state(), QAbstractAnimation::Running);

  auto* pages = window.findChild<QStackedWidget*>();
  // The stack switches to the new page at once; only the page left behind is animated, and its
  // animation is gone once the fade has finished.
  flow.nextStep();
  EXPECT_EQ(pages->currentIndex(), 1) << "the new page takes input at once";
  EXPECT_EQ(pages->findChildren<QVariantAnimation*>(QStringLiteral("motion:leave")).size(), 1)
      << "while the page left fades out over it";
  EXPECT_TRUE(TestEnvironment::waitUntil([&] {
    return pages->findChildren<QVariantAnimation*>(QStringLiteral("motion:leave")).isEmpty();
  }));
}

// The first page lists the six features, each in its boxed row; the window does not stay above
// the windows it opens; its last page asks whether to check for updates (off until asked).
TEST_F(WelcomeFlowTest, TheFirstPageHasSixFeaturesAndTheLastAsksAboutUpdateChecks) {
  WelcomeFlow flow;
  WelcomeWindow window(flow, {});
  window.present();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return window.isVisible(); }));
  EXPECT_FALSE(window.windowFlags() & Qt::WindowStaysOnTopHint);
  QStringList features;
  // A feature row's accessible name is its title, a colon and its description. Including the colon
  // keeps a title from matching a longer name that merely begins with it.
  for (QWidget* widget : window.findChildren<QWidget*>())
    for (const char* title : {"Clipboard History", "Instant Search", "Pin Favorites",
                              "Sync", "Text Transformations", "Copy Preview"})
      if (widget->accessibleName().startsWith(QLatin1String(title) + QStringLiteral(": ")) &&
          widget->isVisible())
        features << QLatin1String(title);
  EXPECT_EQ(features.size(), 6) << features.join(u',').toStdString();

  while (flow.currentStep() != WelcomeFlow::Step::ready) flow.nextStep();
  TestEnvironment::processEvents();
  auto* updates = window.findChild<QCheckBox*>(QStringLiteral("welcomeUpdateChecks"));
  ASSERT_NE(updates, nullptr) << "the tests run from the build folder, not a package";
  EXPECT_FALSE(updates->isChecked());
  updates->click();
  // Asks with a fallback of false, so the click must have stored true.
  EXPECT_TRUE(defaults.boolForKey(QStringLiteral("automaticUpdateChecks"), false));
}

// Under a light appearance the pages still lie on the window's dark gradient (their white texts
// were drawn on the appearance's grey), and the first page's feature rows fit the window, their
// descriptions whole.
TEST_F(WelcomeFlowTest, ThePagesLieOnTheGradientAndTheFeatureRowsFitTheWindow) {
  const QPalette before = QApplication::palette();
  // Puts the application's palette back however the test ends, a failed ASSERT included. Declared
  // before the window, it does so after the window is destroyed.
  struct RestorePalette {
    QPalette palette;
    ~RestorePalette() { QApplication::setPalette(palette); }
  } restore{before};
  QPalette light = before;
  light.setColor(QPalette::Window, QColor(239, 239, 239));
  light.setColor(QPalette::Base, Qt::white);
  QApplication::setPalette(light);
  WelcomeFlow flow;
  WelcomeWindow window(flow, {});
  window.present();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return window.isVisible(); }));
  // Lets pending layout and paint work finish before the window is grabbed.
  TestEnvironment::processEvents();
  const QImage shot = window.grab().toImage();
  // A corner of the page, clear of its texts: the gradient's navy, not the grey.
  const QColor corner = shot.pixelColor(QPoint(6, 6) * shot.devicePixelRatio());
  // The light palette's grey has a lightness of 239, so a page that let it through would be far
  // above this bound.
  EXPECT_LT(corner.lightness(), 90) << corner.name().toStdString();
  int rows = 0;
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    if (!widget->isVisible() || !widget->accessibleName().contains(QStringLiteral(": "))) continue;
    // Two rows stand for the list. The count at the end fails if either is absent, so the checks
    // in the loop cannot be skipped unnoticed.
    if (!widget->accessibleName().startsWith(QStringLiteral("Clipboard History")) &&
        !widget->accessibleName().startsWith(QStringLiteral("Sync")))
      continue;
    ++rows;
    // The row's right edge is mapped to window coordinates, because its own rectangle says nothing
    // about where it lies in the window.
    EXPECT_LE(widget->mapTo(&window, widget->rect().topRight()).x(), window.width())
        << widget->accessibleName().toStdString();
    // U+2026 is the ellipsis character: its presence in a label means that the description was
    // shortened to fit.
    for (QLabel* label : widget->findChildren<QLabel*>())
      EXPECT_FALSE(label->text().contains(QChar(0x2026))) << label->text().toStdString();
  }
  EXPECT_EQ(rows, 2);
}

// The start-at-login card's border, as painted, follows the outcome: green once the change is
// made, never green beside the words that say it could not be.
TEST_F(WelcomeFlowTest, TheStartAtLoginCardIsGreenOnlyWhenTheChangeWasMade) {
  WelcomeFlow flow;
  WelcomeWindow window(flow, [] {});
  window.present();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return window.isVisible(); }));
  // The button is looked up anew for each of the four steps to the start-at-login page.
  for (int page = 0; page < 4; ++page) button(window, QStringLiteral("Next"))->click();
  QCheckBox* startAtLogin = nullptr;
  for (QCheckBox* box : window.findChildren<QCheckBox*>())
    if (box->isVisible()) startAtLogin = box;
  ASSERT_NE(startAtLogin, nullptr);
  QWidget* card = window.findChild<QWidget*>(QStringLiteral("startAtLoginCard"));
  ASSERT_NE(card, nullptr);
  // The border's colour where it runs down the card's left edge.
  const auto border = [card] {
    // Grabbed afresh at each call, so a wait can follow the colour as it changes. The column is
    // scaled to device pixels: at a ratio of 2, column 2 is read, halfway down.
    const QImage image = card->grab().toImage();
    return image.pixelColor(1 * int(image.devicePixelRatio()), image.height() / 2);
  };
  // The two ranges cannot overlap: green needs red below 120 and orange needs it above 200.
  // Leaving a margin around each colour tolerates small differences in painting.
  const auto green = [](const QColor& c) { return c.green() > 150 && c.red() < 120; };
  const auto orange = [](const QColor& c) {
    return c.red() > 200 && c.green() > 100 && c.green() < 190 && c.blue() < 80;
  };

  // Without a failure notice the change counts as made, so the border is to turn green after the
  // click alone.
  startAtLogin->click();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return green(border()); }))
      << border().name().toStdString();
  // The desktop refused the autostart entry: the setting goes back off and the reason is told.
  defaults.set(QStringLiteral("startAtLogin"), false);
  NotificationCenter::defaultCenter().post(QStringLiteral("startAtLoginFailed"), nullptr,
                                           {{QStringLiteral("error"), QStringLiteral("read-only")}});
  // Read before any events run: the box has to follow the setting at once, while the border below
  // is given time to change.
  EXPECT_FALSE(startAtLogin->isChecked());
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return orange(border()); }))
      << border().name().toStdString();
  // Asked once the border has settled on orange, so a green left from the first click would show
  // here.
  EXPECT_FALSE(green(border())) << border().name().toStdString();
  // Tried again and made, it is green again.
  startAtLogin->click();
  // The box was off after the refusal, so this click switches it on again, and the earlier failure
  // must not keep the border orange.
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return green(border()); }))
      << border().name().toStdString();
}
