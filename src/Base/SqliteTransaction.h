// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class SqliteDatabase;

// BEGIN IMMEDIATE on construction; rolled back on destruction unless commit() succeeded.
class SqliteTransaction {
 public:
  explicit SqliteTransaction(SqliteDatabase& database);
  ~SqliteTransaction();
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;

  bool isActive() const { return active_; }
  bool commit();
  void rollback();

 private:
  SqliteDatabase& database_;
  bool active_ = false;
};
