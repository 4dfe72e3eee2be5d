// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a generated history (the benchmarks' mix, see HistoryGenerator.h) into a store:
//
//   generate-history COUNT [seed]
//     into the store of the current home (~/.local/share/Zelkora/ClipboardModel.sqlite,
//     XDG_DATA_HOME honoured), so that the program run there shows COUNT items. A store already
//     there is kept aside beside it (ClipboardModel.sqlite.before-generated-<time>), and the
//     history limit is raised to COUNT when it is lower (else the first copy would trim the
//     history back to the limit). Refused while Zelkora runs on this session.
//
//   generate-history <home> <items> [seed]
//     into the store of the home folder <home> (for the side-by-side benchmarks); an existing
//     store is replaced. Also prints the items one a line to <home>/texts.jsonl, newest first,
//     for importing the same history into another program: a text as a JSON string, an image or
//     a file item as an object of one format and its data ({"image/png": base64 of the PNG},
//     {"text/uri-list": the file URLs}). A home folder named by
//     digits alone is given as ./NAME.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonValue>
#include <QThread>
#include <QUrl>
#include <QVariantMap>
#include <cstdio>
#include <optional>

#include "../HistoryGenerator.h"
#include "Base/UserDefaults.h"
#include "Platform/Linux/JsonDefaultsStorage.h"
#include "Platform/SecretStore.h"
#include "Store/HistoryStore.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/Fakes/MemorySecretStore.h"

namespace {

const QString kStoreName = QStringLiteral("ClipboardModel.sqlite");
const char* const kStoreSuffixes[] = {"", "-wal", "-shm"};
// The name a running Zelkora holds on the session bus.
const QString kRunningInstanceName = QStringLiteral("com.brellow.Zelkora");
// The history limit a fresh settings file starts with.
constexpr qint64 kDefaultHistoryLimit = 30;

std::optional<int> positiveNumber(const char* argument) {
  bool ok = false;
  const int value = QByteArray(argument).toInt(&ok);
  if (!ok || value <= 0) return std::nullopt;
  return value;
}

void usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s COUNT [seed]          a history of COUNT items in this home's store\n"
               "       %s <home> <items> [seed] a history in the store of the home folder <home>\n",
               program, program);
}

bool zelkoraRuns() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface()) return false;
  return bus.interface()->isServiceRegistered(kRunningInstanceName).value();
}

// Moves the store files of `folder` aside under one time-stamped name; the path of the kept
// store, an empty string when there was none, or no value when a file could not be moved.
std::optional<QString> keepStoreAside(const QString& folder) {
  const QDir dir(folder);
  if (!dir.exists(kStoreName)) return QString();
  const QString kept = kStoreName + QStringLiteral(".before-generated-") +
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  for (const char* suffix : kStoreSuffixes) {
    const QString from = dir.filePath(kStoreName + QString::fromLatin1(suffix));
    if (!QFile::exists(from)) continue;
    if (!QFile::rename(from, dir.filePath(kept + QString::fromLatin1(suffix)))) {
      std::fprintf(stderr, "generate-history: could not move %s aside\n", qPrintable(from));
      return std::nullopt;
    }
  }
  return dir.filePath(kept);
}

bool writeStore(int items, quint32 seed) {
  HistoryStore stack;
  HistoryStore::setShared(&stack);
  stack.persistentContainer();
  QElapsedTimer timer;
  timer.start();
  while (!stack.isStoreLoaded() && timer.elapsed() < 60000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  bool written = false;
  QString error;
  if (!stack.isStoreLoaded())
    std::fprintf(stderr, "generate-history: the store did not open\n");
  else if (!HistoryGenerator::writeHistory(stack.mainConnection(), items, seed, &error))
    std::fprintf(stderr, "generate-history: %s\n", qPrintable(error));
  else
    written = true;
  HistoryStore::setShared(nullptr);
  return written;
}

bool writeTexts(const QString& home, int items, quint32 seed) {
  // The same rows once more, for their texts (the generator is deterministic per seed).
  QFile texts(QDir(home).filePath(QStringLiteral("texts.jsonl")));
  if (!texts.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  QRandomGenerator random(seed);
  const QDateTime newest = QDateTime::currentDateTimeUtc();
  for (int i = 0; i < items; ++i) {
    const StoredClipboardItem row = HistoryGenerator::makeRow(random, i, newest);
    QVariant entry;
    if (row.content) {
      entry = *row.content;
    } else if (row.imageData) {
      entry = QVariantMap{{QStringLiteral("image/png"), QString::fromLatin1(row.imageData->toBase64())}};
    } else if (row.fileURLStrings && !row.fileURLStrings->isEmpty()) {
      QStringList uris;
      for (const QString& path : *row.fileURLStrings)
        uris.append(QUrl::fromLocalFile(path).toString());
      entry = QVariantMap{{QStringLiteral("text/uri-list"), uris.join(QStringLiteral("\r\n"))}};
    } else {
      continue;
    }
    texts.write(QJsonDocument::fromVariant(QVariantList{entry})
                    .toJson(QJsonDocument::Compact)
                    .mid(1)
                    .chopped(1));
    texts.write("\n");
  }
  return true;
}

// COUNT items into the store of the current home.
int generateIntoCurrentHome(int items, quint32 seed) {
  if (zelkoraRuns()) {
    std::fprintf(stderr, "generate-history: Zelkora is running; quit it first\n");
    return 1;
  }
  UserDefaults defaults(std::make_unique<JsonDefaultsStorage>());
  UserDefaults::setStandard(&defaults);
  MemorySecretStore secrets;
  SecretStore::setShared(&secrets);
  int status = 1;
  const QString folder = QFileInfo(HistoryStore::storeURL()).absolutePath();
  QDir().mkpath(folder);
  if (const std::optional<QString> kept = keepStoreAside(folder)) {
    if (!kept->isEmpty()) std::printf("the history there before is kept as %s\n", qPrintable(*kept));
    if (writeStore(items, seed)) {
      status = 0;
      std::printf("%d generated items written to %s\n", items,
                  qPrintable(QDir(folder).filePath(kStoreName)));
      const qint64 limit = defaults.integerForKey(QStringLiteral("maxClipboardItems"),
                                                  kDefaultHistoryLimit);
      if (limit < items) {
        defaults.set(QStringLiteral("maxClipboardItems"), qint64(items));
        if (defaults.synchronize())
          std::printf("history limit raised from %lld to %d items\n", limit, items);
        else
          std::fprintf(stderr, "generate-history: the history limit (%lld) could not be raised: %s\n",
                       limit, qPrintable(defaults.lastError()));
      }
    }
  }
  SecretStore::setShared(nullptr);
  UserDefaults::setStandard(nullptr);
  return status;
}

// Makes the home folder `homeArgument` this process's home; its absolute path.
QString useHome(const char* homeArgument) {
  const QString home = QDir(QString::fromLocal8Bit(homeArgument)).absolutePath();
  QDir().mkpath(home);
  qputenv("HOME", home.toUtf8());
  qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toUtf8());
  qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
  qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/.cache")).toUtf8());
  return home;
}

// Items into the store of the home folder `home` (made this process's home), replacing the one
// there.
int generateIntoHome(const QString& home, int items, quint32 seed) {
  UserDefaults defaults(std::make_unique<MemoryDefaultsStorage>());
  UserDefaults::setStandard(&defaults);
  MemorySecretStore secrets;
  SecretStore::setShared(&secrets);
  const QString folder = QFileInfo(HistoryStore::storeURL()).absolutePath();
  for (const char* suffix : kStoreSuffixes)
    QFile::remove(QDir(folder).filePath(kStoreName + QString::fromLatin1(suffix)));
  int status = writeStore(items, seed) ? 0 : 1;
  if (status == 0 && !writeTexts(home, items, seed)) status = 1;
  SecretStore::setShared(nullptr);
  UserDefaults::setStandard(nullptr);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4) {
    usage(argv[0]);
    return 2;
  }
  const std::optional<int> count = positiveNumber(argv[1]);
  if (count && argc > 3) {
    usage(argv[0]);
    return 2;
  }
  const std::optional<int> items = count ? count : argc > 2 ? positiveNumber(argv[2]) : std::nullopt;
  if (!items) {
    std::fprintf(stderr, "generate-history: the number of items must be a positive number\n");
    usage(argv[0]);
    return 2;
  }
  const int seedIndex = count ? 2 : 3;
  const quint32 seed = argc > seedIndex ? QByteArray(argv[seedIndex]).toUInt() : 42;
  // The environment names the home's folders before anything reads them.
  const QString home = count ? QString() : useHome(argv[1]);
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Zelkora"));
  if (count) return generateIntoCurrentHome(*items, seed);
  return generateIntoHome(home, *items, seed);
}
