// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Shelves/PasteStackWindowController.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QSizeGrip>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

#include "History/HistoryFeed.h"
#include "History/HistoryPaste.h"
#include "Items/AppNotifications.h"
#include "Ui/Kit/ScreenGeometry.h"
#include "Ui/Kit/ScreenProvider.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Shelves/PasteStackView.h"
#include "Vault/HistoryGate.h"

namespace {

std::function<QPointF()>& mouseLocationOverride() {
  static std::function<QPointF()> location;
  return location;
}

// The panel's frame in Qt's coordinates for a frame in the screens' y-up coordinates.
QRect qtFrame(const QRectF& frame) {
  return ScreenGeometry::toQt(frame, ScreenProvider::shared().primaryHeight()).toRect();
}

QRectF partsFrame(const QRect& frame) {
  return ScreenGeometry::fromQt(QRectF(frame), ScreenProvider::shared().primaryHeight());
}

}  // namespace

PasteStackWindowController::PasteStackWindowController(HistoryFeed& manager,
                                                       ThemeManager* themes)
    : m_clipboardManager(&manager), m_themeManager(themes ? themes : ThemeManager::shared()) {
  // The stack shows history items: a locked history ends it and closes the panel.
  HistoryGate::shared().guard(this, [this] { close(); });
}

std::unique_ptr<PasteStackWindowController> PasteStackWindowController::initNearMouse(
    HistoryFeed& manager, ThemeManager* themes) {
  std::unique_ptr<PasteStackWindowController> controller(
      new PasteStackWindowController(manager, themes));
  const QPointF m = mouseLocation();
  auto* panel =
      new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  panel->setObjectName(QStringLiteral("PasteStackPanel"));
  panel->setWindowTitle(QCoreApplication::translate("PasteStackView", "Paste Stack"));
  panel->setAttribute(Qt::WA_ShowWithoutActivating);
  panel->setAttribute(Qt::WA_TranslucentBackground);
  panel->setAttribute(Qt::WA_DeleteOnClose, false);
  panel->setMinimumSize(windowWidth, 150);
  panel->setMaximumSize(400, 800);
  panel->setGeometry(qtFrame(QRectF(m.x() + 15, m.y() - 60, windowWidth, initialHeight)));
  controller->m_panel = panel;
  controller->setupContent();
  controller->setupMonitors();
  controller->positionNearMouse();
  return controller;
}

PasteStackWindowController::~PasteStackWindowController() {
  removeMonitors();
  if (m_panel) {
    m_panel->hide();
    // Deleted later: the destruction may start inside one of the panel's own handlers.
    m_panel->deleteLater();
  }
}

void PasteStackWindowController::setupContent() {
  if (!m_panel || !m_clipboardManager) return;
  QPointer<PasteStackWindowController> weak(this);
  HistoryFeed* history = m_clipboardManager;
  m_view = new PasteStackView(history->paste(), history, [weak] {
    if (weak) weak->close();
  });
  connect(history, &HistoryFeed::pasteStackChanged, m_view, &PasteStackView::reload);
  auto* layout = new QVBoxLayout(m_panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_view);
  // The panel has no frame of its own: the corner grip resizes it.
  auto* grip = new QSizeGrip(m_panel);
  grip->setFixedSize(12, 12);
  grip->setAccessibleName(tr("Resize"));
  layout->addWidget(grip, 0, Qt::AlignRight | Qt::AlignBottom);
  layout->setSpacing(0);
  grip->raise();
  // The grip lies over the view's corner rather than under it.
  layout->removeWidget(grip);
  grip->move(m_panel->width() - grip->width(), m_panel->height() - grip->height());
  m_panel->installEventFilter(this);
  grip->setObjectName(QStringLiteral("PasteStackGrip"));
}

void PasteStackWindowController::setupMonitors() {
  // Escape, in any window of this program, closes the panel and goes no further.
  qApp->installEventFilter(this);
  m_escapeMonitor = true;
  QPointer<PasteStackWindowController> weak(this);
  NotificationCenter& center = NotificationCenter::defaultCenter();
  m_emptyObserver = center.addObserver(AppNotifications::pasteStackEmpty(), this,
                                       [weak](const Notification&) {
                                         QTimer::singleShot(emptyCloseDelayMs, [weak] {
                                           if (weak) weak->close();
                                         });
                                       });
  m_closeObserver = center.addObserver(AppNotifications::closePasteStack(), this,
                                       [weak](const Notification&) {
                                         if (weak) weak->close();
                                       });
}

QPointF PasteStackWindowController::originNearMouse(const QPointF& mouse, const QRectF& vf,
                                                    double frameHeight) {
  const double x =
      std::max(vf.left() + 10, std::min(mouse.x() + 15, vf.right() - windowWidth - 10));
  const double y =
      std::max(vf.top() + 10, std::min(mouse.y() - 60, vf.bottom() - frameHeight - 10));
  return {x, y};
}

void PasteStackWindowController::positionNearMouse() {
  if (!m_panel) return;
  const QPointF m = mouseLocation();
  const ScreenProvider& provider = ScreenProvider::shared();
  std::optional<ScreenProvider::Screen> screen = ScreenGeometry::screenContaining(provider, m);
  if (!screen) {
    const QList<ScreenProvider::Screen> screens = provider.screens();
    if (screens.isEmpty()) return;
    screen = screens.first();
  }
  // The y-up rectangle's "top" is its lower edge.
  const QRectF current = partsFrame(m_panel->geometry());
  const QPointF origin = originNearMouse(m, screen->visibleFrame, current.height());
  m_panel->setGeometry(qtFrame(QRectF(origin, current.size())));
}

QPointF PasteStackWindowController::mouseLocation() {
  if (mouseLocationOverride()) return mouseLocationOverride()();
  return ScreenGeometry::fromQt(QPointF(QCursor::pos()), ScreenProvider::shared().primaryHeight());
}

void PasteStackWindowController::setMouseLocationForTesting(std::function<QPointF()> location) {
  mouseLocationOverride() = std::move(location);
}

void PasteStackWindowController::showWindow() {
  if (!m_panel) return;
  if (!HistoryGate::shared().isOpen()) {
    QPointer<PasteStackWindowController> self(this);
    HistoryGate::shared().whenOpen(this, [self] {
      if (self) self->showWindow();
    });
    return;
  }
  m_panel->show();
  m_panel->raise();
}

bool PasteStackWindowController::isWindowVisible() const { return m_panel && m_panel->isVisible(); }

void PasteStackWindowController::close() {
  if (m_clipboardManager) m_clipboardManager->paste().deactivatePasteStack();
  removeMonitors();
  if (m_panel) m_panel->hide();
  if (!m_closed) {
    m_closed = true;
    emit closed();
  }
}

void PasteStackWindowController::removeMonitors() {
  if (m_escapeMonitor) {
    qApp->removeEventFilter(this);
    m_escapeMonitor = false;
  }
  NotificationCenter& center = NotificationCenter::defaultCenter();
  if (m_emptyObserver) {
    center.removeObserver(*m_emptyObserver);
    m_emptyObserver.reset();
  }
  if (m_closeObserver) {
    center.removeObserver(*m_closeObserver);
    m_closeObserver.reset();
  }
}

bool PasteStackWindowController::hasMonitors() const {
  return m_escapeMonitor || m_emptyObserver || m_closeObserver;
}

bool PasteStackWindowController::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_panel && event->type() == QEvent::Resize) {
    if (auto* grip = m_panel->findChild<QSizeGrip*>())
      grip->move(m_panel->width() - grip->width(), m_panel->height() - grip->height());
    return false;
  }
  if (m_escapeMonitor && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && watched->isWidgetType()) {
    close();
    return true;
  }
  return false;
}
