// SPDX-License-Identifier: GPL-3.0-or-later
#include "Capture/AppTrackingService.h"

#include <QStringList>

#include "Diagnostics/DebugConfig.h"
#include "Diagnostics/DebugLog.h"
#include "Platform/AppDirectory.h"
#include "Platform/WindowSystem.h"

namespace {

// Remembers the application that was in front before this program, so that a paste can go back to
// it. Windows reported by WindowSystem are turned into RunningApplication values, matched with
// desktop entries where possible, and filtered before one is stored. updateFrontmostApp follows
// the active window, while captureActiveWindowOwner searches the stacking order for a panel or
// tray application. The stored value is guarded by m_lock and checked again at each read, because
// its process or window can go away at any time.
AppTrackingService* g_shared = nullptr;

void logDebug(const QString& message) {
  DebugLog::debug(DebugConfig::LogType::general,
                  [&] { return QStringLiteral("[AppTrackingService] ") + message; });
}

}  // namespace

// The desktop's own programs: shells and panels, launchers, screen lockers, authentication
// agents, portal dialogs, notification daemons and desktop windows. Pasting into one of them makes
// no sense, so none of them becomes the application to paste into. Window classes differ in case
// from desktop to desktop ("Gnome-shell", "plasmashell"), so the names are compared without case.
const QStringList& AppTrackingService::systemBundleIdentifiers() {
  static const QStringList identifiers = {
      // GNOME, Cinnamon, Budgie
      "org.gnome.Shell", "gnome-shell", "cinnamon", "budgie-panel", "budgie-wm",
      // KDE Plasma
      "org.kde.plasmashell", "plasmashell", "systemsettings", "org.kde.systemsettings",
      "org.kde.krunner", "krunner", "kscreenlocker_greet", "org.kde.kscreenlocker_greet",
      // Screen lockers
      "gnome-screensaver", "xfce4-screensaver", "mate-screensaver", "cinnamon-screensaver",
      "light-locker", "xscreensaver", "i3lock", "swaylock",
      // Authentication agents
      "polkit-gnome-authentication-agent-1", "org.kde.polkit-kde-authentication-agent-1",
      "polkit-kde-authentication-agent-1", "polkit-mate-authentication-agent-1", "lxpolkit",
      "lxqt-policykit-agent", "xfce-polkit",
      // Portal dialogs
      "xdg-desktop-portal", "xdg-desktop-portal-gnome", "xdg-desktop-portal-gtk",
      "xdg-desktop-portal-kde", "org.freedesktop.impl.portal.desktop.kde",
      // Panels, docks and desktop windows
      "xfce4-panel", "xfdesktop", "mate-panel", "lxpanel", "lxqt-panel", "pcmanfm-desktop",
      "plank", "tint2", "waybar", "polybar",
      // Notification daemons
      "xfce4-notifyd", "mate-notification-daemon", "dunst", "mako"};
  return identifiers;
}

// Without an identifier the answer is false, so a caller that needs a known application has to
// test for that itself, as isTrackable does.
bool AppTrackingService::isSystemApplication(const std::optional<QString>& bundleIdentifier) {
  return bundleIdentifier &&
         systemBundleIdentifiers().contains(*bundleIdentifier, Qt::CaseInsensitive);
}

// Both references are kept, so the window system and the directory must outlive the service. The
// application in front at this moment is recorded at once.
AppTrackingService::AppTrackingService(WindowSystem& windowSystem,
                                       const AppDirectory& applications,
                                       QString ownBundleIdentifier)
    : m_windowSystem(windowSystem),
      m_applications(applications),
      m_ownBundleIdentifier(std::move(ownBundleIdentifier)) {
  updateFrontmostApp();
}

AppTrackingService::~AppTrackingService() {
  // Only the registered instance clears the pointer; destroying another one leaves the shared
  // service in place.
  if (g_shared == this) g_shared = nullptr;
}

AppTrackingService* AppTrackingService::shared() { return g_shared; }
void AppTrackingService::setShared(AppTrackingService* service) { g_shared = service; }

// A live process or an open window is enough. An application with pid 0 can therefore still be
// usable through its window. Called with m_lock held, so it must not take that lock itself.
bool AppTrackingService::isUsable(const RunningApplication& app) const {
  const bool running = (app.pid > 0 && m_windowSystem.isProcessAlive(app.pid)) ||
                       (app.window && m_windowSystem.isWindowOpen(app.window));
  return running && app.activationPolicy != RunningApplication::ActivationPolicy::prohibited;
}

// Stricter than isUsable: this decides what is picked up automatically, while
// setPreviouslyActiveApp also accepts a desktop program or an application without an identifier
// from its caller.
bool AppTrackingService::isTrackable(const RunningApplication& app) const {
  return app.bundleIdentifier && !isSystemApplication(app.bundleIdentifier) &&
         isUsable(app);
}

// A stale application is only hidden here, since the read lock does not allow clearing it; the
// next setPreviouslyActiveApp does that.
std::optional<RunningApplication> AppTrackingService::previouslyActiveApp() const {
  QReadLocker locker(&m_lock);
  if (m_previouslyActiveApp && isUsable(*m_previouslyActiveApp)) return m_previouslyActiveApp;
  return std::nullopt;
}

void AppTrackingService::setPreviouslyActiveApp(const std::optional<RunningApplication>& app) {
  QWriteLocker locker(&m_lock);
  // Done before the new value is looked at, so a stale application is dropped even when the new
  // one is refused. A still usable one survives a refused value.
  if (m_previouslyActiveApp && !isUsable(*m_previouslyActiveApp)) {
    logDebug(QStringLiteral("Clearing invalid previously active app"));
    m_previouslyActiveApp.reset();
  }
  if (!app) {
    logDebug(QStringLiteral("Clearing previously active app"));
    m_previouslyActiveApp.reset();
    return;
  }
  if (isUsable(*app)) {
    m_previouslyActiveApp = app;
    return;
  }
  logDebug(QStringLiteral("⚠️ Attempted to set invalid app, ignoring"));
}

void AppTrackingService::updateFrontmostApp() {
  const std::optional<RunningApplication> app = frontmostApplication();
  if (!app) return;
  // When this program comes to the front, the application before it has to stay remembered as the
  // paste target.
  if (app->bundleIdentifier == m_ownBundleIdentifier) return;
  if (isTrackable(*app)) setPreviouslyActiveApp(app);
}

std::optional<QString> AppTrackingService::previousAppName() const {
  const std::optional<RunningApplication> app = previouslyActiveApp();
  return app ? app->localizedName : std::nullopt;
}

// The frontmost window that passes the filters decides. It is stored and returned only if it
// belongs to a trackable accessory application.
std::optional<RunningApplication> AppTrackingService::captureActiveWindowOwner() {
  const qint64 own = m_windowSystem.ownPid();
  // The list runs from bottom to top, hence the reverse walk below.
  QList<WindowSystem::WindowId> windows = m_windowSystem.clientListStacking();
  // Front to back.
  for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
    const WindowSystem::WindowId window = *it;
    const std::optional<qint64> pid = m_windowSystem.windowPid(window);
    // Without a pid the owner cannot be told from this program, so such a window is passed over.
    if (!pid || *pid == own) continue;
    if (m_windowSystem.windowState(window).hidden) continue;  // not on screen
    // Layer 0: not a dock, desktop or notification, and not kept above the others.
    const QList<WindowSystem::WindowType> types = m_windowSystem.windowTypes(window);
    const WindowSystem::WindowType type = types.first();
    if (type == WindowSystem::WindowType::dock || type == WindowSystem::WindowType::desktop ||
        type == WindowSystem::WindowType::notification || m_windowSystem.windowState(window).above)
      continue;
    const std::optional<RunningApplication> app = applicationForWindow(window);
    if (!app || !m_windowSystem.isProcessAlive(app->pid)) continue;
    if (app->activationPolicy == RunningApplication::ActivationPolicy::accessory &&
        isTrackable(*app)) {
      logDebug(QStringLiteral("Captured a panel or tray application from the window list: pid=") +
               QString::number(app->pid));
      setPreviouslyActiveApp(app);
      return app;
    }
    // A regular application in front ends the search: an accessory window further back is covered
    // by it and is not the one in use.
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<RunningApplication> AppTrackingService::frontmostApplication() const {
  const std::optional<WindowSystem::WindowId> window = m_windowSystem.activeWindow();
  if (!window) return std::nullopt;
  return applicationForWindow(*window);
}

// Builds the description from whatever the window offers, a pid, a class or both; with neither
// there is nothing to identify and the result is absent.
std::optional<RunningApplication> AppTrackingService::applicationForWindow(quint32 window) const {
  const std::optional<qint64> pid = m_windowSystem.windowPid(window);
  const auto windowClass = m_windowSystem.windowClass(window);
  if (!pid && !windowClass) return std::nullopt;
  RunningApplication app;
  app.pid = pid.value_or(0);
  // The window is kept only for those outside the stacking; for others, isUsable has the pid alone
  // to go by.
  if (m_windowSystem.isOutsideStacking(window)) app.window = window;
  // With a pid the process decides. Without one, the application counts as ended unless its window
  // was kept above and is still open.
  app.isTerminated =
      pid ? !m_windowSystem.isProcessAlive(*pid) : !app.window || !m_windowSystem.isWindowOpen(window);
  // Settled by pid before any class lookup, so updateFrontmostApp recognizes this program's own
  // windows whatever class they carry.
  if (pid && *pid == m_windowSystem.ownPid()) {
    app.bundleIdentifier = m_ownBundleIdentifier;
    app.localizedName = QStringLiteral("Zelkora");
  } else if (windowClass) {
    const QString& className = windowClass->second;
    const QString& instance = windowClass->first;
    std::optional<AppDirectory::Application> entry;
    // The window class match goes first, then the class as an id, then the instance, and last the
    // class in lower case: a class "Gimp" that matched nothing so far is tried as "gimp".
    if (!className.isEmpty()) entry = m_applications.findByWindowClass(className);
    if (!entry && !className.isEmpty()) entry = m_applications.findById(className);
    if (!entry && !instance.isEmpty()) entry = m_applications.findById(instance);
    if (!entry && !className.isEmpty()) entry = m_applications.findById(className.toLower());
    if (entry) {
      app.bundleIdentifier = entry->id;
      app.localizedName = entry->localizedName.isEmpty() ? entry->name : entry->localizedName;
    } else if (!className.isEmpty()) {
      // With no desktop entry the class itself serves as identifier, which lets
      // isSystemApplication recognize a shell by its class. With an empty class the identifier
      // stays absent and the application is not trackable.
      app.bundleIdentifier = className;
      app.localizedName = className;
    }
  }
  // Either sign is enough: a normal window that skips the taskbar is an accessory, and so is a
  // dock that does not. If no type is listed, the taskbar state alone decides.
  bool accessory = m_windowSystem.windowState(window).skipTaskbar;
  for (WindowSystem::WindowType type : m_windowSystem.windowTypes(window)) {
    if (type != WindowSystem::WindowType::normal && type != WindowSystem::WindowType::dialog)
      accessory = true;
    break;  // the most specific type decides
  }
  app.activationPolicy = accessory ? RunningApplication::ActivationPolicy::accessory
                                   : RunningApplication::ActivationPolicy::regular;
  return app;
}
