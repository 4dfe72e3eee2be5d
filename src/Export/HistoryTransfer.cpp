// SPDX-License-Identifier: GPL-3.0-or-later
#include "Export/HistoryTransfer.h"

#include <QCoreApplication>
#include <QLocale>

#include "Actions/SnippetLibrary.h"
#include "Base/CountText.h"
#include "Base/Dispatch.h"
#include "Export/PrivateFileWriter.h"
#include "History/ClipboardManager.h"
#include "Store/StoredValueCoding.h"
#include "Store/ClipboardItemRowMapping.h"
#include "Store/HistoryStore.h"
#include "Store/StoreConnection.h"

#include <algorithm>
#include <QDateTime>
#include <QSet>
#include <QStringList>

namespace HistoryTransfer {

namespace {

// The rows of `ids`.
StoreQuery rowsOf(const QList<QUuid>& ids) {
  QString marks;
  QVariantList arguments;
  arguments.reserve(ids.size());
  for (const QUuid& id : ids) {
    if (!marks.isEmpty()) marks += QLatin1Char(',');
    marks += QLatin1Char('?');
    arguments.append(StoredValueCoding::fromUuid(id));
  }
  return StoreQuery::where(QStringLiteral("id IN (") + marks + QLatin1Char(')'), arguments);
}

}  // namespace

QHash<QUuid, HistoryDocument::RowFields> storedRowFields(StoreConnection& context,
                                                         const StoreQuery& request) {
  QHash<QUuid, HistoryDocument::RowFields> fields;
  context.runAndWait([&] {
    const std::vector<QVariantMap> rows = context.fetchAttributes(
        QString::fromLatin1(StoredClipboardItem::entityName),
        {QStringLiteral("id"), QStringLiteral("sourceAppIconData"),
         QStringLiteral("extractedText"), QStringLiteral("ocrProcessingStatus")},
        request);
    for (const QVariantMap& row : rows) {
      const std::optional<QUuid> id = StoredValueCoding::toUuid(row.value(QStringLiteral("id")));
      if (!id) continue;
      fields.insert(*id, {StoredValueCoding::toData(row.value(QStringLiteral("sourceAppIconData"))),
                          StoredValueCoding::toString(row.value(QStringLiteral("extractedText"))),
                          StoredValueCoding::toString(
                              row.value(QStringLiteral("ocrProcessingStatus")))});
    }
  });
  return fields;
}

QList<HistoryDocument::Source> exportSources(const QList<ClipboardItemPtr>& items) {
  QList<HistoryDocument::Source> sources;
  sources.reserve(items.size());
  for (const ClipboardItemPtr& item : items)
    if (item) sources.append(HistoryDocument::sourceOf(*item));
  return sources;
}

namespace {

// What the store row of an item keeps of its text, rich text and image bytes, as far as the
// item knows it (the rich text's size is not kept: counted as at least as much as the text).
qint64 storedWeight(const ClipboardItem::Record& record) {
  qint64 weight = 1024;
  if (record.contentInStore()) weight += record.storedUtf8Length();
  if (record.rtfInStore) weight += std::max<qint64>(record.storedUtf8Length(), 64 * 1024);
  if (record.imageInStore) weight += record.storedImageDataSize().value_or(0);
  return weight;
}

// What an export reads of an item's row beside its record: the text, rich text and image bytes
// the row keeps, and the recognised text, which a concealed item's row keeps encrypted.
struct RowPieces {
  HistoryDocument::StoredPieces pieces;
  std::optional<QString> extractedText;
};

// The rows of `ids`, read in one query; a row that is missing or cannot be decrypted is left
// out.
QHash<QUuid, RowPieces> storedPieces(const QList<QUuid>& ids, StoreConnection& context) {
  QHash<QUuid, RowPieces> pieces;
  if (ids.isEmpty()) return pieces;
  pieces.reserve(ids.size());
  const StoreQuery request = rowsOf(ids);
  context.runAndWait([&] {
    context.fetchClipboardItemRowsInTurns(
        request, size_t(ids.size()),
        [&](std::vector<StoredClipboardItem>& rows) {
          for (StoredClipboardItem& row : rows) {
            if (row.payloadUnreadable || !row.id) continue;
            pieces.insert(*row.id, RowPieces{{std::move(row.content), std::move(row.rtfData),
                                              std::move(row.imageData)},
                                             std::move(row.extractedText)});
          }
          return true;
        },
        nullptr);
  });
  return pieces;
}

}  // namespace

namespace {

// The sources of items [from, from + count), taken on the main thread, which alone reads the
// items: false when it took no more work (the program is ending).
bool takeSources(const QList<ClipboardItemPtr>& items, qsizetype from, qsizetype count,
                 QList<HistoryDocument::Source>* sources) {
  bool taken = false;
  Dispatch::mainSync([&] {
    *sources = exportSources(items.mid(from, count));
    taken = true;
  });
  return taken;
}

}  // namespace

ExportResult exportHistory(const QString& path, const QList<ClipboardItemPtr>& history,
                           StoreConnection* context, const QList<Snippet>& snippets,
                           const QList<SnippetFolder>& folders, const ExportOptions& options) {
  ExportResult result;
  PrivateFileWriter writer;
  if (!writer.open(path, &result.error)) return result;
  QByteArray out = HistoryDocument::header(QDateTime::currentDateTimeUtc());
  // The items go in turns: what their rows keep is read for the whole turn in one query (a
  // read of each item's row on its own, each a trip to the store's thread, took most of an
  // export's time), and the encoded text is written about a megabyte at a time. A turn holds a
  // few hundred items, or fewer whose rows keep much. (The rows of concealed items are read too:
  // the fields read for all rows leave out what they keep encrypted.)
  // The records are copied, and the rows' icons and recognised texts read, for one turn at a
  // time as well, not for the whole history at once (either held tens of MB of a history of
  // 100,000 items until the export ended).
  constexpr qsizetype kTurnItems = 256;
  constexpr qint64 kTurnBytes = 8LL * 1024 * 1024;
  constexpr qsizetype kWriteBytes = 1 << 20;
  const auto taken = [&](const ClipboardItem::Record& record) {
    return options.includeConcealed || !record.isConcealed;
  };
  const qsizetype total = history.size();
  bool failed = false;
  // The sources of the history's items from `first` on, one turn of them at a time; `done`
  // counts the items gone through before them.
  QList<HistoryDocument::Source> items;
  qsizetype first = 0, done = 0;
  while (first < total && !failed) {
    if (!takeSources(history, first, std::min(kTurnItems, total - first), &items)) {
      result.error = QCoreApplication::translate("HistoryTransfer", "The program is ending.");
      return result;  // the writer leaves nothing behind
    }
    first += kTurnItems;
    for (qsizetype at = 0; at < items.size() && !failed;) {
      qsizetype end = at;
      qint64 weight = 0;
      QList<QUuid> wanted, written;
      while (end < items.size() && weight < kTurnBytes) {
        const ClipboardItem::Record& record = *items.at(end++).record;
        if (!context || !taken(record)) continue;
        written.append(record.id);
        if (HistoryDocument::needsStoredPieces(record) || record.isConcealed) {
          wanted.append(record.id);
          weight += storedWeight(record);
        }
      }
      QHash<QUuid, RowPieces> pieces =
          context ? storedPieces(wanted, *context) : QHash<QUuid, RowPieces>();
      const QHash<QUuid, HistoryDocument::RowFields> rows =
          written.isEmpty() ? QHash<QUuid, HistoryDocument::RowFields>()
                            : storedRowFields(*context, rowsOf(written));
      for (; at < end; ++at) {
        const HistoryDocument::Source& source = items.at(at);
        const ClipboardItem::Record& record = *source.record;
        if (taken(record)) {
          const auto found = rows.constFind(record.id);
          std::optional<HistoryDocument::RowFields> row =
              found == rows.cend() ? std::nullopt
                                   : std::optional<HistoryDocument::RowFields>(*found);
          std::optional<HistoryDocument::StoredPieces> stored;
          if (const auto piece = pieces.find(record.id); piece != pieces.end()) {
            if (HistoryDocument::needsStoredPieces(record)) stored = std::move(piece->pieces);
            if (record.isConcealed && row) row->extractedText = std::move(piece->extractedText);
            pieces.erase(piece);
          }
          if (result.itemsWritten) out.append(',');
          HistoryDocument::appendItem(out, HistoryDocument::makeItem(source, stored, row));
          ++result.itemsWritten;
          if (out.size() >= kWriteBytes) {
            failed = !writer.write(out);
            out.clear();
            if (failed) break;  // the commit says why
          }
        } else {
          ++result.concealedLeftOut;
        }
        if (options.progress && !options.progress(++done, total)) {
          result.cancelled = true;
          return result;  // the writer leaves nothing behind
        }
      }
    }
  }
  QList<Snippet> kept;
  for (const Snippet& snippet : snippets)
    if (options.includeConcealed || !snippet.isPrivate) kept.append(snippet);
  out.append(HistoryDocument::footer(kept, folders));
  writer.write(out);
  result.ok = writer.commit(&result.error);
  return result;
}

namespace {

// The history item a document item becomes, or its refusal named in `counts`.
std::optional<HistoryDocument::ImportedItem> converted(const HistoryDocument::Item& item,
                                                       qsizetype index, ImportCounts* counts) {
  QString refusal;
  std::optional<HistoryDocument::ImportedItem> made =
      HistoryDocument::makeClipboardItem(item, &refusal);
  if (!made && counts)
    counts->refused.append(QCoreApplication::translate("HistoryTransfer", "Item %1: %2")
                               .arg(QString::number(index + 1), refusal));
  return made;
}

// What one item weighs while it waits in a turn of writes.
qint64 weightOf(const ClipboardItem& item) {
  qint64 weight = 1024 + qint64(item.contentLength()) * 2;
  weight += std::max<qint64>(0, item.originalImageByteCount());
  if (const std::optional<QByteArray>& rtf = item.fields().rtfData()) weight += rtf->size();
  return weight;
}

}  // namespace

ItemSupply documentItems(const HistoryDocument::Document& document, ImportCounts* counts) {
  auto index = std::make_shared<qsizetype>(0);
  return [&document, counts, index](HistoryDocument::ImportedItem* next, QString*) {
    while (*index < document.items.size()) {
      const qsizetype at = (*index)++;
      if (std::optional<HistoryDocument::ImportedItem> made =
              converted(document.items.at(at), at, counts)) {
        *next = std::move(*made);
        return true;
      }
    }
    return false;
  };
}

ItemSupply streamedItems(HistoryDocument::StreamReader& reader, const QSet<qsizetype>& leftOut,
                         ImportCounts* counts) {
  auto index = std::make_shared<qsizetype>(0);
  return [&reader, leftOut, counts, index](HistoryDocument::ImportedItem* next, QString* error) {
    HistoryDocument::Item item;
    while (reader.next(&item)) {
      const qsizetype at = (*index)++;
      if (leftOut.contains(at)) continue;
      if (std::optional<HistoryDocument::ImportedItem> made = converted(item, at, counts)) {
        *next = std::move(*made);
        return true;
      }
    }
    if (error && !reader.error().isEmpty()) *error = reader.error();
    return false;
  };
}

bool storeItems(const ItemSupply& supply, HistoryStore& stack, ImportCounts* counts,
                QString* error) {
  HistoryDocument::ImportedItem first;
  QString readError;
  if (!supply(&first, &readError)) {
    if (readError.isEmpty()) return true;  // nothing to write
    if (error) *error = readError;
    return false;
  }
  if (const std::optional<StoreError> failed = stack.storeLoadError()) {
    if (error) *error = failed->description();
    return false;
  }
  if (!stack.isStoreLoaded()) {
    if (error)
      *error =
          QCoreApplication::translate("HistoryTransfer",
                                      "Clipboard database is still loading. Please try again in a "
                                      "moment.");
    return false;
  }
  // A turn of writes is saved once it holds this many items or about this many bytes.
  constexpr int kTurnItems = 500;
  constexpr qint64 kTurnBytes = 16LL * 1024 * 1024;
  std::unique_ptr<StoreConnection> context = stack.newBackgroundConnection(QStringLiteral("import"));
  QString saveError;
  bool saved = false;
  ImportCounts pending;
  context->runAndWait([&] {
    // One transaction: a failure, also of the reading half-way, leaves the store as it was.
    if (!context->beginTransaction(&saveError)) return;
    // The identifiers the store holds, read at once: most items of a file are new, and a look
    // for each one's row took seconds of an import of 100,000. A held one's row is read as it
    // comes.
    QString idsError;
    const QList<QUuid> heldIds = context->fetchClipboardItemIDs(StoreQuery(), &idsError);
    if (!idsError.isEmpty()) {
      saveError = idsError;
      context->endTransaction(false);
      return;
    }
    const QSet<QUuid> held(heldIds.cbegin(), heldIds.cend());
    QSet<QUuid> seen;
    int turnItems = 0;
    qint64 turnBytes = 0;
    bool failed = false;
    HistoryDocument::ImportedItem imported = std::move(first);
    for (bool more = true; more; more = supply(&imported, &readError)) {
      const ClipboardItem& item = *imported.item;
      if (seen.contains(item.id())) {
        ++pending.skipped;
        continue;
      }
      seen.insert(item.id());
      std::optional<StoredClipboardItem> existing =
          held.contains(item.id()) ? ClipboardItemRowMapping::fetchByID(item.id(), *context)
                                   : std::nullopt;
      if (existing && !existing->isLocallyDeleted && existing->date &&
          *existing->date > item.date()) {
        ++pending.keptNewer;
        continue;
      }
      StoredClipboardItem row = existing ? std::move(*existing) : StoredClipboardItem();
      ClipboardItemRowMapping::updateFromItem(row, item, true);
      row.isLocallyDeleted = false;
      if (imported.row.sourceAppIconData) row.sourceAppIconData = imported.row.sourceAppIconData;
      if (imported.row.extractedText) row.extractedText = imported.row.extractedText;
      if (imported.row.ocrProcessingStatus)
        row.ocrProcessingStatus = imported.row.ocrProcessingStatus;
      if (existing) {
        context->update(row);
        ++pending.updated;
      } else {
        context->insert(row);
        ++pending.inserted;
      }
      pending.written.append(item.id());
      turnBytes += weightOf(item);
      if (++turnItems >= kTurnItems || turnBytes >= kTurnBytes) {
        imported = {};
        if (!context->save(&saveError)) {
          failed = true;
          break;
        }
        turnItems = 0;
        turnBytes = 0;
      }
    }
    if (!failed && !readError.isEmpty()) {
      saveError = readError;
      failed = true;
    }
    saved = !failed && context->save(&saveError);
    if (!saved) context->rollback();
    if (!context->endTransaction(saved, saved ? &saveError : nullptr)) saved = false;
  });
  if (!saved) {
    if (error) *error = saveError;
    return false;
  }
  if (counts) {
    counts->inserted = pending.inserted;
    counts->updated = pending.updated;
    counts->skipped = pending.skipped;
    counts->keptNewer = pending.keptNewer;
    counts->written = std::move(pending.written);
  }
  return true;
}

std::shared_ptr<StoredHistoryItems> buildWrittenItems(const ImportCounts& counts,
                                                      HistoryStore& stack) {
  if (counts.written.isEmpty()) return nullptr;
  std::unique_ptr<StoreConnection> context = stack.newBackgroundConnection(QStringLiteral("import.items"));
  return ClipboardManager::buildStoredItems(counts.written, *context);
}

void finishImport(const HistoryDocument::Document& document,
                  const std::shared_ptr<StoredHistoryItems>& written, ClipboardManager* history,
                  SnippetLibrary* library, ImportCounts* counts) {
  ImportCounts local;
  ImportCounts& c = counts ? *counts : local;
  if (written && history) history->adoptStoredItems(written);
  if (!library || (!document.snippetFolders && !document.snippets)) return;
  const SnippetLibrary::Added added =
      library->addMissing(document.snippetFolders.value_or(QList<SnippetFolder>()),
                          document.snippets.value_or(QList<Snippet>()));
  c.addedFolders = added.folders;
  c.addedSnippets = added.snippets;
}

bool importHistory(const HistoryDocument::Document& document, HistoryStore& stack,
                   ClipboardManager* history, SnippetLibrary* library, ImportCounts* counts,
                   QString* error) {
  ImportCounts local;
  ImportCounts& c = counts ? *counts : local;
  c = {};
  if (!storeItems(documentItems(document, &c), stack, &c, error)) return false;
  finishImport(document, buildWrittenItems(c, stack), history, library, &c);
  return true;
}

QString importSummary(const ImportCounts& c, const QString& fileName) {
  using CountText::count;
  // Only what the file added is named: "1 clipboard item and 2 snippets", never "0 snippets".
  QStringList added;
  if (c.inserted >= 1)
    added << count(c.inserted, QCoreApplication::translate("HistoryTransfer", "clipboard item"),
                   QCoreApplication::translate("HistoryTransfer", "clipboard items"));
  if (c.addedSnippets >= 1)
    added << count(c.addedSnippets, QCoreApplication::translate("HistoryTransfer", "snippet"),
                   QCoreApplication::translate("HistoryTransfer", "snippets"));
  if (c.addedFolders >= 1)
    added << count(c.addedFolders, QCoreApplication::translate("HistoryTransfer", "folder"),
                   QCoreApplication::translate("HistoryTransfer", "folders"));
  QString text;
  if (added.size() == 1)
    text = QCoreApplication::translate("HistoryTransfer", "Imported %1").arg(added.first());
  else if (added.size() == 2)
    text = QCoreApplication::translate("HistoryTransfer", "Imported %1 and %2")
               .arg(added.first(), added.last());
  else if (added.size() == 3)
    text = QCoreApplication::translate("HistoryTransfer", "Imported %1, %2, and %3")
               .arg(added.at(0), added.at(1), added.at(2));
  if (c.updated >= 1) {
    const QString updated =
        count(c.updated, QCoreApplication::translate("HistoryTransfer", "clipboard item"),
              QCoreApplication::translate("HistoryTransfer", "clipboard items"));
    // After a list that has its own "and", the comma keeps the two clauses apart.
    text =
        text.isEmpty() ? QCoreApplication::translate("HistoryTransfer", "Updated %1").arg(updated)
        : added.size() >= 2 ? QCoreApplication::translate("HistoryTransfer", "%1, and updated %2")
                                  .arg(text, updated)
                            : QCoreApplication::translate("HistoryTransfer", "%1 and updated %2")
                                  .arg(text, updated);
  }
  if (text.isEmpty()) text = QCoreApplication::translate("HistoryTransfer", "Imported nothing new");
  if (c.skipped >= 1)
    text += QStringLiteral(" (%1)").arg(
        count(c.skipped, QCoreApplication::translate("HistoryTransfer", "duplicate ID skipped"),
              QCoreApplication::translate("HistoryTransfer", "duplicate IDs skipped")));
  if (c.keptNewer >= 1)
    text += QStringLiteral(" (%1)").arg(count(
        c.keptNewer,
        QCoreApplication::translate("HistoryTransfer", "newer item already here was kept"),
        QCoreApplication::translate("HistoryTransfer", "newer items already here were kept")));
  text = QCoreApplication::translate("HistoryTransfer", "%1 from %2").arg(text, fileName);
  if (!c.refused.isEmpty()) {
    // The first few reasons; a hostile file may hold thousands.
    constexpr qsizetype kShown = 10;
    text += QStringLiteral("\n\n") +
            count(c.refused.size(),
                  QCoreApplication::translate("HistoryTransfer", "item was not imported:"),
                  QCoreApplication::translate("HistoryTransfer", "items were not imported:"));
    for (qsizetype i = 0; i < std::min(kShown, c.refused.size()); ++i)
      text += QStringLiteral("\n• ") + c.refused.at(i);
    if (c.refused.size() > kShown)
      text += QStringLiteral("\n• ") + QCoreApplication::translate("HistoryTransfer", "and %1 more")
                                           .arg(QLocale().toString(c.refused.size() - kShown));
  }
  return text;
}

}  // namespace HistoryTransfer
