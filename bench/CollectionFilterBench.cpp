// SPDX-License-Identifier: GPL-3.0-or-later
// The collection window's content filter over a stored history of 100,000 items, loaded from its
// store as the program loads it (the texts stay in the store), seen from the main thread: a
// timer ticking every 5 ms measures the longest stall while the sidebar's Content Type › Text
// (then Images) is clicked, a letter is typed into the window, a second one into its search, and
// BackSpace takes it away again, each with the list painted; then Images and Code, and the
// same keys without a filter. Printed, not asserted (target: each 50 ms). Also prints how many texts were read back
// from the store meanwhile.
// 900 x 700 pixels, rendered offscreen.
#include <QApplication>
#include <QKeyEvent>
#include <QListView>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <optional>

#include "CacheWarmup.h"
#include "HistoryStoreFixture.h"
#include "Ui/Collection/CollectionContentView.h"
#include "Ui/Collection/CollectionSidebarView.h"
#include "Ui/Collection/CollectionWindowController.h"

namespace {

using namespace BenchStore;

constexpr int kHistorySize = 100000;

void paint(CollectionWindowController& window) {
  const QPixmap shot = window.view()->itemList()->viewport()->grab();
  (void)shot.cacheKey();
}

// Runs `step` from the event loop with the heartbeat ticking, then the event loop on for 300 ms
// (the work the step leaves behind); the longest time between two ticks.
qint64 longestStallMs(const std::function<void()>& step) {
  QElapsedTimer clock;
  clock.start();
  qint64 last = 0;
  qint64 longest = 0;
  QTimer heartbeat;
  heartbeat.setInterval(5);
  QObject::connect(&heartbeat, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    longest = std::max(longest, now - last);
    last = now;
  });
  heartbeat.start();
  bool done = false;
  QTimer::singleShot(20, [&] {
    step();
    done = true;
  });
  waitFor([&] { return done; });
  QElapsedTimer after;
  after.start();
  waitFor([&] { return after.elapsed() >= 300; });
  return std::max(longest, clock.elapsed() - last);
}

void measure(CollectionWindowController& window, const char* what,
             const std::function<void()>& step) {
  const quint64 readsBefore = ClipboardItem::storedContentReads();
  const qint64 stall = longestStallMs([&] {
    step();
    paint(window);
  });
  std::printf("%-44s longest main-thread stall %4lld ms (target 50); %6zu items shown, %llu "
              "texts read from the store\n",
              what, static_cast<long long>(stall),
              size_t(window.view()->cachedFilteredItems().size()),
              static_cast<unsigned long long>(ClipboardItem::storedContentReads() - readsBefore));
  std::fflush(stdout);
}

void typeInto(CollectionContentView& view, const QString& letter) {
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A + (letter.at(0).unicode() - 'a'), Qt::NoModifier,
                letter);
  view.handleKey(&key);
}

// `type` none: the same keys without a filter, for comparison.
void run(std::optional<SmartCategoryID> type, const char* name) {
  OpenHistory history(kHistorySize);
  BenchWarmup::finish(*history.manager);
  CollectionWindowController window(*history.manager, nullptr,
                                    history.manager->categoryManager());
  window.window()->resize(900, 700);
  window.showWindow();
  QCoreApplication::processEvents();
  paint(window);
  CollectionContentView& view = *window.view();
  if (type) {
    const QByteArray click = QByteArray("Content Type › ") + name + " clicked";
    measure(window, click.constData(), [&] { view.sidebar()->toggleContentType(*type); });
  } else {
    std::printf("%s\n", name);
  }
  // The first letter goes through the window's keys; the next ones are typed in the search
  // field, which hands its text to the view as each key changes it.
  measure(window, "  first key (\"a\")", [&] { typeInto(view, QStringLiteral("a")); });
  measure(window, "  second key (\"ab\")", [&] { view.setSearchText(QStringLiteral("ab")); });
  measure(window, "  BackSpace (\"a\")", [&] { view.setSearchText(QStringLiteral("a")); });
  measure(window, "  BackSpace (empty search)", [&] { view.setSearchText(QString()); });
  if (type)
    measure(window, "  filter clicked off", [&] { view.sidebar()->toggleContentType(*type); });
  window.window()->hide();
}

}  // namespace

int main(int argc, char** argv) {
  usePrivateHome();
  QApplication app(argc, argv);
  MemoryServices services;
  defaults->set(QStringLiteral("maxClipboardItems"), ClipboardManager::kUnlimited);

  std::printf("collection window over %d stored items\n", kHistorySize);
  run(SmartCategoryID::text, "Text");
  run(SmartCategoryID::images, "Images");
  run(SmartCategoryID::code, "Code");
  run(std::nullopt, "No filter");
  std::fflush(stdout);
  // The managers' threads stay alive until the process ends.
  // _Exit runs no destructors: the home (up to a gigabyte of stores) goes first.
  home->remove();
  std::_Exit(0);
}
