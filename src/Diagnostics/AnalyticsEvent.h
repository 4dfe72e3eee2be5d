// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Usage events of the local analytics; the raw value is the name written to the debug log.
enum class AnalyticsEvent {
  appLaunched,
  featureUsed,
  settingsOpened,
  clipboardItemCopied,
  hotkeyUsed,
};

inline QString rawValue(AnalyticsEvent event) {
  switch (event) {
    case AnalyticsEvent::appLaunched:
      return QStringLiteral("app_launched");
    case AnalyticsEvent::featureUsed:
      return QStringLiteral("feature_used");
    case AnalyticsEvent::settingsOpened:
      return QStringLiteral("settings_opened");
    case AnalyticsEvent::clipboardItemCopied:
      return QStringLiteral("clipboard_item_copied");
    case AnalyticsEvent::hotkeyUsed:
      return QStringLiteral("hotkey_used");
  }
  return QString();
}
