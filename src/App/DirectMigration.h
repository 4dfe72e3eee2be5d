// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class UserDefaults;

// Carries a user's data out of the Flatpak sandbox of the program once: a sandboxed build keeps
// its settings and history under ~/.var/app/com.brellow.Zelkora, the unsandboxed one in the
// user's own folders. The settings the unsandboxed program lacks are imported, the history store
// is taken over when the sandbox's is the larger one (the replaced files are kept as backups),
// and every other item the destination lacks is copied. Nothing in the sandbox is changed. Runs
// at each launch until one run has completed. Main thread, before the store opens.
namespace DirectMigration {

struct Locations {
  QString sandboxPreferences;  // the sandbox's settings file
  QString sandboxData;         // the sandbox's product folder
  QString destination;         // the folder the store is opened in; empty: as the settings say
};

// The locations of the current user (the destination as the settings say now).
Locations currentLocations(UserDefaults& defaults);

void runIfNeeded(UserDefaults& defaults, const Locations& locations);

// The steps, each true when there was nothing to do or it succeeded.
bool migratePreferences(UserDefaults& defaults, const QString& sandboxPreferences);
bool migrateApplicationSupport(const QString& source, const QString& destination);

}  // namespace DirectMigration
