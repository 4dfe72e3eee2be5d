// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QReadWriteLock>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "Capture/RunningApplication.h"

class AppDirectory;
class WindowSystem;

// Remembers the application the user worked in before our own windows came forward, so a later
// paste can go back into it, and finds the application of the active window.
//
// The application of a window: its _NET_WM_PID; its bundle identifier is the id of its
// application in the directory (found by window class, or by an id equal to the WM_CLASS class or
// instance), else the WM_CLASS class string; its name is the application's name, else the class
// string. "Accessory" = the
// window has _NET_WM_STATE_SKIP_TASKBAR or a type other than NORMAL or DIALOG.
class AppTrackingService {
 public:
  // The desktop's own programs, which are never tracked.
  static const QStringList& systemBundleIdentifiers();
  // Whether `bundleIdentifier` names one of them (compared without case).
  static bool isSystemApplication(const std::optional<QString>& bundleIdentifier);

  // Neither `windowSystem` nor `applications` is owned.
  AppTrackingService(WindowSystem& windowSystem, const AppDirectory& applications,
                     QString ownBundleIdentifier = QStringLiteral("com.brellow.Zelkora"));
  ~AppTrackingService();

  // The process-wide instance (not owned; set at start-up).
  static AppTrackingService* shared();
  static void setShared(AppTrackingService* service);

  // The stored application while it is usable (running, regular or accessory).
  std::optional<RunningApplication> previouslyActiveApp() const;
  void setPreviouslyActiveApp(const std::optional<RunningApplication>& app);
  // Offers the frontmost application (unless it is this program) when it is trackable.
  void updateFrontmostApp();
  std::optional<QString> previousAppName() const;
  // The accessory application whose window is the front normal-layer window, recorded and
  // returned; nothing when the front such window belongs to a regular application.
  std::optional<RunningApplication> captureActiveWindowOwner();

  // The application of the active window.
  std::optional<RunningApplication> frontmostApplication() const;
  // The application a window belongs to.
  std::optional<RunningApplication> applicationForWindow(quint32 window) const;

  bool isUsable(const RunningApplication& app) const;
  bool isTrackable(const RunningApplication& app) const;

 private:
  WindowSystem& m_windowSystem;
  const AppDirectory& m_applications;
  QString m_ownBundleIdentifier;
  mutable QReadWriteLock m_lock;
  std::optional<RunningApplication> m_previouslyActiveApp;
};
