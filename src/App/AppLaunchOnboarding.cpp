// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <cstdio>

#include "App/AppLaunch.h"
#include "Base/Dispatch.h"
#include "Base/NotificationCenter.h"
#include "Diagnostics/DebugLog.h"
#include "Items/AppNotifications.h"
#include "Ui/About/WhatsNewWindow.h"
#include "Ui/Kit/WindowFront.h"
#include "Ui/Welcome/WelcomeFlow.h"
#include "Ui/Welcome/WelcomeWindow.h"

// Gives the services their callbacks for the welcome window and the What's New window. The lambdas
// look at welcomeWindow, whatsNewWindow and openSyncSettings when they run, so setUpSettingsWindow
// may set openSyncSettings later. The callbacks have to be in place before makeDelegate, which
// moves the services into the delegate. Windows still there at the end are deleted in tearDown.
void AppLaunch::setUpOnboarding() {
  services.showWelcomeWindow = [this](bool fromHelpCenter) {
    DebugLog::console(
        QString::asprintf("[welcome][AppDelegate] showWelcomeScreen called (fromHelpCenter: %s)",
                          fromHelpCenter ? "true" : "false"));
    WelcomeFlow::shared().showWelcomeScreen(fromHelpCenter);
    // One window serves repeated calls: it is built only while the pointer is null, and otherwise
    // the same one is presented again after the flow above was told of the call.
    if (!welcomeWindow)
      welcomeWindow = new WelcomeWindow(WelcomeFlow::shared(), [this] {
        // The welcome is closed at once; the history comes a moment later.
        Dispatch::mainAsyncAfter(300, delegate, [] {
          NotificationCenter::defaultCenter().post(AppNotifications::showStatusBarPopover());
        });
      }, [this] {
        if (openSyncSettings) openSyncSettings();
      });
    welcomeWindow->present();
  };
  services.closeWelcomeWindow = [this] {
    QWidget* window = welcomeWindow.data();
    // Without a kept pointer, the window is looked for by its object name among the top-level
    // widgets.
    if (!window)
      for (QWidget* candidate : QApplication::topLevelWidgets())
        if (candidate->objectName() == WelcomeWindow::kIdentifier) {
          window = candidate;
          break;
        }
    if (window) {
      window->close();
      // Deletion waits for the event loop, so a call that comes from one of the window's own
      // handlers does not destroy it under that handler.
      window->deleteLater();
    } else {
      DebugLog::console(QStringLiteral("[AppDelegate] No welcome window to close"));
    }
    welcomeWindow.clear();
  };
  services.showWhatsNewWindow = [this] {
    // A window still open (also one the user minimized) comes forward as it was left.
    if (whatsNewWindow && whatsNewWindow->isVisible()) {
      WindowFront::bringForward(*whatsNewWindow);
      return;
    }
    // Reached with a window only when it is hidden; that one is dropped and a fresh one takes its
    // place.
    if (whatsNewWindow) whatsNewWindow->deleteLater();
    whatsNewWindow = new WhatsNewWindow;
    whatsNewWindow->setAttribute(Qt::WA_DeleteOnClose);
    whatsNewWindow->present();
  };
}
