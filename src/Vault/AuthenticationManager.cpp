// SPDX-License-Identifier: GPL-3.0-or-later
#include "Vault/AuthenticationManager.h"

#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"

#include <QCoreApplication>

namespace {

bool requiredOnOpen() {
  return Settings::requireAuthOnOpen.get();
}

}  // namespace

bool AuthenticationManager::historyIsOpen() {
  if (!requiredOnOpen()) return true;
  return hasShared() && shared().isHistoryUnlocked();
}

void AuthenticationManager::requestHistory(Completion completion) {
  if (historyIsOpen()) return completion(true);
  if (!hasShared()) {
    DebugLog::console(QStringLiteral("[AUTH] No authentication available; the history stays locked"));
    return completion(false);
  }
  shared().unlockHistory(
      QCoreApplication::translate("AuthenticationManager", kOpenReason.toUtf8().constData()),
      std::move(completion));
}

void AuthenticationManager::requestReveal(Completion completion) {
  if (!Settings::requireAuthToRevealPasswords.get())
    return completion(true);
  if (!hasShared()) {
    DebugLog::console(
        QStringLiteral("[AUTH] No authentication available; concealed content stays hidden"));
    return completion(false);
  }
  shared().authenticate(
      QCoreApplication::translate("AuthenticationManager", kRevealReason.toUtf8().constData()),
      std::move(completion));
}
