// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

class SqliteDatabase;

// Keeps the store's persistent history to what its readers still need, so that it does not grow
// with every edit.
//
// The readers: the history processor and the store's deletion pass read the transactions after
// their own tokens; the cloud mirror's export reads, per row, its newest local change after its
// position, and its import looks up each row's newest change (and whether an import wrote it).
// So an entry goes once every reader has passed it and a newer entry of the same row by the
// same author exists: per row, the newest entry of each author stays for good. A row whose
// newest entry is its deletion goes altogether once the mirror has exported that deletion (or
// the store was never mirrored) and the cloud has forgotten it (kDeletionRetentionSeconds):
// until then an import must still find that the row was deleted here.
//
// Runs on the store's save queue in steps of at most kStepEntries entries, each one transaction.
class PersistentHistoryPruner {
 public:
  // The cloud keeps its record of a deletion this long.
  static constexpr qint64 kDeletionRetentionSeconds = 30LL * 24 * 3600;
  // A step holds the save queue: a copy made meanwhile waits for it (2,000 entries took about
  // 100 ms on a busy machine; 250 take a few).
  static constexpr int kStepEntries = 250;
  // Where the pruning stands, in the store's metadata.
  static constexpr const char* kPrunedThroughKey = "history.prunedThrough";
  // What the last look for deletions to forget saw, in the store's metadata: the history's
  // newest token, the floor of the deletions' readers, and when the oldest deletion it kept for
  // its age comes due ("<token> <floor> <seconds since the epoch>", no time when none). A look
  // reads the whole history: until a deletion it left out is there or that time comes, another
  // one would find nothing to forget, and none is made.
  static constexpr const char* kDeletionsLookedAtKey = "history.deletionsLookedAt";

  struct Positions {
    // Every reader that reads the history in order has passed the entries up to this token.
    qint64 readersFloor = 0;
    // Whether the mirror's export position holds entries back (the store is mirrored now).
    bool mirrorReads = false;
    // The time the deletions' ages are measured at, in seconds since the epoch.
    double nowSeconds = 0;
  };

  struct Step {
    bool ok = true;
    QString error;
    qint64 removed = 0;
    // False once the history is pruned up to the floor.
    bool more = false;
    // Whether the step looked through the history for deletions to forget.
    bool lookedForDeletions = false;
  };

  // One step: the entries after the last pruned token, up to the floor, at most kStepEntries.
  // The last step also forgets the deletions that no reader needs any more.
  static Step pruneStep(SqliteDatabase& db, const Positions& positions);

  // The mirror's export position in the store's metadata, when the store has one.
  static std::optional<qint64> exportedThrough(SqliteDatabase& db);
};
