// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "Actions/ItemActionPrompts.h"
#include "Diagnostics/CrashReportPrompts.h"

// Modal alerts as Qt message boxes, brought to the front above other windows: the crash-report
// questions and every alert of the application shell.
class WidgetAlerts : public CrashReportPrompts {
 public:
  Answer showAlert(const Alert& alert) override;
};

// What the item actions show, with Qt widgets and the desktop's handlers. `historyWindow` gives
// the history window when one exists.
class WidgetItemActionPrompts : public ItemActionPrompts {
 public:
  explicit WidgetItemActionPrompts(std::function<class QWidget*()> historyWindow);

  void closePopover() override {}
  int visibleHistoryWindowCount() override;
  void hideVisibleHistoryWindow() override;
  int showAlert(const Alert& alert) override;
  void deliverNotification(const QString& title, const QString& body) override;
  // The same notification; `undelivered` runs (on the main thread) when no notification service
  // answers the session bus.
  void deliverNotification(const QString& title, const QString& body,
                           std::function<void()> undelivered);
  // A small window of the program with `title` and `body`, in front, not modal.
  static void showMessageWindow(const QString& title, const QString& body);
  void showSavePanel(const SavePanel& panel, SavePanelCompletion completion) override;
  bool openUrl(const QUrl& url) override;

 private:
  std::function<QWidget*()> m_historyWindow;
};
