// SPDX-License-Identifier: GPL-3.0-or-later
#include "Base/SettingsDefaults.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <mutex>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "Base/UserDefaults.h"

namespace SettingsDefaults {

namespace {

// Builds the lists of settings and of setting families from one include file, expanded once for
// each with different macros, and answers questions about a key from them: its default, its flags,
// whether a value fits. admit() looks for a table entry first, then for a family, and judges the
// value by the declared kind and bounds. admitStored() wraps it for readers and remembers which
// refusals were already logged. Both lists are made on first use and not changed afterwards, so
// pointers into them stay valid.
constexpr double kNoLimit = 9223372036854775807.0;
// Ctrl+Alt+Shift, the modifiers of most default hotkeys, and the mask of every modifier.
constexpr qint64 kCtrlAltShift = 0x100000 | 0x80000 | 0x20000;
constexpr double kModifierMask = 0x100000 | 0x80000 | 0x40000 | 0x20000;
constexpr double kMaxKeyCode = 0xFFFF;
constexpr double kText = kTextCap;

}  // namespace

const QList<Entry>& table() {
  // Kind(value) fixes the type inside each QVariant. admit() switches on that type, so it decides
  // which values the key takes, not only what the default is.
  static const QList<Entry> entries = {
#define SETTING(key, Kind, value, section, ...) \
  {#key, QVariant(Kind(value)), section, __VA_ARGS__},
#define SETTING_NAMED(name, key, Kind, value, section, ...) \
  {key, QVariant(Kind(value)), section, __VA_ARGS__},
#define SETTING_FAMILY(...)
#include "Base/SettingsTable.inc"
#undef SETTING_FAMILY
#undef SETTING_NAMED
#undef SETTING
  };
  return entries;
}

const QList<Family>& families() {
  // Kind() makes an empty or zero value that serves only to carry the type; the real defaults
  // stand in the members text.
  static const QList<Family> list = {
#define SETTING(...)
#define SETTING_NAMED(...)
#define SETTING_FAMILY(name, Kind, prefix, parts, members, flags, lower, upper) \
  {#name, QVariant(Kind()), prefix, parts, members, flags, lower, upper},
#include "Base/SettingsTable.inc"
#undef SETTING_FAMILY
#undef SETTING_NAMED
#undef SETTING
  };
  return list;
}

// The first family in list order whose prefix matches wins, so prefixes must not begin with one
// another. Only the prefix is compared: a key with an unknown member still belongs to the family.
const Family* familyOf(const QString& key) {
  for (const Family& each : families())
    if (key.startsWith(QLatin1String(each.prefix))) return &each;
  return nullptr;
}

const Family* family(const char* name) {
  for (const Family& each : families())
    if (qstrcmp(each.name, name) == 0) return &each;
  return nullptr;
}

QStringList Family::partNames() const {
  return QString::fromLatin1(parts).split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

// Keeps what stands before "=" in each piece: "left=1,2|right=3,4" gives "left" and "right".
QStringList Family::memberNames() const {
  QStringList names;
  for (const QString& member : QString::fromLatin1(members).split(QLatin1Char('|')))
    names.append(member.section(QLatin1Char('='), 0, 0));
  return names;
}

// Only joins the texts; member and part are not checked against the family's lists. Leaving out
// the part in a family that has parts gives a key ending in a dot.
QString Family::key(const QString& member, const QString& part) const {
  if (!*parts) return QLatin1String(prefix) + member;
  return QLatin1String(prefix) + member + QLatin1Char('.') + part;
}

QStringList Family::keys() const {
  QStringList result;
  const QStringList partList = partNames();
  for (const QString& member : memberNames()) {
    // Just one of these two lines adds keys, since the loop has nothing to run over in a family
    // without parts.
    if (partList.isEmpty()) result.append(key(member));
    for (const QString& part : partList) result.append(key(member, part));
  }
  return result;
}

QVariant Family::defaultValue(const QString& member, const QString& part) const {
  const QStringList partList = partNames();
  // Defaults are matched to parts by position, so both must be listed in the same order. With
  // parts "a|b" and member "m=1,2", part "b" has index 1 and reads 2. Without parts, the single
  // default is at index 0 and naming a part gives -1.
  const qsizetype index =
      partList.isEmpty() ? (part.isEmpty() ? 0 : -1) : partList.indexOf(part);
  if (index < 0) return QVariant();
  for (const QString& each : QString::fromLatin1(members).split(QLatin1Char('|'))) {
    if (each.section(QLatin1Char('='), 0, 0) != member) continue;
    const QStringList values = each.section(QLatin1Char('='), 1).split(QLatin1Char(','));
    if (index >= values.size()) return QVariant();
    // The declaration holds defaults as text, so each is converted to the family's kind; text that
    // does not convert counts as no default.
    QVariant value(values[index]);
    return value.convert(kind.metaType()) ? value : QVariant();
  }
  return QVariant();
}

namespace {

// Finds kNoDefault entries too, which find() hides. The index is built once, on the first lookup;
// if a key stood twice in the table, the later entry would be found.
const Entry* declared(const QString& key) {
  static const QHash<QString, int> index = [] {
    QHash<QString, int> result;
    const QList<Entry>& entries = table();
    for (int i = 0; i < entries.size(); ++i) result.insert(QLatin1String(entries[i].key), i);
    return result;
  }();
  const auto it = index.constFind(key);
  return it == index.constEnd() ? nullptr : &table()[*it];
}

}  // namespace

// Hiding kNoDefault entries here is what makes admit() treat their keys as unknown and value()
// answer with an invalid QVariant.
const Entry* find(const QString& key) {
  const Entry* entry = declared(key);
  return entry && !(entry->flags & kNoDefault) ? entry : nullptr;
}

// All bits are compared because the group flags hold two: a non-zero test for kLookGroup would
// also match every other kSafeMode setting.
QStringList keysWith(unsigned flag) {
  QStringList keys;
  for (const Entry& entry : table())
    if ((entry.flags & flag) == flag) keys.append(QLatin1String(entry.key));
  for (const Family& each : families())
    if ((each.flags & flag) == flag) keys.append(each.keys());
  return keys;
}

QStringList keysResetByResetAll() {
  QStringList keys;
  for (const Entry& entry : table())
    if (!(entry.flags & kKeepOnReset)) keys.append(QLatin1String(entry.key));
  return keys;
}

QVariant value(const QString& key) {
  const Entry* entry = find(key);
  return entry ? entry->value : QVariant();
}

QVariant declaredValue(const QString& key) {
  const Entry* entry = declared(key);
  return entry ? entry->value : QVariant();
}

QVariantMap registration() {
  QVariantMap map;
  for (const Entry& entry : table())
    if (!(entry.flags & kNoDefault) && entry.value.typeId() != QMetaType::QDateTime)
      map.insert(QLatin1String(entry.key), entry.value);
  return map;
}

void registerDefaults(UserDefaults& defaults) { defaults.registerDefaults(registration()); }

namespace {

// Text is not parsed, so "5" is no number here. Whole numbers past 2^53 may be rounded, which is
// why admitNumber() goes back to the given value for its result.
std::optional<double> number(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Bool:
      return value.toBool() ? 1.0 : 0.0;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
      return value.toDouble();
    default:
      return std::nullopt;
  }
}

Admission refused(const QString& key, const QString& why) {
  Admission result;
  result.refusal = QStringLiteral("\"%1\" %2").arg(key, why);
  return result;
}

Admission kept(const QVariant& value, bool clamped) {
  Admission result;
  result.value = value;
  result.clamped = clamped;
  return result;
}

// Whatever number type comes in, the kept value is a qint64 when `whole` is set and a double
// otherwise. A Boolean counts as 1 or 0.
Admission admitNumber(const QString& key, const QVariant& value, bool whole, double lower,
                      double upper) {
  const std::optional<double> given = number(value);
  if (!given) return refused(key, whole ? QStringLiteral("is not a whole number")
                                        : QStringLiteral("is not a number"));
  // This must come before the clamping: NaN compares false with both bounds and would pass
  // through, and an infinity would silently become a bound.
  if (!std::isfinite(*given)) return refused(key, QStringLiteral("is not a finite number"));
  if (whole) {
    // The value counts, not its type: a double 3.0 is taken as 3, while 3.5 is refused.
    if (*given != std::trunc(*given)) return refused(key, QStringLiteral("is not a whole number"));
    // Whole numbers count or name things (items, lines, key codes, modifier masks): one out of
    // range is refused, not bent into a different count or key.
    const bool exactInput = value.typeId() == QMetaType::LongLong;
    // kNoLimit as a double is 2^63, one more than the largest qint64, so it cannot guard the cast
    // below. Other types are therefore held strictly under 2^63; a LongLong fits by its type.
    const bool fits = exactInput || *given < 9223372036854775808.0;
    if (*given < lower || (upper < kNoLimit && *given > upper) || !fits)
      return refused(key, upper >= kNoLimit
                              ? QStringLiteral("is below %1").arg(qint64(lower))
                              : QStringLiteral("is outside %1 to %2")
                                    .arg(qint64(lower))
                                    .arg(qint64(upper)));
    // A whole number stays exact (a double would round one past 2^53).
    const qint64 exact = exactInput ? value.toLongLong() : qint64(*given);
    return kept(QVariant(exact), false);
  }
  // With a range of 0 to 1, 1.5 is kept as 1 and marked clamped, while 0.5 is kept unmarked.
  const double clamped = std::min(std::max(*given, lower), upper);
  return kept(QVariant(clamped), clamped != *given);
}

}  // namespace

Admission admit(const QString& key, const QVariant& value) {
  const Entry* entry = find(key);
  if (!entry) {
    // Family values are always judged as numbers, so text or bytes under a family's prefix are
    // refused.
    if (const Family* owner = familyOf(key))
      return admitNumber(key, value, owner->kind.typeId() == QMetaType::LongLong, owner->lower,
                         owner->upper);
    return kept(value, false);
  }
  switch (entry->value.typeId()) {
    case QMetaType::Bool: {
      const std::optional<double> given = value.typeId() == QMetaType::QString
                                              ? std::nullopt
                                              : number(value);
      if (!given || (*given != 0 && *given != 1))
        return refused(key, QStringLiteral("is not a switch (true or false)"));
      // The result is a real Boolean. A numeric 0 or 1 sets `clamped` although it was in range,
      // marking that the kept value differs in type from the given one.
      return kept(QVariant(*given == 1), value.typeId() != QMetaType::Bool);
    }
    case QMetaType::LongLong:
      return admitNumber(key, value, true, entry->lower, entry->upper);
    case QMetaType::Double:
      return admitNumber(key, value, false, entry->lower, entry->upper);
    case QMetaType::QString: {
      if (value.typeId() != QMetaType::QString) return refused(key, QStringLiteral("is not text"));
      const QString text = value.toString();
      if (entry->choices) {
        // The match is exact, including case, and the length cap is not consulted for a setting
        // with choices.
        const QStringList choices = QString::fromLatin1(entry->choices).split(QLatin1Char('|'));
        if (!choices.contains(text))
          return refused(key, QStringLiteral("is not one of %1").arg(choices.join(QStringLiteral(", "))));
        return kept(value, false);
      }
      // QString::size() counts UTF-16 units, so a character outside the basic plane uses up two of
      // the cap.
      const qsizetype cap = entry->upper > 0 ? qsizetype(entry->upper) : kTextCap;
      if (text.size() > cap)
        return refused(key, QStringLiteral("is longer than %1 characters").arg(cap));
      return kept(value, false);
    }
    // An invalid QDateTime still has its type, so a date entry reaches this case although its
    // default is no date.
    case QMetaType::QDateTime:
      if (value.typeId() != QMetaType::QDateTime || !value.toDateTime().isValid())
        return refused(key, QStringLiteral("is not a date"));
      return kept(value, false);
    case QMetaType::QByteArray: {
      if (value.typeId() != QMetaType::QByteArray)
        return refused(key, QStringLiteral("is not data"));
      const qsizetype cap = entry->upper > 0 ? qsizetype(entry->upper) : kDataCap;
      if (value.toByteArray().size() > cap)
        return refused(key, QStringLiteral("is larger than %1 bytes").arg(cap));
      return kept(value, false);
    }
    default:
      return kept(value, false);
  }
}

QVariant admitStored(const QString& key, const QVariant& value) {
  Admission admitted = admit(key, value);
  if (admitted.value) return *admitted.value;
  // Reads come often: a refused value is told of once, until the key holds another.
  static std::mutex mutex;
  // Holds the last refused value of each key, as a hash: a key that goes from one bad value to
  // another and back is warned of three times.
  static QHash<QString, size_t> warned;
  // The type is mixed in so that the text "1" and the number 1 count as different values.
  const size_t seen = qHash(value.toString()) ^ size_t(value.typeId());
  {
    // Check and insert share one lock, so of two threads reading the same bad value only one logs
    // it. The logging itself runs after the lock is released.
    std::lock_guard lock(mutex);
    const auto it = warned.constFind(key);
    if (it != warned.cend() && *it == seen) return QVariant();
    warned.insert(key, seen);
  }
  qWarning("Setting %s; its default is used", qUtf8Printable(admitted.refusal));
  return QVariant();
}

}  // namespace SettingsDefaults
