// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

class QAbstractScrollArea;

// Whether a list is scrolling: true from the first scroll step until the list has been still
// for the settle delay. Delegates skip expensive work while it is true. One per list; timing
// through the shared Clock.
class ScrollActivity : public QObject {
  Q_OBJECT
 public:
  static constexpr int kDefaultSettleMs = 150;

  explicit ScrollActivity(QObject* parent = nullptr, int settleMs = kDefaultSettleMs);

  // Follows both scroll bars of `area`.
  void watch(QAbstractScrollArea* area);
  bool isScrolling() const { return m_isScrolling; }
  int settleMs() const { return m_settleMs; }
  // A scroll step happened now.
  void noteScroll();
  // While set, steps the program makes itself (a scroll to an item) are not taken for the user's
  // scrolling: they neither start nor prolong it.
  void setIgnoringScrolls(bool ignoring) { m_ignoring = ignoring; }

 signals:
  void scrollingChanged(bool isScrolling);

 private:
  int m_settleMs;
  bool m_isScrolling = false;
  bool m_ignoring = false;
  quint64 m_generation = 0;
};
