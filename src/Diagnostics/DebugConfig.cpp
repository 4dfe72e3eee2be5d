// SPDX-License-Identifier: GPL-3.0-or-later
#include "Diagnostics/DebugConfig.h"

namespace DebugConfig {

const std::array<LogType, kLogTypeCount>& allCases() {
  static const std::array<LogType, kLogTypeCount> cases = {
      LogType::startup,
      LogType::appDelegate,
      LogType::general,
      LogType::popup,
      LogType::hotkey,
      LogType::statusBar,
      LogType::scrollPerformance,
      LogType::clipboard,
      LogType::sync,
      LogType::analytics,
      LogType::dragDrop,
      LogType::settings,
      LogType::window,
      LogType::store,
      LogType::pasteboard,
      LogType::ui,
      LogType::hover,
      LogType::accessibility,
      LogType::importExport,
      LogType::transformation,
      LogType::linkDetection,
      LogType::autoHide,
  };
  return cases;
}

const QLoggingCategory& category(LogType type) {
  // The names live as long as the categories: literals.
  static const QLoggingCategory categories[kLogTypeCount] = {
      QLoggingCategory("zelkora.startup", QtWarningMsg),
      QLoggingCategory("zelkora.appdelegate", QtWarningMsg),
      QLoggingCategory("zelkora.general", QtWarningMsg),
      QLoggingCategory("zelkora.popup", QtWarningMsg),
      QLoggingCategory("zelkora.hotkey", QtWarningMsg),
      QLoggingCategory("zelkora.statusbar", QtWarningMsg),
      QLoggingCategory("zelkora.scroll", QtWarningMsg),
      QLoggingCategory("zelkora.clipboard", QtWarningMsg),
      QLoggingCategory("zelkora.sync", QtWarningMsg),
      QLoggingCategory("zelkora.analytics", QtWarningMsg),
      QLoggingCategory("zelkora.dragdrop", QtWarningMsg),
      QLoggingCategory("zelkora.settings", QtWarningMsg),
      QLoggingCategory("zelkora.window", QtWarningMsg),
      QLoggingCategory("zelkora.store", QtWarningMsg),
      QLoggingCategory("zelkora.pasteboard", QtWarningMsg),
      QLoggingCategory("zelkora.ui", QtWarningMsg),
      QLoggingCategory("zelkora.hover", QtWarningMsg),
      QLoggingCategory("zelkora.accessibility", QtWarningMsg),
      QLoggingCategory("zelkora.importexport", QtWarningMsg),
      QLoggingCategory("zelkora.transformation", QtWarningMsg),
      QLoggingCategory("zelkora.linkdetection", QtWarningMsg),
      QLoggingCategory("zelkora.autohide", QtWarningMsg),
  };
  const auto index = static_cast<std::size_t>(type);
  return categories[index < kLogTypeCount ? index : static_cast<std::size_t>(LogType::general)];
}

QString displayName(LogType type) {
  switch (type) {
    case LogType::startup:
      return QStringLiteral("Startup");
    case LogType::appDelegate:
      return QStringLiteral("AppDelegate");
    case LogType::general:
      return QStringLiteral("General");
    case LogType::popup:
      return QStringLiteral("Popup");
    case LogType::hotkey:
      return QStringLiteral("Hotkey");
    case LogType::statusBar:
      return QStringLiteral("StatusBar");
    case LogType::scrollPerformance:
      return QStringLiteral("Scroll");
    case LogType::clipboard:
      return QStringLiteral("Clipboard");
    case LogType::sync:
      return QStringLiteral("Sync");
    case LogType::analytics:
      return QStringLiteral("Analytics");
    case LogType::dragDrop:
      return QStringLiteral("DragDrop");
    case LogType::settings:
      return QStringLiteral("Settings");
    case LogType::window:
      return QStringLiteral("Window");
    case LogType::store:
      return QStringLiteral("Store");
    case LogType::pasteboard:
      return QStringLiteral("Pasteboard");
    case LogType::ui:
      return QStringLiteral("UI");
    case LogType::hover:
      return QStringLiteral("Hover");
    case LogType::accessibility:
      return QStringLiteral("A11y");
    case LogType::importExport:
      return QStringLiteral("Import/Export");
    case LogType::transformation:
      return QStringLiteral("Transform");
    case LogType::linkDetection:
      return QStringLiteral("LinkDetect");
    case LogType::autoHide:
      return QStringLiteral("AutoHide");
  }
  return QString();
}

}  // namespace DebugConfig
