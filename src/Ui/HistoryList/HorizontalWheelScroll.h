// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <optional>

class QAbstractScrollArea;
class QWheelEvent;

// Lets a horizontal strip scroll sideways with a vertical mouse wheel. A mostly vertical wheel
// turn over the strip moves it sideways (10 px per pixel of a precise delta, 5 px per wheel
// line) and marks it as scrolling until 0.32 s after the last such turn; a mostly horizontal
// one, or one that cannot move the strip any further, keeps its usual effect. The strip's
// horizontal line step becomes 50 px.
class HorizontalScrollWithVerticalWheel : public QObject {
  Q_OBJECT
 public:
  static constexpr int kScrollEndMs = 320;
  static constexpr int kLineScrollStep = 50;

  explicit HorizontalScrollWithVerticalWheel(QAbstractScrollArea* strip);

  bool isScrolling() const { return m_isScrolling; }

  // The new horizontal offset for a wheel turn of (dx, dy) from `offset` on a strip whose
  // offset runs from 0 to `maximum`, or nothing when the turn leaves the strip alone.
  static std::optional<int> scrollTarget(double dx, double dy, bool precise, int offset,
                                         int maximum);
  // Moves the strip for one wheel event; true when it moved.
  bool scrollHorizontally(const QWheelEvent& event);

  void markScrolling();
  void endScrolling();

 signals:
  void scrollingChanged(bool isScrolling);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QAbstractScrollArea> m_strip;
  bool m_isScrolling = false;
  quint64 m_endGeneration = 0;
};
