// SPDX-License-Identifier: GPL-3.0-or-later
#include "Store/StoreSchema.h"

#include <QUuid>

#include "Base/SqliteDatabase.h"
#include "Base/SqliteStatement.h"
#include "Base/SqliteTransaction.h"
#include "Store/StoredCategory.h"
#include "Store/StoredClipboardItem.h"
#include "Store/StoredLinkPreview.h"
#include "Store/StoredSnippet.h"
#include "Store/StoredSnippetFolder.h"

namespace {

struct EntitySchema {
  QString name;
  const QStringList& attributes;
  const QStringList& definitions;
  // The history's row id: the UUID, or the row number for entities without one.
  QString rowIdColumn;
};

const std::vector<EntitySchema>& entities() {
  static const std::vector<EntitySchema> list = {
      {QString::fromLatin1(StoredClipboardItem::entityName), StoredClipboardItem::attributeNames(),
       StoredClipboardItem::columnDefinitions(), QStringLiteral("id")},
      {QString::fromLatin1(StoredCategory::entityName), StoredCategory::attributeNames(),
       StoredCategory::columnDefinitions(), QStringLiteral("id")},
      {QString::fromLatin1(StoredSnippet::entityName), StoredSnippet::attributeNames(),
       StoredSnippet::columnDefinitions(), QStringLiteral("id")},
      {QString::fromLatin1(StoredSnippetFolder::entityName), StoredSnippetFolder::attributeNames(),
       StoredSnippetFolder::columnDefinitions(), QStringLiteral("id")},
      {QString::fromLatin1(StoredLinkPreview::entityName), StoredLinkPreview::attributeNames(),
       StoredLinkPreview::columnDefinitions(), QStringLiteral("pk")},
  };
  return list;
}

const char* kNow = "((julianday('now') - 2440587.5) * 86400.0)";

QStringList triggerStatements(const EntitySchema& entity) {
  const QString& e = entity.name;
  QStringList changed;
  QStringList differs;
  for (const QString& attribute : entity.attributes) {
    changed.append(QStringLiteral("CASE WHEN old.\"%1\" IS NOT new.\"%1\" THEN '%1,' ELSE '' END")
                       .arg(attribute));
    differs.append(QStringLiteral("old.\"%1\" IS NOT new.\"%1\"").arg(attribute));
  }
  const QString insertHistory = QStringLiteral(
      "INSERT INTO history(txn, author, entity, row_id, change, columns, at) VALUES "
      "(zelkora_txn(), zelkora_author(), '%1', %2, %3, %4, %5);");
  return {
      QStringLiteral("DROP TRIGGER IF EXISTS \"history_%1_insert\"").arg(e),
      QStringLiteral("DROP TRIGGER IF EXISTS \"history_%1_update\"").arg(e),
      QStringLiteral("DROP TRIGGER IF EXISTS \"history_%1_delete\"").arg(e),
      QStringLiteral("CREATE TRIGGER \"history_%1_insert\" AFTER INSERT ON \"%1\" BEGIN ").arg(e) +
          insertHistory.arg(e, QStringLiteral("new.\"%1\"").arg(entity.rowIdColumn),
                            QStringLiteral("1"), QStringLiteral("NULL"), QLatin1String(kNow)) +
          QStringLiteral(" END"),
      QStringLiteral("CREATE TRIGGER \"history_%1_update\" AFTER UPDATE ON \"%1\" WHEN %2 BEGIN ")
              .arg(e, differs.join(QStringLiteral(" OR "))) +
          insertHistory.arg(
              e, QStringLiteral("new.\"%1\"").arg(entity.rowIdColumn), QStringLiteral("2"),
              QStringLiteral("rtrim(%1, ',')").arg(changed.join(QStringLiteral(" || "))),
              QLatin1String(kNow)) +
          QStringLiteral(" END"),
      QStringLiteral("CREATE TRIGGER \"history_%1_delete\" AFTER DELETE ON \"%1\" BEGIN ").arg(e) +
          insertHistory.arg(e, QStringLiteral("old.\"%1\"").arg(entity.rowIdColumn),
                            QStringLiteral("3"), QStringLiteral("NULL"), QLatin1String(kNow)) +
          QStringLiteral(" END"),
  };
}

const QString kItemTable = QString::fromLatin1(StoredClipboardItem::entityName);
const QString kSealedColumn = QString::fromLatin1(StoredClipboardItem::payloadSealedColumn);

const QString kCodeTestsColumn = QString::fromLatin1(StoredClipboardItem::codeTestsColumn);

// The code tests kept in a row hold for the text they were worked out from: a write that
// changes the text, or conceals the row, clears them (the trigger lives in the file, so a
// version that knows nothing of the column clears them too; an insert starts without any).
QString codeTestsTrigger() {
  return QStringLiteral(
             "CREATE TRIGGER IF NOT EXISTS \"%1_%2_stale\" AFTER UPDATE OF content, isConcealed "
             "ON \"%1\" WHEN new.\"%2\" IS NOT NULL AND (old.content IS NOT new.content OR "
             "old.isConcealed IS NOT new.isConcealed) BEGIN UPDATE \"%1\" SET \"%2\" = NULL "
             "WHERE pk = new.pk; END")
      .arg(kItemTable, kCodeTestsColumn);
}

QString sealedColumnDefinition() {
  return kSealedColumn + QStringLiteral(" INTEGER NOT NULL DEFAULT 0");
}

bool columnExists(SqliteDatabase& db, const QString& table, const QString& column) {
  return db.scalar(QStringLiteral("SELECT count(*) FROM pragma_table_info(?) WHERE name = ?"),
                   {table, column})
             .toLongLong() > 0;
}

// Files written before the marker existed told encrypted values by their first bytes: the rows
// the reader of that time opened (concealed rows, and any row with a value that looked sealed)
// are marked, so every row reads as it did before.
QString legacySealedRowsUpdate() {
  QStringList looksSealed;
  for (const QString& attribute : StoredClipboardItem::concealedPayloadAttributes())
    looksSealed.append(
        QStringLiteral("(typeof(\"%1\") = 'blob' AND substr(\"%1\", 1, 4) = CAST('ZKC1' AS BLOB))")
            .arg(attribute));
  return QStringLiteral("UPDATE \"%1\" SET \"%2\" = 1 WHERE isConcealed = 1 OR %3")
      .arg(kItemTable, kSealedColumn, looksSealed.join(QStringLiteral(" OR ")));
}

bool tableExists(SqliteDatabase& db, const QString& name) {
  return db.scalar(
               QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?"),
               {name})
             .toLongLong() > 0;
}

}  // namespace

QStringList StoreSchema::entityNames() {
  QStringList names;
  for (const EntitySchema& entity : entities()) names.append(entity.name);
  return names;
}

QStringList StoreSchema::storedAttributes(SqliteDatabase& db, const QString& entity) {
  QStringList columns;
  SqliteStatement statement =
      db.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"));
  if (!statement.isValid() || !statement.bind(1, entity)) return columns;
  while (statement.step() == SqliteStatement::StepResult::Row) {
    const QString name = statement.text(0);
    if (name != QLatin1String("pk") &&
        name != QLatin1String(StoredClipboardItem::payloadSealedColumn) &&
        name != QLatin1String(StoredClipboardItem::codeTestsColumn))
      columns.append(name);
  }
  return columns;
}

QString StoreSchema::metadataValue(SqliteDatabase& db, const QString& key) {
  return db.scalar(QStringLiteral("SELECT value FROM meta WHERE key = ?"), {key}).toString();
}

StoreSchema::Result StoreSchema::prepare(SqliteDatabase& db) {
  Result result;
  SqliteTransaction transaction(db);
  if (!transaction.isActive()) {
    result.error = db.lastError();
    return result;
  }
  result.versionBefore = db.userVersion();
  const auto fail = [&](const QString& step) {
    result.error = step + QStringLiteral(": ") + db.lastError();
    return result;
  };

  if (!db.exec(QStringLiteral(
          "CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT);"
          "CREATE TABLE IF NOT EXISTS history ("
          " token INTEGER PRIMARY KEY AUTOINCREMENT, txn TEXT, author TEXT, entity TEXT NOT NULL,"
          " row_id TEXT, change INTEGER NOT NULL, columns TEXT, at REAL);")))
    return fail(QStringLiteral("history table"));

  bool columnsAdded = false;
  for (const EntitySchema& entity : entities()) {
    if (!tableExists(db, entity.name)) {
      QStringList definitions = entity.definitions;
      if (entity.name == kItemTable) {
        definitions.append(sealedColumnDefinition());
        definitions.append(kCodeTestsColumn + QStringLiteral(" INTEGER"));
      }
      const QString sql = QStringLiteral("CREATE TABLE \"%1\" (pk INTEGER PRIMARY KEY, %2)")
                              .arg(entity.name, definitions.join(QStringLiteral(", ")));
      if (!db.exec(sql)) return fail(QStringLiteral("create ") + entity.name);
      columnsAdded = true;
      continue;
    }
    // Forward migration: attributes added since the file was written become new columns.
    const QStringList present = storedAttributes(db, entity.name);
    for (int i = 0; i < entity.attributes.size(); ++i) {
      if (present.contains(entity.attributes.at(i))) continue;
      QString definition = entity.definitions.at(i);
      // SQLite cannot add a UNIQUE column; the identity columns exist since the first version.
      definition.remove(QStringLiteral(" UNIQUE"));
      if (!db.exec(QStringLiteral("ALTER TABLE \"%1\" ADD COLUMN %2").arg(entity.name, definition)))
        return fail(QStringLiteral("migrate ") + entity.name);
      columnsAdded = true;
    }
    if (entity.name == kItemTable && !columnExists(db, kItemTable, kSealedColumn)) {
      if (!db.exec(QStringLiteral("ALTER TABLE \"%1\" ADD COLUMN %2")
                       .arg(kItemTable, sealedColumnDefinition())) ||
          !db.exec(legacySealedRowsUpdate()))
        return fail(QStringLiteral("migrate encrypted rows"));
    }
    if (entity.name == kItemTable && !columnExists(db, kItemTable, kCodeTestsColumn) &&
        !db.exec(QStringLiteral("ALTER TABLE \"%1\" ADD COLUMN \"%2\" INTEGER")
                     .arg(kItemTable, kCodeTestsColumn)))
      return fail(QStringLiteral("migrate code tests"));
  }
  if (!db.exec(codeTestsTrigger())) return fail(QStringLiteral("code tests trigger"));
  if (!db.exec(QStringLiteral(
          "CREATE INDEX IF NOT EXISTS ClipboardItem_date ON ClipboardItem(date);"
          "CREATE INDEX IF NOT EXISTS ClipboardItem_deleted ON ClipboardItem(isLocallyDeleted);"
          // The history loads its pinned and its unpinned section newest first: without this
          // the pinned fetch walked the date index through every row of the table.
          "CREATE INDEX IF NOT EXISTS ClipboardItem_pinned_date ON ClipboardItem(isPinned, date);"
          "CREATE INDEX IF NOT EXISTS history_entity ON history(entity, token);"
          // The pruning's lookups of one row's entries. Made here, while the store opens: built
          // by the first pruning step over a long history instead, it held the save queue, and
          // the copies waiting on it, for as long as it took.
          "CREATE INDEX IF NOT EXISTS history_entity_row ON history(entity, row_id, token);")))
    return fail(QStringLiteral("indexes"));

  const bool triggersMissing =
      db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='trigger' AND "
                               "name LIKE 'history_%'"))
          .toLongLong() < qint64(entities().size() * 3);
  if (columnsAdded || triggersMissing || result.versionBefore < kCurrentVersion) {
    for (const EntitySchema& entity : entities()) {
      for (const QString& statement : triggerStatements(entity)) {
        if (!db.exec(statement)) return fail(QStringLiteral("history trigger ") + entity.name);
      }
    }
  }
  if (metadataValue(db, QStringLiteral("storeUUID")).isEmpty()) {
    SqliteStatement insert =
        db.prepare(QStringLiteral("INSERT OR REPLACE INTO meta(key, value) VALUES (?, ?)"));
    if (!insert.isValid() ||
        !insert.bindAll({QStringLiteral("storeUUID"),
                         QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()}) ||
        !insert.run())
      return fail(QStringLiteral("metadata"));
  }
  if (result.versionBefore < kCurrentVersion) {
    if (!db.setUserVersion(kCurrentVersion)) return fail(QStringLiteral("schema version"));
    result.versionAfter = kCurrentVersion;
  } else {
    result.versionAfter = result.versionBefore;
  }
  if (!transaction.commit()) return fail(QStringLiteral("commit"));
  result.ok = true;
  return result;
}
