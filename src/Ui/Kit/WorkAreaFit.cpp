// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/WorkAreaFit.h"

#include <QEvent>
#include <QLayout>
#include <QVariant>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "Ui/Kit/ScreenProvider.h"

WorkAreaFit::WorkAreaFit(QWidget* window)
    : QObject(window), m_window(window), m_ownMinimum(window->minimumSize()),
      m_givenMinimum(window->minimumSize()) {
  window->installEventFilter(this);
  // The window manager's frame may come after the window's last event of its showing, and with
  // no event of the window at all: it is looked for a while longer.
  m_frameWatch.setInterval(kFrameWatchIntervalMs);
  connect(&m_frameWatch, &QTimer::timeout, this, [this] {
    ++m_ticks;
    if (!frameMargins().isNull() && m_window->windowHandle() &&
        m_window->windowHandle()->isExposed())
      ++m_framedTicks;
    fitFramed();
    if (m_framedTicks >= kFramedTicks || m_ticks >= kMostTicks) stopWatching();
  });
}

QMargins WorkAreaFit::frameMargins() const {
  // Asked of the window itself: the widget's copy of the margins follows only its moves and
  // resizes, and a frame put around a window that stays where it is comes with neither.
  const QWindow* handle = m_window->windowHandle();
  return handle ? handle->frameMargins() : QMargins();
}

void WorkAreaFit::fitFramed() {
  if (!m_settling || frameMargins().isNull()) return;
  fit();
}

void WorkAreaFit::fitFramedSoon() {
  if (!m_settling || m_fitQueued) return;
  m_fitQueued = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        m_fitQueued = false;
        fitFramed();
      },
      Qt::QueuedConnection);
}

void WorkAreaFit::stopWatching() {
  m_settling = false;
  m_frameWatch.stop();
  disconnect(m_workArea);
}

void WorkAreaFit::install(QWidget* window) {
  if (!window || window->property("zelkoraWorkAreaFit").toBool()) return;
  window->setProperty("zelkoraWorkAreaFit", true);
  new WorkAreaFit(window);
}

QRect WorkAreaFit::fitted(const QRect& client, const QMargins& margins, const QRect& area,
                          const QSize& minimum) {
  const QSize room(area.width() - margins.left() - margins.right(),
                   area.height() - margins.top() - margins.bottom());
  const QSize size(std::max(std::min(client.width(), room.width()), minimum.width()),
                   std::max(std::min(client.height(), room.height()), minimum.height()));
  QRect frame(client.topLeft() - QPoint(margins.left(), margins.top()),
              size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom()));
  // Into the area, the top-left corner (with the title bar) first when it is too large anyway.
  if (frame.right() > area.right()) frame.moveRight(area.right());
  if (frame.bottom() > area.bottom()) frame.moveBottom(area.bottom());
  if (frame.left() < area.left()) frame.moveLeft(area.left());
  if (frame.top() < area.top()) frame.moveTop(area.top());
  return QRect(frame.topLeft() + QPoint(margins.left(), margins.top()), size);
}

bool WorkAreaFit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_window) {
    switch (event->type()) {
      case QEvent::Show:
        m_settling = true;
        m_ticks = 0;
        m_framedTicks = 0;
        m_frameWatch.start();
        // A panel that takes its strip meanwhile makes the work area smaller.
        disconnect(m_workArea);
        if (QScreen* screen = m_window->screen())
          m_workArea = connect(screen, &QScreen::availableGeometryChanged, this,
                               &WorkAreaFit::fitFramedSoon);
        fit();
        break;
      case QEvent::Hide:
        stopWatching();
        break;
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Paint:
        // The window manager's placements, its frame, the answers to the requests made here:
        // fitted after the event (not inside a drawing).
        fitFramedSoon();
        break;
      default: break;
    }
  }
  return QObject::eventFilter(watched, event);
}

void WorkAreaFit::fit() {
  QScreen* screen = m_window->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = visibleScreenGeometry(*screen).toRect();
  const QRect client = m_window->geometry();
  const QMargins framed = frameMargins();
  const QMargins margins =
      !framed.isNull() ? framed
                       : (m_window->isWindow() &&
                                  !m_window->windowFlags().testFlag(Qt::FramelessWindowHint)
                              ? kAssumedFrame
                              : QMargins());
  const bool fixed = m_window->minimumSize() == m_window->maximumSize();
  if (!fixed) {
    // A minimum larger than the room the screen leaves would hold the window over its edges.
    const QSize room(std::max(area.width() - margins.left() - margins.right(), 1),
                     std::max(area.height() - margins.top() - margins.bottom(), 1));
    if (m_window->minimumSize() != m_givenMinimum) m_ownMinimum = m_window->minimumSize();
    m_givenMinimum = m_ownMinimum.boundedTo(room);
    if (m_givenMinimum != m_window->minimumSize()) m_window->setMinimumSize(m_givenMinimum);
  }
  // A window's layout keeps it at least at its own minimum, whatever is asked.
  const QSize minimum =
      fixed ? QSize(0, 0)
            : m_window->minimumSize().expandedTo(m_window->layout() ? m_window->minimumSizeHint()
                                                                     : QSize(0, 0));
  const QRect wanted = fitted(client, margins, area, minimum.boundedTo(area.size()));
  if (wanted.size() != client.size()) {
    if (fixed)
      m_window->setFixedSize(wanted.size());
    else
      m_window->resize(wanted.size());
  }
  // The window's own rectangle is placed, not its frame: a frame position (move()) is taken by
  // the window manager as the window's own before the frame exists, which put the title bar
  // above the screen's top.
  if (wanted.topLeft() != client.topLeft()) m_window->setGeometry(wanted);
}
