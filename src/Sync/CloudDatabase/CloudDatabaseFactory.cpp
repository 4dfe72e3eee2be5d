// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sync/CloudDatabase/CloudDatabaseFactory.h"

#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Sync/CloudDatabase/EmbeddedCloudDatabase.h"
#include "Sync/CloudDatabase/PostgresCloudDatabase.h"

// Picks the backend by whether the stored URL holds more than whitespace, then creates that
// database and asks it to open before the caller gets the pointer.
CloudDatabaseFactory::Backend CloudDatabaseFactory::configuredBackend() {
  const QString url = Settings::cloudDatabaseURL.get();
  return url.trimmed().isEmpty() ? Backend::Embedded : Backend::Postgres;
}

std::unique_ptr<CloudDatabase> CloudDatabaseFactory::make(CloudDatabase::ErrorCompletion opened) {
  if (configuredBackend() == Backend::Postgres) {
    auto database = std::make_unique<PostgresCloudDatabase>();
    database->open(std::move(opened));
    return database;
  }
  auto database = std::make_unique<EmbeddedCloudDatabase>();
  database->open(std::move(opened));
  return database;
}

std::unique_ptr<CloudDatabase> CloudDatabaseFactory::makeForLaunch(
    CloudDatabase::ErrorCompletion opened) {
  // Returning before make() means `opened` is not called when sync is off, so callers must handle
  // a null pointer and not wait for the outcome.
  if (!UserDefaults::standard().isCloudSyncEnabled()) return nullptr;
  return make(std::move(opened));
}
