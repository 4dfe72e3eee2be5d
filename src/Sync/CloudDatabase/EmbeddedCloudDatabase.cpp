// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sync/CloudDatabase/EmbeddedCloudDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSet>
#include <QTimer>
#include <atomic>
#include <iterator>

#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "Base/Paths.h"
#include "Base/Settings.h"
#include "Base/SqliteDatabase.h"
#include "Base/SqliteStatement.h"
#include "Base/SqliteTransaction.h"
#include "Base/UserDefaults.h"
#include "Sync/CloudDatabase/CloudRecordStorage.h"

namespace {

// Keeps cloud records, their deletions and subscriptions in one SQLite file, with asset bytes as
// separate files beside it. modify() writes a whole batch in one transaction under a new number
// `seq`, which is stamped on each changed row, and fetchChangesOnQueue() returns the rows stamped
// after the position in a token. The database handle and its state belong to the queue, the file
// watcher and timers to the main thread. openOnQueue() has to succeed before other calls work, and
// didOpen() then starts the watch for other processes' writes. Pruning old deletions expires older
// tokens.
constexpr int kSchemaVersion = 1;
// Pause between two looks while no watch covers the log file, or for good when the options turn
// file watching off.
constexpr int kPollIntervalMs = 2000;
// How long the watched files stay unchanged before the look that follows every change of them.
constexpr int kSettledLookMs = 1000;
// Asset files that no row names and that are older than this are left-overs of interrupted
// writes; they are removed when the container opens.
constexpr qint64 kOrphanAssetAgeSeconds = 3600;
// The cut of the log after a deletion that a reader held off is tried again after these pauses.
constexpr int kLogCutRetryMs[] = {1000, 3000, 10000, 30000};

// Run at each open, hence IF NOT EXISTS throughout. A record's full fields sit in the `fields`
// blob, and record_values repeats the comparable ones as plain SQL values so that queries can
// filter and sort on them. `seq` in records and tombstones is the number of the write that last
// touched the name, and transactions has one row for each such number. No foreign keys tie the
// tables together, so code that deletes a record must clear its record_values and assets rows
// itself.
const char* kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value);
CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value);
CREATE TABLE IF NOT EXISTS transactions(seq INTEGER PRIMARY KEY, instance TEXT NOT NULL,
  at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS records(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE,
  type TEXT NOT NULL, fields BLOB NOT NULL, created INTEGER NOT NULL, modified INTEGER NOT NULL,
  tag TEXT NOT NULL, seq INTEGER NOT NULL, instance TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS records_type_modified ON records(type, modified);
CREATE INDEX IF NOT EXISTS records_seq ON records(seq);
CREATE TABLE IF NOT EXISTS record_values(record_id INTEGER NOT NULL, key TEXT NOT NULL, value,
  PRIMARY KEY(record_id, key)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS record_values_key_value ON record_values(key, value);
CREATE TABLE IF NOT EXISTS assets(record_id INTEGER NOT NULL, key TEXT NOT NULL,
  file TEXT NOT NULL, PRIMARY KEY(record_id, key)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS tombstones(name TEXT PRIMARY KEY, type TEXT NOT NULL,
  seq INTEGER NOT NULL, deleted INTEGER NOT NULL, instance TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS tombstones_seq ON tombstones(seq);
CREATE TABLE IF NOT EXISTS subscriptions(id TEXT PRIMARY KEY, kind TEXT NOT NULL,
  record_type TEXT, has_info INTEGER NOT NULL, content_available INTEGER NOT NULL,
  badge INTEGER NOT NULL, alert_body TEXT);
)SQL";

// loadRecords() reads these columns by position, 0 to 6, so the order here and the indexes there
// must change together. A query that uses the list has to give the records table the alias `r`.
const char* kRecordColumns = "r.id, r.name, r.type, r.fields, r.created, r.modified, r.tag";

// Turns the connection's last failure into a CloudError. It has to be called before the connection
// is closed or used again, which is why callers take the error first and call db.close() after.
CloudError sqlError(SqliteDatabase& db) {
  // The low byte is the primary code; SQLite puts extended detail above it. SQLITE_BUSY_SNAPSHOT
  // is 517, and 517 & 0xff gives 5, SQLITE_BUSY, so it too is reported as busy.
  const int primary = db.lastErrorCode() & 0xff;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
    return CloudError::make(
        CloudError::ServiceUnavailable,
        QCoreApplication::translate("EmbeddedCloudDatabase", "The cloud database is busy: %1")
            .arg(db.lastError()));
  return CloudError::make(
      CloudError::InternalError,
      QCoreApplication::translate("EmbeddedCloudDatabase", "Cloud database error: %1")
          .arg(db.lastError()));
}

// Stands in through value_or() when no open has failed yet, so there is no openError to report to
// a caller that came too early.
CloudError notOpenError() {
  return CloudError::make(
      CloudError::NotAuthenticated,
      QCoreApplication::translate("EmbeddedCloudDatabase", "The cloud container is not open"));
}

QDateTime fromMs(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC); }

// Writes `bytes` to a new file, refusing to follow or reuse anything already there.
bool writeExclusive(const QString& path, const QByteArray& bytes, QString* error) {
  const QByteArray native = QFile::encodeName(path);
  // O_EXCL makes the call fail if the name exists, so the caller has to remove a left-over first.
  // Mode 0600 keeps the asset readable by its owner alone.
  int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    *error = QString::fromLocal8Bit(strerror(errno));
    return false;
  }
  qsizetype written = 0;
  // write() may take fewer bytes than asked. Of 10 bytes a first call may accept 4, and the next
  // one then starts at offset 4 with 6 left. Empty input skips the loop and leaves an empty file.
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
    if (n < 0) {
      // A signal interrupted the call before it wrote anything, so the same range is tried again.
      if (errno == EINTR) continue;
      *error = QString::fromLocal8Bit(strerror(errno));
      ::close(fd);
      ::unlink(native.constData());
      return false;
    }
    written += n;
  }
  // The bytes are flushed before the caller commits the row that names this file; otherwise a
  // power loss could leave a committed row whose file has no content.
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  // As with a failed write, the file is removed, so a false result leaves no partial file under
  // this name.
  if (!synced) {
    *error = QCoreApplication::translate("EmbeddedCloudDatabase", "could not flush the asset file");
    ::unlink(native.constData());
    return false;
  }
  return true;
}

// This boot of the machine and the time since it started, suspend included: both the same for
// every process, and untouched when the wall clock is set.
QString bootId() {
  // Read once per process and kept, as the value cannot change before a restart. An unreadable
  // file gives an empty string, which makes containerTime() go by the wall clock instead.
  static const QString id = [] {
    QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll().trimmed())
                                          : QString();
  }();
  return id;
}

qint64 bootTimeMs() {
  // Seconds and nanoseconds are joined into whole milliseconds: 12 s and 345678901 ns give 12345.
  // A failed call gives 0, which containerTime() turns into no time passed, because the negative
  // difference is raised to zero.
  timespec now{};
  if (::clock_gettime(CLOCK_BOOTTIME, &now) != 0) return 0;
  return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// What modify() needs to know of a stored row before it overwrites it: `type` and `tag` go into
// the conflict check, while `id` and `created` carry over to the new version.
struct ExistingRecord {
  qint64 id = 0;
  QString type;
  QString tag;
  qint64 created = 0;
};

}  // namespace

// State behind the public class, split by thread so that neither group needs a lock. The
// constructor sets `options`, `instanceID` and `containerPath`, and no later code here changes
// them, so both sides can read them.
struct EmbeddedCloudDatabase::Private {
  EmbeddedCloudDatabase* q = nullptr;
  Options options;
  QString instanceID;
  QString containerPath;

  // Only on the queue.
  SqliteDatabase db;
  bool opened = false;
  bool openAttempted = false;
  // Result of the latest open attempt. Calls that arrive while the container is closed return it,
  // so the caller learns why the open failed.
  std::optional<CloudError> openError;
  // Written into each change token, so that a token from another container can be told apart and
  // refused.
  QString containerUuid;
  // Counter value at the last look for other instances' writes. This instance's own writes do not
  // move it; the look leaves them out by instance instead.
  qint64 lastSeenSeq = 0;
  qint64 lastDataVersion = -1;
  // Wall time (ms) of this instance's last look for history to prune; none yet.
  std::optional<qint64> lastPruneMs;
  // A deletion's log cut that did not complete (a reader held it off): the log may still hold
  // copies of the deleted records' pages. The number of tries again made for it.
  bool logCutOwed = false;
  // Also the index of the next pause in kLogCutRetryMs; a cut that completes sets it back to 0.
  int logCutRetries = 0;

  // Main thread.
  QFileSystemWatcher* watcher = nullptr;
  // The second look after a change of the watched files, once they are still.
  QTimer* settledLook = nullptr;
  // True while a chain of poll calls is running, which keeps pollUnlessWatched() from starting a
  // second one.
  bool polling = false;
  // Bumped when the poll stops: a look scheduled before then does nothing.
  quint64 pollGeneration = 0;

  QString dbPath() const { return containerPath + QLatin1Char('/') + databaseFileName(); }
  QString assetsDir() const { return containerPath + QStringLiteral("/Assets"); }

  std::optional<CloudError> openContainer();
  std::optional<CloudError> prepareFolder(const QString& path);
  CloudError setAside(const QString& reason);
  void sweepOrphanAssets();
  qint64 counter();
  qint64 prunedThrough();
  // The container's own clock (ms since 1970), which dates records, deletions and the log of
  // writes and sets the pruning horizon. It moves on by the time that passed on this machine
  // since it last moved (within one boot the boot clock, which setting the wall clock leaves
  // alone; across a restart the wall clock, never backwards), so a process with a wrong clock
  // changes nothing. stampContainerTime() also moves it past its last reading and keeps it
  // (inside a write transaction): every write gets a later time than the one before.
  std::optional<qint64> containerTime();
  std::optional<qint64> stampContainerTime();
  std::optional<CloudError> pruneHistory();
  void pruneHistoryIfDue(qint64 wallNow);
  // Folds the log into the file and truncates it; when a reader holds that off, it is tried
  // again a little later (a few times), and at the close.
  void cutLog();
  std::optional<ExistingRecord> existing(const QString& name);
  QList<CloudRecord> loadRecords(SqliteStatement& statement, bool* ok);
  QString assetFileName(const QString& recordName, const QString& key, qint64 seq) const;
  CloudModifyResult modify(const QList<CloudRecord>& saves, const QStringList& deletes,
                           CloudSavePolicy policy);
  std::optional<CloudSubscription> loadSubscription(SqliteStatement& statement) const;
  QList<CloudSubscription> allSubscriptions(bool* ok);
};

// A stored path that is blank or only whitespace counts as not set and gives the default folder.
// Other paths are trimmed and cleaned, so `/data//cloud/` becomes `/data/cloud`.
QString EmbeddedCloudDatabase::containerPathFromSettings() {
  const QString stored = Settings::cloudContainerPath.get();
  if (!stored.trimmed().isEmpty()) return QDir::cleanPath(stored.trimmed());
  return Paths::productFolder() + QStringLiteral("/CloudContainer");
}

const QString& EmbeddedCloudDatabase::databaseFileName() {
  static const QString name = QStringLiteral("CloudDatabase.sqlite");
  return name;
}

EmbeddedCloudDatabase::EmbeddedCloudDatabase() : EmbeddedCloudDatabase(Options()) {}

// Touches no file: it only settles the instance ID and the container path. A path in the options
// wins over the settings. The container itself is opened later, by openOnQueue().
EmbeddedCloudDatabase::EmbeddedCloudDatabase(Options options, QObject* parent)
    : QueuedCloudDatabase(QStringLiteral("EmbeddedCloudDatabase"), options, parent),
      d(std::make_unique<Private>()) {
  d->q = this;
  d->options = options;
  d->instanceID = instanceID();
  d->containerPath =
      options.containerPath.isEmpty() ? containerPathFromSettings() : options.containerPath;
}

// The order matters. The watcher and timer go first, so that they start no further looks; the
// queue is stopped next; and only then is the database handle, which belongs to the queue, used
// from this thread.
EmbeddedCloudDatabase::~EmbeddedCloudDatabase() {
  delete d->watcher;
  d->watcher = nullptr;
  delete d->settledLook;
  d->settledLook = nullptr;
  stopQueue();
  // At the close the log is folded in and cut, as after a deletion: no earlier copy of a
  // deleted record's pages stays in it (another instance still reading may hold that off).
  if (d->opened) d->db.checkpointTruncate();
  d->db.close();
}

// Must run on the queue. A cut that fails is tried again after 1, 3, 10 and 30 seconds, each try
// starting when the one before has failed. After the fourth no further try is scheduled,
// `logCutOwed` stays set, and the next deletion or the close cuts the log.
void EmbeddedCloudDatabase::Private::cutLog() {
  logCutOwed = !db.checkpointTruncate();
  if (!logCutOwed) {
    logCutRetries = 0;
    return;
  }
  if (logCutRetries >= int(std::size(kLogCutRetryMs))) return;
  const int delay = kLogCutRetryMs[logCutRetries++];
  EmbeddedCloudDatabase* self = q;
  // The wait is set up on the main thread, and the work then goes back to the queue, because the
  // database handle may be used only there.
  Dispatch::mainAsync(self, [self, delay] {
    Dispatch::mainAsyncAfter(delay, self, [self] {
      self->queue().async([self] {
        // A later deletion may have completed the cut during the pause, and then nothing is left
        // to do.
        if (self->d->logCutOwed) self->d->cutLog();
      });
    });
  });
}

QString EmbeddedCloudDatabase::containerPath() const { return d->containerPath; }
QString EmbeddedCloudDatabase::databasePath() const { return d->dbPath(); }
QString EmbeddedCloudDatabase::assetsPath() const { return d->assetsDir(); }
QString EmbeddedCloudDatabase::backendName() const { return QStringLiteral("embedded"); }

// Opening an open container succeeds at once. After a failure another call tries again from the
// start, and the newest result replaces the error that other calls report.
std::optional<CloudError> EmbeddedCloudDatabase::openOnQueue() {
  if (d->opened) return std::nullopt;
  d->openAttempted = true;
  const std::optional<CloudError> error = d->openContainer();
  d->openError = error;
  d->opened = !error;
  return error;
}

// The watcher pointer doubles as the mark that watching has begun, so a second successful open
// does not set up another watcher, timer or poll.
void EmbeddedCloudDatabase::didOpen(bool opened) {
  if (opened && !d->watcher) startWatching();
}

// Makes sure that `path` is a folder owned by this user and closed to others. openContainer()
// calls it for the container and then for the asset folder inside it, before any file is created
// there.
std::optional<CloudError> EmbeddedCloudDatabase::Private::prepareFolder(const QString& path) {
  // mkpath() also succeeds when the folder is already there, so this fails only if it cannot be
  // made.
  if (!QDir().mkpath(path))
    return CloudError::make(
        CloudError::BadDatabase,
        QCoreApplication::translate("EmbeddedCloudDatabase",
                                    "Cannot create the cloud container folder"));
  // stat() follows symbolic links, so a link to a folder is accepted and judged by the folder it
  // points to.
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
    return CloudError::make(
        CloudError::BadDatabase,
        QCoreApplication::translate("EmbeddedCloudDatabase",
                                    "The cloud container folder is not a folder"));
  // Checked before the mode is changed, since only the owner may normally do that.
  if (info.st_uid != ::getuid())
    return CloudError::make(
        CloudError::BadDatabase,
        QCoreApplication::translate("EmbeddedCloudDatabase",
                                    "The cloud container folder belongs to another user"));
  // 077 selects the group and other bits. Mode 0755 leaves 055 and is tightened to 0700, while
  // 0700 leaves 0 and needs no call.
  if ((info.st_mode & 077) != 0) ::chmod(QFile::encodeName(path).constData(), 0700);
  return std::nullopt;
}

// Moves an unreadable database out of the way instead of deleting it, and returns the error for
// the caller to pass on. The open that found the damage therefore still fails, even when the move
// worked.
CloudError EmbeddedCloudDatabase::Private::setAside(const QString& reason) {
  // The handle is closed before the files are renamed, so that SQLite does not go on working with
  // files under changed names.
  db.close();
  const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString aside = dbPath() + QStringLiteral(".corrupt-") + stamp;
  // Two moves within one second would get the same stamp. The second name then ends in `-2`, the
  // third in `-3`, so an earlier copy is not overwritten.
  for (int n = 2; QFileInfo::exists(aside); ++n)
    aside = dbPath() + QStringLiteral(".corrupt-%1-%2").arg(stamp).arg(n);
  const bool moved = QFile::rename(dbPath(), aside);
  if (moved) {
    // The companions take the new base name plus their own suffix, because SQLite looks for the
    // log under the database's name. They are moved only after the main file was, so the set is
    // not split when that rename fails.
    for (const char* suffix : {"-wal", "-shm"}) {
      const QString companion = dbPath() + QLatin1String(suffix);
      if (QFileInfo::exists(companion)) QFile::rename(companion, aside + QLatin1String(suffix));
    }
  }
  return CloudError::make(
      CloudError::BadDatabase,
      QCoreApplication::translate("EmbeddedCloudDatabase",
                                  "The cloud container file is unreadable (%1); %2")
          .arg(reason,
               moved
                   ? QCoreApplication::translate("EmbeddedCloudDatabase", "it was kept aside as %1")
                         .arg(QFileInfo(aside).fileName())
                   : QCoreApplication::translate("EmbeddedCloudDatabase", "it was left in place")));
}

// Checks run from the outside in: folders, file, integrity, version, and only then the first
// write. Each failure after the open closes the database again, so `opened` and the handle agree.
// The last steps fill in the state that other methods rely on: container ID, device token and the
// last seen position.
std::optional<CloudError> EmbeddedCloudDatabase::Private::openContainer() {
  if (auto error = prepareFolder(containerPath)) return error;
  if (auto error = prepareFolder(assetsDir())) return error;
  if (!db.open(dbPath(), true)) {
    // Only a file that is not a database, or a damaged one, is moved aside. Other causes, such as
    // missing permission, say nothing about the content, so the file stays where it is.
    const int primary = db.lastErrorCode() & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) return setAside(db.lastError());
    return CloudError::make(
        CloudError::BadDatabase,
        QCoreApplication::translate("EmbeddedCloudDatabase", "Cannot open the cloud container: %1")
            .arg(db.lastError()));
  }
  ::chmod(QFile::encodeName(dbPath()).constData(), 0600);
  // SQLite reads little of a file when it opens it, so damage may show only at this first real
  // read.
  const QVariant check = db.scalar(QStringLiteral("PRAGMA quick_check"));
  // No value means that the check itself could not run. A busy database ends up here too and must
  // not be taken for a damaged one, so the error code decides.
  if (!check.isValid()) {
    const int primary = db.lastErrorCode() & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) return setAside(db.lastError());
    const CloudError error = sqlError(db);
    db.close();
    return error;
  }
  // The check ran and gave a finding other than "ok"; that text becomes the reason shown to the
  // user.
  if (check.toString() != QLatin1String("ok")) return setAside(check.toString());
  const int version = db.userVersion();
  // Tested before any write, so a container with a higher schema version is left unchanged. Lower
  // versions go on and get the current number further down.
  if (version > kSchemaVersion) {
    db.close();
    return CloudError::make(
        CloudError::BadDatabase,
        QCoreApplication::translate("EmbeddedCloudDatabase",
                                    "The cloud container was made by a newer version"));
  }
  {
    // Tables, first meta rows and version number are committed together, so a failure does not
    // leave a container with tables but no counter. The block ends the transaction object before
    // the statements that follow.
    SqliteTransaction transaction(db);
    if (!transaction.isActive() || !db.exec(QString::fromLatin1(kSchema))) {
      const CloudError error = sqlError(db);
      db.close();
      return error;
    }
    // OR IGNORE keeps the values of an existing container. A new container ID would make every
    // token handed out before invalid, and a counter set back to 0 would give out used numbers
    // again.
    SqliteStatement insert =
        db.prepare(QStringLiteral("INSERT OR IGNORE INTO meta(key, value) VALUES(?, ?)"));
    insert.bindAll(
        {QStringLiteral("containerId"), QUuid::createUuid().toString(QUuid::WithoutBraces)});
    bool ok = insert.run();
    insert.reset();
    insert.bindAll({QStringLiteral("changeCounter"), qint64(0)});
    ok = ok && insert.run();
    // The container's clock starts at the wall time, or after every date the container
    // already holds (containers of earlier versions were dated by their writers' clocks).
    if (ok && !db.scalar(QStringLiteral("SELECT 1 FROM meta WHERE key = 'clock'")).isValid()) {
      // max() over an empty table is NULL, and SQLite's max() with several arguments is NULL as
      // soon as one of them is, hence the coalesce() around each part.
      const qint64 held =
          db.scalar(QStringLiteral(
                        "SELECT max(coalesce((SELECT max(at) FROM transactions), 0), "
                        "coalesce((SELECT max(modified) FROM records), 0), "
                        "coalesce((SELECT max(deleted) FROM tombstones), 0))"))
              .toLongLong();
      insert.reset();
      // With the wall clock at 5000 and a newest stored date of 7000 the clock starts at 7000. No
      // boot or wall reference is stored with it yet, so the first write finds no time passed and
      // gets 7001.
      insert.bindAll({QStringLiteral("clock"),
                      qMax(Clock::shared().now().toMSecsSinceEpoch(), held)});
      ok = insert.run();
    }
    ok = ok && db.setUserVersion(kSchemaVersion);
    if (!ok || !transaction.commit()) {
      const CloudError error = sqlError(db);
      db.close();
      return error;
    }
  }
  containerUuid =
      db.scalar(QStringLiteral("SELECT value FROM meta WHERE key = 'containerId'")).toString();
  const QString tokenKey = q->deviceTokenKey();
  // The token made here is kept only if none is stored under this key; later opens ignore the new
  // one, so the token stays the same from launch to launch.
  SqliteStatement insertToken =
      db.prepare(QStringLiteral("INSERT OR IGNORE INTO settings(key, value) VALUES(?, ?)"));
  insertToken.bindAll({tokenKey, newDeviceToken()});
  if (!insertToken.run()) {
    const CloudError error = sqlError(db);
    db.close();
    return error;
  }
  // Read back rather than taken from the insert, since the stored token may be an older one that
  // the insert left in place.
  const QVariant token =
      db.scalar(QStringLiteral("SELECT value FROM settings WHERE key = ?"), {tokenKey});
  q->setDeviceToken(token.toByteArray());
  // Whatever was written before this open counts as seen, so earlier writes of other instances are
  // not announced as new.
  lastSeenSeq = counter();
  sweepOrphanAssets();
  pruneHistoryIfDue(Clock::shared().now().toMSecsSinceEpoch());
  lastDataVersion = db.dataVersion();
  return std::nullopt;
}

void EmbeddedCloudDatabase::Private::sweepOrphanAssets() {
  QSet<QString> referenced;
  SqliteStatement statement = db.prepare(QStringLiteral("SELECT file FROM assets"));
  while (statement.step() == SqliteStatement::StepResult::Row) referenced.insert(statement.text(0));
  // A file is written before the row that names it is committed, so a young file without a row may
  // belong to a write still going on in another process. One that is ten minutes old stays; one
  // that is two hours old goes.
  const QDateTime limit = QDateTime::currentDateTimeUtc().addSecs(-kOrphanAssetAgeSeconds);
  const QFileInfoList files =
      QDir(assetsDir()).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QFileInfo& file : files) {
    if (!referenced.contains(file.fileName()) && file.lastModified().toUTC() < limit)
      QFile::remove(file.absoluteFilePath());
  }
}

// Number of the last committed write, 0 in a new container. It lives in meta and not in the
// transactions table, so pruning that table does not set it back.
qint64 EmbeddedCloudDatabase::Private::counter() {
  return db.scalar(QStringLiteral("SELECT value FROM meta WHERE key = 'changeCounter'"))
      .toLongLong();
}

// The newest position whose history was removed (0: nothing was). Tokens before it expired.
qint64 EmbeddedCloudDatabase::Private::prunedThrough() {
  // The row does not exist before the first pruning; the missing value then converts to 0.
  return db.scalar(QStringLiteral("SELECT value FROM meta WHERE key = 'prunedThrough'"))
      .toLongLong();
}

// Only reads: two calls without a write between them start from the same stored base. No result
// means that the clock row is missing or could not be read.
std::optional<qint64> EmbeddedCloudDatabase::Private::containerTime() {
  // Four subqueries give one row in which a missing key shows as NULL, so clock and references
  // come from a single read.
  SqliteStatement read = db.prepare(QStringLiteral(
      "SELECT (SELECT value FROM meta WHERE key = 'clock'), (SELECT value FROM meta WHERE key = "
      "'clockBoot'), (SELECT value FROM meta WHERE key = 'clockBootMs'), (SELECT value FROM meta "
      "WHERE key = 'clockWallMs')"));
  if (read.step() != SqliteStatement::StepResult::Row || read.isNull(0)) return std::nullopt;
  const qint64 last = read.int64(0);
  const QString boot = bootId();
  qint64 passed = 0;
  // The boot clock is comparable only within one boot, so the stored boot ID must match. With a
  // clock of 1000 kept at boot time 500, a boot time of 520 now gives 1020, whatever the wall
  // clock says.
  if (!boot.isEmpty() && !read.isNull(1) && read.text(1) == boot && !read.isNull(2))
    passed = bootTimeMs() - read.int64(2);
  else if (!read.isNull(3))
    passed = Clock::shared().now().toMSecsSinceEpoch() - read.int64(3);
  // A wall clock set back by a minute across a restart gives a negative difference. It counts as
  // 0, so the container's time stands still instead of going back.
  return last + qMax<qint64>(0, passed);
}

// Has to run inside the caller's write transaction: the stamp and the rows dated with it are then
// kept or dropped together.
std::optional<qint64> EmbeddedCloudDatabase::Private::stampContainerTime() {
  SqliteStatement last = db.prepare(QStringLiteral("SELECT value FROM meta WHERE key = 'clock'"));
  if (last.step() != SqliteStatement::StepResult::Row) return std::nullopt;
  const qint64 previous = last.int64(0);
  last.reset();
  const std::optional<qint64> now = containerTime();
  if (!now) return std::nullopt;
  // Two writes can fall into the same millisecond. If the stored clock is 1020 and the time now is
  // 1020 as well, the second write gets 1021.
  const qint64 stamp = qMax(*now, previous + 1);
  SqliteStatement keep =
      db.prepare(QStringLiteral("INSERT OR REPLACE INTO meta(key, value) VALUES (?, ?)"));
  // The references are stored along with the clock because the next reading adds the time passed
  // since exactly these values. Renewing only some of them would count a stretch of time twice or
  // lose it.
  const QList<std::pair<QString, QVariant>> values{
      {QStringLiteral("clock"), stamp},
      {QStringLiteral("clockBoot"), bootId()},
      {QStringLiteral("clockBootMs"), bootTimeMs()},
      {QStringLiteral("clockWallMs"), Clock::shared().now().toMSecsSinceEpoch()}};
  for (const auto& [key, value] : values) {
    keep.reset();
    if (!keep.bindAll({key, value}) || !keep.run()) return std::nullopt;
  }
  return stamp;
}

// Removes the tombstones and the log of the writes made before the retention period (by the
// container's clock), and moves the horizon past them, in one transaction.
std::optional<CloudError> EmbeddedCloudDatabase::Private::pruneHistory() {
  // Set before the work, so a pass that fails also waits for the interval and is not repeated at
  // each write. It uses the wall clock, as isPruneDue() does; the horizon below uses the
  // container's clock.
  lastPruneMs = Clock::shared().now().toMSecsSinceEpoch();
  SqliteTransaction transaction(db);
  if (!transaction.isActive()) return sqlError(db);
  const std::optional<qint64> now = containerTime();
  if (!now) return sqlError(db);
  // Stamps from stampContainerTime() rise with `seq`, so the newest write older than the limit
  // stands for those before it as well, and one number is enough as the horizon.
  SqliteStatement newest =
      db.prepare(QStringLiteral("SELECT max(seq) FROM transactions WHERE at < ?"));
  newest.bind(1, *now - kChangeHistoryRetentionMs);
  if (newest.step() != SqliteStatement::StepResult::Row) return sqlError(db);
  // No logged write is old enough, so there is nothing to remove and the horizon stays.
  if (newest.isNull(0)) return std::nullopt;
  const qint64 horizon = newest.int64(0);
  newest.reset();
  if (horizon <= prunedThrough()) return std::nullopt;
  // If writes 1 to 3 are past the limit, the horizon is 3 and their tombstones and log rows go.
  // Records are not touched, however old. A token at 2 has then expired, while one at 3 still
  // works, since it has already covered everything removed.
  for (const QString& sql : {QStringLiteral("DELETE FROM tombstones WHERE seq <= ?"),
                             QStringLiteral("DELETE FROM transactions WHERE seq <= ?")}) {
    SqliteStatement remove = db.prepare(sql);
    remove.bind(1, horizon);
    if (!remove.run()) return sqlError(db);
  }
  SqliteStatement mark = db.prepare(
      QStringLiteral("INSERT OR REPLACE INTO meta(key, value) VALUES('prunedThrough', ?)"));
  // Committed with the deletions. If the horizon were stored separately, a failure in between
  // could let an old token pass although deletions it has not seen are gone.
  mark.bind(1, horizon);
  if (!mark.run() || !transaction.commit()) return sqlError(db);
  return std::nullopt;
}

// Called at the open and after each committed write; the test makes most of those calls cheap.
// pruneHistoryOnQueue() goes past it and prunes at once.
void EmbeddedCloudDatabase::Private::pruneHistoryIfDue(qint64 wallNow) {
  if (!CloudRecordStorage::isPruneDue(lastPruneMs, wallNow)) return;
  // A failure leaves the history as it was; the next write tries again later.
  pruneHistory();
}

// Looks the unique name up through the same connection as modify()'s transaction, so it also finds
// a record that an earlier entry of the same batch has just saved.
std::optional<ExistingRecord> EmbeddedCloudDatabase::Private::existing(const QString& name) {
  SqliteStatement statement =
      db.prepare(QStringLiteral("SELECT id, type, tag, created FROM records WHERE name = ?"));
  statement.bind(1, name);
  if (statement.step() != SqliteStatement::StepResult::Row) return std::nullopt;
  return ExistingRecord{statement.int64(0), statement.text(1), statement.text(2),
                        statement.int64(3)};
}

// Runs a statement that is already prepared and bound and that selects kRecordColumns. It reads
// the rows to the end first and then fetches the assets of each record. On an error it sets `ok`
// to false and returns an empty list, not the rows read so far.
QList<CloudRecord> EmbeddedCloudDatabase::Private::loadRecords(SqliteStatement& statement,
                                                               bool* ok) {
  QList<CloudRecord> records;
  // Row IDs in the same order as `records`, kept aside because a CloudRecord does not get the ID
  // and the asset lookup needs it.
  QList<qint64> ids;
  for (;;) {
    const auto step = statement.step();
    if (step == SqliteStatement::StepResult::Done) break;
    if (step == SqliteStatement::StepResult::Error) {
      *ok = false;
      return {};
    }
    CloudRecord record(statement.text(2), statement.text(1));
    const QVariantMap fields = CloudRecordStorage::decodeFields(statement.blob(3));
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
      record.setValue(it.key(), it.value());
    record.setSystemFields(fromMs(statement.int64(4)), fromMs(statement.int64(5)),
                           statement.text(6));
    records.append(record);
    ids.append(statement.int64(0));
  }
  SqliteStatement assets =
      db.prepare(QStringLiteral("SELECT key, file FROM assets WHERE record_id = ?"));
  for (int i = 0; i < records.size(); ++i) {
    assets.reset();
    assets.bind(1, ids.at(i));
    while (assets.step() == SqliteStatement::StepResult::Row)
      records[i].setAsset(assets.text(0),
                          CloudAsset::fromFile(assetsDir() + QLatin1Char('/') + assets.text(1)));
  }
  *ok = true;
  return records;
}

// The hash gives a name of fixed length without path characters, whatever the record name and key
// contain. `seq` gives a new version of an asset its own file, so the current one stays intact
// until the commit.
QString EmbeddedCloudDatabase::Private::assetFileName(const QString& recordName, const QString& key,
                                                      qint64 seq) const {
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(recordName.toUtf8());
  // The zero byte separates the two parts. Without it, name "ab" with key "c" and name "a" with
  // key "bc" would both hash "abc" and share a file name.
  hash.addData(QByteArray(1, '\0'));
  hash.addData(key.toUtf8());
  return QString::fromLatin1(hash.result().toHex()) + QLatin1Char('-') + QString::number(seq);
}

// Writes a batch in one transaction, saves first and deletions after. A problem with one record
// goes into `recordErrors` and the rest goes on; a database failure drops the whole batch through
// fail(). All rows written share one number and one time.
CloudModifyResult EmbeddedCloudDatabase::Private::modify(const QList<CloudRecord>& saves,
                                                         const QStringList& deletes,
                                                         CloudSavePolicy policy) {
  CloudModifyResult result;
  if (!opened) {
    result.error = openError.value_or(notOpenError());
    return result;
  }
  // Files and rows cannot be committed together, so files are tracked by hand: `newFiles` are
  // removed if the batch fails, `oldFiles` once it has been committed.
  QStringList newFiles;
  QStringList oldFiles;
  // Returns a fresh result instead of the one filled so far, so a failed batch does not list
  // records as saved or deleted.
  auto fail = [&](const CloudError& error) {
    for (const QString& file : newFiles) QFile::remove(assetsDir() + QLatin1Char('/') + file);
    CloudModifyResult failed;
    failed.error = error;
    return failed;
  };
  SqliteTransaction transaction(db);
  if (!transaction.isActive()) return fail(sqlError(db));
  // The number is only taken here; the counter row is raised at the end, and only if something was
  // written.
  const qint64 seq = counter() + 1;
  const std::optional<qint64> stamped = stampContainerTime();
  if (!stamped) return fail(sqlError(db));
  const qint64 now = *stamped;
  bool wrote = false;

  for (const CloudRecord& record : saves) {
    const QString name = record.recordName();
    // Checked before any file or row is written, so a refused record leaves nothing behind and the
    // loop can go on with the next.
    if (auto error = CloudDatabase::validateRecord(record)) {
      result.recordErrors.insert(name, *error);
      continue;
    }
    const std::optional<ExistingRecord> current = existing(name);
    // The policy is applied to the stored type and tag. A name without a row is passed as no
    // identity, so that the check can tell a new record from a changed one.
    if (auto error = CloudDatabase::saveConflict(
            record, policy,
            current ? std::optional<CloudDatabase::StoredIdentity>(
                          CloudDatabase::StoredIdentity{current->type, current->tag})
                    : std::nullopt)) {
      result.recordErrors.insert(name, *error);
      continue;
    }
    // Asset files first: a record whose asset cannot be read is not saved.
    QMap<QString, QString> assetFiles;
    std::optional<CloudError> assetError;
    const QMap<QString, CloudAsset> assets = record.assets();
    for (auto it = assets.constBegin(); it != assets.constEnd(); ++it) {
      const std::optional<QByteArray> bytes = it.value().readAll();
      if (!bytes) {
        assetError = CloudError::make(
            CloudError::AssetFileNotFound,
            QCoreApplication::translate("EmbeddedCloudDatabase", "An asset file cannot be read"));
        break;
      }
      const QString file = assetFileName(name, it.key(), seq);
      const QString path = assetsDir() + QLatin1Char('/') + file;
      QString writeError;
      // A file of this name is the left-over of an interrupted write of this very change.
      if (QFileInfo(path).exists() || QFileInfo(path).isSymLink()) QFile::remove(path);
      if (!writeExclusive(path, *bytes, &writeError)) {
        assetError = CloudError::make(
            CloudError::InternalError,
            QCoreApplication::translate("EmbeddedCloudDatabase", "Cannot write an asset file: %1")
                .arg(writeError));
        break;
      }
      // Listed twice for two cases: `newFiles` serves a failure of the whole batch, `assetFiles` a
      // failure of this record alone and the asset rows below.
      newFiles.append(file);
      assetFiles.insert(it.key(), file);
    }
    if (assetError) {
      // If the second of three assets cannot be read, the first one's file is removed here and
      // taken off `newFiles`. The database has not been touched for this record yet, so nothing
      // else needs undoing.
      for (const QString& file : assetFiles) {
        QFile::remove(assetsDir() + QLatin1Char('/') + file);
        newFiles.removeAll(file);
      }
      result.recordErrors.insert(name, *assetError);
      continue;
    }
    // Each save gets a new tag, so a copy of the record that was fetched earlier carries a
    // different one and the conflict check can notice it.
    const QString tag = QUuid::createUuid().toString(QUuid::Id128);
    const QByteArray fields = CloudRecordStorage::encodeFields(record.fields());
    qint64 id = 0;
    qint64 created = now;
    if (current) {
      id = current->id;
      created = current->created;
      // Name, type and creation time are left as they are; moving the row to the new `seq` is what
      // makes fetchChangesOnQueue() report it again.
      SqliteStatement update = db.prepare(QStringLiteral(
          "UPDATE records SET fields = ?, modified = ?, tag = ?, seq = ?, instance = ? "
          "WHERE id = ?"));
      update.bindAll({fields, now, tag, seq, instanceID, id});
      if (!update.run()) return fail(sqlError(db));
      // The old files are only noted here. Until the commit the stored rows still name them, and a
      // rollback must find them in place.
      SqliteStatement oldAssets =
          db.prepare(QStringLiteral("SELECT file FROM assets WHERE record_id = ?"));
      oldAssets.bind(1, id);
      while (oldAssets.step() == SqliteStatement::StepResult::Row)
        oldFiles.append(oldAssets.text(0));
      // Assets and comparable values are replaced as a whole, so a key that the new version no
      // longer has disappears as well.
      SqliteStatement clear = db.prepare(QStringLiteral("DELETE FROM assets WHERE record_id = ?"));
      clear.bind(1, id);
      if (!clear.run()) return fail(sqlError(db));
      SqliteStatement clearValues =
          db.prepare(QStringLiteral("DELETE FROM record_values WHERE record_id = ?"));
      clearValues.bind(1, id);
      if (!clearValues.run()) return fail(sqlError(db));
    } else {
      SqliteStatement insert = db.prepare(QStringLiteral(
          "INSERT INTO records(name, type, fields, created, modified, tag, seq, instance) "
          "VALUES(?, ?, ?, ?, ?, ?, ?, ?)"));
      insert.bindAll({name, record.recordType(), fields, now, now, tag, seq, instanceID});
      if (!insert.run()) return fail(sqlError(db));
      id = db.lastInsertRowId();
    }
    // A name must not be in both tables: a record saved again after its deletion would otherwise
    // be reported as changed and as deleted.
    SqliteStatement untomb = db.prepare(QStringLiteral("DELETE FROM tombstones WHERE name = ?"));
    untomb.bind(1, name);
    if (!untomb.run()) return fail(sqlError(db));
    SqliteStatement value = db.prepare(
        QStringLiteral("INSERT INTO record_values(record_id, key, value) VALUES(?, ?, ?)"));
    const QVariantMap recordFields = record.fields();
    for (auto it = recordFields.constBegin(); it != recordFields.constEnd(); ++it) {
      // A value without a comparable form gets no row here. It is still stored in the blob, but
      // queries can neither filter nor sort by it.
      const QVariant comparable = CloudDatabase::comparableValue(it.value());
      if (!comparable.isValid()) continue;
      value.reset();
      value.bindAll({id, it.key(), comparable});
      if (!value.run()) return fail(sqlError(db));
    }
    SqliteStatement asset =
        db.prepare(QStringLiteral("INSERT INTO assets(record_id, key, file) VALUES(?, ?, ?)"));
    // The caller gets a rebuilt record whose assets point to the container's files instead of the
    // source files, with the dates and tag just stored. The tag is what its next save is checked
    // against.
    CloudRecord saved(record.recordType(), name);
    for (auto it = recordFields.constBegin(); it != recordFields.constEnd(); ++it)
      saved.setValue(it.key(), it.value());
    for (auto it = assetFiles.constBegin(); it != assetFiles.constEnd(); ++it) {
      asset.reset();
      asset.bindAll({id, it.key(), it.value()});
      if (!asset.run()) return fail(sqlError(db));
      saved.setAsset(it.key(), CloudAsset::fromFile(assetsDir() + QLatin1Char('/') + it.value()));
    }
    saved.setSystemFields(fromMs(created), fromMs(now), tag);
    result.savedRecords.append(saved);
    wrote = true;
  }

  // Runs after the saves, so a name in both lists is saved and then deleted again.
  for (const QString& name : deletes) {
    SqliteStatement find =
        db.prepare(QStringLiteral("SELECT id, type FROM records WHERE name = ?"));
    find.bind(1, name);
    // A name listed twice is deleted the first time and lands here the second, so the batch then
    // ends with a partial failure.
    if (find.step() != SqliteStatement::StepResult::Row) {
      result.recordErrors.insert(
          name, CloudError::make(
                    CloudError::UnknownItem,
                    QCoreApplication::translate("EmbeddedCloudDatabase", "Record not found")));
      continue;
    }
    // Read before the row is deleted, because the tombstone has to carry the type and the other
    // deletes need the ID.
    const qint64 id = find.int64(0);
    const QString type = find.text(1);
    SqliteStatement oldAssets =
        db.prepare(QStringLiteral("SELECT file FROM assets WHERE record_id = ?"));
    oldAssets.bind(1, id);
    while (oldAssets.step() == SqliteStatement::StepResult::Row) oldFiles.append(oldAssets.text(0));
    // The rows that hang on the record ID go along with it. Left behind, they could be picked up
    // by a later record, since SQLite may use a freed ID again.
    for (const QString& sql : {QStringLiteral("DELETE FROM assets WHERE record_id = ?"),
                               QStringLiteral("DELETE FROM record_values WHERE record_id = ?"),
                               QStringLiteral("DELETE FROM records WHERE id = ?")}) {
      SqliteStatement statement = db.prepare(sql);
      statement.bind(1, id);
      if (!statement.run()) return fail(sqlError(db));
    }
    // The tombstone is how other devices and instances learn of the deletion:
    // fetchChangesOnQueue() reads it by `seq`.
    SqliteStatement tomb = db.prepare(
        QStringLiteral("INSERT OR REPLACE INTO tombstones(name, type, seq, deleted, instance) "
                       "VALUES(?, ?, ?, ?, ?)"));
    tomb.bindAll({name, type, seq, now, instanceID});
    if (!tomb.run()) return fail(sqlError(db));
    result.deletedRecordNames.append(name);
    wrote = true;
  }

  if (wrote) {
    // The counter, the log row and the data are committed as one, so a reader that sees the new
    // counter also sees the rows that belong to it.
    SqliteStatement bump =
        db.prepare(QStringLiteral("UPDATE meta SET value = ? WHERE key = 'changeCounter'"));
    bump.bind(1, seq);
    SqliteStatement log =
        db.prepare(QStringLiteral("INSERT INTO transactions(seq, instance, at) VALUES(?, ?, ?)"));
    log.bindAll({seq, instanceID, now});
    if (!bump.run() || !log.run() || !transaction.commit()) return fail(sqlError(db));
    // Comes after the commit on purpose. If the program stops before this line, files without a
    // row remain, which sweepOrphanAssets() collects later; the other order could leave rows
    // without files.
    for (const QString& file : oldFiles) QFile::remove(assetsDir() + QLatin1Char('/') + file);
    pruneHistoryIfDue(Clock::shared().now().toMSecsSinceEpoch());
    // A deleted record's pages were overwritten with zeros (secure_delete), and the tombstone
    // keeps its name and the time only; the log still holds earlier copies of those pages until
    // it is checkpointed and cut to nothing. (A reader of another instance may hold that off;
    // it is tried again a little later, and at the close.)
    if (!result.deletedRecordNames.isEmpty()) cutLog();
  } else {
    // Every entry was refused or the batch was empty. The rollback also takes back the clock
    // stamp, and the number stays free for the next write.
    transaction.rollback();
  }
  // Does not mean that nothing was written. Of three saves with one conflict, two are committed
  // and listed in `savedRecords`, and the third has its own entry in `recordErrors`.
  if (!result.recordErrors.isEmpty())
    result.error = CloudError::make(
        CloudError::PartialFailure,
        QCoreApplication::translate("EmbeddedCloudDatabase", "Some records could not be written"));
  return result;
}

// Prunes on request without asking whether a pass is due, and returns the error that the automatic
// passes drop.
std::optional<CloudError> EmbeddedCloudDatabase::pruneHistoryOnQueue() {
  if (!d->opened) return d->openError.value_or(notOpenError());
  return d->pruneHistory();
}

// There is no account to ask, so an open container counts as an available one. Otherwise the
// reason goes to `error`, which is written in that case only.
CloudAccountStatus EmbeddedCloudDatabase::accountStatusOnQueue(std::optional<CloudError>* error) {
  if (d->opened) return CloudAccountStatus::Available;
  *error = d->openError.value_or(notOpenError());
  return CloudAccountStatus::CouldNotDetermine;
}

CloudModifyResult EmbeddedCloudDatabase::modifyOnQueue(const QList<CloudRecord>& saves,
                                                       const QStringList& deletes,
                                                       CloudSavePolicy policy) {
  return d->modify(saves, deletes, policy);
}

// Results follow the order of `recordNames`. A name without a record is left out and is no error,
// so the list can be shorter than the request; a repeated name is loaded each time.
std::optional<CloudError> EmbeddedCloudDatabase::fetchRecordsOnQueue(const QStringList& recordNames,
                                                                     QList<CloudRecord>* records) {
  if (!d->opened) return d->openError.value_or(notOpenError());
  SqliteStatement statement =
      d->db.prepare(QStringLiteral("SELECT %1 FROM records r WHERE r.name = ?")
                        .arg(QLatin1String(kRecordColumns)));
  for (const QString& name : recordNames) {
    statement.reset();
    statement.bind(1, name);
    bool ok = false;
    const QList<CloudRecord> found = d->loadRecords(statement, &ok);
    if (!ok) return sqlError(d->db);
    *records += found;
  }
  return std::nullopt;
}

// Builds one SQL statement from fixed text pieces and binds the caller's values. The placeholders
// are positional, so `arguments` must grow in the same order in which the question marks are added
// to the text.
std::optional<CloudError> EmbeddedCloudDatabase::performQueryOnQueue(const CloudQuery& query,
                                                                     QList<CloudRecord>* records) {
  const bool systemSort = query.sortKey == QLatin1String(CloudQuery::kModificationDate) ||
                          query.sortKey == QLatin1String(CloudQuery::kCreationDate);
  QVariant predicateValue;
  if (query.predicate) predicateValue = comparableValue(query.predicate->value);
  if (!d->opened) return d->openError.value_or(notOpenError());
  // Asked after the open test, so a closed container reports its own error first. A predicate
  // value without a comparable form is refused, because record_values cannot hold anything to
  // match it.
  if (!CloudRecord::isValidName(query.recordType) ||
      (!systemSort && !CloudRecord::isValidKey(query.sortKey)) ||
      (query.predicate &&
       (!CloudRecord::isValidKey(query.predicate->key) || !predicateValue.isValid())))
    return CloudError::make(CloudError::InvalidArguments,
                            QCoreApplication::translate("EmbeddedCloudDatabase", "Invalid query"));
  QString sql = QStringLiteral("SELECT %1 FROM records r").arg(QLatin1String(kRecordColumns));
  QVariantList arguments;
  if (query.predicate) {
    // An inner join, so a record without the key does not match, not even for "not equals". The
    // primary key of record_values allows one row per record and key, so the join does not repeat
    // records.
    sql +=
        QStringLiteral(" JOIN record_values p ON p.record_id = r.id AND p.key = ? AND p.value %1 ?")
            .arg(
                QLatin1String(CloudRecordStorage::comparisonOperator(query.predicate->comparison)));
    arguments << query.predicate->key << predicateValue;
  }
  const QString direction = query.ascending ? QStringLiteral("ASC") : QStringLiteral("DESC");
  QString order;
  if (systemSort) {
    order = (query.sortKey == QLatin1String(CloudQuery::kCreationDate)
                 ? QStringLiteral("r.created ")
                 : QStringLiteral("r.modified ")) +
            direction;
  } else {
    // A left join, unlike the predicate's, because records that lack the sort key must stay in the
    // result.
    sql += QStringLiteral(" LEFT JOIN record_values s ON s.record_id = r.id AND s.key = ?");
    arguments << query.sortKey;
    // `s.value IS NULL` is 0 for records that have the key and 1 for the others. The direction
    // applies to the second term only, so records without the key come last in both directions.
    order = QStringLiteral("(s.value IS NULL), s.value ") + direction;
  }
  // Equal sort values are ordered by newest change and then by the unique name, so the order is
  // fully determined and a limit cuts at the same place each time.
  sql += QStringLiteral(" WHERE r.type = ? ORDER BY ") + order +
         QStringLiteral(", r.modified DESC, r.name ASC LIMIT ?");
  // SQLite takes a negative LIMIT as no limit, so a `resultsLimit` of 0 or less returns
  // everything.
  arguments << query.recordType << qint64(query.resultsLimit > 0 ? query.resultsLimit : -1);
  SqliteStatement statement = d->db.prepare(sql);
  bool ok = statement.isValid() && statement.bindAll(arguments);
  if (ok) *records = d->loadRecords(statement, &ok);
  if (!ok) return sqlError(d->db);
  return std::nullopt;
}

// Returns what was written after the token's position, plus a token for the next call. A null
// token starts at 0 and gets all records. When `moreComing` is set, the caller has to call again
// with the new token to get the rest.
std::optional<CloudError> EmbeddedCloudDatabase::fetchChangesOnQueue(const CloudChangeToken& token,
                                                                     int resultsLimit,
                                                                     CloudChanges* changes) {
  if (!d->opened) return d->openError.value_or(notOpenError());
  // One read transaction covers the counter, the horizon, the list of names and the records.
  // Without it another process could write in between, and the token could stand for changes that
  // were not returned.
  if (!d->db.exec(QStringLiteral("BEGIN"))) return sqlError(d->db);
  const qint64 counter = d->counter();
  qint64 since = 0;
  if (!token.isNull()) {
    QString container;
    // Refused are unreadable tokens, tokens of another container, and positions beyond the
    // counter, which this container has not handed out in its present state.
    if (!token.parse(&container, &since) || container != d->containerUuid || since > counter) {
      d->db.exec(QStringLiteral("ROLLBACK"));
      return CloudError::make(
          CloudError::ChangeTokenExpired,
          QCoreApplication::translate("EmbeddedCloudDatabase",
                                      "The change token is not valid for this database"));
    }
    // The deletions after it may be gone: the caller must start again from the beginning.
    if (since < d->prunedThrough()) {
      d->db.exec(QStringLiteral("ROLLBACK"));
      return CloudError::make(
          CloudError::ChangeTokenExpired,
          QCoreApplication::translate("EmbeddedCloudDatabase", "The change token has expired"));
    }
  }
  bool ok = true;
  // Without a limit the new token stands at the counter read at the start, even if the last writes
  // left no row of their own because later ones replaced them.
  qint64 position = counter;
  {
    // A name has one row in one of the two tables, with its newest number. Ten saves of a record
    // since the token therefore appear as a single change.
    SqliteStatement statement = d->db.prepare(
        QStringLiteral("SELECT seq, 0 AS kind, name, type FROM records WHERE seq > ?1 "
                       "UNION ALL SELECT seq, 1 AS kind, name, type FROM tombstones WHERE seq > ?1 "
                       "ORDER BY seq, kind, name"));
    statement.bind(1, since);
    QStringList changedNames;
    qint64 lastSeq = since;
    int count = 0;
    for (;;) {
      const auto step = statement.step();
      if (step == SqliteStatement::StepResult::Done) break;
      if (step == SqliteStatement::StepResult::Error) {
        ok = false;
        break;
      }
      const qint64 seq = statement.int64(0);
      // A page may end only between two numbers, because a token cannot point into the middle of a
      // batch. With a limit of 2 and rows numbered 5, 5, 5, 6, all three rows of 5 are returned
      // and the stop comes at 6 with the token at 5.
      if (resultsLimit > 0 && count >= resultsLimit && seq != lastSeq) {
        changes->moreComing = true;
        position = lastSeq;
        break;
      }
      lastSeq = seq;
      ++count;
      if (statement.int64(1) == 0)
        changedNames.append(statement.text(2));
      else
        changes->deletedRecords.append({statement.text(2), statement.text(3)});
    }
    if (ok) {
      // Records are loaded after the page is settled, so fields and assets are read only for the
      // names it contains.
      SqliteStatement load =
          d->db.prepare(QStringLiteral("SELECT %1 FROM records r WHERE r.name = ?")
                            .arg(QLatin1String(kRecordColumns)));
      for (const QString& name : changedNames) {
        load.reset();
        load.bind(1, name);
        const QList<CloudRecord> found = d->loadRecords(load, &ok);
        if (!ok) break;
        changes->changedRecords += found;
      }
    }
  }  // statements finished before the read transaction ends
  std::optional<CloudError> error;
  if (!ok)
    error = sqlError(d->db);
  else
    changes->token = CloudChangeToken::make(d->containerUuid, position);
  // Nothing was written; this ends the read transaction, so that it does not hold back the log
  // from being cut.
  d->db.exec(QStringLiteral("COMMIT"));
  return error;
}

// Takes the next row of a statement that selects the seven columns in the order used here. The
// single fetch and the list share it, so both queries must keep that order.
std::optional<CloudSubscription> EmbeddedCloudDatabase::Private::loadSubscription(
    SqliteStatement& statement) const {
  if (statement.step() != SqliteStatement::StepResult::Row) return std::nullopt;
  CloudSubscription subscription;
  subscription.subscriptionID = statement.text(0);
  subscription.kind = statement.text(1) == QLatin1String("query")
                          ? CloudSubscription::Kind::Query
                          : CloudSubscription::Kind::Database;
  subscription.recordType = statement.text(2);
  // `has_info` separates a subscription without notification info from one whose flags are all
  // off; both would show zeros in the other columns.
  if (statement.int64(3) != 0) {
    CloudNotificationInfo info;
    info.shouldSendContentAvailable = statement.int64(4) != 0;
    info.shouldBadge = statement.int64(5) != 0;
    // NULL means that no alert text was set, which is kept apart from an empty text.
    if (!statement.isNull(6)) info.alertBody = statement.text(6);
    subscription.notificationInfo = info;
  }
  return subscription;
}

QList<CloudSubscription> EmbeddedCloudDatabase::Private::allSubscriptions(bool* ok) {
  QList<CloudSubscription> subscriptions;
  SqliteStatement statement = db.prepare(
      QStringLiteral("SELECT id, kind, record_type, has_info, content_available, badge, alert_body "
                     "FROM subscriptions ORDER BY id"));
  *ok = statement.isValid();
  while (*ok) {
    std::optional<CloudSubscription> subscription = loadSubscription(statement);
    if (!subscription) break;
    subscriptions.append(*subscription);
  }
  return subscriptions;
}

// Saving under an ID that exists replaces the whole subscription. A record type is required, and
// stored, for the query kind only; for the other kind the column is NULL.
std::optional<CloudError> EmbeddedCloudDatabase::saveSubscriptionOnQueue(
    const CloudSubscription& subscription) {
  if (!d->opened) return d->openError.value_or(notOpenError());
  if (!CloudRecord::isValidName(subscription.subscriptionID) ||
      (subscription.kind == CloudSubscription::Kind::Query &&
       !CloudRecord::isValidName(subscription.recordType)))
    return CloudError::make(
        CloudError::InvalidArguments,
        QCoreApplication::translate("EmbeddedCloudDatabase", "Invalid subscription"));
  SqliteStatement statement = d->db.prepare(
      QStringLiteral("INSERT OR REPLACE INTO subscriptions(id, kind, record_type, has_info, "
                     "content_available, badge, alert_body) VALUES(?, ?, ?, ?, ?, ?, ?)"));
  const auto& info = subscription.notificationInfo;
  // Without info the two flags are stored as false and the text as NULL. `info &&` comes first in
  // each test so that an empty optional is not dereferenced.
  statement.bindAll(
      {subscription.subscriptionID,
       subscription.kind == CloudSubscription::Kind::Query ? QStringLiteral("query")
                                                           : QStringLiteral("database"),
       subscription.kind == CloudSubscription::Kind::Query ? QVariant(subscription.recordType)
                                                           : QVariant(),
       info.has_value(), info && info->shouldSendContentAvailable, info && info->shouldBadge,
       info && info->alertBody ? QVariant(*info->alertBody) : QVariant()});
  if (!statement.run()) return sqlError(d->db);
  return std::nullopt;
}

std::optional<CloudError> EmbeddedCloudDatabase::fetchSubscriptionOnQueue(
    const QString& subscriptionID, std::optional<CloudSubscription>* subscription) {
  if (!d->opened) return d->openError.value_or(notOpenError());
  SqliteStatement statement = d->db.prepare(
      QStringLiteral("SELECT id, kind, record_type, has_info, content_available, badge, alert_body "
                     "FROM subscriptions WHERE id = ?"));
  statement.bind(1, subscriptionID);
  *subscription = d->loadSubscription(statement);
  if (!*subscription)
    return CloudError::make(
        CloudError::UnknownItem,
        QCoreApplication::translate("EmbeddedCloudDatabase", "Subscription not found"));
  return std::nullopt;
}

std::optional<CloudError> EmbeddedCloudDatabase::fetchAllSubscriptionsOnQueue(
    QList<CloudSubscription>* subscriptions) {
  if (!d->opened) return d->openError.value_or(notOpenError());
  bool ok = false;
  *subscriptions = d->allSubscriptions(&ok);
  if (!ok) return sqlError(d->db);
  return std::nullopt;
}

std::optional<CloudError> EmbeddedCloudDatabase::deleteSubscriptionOnQueue(
    const QString& subscriptionID) {
  if (!d->opened) return d->openError.value_or(notOpenError());
  SqliteStatement statement =
      d->db.prepare(QStringLiteral("DELETE FROM subscriptions WHERE id = ?"));
  statement.bind(1, subscriptionID);
  if (!statement.run()) return sqlError(d->db);
  // The DELETE succeeds even if no row matches, so the number of changed rows tells whether the
  // subscription existed.
  if (d->db.changes() == 0)
    return CloudError::make(
        CloudError::UnknownItem,
        QCoreApplication::translate("EmbeddedCloudDatabase", "Subscription not found"));
  return std::nullopt;
}

// Runs on the main thread after a successful open. The watcher is created even when only polling
// is wanted, because didOpen() takes its presence as the sign that watching has begun.
void EmbeddedCloudDatabase::startWatching() {
  d->watcher = new QFileSystemWatcher(this);
  if (!d->options.watchFiles) {
    d->polling = true;
    schedulePoll();
    return;
  }
  // Run at the start and again at each change: the log file can appear later, and
  // QFileSystemWatcher drops a file that was removed or replaced. Watching the folder as well is
  // what reveals a new log file.
  auto rewatch = [this] {
    const QString wal = d->dbPath() + QStringLiteral("-wal");
    QStringList wanted{d->containerPath, d->dbPath()};
    if (QFileInfo::exists(wal)) wanted << wal;
    const QStringList watched = d->watcher->files() + d->watcher->directories();
    for (const QString& path : wanted)
      if (!watched.contains(path)) d->watcher->addPath(path);
    pollUnlessWatched();
  };
  rewatch();
  // Another process's commit shows to readers a moment after its last write to the log, and
  // nothing of the files changes when it does: a look that runs in between finds nothing new,
  // and no later change would ask again. Each change is looked at at once, and once more when
  // the files have been still for kSettledLookMs.
  d->settledLook = new QTimer(this);
  d->settledLook->setSingleShot(true);
  d->settledLook->setInterval(kSettledLookMs);
  connect(d->settledLook, &QTimer::timeout, this, [this] { checkForRemoteChanges(); });
  const auto changed = [this, rewatch] {
    rewatch();
    checkForRemoteChanges();
    // start() on a running timer begins the wait anew. Changes at 0 and 600 ms cause a look at
    // each of them and one more at 1600 ms.
    d->settledLook->start();
  };
  connect(d->watcher, &QFileSystemWatcher::directoryChanged, this, changed);
  connect(d->watcher, &QFileSystemWatcher::fileChanged, this, changed);
}

void EmbeddedCloudDatabase::pollUnlessWatched() {
  // Every write of another process goes through the write-ahead log: while the log file is
  // watched its changes tell, and the container is only polled while it is not (no log yet, or
  // a file system the watcher cannot watch). An idle program then sleeps.
  const bool watched = d->watcher->files().contains(d->dbPath() + QStringLiteral("-wal"));
  if (watched && d->polling) {
    d->polling = false;
    // The poll call already scheduled cannot be taken back here, so the new generation makes it
    // return without a look and without scheduling another.
    ++d->pollGeneration;
  } else if (!watched && !d->polling) {
    d->polling = true;
    schedulePoll();
  }
}

// Each call schedules the next, which keeps one chain going. If polling stops and starts again
// within the interval, the old call still holds the old generation and ends, so two chains do not
// run side by side.
void EmbeddedCloudDatabase::schedulePoll() {
  const quint64 generation = d->pollGeneration;
  Clock::shared().callAfter(kPollIntervalMs, this, [this, generation] {
    if (generation != d->pollGeneration) return;
    checkForRemoteChanges();
    schedulePoll();
  });
}

// Runs on the queue and moves the marks forward, so each write of another instance is reported
// once. A second call without new writes returns false.
bool EmbeddedCloudDatabase::othersWroteSinceLastLook() {
  if (!d->opened) return false;
  // Read before the counter. A commit that falls between the two is already counted now and merely
  // causes one more look that finds nothing; in the other order it could be missed.
  const qint64 version = d->db.dataVersion();
  if (version == d->lastDataVersion) return false;
  d->lastDataVersion = version;
  const qint64 counter = d->counter();
  // The version can change for reasons other than new records, such as a saved subscription, so
  // the log is asked whether another instance wrote in the range not yet seen.
  const qint64 others = d->db
                            .scalar(QStringLiteral("SELECT count(*) FROM transactions "
                                                   "WHERE seq > ? AND seq <= ? AND instance <> ?"),
                                    {d->lastSeenSeq, counter, d->instanceID})
                            .toLongLong();
  // Writes whose log was pruned before this instance saw them count as another's.
  const bool unseenPruned = d->lastSeenSeq < d->prunedThrough() && counter > d->lastSeenSeq;
  d->lastSeenSeq = counter;
  return others != 0 || unseenPruned;
}
