// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/CopyPreview/CopyPreviewPanel.h"

#include <QCloseEvent>

#include "Platform/WindowSystem.h"

// Builds a frameless tool window that appears without taking activation. orderFront places it,
// shows it and asks the window system for a level above the panels, while setFrameNow just changes
// the geometry and repaints. Closing and activation are passed on as signals, so an owner can
// follow them without subclassing.
CopyPreviewPanel::CopyPreviewPanel(WindowSystem* windowSystem, QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                  Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint),
      m_windowSystem(windowSystem) {
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_AlwaysShowToolTips);
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
  setWindowTitle(QString::fromLatin1(kTitle));
  setObjectName(QStringLiteral("DynamicIslandPanel"));
  setAccessibleName(tr("Copy Preview"));
}

void CopyPreviewPanel::orderFront(const QRect& frame) {
  setGeometry(frame);
  show();
  // The window manager may have placed the window on its own while mapping it.
  move(frame.topLeft());
  // Runs after show, on every call. Without a window system the panel has the stay-on-top flag
  // alone.
  if (m_windowSystem)
    m_windowSystem->setWindowLevel(WindowSystem::WindowId(winId()),
                                   WindowSystem::WindowLevel::coverPanels, true);
}

void CopyPreviewPanel::setFrameNow(const QRect& frame) {
  setGeometry(frame);
  update();
}

void CopyPreviewPanel::closeEvent(QCloseEvent* event) {
  emit closing();
  QWidget::closeEvent(event);
}

void CopyPreviewPanel::changeEvent(QEvent* event) {
  // ActivationChange comes both on gaining and on losing activation; only the gain is announced.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) emit becameActive();
  QWidget::changeEvent(event);
}
