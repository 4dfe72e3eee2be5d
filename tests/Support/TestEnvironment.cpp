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

namespace {
QTemporaryDir* temporaryHome = nullptr;
}

namespace TestEnvironment {

QString home() { return temporaryHome ? temporaryHome->path() : QString(); }

void setUp() {
  if (temporaryHome) return;
  temporaryHome = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/zelkora-test-XXXXXX"));
  const QByteArray root = temporaryHome->path().toUtf8();
  auto setDir = [&](const char* variable, const char* sub) {
    QByteArray path = root + sub;
    QDir().mkpath(QString::fromUtf8(path));
    setenv(variable, path.constData(), 1);
  };
  setenv("HOME", root.constData(), 1);
  setDir("XDG_CONFIG_HOME", "/.config");
  setDir("XDG_DATA_HOME", "/.local/share");
  setDir("XDG_CACHE_HOME", "/.cache");
  setDir("XDG_RUNTIME_DIR", "/run");
  QFile::setPermissions(QString::fromUtf8(root + "/run"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  std::atexit([] {
    delete temporaryHome;
    temporaryHome = nullptr;
  });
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

}  // namespace TestEnvironment
