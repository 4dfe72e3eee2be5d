// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Shelves/DetachedShelfWindowController.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include "Ui/Shelves/DetachedShelfView.h"
#include "Ui/Shelves/FileShelf.h"

// Builds, places and tears down the floating shelf window. The controller's show creates the
// window once and reuses it until it closes; the shortcuts and the window's own close button both
// end in closeEvent, whose closing signal leads to windowWillClose and from there to onClose. The
// window has no Qt parent, so the controller must delete it: at once in its destructor, deferred
// after a close.
DetachedShelfWindow::DetachedShelfWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setWindowTitle(tr("File Shelf"));
  setAccessibleName(tr("File Shelf"));
  setObjectName(QStringLiteral("FileShelfWindow"));
}

void DetachedShelfWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // Emitted only for an accepted close, and from inside the event handler, so a receiver must not
  // delete the window directly.
  if (event->isAccepted()) emit closing();
}

DetachedShelfWindowController::DetachedShelfWindowController(FileShelf* shelfController,
                                                             QObject* parent)
    : QObject(parent), m_shelf(shelfController) {}

DetachedShelfWindowController::~DetachedShelfWindowController() {
  if (m_window) {
    // Cut the connection first, so that no closing signal can reach windowWillClose, and through
    // it onClose, during destruction.
    m_window->disconnect(this);
    delete m_window.data();
  }
}

void DetachedShelfWindowController::show(QWidget* anchor) {
  if (!m_window) {
    auto* window = new DetachedShelfWindow;
    window->resize(kInitialSize);
    window->setMinimumSize(kMinimumSize);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new DetachedShelfView(m_shelf, window));
    // Ctrl+W and Escape close the window only while it has the keyboard.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W),
          QKeySequence(Qt::Key_Escape)}) {
      auto* shortcut = new QShortcut(keys, window);
      shortcut->setContext(Qt::WindowShortcut);
      connect(shortcut, &QShortcut::activated, this, &DetachedShelfWindowController::closeWindow);
    }
    connect(window, &DetachedShelfWindow::closing, this,
            &DetachedShelfWindowController::windowWillClose);
    m_window = window;
  }
  // A window already on screen stays where the user put it; it is only raised.
  if (!m_window->isVisible()) positionWindow(m_window, anchor);
  m_window->show();
  m_window->raise();
  m_window->activateWindow();
}

void DetachedShelfWindowController::closeWindow() {
  if (m_window) {
    // close() runs closeEvent synchronously, which leads to onClose through windowWillClose; the
    // return keeps onClose from running twice.
    m_window->close();
    return;
  }
  if (onClose) onClose();
}

void DetachedShelfWindowController::windowWillClose() {
  if (m_window) {
    m_window->disconnect(this);
    // Deferred because this slot runs inside the window's closeEvent. Clearing m_window makes the
    // next show build a new window.
    m_window->deleteLater();
    m_window = nullptr;
  }
  // Must stay last: the handler may drop this controller, and m_window is already null by then.
  if (onClose) onClose();
}

void DetachedShelfWindowController::positionWindow(DetachedShelfWindow* window, QWidget* anchor) {
  QScreen* screen = nullptr;
  std::optional<QRect> anchorFrame;
  // A hidden anchor counts as none, which centres the window on the primary screen.
  if (anchor && anchor->isVisible()) {
    screen = anchor->screen();
    anchorFrame = anchor->frameGeometry();
  }
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen && !QGuiApplication::screens().isEmpty()) screen = QGuiApplication::screens().first();
  if (!screen) return;
  window->move(placement(window->frameGeometry().size(), anchorFrame, screen->availableGeometry()));
}

QPoint DetachedShelfWindowController::placement(QSize size, std::optional<QRect> anchor,
                                                QRect visible) {
  const int w = size.width();
  const int h = size.height();
  int x = 0;
  int y = 0;
  if (anchor) {
    // An anchor at x 500, 200 wide, with a window 420 wide gives 500 + 100 - 210 = 390.
    x = anchor->x() + anchor->width() / 2 - w / 2;
    // Below the anchor, but the bottom edge at least 24 px above the visible area's bottom.
    y = std::min(anchor->y() + anchor->height() + 16, visible.y() + visible.height() - 24 - h);
  } else {
    x = visible.x() + visible.width() / 2 - w / 2;
    y = visible.y() + visible.height() / 2 - h / 2;
  }
  x = std::max(x, visible.x() + 16);
  x = std::min(x, visible.x() + visible.width() - w - 16);
  // The top limit is applied after the bottom one, so a window too tall for the area keeps its top
  // edge visible: height 480 in an area 400 high from 0 gives -96, then 16.
  y = std::min(y, visible.y() + visible.height() - h - 16);
  y = std::max(y, visible.y() + 16);
  return {x, y};
}
