// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sync/SyncDeletionManager.h"

#include <atomic>

#include "Base/CloudContainer.h"
#include "Sync/SyncDeletionTracker.h"

namespace {
std::atomic<CloudDeletionDatabase*> sharedDatabase{nullptr};
}

SyncDeletionManager& SyncDeletionManager::shared() {
  static SyncDeletionManager* manager = new SyncDeletionManager(
      SyncDeletionTracker::shared(), sharedDatabase.load());
  return *manager;
}

void SyncDeletionManager::setSharedDatabase(CloudDeletionDatabase* database) {
  sharedDatabase.store(database);
}

SyncDeletionManager::SyncDeletionManager(SyncDeletionTracker& tracker,
                                         CloudDeletionDatabase* database)
    : tracker_(tracker), database_(database) {}

SyncDeletionManager::~SyncDeletionManager() = default;

QString SyncDeletionManager::containerIdentifier() const {
  return database_ ? database_->containerIdentifier() : QString::fromLatin1(CloudContainer::kIdentifier);
}
