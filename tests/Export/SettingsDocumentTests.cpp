// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include "Base/NotificationCenter.h"
#include "Base/SettingsDefaults.h"
#include "Base/UserDefaults.h"
#include "Export/PrivateFileWriter.h"
#include "Export/SettingsDocument.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"

namespace {

using Value = SettingsDocument::Value;
using Kind = SettingsDocument::Value::Kind;

QByteArray documentWith(const QByteArray& settings, const QByteArray& date = "\"2026-03-05T13:07:09Z\"") {
  return "{\"version\":\"1.0\",\"exportDate\":" + date + ",\"settings\":" + settings + "}";
}

class SettingsDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    defaults = std::make_unique<UserDefaults>(std::make_unique<MemoryDefaultsStorage>());
    UserDefaults::setStandard(defaults.get());
  }
  void TearDown() override { UserDefaults::setStandard(nullptr); }
  std::unique_ptr<UserDefaults> defaults;
};

}  // namespace

TEST(SettingsDocument, ValuesReadAsTheirJsonKindAndArraysFailTheDocument) {
  struct Case {
    QByteArray json;
    std::optional<Value> expected;  // none: the document fails
  };
  const Case cases[] = {
      {"1", Value::fromInt(1)},
      {"1.0", Value::fromInt(1)},
      {"1.5", Value::fromDouble(1.5)},
      {"true", Value::fromBool(true)},
      {"\"true\"", Value::fromString(QStringLiteral("true"))},
      {"null", Value{}},
      {"9007199254740993", Value::fromInt(9007199254740993LL)},
      {"[1]", std::nullopt},
      {"{\"a\":1}", std::nullopt},
  };
  for (const Case& c : cases) {
    QString error;
    const auto document = SettingsDocument::decode(documentWith("{\"k\":" + c.json + "}"), &error);
    if (!c.expected) {
      EXPECT_FALSE(document) << c.json.constData();
      EXPECT_TRUE(error.contains(QStringLiteral("Unsupported type"))) << error.toStdString();
      continue;
    }
    ASSERT_TRUE(document) << c.json.constData() << ": " << error.toStdString();
    EXPECT_EQ(document->settings.value(QStringLiteral("k")), *c.expected) << c.json.constData();
  }
}

TEST(SettingsDocument, TheDocumentsShapeIsCheckedStrictly) {
  struct Case {
    const char* name;
    QByteArray json;
    bool readable;
  };
  const Case cases[] = {
      {"plain", documentWith("{}"), true},
      {"offset", documentWith("{}", "\"2026-03-05T14:07:09+01:00\""), true},
      {"fraction", documentWith("{}", "\"2026-03-05T13:07:09.250Z\""), false},
      {"no zone", documentWith("{}", "\"2026-03-05T13:07:09\""), false},
      {"number date", documentWith("{}", "0"), false},
      {"no version", "{\"exportDate\":\"2026-03-05T13:07:09Z\",\"settings\":{}}", false},
      {"no settings", "{\"version\":\"1.0\",\"exportDate\":\"2026-03-05T13:07:09Z\"}", false},
      {"settings list", documentWith("[]"), false},
      {"not json", "{\"version\":", false},
  };
  for (const Case& c : cases) {
    QString error;
    const auto document = SettingsDocument::decode(c.json, &error);
    EXPECT_EQ(document.has_value(), c.readable) << c.name;
    if (!c.readable) EXPECT_FALSE(error.isEmpty()) << c.name;
  }
  const auto offset = SettingsDocument::decode(documentWith("{}", "\"2026-03-05T14:07:09+01:00\""), nullptr);
  ASSERT_TRUE(offset);
  EXPECT_EQ(offset->exportDate, QDateTime(QDate(2026, 3, 5), QTime(13, 7, 9), QTimeZone::utc()));
  EXPECT_FALSE(offset->appVersion);
}

TEST(SettingsDocument, StoredValuesBecomeDocumentValues) {
  struct Case {
    QVariant stored;
    Value expected;
  };
  const Case cases[] = {
      {QVariant(), Value{}},
      {QVariant(qint64(1)), Value::fromBool(true)},
      {QVariant(0.0), Value::fromBool(false)},
      {QVariant(qint64(2)), Value::fromInt(2)},
      {QVariant(2.0), Value::fromInt(2)},
      {QVariant(0.25), Value::fromDouble(0.25)},
      {QVariant(QStringLiteral("Campfire")), Value::fromString(QStringLiteral("Campfire"))},
      {QVariant(QByteArray("\x01\x02")), Value::fromData(QByteArray("\x01\x02"))},
      {QVariant(QVariantList{1, 2}), Value{}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SettingsDocument::fromUserDefaultsValue(c.stored), c.expected)
        << c.stored.toString().toStdString();
}

TEST(SettingsDocument, WritingSortsTheMembersAndLeavesOutAMissingVersion) {
  SettingsDocument::Document document;
  document.exportDate = QDateTime(QDate(2026, 3, 5), QTime(13, 7, 9, 400), QTimeZone::utc());
  document.settings.insert(QStringLiteral("zeta"), Value::fromData("ab"));
  document.settings.insert(QStringLiteral("alpha"), Value::fromBool(true));
  const QByteArray bytes = SettingsDocument::encode(document);
  EXPECT_LT(bytes.indexOf("\"exportDate\""), bytes.indexOf("\"settings\""));
  EXPECT_LT(bytes.indexOf("\"alpha\""), bytes.indexOf("\"zeta\""));
  EXPECT_TRUE(bytes.contains("\"2026-03-05T13:07:09Z\""));
  EXPECT_FALSE(bytes.contains("appVersion"));
  EXPECT_TRUE(bytes.contains("\"YWI=\""));
  const auto back = SettingsDocument::decode(bytes, nullptr);
  ASSERT_TRUE(back);
  // Bytes come back as their Base64 text.
  EXPECT_EQ(back->settings.value(QStringLiteral("zeta")), Value::fromString(QStringLiteral("YWI=")));
  document.appVersion = QStringLiteral("1.4");
  EXPECT_TRUE(SettingsDocument::encode(document).contains("\"appVersion\": \"1.4\""));
}

// The import gives each value the kind its key keeps, takes only the exported keys, and writes
// nothing when any value cannot be converted.
TEST_F(SettingsDocumentTest, AnImportConvertsEachValueToItsKeysKindOrChangesNothing) {
  const QStringList keys = SettingsDocument::exportKeys({QStringLiteral("themeTransparency.Glass.window")});
  EXPECT_EQ(keys.size(), 178);
  EXPECT_EQ(keys.first(), QStringLiteral("startAtLogin"));
  ASSERT_TRUE(SettingsDefaults::find(QStringLiteral("ignoredApps")));
  int notifications = 0;
  QObject context;
  NotificationCenter::defaultCenter().addObserver(SettingsDocument::kSettingsImportedNotification,
                                                  &context, [&](const Notification&) { ++notifications; });

  defaults->set(QStringLiteral("selectedTheme"), QStringLiteral("Glass"));
  defaults->set(QStringLiteral("autoExportEnabled"), false);
  QMap<QString, Value> settings;
  settings.insert(QStringLiteral("ignoredApps"), Value::fromString(QStringLiteral("W10=")));
  settings.insert(QStringLiteral("playCopySound"), Value::fromInt(1));
  settings.insert(QStringLiteral("maxFileDataSizeMB"), Value::fromInt(20));
  settings.insert(QStringLiteral("selectedTheme"), Value{});
  settings.insert(QStringLiteral("themeTransparency.Glass.window"), Value::fromDouble(0.5));
  settings.insert(QStringLiteral("autoExportEnabled"), Value::fromBool(true));  // not exported
  QString error;
  ASSERT_TRUE(SettingsDocument::apply(*defaults, settings, keys, &error)) << error.toStdString();
  EXPECT_EQ(defaults->storedValue(QStringLiteral("ignoredApps")), QVariant(QByteArray("[]")));
  EXPECT_EQ(defaults->storedValue(QStringLiteral("playCopySound")), QVariant(true));
  EXPECT_EQ(defaults->storedValue(QStringLiteral("maxFileDataSizeMB")), QVariant(20.0));
  EXPECT_FALSE(defaults->hasStoredValue(QStringLiteral("selectedTheme")));
  EXPECT_EQ(defaults->storedValue(QStringLiteral("themeTransparency.Glass.window")), QVariant(0.5));
  EXPECT_EQ(defaults->storedValue(QStringLiteral("autoExportEnabled")), QVariant(false));
  EXPECT_EQ(notifications, 1);

  // One bad value: nothing at all is written.
  settings.clear();
  settings.insert(QStringLiteral("copySound"), Value::fromString(QStringLiteral("Tink")));
  settings.insert(QStringLiteral("playCopySound"), Value::fromString(QStringLiteral("loud")));
  EXPECT_FALSE(SettingsDocument::apply(*defaults, settings, keys, &error));
  EXPECT_TRUE(error.contains(QStringLiteral("playCopySound"))) << error.toStdString();
  EXPECT_FALSE(defaults->hasStoredValue(QStringLiteral("copySound")));
  settings.clear();
  settings.insert(QStringLiteral("ignoredApps"), Value::fromString(QStringLiteral("not base64!")));
  EXPECT_FALSE(SettingsDocument::apply(*defaults, settings, keys, &error));
  EXPECT_EQ(defaults->storedValue(QStringLiteral("ignoredApps")), QVariant(QByteArray("[]")));
  EXPECT_EQ(notifications, 1);
}

TEST(PrivateFileWriter, WritesOwnerOnlyFilesInPlaceAndLeavesNothingWhenDropped) {
  const QString folder = QDir::homePath() + QStringLiteral("/exports");
  QDir().mkpath(folder);
  const QString path = folder + QStringLiteral("/settings.json");
  QFile old(path);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old");
  old.close();
  ::chmod(QFile::encodeName(path).constData(), 0644);
  {
    PrivateFileWriter writer;
    ASSERT_TRUE(writer.open(path, nullptr));
    writer.write(QByteArray("half"));
  }  // dropped without commit
  QFile kept(path);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("old"));
  kept.close();
  QString error;
  ASSERT_TRUE(PrivateFileWriter::writeFile(path, "new", &error)) << error.toStdString();
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  QFile now(path);
  ASSERT_TRUE(now.open(QIODevice::ReadOnly));
  EXPECT_EQ(now.readAll(), QByteArray("new"));
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1);
  EXPECT_FALSE(PrivateFileWriter::writeFile(folder, "x", &error));
}
