// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QRect>
#include <QUuid>
#include <QWidget>

class QAbstractItemView;

// The slide of a row that was dropped on another: the row's item is drawn moving from where its
// row was to where it is now, on an ease-in-out curve of 0.3 s, over a gap at its new place. The
// frames come from the process clock, so tests step through them without waiting.
class RowMoveAnimation : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kDurationMs = 300;
  static constexpr int kFrameMs = 16;

  // `idRole`: the model role holding a row's item id. Lives on the view's viewport.
  RowMoveAnimation(QAbstractItemView* view, int idRole);

  // The ease-in-out curve: 0 at 0, 1 at 1, slow at both ends, symmetric about the middle.
  static double easeInOut(double t);

  // Starts the slide of the row of `itemId` from `from` (its rect in the viewport before the
  // move); a slide still running ends first.
  void start(const QUuid& itemId, const QRect& from);
  void stop();

  bool isRunning() const { return !m_itemId.isNull(); }
  QUuid itemId() const { return m_itemId; }
  // The eased progress, 0 ... 1 (1 once nothing runs).
  double progress() const;
  // Where the moving row is drawn now (empty once nothing runs or its row is gone).
  QRect currentRect() const;

 signals:
  void finished();

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QModelIndex currentIndex() const;
  void scheduleFrame();

  QPointer<QAbstractItemView> m_view;
  int m_idRole;
  QUuid m_itemId;
  QRect m_from;
  qint64 m_startMs = 0;
  quint64 m_generation = 0;
};
