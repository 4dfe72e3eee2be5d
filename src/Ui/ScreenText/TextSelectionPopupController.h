// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <functional>
#include <optional>

#include "Ui/Kit/ScreenProvider.h"

class KeyPressWatcher;
class PointerWatcher;
class QWidget;
#include "Ui/ScreenText/TextSelectionPopupView.h"

// The small floating panel with Copy, Cut and Paste beside the point where a text selection was
// confirmed in another application. The panel never takes the keyboard and never activates the
// program, so the application that holds the selection stays in front and keeps it. Each button
// runs its action and closes the panel; a key press anywhere, a left or right press outside the
// panel, a newer popup or the owner's close closes it too. There is no time-out. At most one
// panel is open at a time (activePopup). Main thread.
class TextSelectionPopupController : public QObject {
  Q_OBJECT
 public:
  static constexpr int kWindowWidth = 140;
  static constexpr int kWindowHeight = 36;

  struct Actions {
    std::function<void()> copy;
    std::function<void()> cut;
    std::function<void()> paste;
  };
  struct Services {
    // Not owned; null: that way of closing is missing.
    PointerWatcher* pointer = nullptr;
    KeyPressWatcher* keys = nullptr;
  };

  // A panel for `point` (Qt's global coordinates), built and placed, not shown. A panel still
  // open is closed first.
  TextSelectionPopupController(QPointF point, Actions actions, Services services,
                               QObject* parent = nullptr);
  ~TextSelectionPopupController() override;

  // The controller whose panel is showing, or null.
  static TextSelectionPopupController* activePopup();

  // Shows the panel without activating it.
  void showWindow();
  // Closes the panel (after cleanup); closing again does nothing.
  void close();
  // Stops the watches and clears activePopup when it is this one; again: nothing more.
  void cleanup();
  bool isClosed() const { return m_closed; }

  std::function<void()> onDismiss;

  QWidget* window() const;
  TextSelectionPopupView* view() const { return m_view; }

  // The panel's frame for a selection that ended at `point`, all in the coordinates the
  // placement rules use (y up, origin at the bottom-left of the primary screen): beside the
  // point on the screen that holds it (else the first screen), kept inside that screen's visible
  // frame at the sides and hanging below the point when there is no room above; with no
  // screen at all, the rectangle the panel is made with.
  static QRectF frameFor(const QPointF& point, const QList<ScreenProvider::Screen>& screens);

 private:
  void dismiss();
  void handleClickOutside(QPointF position);

  Actions m_actions;
  Services m_services;
  QPointer<TextSelectionPopupView> m_view;
  QList<QMetaObject::Connection> m_watches;
  bool m_watchingPointer = false;
  bool m_watchingKeys = false;
  bool m_closed = false;
};
