// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/NetworkStatus.h"

#include <atomic>

namespace {
std::atomic<NetworkStatus*> installedStatus{nullptr};
}  // namespace

NetworkStatus* NetworkStatus::shared() { return installedStatus.load(std::memory_order_acquire); }

void NetworkStatus::setShared(NetworkStatus* status) {
  installedStatus.store(status, std::memory_order_release);
}
