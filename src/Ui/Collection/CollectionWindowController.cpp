// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Collection/CollectionWindowController.h"

#include <QPalette>

#include <QListView>
#include <QTimer>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVBoxLayout>
#include <cmath>

#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Categories/CategoryManager.h"
#include "History/HistoryFeed.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Kit/WindowFront.h"
#include "Ui/Kit/WorkAreaFit.h"
#include "Ui/Collection/CollectionContentView.h"
#include "Vault/HistoryGate.h"

namespace {

double storedSize(const QString& key, double minimum) {
  UserDefaults& defaults = UserDefaults::standard();
  double value = defaults.doubleValue(key).value_or(0);
  if (std::isnan(value)) return 0;
  if (value > 0 && value < minimum) {
    defaults.remove(key);
    return 0;
  }
  return value;
}

}  // namespace

// ---- the window ----

CollectionViewWindow::CollectionViewWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(kIdentifier);
  qApp->installEventFilter(this);
}

CollectionViewWindow::~CollectionViewWindow() {
  if (qApp) qApp->removeEventFilter(this);
}

bool CollectionViewWindow::isListKey(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
    case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Space: case Qt::Key_Backspace:
    case Qt::Key_Delete:
      return true;
    // Tab moves through the window's controls.
    case Qt::Key_Tab: case Qt::Key_Backtab:
      return false;
    default: break;
  }
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  // Ctrl+A, and the shortcuts the item's menu shows (Ctrl+C, Ctrl+P, Ctrl+E, Ctrl+Shift+S...).
  if (modifiers & Qt::ControlModifier) return true;
  if (modifiers & (Qt::AltModifier | Qt::MetaModifier)) return false;
  return !event.text().isEmpty();
}

bool CollectionViewWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || widget->window() != this) return false;
  // Only the key's first delivery (to the focused widget) is routed.
  QWidget* focus = focusWidget();
  if (focus ? widget != focus : widget != this) return false;
  // While a text field is edited, it has its keys.
  if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QTextEdit*>(widget) ||
      qobject_cast<QPlainTextEdit*>(widget))
    return false;
  auto* key = static_cast<QKeyEvent*>(event);
  // Ctrl+W closes the window, as its close button does.
  if (key->key() == Qt::Key_W && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
    close();
    return true;
  }
  // A button that has the keyboard takes Return (pressed as by Space) and Space; the collections
  // beside the grid take the arrows, Return and Space themselves.
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    const bool plain = !(key->modifiers() & ~Qt::KeypadModifier);
    if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
      button->click();
      return true;
    }
    if (plain && key->key() == Qt::Key_Space) return false;
  }
  if (widget->objectName() == QLatin1String("omniscientSidebar") &&
      !(key->modifiers() & Qt::ControlModifier))
    return false;
  if (!isListKey(*key)) return false;
  // The grid shown takes the list keys; what is typed goes to the window's search.
  emit keyPressed(key);
  return true;
}

void CollectionViewWindow::closeEvent(QCloseEvent* event) {
  emit closing();
  event->ignore();
  hide();
}

void CollectionViewWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  emit frameChanged();
}

void CollectionViewWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  emit frameChanged();
}

// ---- the controller ----

CollectionWindowController::CollectionWindowController(HistoryFeed& manager,
                                                       ThemeManager* theme,
                                                       CategoryManager& categories,
                                                       QObject* parent)
    : QObject(parent), m_manager(&manager), m_theme(theme), m_categories(&categories) {
  double width = storedSize(Settings::collectionWindowWidth.key(), kMinimumWidth);
  double height = storedSize(Settings::collectionWindowHeight.key(), kMinimumHeight);
  if (!(width > 0)) width = kDefaultWidth;
  if (!(height > 0)) height = kDefaultHeight;

  m_window = new CollectionViewWindow;
  m_window->setWindowTitle(tr("Collection View"));
  m_window->setMinimumSize(kMinimumWidth, kMinimumHeight);
  m_window->resize(int(width), int(height));
  auto* layout = new QVBoxLayout(m_window);
  layout->setContentsMargins(0, 0, 0, 0);
  makeView();
  NotificationCenter::defaultCenter().addObserver(QStringLiteral("themeChanged"), this,
                                                  [this](const Notification&) { applyAppearance(); });
  if (theme) connect(theme, &ThemeManager::themeChanged, this, &CollectionWindowController::applyAppearance);
  restoreWindowFrame();
  // The saved or default size may not fit the screen it opens on (the work area with the frame).
  WorkAreaFit::install(m_window);

  connect(m_window, &CollectionViewWindow::frameChanged, this, [this] {
    if (!m_restoring && m_window->isVisible()) saveWindowFrame();
  });
  connect(m_window, &CollectionViewWindow::closing, this, [this] {
    saveWindowFrame();
    NotificationCenter::defaultCenter().post(QStringLiteral("com.brellow.Zelkora.closeOmniscientView"));
  });
  connect(m_window, &CollectionViewWindow::keyPressed, this, [this](QKeyEvent* event) {
    if (m_view) m_view->handleKey(event);
  });
  // A locked history hides the window (not a close: nothing comes back in its place).
  HistoryGate::shared().guard(this, [this] {
    if (m_window) m_window->hide();
  });
}

void CollectionWindowController::makeView() {
  m_view = new CollectionContentView(*m_manager, m_theme, *m_categories, m_window);
  m_window->layout()->addWidget(m_view);
  m_builtColours = colours();
  if (m_viewSetup) m_viewSetup(*m_view);
  m_window->update();
}

void CollectionWindowController::setViewSetup(std::function<void(CollectionContentView&)> setup) {
  m_viewSetup = std::move(setup);
  if (m_view && m_viewSetup) m_viewSetup(*m_view);
}

QString CollectionWindowController::colours() {
  const QPalette palette = QApplication::palette();
  return palette.color(QPalette::Window).name(QColor::HexArgb) +
         palette.color(QPalette::WindowText).name(QColor::HexArgb) +
         palette.color(QPalette::Highlight).name(QColor::HexArgb);
}

CollectionWindowController::~CollectionWindowController() { delete m_window; }

void CollectionWindowController::showWindow() {
  if (!HistoryGate::shared().isOpen()) {
    QPointer<CollectionWindowController> self(this);
    HistoryGate::shared().whenOpen(this, [self] {
      if (self) self->showWindow();
    });
    return;
  }
  WindowFront::bringForward(*m_window);
}

bool CollectionWindowController::isVisible() const {
  return m_window && WindowFront::isOnScreen(*m_window);
}

void CollectionWindowController::saveWindowFrame() {
  if (!m_window) return;
  UserDefaults& defaults = UserDefaults::standard();
  const QRect frame = m_window->geometry();
  Settings::collectionWindowWidth.set(double(frame.width()), defaults);
  Settings::collectionWindowHeight.set(double(frame.height()), defaults);
  Settings::collectionWindowX.set(double(frame.x()), defaults);
  Settings::collectionWindowY.set(double(frame.y()), defaults);
}

QRect CollectionWindowController::clampedFrame(QPoint origin, QSize size, const QRect& visible) {
  int x = origin.x();
  if (x + size.width() > visible.x() + visible.width()) x = visible.x() + visible.width() - size.width();
  if (x < visible.x()) x = visible.x();
  int y = origin.y();
  if (y + size.height() > visible.y() + visible.height())
    y = visible.y() + visible.height() - size.height();
  if (y < visible.y()) y = visible.y();
  return {QPoint(x, y), size};
}

void CollectionWindowController::restoreWindowFrame() {
  if (!m_window) return;
  m_restoring = true;
  UserDefaults& defaults = UserDefaults::standard();
  const std::optional<double> x = defaults.doubleValue(Settings::collectionWindowX.key());
  const std::optional<double> y = defaults.doubleValue(Settings::collectionWindowY.key());
  const QSize size = m_window->size();
  if (x && y && !std::isnan(*x) && !std::isnan(*y)) {
    const QPoint origin{int(*x), int(*y)};
    // The screen the window lands on, else the primary one: a stored place on a screen that is
    // gone comes back onto one that exists.
    QScreen* screen = QGuiApplication::screenAt(origin + QPoint(size.width() / 2, size.height() / 2));
    if (!screen) screen = QGuiApplication::primaryScreen();
    m_window->setGeometry(screen ? clampedFrame(origin, size, screen->availableGeometry())
                                 : QRect(origin, size));
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect visible = screen->availableGeometry();
    m_window->setGeometry(QRect(visible.center() - QPoint(size.width() / 2, size.height() / 2), size));
  }
  m_restoring = false;
}

// The sidebar's and header's symbols, the date pill and the cards take their colours as they
// are made: with other colours the view is made again, after the change that brought them (it
// may come from a control of the old view).
void CollectionWindowController::applyAppearance() {
  if (!m_window || m_rebuildPending) return;
  m_rebuildPending = true;
  QTimer::singleShot(0, this, [this] {
    m_rebuildPending = false;
    if (!m_window || !m_view || !m_manager) return;
    if (colours() == m_builtColours) {
      m_window->update();
      return;
    }
    const QString search = m_view->searchText();
    const CollectionViewMode mode = m_view->viewMode();
    const bool focused = m_window->isActiveWindow();
    delete m_view;
    m_view = nullptr;
    makeView();
    m_view->setViewMode(mode);
    if (!search.isEmpty()) m_view->setSearchText(search);
    if (focused && m_view->itemList()) m_view->itemList()->setFocus(Qt::OtherFocusReason);
  });
}
