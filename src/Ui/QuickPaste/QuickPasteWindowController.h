// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <optional>
#include <functional>

#include "Ui/QuickPaste/QuickPasteView.h"

class QWidget;

// The borderless Quick Paste panel (350 by 600) that opens at the pointer (or in the middle of
// the screen) with its search field focused, closes on "closePopupHistory", on Escape, and when
// another window takes the keyboard while the pointer is outside it, unless it is pinned open
// (then it can be moved by its background). The panel is made on first use and kept while the
// program runs, so a paste scheduled by a closing panel still runs.
class QuickPasteWindowController : public QObject {
  Q_OBJECT
 public:
  static constexpr int kActivationAttempts = 4;
  static constexpr int kFirstActivationCheckMs = 50;
  static constexpr int kActivationRetryMs = 100;
  static inline const QString kDidBecomeActive = QStringLiteral("quickPasteDidBecomeActive");
  static inline const QString kDidClose = QStringLiteral("quickPasteDidClose");

  // `manager` is not owned.
  QuickPasteWindowController(HistoryFeed& manager, QuickPasteView::Services services,
                             QObject* parent = nullptr);
  ~QuickPasteWindowController() override;

  // Shows the panel near `pointer` (the pointer's position when none is given), or in the
  // middle of the screen when "quickPasteWindowPositionMode" is "center", inside the screen's
  // available area. Posts "quickPasteDidBecomeActive".
  void showPanel(std::optional<QPoint> pointer = std::nullopt);
  // Hides the panel; posts "quickPasteDidClose" when it was the panel on screen.
  void closePanel();
  void togglePanel();
  bool isPanelVisible() const;

  QWidget* panel() const { return m_panel; }
  QuickPasteView* view() const { return m_view; }

  // The Quick Paste panel on screen, or null; whether one is on screen. Other windows keep
  // from taking the keyboard while it is.
  static QWidget* currentPanel();
  static bool isActive();

  // "quickPasteWindowPositionMode" is exactly "center".
  static bool isCenterPositionMode();
  // Where the panel's top-left corner goes for a pointer at `pointer` on a screen whose
  // available area is `available`: 15 right of the pointer (left of it when there is no room),
  // its top 122 above the pointer, kept 10 from the top and bottom edges and inside the sides.
  static QPoint panelOrigin(QPoint pointer, const QRect& available, QSize size);
  // The panel centred in `available`.
  static QPoint centredOrigin(const QRect& available, QSize size);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ensurePanel();
  void activate();
  void scheduleActivationAttempt(int delayMs);
  void closeIfPointerOutside();

  QPointer<HistoryFeed> m_manager;
  QuickPasteView::Services m_services;
  QPointer<QWidget> m_panel;
  QuickPasteView* m_view = nullptr;
  QPoint m_dragOffset;
  bool m_dragging = false;
  int m_remainingActivationAttempts = 0;
  // When the panel last closed because another window took the keyboard (Clock::monotonicMs);
  // a toggle that comes right after was that same click (on the tray icon): it asked for the
  // panel to close, not to open again.
  std::optional<qint64> m_closedByLeavingAtMs;
  static constexpr qint64 kSameClickMs = 400;
};
