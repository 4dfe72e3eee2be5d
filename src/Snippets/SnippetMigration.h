// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class HistoryStore;
class UserDefaults;

// Moves the snippet library an earlier release kept in the settings (JSON arrays,
// Settings::legacySnippets and Settings::legacySnippetFolders) into the store, once. Each list is
// written when it reads, checked in the store and marked as moved, so it is never written again
// over later edits; a moved list then leaves the settings, entry by entry as far as the store holds
// it (also at each start, for a file an earlier release left its moved lists in), so that no
// private text stays there beside its sealed copy and a deleted snippet leaves nothing behind; the
// migration as a whole is marked complete (Settings::SnippetMigrationToCoreDatCompleted, with
// Settings::SnippetMigrationTimestamp in seconds since 1970) only when both lists are moved or
// absent. A list that does not read stays unmoved and keeps the migration open (its data untouched)
// for the next start. After a write it posts "SnippetMigrationCompleted". Main thread.
namespace SnippetMigration {

// Runs the migration once the store has loaded, unless it is complete.
void migrateIfNeeded(HistoryStore& stack, UserDefaults& defaults);
// The migration itself, on a loaded store.
void performMigration(HistoryStore& stack, UserDefaults& defaults);

}  // namespace SnippetMigration
