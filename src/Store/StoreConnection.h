// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "Store/StoredCategory.h"
#include "Store/StoredClipboardItem.h"
#include "Store/StoredLinkPreview.h"
#include "Store/StoredSnippet.h"
#include "Store/StoredSnippetFolder.h"
#include "Store/StoredValueCoding.h"
#include "Store/StoreQuery.h"

class HistoryStore;
class DispatchQueue;
class SqliteDatabase;
class SqliteStatement;

// A unit of work on its own connection to the store. The main connection runs on the main thread;
// background connections run on the store's save queue. Use a connection only on its own queue
// (perform / runAndWait get you there).
//
// Reads go to the store at once. Writes (insert, upsert, update, remove) are kept as pending
// changes and written in one transaction by save(); until then fetches do not see them. While the
// store is not open, saves fail and the pending changes stay (the store retries the store and can
// keep them in its recovery file at quit).
//
// ClipboardItem rows with isConcealed set are written with their payload attributes encrypted
// and decrypted again when fetched; callers always see plain values. The row's own marker says
// whether its payload is encrypted (see StoredClipboardItem::payloadSealedColumn).
class StoreConnection {
 public:
  enum class QueueKind { main, background };
  // Page cache of a background connection's database.
  static constexpr int kBackgroundCacheKiB = 16 * 1024;
  // Page cache of a one-thread read's connection (the start-up load, the warm-up).
  static constexpr int kOneThreadReadCacheKiB = 256;
  // The fewest free pages (4 KiB each) a save gives back to the file system.
  static constexpr qint64 kReleasedFreePagesMinimum = 256;

  StoreConnection(HistoryStore& stack, QueueKind kind, const QString& name, DispatchQueue* queue);
  // A connection of no store, for reads on the calling thread of a file no store has opened yet.
  explicit StoreConnection(const QString& name);
  ~StoreConnection();
  StoreConnection(const StoreConnection&) = delete;
  StoreConnection& operator=(const StoreConnection&) = delete;

  QString name() const;
  // The author recorded in the persistent history for this connection's saves.
  void setTransactionAuthor(const QString& author);

  // Runs `work` on the connection's queue later / now (waiting for it).
  void perform(std::function<void()> work);
  void runAndWait(const std::function<void()>& work);

  // --- reads ---------------------------------------------------------------------------------
  // An empty result with `error` set when the store is not open or the request is invalid.
  template <class Row>
  std::vector<Row> fetch(const StoreQuery& request = {}, QString* error = nullptr);
  template <class Row>
  std::optional<Row> fetchOne(const QVariant& identity, QString* error = nullptr);
  // -1 and `error` on failure.
  template <class Row>
  qint64 count(const StoreQuery& request = {}, QString* error = nullptr);
  // Chosen attributes only, as maps from attribute name to stored value (dates, UUIDs and
  // arrays in their stored form; concealed payloads are never decrypted here and read as
  // absent). For light listings and diagnostics.
  std::vector<QVariantMap> fetchAttributes(const QString& entityName, const QStringList& attributes,
                                           const StoreQuery& request = {},
                                           QString* error = nullptr);
  // The identifiers of the ClipboardItem rows the request selects (rows without a readable
  // identifier are left out); `error` set on failure.
  QList<QUuid> fetchClipboardItemIDs(const StoreQuery& request, QString* error = nullptr);
  // fetch<StoredClipboardItem>(request) read in turns of at most `turnRows` rows, so that a long
  // history is never held as rows all at once: `take` gets each turn's rows (it may move from
  // them; they are dropped after it returns) and returns false to stop reading. False with
  // `error` when the read fails; the turns handed over before the failure stand.
  using ClipboardItemRowsTaker = std::function<bool(std::vector<StoredClipboardItem>& rows)>;
  bool fetchClipboardItemRowsInTurns(const StoreQuery& request, size_t turnRows,
                                     const ClipboardItemRowsTaker& take, QString* error = nullptr);
  // The ClipboardItem row `id` without its byte payloads (fileData, imageData,
  // rawPasteboardData, rtfData: absent): for a change of other attributes written back with
  // updateAttributes, so that a large image's bytes are neither read nor written again for it.
  std::optional<StoredClipboardItem> clipboardItemWithoutBytes(const QUuid& id,
                                                           QString* error = nullptr);
  // Keeps the code tests worked out for the texts of these rows (StoredClipboardItem::
  // codeTestsColumn), in one transaction; concealed rows are left alone. Only the column is
  // written: the row's attributes, its change history and its mirror stay as they are. False
  // with `error` when the write fails.
  struct CodeTests {
    QUuid id;
    quint8 bits = 0;
  };
  bool keepCodeTests(const std::vector<CodeTests>& tests, QString* error = nullptr);
  // Typed shortcuts.
  std::optional<StoredClipboardItem> clipboardItem(const QUuid& id) {
    return fetchOne<StoredClipboardItem>(StoredValueCoding::fromUuid(id));
  }
  std::optional<StoredLinkPreview> linkPreview(const QString& canonicalURL) {
    return fetchOne<StoredLinkPreview>(canonicalURL);
  }

  // --- writes (pending until save) -------------------------------------------------------------
  // insert fails the save when a row with the same identity exists; upsert inserts or replaces
  // every attribute of the row with that identity; update changes the existing row with that
  // identity (nothing when there is none); remove deletes it.
  template <class Row>
  void insert(const Row& row);
  template <class Row>
  void upsert(const Row& row);
  template <class Row>
  void update(const Row& row);
  template <class Row>
  void remove(const Row& row);
  // As update, but writes only the attributes named (the row's other attributes stay as stored).
  template <class Row>
  void updateAttributes(const Row& row, const QStringList& attributes);
  // Deletes every row of Row's entity matching the request's predicate (sort and limit unused).
  template <class Row>
  void removeWhere(const StoreQuery& request);

  bool hasChanges() const;
  // Writes the pending changes in one transaction. On failure (also: store not open) nothing is
  // written, the changes stay pending and `error` says why.
  bool save(QString* error = nullptr);
  // Drops the pending changes.
  void rollback();
  // For more writes than can be held as pending changes at once: the saves between
  // beginTransaction() and endTransaction() are one transaction of the store. Each save writes
  // its changes and lets them go; endTransaction(true) commits them all, endTransaction(false)
  // undoes them, and a save that fails in between undoes them too (endTransaction then says so).
  bool beginTransaction(QString* error = nullptr);
  bool endTransaction(bool commit, QString* error = nullptr);

  // The connection, for the store's own diagnostics and history work (null while closed).
  SqliteDatabase* database() const;

  // One pending write, as kept in memory and in the recovery file: concealed payloads are
  // already encrypted here.
  struct PendingChange {
    enum class Kind { insert = 1, upsert = 2, update = 3, remove = 4, removeWhere = 5 };
    Kind kind = Kind::insert;
    QString entity;
    QStringList attributes;
    QVariantList values;
    QVariant identity;
    qint64 objectID = 0;  // used when the identity is absent
    QString predicate;
    QVariantList arguments;
    bool concealed = false;
    // False while a concealed change still waits for its encryption (no key yet).
    bool sealed = true;
  };
  std::vector<PendingChange> pendingChanges() const;
  void appendPendingChanges(const std::vector<PendingChange>& changes);

 private:
  friend class HistoryStore;

  // Called by the store on the connection's queue: opens / closes its connection (one that only the
  // thread of the connection uses when `oneThreadAtATime`).
  bool openConnection(const QString& path, QString* error, bool oneThreadAtATime = false);
  void closeConnection();

  // `sealedRows`, when given (ClipboardItem only), receives each row's encryption marker.
  std::vector<QVariantList> selectRows(const QString& entityName, const QStringList& attributes,
                                       const StoreQuery& request, QString* error,
                                       std::vector<qint64>* objectIDs,
                                       std::vector<bool>* sealedRows = nullptr);
  // The SELECT of selectRows (row number first, then the attributes, then the encryption marker
  // and the kept code tests when `withSealedMarker`), prepared and bound; an invalid statement and `error` when the
  // request does not fit the entity or the store is closed.
  SqliteStatement prepareSelect(const QString& entityName, const QStringList& attributes,
                                const StoreQuery& request, QString* error,
                                bool withSealedMarker = false);
  // fetch<StoredClipboardItem>: the same rows and values as the generic path, read without QVariant.
  std::vector<StoredClipboardItem> fetchClipboardItemRows(const StoreQuery& request, QString* error,
                                                      bool withBytes = true);
  qint64 countRows(const QString& entityName, const StoreQuery& request, QString* error);
  void enqueue(PendingChange change);
  // After a save that freed pages: when at least a quarter of the file (and kReleasedFree-
  // PagesMinimum pages) is free, gives the free pages back (PRAGMA incremental_vacuum).
  static void releaseFreePages(SqliteDatabase& db);
  // Encrypts the payload of ClipboardItem values (in the order of `attributes`).
  static bool sealClipboardItemValues(const QStringList& attributes, QVariantList& values);

  template <class Row>
  PendingChange makeChange(PendingChange::Kind kind, const Row& row);
  template <class Row>
  Row rowFromValues(QVariantList values, qint64 objectID);

  struct Private;
  std::unique_ptr<Private> d;
};

// ---- template definitions
// ------------------------------------------------------------------------

template <class Row>
std::vector<Row> StoreConnection::fetch(const StoreQuery& request, QString* error) {
  // History rows are read column by column straight into the struct: a history holds up to
  // hundreds of thousands of them and a value object per column doubled the start-up load.
  if constexpr (std::is_same_v<Row, StoredClipboardItem>) {
    return fetchClipboardItemRows(request, error);
  } else {
    std::vector<qint64> objectIDs;
    std::vector<QVariantList> rows = selectRows(QString::fromLatin1(Row::entityName),
                                                Row::attributeNames(), request, error, &objectIDs);
    std::vector<Row> result;
    result.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
      result.push_back(rowFromValues<Row>(std::move(rows[i]), objectIDs[i]));
    return result;
  }
}

template <class Row>
std::optional<Row> StoreConnection::fetchOne(const QVariant& identity, QString* error) {
  StoreQuery request;
  request.predicate = QString::fromLatin1(Row::identityAttribute) + QStringLiteral(" = ?");
  request.arguments = {identity};
  request.fetchLimit = 1;
  std::vector<Row> rows = fetch<Row>(request, error);
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

template <class Row>
qint64 StoreConnection::count(const StoreQuery& request, QString* error) {
  return countRows(QString::fromLatin1(Row::entityName), request, error);
}

template <class Row>
Row StoreConnection::rowFromValues(QVariantList values, qint64 objectID) {
  static_assert(!std::is_same_v<Row, StoredClipboardItem>, "history rows are read by their own path");
  Row row = Row::fromStoredValues(values);
  row.objectID = objectID;
  return row;
}

template <class Row>
StoreConnection::PendingChange StoreConnection::makeChange(PendingChange::Kind kind, const Row& row) {
  PendingChange change;
  change.kind = kind;
  change.entity = QString::fromLatin1(Row::entityName);
  change.attributes = Row::attributeNames();
  change.values = row.storedValues();
  change.identity = row.identityValue();
  change.objectID = row.objectID;
  if constexpr (std::is_same_v<Row, StoredClipboardItem>) {
    change.concealed = row.isConcealed;
    if (row.payloadUnreadable) {
      // Keep the stored (encrypted) payload: write every attribute but the payload ones.
      QStringList attributes;
      QVariantList values;
      for (int i = 0; i < change.attributes.size(); ++i) {
        if (StoredClipboardItem::concealedPayloadAttributes().contains(change.attributes.at(i)))
          continue;
        attributes.append(change.attributes.at(i));
        values.append(change.values.at(i));
      }
      change.attributes = attributes;
      change.values = values;
      if (kind == PendingChange::Kind::upsert) change.kind = PendingChange::Kind::update;
    }
  }
  return change;
}

template <class Row>
void StoreConnection::insert(const Row& row) {
  enqueue(makeChange(PendingChange::Kind::insert, row));
}

template <class Row>
void StoreConnection::upsert(const Row& row) {
  enqueue(makeChange(PendingChange::Kind::upsert, row));
}

template <class Row>
void StoreConnection::update(const Row& row) {
  enqueue(makeChange(PendingChange::Kind::update, row));
}

template <class Row>
void StoreConnection::updateAttributes(const Row& row, const QStringList& attributes) {
  PendingChange change = makeChange(PendingChange::Kind::update, row);
  QStringList names;
  QVariantList values;
  for (int i = 0; i < change.attributes.size(); ++i) {
    if (!attributes.contains(change.attributes.at(i))) continue;
    names.append(change.attributes.at(i));
    values.append(change.values.at(i));
  }
  change.attributes = names;
  change.values = values;
  enqueue(std::move(change));
}

template <class Row>
void StoreConnection::remove(const Row& row) {
  PendingChange change;
  change.kind = PendingChange::Kind::remove;
  change.entity = QString::fromLatin1(Row::entityName);
  change.identity = row.identityValue();
  change.objectID = row.objectID;
  enqueue(std::move(change));
}

template <class Row>
void StoreConnection::removeWhere(const StoreQuery& request) {
  PendingChange change;
  change.kind = PendingChange::Kind::removeWhere;
  change.entity = QString::fromLatin1(Row::entityName);
  change.predicate = request.predicate;
  change.arguments = request.arguments;
  enqueue(std::move(change));
}
