// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include "Base/SettingsDefaults.h"
#include "Base/UserDefaults.h"

// One typed accessor per setting of Base/SettingsTable.inc, named as its key:
//   Settings::copyHistoryDockPosition.get()        // "right" until the user picks another edge
//   Settings::copyHistoryDockPosition.set(u"left"_s)
//   if (key == Settings::copyHistoryDockPosition.key()) ...   // a change observer
// Reads answer the stored value, else the table's default (a date: an invalid one); writes go
// through the table's admission (kind, range, choices) into the settings store, as every other
// write does.
namespace Settings {

template <typename T>
class Setting {
 public:
  template <qsizetype N>
  constexpr explicit Setting(const char16_t (&name)[N]) : name_(name), size_(N - 1) {}

  // The stored spelling (over the static text: nothing is allocated).
  QString key() const { return QString::fromRawData(reinterpret_cast<const QChar*>(name_), size_); }

  // The table's default: what a read answers while nothing is stored (for a key the launch
  // registers no default for too).
  T defaultValue() const {
    const QVariant value = SettingsDefaults::declaredValue(key());
    return value.isValid() ? value.value<T>() : T();
  }

  // A stored value the table refuses (out of its range, beyond its cap, not one of its
  // choices) reads as the default, with a warning; a number outside a decimal setting's range
  // reads clamped into it.
  T get(const UserDefaults& defaults = UserDefaults::standard()) const {
    const T fallback = defaultValue();
    const T value = read(defaults, fallback);
    if (value == fallback) return value;
    const QVariant admitted = SettingsDefaults::admitStored(key(), variant(value));
    return admitted.isValid() ? admitted.value<T>() : fallback;
  }

  // The stored value as it is, unchecked (else the default): for a reader that checks the value
  // itself and says what is wrong with it, where reading a refused value as the default would
  // hide it (a hotkey's combination).
  T getUnchecked(const UserDefaults& defaults = UserDefaults::standard()) const {
    return read(defaults, defaultValue());
  }

  // Writes `value`, brought into the setting's range; a value the table refuses (a text outside
  // its choices, a whole number outside its range) is not written: false.
  bool set(const T& value, UserDefaults& defaults = UserDefaults::standard()) const {
    const SettingsDefaults::Admission admitted =
        SettingsDefaults::admit(key(), variant(value));
    if (!admitted.value) return false;
    defaults.set(key(), *admitted.value);
    return true;
  }

  bool isStored(const UserDefaults& defaults = UserDefaults::standard()) const {
    return defaults.hasStoredValue(key());
  }
  void reset(UserDefaults& defaults = UserDefaults::standard()) const { defaults.remove(key()); }

 private:
  static QVariant variant(const T& value) {
    if constexpr (std::is_same_v<T, QVariant>)
      return value;
    else
      return QVariant::fromValue(value);
  }

  T read(const UserDefaults& defaults, const T& fallback) const {
    if constexpr (std::is_same_v<T, bool>)
      return defaults.boolForKey(key(), fallback);
    else if constexpr (std::is_same_v<T, qint64>)
      return defaults.integerForKey(key(), fallback);
    else if constexpr (std::is_same_v<T, double>)
      return defaults.doubleForKey(key(), fallback);
    else if constexpr (std::is_same_v<T, QString>)
      return defaults.stringForKey(key(), fallback);
    else if constexpr (std::is_same_v<T, QDateTime>)
      return defaults.dateValue(key()).value_or(fallback);
    else if constexpr (std::is_same_v<T, QVariantList>)
      return defaults.arrayValue(key()).value_or(fallback);
    else if constexpr (std::is_same_v<T, QVariantMap>)
      return defaults.dictionaryValue(key()).value_or(fallback);
    else if constexpr (std::is_same_v<T, QVariant>)
      // A value of any kind, as it is stored (none: an invalid one).
      return defaults.hasStoredValue(key()) ? defaults.storedValue(key()) : fallback;
    else
      return defaults.dataValue(key()).value_or(fallback);
  }

  const char16_t* name_;
  qsizetype size_;
};

// The accessor of a family of settings (SETTING_FAMILY of the table), named as the family:
//   Settings::themeTransparency.key(u"Glass"_s, u"window"_s)   // "themeTransparency.Glass.window"
//   Settings::themeTransparency.keys()                         // every member's, in order
//   Settings::dockedWindowWidth.get(u"left"_s)                 // a family without parts
template <typename T>
class SettingFamily {
 public:
  constexpr explicit SettingFamily(const char* name) : name_(name) {}

  const SettingsDefaults::Family& declaration() const { return *SettingsDefaults::family(name_); }
  QString key(const QString& member, const QString& part = QString()) const {
    return declaration().key(member, part);
  }
  QStringList keys() const { return declaration().keys(); }
  bool owns(const QString& key) const { return SettingsDefaults::familyOf(key) == &declaration(); }
  T defaultValue(const QString& member, const QString& part = QString()) const {
    return declaration().defaultValue(member, part).template value<T>();
  }

  // A number of a family without parts: the member's stored value, else its default (0 for a
  // member the family does not have). Writes go through the family's range.
  T get(const QString& member, const UserDefaults& defaults = UserDefaults::standard()) const
    requires std::is_arithmetic_v<T>
  {
    const T fallback = defaultValue(member);
    if constexpr (std::is_same_v<T, double>)
      return defaults.doubleForKey(key(member), fallback);
    else
      return defaults.integerForKey(key(member), fallback);
  }
  bool set(const QString& member, T value, UserDefaults& defaults = UserDefaults::standard()) const
    requires std::is_arithmetic_v<T>
  {
    const SettingsDefaults::Admission admitted =
        SettingsDefaults::admit(key(member), QVariant::fromValue(value));
    if (!admitted.value) return false;
    defaults.set(key(member), *admitted.value);
    return true;
  }
  void reset(const QString& member, UserDefaults& defaults = UserDefaults::standard()) const {
    defaults.remove(key(member));
  }

 private:
  const char* name_;
};

#define SETTING(key, Kind, ...) inline constexpr Setting<Kind> key{u"" #key};
#define SETTING_NAMED(name, key, Kind, ...) inline constexpr Setting<Kind> name{u"" key};
#define SETTING_FAMILY(name, Kind, ...) inline constexpr SettingFamily<Kind> name{#name};
#include "Base/SettingsTable.inc"
#undef SETTING_FAMILY
#undef SETTING_NAMED
#undef SETTING

}  // namespace Settings
