// Writes a generated history (the benchmarks' mix, see HistoryGenerator.h) into the store of a
// home folder, where Zelkora run with that home reads it:
//
//   generate-history <home> <items> [seed]
//
// The store is <home>/.local/share/Zelkora/ClipboardModel.sqlite; an existing one is replaced.
// Also prints the texts one a line to <home>/texts.jsonl (JSON strings, newest first), for
// importing the same history into another program.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonValue>
#include <QThread>
#include <cstdio>

#include "../HistoryGenerator.h"
#include "Base/UserDefaults.h"
#include "Platform/SecretStore.h"
#include "Store/CoreDataStack.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/Fakes/MemorySecretStore.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <home> <items> [seed]\n", argv[0]);
    return 2;
  }
  const QString home = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  const int items = QByteArray(argv[2]).toInt();
  const quint32 seed = argc > 3 ? QByteArray(argv[3]).toUInt() : 42;
  if (items <= 0) {
    std::fprintf(stderr, "generate-history: the number of items must be positive\n");
    return 2;
  }
  QDir().mkpath(home);
  qputenv("HOME", home.toUtf8());
  qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toUtf8());
  qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
  qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/.cache")).toUtf8());
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Zelkora"));
  UserDefaults defaults(std::make_unique<MemoryDefaultsStorage>());
  UserDefaults::setStandard(&defaults);
  MemorySecretStore secrets;
  SecretStore::setShared(&secrets);

  const QString folder = QFileInfo(CoreDataStack::storeURL()).absolutePath();
  for (const char* suffix : {"", "-wal", "-shm"})
    QFile::remove(QDir(folder).filePath(QStringLiteral("ClipboardModel.sqlite") +
                                        QString::fromLatin1(suffix)));
  int status = 0;
  {
    CoreDataStack stack;
    CoreDataStack::setShared(&stack);
    stack.persistentContainer();
    QElapsedTimer timer;
    timer.start();
    while (!stack.isStoreLoaded() && timer.elapsed() < 60000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      QThread::msleep(1);
    }
    QString error;
    if (!stack.isStoreLoaded()) {
      std::fprintf(stderr, "generate-history: the store did not open\n");
      status = 1;
    } else if (!HistoryGenerator::writeHistory(stack.viewContext(), items, seed, &error)) {
      std::fprintf(stderr, "generate-history: %s\n", qPrintable(error));
      status = 1;
    }
    CoreDataStack::setShared(nullptr);
  }
  if (status == 0) {
    // The same rows once more, for their texts (the generator is deterministic per seed).
    QFile texts(QDir(home).filePath(QStringLiteral("texts.jsonl")));
    if (!texts.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
    QRandomGenerator random(seed);
    const QDateTime newest = QDateTime::currentDateTimeUtc();
    for (int i = 0; i < items; ++i) {
      const CDClipboardItem row = HistoryGenerator::makeRow(random, i, newest);
      if (!row.content) continue;
      texts.write(QJsonDocument::fromVariant(QVariantList{*row.content})
                      .toJson(QJsonDocument::Compact)
                      .mid(1)
                      .chopped(1));
      texts.write("\n");
    }
  }
  SecretStore::setShared(nullptr);
  UserDefaults::setStandard(nullptr);
  return status;
}
