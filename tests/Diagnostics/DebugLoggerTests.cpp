// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryFile>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "Diagnostics/DebugLogger.h"

using Level = DebugLogger::LogLevel;

namespace {

// Collects the lines written while it lives.
class RecordingSink {
 public:
  // The initializer list reads the levels before the body widens them, so the destructor can put
  // the earlier set back.
  RecordingSink() : levelsBefore(DebugLogger::enabledLevels()) {
    // The lambda holds a pointer to this object, so the object must stay at its address until the
    // destructor installs an empty sink.
    DebugLogger::setSink([this](const DebugLogger::Record& record) { records.push_back(record); });
    DebugLogger::setEnabledLevels(
        {Level::debug, Level::info, Level::warning, Level::error, Level::trace});
  }
  // Levels go back to what they were, but tracing is simply switched off, so a test may turn it on
  // and leave it on.
  ~RecordingSink() {
    DebugLogger::setSink({});
    DebugLogger::setEnabledLevels(levelsBefore);
    DebugLogger::setTracingEnabled(false);
  }
  QSet<Level> levelsBefore;
  QStringList texts() const {
    QStringList result;
    for (const auto& record : records) result.append(record.text);
    return result;
  }
  std::vector<DebugLogger::Record> records;
};

// Captures what is written to file descriptor 2 while `work` runs.
QByteArray captureStderr(const std::function<void()>& work) {
  QTemporaryFile file;
  EXPECT_TRUE(file.open());
  // Text already buffered must reach the real stderr before descriptor 2 is pointed at the file,
  // or it would show up in the captured bytes.
  std::fflush(stderr);
  // Keeps a second descriptor on the real stderr, which is the only way back once `dup2` has
  // replaced descriptor 2.
  const int saved = ::dup(2);
  ::dup2(file.handle(), 2);
  work();
  // Flushed while descriptor 2 still means the file; later, whatever `work` left in the buffer
  // would go to the real stderr and be missing from the result.
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  // Descriptor 2 shared its file offset with the temporary file's handle, which now stands after
  // the written text. Opening the file anew by name reads from the start.
  QFile reader(file.fileName());
  EXPECT_TRUE(reader.open(QIODevice::ReadOnly));
  return reader.readAll();
}

}  // namespace

TEST(DebugLogger, LevelsHaveExactRawValuesAndPriorities) {
  struct Case {
    Level level;
    const char* raw;
    int priority;
  };
  // The priority alone does not identify a level: warning and error share 3, debug and trace share
  // 7. The raw text tells them apart.
  const Case cases[] = {
      {Level::debug, "🐛 DEBUG", 7},          {Level::info, "ℹ️ INFO", 6},
      {Level::warning, "⚠️ WARNING", 3}, {Level::error, "🔥 ERROR", 3},
      {Level::trace, "🔍 TRACE", 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DebugLogger::rawValue(c.level), QString::fromUtf8(c.raw));
    EXPECT_EQ(DebugLogger::priority(c.level), c.priority) << c.raw;
  }
  // U+FE0F is an invisible variation selector that asks for the emoji form. This checks the
  // literal in the test itself, since an editor could drop the character without a visible change.
  EXPECT_TRUE(QString::fromUtf8("ℹ️ INFO").contains(QChar(0xFE0F)));
}

TEST(DebugLogger, WritesTagCallSiteAndMessage) {
  RecordingSink sink;
  // File, function and line are given by hand so the whole text can be compared. The folder is cut
  // from the path, while the function text is kept as passed, with or without parentheses.
  DebugLogger::log(QStringLiteral("window shown"), Level::info, DebugLogger::autoHide(),
                   QStringLiteral("/src/Windows/AutoHide.cpp"), QStringLiteral("show()"), 42);
  DebugLogger::log(QStringLiteral("no folder"), Level::warning, DebugLogger::paste(),
                   QStringLiteral("Paste.cpp"), QStringLiteral("paste"), 7);
  // Fatal on purpose: the lines below index both records.
  ASSERT_EQ(sink.records.size(), 2u);
  EXPECT_EQ(sink.texts(),
            (QStringList{
                QString::fromUtf8("ℹ️ INFO [AutoHide.cpp:42 show()] window shown"),
                QString::fromUtf8("⚠️ WARNING [Paste.cpp:7 paste] no folder"),
            }));
  EXPECT_EQ(sink.records[0].category, QStringLiteral("AutoHide"));
  EXPECT_EQ(sink.records[0].priority, 6);
  EXPECT_EQ(sink.records[1].category, QStringLiteral("Paste"));
  EXPECT_EQ(sink.records[1].priority, 3) << "a warning goes out as an error";
  EXPECT_EQ(sink.records[0].subsystem, QStringLiteral("com.example.Zelkora"))
      << "the tests have no application identifier";
}

TEST(DebugLogger, CategoryOperationsTakeTheCallersSite) {
  RecordingSink sink;
  // Holds the line number of the `logPaste` call, so that call must stay on the very next line;
  // anything put between them breaks the expected prefix.
  const int line = __LINE__ + 1;
  DebugLogger::logPaste(QStringLiteral("frame"), Level::error);
  DebugLogger::logGeneral(QStringLiteral("plain"));
  ASSERT_EQ(sink.records.size(), 2u);
  EXPECT_EQ(sink.records[0].category, QStringLiteral("Paste"));
  // Only the start and the end of the text are compared, because the function name between them
  // comes from the code the TEST macro generates.
  EXPECT_TRUE(sink.records[0].text.startsWith(
      QString::fromUtf8("🔥 ERROR [DebugLoggerTests.cpp:%1 ").arg(line)))
      << sink.records[0].text.toStdString();
  EXPECT_TRUE(sink.records[0].text.endsWith(QStringLiteral("] frame")));
  // No level was passed to `logGeneral`, so this also pins debug as its default.
  EXPECT_TRUE(sink.records[1].text.startsWith(QString::fromUtf8("🐛 DEBUG [")));
  EXPECT_EQ(sink.records[1].category, QStringLiteral("General"));
}

TEST(DebugLogger, HandlesCarryTheirCategoryTexts) {
  const std::vector<std::pair<const DebugLogger::Handle*, const char*>> handles = {
      {&DebugLogger::general(), "General"},
      {&DebugLogger::network(), "Network"},
      {&DebugLogger::ui(), "UI"},
      {&DebugLogger::store(), "Store"},
      {&DebugLogger::review(), "Review"},
      {&DebugLogger::paste(), "Paste"},
      {&DebugLogger::copyStackWindow(), "CopyStackWindow"},
      {&DebugLogger::autoHide(), "AutoHide"},
  };
  for (const auto& [handle, text] : handles)
    EXPECT_EQ(handle->category(), QString::fromLatin1(text));
  // Equal addresses show that each call returns the same object, not an equal one.
  EXPECT_EQ(&DebugLogger::general(), &DebugLogger::general()) << "made once";
}

TEST(DebugLogger, EnabledLevelsGateLinesButNotTraces) {
  RecordingSink sink;
  DebugLogger::setEnabledLevels({Level::error});
  DebugLogger::logGeneral(QStringLiteral("dropped"), Level::debug);
  DebugLogger::logGeneral(QStringLiteral("kept"), Level::error);
  EXPECT_EQ(sink.records.size(), 1u);

  // An empty set lets no level through, not even error; it does not mean "no filter".
  DebugLogger::setEnabledLevels({});
  EXPECT_TRUE(DebugLogger::enabledLevels().isEmpty());
  DebugLogger::logGeneral(QStringLiteral("dropped"), Level::error);
  DebugLogger::entering(QStringLiteral("run()"), QStringLiteral("a/b/Job.cpp"), 3);
  EXPECT_EQ(sink.records.size(), 1u) << "tracing is off";

  // The level set is still empty here, so the two traces, which take the count from 1 to 3, depend
  // on the tracing switch alone.
  DebugLogger::setTracingEnabled(true);
  DebugLogger::entering(QStringLiteral("run()"), QStringLiteral("a/b/Job.cpp"), 3);
  DebugLogger::exiting(QStringLiteral("run()"), QStringLiteral("a/b/Job.cpp"), 9);
  ASSERT_EQ(sink.records.size(), 3u);
  EXPECT_EQ(sink.records[1].text, QString::fromUtf8("🔍 TRACE [Job.cpp:3 run()] Entering function"));
  EXPECT_EQ(sink.records[2].text, QString::fromUtf8("🔍 TRACE [Job.cpp:9 run()] Exiting function"));
  EXPECT_EQ(sink.records[2].category, QStringLiteral("General"));
  EXPECT_EQ(sink.records[2].priority, 7);
}

TEST(DebugLogger, TraceWrapsBodyAndPassesFailuresOn) {
  RecordingSink sink;
  DebugLogger::setTracingEnabled(true);
  EXPECT_EQ(DebugLogger::trace([] { return 41 + 1; }), 42);
  ASSERT_EQ(sink.records.size(), 2u);
  EXPECT_TRUE(sink.records[0].text.endsWith(QStringLiteral("] Entering function")));
  EXPECT_TRUE(sink.records[1].text.endsWith(QStringLiteral("] Exiting function")));

  sink.records.clear();
  // The lambda names its return type because a body that only throws would otherwise deduce void.
  // Two records afterwards mean the exit line is written even when the body fails, and the
  // exception still reaches the caller.
  EXPECT_THROW(DebugLogger::trace([]() -> int { throw std::runtime_error("boom"); }),
               std::runtime_error);
  ASSERT_EQ(sink.records.size(), 2u);
  EXPECT_TRUE(sink.records[1].text.endsWith(QStringLiteral("] Exiting function")));

  DebugLogger::setTracingEnabled(false);
  sink.records.clear();
  // With tracing off the body still runs and its value comes back; just the two lines are left
  // out.
  EXPECT_EQ(DebugLogger::trace([] { return 1; }), 1);
  EXPECT_TRUE(sink.records.empty());
}

TEST(DebugLogger, FileAndFunctionNames) {
  EXPECT_EQ(DebugLogger::fileName(QStringLiteral("/a/b/c.cpp")), QStringLiteral("c.cpp"));
  EXPECT_EQ(DebugLogger::fileName(QStringLiteral("c.cpp")), QStringLiteral("c.cpp"));
  // Nothing follows the last slash, so the name is empty rather than "dir".
  EXPECT_EQ(DebugLogger::fileName(QStringLiteral("dir/")), QString());
  EXPECT_EQ(DebugLogger::functionName("void Foo::bar(int)"), QStringLiteral("Foo::bar"));
  // The blank inside `<A, B>` is the hard part: cutting at the last blank before the parameter
  // list would give "B>::baz".
  EXPECT_EQ(DebugLogger::functionName("static QList<int> Foo<A, B>::baz(const X&) const"),
            QStringLiteral("Foo<A, B>::baz"));
  EXPECT_EQ(DebugLogger::functionName("main"), QStringLiteral("main"));
}

TEST(DebugLogger, StderrFallbackWritesTheLine) {
  qputenv("ZELKORA_LOG_STDERR", "1");
  const QSet<Level> before = DebugLogger::enabledLevels();
  // No RecordingSink here, since its sink would receive the line.
  DebugLogger::setEnabledLevels({Level::debug});
  const QByteArray out = captureStderr([] {
    DebugLogger::log(QStringLiteral("to stderr"), Level::debug, DebugLogger::general(),
                     QStringLiteral("/x/Hotkeys.cpp"), QStringLiteral("registerAll"), 12);
  });
  qunsetenv("ZELKORA_LOG_STDERR");
  DebugLogger::setEnabledLevels(before);
  EXPECT_EQ(out, QByteArray("🐛 DEBUG [Hotkeys.cpp:12 registerAll] to stderr\n"));
}

TEST(DebugLogger, FallsBackToStderrWithoutAJournal) {
  // With a journal socket present the line need not come to stderr, so the test has nothing to
  // check.
  if (QFile::exists(QStringLiteral("/run/systemd/journal/socket")))
    GTEST_SKIP() << "a journal runs here";
  const QByteArray out = captureStderr([] {
    DebugLogger::log(QStringLiteral("no journal"), Level::error, DebugLogger::network(),
                     QStringLiteral("Net.cpp"), QStringLiteral("fetch"), 5);
  });
  EXPECT_EQ(out, QByteArray("🔥 ERROR [Net.cpp:5 fetch] no journal\n"));
}
