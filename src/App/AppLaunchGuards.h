// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "App/AppDelegate.h"

class QApplication;
class StoreInstanceLock;

// The launch's first steps, before the program has its parts: the action command, the display,
// the store's lock, the signals that end the program and another running instance.
namespace AppLaunchGuards {

// `zelkora --action NAME` among the arguments: runs the action in the running program and
// returns the exit status; nothing when the program should start (no action asked, or the open
// action with no program running).
std::optional<int> runActionCommand(int argc, char** argv);

// The X display the program runs on. False (told on standard error) without one.
bool chooseDisplay();

// The program's name, version and icon, and no quit at the last window closed: a tray program
// ends only by a quit.
void nameProgram();

// SIGINT and SIGTERM end the program through the event loop of `app`.
void quitOnSignals(QApplication& app);

// The modifiers held as the user starts the program: Alt asks for Safe Mode, Super for a reset
// of the history window's place. A start for `--action open` (a desktop shortcut's, with its
// keys still down) asks for neither.
AppDelegate::LaunchState launchState();

// A running instance of this user: the same version shows its history window and this start
// ends; another version gives way to this one. Returns the exit status when this start ends.
std::optional<int> settleRunningInstance();

// Why this start ends, where the user sees it: on standard error, and as a desktop
// notification for a start from the menu or at login, which has no terminal. The notification
// is sent before the process ends. The message goes out as one line of at most 200 characters,
// control and bidirectional characters in it replaced.
void reportOnTheWayOut(const QString& title, const QString& message);
// The same for a start that cannot go on.
void reportStartFailure(const QString& message);

// One instance per store, and the stored history read ahead while the launch goes on.
class StoreLock {
 public:
  // The stored history is read from here on, on threads of its own, while the launch goes on,
  // when the store's instance lock can be had at once: no other process writes the store then.
  // The history made by the launch takes what was read when the store it opens is that file.
  // Otherwise another instance holds the lock: it is dealt with before hold(), and the history
  // is read once the lock is held.
  StoreLock();
  // A start that ends early (another instance takes over, no X clipboard) stops that read
  // before the program's statics go.
  ~StoreLock();
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

  // The lock, taken now if it was not at once; false (told to the user) when another instance
  // holds it: a second one would record every copy a second time.
  bool hold();
  const QString& storePath() const { return m_storePath; }

 private:
  QString m_storePath;
  std::unique_ptr<StoreInstanceLock> m_lock;
};

}  // namespace AppLaunchGuards
