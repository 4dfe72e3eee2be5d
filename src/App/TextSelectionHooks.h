// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "Ui/ScreenText/TextSelectionMonitor.h"
#include "Ui/ScreenText/TextSelectionPopupController.h"

class UserDefaults;

// The text-selection popup as the application shell switches it: one selection monitor while
// Settings::enableTextSelectionPopup is on, and at each confirmed selection a new popup at the reported
// point in place of the one still open. Main thread.
class TextSelectionHooks : public QObject {
  Q_OBJECT
 public:
  struct Services {
    TextSelectionMonitor::Services monitor;
    TextSelectionPopupController::Services popup;
    // What the popup's buttons do for the selected text.
    std::function<TextSelectionPopupController::Actions(const QString& text)> actionsFor;
  };

  TextSelectionHooks(UserDefaults& defaults, Services services, QObject* parent = nullptr);
  ~TextSelectionHooks() override;

  // Starts or stops the monitor by the setting, when it differs from the value seen last.
  void updateTextSelectionMonitoring();
  // Creates and starts the monitor unless one exists.
  void startTextSelectionMonitor();
  // Stops and drops the monitor and closes the popup (setting off, quit, a newer instance).
  void stopTextSelectionMonitor();
  // Replaces any shown popup by a new one at `point` for `text`.
  void showTextSelectionPopup(QPointF point, const QString& text);
  // Closes and releases the popup.
  void closeTextSelectionPopup();

  TextSelectionMonitor* monitor() const { return m_monitor.get(); }
  TextSelectionPopupController* popup() const { return m_popup.get(); }

 private:
  UserDefaults& m_defaults;
  Services m_services;
  std::unique_ptr<TextSelectionMonitor> m_monitor;
  std::unique_ptr<TextSelectionPopupController> m_popup;
  std::optional<bool> m_lastTextSelectionPopupSetting;
};
