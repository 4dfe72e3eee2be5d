// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <limits>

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

// Both arguments are spliced in as raw JSON, so a string date must bring its own quotes. Passing 0
// as the date therefore produces a JSON number, and passing [] as the settings produces a list,
// which is how the shape cases below build documents of the wrong kind.
QByteArray documentWith(const QByteArray& settings, const QByteArray& date = "\"2026-03-05T13:07:09Z\"") {
  return "{\"version\":\"1.0\",\"exportDate\":" + date + ",\"settings\":" + settings + "}";
}

class SettingsDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The storage lives in memory and is rebuilt for each test, so stored values don't carry over
    // from one test to the next.
    defaults = std::make_unique<UserDefaults>(std::make_unique<MemoryDefaultsStorage>());
    UserDefaults::setStandard(defaults.get());
  }
  // TearDown runs before the fixture's members are destroyed, so the process-wide standard pointer
  // is cleared while the object it refers to is still alive. The fixture keeps ownership;
  // setStandard is handed only the raw pointer.
  void TearDown() override { UserDefaults::setStandard(nullptr); }
  std::unique_ptr<UserDefaults> defaults;
};

}  // namespace

TEST(SettingsDocument, ValuesReadAsTheirJsonKindAndArraysFailTheDocument) {
  struct Case {
    QByteArray json;
    std::optional<Value> expected;  // none: the document fails
  };
  // A number's kind follows its value, not its spelling: 1.0 reads as the integer 1, while 1.5
  // stays a double. 9007199254740993 is 2^53 + 1, which a double cannot hold, so the case fails if
  // integers pass through floating point. Quoted "true" must stay a string.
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
    // One unsupported member costs the whole document, not just that member. An object nested as a
    // value is refused with the same message as an array.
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
  // A date needs whole seconds and a zone, given either as Z or as a numeric offset. Each false
  // row breaks one thing, so a failure points to a single check.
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
    if (!c.readable) {
      EXPECT_FALSE(error.isEmpty()) << c.name;
    }
  }
  // 14:07:09 at +01:00 is 13:07:09 UTC. The null error pointer is deliberate here: callers may
  // decode without asking for a message. The helper writes no appVersion, and its absence must
  // leave the optional empty without failing the document.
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
  // A stored number equal to 0 or 1 comes out as a boolean whatever its numeric type, and other
  // whole numbers come out as integers, so 2.0 becomes 2. The original kind is lost at this point,
  // which is why an import has to go by the key's kind. A list has no document form and becomes
  // the null value.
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
  // The 400 milliseconds must be gone from the written text, because decode refuses a date with a
  // fraction and the export could not be read back.
  document.exportDate = QDateTime(QDate(2026, 3, 5), QTime(13, 7, 9, 400), QTimeZone::utc());
  document.settings.insert(QStringLiteral("zeta"), Value::fromData("ab"));
  document.settings.insert(QStringLiteral("alpha"), Value::fromBool(true));
  const QByteArray bytes = SettingsDocument::encode(document);
  EXPECT_LT(bytes.indexOf("\"exportDate\""), bytes.indexOf("\"settings\""));
  EXPECT_LT(bytes.indexOf("\"alpha\""), bytes.indexOf("\"zeta\""));
  EXPECT_TRUE(bytes.contains("\"2026-03-05T13:07:09Z\""));
  EXPECT_FALSE(bytes.contains("appVersion"));
  // The two bytes "ab" encode to YWI= in Base64. JSON has no byte type, so the text alone does not
  // tell a reader that it stood for bytes.
  EXPECT_TRUE(bytes.contains("\"YWI=\""));
  const auto back = SettingsDocument::decode(bytes, nullptr);
  ASSERT_TRUE(back);
  // Bytes come back as their Base64 text.
  EXPECT_EQ(back->settings.value(QStringLiteral("zeta")), Value::fromString(QStringLiteral("YWI=")));
  document.appVersion = QStringLiteral("1.4");
  // The space after the colon is part of the expected text, so this also pins the spaced layout of
  // the output.
  EXPECT_TRUE(SettingsDocument::encode(document).contains("\"appVersion\": \"1.4\""));
}

// The import gives each value the kind its key keeps, takes only the exported keys, and writes
// nothing when any value cannot be converted.
TEST_F(SettingsDocumentTest, AnImportConvertsEachValueToItsKeysKindOrChangesNothing) {
  const QStringList keys = SettingsDocument::exportKeys();
  // The total is 219. Adding or removing an exported key means updating this sum, and the first
  // and last keys pin the order of the list as well.
  EXPECT_EQ(keys.size(), 177 + 14 * 3);
  EXPECT_EQ(keys.first(), QStringLiteral("settingsAppearanceMode"));
  EXPECT_EQ(keys.last(), QStringLiteral("themeTransparency.Campfire.window"));
  ASSERT_TRUE(SettingsDefaults::find(QStringLiteral("ignoredApps")));
  int notifications = 0;
  QObject context;
  NotificationCenter::defaultCenter().addObserver(SettingsDocument::kSettingsImportedNotification,
                                                  &context, [&](const Notification&) { ++notifications; });

  // Both values are seeded so that the import's effect shows: the null for selectedTheme has to
  // remove a stored value, and autoExportEnabled would turn true if the unexported key got
  // through.
  defaults->set(QStringLiteral("selectedTheme"), QStringLiteral("Glass"));
  defaults->set(QStringLiteral("autoExportEnabled"), false);
  QMap<QString, Value> settings;
  // W10= is Base64 for the two characters [], so the key must end up holding those bytes rather
  // than the text.
  settings.insert(QStringLiteral("ignoredApps"), Value::fromString(QStringLiteral("W10=")));
  settings.insert(QStringLiteral("playCopySound"), Value::fromInt(1));
  settings.insert(QStringLiteral("maxFileDataSizeMB"), Value::fromInt(20));
  settings.insert(QStringLiteral("selectedTheme"), Value{});
  settings.insert(QStringLiteral("themeTransparency.Glass.window"), Value::fromDouble(0.5));
  settings.insert(QStringLiteral("autoExportEnabled"), Value::fromBool(true));  // not exported
  // Planning only sorts and converts the values; nothing is stored until write is given the
  // resulting list. The single skipped entry is autoExportEnabled, which is not among the keys,
  // and skipping it does not count as a refusal.
  SettingsDocument::Plan plan = SettingsDocument::plan(settings, keys);
  EXPECT_TRUE(plan.refused.isEmpty()) << plan.refused.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(plan.skipped, 1);
  SettingsDocument::write(*defaults, plan.writes);
  EXPECT_EQ(defaults->storedValue(QStringLiteral("ignoredApps")), QVariant(QByteArray("[]")));
  EXPECT_EQ(defaults->storedValue(QStringLiteral("playCopySound")), QVariant(true));
  EXPECT_EQ(defaults->storedValue(QStringLiteral("maxFileDataSizeMB")), QVariant(20.0));
  EXPECT_FALSE(defaults->hasStoredValue(QStringLiteral("selectedTheme")));
  EXPECT_EQ(defaults->storedValue(QStringLiteral("themeTransparency.Glass.window")), QVariant(0.5));
  EXPECT_EQ(defaults->storedValue(QStringLiteral("autoExportEnabled")), QVariant(false));
  // Five keys changed, yet observers hear one notification for the whole write.
  EXPECT_EQ(notifications, 1);

  // A bad value is refused with its reason; the good ones beside it still go in.
  settings.clear();
  settings.insert(QStringLiteral("copySound"), Value::fromString(QStringLiteral("Tink")));
  settings.insert(QStringLiteral("playCopySound"), Value::fromString(QStringLiteral("loud")));
  settings.insert(QStringLiteral("ignoredApps"), Value::fromString(QStringLiteral("not base64!")));
  // Three values go in, giving two refusals and one planned write. "loud" is no boolean, and "not
  // base64!" contains characters outside the Base64 alphabet.
  plan = SettingsDocument::plan(settings, keys);
  ASSERT_EQ(plan.refused.size(), 2);
  EXPECT_TRUE(plan.refused.join(QLatin1Char(' ')).contains(QStringLiteral("playCopySound")));
  EXPECT_TRUE(plan.refused.join(QLatin1Char(' ')).contains(QStringLiteral("ignoredApps")));
  ASSERT_EQ(plan.writes.size(), 1);
  EXPECT_EQ(plan.writes.first().key, QStringLiteral("copySound"));
}

// Every key an export carries has a kind and a range in the settings table, and hostile values
// of each are refused or clamped: the document of the hostile file leaves nothing a reader
// cannot use.
TEST_F(SettingsDocumentTest, EveryExportedKeyHasARuleAndHostileValuesNeverGoInAsTheyAre) {
  const QStringList keys = SettingsDocument::exportKeys();
  for (const QString& key : keys) {
    SCOPED_TRACE(key.toStdString());
    // These keys bypass the table lookup in this loop. The admission test below covers one of
    // them, where 500.0 is clamped to 100.0.
    if (key.startsWith(QLatin1String("themeTransparency."))) continue;
    const SettingsDefaults::Entry* entry = SettingsDefaults::find(key);
    ASSERT_TRUE(entry);
    // The type of the entry's own value decides the key's kind, and every admitted value must
    // arrive as exactly that type.
    const int kind = entry->value.typeId();
    if (kind == QMetaType::LongLong || kind == QMetaType::Double) {
      EXPECT_LT(entry->lower, entry->upper);
    }
    // Each hostile value: refused, or admitted only within the key's kind and range.
    const QList<Value> hostile = {Value::fromString(QStringLiteral("true")), Value::fromInt(-1),
                                  Value::fromInt(999999), Value::fromDouble(1e300),
                                  Value::fromDouble(-1e300), Value::fromBool(true),
                                  Value::fromString(QString(100000, QLatin1Char('A')))};
    for (const Value& value : hostile) {
      QMap<QString, Value> one{{key, value}};
      const SettingsDocument::Plan plan = SettingsDocument::plan(one, keys);
      // With one value per plan, the sum proves it was neither dropped silently nor counted twice.
      // It also makes first() valid once the empty case has been passed over.
      ASSERT_EQ(plan.writes.size() + plan.refused.size(), 1);
      if (plan.writes.isEmpty()) continue;
      const QVariant written = plan.writes.first().value;
      EXPECT_EQ(written.typeId(), kind);
      if (kind == QMetaType::LongLong || kind == QMetaType::Double) {
        EXPECT_GE(written.toDouble(), entry->lower);
        EXPECT_LE(written.toDouble(), entry->upper);
      }
      if (kind == QMetaType::QString) {
        EXPECT_LE(written.toString().size(), SettingsDefaults::kTextCap);
        // The choices are one string separated by |, and a null pointer means the text is not
        // limited to a list. Splitting first makes the match cover a whole choice, so a fragment
        // of one does not pass.
        if (entry->choices) {
          EXPECT_TRUE(QString::fromLatin1(entry->choices)
                          .split(QLatin1Char('|'))
                          .contains(written.toString()));
        }
      }
    }
  }
}

TEST(SettingsDefaultsAdmission, NumbersAreClampedOrRefusedByTheirKind) {
  struct Case {
    const char* key;
    QVariant offered;
    QVariant expected;  // invalid: refused
  };
  // Out-of-range doubles move to the nearest bound, so 0.0 becomes 20.0 and 150 becomes 100.0,
  // whereas out-of-range integers are refused. NaN has no nearest bound and is refused too. The
  // largest qint64 must survive exactly, which a trip through double would spoil. A key without a
  // rule passes its value through unchanged, so keeping unknown keys out is the job of plan's key
  // list.
  const Case cases[] = {
      {"windowTransparency", 0.0, 20.0},
      {"windowTransparency", qint64(150), 100.0},
      {"cellBorderWidth", 1e6, 10.0},
      {"cellBorderWidth", std::numeric_limits<double>::quiet_NaN(), QVariant()},
      {"historyWindowHotkeyKeyCode", qint64(999999), QVariant()},
      {"historyWindowHotkeyModifiers", qint64(-1), QVariant()},
      {"historyWindowHotkeyModifiers", qint64(0x80000), qint64(0x80000)},
      {"maxClipboardItems", qint64(std::numeric_limits<qint64>::max()),
       qint64(std::numeric_limits<qint64>::max())},
      {"maxClipboardItems", qint64(0), QVariant()},
      {"maxClipboardItems", 2.5, QVariant()},
      {"enableHotkeyPaste", QStringLiteral("true"), QVariant()},
      {"enableHotkeyPaste", qint64(1), true},
      {"selectedTheme", QStringLiteral("Blueberry"), QStringLiteral("Blueberry")},
      {"selectedTheme", QStringLiteral("Neon"), QVariant()},
      {"titleBarIconOrder", QByteArray(5000, 'x'), QVariant()},
      {"themeTransparency.Glass.cell", 500.0, 100.0},
      {"someKeyNobodyKnows", QStringLiteral("x"), QStringLiteral("x")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const SettingsDefaults::Admission admitted =
        SettingsDefaults::admit(QString::fromLatin1(c.key), c.offered);
    EXPECT_EQ(admitted.value.has_value(), c.expected.isValid());
    if (admitted.value) {
      // QVariant equality treats numbers of different types as equal, 20 and 20.0 for instance, so
      // the type needs its own check.
      EXPECT_EQ(admitted.value->typeId(), c.expected.typeId());
      EXPECT_EQ(*admitted.value, c.expected);
    } else {
      EXPECT_TRUE(admitted.refusal.contains(QLatin1String(c.key))) << admitted.refusal.toStdString();
    }
  }
}

TEST(PrivateFileWriter, WritesOwnerOnlyFilesInPlaceAndLeavesNothingWhenDropped) {
  // The entry count near the end expects this folder to hold settings.json and nothing else.
  const QString folder = QDir::homePath() + QStringLiteral("/exports");
  QDir().mkpath(folder);
  const QString path = folder + QStringLiteral("/settings.json");
  QFile old(path);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old");
  old.close();
  ::chmod(QFile::encodeName(path).constData(), 0644);
  {
    // The inner scope destroys the writer without a commit, and the old content must still be
    // there afterwards.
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
  // The mask strips the file type bits. The old file was set to 0644, so 0600 shows that replacing
  // it does not carry over the looser mode.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  QFile now(path);
  ASSERT_TRUE(now.open(QIODevice::ReadOnly));
  EXPECT_EQ(now.readAll(), QByteArray("new"));
  // Hidden files are listed too, so a leftover dot-named temporary from either the dropped or the
  // finished write would raise the count.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1);
  // The target here is an existing directory, so the write has to report failure.
  EXPECT_FALSE(PrivateFileWriter::writeFile(folder, "x", &error));
}
