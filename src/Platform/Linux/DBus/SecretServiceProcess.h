// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "Platform/SecretStore.h"

// The Secret Service, asked by a process of its own (zelkora-keyring, beside the program's
// library) started for each call: libsecret and GIO (which can never be unloaded) do not load
// into the program, whose calls are few (the history's key at start, the settings' backup).
// Each call blocks only the calling thread (no event loop of that thread is needed, so any worker
// may call) and connects to whichever service owns the name then.
//
// Entries are items of the "org.qt.keychain" schema with the attributes "server" (the service),
// "user" (the account) and "type": what earlier versions of this program wrote and what the
// sync guide's secret-tool command stores. Secrets are written base64-coded with type "base64";
// a "plaintext" item (typed in with secret-tool) is read as its bytes.
//
// A process that cannot be started, crashes, answers anything but an answer, or has not answered
// after `timeLimitMs` (then it is killed) gives `unavailable`.
class SecretServiceProcess : public SecretStore {
 public:
  // A call still unanswered after this long (a keyring prompt nobody answers, a service that
  // hangs) is abandoned and answers `unavailable`.
  static constexpr int kCallTimeoutMs = 20000;

  // `program` is the keyring process to start; empty for the program's own.
  explicit SecretServiceProcess(const QString& program = {}, int timeLimitMs = kCallTimeoutMs);

  Result read(const QString& service, const QString& account) override;
  Result write(const QString& service, const QString& account, const QByteArray& data) override;
  Result remove(const QString& service, const QString& account) override;

 private:
  Result call(unsigned operation, const QString& service, const QString& account,
              const QByteArray& data);

  QString m_program;
  int m_timeLimitMs;
};
