// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/LinkMetadataFetcher.h"

#include <atomic>

#include "Platform/RequiredService.h"

namespace {
std::atomic<LinkMetadataFetcher*> installedFetcher{nullptr};
}  // namespace

LinkMetadataFetcher& LinkMetadataFetcher::shared() {
  return *requireService(installedFetcher.load(std::memory_order_acquire),
                         "LinkMetadataFetcher::shared()", "link metadata fetcher");
}

void LinkMetadataFetcher::setShared(LinkMetadataFetcher* fetcher) {
  installedFetcher.store(fetcher, std::memory_order_release);
}
