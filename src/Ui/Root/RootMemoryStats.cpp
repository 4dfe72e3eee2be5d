// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Root/RootMemoryStats.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>

#include "Base/Settings.h"

RootMemoryStats::RootMemoryStats(QWidget* listColumn, QWidget* footer)
    : QObject(listColumn), m_column(listColumn), m_footer(footer) {}

void RootMemoryStats::apply() {
  const bool wanted = Settings::showMemoryStatsOverlay.get();
  if (wanted == bool(m_overlay)) return;
  if (!wanted) {
    delete m_overlay.data();
    return;
  }
  // Over the list, just above the footer, like the header and footer themselves.
  m_overlay = new MemoryStatsOverlay(m_column);
  for (QObject* watched : {static_cast<QObject*>(m_overlay.data()),
                           static_cast<QObject*>(m_column), static_cast<QObject*>(m_footer)})
    watched->installEventFilter(this);
  m_overlay->show();
  place();
}

void RootMemoryStats::place() {
  if (!m_overlay) return;
  const QSize size = m_overlay->sizeHint();
  const int room = std::max(0, m_column->width() - 2 * kInset);
  const int width = std::min(size.width(), room);
  const int bottom = m_footer->isVisible() ? m_footer->geometry().top() : m_column->height();
  m_overlay->setGeometry((m_column->width() - width) / 2, bottom - kBottomGap - size.height(),
                         width, size.height());
  m_overlay->raise();
}

bool RootMemoryStats::eventFilter(QObject* watched, QEvent* event) {
  // The event's type first: a child being destroyed is not looked at as what it was.
  if ((event->type() == QEvent::Resize || event->type() == QEvent::Move ||
       event->type() == QEvent::LayoutRequest) &&
      (watched == m_column || watched == m_footer || watched == m_overlay.data()))
    place();
  return QObject::eventFilter(watched, event);
}
