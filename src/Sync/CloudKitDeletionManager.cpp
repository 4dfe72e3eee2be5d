// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sync/CloudKitDeletionManager.h"

#include <atomic>

#include "Base/Dispatch.h"
#include "Store/CoreDataStack.h"
#include "Sync/CloudKitDeletionTracker.h"

namespace {
// Not owned here; null until setSharedDatabase() is called.
std::atomic<CloudDeletionDatabase*> sharedDatabase{nullptr};
}

CloudKitDeletionManager& CloudKitDeletionManager::shared() {
  // The database pointer is read once, on the first call. setSharedDatabase() must come before
  // that, since a later call changes sharedDatabase but not the manager already made. The manager
  // is never deleted, so its work queue is not torn down at exit.
  static CloudKitDeletionManager* manager = new CloudKitDeletionManager(
      CoreDataStack::shared(), CloudKitDeletionTracker::shared(), sharedDatabase.load());
  return *manager;
}

void CloudKitDeletionManager::setSharedDatabase(CloudDeletionDatabase* database) {
  sharedDatabase.store(database);
}

CloudKitDeletionManager::CloudKitDeletionManager(CoreDataStack& stack,
                                                 CloudKitDeletionTracker& tracker,
                                                 CloudDeletionDatabase* database)
    : coreDataStack_(stack),
      tracker_(tracker),
      workQueue_(std::make_unique<DispatchQueue>(QStringLiteral("CloudKitDeletionManager.queue"))),
      database_(database) {}

CloudKitDeletionManager::~CloudKitDeletionManager() = default;

// Without a database the built-in identifier stands in, so callers get a usable name either way;
// defaultZone() falls back likewise.
QString CloudKitDeletionManager::containerIdentifier() const {
  return database_ ? database_->containerIdentifier() : QString::fromLatin1(kContainerIdentifier);
}

QString CloudKitDeletionManager::defaultZone() const {
  return database_ ? database_->defaultZoneName() : QStringLiteral("_defaultZone");
}
