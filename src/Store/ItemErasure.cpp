// SPDX-License-Identifier: GPL-3.0-or-later
#include "Store/ItemErasure.h"

#include <QSet>
#include <algorithm>

#include "Base/SqliteDatabase.h"
#include "Base/SqliteStatement.h"
#include "Store/ClipboardItemRowMapping.h"
#include "Store/StoreConnection.h"
#include "Store/StoredClipboardItem.h"
#include "Store/StoredLinkPreview.h"
#include "Store/StoredValueCoding.h"

namespace ItemErasure {

namespace {

// Well below SQLite's limit of bound parameters per statement.
constexpr qsizetype kChunk = 500;

// The name serves both as the key of the fetched rows and as text spliced into the SQL conditions
// below, so it has to match the column exactly.
const QString kLinkColumn = QStringLiteral("linkPreviewCanonicalURL");

// The links the rows of `ids` name.
bool linksOfRows(const QList<QUuid>& ids, StoreConnection& context, QSet<QString>& links,
                 QString* error) {
  // With 1,200 identifiers the ranges are 0 to 500, 500 to 1000 and 1000 to 1200, each with its
  // own placeholders and arguments. An empty list skips the loop and counts as success.
  for (qsizetype start = 0; start < ids.size(); start += kChunk) {
    const qsizetype end = std::min(ids.size(), start + kChunk);
    QVariantList arguments;
    QString marks;
    for (qsizetype i = start; i < end; ++i) {
      if (!arguments.isEmpty()) marks += QLatin1Char(',');
      marks += QLatin1Char('?');
      arguments.append(StoredValueCoding::fromUuid(ids.at(i)));
    }
    const std::vector<QVariantMap> rows = context.fetchAttributes(
        QString::fromLatin1(StoredClipboardItem::entityName), {kLinkColumn},
        StoreQuery::where(QStringLiteral("id IN (") + marks + QStringLiteral(") AND ") +
                                kLinkColumn + QStringLiteral(" IS NOT NULL"),
                            arguments),
        error);
    // An empty result is a valid answer, so the error text is what tells a failure apart. It
    // therefore has to be empty on entry, as it is in the fresh Outcome that eraseRows() passes.
    if (error && !error->isEmpty()) return false;
    for (const QVariantMap& row : rows) {
      const QString link = row.value(kLinkColumn).toString();
      if (!link.isEmpty()) links.insert(link);
    }
  }
  return true;
}

bool tableExists(SqliteDatabase& db, const QString& name) {
  return db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                                  "name = ?"),
                   {name})
             .toLongLong() > 0;
}

}  // namespace

// Gathers candidate links, drops those in use, counts the remaining users of each, and removes the
// unused previews in one save. The rows being erased must already be deleted and saved, or their
// own links would still count as used.
QStringList eraseUnusedPreviews(const QStringList& links, bool sweepUnused,
                                const QSet<QString>& inUse, StoreConnection& context, QString* error,
                                const QUuid& concealedItem, QStringList* kept) {
  QSet<QString> candidates(links.cbegin(), links.cend());
  candidates.remove(QString());
  if (sweepUnused) {
    QString readError;
    const std::vector<QVariantMap> rows = context.fetchAttributes(
        QString::fromLatin1(StoredLinkPreview::entityName),
        {QString::fromLatin1(StoredLinkPreview::identityAttribute)}, {}, &readError);
    // Nothing has been removed yet, and without the full list of previews neither the sweep nor
    // `kept` could be right.
    if (!readError.isEmpty()) {
      if (error) *error = readError;
      return {};
    }
    for (const QVariantMap& row : rows)
      candidates.insert(row.value(QString::fromLatin1(StoredLinkPreview::identityAttribute)).toString());
    candidates.remove(QString());
  }
  // Taken before the links in use are subtracted, because their previews stay too. If a sweep
  // finds A, B and C, with C in use and only B unused, B is erased and `kept` becomes A and C.
  const QSet<QString> present = sweepUnused ? candidates : QSet<QString>();
  candidates.subtract(inUse);
  QStringList erased;
  for (const QString& link : std::as_const(candidates)) {
    QString readError;
    // (A row of a concealed item may still be on its way to the store with its link: only rows
    // that are not concealed and not that item's keep the preview then.)
    const StoreQuery request =
        concealedItem.isNull()
            ? StoreQuery::where(kLinkColumn + QStringLiteral(" = ?"), {link})
            : StoreQuery::where(kLinkColumn + QStringLiteral(" = ? AND isConcealed = 0 AND id IS NOT ?"),
                                  {link, StoredValueCoding::fromUuid(concealedItem)});
    const qint64 users = context.count<StoredClipboardItem>(request, &readError);
    if (users != 0) {
      // A failed count keeps the preview: it may be in use.
      if (users < 0 && error) *error = readError;
      continue;
    }
    const std::optional<StoredLinkPreview> row = context.linkPreview(link);
    // A link without a stored preview is not reported as erased.
    if (!row) continue;
    context.remove(*row);
    erased.append(link);
  }
  // All removals stand or fall together. After a rollback the previews are still there, so the
  // empty result keeps the caller from treating them as gone.
  if (!erased.isEmpty() && !context.save(error)) {
    context.rollback();
    return {};
  }
  // Filled before the early return below, since a sweep that erases nothing still has to report
  // what stays. After a recorded error `kept` is left alone.
  if (kept && sweepUnused && (!error || error->isEmpty())) {
    QSet<QString> staying = present;
    for (const QString& link : std::as_const(erased)) staying.remove(link);
    *kept = QStringList(staying.cbegin(), staying.cend());
  }
  if (erased.isEmpty()) return {};
  // The mirror keeps which previews reached the cloud by their record name (derived from the
  // link) and their link; the name is enough to delete the record there.
  SqliteDatabase* db = context.database();
  const QString notes = QStringLiteral("mirror_link_previews");
  // SQLite cannot prepare an UPDATE on a table that does not exist, so its presence is checked
  // first.
  if (db && tableExists(*db, notes)) {
    SqliteStatement blank = db->prepare(
        QStringLiteral("UPDATE mirror_link_previews SET canonicalURL = NULL WHERE canonicalURL = ?"));
    for (const QString& link : std::as_const(erased)) {
      blank.reset();
      // The previews' removal is already saved here, so a failure sets the error but the erased
      // links are still returned.
      if (!blank.bindAll({link}) || !blank.run()) {
        if (error) *error = db->lastError();
        break;
      }
    }
  }
  return erased;
}

Outcome eraseRows(const QList<QUuid>& ids, const QStringList& links, bool sweepUnused,
                  const QSet<QString>& inUse, StoreConnection& context) {
  Outcome outcome;
  QSet<QString> named(links.cbegin(), links.cend());
  // The links have to be read while the rows exist, since deleting a row takes its link with it.
  // They join those the caller listed, and the set drops duplicates.
  if (!ids.isEmpty() && !linksOfRows(ids, context, named, &outcome.error)) {
    outcome.ok = false;
    outcome.rowsKept = true;
    return outcome;
  }
  if (!ids.isEmpty()) {
    // Chunks of identifiers, one statement each, all in the one save below.
    outcome.deleted = ClipboardItemRowMapping::permanentlyDeleteByIDs(ids, context);
    if (context.hasChanges() && !context.save(&outcome.error)) {
      context.rollback();
      // The rollback brings the rows back, so none may be reported as deleted.
      outcome.deleted.clear();
      outcome.ok = false;
      outcome.rowsKept = true;
      return outcome;
    }
  }
  QString previewError;
  QStringList kept;
  outcome.erasedLinks =
      eraseUnusedPreviews(QStringList(named.cbegin(), named.cend()), sweepUnused, inUse, context,
                          &previewError, QUuid(), &kept);
  // Left unset after a failure rather than set to an empty list, which would tell the caller that
  // no preview stays and every image may go.
  if (sweepUnused && previewError.isEmpty()) outcome.keptLinks = kept;
  // The rows' deletion was saved earlier, so `rowsKept` stays false even though `ok` becomes
  // false.
  if (!previewError.isEmpty()) {
    outcome.ok = false;
    outcome.error = previewError;
  }
  return outcome;
}

// Covers what was committed before the call, so it belongs after the saves of the erase.
bool wipeLog(SqliteDatabase& db, QString* error) {
  if (db.checkpointTruncate()) return true;
  if (error) *error = db.lastError();
  return false;
}

}  // namespace ItemErasure
