#include "Platform/WindowSystem.h"

bool WindowSystem::isOwnWindow(WindowId window) {
  const std::optional<qint64> pid = windowPid(window);
  return pid && *pid == ownPid();
}

bool WindowSystem::activateWindow(WindowId) { return false; }

bool WindowSystem::setWindowLevel(WindowId, WindowLevel, bool) { return false; }
bool WindowSystem::watchActiveWindow(QObject*, std::function<void()>) { return false; }

std::optional<WindowSystem::WindowId> WindowSystem::frontWindowOfProcess(qint64 pid) {
  if (pid <= 0) return std::nullopt;
  const QList<WindowId> stacking = clientListStacking();
  std::optional<WindowId> hiddenCandidate;
  for (auto it = stacking.crbegin(); it != stacking.crend(); ++it) {
    if (windowPid(*it) != pid) continue;
    const WindowType type = windowTypes(*it).value(0, WindowType::normal);
    if (type != WindowType::normal && type != WindowType::dialog) continue;
    if (!windowState(*it).hidden) return *it;
    if (!hiddenCandidate) hiddenCandidate = *it;
  }
  return hiddenCandidate;
}
