// SPDX-License-Identifier: GPL-3.0-or-later
#include "Export/HistoryTransfer.h"

#include "Actions/SnippetLibrary.h"
#include "Export/PrivateFileWriter.h"
#include "History/ClipboardManager.h"
#include "Store/StoredValueCoding.h"
#include "Store/ClipboardItemRowMapping.h"
#include "Store/HistoryStore.h"
#include "Store/StoreContext.h"

#include <algorithm>
#include <QDateTime>
#include <QSet>

namespace HistoryTransfer {

QHash<QUuid, HistoryDocument::RowFields> storedRowFields(StoreContext& context) {
  QHash<QUuid, HistoryDocument::RowFields> fields;
  context.performAndWait([&] {
    const std::vector<QVariantMap> rows = context.fetchAttributes(
        QString::fromLatin1(StoredClipboardItem::entityName),
        {QStringLiteral("id"), QStringLiteral("sourceAppIconData"),
         QStringLiteral("extractedText"), QStringLiteral("ocrProcessingStatus")});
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

// The text, rich text and image bytes of the row of `id`, or nothing (no row, or one that
// cannot be decrypted).
std::optional<HistoryDocument::StoredPieces> storedPieces(const QUuid& id, StoreContext& context) {
  std::optional<HistoryDocument::StoredPieces> pieces;
  context.performAndWait([&] {
    std::optional<StoredClipboardItem> row = context.clipboardItem(id);
    if (!row || row->payloadUnreadable) return;
    pieces = HistoryDocument::StoredPieces{std::move(row->content), std::move(row->rtfData),
                                           std::move(row->imageData)};
  });
  return pieces;
}

}  // namespace

ExportResult exportHistory(const QString& path, const QList<HistoryDocument::Source>& items,
                           StoreContext* context, const QList<Snippet>& snippets,
                           const QList<SnippetFolder>& folders, const ExportOptions& options) {
  ExportResult result;
  PrivateFileWriter writer;
  if (!writer.open(path, &result.error)) return result;
  const QHash<QUuid, HistoryDocument::RowFields> rows =
      context ? storedRowFields(*context) : QHash<QUuid, HistoryDocument::RowFields>();
  writer.write(HistoryDocument::header(QDateTime::currentDateTimeUtc()));
  const qsizetype total = items.size();
  qsizetype done = 0;
  for (const HistoryDocument::Source& source : items) {
    ++done;
    const ClipboardItem::Record& record = *source.record;
    if (options.includeConcealed || !record.isConcealed) {
      const auto found = rows.constFind(record.id);
      const std::optional<HistoryDocument::RowFields> row =
          found == rows.cend() ? std::nullopt
                               : std::optional<HistoryDocument::RowFields>(*found);
      const std::optional<HistoryDocument::StoredPieces> stored =
          context && HistoryDocument::needsStoredPieces(record)
              ? storedPieces(record.id, *context)
              : std::nullopt;
      if (result.itemsWritten) writer.write(",", 1);
      if (!writer.write(HistoryDocument::encodeItem(HistoryDocument::makeItem(source, stored, row))))
        break;
      ++result.itemsWritten;
    } else {
      ++result.concealedLeftOut;
    }
    if (options.progress && !options.progress(done, total)) {
      result.cancelled = true;
      return result;  // the writer leaves nothing behind
    }
  }
  QList<Snippet> kept;
  for (const Snippet& snippet : snippets)
    if (options.includeConcealed || !snippet.isPrivate) kept.append(snippet);
  writer.write(HistoryDocument::footer(kept, folders));
  result.ok = writer.commit(&result.error);
  return result;
}

QList<HistoryDocument::ImportedItem> convertItems(const HistoryDocument::Document& document,
                                                  ImportCounts* counts) {
  QList<HistoryDocument::ImportedItem> converted;
  converted.reserve(document.items.size());
  for (qsizetype i = 0; i < document.items.size(); ++i) {
    QString refusal;
    if (std::optional<HistoryDocument::ImportedItem> made =
            HistoryDocument::makeClipboardItem(document.items.at(i), &refusal))
      converted.append(std::move(*made));
    else if (counts)
      counts->refused.append(QStringLiteral("Item %1: %2").arg(i + 1).arg(refusal));
  }
  return converted;
}

bool storeItems(const QList<HistoryDocument::ImportedItem>& converted, HistoryStore& stack,
                ImportCounts* counts, QString* error) {
  if (converted.isEmpty()) return true;
  if (const std::optional<StoreError> failed = stack.storeLoadError()) {
    if (error) *error = failed->description();
    return false;
  }
  if (!stack.isStoreLoaded()) {
    if (error)
      *error = QStringLiteral("Clipboard database is still loading. Please try again in a "
                              "moment.");
    return false;
  }
  std::unique_ptr<StoreContext> context = stack.newBackgroundContext(QStringLiteral("import"));
  QString saveError;
  bool saved = false;
  ImportCounts pending;
  pending.written.reserve(converted.size());
  context->performAndWait([&] {
    QSet<QUuid> seen;
    for (const HistoryDocument::ImportedItem& imported : converted) {
      const ClipboardItem& item = *imported.item;
      if (seen.contains(item.id())) {
        ++pending.skipped;
        continue;
      }
      seen.insert(item.id());
      std::optional<StoredClipboardItem> existing =
          ClipboardItemRowMapping::fetchByID(item.id(), *context);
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
    }
    // One save, one transaction: a failure leaves the store as it was.
    saved = !context->hasChanges() || context->save(&saveError);
    if (!saved) context->rollback();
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
  std::unique_ptr<StoreContext> context = stack.newBackgroundContext(QStringLiteral("import.items"));
  return ClipboardManager::buildStoredItems(counts.written, *context);
}

void finishImport(const HistoryDocument::Document& document,
                  const std::shared_ptr<StoredHistoryItems>& written, ClipboardManager* history,
                  SnippetLibrary* library, ImportCounts* counts) {
  ImportCounts local;
  ImportCounts& c = counts ? *counts : local;
  if (written && history) history->adoptStoredItems(written);
  if (!library) return;
  if (document.snippetFolders) {
    QSet<QUuid> known;
    for (const SnippetFolder& folder : library->folders()) known.insert(folder.id);
    for (const SnippetFolder& folder : *document.snippetFolders) {
      if (known.contains(folder.id)) continue;
      known.insert(folder.id);
      if (library->createFolder(folder).ok) ++c.addedFolders;
    }
  }
  if (document.snippets) {
    QSet<QUuid> known;
    for (const Snippet& snippet : library->snippets()) known.insert(snippet.id);
    for (const Snippet& snippet : *document.snippets) {
      if (known.contains(snippet.id)) continue;
      known.insert(snippet.id);
      if (library->createSnippet(snippet).ok) ++c.addedSnippets;
    }
  }
}

bool importHistory(const HistoryDocument::Document& document, HistoryStore& stack,
                   ClipboardManager* history, SnippetLibrary* library, ImportCounts* counts,
                   QString* error) {
  ImportCounts local;
  ImportCounts& c = counts ? *counts : local;
  c = {};
  if (!storeItems(convertItems(document, &c), stack, &c, error)) return false;
  finishImport(document, buildWrittenItems(c, stack), history, library, &c);
  return true;
}

QString importSummary(const ImportCounts& c, const QString& fileName) {
  QString text = QStringLiteral("Imported %1 clipboard items").arg(c.inserted);
  if (c.updated >= 1) text += QStringLiteral(" and updated %1").arg(c.updated);
  if (c.skipped >= 1) text += QStringLiteral(" (%1 duplicate IDs skipped)").arg(c.skipped);
  if (c.keptNewer >= 1)
    text += QStringLiteral(" (%1 newer items already here were kept)").arg(c.keptNewer);
  if (c.addedSnippets > 0 || c.addedFolders >= 1) {
    text += QStringLiteral(", %1 snippets").arg(c.addedSnippets);
    if (c.addedFolders >= 1) text += QStringLiteral(", and %1 folders").arg(c.addedFolders);
  }
  text += QStringLiteral(" from ") + fileName;
  if (!c.refused.isEmpty()) {
    // The first few reasons; a hostile file may hold thousands.
    constexpr qsizetype kShown = 10;
    text += QStringLiteral("\n\n%1 items were not imported:").arg(c.refused.size());
    for (qsizetype i = 0; i < std::min(kShown, c.refused.size()); ++i)
      text += QStringLiteral("\n• ") + c.refused.at(i);
    if (c.refused.size() > kShown)
      text += QStringLiteral("\n• and %1 more").arg(c.refused.size() - kShown);
  }
  return text;
}

}  // namespace HistoryTransfer
