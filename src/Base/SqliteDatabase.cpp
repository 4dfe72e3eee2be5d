// SPDX-License-Identifier: GPL-3.0-or-later
#include "Base/SqliteDatabase.h"

#include <sqlite3.h>
#include <unistd.h>

#include <mutex>

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>

#include "Base/SqliteStatement.h"

struct SqliteDatabase::Private {
  sqlite3* db = nullptr;
  QString path;
  QString lastError;
  int lastErrorCode = 0;
  // Kept as UTF-8 for the SQL function; guarded by SQLite's own connection mutex.
  QByteArray author;
  quint64 nonce = 0;
  quint64 transactionSerial = 0;
  // "<process id>-<nonce>:" and the text of zelkora_txn() for `cachedSerial`: the history
  // triggers ask for it once per changed row.
  QByteArray transactionPrefix;
  QByteArray transactionText;
  quint64 cachedSerial = ~quint64(0);
  // The page cache was raised above kKeptCacheBytes (set before the connection is shared).
  bool cacheRaised = false;
};

namespace {

void authorFunction(sqlite3_context* context, int, sqlite3_value**) {
  auto* d = static_cast<SqliteDatabase::Private*>(sqlite3_user_data(context));
  sqlite3_result_text(context, d->author.constData(), int(d->author.size()), SQLITE_TRANSIENT);
}

void transactionFunction(sqlite3_context* context, int, sqlite3_value**) {
  auto* d = static_cast<SqliteDatabase::Private*>(sqlite3_user_data(context));
  if (d->cachedSerial != d->transactionSerial) {
    d->transactionText = d->transactionPrefix + QByteArray::number(d->transactionSerial);
    d->cachedSerial = d->transactionSerial;
  }
  sqlite3_result_text(context, d->transactionText.constData(), int(d->transactionText.size()),
                      SQLITE_TRANSIENT);
}

int commitHook(void* data) {
  static_cast<SqliteDatabase::Private*>(data)->transactionSerial++;
  return 0;
}

void rollbackHook(void* data) { static_cast<SqliteDatabase::Private*>(data)->transactionSerial++; }

// SQLite keeps memory statistics behind one process-wide mutex by default, which every
// allocation of every connection takes; with several threads reading at once they queue on it.
// Nothing here reads those statistics. The setting only takes before SQLite initialises.
void configureSqliteOnce() {
  static std::once_flag once;
  std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

}  // namespace

SqliteDatabase::SqliteDatabase() : d(std::make_unique<Private>()) {}

SqliteDatabase::~SqliteDatabase() { close(); }

bool SqliteDatabase::open(const QString& path, bool create, bool oneThreadAtATime) {
  close();
  const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) |
                    (oneThreadAtATime ? SQLITE_OPEN_NOMUTEX : SQLITE_OPEN_FULLMUTEX);
  configureSqliteOnce();
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    setError(db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc)),
             rc);
    if (db) sqlite3_close_v2(db);
    return false;
  }
  d->db = db;
  d->path = path;
  d->nonce = QRandomGenerator::system()->generate64();
  d->transactionSerial = 0;
  d->transactionPrefix =
      QByteArray::number(qint64(getpid())) + '-' + QByteArray::number(d->nonce, 16) + ':';
  d->cachedSerial = ~quint64(0);
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 5000);
  sqlite3_create_function_v2(db, "zelkora_author", 0, SQLITE_UTF8, d.get(), authorFunction, nullptr,
                             nullptr, nullptr);
  sqlite3_create_function_v2(db, "zelkora_txn", 0, SQLITE_UTF8, d.get(), transactionFunction,
                             nullptr, nullptr, nullptr);
  sqlite3_commit_hook(db, commitHook, d.get());
  sqlite3_rollback_hook(db, rollbackHook, d.get());
  // Reading the journal mode also checks that the file is a database at all. Switching a new
  // file to WAL while another process opens it too can report "locked" at once, without waiting
  // for the busy timeout: try again for as long as that timeout.
  QVariant mode = scalar(QStringLiteral("PRAGMA journal_mode=WAL"));
  for (QElapsedTimer waited; !mode.isValid() && (d->lastErrorCode & 0xff) == SQLITE_BUSY;) {
    if (!waited.isValid()) waited.start();
    if (waited.elapsed() >= 5000) break;
    QThread::msleep(10);
    mode = scalar(QStringLiteral("PRAGMA journal_mode=WAL"));
  }
  if (!mode.isValid() || mode.toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
    const QString error =
        d->lastError.isEmpty() ? QStringLiteral("could not enable WAL mode") : d->lastError;
    const int code = d->lastErrorCode;
    close();
    setError(error, code ? code : 1);
    return false;
  }
  if (!exec(QStringLiteral(
          "PRAGMA secure_delete=ON; PRAGMA synchronous=NORMAL; PRAGMA temp_store=MEMORY;"))) {
    const QString error = d->lastError;
    close();
    setError(error);
    return false;
  }
  d->lastError.clear();
  d->lastErrorCode = 0;
  return true;
}

void SqliteDatabase::close() {
  d->cacheRaised = false;
  if (!d->db) return;
  sqlite3_close_v2(d->db);
  d->db = nullptr;
}

bool SqliteDatabase::isOpen() const { return d->db != nullptr; }
QString SqliteDatabase::path() const { return d->path; }

bool SqliteDatabase::exec(const QString& sql) {
  if (!d->db) {
    setError(QStringLiteral("database is not open"));
    return false;
  }
  char* message = nullptr;
  const int rc = sqlite3_exec(d->db, sql.toUtf8().constData(), nullptr, nullptr, &message);
  statementFinished();
  if (rc != SQLITE_OK) {
    setError(message ? QString::fromUtf8(message) : QString::fromUtf8(sqlite3_errstr(rc)), rc);
    sqlite3_free(message);
    return false;
  }
  return true;
}

SqliteStatement SqliteDatabase::prepare(const QString& sql) {
  if (!d->db) {
    setError(QStringLiteral("database is not open"));
    return {};
  }
  sqlite3_stmt* statement = nullptr;
  const QByteArray utf8 = sql.toUtf8();
  const int rc = sqlite3_prepare_v2(d->db, utf8.constData(), int(utf8.size()), &statement, nullptr);
  if (rc != SQLITE_OK) {
    setError(QString::fromUtf8(sqlite3_errmsg(d->db)), rc);
    if (statement) sqlite3_finalize(statement);
    return {};
  }
  return SqliteStatement(this, statement);
}

QString SqliteDatabase::lastError() const { return d->lastError; }
int SqliteDatabase::lastErrorCode() const { return d->lastErrorCode; }
qint64 SqliteDatabase::lastInsertRowId() const {
  return d->db ? sqlite3_last_insert_rowid(d->db) : 0;
}
int SqliteDatabase::changes() const { return d->db ? sqlite3_changes(d->db) : 0; }

void SqliteDatabase::setAuthor(const QString& author) { d->author = author.toUtf8(); }
QString SqliteDatabase::author() const { return QString::fromUtf8(d->author); }

qint64 SqliteDatabase::dataVersion() {
  return scalar(QStringLiteral("PRAGMA data_version")).toLongLong();
}

int SqliteDatabase::userVersion() { return scalar(QStringLiteral("PRAGMA user_version")).toInt(); }

bool SqliteDatabase::setCacheSizeKiB(int kib) {
  if (!exec(QStringLiteral("PRAGMA cache_size=-%1").arg(qMax(1, kib)))) return false;
  d->cacheRaised = qint64(kib) * 1024 > kKeptCacheBytes;
  return true;
}

qint64 SqliteDatabase::cachedBytes() const {
  int current = 0;
  int highest = 0;
  if (!d->db ||
      sqlite3_db_status(d->db, SQLITE_DBSTATUS_CACHE_USED, &current, &highest, 0) != SQLITE_OK)
    return 0;
  return current;
}

qint64 SqliteDatabase::pagesRead() const {
  int current = 0;
  int highest = 0;
  if (!d->db ||
      sqlite3_db_status(d->db, SQLITE_DBSTATUS_CACHE_MISS, &current, &highest, 0) != SQLITE_OK)
    return 0;
  return current;
}

void SqliteDatabase::statementFinished() {
  // Outside an explicit transaction no page is needed again before the next statement reads it.
  // Pages in use by a statement still running are pinned and stay.
  if (!d->cacheRaised || !d->db || !sqlite3_get_autocommit(d->db)) return;
  if (cachedBytes() > kKeptCacheBytes) sqlite3_db_release_memory(d->db);
}

void SqliteDatabase::releaseCachedPages() {
  if (d->db && sqlite3_get_autocommit(d->db)) sqlite3_db_release_memory(d->db);
}

bool SqliteDatabase::setUserVersion(int version) {
  return exec(QStringLiteral("PRAGMA user_version=%1").arg(version));
}

bool SqliteDatabase::checkpointTruncate() {
  if (!d->db) return false;
  int logFrames = 0;
  int checkpointed = 0;
  const int rc = sqlite3_wal_checkpoint_v2(d->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames,
                                           &checkpointed);
  if (rc != SQLITE_OK) {
    setError(QString::fromUtf8(sqlite3_errmsg(d->db)), rc);
    return false;
  }
  return true;
}

namespace {

quint32 bigEndian32(const uchar* bytes) {
  return (quint32(bytes[0]) << 24) | (quint32(bytes[1]) << 16) | (quint32(bytes[2]) << 8) |
         quint32(bytes[3]);
}

// The log's running checksum over `size` bytes (a multiple of 8), its words read in the byte
// order the log's magic number names.
void logChecksum(bool bigEndianWords, const uchar* bytes, qsizetype size, quint32& s0,
                 quint32& s1) {
  for (qsizetype i = 0; i + 8 <= size; i += 8) {
    quint32 x0;
    quint32 x1;
    if (bigEndianWords) {
      x0 = bigEndian32(bytes + i);
      x1 = bigEndian32(bytes + i + 4);
    } else {
      x0 = quint32(bytes[i]) | (quint32(bytes[i + 1]) << 8) | (quint32(bytes[i + 2]) << 16) |
           (quint32(bytes[i + 3]) << 24);
      x1 = quint32(bytes[i + 4]) | (quint32(bytes[i + 5]) << 8) | (quint32(bytes[i + 6]) << 16) |
           (quint32(bytes[i + 7]) << 24);
    }
    s0 += x0 + s1;
    s1 += x1 + s0;
  }
}

}  // namespace

QString SqliteDatabase::logDamage(const QString& databasePath) {
  constexpr qint64 kHeaderSize = 32;
  constexpr qint64 kFrameHeaderSize = 24;
  QFile log(databasePath + QStringLiteral("-wal"));
  if (!log.exists() || log.size() == 0) return {};
  if (!log.open(QIODevice::ReadOnly)) return {};
  const QByteArray headerBytes = log.read(kHeaderSize);
  const auto* header = reinterpret_cast<const uchar*>(headerBytes.constData());
  const quint32 magic = headerBytes.size() == kHeaderSize ? bigEndian32(header) : 0;
  const quint32 pageSize = headerBytes.size() == kHeaderSize ? bigEndian32(header + 8) : 0;
  const bool bigEndianWords = (magic & 1) != 0;
  bool headerReads = (magic & ~quint32(1)) == 0x377f0682 && pageSize >= 512 &&
                     pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
  quint32 s0 = 0;
  quint32 s1 = 0;
  if (headerReads) {
    logChecksum(bigEndianWords, header, 24, s0, s1);
    headerReads = s0 == bigEndian32(header + 24) && s1 == bigEndian32(header + 28);
  }
  if (!headerReads) {
    // SQLite ignores the whole log then. A log of no frame held nothing; one whose bytes are all
    // zero was never written.
    if (log.size() < kHeaderSize + kFrameHeaderSize + 512) return {};
    log.seek(0);
    for (QByteArray chunk = log.read(1 << 16); !chunk.isEmpty(); chunk = log.read(1 << 16))
      if (chunk.count('\0') != chunk.size())
        return QStringLiteral("the header of the store's log does not read: none of its "
                              "transactions was applied");
    return {};
  }
  const quint32 salt1 = bigEndian32(header + 16);
  const quint32 salt2 = bigEndian32(header + 20);
  const qint64 frameSize = kFrameHeaderSize + pageSize;
  const qint64 frames = (log.size() - kHeaderSize) / frameSize;
  qint64 frame = 0;
  for (; frame < frames; ++frame) {
    const QByteArray bytes = log.read(frameSize);
    if (bytes.size() != frameSize) break;
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    if (bigEndian32(data) == 0 || bigEndian32(data + 8) != salt1 ||
        bigEndian32(data + 12) != salt2)
      break;
    logChecksum(bigEndianWords, data, 8, s0, s1);
    logChecksum(bigEndianWords, data + kFrameHeaderSize, pageSize, s0, s1);
    if (s0 != bigEndian32(data + 16) || s1 != bigEndian32(data + 20)) break;
  }
  if (frame >= frames) return {};
  // SQLite applies the frames up to the last commit before `frame`. Frames after it of this same
  // log (its salts) that end a transaction were committed, and are lost with the cut; frames of
  // an earlier log (other salts) were checkpointed before it restarted.
  const qint64 brokenFrame = frame;
  for (++frame; frame < frames; ++frame) {
    if (!log.seek(kHeaderSize + frame * frameSize)) break;
    const QByteArray bytes = log.read(kFrameHeaderSize);
    if (bytes.size() != kFrameHeaderSize) break;
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    if (bigEndian32(data + 4) != 0 && bigEndian32(data + 8) == salt1 &&
        bigEndian32(data + 12) == salt2)
      return QStringLiteral("frame %1 of the %2 frames of the store's log does not read: the "
                            "transactions after it were not applied")
          .arg(brokenFrame + 1)
          .arg(frames);
  }
  return {};
}

QString SqliteDatabase::integrityCheck() {
  const QVariant result = scalar(QStringLiteral("PRAGMA integrity_check"));
  return result.isValid() ? result.toString() : d->lastError;
}

bool SqliteDatabase::backupTo(const QString& destinationPath, QString* error) {
  if (!d->db) {
    if (error) *error = QStringLiteral("database is not open");
    return false;
  }
  SqliteDatabase destination;
  if (!destination.open(destinationPath, true)) {
    if (error) *error = destination.lastError();
    return false;
  }
  sqlite3_backup* backup = sqlite3_backup_init(destination.handle(), "main", d->db, "main");
  if (!backup) {
    if (error) *error = QString::fromUtf8(sqlite3_errmsg(destination.handle()));
    return false;
  }
  int rc = SQLITE_OK;
  do {
    rc = sqlite3_backup_step(backup, -1);
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) sqlite3_sleep(20);
  } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
  sqlite3_backup_finish(backup);
  if (rc != SQLITE_DONE) {
    if (error) *error = QString::fromUtf8(sqlite3_errstr(rc));
    return false;
  }
  // The copy keeps WAL mode; fold its log into the main file so the copy stands alone.
  destination.checkpointTruncate();
  return true;
}

QVariant SqliteDatabase::scalar(const QString& sql, const QVariantList& arguments) {
  SqliteStatement statement = prepare(sql);
  if (!statement.isValid() || !statement.bindAll(arguments)) return {};
  if (statement.step() != SqliteStatement::StepResult::Row) return {};
  QVariant value = statement.value(0);
  // A NULL result is still a result: report it as an empty but valid value of no kind.
  return value.isValid() ? value : QVariant(QString());
}

bool SqliteDatabase::inTransaction() const { return d->db && sqlite3_get_autocommit(d->db) == 0; }

sqlite3* SqliteDatabase::handle() const { return d->db; }

void SqliteDatabase::setError(const QString& message, int code) {
  d->lastError = message;
  d->lastErrorCode = code;
}
