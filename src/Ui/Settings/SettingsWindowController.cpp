// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Settings/SettingsWindowController.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "Ui/Kit/ItemFreeWindows.h"
#include "Ui/Kit/SavedWindowFrame.h"
#include "Ui/Kit/ScreenProvider.h"
#include "Ui/Kit/WindowFront.h"
#include "Ui/Kit/WorkAreaFit.h"
#include "Ui/Settings/SettingsView.h"

namespace {

void print(const QString& line) { DebugLog::console(line); }

// The window (a main window, so that screen readers present it as one): saves its frame when it
// closes; Escape closes it.
class SettingsWindow : public QMainWindow {
 public:
  // Told when the window's colours changed (the program's theme, or the window's own light or
  // dark appearance).
  std::function<void()> onPaletteChange;

  SettingsWindow() {
    setWindowTitle(QCoreApplication::translate("SettingsWindowController", "Settings"));
    setObjectName(QStringLiteral("settingsWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Its pages of items (the snippets) empty themselves while the history is locked.
    ItemFreeWindows::declare(this);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    Settings::settingsWindowFrame.set(SavedWindowFrame::text(geometry()));
    QMainWindow::closeEvent(event);
  }
  // Return presses the button that has the keyboard, as Space does (a switch stays Space's).
  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !(event->modifiers() & ~Qt::KeypadModifier)) {
      auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
      if (button && isAncestorOf(button) && !qobject_cast<QCheckBox*>(button) &&
          !qobject_cast<QRadioButton*>(button) && button->isEnabled()) {
        button->click();
        return;
      }
    }
    QMainWindow::keyPressEvent(event);
  }
  void changeEvent(QEvent* event) override {
    QMainWindow::changeEvent(event);
    if ((event->type() == QEvent::PaletteChange ||
         event->type() == QEvent::ApplicationPaletteChange) &&
        onPaletteChange)
      onPaletteChange();
  }
};

}  // namespace

namespace SettingsWindowPlacement {

QRect frame(const std::optional<QRect>& remembered, const std::optional<QRect>& anchor,
            const QList<QRect>& screens, QSize size) {
  if (screens.isEmpty()) return QRect(QPoint(0, 0), remembered ? remembered->size() : size);
  if (remembered) {
    const QRect* best = nullptr;
    qint64 bestArea = 0;
    for (const QRect& screen : screens) {
      const QRect overlap = screen.intersected(*remembered);
      const qint64 area = qint64(overlap.width()) * overlap.height();
      if (!overlap.isEmpty() && area > bestArea) {
        best = &screen;
        bestArea = area;
      }
    }
    if (best) return SavedWindowFrame::fitInto(*remembered, *best);
    size = remembered->size();
  }
  QRect screen = screens.first();
  if (anchor)
    for (const QRect& candidate : screens)
      if (candidate.intersects(*anchor)) {
        screen = candidate;
        break;
      }
  QRect placed(QPoint(0, 0), size.boundedTo(screen.size()));
  placed.moveCenter(screen.center());
  return SavedWindowFrame::fitInto(placed, screen);
}

}  // namespace SettingsWindowPlacement

SettingsWindowController::SettingsWindowController(const SettingsPageServices& services,
                                                   QObject* parent)
    : QObject(parent), m_services(services) {
  NotificationCenter& center = NotificationCenter::defaultCenter();
  center.addObserver(QStringLiteral("CloseAllWindowsForUpdate"), this, [this](const Notification&) {
    if (!m_window) return;
    print(QStringLiteral("[DEBUG] Closing settings window for app update"));
    closeSettingsWindow();
  });
  center.addObserver(QStringLiteral("dockedWindowAlwaysOnTopChanged"), this,
                     [this](const Notification& notification) {
                       const QVariant value = notification.userInfo.value(QStringLiteral("alwaysOnTop"));
                       applyLevel(value.typeId() == QMetaType::Bool && value.toBool());
                     });
}

SettingsWindowController::~SettingsWindowController() {
  NotificationCenter::defaultCenter().removeObservers(this);
  delete m_window.data();
}

void SettingsWindowController::showSettingsWindow(const std::optional<QRect>& anchor,
                                                  SettingsSection section) {
  if (m_window) {
    if (m_view) m_view->setSelectedSection(section);
    WindowFront::bringForward(*m_window);
    return;
  }
  auto* window = new SettingsWindow;
  window->setMinimumSize(kMinimumSize);
  m_view = new SettingsView(m_services, section, window);
  window->setCentralWidget(m_view);
  m_window = window;
  m_view->applyAppearance();
  m_builtColours = colours(window->palette());
  // The frame included, the window stays inside the screen's work area.
  WorkAreaFit::install(window);
  window->onPaletteChange = [this] { scheduleRebuild(); };
  applyLevel(Settings::dockedWindowAlwaysOnTop.get());

  QList<QRect> screens;
  for (QScreen* screen : QGuiApplication::screens())
    screens.append(visibleScreenGeometry(*screen).toRect());
  // Without an anchor the window opens where the pointer is.
  const std::optional<QRect> near = anchor ? anchor : std::optional<QRect>(QRect(QCursor::pos(), QSize(1, 1)));
  const QRect frame = SettingsWindowPlacement::frame(
      SavedWindowFrame::parse(Settings::settingsWindowFrame.get()), near, screens, kDefaultSize);
  // The remembered rectangle is the window's own, without the frame, and is given back as such:
  // a frame position (move()) put the window a frame's width further each time it opened.
  window->setGeometry(QRect(frame.topLeft(), frame.size().expandedTo(window->minimumSizeHint())));
  WindowFront::bringForward(*window);
  print(QStringLiteral("[SettingsWindowController] Settings window shown at %1").arg(SavedWindowFrame::text(window->geometry())));
}

void SettingsWindowController::closeSettingsWindow() {
  print(QStringLiteral("[SettingsWindowController] closeSettingsWindow called"));
  if (!m_window) {
    print(QStringLiteral("[SettingsWindowController] No window to close"));
    return;
  }
  m_window->close();
  m_window.clear();
  m_view.clear();
}

QString SettingsWindowController::colours(const QPalette& palette) {
  return palette.color(QPalette::Window).name(QColor::HexArgb) +
         palette.color(QPalette::WindowText).name(QColor::HexArgb) +
         palette.color(QPalette::Highlight).name(QColor::HexArgb);
}

// The pages draw their icons, chevrons and row backgrounds in the colours of the moment: with
// other colours the view is made again, on the same page with the same search, after the event
// that changed them (it may come from a control of the old view).
void SettingsWindowController::scheduleRebuild() {
  if (m_rebuildPending) return;
  m_rebuildPending = true;
  QTimer::singleShot(0, this, [this] {
    m_rebuildPending = false;
    if (!m_window || !m_view) return;
    const QString now = colours(m_window->palette());
    if (now == m_builtColours) return;
    const SettingsSection section = m_view->selectedSection();
    const QString search = m_view->searchText();
    const int scrolled = m_view->scrollPosition();
    auto* fresh = new SettingsView(m_services, section, m_window);
    if (!search.isEmpty()) fresh->setSearchText(search);
    static_cast<QMainWindow*>(m_window.data())->setCentralWidget(fresh);  // deletes the old view
    m_view = fresh;
    m_view->applyAppearance();
    m_view->setScrollPosition(scrolled);
    m_builtColours = colours(m_window->palette());
    print(QStringLiteral("[SettingsWindowController] view made again for new colours"));
  });
}

void SettingsWindowController::applyLevel(bool onTop) {
  if (!m_window) return;
  if (m_window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop) return;
  const bool visible = m_window->isVisible();
  m_window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
  if (visible) m_window->show();
}
