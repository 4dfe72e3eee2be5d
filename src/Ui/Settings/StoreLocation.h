// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

// Where the history's database lives, and moving it. A move copies the open database with
// SQLite's backup (the save queues drained and held meanwhile), serves it from the new place and
// writes the folder setting (Settings::clipboardStorageFolderPath) only once that worked; then the old
// files go. Main thread: the copy and the checks run on a thread of their own while the event
// loop goes on without the user's input (Dispatch::runAside).
namespace StoreLocation {

// What to do with a folder that holds a history database already.
enum class ExistingData { replace, useExisting, cancel };
enum class Outcome {
  moved,         // the open database now lives in the folder
  usingExisting, // the folder's database is used from the next start
  cancelled,
  failed,
};

// The folder of the open database (else of the configured one).
QString currentFolder();
QString defaultFolder();
// Moves the open database into `folder`. When the folder holds a history database already,
// `choose` decides: replace it (its files are kept under backup names first), use it from the
// next start (only after it passed ForeignStoreCheck), or leave everything as it is. The reason
// of a failure is in `error`; the database then stays where it was.
Outcome moveTo(const QString& folder, const std::function<ExistingData()>& choose, QString* error);
// Moves it back to the default folder and forgets the setting; a database lying in the default
// folder is asked about like in any other folder.
Outcome moveToDefault(const std::function<ExistingData()>& choose, QString* error);
// Gives the store files of `folder` their backup names ("ClipboardModel_backup_<seconds>..."),
// all with the same time. False with the file system's reason at the first that fails.
bool backUpStoreFiles(const QString& folder, QString* error);

}  // namespace StoreLocation
