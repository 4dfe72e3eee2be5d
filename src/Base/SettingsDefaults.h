// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

class UserDefaults;

// The one table of the settings' defaults: what a setting reads while the user has stored
// nothing for it. The launch registers the whole table; the settings pages, their search and the
// reset of all settings read it, so a key has one default wherever it is read.
namespace SettingsDefaults {

// Where a setting goes besides its readers: each entry's flags. A setting is reset by Reset All
// Settings unless it is kept; Safe Mode backs up and resets the settings of its restore groups
// (each names the group the recovery dialog restores it with; a setting may be in two).
enum Flag : unsigned {
  kKeepOnReset = 1u << 0,    // Reset All Settings leaves it (sync choices, storage, ignored apps)
  kExport = 1u << 1,         // a settings export writes it and an import reads it
  kSync = 1u << 2,           // travels with the settings backup of the sync
  kReport = 1u << 3,         // its value is a line of the bug report
  kSafeMode = 1u << 4,       // Safe Mode backs it up and resets it
  kWindowGroup = kSafeMode | 1u << 5,    // ... restored with "Window & Layout"
  kLookGroup = kSafeMode | 1u << 6,      // ... restored with "Appearance & Display"
  kBehaviorGroup = kSafeMode | 1u << 7,  // ... restored with "Behavior & Hotkeys"
  kDataGroup = kSafeMode | 1u << 8,      // ... restored with "Data & Sync"
  kSafeModeKeeps = 1u << 9,  // Safe Mode backs it up but leaves its value in place
  kPrivacy = 1u << 10,       // what the user keeps out of the history: Safe Mode never touches it
  kGuarded = 1u << 11,       // lowering it needs the user's password while a gate is on
  // Its reader brings its own fallback and checks: no default is registered, and an import or
  // the launch's repair admit its values as those of an unknown key.
  kNoDefault = 1u << 12,
};

struct Entry {
  const char* key;
  // bool, qint64, double, QString, QByteArray or QDateTime: the kind the key keeps. A date's
  // default is no date, and none is registered for it. An entry whose reader checks its value
  // (kNoDefault) may also keep a QVariantList, a QVariantMap or a value of any kind (invalid).
  QVariant value;
  // The settings page that shows the key ("general", "quickPaste", ...), empty for keys that
  // no page shows.
  const char* section;
  unsigned flags = 0;
  // What a value of the key may be. Numbers: their range. Text and bytes:
  // `upper` is the most characters (bytes) a value may hold, 0 for the common cap.
  double lower = 0;
  double upper = 0;
  // Text: the values the key takes, separated by "|"; null for any text within `upper`.
  const char* choices = nullptr;
};

// A family of settings (SETTING_FAMILY of the table): a key for each member and part (for each
// member of a family without parts), all of one kind, range and flags, none with a registered
// default.
struct Family {
  const char* name;
  QVariant kind;        // an empty value of the kind its keys keep
  const char* prefix;   // its keys: the prefix, the member, "." and the part
  const char* parts;    // separated by "|"; empty: the keys are the prefix and the member
  const char* members;  // "member=default of each part,...|...", in their order
  unsigned flags = 0;
  double lower = 0;
  double upper = 0;

  QStringList partNames() const;  // none for a family without parts
  QStringList memberNames() const;
  // A family without parts takes no part.
  QString key(const QString& member, const QString& part = QString()) const;
  // Every member's keys, members in their order, each with its parts in theirs.
  QStringList keys() const;
  // The member's default of `part`; invalid for a member or part the family does not have.
  QVariant defaultValue(const QString& member, const QString& part = QString()) const;
};

const QList<Family>& families();
// The family whose prefix `key` starts with; null when none.
const Family* familyOf(const QString& key);
const Family* family(const char* name);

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
// and its cap; a bytes key bytes within its cap; a date key a valid date), a number that is not
// finite and a whole number outside its range are refused; another number outside its range is
// clamped into it. A key with a family's prefix is admitted by the family's kind and range;
// other keys the table does not know are kept as they are.
Admission admit(const QString& key, const QVariant& value);
// A stored value as its reader takes it: the admitted (perhaps clamped) value, or an invalid
// QVariant for one `admit` refuses, which is warned of once per key and value (the key and the
// reason only, never the value).
QVariant admitStored(const QString& key, const QVariant& value);

const QList<Entry>& table();
// The entry of `key`, null when the table has none (nor for an entry without a default).
const Entry* find(const QString& key);
// The keys, in the table's order, whose flags hold every bit of `flag`; then the keys of the
// families whose flags do, in their order.
QStringList keysWith(unsigned flag);
// The keys Reset All Settings takes back to their defaults.
QStringList keysResetByResetAll();
// The default of `key`; an invalid QVariant when the table has none.
QVariant value(const QString& key);
// The value the table declares for `key`, registered or not (kNoDefault); invalid for a key the
// table does not know.
QVariant declaredValue(const QString& key);
// Every key with its default, as UserDefaults::registerDefaults takes them (no date: a date
// has no default).
QVariantMap registration();
void registerDefaults(UserDefaults& defaults);

}  // namespace SettingsDefaults
