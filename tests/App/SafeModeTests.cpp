// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "App/SafeMode.h"
#include "Base/Settings.h"
#include "Export/SettingsDocument.h"
#include "Base/UserDefaults.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"

namespace {

// Runs safe mode over settings held in memory. The tests store a known set of settings, ask for
// safe mode through the modifier key or the stored flag, and enter it, which moves settings into a
// backup kept in the same store. They then look at what was reset, restore it by group or all at
// once, or export it. Entering has to come after storing, since the backup is made from what is
// stored at that moment.
class SafeModeTest : public ::testing::Test {
 protected:
  // Stores twelve settings: the seven above the privacy line end up in the backup, the five below
  // it do not. The counts of 7 in the tests rest on this split, so a setting added here changes
  // them.
  void storeUserSettings() {
    defaults.set(QStringLiteral("selectedTheme"), QStringLiteral("Campfire"));
    defaults.set(QStringLiteral("windowTransparency"), 70.0);
    defaults.set(QStringLiteral("floatingWindowX"), 10.0);
    defaults.set(QStringLiteral("copyStackMaxDimension"), 300.0);
    defaults.set(QStringLiteral("enableHotCorners"), true);
    defaults.set(QStringLiteral("customPasteHotkey3KeyCode"), qint64(20));
    defaults.set(QStringLiteral("playCopySound"), false);
    // Privacy settings.
    defaults.set(QStringLiteral("ignoredApps"), QByteArray("[]"));
    defaults.set(QStringLiteral("isCloudKitSyncEnabled"), false);
    defaults.set(QStringLiteral("clearHistoryOnSleep"), true);
    defaults.set(QStringLiteral("requireAuthToRevealPasswords"), true);
    defaults.set(QStringLiteral("concealedClipboardBehavior"), QStringLiteral("skip"));
  }

  // gtest makes a new fixture for each test, so every test starts with an empty store.
  UserDefaults defaults{std::make_unique<MemoryDefaultsStorage>()};
};

}  // namespace

// Of the seven settings backed up, four are checked as gone from the store and one, the window
// transparency, as still there. Being in the backup therefore does not mean having been reset.
TEST_F(SafeModeTest, EnteringBacksUpAndResetsAllButThePrivacySettings) {
  storeUserSettings();
  SafeMode::requestFromModifierKey(defaults);
  ASSERT_TRUE(SafeMode::enterIfRequested(defaults));

  // Entering uses up the request. The fallback given is true, so a flag that was missing would not
  // pass for one turned off.
  EXPECT_FALSE(defaults.boolForKey(Settings::useDefaultSettings.key(), true));
  const QVariantMap backup = *defaults.dictionaryValue(Settings::settingsBackup.key());
  EXPECT_EQ(backup.value(QStringLiteral("selectedTheme")), QVariant(QStringLiteral("Campfire")));
  EXPECT_EQ(backup.value(QStringLiteral("customPasteHotkey3KeyCode")), QVariant(qint64(20)));
  EXPECT_EQ(backup.size(), 7);
  for (const char* key : {"selectedTheme", "floatingWindowX", "enableHotCorners", "playCopySound"})
    EXPECT_FALSE(defaults.hasStoredValue(QLatin1String(key))) << key;
  // Kept in place and backed up all the same.
  EXPECT_EQ(defaults.storedValue(QStringLiteral("windowTransparency")), QVariant(70.0));
  EXPECT_TRUE(backup.contains(QStringLiteral("windowTransparency")));
  // The privacy settings are neither reset nor in the backup.
  for (const char* key : {"ignoredApps", "isCloudKitSyncEnabled", "clearHistoryOnSleep",
                          "requireAuthToRevealPasswords", "concealedClipboardBehavior"}) {
    // Both halves matter: a privacy setting that was reset would loosen what the user chose, and
    // one in the backup could be changed back later by a restore.
    EXPECT_TRUE(defaults.hasStoredValue(QLatin1String(key))) << key;
    EXPECT_FALSE(backup.contains(QLatin1String(key))) << key;
  }
  // Nothing asked for: nothing happens.
  EXPECT_FALSE(SafeMode::enterIfRequested(defaults));
}

// A restored key leaves the backup, so the groups are tried in order and each count depends on
// those before it: 3 + 1 + 2 + 0 = 6 of the 7, which leaves one.
TEST_F(SafeModeTest, BatchesRestoreTheirGroupAndRestoreAllBringsBackTheRest) {
  storeUserSettings();
  // Asks for safe mode by the stored flag itself, where the first test goes through the modifier
  // key.
  defaults.set(Settings::useDefaultSettings.key(), true);
  ASSERT_TRUE(SafeMode::enterIfRequested(defaults));
  ASSERT_EQ(SafeMode::backupCount(defaults), 7);

  // Window & Layout takes the copy preview size that Appearance & Display also lists.
  const auto& groups = SafeMode::restoreGroups();
  // Checked before the groups are read by index below.
  ASSERT_EQ(groups.size(), 4);
  EXPECT_EQ(SafeMode::restoreBackupKeys(defaults, groups.at(0).second), 3);
  EXPECT_EQ(defaults.storedValue(QStringLiteral("floatingWindowX")), QVariant(10.0));
  EXPECT_EQ(SafeMode::restoreBackupKeys(defaults, groups.at(1).second), 1);
  EXPECT_EQ(defaults.stringForKey(QStringLiteral("selectedTheme")), QStringLiteral("Campfire"));
  EXPECT_EQ(SafeMode::restoreBackupKeys(defaults, groups.at(2).second), 2);
  // Zero is a normal result for a group with none of its keys left in the backup.
  EXPECT_EQ(SafeMode::restoreBackupKeys(defaults, groups.at(3).second), 0);
  // The hot-corner keys belong to no group.
  EXPECT_EQ(SafeMode::backupCount(defaults), 1);
  EXPECT_TRUE(SafeMode::isRecoveryDialogDue(defaults, false));

  // Brings back the one key left and removes the backup entry itself. After that a second full
  // restore returns false, a group restore returns 0, and the recovery dialog is no longer due.
  EXPECT_TRUE(SafeMode::restoreAllSettingsFromBackup(defaults));
  EXPECT_TRUE(defaults.boolForKey(QStringLiteral("enableHotCorners")));
  EXPECT_FALSE(defaults.hasStoredValue(Settings::settingsBackup.key()));
  EXPECT_FALSE(SafeMode::restoreAllSettingsFromBackup(defaults));
  EXPECT_EQ(SafeMode::restoreBackupKeys(defaults, groups.at(0).second), 0);
  EXPECT_FALSE(SafeMode::isRecoveryDialogDue(defaults, false));
}

// Entering twice must not replace a good backup with an empty one. Here the store holds only safe
// mode's own entries, so the one theme saved earlier is still the whole backup afterwards.
TEST_F(SafeModeTest, AnEntryWithNothingStoredKeepsTheEarlierBackup) {
  defaults.set(Settings::settingsBackup.key(), QVariantMap{{QStringLiteral("selectedTheme"), "Dark"}});
  defaults.set(Settings::safeModePromptSuppressed.key(), true);
  // A backup exists, yet the dialog is not due while its prompt is suppressed. Entering safe mode
  // again lifts that, as the last check shows.
  EXPECT_FALSE(SafeMode::isRecoveryDialogDue(defaults, false));
  SafeMode::requestFromModifierKey(defaults);
  ASSERT_TRUE(SafeMode::enterIfRequested(defaults));
  EXPECT_EQ(SafeMode::backupCount(defaults), 1);
  EXPECT_TRUE(SafeMode::isRecoveryDialogDue(defaults, false));
}

// The export is drawn from the backup but is narrower: the window position and the hotkey code are
// among the seven backed up and are left out of the document.
TEST_F(SafeModeTest, TheExportHoldsOnlyExportableSettings) {
  storeUserSettings();
  defaults.set(Settings::useDefaultSettings.key(), true);
  ASSERT_TRUE(SafeMode::enterIfRequested(defaults));
  // Starts at -1, which no object size can equal, so a count that was never filled in fails the
  // comparison below.
  int count = -1;
  const QJsonObject document =
      QJsonDocument::fromJson(SafeMode::exportDocument(defaults, "1.2", &count)).object();
  const QJsonObject settings = document.value(QStringLiteral("settings")).toObject();
  // The document's own version is separate from the program version passed in, which comes back as
  // `appVersion`.
  EXPECT_EQ(document.value(QStringLiteral("version")).toString(), QStringLiteral("1.0"));
  EXPECT_EQ(document.value(QStringLiteral("appVersion")).toString(), QStringLiteral("1.2"));
  EXPECT_EQ(settings.value(QStringLiteral("selectedTheme")).toString(), QStringLiteral("Campfire"));
  EXPECT_TRUE(settings.contains(QStringLiteral("enableHotCorners")));
  EXPECT_FALSE(settings.contains(QStringLiteral("floatingWindowX")));
  EXPECT_FALSE(settings.contains(QStringLiteral("customPasteHotkey3KeyCode")));
  EXPECT_EQ(count, settings.size());
  EXPECT_TRUE(SafeMode::exportFileName().startsWith(QStringLiteral("zelkora_settings_backup_")));
  // The settings import reads the backup like any settings export.
  QString error;
  // The count may be left out by passing null. This second export must hold as many settings as
  // the first, so exporting does not use up the backup.
  const auto read = SettingsDocument::decode(SafeMode::exportDocument(defaults, "1.2", nullptr), &error);
  ASSERT_TRUE(read) << error.toStdString();
  EXPECT_EQ(read->settings.size(), count);
  EXPECT_EQ(read->appVersion, std::optional<QString>(QStringLiteral("1.2")));
}
