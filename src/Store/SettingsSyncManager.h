// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "Platform/SecretStore.h"

class UserDefaults;

// Keeps a copy of a fixed list of settings in the user's secret store so that they survive a
// reinstall, only while Settings::useKeyringForSettings is on. Every settings change then schedules a
// save 2 s after the last change; turning consent on restores an existing copy first (and posts
// "settingsRestoredFromSecretStore"); turning it off deletes the copy. Only settings, never secrets.
//
// When the secret store cannot be reached (not running, locked, refusing), turning consent on
// neither restores nor saves: the attempt is logged and made again at the next settings change.
class SettingsSyncManager : public QObject {
  Q_OBJECT
 public:
  static constexpr const char* secretStoreService = "com.brellow.Zelkora.settings";
  static constexpr const char* secretStoreAccount = "userSettings";
  static constexpr int kDebounceMs = 2000;

  // What reading the backup found.
  enum class LoadOutcome { found, none, unavailable };
  struct LoadResult {
    LoadOutcome outcome = LoadOutcome::none;
    QVariantMap settings;
  };

  static SettingsSyncManager& shared();
  // Over the given settings and secret store (tests); the shared one uses the standard ones.
  SettingsSyncManager(UserDefaults& defaults, SecretStore& secrets, QObject* parent = nullptr);
  ~SettingsSyncManager() override;

  static const QStringList& syncedSettingsKeys();

  void logSecretStoreStep(const QString& operation, std::optional<int> status = std::nullopt);
  void start();
  // True when the backup was written.
  bool saveToSecretStore();
  void clearSecretStoreBackup();
  LoadResult loadFromSecretStore();
  void localDefaultsDidChange();
  // The user's choice about the backup. Once started, the manager applies it whenever
  // Settings::useKeyringForSettings is written with another Boolean than it holds (the settings'
  // backup switch writes it); a removal of the key (a reset of all settings) is no choice.
  void applyBackupConsent(bool enabled);
  void debouncedSync();

  // The JSON document of the current settings.
  QByteArray backupDocument() const;
  // A consent-on step is waiting for the secret store to answer.
  bool isConsentRetryPending() const { return consentRetryPending_; }

 private:
  void restoreOrSave();
  void backupSwitchChanged();

  UserDefaults& localDefaults_;
  SecretStore& secrets_;
  bool isRestoringFromSecretStore_ = false;
  bool isBootstrapping_ = false;
  bool consentRetryPending_ = false;
  bool started_ = false;
  bool applyingConsent_ = false;
  // The choice last applied (or found at the start).
  bool appliedConsent_ = false;
  quint64 debounceGeneration_ = 0;
};
