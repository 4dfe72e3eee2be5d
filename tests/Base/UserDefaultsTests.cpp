// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPoint>
#include <QProcess>
#include <QThread>
#include <QTimeZone>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "Base/NotificationCenter.h"
#include "Base/UserDefaults.h"
#include "Platform/Linux/JsonDefaultsStorage.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/FullFileSystem.h"
#include "Support/TestEnvironment.h"

namespace {

// Compares kind and value, recursively (QVariant's own == converts between numeric kinds).
void expectSame(const QVariant& expected, const QVariant& actual, const QString& where) {
  ASSERT_EQ(QMetaType(expected.typeId()).name(), QMetaType(actual.typeId()).name())
      << where.toStdString();
  switch (expected.typeId()) {
    case QMetaType::QVariantList: {
      const QVariantList a = expected.toList(), b = actual.toList();
      ASSERT_EQ(a.size(), b.size()) << where.toStdString();
      for (qsizetype i = 0; i < a.size(); ++i)
        expectSame(a[i], b[i], where + QStringLiteral("[%1]").arg(i));
      break;
    }
    case QMetaType::QVariantMap: {
      const QVariantMap a = expected.toMap(), b = actual.toMap();
      ASSERT_EQ(a.keys(), b.keys()) << where.toStdString();
      for (auto it = a.cbegin(); it != a.cend(); ++it)
        expectSame(it.value(), b.value(it.key()), where + QLatin1Char('.') + it.key());
      break;
    }
    default:
      EXPECT_EQ(expected, actual) << where.toStdString();
  }
}

QString defaultsFilePath() {
  return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Zelkora/defaults.json");
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

std::unique_ptr<UserDefaults> memoryDefaults(std::shared_ptr<MemoryDefaultsStorage> storage) {
  return std::make_unique<UserDefaults>(std::make_unique<SharedMemoryDefaultsStorage>(storage));
}

const QDateTime kSomeDate = QDateTime::fromMSecsSinceEpoch(1700000000123LL);
const QByteArray kBinary("\x00\x01\xfe\xff{\"$data\"}", 13);

QVariantMap everyKind() {
  return {
      {"bool.true", true},
      {"bool.false", false},
      {"int.small", qint64(42)},
      {"int.negative", qint64(-7)},
      {"int.big", qint64(9007199254740993LL)},  // 2^53 + 1: not exact as a double
      {"int.max", std::numeric_limits<qint64>::max()},
      {"double", 2.5},
      {"double.tiny", 1.0e-300},
      {"string", QStringLiteral("caf\u00e9 \"quoted\" \\ \n line \U0001F4CB")},
      {"string.empty", QString()},
      {"data", kBinary},
      {"data.empty", QByteArray()},
      {"date", kSomeDate},
      {"date.before2001", QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58, 500), QTimeZone::utc())},
      {"array", QVariantList{qint64(1), QStringLiteral("two"), 3.25, false}},
      {"array.empty", QVariantList()},
      {"dictionary", QVariantMap{{"a", qint64(1)}, {"b", QStringLiteral("x")}}},
      {"dictionary.empty", QVariantMap()},
      {"nested",
       QVariantMap{{"list", QVariantList{QVariantMap{{"data", kBinary}, {"when", kSomeDate}},
                                         QVariantList{QVariantList{qint64(5)}}}},
                   {"map", QVariantMap{{"deeper", QVariantMap{{"flag", true}}}}}}},
      // A dictionary that only looks like an encoded value keeps being a dictionary.
      {"lookalike", QVariantMap{{"$data", qint64(3)}, {"other", true}}},
  };
}

// Every test starts without a settings folder (they share one home when run in one process).
class UserDefaultsJson : public ::testing::Test {
 protected:
  void SetUp() override { QDir(QFileInfo(defaultsFilePath()).absolutePath()).removeRecursively(); }
};

}  // namespace

TEST_F(UserDefaultsJson, EveryKindSurvivesReopeningTheFile) {
  const QVariantMap values = everyKind();
  {
    UserDefaults defaults(std::make_unique<JsonDefaultsStorage>());
    for (auto it = values.cbegin(); it != values.cend(); ++it) defaults.set(it.key(), it.value());
  }  // written at destruction

  ASSERT_TRUE(QFileInfo::exists(defaultsFilePath()));
  EXPECT_EQ(QFile::permissions(defaultsFilePath()),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                QFileDevice::WriteUser);

  UserDefaults reopened(std::make_unique<JsonDefaultsStorage>());
  EXPECT_TRUE(reopened.lastError().isEmpty()) << reopened.lastError().toStdString();
  expectSame(values, reopened.storedValues(), QStringLiteral("root"));
  EXPECT_EQ(reopened.dataValue("data"), kBinary);
  EXPECT_EQ(reopened.dateValue("date"), kSomeDate);
  EXPECT_EQ(reopened.integerValue("int.big"), 9007199254740993LL);
}

TEST_F(UserDefaultsJson, ReadsTheDocumentedFileFormat) {
  writeFile(defaultsFilePath(), R"({
    "count": 3,
    "ratio": 0.75,
    "whole": 4.0,
    "blob": {"$data": "AAH/"},
    "epoch": {"$date": 0},
    "later": {"$date": 86400.5},
    "badBlob": {"$data": "***"},
    "nothing": null,
    "list": [1, {"$date": -1}]
  })");
  UserDefaults defaults(std::make_unique<JsonDefaultsStorage>());
  EXPECT_EQ(defaults.storedValue("count").typeId(), QMetaType::LongLong);
  EXPECT_EQ(defaults.storedValue("ratio").typeId(), QMetaType::Double);
  // A number written without a fraction reads back as an integer, whatever wrote it.
  EXPECT_EQ(defaults.integerValue("whole"), 4);
  EXPECT_EQ(defaults.doubleValue("whole"), 4.0);
  EXPECT_EQ(defaults.dataValue("blob"), QByteArray("\x00\x01\xff", 3));
  EXPECT_EQ(defaults.dateValue("epoch"),
            QDateTime(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc()));
  EXPECT_EQ(defaults.dateValue("later"),
            QDateTime(QDate(2001, 1, 2), QTime(0, 0, 0, 500), QTimeZone::utc()));
  // Invalid base64 is not silently turned into bytes: the object stays a dictionary.
  EXPECT_FALSE(defaults.dataValue("badBlob").has_value());
  EXPECT_TRUE(defaults.dictionaryValue("badBlob").has_value());
  EXPECT_FALSE(defaults.hasStoredValue("nothing"));
  const QVariantList list = defaults.arrayValue("list").value();
  ASSERT_EQ(list.size(), 2);
  EXPECT_EQ(list[1].toDateTime(),
            QDateTime(QDate(2000, 12, 31), QTime(23, 59, 59), QTimeZone::utc()));
}

TEST_F(UserDefaultsJson, WritesDataAndDatesInTheirTaggedForm) {
  {
    UserDefaults defaults(std::make_unique<JsonDefaultsStorage>());
    defaults.set("blob", QByteArray("hi"));
    defaults.set("when", QDateTime(QDate(2001, 1, 1), QTime(0, 1), QTimeZone::utc()));
    defaults.set("count", 12);
    ASSERT_TRUE(defaults.synchronize());
  }
  QFile file(defaultsFilePath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
  EXPECT_EQ(object["blob"].toObject()["$data"].toString(), QStringLiteral("aGk="));
  EXPECT_EQ(object["when"].toObject()["$date"].toDouble(), 60.0);
  EXPECT_TRUE(object["count"].isDouble());
  EXPECT_EQ(object["count"].toInteger(), 12);
}

TEST_F(UserDefaultsJson, CorruptFileIsKeptAsideAndNotOverwritten) {
  const QByteArray garbage("{\"playCopySound\": true, oops");
  writeFile(defaultsFilePath(), garbage);

  UserDefaults defaults(std::make_unique<JsonDefaultsStorage>());
  EXPECT_TRUE(defaults.storedValues().isEmpty());
  EXPECT_FALSE(defaults.lastError().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(defaultsFilePath()));

  const QDir folder(QFileInfo(defaultsFilePath()).absolutePath());
  const QStringList aside = folder.entryList({"defaults.json.corrupt-*"}, QDir::Files);
  ASSERT_EQ(aside.size(), 1);

  defaults.set("playCopySound", false);
  ASSERT_TRUE(defaults.synchronize());
  QFile kept(folder.filePath(aside.first()));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), garbage);

  UserDefaults reopened(std::make_unique<JsonDefaultsStorage>());
  EXPECT_EQ(reopened.boolValue("playCopySound"), false);
  EXPECT_TRUE(reopened.lastError().isEmpty());
}

// Another program leaves the file unreadable while the program runs: the settings in use stay
// (a history limit falling back to its default would trim the history), the broken file is kept
// aside, and the values in use are written out again.
TEST_F(UserDefaultsJson, AFileChangedIntoGarbageKeepsTheSettingsInUse) {
  UserDefaults defaults(std::make_unique<JsonDefaultsStorage>());
  defaults.set("maxItems", qint64(5000));
  ASSERT_TRUE(defaults.synchronize());
  QStringList announced;
  QObject::connect(&defaults, &UserDefaults::valueChanged,
                   [&](const QString& key) { announced << key; });

  const QByteArray garbage("{\"maxItems\": 5000,");
  writeFile(defaultsFilePath(), garbage);
  defaults.reloadFromStorage();
  EXPECT_TRUE(announced.isEmpty());
  EXPECT_EQ(defaults.integerValue("maxItems"), 5000);
  EXPECT_FALSE(defaults.lastError().isEmpty());
  const QDir folder(QFileInfo(defaultsFilePath()).absolutePath());
  const QStringList aside = folder.entryList({"defaults.json.corrupt-*"}, QDir::Files);
  ASSERT_EQ(aside.size(), 1);

  // The scheduled write puts a whole file in the broken one's place.
  ASSERT_TRUE(TestEnvironment::waitUntil([] { return QFileInfo::exists(defaultsFilePath()); }));
  UserDefaults reopened(std::make_unique<JsonDefaultsStorage>());
  EXPECT_EQ(reopened.integerValue("maxItems"), 5000);
  QFile kept(folder.filePath(aside.first()));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), garbage);
}

// A full disk: QSaveFile may take only part of the file, or buffer it and fail at the end,
// while its commit would still put the cut file in place. The settings written before stay
// whole, and the failure is reported (and the write retried later).
TEST(UserDefaultsFullDisk, AWriteThatDoesNotFitLeavesTheFileAsItWas) {
  struct Case {
    qint64 freeBytes;
    int extraKeys;  // makes the new file larger than what is free
    const char* what;
  };
  const Case cases[] = {
      {0, 0, "no room at all: the bytes wait in the buffer and fail when written out"},
      {4096, 400, "room for one page of a larger file: the write comes out short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FullFileSystem disk;
    if (!disk.mounted()) GTEST_SKIP() << disk.failure().toStdString();
    const QString path = disk.filePath(QStringLiteral("Zelkora/defaults.json"));
    {
      UserDefaults defaults(std::make_unique<JsonDefaultsStorage>(path));
      defaults.set("maxClipboardItems", qint64(5000));
      defaults.set("playCopySound", false);
      ASSERT_TRUE(defaults.synchronize()) << defaults.lastError().toStdString();
    }
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray good = before.readAll();
    before.close();

    ASSERT_TRUE(disk.fillLeaving(c.freeBytes));
    {
      UserDefaults defaults(std::make_unique<JsonDefaultsStorage>(path));
      defaults.set("playCopySound", true);
      for (int i = 0; i < c.extraKeys; ++i)
        defaults.set(QStringLiteral("padding.%1").arg(i), QStringLiteral("x").repeated(32));
      EXPECT_FALSE(defaults.synchronize());
      EXPECT_FALSE(defaults.lastError().isEmpty());
    }  // and once more at destruction, as at quit
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), good);
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"defaults.json"})
        << "no temporary file left behind";

    disk.empty();
    UserDefaults reopened(std::make_unique<JsonDefaultsStorage>(path));
    EXPECT_TRUE(reopened.lastError().isEmpty()) << reopened.lastError().toStdString();
    EXPECT_EQ(reopened.integerValue("maxClipboardItems"), 5000);
  }
}

namespace {

// What stands where the settings file should be, made by each case at `path`.
struct HostileFile {
  const char* what;
  std::function<void(const QString& path)> make;
};

QList<HostileFile> hostileFiles() {
  const auto mkfifo = [](const QString& path) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
  };
  return {
      {"a FIFO no one writes", mkfifo},
      {"a sparse 1 GB file",
       [](const QString& path) {
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.write("{\"playCopySound\": false, \"padding\": \"");
         ASSERT_TRUE(file.resize(qint64(1) << 30));
       }},
      {"a link to a device",
       [](const QString& path) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path)); }},
      {"a link to a FIFO",
       [mkfifo](const QString& path) {
         mkfifo(path + QStringLiteral(".fifo"));
         ASSERT_TRUE(QFile::link(path + QStringLiteral(".fifo"), path));
       }},
  };
}

// Runs `read` on this thread; a read left waiting on a FIFO is let go after five seconds (a
// writer that opens and closes it), and that it had to be is the answer: true when it was.
bool neededRescue(const QString& fifo, const std::function<void()>& read) {
  std::atomic<bool> done{false}, rescued{false};
  std::thread rescuer([&] {
    if (TestEnvironment::waitUntil([&] { return done.load(); }, 5000)) return;
    const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) {
      rescued = true;
      ::close(fd);
    }
  });
  read();
  done = true;
  rescuer.join();
  return rescued;
}

QStringList copiesAside(const QDir& folder) {
  return folder.entryList({"defaults.json.corrupt-*"}, QDir::Files | QDir::System);
}

}  // namespace

// Whatever stands in the settings file's place, at the start or put there while the program
// runs, is never waited on nor read whole: a FIFO or a device is not opened, a file past the
// settings' 16 MB is not read; the settings are the defaults at the start, the ones in use
// while running; at most one copy of at most 1 MB is kept aside; and the next write puts a
// settings file in its place (a device a link led to stays as it was).
TEST_F(UserDefaultsJson, AFileThatIsNoSettingsFileIsNeverWaitedOnNorKeptWhole) {
  QDir folder(QFileInfo(defaultsFilePath()).absolutePath());
  for (const bool running : {false, true}) {
    for (const HostileFile& hostile : hostileFiles()) {
      SCOPED_TRACE(std::string(hostile.what) + (running ? ", while running" : ", at the start"));
      folder.removeRecursively();
      ASSERT_TRUE(QDir().mkpath(folder.path()));
      const QString path = defaultsFilePath();
      std::unique_ptr<UserDefaults> defaults;
      if (running) {
        defaults = std::make_unique<UserDefaults>(std::make_unique<JsonDefaultsStorage>());
        defaults->set("maxClipboardItems", qint64(5000));
        ASSERT_TRUE(defaults->synchronize());
        QFile::remove(path);
      }
      hostile.make(path);
      const QString waitedOn = QFileInfo(path).isSymLink() ? path + ".fifo" : path;
      EXPECT_FALSE(neededRescue(waitedOn, [&] {
        if (running) {
          defaults->reloadFromStorage();
        } else {
          defaults = std::make_unique<UserDefaults>(std::make_unique<JsonDefaultsStorage>());
          defaults->storedValues();
        }
      }));
      EXPECT_FALSE(defaults->lastError().isEmpty());
      if (running) {
        EXPECT_EQ(defaults->integerValue("maxClipboardItems"), 5000);
      } else {
        EXPECT_TRUE(defaults->storedValues().isEmpty());
      }
      const QStringList aside = copiesAside(folder);
      EXPECT_LE(aside.size(), 1);
      for (const QString& name : aside)
        EXPECT_LE(QFileInfo(folder.filePath(name)).size(), JsonDefaultsStorage::kLargestKeptAside);

      defaults->set("playCopySound", true);
      ASSERT_TRUE(defaults->synchronize()) << defaults->lastError().toStdString();
      struct stat entry {};
      ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &entry), 0);
      EXPECT_TRUE(S_ISREG(entry.st_mode));
      struct stat device {};
      ASSERT_EQ(::stat("/dev/zero", &device), 0);
      EXPECT_TRUE(S_ISCHR(device.st_mode));
      defaults.reset();
      UserDefaults reopened(std::make_unique<JsonDefaultsStorage>());
      EXPECT_TRUE(reopened.lastError().isEmpty()) << reopened.lastError().toStdString();
      EXPECT_EQ(reopened.boolValue("playCopySound"), true);
      if (running) {
        EXPECT_EQ(reopened.integerValue("maxClipboardItems"), 5000);
      }
      // Nothing of the gigabyte stays.
      qint64 kept = 0;
      for (const QFileInfo& each : folder.entryInfoList(QDir::Files | QDir::System))
        if (!each.isSymLink()) kept += each.size();
      EXPECT_LT(kept, 2 * JsonDefaultsStorage::kLargestKeptAside);
    }
  }
}

// A settings file kept elsewhere and linked in (a dotfile setup) is read and written through
// its link: the link stays, the file it leads to takes the change.
TEST_F(UserDefaultsJson, ALinkToASettingsFileOfTheUsersIsReadAndWrittenThrough) {
  const QString elsewhere = TestEnvironment::home() + QStringLiteral("/dotfiles/zelkora.json");
  writeFile(elsewhere, "{\"maxClipboardItems\": 77}");
  QDir().mkpath(QFileInfo(defaultsFilePath()).absolutePath());
  ASSERT_TRUE(QFile::link(elsewhere, defaultsFilePath()));
  {
    UserDefaults defaults(std::make_unique<JsonDefaultsStorage>());
    EXPECT_TRUE(defaults.lastError().isEmpty()) << defaults.lastError().toStdString();
    EXPECT_EQ(defaults.integerValue("maxClipboardItems"), 77);
    defaults.set("playCopySound", false);
    ASSERT_TRUE(defaults.synchronize());
  }
  EXPECT_TRUE(QFileInfo(defaultsFilePath()).isSymLink());
  UserDefaults reopened(std::make_unique<JsonDefaultsStorage>(elsewhere));
  EXPECT_EQ(reopened.boolValue("playCopySound"), false);
  EXPECT_EQ(reopened.integerValue("maxClipboardItems"), 77);
}

// A file that is broken at every start leaves one copy aside, the newest, not one a start.
TEST_F(UserDefaultsJson, ABrokenFileAtEveryStartKeepsOneCopyAside) {
  const QDir folder(QFileInfo(defaultsFilePath()).absolutePath());
  for (int start = 0; start < 3; ++start) {
    writeFile(defaultsFilePath(), QStringLiteral("{broken %1").arg(start).toUtf8());
    UserDefaults defaults(std::make_unique<JsonDefaultsStorage>());
    EXPECT_TRUE(defaults.storedValues().isEmpty());
  }
  const QStringList aside = copiesAside(folder);
  ASSERT_EQ(aside.size(), 1);
  QFile kept(folder.filePath(aside.first()));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("{broken 2"));
}

TEST_F(UserDefaultsJson, NonObjectDocumentCountsAsCorrupt) {
  writeFile(defaultsFilePath(), "[1, 2, 3]");
  UserDefaults defaults(std::make_unique<JsonDefaultsStorage>());
  EXPECT_TRUE(defaults.storedValues().isEmpty());
  EXPECT_FALSE(defaults.lastError().isEmpty());
  EXPECT_EQ(QDir(QFileInfo(defaultsFilePath()).absolutePath())
                .entryList({"defaults.json.corrupt-*"}, QDir::Files)
                .size(),
            1);
}

TEST_F(UserDefaultsJson, MissingFileIsAnEmptyStoreWithoutError) {
  UserDefaults defaults(std::make_unique<JsonDefaultsStorage>());
  EXPECT_TRUE(defaults.storedValues().isEmpty());
  EXPECT_TRUE(defaults.lastError().isEmpty());
  EXPECT_TRUE(defaults.synchronize());
  EXPECT_FALSE(QFileInfo::exists(defaultsFilePath()));  // nothing changed, nothing written
}

// Not a test on its own: the child of the test below, in a process whose standard settings were
// never made. It writes "standardKey" through the standard settings over the storage installed
// as LinuxPlatform installs the settings file's, at ZELKORA_STANDARD_SETTINGS_FILE.
TEST(UserDefaultsChildProcess, WritesThroughTheStandardSettings) {
  const QString path = qEnvironmentVariable("ZELKORA_STANDARD_SETTINGS_FILE");
  if (path.isEmpty()) GTEST_SKIP() << "runs only as the child of a settings test";
  UserDefaults::setStandard(nullptr);
  UserDefaults::setStandardStorage([path] { return std::make_unique<JsonDefaultsStorage>(path); });
  UserDefaults::standard().set("standardKey", QStringLiteral("value"));
  ASSERT_TRUE(UserDefaults::standard().synchronize());
}

TEST_F(UserDefaultsJson, StandardUsesTheConfigFile) {
  // The process-wide store is made once, over the storage installed then: a process of its own.
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("ZELKORA_STANDARD_SETTINGS_FILE"), defaultsFilePath());
  environment.insert(QStringLiteral("TMPDIR"), TestEnvironment::home());
  child.setProcessEnvironment(environment);
  child.setProgram(QCoreApplication::applicationFilePath());
  child.setArguments({QStringLiteral("--gtest_filter=UserDefaultsChildProcess.*")});
  child.start();
  ASSERT_TRUE(TestEnvironment::waitForProcess(child));
  ASSERT_EQ(child.exitCode(), 0);
  UserDefaults reopened(std::make_unique<JsonDefaultsStorage>());
  EXPECT_EQ(reopened.stringValue("standardKey"), QStringLiteral("value"));

  UserDefaults installed(std::make_unique<MemoryDefaultsStorage>());
  UserDefaults::setStandard(&installed);
  EXPECT_EQ(&UserDefaults::standard(), &installed);
  UserDefaults::setStandard(nullptr);
  EXPECT_NE(&UserDefaults::standard(), &installed);
}

// A store without storage is a wiring fault: it stops the program at once, naming what is missing.
TEST(UserDefaultsDeathTest, AStoreWithoutStorageStopsTheProgram) {
  EXPECT_DEATH({ UserDefaults defaults{std::unique_ptr<DefaultsStorage>()}; },
               "no storage was given");
}

TEST(UserDefaults, TypedReadsAnswerOnlyTheirKind) {
  auto defaults = memoryDefaults(std::make_shared<MemoryDefaultsStorage>());
  defaults->set("bool", true);
  defaults->set("int", 7);
  defaults->set("double", 1.5);
  defaults->set("wholeDouble", 3.0);
  defaults->set("string", QStringLiteral("7"));
  defaults->set("data", QByteArray("7"));
  defaults->set("date", kSomeDate);
  defaults->set("array", QVariantList{true});
  defaults->set("dictionary", QVariantMap{{"k", true}});

  struct Row {
    const char* key;
    bool isBool, isInteger, isDouble, isString, isData, isDate, isArray, isDictionary;
  };
  const Row rows[] = {
      {"bool", true, false, false, false, false, false, false, false},
      {"int", false, true, true, false, false, false, false, false},
      {"double", false, false, true, false, false, false, false, false},
      {"wholeDouble", false, true, true, false, false, false, false, false},
      {"string", false, false, false, true, false, false, false, false},
      {"data", false, false, false, false, true, false, false, false},
      {"date", false, false, false, false, false, true, false, false},
      {"array", false, false, false, false, false, false, true, false},
      {"dictionary", false, false, false, false, false, false, false, true},
      {"missing", false, false, false, false, false, false, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    EXPECT_EQ(defaults->boolValue(row.key).has_value(), row.isBool);
    EXPECT_EQ(defaults->integerValue(row.key).has_value(), row.isInteger);
    EXPECT_EQ(defaults->doubleValue(row.key).has_value(), row.isDouble);
    EXPECT_EQ(defaults->stringValue(row.key).has_value(), row.isString);
    EXPECT_EQ(defaults->dataValue(row.key).has_value(), row.isData);
    EXPECT_EQ(defaults->dateValue(row.key).has_value(), row.isDate);
    EXPECT_EQ(defaults->arrayValue(row.key).has_value(), row.isArray);
    EXPECT_EQ(defaults->dictionaryValue(row.key).has_value(), row.isDictionary);
  }
  EXPECT_EQ(defaults->integerValue("wholeDouble"), 3);
  EXPECT_EQ(defaults->doubleValue("int"), 7.0);
}

TEST(UserDefaults, SetConvertsToTheStoredKinds) {
  auto defaults = memoryDefaults(std::make_shared<MemoryDefaultsStorage>());
  defaults->set("int", int(5));
  defaults->set("uint", 6u);
  defaults->set("float", 0.5f);
  defaults->set("stringList", QStringList{"a", "b"});
  defaults->set("nestedInts", QVariantMap{{"n", QVariantList{1, 2u}}});
  EXPECT_EQ(defaults->storedValue("int").typeId(), QMetaType::LongLong);
  EXPECT_EQ(defaults->storedValue("uint").typeId(), QMetaType::LongLong);
  EXPECT_EQ(defaults->storedValue("float").typeId(), QMetaType::Double);
  expectSame(QVariantList{QStringLiteral("a"), QStringLiteral("b")},
             defaults->storedValue("stringList"), "stringList");
  expectSame(QVariantMap{{"n", QVariantList{qint64(1), qint64(2)}}},
             defaults->storedValue("nestedInts"), "nestedInts");

  // A kind the store cannot keep is refused without touching the old value.
  defaults->set("point", qint64(1));
  int emitted = 0;
  QObject::connect(defaults.get(), &UserDefaults::changed, [&] { ++emitted; });
  defaults->set("point", QPoint(1, 2));
  EXPECT_EQ(defaults->integerValue("point"), 1);
  EXPECT_EQ(emitted, 0);

  // An invalid value removes the key.
  defaults->set("point", QVariant());
  EXPECT_FALSE(defaults->hasStoredValue("point"));
  EXPECT_EQ(emitted, 1);
}

// A value of a kind the store cannot keep is refused with a warning that names the kind, never
// the key: a key may be a name the user gave (a tag's, an entry's), whether it is set or read
// from the file.
TEST(UserDefaults, AWarningAboutAValueNamesNoKey) {
  static QStringList warnings;
  warnings.clear();
  static QtMessageHandler previous = nullptr;
  previous = qInstallMessageHandler(
      [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtWarningMsg) warnings << text;
        if (previous) previous(type, context, text);
      });
  auto read = memoryDefaults(std::make_shared<MemoryDefaultsStorage>(
      QVariantMap{{"zkmark read entry", QVariant::fromValue(QPoint(1, 2))}}));
  EXPECT_FALSE(read->hasStoredValue("zkmark read entry"));
  auto set = memoryDefaults(std::make_shared<MemoryDefaultsStorage>());
  set->set("zkmark set entry", QPoint(1, 2));
  EXPECT_FALSE(set->hasStoredValue("zkmark set entry"));
  qInstallMessageHandler(previous);
  ASSERT_EQ(warnings.size(), 2) << warnings.join('\n').toStdString();
  for (const QString& warning : warnings) {
    EXPECT_FALSE(warning.contains(QLatin1String("zkmark"))) << warning.toStdString();
    EXPECT_TRUE(warning.contains(QLatin1String("QPoint"))) << warning.toStdString();
  }
}

TEST(UserDefaults, RegisteredDefaultsAnswerReadsButAreNeverStored) {
  auto storage = std::make_shared<MemoryDefaultsStorage>();
  auto defaults = memoryDefaults(storage);
  defaults->registerDefaults({{"enableSound", true}, {"volume", 0.5}, {"name", "x"}});

  EXPECT_FALSE(defaults->hasStoredValue("enableSound"));
  EXPECT_EQ(defaults->boolValue("enableSound"), true);
  EXPECT_EQ(defaults->value("volume"), QVariant(0.5));
  EXPECT_FALSE(defaults->storedValue("volume").isValid());

  defaults->set("enableSound", false);
  EXPECT_TRUE(defaults->hasStoredValue("enableSound"));
  EXPECT_EQ(defaults->boolValue("enableSound"), false);
  EXPECT_EQ(defaults->registeredDefaults().value("enableSound"), QVariant(true));

  EXPECT_EQ(defaults->value("enableSound"), QVariant(false));
  EXPECT_EQ(defaults->value("volume"), QVariant(0.5));
  EXPECT_EQ(defaults->storedValues().keys(), QStringList{"enableSound"});

  ASSERT_TRUE(defaults->synchronize());
  EXPECT_EQ(storage->values().keys(), QStringList{"enableSound"});

  defaults->remove("enableSound");
  EXPECT_FALSE(defaults->hasStoredValue("enableSound"));
  EXPECT_EQ(defaults->boolValue("enableSound"), true);  // back to the registered default
  ASSERT_TRUE(defaults->synchronize());
  EXPECT_TRUE(storage->values().isEmpty());
}

TEST(UserDefaults, RemoveAllKeepsRegisteredDefaults) {
  auto defaults = memoryDefaults(std::make_shared<MemoryDefaultsStorage>());
  defaults->registerDefaults({{"a", qint64(1)}});
  defaults->set("a", 2);
  defaults->set("b", 3);
  QStringList changedKeys;
  QObject::connect(defaults.get(), &UserDefaults::valueChanged,
                   [&](const QString& key) { changedKeys << key; });
  defaults->removeAll();
  EXPECT_TRUE(defaults->storedValues().isEmpty());
  EXPECT_EQ(defaults->integerValue("a"), 1);
  changedKeys.sort();
  EXPECT_EQ(changedKeys, (QStringList{"a", "b"}));
}

TEST(UserDefaults, SignalsAreSynchronousAndSeeTheNewValue) {
  auto defaults = memoryDefaults(std::make_shared<MemoryDefaultsStorage>());
  QStringList seen;
  int changedCount = 0;
  QObject::connect(defaults.get(), &UserDefaults::valueChanged, [&](const QString& key) {
    seen << key + QLatin1Char('=') + defaults->value(key).toString();
  });
  QObject::connect(defaults.get(), &UserDefaults::changed, [&] { ++changedCount; });

  defaults->set("k", QStringLiteral("one"));
  EXPECT_EQ(seen, QStringList{"k=one"});      // before set() returned
  defaults->set("k", QStringLiteral("one"));  // an equal value still announces itself
  defaults->remove("k");
  defaults->remove("k");  // removing a missing key announces itself as well
  EXPECT_EQ(seen, (QStringList{"k=one", "k=one", "k=", "k="}));
  EXPECT_EQ(changedCount, 4);
}

TEST(UserDefaults, EveryChangePostsTheDidChangeNotification) {
  auto defaults = memoryDefaults(std::make_shared<MemoryDefaultsStorage>());
  QObject context;
  QStringList posts;
  NotificationCenter::defaultCenter().addObserver(
      "SettingsDidChange", &context, [&](const Notification& notification) {
        EXPECT_EQ(notification.object.data(), defaults.get());
        posts << defaults->stringForKey("k");
      });
  defaults->set("k", QStringLiteral("a"));
  EXPECT_EQ(posts, QStringList{"a"});  // delivered before set() returned
  defaults->set("k", QStringLiteral("a"));
  defaults->remove("k");
  defaults->removeAll();
  EXPECT_EQ(posts, (QStringList{"a", "a", "", ""}));
}

TEST(UserDefaults, WritesAreCoalescedToTheNextEventLoopTurn) {
  auto storage = std::make_shared<MemoryDefaultsStorage>();
  auto defaults = memoryDefaults(storage);
  defaults->set("a", 1);
  defaults->set("b", 2);
  defaults->remove("a");
  EXPECT_EQ(storage->saveCount(), 0);
  TestEnvironment::processEvents();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return storage->saveCount() == 1; }));
  EXPECT_EQ(storage->values().keys(), QStringList{"b"});

  defaults->set("c", 3);
  EXPECT_TRUE(defaults->synchronize());
  EXPECT_EQ(storage->saveCount(), 2);
  TestEnvironment::processEvents();
  EXPECT_EQ(storage->saveCount(), 2);  // nothing left to write
}

TEST(UserDefaults, SettingAStoredValueAgainWritesNothing) {
  auto storage = std::make_shared<MemoryDefaultsStorage>();
  auto defaults = memoryDefaults(storage);
  defaults->registerDefaults({{QStringLiteral("registered"), true}});
  const QVariantMap values = everyKind();
  for (auto it = values.cbegin(); it != values.cend(); ++it) defaults->set(it.key(), it.value());
  ASSERT_TRUE(defaults->synchronize());
  const int saves = storage->saveCount();

  // Read back from the file as a new start does, then set as they are: no write.
  auto reopened = memoryDefaults(storage);
  int announced = 0;
  QObject::connect(reopened.get(), &UserDefaults::valueChanged, [&] { ++announced; });
  for (auto it = values.cbegin(); it != values.cend(); ++it) reopened->set(it.key(), it.value());
  TestEnvironment::processEvents();
  EXPECT_EQ(storage->saveCount(), saves);
  EXPECT_EQ(announced, values.size());

  // Another kind or value is a change: each of these is written.
  const struct {
    const char* key;
    QVariant value;
  } changes[] = {
      {"int.small", 42.0},                            // the same number as a double
      {"bool.true", QStringLiteral("1")},              // a text that reads as true
      {"array", QVariantList{1.0, QStringLiteral("two"), 3.25, false}},
      {"dictionary", QVariantMap{{"a", qint64(1)}, {"b", QStringLiteral("y")}}},
      {"date", kSomeDate.addMSecs(1)},
      {"registered", true},                           // a registered default, not yet stored
  };
  for (const auto& change : changes) {
    const int before = storage->saveCount();
    reopened->set(change.key, change.value);
    EXPECT_TRUE(TestEnvironment::waitUntil([&] { return storage->saveCount() == before + 1; }))
        << change.key;
    EXPECT_TRUE(storage->values().contains(change.key)) << change.key;
  }
}

TEST(UserDefaults, DestructionWritesPendingChangesAndReopenSeesThem) {
  auto storage = std::make_shared<MemoryDefaultsStorage>();
  memoryDefaults(storage)->set("kept", true);
  auto reopened = memoryDefaults(storage);
  EXPECT_EQ(reopened->boolValue("kept"), true);
}

TEST(UserDefaults, FailedWriteIsReportedAndRetried) {
  auto storage = std::make_shared<MemoryDefaultsStorage>();
  auto defaults = memoryDefaults(storage);
  storage->setSaveError(QStringLiteral("disk full"));
  defaults->set("a", 1);
  EXPECT_FALSE(defaults->synchronize());
  EXPECT_EQ(defaults->lastError(), QStringLiteral("disk full"));
  storage->setSaveError(QString());
  EXPECT_TRUE(defaults->synchronize());
  EXPECT_TRUE(defaults->lastError().isEmpty());
  EXPECT_EQ(storage->values().value("a"), QVariant(qint64(1)));
}

TEST(UserDefaults, ReloadReadsWhatAnotherWriterStored) {
  auto storage = std::make_shared<MemoryDefaultsStorage>();
  auto first = memoryDefaults(storage);
  auto second = memoryDefaults(storage);
  EXPECT_FALSE(second->hasStoredValue("x"));
  first->set("x", QStringLiteral("y"));
  ASSERT_TRUE(first->synchronize());
  EXPECT_FALSE(second->hasStoredValue("x"));  // read once, until reloaded
  second->reload();
  EXPECT_EQ(second->stringValue("x"), QStringLiteral("y"));
}

TEST(UserDefaults, LenientReads) {
  auto defaults = memoryDefaults(std::make_shared<MemoryDefaultsStorage>());
  defaults->set("yes", QStringLiteral("YES"));
  defaults->set("one", QStringLiteral("1"));
  defaults->set("no", QStringLiteral("no"));
  defaults->set("number", 2);
  defaults->set("zero", 0.0);
  defaults->set("numeric", QStringLiteral(" 42 "));
  defaults->set("fraction", 2.75);
  defaults->set("data", QByteArray("1"));

  EXPECT_TRUE(defaults->boolForKey("yes"));
  EXPECT_TRUE(defaults->boolForKey("one"));
  EXPECT_FALSE(defaults->boolForKey("no", true));
  EXPECT_TRUE(defaults->boolForKey("number"));
  EXPECT_FALSE(defaults->boolForKey("zero", true));
  EXPECT_TRUE(defaults->boolForKey("missing", true));
  EXPECT_TRUE(defaults->boolForKey("data", true));

  EXPECT_EQ(defaults->integerForKey("numeric"), 42);
  EXPECT_EQ(defaults->integerForKey("fraction"), 2);
  EXPECT_EQ(defaults->integerForKey("missing", -1), -1);
  EXPECT_EQ(defaults->integerForKey("no", -1), -1);
  EXPECT_DOUBLE_EQ(defaults->doubleForKey("fraction"), 2.75);
  EXPECT_DOUBLE_EQ(defaults->doubleForKey("numeric"), 42.0);
  EXPECT_DOUBLE_EQ(defaults->doubleForKey("missing", 9.5), 9.5);

  EXPECT_EQ(defaults->stringForKey("number"), QStringLiteral("2"));
  EXPECT_EQ(defaults->stringForKey("fraction"), QStringLiteral("2.75"));
  EXPECT_EQ(defaults->stringForKey("data", "fb"), QStringLiteral("fb"));
}

TEST(UserDefaults, SyncIsOnUnlessABoolSaysOtherwise) {
  auto defaults = memoryDefaults(std::make_shared<MemoryDefaultsStorage>());
  const QString key = QStringLiteral("isCloudKitSyncEnabled");
  EXPECT_TRUE(defaults->isCloudSyncEnabled());
  defaults->set(key, false);
  EXPECT_FALSE(defaults->isCloudSyncEnabled());
  defaults->set(key, true);
  EXPECT_TRUE(defaults->isCloudSyncEnabled());
  for (const QVariant& other : {QVariant(qint64(0)), QVariant(QStringLiteral("false")),
                                QVariant(QByteArray()), QVariant(0.0)}) {
    defaults->set(key, other);
    EXPECT_TRUE(defaults->isCloudSyncEnabled()) << other.typeName();
  }
}

// Another program wrote the store: reading it again announces exactly the keys whose values
// differ now (changed, added, removed), and nothing when the store holds what was read.
TEST(UserDefaultsReload, ReadingTheStoreAgainAnnouncesTheChangedKeys) {
  auto owned = std::make_unique<MemoryDefaultsStorage>(
      QVariantMap{{"maxTextPreviewLines", qint64(6)}, {"selectedTheme", "Dark"}, {"gone", true}});
  MemoryDefaultsStorage* storage = owned.get();
  UserDefaults defaults(std::move(owned));
  EXPECT_EQ(defaults.integerForKey("maxTextPreviewLines"), 6);
  QStringList announced;
  int changes = 0;
  QObject::connect(&defaults, &UserDefaults::valueChanged,
                   [&](const QString& key) { announced << key; });
  QObject::connect(&defaults, &UserDefaults::changed, [&] { ++changes; });

  defaults.reloadFromStorage();
  EXPECT_TRUE(announced.isEmpty());
  EXPECT_EQ(changes, 0);

  storage->save({{"maxTextPreviewLines", qint64(2)}, {"selectedTheme", "Dark"}, {"added", 1.5}},
                nullptr);
  defaults.reloadFromStorage();
  announced.sort();
  EXPECT_EQ(announced, (QStringList{"added", "gone", "maxTextPreviewLines"}));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(defaults.integerForKey("maxTextPreviewLines"), 2);
  EXPECT_FALSE(defaults.hasStoredValue("gone"));
}

// Another program edits the file while a change of ours waits for its write: both survive, ours
// on the key we changed (and on the key we removed), the other program's everywhere else.
TEST(UserDefaultsReload, AnEditByAnotherProgramIsKeptBesideOurUnwrittenChanges) {
  auto owned = std::make_unique<MemoryDefaultsStorage>(QVariantMap{
      {"maxTextPreviewLines", qint64(6)}, {"selectedTheme", "Dark"}, {"doomed", true}});
  MemoryDefaultsStorage* storage = owned.get();
  UserDefaults defaults(std::move(owned));
  EXPECT_EQ(defaults.integerForKey("maxTextPreviewLines"), 6);

  defaults.set("selectedTheme", "Light");  // not written yet: the write comes on the next turn
  defaults.remove("doomed");
  storage->save({{"maxTextPreviewLines", qint64(2)},
                 {"selectedTheme", "Dark"},
                 {"doomed", true},
                 {"added", 1.5}},
                nullptr);
  defaults.reloadFromStorage();

  EXPECT_EQ(defaults.integerForKey("maxTextPreviewLines"), 2);
  EXPECT_EQ(defaults.stringForKey("selectedTheme"), "Light");
  EXPECT_FALSE(defaults.hasStoredValue("doomed"));
  EXPECT_DOUBLE_EQ(defaults.doubleForKey("added"), 1.5);
  // And the file holds the same, once written.
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] { return storage->load(nullptr).value("selectedTheme").toString() == "Light"; }));
  const QVariantMap file = storage->load(nullptr);
  EXPECT_EQ(file.value("maxTextPreviewLines").toLongLong(), 2);
  EXPECT_EQ(file.value("selectedTheme").toString(), "Light");
  EXPECT_FALSE(file.contains("doomed"));
  EXPECT_TRUE(file.contains("added"));
}

namespace {

// Settings kept in memory whose writes can be held (a disk that takes its time): a held write
// waits until released, or 3 s at most. Remembers the thread of each write. Its mark counts the
// replacements of its values: a write over a mark refuses once it changed during the hold.
class SlowDiskStorage : public DefaultsStorage {
 public:
  explicit SlowDiskStorage(QVariantMap values = {}) : m_values(std::move(values)) {}

  QVariantMap load(QString*) override {
    std::lock_guard lock(m_mutex);
    return m_values;
  }
  bool save(const QVariantMap& values, QString*) override { return write(values, nullptr); }
  QByteArray mark() override {
    std::lock_guard lock(m_mutex);
    return QByteArray::number(m_replaced);
  }
  bool saveOver(const QVariantMap& values, const QByteArray& expected, bool* replaced,
                QString*) override {
    const bool written = write(values, &expected);
    *replaced = !written;
    return written;
  }

  void hold() {
    std::lock_guard lock(m_mutex);
    m_held = true;
  }
  // Another program's edit of the file.
  void edit(const QString& key, const QVariant& value) {
    std::lock_guard lock(m_mutex);
    m_values.insert(key, value);
    ++m_replaced;
  }
  void release() {
    {
      std::lock_guard lock(m_mutex);
      m_held = false;
    }
    m_released.notify_all();
  }
  bool writing() const {
    std::lock_guard lock(m_mutex);
    return m_writing;
  }
  QThread* writer() const {
    std::lock_guard lock(m_mutex);
    return m_writer;
  }
  QList<QVariantMap> saves() const {
    std::lock_guard lock(m_mutex);
    return m_saves;
  }
  QVariantMap values() const {
    std::lock_guard lock(m_mutex);
    return m_values;
  }

 private:
  bool write(const QVariantMap& values, const QByteArray* expected) {
    std::unique_lock lock(m_mutex);
    m_writing = true;
    // The file is read meanwhile as it was before this write.
    m_writer = QThread::currentThread();
    m_released.wait_for(lock, std::chrono::seconds(3), [this] { return !m_held; });
    m_writing = false;
    if (expected && *expected != QByteArray::number(m_replaced)) return false;
    m_values = values;
    ++m_replaced;
    m_saves.append(values);
    return true;
  }

  mutable std::mutex m_mutex;
  int m_replaced = 0;
  std::condition_variable m_released;
  QVariantMap m_values;
  QList<QVariantMap> m_saves;
  bool m_held = false;
  bool m_writing = false;
  QThread* m_writer = nullptr;
};

}  // namespace

// A write on a slow disk never holds the thread that changed the settings: its event loop runs
// on while the file is written, a change made meanwhile goes into the next write, the writes
// land in the order of the changes, and synchronize() waits for the one under way.
TEST(UserDefaultsWriting, ASlowWriteHoldsNeitherTheEventLoopNorTheNextChange) {
  auto* storage = new SlowDiskStorage;
  UserDefaults defaults{std::unique_ptr<DefaultsStorage>(storage)};
  storage->hold();
  defaults.set("historyLimit", 30);
  bool loopRan = false;
  QTimer::singleShot(0, [&] { loopRan = true; });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return storage->writing() && loopRan; }))
      << "the write held the event loop";
  EXPECT_NE(storage->writer(), QThread::currentThread());

  defaults.set("historyLimit", 40);
  defaults.set("selectedTheme", QStringLiteral("Dark"));
  TestEnvironment::processEvents();
  EXPECT_TRUE(storage->writing());
  EXPECT_EQ(defaults.integerForKey("historyLimit"), 40);
  storage->release();
  EXPECT_TRUE(defaults.synchronize());
  const QList<QVariantMap> saves = storage->saves();
  ASSERT_EQ(saves.size(), 2);
  EXPECT_EQ(saves.at(0).value("historyLimit").toLongLong(), 30);
  EXPECT_EQ(saves.at(1).value("historyLimit").toLongLong(), 40);
  EXPECT_EQ(saves.at(1).value("selectedTheme").toString(), QStringLiteral("Dark"));
}

// A store that goes (the program quitting) while a write is under way and a newer change waits
// leaves the newest values in the file.
TEST(UserDefaultsWriting, QuittingDuringAWriteKeepsTheNewestChange) {
  auto storage = std::make_shared<SlowDiskStorage>();
  struct Forward : DefaultsStorage {
    std::shared_ptr<SlowDiskStorage> to;
    QVariantMap load(QString* e) override { return to->load(e); }
    bool save(const QVariantMap& v, QString* e) override { return to->save(v, e); }
  };
  {
    auto forward = std::make_unique<Forward>();
    forward->to = storage;
    UserDefaults defaults(std::move(forward));
    storage->hold();
    defaults.set("lastSelectedMenuTab", QStringLiteral("history"));
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return storage->writing(); }));
    defaults.set("lastSelectedMenuTab", QStringLiteral("snippets"));
    // The disk takes the first write as the store goes, the newer change not handed yet.
    storage->release();
  }
  EXPECT_EQ(storage->values().value("lastSelectedMenuTab").toString(), QStringLiteral("snippets"));
}

// The file read again while our write is still under way (the watcher saw the file change): the
// file is older than our change then, and reading it neither undoes nor announces ours; an edit
// another program made meanwhile is taken beside ours, and the write under way, which read the
// file before that edit, reads it again and keeps the edit.
TEST(UserDefaultsWriting, ReadingTheFileDuringOurWriteKeepsOurChanges) {
  auto* storage =
      new SlowDiskStorage({{"selectedTheme", "Light"}, {"maxTextPreviewLines", qint64(6)}});
  UserDefaults defaults{std::unique_ptr<DefaultsStorage>(storage)};
  EXPECT_EQ(defaults.stringForKey("selectedTheme"), "Light");
  storage->hold();
  defaults.set("selectedTheme", "Dark");
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return storage->writing(); }));
  QStringList announced;
  QObject::connect(&defaults, &UserDefaults::valueChanged,
                   [&](const QString& key) { announced << key; });

  defaults.reloadFromStorage();
  EXPECT_TRUE(announced.isEmpty()) << announced.join(',').toStdString();
  EXPECT_EQ(defaults.stringForKey("selectedTheme"), "Dark");

  storage->edit("maxTextPreviewLines", qint64(2));
  defaults.reloadFromStorage();
  EXPECT_EQ(announced, QStringList{"maxTextPreviewLines"});
  EXPECT_EQ(defaults.stringForKey("selectedTheme"), "Dark");
  EXPECT_EQ(defaults.integerForKey("maxTextPreviewLines"), 2);

  storage->release();
  EXPECT_TRUE(defaults.synchronize());
  EXPECT_EQ(storage->values().value("selectedTheme").toString(), "Dark");
  EXPECT_EQ(storage->values().value("maxTextPreviewLines").toLongLong(), 2);
  EXPECT_EQ(storage->saves().size(), 1);
}

namespace {

// The settings file, into which another program writes its edit (by a rename, as an editor
// saves) just as a write of ours has its new file on disk and checks the file it read is still
// there: the moment the race is lost.
class RacedJsonStorage : public JsonDefaultsStorage {
 public:
  std::function<void()> beforeCheck;
  QByteArray mark() override {
    // The first mark of a write is taken before it reads the file, the second at the check.
    if (++m_marks == 2 && beforeCheck) std::exchange(beforeCheck, {})();
    return JsonDefaultsStorage::mark();
  }

 private:
  int m_marks = 0;
};

void replaceFile(const QString& path, const QJsonObject& object) {
  writeFile(path + ".new", QJsonDocument(object).toJson());
  ASSERT_EQ(::rename(QFile::encodeName(path + ".new").constData(), QFile::encodeName(path).constData()), 0);
}

}  // namespace

// Another program replaces the settings file after a write of ours read it and before that write
// took its place: the write is not put over the edit, it reads the file again and puts only our
// key on top; the edit is taken into the values in use and announced. An edit in place (same
// inode) is caught the same way.
TEST_F(UserDefaultsJson, AnEditLandingWhileOurWriteIsOnDiskIsReadAgainNotOverwritten) {
  for (const bool inPlace : {false, true}) {
    SCOPED_TRACE(inPlace ? "edited in place" : "replaced by a rename");
    QDir(QFileInfo(defaultsFilePath()).absolutePath()).removeRecursively();
    writeFile(defaultsFilePath(), R"({"maxClipboardItems": 30, "selectedTheme": "Light"})");
    auto owned = std::make_unique<RacedJsonStorage>();
    RacedJsonStorage* storage = owned.get();
    UserDefaults defaults(std::move(owned));
    ASSERT_EQ(defaults.integerValue("maxClipboardItems"), 30);
    QStringList announced;
    QObject::connect(&defaults, &UserDefaults::valueChanged,
                     [&](const QString& key) { announced << key; });
    const QJsonObject edit{{"maxClipboardItems", 5}, {"selectedTheme", "Light"}, {"added", true}};
    storage->beforeCheck = [&] {
      if (inPlace) {
        writeFile(defaultsFilePath(), QJsonDocument(edit).toJson());
      } else {
        replaceFile(defaultsFilePath(), edit);
      }
    };

    defaults.set("selectedTheme", "Dark");
    announced.clear();
    ASSERT_TRUE(defaults.synchronize()) << defaults.lastError().toStdString();
    EXPECT_FALSE(storage->beforeCheck) << "the write never checked the file";
    TestEnvironment::processEvents();

    UserDefaults reopened(std::make_unique<JsonDefaultsStorage>());
    EXPECT_EQ(reopened.integerValue("maxClipboardItems"), 5);
    EXPECT_EQ(reopened.boolValue("added"), true);
    EXPECT_EQ(reopened.stringValue("selectedTheme"), "Dark");
    EXPECT_EQ(defaults.integerValue("maxClipboardItems"), 5);
    EXPECT_EQ(defaults.stringValue("selectedTheme"), "Dark");
    announced.sort();
    EXPECT_EQ(announced, (QStringList{"added", "maxClipboardItems"}));
  }
}

// Another program edits the file while a change of ours waits for its write, and no watcher has
// read the file again: the write reads it first and puts only our changed key on top, and the
// store takes in and announces what the other program changed. A file that cannot be read at
// the write is written with the values in use whole, and said once however many writes meet it.
TEST(UserDefaultsWriting, AWriteKeepsAnEditAnotherProgramMadeMeanwhile) {
  struct Case {
    const char* name;
    QVariantMap theirs;  // the file as the other program leaves it; empty: it cannot be read
    QVariantMap file;    // after our writes
    QStringList announced;
  };
  const QVariantMap start{{"selectedTheme", "Light"}, {"maxTextPreviewLines", qint64(6)}};
  const Case cases[] = {
      {"another key edited",
       {{"selectedTheme", "Light"}, {"maxTextPreviewLines", qint64(2)}, {"added", true}},
       {{"selectedTheme", "Dark"}, {"maxTextPreviewLines", qint64(2)}, {"added", true}},
       {"added", "maxTextPreviewLines"}},
      {"our key edited too, another removed",
       {{"selectedTheme", "Blue"}},
       {{"selectedTheme", "Dark"}},
       {"maxTextPreviewLines"}},
      {"unreadable", {}, {{"selectedTheme", "Dark"}, {"maxTextPreviewLines", qint64(6)}}, {}},
  };
  static std::atomic<int> unreadableWarnings;
  static QtMessageHandler previous = nullptr;
  previous = qInstallMessageHandler(
      [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtWarningMsg && text.contains(QLatin1String("could not be read")))
          ++unreadableWarnings;
        if (previous) previous(type, context, text);
      });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    unreadableWarnings = 0;
    auto storage = std::make_shared<MemoryDefaultsStorage>(start);
    auto defaults = memoryDefaults(storage);
    ASSERT_EQ(defaults->stringForKey("selectedTheme"), "Light");
    QStringList announced;
    QObject::connect(defaults.get(), &UserDefaults::valueChanged,
                     [&](const QString& key) { announced << key; });

    defaults->set("selectedTheme", "Dark");
    announced.clear();
    if (c.theirs.isEmpty())
      storage->setLoadError(QStringLiteral("not JSON"));
    else
      ASSERT_TRUE(storage->save(c.theirs, nullptr));
    ASSERT_TRUE(defaults->synchronize());
    // A second write meets the same file.
    defaults->set("selectedTheme", "Light");
    defaults->set("selectedTheme", "Dark");
    ASSERT_TRUE(defaults->synchronize());
    TestEnvironment::processEvents();
    announced.removeAll("selectedTheme");
    announced.sort();

    const auto text = [](const QVariantMap& map) {
      return QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Compact).toStdString();
    };
    EXPECT_EQ(text(storage->values()), text(c.file));
    EXPECT_EQ(text(defaults->storedValues()), text(c.file));
    EXPECT_EQ(announced.join(',').toStdString(), c.announced.join(',').toStdString());
    EXPECT_EQ(unreadableWarnings, c.theirs.isEmpty() ? 1 : 0);
  }
  qInstallMessageHandler(previous);
}
