// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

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
  // What a value of the key may be. Numbers: their range. Text and bytes:
  // `upper` is the most characters (bytes) a value may hold, 0 for the common cap.
  double lower = 0;
  double upper = 0;
  // Text: the values the key takes, separated by "|"; null for any text within `upper`.
  const char* choices = nullptr;
};

// The common caps of text and byte values whose entry names none.
inline constexpr qsizetype kTextCap = 4096;
inline constexpr qsizetype kDataCap = 1024 * 1024;

// What becomes of a value offered for a key (by an import, the settings file at launch or a
// sync of settings): kept as it is, kept clamped into its range, or refused with the reason.
struct Admission {
  std::optional<QVariant> value;  // none: refused
  bool clamped = false;
  QString refusal;
};
// Every writer of outside values asks this: a value of the wrong kind (a Boolean key takes
// true, false, 0 or 1; a whole-number key whole numbers; a text key text, within its choices
// and its cap; a bytes key bytes within its cap), a number that is not finite and a whole number
// outside its range are refused; another number outside its range is clamped into it. Keys the table does not know are kept as they are, except
// the per-theme transparencies ("themeTransparency.<theme>.<part>", numbers 0 to 100).
Admission admit(const QString& key, const QVariant& value);

const QList<Entry>& table();
// The entry of `key`, null when the table has none.
const Entry* find(const QString& key);
// The default of `key`; an invalid QVariant when the table has none.
QVariant value(const QString& key);
// Every key with its default, as UserDefaults::registerDefaults takes them.
QVariantMap registration();
void registerDefaults(UserDefaults& defaults);

}  // namespace SettingsDefaults
