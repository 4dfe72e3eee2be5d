// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/SecretStore.h"

#include <atomic>

#include "Platform/RequiredService.h"

namespace {
std::atomic<SecretStore*> installedStore{nullptr};
}

SecretStore& SecretStore::shared() {
  return *requireService(installedStore.load(), "SecretStore::shared()", "secret store");
}

void SecretStore::setShared(SecretStore* store) { installedStore.store(store); }
