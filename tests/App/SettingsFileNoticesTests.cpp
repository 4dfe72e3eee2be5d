// SPDX-License-Identifier: GPL-3.0-or-later
// What the user is told of the settings file, over the store and the file as the launch makes
// them: an unreadable file at the start, and writes that begin to fail and work again.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include "App/SettingsFileNotices.h"
#include "Base/UserDefaults.h"
#include "Platform/Linux/JsonDefaultsStorage.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"

namespace {

struct Told {
  QStringList titles;
  QStringList bodies;
  SettingsFileNotices::Notify notify() {
    return [this](const QString& title, const QString& body) {
      titles.append(title);
      bodies.append(body);
    };
  }
};

bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

}  // namespace

TEST(SettingsFileNotices, AnUnreadableFileIsToldOnceWithTheNameItWasKeptAsideUnder) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("defaults.json"));
  ASSERT_TRUE(writeFile(path, "{\"showTips\": tr"));
  UserDefaults defaults(std::make_unique<JsonDefaultsStorage>(path));
  Told told;
  SettingsFileNotices notices(defaults, told.notify());

  ASSERT_EQ(told.titles, QStringList{QStringLiteral("Settings Could Not Be Read")});
  const QString kept = defaults.keptAsideName();
  ASSERT_TRUE(kept.startsWith(QStringLiteral("defaults.json.corrupt-"))) << kept.toStdString();
  EXPECT_TRUE(told.bodies.first().contains(kept));
  EXPECT_TRUE(QFileInfo::exists(folder.filePath(kept)));
  // The next write makes a new file and is not told as a failure.
  defaults.set(QStringLiteral("showTips"), true);
  ASSERT_TRUE(defaults.synchronize());
  QCoreApplication::processEvents();
  EXPECT_EQ(told.titles.size(), 1);
  EXPECT_FALSE(defaults.savingFails());
}

TEST(SettingsFileNotices, AReadableOrMissingFileIsNotTold) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("defaults.json"));
  for (const QByteArray& bytes : {QByteArray(), QByteArray("{\"showTips\": false}")}) {
    QFile::remove(path);
    if (!bytes.isEmpty()) {
      ASSERT_TRUE(writeFile(path, bytes));
    }
    UserDefaults defaults(std::make_unique<JsonDefaultsStorage>(path));
    Told told;
    SettingsFileNotices notices(defaults, told.notify());
    EXPECT_TRUE(told.titles.isEmpty()) << bytes.toStdString();
    EXPECT_FALSE(defaults.firstReadFailed());
  }
}

TEST(SettingsFileNotices, WritesThatFailAreToldOnceUntilOneSucceedsThenAgain) {
  // The disk is what fails here: a storage whose writes fail while told to.
  auto owned = std::make_unique<MemoryDefaultsStorage>();
  MemoryDefaultsStorage& disk = *owned;
  UserDefaults defaults(std::move(owned));
  Told told;
  SettingsFileNotices notices(defaults, told.notify());
  EXPECT_TRUE(told.titles.isEmpty());

  const QStringList notSaved{QStringLiteral("Settings Are Not Being Saved")};
  disk.setSaveError(QStringLiteral("No space left on device"));
  for (int change = 0; change < 3; ++change) {
    defaults.set(QStringLiteral("historyLimit"), 100 + change);
    EXPECT_FALSE(defaults.synchronize());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !told.titles.isEmpty(); }, 5000));
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(told.titles, notSaved);
  EXPECT_TRUE(defaults.savingFails());
  // The changes stayed in use and go with the first write that works.
  disk.setSaveError(QString());
  defaults.set(QStringLiteral("showTips"), true);
  ASSERT_TRUE(defaults.synchronize());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !defaults.savingFails(); }, 5000));
  EXPECT_EQ(disk.values().value(QStringLiteral("historyLimit")).toLongLong(), 102);
  QCoreApplication::processEvents();
  EXPECT_EQ(told.titles, notSaved);

  // Failing again after that is told again.
  disk.setSaveError(QStringLiteral("No space left on device"));
  defaults.set(QStringLiteral("showTips"), false);
  EXPECT_FALSE(defaults.synchronize());
  ASSERT_TRUE(QTest::qWaitFor([&] { return told.titles.size() == 2; }, 5000));
  EXPECT_EQ(told.titles, notSaved + notSaved);
}
