// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Settings/SettingsWindowController.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QShortcut>
#include <QWidget>
#include <cstdio>

#include "Base/NotificationCenter.h"
#include "Base/UserDefaults.h"
#include "Ui/Kit/ScreenProvider.h"
#include "Ui/Kit/SavedWindowFrame.h"
#include "Ui/Settings/SettingsView.h"

namespace {

void print(const QString& line) {
  std::printf("%s\n", qUtf8Printable(line));
  std::fflush(stdout);
}

// The window (a main window, so that screen readers present it as one): saves its frame when it
// closes; Escape closes it.
class SettingsWindow : public QMainWindow {
 public:
  SettingsWindow() {
    setWindowTitle(SettingsWindowController::kTitle);
    setObjectName(QStringLiteral("settingsWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    UserDefaults::standard().set(SettingsWindowController::kFrameKey, SavedWindowFrame::text(geometry()));
    QMainWindow::closeEvent(event);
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
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    return;
  }
  auto* window = new SettingsWindow;
  window->setMinimumSize(kMinimumSize);
  m_view = new SettingsView(m_services, section, window);
  window->setCentralWidget(m_view);
  m_window = window;
  m_view->applyAppearance();
  applyLevel(UserDefaults::standard().boolForKey(QStringLiteral("dockedWindowAlwaysOnTop")));

  QList<QRect> screens;
  for (QScreen* screen : QGuiApplication::screens())
    screens.append(visibleScreenGeometry(*screen).toRect());
  // Without an anchor the window opens where the pointer is.
  const std::optional<QRect> near = anchor ? anchor : std::optional<QRect>(QRect(QCursor::pos(), QSize(1, 1)));
  const QRect frame = SettingsWindowPlacement::frame(
      SavedWindowFrame::parse(UserDefaults::standard().stringForKey(kFrameKey)), near, screens, kDefaultSize);
  window->resize(frame.size().expandedTo(window->minimumSizeHint()));
  window->move(frame.topLeft());
  window->show();
  window->raise();
  window->activateWindow();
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

void SettingsWindowController::applyLevel(bool onTop) {
  if (!m_window) return;
  if (m_window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop) return;
  const bool visible = m_window->isVisible();
  m_window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
  if (visible) m_window->show();
}
