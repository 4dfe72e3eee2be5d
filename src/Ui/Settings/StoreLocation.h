#pragma once

#include <QString>

// Where the history's database lives, and moving it. A move copies the open database with
// SQLite's backup (the save queues drained and held meanwhile), serves it from the new place and
// writes the folder setting ("clipboardStorageFolderPath") only once that worked; the old files
// stay. Main thread.
namespace StoreLocation {

// The folder of the open database (else of the configured one).
QString currentFolder();
QString defaultFolder();
// Moves the open database into `folder`. A folder that holds a history database already is
// refused: using existing data is not offered. False, with the reason in `error`, on failure; the
// database then stays where it was.
bool moveTo(const QString& folder, QString* error);
// Moves it back to the default folder and forgets the setting.
bool moveToDefault(QString* error);

}  // namespace StoreLocation
