// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file as the running program follows it: the store over the file of the user's
// config folder and the watcher over that file, as the launch makes them, with another program
// (an editor, a script) writing the file meanwhile.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>

#include "App/SettingsFileWatcher.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Platform/Linux/JsonDefaultsStorage.h"
#include "Support/TestEnvironment.h"

namespace {

// The warnings logged while one lives.
class Warnings {
 public:
  Warnings() {
    std::lock_guard lock(mutex());
    seen().clear();
    previous() = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
          if (type == QtWarningMsg) {
            std::lock_guard lock(mutex());
            seen().append(text);
          }
          if (previous()) previous()(type, context, text);
        });
  }
  ~Warnings() { qInstallMessageHandler(previous()); }
  QStringList containing(const QString& part) const {
    std::lock_guard lock(mutex());
    return seen().filter(part);
  }

 private:
  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }
  static QStringList& seen() {
    static QStringList s;
    return s;
  }
  static QtMessageHandler& previous() {
    static QtMessageHandler p = nullptr;
    return p;
  }
};

// Another program's write: a new file renamed into place, as editors save.
void writeAsAnotherProgram(const QByteArray& bytes) {
  const QString path = JsonDefaultsStorage::defaultFilePath();
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path + QStringLiteral(".edit"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(file.write(bytes), bytes.size());
  file.close();
  ASSERT_EQ(std::rename(QFile::encodeName(file.fileName()).constData(),
                        QFile::encodeName(path).constData()),
            0);
}

void writeAsAnotherProgram(const QJsonObject& settings) {
  writeAsAnotherProgram(QJsonDocument(settings).toJson());
}

QJsonObject fileNow() {
  QFile file(JsonDefaultsStorage::defaultFilePath());
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(file.readAll()).object();
}

// The settings file on a disk that answers slowly: once armed, a read of it waits until it is let
// go (at most a few seconds), and counts the turns of the main thread's event loop meanwhile.
class SlowSettingsFile : public DefaultsStorage {
 public:
  QVariantMap load(QString* error) override {
    if (m_armed) {
      std::unique_lock lock(m_mutex);
      m_ticksAtEntry = ticks.load();
      m_entered = true;
      m_letGo.wait_for(lock, std::chrono::seconds(3), [this] { return m_released; });
      m_ticksWhileRead = ticks.load() - m_ticksAtEntry;
      m_armed = false;
    }
    return m_file.load(error);
  }
  bool save(const QVariantMap& values, QString* error) override { return m_file.save(values, error); }
  QByteArray mark() override { return m_file.mark(); }
  bool saveOver(const QVariantMap& values, const QByteArray& expected, bool* replaced,
                QString* error) override {
    return m_file.saveOver(values, expected, replaced, error);
  }

  void arm() { m_armed = true; }
  bool entered() {
    std::lock_guard lock(m_mutex);
    return m_entered;
  }
  int ticksAtEntry() {
    std::lock_guard lock(m_mutex);
    return m_ticksAtEntry;
  }
  void letGo() {
    {
      std::lock_guard lock(m_mutex);
      m_released = true;
    }
    m_letGo.notify_all();
  }
  std::optional<int> ticksWhileRead() {
    std::lock_guard lock(m_mutex);
    return m_armed ? std::nullopt : std::optional<int>(m_ticksWhileRead);
  }

  std::atomic<int> ticks{0};

 private:
  JsonDefaultsStorage m_file;
  std::atomic<bool> m_armed{false};
  std::mutex m_mutex;
  std::condition_variable m_letGo;
  bool m_entered = false;
  bool m_released = false;
  int m_ticksAtEntry = 0;
  int m_ticksWhileRead = 0;
};

// The store and the watcher of the launch; the store is the process-wide one while the case runs
// (the typed accessors read it).
class SettingsFileWatching : public ::testing::Test {
 protected:
  void SetUp() override {
    writeAsAnotherProgram(QJsonObject{{"maxClipboardItems", 30}, {"selectedTheme", "Light"}});
    defaults = std::make_unique<UserDefaults>(std::make_unique<JsonDefaultsStorage>());
    UserDefaults::setStandard(defaults.get());
    watcher = std::make_unique<SettingsFileWatcher>(*defaults, JsonDefaultsStorage::defaultFilePath());
    QObject::connect(defaults.get(), &UserDefaults::valueChanged,
                     [this](const QString& key) { announced << key; });
  }
  void TearDown() override {
    watcher.reset();
    UserDefaults::setStandard(nullptr);
    defaults.reset();
  }

  std::unique_ptr<UserDefaults> defaults;
  std::unique_ptr<SettingsFileWatcher> watcher;
  QStringList announced;
};

}  // namespace

// An edit of the file takes effect as a change in the Settings window does: the typed accessor
// reads it and its key is announced. A change of ours made as another program edits another key
// leaves both in the file and in use, ours winning on our key only.
TEST_F(SettingsFileWatching, AnotherProgramsEditTakesEffectAndOurWriteKeepsIt) {
  ASSERT_EQ(Settings::maxClipboardItems.get(), 30);
  writeAsAnotherProgram(QJsonObject{{"maxClipboardItems", 5}, {"selectedTheme", "Light"}});
  ASSERT_TRUE(TestEnvironment::waitUntil([] { return Settings::maxClipboardItems.get() == 5; }));
  EXPECT_EQ(announced, QStringList{"maxClipboardItems"});

  // Ours waits for the next turn of the event loop; theirs is in the file before it.
  announced.clear();
  ASSERT_TRUE(Settings::selectedTheme.set(QStringLiteral("Dark")));
  writeAsAnotherProgram(QJsonObject{
      {"maxClipboardItems", 8}, {"selectedTheme", "Blueberry"}, {"playCopySound", false}});
  const auto settled = [] {
    const QJsonObject file = fileNow();
    return Settings::maxClipboardItems.get() == 8 && !Settings::playCopySound.get() &&
           file.value("maxClipboardItems").toInt() == 8 &&
           file.value("selectedTheme").toString() == "Dark" &&
           file.value("playCopySound") == QJsonValue(false);
  };
  EXPECT_TRUE(TestEnvironment::waitUntil(settled)) << QJsonDocument(fileNow()).toJson().toStdString();
  EXPECT_EQ(Settings::selectedTheme.get(), "Dark");
  EXPECT_TRUE(announced.contains("maxClipboardItems"));
  EXPECT_TRUE(announced.contains("playCopySound"));
  // The file written again as it is announces nothing: read with the next edit, only that
  // edit's key is.
  ASSERT_TRUE(defaults->synchronize());
  announced.clear();
  writeAsAnotherProgram(QJsonDocument(fileNow()).toJson());
  QJsonObject next = fileNow();
  next.insert("maxTextPreviewLines", 2);
  writeAsAnotherProgram(next);
  ASSERT_TRUE(TestEnvironment::waitUntil([] { return Settings::maxTextPreviewLines.get() == 2; }));
  EXPECT_EQ(announced, QStringList{"maxTextPreviewLines"});
  EXPECT_TRUE(settled());
}

// A damaged file keeps the settings in use, is said once in one line that names neither the file
// nor what it holds, and a settings file takes its place again; the next edit takes effect.
TEST_F(SettingsFileWatching, ADamagedFileIsSaidOnceAndTheSettingsInUseStay) {
  Warnings warnings;
  ASSERT_TRUE(Settings::maxClipboardItems.set(12));
  ASSERT_TRUE(defaults->synchronize());
  writeAsAnotherProgram(QByteArray("{\"maxClipboardItems\": 3, secret words"));
  const auto restored = [] { return fileNow().value("maxClipboardItems").toInt() == 12; };
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] { return !warnings.containing("could not be read").isEmpty() && restored(); }));
  EXPECT_EQ(Settings::maxClipboardItems.get(), 12);

  // The watcher has seen our own write too once the next edit is in use.
  writeAsAnotherProgram(QJsonObject{{"maxClipboardItems", 20}});
  ASSERT_TRUE(TestEnvironment::waitUntil([] { return Settings::maxClipboardItems.get() == 20; }));
  const QStringList said = warnings.containing("could not be read");
  ASSERT_EQ(said.size(), 1) << said.join('\n').toStdString();
  EXPECT_FALSE(said.first().contains(TestEnvironment::home())) << said.first().toStdString();
  EXPECT_FALSE(said.first().contains(QDir::separator())) << said.first().toStdString();
  EXPECT_FALSE(said.first().contains("secret")) << said.first().toStdString();
}

// Another program's edit of a large settings file is read off the main thread: the main thread's
// event loop keeps turning while the read waits on the disk, and the edit takes effect after it,
// with a change of ours made meanwhile on top (ours winning on our key only).
TEST(SettingsFileWatchingSlowDisk, TheMainThreadKeepsTurningWhileAnEditIsRead) {
  writeAsAnotherProgram(QJsonObject{{"maxClipboardItems", 30}});
  auto storage = std::make_unique<SlowSettingsFile>();
  SlowSettingsFile& file = *storage;
  UserDefaults defaults(std::move(storage));
  UserDefaults::setStandard(&defaults);
  SettingsFileWatcher watcher(defaults, JsonDefaultsStorage::defaultFilePath());
  ASSERT_EQ(Settings::maxClipboardItems.get(), 30);
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++file.ticks; });
  ticker.start(5);

  file.arm();
  writeAsAnotherProgram(QJsonObject{{"maxClipboardItems", 5},
                                    {"padding", QString(4 * 1024 * 1024, QLatin1Char('x'))}});
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return file.entered(); }));
  const bool turned =
      TestEnvironment::waitUntil([&] { return file.ticks.load() >= file.ticksAtEntry() + 3; }, 2000);
  ASSERT_TRUE(Settings::selectedTheme.set(QStringLiteral("Dark")));
  file.letGo();
  EXPECT_TRUE(turned);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return file.ticksWhileRead().has_value(); }));
  EXPECT_GE(*file.ticksWhileRead(), 3) << "the read held the main thread";
  const auto settled = [] {
    const QJsonObject now = fileNow();
    return Settings::maxClipboardItems.get() == 5 && now.value("maxClipboardItems").toInt() == 5 &&
           now.value("selectedTheme").toString() == "Dark";
  };
  EXPECT_TRUE(TestEnvironment::waitUntil(settled));
  EXPECT_EQ(Settings::selectedTheme.get(), "Dark");
  UserDefaults::setStandard(nullptr);
}
