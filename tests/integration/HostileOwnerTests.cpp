#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "Base/SqliteDatabase.h"
#include "Base/SqliteStatement.h"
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
  };
  const Case cases[] = {
      {{"endless"}, "an incremental transfer that never ends"},
      {{"drip"}, "an incremental transfer of one byte every 400 ms"},
      {{"targets", "40000"}, "a list of 40,000 targets"},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QProcess* owner = startOwner(hostile, c.arguments);
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return owner->canReadLine(); }, 10000));
    // Long enough for an unbounded read to take gigabytes, or to freeze the program for good.
    QTest::qWait(1500);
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
