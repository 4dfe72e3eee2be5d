// SPDX-License-Identifier: GPL-3.0-or-later
#include "App/HistoryWindowEdges.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "App/HistoryWindowController.h"
#include "Base/Dispatch.h"
#include "Ui/Kit/ScreenGeometry.h"
#include "Ui/StatusBar/HotEdgeController.h"
#include "Vault/HistoryGate.h"

// Stands between the edge controller and a history window that may not exist yet or may be
// replaced. The controller's questions and requests reach the window through two callbacks: one
// looks up the current window controller, the other, used for showing alone, may create it. News
// travels the other way through an event filter on the window, which attach() moves when the
// window has changed. A hide's completion waits in one member until the window's Hide event
// arrives.
HistoryWindowEdges::HistoryWindowEdges(PointerWatcher& watcher, UserDefaults& defaults,
                                       std::function<HistoryWindowController*()> current,
                                       std::function<HistoryWindowController*()> ensure,
                                       QObject* parent)
    : QObject(parent),
      m_current(std::move(current)),
      m_ensure(std::move(ensure)),
      m_controller(std::make_unique<HotEdgeController>(*this, watcher, defaults)) {
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(app, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { m_controller->applicationStateChanged(state); });
    const auto screensChanged = [this] {
      // After the screen list settles.
      Dispatch::mainAsync(this, [this] { m_controller->screensChanged(); });
    };
    connect(app, &QGuiApplication::screenAdded, this, screensChanged);
    connect(app, &QGuiApplication::screenRemoved, this, screensChanged);
    connect(app, &QGuiApplication::primaryScreenChanged, this, screensChanged);
    const auto followScreen = [this, screensChanged](QScreen* screen) {
      connect(screen, &QScreen::geometryChanged, this, screensChanged);
      connect(screen, &QScreen::availableGeometryChanged, this, screensChanged);
    };
    // screenAdded tells only of screens that come later, so those already present are followed
    // here.
    for (QScreen* screen : QGuiApplication::screens()) followScreen(screen);
    connect(app, &QGuiApplication::screenAdded, this, followScreen);
  }
  attach();
  m_controller->start();
}

HistoryWindowEdges::~HistoryWindowEdges() {
  if (m_window) m_window->removeEventFilter(this);
  // Destroyed after the filter is gone, since eventFilter() uses the controller without a null
  // test, and while the callbacks it can reach through this host still exist.
  m_controller.reset();
}

void HistoryWindowEdges::attach() const {
  HistoryWindowController* controller = m_current ? m_current() : nullptr;
  QWidget* window = controller ? controller->window() : nullptr;
  // Also returns when the followed window was destroyed and there is no new one: the QPointer is
  // null by then, as is the lookup.
  if (window == m_window) return;
  auto* self = const_cast<HistoryWindowEdges*>(this);
  if (m_window) m_window->removeEventFilter(self);
  m_window = window;
  if (m_window) m_window->installEventFilter(self);
}

bool HistoryWindowEdges::isWindowVisible() const {
  attach();
  HistoryWindowController* controller = m_current ? m_current() : nullptr;
  return controller && controller->isWindowVisible();
}

std::optional<QRectF> HistoryWindowEdges::windowFrame() const {
  HistoryWindowController* controller = m_current ? m_current() : nullptr;
  QWidget* window = controller ? controller->window() : nullptr;
  if (!window) return std::nullopt;
  return ScreenGeometry::fromQt(QRectF(window->frameGeometry()),
                                ScreenProvider::shared().primaryHeight());
}

void HistoryWindowEdges::showWindow(const std::optional<ScreenProvider::Screen>& screen) {
  // The pointer resting at an edge or corner opens nothing of a locked history and asks for no
  // password (the window would ask: the edges are passed over instead).
  if (!HistoryGate::shared().isOpen()) return;
  HistoryWindowController* controller = m_ensure ? m_ensure() : nullptr;
  if (!controller) return;
  // Needed before the show: a window just made by m_ensure has no filter yet, and its first Show
  // event would go unreported.
  attach();
  // A reveal by the edge closes by the edge's rules; a corner or the indicator opens an ordinary
  // window.
  controller->setWasOpenedViaHotEdge(m_controller->state().wasOpenedViaHotEdge);
  controller->showWindowOnScreen(screen);
}

void HistoryWindowEdges::animatedHide(std::function<void()> completion) {
  HistoryWindowController* controller = m_current ? m_current() : nullptr;
  if (!controller || !controller->isWindowVisible()) {
    if (completion) completion();
    return;
  }
  attach();
  // Stored before the hide starts, because a controller that hides at once delivers the Hide
  // event, and with it the completion, inside animatedHide().
  m_hideCompletion = std::move(completion);
  controller->animatedHide();
  // A controller that hides at once has sent its hide event already.
  if (!controller->isWindowVisible()) runHideCompletion();
}

void HistoryWindowEdges::runHideCompletion() {
  // Emptied before the call, so the completion runs once although both the Hide event and
  // animatedHide() come here, and one that starts another hide can store its own.
  if (std::function<void()> completion = std::exchange(m_hideCompletion, {})) completion();
}

bool HistoryWindowEdges::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_window) {
    switch (event->type()) {
      case QEvent::Show:
        m_controller->windowWillShow();
        m_controller->windowDidShow();
        break;
      case QEvent::Hide:
        // Whatever hid the window ends the wait, and the completion runs before the controller
        // hears of the hide.
        runHideCompletion();
        m_controller->windowDidHide();
        break;
      case QEvent::Move:
      case QEvent::Resize:
        m_controller->windowFrameChanged();
        break;
      case QEvent::WindowActivate:
        m_controller->windowDidBecomeKey();
        break;
      default:
        break;
    }
  }
  // The base returns false, so the window still receives the event.
  return QObject::eventFilter(watched, event);
}
