// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Platform/SecretStore.h"

// The Secret Service through libsecret's synchronous calls, which block only the calling thread
// (no event loop of that thread is needed, so any worker may call).
//
// Entries are items of the "org.qt.keychain" schema with the attributes "server" (the service),
// "user" (the account) and "type": what earlier versions of this program wrote and what the
// README's secret-tool command stores. Secrets are written base64-coded with type "base64";
// a "plaintext" item (typed in with secret-tool) is read as its bytes.
class SecretStoreLibsecret : public SecretStore {
 public:
  // A call still unanswered after this long (a keyring prompt nobody answers, a service that
  // hangs) is abandoned and answers `unavailable`.
  static constexpr int kCallTimeoutMs = 20000;

  Result read(const QString& service, const QString& account) override;
  Result write(const QString& service, const QString& account, const QByteArray& data) override;
  Result remove(const QString& service, const QString& account) override;

  // libsecret keeps one connection to the Secret Service for the process, with a session the
  // service made for it. Drops it: the next call connects again, to whichever service then owns
  // the name (a test that stops its keyring daemon calls it).
  static void disconnect();
};
