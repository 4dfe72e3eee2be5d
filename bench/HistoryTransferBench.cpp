// SPDX-License-Identifier: GPL-3.0-or-later
// The history export and import of 100,000 generated items: the export reads the stored rows'
// fields and streams the history list into a file (its peak memory, from before the rows are
// read, beside the file's size shows that no whole document is built; the memory still resident
// once the freed memory was given back is what the export leaves behind), the import reads such
// a file back into an empty store in one transaction.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <memory>

#include "Base/FreedMemory.h"
#include "Export/HistoryDocument.h"
#include "Export/HistoryTransfer.h"
#include "History/ClipboardManager.h"
#include "HistoryStoreFixture.h"
#include "Store/HistoryStore.h"

namespace {

using namespace BenchStore;

// The resident set now, in KiB.
long residentKiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
  return 0;
}

QString exportPath() { return home->filePath(QStringLiteral("history-export.json")); }

void BM_ExportHistory(benchmark::State& state) {
  const int items = int(state.range(0));
  defaults->set(QStringLiteral("maxClipboardItems"), ClipboardManager::kUnlimited);
  std::unique_ptr<HistoryStore> stack = openCopy(items);
  auto manager = std::make_unique<ClipboardManager>();
  const QList<ClipboardItemPtr> list = manager->clipboardItems();
  long before = 0, peak = 0, kept = 0;
  HistoryTransfer::ExportResult result;
  for (auto _ : state) {
    before = residentKiB();
    peak = before;
    {
      // As the settings page does: the items' records are taken a turn at a time, the rows'
      // fields read for each export and dropped after.
      HistoryTransfer::ExportOptions options;
      options.progress = [&peak](qsizetype done, qsizetype) {
        if (done % 5000 == 0) peak = std::max(peak, residentKiB());
        return true;
      };
      result = HistoryTransfer::exportHistory(exportPath(), list, &stack->mainConnection(), {}, {},
                                               options);
      if (!result.ok) state.SkipWithError(qPrintable(result.error));
    }
    // What the program does a moment after an export.
    FreedMemory::release();
    kept = residentKiB() - before;
  }
  const qint64 bytes = QFileInfo(exportPath()).size();
  state.counters["items"] = double(result.itemsWritten);
  state.counters["fileMB"] = double(bytes) / 1e6;
  state.counters["extraRssMB"] = double(peak - before) / 1024.0;
  state.counters["keptRssMB"] = double(kept) / 1024.0;
  std::printf(
      "export of %d items: %.1f MB file, resident set grew by %.1f MB while reading the rows and "
      "writing, %.1f MB more than before once the freed memory was given back\n",
      items, double(bytes) / 1e6, double(peak - before) / 1024.0, double(kept) / 1024.0);
  manager.reset();
  HistoryStore::setShared(nullptr);
}
BENCHMARK(BM_ExportHistory)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportHistory(benchmark::State& state) {
  const int items = int(state.range(0));
  if (!QFileInfo::exists(exportPath())) {
    state.SkipWithError("run BM_ExportHistory first");
    return;
  }
  QFile file(exportPath());
  file.open(QIODevice::ReadOnly);
  const QByteArray bytes = file.readAll();
  HistoryTransfer::ImportCounts counts;
  for (auto _ : state) {
    state.PauseTiming();
    defaults->set(QStringLiteral("maxClipboardItems"), ClipboardManager::kUnlimited);
    std::unique_ptr<HistoryStore> stack = openCopy(0);
    auto manager = std::make_unique<ClipboardManager>();
    state.ResumeTiming();
    QString error;
    const auto document = HistoryDocument::decode(bytes, &error);
    if (!document ||
        !HistoryTransfer::importHistory(*document, *stack, manager.get(), nullptr, &counts, &error))
      state.SkipWithError(qPrintable(error));
    state.PauseTiming();
    manager.reset();
    HistoryStore::setShared(nullptr);
    stack.reset();
    state.ResumeTiming();
  }
  state.counters["inserted"] = double(counts.inserted);
  std::printf("import of %d items: %d inserted\n", items, counts.inserted);
}
BENCHMARK(BM_ImportHistory)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) { return BenchStore::runBenchmarks(argc, argv); }
