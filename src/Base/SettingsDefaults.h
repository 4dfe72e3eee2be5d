// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class UserDefaults;

// The one table of the settings' defaults: what a setting reads while the user has stored
// nothing for it. The launch registers the whole table; the settings pages, their search and the
// reset of all settings read it, so a key has one default wherever it is read.
namespace SettingsDefaults {

struct Entry {
  const char* key;
  QVariant value;  // bool, qint64, double, QString or QByteArray: the kind the key keeps
  // The settings page that shows the key ("general", "quickPaste", ...), empty for keys that
  // no page shows.
  const char* section;
};

const QList<Entry>& table();
// The entry of `key`, null when the table has none.
const Entry* find(const QString& key);
// The default of `key`; an invalid QVariant when the table has none.
QVariant value(const QString& key);
// Every key with its default, as UserDefaults::registerDefaults takes them.
QVariantMap registration();
void registerDefaults(UserDefaults& defaults);

}  // namespace SettingsDefaults
