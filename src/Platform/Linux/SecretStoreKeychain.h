#pragma once

#include "Platform/SecretStore.h"

// The Secret Service through QtKeychain (no insecure fallback). Each call waits for its job in a
// local event loop.
class SecretStoreKeychain : public SecretStore {
 public:
  Result read(const QString& service, const QString& account) override;
  Result write(const QString& service, const QString& account, const QByteArray& data) override;
  Result remove(const QString& service, const QString& account) override;
};
