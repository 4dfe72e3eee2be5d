#include "Platform/WindowSystem.h"

namespace {
WindowSystem* g_shared = nullptr;
}

WindowSystem& WindowSystem::shared() {
  Q_ASSERT(g_shared);
  return *g_shared;
}

void WindowSystem::setShared(WindowSystem* windowSystem) { g_shared = windowSystem; }
bool WindowSystem::hasShared() { return g_shared != nullptr; }

bool WindowSystem::isOwnWindow(WindowId window) {
  const std::optional<qint64> pid = windowPid(window);
  return pid && *pid == ownPid();
}
