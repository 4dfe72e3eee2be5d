// SPDX-License-Identifier: GPL-3.0-or-later
// The real program started as a user starts it, in a D-Bus session of its own: with its cloud
// database password in a real gnome-keyring, and with a Secret Service that does not answer.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUuid>
#include <csignal>
#include <memory>

#include <unistd.h>

#include "Base/SqliteDatabase.h"
#include "Support/ProgramSession.h"
#include "Support/TestEnvironment.h"

namespace {

QString toolPath(const QString& name) {
  return QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).dir().filePath(name);
}

bool haveTools(const QStringList& tools, QString* missing) {
  for (const QString& tool : tools) {
    if (QStandardPaths::findExecutable(tool).isEmpty()) {
      *missing = tool;
      return false;
    }
  }
  return true;
}

QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A home of its own (folders, settings) for one process of the program.
class ProgramHome {
 public:
  explicit ProgramHome(const QString& name) {
    m_path = QDir(TestEnvironment::home())
                 .filePath(name + QLatin1Char('-') +
                           QUuid::createUuid().toString(QUuid::WithoutBraces).left(8));
    for (const char* folder : {"/.config/Zelkora", "/.local/share", "/.cache", "/runtime"})
      QDir().mkpath(m_path + QLatin1String(folder));
    QFile::setPermissions(m_path + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }

  QString path() const { return m_path; }
  QString productFolder() const { return m_path + QStringLiteral("/.local/share/Zelkora"); }
  QString storePath() const { return productFolder() + QStringLiteral("/ClipboardModel.sqlite"); }

  void writeSettings(const QJsonObject& settings) const {
    QFile file(m_path + QStringLiteral("/.config/Zelkora/defaults.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(settings).toJson());
  }

  QProcessEnvironment environment() const {
    ProgramSession::markWelcomeSeen(m_path);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_path);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_path + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_path + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_path + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_path + QStringLiteral("/runtime"));
    // A session bus of its own (dbus-run-session), never the one the tests run in.
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return environment;
  }

  // Rows of the program's store whose text is `content`.
  qint64 rowsWithContent(const QString& content) const {
    SqliteDatabase db;
    if (!QFile::exists(storePath()) || !db.open(storePath(), false)) return 0;
    return db
        .scalar(QStringLiteral("SELECT count(*) FROM ClipboardItem WHERE content = ?"), {content})
        .toLongLong();
  }

 private:
  QString m_path;
};

// A process run in a D-Bus session of its own, its output in a file (shown when a test fails).
class SessionProcess {
 public:
  SessionProcess(const ProgramHome& home, const QStringList& command) {
    m_logPath = home.path() + QStringLiteral("/console.log");
    m_process.setProcessEnvironment(home.environment());
    m_process.setStandardOutputFile(m_logPath);
    m_process.setStandardErrorFile(m_logPath, QIODevice::Append);
    // A process session of its own: what is left of it (its bus among them) is ended with it.
    m_process.setChildProcessModifier([] { ::setsid(); });
    m_process.start(QStringLiteral("dbus-run-session"),
                    QStringList{QStringLiteral("--config-file=") + TestEnvironment::busConfig(),
                                QStringLiteral("--")} +
                        command);
    m_session = m_process.processId();
  }

  ~SessionProcess() {
    if (m_pid > 0 && m_process.state() != QProcess::NotRunning) ::kill(pid_t(m_pid), SIGKILL);
    if (m_process.state() != QProcess::NotRunning) {
      m_process.kill();
      m_process.waitForFinished(5000);
    }
    TestEnvironment::endProcessSession(m_session);
  }

  QString log() const { return QString::fromUtf8(fileBytes(m_logPath)); }
  bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
  qint64 pid() const { return m_pid; }

  // The program's process id, from the line "<word> <pid>" the launcher prints.
  bool waitForPid(const QString& word, int timeoutMs = 15000) {
    const QRegularExpression line(QStringLiteral("^%1 (\\d+)$").arg(word),
                                  QRegularExpression::MultilineOption);
    TestEnvironment::waitUntil(
        [&] {
          const QRegularExpressionMatch match = line.match(log());
          if (match.hasMatch()) m_pid = match.captured(1).toLongLong();
          return m_pid > 0 || !isRunning();
        },
        timeoutMs);
    return m_pid > 0;
  }

  // Sends SIGTERM to the program and waits for the session to end. The program's exit status.
  std::optional<int> terminate(int timeoutMs) {
    if (m_pid <= 0 || ::kill(pid_t(m_pid), SIGTERM) != 0) return std::nullopt;
    if (!TestEnvironment::waitUntil([&] { return !isRunning(); }, timeoutMs)) return std::nullopt;
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
  }

 private:
  QProcess m_process;
  QString m_logPath;
  qint64 m_pid = 0;
  qint64 m_session = 0;
};

// The headless instance of the two-instance sync tests, on the PostgreSQL server.
class SyncInstance {
 public:
  SyncInstance(const ProgramHome& home, const QString& url, const QString& password) {
    QProcessEnvironment environment = home.environment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("ZELKORA_SYNC_CONTAINER"),
                       home.path() + QStringLiteral("/container"));
    environment.insert(QStringLiteral("ZELKORA_SYNC_PG_URL"), url);
    environment.insert(QStringLiteral("ZELKORA_SYNC_PG_PASSWORD"), password);
    QDir().mkpath(home.path() + QStringLiteral("/container"));
    m_process.setProcessEnvironment(environment);
    m_process.setStandardErrorFile(home.path() + QStringLiteral("/instance.log"));
    m_process.setChildProcessModifier([] { ::setsid(); });
    m_process.start(QStringLiteral("dbus-run-session"),
                    {QStringLiteral("--config-file=") + TestEnvironment::busConfig(),
                     QStringLiteral("--"), toolPath(QStringLiteral("zelkora_sync_instance"))});
    m_session = m_process.processId();
  }

  ~SyncInstance() {
    if (m_process.state() != QProcess::NotRunning) {
      m_process.write("quit\n");
      if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
      }
    }
    // What the session left (its bus, when the instance was killed) ends too.
    TestEnvironment::endProcessSession(m_session);
  }

  // The next reply ("@ " lines; the console lines in between are passed over).
  QString readLine(int timeoutMs = 15000) {
    QElapsedTimer timer;
    timer.start();
    for (;;) {
      while (!m_process.canReadLine()) {
        if (timer.elapsed() > timeoutMs || m_process.state() == QProcess::NotRunning) return {};
        m_process.waitForReadyRead(100);
      }
      const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
      if (line.startsWith(QStringLiteral("@ "))) return line.mid(2);
    }
  }

  // The texts of the instance's history.
  QStringList texts() {
    m_process.write("list\n");
    QStringList found;
    for (QString line = readLine(); !line.isEmpty() && line != QLatin1String("end");
         line = readLine())
      found.append(line.section(QLatin1Char(' '), 4));
    return found;
  }

 private:
  QProcess m_process;
  qint64 m_session = 0;
};

// Takes the clipboard with the given targets until killed; prints the targets asked for.
class ClipboardOwner {
 public:
  explicit ClipboardOwner(const QStringList& targets) {
    QStringList arguments;
    for (const QString& target : targets) arguments << QStringLiteral("--target") << target;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CLIPBOARD_OWNER_VERBOSE"), QStringLiteral("1"));
    m_process.setProcessEnvironment(environment);
    m_process.start(QStringLiteral(CLIPBOARD_OWNER_PATH), arguments);
    m_ready = m_process.waitForStarted(5000) &&
              TestEnvironment::waitUntil([&] { return m_process.canReadLine(); }, 10000);
  }
  ~ClipboardOwner() {
    m_process.kill();
    m_process.waitForFinished(2000);
  }
  bool isReady() const { return m_ready; }
  // True once a client asked for a target whose name contains `target`.
  bool waitForRequest(const QString& target, int timeoutMs) {
    return TestEnvironment::waitUntil(
        [&] {
          m_requests += QString::fromUtf8(m_process.readAllStandardError());
          return m_requests.contains(QStringLiteral("request for ") + target);
        },
        timeoutMs);
  }

 private:
  QProcess m_process;
  QString m_requests;
  bool m_ready = false;
};

class ProgramLaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X server";
    QString missing;
    if (!haveTools({QStringLiteral("dbus-run-session"), QStringLiteral("bash")}, &missing))
      GTEST_SKIP() << missing.toStdString() << " is not installed";
  }
};

}  // namespace

// After gnome-keyring-daemon --daemonize: until the keyring owns its name on the session bus (the
// daemon's first process ends before it does, and nothing starts it on the bus otherwise).
const QString kKeyringOnTheBus = QStringLiteral(
    "for _ in $(seq 1 100); do dbus-send --session --print-reply --dest=org.freedesktop.DBus / "
    "org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q true "
    "&& break; sleep 0.1; done\n");

// The password typed into the keyring with the sync guide's secret-tool command is read when the
// program starts (off the main thread, without the program falling over) and the history syncs.
TEST_F(ProgramLaunchTest, PasswordInTheKeyringLetsACopySyncToAnotherInstance) {
  const QString url = qEnvironmentVariable("ZELKORA_TEST_PG_URL");
  const QString password = qEnvironmentVariable("ZELKORA_TEST_PG_PASSWORD");
  if (url.isEmpty()) GTEST_SKIP() << "ZELKORA_TEST_PG_URL is not set";
  QString missing;
  if (!haveTools({QStringLiteral("gnome-keyring-daemon"), QStringLiteral("secret-tool")}, &missing))
    GTEST_SKIP() << missing.toStdString() << " is not installed";

  ProgramHome home(QStringLiteral("keyring"));
  home.writeSettings(
      {{QStringLiteral("isCloudKitSyncEnabled"), true}, {QStringLiteral("cloudDatabaseURL"), url}});
  // The keyring's own password and the server's come in through standard input, as a user types
  // them; the program itself is exec'd, so the printed pid is its own.
  const QString script = QStringLiteral(
      "printf %s throw-away | gnome-keyring-daemon --unlock --components=secrets --daemonize "
      ">/dev/null || exit 90\n") +
      kKeyringOnTheBus + QStringLiteral(
      "printf %s \"$ZELKORA_TEST_PG_PASSWORD\" | secret-tool store --label=\"Zelkora cloud "
      "database\" server com.brellow.Zelkora.cloudDatabase user password type plaintext || "
      "exit 91\n"
      "echo \"program $$\"\n"
      "exec \"$0\"\n");
  SessionProcess program(home, {QStringLiteral("bash"), QStringLiteral("-c"), script,
                                QStringLiteral(ZELKORA_PROGRAM_PATH)});
  ASSERT_TRUE(program.waitForPid(QStringLiteral("program"))) << program.log().toStdString();

  ProgramHome otherHome(QStringLiteral("other"));
  SyncInstance other(otherHome, url, password);
  ASSERT_EQ(other.readLine(30000), QStringLiteral("ready"));

  // Copied until the other instance has it: the program may still be starting at the first copy.
  const QString text =
      QStringLiteral("synced through the keyring ") + QUuid::createUuid().toString(QUuid::Id128);
  bool arrived = false;
  for (int attempt = 0; attempt < 10 && !arrived && program.isRunning(); ++attempt) {
    ClipboardOwner owner({QStringLiteral("text/plain=") + text});
    ASSERT_TRUE(owner.isReady());
    QElapsedTimer timer;
    timer.start();
    while (!arrived && timer.elapsed() < 4000 && program.isRunning()) {
      arrived = other.texts().contains(text);
      if (!arrived) TestEnvironment::waitUntil([] { return false; }, 300);
    }
  }
  EXPECT_TRUE(arrived) << "the copy did not reach the other instance";
  ASSERT_TRUE(program.isRunning()) << "the program ended\n" << program.log().toStdString();
  EXPECT_EQ(program.terminate(15000), 0) << program.log().toStdString();
  if (HasFailure()) std::fprintf(stderr, "%s\n", program.log().toUtf8().constData());
}

// The content key kept in a real keyring is read at start by the keyring's own process:
// libsecret and GIO never load into the program for it. (GIO is opened otherwise only to read the
// desktop entries of applications a history names, none in this new one; libgcrypt is mapped
// anyway: libsystemd, which the program links, needs it.) A concealed copy is stored sealed with
// that key (no key file is made), which shows the key came.
TEST_F(ProgramLaunchTest, TheKeyringsKeyIsReadWithoutItsLibrariesInTheProgram) {
  QString missing;
  if (!haveTools({QStringLiteral("gnome-keyring-daemon"), QStringLiteral("secret-tool")}, &missing))
    GTEST_SKIP() << missing.toStdString() << " is not installed";
  ProgramHome home(QStringLiteral("keyring-key"));
  home.writeSettings({{QStringLiteral("isCloudKitSyncEnabled"), false}});
  // A key of an earlier run in the keyring, as the program stores it (base64 text).
  const QString script = QStringLiteral(
      "printf %s throw-away | gnome-keyring-daemon --unlock --components=secrets --daemonize "
      ">/dev/null || exit 90\n") +
      kKeyringOnTheBus + QStringLiteral(
      "head -c 32 /dev/urandom | base64 -w0 | secret-tool store --label=\"Zelkora content key\" "
      "server com.brellow.Zelkora.concealed user contentKey type base64 || exit 91\n"
      "echo \"program $$\"\n"
      "exec \"$0\"\n");
  SessionProcess program(home, {QStringLiteral("bash"), QStringLiteral("-c"), script,
                                QStringLiteral(ZELKORA_PROGRAM_PATH)});
  ASSERT_TRUE(program.waitForPid(QStringLiteral("program"))) << program.log().toStdString();

  const QString secret = QStringLiteral("concealed with the keyring's key ") +
                         QUuid::createUuid().toString(QUuid::Id128);
  const auto concealedRows = [&] {
    SqliteDatabase db;
    if (!QFile::exists(home.storePath()) || !db.open(home.storePath(), false)) return qint64(0);
    return db.scalar(QStringLiteral("SELECT count(*) FROM ClipboardItem WHERE isConcealed = 1"))
        .toLongLong();
  };
  // Copied until stored: the program may still be starting at the first copy.
  bool stored = false;
  for (int attempt = 0; attempt < 8 && !stored && program.isRunning(); ++attempt) {
    ClipboardOwner owner({QStringLiteral("x-kde-passwordManagerHint=secret"),
                          QStringLiteral("text/plain=") + secret});
    ASSERT_TRUE(owner.isReady());
    stored = TestEnvironment::waitUntil([&] { return concealedRows() >= 1; }, 2000);
  }
  ASSERT_TRUE(stored) << program.log().toStdString();
  EXPECT_FALSE(QFile::exists(home.productFolder() + QStringLiteral("/ConcealedContent.key")))
      << program.log().toStdString();
  EXPECT_FALSE(fileBytes(home.storePath()).contains(secret.toUtf8()));
  const QByteArray maps = fileBytes(QStringLiteral("/proc/%1/maps").arg(program.pid()));
  ASSERT_FALSE(maps.isEmpty());
  for (const char* library : {"/libsecret-1.so", "/libgio-2.0.so"})
    EXPECT_FALSE(maps.contains(library)) << library << "\n" << maps.toStdString();
  EXPECT_EQ(program.terminate(15000), 0) << program.log().toStdString();
}

// A Secret Service that answers only after 30 s holds up neither capture nor the history: a copy
// made a second after launch is stored at once. A concealed copy made before the content key
// came is kept in memory, and at quit it is stored sealed with the key file's key; its text is
// in no file of the program.
TEST_F(ProgramLaunchTest, ASecretServiceThatDoesNotAnswerHoldsUpNothing) {
  ProgramHome home(QStringLiteral("stalled"));
  home.writeSettings({{QStringLiteral("isCloudKitSyncEnabled"), false}});
  SessionProcess program(
      home, {toolPath(QStringLiteral("secret_service_standin")), QStringLiteral("--delay-ms"),
             QStringLiteral("30000"), QStringLiteral("--"), QStringLiteral(ZELKORA_PROGRAM_PATH)});
  ASSERT_TRUE(program.waitForPid(QStringLiteral("started"))) << program.log().toStdString();
  QElapsedTimer sinceLaunch;
  sinceLaunch.start();
  TestEnvironment::waitUntil([] { return false; }, 1000);

  const QString run = QUuid::createUuid().toString(QUuid::Id128).left(12);
  const QString plain = QStringLiteral("copied a second after launch ") + run;
  {
    ClipboardOwner owner({QStringLiteral("text/plain=") + plain});
    ASSERT_TRUE(owner.isReady());
    EXPECT_TRUE(TestEnvironment::waitUntil([&] { return home.rowsWithContent(plain) == 1; }, 5000))
        << "not stored " << sinceLaunch.elapsed() << " ms after launch\n"
        << program.log().toStdString();
  }
  // The program asked the Secret Service (the real client code ran) and got no answer yet.
  EXPECT_TRUE(program.log().contains(QStringLiteral("call "))) << program.log().toStdString();

  const QString secret = QStringLiteral("concealed-before-the-key-") + run;
  {
    ClipboardOwner owner({QStringLiteral("x-kde-passwordManagerHint=secret"),
                          QStringLiteral("text/plain=") + secret});
    ASSERT_TRUE(owner.isReady());
    ASSERT_TRUE(owner.waitForRequest(QStringLiteral("text/plain"), 5000))
        << program.log().toStdString();
    TestEnvironment::waitUntil([] { return false; }, 500);
  }
  ASSERT_LT(sinceLaunch.elapsed(), 20000) << "the Secret Service may have answered meanwhile";
  EXPECT_FALSE(fileBytes(home.storePath()).contains(secret.toUtf8()));
  EXPECT_FALSE(fileBytes(home.storePath() + QStringLiteral("-wal")).contains(secret.toUtf8()));

  // Quitting does not wait for the Secret Service either.
  QElapsedTimer quitting;
  quitting.start();
  EXPECT_EQ(program.terminate(10000), 0) << program.log().toStdString();
  EXPECT_LT(quitting.elapsed(), 10000);

  for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
    EXPECT_FALSE(fileBytes(home.storePath() + suffix).contains(secret.toUtf8()))
        << "in " << suffix.toStdString();
  EXPECT_FALSE(QFile::exists(home.productFolder() + QStringLiteral("/ClipboardModel.recovery")));
  const QString keyFile = home.productFolder() + QStringLiteral("/ConcealedContent.key");
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(keyFile).constData(), &info), 0) << "no key file";
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  SqliteDatabase db;
  ASSERT_TRUE(db.open(home.storePath(), false));
  EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM ClipboardItem WHERE isConcealed = 1"))
                .toLongLong(),
            1);
  EXPECT_EQ(
      db.scalar(QStringLiteral("SELECT count(*) FROM ClipboardItem WHERE content = ?"), {plain})
          .toLongLong(),
      1);
  if (HasFailure()) std::fprintf(stderr, "%s\n", program.log().toUtf8().constData());
}

// The keyring's process ends with the program: a program killed while its keyring call waits for
// a Secret Service that has not answered leaves no process behind that would carry the call on
// (and start a keyring on a session that is ending). The service stays on the bus meanwhile.
TEST_F(ProgramLaunchTest, TheKeyringsProcessEndsWithTheProgram) {
  ProgramHome home(QStringLiteral("keyring-ends"));
  home.writeSettings({{QStringLiteral("isCloudKitSyncEnabled"), false}});
  const QString script = QStringLiteral(
      "\"$1\" --delay-ms 60000 >/dev/null & standin=$!\n"
      "for _ in $(seq 100); do dbus-send --session --print-reply --dest=org.freedesktop.DBus / "
      "org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | "
      "grep -q true && break; sleep 0.1; done\n"
      "\"$0\" & program=$!\n"
      "for _ in $(seq 100); do pgrep -P $program -x zelkora-keyring >/dev/null && break; "
      "sleep 0.1; done\n"
      "pgrep -P $program -x zelkora-keyring >/dev/null && echo 'keyring process running'\n"
      "kill -KILL $program; wait $program\n"
      "left() {\n"
      "  n=0\n"
      "  for p in $(pgrep -x zelkora-keyring); do\n"
      "    tr '\\0' '\\n' </proc/$p/environ 2>/dev/null | "
      "grep -qxF \"DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS\" && n=$((n + 1))\n"
      "  done\n"
      "  echo $n\n"
      "}\n"
      "# Until the keyring's process has followed the program (five seconds at most).\n"
      "for _ in $(seq 50); do [ \"$(left)\" = 0 ] && break; sleep 0.1; done\n"
      "echo \"keyring processes left: $(left)\"\n"
      "kill $standin\n");
  SessionProcess session(home, {QStringLiteral("bash"), QStringLiteral("-c"), script,
                                QStringLiteral(ZELKORA_PROGRAM_PATH),
                                toolPath(QStringLiteral("secret_service_standin"))});
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !session.isRunning(); }, 30000))
      << session.log().toStdString();
  EXPECT_TRUE(session.log().contains(QStringLiteral("keyring process running\n")))
      << session.log().toStdString();
  EXPECT_TRUE(session.log().contains(QStringLiteral("keyring processes left: 0\n")))
      << session.log().toStdString();
}

// Only sync follows the network: with sync off the program never loads the network library and
// its reachability backends, which would stay mapped for good; with sync on it does, once the
// history is in. A text copied and stored reads no picture, so no image format plugin of Qt
// (nor the libraries they bring in) is mapped either way.
TEST_F(ProgramLaunchTest, TheIdleProgramMapsTheNetworkOnlyWithSyncOnAndNoImagePlugin) {
  struct Case {
    const char* name;
    bool sync;
  };
  for (const Case& c : {Case{"sync-off", false}, Case{"sync-on", true}}) {
    SCOPED_TRACE(c.name);
    ProgramHome home(QString::fromLatin1(c.name));
    home.writeSettings({{QStringLiteral("isCloudKitSyncEnabled"), c.sync},
                        {QStringLiteral("cloudDatabaseURL"),
                         QStringLiteral("postgresql://zelkora@127.0.0.1:9/none")}});
    SessionProcess program(
        home, {toolPath(QStringLiteral("secret_service_standin")), QStringLiteral("--"),
               QStringLiteral(ZELKORA_PROGRAM_PATH)});
    ASSERT_TRUE(program.waitForPid(QStringLiteral("started"))) << program.log().toStdString();
    const QString text = QStringLiteral("network library ") + QUuid::createUuid().toString(QUuid::Id128);
    // Copied until stored: the program may still be starting at the first copy.
    bool stored = false;
    for (int attempt = 0; attempt < 8 && !stored && program.isRunning(); ++attempt) {
      ClipboardOwner owner({QStringLiteral("text/plain=") + text});
      ASSERT_TRUE(owner.isReady());
      stored = TestEnvironment::waitUntil([&] { return home.rowsWithContent(text) >= 1; }, 2000);
    }
    ASSERT_TRUE(stored) << program.log().toStdString();
    const QString maps = QStringLiteral("/proc/%1/maps").arg(program.pid());
    // The network is looked at a moment after the load.
    const bool loaded = TestEnvironment::waitUntil(
        [&] { return fileBytes(maps).contains("libQt6Network"); }, 3000);
    EXPECT_EQ(loaded, c.sync) << program.log().toStdString();
    EXPECT_EQ(fileBytes(maps).contains("libzelkora_network"), c.sync);
    EXPECT_FALSE(fileBytes(maps).contains("/imageformats/")) << fileBytes(maps).toStdString();
  }
}
