// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "Base/NotificationCenter.h"

class HistoryFeed;
class PasteStackView;
class ThemeManager;


// The small floating panel of the paste stack, opened next to the pointer without taking the
// keyboard from the application the user works in. It closes on its close button, on Escape,
// 0.3 s after the stack became empty and on "com.brellow.Zelkora.closePasteStack"; closing always
// switches the paste stack off and empties it. Every opening makes a new controller.
// Main thread.
class PasteStackWindowController : public QObject {
  Q_OBJECT
 public:
  static constexpr int windowWidth = 280;
  static constexpr int initialHeight = 400;
  static constexpr int emptyCloseDelayMs = 300;

  // A controller whose panel is built, filled and placed at the pointer, not yet shown.
  // `manager` must outlive the controller; `themes` may be null (the shared one is used).
  static std::unique_ptr<PasteStackWindowController> initNearMouse(HistoryFeed& manager,
                                                                   ThemeManager* themes);
  ~PasteStackWindowController() override;

  // Shows the panel in front of other windows, without activating it.
  void showWindow();
  bool isWindowVisible() const;
  // The close sequence: the paste stack off and empty, the monitors removed, the panel hidden
  // and closed. Harmless when repeated.
  void close();
  // Removes the Escape key watch and the two observers; a second call does nothing.
  void removeMonitors();
  bool hasMonitors() const;

  QWidget* window() const { return m_panel; }
  PasteStackView* view() const { return m_view; }

  // Where the panel's bottom-left corner goes for the pointer at `mouse`, in the screens'
  // y-up coordinates: 15 right of the pointer and 60 below it, kept 10 inside `visibleFrame`
  // (horizontally by windowWidth, vertically by `frameHeight`).
  static QPointF originNearMouse(const QPointF& mouse, const QRectF& visibleFrame,
                                 double frameHeight);
  // The pointer's position in the screens' y-up coordinates; tests install their own.
  static QPointF mouseLocation();
  static void setMouseLocationForTesting(std::function<QPointF()> location);

 signals:
  // After the close sequence ran for the first time.
  void closed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  PasteStackWindowController(HistoryFeed& manager, ThemeManager* themes);
  void setupContent();
  void setupMonitors();
  void positionNearMouse();

  QPointer<HistoryFeed> m_clipboardManager;
  QPointer<ThemeManager> m_themeManager;
  bool m_escapeMonitor = false;
  std::optional<NotificationObserverToken> m_emptyObserver;
  std::optional<NotificationObserverToken> m_closeObserver;
  QPointer<QWidget> m_panel;
  PasteStackView* m_view = nullptr;
  bool m_closed = false;
};
