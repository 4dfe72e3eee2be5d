// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sync/CloudDatabase/PostgresCloudDatabase.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QSocketNotifier>
#include <QTimer>
#include <QUuid>
#include <atomic>
#include <cmath>
#include <vector>

#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLogger.h"
#include "Platform/SecretStore.h"
#include "Sync/CloudDatabase/CloudRecordStorage.h"
#include "Sync/CloudDatabase/PostgresConnectionParameters.h"
#include "Sync/CloudDatabase/PostgresLibrary.h"

namespace {

// The code stores cloud records, deletions, assets and subscriptions in tables on a PostgreSQL
// server, reached through libpq functions that pq() hands out after connect() has checked that the
// library loads. The ...OnQueue() methods run on the queue and share one command connection, which
// ensureConnected() opens, checks and initializes before use. A write is one transaction: it takes
// the next number of the container's change counter, marks its rows with it, logs itself and
// notifies; fetchChangesOnQueue() later reads rows by those numbers. A second connection, opened
// on the queue but handed to the main thread, listens for the notifications and starts
// checkForRemoteChanges(), while othersWroteSinceLastLook() compares the counter with the last
// position seen. When that listener loses the server, it asks the queue through resetRequested to
// replace the command connection too.
const PostgresLibrary& pq() { return PostgresLibrary::loaded(); }

// A message of libpq or of the server as the log may carry it: the server's host names and
// addresses, its user and database names put as "<host>", "<address>", "<user>" and
// "<database>" (a log line names no address).
QString serverFree(QString message, const std::optional<PostgresConnectionParameters>& parameters) {
  // Without parameters, as for the server's notices, just the two address patterns below are
  // applied.
  if (parameters) {
    // A value may be a comma-separated list, as libpq allows for hosts: "db1,db2" leads to two
    // replacements, one per name.
    const auto put = [&](const char* keyword, const QString& as) {
      for (const QByteArray& one : parameters->value(keyword).split(',')) {
        const QString value = QString::fromUtf8(one).trimmed();
        // Empty and one-character values are skipped, because replacing them would hit unrelated
        // places all through the message.
        if (value.size() > 1) message.replace(value, as);
      }
    };
    put("host", QStringLiteral("<host>"));
    put("hostaddr", QStringLiteral("<address>"));
    // The database name goes before the user, so where both have the same name the log shows
    // "<database>" for either.
    put("dbname", QStringLiteral("<database>"));
    put("user", QStringLiteral("<user>"));
  }
  static const QRegularExpression ipv4(QStringLiteral(R"(\b\d{1,3}(\.\d{1,3}){3}\b)"));
  // Eight groups, or fewer around "::" ("::1", "fe80::1"); never a time such as 12:30:45.
  static const QRegularExpression ipv6(QStringLiteral(
      R"((?<![\w:])((?:[0-9A-Fa-f]{1,4}:){7}[0-9A-Fa-f]{1,4}|)"
      R"((?:[0-9A-Fa-f]{1,4}(?::[0-9A-Fa-f]{1,4})*)?::(?:[0-9A-Fa-f]{1,4}(?::[0-9A-Fa-f]{1,4})*)?))"
      R"((?![\w:]))"));
  message.replace(ipv4, QStringLiteral("<address>"));
  message.replace(ipv6, QStringLiteral("<address>"));
  return message;
}

// initialize() compares this with the server's 'schemaVersion' row and refuses a lower as well as
// a higher number. A change to the tables that the statements below rely on therefore has to move
// this number and the server's row together.
constexpr int kSchemaVersion = 2;
// Waits between attempts to listen again after the server went away: doubling, capped.
constexpr int kFirstListenRetryMs = 1000;
// With the first wait of 1000 ms the waits run 1000, 2000, 4000, 8000, 16000 and then 30000, since
// 32000 is over the cap. installListener() sets the wait back to the first one.
constexpr int kMaxListenRetryMs = 30000;
// Statements prepared per connection at most; a few dozen shapes exist.
constexpr int kMaxPreparedStatements = 64;

// A PGresult is allocated by libpq and has to go back through PQclear. unique_ptr does not call
// this for a null result.
struct ResultDeleter {
  void operator()(PGresult* result) const { pq().PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// The parameters of one statement. Texts and numbers go as text, bytes as binary; all of them
// are bound, never pasted into the statement.
class Parameters {
 public:
  // A null QString is sent as an empty text and not as SQL NULL, because add() turns a null byte
  // array into an empty one. Use null() where NULL is meant.
  Parameters& text(const QString& value) { return add(value.toUtf8(), 0); }
  Parameters& number(qint64 value) { return add(QByteArray::number(value), 0); }
  Parameters& boolean(bool value) { return add(value ? "true" : "false", 0); }
  Parameters& bytes(const QByteArray& value) {
    // A null QByteArray would be sent as SQL NULL.
    return add(value.isNull() ? QByteArray("") : value, 1);
  }
  // For values that already are in PostgreSQL's text form, such as the array literals of
  // textArray() or a numeric. The server still parses them as data.
  Parameters& raw(const QByteArray& value) { return add(value, 0); }
  // This bypasses add() on purpose: add() would replace the null byte array by an empty one, and
  // pack() recognizes SQL NULL by that null.
  Parameters& null() {
    values_.push_back(QByteArray());
    formats_.push_back(0);
    return *this;
  }
  // Parameters are numbered in the order they were added, so the next one to be added is $(size()
  // + 1). The statements that are put together below count on this.
  int size() const { return int(values_.size()); }

  // No parameter types are given, so the server infers them from the statement, which is why some
  // placeholders carry a cast. The final 0 asks for results as text, the form that textAt(),
  // int64At(), boolAt() and bytesAt() read.
  Result exec(PGconn* connection, const char* sql) const {
    std::vector<const char*> pointers;
    std::vector<int> lengths;
    pack(&pointers, &lengths);
    return Result(pq().PQexecParams(connection, sql, size(), nullptr, pointers.data(), lengths.data(),
                               formats_.data(), 0));
  }
  // Runs the statement prepared under `name` on this connection.
  Result execPrepared(PGconn* connection, const QByteArray& name) const {
    std::vector<const char*> pointers;
    std::vector<int> lengths;
    pack(&pointers, &lengths);
    return Result(pq().PQexecPrepared(connection, name.constData(), size(), pointers.data(),
                                 lengths.data(), formats_.data(), 0));
  }

 private:
  // The pointers lead into values_ and nothing is copied, so they hold only while this object is
  // alive and unchanged; both callers use them within one blocking call. Text values need the
  // terminating zero that QByteArray keeps after its data, while binary values rely on the length.
  void pack(std::vector<const char*>* pointers, std::vector<int>* lengths) const {
    for (const QByteArray& value : values_) {
      pointers->push_back(value.isNull() ? nullptr : value.constData());
      lengths->push_back(int(value.size()));
    }
  }
  // Adds to both vectors at once and returns the object, so that the order of the chained calls is
  // the order of $1, $2 and so on.
  Parameters& add(const QByteArray& value, int format) {
    values_.push_back(value.isNull() ? QByteArray("") : value);
    formats_.push_back(format);
    return *this;
  }
  // Runs parallel to formats_: entry 0 of both describes $1. A format of 0 means text and 1 means
  // binary.
  std::vector<QByteArray> values_;
  std::vector<int> formats_;
};

// A null result, which libpq returns when it could not even build one, counts as a failure. A
// query that finds no row still succeeds, so callers that need a row check PQntuples as well.
bool succeeded(const Result& result) {
  if (!result) return false;
  const ExecStatusType status = pq().PQresultStatus(result.get());
  return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

// SQL NULL reads as an empty string here, so columns where the difference matters are asked
// through isNullAt() first.
QString textAt(const Result& result, int row, int column) {
  return QString::fromUtf8(pq().PQgetvalue(result.get(), row, column));
}

// SQL NULL and text that is not a number read as 0. pruneHistory() therefore tests for NULL before
// it takes a number as a position.
qint64 int64At(const Result& result, int row, int column) {
  return QByteArray(pq().PQgetvalue(result.get(), row, column)).toLongLong();
}

// The text form of a boolean is "t" or "f". For NULL libpq returns an empty string, whose first
// character is the terminator, so NULL reads as false.
bool boolAt(const Result& result, int row, int column) {
  return pq().PQgetvalue(result.get(), row, column)[0] == 't';
}

bool isNullAt(const Result& result, int row, int column) {
  return pq().PQgetisnull(result.get(), row, column) != 0;
}

// A bytea value in text form ("\x" and hex digits: bytea_output is set to hex).
QByteArray bytesAt(const Result& result, int row, int column) {
  // For example the six characters \x4869 give the two bytes "Hi". fromRawData() only wraps the
  // memory of the result, and fromHex() makes a new array, so the returned bytes outlive the
  // result. Anything without the "\x" start gives empty bytes.
  const char* value = pq().PQgetvalue(result.get(), row, column);
  const int length = pq().PQgetlength(result.get(), row, column);
  if (length < 2 || value[0] != '\\' || value[1] != 'x') return QByteArray("");
  return QByteArray::fromHex(QByteArray::fromRawData(value + 2, length - 2));
}

// Times are stored as milliseconds since the epoch. Reading them as UTC gives the same date on
// machines in different time zones.
QDateTime fromMs(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC); }

// A comparable value as the three columns of record_values: kind (0 number, 1 text), the
// number as numeric text, the text. Nothing for a text PostgreSQL cannot hold (a NUL).
struct StoredValue {
  // The columns that a kind does not use keep these defaults, so no column is NULL and rows can be
  // compared as (kind, num, txt). The number 5 is (0, 5, '') and the text "abc" is (1, 0, 'abc');
  // numbers thus order before texts.
  int kind = 0;
  QByteArray number = "0";
  QString text;
};

// Types other than the three handled here give nothing. writeSaves() then writes no comparable row
// for the field, and performQueryOnQueue() refuses such a value in a predicate.
std::optional<StoredValue> storedValue(const QVariant& comparable) {
  StoredValue stored;
  switch (comparable.metaType().id()) {
    case QMetaType::LongLong:
      stored.number = QByteArray::number(comparable.toLongLong());
      return stored;
    case QMetaType::Double: {
      const double value = comparable.toDouble();
      // NaN and the infinities are spelled as PostgreSQL's numeric type reads them. Other values
      // use the shortest digits that read back as the same double, so 0.1 is stored as 0.1 and an
      // equality test with 0.1 finds it.
      if (std::isnan(value))
        stored.number = "NaN";
      else if (std::isinf(value))
        stored.number = value > 0 ? "Infinity" : "-Infinity";
      else
        stored.number = QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
      return stored;
    }
    case QMetaType::QString:
      if (comparable.toString().contains(QChar(0))) return std::nullopt;
      stored.kind = 1;
      stored.text = comparable.toString();
      return stored;
    default:
      return std::nullopt;
  }
}

// A text[] value in PostgreSQL's array syntax: every element quoted, quotes and backslashes
// escaped. It travels as a bound parameter like any other value.
QByteArray textArray(const QStringList& values) {
  // For example the values a"b and c become {"a\"b","c"}. Without the quotes a comma or brace
  // would split an element, and the word NULL would be read as a null. An empty list gives {},
  // which ANY matches with nothing.
  QByteArray out = "{";
  for (qsizetype i = 0; i < values.size(); ++i) {
    if (i > 0) out += ',';
    out += '"';
    // Going byte by byte over UTF-8 works because the bytes of a multi-byte character are all
    // above the ASCII range and cannot be taken for a quote or a backslash.
    for (const char c : values.at(i).toUtf8()) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    out += '"';
  }
  out += '}';
  return out;
}

// Turns a failed statement into the error kind that callers act on. The checks run from the
// connection to the statement, and the first match decides: a server shutdown that also cut the
// connection is NetworkUnavailable, whatever state came with it.
CloudError errorFrom(PGconn* connection, const Result& result, const QString& doing) {
  // The SQLSTATE, five characters whose first two name the class. It is empty when there is no
  // result or when the failure arose in libpq and not on the server.
  const QByteArray state =
      result ? QByteArray(pq().PQresultErrorField(result.get(), PG_DIAG_SQLSTATE)) : QByteArray();
  QString message =
      result ? QString::fromUtf8(pq().PQresultErrorField(result.get(), PG_DIAG_MESSAGE_PRIMARY))
             : QString();
  // A failure without a server message, such as a lost connection, has its text on the connection
  // instead.
  if (message.isEmpty()) message = QString::fromUtf8(pq().PQerrorMessage(connection)).trimmed();
  const QString text = doing + QStringLiteral(": ") + message;
  if (!result || pq().PQstatus(connection) == CONNECTION_BAD || state.startsWith("08"))
    return CloudError::make(CloudError::NetworkUnavailable, text);
  // Conditions that can pass by themselves: the server is shutting down or starting (57P), is
  // short of resources (53), or ended the statement over a serialization conflict, a deadlock or a
  // lock it could not get. startListening() retries on the kind returned here.
  if (state.startsWith("57P") || state.startsWith("53") || state == "40001" || state == "40P01" ||
      state == "55P03")
    return CloudError::make(CloudError::ServiceUnavailable, text);
  // The data itself is refused (a value out of range, a row past a size limit): the same
  // request fails again however often it is sent.
  if (state.startsWith("22") || state.startsWith("54"))
    return CloudError::make(CloudError::ServerRejectedRequest, text);
  // Class 28 is a refused login, and 42501 is a missing privilege on something that exists.
  if (state.startsWith("28") || state == "42501")
    return CloudError::make(CloudError::NotAuthenticated, text);
  // An unknown table, schema or column means that the login worked but the tables are not the ones
  // these statements expect.
  if (state == "42P01" || state == "3F000" || state == "42703")
    return CloudError::make(
        CloudError::BadDatabase,
        QCoreApplication::translate("PostgresCloudDatabase",
                                    "The server is not set up for the cloud database (run the "
                                    "setup script as an administrator): %1")
            .arg(message));
  return CloudError::make(CloudError::InternalError, text);
}

// What a comparison of whole values says about the first 200 characters of their texts (the
// indexed part): nothing for "not equal", the comparison or equality otherwise.
const char* indexedPrefixOperator(CloudPredicate::Comparison comparison) {
  // The strict comparisons widen to include equality, because two texts can differ after character
  // 200 and still have equal starts. With 200 times "x" before "a" and before "b", the first text
  // is smaller though the prefixes are equal; a strict prefix test would lose that record. For the
  // same reason "not equal" says nothing about the prefixes.
  switch (comparison) {
    case CloudPredicate::Comparison::Equals:
      return "=";
    case CloudPredicate::Comparison::NotEquals:
      return nullptr;
    case CloudPredicate::Comparison::LessThan:
    case CloudPredicate::Comparison::LessThanOrEquals:
      return "<=";
    case CloudPredicate::Comparison::GreaterThan:
    case CloudPredicate::Comparison::GreaterThanOrEquals:
      return ">=";
  }
  return nullptr;
}

CloudError notFound(const QString& what) {
  return CloudError::make(CloudError::UnknownItem, what + QStringLiteral(" not found"));
}

// What a save has to know of the row it replaces: type and tag for the conflict check, and the
// creation time, which an overwrite carries on.
struct ExistingRecord {
  QString type;
  QString tag;
  qint64 created = 0;
};

// The position and the server time of one write, the same for every row it writes.
struct WriteStamp {
  qint64 seq = 0;
  qint64 now = 0;
};

// A save of a batch that passed its checks, as it is written.
struct PendingSave {
  // The fields are held twice: encoded for the record's own row, and as values from which
  // writeSaves() derives the comparable rows. The asset bytes are in memory by now, so writing no
  // longer depends on the files.
  QString name;
  QString type;
  QByteArray encodedFields;
  qint64 created = 0;
  QString tag;
  QVariantMap fields;
  QMap<QString, QByteArray> assets;
};

}  // namespace

// The members are split by thread. The queue owns the command connection and what was read through
// it, the main thread owns the listener, its notifier and its timer, and the atomic flag carries
// the one signal between them. A new member has to keep to one side.
struct PostgresCloudDatabase::Private {
  PostgresCloudDatabase* q = nullptr;
  Options options;
  QString containerIdentifier;
  QString instanceID;
  // Empty when the connection string could not be parsed. parametersError then holds the reason,
  // which connect() reports on each attempt.
  std::optional<PostgresConnectionParameters> parameters;
  QString parametersError;
  QString description;

  // Only on the queue.
  PGconn* connection = nullptr;
  // From the text of a statement to the name it was prepared under. The names exist in one server
  // session only, so the map is cleared together with the connection.
  QHash<QByteArray, QByteArray> prepared;
  // True once initialize() has succeeded on the present connection. An open connection alone is
  // not enough to be used.
  bool ready = false;
  // Identifies the container in change tokens and in the channel name. It is empty until
  // initialize() has read it.
  QString containerUuid;
  // False until a first connection has read the counter, so that initialize() knows whether
  // lastSeenSeq already means something.
  bool seenCounter = false;
  // The change number up to which this instance has already looked for writes of others.
  qint64 lastSeenSeq = 0;
  // Wall time (ms) of this instance's last look for history to prune; none yet.
  std::optional<qint64> lastPruneMs;
  // The last failure to connect, kept so that ensureConnected() logs a failure that repeats
  // unchanged just once.
  std::optional<CloudError> lastError;
  // Set when the listener lost the server: the command connection is dropped before its next
  // use instead of failing once on a dead socket.
  std::atomic<bool> resetRequested{false};

  // Main thread.
  std::shared_ptr<void> listener;
  // Watches the socket that belongs to the listener, so it has to be gone or switched off before
  // the listener closes that socket.
  QSocketNotifier* notifier = nullptr;
  // Set while an attempt is on its way through the queue, so that a second call does not start
  // another one beside it.
  bool listenerStarting = false;
  // False until didOpen() and again from the start of the destructor. An attempt that comes back
  // while it is false installs nothing and plans no retry.
  bool listenerWanted = false;
  int listenRetryMs = kFirstListenRetryMs;
  QTimer* retryTimer = nullptr;

  ~Private() { closeConnection(); }

  // Can be called repeatedly. An open transaction ends with the connection, as the server rolls it
  // back. The prepared names have to be forgotten here, or the next connection would be asked to
  // execute statements it does not know.
  void closeConnection() {
    if (connection) pq().PQfinish(connection);
    connection = nullptr;
    ready = false;
    prepared.clear();
  }

  // Statements with parameters are prepared once per connection and then only executed, which
  // spares the server parsing and planning them again on every write.
  Result exec(const char* sql, const Parameters& parameters = {}) {
    // Statements without parameters, such as BEGIN and COMMIT, are sent directly and take no place
    // among the prepared ones.
    if (parameters.size() == 0) return parameters.exec(connection, sql);
    const QByteArray text(sql);
    // The text is the key, so calls that differ only in their values share one prepared statement.
    // The text of a save grows with its number of assets, so each such number is a statement of
    // its own.
    auto found = prepared.constFind(text);
    if (found == prepared.constEnd()) {
      // When the places are used up, further shapes still run, with their values bound as before;
      // they are just parsed anew each time.
      if (prepared.size() >= kMaxPreparedStatements) return parameters.exec(connection, sql);
      // Entries are not removed one by one, so the size plus one is a free name on this
      // connection: the first is number 1.
      const QByteArray name = "zelkora_" + QByteArray::number(prepared.size() + 1);
      // A failed preparation is returned as if the statement itself had failed, so callers have
      // one error path. Nothing is remembered, and the next call prepares it again.
      Result made(pq().PQprepare(connection, name.constData(), sql, parameters.size(), nullptr));
      if (!succeeded(made)) return made;
      found = prepared.insert(text, name);
    }
    return parameters.execPrepared(connection, *found);
  }

  PGconn* connect(std::optional<CloudError>* error) const;
  std::optional<CloudError> ensureConnected();
  std::optional<CloudError> initialize();
  std::optional<CloudError> fail(const Result& result, const QString& doing);
  // The outcome is dropped on purpose. If the connection is gone, the server has ended the
  // transaction by itself, and the caller already holds the error that matters.
  void rollback() { exec("ROLLBACK"); }
  QByteArray channel() const;
  std::shared_ptr<void> makeListener(std::optional<CloudError>* error);

  std::optional<CloudError> pruneHistory(qint64 now);
  void pruneHistoryIfDue(qint64 now);
  QList<CloudRecord> loadRecords(const Result& rows, std::optional<CloudError>* error);
  CloudModifyResult modify(const QList<CloudRecord>& saves, const QStringList& deletes,
                           CloudSavePolicy policy);
  // The steps of modify(), in order. A step that fails leaves the transaction open for
  // modify() to roll back, except beginWrite() and logAndCommit().
  std::optional<CloudError> beginWrite();
  std::optional<CloudError> stampWrite(WriteStamp* stamp);
  std::optional<CloudError> readStoredIdentities(const QList<CloudRecord>& saves,
                                                 QHash<QString, ExistingRecord>* stored);
  QList<PendingSave> acceptSaves(const QList<CloudRecord>& saves, CloudSavePolicy policy,
                                 const WriteStamp& stamp, QHash<QString, ExistingRecord>* stored,
                                 CloudModifyResult* result) const;
  std::optional<CloudError> writeSaves(const QList<PendingSave>& accepted, const WriteStamp& stamp);
  std::optional<CloudError> writeDeletions(const QStringList& deletes, const WriteStamp& stamp,
                                           CloudModifyResult* result);
  std::optional<CloudError> logAndCommit(const WriteStamp& stamp);
  // modify(), and when the server refuses the batch for its data, each save again on its own, so
  // that one record the server can never take fails alone instead of the whole batch.
  CloudModifyResult modifyIsolatingRefusals(const QList<CloudRecord>& saves,
                                            const QStringList& deletes, CloudSavePolicy policy);
  QList<CloudSubscription> subscriptions(const QString& id, std::optional<CloudError>* error);
};

// Together with passwordAccount() this is the key under which openOnQueue() looks up the password.
// If either changes, a password stored under the old key is no longer found.
const QString& PostgresCloudDatabase::passwordService() {
  static const QString service = QStringLiteral("com.brellow.Zelkora.cloudDatabase");
  return service;
}

const QString& PostgresCloudDatabase::passwordAccount() {
  static const QString account = QStringLiteral("password");
  return account;
}

int PostgresCloudDatabase::schemaVersion() { return kSchemaVersion; }

PostgresCloudDatabase::PostgresCloudDatabase() : PostgresCloudDatabase(Options()) {}

// Nothing is connected here. A connection string that cannot be parsed does not fail the
// construction either: it is kept as parametersError and comes back as InvalidArguments when the
// database is opened.
PostgresCloudDatabase::PostgresCloudDatabase(Options options, QObject* parent)
    : QueuedCloudDatabase(QStringLiteral("PostgresCloudDatabase"), options, parent),
      d(std::make_unique<Private>()) {
  d->q = this;
  d->options = options;
  // A connection string in the options wins over the one in the settings.
  const QString text = options.connectionString.isEmpty()
                           ? Settings::cloudDatabaseURL.get()
                           : options.connectionString;
  d->parameters = PostgresConnectionParameters::fromConnectionString(text, &d->parametersError);
  d->description = d->parameters ? d->parameters->description() : QStringLiteral("(not set)");
  d->containerIdentifier = containerIdentifier();
  d->instanceID = instanceID();
}

// The order matters. Listening is switched off first so that nothing new is started, then the
// notifier goes before the socket it watches is closed, and the command connection is closed after
// the queue has been stopped, because work on the queue uses it.
PostgresCloudDatabase::~PostgresCloudDatabase() {
  d->listenerWanted = false;
  delete d->notifier;
  d->notifier = nullptr;
  d->listener.reset();
  stopQueue();
  d->closeConnection();
}

QString PostgresCloudDatabase::backendName() const { return QStringLiteral("postgres"); }
// The keyring is asked on the queue, where the connection is made: a locked keyring that
// prompts, or a Secret Service that is slow to start, holds up the cloud operations (they wait
// behind this on the queue), never the main thread.
std::optional<CloudError> PostgresCloudDatabase::openOnQueue() {
  // Without usable parameters the keyring is not asked, and ensureConnected() below fails with the
  // parse error.
  if (d->parameters) {
    QByteArray password;
    SecretStore& secrets = d->options.secrets ? *d->options.secrets : SecretStore::shared();
    const SecretStore::Result stored = secrets.read(passwordService(), passwordAccount());
    // Only a successful read gives a password. An unavailable keyring is logged, other outcomes
    // pass silently, and in both cases the connection is tried with an empty password, which is
    // enough where the server asks for none.
    if (stored.ok()) {
      password = stored.data;
    } else if (stored.status == SecretStore::Status::unavailable) {
      DebugLogger::logNetwork(
          QStringLiteral("Cloud database: the keyring cannot be read (%1); connecting to the "
                         "server without a stored password")
              .arg(stored.errorString),
          DebugLogger::LogLevel::warning);
    }
    d->parameters->setPassword(password);
    // Drops a connection made with an earlier password, so that opening again really tries the one
    // just read.
    d->closeConnection();
  }
  const std::optional<CloudError> error = d->ensureConnected();
  if (!error) d->pruneHistoryIfDue(Clock::shared().now().toMSecsSinceEpoch());
  return error;
}

// Listening starts also when the server cannot be reached yet: it retries until it can.
void PostgresCloudDatabase::didOpen(bool) {
  d->listenerWanted = true;
  startListening();
}

// Makes a new connection that the caller owns and has to finish. The command connection and the
// listener both come from here. A null return goes with a filled error.
PGconn* PostgresCloudDatabase::Private::connect(std::optional<CloudError>* error) const {
  if (!parameters) {
    *error = CloudError::make(CloudError::InvalidArguments, parametersError);
    return nullptr;
  }
  std::vector<const char*> keywords;
  std::vector<const char*> values;
  for (qsizetype i = 0; i < parameters->keywords().size(); ++i) {
    keywords.push_back(parameters->keywords().at(i).constData());
    values.push_back(parameters->values().at(i).constData());
  }
  // libpq finds the end of the two parallel arrays by a null keyword.
  keywords.push_back(nullptr);
  values.push_back(nullptr);
  QString unavailable;
  // libpq is loaded at run time, so this has to succeed before pq() is first used here. A missing
  // library is ServiceUnavailable, a kind that the listener's retry waits on.
  if (!PostgresLibrary::get(&unavailable)) {
    *error = CloudError::make(CloudError::ServiceUnavailable, unavailable);
    return nullptr;
  }
  // The call blocks until the server answers or the attempt fails, which is why connections are
  // made on the queue. The final 0 keeps libpq from reading a database name as a whole connection
  // string.
  PGconn* conn = pq().PQconnectdbParams(keywords.data(), values.data(), 0);
  if (conn && pq().PQstatus(conn) == CONNECTION_OK) {
    // The server's notices go to our log instead of standard error.
    pq().PQsetNoticeProcessor(
        conn,
        [](void*, const char* message) {
          DebugLogger::logNetwork(
              QStringLiteral("Cloud database server: ") +
                  serverFree(QString::fromUtf8(message).trimmed(), std::nullopt),
              DebugLogger::LogLevel::debug);
        },
        nullptr);
    return conn;
  }
  // libpq's message names the server and the reason, never the password.
  const QString reason =
      conn ? QString::fromUtf8(pq().PQerrorMessage(conn)).trimmed() : QStringLiteral("out of memory");
  // A failed connection has no result and thus no SQLSTATE, so the kind is taken from libpq's
  // password flag and from the text. The choice matters: startListening() keeps trying after
  // NetworkUnavailable but not after NotAuthenticated.
  const bool authentication = conn && (pq().PQconnectionNeedsPassword(conn) ||
                                       reason.contains(QLatin1String("authentication failed")) ||
                                       reason.contains(QLatin1String("no password supplied")) ||
                                       reason.contains(QLatin1String("role \"")));
  const QString text = QCoreApplication::translate("PostgresCloudDatabase",
                                                   "Cannot connect to the cloud database %1: %2")
                           .arg(description, reason);
  *error = CloudError::make(
      authentication ? CloudError::NotAuthenticated : CloudError::NetworkUnavailable, text);
  // libpq returns an object for a failed attempt too, and it has to be released. It is null only
  // when memory ran out.
  if (conn) pq().PQfinish(conn);
  return nullptr;
}

// The error is built before the connection is closed, because errorFrom() reads the message from
// it. Closing a dead connection here makes the next ensureConnected() open a new one.
std::optional<CloudError> PostgresCloudDatabase::Private::fail(const Result& result,
                                                               const QString& doing) {
  const CloudError error = errorFrom(connection, result, doing);
  if (pq().PQstatus(connection) == CONNECTION_BAD) closeConnection();
  return error;
}

// Every use of the command connection starts here. Nothing is returned when the connection is open
// and initialized; otherwise one attempt is made to get there, and its error is returned.
std::optional<CloudError> PostgresCloudDatabase::Private::ensureConnected() {
  // exchange() takes the request and clears it in one step, so one lost listener costs one
  // reconnection.
  if (resetRequested.exchange(false)) closeConnection();
  // PQstatus reports what libpq last learned and sends nothing. A link that died quietly still
  // passes here, which is why beginWrite() and accountStatusOnQueue() allow for a first statement
  // that fails.
  if (connection && ready && pq().PQstatus(connection) == CONNECTION_OK) return std::nullopt;
  closeConnection();
  std::optional<CloudError> error;
  connection = connect(&error);
  if (!connection) {
    // The same failure is logged once and not at each retry. A different text is logged again.
    if (!lastError || lastError->localizedDescription != error->localizedDescription)
      DebugLogger::logNetwork(serverFree(error->localizedDescription, parameters),
                              DebugLogger::LogLevel::warning);
    lastError = error;
    return error;
  }
  // initialize() works on the connection while ready is still false. If it fails, the connection
  // is closed, so that a session with half its preparations is not used later.
  error = initialize();
  if (error) {
    if (!lastError || lastError->localizedDescription != error->localizedDescription)
      DebugLogger::logNetwork(serverFree(error->localizedDescription, parameters),
                              DebugLogger::LogLevel::warning);
    closeConnection();
    lastError = error;
    return error;
  }
  // Forgetting the failure lets the same one be logged anew if the server goes away again after
  // this success.
  lastError.reset();
  ready = true;
  return std::nullopt;
}

// Prepares a fresh session and refuses servers it must not work with. The role and the schema
// version are checked before anything is written; the container's row and this device's token are
// created after that if they are absent.
std::optional<CloudError> PostgresCloudDatabase::Private::initialize() {
  const QString doing =
      QCoreApplication::translate("PostgresCloudDatabase", "Cannot prepare the cloud database");
  // bytesAt() understands the hex form and nothing else. The setting belongs to the session, so it
  // is made anew on each connection.
  Result result = exec("SET bytea_output = 'hex'");
  if (!succeeded(result)) return fail(result, doing);
  // Row-level security is what keeps users apart; a role that is not held by it is refused.
  result =
      exec("SELECT rolsuper OR rolbypassrls FROM pg_catalog.pg_roles WHERE rolname = session_user");
  if (!succeeded(result)) return fail(result, doing);
  // A role that cannot be found in the list is refused just like one that bypasses the policies.
  if (pq().PQntuples(result.get()) != 1 || boolAt(result, 0, 0))
    return CloudError::make(
        CloudError::NotAuthenticated,
        QCoreApplication::translate(
            "PostgresCloudDatabase",
            "The cloud database %1 is reached as a role that bypasses row-level "
            "security; connect as a login role of your own that is not a superuser")
            .arg(description));
  result = exec("SELECT value FROM zelkora.meta WHERE key = 'schemaVersion'");
  if (!succeeded(result)) return fail(result, doing);
  // A missing row counts as version 0. With an expected version of 2, a stored 3 is reported as
  // newer, 1 as older, and 0 as not set up.
  const int version = pq().PQntuples(result.get()) == 1 ? textAt(result, 0, 0).toInt() : 0;
  if (version != kSchemaVersion)
    return CloudError::make(
        CloudError::BadDatabase,
        version > kSchemaVersion
            ? QCoreApplication::translate(
                  "PostgresCloudDatabase",
                  "The cloud database was set up for a newer version of the program")
        : version > 0 ? QCoreApplication::translate(
                            "PostgresCloudDatabase",
                            "The cloud database was set up for an older version of the program "
                            "(run the setup script again as an administrator to upgrade it)")
                      : QCoreApplication::translate(
                            "PostgresCloudDatabase",
                            "The cloud database is not set up (run the setup script as an "
                            "administrator)"));
  // Instances that start at the same moment may both try this. The conflict clause makes the later
  // one a no-op, and the query that follows reads the row that exists.
  result = exec("INSERT INTO zelkora.containers (container) VALUES ($1) ON CONFLICT DO NOTHING",
                Parameters().text(containerIdentifier));
  if (!succeeded(result)) return fail(result, doing);
  result = exec("SELECT uuid, change_counter FROM zelkora.containers WHERE container = $1",
                Parameters().text(containerIdentifier));
  if (!succeeded(result)) return fail(result, doing);
  // The insert went through or found a conflict, and yet the row is not visible to this role. That
  // is a matter of rights and is reported as such.
  if (pq().PQntuples(result.get()) != 1)
    return CloudError::make(
        CloudError::NotAuthenticated,
        QCoreApplication::translate("PostgresCloudDatabase",
                                    "The cloud container cannot be read by this role"));
  const QString uuid = textAt(result, 0, 0);
  // For example, with 40 seen before the connection broke and 45 read now, 40 stays, and the next
  // look finds writes 41 to 45. Another uuid means another container, whose numbers cannot be
  // compared with the old ones, so the position then starts at its counter.
  const qint64 counter = int64At(result, 0, 1);
  // After a reconnection the last seen position stays, so writes made meanwhile still push.
  if (!seenCounter || uuid != containerUuid) lastSeenSeq = counter;
  seenCounter = true;
  containerUuid = uuid;

  // A new token is offered but loses to one already stored, and the stored one is read back. The
  // device thus keeps its token over restarts, and two instances asking at once end up with the
  // same one.
  const QString tokenKey = q->deviceTokenKey();
  result = exec(
      "INSERT INTO zelkora.settings (container, key, value) VALUES ($1, $2, $3) "
      "ON CONFLICT DO NOTHING",
      Parameters().text(containerIdentifier).text(tokenKey).bytes(newDeviceToken()));
  if (!succeeded(result)) return fail(result, doing);
  result = exec("SELECT value FROM zelkora.settings WHERE container = $1 AND key = $2",
                Parameters().text(containerIdentifier).text(tokenKey));
  if (!succeeded(result)) return fail(result, doing);
  q->setDeviceToken(pq().PQntuples(result.get()) == 1 ? bytesAt(result, 0, 0) : QByteArray());
  return std::nullopt;
}

// The notification channel of this user's container: made from its random identifier, which
// only the owner can read, so other roles can neither listen to it nor guess it.
QByteArray PostgresCloudDatabase::Private::channel() const {
  // Without the dashes a uuid gives 32 hex digits, so the name has 40 characters and stays under
  // PostgreSQL's limit of 63 bytes for identifiers. LISTEN and pg_notify both take the name from
  // here and so agree on it.
  QByteArray hex = containerUuid.toLatin1();
  hex.replace('-', "");
  return "zelkora_" + hex;
}

// The command connection comes first, because initialize() reads the uuid that channel() needs.
// Listening gets a connection of its own: the main thread reads from it while the queue may be in
// the middle of a statement on the other one.
std::shared_ptr<void> PostgresCloudDatabase::Private::makeListener(
    std::optional<CloudError>* error) {
  *error = ensureConnected();
  if (*error) return {};
  PGconn* conn = connect(error);
  if (!conn) return {};
  // From here the shared pointer owns the connection, so the error returns below close it without
  // further steps.
  std::shared_ptr<void> listener(conn, [](void* c) { pq().PQfinish(static_cast<PGconn*>(c)); });
  const QByteArray name = channel();
  // LISTEN accepts no bound parameters, so the name goes into the text, quoted as an identifier.
  // The quoted memory belongs to libpq and is freed by PQfreemem.
  char* quoted = pq().PQescapeIdentifier(conn, name.constData(), size_t(name.size()));
  if (!quoted) {
    *error =
        CloudError::make(CloudError::InternalError,
                         QCoreApplication::translate("PostgresCloudDatabase", "Cannot listen"));
    return {};
  }
  const QByteArray sql = QByteArray("LISTEN ") + quoted;
  pq().PQfreemem(quoted);
  Result result(pq().PQexec(conn, sql.constData()));
  if (!succeeded(result)) {
    *error = errorFrom(
        conn, result,
        QCoreApplication::translate("PostgresCloudDatabase", "Cannot listen for changes"));
    return {};
  }
  // Done last, just before the connection is handed to the main thread, where sending must not
  // wait for the server.
  if (pq().PQsetnonblocking(conn, 1) != 0) {
    *error =
        CloudError::make(CloudError::InternalError,
                         QCoreApplication::translate("PostgresCloudDatabase", "Cannot listen"));
    return {};
  }
  return listener;
}

// Returns at once when listening is not wanted, is already running or is being started, so it can
// be called freely. The guards are main thread members, so the call belongs there. The connection
// itself is made on the queue, since that can block.
void PostgresCloudDatabase::startListening() {
  if (!d->listenerWanted || d->listener || d->listenerStarting) return;
  d->listenerStarting = true;
  queue().async([this] {
    std::optional<CloudError> error;
    std::shared_ptr<void> listener = d->makeListener(&error);
    // Only an unreachable or busy server is worth waiting for; a refused password or a bad
    // connection string stays so until the next open().
    const bool retry = error && (error->code == CloudError::NetworkUnavailable ||
                                 error->code == CloudError::ServiceUnavailable);
    // The result goes back to the main thread, which owns the notifier and the timer. The lambda's
    // copy of the pointer keeps the connection open on the way, and if nobody installs it, the
    // last copy closes it.
    Dispatch::mainAsync(this, [this, listener, retry] {
      d->listenerStarting = false;
      if (listener)
        installListener(listener);
      else if (retry)
        scheduleListenerRetry();
    });
  });
}

// If listening was switched off in the meantime, the connection is not kept and closes with its
// last pointer. Otherwise it becomes the listener, and the next loss starts again with the
// shortest wait.
void PostgresCloudDatabase::installListener(std::shared_ptr<void> connection) {
  if (!d->listenerWanted) return;
  d->listener = connection;
  d->listenRetryMs = kFirstListenRetryMs;
  auto* conn = static_cast<PGconn*>(connection.get());
  d->notifier = new QSocketNotifier(pq().PQsocket(conn), QSocketNotifier::Read, this);
  connect(d->notifier, &QSocketNotifier::activated, this, [this] {
    auto* c = static_cast<PGconn*>(d->listener.get());
    if (!c) return;
    // PQnotifies only hands out what has been read already, so the socket is read first. A failure
    // is noted but does not end the handler: notifications that arrived before the break are still
    // used.
    bool lost = pq().PQconsumeInput(c) == 0;
    bool notified = false;
    // Takes all waiting notifications, so that several writes in a row lead to one check. One is
    // enough, as the check compares positions and does not count notifications.
    while (PGnotify* notification = pq().PQnotifies(c)) {
      notified = true;
      pq().PQfreemem(notification);
    }
    if (pq().PQstatus(c) == CONNECTION_BAD) lost = true;
    if (notified) checkForRemoteChanges();
    if (lost) {
      DebugLogger::logNetwork(
          QStringLiteral("Cloud database: lost the connection to the server; listening again soon"),
          DebugLogger::LogLevel::warning);
      // The handler runs inside the notifier's own signal, so the notifier is switched off and
      // deleted later instead of at once. That comes before the reset of the listener, which
      // closes the socket.
      d->notifier->setEnabled(false);
      d->notifier->deleteLater();
      d->notifier = nullptr;
      d->listener.reset();
      // The command connection went to the same server and is probably dead too. It belongs to the
      // queue, so it is not closed here; ensureConnected() does that before its next use.
      d->resetRequested = true;
      scheduleListenerRetry();
    }
  });
  // Writes made while nobody listened.
  checkForRemoteChanges();
}

void PostgresCloudDatabase::scheduleListenerRetry() {
  if (!d->listenerWanted) return;
  if (!d->retryTimer) {
    d->retryTimer = new QTimer(this);
    d->retryTimer->setSingleShot(true);
    connect(d->retryTimer, &QTimer::timeout, this, [this] { startListening(); });
  }
  // A wait that is already running is kept: a further request neither prolongs it nor doubles the
  // interval once more.
  if (d->retryTimer->isActive()) return;
  d->retryTimer->start(d->listenRetryMs);
  d->listenRetryMs = std::min(d->listenRetryMs * 2, kMaxListenRetryMs);
}

// Answers whether another instance wrote after lastSeenSeq and moves that position on. On a
// failure it answers no and leaves the position, so the next look covers the same range again.
bool PostgresCloudDatabase::othersWroteSinceLastLook() {
  if (d->ensureConnected()) return false;
  // One statement, so the counter and the log come from the same snapshot and a write between two
  // queries cannot slip through. With 10 seen, a counter of 13, and 11 and 13 written by this
  // instance, the count is 1 for write 12.
  Result result = d->exec(
      "SELECT c.change_counter, (SELECT count(*) FROM zelkora.transactions t "
      "WHERE t.container = c.container AND t.seq > $2 AND t.seq <= c.change_counter "
      "AND t.instance <> $3), c.pruned_through FROM zelkora.containers c "
      "WHERE c.container = $1",
      Parameters().text(d->containerIdentifier).number(d->lastSeenSeq).text(d->instanceID));
  if (!succeeded(result)) {
    d->fail(result,
            QCoreApplication::translate("PostgresCloudDatabase", "Cannot look for changes"));
    return false;
  }
  if (pq().PQntuples(result.get()) != 1) return false;
  // With 10 seen, 20 pruned through and a counter of 25, nobody can tell any more who wrote 11 to
  // 20, so the answer is yes. A needless check is cheaper than a missed change.
  const qint64 counter = int64At(result, 0, 0);
  // Writes whose log was pruned before this instance saw them count as another's.
  const bool unseenPruned = d->lastSeenSeq < int64At(result, 0, 2) && counter > d->lastSeenSeq;
  d->lastSeenSeq = counter;
  return int64At(result, 0, 1) != 0 || unseenPruned;
}

CloudAccountStatus PostgresCloudDatabase::accountStatusOnQueue(std::optional<CloudError>* error) {
  *error = d->ensureConnected();
  if (!*error) {
    // The connection may have died quietly: one round trip tells, and one new attempt follows.
    Result ping = d->exec("SELECT 1");
    if (!succeeded(ping)) {
      d->closeConnection();
      *error = d->ensureConnected();
    }
  }
  if (!*error) return CloudAccountStatus::Available;
  // A refused login is told apart from the rest: it is TemporarilyUnavailable, while a server that
  // cannot be reached or is not set up is CouldNotDetermine. The error itself is handed out in
  // both cases.
  return (*error)->code == CloudError::NotAuthenticated ? CloudAccountStatus::TemporarilyUnavailable
                                                        : CloudAccountStatus::CouldNotDetermine;
}

// Removes this user's tombstones and log of writes made before the retention period (by the
// server's clock; `now` only paces how often this instance looks) and moves
// the container's horizon past them, in one transaction that holds the container's row.
std::optional<CloudError> PostgresCloudDatabase::Private::pruneHistory(qint64 now) {
  // Set before anything can fail, so that a failing prune is paced like a successful one and not
  // repeated at each write.
  lastPruneMs = now;
  if (auto error = ensureConnected()) return error;
  const QString doing =
      QCoreApplication::translate("PostgresCloudDatabase", "Cannot prune the change history");
  Result result = exec("BEGIN");
  if (!succeeded(result)) return fail(result, doing);
  // The error is taken before the rollback, which would otherwise replace the message on the
  // connection.
  auto stop = [&](const Result& failed) {
    const std::optional<CloudError> error = fail(failed, doing);
    rollback();
    return error;
  };
  // The lock on the container's row is the one that stampWrite() takes, so no write gets its
  // number while history is being removed. The inner query finds the newest logged write that is
  // past the retention period.
  result = exec(
      "SELECT c.pruned_through, (SELECT max(t.seq) FROM zelkora.transactions t "
      "WHERE t.container = c.container AND t.at < (extract(epoch FROM now()) * 1000)::bigint - "
      "$2) FROM zelkora.containers c WHERE c.container = $1 FOR UPDATE OF c",
      Parameters().text(containerIdentifier).number(kChangeHistoryRetentionMs));
  if (!succeeded(result)) return stop(result);
  // The maximum over no rows is NULL: nothing is old enough. A horizon that is not beyond the
  // stored one leaves nothing to remove either. The rollback releases the lock.
  if (pq().PQntuples(result.get()) != 1 || isNullAt(result, 0, 1) ||
      int64At(result, 0, 1) <= int64At(result, 0, 0)) {
    rollback();
    return std::nullopt;
  }
  // If 20 is the newest write past the period, rows up to 20 go and pruned_through becomes 20. A
  // token at 20 still works, as it needs what comes after 20; a token at 19 is expired.
  const qint64 horizon = int64At(result, 0, 1);
  // These belong in one transaction. If tombstones went without the horizon moving, a reader with
  // an older token would miss deletions and not be told.
  for (const char* sql :
       {"DELETE FROM zelkora.tombstones WHERE container = $1 AND seq <= $2",
        "DELETE FROM zelkora.transactions WHERE container = $1 AND seq <= $2",
        "UPDATE zelkora.containers SET pruned_through = $2 WHERE container = $1"}) {
    result = exec(sql, Parameters().text(containerIdentifier).number(horizon));
    if (!succeeded(result)) return stop(result);
  }
  result = exec("COMMIT");
  if (!succeeded(result)) return fail(result, doing);
  return std::nullopt;
}

void PostgresCloudDatabase::Private::pruneHistoryIfDue(qint64 now) {
  if (!CloudRecordStorage::isPruneDue(lastPruneMs, now)) return;
  // A failure leaves the history as it was; a later write tries again.
  if (auto error = pruneHistory(now))
    DebugLogger::logNetwork(serverFree(error->localizedDescription, parameters),
                            DebugLogger::LogLevel::warning);
}

std::optional<CloudError> PostgresCloudDatabase::pruneHistoryOnQueue() {
  return d->pruneHistory(Clock::shared().now().toMSecsSinceEpoch());
}

// Rows of (name, type, fields, created, modified, tag), with their assets.
QList<CloudRecord> PostgresCloudDatabase::Private::loadRecords(const Result& rows,
                                                               std::optional<CloudError>* error) {
  // The records come from the given rows, and their assets from one further query for all names
  // together instead of one per record. The columns are read by position, so each query that feeds
  // this has to select them in the order above.
  QList<CloudRecord> records;
  // Leads from a name to its place in the list, for attaching the assets that arrive in no
  // particular order.
  QHash<QString, qsizetype> indexOf;
  QStringList names;
  for (int row = 0; row < pq().PQntuples(rows.get()); ++row) {
    CloudRecord record(textAt(rows, row, 1), textAt(rows, row, 0));
    const QVariantMap fields = CloudRecordStorage::decodeFields(bytesAt(rows, row, 2));
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
      record.setValue(it.key(), it.value());
    record.setSystemFields(fromMs(int64At(rows, row, 3)), fromMs(int64At(rows, row, 4)),
                           textAt(rows, row, 5));
    indexOf.insert(record.recordName(), records.size());
    names.append(record.recordName());
    records.append(record);
  }
  if (records.isEmpty()) return records;
  Result assets = exec(
      "SELECT name, key, data FROM zelkora.assets WHERE container = $1 AND name = ANY($2::text[])",
      Parameters().text(containerIdentifier).raw(textArray(names)));
  // Records without their assets would look as if they had none, so a failure here returns an
  // empty list along with the error.
  if (!succeeded(assets)) {
    *error =
        fail(assets, QCoreApplication::translate("PostgresCloudDatabase", "Cannot read assets"));
    return {};
  }
  for (int row = 0; row < pq().PQntuples(assets.get()); ++row) {
    const qsizetype index = indexOf.value(textAt(assets, row, 0), -1);
    if (index >= 0)
      records[index].setAsset(textAt(assets, row, 1),
                              CloudAsset::fromData(bytesAt(assets, row, 2)));
  }
  return records;
}

namespace {

CloudModifyResult failedBatch(const CloudError& error) {
  CloudModifyResult failure;
  failure.error = error;
  return failure;
}

// The last save of each name, in the order of the batch: a name saved twice is written once.
QList<const PendingSave*> lastSaveOfEachName(const QList<PendingSave>& saves) {
  // A later index overwrites an earlier one. For a, b, a the map holds a at 2 and b at 1, and the
  // list becomes b, a. This is required: PostgreSQL refuses an upsert that would touch the same
  // row twice in one statement. The pointers lead into `saves`, which has to outlive them
  // unchanged.
  QHash<QString, qsizetype> latest;
  for (qsizetype i = 0; i < saves.size(); ++i) latest.insert(saves.at(i).name, i);
  QList<const PendingSave*> last;
  for (qsizetype i = 0; i < saves.size(); ++i)
    if (latest.value(saves.at(i).name) == i) last.append(&saves.at(i));
  return last;
}

// The statement that writes every save of a batch: the rows, their comparable values and their
// assets replace what was there, and tombstones of the names go. `assetRows` is the VALUES list
// of the asset parameters (empty: no asset).
QByteArray saveStatement(const QByteArray& assetRows) {
  // $1 is the container, $2 to $6 the record columns as arrays, $7 to $9 time, number and
  // instance, $10 to $14 the comparable values, and $15 and $16 the asset keys. The parts of the
  // WITH run on one snapshot even if nothing reads them, and must not change the same row twice;
  // that is why the stale parts delete just the keys that the new version lacks, while the upserts
  // handle the others. The stored type is not among the updated columns.
  QByteArray sql =
      "WITH saved AS (INSERT INTO zelkora.records (container, name, type, fields, created, "
      "modified, tag, seq, instance) SELECT $1, i.name, i.type, i.fields, i.created, $7, "
      "i.tag, $8, $9 FROM unnest($2::text[], $3::text[], $4::bytea[], $5::bigint[], "
      "$6::text[]) AS i(name, type, fields, created, tag) "
      "ON CONFLICT (owner, container, name) DO UPDATE SET fields = excluded.fields, "
      "modified = excluded.modified, tag = excluded.tag, seq = excluded.seq, "
      "instance = excluded.instance RETURNING name), "
      "value_rows AS (SELECT * FROM unnest($10::text[], $11::text[], $12::smallint[], "
      "$13::numeric[], $14::text[]) AS v(name, key, kind, num, txt)), "
      "asset_keys AS (SELECT * FROM unnest($15::text[], $16::text[]) AS k(name, key)), "
      "stale_values AS (DELETE FROM zelkora.record_values r WHERE r.container = $1 "
      "AND r.name = ANY($2::text[]) AND NOT EXISTS (SELECT 1 FROM value_rows v "
      "WHERE v.name = r.name AND v.key = r.key)), "
      "new_values AS (INSERT INTO zelkora.record_values (container, name, key, kind, num, txt) "
      "SELECT $1, v.name, v.key, v.kind, v.num, v.txt FROM value_rows v "
      "WHERE v.name IN (SELECT name FROM saved) ON CONFLICT (owner, container, name, key) "
      "DO UPDATE SET kind = excluded.kind, num = excluded.num, txt = excluded.txt), "
      "stale_assets AS (DELETE FROM zelkora.assets a WHERE a.container = $1 "
      "AND a.name = ANY($2::text[]) AND NOT EXISTS (SELECT 1 FROM asset_keys k "
      "WHERE k.name = a.name AND k.key = a.key)), ";
  // A VALUES list without rows is not valid SQL, so this part is left out when there are no
  // assets. Old assets of the saved names still go, since the key arrays are then empty and every
  // old key is stale.
  if (!assetRows.isEmpty())
    sql +=
        "new_assets AS (INSERT INTO zelkora.assets (container, name, key, data) "
        "SELECT $1, a.name, a.key, a.data FROM (VALUES " +
        assetRows +
        ") AS a(name, key, data) WHERE a.name IN (SELECT name FROM saved) "
        "ON CONFLICT (owner, container, name, key) DO UPDATE SET data = excluded.data), ";
  // A WITH needs a main statement at its end. The count serves as that, and writeSaves() does not
  // read it.
  sql +=
      "untombed AS (DELETE FROM zelkora.tombstones WHERE container = $1 "
      "AND name = ANY($2::text[])) SELECT count(*) FROM saved";
  return sql;
}

}  // namespace

// One transaction: the batch is dated and numbered, the saves that pass their checks are
// written by one statement and the deletions by another, and the write is logged; a batch that
// wrote nothing is rolled back.
CloudModifyResult PostgresCloudDatabase::Private::modify(const QList<CloudRecord>& saves,
                                                         const QStringList& deletes,
                                                         CloudSavePolicy policy) {
  // beginWrite() fails with no transaction open, so there is nothing to roll back at this point,
  // unlike in the steps after it.
  if (auto error = beginWrite()) return failedBatch(*error);
  auto failed = [this](const CloudError& error) {
    rollback();
    return failedBatch(error);
  };
  WriteStamp stamp;
  if (auto error = stampWrite(&stamp)) return failed(*error);
  QHash<QString, ExistingRecord> stored;
  if (auto error = readStoredIdentities(saves, &stored)) return failed(*error);
  CloudModifyResult result;
  const QList<PendingSave> accepted = acceptSaves(saves, policy, stamp, &stored, &result);
  // Saves come before deletions, so a name in both lists is written first and then removed, and
  // ends as a tombstone.
  if (auto error = writeSaves(accepted, stamp)) return failed(*error);
  if (auto error = writeDeletions(deletes, stamp, &result)) return failed(*error);
  // The rollback also undoes the step of the counter, so a batch without effect leaves no number,
  // no log entry and no notification.
  if (result.savedRecords.isEmpty() && result.deletedRecordNames.isEmpty()) {
    rollback();
  } else {
    if (auto error = logAndCommit(stamp)) return failedBatch(*error);
    // Pruning opens a transaction of its own and so has to wait for the commit. Its failure is
    // logged and does not touch the result of a write that is already done.
    pruneHistoryIfDue(Clock::shared().now().toMSecsSinceEpoch());
  }
  // The records in `savedRecords` are committed in spite of this error; those that failed are
  // listed with their own errors.
  if (!result.recordErrors.isEmpty())
    result.error = CloudError::make(
        CloudError::PartialFailure,
        QCoreApplication::translate("PostgresCloudDatabase", "Some records could not be written"));
  return result;
}

std::optional<CloudError> PostgresCloudDatabase::Private::beginWrite() {
  // This may find a connection that is dead without libpq knowing it. BEGIN is the first real
  // round trip, and repeating it cannot write anything twice.
  if (auto error = ensureConnected()) return error;
  Result begin = exec("BEGIN");
  if (succeeded(begin)) return std::nullopt;
  // Nothing was sent yet: a connection that died quietly gets one new attempt.
  closeConnection();
  if (auto error = ensureConnected()) return error;
  begin = exec("BEGIN");
  if (!succeeded(begin))
    return fail(begin, QCoreApplication::translate("PostgresCloudDatabase", "Cannot write"));
  return std::nullopt;
}

// Locks the container's row: this user's writers take their turns here. The write is dated by
// the server's clock, never a writer's, and after the write before it.
std::optional<CloudError> PostgresCloudDatabase::Private::stampWrite(WriteStamp* stamp) {
  // The update locks the row until the transaction ends, so writes commit in the order of their
  // numbers, and a reader that sees 12 has 11 as well. now() is the start of the transaction,
  // which can lie before a write it had to wait for. The date is therefore at least one past the
  // last: after a write at 5000, a start at 4990 gives 5001.
  Result counter = exec(
      "UPDATE zelkora.containers c SET change_counter = change_counter + 1 WHERE container = $1 "
      "RETURNING change_counter, greatest((extract(epoch FROM now()) * 1000)::bigint, "
      "coalesce((SELECT t.at + 1 FROM zelkora.transactions t WHERE t.container = c.container "
      "ORDER BY t.seq DESC LIMIT 1), 0))",
      Parameters().text(containerIdentifier));
  if (!succeeded(counter))
    return fail(counter, QCoreApplication::translate("PostgresCloudDatabase", "Cannot write"));
  // No row was updated, so the row is gone or the role may not change it. It is reported as a
  // matter of rights.
  if (pq().PQntuples(counter.get()) != 1)
    return CloudError::make(CloudError::NotAuthenticated,
                            QCoreApplication::translate("PostgresCloudDatabase",
                                                        "The cloud container cannot be written"));
  stamp->seq = int64At(counter, 0, 0);
  stamp->now = int64At(counter, 0, 1);
  return std::nullopt;
}

// The stored identity of every record to save, in one statement.
std::optional<CloudError> PostgresCloudDatabase::Private::readStoredIdentities(
    const QList<CloudRecord>& saves, QHash<QString, ExistingRecord>* stored) {
  QStringList names;
  // Invalid names are left out of the query and get their error later from validateRecord(). If
  // none is left, the server is not asked.
  for (const CloudRecord& record : saves)
    if (CloudRecord::isValidName(record.recordName())) names.append(record.recordName());
  if (names.isEmpty()) return std::nullopt;
  Result rows = exec(
      "SELECT name, type, tag, created FROM zelkora.records "
      "WHERE container = $1 AND name = ANY($2::text[])",
      Parameters().text(containerIdentifier).raw(textArray(names)));
  if (!succeeded(rows))
    return fail(rows, QCoreApplication::translate("PostgresCloudDatabase", "Cannot write"));
  // A name without a row stays out of the map, which acceptSaves() takes as a new record.
  for (int row = 0; row < pq().PQntuples(rows.get()); ++row)
    stored->insert(textAt(rows, row, 0), ExistingRecord{textAt(rows, row, 1), textAt(rows, row, 2),
                                                        int64At(rows, row, 3)});
  return std::nullopt;
}

// The saves that pass their checks (valid, no conflict with `stored`, assets readable), in
// order, each also in `result` as saved; the others go to its record errors. `stored` follows
// the batch, so that a name saved twice meets its own first save.
QList<PendingSave> PostgresCloudDatabase::Private::acceptSaves(
    const QList<CloudRecord>& saves, CloudSavePolicy policy, const WriteStamp& stamp,
    QHash<QString, ExistingRecord>* stored, CloudModifyResult* result) const {
  // `result` is filled before anything is written. If a later step fails, modify() discards it and
  // returns failedBatch() instead, so these entries count only after the commit.
  QList<PendingSave> accepted;
  for (const CloudRecord& record : saves) {
    const QString name = record.recordName();
    // A failed check affects its own record: the error is filed under the name and the loop goes
    // on with the others.
    if (auto error = CloudDatabase::validateRecord(record)) {
      result->recordErrors.insert(name, *error);
      continue;
    }
    // The stored identity is copied out of the map, because the insert further down can move the
    // entries that `found` points to.
    const auto found = stored->constFind(name);
    const std::optional<ExistingRecord> current =
        found == stored->constEnd() ? std::nullopt : std::optional<ExistingRecord>(*found);
    if (auto error = CloudDatabase::saveConflict(
            record, policy,
            current ? std::optional<CloudDatabase::StoredIdentity>(
                          CloudDatabase::StoredIdentity{current->type, current->tag})
                    : std::nullopt)) {
      result->recordErrors.insert(name, *error);
      continue;
    }
    // Asset bytes first: a record whose asset cannot be read is not saved.
    QMap<QString, QByteArray> assetBytes;
    bool assetMissing = false;
    const QMap<QString, CloudAsset> assets = record.assets();
    for (auto it = assets.constBegin(); it != assets.constEnd(); ++it) {
      const std::optional<QByteArray> bytes = it.value().readAll();
      if (!bytes) {
        assetMissing = true;
        break;
      }
      assetBytes.insert(it.key(), *bytes);
    }
    if (assetMissing) {
      result->recordErrors.insert(
          name, CloudError::make(CloudError::AssetFileNotFound,
                                 QCoreApplication::translate("PostgresCloudDatabase",
                                                             "An asset file cannot be read")));
      continue;
    }
    // Each accepted save gets a fresh random tag, 32 hex digits. A client that later saves with
    // the older tag can thus be recognized as working from an outdated version.
    const QString tag = QUuid::createUuid().toString(QUuid::Id128);
    const QVariantMap recordFields = record.fields();
    // A replaced record keeps its creation time; a new one gets the time of this write, the same
    // as its modification time.
    const qint64 created = current ? current->created : stamp.now;
    stored->insert(name, ExistingRecord{record.recordType(), tag, created});
    accepted.append(PendingSave{name, record.recordType(),
                                CloudRecordStorage::encodeFields(recordFields), created, tag,
                                recordFields, assetBytes});

    // The caller gets the record as it will be stored, with the new tag and server times. Its
    // assets are built from the bytes that were read, not from the files they came from.
    CloudRecord saved(record.recordType(), name);
    for (auto it = recordFields.constBegin(); it != recordFields.constEnd(); ++it)
      saved.setValue(it.key(), it.value());
    for (auto it = assetBytes.constBegin(); it != assetBytes.constEnd(); ++it)
      saved.setAsset(it.key(), CloudAsset::fromData(it.value()));
    saved.setSystemFields(fromMs(created), fromMs(stamp.now), tag);
    result->savedRecords.append(saved);
  }
  return accepted;
}

// Every save in one statement (saveStatement()). Everything travels as arrays, asset bytes as
// binary parameters; only parameter numbers are put into the statement.
std::optional<CloudError> PostgresCloudDatabase::Private::writeSaves(
    const QList<PendingSave>& accepted, const WriteStamp& stamp) {
  if (accepted.isEmpty()) return std::nullopt;
  // The lists of each line run in parallel, as unnest() pairs them by position. An entry added to
  // one list needs its partner in the others of that line, or values would move to the wrong
  // record.
  QStringList names, types, fields, createds, tags;
  QStringList valueNames, valueKeys, valueKinds, valueNumbers, valueTexts;
  QStringList assetNames, assetKeys;
  const QList<const PendingSave*> writes = lastSaveOfEachName(accepted);
  for (const PendingSave* write : writes) {
    names.append(write->name);
    types.append(write->type);
    // This is the text form of a bytea. Inside the array textArray() doubles the backslash, and
    // the server undoes that when it splits the array, so each element arrives as "\x" and hex
    // digits.
    fields.append(QStringLiteral("\\x") + QString::fromLatin1(write->encodedFields.toHex()));
    createds.append(QString::number(write->created));
    tags.append(write->tag);
    for (auto it = write->fields.constBegin(); it != write->fields.constEnd(); ++it) {
      const std::optional<StoredValue> value =
          storedValue(CloudDatabase::comparableValue(it.value()));
      // A field without a comparable form is still saved within the encoded fields. It just gets
      // no row for predicates and sorting to find.
      if (!value) continue;
      valueNames.append(write->name);
      valueKeys.append(it.key());
      valueKinds.append(QString::number(value->kind));
      valueNumbers.append(QString::fromLatin1(value->number));
      valueTexts.append(value->text);
    }
    for (auto it = write->assets.constBegin(); it != write->assets.constEnd(); ++it) {
      assetNames.append(write->name);
      assetKeys.append(it.key());
    }
  }
  // The order has to match $1 to $16 in saveStatement(). The asset parameters follow after them.
  Parameters parameters;
  parameters.text(containerIdentifier)
      .raw(textArray(names))
      .raw(textArray(types))
      .raw(textArray(fields))
      .raw(textArray(createds))
      .raw(textArray(tags))
      .number(stamp.now)
      .number(stamp.seq)
      .text(instanceID)
      .raw(textArray(valueNames))
      .raw(textArray(valueKeys))
      .raw(textArray(valueKinds))
      .raw(textArray(valueNumbers))
      .raw(textArray(valueTexts))
      .raw(textArray(assetNames))
      .raw(textArray(assetKeys));
  QByteArray assetRows;
  // With 16 parameters bound so far, the first asset takes $17 to $19 and the second $20 to $22.
  // The numbers are taken before the three values are added. The casts are needed because a bare
  // VALUES list gives the server no column to infer the types from.
  for (const PendingSave* write : writes) {
    for (auto it = write->assets.constBegin(); it != write->assets.constEnd(); ++it) {
      if (!assetRows.isEmpty()) assetRows += ", ";
      assetRows += "($" + QByteArray::number(parameters.size() + 1) + "::text, $" +
                   QByteArray::number(parameters.size() + 2) + "::text, $" +
                   QByteArray::number(parameters.size() + 3) + "::bytea)";
      parameters.text(write->name).text(it.key()).bytes(it.value());
    }
  }
  Result written = exec(saveStatement(assetRows).constData(), parameters);
  if (!succeeded(written))
    return fail(written, QCoreApplication::translate("PostgresCloudDatabase", "Cannot write"));
  return std::nullopt;
}

// Every deletion in one statement: the rows go (their values and assets with them) and
// tombstones take their place. A name asked twice is unknown the second time.
std::optional<CloudError> PostgresCloudDatabase::Private::writeDeletions(
    const QStringList& deletes, const WriteStamp& stamp, CloudModifyResult* result) {
  // Keeps the valid names, each once. Invalid and repeated ones are dealt with in the loop at the
  // end.
  QStringList deletable;
  for (const QString& name : deletes)
    if (CloudRecord::isValidName(name) && !deletable.contains(name)) deletable.append(name);
  QSet<QString> gone;
  if (!deletable.isEmpty()) {
    // The deletion returns the type that the tombstone keeps, and both happen in one statement.
    // Names without a record yield no row here and so get no tombstone.
    Result removed = exec(
        "WITH gone AS (DELETE FROM zelkora.records WHERE container = $1 "
        "AND name = ANY($2::text[]) RETURNING name, type) "
        "INSERT INTO zelkora.tombstones (container, name, type, seq, deleted, instance) "
        "SELECT $1, name, type, $3, $4, $5 FROM gone "
        "ON CONFLICT (owner, container, name) DO UPDATE SET type = excluded.type, "
        "seq = excluded.seq, deleted = excluded.deleted, instance = excluded.instance "
        "RETURNING name",
        Parameters()
            .text(containerIdentifier)
            .raw(textArray(deletable))
            .number(stamp.seq)
            .number(stamp.now)
            .text(instanceID));
    if (!succeeded(removed))
      return fail(removed, QCoreApplication::translate("PostgresCloudDatabase", "Cannot write"));
    for (int row = 0; row < pq().PQntuples(removed.get()); ++row) gone.insert(textAt(removed, row, 0));
  }
  // remove() is true the first time a deleted name comes up. For the list a, a, b with just a
  // stored, a is reported as deleted, then a and b as not found.
  for (const QString& name : deletes) {
    if (gone.remove(name))
      result->deletedRecordNames.append(name);
    else
      result->recordErrors.insert(name, notFound(QStringLiteral("Record")));
  }
  return std::nullopt;
}

// The log of this write and the wake-up of the listeners, who hear it when it commits. A failed
// log rolls the write back; a failed commit has ended the transaction already.
std::optional<CloudError> PostgresCloudDatabase::Private::logAndCommit(const WriteStamp& stamp) {
  const QString writing = QCoreApplication::translate("PostgresCloudDatabase", "Cannot write");
  // The notification carries no content; it only tells listeners to look at the counter. It also
  // wakes this instance's own listener, whose check then leaves out writes logged under its own
  // id.
  Result log = exec(
      "WITH logged AS (INSERT INTO zelkora.transactions (container, seq, instance, at) "
      "VALUES ($1, $2, $3, $4)) SELECT pg_notify($5, '')",
      Parameters()
          .text(containerIdentifier)
          .number(stamp.seq)
          .text(instanceID)
          .number(stamp.now)
          .raw(channel()));
  if (!succeeded(log)) {
    const std::optional<CloudError> error = fail(log, writing);
    rollback();
    return error;
  }
  Result commit = exec("COMMIT");
  if (!succeeded(commit)) return fail(commit, writing);
  // PostgreSQL answers COMMIT in a failed transaction with success and the tag "ROLLBACK". Without
  // looking at the tag, a write that was undone would be reported as saved.
  if (QByteArray(pq().PQcmdStatus(commit.get())) != "COMMIT")
    return CloudError::make(
        CloudError::InternalError,
        QCoreApplication::translate("PostgresCloudDatabase", "The write was rolled back"));
  return std::nullopt;
}

CloudModifyResult PostgresCloudDatabase::Private::modifyIsolatingRefusals(
    const QList<CloudRecord>& saves, const QStringList& deletes, CloudSavePolicy policy) {
  CloudModifyResult result = modify(saves, deletes, policy);
  // Splitting the batch helps only when the data was refused. Other errors, partial failures
  // included, are returned as they are, and so is a batch without saves.
  if (!result.error || result.error->code != CloudError::ServerRejectedRequest || saves.isEmpty())
    return result;
  // Nothing of the batch was written. Each save alone, then the deletions together; a failure
  // of another kind (the connection went away) stops here with what was written so far.
  CloudModifyResult merged;
  // Joins what was written and the errors of single records. The overall error is left out, since
  // the loop decides on it.
  const auto take = [&merged](const CloudModifyResult& part) {
    merged.savedRecords += part.savedRecords;
    merged.deletedRecordNames += part.deletedRecordNames;
    for (auto it = part.recordErrors.cbegin(); it != part.recordErrors.cend(); ++it)
      merged.recordErrors.insert(it.key(), it.value());
  };
  for (const CloudRecord& record : saves) {
    // Each save is now a transaction with a number of its own, so three saves and the deletions
    // can take up to four numbers, and other instances may see some of them before the rest.
    const CloudModifyResult one = modify({record}, {}, policy);
    if (one.error && one.error->code == CloudError::ServerRejectedRequest) {
      DebugLogger::logNetwork(QStringLiteral("Cloud database: the record %1 was refused: %2")
                                  .arg(record.recordName(),
                                       serverFree(one.error->localizedDescription, parameters)),
                              DebugLogger::LogLevel::warning);
      merged.recordErrors.insert(record.recordName(), *one.error);
      continue;
    }
    take(one);
    // A partial failure just means that this record has its own error, which was merged above, so
    // the loop goes on. Any other error would meet the next record too.
    if (one.error && one.error->code != CloudError::PartialFailure) {
      merged.error = one.error;
      return merged;
    }
  }
  // The deletions come after the saves, as in modify().
  if (!deletes.isEmpty()) {
    const CloudModifyResult removed = modify({}, deletes, policy);
    take(removed);
    if (removed.error && removed.error->code != CloudError::PartialFailure) {
      merged.error = removed.error;
      return merged;
    }
  }
  if (!merged.recordErrors.isEmpty())
    merged.error = CloudError::make(
        CloudError::PartialFailure,
        QCoreApplication::translate("PostgresCloudDatabase", "Some records could not be written"));
  return merged;
}

CloudModifyResult PostgresCloudDatabase::modifyOnQueue(const QList<CloudRecord>& saves,
                                                       const QStringList& deletes,
                                                       CloudSavePolicy policy) {
  return d->modifyIsolatingRefusals(saves, deletes, policy);
}

std::optional<CloudError> PostgresCloudDatabase::fetchRecordsOnQueue(const QStringList& recordNames,
                                                                     QList<CloudRecord>* records) {
  std::optional<CloudError> error = d->ensureConnected();
  // Invalid names are dropped, and names without a record are simply absent from the result.
  // Neither is an error here.
  QStringList names;
  for (const QString& name : recordNames)
    if (CloudRecord::isValidName(name)) names.append(name);
  if (error || names.isEmpty()) return error;
  Result rows = d->exec(
      "SELECT name, type, fields, created, modified, tag FROM zelkora.records "
      "WHERE container = $1 AND name = ANY($2::text[])",
      Parameters().text(d->containerIdentifier).raw(textArray(names)));
  if (!succeeded(rows))
    return d->fail(rows,
                   QCoreApplication::translate("PostgresCloudDatabase", "Cannot read records"));
  // The server returns the rows in no set order, which the loops below put right. A name that was
  // asked twice is returned twice. If the assets could not be read, the list is empty and the
  // error is returned.
  const QList<CloudRecord> found = d->loadRecords(rows, &error);
  // In the order asked.
  for (const QString& name : names)
    for (const CloudRecord& record : found)
      if (record.recordName() == name) records->append(record);
  return error;
}

std::optional<CloudError> PostgresCloudDatabase::performQueryOnQueue(const CloudQuery& query,
                                                                     QList<CloudRecord>* records) {
  // The two dates are columns of the records table. Other sort keys are fields and have to be
  // fetched from record_values.
  const bool systemSort = query.sortKey == QLatin1String(CloudQuery::kModificationDate) ||
                          query.sortKey == QLatin1String(CloudQuery::kCreationDate);
  std::optional<StoredValue> predicateValue;
  // The operand passes through the same conversion as stored values in writeSaves(), so both sides
  // of the comparison have one form: a whole number 5 and a double 5.0 are equal.
  if (query.predicate)
    predicateValue = storedValue(CloudDatabase::comparableValue(query.predicate->value));
  // Checked before connecting, so an invalid query gets the same answer with or without a server.
  if (!CloudRecord::isValidName(query.recordType) ||
      (!systemSort && !CloudRecord::isValidKey(query.sortKey)) ||
      (query.predicate && (!CloudRecord::isValidKey(query.predicate->key) || !predicateValue)))
    return CloudError::make(CloudError::InvalidArguments,
                            QCoreApplication::translate("PostgresCloudDatabase", "Invalid query"));
  if (auto error = d->ensureConnected()) return error;
  Parameters parameters;
  // $1 and $2 are fixed, and a predicate takes $3 to $6. What follows depends on whether there is
  // one, so later numbers are computed from parameters.size().
  parameters.text(d->containerIdentifier).text(query.recordType);
  QByteArray sql =
      "SELECT r.name, r.type, r.fields, r.created, r.modified, r.tag FROM zelkora.records r";
  if (query.predicate) {
    // An inner join: a record that lacks the key is not found, not even by "not equal". The three
    // columns are compared as one row, so the kind decides first, then the number, then the text.
    sql +=
        " JOIN zelkora.record_values p ON p.owner = r.owner AND p.container = r.container"
        " AND p.name = r.name AND p.key = $3 AND (p.kind, p.num, p.txt) ";
    sql += CloudRecordStorage::comparisonOperator(query.predicate->comparison);
    sql += " ($4::smallint, $5::numeric, $6::text)";
    // The same comparison on the indexed start of the text (implied by the one above, so
    // it finds nothing more), which lets the server use the index.
    if (const char* prefixOperator = indexedPrefixOperator(query.predicate->comparison)) {
      sql += " AND (p.kind, p.num, left(p.txt, 200)) ";
      sql += prefixOperator;
      sql += " ($4::smallint, $5::numeric, left($6::text, 200))";
    }
    parameters.text(query.predicate->key)
        .number(predicateValue->kind)
        .raw(predicateValue->number)
        .text(predicateValue->text);
  }
  const QByteArray direction = query.ascending ? " ASC" : " DESC";
  QByteArray order;
  if (systemSort) {
    order =
        (query.sortKey == QLatin1String(CloudQuery::kCreationDate) ? "r.created" : "r.modified") +
        direction;
  } else {
    // This is $7 after a predicate and $3 without one.
    const QByteArray key = "$" + QByteArray::number(parameters.size() + 1);
    // A left join, so that records without the sort key stay in the result.
    sql +=
        " LEFT JOIN zelkora.record_values s ON s.owner = r.owner AND s.container = "
        "r.container AND s.name = r.name AND s.key = " +
        key;
    parameters.text(query.sortKey);
    // False sorts before true, and this first term takes no direction, so records without the key
    // come last whether the order is ascending or descending.
    order = "(s.name IS NULL), s.kind" + direction + ", s.num" + direction + ", s.txt" + direction;
  }
  // Equal records are ordered by date and then by name, which is unique in a container, so the
  // same data gives the same order each time. LIMIT NULL means no limit and keeps the statement
  // the same in both cases.
  sql += " WHERE r.container = $1 AND r.type = $2 ORDER BY " + order +
         ", r.modified DESC, r.name ASC LIMIT $" + QByteArray::number(parameters.size() + 1) +
         "::bigint";
  if (query.resultsLimit > 0)
    parameters.number(query.resultsLimit);
  else
    parameters.null();
  Result rows = d->exec(sql.constData(), parameters);
  if (!succeeded(rows))
    return d->fail(rows,
                   QCoreApplication::translate("PostgresCloudDatabase", "Cannot query records"));
  std::optional<CloudError> error;
  *records = d->loadRecords(rows, &error);
  return error;
}

// Reads what changed after the token's position, up to a position chosen so that no write is
// split, and returns that position as the new token.
std::optional<CloudError> PostgresCloudDatabase::fetchChangesOnQueue(const CloudChangeToken& token,
                                                                     int resultsLimit,
                                                                     CloudChanges* changes) {
  if (auto error = d->ensureConnected()) return error;
  const QString reading =
      QCoreApplication::translate("PostgresCloudDatabase", "Cannot read changes");
  // One snapshot for the counter and the rows.
  Result begin = d->exec("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
  if (!succeeded(begin)) return d->fail(begin, reading);
  auto stop = [&](const Result& result) {
    const std::optional<CloudError> error = d->fail(result, reading);
    d->rollback();
    return error;
  };
  // This first query fixes the snapshot. Writes that commit from now on are in neither the counter
  // nor the rows, and the next call finds them.
  Result container = d->exec(
      "SELECT uuid, change_counter, pruned_through FROM zelkora.containers WHERE container = $1",
      Parameters().text(d->containerIdentifier));
  if (!succeeded(container)) return stop(container);
  const bool found = pq().PQntuples(container.get()) == 1;
  const qint64 counter = found ? int64At(container, 0, 1) : 0;
  const qint64 prunedThrough = found ? int64At(container, 0, 2) : 0;
  // A null token starts at 0 and gets everything. It skips the horizon check below, as a reader
  // that knows no records needs no old deletions.
  qint64 since = 0;
  if (!token.isNull()) {
    QString uuid;
    // A token is refused if it cannot be read, belongs to another container, or names a position
    // the counter has not reached.
    if (!token.parse(&uuid, &since) || uuid != d->containerUuid || since > counter) {
      d->rollback();
      return CloudError::make(
          CloudError::ChangeTokenExpired,
          QCoreApplication::translate("PostgresCloudDatabase",
                                      "The change token is not valid for this database"));
    }
    // The deletions after it may be gone: the caller must start again from the beginning.
    if (since < prunedThrough) {
      d->rollback();
      return CloudError::make(
          CloudError::ChangeTokenExpired,
          QCoreApplication::translate("PostgresCloudDatabase", "The change token has expired"));
    }
  }
  const QString containerId = d->containerIdentifier;
  // The last write inside the page: the one holding the limit's row. A write is never split.
  qint64 position = counter;
  // With a limit of 3 after position 10 and rows numbered 11, 11, 12, 12, 13, the offset 2 falls
  // on 12. The page then holds all four rows up to 12, one more than the limit, and 13 is still to
  // come.
  if (resultsLimit > 0) {
    Result cutoff = d->exec(
        "SELECT seq FROM (SELECT seq FROM zelkora.records WHERE container = $1 AND seq > $2 "
        "UNION ALL SELECT seq FROM zelkora.tombstones WHERE container = $1 AND seq > $2) c "
        "ORDER BY seq OFFSET $3 LIMIT 1",
        Parameters().text(containerId).number(since).number(resultsLimit - 1));
    if (!succeeded(cutoff)) return stop(cutoff);
    // No row at that offset means that fewer rows than the limit are left, so the page reaches to
    // the counter.
    if (pq().PQntuples(cutoff.get()) == 1) {
      position = int64At(cutoff, 0, 0);
      Result more = d->exec(
          "SELECT EXISTS (SELECT 1 FROM zelkora.records WHERE container = $1 AND seq > $2) OR "
          "EXISTS (SELECT 1 FROM zelkora.tombstones WHERE container = $1 AND seq > $2)",
          Parameters().text(containerId).number(position));
      if (!succeeded(more)) return stop(more);
      changes->moreComing = boolAt(more, 0, 0);
      // On the last page the token moves to the counter itself, past numbers whose rows were since
      // replaced by later writes.
      if (!changes->moreComing) position = counter;
    }
  }
  // A record's row carries the number of its latest write, so a record that was saved five times
  // appears once, in its present state.
  Result rows = d->exec(
      "SELECT name, type, fields, created, modified, tag FROM zelkora.records "
      "WHERE container = $1 AND seq > $2 AND seq <= $3 ORDER BY seq, name",
      Parameters().text(containerId).number(since).number(position));
  if (!succeeded(rows)) return stop(rows);
  std::optional<CloudError> error;
  // The assets are read inside the same transaction, so they belong to the very version of the
  // records found above.
  changes->changedRecords = d->loadRecords(rows, &error);
  if (error) {
    d->rollback();
    return error;
  }
  // A name is among the records or among the tombstones but not both, since saving removes the
  // tombstone and deleting removes the record in the same transaction.
  Result deleted = d->exec(
      "SELECT name, type FROM zelkora.tombstones WHERE container = $1 AND seq > $2 "
      "AND seq <= $3 ORDER BY seq, name",
      Parameters().text(containerId).number(since).number(position));
  if (!succeeded(deleted)) return stop(deleted);
  for (int row = 0; row < pq().PQntuples(deleted.get()); ++row)
    changes->deletedRecords.append({textAt(deleted, row, 0), textAt(deleted, row, 1)});
  d->rollback();  // read only: nothing to keep
  // The token is set last, after all reads have succeeded, so a failed call hands out no position
  // that would skip changes.
  changes->token = CloudChangeToken::make(d->containerUuid, position);
  return std::nullopt;
}

QList<CloudSubscription> PostgresCloudDatabase::Private::subscriptions(
    const QString& id, std::optional<CloudError>* error) {
  QList<CloudSubscription> list;
  Parameters parameters;
  parameters.text(containerIdentifier);
  QByteArray sql =
      "SELECT id, kind, record_type, has_info, content_available, badge, alert_body "
      "FROM zelkora.subscriptions WHERE container = $1";
  // A null id asks for all subscriptions. An id that is empty but not null would still filter,
  // which is why the test is isNull() and not isEmpty().
  if (!id.isNull()) {
    sql += " AND id = $2";
    parameters.text(id);
  }
  sql += " ORDER BY id";
  Result rows = exec(sql.constData(), parameters);
  if (!succeeded(rows)) {
    *error = fail(
        rows, QCoreApplication::translate("PostgresCloudDatabase", "Cannot read subscriptions"));
    return {};
  }
  for (int row = 0; row < pq().PQntuples(rows.get()); ++row) {
    CloudSubscription subscription;
    subscription.subscriptionID = textAt(rows, row, 0);
    // saveSubscriptionOnQueue() writes "query" or "database"; whatever is not "query" is read as
    // the latter.
    subscription.kind = textAt(rows, row, 1) == QLatin1String("query")
                            ? CloudSubscription::Kind::Query
                            : CloudSubscription::Kind::Database;
    if (!isNullAt(rows, row, 2)) subscription.recordType = textAt(rows, row, 2);
    // has_info keeps "no notification info" apart from an info whose flags are all off, which the
    // other columns alone could not tell.
    if (boolAt(rows, row, 3)) {
      CloudNotificationInfo info;
      info.shouldSendContentAvailable = boolAt(rows, row, 4);
      info.shouldBadge = boolAt(rows, row, 5);
      if (!isNullAt(rows, row, 6)) info.alertBody = textAt(rows, row, 6);
      subscription.notificationInfo = info;
    }
    list.append(subscription);
  }
  return list;
}

std::optional<CloudError> PostgresCloudDatabase::saveSubscriptionOnQueue(
    const CloudSubscription& subscription) {
  const bool query = subscription.kind == CloudSubscription::Kind::Query;
  const auto& info = subscription.notificationInfo;
  // A NUL character is refused here because PostgreSQL's text type cannot hold one.
  if (!CloudRecord::isValidName(subscription.subscriptionID) ||
      (query && !CloudRecord::isValidName(subscription.recordType)) ||
      (info && info->alertBody && info->alertBody->contains(QChar(0))))
    return CloudError::make(
        CloudError::InvalidArguments,
        QCoreApplication::translate("PostgresCloudDatabase", "Invalid subscription"));
  if (auto error = d->ensureConnected()) return error;
  Parameters parameters;
  parameters.text(d->containerIdentifier)
      .text(subscription.subscriptionID)
      .text(query ? QStringLiteral("query") : QStringLiteral("database"));
  // Only a query subscription has a record type. For the other kind the column is NULL, and
  // reading leaves the type unset.
  if (query)
    parameters.text(subscription.recordType);
  else
    parameters.null();
  // Without an info the flags are stored as false and the body as NULL, so every column has a
  // defined content.
  parameters.boolean(info.has_value())
      .boolean(info && info->shouldSendContentAvailable)
      .boolean(info && info->shouldBadge);
  if (info && info->alertBody)
    parameters.text(*info->alertBody);
  else
    parameters.null();
  // Saving under an existing id replaces the other columns. The change counter is not touched, so
  // subscriptions do not show up among the changes that fetchChangesOnQueue() returns.
  Result result = d->exec(
      "INSERT INTO zelkora.subscriptions (container, id, kind, record_type, has_info, "
      "content_available, badge, alert_body) VALUES ($1, $2, $3, $4, $5, $6, $7, $8) "
      "ON CONFLICT (owner, container, id) DO UPDATE SET kind = excluded.kind, "
      "record_type = excluded.record_type, has_info = excluded.has_info, "
      "content_available = excluded.content_available, badge = excluded.badge, "
      "alert_body = excluded.alert_body",
      parameters);
  if (!succeeded(result))
    return d->fail(result, QCoreApplication::translate("PostgresCloudDatabase",
                                                       "Cannot save the subscription"));
  return std::nullopt;
}

std::optional<CloudError> PostgresCloudDatabase::fetchSubscriptionOnQueue(
    const QString& subscriptionID, std::optional<CloudSubscription>* subscription) {
  std::optional<CloudError> error = d->ensureConnected();
  // An invalid id cannot have been saved, so it goes straight to "not found" without a query.
  if (!error && CloudRecord::isValidName(subscriptionID)) {
    const QList<CloudSubscription> list = d->subscriptions(subscriptionID, &error);
    if (!list.isEmpty()) *subscription = list.first();
  }
  // This looks at the caller's variable, so it has to come in empty for a missing id to be
  // reported. An error from the query takes precedence.
  if (!error && !*subscription) error = notFound(QStringLiteral("Subscription"));
  return error;
}

std::optional<CloudError> PostgresCloudDatabase::fetchAllSubscriptionsOnQueue(
    QList<CloudSubscription>* subscriptions) {
  std::optional<CloudError> error = d->ensureConnected();
  // The empty braces give a null id, which selects all subscriptions. If reading fails, the list
  // is replaced by an empty one.
  if (!error) *subscriptions = d->subscriptions({}, &error);
  return error;
}

std::optional<CloudError> PostgresCloudDatabase::deleteSubscriptionOnQueue(
    const QString& subscriptionID) {
  if (auto error = d->ensureConnected()) return error;
  if (!CloudRecord::isValidName(subscriptionID)) return notFound(QStringLiteral("Subscription"));
  Result result = d->exec("DELETE FROM zelkora.subscriptions WHERE container = $1 AND id = $2",
                          Parameters().text(d->containerIdentifier).text(subscriptionID));
  if (!succeeded(result))
    return d->fail(result, QCoreApplication::translate("PostgresCloudDatabase",
                                                       "Cannot delete the subscription"));
  // Deleting nothing is a success for the server, so the number of rows, which libpq gives as
  // text, tells whether the subscription existed.
  if (QByteArray(pq().PQcmdTuples(result.get())) == "0") return notFound(QStringLiteral("Subscription"));
  return std::nullopt;
}
