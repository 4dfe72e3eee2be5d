// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

#include "Export/HistoryDocument.h"
#include "Store/StoreQuery.h"

class ClipboardManager;
class HistoryStore;
struct StoredHistoryItems;
class SnippetLibrary;
class StoreConnection;

// Writing the history and the snippet library into a history export file, and merging such a
// file back into the store, the history list and the library. Main thread.
namespace HistoryTransfer {

// ---- export ----
struct ExportOptions {
  // Concealed items and private snippets are written only when the user asked for them.
  bool includeConcealed = false;
  // Called after every item with the number written so far and the total, on the thread that
  // exports; false stops the export (nothing is left behind).
  std::function<bool(qsizetype done, qsizetype total)> progress;
};
struct ExportResult {
  bool ok = false;
  bool cancelled = false;
  QString error;
  qsizetype itemsWritten = 0;
  qsizetype concealedLeftOut = 0;
};
// The icon, recognised text and recognition state of the stored history rows `request` selects
// (every row by default), by id.
QHash<QUuid, HistoryDocument::RowFields> storedRowFields(StoreConnection& context,
                                                         const StoreQuery& request = {});
// What the export reads of the history's items (main thread): a copy of each one's record.
QList<HistoryDocument::Source> exportSources(const QList<ClipboardItemPtr>& items);
// Streams the document of `items` into `path` (atomically, mode 0600): one item at a time, never
// the whole document in memory. The items are read on the main thread a few hundred at a time
// (exportSources) as the export reaches them, so that a copy of every record is never held at
// once: off the main thread the export waits for it at each turn. The row fields and what items
// keep in the store are read through `context` (none: they are left out). Any thread.
ExportResult exportHistory(const QString& path, const QList<ClipboardItemPtr>& items,
                           StoreConnection* context, const QList<Snippet>& snippets,
                           const QList<SnippetFolder>& folders, const ExportOptions& options);

// ---- import ----
// The largest history file an import reads: a larger one is refused before any byte is read.
inline constexpr qint64 kLargestImportBytes = 512LL * 1024 * 1024;
struct ImportCounts {
  int inserted = 0;
  int updated = 0;
  int skipped = 0;       // identifiers repeated in the file
  int keptNewer = 0;     // stored items newer than the file's, left as they were
  int addedFolders = 0;
  int addedSnippets = 0;
  QStringList refused;   // "Item 3: its file /proc/self/environ is a file of a pseudo file system"
  QList<QUuid> written;  // the identifiers of the rows inserted or updated
};
// The import in its steps, for a caller that runs all but the last off the main thread: the
// items to store handed out one at a time as the history items they become (the refused ones
// named in `counts`); those written into the store in one transaction (any thread; a failure
// writes nothing, and nothing is done when there is nothing to write); the written rows built
// into history items (any thread); then, on the main thread, those taken into the history and
// the library's new folders and snippets added.
// A supply puts the next item into `next` and returns true, or returns false after the last one
// (with `error` set when the items could not be read to their end).
using ItemSupply = std::function<bool(HistoryDocument::ImportedItem* next, QString* error)>;
ItemSupply documentItems(const HistoryDocument::Document& document, ImportCounts* counts);
// The items of a document as `reader` reaches them, except those at the indexes in `leftOut`.
ItemSupply streamedItems(HistoryDocument::StreamReader& reader, const QSet<qsizetype>& leftOut,
                         ImportCounts* counts);
// The items are written in turns (never all held at once) inside one transaction.
bool storeItems(const ItemSupply& supply, HistoryStore& stack, ImportCounts* counts,
                QString* error);
std::shared_ptr<StoredHistoryItems> buildWrittenItems(const ImportCounts& counts,
                                                      HistoryStore& stack);
void finishImport(const HistoryDocument::Document& document,
                  const std::shared_ptr<StoredHistoryItems>& written, ClipboardManager* history,
                  SnippetLibrary* library, ImportCounts* counts);
// All three at once.
// Merges the document's items into the store in one transaction (a failure writes nothing),
// takes them into the history and adds the folders and snippets the library does not have yet. An item
// whose identifier is stored replaces the stored one, unless the stored one is newer (a later
// copy date): that one stays and is counted in `keptNewer`. False with the reason in `error`.
bool importHistory(const HistoryDocument::Document& document, HistoryStore& stack,
                   ClipboardManager* history, SnippetLibrary* library, ImportCounts* counts,
                   QString* error);
// "Imported 3 clipboard items and 1 folder, and updated 1 clipboard item (2 duplicate IDs
// skipped) from file.json": only the counts above zero, with the newer stored items named when
// there were any.
QString importSummary(const ImportCounts& counts, const QString& fileName);

}  // namespace HistoryTransfer
