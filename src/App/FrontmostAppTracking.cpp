// SPDX-License-Identifier: GPL-3.0-or-later
#include "App/FrontmostAppTracking.h"

#include "Capture/AppTrackingService.h"
#include "Diagnostics/DebugLog.h"
#include "Platform/WindowSystem.h"

using LogType = DebugConfig::LogType;
namespace Log = DebugLog;

// Keeps one remembered application and one flag, fed by the seed at setup, the window system's
// activation callback and a look at the window list. An application that passes its source's tests
// goes through adopt(), which writes the memory, the flag and the tracker's copy together.
// resolvePreviouslyActiveApp() reads the memory back and checks first that the application can
// still be used.
FrontmostAppTracking::FrontmostAppTracking(WindowSystem& windows, AppTrackingService& tracker,
                                           QObject* parent)
    : QObject(parent), m_windows(windows), m_tracker(tracker) {}

bool FrontmostAppTracking::isThisProgram(const RunningApplication& app) const {
  return app.pid == m_windows.ownPid();
}

void FrontmostAppTracking::adopt(const RunningApplication& app) {
  m_unseenInFront = false;
  m_previouslyActiveApp = app;
  m_tracker.setPreviouslyActiveApp(app);
}

bool FrontmostAppTracking::setupAppTracking() {
  // Seeded first, so the application in front at launch is remembered even if this program is the
  // next to come forward.
  initializePreviouslyActiveApp();
  return m_windows.watchActiveWindow(this, [this] { handleAppActivation(); });
}

// Only the application of the active window is active on X11, so when that is this program no
// other application qualifies.
void FrontmostAppTracking::initializePreviouslyActiveApp() {
  const std::optional<RunningApplication> front = m_tracker.frontmostApplication();
  if (front && !isThisProgram(*front) &&
      !AppTrackingService::isSystemApplication(front->bundleIdentifier)) {
    adopt(*front);
    return;
  }
  // Only a missing answer from the tracker can count as unseen; this program or a system
  // application in front leaves the flag false.
  m_unseenInFront = !front && m_windows.activeWindowMayBeUnseen();
  Log::debug(LogType::appDelegate, "[AppDelegate] 🎯 ⚠️ No suitable previous app found");
}

void FrontmostAppTracking::handleAppActivation() {
  const std::optional<RunningApplication> app = m_tracker.frontmostApplication();
  // Has to come before the test for a missing application below, which would return and leave the
  // old paste target in place.
  if (!app && m_windows.activeWindowMayBeUnseen()) {
    // A window we cannot see came to the front (a Wayland program's on GNOME): a paste must not
    // go back into the application before it.
    if (m_previouslyActiveApp)
      Log::debug(LogType::appDelegate,
                 "[AppDelegate] 🎯 The window in front is unknown; no previous app");
    m_previouslyActiveApp.reset();
    m_tracker.setPreviouslyActiveApp(std::nullopt);
    m_unseenInFront = true;
    return;
  }
  // Our own activation keeps the memory: with pid 500 in front and then our window, 500 stays the
  // application to paste into.
  if (!app || isThisProgram(*app)) return;
  const bool recorded =
      app->bundleIdentifier && !AppTrackingService::isSystemApplication(app->bundleIdentifier) &&
      app->activationPolicy != RunningApplication::ActivationPolicy::prohibited;
  if (!recorded) {
    Log::debug(LogType::appDelegate, [&] {
      return QStringLiteral("[AppDelegate] 🎯 Ignoring a system app or one without an id: pid=") +
             QString::number(app->pid);
    });
    return;
  }
  // Read before adopt() overwrites the remembered application.
  const QString previous = m_previouslyActiveApp
                               ? QStringLiteral("pid=") + QString::number(m_previouslyActiveApp->pid)
                               : QStringLiteral("None");
  adopt(*app);
  Log::debug(LogType::appDelegate, [&] {
    return QStringLiteral("[AppDelegate] 🎯 App switched: ") + previous +
           QStringLiteral(" → pid=") + QString::number(app->pid);
  });
}

void FrontmostAppTracking::captureActiveWindowOwner() {
  if (const std::optional<RunningApplication> app = m_tracker.captureActiveWindowOwner())
    adopt(*app);
}

std::optional<RunningApplication> FrontmostAppTracking::resolvePreviouslyActiveApp() {
  if (!m_previouslyActiveApp) return std::nullopt;
  if (m_tracker.isUsable(*m_previouslyActiveApp)) return m_previouslyActiveApp;
  // Once the stale entry is dropped, a front that is missing or ours leaves the memory empty, so
  // later calls return nothing until another application is adopted.
  m_previouslyActiveApp.reset();
  const std::optional<RunningApplication> front = m_tracker.frontmostApplication();
  if (!front || isThisProgram(*front)) return std::nullopt;
  m_previouslyActiveApp = front;
  return front;
}
