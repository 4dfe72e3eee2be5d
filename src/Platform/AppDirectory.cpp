// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/AppDirectory.h"

#include <atomic>

#include "Platform/RequiredService.h"

namespace {
// Keeps the process-wide directory in one atomic pointer; the release store pairs with the acquire
// load, so a thread that sees the pointer sees the finished object.
std::atomic<const AppDirectory*> g_shared{nullptr};
}

const AppDirectory& AppDirectory::shared() {
  return *requireService(g_shared.load(std::memory_order_acquire), "AppDirectory::shared()",
                         "application directory");
}

void AppDirectory::setShared(const AppDirectory* directory) {
  g_shared.store(directory, std::memory_order_release);
}
