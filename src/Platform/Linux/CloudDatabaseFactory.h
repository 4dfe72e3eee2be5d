#pragma once

#include <memory>

#include "Platform/CloudDatabase.h"

// Makes the cloud database the settings choose: the PostgreSQL server named by
// "cloudDatabaseURL" when that setting holds a connection string, else the embedded container
// in the folder of "cloudContainerPath" (default ~/.local/share/Zelkora/CloudContainer).
class CloudDatabaseFactory {
 public:
  enum class Backend { Embedded, Postgres };

  CloudDatabaseFactory() = delete;

  static Backend configuredBackend();
  // The chosen backend, already asked to open (reading the server password from the keyring
  // happens here, on the calling main thread); `opened` gets the outcome on the main thread.
  static std::unique_ptr<CloudDatabase> make(CloudDatabase::ErrorCompletion opened = {});
};
