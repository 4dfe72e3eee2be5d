// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <memory>

struct sqlite3;
class SqliteStatement;

// One SQLite connection. Every connection opened here runs in WAL mode with a 5 s busy timeout,
// secure_delete on, temporary storage (statement journals, sorts) in memory so that no row
// content reaches a temporary file, and two SQL functions used by the history triggers:
//   zelkora_author() -> the author name set with setAuthor() (empty when none)
//   zelkora_txn()    -> "<process id>-<connection nonce>:<serial>": the same for every statement
//                       of one transaction, different between transactions of any connection
// Only bound parameters carry values into SQL.
class SqliteDatabase {
 public:
  SqliteDatabase();
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // Opens (creating when `create`) the database file. False and lastError() on failure. A
  // connection used by one thread at a time (`oneThreadAtATime`) takes no lock of its own at each
  // call; any other connection may be used from several threads at once.
  bool open(const QString& path, bool create = true, bool oneThreadAtATime = false);
  void close();
  bool isOpen() const;
  QString path() const;

  // Runs one or more statements without parameters (schema, pragmas).
  bool exec(const QString& sql);
  // Prepares one statement; an invalid statement (isValid() false) on error.
  SqliteStatement prepare(const QString& sql);

  QString lastError() const;
  int lastErrorCode() const;
  qint64 lastInsertRowId() const;
  int changes() const;

  // The author recorded in the history for writes of this connection.
  void setAuthor(const QString& author);
  QString author() const;

  // PRAGMA data_version: changes when another connection committed since the last read.
  qint64 dataVersion();
  // PRAGMA cache_size in KiB (the page cache of this connection). A cache raised above
  // kKeptCacheBytes serves one large piece of work (a deletion of most of a history, a large
  // item written or read): whenever the connection is out of its transactions again and holds
  // more than kKeptCacheBytes, it lets go of the cached pages, so that the pages of one large
  // item do not stay resident for the rest of the session.
  bool setCacheSizeKiB(int kib);
  static constexpr qint64 kKeptCacheBytes = 2 << 20;
  // The bytes this connection's page cache holds now.
  qint64 cachedBytes() const;
  // The pages this connection has read from the file (or its log) since it was opened: those
  // its page cache did not hold.
  qint64 pagesRead() const;
  // Called when a statement of this connection has finished (done, failed or reset): see
  // setCacheSizeKiB.
  void statementFinished();
  // Lets go of every cached page not in use, whatever the cache's size, when the connection is
  // out of its transactions: for the end of a piece of work after which it may not read for a
  // long time. From the thread that uses the connection.
  void releaseCachedPages();
  // PRAGMA user_version.
  int userVersion();
  bool setUserVersion(int version);
  // PRAGMA wal_checkpoint(TRUNCATE). True when the checkpoint completed.
  bool checkpointTruncate();
  // Reads the write-ahead log of the database file at `databasePath` (its "-wal") as SQLite
  // will when it opens the file: when SQLite would drop committed transactions of it (a header
  // that does not read, or a frame that fails its checksum with committed frames of the same log
  // after it), the reason; empty when the log is absent, empty or reads whole. A transaction left
  // unfinished at its end (a write that was cut off) is no damage: it was never committed.
  // Read before any connection opens the file.
  static QString logDamage(const QString& databasePath);
  // PRAGMA integrity_check: "ok" or the first problem.
  QString integrityCheck();
  // Copies this whole database (committed state) into a new file with the backup API.
  bool backupTo(const QString& destinationPath, QString* error);

  // One-shot helpers: the first column of the first row, invalid when there is none or on error.
  QVariant scalar(const QString& sql, const QVariantList& arguments = {});

  bool inTransaction() const;
  sqlite3* handle() const;

  // Sets the last error text (for callers that fail before reaching SQLite).
  void setError(const QString& message, int code = 1);

  // Implementation detail, visible to the SQL function callbacks.
  struct Private;

 private:
  std::unique_ptr<Private> d;
};
