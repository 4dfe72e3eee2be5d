// SPDX-License-Identifier: GPL-3.0-or-later
// The first letter typed into the history window over a stored history of 100,000 and 300,000
// items, loaded from its store as the program loads it (the long texts stay in the store) and
// warmed up as after a start, seen from the main thread: a timer ticking every 5 ms measures the
// longest stall from the key on, and the time until the list is settled (the shown list holds
// the search's answer and is painted). Then the second and third letters and BackSpace. Each
// figure is the median of five rounds (the search is cleared between rounds). Printed, not
// asserted (target: 50 ms each).
// 420 x 600 pixels, rendered offscreen.
#include <QApplication>
#include <QKeyEvent>
#include <QListView>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "CacheWarmup.h"
#include "HistoryStoreFixture.h"
#include "Ui/Kit/KeyRouter.h"
#include "RootViewKeys.h"

namespace {

using namespace BenchStore;

struct Figures {
  qint64 stallMs = 0;
  qint64 settledMs = 0;
  qsizetype shown = 0;
};

void paint(ClipboardRootView& root) {
  root.listView()->viewport()->repaint();
}

// The key pressed from the event loop with the heartbeat ticking; the list counts as settled
// once no change of the shown list came for 300 ms.
Figures measureKey(ClipboardRootView& root, ClipboardManager& manager,
                   const std::function<void()>& key) {
  QElapsedTimer clock;
  clock.start();
  qint64 last = 0;
  qint64 longest = 0;
  qint64 keyAt = -1;
  qint64 changedAt = -1;
  QTimer heartbeat;
  heartbeat.setInterval(5);
  QObject::connect(&heartbeat, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    if (keyAt >= 0) longest = std::max(longest, now - last);
    last = now;
  });
  const QMetaObject::Connection changes =
      QObject::connect(&manager, &ClipboardManager::displayItemsChanged, [&] {
        paint(root);
        changedAt = clock.elapsed();
      });
  heartbeat.start();
  bool done = false;
  QTimer::singleShot(20, [&] {
    keyAt = clock.elapsed();
    last = keyAt;
    key();
    paint(root);
    if (changedAt < 0) changedAt = clock.elapsed();
    done = true;
  });
  waitFor([&] { return done; });
  waitFor([&] { return clock.elapsed() - changedAt >= 300; });
  QObject::disconnect(changes);
  Figures figures;
  figures.stallMs = longest;
  figures.settledMs = changedAt - keyAt;
  figures.shown = manager.displayItems().size();
  return figures;
}

qint64 median(std::vector<qint64> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void run(int size) {
  OpenHistory history(size);
  BenchWarmup::finish(*history.manager);
  ClipboardManager& manager = *history.manager;
  ClipboardRootView root(&manager, {});
  root.resize(420, 600);
  root.show();
  root.grab();
  BenchKeys::takeKeysAsFocusedWindow(root);
  auto press = [&](Qt::Key code, const QString& text) {
    QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier, text);
    root.handleKeyDown(KeyRouter::translate(event));
  };
  struct Step {
    const char* name;
    std::function<void()> key;
  };
  const std::vector<Step> steps = {
      {"first letter (\"a\")", [&] { press(Qt::Key_A, QStringLiteral("a")); }},
      {"second letter (\"ab\")", [&] { root.setSearchText(QStringLiteral("ab")); }},
      {"third letter (\"abc\")", [&] { root.setSearchText(QStringLiteral("abc")); }},
      {"BackSpace (\"ab\")", [&] { root.setSearchText(QStringLiteral("ab")); }},
  };
  std::vector<std::vector<qint64>> stalls(steps.size()), settled(steps.size());
  std::vector<qsizetype> shown(steps.size());
  constexpr int kRounds = 5;
  for (int round = 0; round < kRounds; ++round) {
    for (size_t s = 0; s < steps.size(); ++s) {
      const Figures figures = measureKey(root, manager, steps[s].key);
      stalls[s].push_back(figures.stallMs);
      settled[s].push_back(figures.settledMs);
      shown[s] = figures.shown;
    }
    root.setSearchText(QString());
    root.grab();
  }
  std::printf("history window over %d stored items (first round after the start, then the "
              "median of the %d rounds)\n",
              size, kRounds);
  for (size_t s = 0; s < steps.size(); ++s)
    std::printf("  %-24s longest main-thread stall %4lld / %4lld ms, list settled %4lld / %4lld ms "
                "(target 50); %7lld items shown\n",
                steps[s].name, static_cast<long long>(stalls[s][0]),
                static_cast<long long>(median(stalls[s])), static_cast<long long>(settled[s][0]),
                static_cast<long long>(median(settled[s])), static_cast<long long>(shown[s]));
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  usePrivateHome();
  QApplication app(argc, argv);
  MemoryServices services;

  std::vector<int> sizes = {100000, 300000};
  if (argc > 1) sizes = {QByteArray(argv[1]).toInt()};
  for (int size : sizes) run(size);
  std::fflush(stdout);
  // The managers' threads stay alive until the process ends.
  // _Exit runs no destructors: the home (up to a gigabyte of stores) goes first.
  home->remove();
  std::_Exit(0);
}
