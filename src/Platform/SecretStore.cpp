#include "Platform/SecretStore.h"

#include <atomic>

#include "Platform/Linux/SecretStoreLibsecret.h"

namespace {
std::atomic<SecretStore*> installedStore{nullptr};
}

SecretStore& SecretStore::shared() {
  if (SecretStore* store = installedStore.load()) return *store;
  // Never destroyed: a worker may still be waiting for the service when the program exits.
  static SecretStoreLibsecret* const service = new SecretStoreLibsecret;
  return *service;
}

void SecretStore::setShared(SecretStore* store) { installedStore.store(store); }
