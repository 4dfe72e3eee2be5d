// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/QuickPaste/QuickPasteWindowController.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "Base/Clock.h"
#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "History/HistoryFeed.h"
#include "Ui/Kit/ScreenProvider.h"
#include "Vault/HistoryGate.h"

namespace {

// The panel on screen, and whether one is.
QPointer<QWidget>& currentPanelSlot() {
  // Being local to the function, the slot exists from first use and is shared by all controllers.
  // The QPointer turns null when its widget is destroyed, so currentPanel() can't hand out a
  // dangling pointer.
  static QPointer<QWidget> panel;
  return panel;
}

bool& activeFlag() {
  static bool active = false;
  return active;
}

}  // namespace

QuickPasteWindowController::QuickPasteWindowController(HistoryFeed& manager,
                                                       QuickPasteView::Services services,
                                                       QObject* parent)
    : QObject(parent), m_manager(&manager), m_services(std::move(services)) {
  NotificationCenter::defaultCenter().addObserver(QuickPasteView::kClosePopupHistory, this,
                                                  [this](const Notification&) { closePanel(); });
  // A locked history closes the panel and lets go of it (its rows and snippets with it).
  HistoryGate::shared().guard(this, [this] {
    // Closing comes first because closePanel() still needs the panel and its view to report the
    // disappearance and post the notice. Deletion then waits for the event loop, so a handler of
    // the panel that is still running can finish, and the next showPanel() builds a new panel.
    closePanel();
    if (m_panel) {
      m_panel->removeEventFilter(this);
      m_panel->deleteLater();
      m_panel = nullptr;
      // The view dies with its parent panel, and this plain pointer doesn't clear itself as the
      // QPointer does.
      m_view = nullptr;
    }
  });
}

// Clears the shared state only when it refers to this controller's own panel, so another
// controller's panel stays registered. The panel has no parent widget, so it must be deleted here;
// its view goes with it.
QuickPasteWindowController::~QuickPasteWindowController() {
  if (m_panel && currentPanelSlot() == m_panel) {
    activeFlag() = false;
    currentPanelSlot() = nullptr;
  }
  delete m_panel;
}

QWidget* QuickPasteWindowController::currentPanel() { return currentPanelSlot(); }

// Both are tested because the slot can turn null by itself when the panel is destroyed while the
// flag is still set.
bool QuickPasteWindowController::isActive() { return activeFlag() && currentPanelSlot(); }

bool QuickPasteWindowController::isCenterPositionMode() {
  return Settings::quickPasteWindowPositionMode.get() ==
         QLatin1String("center");
}

void QuickPasteWindowController::ensurePanel() {
  if (m_panel) return;
  auto* panel = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint |
                                         Qt::WindowStaysOnTopHint);
  panel->setObjectName(QStringLiteral("QuickPastePanel"));
  panel->setWindowTitle(tr("Quick Paste"));
  panel->setAccessibleName(tr("Quick Paste"));
  panel->setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  m_view = new QuickPasteView(m_manager, m_services, panel);
  layout->addWidget(m_view);
  panel->setFixedSize(QuickPasteView::kWidth, QuickPasteView::kHeight);
  // The panel's events tell of gained and lost activation, the view's carry the mouse drag;
  // eventFilter() tells them apart by the watched object.
  panel->installEventFilter(this);
  m_view->installEventFilter(this);
  m_panel = panel;
}

QPoint QuickPasteWindowController::panelOrigin(QPoint pointer, const QRect& available,
                                               QSize size) {
  // Edges are computed as origin plus size, since QRect::right() and bottom() lie one less. With
  // 1920 by 1040 available at (0, 0), a 350 by 600 panel and the pointer at (1800, 900), x = 1815
  // doesn't fit and becomes 1435, y = 778 doesn't fit and becomes 430.
  const int right = available.x() + available.width();
  const int bottom = available.y() + available.height();
  int x = pointer.x() + 15;
  // No room on the right: the panel opens to the left of the pointer.
  if (x + size.width() > right) x = pointer.x() - size.width() - 15;
  // The left edge is applied last, so it wins when the area is narrower than the panel.
  x = std::max(std::min(x, right - size.width()), available.x());
  int y = pointer.y() - 122;
  if (y < available.y()) y = available.y() + 10;
  // The bottom edge wins on a screen too short for both margins.
  if (y + size.height() > bottom) y = bottom - size.height() - 10;
  // With 605 available and the pointer at y = 100, the margins give first 10, then -5, which this
  // lifts to 0.
  y = std::max(y, available.y());
  return {x, y};
}

QPoint QuickPasteWindowController::centredOrigin(const QRect& available, QSize size) {
  return {available.x() + (available.width() - size.width()) / 2,
          available.y() + (available.height() - size.height()) / 2};
}

void QuickPasteWindowController::showPanel(std::optional<QPoint> pointer) {
  // A closed gate postpones the whole call. When no pointer was given, the position is read when
  // the call is repeated, so the panel opens where the pointer is by then.
  if (!HistoryGate::shared().isOpen()) {
    QPointer<QuickPasteWindowController> self(this);
    HistoryGate::shared().whenOpen(this, [self, pointer] {
      if (self) self->showPanel(pointer);
    });
    return;
  }
  ensurePanel();
  const QPoint at = pointer.value_or(QCursor::pos());
  QScreen* screen = QGuiApplication::screenAt(at);
  // screenAt() gives null for a point on no screen. Centre mode then uses the primary screen;
  // otherwise the panel keeps the size and place it had.
  if (!screen && isCenterPositionMode()) screen = QGuiApplication::primaryScreen();
  if (screen) {
    const QRect available = visibleScreenGeometry(*screen).toRect();
    // Never taller than the screen leaves: on a short screen the list gets what there is.
    m_panel->setFixedSize(QuickPasteView::kWidth,
                          std::max(std::min(QuickPasteView::kHeight, available.height()), 1));
    m_panel->move(isCenterPositionMode() ? centredOrigin(available, m_panel->size())
                                         : panelOrigin(at, available, m_panel->size()));
  }
  // Read before show(), so that showing a panel already on screen moves and activates it without a
  // second handleAppear().
  const bool wasVisible = m_panel->isVisible();
  m_panel->show();
  // Flag and slot are set before the notice goes out, so observers asking isActive() or
  // currentPanel() already get the new state.
  activeFlag() = true;
  currentPanelSlot() = m_panel;
  NotificationCenter::defaultCenter().post(kDidBecomeActive);
  m_remainingActivationAttempts = kActivationAttempts;
  activate();
  if (!wasVisible) m_view->handleAppear();
  scheduleActivationAttempt(kFirstActivationCheckMs);
}

void QuickPasteWindowController::activate() {
  if (!m_panel) return;
  m_panel->raise();
  m_panel->activateWindow();
  if (m_view) m_view->focusSearchField();
}

// A chain of timers that asks for activation again until the panel has it. After the immediate try
// in showPanel(), a panel that stays inactive is tried again at about 50, 150, 250 and 350 ms,
// which uses up the four attempts.
void QuickPasteWindowController::scheduleActivationAttempt(int delayMs) {
  if (m_remainingActivationAttempts < 1) return;
  const QPointer<QWidget> panel = m_panel;
  Clock::shared().callAfter(delayMs, this, [this, panel] {
    // The captured panel is compared with the present one, so a timer started for a panel since
    // replaced or hidden does nothing.
    if (!panel || panel != m_panel || !panel->isVisible()) return;
    if (panel->isActiveWindow()) {
      m_remainingActivationAttempts = 0;
      return;
    }
    if (m_remainingActivationAttempts < 1) return;
    --m_remainingActivationAttempts;
    activate();
    scheduleActivationAttempt(kActivationRetryMs);
  });
}

void QuickPasteWindowController::closePanel() {
  // Reset ahead of the early return, so pending retries end even when there is nothing to hide.
  m_remainingActivationAttempts = 0;
  if (!m_panel || !m_panel->isVisible()) return;
  m_view->handleDisappear();
  m_panel->hide();
  m_view->clearSearch();
  if (currentPanelSlot() == m_panel) {
    activeFlag() = false;
    currentPanelSlot() = nullptr;
    NotificationCenter::defaultCenter().post(kDidClose);
  }
}

void QuickPasteWindowController::togglePanel() {
  if (isPanelVisible()) return closePanel();
  // Taking the stamp out makes it count for one toggle only. After a close at 1000 ms, a toggle at
  // 1250 is swallowed and the next one opens the panel; a first toggle at 1400 opens it at once.
  const std::optional<qint64> closedAt = std::exchange(m_closedByLeavingAtMs, std::nullopt);
  if (closedAt && Clock::shared().monotonicMs() - *closedAt < kSameClickMs) return;
  showPanel();
}

bool QuickPasteWindowController::isPanelVisible() const { return m_panel && m_panel->isVisible(); }

void QuickPasteWindowController::closeIfPointerOutside() {
  if (QuickPasteView::isPinnedOpen()) return;
  // A popup of the panel itself (a menu, the hover preview) takes the keyboard while the
  // pointer is over the panel: it stays open.
  if (m_panel && m_panel->frameGeometry().contains(QCursor::pos())) return;
  // Only a close made here leaves a stamp, so after Escape or a paste the next toggle opens
  // without delay.
  const bool wasVisible = isPanelVisible();
  closePanel();
  if (wasVisible) m_closedByLeavingAtMs = Clock::shared().monotonicMs();
}

bool QuickPasteWindowController::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_panel && event->type() == QEvent::WindowActivate) {
    m_remainingActivationAttempts = 0;
    if (m_view) m_view->focusSearchField();
  } else if (watched == m_panel && event->type() == QEvent::WindowDeactivate) {
    closeIfPointerOutside();
  } else if (watched == m_view && QuickPasteView::isPinnedOpen()) {
    // A pinned panel moves by its background.
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
      m_dragging = true;
      // The offset keeps the grabbed point under the pointer: pressed at (500, 300) with the panel
      // at (400, 250) it is (100, 50), and a move to (520, 310) puts the panel at (420, 260).
      m_dragOffset = mouse->globalPosition().toPoint() - m_panel->pos();
    } else if (event->type() == QEvent::MouseMove && m_dragging) {
      m_panel->move(mouse->globalPosition().toPoint() - m_dragOffset);
    } else if (event->type() == QEvent::MouseButtonRelease) {
      m_dragging = false;
    }
  }
  // Nothing is swallowed: the watched widgets still get each event after it was looked at here.
  return QObject::eventFilter(watched, event);
}
