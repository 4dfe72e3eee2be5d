// SPDX-License-Identifier: GPL-3.0-or-later
// The console is quiet by default: debug lines of every category, sync lines and journal info
// lines come through only while the user's debug logging is on; warnings always do.
#include <gtest/gtest.h>

#include <QList>
#include <QLoggingCategory>
#include <QString>

#include "Diagnostics/DebugLog.h"
#include "Diagnostics/DebugLogger.h"
#include "Support/TestEnvironment.h"

namespace {

struct Message {
  QtMsgType type;
  QString category;
  QString text;
};

QList<Message>& received() {
  static QList<Message> messages;
  return messages;
}

// Collects the messages of the program's categories while it lives.
class QtMessages {
 public:
  QtMessages() {
    received().clear();
    previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
          const QString category = QString::fromLatin1(context.category);
          if (category.startsWith(QLatin1String("zelkora.")))
            received().append({type, category, text});
        });
    DebugLogger::setSink(
        [this](const DebugLogger::Record& record) { journal.append(record.text); });
  }
  ~QtMessages() {
    qInstallMessageHandler(previous);
    DebugLogger::setSink({});
    DebugLogCapture::resetShared();
    TestEnvironment::showProgramLogLines();
  }
  QStringList journal;

 private:
  QtMessageHandler previous = nullptr;
};

void writeOneOfEach() {
  DebugLog::console(QStringLiteral("console line"));
  DebugLog::syncConsole(QStringLiteral("sync line"), DebugConfig::LogType::store);
  DebugLog::system(QStringLiteral("journal line"));
  DebugLogger::logNetwork(QStringLiteral("journal debug line"));
  DebugLog::warning(DebugConfig::LogType::window, QStringLiteral("the window is lost"));
  DebugLogger::logNetwork(QStringLiteral("journal warning"), DebugLogger::LogLevel::warning);
}

}  // namespace

TEST(DebugLog, OnlyWarningsComeThroughUntilDebugLoggingIsTurnedOn) {
  QtMessages messages;
  // As the program starts: no rules of the tests' own.
  QLoggingCategory::setFilterRules(QString());
  DebugLog::followDebugSetting();
  ASSERT_FALSE(DebugLogCapture::shared().isEnabled());

  writeOneOfEach();
  ASSERT_EQ(received().size(), 1);
  EXPECT_EQ(received()[0].type, QtWarningMsg);
  EXPECT_EQ(received()[0].category, QStringLiteral("zelkora.window"));
  EXPECT_EQ(received()[0].text, QStringLiteral("the window is lost"));
  ASSERT_EQ(messages.journal.size(), 1);
  EXPECT_TRUE(messages.journal[0].endsWith(QStringLiteral("journal warning")));

  // Turned on in Settings: every line, each in its own category.
  DebugLogCapture::shared().setEnabled(true);
  received().clear();
  messages.journal.clear();
  writeOneOfEach();
  QStringList seen;
  for (const Message& message : received())
    seen << message.category + QLatin1Char(' ') + message.text;
  EXPECT_EQ(seen, (QStringList{QStringLiteral("zelkora.general console line"),
                               QStringLiteral("zelkora.store [SYNC-CONSOLE] sync line"),
                               QStringLiteral("zelkora.window the window is lost")}));
  EXPECT_EQ(messages.journal.size(), 3);

  // And off again.
  DebugLogCapture::shared().setEnabled(false);
  received().clear();
  messages.journal.clear();
  writeOneOfEach();
  EXPECT_EQ(received().size(), 1);
  EXPECT_EQ(messages.journal.size(), 1);
}

TEST(DebugLog, ConsoleLinesCarryNoAddress) {
  QtMessages messages;
  QLoggingCategory::setFilterRules(QStringLiteral("zelkora.*.debug=true"));
  DebugLog::console(QStringLiteral("fetching https://example.org/private?q=1 now"));
  DebugLog::warning(DebugConfig::LogType::general, QStringLiteral("no page at www.example.org"));
  ASSERT_EQ(received().size(), 2);
  EXPECT_EQ(received()[0].text, QStringLiteral("fetching a link (31 characters) now"));
  EXPECT_EQ(received()[1].text, QStringLiteral("no page at a link (15 characters)"));
}

// The messages of Qt's own categories and of none (QFile's, an image reader's, the clipboard's)
// go on to the next handler without the paths and quoted texts they may carry; the program's
// own categories are left to their lines' writers.
TEST(DebugLog, QtsOwnMessagesCarryNoPathOrQuotedText) {
  static QStringList seen;
  seen.clear();
  const QtMessageHandler before =
      qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
        seen << QString::fromLatin1(context.category ? context.category : "") + QLatin1Char(' ') +
                    text;
      });
  DebugLog::filterQtMessages();
  const QLoggingCategory imageio("qt.gui.imageio");
  qCWarning(imageio, "QImageReader: cannot read '%s'", "/home/ann/zkmark.png");
  qWarning("QFile::remove: /home/ann/zkmark.txt is gone");
  qInfo("QXcbClipboard: no owner for \"text/x-zkmark\"");
  qInstallMessageHandler(before);
  EXPECT_EQ(
      seen,
      (QStringList{
          QStringLiteral("qt.gui.imageio QImageReader: cannot read [quoted text, 20 characters]"),
          QStringLiteral("default QFile::remove: [path, 28 characters]"),
          QStringLiteral("default QXcbClipboard: no owner for [quoted text, 13 characters]")}));
}
