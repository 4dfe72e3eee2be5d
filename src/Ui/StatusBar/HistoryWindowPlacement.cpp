// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/StatusBar/HistoryWindowPlacement.h"

#include <QList>
#include <algorithm>

#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Ui/StatusBar/WindowPositionManager.h"

using namespace DockGeometry;

std::optional<ScreenProvider::Screen> HistoryWindowPlacement::mainScreen() {
  const QList<Screen> all = ScreenProvider::shared().screens();
  if (all.isEmpty()) return std::nullopt;
  return all.first();
}

std::optional<ScreenProvider::Screen> HistoryWindowPlacement::screenOf(const QRectF& frame) {
  for (const Screen& screen : ScreenProvider::shared().screens())
    if (screen.frame.intersects(frame)) return screen;
  return mainScreen();
}

std::optional<QRectF> HistoryWindowPlacement::keptOnScreen(const QRectF& frame) {
  const std::optional<Screen> screen = screenOf(frame);
  if (!screen) return std::nullopt;
  const QRectF next = DockGeometry::ensureOnScreen(frame, screen->visibleFrame);
  if (next == frame) return std::nullopt;
  return next;
}

std::optional<ScreenProvider::Screen> HistoryWindowPlacement::targetScreen() const {
  if (m_hotCornerTargetScreen) return m_hotCornerTargetScreen;
  if (m_hotEdgeTargetScreen) return m_hotEdgeTargetScreen;
  // A screen that was removed meanwhile is no place for it.
  if (m_openScreen)
    for (const Screen& screen : ScreenProvider::shared().screens())
      if (screen.frame == m_openScreen->frame) return screen;
  return ScreenProvider::shared().pointerScreen();
}

void HistoryWindowPlacement::openOnPointerScreen() {
  m_openScreen = ScreenProvider::shared().pointerScreen();
}

void HistoryWindowPlacement::resetTargetScreens(std::optional<Screen> screen) {
  m_hotEdgeTargetScreen = screen;
  m_hotCornerTargetScreen = screen;
  m_pendingFloatingTargetScreen = screen;
  m_pendingFloatingTargetUses = screen ? std::max(m_pendingFloatingTargetUses, 2) : 0;
}

void HistoryWindowPlacement::forgetEdgeTargets() {
  m_hotEdgeTargetScreen.reset();
  m_hotCornerTargetScreen.reset();
  m_openScreen.reset();
}

void HistoryWindowPlacement::keepScreenForFloating(std::optional<Screen> screen) {
  m_pendingFloatingTargetScreen = screen;
  m_pendingFloatingTargetUses = std::max(m_pendingFloatingTargetUses, 2);
}

void HistoryWindowPlacement::takeTearOff(const QVariantMap& userInfo) {
  const QVariant location = userInfo.value(QStringLiteral("tearOffLocation"));
  if (location.canConvert<QPointF>() && location.isValid()) m_tearOffLocation = location.toPointF();
  const QVariant size = userInfo.value(QStringLiteral("tearOffSize"));
  if (size.canConvert<QSizeF>() && size.isValid()) m_tearOffSize = size.toSizeF();
}

void HistoryWindowPlacement::noteStatusBarMenuChoice(const QString& position,
                                                     const QVariantMap& userInfo) {
  if (position != kFloating) {
    m_pendingFloatingTargetScreen.reset();
    m_pendingFloatingTargetUses = 0;
    return;
  }
  const QVariant button = userInfo.value(kStatusBarButtonFrameKey);
  if (!button.isValid()) return;
  const QRectF rect = button.toRectF();
  m_pendingFloatingTargetScreen.reset();
  for (const Screen& screen : ScreenProvider::shared().screens())
    if (screen.frame.intersects(rect)) {
      m_pendingFloatingTargetScreen = screen;
      break;
    }
  if (!m_pendingFloatingTargetScreen)
    for (const Screen& screen : ScreenProvider::shared().screens())
      if (screen.visibleFrame.intersects(rect)) {
        m_pendingFloatingTargetScreen = screen;
        break;
      }
  m_pendingFloatingTargetUses = 2;
}

HistoryWindowPlacement::Placement HistoryWindowPlacement::place(
    const QString& position, const Screen& target, UserDefaults& s,
    StatusBarFrameProvider* statusBarFrame, double detailPanelExtraSize) {
  const QRectF visible = target.visibleFrame;
  discardOutOfRangeDockSizes(s, visible);

  Placement result;
  QRectF& f = result.frame;
  if (position == kFloating) {
    const std::optional<Screen> preferred =
        m_pendingFloatingTargetUses >= 1 ? m_pendingFloatingTargetScreen : std::nullopt;
    f = WindowPositionManager::shared().getFloatingWindowFrame(statusBarFrame, preferred);
    f = applyTearOff(f, m_tearOffLocation, m_tearOffSize);
    m_tearOffLocation.reset();
    m_tearOffSize.reset();
    if (detailPanelExtraSize > 0) f.setWidth(f.width() + detailPanelExtraSize);
    if (m_pendingFloatingTargetUses >= 1 && --m_pendingFloatingTargetUses == 0)
      m_pendingFloatingTargetScreen.reset();
    // Kept to the visible area of its screen: nothing of it under a panel or off the screen.
    QRectF area = visible;
    for (const Screen& screen : ScreenProvider::shared().screens())
      if (screen.frame.intersects(f)) {
        area = screen.visibleFrame;
        break;
      }
    f = DockGeometry::ensureOnScreen(f, area);
  } else if (position == kPopover) {
    Settings::copyHistoryDockPosition.set(kFloating, s);
    s.synchronize();
    f = WindowPositionManager::shared().getFloatingWindowFrame(statusBarFrame, std::nullopt);
  } else {
    const EdgeFrame edge = edgeFrame(position, target.frame, visible, s, detailPanelExtraSize);
    f = edge.frame;
    result.borderless = edge.borderless;
  }
  return result;
}
