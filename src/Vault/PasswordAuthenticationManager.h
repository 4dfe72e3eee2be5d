// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

#include "Vault/AuthenticationManager.h"

class PasswordVerifier;
class UserDefaults;

// The window that asks for the password (the program's own dialog). One prompt at a time.
class PasswordPrompt {
 public:
  struct Handlers {
    // What the user typed, as the only copy: the receiver wipes it.
    std::function<void(QString& password)> submit;
    // The user closed the prompt without a password.
    std::function<void()> cancel;
  };

  // What the password is for: opening the locked history, or confirming an action of a user
  // whose history is not locked for it (turning a protection on, revealing, a protected change).
  enum class Purpose { unlock, confirm };

  virtual ~PasswordPrompt() = default;
  // Shows the prompt saying what is asked for ("... to `reason`"), or brings it forward with
  // the new reason when it is open already.
  virtual void present(const QString& reason, Purpose purpose, Handlers handlers) = 0;
  // While the system checks the password: the field and the buttons are disabled.
  virtual void showChecking() = 0;
  // The password was not accepted: the field is emptied and enabled again, `message` says why.
  virtual void showRefusal(const QString& message) = 0;
  virtual void dismiss() = 0;
};

// The authentication manager of the program: the user's own password, typed into the prompt and
// checked by the system (PasswordVerifier) on a worker thread. Requests made while the prompt
// is open wait for the same answer. The history stays unlocked until lockHistory() or until
// Settings::requireAuthOnOpen is turned on again. Main thread.
class PasswordAuthenticationManager : public QObject, public AuthenticationManager {
  Q_OBJECT
 public:
  PasswordAuthenticationManager(std::shared_ptr<PasswordVerifier> verifier, PasswordPrompt& prompt,
                                UserDefaults& defaults, QObject* parent = nullptr);
  ~PasswordAuthenticationManager() override;

  void authenticate(const QString& reason, Completion completion) override;
  bool isHistoryUnlocked() const override { return m_unlocked; }
  void unlockHistory(const QString& reason, Completion completion) override;
  void lockHistory() override;
  // A password the system could not check ends the prompt at once with its reason.
  void proveCanAuthenticate(const QString& reason, ProofCompletion completion) override;


 signals:
  // The history was unlocked or locked again.
  void historyLockChanged(bool unlocked);

 private:
  struct Request {
    Completion completion;
    bool unlocks = false;
    // Set for a proof: told the reason when the system could not check the password.
    std::function<void(const QString& reason)> unavailable{};
  };

  void ask(const QString& reason, Request request);
  void submit(QString& password);
  void cancel();
  void finish(bool authenticated);
  void announceLockChange();

  std::shared_ptr<PasswordVerifier> m_verifier;
  PasswordPrompt& m_prompt;
  UserDefaults& m_defaults;
  std::vector<Request> m_pending;
  bool m_unlocked = false;
  bool m_checking = false;
  // Bumped when the prompt's requests end, so a check that answers after a cancel is ignored.
  quint64 m_generation = 0;
};
