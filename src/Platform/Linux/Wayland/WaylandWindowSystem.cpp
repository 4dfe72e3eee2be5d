// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/Wayland/WaylandWindowSystem.h"

#include <QCoreApplication>

#include "Platform/Linux/Kde/KWinFrontWindow.h"

// Answers questions about windows by splitting them on the id: ids without kWaylandWindowBit go to
// X11WindowSystem, the others to the one source chosen here, a KWin script if it starts, else the
// session's toplevel list, else none. Lookups turn that source's record into a Front, from which
// process and class are read. Changes of the front window reach the watchers through
// notifyWatchers; those from the session arrive on its thread and are queued to the application's.
// The source stays the same for the object's lifetime.
WaylandWindowSystem::WaylandWindowSystem(std::shared_ptr<WaylandSession> session)
    : m_session(std::move(session)) {
  QCoreApplication* application = QCoreApplication::instance();
  // A queued call can outlive this object. The weak reference expires with m_alive, and the call
  // checks it before touching any member.
  std::weak_ptr<bool> alive = m_alive;
  auto kwin = std::make_unique<KWinFrontWindow>();
  if (kwin->start()) {
    m_kwin = std::move(kwin);
    m_kwin->setChanged([this] { notifyWatchers(); });
    m_source = FrontSource::kwinScript;
  } else if (m_session && m_session->hasToplevels()) {
    m_source = FrontSource::foreignToplevel;
    m_session->setActiveToplevelChanged([this, application, alive] {
      if (!application) return;
      QMetaObject::invokeMethod(
          application,
          [this, alive] {
            if (!alive.expired()) notifyWatchers();
          },
          Qt::QueuedConnection);
    });
  }
  static const char* const kNames[] = {"a KWin script", "the foreign-toplevel list",
                                       "unknown (the compositor does not tell)"};
  // The names are indexed by the enum's value, so their order must follow FrontSource.
  qInfo("Window in front: %s", kNames[int(m_source)]);
}

WaylandWindowSystem::~WaylandWindowSystem() {
  // Unhooks the callback, as the session is shared and may live on. Calls already queued are
  // stopped by the expired m_alive.
  if (m_session) m_session->setActiveToplevelChanged(nullptr);
}

std::optional<WaylandWindowSystem::Front> WaylandWindowSystem::waylandFront() const {
  if (m_source == FrontSource::kwinScript) {
    const auto& active = m_kwin->active();
    // KWin reports X11 windows too; those are left to the X11 answer, so that one window does not
    // get two ids.
    if (!active || active->x11) return std::nullopt;
    return Front{active->id, active->resourceClass, active->pid > 0 ? std::optional<qint64>(active->pid) : std::nullopt};
  }
  // This source is chosen only with a session present, so m_session needs no null check here.
  if (m_source == FrontSource::foreignToplevel)
    if (const auto toplevel = m_session->activeToplevel())
      return Front{toplevel->id, toplevel->appId, std::nullopt};
  return std::nullopt;
}

std::optional<WaylandWindowSystem::Front> WaylandWindowSystem::waylandWindow(
    WindowId window) const {
  if (!isWaylandWindow(window)) return std::nullopt;
  // Removes the mark to get the source's own id back: 0x80000005 becomes 5.
  const quint32 id = window & ~kWaylandWindowBit;
  if (m_source == FrontSource::kwinScript) {
    // The windows that were in front since the script started.
    const auto known = m_kwin->window(id);
    if (!known || known->x11) return std::nullopt;
    return Front{known->id, known->resourceClass,
                 known->pid > 0 ? std::optional<qint64>(known->pid) : std::nullopt};
  }
  if (m_source == FrontSource::foreignToplevel)
    if (const auto toplevel = m_session->toplevel(id))
      return Front{toplevel->id, toplevel->appId, std::nullopt};
  return std::nullopt;
}

// Names the base class on purpose: this class's activeWindow() also returns Wayland windows, which
// would make the answer true for them.
bool WaylandWindowSystem::frontIsX11Window() { return X11WindowSystem::activeWindow().has_value(); }

bool WaylandWindowSystem::frontIsWaylandWindow() {
  return !frontIsX11Window() && waylandFront().has_value();
}

std::optional<WindowSystem::WindowId> WaylandWindowSystem::activeWindow() {
  if (const auto x11 = X11WindowSystem::activeWindow()) return x11;
  // Marks the id so that later calls can tell where it belongs: 5 becomes 0x80000005.
  if (const auto front = waylandFront()) return WindowId(front->id | kWaylandWindowBit);
  return std::nullopt;
}

std::optional<qint64> WaylandWindowSystem::windowPid(WindowId window) {
  if (!isWaylandWindow(window)) return X11WindowSystem::windowPid(window);
  const auto front = waylandWindow(window);
  return front ? front->pid : std::nullopt;
}

std::optional<QPair<QString, QString>> WaylandWindowSystem::windowClass(WindowId window) {
  if (!isWaylandWindow(window)) return X11WindowSystem::windowClass(window);
  const auto front = waylandWindow(window);
  if (!front || front->appClass.isEmpty()) return std::nullopt;
  // X11 has an instance and a class name; a Wayland window has a single one, which fills both
  // places.
  return QPair<QString, QString>(front->appClass, front->appClass);
}

QList<WindowSystem::WindowType> WaylandWindowSystem::windowTypes(WindowId window) {
  if (!isWaylandWindow(window)) return X11WindowSystem::windowTypes(window);
  // Given without a lookup, so also for a window that has since closed.
  return {WindowType::normal};
}

WindowSystem::WindowState WaylandWindowSystem::windowState(WindowId window) {
  if (!isWaylandWindow(window)) return X11WindowSystem::windowState(window);
  return {};
}

std::optional<QRect> WaylandWindowSystem::windowFrame(WindowId window) {
  if (!isWaylandWindow(window)) return X11WindowSystem::windowFrame(window);
  return std::nullopt;
}

bool WaylandWindowSystem::activateWindow(WindowId window) {
  if (!isWaylandWindow(window)) return X11WindowSystem::activateWindow(window);
  const quint32 id = window & ~kWaylandWindowBit;
  if (m_source == FrontSource::kwinScript) return m_kwin->activate(id);
  // True here means that the toplevel was known and the request passed on, not that the window
  // already has the keyboard.
  if (m_source == FrontSource::foreignToplevel && m_session->toplevel(id)) {
    m_session->activateToplevel(id);
    return true;
  }
  return false;
}

bool WaylandWindowSystem::setWindowLevel(WindowId window, WindowLevel level, bool allDesktops) {
  if (!isWaylandWindow(window)) return X11WindowSystem::setWindowLevel(window, level, allDesktops);
  return false;
}

bool WaylandWindowSystem::watchActiveWindow(QObject* context, std::function<void()> changed) {
  // The callback is registered with both sources, since neither alone covers X11 and Wayland
  // windows. It is copied here and moved only afterwards.
  const bool x11 = X11WindowSystem::watchActiveWindow(context, changed);
  if (m_source == FrontSource::none) return x11;
  m_watchers.append({QPointer<QObject>(context), std::move(changed)});
  // True even where the X11 watch failed, as the compositor's source still reports changes.
  return true;
}

void WaylandWindowSystem::notifyWatchers() {
  m_watchers.removeIf([](const auto& watcher) { return !watcher.first; });
  // Works on a copy, because a callback may add a watcher and change the list during the loop. The
  // context is checked again before each call, since an earlier callback may have destroyed it.
  const auto current = m_watchers;
  for (const auto& watcher : current)
    if (watcher.first) watcher.second();
}
