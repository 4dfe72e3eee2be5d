// SPDX-License-Identifier: GPL-3.0-or-later
// What the status item costs the main thread: the tray's preview of the newest text (worked out
// at each change of the history, also for an item of megabytes), and the clipboard inspector's
// menu entry with a large image on the clipboard (the reports, with their hex dump, are built on
// a queue of their own; the main thread only reads the clipboard).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "Base/UserDefaults.h"
#include "Items/ClipboardItem.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/Fakes/MemoryPasteboard.h"
#include "Ui/StatusBar/StatusBarController.h"
#include "Ui/StatusBar/StatusIcon.h"

namespace {

// state.range(0): the text's length in MiB.
void BM_TrayPreviewOfALongText(benchmark::State& state) {
  QString text = QStringLiteral("\n  the start of a long copied text\t");
  text += QString(qsizetype(state.range(0)) * 1024 * 1024, QLatin1Char('w'));
  const ClipboardItemPtr item = ClipboardItem::initWithText(ClipboardItem::Basics{}, text);
  qsizetype shown = 0;
  for (auto _ : state) {
    shown = StatusIcon::previewText(item.get(), StatusIcon::kDefaultPreviewLimit).size();
    benchmark::DoNotOptimize(shown);
  }
  state.counters["shown"] = double(shown);
}
BENCHMARK(BM_TrayPreviewOfALongText)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond);

// The main thread's part of the inspector's menu entry; state.range(0): the image's size in MiB.
void BM_InspectorWithALargeImage(benchmark::State& state) {
  MemoryPasteboard pasteboard;
  Pasteboard::setGeneral(&pasteboard);
  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  png.append(QByteArray(qsizetype(state.range(0)) * 1024 * 1024, '\x07'));
  StatusBarController status(nullptr, {});
  for (auto _ : state) {
    state.PauseTiming();
    pasteboard.setExternalRepresentations({{QStringLiteral("image/png"), png}});
    state.ResumeTiming();
    status.dumpClipboardData();
    state.PauseTiming();
    // The window comes once its reports are built; it goes before the next round.
    QElapsedTimer waited;
    waited.start();
    while (!status.inspectorWindow() && waited.elapsed() < 60000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (status.inspectorWindow()) status.inspectorWindow()->close();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  Pasteboard::setGeneral(nullptr);
}
BENCHMARK(BM_InspectorWithALargeImage)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir home;
  qputenv("HOME", home.path().toUtf8());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  UserDefaults defaults(std::make_unique<MemoryDefaultsStorage>());
  UserDefaults::setStandard(&defaults);
  defaults.set(QStringLiteral("enableDumpClipboardMenuOption"), true);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  UserDefaults::setStandard(nullptr);
  return 0;
}
