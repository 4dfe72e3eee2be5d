// SPDX-License-Identifier: GPL-3.0-or-later
// Saving history records to the cloud database: one modifyRecords call with a batch of records
// shaped like the mirror's (a dozen fields of texts, numbers, dates and a flag), first as new
// records, then as updates of the same names; and a whole first export of a history of 10,000
// items, 100 of them 100 KB texts, as the mirror sends it (its record coding, batches of
// CloudStoreMirror::kBatchSize). The PostgreSQL cases need the server of
// scripts/postgres-test-server (ZELKORA_TEST_PG_URL and ZELKORA_TEST_PG_PASSWORD) and are skipped
// without it; the embedded container is measured beside them for comparison.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUuid>
#include <functional>
#include <memory>

#include "Base/UserDefaults.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/Fakes/MemorySecretStore.h"
#include "Sync/CloudDatabase/CloudDatabase.h"
#include "Sync/CloudDatabase/EmbeddedCloudDatabase.h"
#include "Sync/CloudDatabase/PostgresCloudDatabase.h"
#include "Sync/CloudMirrorRecordCoding.h"
#include "Sync/CloudStoreMirror.h"

namespace {

const QString kType = QStringLiteral("CD_ClipboardItem");

// Completions arrive on the main thread: the event loop runs, without spinning, until one
// calls finish().
class Waiter {
 public:
  void finish() {
    finished_ = true;
    loop_.quit();
  }
  void wait() {
    if (!finished_) loop_.exec();
  }

 private:
  bool finished_ = false;
  QEventLoop loop_;
};

CloudRecord historyRecord(const QString& name, int round) {
  CloudRecord record(kType, name);
  const QDateTime date = QDateTime::fromMSecsSinceEpoch(1767225600000 + round * 1000, Qt::UTC);
  record.setValue(QStringLiteral("CD_content"),
                  QStringLiteral("Copied text number %1, round %2, with some words in it")
                      .arg(name)
                      .arg(round));
  record.setValue(QStringLiteral("CD_id"), name);
  record.setValue(QStringLiteral("CD_timestamp"), date);
  record.setValue(QStringLiteral("CD_lastModified"), date);
  record.setValue(QStringLiteral("CD_contentType"), QStringLiteral("text"));
  record.setValue(QStringLiteral("CD_sourceAppBundleIdentifier"),
                  QStringLiteral("org.gnome.TextEditor"));
  record.setValue(QStringLiteral("CD_sourceAppName"), QStringLiteral("Text Editor"));
  record.setValue(QStringLiteral("CD_isPinned"), round % 2 == 0);
  record.setValue(QStringLiteral("CD_copyCount"), qint64(round));
  record.setValue(
      QStringLiteral("CD_contentSignature"),
      QStringLiteral("9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08"));
  record.setValue(QStringLiteral("CD_displayOrder"), double(round) / 3.0);
  record.setValue(QStringLiteral("CD_rtfData"), QByteArray(256, 'r'));
  return record;
}

struct Backend {
  std::unique_ptr<CloudDatabase> database;
  std::unique_ptr<QTemporaryDir> folder;
  std::unique_ptr<MemorySecretStore> secrets;
};

// Opens `database` into `backend`; a failure skips the benchmark with its description.
template <typename Database>
Backend opened(benchmark::State& state, Backend backend, std::unique_ptr<Database> database) {
  Waiter waiter;
  std::optional<CloudError> failure;
  database->open([&](std::optional<CloudError> error) {
    failure = error;
    waiter.finish();
  });
  waiter.wait();
  if (failure) {
    state.SkipWithError(failure->localizedDescription.toUtf8().constData());
    return backend;
  }
  backend.database = std::move(database);
  return backend;
}

Backend openPostgres(benchmark::State& state) {
  Backend backend;
  const QString url = qEnvironmentVariable("ZELKORA_TEST_PG_URL");
  if (url.isEmpty()) {
    state.SkipWithError("no PostgreSQL server (ZELKORA_TEST_PG_URL is not set)");
    return backend;
  }
  backend.secrets = std::make_unique<MemorySecretStore>();
  backend.secrets->write(PostgresCloudDatabase::passwordService(),
                         PostgresCloudDatabase::passwordAccount(),
                         qgetenv("ZELKORA_TEST_PG_PASSWORD"));
  PostgresCloudDatabase::Options options;
  options.connectionString = url;
  options.containerIdentifier =
      QStringLiteral("bench.") + QUuid::createUuid().toString(QUuid::Id128);
  options.secrets = backend.secrets.get();
  auto database = std::make_unique<PostgresCloudDatabase>(options);
  return opened(state, std::move(backend), std::move(database));
}

Backend openEmbedded(benchmark::State& state) {
  Backend backend;
  backend.folder = std::make_unique<QTemporaryDir>();
  EmbeddedCloudDatabase::Options options;
  options.containerPath = backend.folder->path() + QStringLiteral("/container");
  auto database = std::make_unique<EmbeddedCloudDatabase>(options);
  return opened(state, std::move(backend), std::move(database));
}

// One batch of state.range(0) records per iteration. `update`: every batch writes the same
// names again (the first, untimed batch creates them); otherwise every batch adds new names.
void saveBatches(benchmark::State& state, Backend backend, bool update) {
  if (!backend.database) return;
  const int size = int(state.range(0));
  int round = 0;
  auto batch = [&] {
    QList<CloudRecord> records;
    for (int i = 0; i < size; ++i) {
      const QString name = update ? QStringLiteral("item-%1").arg(i)
                                  : QStringLiteral("item-%1-%2").arg(round).arg(i);
      records.append(historyRecord(name, round));
    }
    ++round;
    Waiter waiter;
    std::optional<CloudError> failure;
    backend.database->modifyRecords(records, {}, CloudSavePolicy::AllKeys,
                                    [&](CloudModifyResult result) {
                                      failure = result.error;
                                      waiter.finish();
                                    });
    waiter.wait();
    return failure;
  };
  if (update) batch();
  for (auto _ : state) {
    if (auto failure = batch()) {
      state.SkipWithError(failure->localizedDescription.toUtf8().constData());
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * size);
}

void BM_PostgresSaveNew(benchmark::State& state) { saveBatches(state, openPostgres(state), false); }
void BM_PostgresSaveUpdate(benchmark::State& state) {
  saveBatches(state, openPostgres(state), true);
}
void BM_EmbeddedSaveNew(benchmark::State& state) { saveBatches(state, openEmbedded(state), false); }
void BM_EmbeddedSaveUpdate(benchmark::State& state) {
  saveBatches(state, openEmbedded(state), true);
}

// The history of the export: 10,000 text items, every 100th of them a 100 KB text of random
// letters (the rest a line of words), as the mirror codes them.
const QList<StoredClipboardItem>& historyToExport() {
  static const QList<StoredClipboardItem> items = [] {
    QList<StoredClipboardItem> list;
    QRandomGenerator random(27);
    const QDateTime start = QDateTime::fromMSecsSinceEpoch(1767225600000, Qt::UTC);
    for (int i = 0; i < 10000; ++i) {
      StoredClipboardItem item;
      item.id = QUuid::createUuid();
      item.date = start.addSecs(i);
      item.sourceApp = QStringLiteral("org.gnome.TextEditor");
      if (i % 100 == 50) {
        QString text(100 * 1024, Qt::Uninitialized);
        for (QChar& c : text) c = QChar(u'a' + random.bounded(26));
        item.content = text;
      } else {
        item.content = QStringLiteral("Copied text number %1 with a few words in it").arg(i);
      }
      list.append(item);
    }
    return list;
  }();
  return items;
}

// One whole export per iteration, into a container of its own each time (a first export: every
// record is new).
void exportHistory(benchmark::State& state, const std::function<Backend(benchmark::State&)>& open) {
  const QList<StoredClipboardItem>& items = historyToExport();
  qint64 bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Backend backend = open(state);
    if (!backend.database) return;
    state.ResumeTiming();
    for (qsizetype offset = 0; offset < items.size(); offset += CloudStoreMirror::kBatchSize) {
      QList<CloudRecord> records;
      for (qsizetype i = offset; i < qMin(items.size(), offset + CloudStoreMirror::kBatchSize);
           ++i) {
        CloudRecord record = CloudMirrorRecordCoding::toRecord(items.at(i), std::nullopt);
        CloudMirrorRecordCoding::setEditedAt(record, *items.at(i).date);
        bytes += items.at(i).content->size();
        records.append(record);
      }
      Waiter waiter;
      std::optional<CloudError> failure;
      backend.database->modifyRecords(records, {}, CloudSavePolicy::IfServerRecordUnchanged,
                                      [&](CloudModifyResult result) {
                                        failure = result.error;
                                        waiter.finish();
                                      });
      waiter.wait();
      if (failure) {
        state.SkipWithError(failure->localizedDescription.toUtf8().constData());
        return;
      }
    }
    state.PauseTiming();
    backend = {};
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * items.size());
  state.SetBytesProcessed(bytes);
}

void BM_PostgresExport10000(benchmark::State& state) { exportHistory(state, openPostgres); }
void BM_EmbeddedExport10000(benchmark::State& state) { exportHistory(state, openEmbedded); }

BENCHMARK(BM_PostgresSaveNew)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PostgresSaveUpdate)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EmbeddedSaveNew)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EmbeddedSaveUpdate)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PostgresExport10000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EmbeddedExport10000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Settings of their own, never the user's settings file.
  UserDefaults defaults(std::make_unique<MemoryDefaultsStorage>());
  UserDefaults::setStandard(&defaults);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
