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
// Reads answer the stored value, else the table's default; writes go through the table's
// admission (kind, range, choices) into the settings store, as every other write does.
namespace Settings {

template <typename T>
class Setting {
 public:
  template <qsizetype N>
  constexpr explicit Setting(const char16_t (&name)[N]) : name_(name), size_(N - 1) {}

  // The stored spelling (over the static text: nothing is allocated).
  QString key() const { return QString::fromRawData(reinterpret_cast<const QChar*>(name_), size_); }

  // The table's default (for a key whose reader keeps its own fallback: T's empty value).
  T defaultValue() const {
    const QVariant value = SettingsDefaults::value(key());
    return value.isValid() ? value.value<T>() : T();
  }

  T get(const UserDefaults& defaults = UserDefaults::standard()) const {
    const T fallback = defaultValue();
    if constexpr (std::is_same_v<T, bool>)
      return defaults.boolForKey(key(), fallback);
    else if constexpr (std::is_same_v<T, qint64>)
      return defaults.integerForKey(key(), fallback);
    else if constexpr (std::is_same_v<T, double>)
      return defaults.doubleForKey(key(), fallback);
    else if constexpr (std::is_same_v<T, QString>)
      return defaults.stringForKey(key(), fallback);
    else
      return defaults.dataValue(key()).value_or(fallback);
  }

  // Writes `value`, brought into the setting's range; a value the table refuses (a text outside
  // its choices, a whole number outside its range) is not written: false.
  bool set(const T& value, UserDefaults& defaults = UserDefaults::standard()) const {
    const SettingsDefaults::Admission admitted =
        SettingsDefaults::admit(key(), QVariant::fromValue(value));
    if (!admitted.value) return false;
    defaults.set(key(), *admitted.value);
    return true;
  }

  bool isStored(const UserDefaults& defaults = UserDefaults::standard()) const {
    return defaults.hasStoredValue(key());
  }
  void reset(UserDefaults& defaults = UserDefaults::standard()) const { defaults.remove(key()); }

 private:
  const char16_t* name_;
  qsizetype size_;
};

#define SETTING(key, Kind, ...) inline constexpr Setting<Kind> key{u"" #key};
#include "Base/SettingsTable.inc"
#undef SETTING

}  // namespace Settings
