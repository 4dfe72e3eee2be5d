// SPDX-License-Identifier: GPL-3.0-or-later
#include "Support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdlib>
#include <sys/stat.h>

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
}  // namespace

namespace TestEnvironment {

QString home() { return currentHome; }

void setUp() {
  if (temporaryRoot) return;
  temporaryRoot = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/zelkora-test-XXXXXX"));
  useHome(temporaryRoot->path());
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

}  // namespace TestEnvironment
