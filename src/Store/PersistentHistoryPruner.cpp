// SPDX-License-Identifier: GPL-3.0-or-later
#include "Store/PersistentHistoryPruner.h"

#include <QStringList>
#include <QVariant>
#include <vector>

#include "Base/SqliteDatabase.h"
#include "Base/SqliteStatement.h"
#include "Base/SqliteTransaction.h"
#include "Store/StoreMirror.h"

namespace {

constexpr int kChangeDelete = 3;

struct Key {
  QString entity;
  QVariant rowId;
  QVariant author;
};

}  // namespace

std::optional<qint64> PersistentHistoryPruner::exportedThrough(SqliteDatabase& db) {
  const QVariant value =
      db.scalar(QStringLiteral("SELECT value FROM meta WHERE key = ?"),
                {QString::fromLatin1(StoreMirror::kExportedHistoryTokenKey)});
  if (!value.isValid() || value.isNull()) return std::nullopt;
  bool ok = false;
  const qint64 token = value.toString().toLongLong(&ok);
  if (!ok) return 0;  // unreadable: hold everything back rather than guess
  return token;
}

PersistentHistoryPruner::Step PersistentHistoryPruner::pruneStep(SqliteDatabase& db,
                                                                 const Positions& positions) {
  Step step;
  const auto failed = [&](const QString& what) {
    step.ok = false;
    step.more = false;
    step.error = what + QStringLiteral(": ") + db.lastError();
    return step;
  };
  // The lookups of one row's entries (made with the schema, as by the mirror; a no-op then).
  if (!db.exec(QStringLiteral(
          "CREATE INDEX IF NOT EXISTS history_entity_row ON history(entity, row_id, token)")))
    return failed(QStringLiteral("index"));

  SqliteTransaction transaction(db);
  if (!transaction.isActive()) return failed(QStringLiteral("begin"));
  const std::optional<qint64> exported = exportedThrough(db);
  qint64 floor = positions.readersFloor;
  if (positions.mirrorReads && exported) floor = qMin(floor, *exported);
  const qint64 prunedThrough =
      db.scalar(QStringLiteral("SELECT value FROM meta WHERE key = ?"),
                {QString::fromLatin1(kPrunedThroughKey)})
          .toString()
          .toLongLong();
  // A floor below the pruned position (a reader started over) prunes nothing new.
  qint64 through = prunedThrough;
  if (floor > prunedThrough) {
    // The step's end: kStepEntries entries after the pruned position, at most the floor.
    const QVariant end = db.scalar(
        QStringLiteral("SELECT max(token) FROM (SELECT token FROM history WHERE token > ? AND "
                       "token <= ? ORDER BY token LIMIT ?)"),
        {prunedThrough, floor, qint64(kStepEntries)});
    through = end.isNull() ? floor : end.toLongLong();
    step.more = through < floor;

    // Each row (and author) changed in the step keeps only its newest entry; older ones of the
    // same row, also from before the step, go unless a reader still needs them.
    std::vector<Key> keys;
    {
      SqliteStatement changed = db.prepare(QStringLiteral(
          "SELECT DISTINCT entity, row_id, author FROM history WHERE token > ? AND token <= ?"));
      if (!changed.isValid() || !changed.bindAll({prunedThrough, through}))
        return failed(QStringLiteral("read"));
      for (;;) {
        const SqliteStatement::StepResult result = changed.step();
        if (result == SqliteStatement::StepResult::Done) break;
        if (result == SqliteStatement::StepResult::Error) return failed(QStringLiteral("read"));
        keys.push_back({changed.text(0), changed.value(1), changed.value(2)});
      }
    }
    SqliteStatement newest = db.prepare(QStringLiteral(
        "SELECT max(token) FROM history WHERE entity = ? AND row_id IS ? AND author IS ?"));
    SqliteStatement remove = db.prepare(
        QStringLiteral("DELETE FROM history WHERE entity = ? AND row_id IS ? AND author IS ? AND "
                       "token < ? AND token <= ?"));
    if (!newest.isValid() || !remove.isValid()) return failed(QStringLiteral("prepare"));
    for (const Key& key : keys) {
      newest.reset();
      if (!newest.bindAll({key.entity, key.rowId, key.author}) ||
          newest.step() != SqliteStatement::StepResult::Row)
        return failed(QStringLiteral("read"));
      const qint64 newestToken = newest.int64(0);
      remove.reset();
      if (!remove.bindAll({key.entity, key.rowId, key.author, newestToken, floor}) ||
          !remove.run())
        return failed(QStringLiteral("delete"));
      step.removed += db.changes();
    }
  }

  if (!step.more) {
    // Rows whose newest entry is their deletion, exported (or never mirrored) and older than
    // the cloud's memory of deletions: nothing asks for them any more.
    const qint64 deletionFloor = exported ? qMin(floor, *exported) : floor;
    const qint64 newestToken =
        db.scalar(QStringLiteral("SELECT max(token) FROM history")).toLongLong();
    const QString lookedAtKey = QString::fromLatin1(kDeletionsLookedAtKey);
    const QStringList lookedAt =
        db.scalar(QStringLiteral("SELECT value FROM meta WHERE key = ?"), {lookedAtKey})
            .toString()
            .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // What the last look left out: the deletions after its floor, and its newest entry (which
    // stays whatever it is). Only a deletion among those entries, or one it kept for its age
    // coming due, gives another look something to forget; entries of other kinds only make
    // rows' deletions older than their newest entry.
    bool unchanged = false;
    QString keptDue;
    if (lookedAt.size() >= 2) {
      keptDue = lookedAt.size() >= 3 ? lookedAt.at(2) : QString();
      const bool due = !keptDue.isEmpty() && positions.nowSeconds >= keptDue.toDouble();
      const qint64 leftOutAfter =
          qMin(lookedAt.at(1).toLongLong(), lookedAt.at(0).toLongLong() - 1);
      const QVariant deletionsSince =
          db.scalar(QStringLiteral("SELECT count(*) FROM history WHERE token > ? AND change = ?"),
                    {leftOutAfter, qint64(kChangeDelete)});
      if (!deletionsSince.isValid()) return failed(QStringLiteral("read deletions"));
      unchanged = !due && deletionsSince.toLongLong() == 0;
    }
    const auto remember = [&](const QString& due) {
      QString seen =
          QString::number(newestToken) + QLatin1Char(' ') + QString::number(deletionFloor);
      if (!due.isEmpty()) seen += QLatin1Char(' ') + due;
      if (lookedAt.size() >= 2 && seen == lookedAt.join(QLatin1Char(' '))) return true;
      SqliteStatement statement =
          db.prepare(QStringLiteral("INSERT OR REPLACE INTO meta(key, value) VALUES (?, ?)"));
      return statement.isValid() && statement.bindAll({lookedAtKey, seen}) && statement.run();
    };
    if (unchanged && !remember(keptDue)) return failed(QStringLiteral("position"));
    if (!unchanged) {
      step.lookedForDeletions = true;
      const double cutoff = positions.nowSeconds - double(kDeletionRetentionSeconds);
      std::vector<std::pair<Key, qint64>> gone;
      std::optional<double> oldestKept;
      // The deletions first, then whether each is its row's newest entry (by the index): one
      // grouping of the whole table took ten times as long at 100,000 rows, holding the writers.
      SqliteStatement deleted = db.prepare(QStringLiteral(
          "SELECT entity, row_id, token, at FROM history AS h WHERE change = ? AND token <= ? AND "
          "NOT EXISTS (SELECT 1 FROM history AS n WHERE n.entity = h.entity AND n.row_id = "
          "h.row_id AND n.token > h.token) "
          // The newest token stays: readers take a token beyond it for another store's.
          "AND token < ?"));
      if (!deleted.isValid() ||
          !deleted.bindAll({qint64(kChangeDelete), deletionFloor, newestToken}))
        return failed(QStringLiteral("read deletions"));
      for (;;) {
        const SqliteStatement::StepResult result = deleted.step();
        if (result == SqliteStatement::StepResult::Done) break;
        if (result == SqliteStatement::StepResult::Error)
          return failed(QStringLiteral("read deletions"));
        if (deleted.value(3).isNull()) continue;
        const double at = deleted.value(3).toDouble();
        if (at < cutoff)
          gone.push_back({{deleted.text(0), deleted.value(1), {}}, deleted.int64(2)});
        else if (!oldestKept || at < *oldestKept)
          oldestKept = at;
      }
      SqliteStatement forget = db.prepare(
          QStringLiteral("DELETE FROM history WHERE entity = ? AND row_id IS ? AND token <= ?"));
      if (!forget.isValid()) return failed(QStringLiteral("prepare"));
      for (const auto& [key, token] : gone) {
        forget.reset();
        if (!forget.bindAll({key.entity, key.rowId, token}) || !forget.run())
          return failed(QStringLiteral("forget deletions"));
        step.removed += db.changes();
      }
      if (!remember(oldestKept
                        ? QString::number(*oldestKept + double(kDeletionRetentionSeconds), 'f', 3)
                        : QString()))
        return failed(QStringLiteral("position"));
    }
  }

  if (through != prunedThrough) {
    SqliteStatement mark =
        db.prepare(QStringLiteral("INSERT OR REPLACE INTO meta(key, value) VALUES (?, ?)"));
    if (!mark.isValid() ||
        !mark.bindAll({QString::fromLatin1(kPrunedThroughKey), QString::number(through)}) ||
        !mark.run())
      return failed(QStringLiteral("position"));
  }
  if (!transaction.commit()) return failed(QStringLiteral("commit"));
  return step;
}
