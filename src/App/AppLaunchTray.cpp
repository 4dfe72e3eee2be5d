// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDBusConnection>

#include "App/AppLaunch.h"
#include "App/HistoryWindowController.h"
#include "App/StatusItem.h"
#include "Platform/Linux/DBus/TrayHostWatcher.h"
#include "Ui/Collection/CollectionWindowController.h"
#include "Ui/StatusBar/ViewModes.h"

// Creates the watcher for tray hosts and the factory for the tray icon, and further down the
// switch between the view modes that the tray menu drives. setUpTray comes before makeDelegate,
// which takes the services, and before setUpPrompts, which connects to trayHosts. setUpViewModes
// comes after makeDelegate, because its lambdas copy the delegate pointer when they are made. The
// menu entries therefore read viewModes only when chosen.
void AppLaunch::setUpTray() {
  trayHosts = std::make_unique<TrayHostWatcher>(QDBusConnection::sessionBus());
  services.makeStatusItem = [this, startScreenCapture = startScreenCapture](
                                StatusItem::Actions actions, QString* error) {
    // Qt is asked about the tray only once a host is there (it keeps its first answer on the
    // StatusNotifier host for good).
    if (!trayHosts->isHostPresent()) {
      *error = QStringLiteral("no system tray host is running");
      // A null item with the reason in error is no end of the launch: setUpPrompts connects the
      // watcher to the delegate's trayHostChanged, which gets another chance when a host comes.
      return std::unique_ptr<StatusItem>();
    }
    // startScreenCapture was copied when setUpTray ran, so it must have been set by then; a later
    // change does not reach the menu.
    actions.showScreenTextCapture = startScreenCapture;
    actions.switchToListView = [this] {
      if (viewModes) viewModes->switchToListView();
    };
    actions.switchToStudioView = [this] {
      if (viewModes) viewModes->switchToStudioView();
    };
    actions.openCollectionView = [this] {
      if (viewModes) viewModes->openCollectionView();
    };
    return makeTrayStatusItem(std::move(actions), error);
  };
}

void AppLaunch::setUpViewModes() {
  ViewModes::Services viewModeServices;
  // The controller is asked for on each call and may be null; null is passed on as "no window".
  viewModeServices.historyWindow = [delegate = delegate]() -> QWidget* {
    HistoryWindowController* window = delegate->historyWindowController();
    return window ? window->window() : nullptr;
  };
  viewModeServices.collectionWindow = [delegate = delegate]() -> QWidget* {
    CollectionWindowController* collection = delegate->collectionWindowController();
    return collection ? collection->window() : nullptr;
  };
  // Goes through ensureHistoryWindow rather than the plain getter used above, for the case where a
  // window is needed and not just looked up.
  viewModeServices.makeHistoryWindow = [delegate = delegate]() -> QWidget* {
    HistoryWindowController* window = delegate->ensureHistoryWindow();
    return window ? window->window() : nullptr;
  };
  viewModeServices.showHistoryWindow = [delegate = delegate] {
    if (HistoryWindowController* window = delegate->historyWindowController())
      window->showWindow();
  };
  viewModeServices.playCopyAnimation = [delegate = delegate] {
    if (StatusItem* item = delegate->statusItem()) item->playClickFeedback();
  };
  viewModeSwitch = std::make_unique<ViewModes>(std::move(viewModeServices));
  // A plain pointer to what viewModeSwitch owns; the tray's entries use it, so it is valid only as
  // long as that object lives.
  viewModes = viewModeSwitch.get();
}
