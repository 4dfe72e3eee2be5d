// SPDX-License-Identifier: GPL-3.0-or-later
#include <QJsonDocument>
#include <QJsonObject>

#include "Base/NotificationCenter.h"
#include "Store/SettingsSyncManager.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/StoreTestSupport.h"

// Checks how chosen settings are backed up to a secret store and restored from it. The fixture
// runs a SettingsSyncManager on the shared `defaults` and `secrets` with a clock that moves only
// when a test advances it, which makes the save delay exact. Once start() has been called, the
// manager follows settings changes; consent comes from applyBackupConsent() or from the
// "useKeychainForSettings" setting. Tests judge the result by the stored JSON, the number of
// secret store calls and the count of restore notifications.
class SettingsBackupTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // The clock is shared before the manager is built, so that the manager never meets another
    // one.
    Clock::setShared(&clock);
    manager = std::make_unique<SettingsSyncManager>(*defaults, secrets);
    NotificationCenter::defaultCenter().addObserver(QStringLiteral("settingsRestoredFromSecretStore"),
                                                    &observer,
                                                    [this](const Notification&) { ++restored; });
  }
  void TearDown() override {
    NotificationCenter::defaultCenter().removeObservers(&observer);
    // The manager goes before the clock is withdrawn, since it may still have a delayed save
    // waiting on it.
    manager.reset();
    Clock::setShared(nullptr);
    StoreTest::TearDown();
  }

  // A failed read, unreadable JSON and JSON that is not an object all give an empty object. Its
  // numbers then read as 0, so hasBackup() is needed to tell a missing entry from an odd one.
  QJsonObject backup() {
    const SecretStore::Result stored =
        secrets.read(QLatin1String(SettingsSyncManager::secretStoreService),
                     QLatin1String(SettingsSyncManager::secretStoreAccount));
    return stored.ok() ? QJsonDocument::fromJson(stored.data).object() : QJsonObject();
  }
  bool hasBackup() {
    return secrets.contains(QLatin1String(SettingsSyncManager::secretStoreService),
                            QLatin1String(SettingsSyncManager::secretStoreAccount));
  }
  // Writes past the manager, as if an earlier installation had left the entry behind.
  void writeBackup(const QByteArray& data) {
    secrets.write(QLatin1String(SettingsSyncManager::secretStoreService),
                  QLatin1String(SettingsSyncManager::secretStoreAccount), data);
  }

  MemoryClock clock;
  std::unique_ptr<SettingsSyncManager> manager;
  QObject observer;
  int restored = 0;
};

TEST_F(SettingsBackupTest, KeysAreTheFixedListWithThemeSurfaces) {
  const QStringList& keys = SettingsSyncManager::syncedSettingsKeys();
  // The positions pin the order too: indexes 0 to 123 are ordinary settings, and 124 to 165 are
  // the 42 theme surface keys.
  ASSERT_EQ(keys.size(), 166);
  EXPECT_EQ(keys.first(), QStringLiteral("settingsAppearanceMode"));
  EXPECT_EQ(keys.at(123), QStringLiteral("transformationPasteHotkeys"));
  EXPECT_EQ(keys.at(124), QStringLiteral("themeTransparency.Clear.cell"));
  EXPECT_EQ(keys.last(), QStringLiteral("themeTransparency.Campfire.window"));
}

// The backup switch of the settings writes "useKeychainForSettings": the started manager acts
// on each new choice (on: the backup is made or restored; off: it is deleted). A removal of the
// key, as a reset of every setting does, is no choice and leaves the backup alone.
TEST_F(SettingsBackupTest, TheSwitchsSettingAppliesTheChoiceOnceStarted) {
  const QString key = QStringLiteral("useKeychainForSettings");
  defaults->set(QStringLiteral("popoverHeight"), qint64(480));
  defaults->set(key, true);
  EXPECT_FALSE(hasBackup()) << "nothing before the manager is started";
  // Back to off before the start, so that switching on below is a new choice.
  defaults->set(key, false);

  manager->start();
  defaults->set(key, true);
  // The clock has not moved: a choice is acted on at once, without the delay that settings changes
  // have.
  ASSERT_TRUE(hasBackup());
  EXPECT_EQ(backup().value("popoverHeight").toInt(), 480);
  EXPECT_TRUE(defaults->boolValue(QStringLiteral("keychainSettingsPromptShown")).value_or(false));
  const int calls = secrets.callCount();
  defaults->set(key, true);
  EXPECT_EQ(secrets.callCount(), calls) << "the same choice again does nothing";

  defaults->remove(key);
  // 5 seconds is longer than the 2-second save delay, so a delayed reaction to the removal would
  // have happened by now.
  clock.advance(5000);
  EXPECT_TRUE(hasBackup()) << "a removed key is no choice";
  defaults->set(key, false);
  EXPECT_FALSE(hasBackup());

  // On again with a backup there: it is restored.
  writeBackup(R"({"popoverHeight": 612})");
  defaults->set(key, true);
  EXPECT_EQ(defaults->integerValue(QStringLiteral("popoverHeight")), std::optional<qint64>(612));
  // Only the second switching on counts; the first found no backup and saved instead.
  EXPECT_EQ(restored, 1);
}

TEST_F(SettingsBackupTest, FirstLaunchSetsDefaultsWithoutTouchingTheSecretStore) {
  manager->start();
  EXPECT_EQ(defaults->boolValue(QStringLiteral("useKeychainForSettings")), false);
  EXPECT_EQ(defaults->boolValue(QStringLiteral("settingsSyncInstallMarker")), true);
  defaults->set(QStringLiteral("popoverHeight"), qint64(500));
  clock.advance(5000);
  // Without consent, even a changed setting whose delay has run out causes no call.
  EXPECT_EQ(secrets.callCount(), 0);
}

TEST_F(SettingsBackupTest, ConsentWithoutBackupSavesSyncedKeysAndChangesAreDebounced) {
  manager->start();
  defaults->set(QStringLiteral("popoverHeight"), qint64(480));
  // Raw bytes have no JSON form, so the backup holds them as Base64 text. The length is given
  // because the data is binary.
  defaults->set(QStringLiteral("transformationPasteHotkeys"), QByteArray("\x01\x02hot", 5));
  defaults->set(QStringLiteral("someUnsyncedKey"), QStringLiteral("x"));
  defaults->set(QStringLiteral("showCopyTime"), QDateTime::currentDateTimeUtc());  // no JSON form
  manager->applyBackupConsent(true);
  ASSERT_TRUE(hasBackup());
  QJsonObject document = backup();
  EXPECT_EQ(document.value("popoverHeight").toInt(), 480);
  EXPECT_EQ(document.value("transformationPasteHotkeys").toString(),
            QString::fromLatin1(QByteArray("\x01\x02hot", 5).toBase64()));
  EXPECT_TRUE(document.value("settingsSyncInstallMarker").toBool());
  EXPECT_FALSE(document.contains("someUnsyncedKey"));
  EXPECT_FALSE(document.contains("showCopyTime"));
  EXPECT_EQ(defaults->boolValue(QStringLiteral("keychainSettingsPromptShown")), true);

  // Five changes within a second: one save, 2 s after the last.
  const int callsBefore = secrets.callCount();
  // The changes come at 0, 200, 400, 600 and 800 ms, and each restarts the 2-second delay. The
  // loop ends at 1000 ms, when the last change is 200 ms old, so 1700 ms more makes 1.9 s.
  for (int i = 0; i < 5; ++i) {
    defaults->set(QStringLiteral("popoverHeight"), qint64(500 + i));
    clock.advance(200);
  }
  clock.advance(1700);  // 1.9 s after the last change
  EXPECT_EQ(secrets.callCount(), callsBefore);
  clock.advance(100);
  EXPECT_EQ(secrets.callCount() - callsBefore, 2);  // one save: delete + add
  // The save takes the values as they are when the delay ends: 500 + 4, not the first change's
  // 500.
  EXPECT_EQ(backup().value("popoverHeight").toInt(), 504);

  // Consent off deletes the item; later changes do not bring it back.
  manager->applyBackupConsent(false);
  EXPECT_FALSE(hasBackup());
  defaults->set(QStringLiteral("popoverHeight"), qint64(1));
  clock.advance(5000);
  EXPECT_FALSE(hasBackup());
}

TEST_F(SettingsBackupTest, ConsentAfterReinstallRestoresTheBackupAndRewritesIt) {
  // "notSynced" is outside the fixed key list; it shows that a restore filters what it reads
  // instead of taking over the whole document.
  writeBackup(QJsonDocument(QJsonObject{{"popoverHeight", 612},
                                        {"copySound", "Pop"},
                                        {"transformationPasteHotkeys",
                                         QString::fromLatin1(QByteArray("\x05\x06", 2).toBase64())},
                                        {"notSynced", true},
                                        {"settingsSyncInstallMarker", true}})
                  .toJson());
  manager->start();
  manager->applyBackupConsent(true);
  EXPECT_EQ(restored, 1);
  EXPECT_EQ(defaults->integerValue(QStringLiteral("popoverHeight")), std::optional<qint64>(612));
  EXPECT_EQ(defaults->stringValue(QStringLiteral("copySound")), QStringLiteral("Pop"));
  // The Base64 text comes back as the original two bytes, not as a string.
  EXPECT_EQ(defaults->dataValue(QStringLiteral("transformationPasteHotkeys")),
            QByteArray("\x05\x06", 2));
  EXPECT_FALSE(defaults->hasStoredValue(QStringLiteral("notSynced")));
  EXPECT_EQ(backup().value("popoverHeight").toInt(), 612);
  // The entry is written again from the synced settings after the restore, which drops the foreign
  // key.
  EXPECT_FALSE(backup().contains("notSynced"));
}

TEST_F(SettingsBackupTest, OnlyAMissingEntryCountsAsNoBackup) {
  manager->start();
  defaults->set(QStringLiteral("popoverHeight"), qint64(300));

  // An entry that is not a JSON object counts as none: the current settings replace it.
  writeBackup("[1,2,3]");
  manager->applyBackupConsent(true);
  EXPECT_EQ(restored, 0);
  EXPECT_EQ(backup().value("popoverHeight").toInt(), 300);
  // Clears the entry and withdraws the consent, so the locked case below starts from off.
  manager->applyBackupConsent(false);

  // A locked store neither restores nor saves; the next settings change tries again.
  writeBackup(QJsonDocument(QJsonObject{{"popoverHeight", 777}}).toJson());
  secrets.setAvailable(false);
  manager->applyBackupConsent(true);
  // The consent is kept as pending rather than dropped. Treating the failed read as "no backup"
  // would let the current 300 replace the stored 777.
  EXPECT_TRUE(manager->isConsentRetryPending());
  EXPECT_EQ(restored, 0);
  EXPECT_EQ(defaults->integerValue(QStringLiteral("popoverHeight")), 300);
  defaults->set(QStringLiteral("copySound"), QStringLiteral("Tink"));
  clock.advance(2000);  // still locked: nothing changes, still pending
  EXPECT_TRUE(manager->isConsentRetryPending());
  // Unlocked before the check, because backup() reads the same store and would get an empty object
  // while it is locked.
  secrets.setAvailable(true);
  EXPECT_EQ(backup().value("popoverHeight").toInt(), 777);  // the backup was not overwritten
  // Unlocking alone triggers no retry; it takes a settings change and its 2-second delay.
  defaults->set(QStringLiteral("copySound"), QStringLiteral("Glass"));
  clock.advance(2000);
  EXPECT_FALSE(manager->isConsentRetryPending());
  EXPECT_EQ(restored, 1);
  EXPECT_EQ(defaults->integerValue(QStringLiteral("popoverHeight")), 777);
  // The restore comes before any save, so the entry still holds 777 and not the 300 that was
  // current until then.
  EXPECT_EQ(backup().value("popoverHeight").toInt(), 777);
}
