// SPDX-License-Identifier: GPL-3.0-or-later
#include "App/MiddleButtonMonitor.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include "Base/Dispatch.h"
#include "Diagnostics/DebugLog.h"
#include "Platform/PointerWatcher.h"

namespace Log = DebugLog;

// The watcher is kept in a QPointer, so it may be destroyed before this object. Nothing is watched
// until registerMonitor is called.
MiddleButtonMonitor::MiddleButtonMonitor(PointerWatcher* watcher, std::function<void()> toggle,
                                         QObject* parent)
    : QObject(parent), m_watcher(watcher), m_toggle(std::move(toggle)) {}

// Destruction goes through the same removal as an explicit call, so neither the watcher nor the
// application keeps working with this object after it is gone. The m_registered flag makes this a
// no-op when removeMonitor has already run.
MiddleButtonMonitor::~MiddleButtonMonitor() { removeMonitor(); }

// The early return keeps one connection at a time: with a second one, a single desktop press would
// run the toggle twice, which opens and closes the popup again.
void MiddleButtonMonitor::registerMonitor() {
  if (m_registered) return;
  Log::console(QStringLiteral("[AppDelegate] 🖱️ Registering middle mouse button monitor"));
  if (m_watcher) {
    // The connection is kept so that removeMonitor can cut exactly this one.
    m_pressed = connect(m_watcher, &PointerWatcher::pressed, this,
                        [this](PointerWatcher::Button button, QPointF) {
                          if (button == PointerWatcher::Button::middle) {
                            Log::console(QStringLiteral(
                                "[AppDelegate] 🖱️ OTHER MOUSE DOWN DETECTED (global) - Button: 2"));
                            middlePressed("");
                          } else if (button == PointerWatcher::Button::other) {
                            Log::console(QStringLiteral(
                                "[AppDelegate] 🖱️ OTHER MOUSE DOWN DETECTED (global) - Button: "
                                "3 or higher"));
                          }
                        });
    // Watching starts after the handler is connected, so a press reported right away already finds
    // it.
    m_watcher->startWatching(this);
  }
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
  m_registered = true;
  Log::console(
      QStringLiteral("[AppDelegate] 🖱️ ✅ Middle mouse button monitor registered successfully"));
}

// Undoes registerMonitor and clears the flag, so the monitor can be registered again later. Both
// the watcher and the application instance are tested, since either may be gone by the time the
// destructor gets here.
void MiddleButtonMonitor::removeMonitor() {
  if (!m_registered) return;
  disconnect(m_pressed);
  if (m_watcher) m_watcher->stopWatching(this);
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
  m_registered = false;
}

bool MiddleButtonMonitor::eventFilter(QObject* watched, QEvent* event) {
  // A press reaches the top-level window first and then each widget it propagates to; only the
  // window's copy is counted, so one click is one press.
  if (event->type() == QEvent::MouseButtonPress && watched->isWindowType()) {
    // The cast relies on the type test above: a MouseButtonPress event is a QMouseEvent.
    const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
    if (button == Qt::MiddleButton) {
      Log::console(
          QStringLiteral("[AppDelegate] 🖱️ OTHER MOUSE DOWN DETECTED (local) - Button: 2"));
      middlePressed(" (local)");
    } else if (button != Qt::LeftButton && button != Qt::RightButton) {
      Log::console(QStringLiteral("[AppDelegate] 🖱️ OTHER MOUSE DOWN DETECTED (local) - Button: "
                                  "3 or higher"));
    }
  }
  // False for every event, also the middle press just counted: true would keep it from the widget
  // it was meant for.
  return false;
}

// Both sources of presses meet here. `where` only completes the log line: empty for a desktop
// press, " (local)" for one in this program's windows.
void MiddleButtonMonitor::middlePressed(const char* where) {
  Log::console(QStringLiteral("[AppDelegate] 🖱️ Middle mouse button (2) clicked%1 - toggling popup")
                   .arg(QLatin1String(where)));
  // After the event in progress, as the hotkeys' actions.
  Dispatch::mainAsync(this, [this] {
    // An empty std::function would throw when called, so a monitor made without a toggle only
    // logs.
    if (m_toggle) m_toggle();
  });
}
