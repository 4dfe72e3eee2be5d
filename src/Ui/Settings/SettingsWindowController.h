// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QPalette>
#include <QRect>
#include <optional>

#include "Base/Settings.h"
#include "Ui/Settings/SettingsSection.h"
#include "Ui/Settings/SettingsView.h"

class QWidget;

// Where the Settings window goes, in Qt's screen coordinates. A remembered frame is used again
// when it still lies on one of `screens` (their usable areas), clamped onto the screen it
// overlaps most and shrunk to fit it; otherwise the window takes `size` (shrunk to fit) centred
// on the screen that holds `anchor`, else on the first screen.
namespace SettingsWindowPlacement {
QRect frame(const std::optional<QRect>& remembered, const std::optional<QRect>& anchor,
            const QList<QRect>& screens, QSize size);
}

// Owns the one Settings window: makes it on the first request, opens it on the page asked for,
// brings it to the front when it is open already, and drops it when it is closed. The window
// remembers its size and place ("settingsWindowFrame"). It stays above other windows while the
// history window is kept on top ("dockedWindowAlwaysOnTopChanged") and closes on
// "CloseAllWindowsForUpdate". Main thread.
class SettingsWindowController : public QObject {
  Q_OBJECT
 public:
  static constexpr QSize kDefaultSize{840, 850};
  static constexpr QSize kMinimumSize{840, 600};

  // `services` (not owned) are handed to the pages.
  explicit SettingsWindowController(const SettingsPageServices& services,
                                    QObject* parent = nullptr);
  ~SettingsWindowController() override;

  // `anchor`: where the request came from on screen (the status icon), if known.
  void showSettingsWindow(const std::optional<QRect>& anchor, SettingsSection section);
  void closeSettingsWindow();

  // The open window and its view; null while none is open.
  QWidget* window() const { return m_window; }
  SettingsView* view() const { return m_view; }

 private:
  void applyLevel(bool onTop);
  // The view is made again once the window's colours differ from those it was made with.
  void scheduleRebuild();
  static QString colours(const QPalette& palette);

  SettingsPageServices m_services;
  QString m_builtColours;
  bool m_rebuildPending = false;
  QPointer<QWidget> m_window;
  QPointer<SettingsView> m_view;
};
