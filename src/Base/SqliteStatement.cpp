// SPDX-License-Identifier: GPL-3.0-or-later
#include "Base/SqliteStatement.h"

#include <sqlite3.h>

#include "Base/SqliteDatabase.h"

// Runs one compiled SQLite statement through its cycle: bind(), step() until done, read the
// columns of the current row, then reset() before binding again. Large bound values stay in
// `bound_` while SQLite points into them, so its contents must outlive the bindings. Errors from
// binding and stepping are recorded on the owning connection, which is also told when a statement
// ends so that it can trim its page cache. With no statement, bind() and step() report failure and
// the column readers return empty or zero values.
SqliteStatement::SqliteStatement(SqliteDatabase* database, sqlite3_stmt* statement)
    : database_(database), statement_(statement) {}

// Finalizing here comes before the members are destroyed, so the kept buffers outlive SQLite's
// pointers to them.
SqliteStatement::~SqliteStatement() {
  if (statement_) sqlite3_finalize(statement_);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : database_(other.database_), statement_(other.statement_), bound_(std::move(other.bound_)) {
  // Leaves one owner, or both destructors would finalize the same statement.
  other.statement_ = nullptr;
}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  if (this != &other) {
    // The old statement goes before `bound_` is replaced, as it may still point into those
    // buffers.
    if (statement_) sqlite3_finalize(statement_);
    database_ = other.database_;
    statement_ = other.statement_;
    bound_ = std::move(other.bound_);
    other.statement_ = nullptr;
  }
  return *this;
}

int SqliteStatement::bindBytes(int index, const QByteArray& bytes, bool text) {
  // A picture of 100 MB was held once more by each statement that wrote it.
  constexpr qsizetype kKeptFrom = 64 * 1024;
  const bool keep = bytes.size() >= kKeptFrom;
  // Shares the buffer instead of copying it, so the pointer bound below stays good after the
  // caller's temporary is gone. 65,536 bytes are kept this way; 65,535 are copied by SQLite.
  if (keep) bound_.append(bytes);
  const auto destructor = keep ? SQLITE_STATIC : SQLITE_TRANSIENT;
  return text ? sqlite3_bind_text64(statement_, index, bytes.constData(),
                                    sqlite3_uint64(bytes.size()), destructor, SQLITE_UTF8)
              : sqlite3_bind_blob64(statement_, index, bytes.constData(),
                                    sqlite3_uint64(bytes.size()), destructor);
}

bool SqliteStatement::bind(int index, const QVariant& value) {
  if (!statement_) return false;
  int rc = SQLITE_OK;
  // In Qt 6 a variant holding a null QString is not itself null: it falls to the default case and
  // binds empty text, not NULL.
  if (!value.isValid() || value.isNull()) {
    rc = sqlite3_bind_null(statement_, index);
  } else {
    switch (value.metaType().id()) {
      case QMetaType::QByteArray: {
        rc = bindBytes(index, value.toByteArray(), false);
        break;
      }
      case QMetaType::Bool:
        rc = sqlite3_bind_int64(statement_, index, value.toBool() ? 1 : 0);
        break;
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::LongLong:
      case QMetaType::ULongLong:
      case QMetaType::Short:
      case QMetaType::UShort:
      case QMetaType::Long:
      case QMetaType::ULong:
        // SQLite integers are signed 64-bit: an unsigned 2^64-1 binds as -1.
        rc = sqlite3_bind_int64(statement_, index, value.toLongLong());
        break;
      case QMetaType::Double:
      case QMetaType::Float:
        rc = sqlite3_bind_double(statement_, index, value.toDouble());
        break;
      default: {
        rc = bindBytes(index, value.toString().toUtf8(), true);
        break;
      }
    }
  }
  if (rc != SQLITE_OK) {
    if (database_) database_->setError(QString::fromUtf8(sqlite3_errstr(rc)), rc);
    return false;
  }
  return true;
}

// Stops at the first failure, leaving the earlier values bound. Parameters past the end of the
// list keep what they had.
bool SqliteStatement::bindAll(const QVariantList& values) {
  for (int i = 0; i < values.size(); ++i) {
    if (!bind(i + 1, values.at(i))) return false;
  }
  return true;
}

void SqliteStatement::reset() {
  if (!statement_) return;
  sqlite3_reset(statement_);
  // sqlite3_reset() alone keeps the bindings; they must be cleared before the buffers they point
  // to are let go.
  sqlite3_clear_bindings(statement_);
  bound_.clear();
  if (database_) database_->statementFinished();
}

SqliteStatement::StepResult SqliteStatement::step() {
  if (!statement_) return StepResult::Error;
  const int rc = sqlite3_step(statement_);
  if (rc == SQLITE_ROW) return StepResult::Row;
  if (rc == SQLITE_DONE) {
    if (database_) database_->statementFinished();
    return StepResult::Done;
  }
  if (database_) {
    // The message belongs to the connection, so it is copied before statementFinished() makes
    // further calls on it.
    database_->setError(QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(statement_))), rc);
    database_->statementFinished();
  }
  return StepResult::Error;
}

// Discards rows and does not reset: call reset() before binding again.
bool SqliteStatement::run() {
  for (;;) {
    switch (step()) {
      case StepResult::Row:
        continue;
      case StepResult::Done:
        return true;
      case StepResult::Error:
        return false;
    }
  }
}

SqliteStatement::ColumnType SqliteStatement::columnType(int column) const {
  return statement_ ? ColumnType(sqlite3_column_type(statement_, column)) : ColumnType::Null;
}

int SqliteStatement::columnCount() const {
  return statement_ ? sqlite3_column_count(statement_) : 0;
}

bool SqliteStatement::isNull(int column) const {
  return !statement_ || sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

// SQLite converts other types, and NULL reads as 0; isNull() tells the two apart.
qint64 SqliteStatement::int64(int column) const {
  return statement_ ? sqlite3_column_int64(statement_, column) : 0;
}

double SqliteStatement::real(int column) const {
  return statement_ ? sqlite3_column_double(statement_, column) : 0.0;
}

QString SqliteStatement::text(int column) const {
  if (!statement_) return {};
  const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  // The length is asked after the text, since that call may convert the column: integer 42 becomes
  // "42", 2 bytes.
  return QString::fromUtf8(data, sqlite3_column_bytes(statement_, column));
}

QByteArray SqliteStatement::blob(int column) const {
  if (!statement_) return {};
  const void* data = sqlite3_column_blob(statement_, column);
  const int size = sqlite3_column_bytes(statement_, column);
  // SQLite gives a null pointer for an empty blob as well as for NULL; both become an empty,
  // non-null array.
  if (!data || size <= 0) return QByteArray("", 0);
  return QByteArray(static_cast<const char*>(data), size);
}

QByteArrayView SqliteStatement::utf8(int column) const {
  if (!statement_) return {};
  const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  return QByteArrayView(data, data ? sqlite3_column_bytes(statement_, column) : 0);
}

QVariant SqliteStatement::value(int column) const {
  if (!statement_) return {};
  // The type is read before any reader runs, because it is undefined after a conversion.
  switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER:
      return QVariant(qint64(int64(column)));
    case SQLITE_FLOAT:
      return QVariant(real(column));
    case SQLITE_TEXT:
      return QVariant(text(column));
    case SQLITE_BLOB:
      return QVariant(blob(column));
    default:
      return {};
  }
}
