// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/StatusBar/ViewModes.h"

#include <QPointer>
#include <QSizeF>
#include <QWidget>
#include <algorithm>

#include "Base/Dispatch.h"
#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Items/DockPosition.h"
#include "Ui/Kit/ScreenGeometry.h"
#include "Ui/Kit/ScreenProvider.h"
#include "Ui/StatusBar/WindowPositionManager.h"

ViewModes::ViewModes(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services)) {}

UserDefaults& ViewModes::settings() const { return UserDefaults::standard(); }

void ViewModes::restoreSnapshotFlags() {
  UserDefaults& s = settings();
  Settings::useCardBasedLayout.set(Settings::preStudioUseCardBasedLayout.get(s), s);
  Settings::useMinimalListStyle.set(Settings::preStudioUseMinimalListStyle.get(s), s);
}

void ViewModes::dropSnapshot() {
  UserDefaults& s = settings();
  Settings::preStudioDockPosition.reset(s);
  Settings::preStudioUseCardBasedLayout.reset(s);
  Settings::preStudioUseMinimalListStyle.reset(s);
  Settings::preStudioSettingsSaved.reset(s);
}

void ViewModes::hideCollectionWindow() {
  if (m_services.collectionWindow)
    if (QWidget* window = m_services.collectionWindow(); window && window->isVisible())
      window->hide();
}

void ViewModes::putWindowsAway() {
  hideCollectionWindow();
  if (m_services.historyWindow)
    if (QWidget* window = m_services.historyWindow(); window && window->isVisible())
      window->hide();
}

void ViewModes::reshowLater() {
  QPointer<ViewModes> weak(this);
  Dispatch::mainAsync(this, [weak] {
    if (!weak) return;
    // The history window is shown for the new settings as it is, never hidden first: a changed
    // dock position has shown it a moment ago (the window follows that setting), and a window
    // unmapped while the window manager is still mapping it, then mapped again, can stay
    // unmapped for good (openbox) while the toolkit counts it as shown.
    weak->hideCollectionWindow();
    if (weak->m_services.historyWindow && weak->m_services.historyWindow() &&
        weak->m_services.showHistoryWindow)
      weak->m_services.showHistoryWindow();
  });
}

void ViewModes::switchToListView() {
  UserDefaults& s = settings();
  Settings::activeViewMode.set(QStringLiteral("list"), s);
  Settings::detailPanelExpanded.set(false, s);
  if (Settings::preStudioSettingsSaved.get(s)) {
    Settings::copyHistoryDockPosition.set(Settings::preStudioDockPosition.get(s), s);
    restoreSnapshotFlags();
    dropSnapshot();
  } else {
    Settings::copyHistoryDockPosition.set(QStringLiteral("right"), s);
  }
  reshowLater();
}

void ViewModes::switchToStudioView() {
  UserDefaults& s = settings();
  if (Settings::activeViewMode.get(s) != QLatin1String("studio")) {
    // Kept as the position reads, so that the way back writes one the setting takes (an older
    // spelling such as "detached" comes back as "none").
    Settings::preStudioDockPosition.set(
        DockPosition(Settings::copyHistoryDockPosition.getUnchecked(s)).rawValue(), s);
    Settings::preStudioUseCardBasedLayout.set(s.boolForKey(Settings::useCardBasedLayout.key()), s);
    Settings::preStudioUseMinimalListStyle.set(s.boolForKey(Settings::useMinimalListStyle.key()),
                                               s);
    Settings::preStudioSettingsSaved.set(true, s);
  }
  Settings::activeViewMode.set(QStringLiteral("studio"), s);
  Settings::copyHistoryDockPosition.set(QStringLiteral("none"), s);
  Settings::detailPanelExpanded.set(true, s);
  Settings::useCardBasedLayout.set(false, s);
  Settings::useMinimalListStyle.set(true, s);
  reshowLater();
}

void ViewModes::openCollectionView() {
  UserDefaults& s = settings();
  Settings::activeViewMode.set(QStringLiteral("collections"), s);
  if (Settings::preStudioSettingsSaved.get(s)) {
    restoreSnapshotFlags();
    dropSnapshot();
  }
  QPointer<ViewModes> weak(this);
  Dispatch::mainAsync(this, [weak] {
    if (!weak) return;
    weak->putWindowsAway();
    NotificationCenter::defaultCenter().post(QStringLiteral("com.brellow.Zelkora.openOmniscientView"));
  });
}

QSizeF ViewModes::defaultPopoverSize() {
  const QList<ScreenProvider::Screen> screens = ScreenProvider::shared().screens();
  if (screens.isEmpty()) return {350, 500};
  return {350, std::max(screens.first().visibleFrame.height() * 0.75, 300.0)};
}

void ViewModes::resetSizeAndPosition() {
  bool fullReset = false;
  bool repaired = false;
  QWidget* window = m_services.historyWindow ? m_services.historyWindow() : nullptr;
  if (!window && m_services.makeHistoryWindow) {
    window = m_services.makeHistoryWindow();
    if (window) repaired = true;
  }
  if (!window) {
    fullReset = true;
  } else {
    if (window->windowOpacity() < 0.1) {
      window->setWindowOpacity(1.0);
      repaired = true;
    }
    const QList<ScreenProvider::Screen> screens = ScreenProvider::shared().screens();
    if (!screens.isEmpty()) {
      const double primaryHeight = screens.first().frame.height();
      const QRectF visible = screens.first().visibleFrame;
      const QRectF frame = ScreenGeometry::fromQt(QRectF(window->geometry()), primaryHeight);
      if (!frame.intersects(visible)) {
        fullReset = true;
      } else if (!visible.contains(frame)) {
        QRectF clamped = frame;
        clamped.moveLeft(std::max(visible.left(), std::min(frame.left(), visible.right() - frame.width())));
        clamped.moveTop(std::max(visible.top(), std::min(frame.top(), visible.bottom() - frame.height())));
        if (clamped != frame) {
          window->setGeometry(ScreenGeometry::toQt(clamped, primaryHeight).toAlignedRect());
          repaired = true;
        }
      }
    }
    if (window->width() <= 0 || window->height() <= 0) fullReset = true;
    if (!window->isVisible()) repaired = true;
  }
  if (fullReset) {
    const QSizeF size = defaultPopoverSize();
    UserDefaults& s = settings();
    Settings::statusBarMenuWidth.reset(s);
    Settings::popoverHeight.reset(s);
    Settings::statusBarMenuWidth.set(size.width(), s);
    Settings::popoverHeight.set(size.height(), s);
    WindowPositionManager::shared().resetAllPositionData();
    repaired = true;
  }
  // After a repair the window is shown once, directly: a toggle request on top of the show
  // would hide it again.
  if (repaired && m_services.showHistoryWindow &&
      (m_services.historyWindow && m_services.historyWindow()))
    m_services.showHistoryWindow();
  if (m_services.playCopyAnimation) m_services.playCopyAnimation();
}
