// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class SqliteDatabase;

// The store's tables: one per entity (a row number `pk`, the entity's attributes, a UNIQUE
// identity), the persistent history filled by triggers in the same transaction as each change,
// and a small metadata table. The schema version lives in PRAGMA user_version.
class StoreSchema {
 public:
  // 8: an index on (isPinned, date); 9: ClipboardItem.payloadSealed marks the rows whose
  // payload is encrypted; 10: ClipboardItem.textCodeTests keeps the code tests of each row's
  // text (a nullable column that earlier versions leave alone, and a trigger that clears it
  // whenever the text changes, whoever writes).
  static constexpr int kCurrentVersion = 10;

  struct Result {
    bool ok = false;
    QString error;
    int versionBefore = 0;  // user_version found in the file
    int versionAfter = 0;
  };

  // Creates or migrates forward the schema of an open database, in one transaction.
  static Result prepare(SqliteDatabase& db);
  static QStringList entityNames();
  // The attribute columns of `entity` present in the open database.
  static QStringList storedAttributes(SqliteDatabase& db, const QString& entity);
  static QString metadataValue(SqliteDatabase& db, const QString& key);
};
