// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMouseEvent>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "Items/ClipboardItem.h"
#include "Ui/HistoryList/ListPresentation.h"

class DetachedCardView;
class HistoryFeed;

// The edges a press on a note's border grabs: a side, or two for a corner.
enum StickyNoteResizeEdge { stickyLeft = 1, stickyRight = 2, stickyBottom = 4, stickyTop = 8 };
using StickyNoteResizeEdges = int;

// The content of a note's window: makes the note behave like a piece of paper on the desktop.
// A press near the border and a drag resize the window; a press elsewhere and a drag of more than
// 7 pixels move it; a press that does not go that far reaches the control under it as a click on
// release (so a drag never clicks a button). Presses on the text editor go straight through, so
// text can be selected and edited.
class DraggableHostingView : public QWidget {
  Q_OBJECT
 public:
  static constexpr double dragThreshold = 7;
  static constexpr int resizeHandleThickness = 12;

  DraggableHostingView(DetachedCardView* content, QWidget* parent);
  ~DraggableHostingView() override;

  DetachedCardView* content() const { return m_content; }
  // The edges within 12 pixels of `at` (in this view's coordinates); none outside the view.
  StickyNoteResizeEdges resizeEdges(QPoint at) const;
  // The frame a resize from `initial` by `delta` gives, never below `minimum`; the opposite
  // edges stay where they were.
  static QRect resizedFrame(const QRect& initial, StickyNoteResizeEdges edges, QPoint delta,
                            QSize minimum);
  bool isDragging() const { return m_isDragging; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool handleMouse(QWidget* target, QMouseEvent* mouse);
  static bool isTextInputView(QWidget* widget);
  void resetInteractionState();
  void updateCursor(QPoint at);

  DetachedCardView* m_content = nullptr;
  std::optional<QPoint> m_initialMouseLocation;
  std::optional<QPoint> m_initialWindowOrigin;
  std::optional<QRect> m_initialWindowFrame;
  bool m_isDragging = false;
  bool m_isResizing = false;
  StickyNoteResizeEdges m_activeResizeEdges = 0;
  std::unique_ptr<QMouseEvent> m_mouseDownEvent;
  QPointer<QWidget> m_mouseDownTarget;
  bool m_forwardsTextInputEvents = false;
  bool m_replaying = false;
  const QMouseEvent* m_lastPress = nullptr;
};

// The borderless, transparent window of one note: above normal windows and on every desktop.
class DetachedStickyNoteWindow : public QWidget {
  Q_OBJECT
 public:
  explicit DetachedStickyNoteWindow(QWidget* parent = nullptr);

  DetachedCardView* cardView() const;
  DraggableHostingView* hostingView() const { return m_host; }
  void setHostingView(DraggableHostingView* host);

  std::function<void()> onMoveOrResize;
  std::function<void()> onWillClose;

 protected:
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  DraggableHostingView* m_host = nullptr;
};

// One sticky note: builds and owns its window, which shows a DetachedCardView of the item, and
// reports to the manager through `onClose` (the note went away) and `onMove` (it moved or was
// resized). Ctrl+W and Escape close the note while its window is the active one.
class DetachedCardWindowController : public QObject {
  Q_OBJECT
 public:
  static constexpr int chromeHeight = 52;
  static constexpr int chromeBezelSize = 12;
  static constexpr int minWidth = 200;
  static constexpr int minHeight = 150;
  static constexpr int screenMargin = 20;

  DetachedCardWindowController(const ClipboardItemPtr& item, HistoryFeed* manager,
                               QSize initialCardSize, QObject* parent = nullptr);
  ~DetachedCardWindowController() override;

  std::function<void(const QUuid&)> onClose;
  std::function<void()> onMove;

  // Builds the window when there is none and shows it centred on `centre` (global), kept 20
  // pixels inside the available area of the primary screen, in front and active.
  void showWindow(QPoint centre);
  // Closes the note and reports it through onClose.
  void close();

  // What the note's card is drawn with (the manager's, for every note); before the window is made.
  void setPresentation(ListPresentation* presentation) { m_presentation = presentation; }

  DetachedStickyNoteWindow* window() const { return m_window; }
  const ClipboardItemPtr& item() const { return m_item; }
  QSize initialCardSize() const { return m_initialCardSize; }

  // `origin` kept inside `area` with the 20-pixel margins (the low side wins for a window larger
  // than the area).
  static QPoint clampedOrigin(QPoint origin, QSize size, const std::optional<QRect>& area);

 private:
  void createWindow();
  bool handleKey(QKeyEvent* key);
  bool eventFilter(QObject* watched, QEvent* event) override;

  QPointer<DetachedStickyNoteWindow> m_window;
  ClipboardItemPtr m_item;
  QPointer<HistoryFeed> m_manager;
  QPointer<ListPresentation> m_presentation;
  QSize m_initialCardSize;
  bool m_keyMonitorInstalled = false;
};
