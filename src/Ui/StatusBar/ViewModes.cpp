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
    // The flags as the store answers them (its registered defaults, else off), not the table's
    // defaults: a store without the launch's defaults must come back without the card layout.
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
