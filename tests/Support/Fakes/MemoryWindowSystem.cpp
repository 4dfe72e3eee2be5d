// SPDX-License-Identifier: GPL-3.0-or-later
#include "Support/Fakes/MemoryWindowSystem.h"

#include "Base/Clock.h"

// Plays a window system from a table of windows, a stacking list with the topmost last and a set
// of live process ids. Adding a known id replaces its entry and moves it to the top; removing a
// window leaves its process alive. Lookups of an unknown id give empty or default values. Only
// setActiveWindow() runs the watchers; activation requests and removals change the active window
// without them.
void MemoryWindowSystem::addWindow(WindowId id, const Window& window) {
  m_windows.insert(id, window);
  m_stacking.removeAll(id);
  m_stacking.append(id);
  if (window.pid) m_alive.insert(*window.pid);
}

void MemoryWindowSystem::removeWindow(WindowId id) {
  m_windows.remove(id);
  m_stacking.removeAll(id);
  if (m_active == id) m_active.reset();
}

void MemoryWindowSystem::setProcessAlive(qint64 pid, bool alive) {
  if (alive)
    m_alive.insert(pid);
  else
    m_alive.remove(pid);
}

std::optional<qint64> MemoryWindowSystem::windowPid(WindowId window) {
  auto found = m_windows.constFind(window);
  return found == m_windows.constEnd() ? std::nullopt : found->pid;
}

std::optional<QPair<QString, QString>> MemoryWindowSystem::windowClass(WindowId window) {
  auto found = m_windows.constFind(window);
  return found == m_windows.constEnd() ? std::nullopt : found->windowClass;
}

QList<WindowSystem::WindowType> MemoryWindowSystem::windowTypes(WindowId window) {
  auto found = m_windows.constFind(window);
  if (found == m_windows.constEnd() || found->types.isEmpty()) return {WindowType::normal};
  return found->types;
}

WindowSystem::WindowState MemoryWindowSystem::windowState(WindowId window) {
  return m_windows.value(window).state;
}

std::optional<QRect> MemoryWindowSystem::windowFrame(WindowId window) {
  return m_windows.value(window).frame;
}

bool MemoryWindowSystem::activateWindow(WindowId window) {
  activationRequests.append(window);
  // Runs before the lookup, so a callback that removes the window makes the request fail.
  if (onActivationRequest) onActivationRequest(window);
  if (!m_windows.contains(window)) return false;
  if (refuseActivation) return true;
  if (activationDelayMs <= 0) {
    m_active = window;
    return true;
  }
  Clock::shared().callAfter(activationDelayMs, &m_context, [this, window] {
    // The window may have been removed during the delay, and a removed one must not become active.
    if (m_windows.contains(window)) m_active = window;
  });
  return true;
}

bool MemoryWindowSystem::setWindowLevel(WindowId window, WindowLevel level, bool allDesktops) {
  levelRequests.append({window, level, allDesktops});
  return true;
}

void MemoryWindowSystem::setActiveWindow(std::optional<WindowId> id) {
  const bool changed = m_active != id;
  m_active = id;
  if (!changed) return;
  // Drops watchers whose context is gone, then walks a copy: a callback may register another
  // watcher or delete a later one's context.
  m_watchers.removeIf([](const auto& watcher) { return !watcher.first; });
  const auto watchers = m_watchers;
  for (const auto& watcher : watchers)
    if (watcher.first) watcher.second();
}

bool MemoryWindowSystem::watchActiveWindow(QObject* context, std::function<void()> changed) {
  if (!context || !changed) return false;
  m_watchers.append({QPointer<QObject>(context), std::move(changed)});
  return true;
}
