// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include "Actions/ItemActionsTestSupport.h"
#include "Actions/KeystrokePermission.h"
#include "History/HistoryCopy.h"
#include "Items/AppNotifications.h"
#include "Support/CopiedFileReads.h"

namespace {

// Puts one text item in the list and joins two fakes, windows and keys, into the single `events`
// log. Each fake alone could not show whether an activation came before a key event, and that
// order is what several tests here check.
class PasteIntoPreviousApplicationTest : public ItemActionsTest {
 protected:
  void SetUp() override {
    ItemActionsTest::SetUp();
    // The alert throttle is static state that outlives a test, so an alert shown by an earlier
    // test could otherwise suppress one expected here.
    KeystrokePermission::resetAlertThrottle();
    item = text(QStringLiteral("pasted words"));
    show({item});
    // One log of what the desktop saw, in order, with the active window at each key event.
    windows.onActivationRequest = [this](WindowSystem::WindowId window) {
      events.append(QStringLiteral("activate:0x") + QString::number(window, 16));
    };
    // No active window is logged as 0x0. The clipboard is sampled again at each key event, so
    // after a run it holds what was there at the last one, which is the paste when modifiers were
    // released first.
    keys.onEvent = [this](const QString& event) {
      events.append(event + QStringLiteral(" active=0x") +
                    QString::number(windows.activeWindow().value_or(0), 16));
      clipboardAtKeystroke = clipboardText();
    };
  }

  // Reads the fake's own list rather than `events`, so it still works in a test that replaces
  // `keys.onEvent`. Modifier releases are filtered out.
  QStringList pastes() const { return keys.events.filter(QStringLiteral("paste:")); }

  ClipboardItemPtr item;
  QStringList events;
  // Stays empty until a first key event arrives.
  std::optional<QString> clipboardAtKeystroke;
};

}  // namespace

// The target takes 120 ms to become active. Both key events carry active=0x200, which shows that
// the wait came before the modifier release as well as before the chord.
TEST_F(PasteIntoPreviousApplicationTest, ExplicitPasteActivatesWaitsReleasesModifiersThenSendsCtrlV) {
  keys.heldModifiers = 2;
  windows.activationDelayMs = 120;
  QSignalSpy finished(paste.get(), &PasteIntoPreviousApplication::pasteAttemptFinished);
  copy->pasteItem(item);
  runFor(1000);
  EXPECT_EQ(events, (QStringList{"activate:0x200", "release-modifiers:2 active=0x200",
                                 "paste:Ctrl+V active=0x200"}));
  EXPECT_EQ(clipboardAtKeystroke, QStringLiteral("pasted words")) << "written before the paste";
  EXPECT_EQ(prompts.closePopoverCount, 1);
  ASSERT_EQ(finished.size(), 1);
  // The signal's first argument tells whether the keystroke went out; the activation timeout test
  // sees false here.
  EXPECT_TRUE(finished.first().first().toBool());
  EXPECT_TRUE(prompts.notifications.isEmpty());
}

// An image file whose bytes the item no longer holds is read before it is written: each way of
// pasting right after the copy pastes the picture, never the clipboard of before.
TEST_F(PasteIntoPreviousApplicationTest, APasteAfterTheCopyOfAnImageFileWaitsForThePicture) {
  QImage picture(30, 20, QImage::Format_RGB32);
  picture.fill(Qt::darkCyan);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  const QString path = QDir(TestEnvironment::home()).filePath("photo.png");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(png);
  // Closing flushes the buffered bytes, so the later read finds a complete PNG on disk.
  file.close();
  const ClipboardItemPtr photo =
      ClipboardItem::initWithFile(ClipboardItem::Basics{}, QUrl::fromLocalFile(path));
  show({photo, item});
  QStringList typesAtKeystroke;
  // Replaces the fixture's logger, so `events` gets no key entries in this test. The types are
  // taken at the moment of the chord, because looking only afterwards would not show whether the
  // picture was there in time.
  keys.onEvent = [&](const QString& event) {
    if (event.startsWith("paste:")) typesAtKeystroke = pasteboard.types();
  };

  const QList<std::pair<const char*, std::function<void()>>> ways = {
      {"explicit paste", [&] { copy->pasteItem(photo); }},
      {"single-click paste",
       [&] {
         setSetting(QStringLiteral("singleClickAction"), QStringLiteral("paste"));
         selection->handleItemTap(photo, Qt::NoModifier);
       }},
  };
  for (const auto& [name, pasteIt] : ways) {
    SCOPED_TRACE(name);
    keys.events.clear();
    typesAtKeystroke.clear();
    // Gives each pass a known clipboard that is not the picture. Without it, the picture left by
    // the first way could make the second way pass.
    pasteboard.setExternalString("the user's clipboard");
    // Holds the file read until release(), which keeps the copy pending for as long as the checks
    // below need.
    CopiedFileReads reads(true);
    pasteIt();
    // The copy itself is queued on the main thread.
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return reads.reads(path) == 1; }));
    // An ordinary paste completes well within this second, so a keystroke that did not wait for
    // the read would show up in the checks that follow.
    runFor(1000);
    EXPECT_EQ(pastes(), QStringList()) << "no keystroke while the file is read";
    EXPECT_EQ(clipboardText(), QStringLiteral("the user's clipboard"));

    reads.release();
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !manager->copyBack().isCopyPending(); }));
    runFor(1000);
    EXPECT_EQ(pastes(), QStringList{"paste:Ctrl+V"});
    EXPECT_TRUE(typesAtKeystroke.contains(PasteboardType::jpeg)) << typesAtKeystroke.join(' ').toStdString();
    // Only the size is compared, since JPEG does not keep exact pixels. If the type is missing,
    // the fallback decodes to a null image of size 0x0 and the check fails without a crash.
    EXPECT_EQ(QImage::fromData(pasteboard.dataForType(PasteboardType::jpeg).value_or("")).size(),
              QSize(30, 20));
    // The read has to happen off the main thread, where a slow file would stall the interface.
    EXPECT_EQ(reads.onMainThread(), QStringList());
    runFor(1000);  // past the paste debounce
  }
}

TEST_F(PasteIntoPreviousApplicationTest, TerminalsGetCtrlShiftV) {
  const std::vector<std::pair<QPair<QString, QString>, KeystrokeSender::PasteChord>> cases = {
      {{"gnome-terminal-server", "Gnome-terminal"}, KeystrokeSender::PasteChord::ctrlShiftV},
      {{"konsole", "konsole"}, KeystrokeSender::PasteChord::ctrlShiftV},
      {{"Alacritty", "Alacritty"}, KeystrokeSender::PasteChord::ctrlShiftV},
      {{"kitty", "kitty"}, KeystrokeSender::PasteChord::ctrlShiftV},
      {{"gedit", "Gedit"}, KeystrokeSender::PasteChord::ctrlV},
      {{"navigator", "firefox"}, KeystrokeSender::PasteChord::ctrlV},
  };
  // Checks the mapping on its own first; the paste below then shows that the chord chosen for the
  // target window is the one really sent.
  for (const auto& [windowClass, chord] : cases)
    EXPECT_EQ(PasteIntoPreviousApplication::chordForWindowClass(windowClass), chord)
        << windowClass.first.toStdString();

  // Registers the usual target window again under a terminal's class, so the default paste route
  // leads to a terminal.
  addWindow(kEditorWindow, kEditorPid,
            {QStringLiteral("gnome-terminal-server"), QStringLiteral("Gnome-terminal")});
  windows.setActiveWindow(kOwnWindow);
  copy->pasteItem(item);
  runFor(500);
  EXPECT_EQ(pastes(), QStringList{"paste:Ctrl+Shift+V"});
}

// LibreOffice pastes from the list of kinds it read last for up to two seconds: its windows get
// the longer wait for it to read the new one; other programs the usual one.
TEST_F(PasteIntoPreviousApplicationTest, LibreOfficeIsGivenTheTimeItKeepsAnOldListOfKinds) {
  // The class names vary: one carries a version number and another has no "libreoffice" in either
  // half, so one exact comparison would miss some of them.
  const std::vector<std::pair<QPair<QString, QString>, int>> cases = {
      {{"libreoffice", "LibreOffice 7.4"}, PasteIntoPreviousApplication::kListKeeperBoundMs},
      {{"libreoffice-writer", "libreoffice-writer"},
       PasteIntoPreviousApplication::kListKeeperBoundMs},
      {{"VCLSalFrame", "soffice"}, PasteIntoPreviousApplication::kListKeeperBoundMs},
      {{"gedit", "Gedit"}, PasteIntoPreviousApplication::kWriteNoticeBoundMs},
      {{"navigator", "firefox"}, PasteIntoPreviousApplication::kWriteNoticeBoundMs},
  };
  // With the debounce off, no row's request can be swallowed by the row before it, and the final
  // count can be one paste per row.
  paste->setDebounced(false);
  for (const auto& [windowClass, bound] : cases) {
    SCOPED_TRACE(windowClass.first.toStdString());
    // Makes last() belong to this row. An entry left from the previous row could hide that no wait
    // was asked for.
    pasteboard.noticeBounds.clear();
    addWindow(kEditorWindow, kEditorPid, windowClass);
    // The previous row's paste left the editor active, so our own window is put in front again
    // before the next one.
    windows.setActiveWindow(kOwnWindow);
    copy->pasteItem(item);
    runFor(500);
    ASSERT_FALSE(pasteboard.noticeBounds.isEmpty());
    EXPECT_EQ(std::get<0>(pasteboard.noticeBounds.last()), quint64(kEditorWindow));
    EXPECT_EQ(std::get<1>(pasteboard.noticeBounds.last()), bound);
    // The third value is the same for both kinds of program; only the second depends on the window
    // class.
    EXPECT_EQ(std::get<2>(pasteboard.noticeBounds.last()),
              PasteIntoPreviousApplication::kWriteNoticeWatcherBoundMs);
  }
  EXPECT_EQ(pastes().size(), int(cases.size()));
}

TEST_F(PasteIntoPreviousApplicationTest, SingleClickPasteSendsOneKeystroke) {
  setSetting(QStringLiteral("singleClickAction"), QStringLiteral("paste"));
  selection->handleItemTap(item, Qt::NoModifier);
  runFor(1000);
  EXPECT_EQ(pastes(), QStringList{"paste:Ctrl+V"});
  EXPECT_EQ(selection->selectedItemIds(), QSet<QUuid>{item->id()});
}

// With this setting a copy can itself lead to a paste, so an explicit paste has two routes to the
// keystroke. The trace shows the second route, simulatePaste(), being stopped by the debounce that
// requestPaste started.
TEST_F(PasteIntoPreviousApplicationTest, ExplicitPasteWithSingleClickPasteStillSendsOneKeystroke) {
  enableTrace();
  setSetting(QStringLiteral("singleClickAction"), QStringLiteral("paste"));
  copy->pasteItem(item);
  runFor(1000);
  EXPECT_EQ(pastes(), QStringList{"paste:Ctrl+V"});
  EXPECT_TRUE(
      traceContains(QStringLiteral("] PASTE  simulatePaste() blocked by requestPaste debounce")));
}

// Two requests 200 ms apart give one paste and two requests 300 ms apart give two, so the limit
// lies between. The counts add up over the test: 1 from the first pair, then 1 + 2 = 3.
TEST_F(PasteIntoPreviousApplicationTest, RequestsWithinTheDebounceCollapse) {
  copy->pasteItem(item);
  runFor(200);
  windows.setActiveWindow(kOwnWindow);
  copy->pasteItem(item);
  runFor(1000);
  EXPECT_EQ(pastes().size(), 1) << "0.2 seconds apart";

  windows.setActiveWindow(kOwnWindow);
  copy->pasteItem(item);
  runFor(300);
  windows.setActiveWindow(kOwnWindow);
  copy->pasteItem(item);
  runFor(1000);
  EXPECT_EQ(pastes().size(), 3) << "0.3 seconds apart: both paste";
}

TEST_F(PasteIntoPreviousApplicationTest, WithoutAPreviousApplicationNothingIsTypedAndTheUserIsTold) {
  // With no target the copy must still go through, because the notification tells the user to
  // press Ctrl+V on what was copied.
  tracking->setPreviouslyActiveApp(std::nullopt);
  copy->pasteItem(item);
  runFor(1000);
  EXPECT_TRUE(windows.activationRequests.isEmpty());
  EXPECT_TRUE(keys.events.isEmpty());
  EXPECT_EQ(clipboardText(), QStringLiteral("pasted words")) << "the item stays copied";
  ASSERT_EQ(prompts.notifications.size(), 1);
  EXPECT_EQ(prompts.notifications.first().title, QStringLiteral("Zelkora"));
  EXPECT_EQ(prompts.notifications.first().body,
            QStringLiteral("Item copied to clipboard. Press Ctrl+V to paste."));
}

TEST_F(PasteIntoPreviousApplicationTest, OurOwnProcessIsNeverTheTarget) {
  paste->setPreviouslyActiveAppResolver(
      [this] { return tracking->applicationForWindow(kOwnWindow); });
  // Nothing is tracked either, which leaves our own process as the only candidate. It is treated
  // like having no previous application: no keys, one notification.
  tracking->setPreviouslyActiveApp(std::nullopt);
  copy->pasteItem(item);
  runFor(1000);
  EXPECT_TRUE(keys.events.isEmpty());
  EXPECT_EQ(prompts.notifications.size(), 1);
}

TEST_F(PasteIntoPreviousApplicationTest, TheResolverIsAskedBeforeTheTrackingService) {
  addWindow(0x300, 6000, {QStringLiteral("mousepad"), QStringLiteral("Mousepad")});
  windows.setActiveWindow(kOwnWindow);
  // The tracking service still points at the editor, 0x200, so the first activation tells which of
  // the two was asked first.
  paste->setPreviouslyActiveAppResolver([this] { return tracking->applicationForWindow(0x300); });
  copy->pasteItem(item);
  runFor(1000);
  EXPECT_EQ(events.first(), QStringLiteral("activate:0x300"));
  EXPECT_EQ(pastes().size(), 1);
}

TEST_F(PasteIntoPreviousApplicationTest, AWindowThatNeverBecomesActiveGetsNoKeystroke) {
  windows.refuseActivation = true;
  QSignalSpy finished(paste.get(), &PasteIntoPreviousApplication::pasteAttemptFinished);
  copy->pasteItem(item);
  // Runs past the activation timeout, so that giving up is seen and not just a wait still going
  // on.
  runFor(PasteIntoPreviousApplication::kActivationTimeoutMs + 500);
  // Exactly one request: a refused activation is not tried again.
  EXPECT_EQ(windows.activationRequests, QList<WindowSystem::WindowId>{kEditorWindow});
  EXPECT_TRUE(keys.events.isEmpty()) << "never into whatever window is in front";
  EXPECT_EQ(prompts.notifications.size(), 1);
  ASSERT_EQ(finished.size(), 1);
  EXPECT_FALSE(finished.first().first().toBool());
}

TEST_F(PasteIntoPreviousApplicationTest, WithoutXTestTheAlertIsShownAtMostEveryEightSeconds) {
  enableTrace();
  keys.available = false;
  copy->pasteItem(item);
  runFor(1000);
  EXPECT_TRUE(keys.events.isEmpty());
  ASSERT_EQ(prompts.alerts.size(), 1);
  EXPECT_EQ(prompts.alerts.first().message, QStringLiteral("Accessibility Access Required"));
  EXPECT_TRUE(prompts.alerts.first().informativeText.contains(QStringLiteral("Ctrl+V")));
  EXPECT_TRUE(prompts.notifications.isEmpty()) << "the alert, not the notification";
  EXPECT_TRUE(traceContains(
      QStringLiteral("] PASTE  accessibility permission missing; permission alert already shown")));

  windows.setActiveWindow(kOwnWindow);
  // This request comes about a second after the first, inside the eight seconds, so the number of
  // alerts stays at one.
  copy->pasteItem(item);
  runFor(1000);
  EXPECT_EQ(prompts.alerts.size(), 1) << "throttled";
}

TEST_F(PasteIntoPreviousApplicationTest, AKeystrokeThatCannotBeSentShowsTheInstructions) {
  // Here key sending is available and only the attempt fails. The permission alert would not fit,
  // so the user gets the notification instead.
  keys.failSending = true;
  copy->pasteItem(item);
  runFor(1000);
  EXPECT_TRUE(prompts.alerts.isEmpty());
  EXPECT_EQ(prompts.notifications.size(), 1);
}

// At 9 s the last request is 4 s old but the last shown alert is 9 s old, so the alert appears.
// Counting from requests would let repeated attempts put it off again and again.
TEST_F(PasteIntoPreviousApplicationTest, AlertThrottleCountsFromTheLastShownAlert) {
  // Requests at 0, 3, 5, 9 and 12 seconds: shown at 0 and 9 only.
  const std::vector<std::pair<int, int>> steps = {{0, 1}, {3, 1}, {5, 1}, {9, 2}, {12, 2}};
  int now = 0;
  for (const auto& [at, expected] : steps) {
    // advance() takes a step in milliseconds, not a time of day: going from 5 s to 9 s passes
    // 4000.
    clock.advance(qint64(at - now) * 1000);
    now = at;
    KeystrokePermission::showRequiredAlert(prompts, QStringLiteral("quick-paste"));
    EXPECT_EQ(prompts.alerts.size(), expected) << "at " << at << " s";
  }
}

// Trust is taken from the sender at each call and not remembered, so the same sender turns from
// trusted to untrusted as soon as it becomes unavailable.
TEST_F(PasteIntoPreviousApplicationTest, TrustFollowsXTest) {
  enableTrace();
  EXPECT_TRUE(KeystrokePermission::isTrusted(keys, false, QStringLiteral("main-list")));
  keys.available = false;
  EXPECT_FALSE(KeystrokePermission::isTrusted(keys, true, QStringLiteral("quick-paste")));
  EXPECT_TRUE(traceContains(
      QStringLiteral("] AX     trustCheck source=quick-paste prompt=true trusted=false")));
}

TEST_F(PasteIntoPreviousApplicationTest, SingleClickCopyFinishesAndClosesTheWindowWhenAsked) {
  enableTrace();
  prompts.visibleHistoryWindows = 1;
  copy->copyItemToPasteboard(item);
  runFor(1000);
  EXPECT_TRUE(keys.events.isEmpty());
  EXPECT_EQ(prompts.hideHistoryWindowCount, 0) << "closeWindowOnCopyFromList is off";
  EXPECT_TRUE(traceContains(QStringLiteral("] COPY   single-click copy flow finished at +")));

  setSetting(QStringLiteral("closeWindowOnCopyFromList"), true);
  copy->copyItemToPasteboard(item);
  // The window closes with a delay after the copy: still open at 140 ms, closed by 160 ms.
  runFor(140);
  EXPECT_EQ(prompts.hideHistoryWindowCount, 0);
  runFor(20);
  EXPECT_EQ(prompts.hideHistoryWindowCount, 1);
}

TEST_F(PasteIntoPreviousApplicationTest, TriggerNotificationClosesThePopoverAndPastes) {
  NotificationCenter::defaultCenter().post(AppNotifications::triggerPasteAfterCopy());
  EXPECT_EQ(prompts.closePopoverCount, 1);
  // The popover closes during the post itself, while activation comes later: none has been asked
  // for after 40 ms.
  runFor(40);
  EXPECT_TRUE(windows.activationRequests.isEmpty());
  runFor(500);
  EXPECT_EQ(pastes().size(), 1);
}

// ---- the copy flash and the order of a copy --------------------------------------------------

TEST_F(PasteIntoPreviousApplicationTest, CopyFlashMovesToTheNewestCopyAndEachTimerOnlyClearsItsOwn) {
  const ClipboardItemPtr other = text(QStringLiteral("other"));
  show({item, other});
  copy->copyItemToPasteboard(item);
  // The flashes start at 0 and 200 ms, so their timers end at 350 and 550 ms. At 400 ms the first
  // has fired but found another item's id and left it alone; by 560 ms the second has cleared its
  // own.
  runFor(200);
  copy->copyItemToPasteboard(other);
  EXPECT_EQ(copy->recentlyCopiedItemId(), other->id());
  runFor(200);  // the first timer (350 ms) has fired
  EXPECT_EQ(copy->recentlyCopiedItemId(), other->id());
  runFor(160);
  EXPECT_EQ(copy->recentlyCopiedItemId(), std::nullopt);

  // The same item twice: the first timer ends the flash.
  copy->copyItemToPasteboard(item);
  runFor(200);
  copy->copyItemToPasteboard(item);
  // 355 ms after the first copy. Its timer matches by item id, so it also ends the flash of the
  // second copy, 195 ms before that copy's own timer is due.
  runFor(155);
  EXPECT_EQ(copy->recentlyCopiedItemId(), std::nullopt);
}

TEST_F(PasteIntoPreviousApplicationTest, CopyFlashesAtOnceAndWritesOnALaterTurn) {
  copy->copyItemToPasteboard(item);
  EXPECT_EQ(copy->recentlyCopiedItemId(), item->id());
  EXPECT_EQ(pasteboard.changeCount(), 0) << "the write waits for the next turn";
  // Runs the queued write. Until then the flash is set but the pasteboard is untouched.
  TestEnvironment::processEvents();
  EXPECT_EQ(clipboardText(), QStringLiteral("pasted words"));
}

TEST_F(PasteIntoPreviousApplicationTest, SequentialModeMakesTheCopiedItemTheNextOne) {
  const ClipboardItemPtr older = text(QStringLiteral("older"), 10);
  show({item, older});
  manager->setPasteModeValue(ClipboardManager::PasteMode::sequential);
  copy->copyItemToPasteboard(older);
  TestEnvironment::processEvents();
  // Index 1 is the copied item's position in the shown list {item, older}.
  EXPECT_EQ(manager->sequentialPasteIndex(), 1);
}
