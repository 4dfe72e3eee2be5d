// SPDX-License-Identifier: GPL-3.0-or-later
#include "App/SafeMode.h"

#include <QCoreApplication>
#include <QDateTime>
#include <cstdio>

#include "Base/Settings.h"
#include "Base/SettingsDefaults.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "Export/SettingsDocument.h"

namespace SafeMode {

// The groups offered for a partial restore, built once at the first call. QT_TRANSLATE_NOOP only
// marks the names for translation: they are stored untranslated, and whoever shows them has to
// translate them in the context "SafeMode".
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

// The settings that enterIfRequested leaves at their current value, although those in keySet are
// backed up too.
const QStringList& keysKeptByReset() {
  static const QStringList keys = SettingsDefaults::keysWith(SettingsDefaults::kSafeModeKeeps);
  return keys;
}

const QStringList& keySet() {
  // The per-theme transparencies among them.
  static const QStringList keys = SettingsDefaults::keysWith(SettingsDefaults::kSafeMode);
  return keys;
}

// Only leaves the request in the settings; enterIfRequested acts on it, so this has to be called
// before it. The suppression is lifted so that the recovery dialog can show again.
void requestFromModifierKey(UserDefaults& defaults) {
  Settings::useDefaultSettings.set(true, defaults);
  Settings::safeModePromptSuppressed.set(false, defaults);
  DebugLog::console(QStringLiteral("[SafeMode] Alt key detected at launch - forcing Safe Mode"));
}

// Backs up the settings in keySet, then removes them so that their defaults apply. The result
// tells whether a reset took place, which is also true when there was nothing to back up.
bool enterIfRequested(UserDefaults& defaults) {
  if (!Settings::useDefaultSettings.get(defaults)) return false;
  Settings::safeModePromptSuppressed.set(false, defaults);
  // The request counts once: a second call finds it cleared and returns false, leaving the backup
  // alone.
  Settings::useDefaultSettings.set(false, defaults);

  QVariantMap backup;
  for (const QString& key : keySet()) {
    const QVariant value = defaults.storedValue(key);
    // A setting without a valid stored value is left out, so a later restore does not write one
    // for it.
    if (value.isValid()) backup.insert(key, value);
  }
  // A new backup replaces an earlier one as a whole. When nothing was found to save, the earlier
  // one stays instead of being overwritten by an empty map.
  if (!backup.isEmpty()) {
    Settings::settingsBackup.set(backup, defaults);
    DebugLog::console(QString::asprintf("[SafeMode] Backed up %d settings", int(backup.size())));
  }
  // Removal comes only after the backup has been set; the other way round there would be nothing
  // left to save. With 40 stored settings of which 3 are kept, the backup holds 40 and 37 are
  // removed.
  for (const QString& key : keySet())
    if (!keysKeptByReset().contains(key)) defaults.remove(key);
  defaults.synchronize();
  DebugLog::console(QStringLiteral(
      "[SafeMode] All settings reset to defaults. Backup stored under 'settingsBackup'."));
  return true;
}

int backupCount(const UserDefaults& defaults) {
  return int(Settings::settingsBackup.get(defaults).size());
}

// The launch that performed the reset shows the dialog even without a backup. Later launches need
// a backup still waiting and a user who has not suppressed the prompt.
bool isRecoveryDialogDue(const UserDefaults& defaults, bool activatedThisLaunch) {
  if (activatedThisLaunch) return true;
  // A backup is never stored empty: an empty one is none.
  return !Settings::settingsBackup.get(defaults).isEmpty() &&
         !Settings::safeModePromptSuppressed.get(defaults);
}

// Overwrites whatever was set since the reset; settings not in the backup keep their present
// value. The backup is used up, so a second call returns false.
bool restoreAllSettingsFromBackup(UserDefaults& defaults) {
  const QVariantMap backup = Settings::settingsBackup.get(defaults);
  if (backup.isEmpty()) {
    DebugLog::console(QStringLiteral("[SafeMode] No settings backup found"));
    return false;
  }
  // Raw: the backup holds the keys of many settings, each as it was stored.
  for (auto it = backup.cbegin(); it != backup.cend(); ++it) defaults.set(it.key(), it.value());
  Settings::settingsBackup.reset(defaults);
  DebugLog::console(
      QString::asprintf("[SafeMode] Restored %d settings from backup", int(backup.size())));
  return true;
}

// Restores a chosen part and keeps the rest for later. With a, b and c in the backup, asking for
// a, d and a again restores 1: d is unknown, and the second a has already left the backup, which
// now holds b and c.
int restoreBackupKeys(UserDefaults& defaults, const QStringList& keys) {
  QVariantMap backup = Settings::settingsBackup.get(defaults);
  if (backup.isEmpty()) return 0;
  int restored = 0;
  for (const QString& key : keys) {
    if (backup.isEmpty()) break;
    const auto found = backup.constFind(key);
    if (found == backup.cend()) continue;
    // Written before the removal, because `found` points into the map and is invalid once its
    // entry is gone.
    defaults.set(key, found.value());
    backup.remove(key);
    ++restored;
  }
  // Once the last setting is restored the backup itself goes, so backupCount and
  // isRecoveryDialogDue see none.
  if (backup.isEmpty())
    Settings::settingsBackup.reset(defaults);
  else
    Settings::settingsBackup.set(backup, defaults);
  return restored;
}

void deleteBackup(UserDefaults& defaults) { Settings::settingsBackup.reset(defaults); }

// Reads the backup without using it up, so it can still be restored afterwards. `count` may be
// null; it receives the number of settings in the document, which is taken from the document and
// not from the backup's size. An empty version is passed on as none.
QByteArray exportDocument(const UserDefaults& defaults, const QString& appVersion, int* count) {
  const QVariantMap backup = Settings::settingsBackup.get(defaults);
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
