// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "Sync/CloudDatabase/CloudDatabase.h"

// Makes the cloud database the settings choose: the PostgreSQL server named by the setting of
// Settings::cloudDatabaseURL when it holds a connection string, else the embedded container
// in the folder Settings::cloudContainerPath names (default ~/.local/share/Zelkora/CloudContainer).
class CloudDatabaseFactory {
 public:
  enum class Backend { Embedded, Postgres };

  CloudDatabaseFactory() = delete;

  static Backend configuredBackend();
  // The chosen backend, already asked to open (the server password is read from the keyring
  // off the main thread); `opened` gets the outcome on the main thread.
  static std::unique_ptr<CloudDatabase> make(CloudDatabase::ErrorCompletion opened = {});
  // What a launch uses: make() when "isCloudKitSyncEnabled" holds (missing counts as on), else
  // nothing at all, no container opened and no server contacted. The sync mode is fixed for the
  // life of the process; switching it takes effect at the next launch.
  static std::unique_ptr<CloudDatabase> makeForLaunch(CloudDatabase::ErrorCompletion opened = {});
};
