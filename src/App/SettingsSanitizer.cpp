// SPDX-License-Identifier: GPL-3.0-or-later
#include "App/SettingsSanitizer.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "Base/Settings.h"
#include "Base/SettingsDefaults.h"
#include "Base/UserDefaults.h"

namespace SettingsSanitizer {

namespace {

enum class Rule { clamp, coordinate };

struct KeyRule {
  QString key;
  Rule rule;
  double lower;
  double upper;
};

constexpr double kMaxCoordinate = 100000;

}  // namespace

std::optional<double> numericValue(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Bool:
      return value.toBool() ? 1.0 : 0.0;
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      return value.toDouble();
    default:
      return std::nullopt;
  }
}

QStringList uniquedKeys(const QStringList& keys) {
  QStringList result;
  QSet<QString> seen;
  for (const QString& key : keys) {
    if (seen.contains(key)) continue;
    seen.insert(key);
    result.append(key);
  }
  return result;
}

QString describe(const QStringList& keys) {
  QStringList quoted;
  for (const QString& key : keys) quoted.append(QLatin1Char('"') + key + QLatin1Char('"'));
  return QLatin1Char('[') + quoted.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QStringList sanitizeStoredSettings(UserDefaults& defaults) {
  QRectF frame;
  if (QScreen* screen = QGuiApplication::primaryScreen()) frame = screen->availableGeometry();
  return sanitizeStoredSettings(defaults, frame);
}

QStringList sanitizeStoredSettings(UserDefaults& defaults, const QRectF& visibleFrame) {
  const double w = visibleFrame.isEmpty() ? kFallbackScreenWidth : visibleFrame.width();
  const double h = visibleFrame.isEmpty() ? kFallbackScreenHeight : visibleFrame.height();
  // The sizes and places of the windows, against the screen. The ranges of the other settings
  // are the table's, applied below.
  const KeyRule rules[] = {
      {Settings::statusBarMenuWidth.key(), Rule::clamp, 280, std::max(w - 40, 400.0)},
      {Settings::popoverHeight.key(), Rule::clamp, 300, std::max(h - 40, 400.0)},
      {Settings::floatingWindowX.key(), Rule::coordinate, 0, 0},
      {Settings::floatingWindowY.key(), Rule::coordinate, 0, 0},
      {Settings::floatingWindowWidth.key(), Rule::clamp, 150, w},
      {Settings::floatingWindowHeight.key(), Rule::clamp, 100, h},
      {Settings::underIconWindowX.key(), Rule::coordinate, 0, 0},
      {Settings::underIconWindowY.key(), Rule::coordinate, 0, 0},
      {Settings::underIconWindowWidth.key(), Rule::clamp, 150, w},
      {Settings::underIconWindowHeight.key(), Rule::clamp, 100, h},
      {Settings::detachedWindowX.key(), Rule::coordinate, 0, 0},
      {Settings::detachedWindowY.key(), Rule::coordinate, 0, 0},
      {Settings::detachedWindowWidth.key(), Rule::clamp, 150, w},
      {Settings::detachedWindowHeight.key(), Rule::clamp, 100, h},
  };

  QStringList changed;
  for (const KeyRule& rule : rules) {
    const QString& key = rule.key;
    // Raw: the repair looks at the stored value as it is, which a typed read would already mend.
    const QVariant stored = defaults.storedValue(key);
    if (!stored.isValid()) continue;
    const std::optional<double> number = numericValue(stored);
    if (!number || !std::isfinite(*number)) {
      defaults.remove(key);
      changed.append(key);
      continue;
    }
    if (rule.rule == Rule::coordinate) {
      if (std::abs(*number) > kMaxCoordinate) {
        defaults.remove(key);
        changed.append(key);
      }
      continue;
    }
    // The lower bound first; the upper one wins where the two cross.
    const double clamped = std::min(std::max(*number, rule.lower), rule.upper);
    if (clamped == *number) continue;
    defaults.set(key, clamped);
    changed.append(key);
  }
  // Then every key of the settings table (and the per-theme transparencies) as an import admits
  // it: a value of the wrong kind or refused by its range is removed, one clamped is rewritten.
  QStringList tableKeys;
  for (const SettingsDefaults::Entry& entry : SettingsDefaults::table())
    tableKeys.append(QString::fromLatin1(entry.key));
  const QVariantMap storedNow = defaults.storedValues();
  for (auto it = storedNow.cbegin(); it != storedNow.cend(); ++it)
    if (SettingsDefaults::familyOf(it.key())) tableKeys.append(it.key());
  for (const QString& key : tableKeys) {
    const QVariant stored = defaults.storedValue(key);
    if (!stored.isValid()) continue;
    const SettingsDefaults::Admission admitted = SettingsDefaults::admit(key, stored);
    if (!admitted.value) {
      defaults.remove(key);
      changed.append(key);
    } else if (admitted.clamped && *admitted.value != stored) {
      defaults.set(key, *admitted.value);
      changed.append(key);
    }
  }
  return uniquedKeys(changed);
}

}  // namespace SettingsSanitizer
