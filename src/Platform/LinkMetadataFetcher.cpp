#include "Platform/LinkMetadataFetcher.h"

#include <atomic>

#include "Platform/Linux/NetworkLinkMetadataFetcher.h"

namespace {
std::atomic<LinkMetadataFetcher*> installedFetcher{nullptr};
}  // namespace

LinkMetadataFetcher& LinkMetadataFetcher::shared() {
  if (LinkMetadataFetcher* fetcher = installedFetcher.load(std::memory_order_acquire))
    return *fetcher;
  static NetworkLinkMetadataFetcher networkFetcher;
  return networkFetcher;
}

void LinkMetadataFetcher::setShared(LinkMetadataFetcher* fetcher) {
  installedFetcher.store(fetcher, std::memory_order_release);
}
