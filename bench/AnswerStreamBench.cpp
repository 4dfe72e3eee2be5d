// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis window under an endless answer: a chat-completions server on 127.0.0.1 streams
// 100,000 characters a second (20 pieces of 50 every 10 ms) for 4 s, past the 200,000 characters
// an answer keeps, into the analysis view shown at its usual size; the server runs on a thread
// of its own, a timer ticking every 5 ms measures the longest stall of the main thread and the
// peak resident set is read from the kernel. Printed, not asserted (the target: 50 ms).
// "--shot FILE" writes a picture of the view at the end of the shown answer, "--dark" on a dark
// desktop.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>

#include "Base/UserDefaults.h"
#include "Base/Settings.h"
#include "Language/LanguageModelServer.h"
#include "Language/LanguageModelService.h"
#include "Platform/Linux/NetworkLibrary.h"
#include "Support/ChatCompletionServer.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/Fakes/MemorySystemAppearance.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Language/AIAnalysisPopupView.h"

namespace {

long peakKiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
  return 0;
}

bool waitFor(const std::function<bool()>& condition, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  UserDefaults defaults(std::make_unique<MemoryDefaultsStorage>());
  UserDefaults::setStandard(&defaults);
  QThread serverThread;
  serverThread.start();
  ChatCompletionServer server;
  if (!server.start()) qFatal("the stand-in server did not start");
  server.moveToThread(&serverThread);
  const auto onServer = [&](const std::function<void()>& work) {
    QMetaObject::invokeMethod(&server, work, Qt::BlockingQueuedConnection);
  };
  const auto requests = [&] {
    qsizetype count = 0;
    onServer([&] { count = server.requests().size(); });
    return count;
  };
  defaults.set(Settings::languageModelServerURL.key(), server.address());
  // "--dark": the system theme on a dark desktop (for the picture of --shot).
  MemorySystemAppearance appearance;
  if (QCoreApplication::arguments().contains(QStringLiteral("--dark")))
    appearance.setColorScheme(ColorScheme::dark);
  defaults.set(QStringLiteral("selectedTheme"), AppThemes::rawValue(AppTheme::system));
  ThemeManager theme(defaults, appearance);
  ThemeManager::setShared(&theme);
  theme.applyTheme(true);
  LazyHttpStreamClient client;
  LanguageModelService service(&client, &defaults);
  ChatCompletionServer::Reply reply;
  reply.hold = true;
  onServer([&] { server.setReply(reply); });

  AIAnalysisPopupView view(QStringLiteral("Meeting at 10, room 4"), {}, &service);
  view.resize(520, 620);
  view.show();
  if (!waitFor([&] { return requests() == 1; }, 10000))
    qFatal("the view asked nothing");

  QElapsedTimer clock;
  clock.start();
  qint64 last = 0, longest = 0;
  QTimer heartbeat;
  heartbeat.setInterval(5);
  QObject::connect(&heartbeat, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    longest = std::max(longest, now - last);
    last = now;
  });
  heartbeat.start();
  const QString piece = QStringLiteral("An endless answer, word after word, line by line. ").left(50);
  std::atomic<qint64> sent{0};
  QTimer sender;
  sender.setInterval(10);
  QObject::connect(&sender, &QTimer::timeout, &server, [&] {
    for (int i = 0; i < 20; ++i) server.send(ChatCompletionServer::event(piece));
    sent += 20 * piece.size();
  });
  sender.moveToThread(&serverThread);
  QMetaObject::invokeMethod(&sender, qOverload<>(&QTimer::start));
  waitFor([&] { return clock.elapsed() >= 4000; }, 60000);
  QMetaObject::invokeMethod(&sender, &QTimer::stop, Qt::BlockingQueuedConnection);
  // What was sent is shown before the end is counted.
  waitFor([] { return false; }, 500);
  longest = std::max(longest, clock.elapsed() - last);
  const QLabel* shown = view.findChild<QLabel*>(QStringLiteral("analysisResult"));
  std::printf("an answer streamed at 100,000 characters a second for 4 s (%lld sent, %lld shown): "
              "longest main-thread stall %lld ms (target 50), peak resident set %ld MB\n",
              static_cast<long long>(sent.load()),
              static_cast<long long>(shown ? shown->text().size() : 0),
              static_cast<long long>(longest), peakKiB() / 1024);
  std::fflush(stdout);
  // "--shot FILE": a picture of the view scrolled to the end of the shown answer.
  const QStringList arguments = QCoreApplication::arguments();
  if (const qsizetype at = arguments.indexOf(QStringLiteral("--shot")); at >= 0 && at + 1 < arguments.size()) {
    for (QScrollArea* scroll : view.findChildren<QScrollArea*>())
      scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    waitFor([] { return false; }, 200);
    view.grab().save(arguments.at(at + 1));
  }
  onServer([&] {
    server.finish();
    server.moveToThread(QCoreApplication::instance()->thread());
  });
  serverThread.quit();
  serverThread.wait();
  ThemeManager::setShared(nullptr);
  UserDefaults::setStandard(nullptr);
  return 0;
}
