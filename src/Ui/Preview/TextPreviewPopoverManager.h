// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QUuid>
#include <functional>
#include <optional>

#include "Items/DockPosition.h"

class PointerWatcher;
class QWidget;

// A large preview of a text or image item beside the row the pointer rests on. The caller builds
// the content, chooses its size and where it goes, and decides when to show it and when to ask for
// a dismissal; the manager owns the window and the timers that keep it from lingering: a
// dismissal 0.5 s after the pointer left it, a check every 2 s that the pointer is still over the
// preview or one of our windows, and Space or Escape to close it. Every delay runs on the Clock.
class TextPreviewPopoverManager : public QObject {
  Q_OBJECT

 public:
  // Which side of the anchor the preview opens on.
  enum class Edge { automatic, minX, maxX, minY, maxY };

  static constexpr int kLeaveDismissMs = 500;
  static constexpr int kStaleCheckMs = 2000;

  explicit TextPreviewPopoverManager(QObject* parent = nullptr);
  ~TextPreviewPopoverManager() override;

  // Shows `content` (the manager takes it) beside `anchorRect` of `anchor` (its whole rectangle
  // when none); a preview already shown only gets the new content, size and position.
  void showPreview(QWidget* content, QWidget* anchor, Edge edge,
                   std::optional<QRect> anchorRect, QSize contentSize);
  void hidePreview();
  // Hides the preview `delayMs` later unless the pointer is over it by then; nothing while it is.
  void scheduleDismiss(int delayMs);
  void cancelDismiss();

  bool isShown() const;
  bool isMouseOver() const { return m_isMouseOver; }
  bool isDismissPending() const { return m_dismissPending; }
  QWidget* window() const;

  // The pointer moved to `globalPosition`, inside our program (`inApp`) or elsewhere.
  void pointerMoved(const QPoint& globalPosition, bool inApp);
  // One tick of the 2-second check (also run by its timer).
  void staleCheckTick();

  // The pointer as the whole desktop sees it: while a preview shows, its moves and its presses in
  // other programs are followed as the moves inside ours are. Process-wide; none by default
  // (then only the 2-second check sees the pointer outside our windows).
  static void setPointerWatcher(PointerWatcher* watcher);
  static PointerWatcher* pointerWatcher();

  // The item whose preview is shown; set and compared by callers.
  std::optional<QUuid> currentItemID;
  // Called whenever the pointer enters the preview.
  std::function<void()> onMouseEnterCallback;
  // Whether a screen point lies over one of our visible windows (tests replace it).
  std::function<bool(const QPoint&)> isPointOverAppWindow;
  // Where the pointer is now (tests replace it).
  std::function<QPoint()> pointerPosition;

  // The side a history window docked at `dock` opens previews on. `screens` are the screens'
  // available areas; automatic placement opens towards the middle of the anchor's screen.
  static Edge preferredEdge(DockPosition dock, std::optional<QRect> anchorRect,
                            const QList<QRect>& screens);
  // The window's position for `size` beside `anchor` (global) at `edge`, kept on `screen`.
  static QPoint placement(const QRect& anchor, const QSize& size, Edge edge, const QRect& screen);

  // Space and Escape close a shown preview (and are swallowed); pointer moves are followed.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void armStaleCheck();
  void followPointer(bool on);
  bool pointerInsidePreview(const QPoint& globalPosition) const;

  QPointer<QWidget> m_window;
  bool m_isMouseOver = false;
  bool m_dismissPending = false;
  quint64 m_dismissGeneration = 0;
  quint64 m_staleGeneration = 0;
  bool m_filterInstalled = false;
  QPointer<PointerWatcher> m_watcher;
  QList<QMetaObject::Connection> m_watcherConnections;
};
