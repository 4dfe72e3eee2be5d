// SPDX-License-Identifier: GPL-3.0-or-later
// The one erase of history items. Deleting, clearing, trimming, emptying the trash and the items
// another copy replaced all come here, and this is the one place that knows where an item's data
// lands: the store's row and the link preview of its link (ItemErasure), the recovery file of
// rows that could not be saved, the preview's image,
// the cloud's record (the mirror deletes it from the row's deletion), the thumbnail, the search
// index's folded text (its file), the files made to hand items to other programs, and the
// store's log. The link preview a concealed item leaves and the link previews gone stale are
// deleted here too.

#include "History/HistoryErase.h"

#include <QSet>

#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "Base/SqliteDatabase.h"
#include "Base/TemporaryFileArea.h"
#include "Diagnostics/DebugLog.h"
#include "Diagnostics/LogText.h"
#include "History/ClipboardManager.h"
#include "History/ClipboardManagerPipeline.h"
#include "History/HistorySavePipeline.h"
#include "History/HistorySearch.h"
#include "Items/AppNotifications.h"
#include "Items/ThumbnailCache.h"
#include "Store/StoreQuery.h"
#include "Store/HistoryStore.h"
#include "Store/ItemErasure.h"
#include "Store/StoreConnection.h"
#include "Store/StoredLinkPreview.h"
#include "Store/StoredValueCoding.h"

using LogType = DebugConfig::LogType;
namespace Log = DebugLog;

namespace {

// A wipe that a reader held off is tried again this many times, this far apart.
constexpr int kLogWipeAttempts = 5;
constexpr int kLogWipeRetryMs = 2000;

// The folders of files made to hand items to other programs (the support mail's attachments are
// no item's).
constexpr TemporaryFileArea::Purpose kHandOverPurposes[] = {
    TemporaryFileArea::Purpose::pasteboardCopy, TemporaryFileArea::Purpose::dragDrop,
    TemporaryFileArea::Purpose::popupPaste,     TemporaryFileArea::Purpose::contextMenu,
    TemporaryFileArea::Purpose::sharedDrag,     TemporaryFileArea::Purpose::cleanShotAnnotate,
    TemporaryFileArea::Purpose::preview,        TemporaryFileArea::Purpose::copyPreviewText,
};

// The bytes of the item that a file handed to another program may hold as they are: its text,
// its picture's bytes and a copied file's bytes. Only those of a size such a file has are taken
// (a picture kept in the store is read from it for that).
QList<QByteArray> handedOverBytes(const ClipboardItem& item) {
  QList<QByteArray> bytes;
  if (item.hasText())
    if (const std::optional<QString>& text = item.content()) {
      QByteArray utf8 = text->toUtf8();
      if (TemporaryFileArea::holdsWrittenFileOfSize(utf8.size())) bytes.append(std::move(utf8));
    }
  if (item.hasOriginalImageData() &&
      TemporaryFileArea::holdsWrittenFileOfSize(item.originalImageByteCount()))
    if (const std::optional<QByteArray>& image = item.originalImageData()) bytes.append(*image);
  if (const std::optional<QByteArray>& file = item.fileData())
    if (TemporaryFileArea::holdsWrittenFileOfSize(file->size())) bytes.append(*file);
  return bytes;
}

void removeImages(ClipboardManager::Services& services, const ItemErasure::Outcome& outcome) {
  if (services.removeLinkPreviewImage)
    for (const QString& link : outcome.erasedLinks) services.removeLinkPreviewImage(link);
  if (outcome.keptLinks && services.keepOnlyLinkPreviewImages)
    services.keepOnlyLinkPreviewImages(*outcome.keptLinks);
}

}  // namespace

void HistoryErase::eraseItems(const ClipboardItemList& items, Kind kind,
                              std::function<void(Result)> done) {
  QSet<const ClipboardItem*> gone;
  QList<QUuid> ids;
  std::vector<SavePipeline::PendingDeletion> deletions;
  for (const ClipboardItemPtr& item : items) {
    if (!item) continue;
    gone.insert(item.get());
    ids.append(item->id());
    ThumbnailCache::shared().removeThumbnail(item->id());
    // A trashed item's row went with its deletion: no other machine is told again.
    deletions.push_back({item->id(), 0, kind != Kind::trash,
                         item->linkPreviewCanonicalURL().value_or(QString()), false,
                         bool(done)});
  }
  if (kind == Kind::clear) {
    for (TemporaryFileArea::Purpose purpose : kHandOverPurposes)
      TemporaryFileArea::removeFiles(purpose);
  } else if (kind != Kind::replaced) {
    // The copies of these items handed to other programs (a drag, a paste as a file): those made
    // of them, converted or not, and any file of the same bytes.
    TemporaryFileArea::removeFilesOf(ids);
    QList<QByteArray> handedOver;
    for (const ClipboardItemPtr& item : items)
      if (item) handedOver += handedOverBytes(*item);
    if (!handedOver.isEmpty()) TemporaryFileArea::removeFilesHolding(handedOver);
  }
  if (kind == Kind::clear) {
    // The previews that no remaining item names go too, also when no item was left to clear.
    deletions.push_back({QUuid(), 0, false, QString(), true, bool(done)});
  }
  m_manager.search().forgetTexts(gone);
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("🗑️ [ERASE] Erasing ") + QString::number(ids.size()) +
           QStringLiteral(" items");
  });
  std::shared_ptr<SavePipeline> pipeline = m_manager.saves().pipeline();
  if (deletions.empty()) {
    if (done) done(Result::stored);
    return;
  }
  if (!pipeline || !pipeline->queue) {
    if (done) done(Result::kept);
    return;
  }
  if (!items.isEmpty()) pipeline->revoke(items);
  auto erased = std::make_shared<ItemErasure::Outcome>();
  // What became of it (the wipe follows the deletion in the same step on the queue).
  auto result = std::make_shared<Result>(Result::kept);
  auto block = [pipeline, ids, deletions = std::move(deletions), erased, result]() mutable {
    pipeline->dropPendingSaves(ids);
    pipeline->forgetSaved(ids);
    if (!pipeline->storeReady.load()) {
      // Nobody waits for it then: it is tried as any deletion that waited for the store.
      for (auto& deletion : deletions) {
        deletion.answered = false;
        pipeline->pendingDeletions.push_back(deletion);
      }
      *result = Result::waiting;
      return;
    }
    *erased = pipeline->deleteRows(std::move(deletions));
    *result = erased->ok && pipeline->logWiped ? Result::stored
              : erased->rowsKept               ? Result::kept
                                               : Result::traces;
  };
  if (m_manager.isTerminating()) {
    Log::debug(LogType::clipboard, [] {
      return QStringLiteral(
          "🔒 [ClipboardManager] Using synchronous store deletion during termination");
    });
    pipeline->queue->sync(block);
    // The main thread is no longer turning: the images go now.
    removeImages(m_manager.services(), *erased);
    if (done) done(*result);
  } else if (done) {
    pipeline->queue->async([block = std::move(block), result, done = std::move(done)]() mutable {
      block();
      Dispatch::mainAsync([done = std::move(done), result] { done(*result); });
    });
  } else {
    pipeline->queue->async(std::move(block));
  }
}

void HistoryErase::eraseStoredRowsNow(RowSelection select, Kind kind,
                                      const std::function<void(Result)>& done) {
  std::shared_ptr<SavePipeline> pipeline = m_manager.saves().pipeline();
  if (!pipeline || !pipeline->queue) {
    if (done) done(Result::kept);
    return;
  }
  if (kind == Kind::clear)
    for (TemporaryFileArea::Purpose purpose : kHandOverPurposes)
      TemporaryFileArea::removeFiles(purpose);
  ItemErasure::Outcome erased;
  Result result = Result::kept;
  pipeline->queue->sync([&] {
    // A closed store has nothing to pick from: the rows stay where they are.
    if (!pipeline->storeReady.load()) return;
    std::optional<QList<QUuid>> ids;
    {
      std::unique_ptr<StoreConnection> context =
          pipeline->stack.newBackgroundConnection(QStringLiteral("ClipboardManager.deleteUnread"));
      context->runAndWait([&] { ids = select(*context); });
    }
    if (!ids) return;
    std::vector<SavePipeline::PendingDeletion> deletions;
    deletions.reserve(size_t(ids->size()) + 1);
    for (const QUuid& id : std::as_const(*ids)) deletions.push_back({id, 0, true, QString(), false, true});
    if (kind == Kind::clear) deletions.push_back({QUuid(), 0, false, QString(), true, true});
    if (deletions.empty()) {
      result = Result::stored;
      return;
    }
    pipeline->dropPendingSaves(*ids);
    pipeline->forgetSaved(*ids);
    erased = pipeline->deleteRows(std::move(deletions));
    result = erased.ok && pipeline->logWiped ? Result::stored
             : erased.rowsKept                ? Result::kept
                                              : Result::traces;
  });
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("🗑️ [ERASE] Erased ") + QString::number(erased.deleted.size()) +
           QStringLiteral(" rows the history had not read");
  });
  for (const QUuid& id : std::as_const(erased.deleted)) ThumbnailCache::shared().removeThumbnail(id);
  // (Otherwise the queue has handed the images to the main thread.)
  if (m_manager.isTerminating()) removeImages(m_manager.services(), erased);
  if (done) done(result);
}

void HistoryErase::removeLinkPreviewOfConcealedItem(const QString& url, const QUuid& id) {
  HistoryStore& stack = m_manager.saves().stack();
  const std::function<void(const QString&)> removeImage =
      m_manager.services().removeLinkPreviewImage;
  // Deleting the row is what takes the preview's record out of the cloud as well.
  stack.runBackgroundTask([url, id, removeImage](StoreConnection& context) {
    QString error;
    const QStringList erased =
        ItemErasure::eraseUnusedPreviews({url}, false, {}, context, &error, id);
    if (!error.isEmpty())
      Log::warning(LogType::store,
                   QStringLiteral("❌ [Link Preview] Could not remove the preview of a concealed "
                                  "item: ") +
                       LogText::redacted(error));
    if (erased.isEmpty()) return;
    if (SqliteDatabase* db = context.database()) ItemErasure::wipeLog(*db);
    if (removeImage) Dispatch::mainAsync([removeImage, url] { removeImage(url); });
  });
}

// ---- stale link previews --------------------------------------------------------------------------

void HistoryErase::cleanupStaleLinkPreviewsInBackground() {
  HistoryStore& stack = m_manager.saves().stack();
  const std::function<void(const QString&)> removeImage =
      m_manager.services().removeLinkPreviewImage;
  const QDateTime now = Clock::shared().now();
  stack.runBackgroundTask([removeImage, now](StoreConnection& context) {
    removeStaleLinkPreviews(context, now, removeImage);
  });
}

void HistoryErase::cleanupStaleLinkPreviews(StoreConnection& context) {
  removeStaleLinkPreviews(context, Clock::shared().now(),
                          m_manager.services().removeLinkPreviewImage);
}

void HistoryErase::removeStaleLinkPreviews(StoreConnection& context, const QDateTime& now,
                                           const std::function<void(const QString&)>& removeImage) {
  const QDateTime cutoff = now.addSecs(-kStaleLinkPreviewAgeSeconds).toUTC();
  const auto fail = [](const QString& error) {
    const QString line =
        QStringLiteral("❌ [Link Preview] Cleanup failed: ") + LogText::redacted(error);
    Log::warning(LogType::store, line);
    Log::debug(LogType::clipboard, [&] { return line; });
  };
  QString error;
  std::vector<StoredLinkPreview> rows = context.fetch<StoredLinkPreview>(
      StoreQuery::where(QStringLiteral("fetchedAt < ?"), {StoredValueCoding::fromDate(cutoff)}),
      &error);
  if (!error.isEmpty()) return fail(error);
  if (rows.empty()) return;
  QStringList images;
  for (const StoredLinkPreview& row : rows) {
    if (row.canonicalURL) images.append(*row.canonicalURL);
    context.remove(row);
  }
  if (!context.save(&error)) {
    context.rollback();
    return fail(error);
  }
  if (removeImage && !images.isEmpty())
    Dispatch::mainAsync([removeImage, images] {
      for (const QString& url : images) removeImage(url);
    });
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("🗑️ [Link Preview] Cleaned up ") + QString::number(rows.size()) +
           QStringLiteral(" stale previews");
  });
}

// ---- the store's part, on the save queue ----------------------------------------------------------

ItemErasure::Outcome SavePipeline::deleteRows(
    std::vector<PendingDeletion> deletions) {
  const bool isTerminating = terminating->load();
  ItemErasure::Outcome outcome;
  std::unique_ptr<StoreConnection> context =
      stack.newBackgroundConnection(QStringLiteral("ClipboardManager.delete"));
  context->runAndWait([&] {
    QList<QUuid> ids;
    QStringList links;
    bool sweep = false;
    ids.reserve(qsizetype(deletions.size()));
    for (const PendingDeletion& deletion : deletions) {
      if (!deletion.id.isNull()) ids.append(deletion.id);
      if (!deletion.link.isEmpty()) links.append(deletion.link);
      sweep = sweep || deletion.sweepPreviews;
    }
    // A preview that an item still to be written names stays: its row is on the way.
    QSet<QString> inUse;
    for (const PendingSave& pending : std::as_const(pendingSaveItemsById))
      if (pending.record && pending.record->linkPreviewCanonicalURL())
        inUse.insert(*pending.record->linkPreviewCanonicalURL());
    outcome = ItemErasure::eraseRows(ids, links, sweep, inUse, *context);
    // An item whose saves were given up waits in the recovery file for the next launch: it
    // must not come back from there.
    stack.forgetInRecoveryFile(ids);
  });
  context.reset();
  for (const QUuid& id : std::as_const(outcome.deleted))
    Log::debug(LogType::clipboard, [&] {
      return QStringLiteral("🗑️ [ClipboardManager] Immediately deleted item: ") +
             Log::idText(id);
    });
  if (!outcome.ok) {
    Log::debug(LogType::clipboard, [&] {
      return QStringLiteral("❌ [ClipboardManager] Failed to erase items: ") + outcome.error;
    });
    // Tried again at the next flush, so that the rows cannot come back with a later reload (a
    // deletion whose row went already finds none the next time, and erases its preview then).
    // One whose caller puts its item back when the row stays is not.
    bool retry = false;
    for (PendingDeletion deletion : deletions) {
      if (deletion.answered && outcome.rowsKept) continue;
      if (++deletion.failures >= HistorySavePipeline::kMaxSaveAttempts) continue;
      pendingDeletions.push_back(deletion);
      retry = true;
    }
    if (retry && !isTerminating) requestFlush();
  }
  // The log is cut at once after every erase: until then it holds the erased rows' pages.
  logWiped = wipeLog();
  if (!isTerminating && (!outcome.erasedLinks.isEmpty() || outcome.keptLinks))
    toMain([outcome](ClipboardManager& manager) { removeImages(manager.services(), outcome); });
  if (outcome.deleted.isEmpty()) return outcome;
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("🗑️ [ClipboardManager] Immediately deleted ") +
           QString::number(outcome.deleted.size()) + QStringLiteral(" items");
  });
  if (isTerminating) {
    Log::debug(LogType::clipboard, [] {
      return QStringLiteral(
          "🛑 [ClipboardManager] Skipping async cloud database sync during termination");
    });
    return outcome;
  }
  QVariantList announced;
  QSet<QUuid> done(outcome.deleted.cbegin(), outcome.deleted.cend());
  for (const PendingDeletion& deletion : deletions)
    if (deletion.announce && done.remove(deletion.id))
      announced.append(QVariant::fromValue(deletion.id));
  if (announced.isEmpty()) return outcome;
  toMain([announced](ClipboardManager&) {
    NotificationCenter::defaultCenter().post(AppNotifications::cloudItemsDeleted(), nullptr,
                                             {{QStringLiteral("deletedIds"), announced}});
    Log::debug(LogType::clipboard, [] {
      return QStringLiteral(
          "🗑️ [ClipboardManager] Posted deletion notification after local save");
    });
  });
  return outcome;
}

bool SavePipeline::wipeLog() {
  // The deleted rows' pages were overwritten with zeros (secure_delete); the log still holds
  // the earlier copies of those pages until it is checkpointed and cut to nothing.
  std::unique_ptr<StoreConnection> context =
      stack.newBackgroundConnection(QStringLiteral("ClipboardManager.wipeLog"));
  bool wiped = true;
  QString error;
  context->runAndWait([&] {
    if (SqliteDatabase* db = context->database()) wiped = ItemErasure::wipeLog(*db, &error);
  });
  if (wiped) {
    logWipeFailures = 0;
    return true;
  }
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("⚠️ [ClipboardManager] The log was not cut after an erase: ") + error;
  });
  // A reader held it off: again a little later, a few times.
  if (++logWipeFailures < kLogWipeAttempts && !terminating->load()) {
    std::weak_ptr<SavePipeline> weak = self;
    queue->asyncAfter(kLogWipeRetryMs, [weak] {
      if (std::shared_ptr<SavePipeline> pipeline = weak.lock())
        if (pipeline->storeReady.load()) pipeline->wipeLog();
    });
  } else {
    logWipeFailures = 0;
  }
  return false;
}
