// SPDX-License-Identifier: GPL-3.0-or-later
#include "Support/TestEnvironment.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Diagnostics/DebugLogger.h"

namespace {
// Holds every home of this program; removed when the program ends.
QTemporaryDir* temporaryRoot = nullptr;
QString currentHome;
int caseNumber = 0;

// Makes `root` the home: HOME and the XDG folders point into it.
void useHome(const QString& root) {
  auto setDir = [&](const char* variable, const char* sub) {
    const QString path = root + QLatin1String(sub);
    QDir().mkpath(path);
    qputenv(variable, QFile::encodeName(path));
  };
  QDir().mkpath(root);
  qputenv("HOME", QFile::encodeName(root));
  setDir("XDG_CONFIG_HOME", "/.config");
  setDir("XDG_DATA_HOME", "/.local/share");
  setDir("XDG_CACHE_HOME", "/.cache");
  setDir("XDG_RUNTIME_DIR", "/run");
  QFile::setPermissions(root + QStringLiteral("/run"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  currentHome = root;
}

void writeFile(const QString& path, const QByteArray& content, bool executable = false) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
  file.write(content);
  file.close();
  if (executable)
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                        QFileDevice::ExeOther);
}

// The programs the tests run whose desktop entries they see, as the machine installed them.
constexpr const char* kRunPrograms[] = {"org.xfce.mousepad.desktop", "foot.desktop",
                                        "pcmanfm.desktop"};

// Makes `folder` the desktop of the tests (see the header): data/ links every folder of the
// machine's data but applications/, which holds the test's own entries; config/ holds the
// default applications and the machine's menus; bin/ the test's browser.
void useOwnDesktop(const QString& folder) {
  const QString data = folder + QStringLiteral("/data");
  const QString applications = data + QStringLiteral("/applications");
  const QString config = folder + QStringLiteral("/config");
  const QString bin = folder + QStringLiteral("/bin");
  for (const QString& path : {applications, config, bin}) QDir().mkpath(path);
  const QDir machine(QStringLiteral("/usr/share"));
  for (const QString& name : machine.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
    if (name == QLatin1String("applications")) continue;
    QFile::link(machine.filePath(name), data + QLatin1Char('/') + name);
  }
  for (const char* entry : kRunPrograms)
    QFile::copy(machine.filePath(QStringLiteral("applications/") + QLatin1String(entry)),
                applications + QLatin1Char('/') + QLatin1String(entry));
  const QString browser = bin + QStringLiteral("/zelkora-test-browser");
  writeFile(browser, "#!/bin/sh\n# The browser of the tests: it notes the addresses it is given.\n"
                     "for address in \"$@\"; do echo \"$address\" >>\"$HOME/browser.log\"; done\n",
            true);
  writeFile(applications + QStringLiteral("/zelkora-test-browser.desktop"),
            "[Desktop Entry]\nType=Application\nName=Test Browser\nNoDisplay=true\nExec=" +
                QFile::encodeName(browser) +
                " %u\nMimeType=text/html;x-scheme-handler/http;x-scheme-handler/https;\n");
  // The menus the desktop's application lists are built by (KDE's, which KWin reads the
  // entries' Wayland interfaces through) are the machine's structure, not its choices.
  QFile::link(QStringLiteral("/etc/xdg/menus"), config + QStringLiteral("/menus"));
  writeFile(config + QStringLiteral("/mimeapps.list"),
            "[Default Applications]\n"
            "text/html=zelkora-test-browser.desktop\n"
            "x-scheme-handler/http=zelkora-test-browser.desktop\n"
            "x-scheme-handler/https=zelkora-test-browser.desktop\n");
  qputenv("XDG_DATA_DIRS", QFile::encodeName(data));
  qputenv("XDG_CONFIG_DIRS", QFile::encodeName(config));
  qputenv("BROWSER", QFile::encodeName(browser));
  // No desktop is recognised: the programs use what they are given here, not what the
  // developer's desktop would choose (its default applications, its settings daemons).
  for (const char* variable :
       {"XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION", "GNOME_DESKTOP_SESSION_ID",
        "KDE_FULL_SESSION", "KDE_SESSION_VERSION", "MATE_DESKTOP_SESSION_ID",
        "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "GTK_MODULES", "SESSION_MANAGER"})
    qunsetenv(variable);
  // No settings daemon can be started on the tests' bus: GLib's settings stay in memory.
  qputenv("GSETTINGS_BACKEND", "memory");
}

pid_t busPid = 0;

void endOwnBus() {
  if (busPid <= 0) return;
  ::kill(busPid, SIGTERM);
  ::waitpid(busPid, nullptr, 0);
  busPid = 0;
}

// Replaces the session bus this program was given by one of its own (configured by busConfig()),
// which ends when the program ends, even when it crashes. Its log is `log`.
void useOwnBus(const QString& log) {
  if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return;
  const QByteArray config = QFile::encodeName(TestEnvironment::busConfig());
  const QByteArray logPath = QFile::encodeName(log);
  int address[2];
  if (::pipe2(address, O_CLOEXEC) != 0) return;
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) ::_exit(1);
    ::dup2(address[1], 3);
    const int out = ::open(logPath.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (out >= 0) {
      ::dup2(out, 1);
      ::dup2(out, 2);
    }
    const QByteArray configArgument = "--config-file=" + config;
    ::execlp("dbus-daemon", "dbus-daemon", configArgument.constData(), "--nofork",
             "--print-address=3", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(address[1]);
  if (pid < 0) {
    ::close(address[0]);
    return;
  }
  QByteArray line;
  char buffer[256];
  ssize_t got = 0;
  while (!line.contains('\n') && (got = ::read(address[0], buffer, sizeof buffer)) > 0)
    line.append(buffer, got);
  ::close(address[0]);
  line = line.trimmed();
  if (line.isEmpty()) {
    // No bus of our own: none at all rather than the one of the machine.
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    return;
  }
  busPid = pid;
  qputenv("DBUS_SESSION_BUS_ADDRESS", line);
  std::atexit(endOwnBus);
}
}  // namespace

namespace TestEnvironment {

QString home() { return currentHome; }

QString busConfig() { return QStringLiteral(ZELKORA_TEST_BUS_CONFIG); }

void setUp() {
  if (temporaryRoot) return;
  temporaryRoot = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/zelkora-test-XXXXXX"));
  // The temporary folder of this program and of everything it starts (TMPDIR: Qt's temporary
  // location, where programs put their single-instance locks and sockets, KeePassXC's among them)
  // is its own too: nothing there is shared with another test program running at the same time,
  // and all of it goes with the home.
  const QString temporary = temporaryRoot->path() + QStringLiteral("/tmp");
  QDir().mkpath(temporary);
  qputenv("TMPDIR", QFile::encodeName(temporary));
  useHome(temporaryRoot->path());
  useOwnDesktop(temporaryRoot->path() + QStringLiteral("/desktop"));
  useOwnBus(temporaryRoot->path() + QStringLiteral("/bus.log"));
  std::atexit([] {
    delete temporaryRoot;
    temporaryRoot = nullptr;
  });
}

void startCaseHome() {
  if (!temporaryRoot) return;
  // The homes of earlier cases stay until the program ends: a helper created in one of them
  // may still hold a path there.
  useHome(temporaryRoot->path() + QStringLiteral("/case-%1").arg(++caseNumber));
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (!condition()) {
    if (deadline.hasExpired()) return condition();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  return true;
}

void processEvents() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

namespace {
// The processes of the process session `session`.
QList<pid_t> sessionMembers(qint64 session) {
  QList<pid_t> members;
  const QDir proc(QStringLiteral("/proc"));
  for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool number = false;
    const pid_t pid = entry.toInt(&number);
    if (!number || pid == ::getpid()) continue;
    QFile stat(proc.filePath(entry + QStringLiteral("/stat")));
    if (!stat.open(QIODevice::ReadOnly)) continue;
    // pid (comm) state ppid pgrp session ...: the name may hold anything, so the fields are
    // read after its last parenthesis.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() > 3 && fields[0] != "Z" && fields[3].toLongLong() == session)
      members << pid;
  }
  return members;
}
}  // namespace

void endProcessSession(qint64 session, int graceMs) {
  if (session <= 1) return;
  QList<pid_t> left = sessionMembers(session);
  for (pid_t pid : left) ::kill(pid, SIGTERM);
  QDeadlineTimer deadline(graceMs);
  while (!left.isEmpty() && !deadline.hasExpired()) {
    QThread::msleep(20);
    left = sessionMembers(session);
  }
  for (pid_t pid : left) ::kill(pid, SIGKILL);
}

QStringList childProcesses(const QString& name) {
  QStringList found;
  const QDir tasks(QStringLiteral("/proc/self/task"));
  for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile file(tasks.filePath(task + QStringLiteral("/children")));
    if (!file.open(QIODevice::ReadOnly)) continue;
    for (const QString& pid : QString::fromLatin1(file.readAll()).split(u' ', Qt::SkipEmptyParts)) {
      QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
      if (comm.open(QIODevice::ReadOnly) &&
          QString::fromLocal8Bit(comm.readAll()).trimmed() == name.left(15))
        found << pid;
    }
  }
  return found;
}

bool waitForProcess(QProcess& process, int timeoutMs, QByteArray* output) {
  QDeadlineTimer deadline(timeoutMs);
  // The exit may also be noticed while the events are processed: then waitForFinished()
  // returns false, so the state is checked too.
  while (process.state() != QProcess::NotRunning && !process.waitForFinished(10)) {
    if (output) *output += process.readAllStandardOutput();
    if (deadline.hasExpired()) {
      process.kill();
      process.waitForFinished(1000);
      return false;
    }
    processEvents();
  }
  if (output) *output += process.readAllStandardOutput();
  return true;
}

int fileMode(const QString& path) {
  struct stat status {};
  if (::stat(QFile::encodeName(path).constData(), &status) != 0) return -1;
  return int(status.st_mode & 07777);
}

int usualFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return int(0666 & ~mask);
}

void showProgramLogLines() {
  QLoggingCategory::setFilterRules(QStringLiteral("zelkora.*.debug=true\nzelkora.*.info=true"));
  using Level = DebugLogger::LogLevel;
  DebugLogger::setEnabledLevels(
      {Level::debug, Level::info, Level::warning, Level::error, Level::trace});
}

void printProgramLogLines() {
  static QtMessageHandler previous = nullptr;
  previous = qInstallMessageHandler(
      [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (context.category && std::strncmp(context.category, "zelkora.", 8) == 0) {
          const QByteArray line = message.toUtf8() + '\n';
          std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
          std::fflush(stdout);
          return;
        }
        if (previous) previous(type, context, message);
      });
}

}  // namespace TestEnvironment
