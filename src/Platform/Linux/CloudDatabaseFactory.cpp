#include "Platform/Linux/CloudDatabaseFactory.h"

#include "Platform/Linux/EmbeddedCloudDatabase.h"
#include "Platform/Linux/PostgresCloudDatabase.h"
#include "Platform/UserDefaults.h"

CloudDatabaseFactory::Backend CloudDatabaseFactory::configuredBackend() {
  const QString url = UserDefaults::standard().stringForKey(CloudDatabase::databaseURLKey());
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
  if (!UserDefaults::standard().isCloudKitSyncEnabled()) return nullptr;
  return make(std::move(opened));
}
