// SPDX-License-Identifier: GPL-3.0-or-later
// The history import and export as the Import/Export page runs them, seen from the main thread:
// a timer ticking every 5 ms measures the longest stall while the page imports 100,000 items,
// exports them again, imports them once more into that history kept at fewer items (the page
// asks first), and exports a history holding a file item of 300 MB; the peak resident set of each
// phase is read from the kernel. Printed, not asserted (the targets: 50 ms, 300 MB). The export
// of 100,000 items also prints the resident set it leaves behind: read before it and 5 s after
// (the program gives freed memory back a moment after the work), both once the import's freed
// memory was given back (target: within 10% of the level before). It also imports a file with a
// library of 1,000 snippets into a snippet library over the store, and files of one item of a
// 100 MB picture and of a 100 MB text.
#include <sys/resource.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "Base/FreedMemory.h"
#include "Export/HistoryDocument.h"
#include "Export/HistoryTransfer.h"
#include "History/ClipboardManager.h"
#include "History/HistorySavePipeline.h"
#include "HistoryStoreFixture.h"
#include "Snippets/SnippetManager.h"
#include "Snippets/SnippetRecords.h"
#include "Store/HistoryStore.h"
#include "Ui/Settings/ImportExportPage.h"

namespace {

using namespace BenchStore;

long statusKiB(const char* field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(field))
      return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toLong();
  return 0;
}

// The kernel's peak resident set starts again from the current one.
void resetPeak() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

struct Phase {
  qint64 longestStallMs = 0;
  long peakMiB = 0;
  long keptBeforeMiB = -1;
  long keptAfterMiB = -1;
  qint64 totalMs = 0;
  QString outcome;
};

// Runs `start` from the event loop with the heartbeat ticking, until `done` holds.
Phase measure(const std::function<void()>& start, const std::function<bool()>& done) {
  Phase phase;
  resetPeak();
  QElapsedTimer clock;
  clock.start();
  qint64 last = 0;
  QTimer heartbeat;
  heartbeat.setInterval(5);
  QObject::connect(&heartbeat, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    phase.longestStallMs = std::max(phase.longestStallMs, now - last);
    last = now;
  });
  heartbeat.start();
  QTimer::singleShot(0, start);
  waitFor(done, 600000);
  phase.longestStallMs = std::max(phase.longestStallMs, clock.elapsed() - last);
  phase.totalMs = clock.elapsed();
  phase.peakMiB = statusKiB("VmHWM:") / 1024;
  return phase;
}

void print(const char* what, const Phase& phase) {
  std::printf("%s: %lld ms in all, longest main-thread stall %lld ms (target 50), peak resident "
              "set %ld MB (target 300); %s\n",
              what, static_cast<long long>(phase.totalMs),
              static_cast<long long>(phase.longestStallMs), phase.peakMiB,
              qPrintable(phase.outcome.section(QLatin1Char('\n'), 0, 0)));
  if (phase.keptBeforeMiB >= 0)
    std::printf("  resident set %ld MB before, %ld MB 5 s after (target: within 10%%)\n",
                phase.keptBeforeMiB, phase.keptAfterMiB);
  std::fflush(stdout);
}

}  // namespace

// The event loop runs for `ms` (the program's delayed work with it).
void idleFor(int ms) {
  waitFor([] { return false; }, ms);
}

int main(int argc, char** argv) {
  // As the program's main does.
  FreedMemory::shareHeaps();
  FreedMemory::keepLargeBlocksMapped();
  static QTemporaryDir temporaryHome;
  home = &temporaryHome;
  qputenv("HOME", home->path().toUtf8());
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
    qputenv(name, home->filePath(QString::fromLatin1(name)).toUtf8());
  qputenv("XDG_RUNTIME_DIR", home->filePath(QStringLiteral("runtime")).toUtf8());
  QDir().mkpath(home->filePath(QStringLiteral("runtime")));
  QFile::setPermissions(home->filePath(QStringLiteral("runtime")),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  UserDefaults memoryDefaults(std::make_unique<MemoryDefaultsStorage>());
  defaults = &memoryDefaults;
  UserDefaults::setStandard(defaults);
  MemorySecretStore secrets;
  SecretStore::setShared(&secrets);
  defaults->set(QStringLiteral("maxClipboardItems"), ClipboardManager::kUnlimited);

  // "--export", "--import", "--snippets" or "--large-item" runs that phase alone.
  const QStringList arguments = QCoreApplication::arguments();
  const QStringList phases = {QStringLiteral("--export"), QStringLiteral("--import"),
                              QStringLiteral("--snippets"), QStringLiteral("--large-item")};
  const bool all = std::none_of(phases.begin(), phases.end(),
                                [&](const QString& phase) { return arguments.contains(phase); });
  const bool importing = all || arguments.contains(QStringLiteral("--import"));
  const bool exporting = all || arguments.contains(QStringLiteral("--export"));
  const bool snippetsPhase = all || arguments.contains(QStringLiteral("--snippets"));
  const bool largeItemPhase = all || arguments.contains(QStringLiteral("--large-item"));

  // The file to import: an export of a generated history of 100,000 items.
  const QString file = home->filePath(QStringLiteral("history-100000.json"));
  if (importing) {
    std::unique_ptr<HistoryStore> stack = openCopy(100000);
    auto manager = std::make_unique<ClipboardManager>();
    const HistoryTransfer::ExportResult written = HistoryTransfer::exportHistory(
        file, manager->clipboardItems(), &stack->mainConnection(), {}, {}, {});
    if (!written.ok) qFatal("writing the import file failed: %s", qPrintable(written.error));
    manager.reset();
    HistoryStore::setShared(nullptr);
  }

  QString lastPrompt;
  const auto pageFor = [&](ClipboardManager& history, HistoryStore& stack, const QString& saveTo,
                           SnippetLibrary* library = nullptr, const QString& from = QString()) {
    SettingsPageServices services;
    services.history = &history;
    services.transfer.store = &stack;
    services.transfer.snippets = library;
    services.transfer.chooseSaveFile = [saveTo](const QString&, const QString&) { return saveTo; };
    const QString opened = from.isEmpty() ? file : from;
    services.transfer.chooseOpenFile = [opened](const QString&) { return opened; };
    services.transfer.ask = [&lastPrompt](const QString& title, const QString& text,
                                          const QStringList&) {
      lastPrompt = title + QStringLiteral(": ") + text;
      return 0;
    };
    return std::make_unique<ImportExportPage>(services);
  };

  if (importing) {
    std::unique_ptr<HistoryStore> stack = openCopy(0);
    auto manager = std::make_unique<ClipboardManager>();
    std::unique_ptr<ImportExportPage> page = pageFor(*manager, *stack, QString());
    lastPrompt.clear();
    Phase phase = measure([&] { page->importClipboardHistory(file); },
                          [&] { return !lastPrompt.isEmpty(); });
    phase.outcome = lastPrompt;
    print("import of 100,000 items", phase);
    // The imported history goes out again through the page.
    const QString out = home->filePath(QStringLiteral("export-100000.json"));
    std::unique_ptr<ImportExportPage> exporter = pageFor(*manager, *stack, out);
    lastPrompt.clear();
    idleFor(5000);
    const long residentBefore = statusKiB("VmRSS:");
    Phase again = measure([&] { exporter->exportClipboardHistory(); },
                          [&] { return !lastPrompt.isEmpty(); });
    idleFor(5000);
    again.keptBeforeMiB = residentBefore / 1024;
    again.keptAfterMiB = statusKiB("VmRSS:") / 1024;
    again.outcome = lastPrompt;
    print("export of 100,000 items", again);
    // The same file into the history it came from, kept at fewer items than it holds: the page
    // asks whether to raise the limit (the answer raises it) and merges every item again.
    manager->updateMaxItems(50000);
    std::unique_ptr<ImportExportPage> reimporter = pageFor(*manager, *stack, QString());
    QString questions;
    lastPrompt.clear();
    Phase merge = measure([&] { reimporter->importClipboardHistory(file); }, [&] {
      if (lastPrompt.startsWith(QLatin1String("Import More"))) {
        questions = lastPrompt.section(QLatin1Char(':'), 0, 0) + QStringLiteral("; ");
        lastPrompt.clear();
      }
      return !lastPrompt.isEmpty();
    });
    merge.outcome = questions + lastPrompt;
    print("import of 100,000 items into the history they came from, above its limit", merge);
    reimporter.reset();
    exporter.reset();
    page.reset();
    manager.reset();
    HistoryStore::setShared(nullptr);
  }

  if (exporting) {
    // A history of a few items and one file item naming a file of 300 MB.
    const QString big = home->filePath(QStringLiteral("disk-image.iso"));
    {
      QFile image(big);
      if (!image.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(big));
      const QByteArray block(1 << 20, 'z');
      for (int i = 0; i < 300; ++i) image.write(block);
    }
    std::unique_ptr<HistoryStore> stack = openCopy(1000);
    // Recognition of text in pictures finds none here (the program's runs OCR).
    ClipboardManager::Services services;
    services.recognizeImageText = [](const ClipboardManager::ImageTextSource&,
                                     ClipboardManager::Services::TextDone done) {
      QTimer::singleShot(0, [done = std::move(done)] { done(QString()); });
    };
    auto manager = std::make_unique<ClipboardManager>(nullptr, services);
    manager->addClipboardItem(ClipboardItem::initWithFile({}, QUrl::fromLocalFile(big)));
    manager->saves().waitForPendingSaves();
    QCoreApplication::processEvents();
    const QString out = home->filePath(QStringLiteral("export.json"));
    std::unique_ptr<ImportExportPage> page = pageFor(*manager, *stack, out);
    lastPrompt.clear();
    Phase phase = measure([&] { page->exportClipboardHistory(); },
                          [&] { return !lastPrompt.isEmpty(); });
    phase.outcome = lastPrompt + QStringLiteral(" (%1 MB file)").arg(QFile(out).size() / 1000000);
    print("export of a history holding a 300 MB file", phase);
    page.reset();
    manager.reset();
    HistoryStore::setShared(nullptr);
  }

  if (snippetsPhase) {
    // A file of a few items and a library of 1,000 snippets in 10 folders, imported into a
    // library of its own (each change of the library read again whole, as its views do).
    const QString library = home->filePath(QStringLiteral("library.json"));
    {
      HistoryDocument::Document document;
      document.exportDate = QDateTime::currentDateTimeUtc();
      for (int i = 0; i < 10; ++i) {
        HistoryDocument::Item item;
        item.id = QUuid::createUuid();
        item.content = QStringLiteral("item %1").arg(i);
        item.date = QDateTime::currentDateTimeUtc().addSecs(-i);
        document.items.append(item);
      }
      QList<SnippetFolder> folders;
      for (int i = 0; i < 10; ++i)
        folders.append({QUuid::createUuid(), QStringLiteral("Folder %1").arg(i + 1),
                        QStringLiteral("#34C759"), QStringLiteral("star"), false,
                        QDateTime::currentDateTimeUtc(), true, i});
      QList<Snippet> snippets;
      for (int i = 0; i < 1000; ++i) {
        Snippet snippet = SnippetRecords::makeSnippet(QStringLiteral("Snippet %1").arg(i));
        snippet.content = QStringLiteral("The text of snippet %1, ").arg(i).repeated(1 + i % 20);
        snippet.folderId = folders.at(i % folders.size()).id;
        snippet.tags = {QStringLiteral("work")};
        snippets.append(snippet);
      }
      document.snippets = snippets;
      document.snippetFolders = folders;
      QFile out(library);
      if (!out.open(QIODevice::WriteOnly) || out.write(HistoryDocument::encode(document)) < 0)
        qFatal("cannot write %s", qPrintable(library));
    }
    std::unique_ptr<HistoryStore> stack = openCopy(0);
    auto manager = std::make_unique<ClipboardManager>();
    SnippetManager snippets(*stack, *defaults);
    waitFor([&] { return !snippets.folders().isEmpty(); }, 10000);
    qsizetype seen = 0;
    QObject::connect(&snippets, &SnippetLibrary::changed,
                     [&] { seen = snippets.sortedSnippets().size(); });
    std::unique_ptr<ImportExportPage> page = pageFor(*manager, *stack, QString(), &snippets, library);
    lastPrompt.clear();
    Phase phase = measure([&] { page->importClipboardHistory(library); },
                          [&] { return !lastPrompt.isEmpty(); });
    phase.outcome = lastPrompt + QStringLiteral(" (%1 snippets in the library)").arg(seen);
    print("import of a library of 1,000 snippets", phase);
    page.reset();
    manager.reset();
    HistoryStore::setShared(nullptr);
  }

  if (largeItemPhase) {
    // One item of a 100 MB picture (133 MB in the file) and one of a 100 MB text.
    for (const bool picture : {true, false}) {
      const QString large = home->filePath(QStringLiteral("large-item.json"));
      {
        HistoryDocument::Document document;
        document.exportDate = QDateTime::currentDateTimeUtc();
        HistoryDocument::Item item;
        item.id = QUuid::createUuid();
        item.date = QDateTime::currentDateTimeUtc().addSecs(-60);
        if (picture) {
          QImage image(64, 64, QImage::Format_RGB32);
          image.fill(Qt::darkCyan);
          QByteArray png;
          QBuffer buffer(&png);
          buffer.open(QIODevice::WriteOnly);
          image.save(&buffer, "PNG");
          // A picture whose file goes on past its end with 100 MB of other bytes.
          png.append(QByteArray(100 * 1000 * 1000 - png.size(), 'x'));
          item.imageData = png;
        } else {
          item.content = QString(100 * 1000 * 1000, QLatin1Char('t'));
        }
        document.items.append(item);
        QFile out(large);
        if (!out.open(QIODevice::WriteOnly) || out.write(HistoryDocument::encode(document)) < 0)
          qFatal("cannot write %s", qPrintable(large));
      }
      FreedMemory::release();
      std::unique_ptr<HistoryStore> stack = openCopy(0);
      auto manager = std::make_unique<ClipboardManager>();
      std::unique_ptr<ImportExportPage> page =
          pageFor(*manager, *stack, QString(), nullptr, large);
      lastPrompt.clear();
      Phase phase = measure([&] { page->importClipboardHistory(large); },
                            [&] { return !lastPrompt.isEmpty(); });
      phase.outcome = lastPrompt;
      print(picture ? "import of one item of a 100 MB picture"
                    : "import of one item of a 100 MB text",
            phase);
      page.reset();
      manager.reset();
      HistoryStore::setShared(nullptr);
      QFile::remove(large);
    }
  }

  SecretStore::setShared(nullptr);
  UserDefaults::setStandard(nullptr);
  return 0;
}
