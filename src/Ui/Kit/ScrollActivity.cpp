// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/ScrollActivity.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

#include "Base/Clock.h"

// Turns scroll steps into a scrolling state that ends after a quiet period, by numbering the steps
// and letting just the newest one's delayed callback end it.
ScrollActivity::ScrollActivity(QObject* parent, int settleMs)
    : QObject(parent), m_settleMs(settleMs) {}

void ScrollActivity::watch(QAbstractScrollArea* area) {
  if (!area) return;
  for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
    connect(bar, &QScrollBar::valueChanged, this, &ScrollActivity::noteScroll);
}

void ScrollActivity::noteScroll() {
  // Returns before the count changes, so a pending callback stays valid and ignored steps don't
  // prolong the state.
  if (m_ignoring) return;
  const quint64 generation = ++m_generation;
  if (!m_isScrolling) {
    m_isScrolling = true;
    emit scrollingChanged(true);
  }
  Clock::shared().callAfter(m_settleMs, this, [this, generation] {
    // With steps at 0 and 100 ms and a delay of 150, the callback at 150 is outdated and the one
    // at 250 ends the state.
    if (generation != m_generation || !m_isScrolling) return;
    m_isScrolling = false;
    emit scrollingChanged(false);
  });
}
