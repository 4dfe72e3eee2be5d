// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

class QPropertyAnimation;
class QWidget;
class ThemeManager;
class ToastManager;
class ToastView;

// Shows the toast of a ToastManager: horizontally centred, 90 pixels above the bottom edge of
// the host widget it wraps, sliding in from the bottom; a click on it hides it. Only the toast
// itself takes clicks: the rest of the host stays usable. Without a host (the program has no
// history view to wrap yet) the toast is a small window of its own at the bottom centre of the
// primary screen that never takes the focus.
class ToastContainer : public QObject {
  Q_OBJECT
 public:
  static constexpr int kBottomPadding = 90;
  // The least room left between the pill and each side of the view: a longer message is elided.
  static constexpr int kSideMargin = 8;
  static constexpr int kSlideMs = 250;

  ToastContainer(ToastManager& manager, const ThemeManager* themeManager, QWidget* host);
  ~ToastContainer() override;

  // The toast widget (a child of the host, or the toast window); shown only while a toast is.
  ToastView* view() const { return m_view; }
  // Where the toast rests while shown, in the host's coordinates (global ones for the window).
  QPoint restingPosition() const;
  // Whether a container's host is on screen (the toast shows there, not in a window of its own).
  static bool hasShownHost();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void update();
  static void updateAll();
  void fitWindow();
  void slideIn();
  void slideOut();

  ToastManager& m_manager;
  const ThemeManager* m_themeManager;
  QPointer<QWidget> m_host;
  ToastView* m_view;
  QPropertyAnimation* m_slide;
  bool m_shown = false;
};
