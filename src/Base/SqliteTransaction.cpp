// SPDX-License-Identifier: GPL-3.0-or-later
#include "Base/SqliteTransaction.h"

#include "Base/SqliteDatabase.h"

SqliteTransaction::SqliteTransaction(SqliteDatabase& database) : database_(database) {
  active_ = database_.exec(QStringLiteral("BEGIN IMMEDIATE"));
}

SqliteTransaction::~SqliteTransaction() { rollback(); }

bool SqliteTransaction::commit() {
  if (!active_) return false;
  if (!database_.exec(QStringLiteral("COMMIT"))) {
    // A failed COMMIT (busy) leaves the transaction open: roll it back so nothing lingers.
    rollback();
    return false;
  }
  active_ = false;
  return true;
}

void SqliteTransaction::rollback() {
  if (!active_) return;
  const QString error = database_.lastError();
  const int code = database_.lastErrorCode();
  if (database_.inTransaction()) database_.exec(QStringLiteral("ROLLBACK"));
  database_.setError(error, code);
  active_ = false;
}
