// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/WorkAreaFit.h"

#include <QEvent>
#include <QLayout>
#include <QVariant>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "Ui/Kit/ScreenProvider.h"

namespace {

// A frame the window manager has not reported yet: a title bar and thin borders, as most
// desktops draw them.
constexpr QMargins kAssumedFrame(4, 30, 4, 4);

}  // namespace

WorkAreaFit::WorkAreaFit(QWidget* window) : QObject(window), m_window(window) {
  window->installEventFilter(this);
  // The window manager's frame may come after the window's last event of its showing: it is
  // looked for a while longer.
  m_frameWatch.setInterval(kFrameWatchIntervalMs);
  connect(&m_frameWatch, &QTimer::timeout, this, [this] {
    if (++m_frameWatchTicks >= kFrameWatchTicks) m_frameWatch.stop();
    fitOnceFramed();
  });
}

void WorkAreaFit::fitOnceFramed() {
  if (!m_awaitingFrame || m_window->frameGeometry() == m_window->geometry()) return;
  m_awaitingFrame = false;
  m_frameWatch.stop();
  fit();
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
        m_awaitingFrame = true;
        m_frameWatchTicks = 0;
        m_frameWatch.start();
        fit();
        break;
      case QEvent::Hide:
        m_awaitingFrame = false;
        m_frameWatch.stop();
        break;
      case QEvent::Move:
      case QEvent::Resize:
        // The frame's margins come with the window manager's first placement.
        fitOnceFramed();
        break;
      case QEvent::Paint:
        // A window placed where it asked to be gets no move, but it may be framed by the time
        // it is first drawn. Fitted after the drawing, not inside it.
        if (m_awaitingFrame && m_window->frameGeometry() != m_window->geometry())
          QMetaObject::invokeMethod(this, &WorkAreaFit::fitOnceFramed, Qt::QueuedConnection);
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
  const QRect frame = m_window->frameGeometry();
  const QMargins margins =
      frame != client ? QMargins(client.left() - frame.left(), client.top() - frame.top(),
                                 frame.right() - client.right(), frame.bottom() - client.bottom())
                      : (m_window->isWindow() && !m_window->windowFlags().testFlag(
                                                     Qt::FramelessWindowHint)
                             ? kAssumedFrame
                             : QMargins());
  const bool fixed = m_window->minimumSize() == m_window->maximumSize();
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
