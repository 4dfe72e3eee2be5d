// SPDX-License-Identifier: GPL-3.0-or-later
// The debug tools' windows over the process-wide debug log and click trace: following the log,
// recording while open, mailing a private attachment, and the bug report viewer's copy and save.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <functional>
#include <QFile>
#include <QPointer>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "Base/Clock.h"
#include "Base/Settings.h"
#include "Base/TemporaryFileArea.h"
#include "Diagnostics/ClickDebugLogger.h"
#include "Diagnostics/DebugLogCapture.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/TestEnvironment.h"
#include "Base/UserDefaults.h"
#include "Ui/DebugTools/BugReportViewerWindow.h"
#include "Ui/DebugTools/ClickDebugWindow.h"
#include "Ui/DebugTools/DebugChipFlowLayout.h"
#include "Ui/DebugTools/DebugLogWindow.h"
#include "Ui/Kit/SavedWindowFrame.h"

namespace {

// Drives the debug log, click log and bug report windows as a user would, and checks what they
// leave in the shared loggers, the settings, the clipboard and files. Mail is never sent: the
// command line a window would start is recorded, program first, and the tests read the
// attachment's path from it. The recorder is captured by pointer, so it must outlive the windows
// given its mail(), which the fixture ensures by closing them in TearDown. The loggers are
// process-wide and keep their state from test to test, so a test sets up the recording state it
// needs. The remaining tests cover window placement and chip wrapping with plain numbers.
struct MailCalls {
  QList<QStringList> calls;
  QString address = QStringLiteral("support@example.org");
  SupportMail mail() {
    SupportMail mail;
    mail.address = address;
    // Returning true reports a started mail program, so the window carries on as after a success.
    mail.startDetached = [this](const QString& program, const QStringList& arguments) {
      calls << (QStringList{program} + arguments);
      return true;
    };
    mail.openUrl = [](const QUrl&) {};
    return mail;
  }
  // Needs at least one recorded call. Without an --attach argument, or with nothing after it, the
  // result is an empty string.
  QString attachment() const {
    const QStringList& call = calls.last();
    const qsizetype at = call.indexOf(QStringLiteral("--attach"));
    return at < 0 ? QString() : call.value(at + 1);
  }
};

class DebugToolsTest : public ::testing::Test {
 protected:
  // Settings start out empty and in memory, so a frame or switch stored by one test does not reach
  // the next.
  void SetUp() override {
    defaults = std::make_unique<UserDefaults>(std::make_unique<MemoryDefaultsStorage>());
    UserDefaults::setStandard(defaults.get());
  }
  // Closing a window writes its frame to the settings, so the windows are closed, and their
  // deletion processed, before the defaults are taken away. current() may be null when a test
  // opened no window or closed it itself.
  void TearDown() override {
    for (QWidget* window : {static_cast<QWidget*>(DebugLogWindow::current()),
                            static_cast<QWidget*>(ClickDebugWindow::current())})
      if (window) window->close();
    TestEnvironment::processEvents();
    UserDefaults::setStandard(nullptr);
  }
  // Capturing is a second switch on top of enabling: closing the log window turns off the first
  // and leaves the other on, so both are set here whatever an earlier test left.
  static void startRecording() {
    DebugLogCapture::shared().setEnabled(true);
    DebugLogCapture::shared().startCapturing();
    TestEnvironment::processEvents();
  }
  std::unique_ptr<UserDefaults> defaults;
  MailCalls mail;
};

// Once the log is full, a new entry pushes out the oldest and the row count stays the same. The
// list therefore cannot tell from its count that something arrived; the last row and the scroll
// position show whether it did.
TEST_F(DebugToolsTest, DebugLogKeepsFollowingNewEntriesOnceFull) {
  startRecording();
  DebugLogWindow* window = DebugLogWindow::show(mail.mail());
  window->resize(700, 400);
  DebugLogCapture& capture = DebugLogCapture::shared();
  for (int i = 0; i < DebugLogCapture::maxEntries; ++i)
    capture.log(DebugConfig::LogType::general, QStringLiteral("line %1").arg(i));
  // Refreshes at once instead of waiting for the window to do it; the events processed next let
  // the list lay out its rows, which sets the scroll bar's range.
  window->refreshNow();
  TestEnvironment::processEvents();
  auto* list = window->findChild<QTreeWidget*>(QStringLiteral("entryList"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->topLevelItemCount(), DebugLogCapture::maxEntries);
  for (int i = 0; i < 3; ++i) capture.log(DebugConfig::LogType::clipboard, QStringLiteral("newest %1").arg(i));
  window->refreshNow();
  TestEnvironment::processEvents();
  EXPECT_EQ(list->topLevelItemCount(), DebugLogCapture::maxEntries);
  EXPECT_EQ(list->topLevelItem(list->topLevelItemCount() - 1)->text(2), QStringLiteral("newest 2"));
  EXPECT_EQ(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum())
      << "scrolled to the newest";
}

// A second show() hands back the open window. Closing it ends the capture but leaves logging
// enabled, as these are separate states.
TEST_F(DebugToolsTest, DebugLogWindowIsOneWindowAndClosingStopsRecording) {
  startRecording();
  DebugLogWindow* first = DebugLogWindow::show(mail.mail());
  EXPECT_EQ(DebugLogWindow::show(mail.mail()), first);
  first->close();
  TestEnvironment::processEvents();
  EXPECT_FALSE(DebugLogCapture::shared().isCapturing());
  EXPECT_TRUE(DebugLogCapture::shared().isEnabled());
}

// Escape closes each debug window, as it does the other windows of the program, wherever the
// focus is in it.
TEST_F(DebugToolsTest, EscapeClosesTheDebugWindows) {
  const std::pair<const char*, std::function<QWidget*()>> windows[] = {
      {"debug log", [this] { return DebugLogWindow::show(mail.mail()); }},
      {"click log", [this] { return ClickDebugWindow::show(mail.mail()); }},
  };
  for (const auto& [name, open] : windows) {
    // Closing may delete the window, so it is held by a QPointer, which turns null instead of
    // dangling; gone and hidden both count as closed.
    const QPointer<QWidget> window(open());
    ASSERT_TRUE(window) << name;
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window)) << name;
    // The key goes to the widget that has the focus, as a real key press would, so a child that
    // swallowed Escape would fail the test.
    QWidget* focus = window->focusWidget() ? window->focusWidget() : window.data();
    QTest::keyClick(focus, Qt::Key_Escape);
    EXPECT_TRUE(TestEnvironment::waitUntil([&window] { return window.isNull() || !window->isVisible(); }))
        << name;
  }
}

// The window reopens where it was closed: its frame is kept in its setting.
TEST_F(DebugToolsTest, DebugLogWindowReopensAtTheFrameItWasClosedWith) {
  DebugLogWindow* first = DebugLogWindow::show(mail.mail());
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // The first time: the default size (as far as the screen has room), centred.
  EXPECT_EQ(first->size(), DebugLogWindow::kDefaultSize.boundedTo(screen.size()));
  // Centring an odd difference in width rounds, so one pixel either way is accepted.
  EXPECT_LE(qAbs(first->geometry().center().x() - screen.center().x()), 1);
  const QRect moved(screen.x() + 30, screen.y() + 40, 700, 500);
  first->setGeometry(moved);
  // The geometry must really have been applied, or the comparison after reopening would test some
  // other frame.
  ASSERT_EQ(first->geometry(), moved);
  const QPointer<DebugLogWindow> closed(first);
  first->close();
  TestEnvironment::processEvents();
  // The first window has to be gone: while it exists, show() returns it and nothing is read back
  // from the setting.
  ASSERT_TRUE(closed.isNull());
  // Stored as x, y, width and height. On a screen whose free area starts at 0,0 this is
  // 30,40,700,500.
  EXPECT_EQ(Settings::debugLogWindowFrame.get(*defaults),
            QStringLiteral("%1,%2,700,500").arg(moved.x()).arg(moved.y()));
  DebugLogWindow* second = DebugLogWindow::show(mail.mail());
  EXPECT_EQ(second->geometry(), moved);
}

// Anything that does not parse to a real size falls back to the default size, centred: (1920 -
// 820) / 2 = 550 and (1080 - 620) / 2 = 230. A frame that sticks out is moved without resizing if
// it fits: the second screen ends at x 3200 and y 1024, giving 3200 - 400 = 2800 and 1024 - 300 =
// 724.
TEST(SavedWindowFrameTest, ARememberedFrameComesBackOntoAScreenThatExists) {
  const QList<QRect> screens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
  const QSize size(820, 620);
  struct Case {
    const char* what;
    QString stored;
    QRect expected;
  };
  const Case cases[] = {
      {"nothing stored: centred on the first screen", QString(), QRect(550, 230, 820, 620)},
      {"not a frame", QStringLiteral("12,x,400,300"), QRect(550, 230, 820, 620)},
      {"an empty size", QStringLiteral("10,10,0,300"), QRect(550, 230, 820, 620)},
      {"on the second screen: kept", QStringLiteral("2000,100,400,300"), QRect(2000, 100, 400, 300)},
      {"partly off its screen: pulled in", QStringLiteral("3000,900,400,300"),
       QRect(2800, 724, 400, 300)},
      {"larger than its screen: made to fit", QStringLiteral("1930,10,1500,1500"),
       QRect(1920, 0, 1280, 1024)},
      {"on a screen that is gone: its size, centred", QStringLiteral("9000,9000,400,300"),
       QRect(760, 390, 400, 300)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SavedWindowFrame::placed(SavedWindowFrame::parse(c.stored), screens, size), c.expected)
        << c.what;
  // The default size is cut down too: 820 by 620 does not fit on an 800 by 600 screen, so the
  // window fills it.
  EXPECT_EQ(SavedWindowFrame::placed(std::nullopt, {QRect(0, 0, 800, 600)}, size),
            QRect(0, 0, 800, 600));
}

// An entry is logged and capture disabled beforehand, so the checks show that opening the trace
// turns capture on by itself and begins with an empty log.
TEST_F(DebugToolsTest, SyncTraceSwitchesCaptureOnFilteredToSync) {
  DebugLogCapture& capture = DebugLogCapture::shared();
  capture.setEnabled(true);
  capture.startCapturing();
  TestEnvironment::processEvents();
  capture.log(DebugConfig::LogType::sync, QStringLiteral("before"));
  capture.setEnabled(false);
  DebugLogWindow::openSyncTrace(mail.mail());
  TestEnvironment::processEvents();
  EXPECT_TRUE(capture.isEnabled());
  EXPECT_TRUE(capture.isCapturing());
  EXPECT_EQ(capture.entryCount(), 0);
  EXPECT_EQ(capture.filterText(), QStringLiteral("SYNC-CONSOLE"));
  EXPECT_TRUE(capture.selectedCategories().contains(DebugConfig::LogType::sync));
  // The switch is also stored in the settings, not only set on the running capture.
  EXPECT_TRUE(Settings::debugLogCaptureEnabled.get(*defaults));
}

// The filter is set before mailing, and the attachment must match exportText() under that filter.
// The recipient has to be the last argument of xdg-email, after the options.
TEST_F(DebugToolsTest, MailedLogIsAPrivateFileOfTheFilteredText) {
  startRecording();
  DebugLogCapture& capture = DebugLogCapture::shared();
  capture.log(DebugConfig::LogType::general, QStringLiteral("kept line"));
  capture.log(DebugConfig::LogType::ui, QStringLiteral("other"));
  capture.setFilterText(QStringLiteral("kept"));
  DebugLogWindow* window = DebugLogWindow::show(mail.mail());
  ASSERT_TRUE(window->emailLogs());
  ASSERT_EQ(mail.calls.size(), 1);
  EXPECT_EQ(mail.calls[0].value(0), QStringLiteral("xdg-email"));
  EXPECT_TRUE(mail.calls[0].contains(QStringLiteral("Zelkora Debug Log")));
  EXPECT_EQ(mail.calls[0].last(), QStringLiteral("support@example.org"));
  const QString path = mail.attachment();
  EXPECT_TRUE(path.startsWith(TemporaryFileArea::folderPath(TemporaryFileArea::Purpose::mailAttachment)));
  EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("Zelkora_DebugLog_")));
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
  // Log lines can hold private text, so the file must be readable and writable by its owner and
  // closed to everyone else.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(file.readAll()), capture.exportText());
  QFile::remove(path);
}

TEST_F(DebugToolsTest, AttachmentThatCannotBeWrittenSendsNoMail) {
  startRecording();
  DebugLogCapture::shared().log(DebugConfig::LogType::general, QStringLiteral("a line"));
  // A file where the attachment folder belongs makes the area refuse the write.
  QDir().mkpath(TemporaryFileArea::rootPath());
  // Must be the folder the area uses for mail attachments; under another name the blocker would be
  // in nobody's way and the mail would go out.
  const QString folder = TemporaryFileArea::rootPath() + QStringLiteral("/MailAttachment");
  // Another test may have left a real folder here, and a file cannot be opened for writing over
  // it.
  QDir(folder).removeRecursively();
  QFile blocker(folder);
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  DebugLogWindow* window = DebugLogWindow::show(mail.mail());
  EXPECT_FALSE(window->emailLogs());
  ClickDebugWindow* clicks = ClickDebugWindow::show(mail.mail());
  EXPECT_FALSE(clicks->emailLogs());
  EXPECT_TRUE(mail.calls.isEmpty());
  // Left in place, the blocker would make mailing fail in later tests as well.
  QFile::remove(folder);
}

// A build without a support address has nobody to mail: neither window offers mail, and no
// draft without a recipient opens.
TEST_F(DebugToolsTest, WithoutASupportAddressNoWindowOffersOrComposesMail) {
  // The test only makes sense in a build without an address, so it stops here in one that has it.
  ASSERT_TRUE(SupportMail::supportAddress().isEmpty());
  EXPECT_TRUE(SupportMail::system().address.isEmpty());
  startRecording();
  DebugLogCapture::shared().log(DebugConfig::LogType::general, QStringLiteral("a line"));
  ClickDebugLogger::shared().log(QStringLiteral("clicked row 1"));
  // The round with an address comes first as a control: the same button that is hidden in the
  // second round is visible in this one.
  for (const QString& address : {QStringLiteral("support@example.org"), QString()}) {
    mail.address = address;
    DebugLogWindow* log = DebugLogWindow::show(mail.mail());
    ClickDebugWindow* clicks = ClickDebugWindow::show(mail.mail());
    TestEnvironment::processEvents();
    for (QWidget* window : {static_cast<QWidget*>(log), static_cast<QWidget*>(clicks)}) {
      // The button exists in both rounds and only its visibility changes, so it is looked up by
      // name and must be found even when hidden.
      auto* email = window->findChild<QPushButton*>(QStringLiteral("emailLogs"));
      ASSERT_NE(email, nullptr);
      EXPECT_EQ(email->isVisible(), !address.isEmpty()) << qPrintable(address);
    }
    EXPECT_EQ(log->emailLogs(), !address.isEmpty());
    EXPECT_EQ(clicks->emailLogs(), !address.isEmpty());
    for (const QStringList& call : mail.calls) QFile::remove(call.value(call.indexOf("--attach") + 1));
    // One mail from each window, or none at all.
    EXPECT_EQ(mail.calls.size(), address.isEmpty() ? 0 : 2);
    mail.calls.clear();
    // show() would return the windows still open, which hold the previous address, so they are
    // closed before the next round.
    log->close();
    clicks->close();
    TestEnvironment::processEvents();
  }
}

// Tracing lasts as long as the window is open. Calling show() again keeps the window but starts
// the trace afresh, so the row logged in between is gone.
TEST_F(DebugToolsTest, ClickDebugTracesWhileOpenWithAFreshHeader) {
  ClickDebugLogger& logger = ClickDebugLogger::shared();
  ClickDebugWindow* window = ClickDebugWindow::show(mail.mail());
  // It opens centred on the screen.
  const QRect screen = window->screen()->availableGeometry();
  EXPECT_LE((window->geometry().center() - screen.center()).manhattanLength(), 4)
      << window->geometry().x() << "," << window->geometry().y();
  EXPECT_TRUE(logger.isEnabled());
  EXPECT_TRUE(logger.logText().contains(QStringLiteral("Single-click action : copy")));
  logger.log(QStringLiteral("clicked row 3"));
  EXPECT_EQ(ClickDebugWindow::show(mail.mail()), window);
  EXPECT_FALSE(logger.logText().contains(QStringLiteral("clicked row 3")));
  ASSERT_TRUE(window->emailLogs());
  EXPECT_TRUE(mail.calls.last().contains(QStringLiteral("Zelkora Click Debug Log")));
  QFile::remove(mail.attachment());
  window->close();
  TestEnvironment::processEvents();
  EXPECT_FALSE(logger.isEnabled());
}

TEST_F(DebugToolsTest, ViewerCopiesTheWholeReportAndConfirmsForTwoSeconds) {
  // Long enough that a copy cut short would differ from the report.
  const QString report = QStringLiteral("Zelkora Bug Report\n") + QString(20000, QLatin1Char('x'));
  BugReportViewerWindow viewer(report);
  viewer.show();
  EXPECT_EQ(viewer.size(), QSize(800, 600));
  auto* copy = viewer.findChild<QPushButton*>(QStringLiteral("copyButton"));
  ASSERT_NE(copy, nullptr);
  MemoryClock clock;
  // Installed before the click, since the click starts the two seconds that the test then steps
  // through: still confirmed at 1999 ms, back to the idle text at 2000.
  Clock::setShared(&clock);
  const QString idle = copy->text();
  copy->click();
  EXPECT_EQ(QApplication::clipboard()->text(), report);
  EXPECT_NE(copy->text(), idle) << "it says copied";
  clock.advance(1999);
  EXPECT_NE(copy->text(), idle);
  clock.advance(1);
  EXPECT_EQ(copy->text(), idle);
  // The clock is local and is destroyed before the viewer, so it must not remain the shared one.
  Clock::setShared(nullptr);
}

// The save dialog and the file manager are replaced by functions. The first captures choice by
// reference, so changing that variable changes the answer to the next save.
TEST_F(DebugToolsTest, ViewerSavesWhereTheUserChoosesAndRevealsTheFile) {
  QTemporaryDir folder;
  QString suggested;
  QStringList revealed;
  BugReportViewerWindow::Services services;
  QString choice = folder.filePath(QStringLiteral("mine.txt"));
  services.chooseSavePath = [&](QWidget*, const QString& name) {
    suggested = name;
    return choice;
  };
  services.revealFile = [&](const QString& path) { revealed << path; };
  BugReportViewerWindow viewer(QStringLiteral("report text"), nullptr, services);
  ASSERT_TRUE(viewer.saveReportToFile());
  EXPECT_TRUE(suggested.startsWith(QStringLiteral("Zelkora_BugReport_")));
  EXPECT_EQ(revealed, QStringList{choice});
  QFile file(choice);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("report text"));
  // Qt reports the owner's rights a second time as those of the current user, so these four flags
  // together mean mode 0600.
  EXPECT_EQ(file.permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ReadUser | QFileDevice::WriteUser);

  // The folder does not exist, so writing fails after a path was chosen.
  choice = folder.filePath(QStringLiteral("missing/dir/x.txt"));
  EXPECT_FALSE(viewer.saveReportToFile());
  choice.clear();  // cancelled
  EXPECT_FALSE(viewer.saveReportToFile());
  // Neither the failed save nor the cancelled one may reveal a file; the one entry is from the
  // first save.
  EXPECT_EQ(revealed.size(), 1);
}

// Three chips of 40 with two gaps of 6 need exactly 132, so they share a row at that width and the
// third wraps at 131. The chip of 200 is wider than either and stands alone, and the chip of 10
// starts a new row after it.
TEST(DebugChipFlowLayoutTest, WrapsGreedilyAndGivesAWideChipItsOwnRow) {
  QWidget host;
  auto* layout = new DebugChipFlowLayout(&host, 6);
  for (int width : {40, 40, 40, 200, 10}) {
    // Adding a chip to the layout makes it a child of host, which deletes it, so the test does
    // not.
    auto* chip = new QWidget;
    chip->setFixedSize(width, 20);
    layout->addWidget(chip);
  }
  struct Case {
    int width;
    QList<QList<int>> rows;
  };
  for (const Case& c : {Case{132, {{0, 1, 2}, {3}, {4}}}, Case{131, {{0, 1}, {2}, {3}, {4}}},
                        Case{1000, {{0, 1, 2, 3, 4}}}, Case{50, {{0}, {1}, {2}, {3}, {4}}}})
    EXPECT_EQ(layout->computeRows(c.width), c.rows) << c.width;
  // The same 6 separates rows: three rows of 20 with two gaps make 72.
  EXPECT_EQ(layout->heightForWidth(132), 3 * 20 + 2 * 6);
}

}  // namespace
