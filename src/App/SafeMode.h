// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "Base/Settings.h"

class UserDefaults;

// Starting with factory settings without losing the user's: the known settings are backed up into
// one dictionary under "settingsBackup" and removed, and the backup can be restored at once, group
// by group, exported or deleted. The privacy settings (ignored applications, concealed content,
// the reveal gate, clearing on sleep or lock, the sync switch) are neither backed up nor reset:
// a start with factory settings must never record or show what the user chose to keep out.
namespace SafeMode {

// The restore groups in their order (the settings table's groups).
const QList<QPair<QString, QStringList>>& restoreGroups();
// Every key Safe Mode covers, without repeats (the privacy keys excluded).
const QStringList& keySet();
// Keys backed up but kept in place by the reset.
const QStringList& keysKeptByReset();

// The Alt key was held at launch: asks for Safe Mode.
void requestFromModifierKey(UserDefaults& defaults);
// When Safe Mode was asked for (now or by an earlier run): backs up and resets the key set.
// Returns whether it was entered.
bool enterIfRequested(UserDefaults& defaults);

// The number of backed-up values (0 without a backup).
int backupCount(const UserDefaults& defaults);
// Whether the recovery dialog is due at the end of a launch.
bool isRecoveryDialogDue(const UserDefaults& defaults, bool activatedThisLaunch);
// Writes every backed-up value back and drops the backup; false without a backup.
bool restoreAllSettingsFromBackup(UserDefaults& defaults);
// Restores the listed keys found in the backup and removes them from it (the backup goes once
// empty); the number restored.
int restoreBackupKeys(UserDefaults& defaults, const QStringList& keys);
// Removes the backup.
void deleteBackup(UserDefaults& defaults);

// The backup as a settings export document (JSON) of the exportable keys; `count` receives the
// number of settings written.
QByteArray exportDocument(const UserDefaults& defaults, const QString& appVersion, int* count);
// "zelkora_settings_backup_<local date and time>.json"
QString exportFileName();

}  // namespace SafeMode
