// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>
#include <functional>

#include "Base/ProcessWideInstance.h"

// Asks the user to prove who they are (their own password) before the history is shown while
// Settings::requireAuthOnOpen is on (the open gate), before a concealed item is revealed or used
// while Settings::requireAuthToRevealPasswords is on (the reveal gate), and before a change that
// would lower the protection of the history. The program's authentication manager implements it and
// installs itself with setShared; while none is installed, both gates stay closed. Main thread.
class AuthenticationManager : public ProcessWideInstance<AuthenticationManager> {
 public:
  using Completion = std::function<void(bool authenticated)>;

  static inline const QString kOpenReason = QString::fromUtf8(
      QT_TRANSLATE_NOOP("AuthenticationManager", "access your clipboard history"));
  static inline const QString kRevealReason = QString::fromUtf8(
      QT_TRANSLATE_NOOP("AuthenticationManager", "reveal concealed clipboard content"));

  virtual ~AuthenticationManager() = default;

  // Shows the prompt with `reason` (what is asked for, as in "... to access your clipboard
  // history") and calls `completion` once on the main thread, possibly before this returns.
  virtual void authenticate(const QString& reason, Completion completion) = 0;

  // Asks for the password to prove that the system can check it, before a gate is turned on
  // (a gate the system cannot open would keep the user out for good). `completion` gets true
  // after the right password; false with the system's reason when it could not check the
  // password at all; false with no reason when the user cancelled.
  using ProofCompletion = std::function<void(bool proven, const QString& reason)>;
  virtual void proveCanAuthenticate(const QString& reason, ProofCompletion completion) {
    authenticate(reason, [completion = std::move(completion)](bool ok) { completion(ok, {}); });
  }

  // Whether the history was unlocked by a successful open-gate prompt since the start or the
  // last lockHistory().
  virtual bool isHistoryUnlocked() const = 0;
  // Asks with `reason` unless the history is unlocked; a success unlocks it.
  virtual void unlockHistory(const QString& reason, Completion completion) = 0;
  // The history needs the password again (the screen locked, the machine sleeps, the setting
  // was turned on).
  virtual void lockHistory() = 0;

  // The open gate: true while Settings::requireAuthOnOpen is off or the installed manager has
  // unlocked the history; false while it is on and no manager is installed.
  static bool historyIsOpen();
  // Calls `completion` with true at once when the history is open; otherwise asks through the
  // installed manager (false, with a log line, while none is installed).
  static void requestHistory(Completion completion);
  // The reveal gate: true at once while Settings::requireAuthToRevealPasswords is off; otherwise
  // the installed manager asks every time (false while none is installed).
  static void requestReveal(Completion completion);
};
