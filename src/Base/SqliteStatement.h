// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QVariant>

struct sqlite3_stmt;
class SqliteDatabase;

// A prepared statement; finalized when destroyed. Indexes of bind() start at 1, of the column
// readers at 0.
class SqliteStatement {
 public:
  enum class StepResult { Row, Done, Error };

  SqliteStatement() = default;
  SqliteStatement(SqliteDatabase* database, sqlite3_stmt* statement);
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  bool isValid() const { return statement_ != nullptr; }

  // A null/invalid QVariant binds NULL; QByteArray binds a blob; QString text; bool, integers
  // an integer; double a real. Any other kind binds its text form.
  bool bind(int index, const QVariant& value);
  bool bindAll(const QVariantList& values);
  void reset();

  StepResult step();
  // Steps until done; false on error.
  bool run();

  // The storage class of a column of the current row (SQLite's own numbering).
  enum class ColumnType { Integer = 1, Real = 2, Text = 3, Blob = 4, Null = 5 };
  ColumnType columnType(int column) const;

  int columnCount() const;
  bool isNull(int column) const;
  qint64 int64(int column) const;
  double real(int column) const;
  QString text(int column) const;
  QByteArray blob(int column) const;
  // The column's text as SQLite holds it, valid until the next step() or reset().
  QByteArrayView utf8(int column) const;
  // NULL -> invalid QVariant, INTEGER -> qint64, REAL -> double, TEXT -> QString, BLOB ->
  // QByteArray.
  QVariant value(int column) const;

 private:
  // Binds a blob or text, taking a large one as it lies (kept here while bound) instead of a copy.
  int bindBytes(int index, const QByteArray& bytes, bool text);

  SqliteDatabase* database_ = nullptr;
  sqlite3_stmt* statement_ = nullptr;
  QList<QByteArray> bound_;
};
