// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

#include "Items/ClipboardItem.h"

class ClipboardManager;
class StoreConnection;

using ClipboardItemList = QList<ClipboardItemPtr>;

// The one erase of history items, and the one place that knows every file an item's data lands
// in. Deleting, clearing, trimming, emptying the trash and the items another copy replaced all
// come here; so do the link preview a concealed item leaves and the link previews gone stale.
// Owned by the manager; works through the manager's interface (its save pipeline, its services,
// the search index).
class HistoryErase {
 public:
  explicit HistoryErase(ClipboardManager& manager) : m_manager(manager) {}

  // How an erase came about. A deletion (also a trim) takes the items' rows and the files made to
  // hand them to other programs; items replaced by another (a repeated copy, an append) leave
  // those files to the item that holds their content now; a clear also takes every link preview
  // that no remaining item names; the items of the trash have no rows left (those went with
  // their deletion), only what showing them in the trash may have made.
  enum class Kind { deletion, replaced, clear, trash };
  // The one way an item leaves: its row, the link preview only it named and that preview's
  // image, its record in the cloud (the mirror deletes it there; what stays there is the
  // record's name and the time), its thumbnail, the search index's folded copy of its text, the
  // files made to hand it to other programs (all of them with a clear), then the store's log
  // (and the cloud container's, by the container itself) is checkpointed and cut to nothing.
  // What became of an erase that was answered.
  enum class Result {
    // The rows are gone from the store file and no copy of them is left in its log.
    stored,
    // The store refused the deletion: every row is still there, and the erase is not tried
    // again. The caller puts the items back.
    kept,
    // The store is not open: the deletion waits for it (and is kept in the recovery file for the
    // next start when the program quits before). The items' unwritten states are dropped.
    waiting,
    // The rows are gone, but a trace of them is left: the log could not be cut (a reader held
    // it; it is cut a little later, at the latest at quit or at the next start) or a link
    // preview only they named could not be deleted.
    traces,
  };
  // `done`, when given, runs on the main thread once that is over, with what became of it.
  void eraseItems(const ClipboardItemList& items, Kind kind = Kind::deletion,
                  std::function<void(Result)> done = {});
  // The same for rows no item of the history stands for (rows a load had not handed over when it
  // was stopped): `select` picks their identifiers on the store's queue (null when it could not
  // read them; nothing is erased then), and they are erased there as eraseItems erases. Waits
  // for the store (the manager is going): `done` runs before this returns.
  using RowSelection = std::function<std::optional<QList<QUuid>>(StoreConnection&)>;
  void eraseStoredRowsNow(RowSelection select, Kind kind, const std::function<void(Result)>& done);

  // Deletes the stored preview of `url` once no item but the concealed `id` uses it.
  void removeLinkPreviewOfConcealedItem(const QString& url, const QUuid& id);

  // Link previews older than this are deleted by the clean-up.
  static constexpr qint64 kStaleLinkPreviewAgeSeconds = 7776000;
  // Deletes the link previews fetched more than 90 days ago on `context`'s queue; their images
  // are dropped on the main thread once the deletion is saved.
  void cleanupStaleLinkPreviews(StoreConnection& context);
  // The same on the store's background queue with a context of its own; returns at once.
  void cleanupStaleLinkPreviewsInBackground();

 private:
  // The stale link-preview clean-up on any thread (the context's).
  static void removeStaleLinkPreviews(StoreConnection& context, const QDateTime& now,
                                      const std::function<void(const QString&)>& removeImage);

  ClipboardManager& m_manager;
};
