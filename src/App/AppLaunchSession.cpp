// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFileDialog>
#include <cstdio>

#include "App/AppLaunch.h"
#include "App/FrontmostAppTracking.h"
#include "App/InstanceBus.h"
#include "App/LinuxPlatform.h"
#include "Base/NotificationCenter.h"
#include "Capture/AppTrackingService.h"
#include "Diagnostics/DebugLog.h"
#include "History/HistoryErase.h"
#include "Platform/LoginItem.h"
#include "Platform/SessionEvents.h"

// Fills in the services that deal with the session around the program: calls waiting on the bus,
// the save dialog, following the active window, sleep and screen lock, and the start at login. The
// callbacks run later through the delegate and read shared members such as instanceRequests and
// tracking at that time. This has to happen before makeDelegate moves the services away.
void AppLaunch::setUpSession() {
  services.answerPendingRequests = [this] {
    // Null until answerOtherProcesses has run, and it stays null where the program does not serve
    // the bus; then there are no calls to answer.
    if (instanceRequests) instanceRequests->answerEveryPendingCall();
  };
  services.answerQuestionsMeanwhile = [this] {
    if (instanceRequests) instanceRequests->answerPendingCalls();
  };
  services.cleanupStaleLinkPreviews = [](HistoryErase& erase) {
    erase.cleanupStaleLinkPreviewsInBackground();
  };
  services.chooseSaveFile = [](const QString& title, const QString& suggestedName) {
    const QString path = QFileDialog::getSaveFileName(nullptr, title, suggestedName,
                                                      QStringLiteral("JSON (*.json)"));
    // Qt returns an empty path when the user cancels; as nullopt it cannot be mistaken for a file
    // name.
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
  };
  services.setupAppTracking = [this] {
    WindowSystem* windows = desktop.windowSystem();
    // Without both there is nothing to follow. appTracking then stays null, and the paste services
    // of the history window answer that no earlier application is known.
    if (!tracking || !windows) return;
    // The object is kept even if the set-up below fails, so the history window goes on asking it.
    appTracking = std::make_unique<FrontmostAppTracking>(*windows, *tracking);
    if (!appTracking->setupAppTracking())
      std::fprintf(stderr,
                   "zelkora: the active window cannot be followed; pastes go to the window that "
                   "has the keyboard.\n");
  };
  services.setupPrivacyClearObservers = [this] {
    SessionEvents& events = desktop.sessionEvents();
    // The delegate is the context of these connections: Qt drops them when it is destroyed, so no
    // event reaches a delegate that is gone.
    QObject::connect(&events, &SessionEvents::willSleep, delegate,
                     [this] { delegate->handleSystemSleep(); });
    QObject::connect(&events, &SessionEvents::screenLocked, delegate,
                     [this] { delegate->handleScreenLock(); });
    // The views re-measure themselves when the machine wakes.
    QObject::connect(&events, &SessionEvents::didWake, delegate, [] {
      NotificationCenter::defaultCenter().post(QStringLiteral("screensDidWake"));
    });
    DebugLog::debug(DebugConfig::LogType::appDelegate,
                    "[AppDelegate] 🔒 Privacy clear observers set up");
  };
  services.setLoginItemEnabled = [this](bool enabled) {
    QString error;
    QString shown;
    // Two texts come back on failure: error goes to the terminal, shown goes into the notification
    // for the user.
    if (desktop.loginItem().setEnabled(enabled, &error, &shown)) return true;
    std::fprintf(stderr, "zelkora: the start at login could not be %s: %s\n",
                 enabled ? "turned on" : "turned off", qUtf8Printable(error));
    // The settings window shows it beside its switch.
    NotificationCenter::defaultCenter().post(QStringLiteral("startAtLoginFailed"), nullptr,
                                             {{QStringLiteral("error"), shown}});
    // Tells the caller that the setting did not take, so it need not rely on the notification.
    return false;
  };
}
