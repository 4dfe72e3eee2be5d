// SPDX-License-Identifier: GPL-3.0-or-later
#include "App/SafeMode.h"

#include <QCoreApplication>
#include <QDateTime>
#include <cstdio>

#include "Base/SettingsDefaults.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "Export/SettingsDocument.h"

namespace SafeMode {

const QList<QPair<QString, QStringList>>& restoreGroups() {
  static const QList<QPair<QString, QStringList>> groups = {
      {QString::fromUtf8(QT_TRANSLATE_NOOP("SafeMode", "Window & Layout")),
       SettingsDefaults::keysWith(SettingsDefaults::kWindowGroup)},
      {QString::fromUtf8(QT_TRANSLATE_NOOP("SafeMode", "Appearance & Display")),
       SettingsDefaults::keysWith(SettingsDefaults::kLookGroup)},
      {QString::fromUtf8(QT_TRANSLATE_NOOP("SafeMode", "Behavior & Hotkeys")),
       SettingsDefaults::keysWith(SettingsDefaults::kBehaviorGroup)},
      {QString::fromUtf8(QT_TRANSLATE_NOOP("SafeMode", "Data & Sync")),
       SettingsDefaults::keysWith(SettingsDefaults::kDataGroup)},
  };
  return groups;
}

const QStringList& keysKeptByReset() {
  static const QStringList keys = SettingsDefaults::keysWith(SettingsDefaults::kSafeModeKeeps);
  return keys;
}

const QStringList& keySet() {
  // The per-theme transparencies among them.
  static const QStringList keys = SettingsDefaults::keysWith(SettingsDefaults::kSafeMode);
  return keys;
}

void requestFromModifierKey(UserDefaults& defaults) {
  defaults.set(kUseDefaultSettingsKey, true);
  Settings::safeModePromptSuppressed.set(false, defaults);
  DebugLog::console(QStringLiteral("[SafeMode] Alt key detected at launch - forcing Safe Mode"));
}

bool enterIfRequested(UserDefaults& defaults) {
  if (!defaults.boolValue(kUseDefaultSettingsKey).value_or(false)) return false;
  Settings::safeModePromptSuppressed.set(false, defaults);
  defaults.set(kUseDefaultSettingsKey, false);

  QVariantMap backup;
  for (const QString& key : keySet()) {
    const QVariant value = defaults.storedValue(key);
    if (value.isValid()) backup.insert(key, value);
  }
  if (!backup.isEmpty()) {
    defaults.set(kBackupKey, backup);
    DebugLog::console(QString::asprintf("[SafeMode] Backed up %d settings", int(backup.size())));
  }
  for (const QString& key : keySet())
    if (!keysKeptByReset().contains(key)) defaults.remove(key);
  defaults.synchronize();
  DebugLog::console(QStringLiteral(
      "[SafeMode] All settings reset to defaults. Backup stored under 'settingsBackup'."));
  return true;
}

int backupCount(const UserDefaults& defaults) {
  return int(defaults.dictionaryValue(kBackupKey).value_or(QVariantMap()).size());
}

bool isRecoveryDialogDue(const UserDefaults& defaults, bool activatedThisLaunch) {
  if (activatedThisLaunch) return true;
  return defaults.dictionaryValue(kBackupKey).has_value() &&
         !Settings::safeModePromptSuppressed.get(defaults);
}

bool restoreAllSettingsFromBackup(UserDefaults& defaults) {
  const std::optional<QVariantMap> backup = defaults.dictionaryValue(kBackupKey);
  if (!backup) {
    DebugLog::console(QStringLiteral("[SafeMode] No settings backup found"));
    return false;
  }
  for (auto it = backup->cbegin(); it != backup->cend(); ++it) defaults.set(it.key(), it.value());
  defaults.remove(kBackupKey);
  DebugLog::console(
      QString::asprintf("[SafeMode] Restored %d settings from backup", int(backup->size())));
  return true;
}

int restoreBackupKeys(UserDefaults& defaults, const QStringList& keys) {
  std::optional<QVariantMap> backup = defaults.dictionaryValue(kBackupKey);
  if (!backup) return 0;
  int restored = 0;
  for (const QString& key : keys) {
    if (backup->isEmpty()) break;
    const auto found = backup->constFind(key);
    if (found == backup->cend()) continue;
    defaults.set(key, found.value());
    backup->remove(key);
    ++restored;
  }
  if (backup->isEmpty())
    defaults.remove(kBackupKey);
  else
    defaults.set(kBackupKey, *backup);
  return restored;
}

void deleteBackup(UserDefaults& defaults) { defaults.remove(kBackupKey); }

QByteArray exportDocument(const UserDefaults& defaults, const QString& appVersion, int* count) {
  const QVariantMap backup = defaults.dictionaryValue(kBackupKey).value_or(QVariantMap());
  const SettingsDocument::Document document = SettingsDocument::makeExport(
      backup, SettingsDocument::exportKeys(),
      appVersion.isEmpty() ? std::nullopt : std::optional<QString>(appVersion));
  if (count) *count = int(document.settings.size());
  return SettingsDocument::encode(document);
}

QString exportFileName() {
  return SettingsDocument::fileName(QStringLiteral("zelkora_settings_backup_"));
}

}  // namespace SafeMode
