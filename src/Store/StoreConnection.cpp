// SPDX-License-Identifier: GPL-3.0-or-later
#include "Store/StoreConnection.h"

#include <QMutex>
#include <QUuid>
#include <algorithm>
#include <optional>
#include <utility>

#include "Base/Dispatch.h"
#include "Base/SharedValues.h"
#include "Base/SqliteDatabase.h"
#include "Base/SqliteStatement.h"
#include "Base/SqliteTransaction.h"
#include "Store/ConcealedContentCipher.h"
#include "Store/HistoryStore.h"

// Holds one connection to the history database: reads run at once as SELECT statements, while
// queued changes are applied together by save in one transaction. Entity and attribute names are
// checked against the known lists before they enter the SQL, and values are bound. Payloads of
// concealed clipboard items are sealed when queued or at the latest in save, and opened by the row
// readers according to the row's marker. beginTransaction and endTransaction can span several
// saves; a failed statement in a save or a closed connection undoes that span, and its later saves
// fail.
struct StoreConnection::Private {
  HistoryStore* stack;  // null for a reader of a file no store has opened yet
  QueueKind kind;
  QString name;
  DispatchQueue* queue;
  // Starts as the connection's name and outlives the database object, so openConnection can hand
  // it to each newly opened one.
  QString author;
  // Null before openConnection succeeds and after closeConnection, so methods that reach the store
  // test it first. The outer transaction works on this object and has to go before it.
  std::unique_ptr<SqliteDatabase> db;
  // Where a background connection's open database is listed (a move of the store reopens it).
  std::shared_ptr<HistoryStore::OpenConnections> listedIn;
  mutable QMutex mutex;  // guards `pending`
  std::vector<PendingChange> pending;
  // The transaction the saves write into between beginTransaction and endTransaction.
  std::unique_ptr<SqliteTransaction> outer;
  // Why that transaction was undone before its end (a failed save, a closed connection): the
  // saves up to endTransaction fail rather than write on their own.
  QString outerLost;
  // A save inside it concealed a row stored in the clear: the log is truncated after the commit.
  bool checkpointOwed = false;

  Private(HistoryStore* s, QueueKind k, const QString& n, DispatchQueue* q)
      : stack(s), kind(k), name(n), queue(q), author(n) {}
};

namespace {

// Null for an unknown entity, which callers turn into an error. The list decides which column
// names are accepted: table and column names cannot be bound as SQL parameters and are spliced
// into the text, so a name outside it must be refused.
const QStringList* attributesOf(const QString& entity) {
  if (entity == QLatin1String(StoredClipboardItem::entityName))
    return &StoredClipboardItem::attributeNames();
  if (entity == QLatin1String(StoredCategory::entityName)) return &StoredCategory::attributeNames();
  if (entity == QLatin1String(StoredSnippet::entityName)) return &StoredSnippet::attributeNames();
  if (entity == QLatin1String(StoredSnippetFolder::entityName))
    return &StoredSnippetFolder::attributeNames();
  if (entity == QLatin1String(StoredLinkPreview::entityName)) return &StoredLinkPreview::attributeNames();
  return nullptr;
}

// Column that identifies a row for PendingChange::identity and that an upsert names as its
// conflict target; link previews have their own, the other entities use id.
QString identityOf(const QString& entity) {
  if (entity == QLatin1String(StoredLinkPreview::entityName))
    return QString::fromLatin1(StoredLinkPreview::identityAttribute);
  return QStringLiteral("id");
}

}  // namespace

StoreConnection::StoreConnection(HistoryStore& stack, QueueKind kind, const QString& name,
                           DispatchQueue* queue)
    : d(std::make_unique<Private>(&stack, kind, name, queue)) {}

StoreConnection::StoreConnection(const QString& name) : d(std::make_unique<Private>(nullptr, QueueKind::main, name, nullptr)) {}

StoreConnection::~StoreConnection() { closeConnection(); }

QString StoreConnection::name() const { return d->name; }

void StoreConnection::setTransactionAuthor(const QString& author) {
  d->author = author;
  if (d->db) d->db->setAuthor(author);
}

void StoreConnection::perform(std::function<void()> work) {
  if (d->kind == QueueKind::main || !d->queue)
    Dispatch::mainAsync(std::move(work));
  else
    d->queue->async(std::move(work));
}

// Blocks until the work has run, so the function is passed by reference here, while perform, which
// does not wait, takes it over by value.
void StoreConnection::runAndWait(const std::function<void()>& work) {
  if (d->kind == QueueKind::main || !d->queue)
    Dispatch::mainSync(work);
  else
    d->queue->sync(work);
}

SqliteDatabase* StoreConnection::database() const { return d->db.get(); }

bool StoreConnection::openConnection(const QString& path, QString* error, bool oneThreadAtATime) {
  auto db = std::make_unique<SqliteDatabase>();
  if (!db->open(path, false, oneThreadAtATime)) {
    if (error) *error = db->lastError();
    return false;
  }
  db->setAuthor(d->author);
  // Background connections do the large writes (trimming and clearing delete most of a history in
  // one transaction). SQLite's default cache of 2 MiB is smaller than the identifier index of a
  // large history, so such a deletion kept evicting and re-reading index pages and spilling
  // dirty pages into the log; the cache grows only as far as a transaction needs it.
  if (d->kind == QueueKind::background) db->setCacheSizeKiB(kBackgroundCacheKiB);
  // A one-thread read walks an index and the rows it points to once: a small cache holds the
  // pages it comes back to (the trees' upper levels), and several such reads at once do not
  // each take SQLite's default 2 MiB.
  if (oneThreadAtATime) db->setCacheSizeKiB(kOneThreadReadCacheKiB);
  // listedIn is kept when an open connection is opened again, so the connection enters the list
  // once. Main connections and readers without a history store are not listed.
  if (d->kind == QueueKind::background && !d->listedIn && d->stack) {
    d->listedIn = d->stack->openConnections();
    QMutexLocker lock(&d->listedIn->mutex);
    d->listedIn->contexts.insert(this);
  }
  d->db = std::move(db);
  return true;
}

// May be called on a connection that is already closed. Pending changes stay queued and can be
// saved after a reopening.
void StoreConnection::closeConnection() {
  // Leaving the list comes first: another thread walking it under its mutex then no longer finds a
  // connection about to lose its database.
  if (d->listedIn) {
    QMutexLocker lock(&d->listedIn->mutex);
    d->listedIn->contexts.erase(this);
  }
  d->listedIn.reset();
  if (d->outer) {
    d->outer.reset();  // rolled back while the connection is still open
    d->outerLost = QStringLiteral("The store was closed during the transaction");
  }
  d->db.reset();
}

// Lets several saves commit or fail together; save and keepCodeTests write into this transaction
// instead of starting their own. Transactions do not nest: a second call fails and leaves the
// first one open.
bool StoreConnection::beginTransaction(QString* error) {
  if (d->outer) {
    if (error) *error = QStringLiteral("A transaction is already open");
    return false;
  }
  if (!d->db) {
    if (error) *error = QStringLiteral("The store is not open");
    return false;
  }
  auto transaction = std::make_unique<SqliteTransaction>(*d->db);
  if (!transaction->isActive()) {
    if (error) *error = d->db->lastError();
    return false;
  }
  d->outer = std::move(transaction);
  d->outerLost.clear();
  d->checkpointOwed = false;
  return true;
}

// The three pieces of state about the transaction are taken out before the first return, so the
// connection is ready for a new beginTransaction whatever the outcome.
bool StoreConnection::endTransaction(bool commit, QString* error) {
  std::unique_ptr<SqliteTransaction> outer = std::move(d->outer);
  const bool checkpoint = std::exchange(d->checkpointOwed, false);
  const QString lost = std::exchange(d->outerLost, QString());
  // Without a transaction the call fails even with commit false; the message tells a transaction
  // that was lost midway from one that was not begun.
  if (!outer) {
    if (error) *error = lost.isEmpty() ? QStringLiteral("No transaction is open") : lost;
    return false;
  }
  if (!commit) {
    outer->rollback();
    return true;
  }
  if (!outer->commit()) {
    if (error) *error = d->db ? d->db->lastError() : QStringLiteral("The store is not open");
    return false;
  }
  // The truncation a save owes has to follow the commit, because SQLite cannot checkpoint inside
  // an open write transaction. After a rollback it is dropped, as the concealment itself was
  // undone.
  if (checkpoint && d->db) d->db->checkpointTruncate();
  if (d->stack) d->stack->noteStoreWritten();
  return true;
}

// Builds the SELECT for the readers in this class. Column 0 is the row number pk, attribute i is
// column i + 1, and withSealedMarker adds two more. With three attributes these sit at 1 to 3, the
// sealed marker at 4 and the code tests at 5. An invalid statement means failure, with the reason
// in error.
SqliteStatement StoreConnection::prepareSelect(const QString& entityName,
                                            const QStringList& attributes,
                                            const StoreQuery& request, QString* error,
                                            bool withSealedMarker) {
  const QStringList* known = attributesOf(entityName);
  if (!known) {
    if (error) *error = QStringLiteral("Unknown entity ") + entityName;
    return {};
  }
  for (const QString& attribute : attributes) {
    if (!known->contains(attribute)) {
      if (error) *error = QStringLiteral("Unknown attribute ") + attribute;
      return {};
    }
  }
  if (!d->db) {
    if (error) *error = QStringLiteral("The store is not open");
    return {};
  }
  QString sql = QStringLiteral("SELECT pk");
  for (const QString& attribute : attributes) sql += QStringLiteral(", \"%1\"").arg(attribute);
  if (withSealedMarker)
    sql += QStringLiteral(", \"%1\", \"%2\"")
               .arg(QLatin1String(StoredClipboardItem::payloadSealedColumn),
                    QLatin1String(StoredClipboardItem::codeTestsColumn));
  sql += QStringLiteral(" FROM \"%1\"").arg(entityName);
  if (!request.predicate.isEmpty()) sql += QStringLiteral(" WHERE (%1)").arg(request.predicate);
  QStringList order;
  for (const StoreQuery::SortDescriptor& sort : request.sortDescriptors) {
    if (!known->contains(sort.key)) {
      if (error) *error = QStringLiteral("Unknown sort key ") + sort.key;
      return {};
    }
    order.append(QStringLiteral("\"%1\" %2").arg(sort.key, sort.ascending ? "ASC" : "DESC"));
  }
  if (!order.isEmpty()) sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
  QVariantList arguments = request.arguments;
  // SQLite accepts OFFSET only after LIMIT, and a negative limit means none: offset 20 without a
  // limit becomes LIMIT -1 OFFSET 20. Both values are appended after the predicate's arguments,
  // since the markers are bound in order.
  if (request.fetchLimit > 0 || request.fetchOffset > 0) {
    sql += QStringLiteral(" LIMIT ? OFFSET ?");
    arguments << qint64(request.fetchLimit > 0 ? request.fetchLimit : -1)
              << qint64(qMax(0, request.fetchOffset));
  }
  SqliteStatement statement = d->db->prepare(sql);
  if (!statement.isValid() || !statement.bindAll(arguments)) {
    if (error) *error = d->db->lastError();
    return {};
  }
  return statement;
}

// Copies the whole result into memory. objectIDs and sealedRows, when given, are filled in step
// with the rows, so index n refers to the same row in each. Passing sealedRows is also what adds
// the marker columns to the SELECT.
std::vector<QVariantList> StoreConnection::selectRows(const QString& entityName,
                                                   const QStringList& attributes,
                                                   const StoreQuery& request, QString* error,
                                                   std::vector<qint64>* objectIDs,
                                                   std::vector<bool>* sealedRows) {
  std::vector<QVariantList> rows;
  SqliteStatement statement =
      prepareSelect(entityName, attributes, request, error, sealedRows != nullptr);
  if (!statement.isValid()) return rows;
  for (;;) {
    const SqliteStatement::StepResult result = statement.step();
    if (result == SqliteStatement::StepResult::Done) break;
    if (result == SqliteStatement::StepResult::Error) {
      if (error) *error = d->db->lastError();
      // A partial result is dropped, so an empty vector with error set means failure and with
      // error cleared means no match.
      rows.clear();
      if (objectIDs) objectIDs->clear();
      if (sealedRows) sealedRows->clear();
      return rows;
    }
    QVariantList values;
    values.reserve(attributes.size());
    for (int i = 0; i < attributes.size(); ++i) values.append(statement.value(i + 1));
    rows.push_back(std::move(values));
    if (objectIDs) objectIDs->push_back(statement.int64(0));
    if (sealedRows) sealedRows->push_back(statement.int64(int(attributes.size()) + 1) != 0);
  }
  if (error) error->clear();
  return rows;
}

namespace {

// Reads the columns of a ClipboardItem row with the rules of StoredValueCoding (a value of another
// storage class reads as absent) and opens sealed payloads like openClipboardItemValues.
class ClipboardItemColumns {
 public:
  using Type = SqliteStatement::ColumnType;

  // Keeps a reference only: the statement must outlive this reader, and the getters read whatever
  // row it currently stands on.
  explicit ClipboardItemColumns(const SqliteStatement& statement) : s(statement) {}

  std::optional<QString> text(int column) const {
    if (s.columnType(column) != Type::Text) return std::nullopt;
    return s.text(column);
  }

  std::optional<QByteArray> data(int column) const {
    if (s.columnType(column) != Type::Blob) return std::nullopt;
    return s.blob(column);
  }

  std::optional<QUuid> uuid(int column) const {
    if (s.columnType(column) != Type::Text) return std::nullopt;
    static constexpr QLatin1StringView kNullUuid("00000000-0000-0000-0000-000000000000");
    const QByteArrayView bytes = s.utf8(column);
    bool ascii = true;
    for (char c : bytes) ascii = ascii && uchar(c) < 0x80;
    if (!ascii) return StoredValueCoding::toUuid(QVariant(s.text(column)));
    // ASCII reads the same as Latin-1 and as the UTF-16 text the coding parses.
    const QLatin1StringView latin1(bytes.data(), bytes.size());
    const QUuid uuid = QUuid::fromString(latin1);
    // Text that does not parse gives a null QUuid, and so does the text of the null UUID. The
    // comparison tells them apart: abc reads as absent, while the zeros without braces read as a
    // present, null value.
    if (uuid.isNull() && latin1 != kNullUuid) return std::nullopt;
    return uuid;
  }

  std::optional<QDateTime> date(int column) const {
    const Type type = s.columnType(column);
    if (type != Type::Real && type != Type::Integer) return std::nullopt;
    // Dates are stored as seconds since 1970 and rounded to milliseconds: 12.3456 becomes 12346
    // ms. Rounding instead of truncating keeps a value that floating point put just under a
    // millisecond from losing one.
    return QDateTime::fromMSecsSinceEpoch(qint64(qRound64(s.real(column) * 1000.0)), Qt::UTC);
  }

  bool boolean(int column) const {
    switch (s.columnType(column)) {
      case Type::Integer:
        return s.int64(column) != 0;
      case Type::Real:
        return QVariant(s.real(column)).toLongLong() != 0;
      default:
        return false;
    }
  }

  std::optional<QStringList> stringArray(int column) const {
    if (s.columnType(column) != Type::Blob) return std::nullopt;
    return StoredValueCoding::toStringArray(QVariant(s.blob(column)));
  }

  std::optional<QList<QByteArray>> dataArray(int column) const {
    if (s.columnType(column) != Type::Blob) return std::nullopt;
    return StoredValueCoding::toDataArray(QVariant(s.blob(column)));
  }

  // A payload attribute of a row whose marker says `sealed`: its bytes are opened (a failure
  // reads as absent and marks the row). In other rows the value is taken as it stands, whatever
  // its first bytes.
  std::optional<QString> textPayload(int column, bool sealed, bool& readable) const {
    const Type type = s.columnType(column);
    if (type == Type::Text) return s.text(column);
    if (type != Type::Blob || !sealed) return std::nullopt;
    std::optional<QByteArray> plain = open(s.blob(column), readable);
    if (!plain) return std::nullopt;
    return QString::fromUtf8(*plain);
  }

  std::optional<QByteArray> dataPayload(int column, bool sealed, bool& readable) const {
    if (s.columnType(column) != Type::Blob) return std::nullopt;
    if (!sealed) return s.blob(column);
    return open(s.blob(column), readable);
  }

 private:
  // Only ever lowers readable, so one flag can be passed through the payloads of a row and ends
  // false if one of them failed to open.
  static std::optional<QByteArray> open(const QByteArray& sealed, bool& readable) {
    ConcealedContentCipher& cipher = ConcealedContentCipher::shared();
    cipher.ensureKey();
    std::optional<QByteArray> plain = cipher.open(sealed);
    if (!plain) readable = false;
    return plain;
  }

  const SqliteStatement& s;
};

}  // namespace

QList<QUuid> StoreConnection::fetchClipboardItemIDs(const StoreQuery& request, QString* error) {
  QList<QUuid> ids;
  SqliteStatement statement = prepareSelect(QString::fromLatin1(StoredClipboardItem::entityName),
                                            {QStringLiteral("id")}, request, error);
  if (!statement.isValid()) return ids;
  const ClipboardItemColumns columns(statement);
  for (;;) {
    const SqliteStatement::StepResult result = statement.step();
    if (result == SqliteStatement::StepResult::Done) break;
    if (result == SqliteStatement::StepResult::Error) {
      if (error) *error = d->db->lastError();
      ids.clear();
      return ids;
    }
    if (const std::optional<QUuid> id = columns.uuid(1)) ids.append(*id);
  }
  if (error) error->clear();
  return ids;
}

namespace {

// One ClipboardItem row of the statement's current step (column 0 the row number, attribute i
// column i + 1 in attributeNames() order, then the encryption marker and the kept code tests).
void readClipboardItemRow(const SqliteStatement& statement, const ClipboardItemColumns& columns,
                          int sealedColumn, StoredClipboardItem& row, bool withBytes = true) {
  bool readable = true;
  const bool sealed = statement.int64(sealedColumn) != 0;
  row.objectID = statement.int64(0);
  // The column numbers are positions in attributeNames() plus one. Inserting or moving a name
  // there shifts the columns read here, so both must change together.
  row.categoryId = columns.uuid(1);
  row.content = columns.textPayload(2, sealed, readable);
  row.date = columns.date(3);
  row.extractedText = columns.textPayload(4, sealed, readable);
  row.fileURLStrings = columns.stringArray(5);
  row.fileBookmarkData = columns.data(6);
  row.fileBookmarkDatas = columns.dataArray(7);
  // Without bytes the four binary payloads are neither copied nor opened, and payloadUnreadable
  // below then speaks only for content and extractedText.
  if (withBytes) row.fileData = columns.dataPayload(8, sealed, readable);
  row.id = columns.uuid(9);
  if (withBytes) row.imageData = columns.dataPayload(10, sealed, readable);
  row.isLocallyDeleted = columns.boolean(11);
  row.isPinned = columns.boolean(12);
  row.isConcealed = columns.boolean(13);
  row.ocrProcessingStatus = columns.text(14);
  if (withBytes) {
    row.rawPasteboardData = columns.dataPayload(15, sealed, readable);
    row.rtfData = columns.dataPayload(16, sealed, readable);
  }
  // Few distinct values stand behind these columns of a whole history: its items share them.
  row.sourceApp = SharedValues::shared(columns.text(17));
  row.sourceAppIconData = SharedValues::shared(columns.data(18));
  row.sourceDevice = SharedValues::shared(columns.text(19));
  row.sourceURL = columns.text(20);
  row.tags = columns.stringArray(21);
  row.linkPreviewCanonicalURL = columns.text(22);
  row.payloadUnreadable = !readable;
  // Another storage class, such as NULL, leaves row.codeTests at its default.
  if (statement.columnType(sealedColumn + 1) == SqliteStatement::ColumnType::Integer)
    row.codeTests = quint8(statement.int64(sealedColumn + 1));
}

}  // namespace

// Writes directly instead of through the pending list. Without an outer transaction the tests go
// in together: an early return destroys own before its commit, which undoes the rows already
// updated.
bool StoreConnection::keepCodeTests(const std::vector<CodeTests>& tests, QString* error) {
  if (tests.empty()) return true;
  if (!d->db) {
    if (error) *error = QStringLiteral("The store is not open");
    return false;
  }
  SqliteDatabase& db = *d->db;
  std::optional<SqliteTransaction> own;
  if (!d->outer) {
    own.emplace(db);
    if (!own->isActive()) {
      if (error) *error = db.lastError();
      return false;
    }
  }
  // The condition on isConcealed keeps new results out of a concealed row, even one that was
  // concealed after its tests were computed.
  SqliteStatement update = db.prepare(
      QStringLiteral("UPDATE \"%1\" SET \"%2\" = ? WHERE id = ? AND isConcealed = 0")
          .arg(QLatin1String(StoredClipboardItem::entityName),
               QLatin1String(StoredClipboardItem::codeTestsColumn)));
  if (!update.isValid()) {
    if (error) *error = db.lastError();
    return false;
  }
  for (const CodeTests& test : tests) {
    if (!update.bindAll({qint64(test.bits), StoredValueCoding::fromUuid(test.id)}) ||
        !update.run()) {
      if (error) *error = db.lastError();
      return false;
    }
    update.reset();
  }
  if (own && !own->commit()) {
    if (error) *error = db.lastError();
    return false;
  }
  if (d->stack) d->stack->noteStoreWritten();
  return true;
}

// nullopt stands for both no such row and a failed read; error is cleared in the first case and
// set in the second.
std::optional<StoredClipboardItem> StoreConnection::clipboardItemWithoutBytes(const QUuid& id,
                                                                      QString* error) {
  StoreQuery request = StoreQuery::where(
      QString::fromLatin1(StoredClipboardItem::identityAttribute) + QStringLiteral(" = ?"),
      {StoredValueCoding::fromUuid(id)});
  request.fetchLimit = 1;
  std::vector<StoredClipboardItem> rows = fetchClipboardItemRows(request, error, false);
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

std::vector<StoredClipboardItem> StoreConnection::fetchClipboardItemRows(const StoreQuery& request,
                                                                  QString* error, bool withBytes) {
  std::vector<StoredClipboardItem> rows;
  const QStringList& attributes = StoredClipboardItem::attributeNames();
  SqliteStatement statement = prepareSelect(QString::fromLatin1(StoredClipboardItem::entityName),
                                            attributes, request, error, true);
  if (!statement.isValid()) return rows;
  const int sealedColumn = int(attributes.size()) + 1;
  // Room for every row of the table at once: growing the vector step by step moved and
  // re-faulted a history's worth of row structs several times. Room never used stays untouched
  // address space. Counting the whole table takes its smallest index.
  qint64 room = request.fetchLimit > 0 ? request.fetchLimit : -1;
  if (room < 0 || room > 64) {
    // A failure of the count is ignored, as it only sizes the vector. With a limit of 500 and 120
    // rows in the table, room becomes 120; a limit of up to 64 is reserved without counting.
    const qint64 total = countRows(QString::fromLatin1(StoredClipboardItem::entityName), {}, nullptr);
    if (total >= 0) room = room < 0 ? total : qMin(room, total);
  }
  if (room > 0) rows.reserve(size_t(room));
  const ClipboardItemColumns columns(statement);
  for (;;) {
    const SqliteStatement::StepResult result = statement.step();
    if (result == SqliteStatement::StepResult::Done) break;
    if (result == SqliteStatement::StepResult::Error) {
      if (error) *error = d->db->lastError();
      rows.clear();
      return rows;
    }
    readClipboardItemRow(statement, columns, sealedColumn, rows.emplace_back(), withBytes);
  }
  if (error) error->clear();
  return rows;
}

// Streams the rows through one reused vector instead of holding the whole result. With 250 small
// rows and turnRows 100 the taker gets 100, 100 and 50. It may empty or move from the vector, and
// returns false to stop early, which still counts as success. On an error the rows gathered for
// the current turn are not handed over, but earlier turns have already been taken.
bool StoreConnection::fetchClipboardItemRowsInTurns(const StoreQuery& request, size_t turnRows,
                                                 const ClipboardItemRowsTaker& take,
                                                 QString* error) {
  const QStringList& attributes = StoredClipboardItem::attributeNames();
  SqliteStatement statement = prepareSelect(QString::fromLatin1(StoredClipboardItem::entityName),
                                            attributes, request, error, true);
  if (!statement.isValid()) return false;
  const int sealedColumn = int(attributes.size()) + 1;
  turnRows = std::max<size_t>(turnRows, 1);
  std::vector<StoredClipboardItem> rows;
  rows.reserve(turnRows);
  const ClipboardItemColumns columns(statement);
  // A turn also ends once its rows hold this many bytes of payload: a few rows of large images
  // are handed over one or two at a time, never all together.
  constexpr qint64 kTurnBytes = 32LL * 1024 * 1024;
  qint64 turnBytes = 0;
  const auto sizeOf = [](const std::optional<QByteArray>& bytes) {
    return bytes ? qint64(bytes->size()) : 0;
  };
  for (;;) {
    const SqliteStatement::StepResult result = statement.step();
    if (result == SqliteStatement::StepResult::Error) {
      if (error) *error = d->db->lastError();
      return false;
    }
    const bool done = result == SqliteStatement::StepResult::Done;
    if (!done) {
      StoredClipboardItem& row = rows.emplace_back();
      readClipboardItemRow(statement, columns, sealedColumn, row);
      // Counted after the row is added, so a turn can pass the limit by its last row: of three 20
      // MiB images two go together at 40 MiB and the third alone. Text payloads are not counted.
      turnBytes += sizeOf(row.imageData) + sizeOf(row.rtfData) + sizeOf(row.fileData) +
                   sizeOf(row.rawPasteboardData);
    }
    // The last condition hands over the remainder. A result that ended exactly on a full turn
    // leaves nothing, and the taker is then not called with an empty vector.
    if (rows.size() >= turnRows || turnBytes >= kTurnBytes || (done && !rows.empty())) {
      const bool more = take(rows);
      // The same room again for the next turn, whatever the taker did with the rows.
      rows.clear();
      turnBytes = 0;
      if (!more) break;
    }
    if (done) break;
  }
  if (error) error->clear();
  return true;
}

// Returns -1 on failure, so that 0 means no matching rows. Only the predicate and its arguments
// count; sorting, limit and offset of the request are ignored.
qint64 StoreConnection::countRows(const QString& entityName, const StoreQuery& request,
                               QString* error) {
  if (!attributesOf(entityName)) {
    if (error) *error = QStringLiteral("Unknown entity ") + entityName;
    return -1;
  }
  if (!d->db) {
    if (error) *error = QStringLiteral("The store is not open");
    return -1;
  }
  QString sql = QStringLiteral("SELECT count(*) FROM \"%1\"").arg(entityName);
  if (!request.predicate.isEmpty()) sql += QStringLiteral(" WHERE (%1)").arg(request.predicate);
  SqliteStatement statement = d->db->prepare(sql);
  if (!statement.isValid() || !statement.bindAll(request.arguments) ||
      statement.step() != SqliteStatement::StepResult::Row) {
    if (error) *error = d->db->lastError();
    return -1;
  }
  return statement.int64(0);
}

// Values come as the statement returns them, without opening payloads. A sealed payload is left
// out of its map, so a caller does not take sealed bytes for content. On failure the result is
// empty and error says why.
std::vector<QVariantMap> StoreConnection::fetchAttributes(const QString& entityName,
                                                       const QStringList& attributes,
                                                       const StoreQuery& request,
                                                       QString* error) {
  std::vector<QVariantMap> result;
  const bool items = entityName == QLatin1String(StoredClipboardItem::entityName);
  std::vector<bool> sealedRows;
  const std::vector<QVariantList> rows =
      selectRows(entityName, attributes, request, error, nullptr, items ? &sealedRows : nullptr);
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const QVariantList& values = rows[row];
    const bool sealed = items && sealedRows[row];
    QVariantMap map;
    for (int i = 0; i < attributes.size(); ++i) {
      const QVariant& value = values.at(i);
      if (sealed && StoredClipboardItem::concealedPayloadAttributes().contains(attributes.at(i)))
        continue;
      if (value.isValid()) map.insert(attributes.at(i), value);
    }
    result.push_back(std::move(map));
  }
  return result;
}

// Replaces the payload values in place with their sealed bytes and leaves the other attributes as
// they are. Without a key it returns false before changing a value, so save can try again.
bool StoreConnection::sealClipboardItemValues(const QStringList& attributes, QVariantList& values) {
  ConcealedContentCipher& cipher = ConcealedContentCipher::shared();
  if (!cipher.ensureKey()) return false;
  for (int i = 0; i < attributes.size() && i < values.size(); ++i) {
    if (!StoredClipboardItem::concealedPayloadAttributes().contains(attributes.at(i))) continue;
    const QVariant& value = values.at(i);
    // A missing payload stays NULL instead of becoming sealed empty bytes.
    if (!value.isValid() || value.isNull()) continue;
    const QByteArray plain = value.metaType().id() == QMetaType::QString ? value.toString().toUtf8()
                                                                         : value.toByteArray();
    const std::optional<QByteArray> sealed = cipher.seal(plain);
    if (!sealed) return false;
    values[i] = *sealed;
  }
  return true;
}

// Releases space only when enough pages and at least a quarter of the file are free. If the
// minimum is met, 1000 free of 4000 pages are released, while 999 are not, since 3996 is below
// 4000. incremental_vacuum gives pages back only in a database set to incremental auto-vacuum.
void StoreConnection::releaseFreePages(SqliteDatabase& db) {
  const qint64 free = db.scalar(QStringLiteral("PRAGMA freelist_count")).toLongLong();
  if (free < kReleasedFreePagesMinimum) return;
  const qint64 pages = db.scalar(QStringLiteral("PRAGMA page_count")).toLongLong();
  if (free * 4 < pages) return;
  // Best effort: a busy store keeps its free pages until the next deletion.
  db.exec(QStringLiteral("PRAGMA incremental_vacuum"));
}

// Sealing happens before the lock is taken, so the cipher's work does not hold up other users of
// the list. If it fails the change is queued all the same, and save seals it or refuses.
void StoreConnection::enqueue(PendingChange change) {
  if (change.concealed && change.entity == QLatin1String(StoredClipboardItem::entityName))
    change.sealed = sealClipboardItemValues(change.attributes, change.values);
  QMutexLocker lock(&d->mutex);
  d->pending.push_back(std::move(change));
}

bool StoreConnection::hasChanges() const {
  QMutexLocker lock(&d->mutex);
  return !d->pending.empty();
}

std::vector<StoreConnection::PendingChange> StoreConnection::pendingChanges() const {
  QMutexLocker lock(&d->mutex);
  return d->pending;
}

void StoreConnection::appendPendingChanges(const std::vector<PendingChange>& changes) {
  QMutexLocker lock(&d->mutex);
  d->pending.insert(d->pending.end(), changes.begin(), changes.end());
}

// Drops queued changes only; what an earlier save wrote into an open transaction is undone by
// endTransaction(false).
void StoreConnection::rollback() {
  QMutexLocker lock(&d->mutex);
  d->pending.clear();
}

// Applies a copy of the queue in order, within the outer transaction or one of its own. Changes
// leave the queue only after their statements succeeded, so a failed save can be repeated. Inside
// an outer transaction they leave it before the final commit, and a later rollback does not bring
// them back.
bool StoreConnection::save(QString* error) {
  std::vector<PendingChange> changes;
  {
    QMutexLocker lock(&d->mutex);
    changes = d->pending;
  }
  if (changes.empty()) return true;
  if (!d->outerLost.isEmpty()) {
    if (error) *error = d->outerLost;
    return false;
  }
  if (!d->db) {
    if (error) *error = QStringLiteral("The store is not open");
    if (d->stack) d->stack->requestRetry();
    return false;
  }
  // Second attempt at changes whose sealing failed when queued. It comes before the first
  // statement of this save, so a missing key writes nothing and leaves an outer transaction open.
  for (PendingChange& change : changes) {
    if (change.concealed && !change.sealed) {
      change.sealed = sealClipboardItemValues(change.attributes, change.values);
      if (!change.sealed) {
        if (error) *error = QStringLiteral("No key for concealed content");
        return false;
      }
    }
  }

  SqliteDatabase& db = *d->db;
  db.setAuthor(d->author);
  bool concealedExisting = false;
  const auto fail = [&](const QString& message) {
    if (error) *error = message;
    // Inside a transaction of several saves, this one's statements are part of it: all go.
    if (d->outer) {
      d->outer.reset();
      d->outerLost = message.isEmpty() ? QStringLiteral("A save failed") : message;
    }
    return false;
  };
  {
    // The surrounding block ends own before the log truncation below, which needs the commit
    // behind it. A return through fail destroys it uncommitted, undoing the statements that had
    // run.
    std::optional<SqliteTransaction> own;
    if (!d->outer) {
      own.emplace(db);
      if (!own->isActive()) return fail(db.lastError());
    }
    for (const PendingChange& change : changes) {
      const QStringList* known = attributesOf(change.entity);
      if (!known) return fail(QStringLiteral("Unknown entity ") + change.entity);
      for (const QString& attribute : change.attributes) {
        if (!known->contains(attribute))
          return fail(QStringLiteral("Unknown attribute ") + attribute);
      }
      const QString table = QStringLiteral("\"%1\"").arg(change.entity);
      const QString identity = identityOf(change.entity);
      // A valid identity takes precedence; otherwise the row is found by pk from objectID.
      const bool byIdentity = change.identity.isValid() && !change.identity.isNull();
      const QString whereRow =
          byIdentity ? QStringLiteral("\"%1\" = ?").arg(identity) : QStringLiteral("pk = ?");
      const QVariant rowKey = byIdentity ? change.identity : QVariant(change.objectID);

      // Concealing a row that is already stored in the clear: checkpoint after the commit.
      if (change.concealed && change.kind != PendingChange::Kind::insert &&
          change.entity == QLatin1String(StoredClipboardItem::entityName)) {
        // Has to be read before the statement below overwrites it. Only a stored integer 0 counts;
        // a missing row or a NULL does not ask for the truncation.
        const QVariant wasConcealed = db.scalar(
            QStringLiteral("SELECT isConcealed FROM %1 WHERE %2").arg(table, whereRow), {rowKey});
        if (wasConcealed.isValid() && wasConcealed.toLongLong() == 0 &&
            wasConcealed.metaType().id() == QMetaType::LongLong)
          concealedExisting = true;
      }

      QString sql;
      QStringList quoted;
      for (const QString& attribute : change.attributes)
        quoted.append(QStringLiteral("\"%1\"").arg(attribute));
      QVariantList values = change.values;
      // The row's marker goes with its payload: a write that leaves the payload as stored (an
      // unreadable concealed row) leaves the marker too.
      if (change.entity == QLatin1String(StoredClipboardItem::entityName) &&
          std::any_of(change.attributes.cbegin(), change.attributes.cend(),
                      [](const QString& attribute) {
                        return StoredClipboardItem::concealedPayloadAttributes().contains(attribute);
                      })) {
        quoted.append(
            QStringLiteral("\"%1\"").arg(QLatin1String(StoredClipboardItem::payloadSealedColumn)));
        values.append(qint64(change.concealed ? 1 : 0));
      }
      QVariantList arguments;
      switch (change.kind) {
        case PendingChange::Kind::insert:
        case PendingChange::Kind::upsert: {
          QStringList marks;
          for (int i = 0; i < quoted.size(); ++i) marks.append(QStringLiteral("?"));
          sql =
              QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, quoted.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
          // An upsert updates the existing row through excluded, SQLite's name for the row just
          // offered, so the values are bound once for both cases. For the columns id and date the
          // tail is SET "id" = excluded."id", "date" = excluded."date", and the existing row keeps
          // its pk.
          if (change.kind == PendingChange::Kind::upsert) {
            QStringList sets;
            for (const QString& column : quoted)
              sets.append(QStringLiteral("%1 = excluded.%1").arg(column));
            sql += QStringLiteral(" ON CONFLICT(\"%1\") DO UPDATE SET %2")
                       .arg(identity, sets.join(QStringLiteral(", ")));
          }
          arguments = values;
          break;
        }
        case PendingChange::Kind::update: {
          QStringList sets;
          for (const QString& column : quoted) sets.append(column + QStringLiteral(" = ?"));
          sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                    .arg(table, sets.join(QStringLiteral(", ")), whereRow);
          arguments = values;
          arguments.append(rowKey);
          break;
        }
        case PendingChange::Kind::remove:
          sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, whereRow);
          arguments = {rowKey};
          break;
        case PendingChange::Kind::removeWhere:
          // With an empty predicate the statement deletes the whole table.
          sql = QStringLiteral("DELETE FROM %1").arg(table);
          if (!change.predicate.isEmpty())
            sql += QStringLiteral(" WHERE (%1)").arg(change.predicate);
          arguments = change.arguments;
          break;
      }
      SqliteStatement statement = db.prepare(sql);
      if (!statement.isValid() || !statement.bindAll(arguments) || !statement.run())
        return fail(db.lastError());
    }
    if (own && !own->commit()) return fail(db.lastError());
  }
  {
    QMutexLocker lock(&d->mutex);
    // Only the changes copied at the start go; those queued meanwhile sit behind them and wait for
    // the next save. qMin keeps the range valid if rollback emptied the list during the save.
    d->pending.erase(d->pending.begin(),
                     d->pending.begin() + qMin(d->pending.size(), changes.size()));
  }
  // Space freed by a large deletion goes back to the file system: one large image would
  // otherwise leave the file half empty for good.
  // (Inside a transaction of several saves the space waits for a later deletion.)
  if (!d->outer && std::any_of(changes.cbegin(), changes.cend(), [](const PendingChange& change) {
        return change.kind != PendingChange::Kind::insert;
      }))
    releaseFreePages(db);
  // The clear text of a row concealed after it was saved must not stay in the log file.
  if (concealedExisting) {
    // The log cannot be truncated while the outer transaction is open, so this is left to
    // endTransaction.
    if (d->outer)
      d->checkpointOwed = true;
    else
      db.checkpointTruncate();
  }
  // Within an outer transaction nothing is committed yet, so endTransaction reports the write
  // instead.
  if (d->stack && !d->outer) d->stack->noteStoreWritten();
  if (error) error->clear();
  return true;
}
