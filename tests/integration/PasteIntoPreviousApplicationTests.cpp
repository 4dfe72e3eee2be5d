// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>
#include <memory>

#include "Actions/ItemCopyAction.h"
#include "Actions/PasteIntoPreviousApplication.h"
#include "Base/UserDefaults.h"
#include "Capture/AppTrackingService.h"
#include "Diagnostics/ClickDebugLogger.h"
#include "History/ClipboardManager.h"
#include "History/HistoryCopy.h"
#include "Platform/Linux/X11/X11KeystrokeSender.h"
#include "Platform/Linux/X11/X11Pasteboard.h"
#include "Platform/Linux/X11/X11WindowSystem.h"
#include "Support/Fakes/MemoryAppDirectory.h"
#include "Support/Fakes/MemoryItemActionPrompts.h"
#include "Support/Fakes/MemorySecretStore.h"
#include "Support/SharedSeams.h"
#include "Support/TestEnvironment.h"

namespace {

QString pasteTargetPath() {
  return QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH))
      .dir()
      .filePath(QStringLiteral("paste_target"));
}

// The real road: the X clipboard, _NET_ACTIVE_WINDOW through openbox and XTest key presses, into
// a line edit of another process that was active before our own window.
class PasteX11Test : public ::testing::Test {
 protected:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X server";
    UserDefaults::standard().removeAll();
    // No secret-service prompt: its window would take the keyboard.
    SecretStore::setShared(&secrets);
    ASSERT_TRUE(windows.isValid());
    ASSERT_TRUE(keys.isAvailable()) << "the X server has no XTest extension";
    ASSERT_TRUE(pasteboard.isValid());
    Pasteboard::setGeneral(&pasteboard);
  }

  void TearDown() override {
    if (target) {
      target->kill();
      target->waitForFinished(2000);
    }
    Pasteboard::setGeneral(nullptr);
    SecretStore::setShared(nullptr);
  }

  // Starts the paste target and waits until its line edit has the focus.
  void startTarget(const QString& program = pasteTargetPath(), const QStringList& arguments = {}) {
    target = std::make_unique<QProcess>();
    target->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    target->start(program, arguments);
    ASSERT_TRUE(target->waitForStarted(5000));
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return target->canReadLine(); }, 10000))
        << "the paste target did not come up";
    const QByteArray line = target->readLine().trimmed();
    ASSERT_TRUE(line.startsWith("ready ")) << line.constData();
    targetWindow = WindowSystem::WindowId(line.mid(6).toULongLong());
    ASSERT_TRUE(TestEnvironment::waitUntil([&] {
      const auto active = windows.activeWindow();
      return active && windows.windowPid(*active) == target->processId();
    })) << "the paste target is not the active window";
  }

  // Our own window comes forward, as the popover or the history window would.
  void showOwnWindow() {
    if (!own) {
      own = std::make_unique<QWidget>();
      own->resize(200, 100);
      own->show();
    }
    ASSERT_TRUE(
        TestEnvironment::waitUntil([&] { return own->windowHandle() && own->isVisible(); }));
    windows.activateWindow(WindowSystem::WindowId(own->winId()));
    ASSERT_TRUE(TestEnvironment::waitUntil([&] {
      const auto active = windows.activeWindow();
      return active && windows.isOwnWindow(*active);
    })) << "our window did not become active";
  }

  // The first line the target prints from now on that starts with one of `prefixes`; empty when
  // none comes within 10 s.
  QString nextLine(const QStringList& prefixes) {
    QString found;
    TestEnvironment::waitUntil(
        [&] {
          for (const QString& line : targetLines())
            for (const QString& prefix : prefixes)
              if (found.isEmpty() && line.startsWith(prefix)) found = line;
          return !found.isEmpty();
        },
        10000);
    return found;
  }

  // A picture item of a small PNG (its bytes in `png`).
  static ClipboardItemPtr picture(QByteArray* png) {
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(qRgb(30, 160, 90));
    QBuffer buffer(png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return ClipboardItem::initWithRepresentations({}, std::nullopt, std::nullopt, std::nullopt,
                                                  *png, QStringLiteral("png"));
  }

  // Text lines the target printed since the last call; the chords it saw go to chords.
  QStringList targetLines() {
    QStringList lines;
    while (target->canReadLine()) {
      const QString line = QString::fromUtf8(target->readLine()).trimmed();
      (line.startsWith(QLatin1String("keys:")) ? chords : lines).append(line);
    }
    return lines;
  }

  MemorySecretStore secrets;
  X11WindowSystem windows;
  X11KeystrokeSender keys;
  X11Pasteboard pasteboard;
  std::unique_ptr<QProcess> target;
  WindowSystem::WindowId targetWindow = 0;
  std::unique_ptr<QWidget> own;
  QStringList chords;
};

}  // namespace

TEST_F(PasteX11Test, PastesIntoTheWindowThatWasActiveBeforeOncePerRequest) {
  startTarget();
  MemoryAppDirectory applications;
  AppTrackingService tracking(windows, applications);
  tracking.updateFrontmostApp();
  ASSERT_TRUE(tracking.previouslyActiveApp().has_value());
  EXPECT_EQ(tracking.previouslyActiveApp()->pid, target->processId());
  showOwnWindow();

  ClickDebugLogger::shared().setEnabled(true);
  ClipboardManager manager;
  MemoryItemActionPrompts prompts;
  PasteIntoPreviousApplication paste(manager.copyBack(), manager.paste(), prompts, windows, keys,
                                     &tracking);
  ItemCopyAction copy(manager, manager.copyBack(), manager.paste(), paste);
  paste.observeTriggerPasteAfterCopy();
  int finished = 0;
  QObject::connect(&paste, &PasteIntoPreviousApplication::pasteAttemptFinished, [&](bool sent) {
    ++finished;
    EXPECT_TRUE(sent);
  });

  const ClipboardItemPtr item =
      ClipboardItem::initWithText({}, QStringLiteral("pasted by zelkora"));
  copy.pasteItem(item);
  QStringList lines;
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] {
        lines += targetLines();
        return !lines.isEmpty();
      },
      10000))
      << "nothing arrived in the target\n"
      << ClickDebugLogger::shared().logText().toStdString();
  EXPECT_EQ(lines, QStringList{"text:pasted by zelkora"});
  EXPECT_EQ(windows.activeWindow(), targetWindow);

  // Nothing more arrives for the one request.
  TestEnvironment::waitUntil([] { return false; }, 700);
  EXPECT_TRUE(targetLines().isEmpty());
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(prompts.notifications.isEmpty());

  // A second request pastes a second time.
  showOwnWindow();
  copy.pasteItem(item);
  lines.clear();
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] {
        lines += targetLines();
        return !lines.isEmpty();
      },
      10000));
  EXPECT_EQ(lines, QStringList{"text:pasted by zelkorapasted by zelkora"});
  EXPECT_EQ(finished, 2);
}

TEST_F(PasteX11Test, ModifiersTheUserStillHoldsDoNotSpoilTheShortcut) {
  if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
    GTEST_SKIP() << "needs xdotool";
  startTarget();
  MemoryAppDirectory applications;
  AppTrackingService tracking(windows, applications);
  tracking.updateFrontmostApp();
  showOwnWindow();

  ClipboardManager manager;
  MemoryItemActionPrompts prompts;
  PasteIntoPreviousApplication paste(manager.copyBack(), manager.paste(), prompts, windows, keys,
                                     &tracking);
  ItemCopyAction copy(manager, manager.copyBack(), manager.paste(), paste);
  paste.observeTriggerPasteAfterCopy();

  // Alt is still down from the hotkey that opened the history: Ctrl+Alt+V would paste nothing.
  ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                              {QStringLiteral("keydown"), QStringLiteral("alt")}),
            0);
  copy.pasteItem(ClipboardItem::initWithText({}, QStringLiteral("despite alt")));
  QStringList lines;
  const bool arrived = TestEnvironment::waitUntil(
      [&] {
        lines += targetLines();
        return !lines.isEmpty();
      },
      10000);
  QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("keyup"), QStringLiteral("alt")});
  ASSERT_TRUE(arrived);
  EXPECT_EQ(lines, QStringList{"text:despite alt"});
  EXPECT_EQ(chords, QStringList{"keys:Ctrl+V"});
}

// A window of the desktop's own panel coming forward (here a second paste target that carries
// the panel's window class) does not become the application to paste into: the paste still goes
// into the application before it.
TEST_F(PasteX11Test, TheDesktopsPanelIsNotThePasteTarget) {
  if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
    GTEST_SKIP() << "needs xdotool";
  startTarget();
  MemoryAppDirectory applications;
  AppTrackingService tracking(windows, applications);
  tracking.updateFrontmostApp();
  ASSERT_EQ(tracking.previouslyActiveApp()->pid, target->processId());

  QProcess panel;
  panel.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  panel.start(pasteTargetPath(), {});
  ASSERT_TRUE(panel.waitForStarted(5000));
  ScopedRestore stopPanel{[&] {
    panel.kill();
    panel.waitForFinished(2000);
  }};
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return panel.canReadLine(); }, 10000));
  const QByteArray line = panel.readLine().trimmed();
  ASSERT_TRUE(line.startsWith("ready ")) << line.constData();
  const auto panelWindow = WindowSystem::WindowId(line.mid(6).toULongLong());
  ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                              {QStringLiteral("set_window"), QStringLiteral("--classname"),
                               QStringLiteral("xfce4-panel"), QStringLiteral("--class"),
                               QStringLiteral("Xfce4-panel"), QString::number(panelWindow)}),
            0);
  windows.activateWindow(panelWindow);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return windows.activeWindow() == panelWindow; }));
  ASSERT_EQ(tracking.frontmostApplication()->pid, panel.processId());
  ASSERT_EQ(tracking.frontmostApplication()->bundleIdentifier, "Xfce4-panel");

  tracking.updateFrontmostApp();
  EXPECT_EQ(tracking.previouslyActiveApp()->pid, target->processId());
  showOwnWindow();
  ClipboardManager manager;
  MemoryItemActionPrompts prompts;
  PasteIntoPreviousApplication paste(manager.copyBack(), manager.paste(), prompts, windows, keys,
                                     &tracking);
  ItemCopyAction copy(manager, manager.copyBack(), manager.paste(), paste);
  paste.observeTriggerPasteAfterCopy();
  copy.pasteItem(ClipboardItem::initWithText({}, QStringLiteral("not into the panel")));
  QStringList lines;
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] {
        lines += targetLines();
        return !lines.isEmpty();
      },
      10000));
  EXPECT_EQ(lines, QStringList{"text:not into the panel"});
  QStringList panelTexts;
  while (panel.canReadLine()) {
    const QString line = QString::fromUtf8(panel.readLine()).trimmed();
    if (!line.startsWith(QLatin1String("keys:"))) panelTexts.append(line);
  }
  EXPECT_TRUE(panelTexts.isEmpty()) << "the panel got the paste";
}

// A program that reads the new owner's type list only a while after the clipboard changed, and
// pastes the first kind of the list it read last (as LibreOffice does): an image pasted right
// after a text was copied arrives as the image, every time: from the first paste on, also when
// the program reads the lists later than most programs are waited for (0.7 s, a busy machine),
// and once the machine got busy after two lists read in time.
TEST_F(PasteX11Test, AnImagePastedRightAfterATextArrivesAsTheImage) {
  for (const QStringList& lateness :
       {QStringList{QStringLiteral("--late-ms"), QStringLiteral("700")}, QStringList{},
        QStringList{QStringLiteral("--slow-after"), QStringLiteral("2"),
                    QStringLiteral("--slow-ms"), QStringLiteral("700")}}) {
    SCOPED_TRACE(lateness.join(u' ').toStdString());
    if (target) {
      target->kill();
      target->waitForFinished(3000);
    }
    startTarget(QFileInfo(pasteTargetPath()).dir().filePath(QStringLiteral("late_paste_target")),
                lateness);
    MemoryAppDirectory applications;
    AppTrackingService tracking(windows, applications);
    tracking.updateFrontmostApp();
    ASSERT_EQ(tracking.previouslyActiveApp()->pid, target->processId());

    ClickDebugLogger::shared().setEnabled(true);
    ClipboardManager manager;
    MemoryItemActionPrompts prompts;
    PasteIntoPreviousApplication paste(manager.copyBack(), manager.paste(), prompts, windows, keys,
                                     &tracking);
    paste.setDebounced(false);
    ItemCopyAction copy(manager, manager.copyBack(), manager.paste(), paste);
    paste.observeTriggerPasteAfterCopy();
    QByteArray png;
    const ClipboardItemPtr image = picture(&png);
    ASSERT_FALSE(png.isEmpty());
    for (int attempt = 1; attempt <= 10; ++attempt) {
      SCOPED_TRACE(attempt);
      ASSERT_TRUE(manager.copyBack().copyItemToPasteboard(
          ClipboardItem::initWithText({}, QStringLiteral("text before %1").arg(attempt))));
      ASSERT_EQ(nextLine({"seen:"}), QStringLiteral("seen:UTF8_STRING"));
      showOwnWindow();
      copy.pasteItem(image);
      const QString pasted = nextLine({"pasted:", "failed:"});
      EXPECT_EQ(pasted, QStringLiteral("pasted:image/png:%1").arg(png.size()))
          << ClickDebugLogger::shared().logText().toStdString();
      targetLines();
    }
  }
}

// A program that reads the type list only when it pastes is pasted into, then quits; the program
// started after it (which the X server likely gives the same client id base) reads the lists by
// itself, 0.7 s late: its first paste waits for it and brings the image, not the text copied
// before. The wait follows the program in front, not a client id a later program can take over.
TEST_F(PasteX11Test, AProgramStartedAfterAnotherThatQuitIsWaitedForAsItself) {
  startTarget();
  MemoryItemActionPrompts prompts;
  ClipboardManager manager;
  {
    MemoryAppDirectory applications;
    AppTrackingService tracking(windows, applications);
    tracking.updateFrontmostApp();
    PasteIntoPreviousApplication paste(manager.copyBack(), manager.paste(), prompts, windows, keys,
                                     &tracking);
    paste.setDebounced(false);
    ItemCopyAction copy(manager, manager.copyBack(), manager.paste(), paste);
    paste.observeTriggerPasteAfterCopy();
    showOwnWindow();
    copy.pasteItem(ClipboardItem::initWithText({}, QStringLiteral("into the first program")));
    QStringList lines;
    ASSERT_TRUE(TestEnvironment::waitUntil(
        [&] {
          lines += targetLines();
          return !lines.isEmpty();
        },
        10000));
    ASSERT_EQ(lines, QStringList{"text:into the first program"});
  }
  const WindowSystem::WindowId firstWindow = targetWindow;
  target->kill();
  target->waitForFinished(3000);
  startTarget(QFileInfo(pasteTargetPath()).dir().filePath(QStringLiteral("late_paste_target")),
              {QStringLiteral("--late-ms"), QStringLiteral("700")});
  SCOPED_TRACE(QStringLiteral("first window 0x%1, second 0x%2")
                   .arg(firstWindow, 0, 16)
                   .arg(targetWindow, 0, 16)
                   .toStdString());
  MemoryAppDirectory applications;
  AppTrackingService tracking(windows, applications);
  tracking.updateFrontmostApp();
  ASSERT_EQ(tracking.previouslyActiveApp()->pid, target->processId());
  PasteIntoPreviousApplication paste(manager.copyBack(), manager.paste(), prompts, windows, keys,
                                     &tracking);
  paste.setDebounced(false);
  ItemCopyAction copy(manager, manager.copyBack(), manager.paste(), paste);
  paste.observeTriggerPasteAfterCopy();
  ASSERT_TRUE(manager.copyBack().copyItemToPasteboard(
      ClipboardItem::initWithText({}, QStringLiteral("text before the image"))));
  ASSERT_EQ(nextLine({"seen:"}), QStringLiteral("seen:UTF8_STRING"));
  QByteArray png;
  const ClipboardItemPtr image = picture(&png);
  showOwnWindow();
  copy.pasteItem(image);
  const QString pasted = nextLine({"pasted:", "failed:"});
  EXPECT_EQ(pasted, QStringLiteral("pasted:image/png:%1").arg(png.size()));
}
