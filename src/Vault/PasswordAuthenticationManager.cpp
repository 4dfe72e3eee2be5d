// SPDX-License-Identifier: GPL-3.0-or-later
#include "Vault/PasswordAuthenticationManager.h"

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>
#include <thread>
#include <utility>

#include "Base/Dispatch.h"
#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Base/ToastPresenter.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "Items/AppNotifications.h"
#include "Platform/PasswordVerifier.h"
#include "Vault/HistoryGate.h"

using LogType = DebugConfig::LogType;
namespace Log = DebugLog;

namespace {


QString refusalText(const PasswordVerifier::Result& result) {
  if (result.outcome == PasswordVerifier::Outcome::refused)
    return QCoreApplication::translate("PasswordAuthenticationManager",
                                       "That password is not right. Try again.");
  if (result.message.isEmpty())
    return QCoreApplication::translate("PasswordAuthenticationManager",
                                       "Zelkora could not check the password.");
  return QCoreApplication::translate("PasswordAuthenticationManager",
                                     "Zelkora could not check the password: %1.")
      .arg(result.message);
}

}  // namespace

PasswordAuthenticationManager::PasswordAuthenticationManager(
    std::shared_ptr<PasswordVerifier> verifier, PasswordPrompt& prompt, UserDefaults& defaults,
    QObject* parent)
    : QObject(parent), m_verifier(std::move(verifier)), m_prompt(prompt), m_defaults(defaults) {
  // Turning the gate on locks a history that was unlocked before.
  connect(&m_defaults, &UserDefaults::valueChanged, this, [this](const QString& key) {
    if (key != Settings::requireAuthOnOpen.key()) return;
    if (Settings::requireAuthOnOpen.get(m_defaults)) lockHistory();
    announceLockChange();
  });
}

PasswordAuthenticationManager::~PasswordAuthenticationManager() {
  if (!m_pending.empty()) m_prompt.dismiss();
}

void PasswordAuthenticationManager::authenticate(const QString& reason, Completion completion) {
  ask(reason, {std::move(completion), false});
}

void PasswordAuthenticationManager::unlockHistory(const QString& reason, Completion completion) {
  if (m_unlocked) return completion(true);
  ask(reason, {std::move(completion), true});
}

void PasswordAuthenticationManager::proveCanAuthenticate(const QString& reason,
                                                         ProofCompletion completion) {
  auto answered = std::make_shared<bool>(false);
  Request request;
  request.completion = [completion, answered](bool ok) {
    if (!std::exchange(*answered, true)) completion(ok, {});
  };
  request.unavailable = [completion, answered](const QString& why) {
    if (!std::exchange(*answered, true)) completion(false, why);
  };
  ask(reason, std::move(request));
}

void PasswordAuthenticationManager::lockHistory() {
  if (!m_unlocked) return;
  m_unlocked = false;
  Log::console(QStringLiteral("[AUTH] Clipboard history locked"));
  emit historyLockChanged(false);
  announceLockChange();
}

void PasswordAuthenticationManager::announceLockChange() {
  // A locked history closes every window that shows it; an unlocked one opens what waited.
  HistoryGate::shared().refresh();
  // The tray's tooltip shows the newest item only while the history is open.
  NotificationCenter::defaultCenter().post(AppNotifications::statusBarIconChanged());
}

void PasswordAuthenticationManager::ask(const QString& reason, Request request) {
  const bool first = m_pending.empty();
  m_pending.push_back(std::move(request));
  if (!first && m_checking) return;
  PasswordPrompt::Handlers handlers;
  QPointer<PasswordAuthenticationManager> self(this);
  handlers.submit = [self](QString& password) {
    if (self)
      self->submit(password);
    else
      wipeSecret(password);
  };
  handlers.cancel = [self] {
    if (self) self->cancel();
  };
  // The prompt says "locked" only when a request waiting on it opens the history.
  const bool unlocks = std::any_of(m_pending.begin(), m_pending.end(),
                                   [](const Request& waiting) { return waiting.unlocks; });
  m_prompt.present(reason, unlocks ? PasswordPrompt::Purpose::unlock : PasswordPrompt::Purpose::confirm,
                   std::move(handlers));
}

void PasswordAuthenticationManager::submit(QString& password) {
  if (m_pending.empty() || m_checking) return wipeSecret(password);
  m_checking = true;
  m_prompt.showChecking();
  auto bytes = std::make_shared<QByteArray>(password.toUtf8());
  wipeSecret(password);
  const quint64 generation = m_generation;
  QPointer<PasswordAuthenticationManager> self(this);
  // The check can take seconds (PAM delays a failure); the verifier outlives this manager when
  // the program quits meanwhile.
  std::thread([verifier = m_verifier, bytes, self, generation] {
    const PasswordVerifier::Result result = verifier->verify(*bytes);
    wipeSecret(*bytes);
    Dispatch::mainAsync([self, generation, result] {
      if (!self || generation != self->m_generation) return;
      self->m_checking = false;
      if (result.accepted()) return self->finish(true);
      // A proof that the system can check the password fails at once with its reason.
      if (result.outcome == PasswordVerifier::Outcome::unavailable) {
        QList<std::function<void(const QString&)>> proofs;
        for (const Request& request : self->m_pending)
          if (request.unavailable) proofs.append(request.unavailable);
        if (!proofs.isEmpty()) {
          const QString why = result.message.isEmpty()
                                  ? QStringLiteral("the system gave no reason")
                                  : result.message;
          Log::console(QStringLiteral("[AUTH] The password cannot be checked: ") + why);
          for (const auto& proof : proofs) proof(why);
          return self->finish(false);
        }
      }
      bool unlocks = false;
      for (const Request& request : self->m_pending) unlocks = unlocks || request.unlocks;
      Log::console((unlocks ? QStringLiteral("[AUTH] Authentication failed: ")
                            : QStringLiteral("[AUTH] Concealed reveal auth failed: ")) +
                   (result.message.isEmpty() ? QStringLiteral("unknown") : result.message));
      self->m_prompt.showRefusal(refusalText(result));
    });
  }).detach();
}

void PasswordAuthenticationManager::cancel() {
  if (m_pending.empty()) return;
  Log::console(QStringLiteral("[AUTH] Authentication failed: cancelled"));
  bool unlocks = false;
  for (const Request& request : m_pending) unlocks = unlocks || request.unlocks;
  if (ToastPresenter* toasts = ToastPresenter::shared())
    toasts->show(
        ToastMessage::make(unlocks ? tr("No password given: the clipboard history stays locked")
                                   : tr("No password given: nothing was changed or revealed"),
                           QStringLiteral("lock.fill"), ToastMessage::ToastType::warning, 3));
  finish(false);
}

void PasswordAuthenticationManager::finish(bool authenticated) {
  ++m_generation;
  m_checking = false;
  std::vector<Request> requests;
  requests.swap(m_pending);
  m_prompt.dismiss();
  bool unlocks = false;
  for (const Request& request : requests) unlocks = unlocks || request.unlocks;
  if (authenticated && unlocks && !m_unlocked) {
    m_unlocked = true;
    Log::console(QStringLiteral("[AUTH] Clipboard history unlocked"));
    emit historyLockChanged(true);
    announceLockChange();
  }
  for (Request& request : requests)
    if (request.completion) request.completion(authenticated);
}
