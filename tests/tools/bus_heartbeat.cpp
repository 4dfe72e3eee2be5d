// SPDX-License-Identifier: GPL-3.0-or-later
// Asks the running program its version over the session bus, again and again, and says how long
// its main thread took at worst to answer (the bus calls are answered there), and the program's
// peak memory. The x11 tests and the benchmarks run it beside what they do to the program.
//
//   bus_heartbeat [--seconds S] [--interval-ms N] [--until FILE] [--pid PID] [--call-timeout-ms T]
//                 [--report-over-ms R]
//
// Runs S seconds (default 10), or until FILE exists; one call every N ms (default 20), each
// waiting up to T ms (default 20,000: only a frozen program takes that long) for its answer.
// Prints one line at the end:
//   heartbeat calls=C answered=A longest_ms=L peak_rss_kb=K
// (K is VmHWM of PID, -1 without --pid.) With R, each answer slower than R ms is also printed as
// it comes, with the time its call went out (ms since the start), to place the stall.
// Exits 0 when every call was answered.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <cstdio>

namespace {

qint64 peakResidentKb(qint64 pid) {
  if (pid <= 0) return -1;
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  double seconds = 10;
  int intervalMs = 20;
  QString until;
  qint64 pid = 0;
  int callTimeoutMs = 20000;
  int reportOverMs = -1;
  const QStringList args = app.arguments();
  for (int i = 1; i + 1 < args.size(); i += 2) {
    if (args[i] == QLatin1String("--seconds")) seconds = args[i + 1].toDouble();
    else if (args[i] == QLatin1String("--interval-ms")) intervalMs = args[i + 1].toInt();
    else if (args[i] == QLatin1String("--until")) until = args[i + 1];
    else if (args[i] == QLatin1String("--pid")) pid = args[i + 1].toLongLong();
    else if (args[i] == QLatin1String("--call-timeout-ms")) callTimeoutMs = args[i + 1].toInt();
    else if (args[i] == QLatin1String("--report-over-ms")) reportOverMs = args[i + 1].toInt();
  }
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    std::printf("heartbeat no session bus\n");
    return 2;
  }
  const QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("com.brellow.Zelkora"), QStringLiteral("/com/brellow/Zelkora"),
      QStringLiteral("com.brellow.Zelkora.Application"), QStringLiteral("Version"));
  QElapsedTimer total;
  total.start();
  int calls = 0, answered = 0;
  qint64 longest = 0;
  while (total.elapsed() < qint64(seconds * 1000)) {
    if (!until.isEmpty() && QFile::exists(until)) break;
    const qint64 sentAt = total.elapsed();
    QElapsedTimer one;
    one.start();
    const QDBusMessage reply = bus.call(call, QDBus::Block, callTimeoutMs);
    const qint64 took = one.elapsed();
    ++calls;
    if (reply.type() == QDBusMessage::ReplyMessage) ++answered;
    longest = std::max(longest, took);
    if (reportOverMs >= 0 && took > reportOverMs) {
      std::printf("slow sent_at_ms=%lld took_ms=%lld\n", static_cast<long long>(sentAt),
                  static_cast<long long>(took));
      std::fflush(stdout);
    }
    QThread::msleep(intervalMs);
  }
  std::printf("heartbeat calls=%d answered=%d longest_ms=%lld peak_rss_kb=%lld\n", calls, answered,
              static_cast<long long>(longest), static_cast<long long>(peakResidentKb(pid)));
  std::fflush(stdout);
  return calls > 0 && answered == calls ? 0 : 1;
}
