// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "Base/SqliteDatabase.h"
#include "Base/SqliteStatement.h"
#include "Support/LocalHttpServer.h"
#include "Support/ProgramSession.h"
#include "Support/TestEnvironment.h"

namespace {

QString toolPath(const QString& name) {
  return QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).dir().filePath(name);
}

// The program itself, in a home of its own, against clipboard owners that misbehave.
class HostileOwnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X server";
    if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
      GTEST_SKIP() << "needs xclip";
    ASSERT_TRUE(home.isValid());
    ProgramSession::markWelcomeSeen(home.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.path());
    environment.insert("XDG_CONFIG_HOME", home.filePath(".config"));
    environment.insert("XDG_DATA_HOME", home.filePath(".local/share"));
    environment.insert("XDG_CACHE_HOME", home.filePath(".cache"));
    environment.insert("QT_QPA_PLATFORM", "xcb");
    // No session bus: the content key then comes from a key file at once, so the start does not
    // wait on a keyring, which is not what these tests are about.
    environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + home.filePath("no-bus"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.setStandardOutputFile(home.filePath("program.log"));
    program.start(QStringLiteral(ZELKORA_PROGRAM_PATH), {});
    ASSERT_TRUE(program.waitForStarted(5000));
  }

  void TearDown() override {
    for (auto& process : owners) {
      process->kill();
      process->waitForFinished(2000);
    }
    if (program.state() != QProcess::NotRunning) {
      program.kill();
      program.waitForFinished(5000);
    }
    if (HasFailure()) {
      QFile log(home.filePath("program.log"));
      if (log.open(QIODevice::ReadOnly))
        std::fprintf(stderr, "--- program output (tail)\n%s\n",
                     log.readAll().right(4000).constData());
    }
  }

  // The texts of the stored items.
  QStringList storedTexts() {
    SqliteDatabase db;
    if (!db.open(home.filePath(".local/share/Zelkora/ClipboardModel.sqlite"), false)) return {};
    SqliteStatement query =
        db.prepare(QStringLiteral("SELECT content FROM ClipboardItem WHERE content IS NOT NULL"));
    QStringList texts;
    while (query.isValid() && query.step() == SqliteStatement::StepResult::Row)
      texts.append(query.text(0));
    return texts;
  }

  QProcess* startOwner(const QString& program, const QStringList& arguments,
                       const QByteArray& input = {}) {
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(program, arguments);
    EXPECT_TRUE(process->waitForStarted(5000));
    if (!input.isNull()) {
      process->write(input);
      process->closeWriteChannel();
    }
    owners.push_back(std::move(process));
    return owners.back().get();
  }

  // Copies `text` with xclip; the time until the program stored it, or -1.
  qint64 copyAndWaitUntilStored(const QString& text, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    startOwner("xclip", {"-quiet", "-selection", "clipboard", "-i"}, text.toUtf8());
    if (!TestEnvironment::waitUntil([&] { return storedTexts().contains(text); }, timeoutMs))
      return -1;
    return timer.elapsed();
  }

  // The lines of the program's log that say a copy was not recorded.
  int droppedCopyLines() {
    QFile log(home.filePath("program.log"));
    if (!log.open(QIODevice::ReadOnly)) return 0;
    return int(log.readAll().count("A copy was not recorded: "));
  }

  // The most memory the program has held so far, in MiB.
  qint64 peakResidentMiB() {
    QFile status(QStringLiteral("/proc/%1/status").arg(program.processId()));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
      if (line.startsWith("VmHWM:"))
        return line.mid(6).trimmed().split(' ').value(0).toLongLong() / 1024;
    return -1;
  }

  QTemporaryDir home;
  QProcess program;
  std::vector<std::unique_ptr<QProcess>> owners;
};

}  // namespace

// xclip sends a large copy in pieces (INCR, from about 1 MB here), one transfer at a time: it
// takes any property deleted on the requestor's window as the request for its next piece, drops
// every request that comes while a transfer runs, and waits for good on a transfer left unread.
// The copy is stored (cut at the text limit) and xclip still answers a paste afterwards.
TEST_F(HostileOwnerTest, LargeCopiesFromXclipAreStoredAndXclipStillAnswers) {
  bool capturing = false;
  for (int attempt = 1; attempt <= 30 && !capturing; ++attempt)
    capturing = copyAndWaitUntilStored(QStringLiteral("first copy %1").arg(attempt), 500) >= 0;
  ASSERT_TRUE(capturing) << "the program recorded nothing";

  constexpr qsizetype kTextLimit = 200000;
  for (const qsizetype size : {qsizetype(1024 * 1024 + 7), qsizetype(10 * 1024 * 1024)}) {
    SCOPED_TRACE(size);
    QByteArray text;
    text.reserve(size);
    for (int line = 0; text.size() < size; ++line)
      text.append(QStringLiteral("copy of %1 bytes, line %2\n").arg(size).arg(line).toUtf8());
    text.truncate(size);
    startOwner("xclip", {"-quiet", "-selection", "clipboard", "-i"}, text);
    const QString head = QString::fromUtf8(text.left(kTextLimit - 1));
    QString stored;
    EXPECT_TRUE(TestEnvironment::waitUntil(
        [&] {
          for (const QString& content : storedTexts())
            if (content.startsWith(head)) stored = content;
          return !stored.isEmpty();
        },
        15000))
        << "the copy was not stored";
    // Whole up to the text limit, where a longer text ends in "…".
    EXPECT_EQ(stored.size(), kTextLimit + 1);
    EXPECT_TRUE(stored.endsWith(QChar(0x2026)));

    // A paste from xclip gets the whole copy.
    QProcess paste;
    paste.start("xclip", {"-o", "-selection", "clipboard"});
    ASSERT_TRUE(paste.waitForStarted(5000));
    QByteArray pasted;
    EXPECT_TRUE(TestEnvironment::waitForProcess(paste, 15000, &pasted)) << "xclip gave no paste";
    EXPECT_EQ(pasted.size(), text.size());
    EXPECT_TRUE(pasted == text);
  }
  QFile log(home.filePath("program.log"));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_FALSE(log.readAll().contains("stopped answering"));
}

namespace {

quint32 crc32(const QByteArray& bytes) {
  quint32 crc = 0xFFFFFFFFu;
  for (const char byte : bytes) {
    crc ^= quint8(byte);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

QByteArray bigEndian(quint32 value) {
  const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
  return QByteArray(bytes, 4);
}

QByteArray pngChunk(const QByteArray& kind, const QByteArray& data) {
  return bigEndian(quint32(data.size())) + kind + data + bigEndian(crc32(kind + data));
}

// A small PNG file whose header says 30000 x 30000 pixels (3.6 GB decoded): the image reader
// refuses it for its allocation limit before reading a row.
QByteArray pngBomb() {
  const QByteArray header = bigEndian(30000) + bigEndian(30000) + QByteArray("\x08\x02\x00\x00\x00", 5);
  QByteArray rows = qCompress(QByteArray(4096, '\0'));
  rows.remove(0, 4);  // qCompress's length prefix; the rest is a zlib stream
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", rows) +
         pngChunk("IEND", {});
}

}  // namespace

// An image the image reader refuses (more than its allocation limit when decoded) records
// nothing, and the log says why, without any of the copy's content.
TEST_F(HostileOwnerTest, AnImageTooLargeToDecodeIsDroppedWithAReason) {
  bool capturing = false;
  for (int attempt = 1; attempt <= 30 && !capturing; ++attempt)
    capturing = copyAndWaitUntilStored(QStringLiteral("first copy %1").arg(attempt), 500) >= 0;
  ASSERT_TRUE(capturing) << "the program recorded nothing";
  const QByteArray bomb = pngBomb();
  ASSERT_TRUE(QImage::fromData(bomb).isNull());
  startOwner("xclip", {"-quiet", "-selection", "clipboard", "-t", "image/png", "-i"}, bomb);
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return droppedCopyLines() > 0; }, 8000));
  QFile log(home.filePath("program.log"));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QByteArray text = log.readAll();
  EXPECT_TRUE(text.contains("is 30000 x 30000 pixels, more than the")) << text.right(2000).constData();
  // A later copy is recorded as ever.
  EXPECT_GE(copyAndWaitUntilStored(QStringLiteral("after the image"), 5000), 0);
}

// A copied link to a service on this computer is never requested by the link preview: copying
// it must not trigger what it names.
TEST_F(HostileOwnerTest, ACopiedLinkToThisComputerIsNeverFetched) {
  LocalHttpServer server;
  ASSERT_TRUE(server.start());
  server.html("/admin/delete-all", "<head><title>Everything deleted</title></head>");
  bool capturing = false;
  for (int attempt = 1; attempt <= 30 && !capturing; ++attempt)
    capturing = copyAndWaitUntilStored(QStringLiteral("first copy %1").arg(attempt), 500) >= 0;
  ASSERT_TRUE(capturing) << "the program recorded nothing";
  const QString link = server.url(QStringLiteral("/admin/delete-all?confirm=yes"));
  EXPECT_GE(copyAndWaitUntilStored(link, 5000), 0);
  // Link previews start within a second or two of the copy.
  TestEnvironment::waitUntil([&] { return !server.requests().isEmpty(); }, 8000);
  EXPECT_EQ(server.requests().size(), 0) << "the link was requested";
}

TEST_F(HostileOwnerTest, NoOwnerHoldsTheProgramOrItsMemoryAndTermEndsItAtOnce) {
  const QString hostile = toolPath("clipboard_hostile_owner");
  ASSERT_TRUE(QFileInfo::exists(hostile)) << "build clipboard_hostile_owner first";
  // Capture runs once a first copy is stored (what is copied before it starts is not taken).
  bool capturing = false;
  for (int attempt = 1; attempt <= 30 && !capturing; ++attempt)
    capturing = copyAndWaitUntilStored(QStringLiteral("first copy %1").arg(attempt), 500) >= 0;
  ASSERT_TRUE(capturing) << "the program recorded nothing";

  struct Case {
    QStringList arguments;
    const char* what;
    // Recorded nothing, and says so in the log.
    bool dropped;
  };
  const Case cases[] = {
      {{"endless"}, "an incremental transfer that never ends", true},
      {{"drip"}, "an incremental transfer of one byte every 400 ms", true},
      {{"targets", "40000"}, "a list of 40,000 targets", false},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int dropsBefore = droppedCopyLines();
    QProcess* owner = startOwner(hostile, c.arguments);
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return owner->canReadLine(); }, 10000));
    // Long enough for an unbounded read to take gigabytes, or to freeze the program for good.
    QTest::qWait(1500);
    // A change's reading ends after five seconds whatever its owner does.
    if (c.dropped) {
      EXPECT_TRUE(
          TestEnvironment::waitUntil([&] { return droppedCopyLines() > dropsBefore; }, 8000))
          << "the copy was dropped without a word";
    }
    const QString text = QStringLiteral("copied after hostile owner %1").arg(++index);
    const qint64 stored = copyAndWaitUntilStored(text, 5000);
    EXPECT_GE(stored, 0) << "a later copy was not recorded";
    // One poll (0.5 s) and a second.
    EXPECT_LE(stored, 1500);
    std::printf("%s: later copy stored after %lld ms\n", c.what, static_cast<long long>(stored));
  }

  // While an owner drips into a read, the program ends at once on SIGTERM.
  QProcess* owner = startOwner(hostile, {"drip"});
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return owner->canReadLine(); }, 10000));
  // meanwhile: the owner drips into the read
  QTest::qWait(1000);
  const qint64 peak = peakResidentMiB();
  std::printf("peak resident memory %lld MiB\n", static_cast<long long>(peak));
  // The program itself takes about 60 MiB; a change is read up to 50 MB a type.
  EXPECT_GT(peak, 0);
  EXPECT_LT(peak, 300);
  QElapsedTimer timer;
  timer.start();
  ::kill(pid_t(program.processId()), SIGTERM);
  EXPECT_TRUE(program.waitForFinished(1000)) << "still running 1 s after SIGTERM";
  std::printf("ended %lld ms after SIGTERM\n", static_cast<long long>(timer.elapsed()));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
}
