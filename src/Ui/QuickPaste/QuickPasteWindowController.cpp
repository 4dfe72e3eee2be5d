#include "Ui/QuickPaste/QuickPasteWindowController.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include "Base/NotificationCenter.h"

QuickPasteWindowController::QuickPasteWindowController(ClipboardManager& manager,
                                                       QuickPasteView::Services services,
                                                       QObject* parent)
    : QObject(parent), m_manager(&manager), m_services(std::move(services)) {
  NotificationCenter::defaultCenter().addObserver(QuickPasteView::kClosePopupHistory, this,
                                                  [this](const Notification&) { closePanel(); });
}

QuickPasteWindowController::~QuickPasteWindowController() { delete m_panel; }

void QuickPasteWindowController::ensurePanel() {
  if (m_panel) return;
  auto* panel = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint |
                                         Qt::WindowStaysOnTopHint);
  panel->setObjectName(QStringLiteral("QuickPastePanel"));
  panel->setWindowTitle(QStringLiteral("Quick Paste"));
  panel->setAccessibleName(QStringLiteral("Quick Paste"));
  panel->setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  m_view = new QuickPasteView(m_manager, m_services, panel);
  layout->addWidget(m_view);
  panel->setFixedSize(QuickPasteView::kWidth, QuickPasteView::kHeight);
  panel->installEventFilter(this);
  m_view->installEventFilter(this);
  m_panel = panel;
}

QPoint QuickPasteWindowController::panelOrigin(QPoint pointer, const QRect& available,
                                               QSize size) {
  QPoint origin = pointer + QPoint(2, 2);
  if (origin.x() + size.width() > available.right() + 1)
    origin.setX(available.right() + 1 - size.width());
  if (origin.y() + size.height() > available.bottom() + 1)
    origin.setY(available.bottom() + 1 - size.height());
  origin.setX(std::max(origin.x(), available.left()));
  origin.setY(std::max(origin.y(), available.top()));
  return origin;
}

void QuickPasteWindowController::showPanel(std::optional<QPoint> pointer) {
  ensurePanel();
  const QPoint at = pointer.value_or(QCursor::pos());
  QScreen* screen = QGuiApplication::screenAt(at);
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) m_panel->move(panelOrigin(at, screen->availableGeometry(), m_panel->size()));
  const bool wasVisible = m_panel->isVisible();
  m_panel->show();
  m_panel->raise();
  m_panel->activateWindow();
  if (!wasVisible) m_view->handleAppear();
}

void QuickPasteWindowController::closePanel() {
  if (!m_panel || !m_panel->isVisible()) return;
  m_view->handleDisappear();
  m_panel->hide();
  m_view->clearSearch();
}

void QuickPasteWindowController::togglePanel() {
  if (isPanelVisible())
    closePanel();
  else
    showPanel();
}

bool QuickPasteWindowController::isPanelVisible() const { return m_panel && m_panel->isVisible(); }

bool QuickPasteWindowController::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_panel && event->type() == QEvent::WindowDeactivate) {
    if (!QuickPasteView::isPinnedOpen()) closePanel();
  } else if (watched == m_view && QuickPasteView::isPinnedOpen()) {
    // A pinned panel moves by its background.
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
      m_dragging = true;
      m_dragOffset = mouse->globalPosition().toPoint() - m_panel->pos();
    } else if (event->type() == QEvent::MouseMove && m_dragging) {
      m_panel->move(mouse->globalPosition().toPoint() - m_dragOffset);
    } else if (event->type() == QEvent::MouseButtonRelease) {
      m_dragging = false;
    }
  }
  return QObject::eventFilter(watched, event);
}
