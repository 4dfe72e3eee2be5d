#include "Platform/SecretStore.h"

#include <atomic>

#include "Platform/Linux/SecretStoreKeychain.h"

namespace {
std::atomic<SecretStore*> installedStore{nullptr};
}

SecretStore& SecretStore::shared() {
  if (SecretStore* store = installedStore.load()) return *store;
  static SecretStoreKeychain keychain;
  return keychain;
}

void SecretStore::setShared(SecretStore* store) { installedStore.store(store); }
