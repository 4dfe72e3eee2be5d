// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/HttpStreamClient.h"

#include <atomic>

namespace {
std::atomic<HttpStreamClient*> installedClient{nullptr};
}  // namespace

HttpStreamClient* HttpStreamClient::shared() {
  return installedClient.load(std::memory_order_acquire);
}

void HttpStreamClient::setShared(HttpStreamClient* client) {
  installedClient.store(client, std::memory_order_release);
}
