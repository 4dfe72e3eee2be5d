// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <QEvent>
#include <optional>

class CopyStackWindowController;

// Hosts the copy preview's content in its panel and turns the panel's pointer and drag events into
// actions of the controller: entering and leaving drive the hover state and the close grace; a
// press on the shelf's X button goes to the controller alone; a press on a copy preview with something
// to drag out arms a drag that starts past 5 points and carries the shelf's files, else the item
// the peek shows (as every drag of an item, ItemDragCoordinator), else the peek's files; a press
// on a pinned copy preview marks it engaged; a click
// nothing inside took is the copy preview's tap. Drags from other programs are accepted and end in
// the controller's drop; drags that began in the copy preview itself are refused.
class TrackingCopyStackHostingView : public QWidget {
  Q_OBJECT
 public:
  explicit TrackingCopyStackHostingView(QWidget* root, QWidget* parent = nullptr);
  ~TrackingCopyStackHostingView() override;

  void setWindowController(CopyStackWindowController* controller);

  static bool hasDraggableContent(const CopyStackWindowController& controller);
  // A drag whose source widget lies in this view's window.
  bool isDragFromSelf(const QObject* source) const;
  // Builds the drag of the shelf's files (or the peek's item, or its files) and runs it: nothing
  // leaves while the history is locked.
  void initiateShelfDrag();

  bool isDragging() const { return m_isDragging; }

  // The press, move and release steps, for a press at `windowPoint` in the panel's coordinates.
  // pressAt returns true when the press was taken (the X button) and goes no further.
  bool pressAt(const QPointF& windowPoint);
  // True when the move started a drag.
  bool dragTo(const QPointF& windowPoint);
  void release();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  bool belongsToMyWindow(const QObject* object) const;

  QPointer<QWidget> m_root;
  QPointer<CopyStackWindowController> m_windowController;
  std::optional<QPointF> m_dragStartLocation;
  bool m_isDragging = false;
  bool m_tapArmed = false;
  const QEvent* m_lastFiltered = nullptr;
  quint64 m_lastTimestamp = 0;
  int m_lastType = 0;
};
