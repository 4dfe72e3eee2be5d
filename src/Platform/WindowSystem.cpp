// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/WindowSystem.h"

#include <algorithm>

bool WindowSystem::isOwnWindow(WindowId window) {
  const std::optional<qint64> pid = windowPid(window);
  return pid && *pid == ownPid();
}

bool WindowSystem::activateWindow(WindowId) { return false; }

bool WindowSystem::setWindowLevel(WindowId, WindowLevel, bool) { return false; }
bool WindowSystem::watchActiveWindow(QObject*, std::function<void()>) { return false; }
QList<WindowSystem::PanelStrut> WindowSystem::panelStruts() { return {}; }
QSize WindowSystem::rootSize() { return {}; }
QList<QRect> WindowSystem::panelsWithoutStruts() { return {}; }

QRect WindowSystem::withoutStruts(const QRect& screen, const QSize& root,
                                  const QList<PanelStrut>& struts) {
  if (screen.isEmpty() || root.isEmpty()) return screen;
  // Edges as half-open ranges: [left, right) and [top, bottom).
  int left = screen.left(), right = screen.left() + screen.width();
  int top = screen.top(), bottom = screen.top() + screen.height();
  // Whether the closed stretch [start, end] of an edge meets [from, to).
  const auto meets = [](int start, int end, int from, int to) {
    return end >= start && start < to && end >= from;
  };
  for (const PanelStrut& s : struts) {
    if (s.left > screen.left() &&
        meets(s.leftStartY, s.leftEndY, screen.top(), screen.top() + screen.height()))
      left = std::max(left, s.left);
    if (s.right > 0 && root.width() - s.right < screen.left() + screen.width() &&
        meets(s.rightStartY, s.rightEndY, screen.top(), screen.top() + screen.height()))
      right = std::min(right, root.width() - s.right);
    if (s.top > screen.top() &&
        meets(s.topStartX, s.topEndX, screen.left(), screen.left() + screen.width()))
      top = std::max(top, s.top);
    if (s.bottom > 0 && root.height() - s.bottom < screen.top() + screen.height() &&
        meets(s.bottomStartX, s.bottomEndX, screen.left(), screen.left() + screen.width()))
      bottom = std::min(bottom, root.height() - s.bottom);
  }
  if (right <= left || bottom <= top) return screen;
  return QRect(left, top, right - left, bottom - top);
}

QRect WindowSystem::withoutPanels(const QRect& screen, const QList<QRect>& panels) {
  if (screen.isEmpty()) return screen;
  // Edges as half-open ranges: [left, right) and [top, bottom).
  const int screenLeft = screen.left(), screenRight = screen.left() + screen.width();
  const int screenTop = screen.top(), screenBottom = screen.top() + screen.height();
  int left = screenLeft, right = screenRight, top = screenTop, bottom = screenBottom;
  for (const QRect& panel : panels) {
    const QRect part = panel.intersected(screen);
    if (part.isEmpty()) continue;
    const int partLeft = part.left(), partRight = part.left() + part.width();
    const int partTop = part.top(), partBottom = part.top() + part.height();
    if (part.width() >= part.height()) {
      // Along the top or the bottom edge: the room from that edge to the panel's far side.
      const int fromTop = partBottom - screenTop, fromBottom = screenBottom - partTop;
      if (fromTop <= fromBottom) {
        if (fromTop * 2 <= screen.height()) top = std::max(top, partBottom);
      } else if (fromBottom * 2 <= screen.height()) {
        bottom = std::min(bottom, partTop);
      }
    } else {
      const int fromLeft = partRight - screenLeft, fromRight = screenRight - partLeft;
      if (fromLeft <= fromRight) {
        if (fromLeft * 2 <= screen.width()) left = std::max(left, partRight);
      } else if (fromRight * 2 <= screen.width()) {
        right = std::min(right, partLeft);
      }
    }
  }
  if (right <= left || bottom <= top) return screen;
  return QRect(left, top, right - left, bottom - top);
}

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

std::optional<QRect> WindowSystem::windowFrame(WindowId) { return std::nullopt; }

bool WindowSystem::activeApplicationCoversScreen(const QRect& screen) {
  const std::optional<WindowId> active = activeWindow();
  if (!active || screen.isEmpty()) return false;
  QList<WindowId> windows{*active};
  if (const std::optional<qint64> pid = windowPid(*active))
    for (WindowId window : clientListStacking())
      if (window != *active && windowPid(window) == pid) windows.append(window);
  for (WindowId window : windows) {
    const WindowState state = windowState(window);
    if (state.hidden) continue;
    const std::optional<QRect> frame = windowFrame(window);
    if (!frame || !frame->intersects(screen)) continue;
    if (state.fullscreen) return true;
    if (frame->width() >= screen.width() && frame->height() >= screen.height()) return true;
  }
  return false;
}
