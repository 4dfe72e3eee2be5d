// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSignalSpy>
#include <functional>

#include "Actions/ItemCommands.h"
#include "Actions/ItemCopyAction.h"
#include "Actions/PasteIntoPreviousApplication.h"
#include "Diagnostics/BugReportBuilder.h"
#include "Diagnostics/ClickDebugLogger.h"
#include "Diagnostics/DebugLogCapture.h"
#include "History/HistoryCopy.h"
#include "Support/DragPass.h"
#include "Support/CopyTestSupport.h"
#include "Support/Fakes/MemoryItemActionPrompts.h"
#include "Support/Fakes/MemoryKeystrokeSender.h"
#include "Support/Fakes/MemoryRevealGate.h"
#include "Support/Fakes/MemoryWindowSystem.h"
#include "Support/StandardOutputCapture.h"
#include "Ui/HistoryList/ItemDragData.h"

namespace {

ClipboardItem::Basics basics() {
  ClipboardItem::Basics b;
  b.sourceAppBundleIdentifier = QStringLiteral("org.gnome.TextEditor");
  return b;
}

}  // namespace

// A copied text, added to the history, copied back and traced, reaches none of the support
// logs: the debug log (and what Copy Logs exports from it), the click trace and standard output
// say its kind and length only, and the bug report built from them holds none of it. Nor do the
// names of copied files, copied back, dragged out and opened: a file is its kind and name length.
TEST_F(CopyTest, NoCopiedTextReachesTheSupportLogs) {
  const QString marker = QStringLiteral("ZK-LOG-MARKER-5d2b copied from a private chat");
  const QString link = QStringLiteral("https://example.org/zk-path-marker/x?zkquerykey=1#frag");
  StandardOutputCapture output;
  captureDebugLog();
  // The click trace is on for this test only.
  struct TraceOn {
    TraceOn() {
      ClickDebugLogger::shared().setEnabled(true);
      ClickDebugLogger::shared().clear();
    }
    ~TraceOn() {
      ClickDebugLogger::shared().setEnabled(false);
      ClickDebugLogger::shared().clear();
      TestEnvironment::processEvents();
    }
  } traceOn;
  TestEnvironment::processEvents();
  ClipboardManager& m = makeLoadedManager();
  const ClipboardItemPtr text = ClipboardItem::initWithText(basics(), marker);
  const ClipboardItemPtr address = ClipboardItem::initWithText(basics(), link);
  const QUrl plan = writeFile(QStringLiteral("zk-file-marker plan.pdf"), "%PDF-1.4\n");
  const QUrl photo = writeFile(QStringLiteral("zk-file-marker photo.png"),
                               encoded(sampleImage(4, 4), "PNG"));
  const ClipboardItemPtr file = ClipboardItem::initWithFile(basics(), plan);
  const ClipboardItemPtr files = ClipboardItem::initWithFiles(basics(), {plan, photo});
  m.addClipboardItem(text);
  m.addClipboardItem(address);
  m.addClipboardItem(file);
  m.addClipboardItem(files);
  settle();
  EXPECT_TRUE(m.copyBack().copyItemToPasteboard(text));
  EXPECT_TRUE(m.copyBack().copyItemToPasteboard(address));
  EXPECT_TRUE(m.copyBack().copyItemToPasteboard(file));
  EXPECT_TRUE(m.copyBack().copyItemToPasteboard(files));
  settle();
  // Dragged out of the list, and opened as the list's Open does.
  for (const ClipboardItemPtr& dragged : {text, file, files})
    EXPECT_NE(ItemDragData::mimeData(testDragPass(), *dragged), nullptr);
  MemoryWindowSystem windows;
  MemoryKeystrokeSender keys;
  MemoryItemActionPrompts prompts;
  MemoryRevealGate gate;
  PasteIntoPreviousApplication paste(m.copyBack(), m.paste(), prompts, windows, keys, nullptr);
  ItemCopyAction copyAction(m, m.copyBack(), m.paste(), paste);
  ItemCommands commands(m, m.copyBack(), copyAction, prompts, gate, nullptr);
  commands.openItem(file);
  commands.openItem(files);
  settle();
  EXPECT_EQ(prompts.openedUrls, (QList<QUrl>{plan, plan, photo}));
  // And saved under a name the user typed.
  const QString saved = TestEnvironment::home() + QStringLiteral("/zk-file-marker saved.pdf");
  prompts.savePanelAnswer = std::optional<QString>(saved);
  QSignalSpy finished(&commands, &ItemCommands::saveFinished);
  commands.saveAsFile(files);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !finished.isEmpty(); }));
  EXPECT_TRUE(QFileInfo::exists(saved));
  TestEnvironment::processEvents();
  const QString debugLog = [] {
    QString all;
    for (const DebugLogEntry& entry : DebugLogCapture::shared().entries()) all += entry.message + u'\n';
    return all;
  }();
  ASSERT_FALSE(debugLog.isEmpty()) << "the debug log recorded";
  ASSERT_FALSE(ClickDebugLogger::shared().logText().isEmpty()) << "the click trace recorded";
  BugReportBuilder::Sources sources;
  sources.journal = [&](const QDateTime&, int) {
    return (debugLog + QString::fromUtf8(output.text())).split(u'\n');
  };
  sources.syncDiagnostics = [](std::function<void(const QString&)> done) { done(QString()); };
  QString report;
  BugReportBuilder::build(sources, [&report](const QString& built) { report = built; });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !report.isEmpty(); }));
  const QString out = QString::fromUtf8(output.text());
  output.restore();
  const QList<std::pair<const char*, QString>> sinks = {
      {"debug log", debugLog},
      {"Copy Logs", DebugLogCapture::shared().exportText()},
      {"click trace", ClickDebugLogger::shared().logText()},
      {"standard output", out},
      {"bug report", report}};
  for (const auto& [name, text] : sinks)
    for (const char* needle :
         {"ZK-LOG-MARKER", "private chat", "zk-path-marker", "zkquerykey", "zk-file-marker"})
      EXPECT_FALSE(text.contains(QLatin1String(needle))) << name << " holds " << needle << "\n"
                                                        << text.toStdString();
  EXPECT_TRUE(debugLog.contains(QStringLiteral("[text, %1 characters]").arg(marker.size())))
      << debugLog.toStdString();
  // The drag and open lines are there, saying kinds and counts.
  EXPECT_TRUE(debugLog.contains(QStringLiteral("files=[2 files: pdf, png]"))) << debugLog.toStdString();
  EXPECT_TRUE(debugLog.contains(QStringLiteral("fileURL=[pdf file, 23 characters]")))
      << debugLog.toStdString();
  EXPECT_TRUE(debugLog.contains(QStringLiteral("[SaveAsFile] Copied file to: [pdf file, 24 characters]")))
      << debugLog.toStdString();
}
