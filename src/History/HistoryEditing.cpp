// SPDX-License-Identifier: GPL-3.0-or-later
// Changes of the history on the user's request: deletion with undo and trash, reordering by hand,
// editing an item's text, splitting an item and merging items.

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "Diagnostics/DebugLog.h"
#include "Diagnostics/LogText.h"
#include "History/HistoryChangeNotifier.h"
#include "History/HistoryEditing.h"
#include "History/HistoryErase.h"
#include "History/HistoryItemList.h"
#include "History/HistorySaveQueue.h"
#include "Platform/SoundPlayer.h"
#include "Text/RtfWriter.h"
#include "Platform/PasteboardOutlet.h"

using DebugLog::boolText;
using DebugLog::idText;
using LogType = DebugConfig::LogType;
namespace Log = DebugLog;

namespace {

// Carries out the user's changes to the history by copying the list held by m_history, altering
// the copy and publishing it again with setClipboardItems. Rows in the store follow through
// m_saves, and the traces of removed items go through m_erase; replaceText alone waits for the
// store before it shows its change. Deletions pass through m_undoStack first, so the same records
// serve undo, restoring a single item and permanent removal. Order among items is also kept in
// their dates, which is why moving and splitting assign new ones. The functions in m_neighbours
// are optional and are called only when set.
constexpr int kDeletionFlagResetMs = 1000;
// Puts the date of an item moved to the top ahead of the current time, so that it is still newer
// than an item dated now.
constexpr qint64 kTopOffsetMs = 1000;
constexpr qint64 kBottomOffsetMs = -60000;
// Neighbours closer than this leave too little room for a date between them; the whole section is
// then given new dates.
constexpr qint64 kMinimumGapMs = 1000;
// Ten seconds between neighbours leaves room for several later moves: halving 10000 ms gives 5000,
// 2500, 1250 and 625, and only that last gap is under kMinimumGapMs.
constexpr qint64 kSpacingMs = 10000;
constexpr int kSplitLinkPreviewDelayMs = 500;
constexpr int kRtfPointSize = 13;

// The line is already built by the caller; the lambda only hands it over in the form Log::debug
// takes.
void logClipboard(const QString& line) {
  Log::debug(LogType::clipboard, [&] { return line; });
}

// What a log line may say about an item: its summary, or for a concealed item only its kind,
// length and identifier.
QString loggableSummary(const ClipboardItem& item) {
  // Only an item that is not concealed may put its own words in a log. Callers should log items
  // through this function rather than through summaryText directly.
  if (!item.isConcealed()) return item.summaryText();
  const QString kind = item.hasText()   ? QStringLiteral("text")
                       : item.isImage() ? QStringLiteral("image")
                                        : QStringLiteral("item");
  // An item without text, such as a plain image, counts as 0 characters here.
  const qsizetype length = item.content() ? item.content()->size() : 0;
  return QStringLiteral("<concealed %1, %2 characters, id %3>")
      .arg(kind)
      .arg(length)
      .arg(Log::shortId(item.id()));
}

// The start of a text for a log line; a concealed text is described, never shown.
QString loggableText(const QString& text, bool concealed, const QUuid& id) {
  // The caller passes the concealment because the text may not belong to an item yet, as with the
  // new text of an edit.
  if (concealed) {
    return QStringLiteral("<concealed text, %1 characters, id %2>")
        .arg(text.size())
        .arg(Log::shortId(id));
  }
  return LogText::summary(text);
}

// Identifiers only, so the result can be logged even when the list holds concealed items. An empty
// list gives "[]".
QString printedIds(const ClipboardItemList& items) {
  QStringList texts;
  for (const ClipboardItemPtr& item : items) texts.append(idText(item->id()));
  return QLatin1Char('[') + texts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// Position `index` clamped to the end of a list of `count` elements.
int insertionPosition(int index, qsizetype count) {
  // A negative index becomes 0 and one past the end becomes an append: with 5 elements, 7 gives 5
  // and -2 gives 0. Recorded positions need this because the list may have become shorter since
  // the deletion.
  return index > count ? int(count) : std::max(0, index);
}

}  // namespace

// ---- deletion, undo and trash
// --------------------------------------------------------------------

void HistoryEditing::deleteItem(const QUuid& id) {
  // An unknown identifier ends the call before anything is recorded, so neither the undo stack nor
  // the deletion flag changes.
  const int index = m_history.indexOfItem(id);
  if (index < 0) return;
  // A copy of the pointer, not a reference into the list: the list is replaced below while the
  // item is still needed for erasing.
  const ClipboardItemPtr item = m_history.clipboardItems().at(index);
  const bool wasPinned = item->isPinned();
  // Must come before eraseItems, because recording the item also brings its text into memory while
  // the store can still supply it.
  pushUndoRecord({DeletedItemRecord{item, index, wasPinned}});
  m_isDeletingItems = true;
  ClipboardItemList items = m_history.clipboardItems();
  items.removeAt(index);
  m_history.setClipboardItems(items);
  if (m_neighbours.removeFromBoards) m_neighbours.removeFromBoards({id});
  m_erase.eraseItems({item});
  m_saves.savePinnedItems();
  if (!wasPinned) m_saves.saveUnpinnedItems();
  armDeletionFlagReset();
}

// Deletes several items as one undo step. Identifiers that are not in the history are skipped when
// recording, and the rest go in a single publication of the list.
void HistoryEditing::deleteItems(const QList<QUuid>& ids) {
  QList<DeletedItemRecord> batch;
  QSet<QUuid> recorded;
  for (const QUuid& id : ids) {
    // An identifier given twice is recorded once, so that undo restores the item once.
    if (recorded.contains(id)) continue;
    // Every index is taken before anything is removed, so it is a position in the full list: items
    // at 2 and 5 are recorded as 2 and 5, not as 2 and 4.
    const int index = m_history.indexOfItem(id);
    if (index < 0) continue;
    recorded.insert(id);
    const ClipboardItemPtr& item = m_history.clipboardItems().at(index);
    batch.append(DeletedItemRecord{item, index, item->isPinned()});
  }
  if (!batch.isEmpty()) pushUndoRecord(batch);
  m_isDeletingItems = true;

  // The set makes the membership test below cheap for each element, so a large selection does not
  // search the identifier list again for every item.
  const QSet<QUuid> idSet(ids.cbegin(), ids.cend());
  ClipboardItemList removed;
  ClipboardItemList kept;
  kept.reserve(m_history.clipboardItems().size());
  for (const ClipboardItemPtr& item : std::as_const(m_history.clipboardItems()))
    (idSet.contains(item->id()) ? removed : kept).append(item);
  // When no identifier matched, the list is not published, so nobody is told of a change that did
  // not happen.
  if (!removed.isEmpty()) m_history.setClipboardItems(kept);
  // The boards receive all the given identifiers, including those without an item in the history.
  if (m_neighbours.removeFromBoards) m_neighbours.removeFromBoards(idSet);
  if (!removed.isEmpty()) m_erase.eraseItems(removed);
  // Only the sections that lost an item are saved: deleting three unpinned items leaves the pinned
  // section alone.
  const bool anyPinned = std::any_of(removed.cbegin(), removed.cend(),
                                     [](const auto& item) { return item->isPinned(); });
  const bool anyUnpinned = std::any_of(removed.cbegin(), removed.cend(),
                                       [](const auto& item) { return !item->isPinned(); });
  if (anyPinned) m_saves.savePinnedItems();
  if (anyUnpinned) m_saves.saveUnpinnedItems();
  armDeletionFlagReset();
}

// Keeps m_isDeletingItems set for a full kDeletionFlagResetMs after the latest deletion. Each call
// cancels the timer before it through a shared flag. With deletions at 0 ms and 600 ms, the first
// timer fires at 1000 ms, finds its flag true and does nothing; the second clears
// m_isDeletingItems at 1600 ms.
void HistoryEditing::armDeletionFlagReset() {
  if (m_deletionFlagReset) *m_deletionFlagReset = true;
  // Shared between the member and the lambda, so a later call can still reach the flag of a timer
  // that is already waiting, and the flag outlives the member being replaced.
  auto cancelled = std::make_shared<bool>(false);
  m_deletionFlagReset = cancelled;
  // Dropped when the manager is gone first.
  Dispatch::mainAsyncAfter(kDeletionFlagResetMs, &m_context, [this, cancelled] {
    if (*cancelled) return;
    m_isDeletingItems = false;
    m_deletionFlagReset.reset();
  });
}

// Empties the trash for good; after this neither undo nor restoreFromTrash can bring the items
// back.
void HistoryEditing::emptyUndoStack() {
  // Collected before the clear, since the records are what still leads to these items and
  // eraseItems needs them afterwards.
  const ClipboardItemList trashed = m_undoStack.trashItems();
  m_undoStack.clear();
  m_erase.eraseItems(trashed, HistoryErase::Kind::trash);
  m_changes.undoStackChanged();
}

// Records a deletion so that it can be undone. Callers must run it before they erase the items'
// rows. A text that cannot be read is only logged; the deletion goes on.
void HistoryEditing::pushUndoRecord(QList<DeletedItemRecord> batch) {
  // An undone deletion writes its items as new rows: a text kept in the store comes back into
  // memory before its row goes.
  for (const DeletedItemRecord& record : batch) {
    QString error;
    if (record.item && !record.item->holdContentInMemory(&error))
      Log::warning(LogType::store,
                   QStringLiteral("❌ [DELETE] The text of item %1 could not be read; undoing "
                                  "its deletion will not bring it back: %2")
                       .arg(Log::idText(record.item->id()), error));
  }
  // Read here because the batch is moved into the stack below, and its size is still wanted for
  // the log line.
  const qsizetype records = batch.size();
  // The oldest batch leaves the trash when the stack is full.
  ClipboardItemList leaving;
  // Worked out before the push, while the oldest batch can still be read from the stack. An empty
  // batch pushes nothing out.
  if (!batch.isEmpty() && m_undoStack.size() >= UndoStack::maxSize)
    for (const DeletedItemRecord& record : m_undoStack.batches().constLast())
      leaving.append(record.item);
  // When the stack does not take the batch, the items gathered in leaving are not erased and no
  // change is announced.
  if (!m_undoStack.push(std::move(batch))) return;
  if (!leaving.isEmpty()) m_erase.eraseItems(leaving, HistoryErase::Kind::trash);
  m_changes.undoStackChanged();
  logClipboard(QStringLiteral("[ClipboardManager] Pushed ") + QString::number(records) +
               QStringLiteral(" item(s) to undo stack. Stack size: ") +
               QString::number(m_undoStack.size()));
}

// Puts the newest batch back into the history and returns the identifiers of its items, or an
// empty list when there is nothing to undo. The batch leaves the stack at once, so a second call
// goes on to the deletion before it.
QList<QUuid> HistoryEditing::undoLastDeletion() {
  const std::optional<QList<DeletedItemRecord>> batch = m_undoStack.takeNewest();
  if (!batch) {
    logClipboard(QStringLiteral("[ClipboardManager] Nothing to undo"));
    return {};
  }

  // Lowest position first, so that every item lands where it stood.
  for (auto it = batch->crbegin(); it != batch->crend(); ++it) {
    // The list is fetched again on every turn, so the size used for clamping includes the items
    // this loop has already put back.
    ClipboardItemList items = m_history.clipboardItems();
    const int position = insertionPosition(it->originalIndex, items.size());
    items.insert(position, it->item);
    m_history.setClipboardItems(items);
    // Ids, never the item's text: restores are logged for every item, concealed or not.
    logClipboard(QStringLiteral("[ClipboardManager] Restored item ") + Log::idText(it->item->id()) +
                 QStringLiteral(" at index ") + QString::number(position));
  }

  ClipboardItemList restored;
  QList<QUuid> ids;
  bool anyPinned = false;
  bool anyUnpinned = false;
  // The sections to save come from the pin state recorded at the deletion. A batch may hold both
  // kinds, and then both sections are saved.
  for (const DeletedItemRecord& record : *batch) {
    restored.append(record.item);
    ids.append(record.item->id());
    (record.wasPinned ? anyPinned : anyUnpinned) = true;
  }
  // The deletion removed the rows of these items, so the items themselves are written again; the
  // section saves below do not stand in for this.
  m_saves.saveItemsInBackground(restored);
  if (anyPinned) m_saves.savePinnedItems();
  if (anyUnpinned) m_saves.saveUnpinnedItems();
  m_changes.undoStackChanged();
  logClipboard(QStringLiteral("[ClipboardManager] Undo complete. Restored ") +
               QString::number(batch->size()) + QStringLiteral(" item(s)"));
  return ids;
}

// Brings back one item without undoing anything else, at its old position or at the end if the
// list is now shorter. Gives nullopt when the trash does not hold the identifier.
std::optional<QUuid> HistoryEditing::restoreFromTrash(const QUuid& id) {
  const std::optional<DeletedItemRecord> record = m_undoStack.take(id);
  if (!record) return std::nullopt;
  ClipboardItemList items = m_history.clipboardItems();
  items.insert(insertionPosition(record->originalIndex, items.size()), record->item);
  m_history.setClipboardItems(items);
  m_saves.saveItemsInBackground({record->item});
  if (record->wasPinned)
    m_saves.savePinnedItems();
  else
    m_saves.saveUnpinnedItems();
  m_changes.undoStackChanged();
  logClipboard(QStringLiteral("[ClipboardManager] Restored item ") +
               Log::idText(record->item->id()) +
               QStringLiteral(" from trash"));
  return record->item->id();
}

void HistoryEditing::deleteFromTrashPermanently(const QUuid& id) {
  // The item's row went when the item was deleted; what showing it in the trash made goes now.
  const std::optional<DeletedItemRecord> record = m_undoStack.take(id);
  // An identifier that is no longer in the trash, for instance because the item was restored in
  // the meantime, leaves everything as it is.
  if (!record) return;
  m_erase.eraseItems({record->item}, HistoryErase::Kind::trash);
  m_changes.undoStackChanged();
  logClipboard(QStringLiteral("[ClipboardManager] Permanently deleted item from trash"));
}

// ---- reordering by hand
// --------------------------------------------------------------------------

void HistoryEditing::moveItem(int source, int destination) {
  // Both positions count through the whole list, pinned and unpinned items together, and
  // destination is where the item stands afterwards: in A, B, C, D a move from 0 to 2 gives B, C,
  // A, D. A move onto itself is refused, so it neither changes a date nor causes a save.
  const qsizetype count = m_history.clipboardItems().size();
  if (source < 0 || source == destination || source >= count || destination < 0 ||
      destination >= count) {
    logClipboard(QStringLiteral("[ClipboardManager] Invalid move operation: source=") +
                 QString::number(source) + QStringLiteral(", destination=") +
                 QString::number(destination) + QStringLiteral(", count=") +
                 QString::number(count));
    return;
  }
  const ClipboardItemPtr item = m_history.clipboardItems().at(source);
  // One published change, so that lists showing the history see a move, not a removal
  // followed by an insertion.
  ClipboardItemList items = m_history.clipboardItems();
  items.move(source, destination);
  m_history.setClipboardItems(items);
  // Must follow the publication, because the new date is worked out from the neighbours the item
  // has at its new place.
  updateDateForReorderedItem(destination);
  logClipboard(QStringLiteral("[ClipboardManager] Moved item '") + loggableSummary(*item) +
               QStringLiteral("' from index ") + QString::number(source) + QStringLiteral(" to ") +
               QString::number(destination));

  const bool pinned = item->isPinned();
  // The whole section is saved, not just the moved item: when the neighbours' dates are too close,
  // updateDateForReorderedItem changes the date of every item in it.
  ClipboardItemList section;
  for (const ClipboardItemPtr& element : std::as_const(m_history.clipboardItems()))
    if (element->isPinned() == pinned) section.append(element);
  m_saves.saveItemsInBackground(section);
  if (pinned)
    m_saves.savePinnedItems();
  else
    m_saves.saveUnpinnedItems();
}

// Moves the item one place towards the start of the whole list. The first item stays where it is.
void HistoryEditing::moveItemUp(const QUuid& id) {
  const int index = m_history.indexOfItem(id);
  if (index < 0) {
    logClipboard(QStringLiteral("[ClipboardManager] Could not find item to move up: ") +
                 idText(id));
    return;
  }
  if (index == 0) {
    logClipboard(QStringLiteral("[ClipboardManager] Item is already at the top"));
    return;
  }
  moveItem(index, index - 1);
}

void HistoryEditing::moveItemDown(const QUuid& id) {
  const int index = m_history.indexOfItem(id);
  if (index < 0) {
    logClipboard(QStringLiteral("[ClipboardManager] Could not find item to move down: ") +
                 idText(id));
    return;
  }
  // Covers the last item, for which index + 1 would lie outside the list.
  if (index >= m_history.clipboardItems().size() - 1) {
    logClipboard(QStringLiteral("[ClipboardManager] Item is already at the bottom"));
    return;
  }
  moveItem(index, index + 1);
}

// Gives the item at this position a date that fits its new place, so that sorting its section
// newest first keeps the order made by hand. Only items with the same pin state count as
// neighbours.
void HistoryEditing::updateDateForReorderedItem(int position) {
  if (position < 0 || position >= m_history.clipboardItems().size()) return;
  const ClipboardItemPtr item = m_history.clipboardItems().at(position);
  const bool pinned = item->isPinned();
  ClipboardItemList section;
  int p = -1;
  // Turns the list position into a position within the section. If pinned items stand at 0 and 2,
  // the one at 2 gets p = 1. The loop runs on past the item because the section's full size is
  // needed to recognise its last place.
  for (const ClipboardItemPtr& element : std::as_const(m_history.clipboardItems())) {
    if (element->isPinned() != pinned) continue;
    if (p < 0 && element->id() == item->id()) p = int(section.size());
    section.append(element);
  }
  if (p < 0) return;
  const int n = int(section.size());

  QDateTime date;
  // Also takes the item that is alone in its section, where p is 0 and n is 1, so the next branch
  // always has a neighbour at p - 1.
  if (p == 0) {
    date = Clock::shared().now().addMSecs(kTopOffsetMs);
  } else if (p == n - 1) {
    date = section.at(p - 1)->date().addMSecs(kBottomOffsetMs);
  } else {
    const QDateTime& below = section.at(p + 1)->date();
    // Positive when the item above is the newer one. With 10:00:10 above and 10:00:00 below, the
    // gap is 10000 ms and the new date becomes 10:00:05. A negative gap still gives a date between
    // the two, since half of it is added to the lower neighbour's date.
    const qint64 gap = below.msecsTo(section.at(p - 1)->date());
    if (std::llabs(gap) < kMinimumGapMs) {
      // This dates the moved item along with the rest, hence the return without setting a date
      // here.
      respaceSectionDates(pinned);
      return;
    }
    date = below.addMSecs(gap / 2);
  }
  item->setDate(date);
  logClipboard(QStringLiteral(
      "[ClipboardManager] Updated date for reordered item to preserve custom order"));
}

// Dates the section afresh in its present list order, first item newest. At 12:00:00 three items
// get 12:00:00, 11:59:50 and 11:59:40. The caller must save the whole section afterwards.
void HistoryEditing::respaceSectionDates(bool pinned) {
  // Read once, so that the spacing is exact and does not depend on how long the loop takes.
  const QDateTime now = Clock::shared().now();
  qint64 offset = 0;
  for (const ClipboardItemPtr& item : std::as_const(m_history.clipboardItems())) {
    if (item->isPinned() != pinned) continue;
    item->setDate(now.addMSecs(-offset));
    offset += kSpacingMs;
  }
  logClipboard(QStringLiteral("[ClipboardManager] Adjusted all dates in ") +
               (pinned ? QStringLiteral("pinned") : QStringLiteral("unpinned")) +
               QStringLiteral(" section for proper spacing"));
}

// ---- editing
// -------------------------------------------------------------------------------------

std::optional<QByteArray> HistoryEditing::generateRTFData(const QString& text) {
  logClipboard(QStringLiteral("🔧 [generateRTFData] Creating RTF data for text of length: ") +
               QString::number(text.size()));
  // The font database and the palette need a running GUI application; without one, a default font
  // and black are used, so the function also works in a process that has only a core application.
  QFont font = qGuiApp ? QFontDatabase::systemFont(QFontDatabase::GeneralFont) : QFont();
  font.setPointSize(kRtfPointSize);
  const QColor color =
      qGuiApp ? QGuiApplication::palette().color(QPalette::Text) : QColor(Qt::black);

  QTextDocument document;
  document.setPlainText(text);
  QTextCursor cursor(&document);
  // Formats are merged into the selection, so the whole document must be selected first for them
  // to reach all of the text.
  cursor.select(QTextCursor::Document);
  QTextCharFormat characters;
  characters.setFont(font);
  characters.setForeground(color);
  cursor.mergeCharFormat(characters);
  QTextBlockFormat paragraphs;
  // LineDistanceHeight adds the given distance between lines; 0 adds none, and the zero margins
  // below do the same between paragraphs.
  paragraphs.setLineHeight(0, QTextBlockFormat::LineDistanceHeight);
  paragraphs.setTopMargin(0);
  paragraphs.setBottomMargin(0);
  cursor.mergeBlockFormat(paragraphs);

  const QByteArray rtf = RtfWriter::write(document);
  logClipboard(QStringLiteral("🔧 [generateRTFData] Successfully created RTF data: ") +
               QString::number(rtf.size()) + QStringLiteral(" bytes"));
  if (rtf.isEmpty()) return std::nullopt;
  return rtf;
}

// Builds the replacement for an item without touching the history or the store; the callers put it
// in place. A null result means refused, with the reason in refusal, which must point to a string.
// The passed item serves to find the entry, while the values carried over come from the item now
// in the list.
ClipboardItemPtr HistoryEditing::makeEditedItem(const ClipboardItemPtr& item,
                                                const QString& newText,
                                                const std::optional<QByteArray>& rtfData,
                                                QString* refusal) {
  const auto refuse = [refusal](const QString& reason) {
    *refusal = reason;
    return ClipboardItemPtr();
  };
  if (!item)
    return refuse(QCoreApplication::translate("HistoryEditing", "there is no item to save into"));
  // A locked history takes no edit (a window that stayed open past the lock, a late save).
  if (!PasteboardOutlet::isOpen())
    return refuse(QCoreApplication::translate("HistoryEditing",
                                              "the history is locked; unlock it and save again"));
  const QUuid id = item->id();
  logClipboard(QStringLiteral("🔧 [editClipboardItem] Starting edit for item with ID: ") +
               idText(id));
  if (!item->content()) {
    logClipboard(QStringLiteral("❌ Cannot edit non-text clipboard item"));
    return refuse(QCoreApplication::translate("HistoryEditing", "the item holds no text"));
  }
  // Trimming is only for this test; accepted text is stored with its leading and trailing white
  // space.
  if (newText.trimmed().isEmpty()) {
    logClipboard(QStringLiteral("❌ Cannot save empty text"));
    return refuse(QCoreApplication::translate("HistoryEditing", "the text is empty"));
  }
  logClipboard(
      QStringLiteral("🔧 [editClipboardItem] Looking for item in clipboardItems array (count: ") +
      QString::number(m_history.clipboardItems().size()) + QLatin1Char(')'));
  const int index = m_history.indexOfItem(id);
  if (index < 0) {
    logClipboard(QStringLiteral("❌ Clipboard item not found in array"));
    logClipboard(QStringLiteral("🔧 [editClipboardItem] Available IDs: ") +
                 printedIds(m_history.clipboardItems()));
    return refuse(
        QCoreApplication::translate("HistoryEditing", "the item is no longer in the history"));
  }
  logClipboard(QStringLiteral("🔧 [editClipboardItem] Found item at index: ") +
               QString::number(index));
  const ClipboardItemPtr old = m_history.clipboardItems().at(index);
  logClipboard(QStringLiteral("🔧 [editClipboardItem] Creating new ClipboardItem with edited text"));

  // There are three cases: rich text given by the caller is used as it is, an item that had rich
  // text gets it generated anew from the new text, and a plain item stays plain. Keeping the old
  // rich text would leave it showing the words from before the edit.
  std::optional<QByteArray> rtf;
  if (rtfData) {
    rtf = rtfData;
    logClipboard(QStringLiteral("🔧 [editClipboardItem] Using new RTF data from editor: ") +
                 QString::number(rtfData->size()) + QStringLiteral(" bytes"));
  } else if (old->rtfData() && old->content()) {
    // The old item decides for both texts, since the new text of a concealed item is just as
    // secret.
    const bool concealed = old->isConcealed();
    logClipboard(QStringLiteral("🔧 [editClipboardItem] Original item has RTF data: ") +
                 QString::number(old->rtfData()->size()) + QStringLiteral(" bytes"));
    logClipboard(QStringLiteral("🔧 [editClipboardItem] Original content: '") +
                 loggableText(*old->content(), concealed, id) + QStringLiteral("...'"));
    logClipboard(QStringLiteral("🔧 [editClipboardItem] New content: '") +
                 loggableText(newText, concealed, id) + QStringLiteral("...'"));
    rtf = generateRTFData(newText);
    logClipboard(QStringLiteral("🔧 [editClipboardItem] Generated new RTF data from edited text: ") +
                 QString::number(rtf ? rtf->size() : 0) + QStringLiteral(" bytes"));
  } else {
    logClipboard(QStringLiteral("🔧 [editClipboardItem] No original RTF data to preserve"));
  }

  ClipboardItem::Basics basics;
  // The same identifier and date make this the same item to the rest of the program, so later
  // lookups by identifier find the edited version, and it keeps its place by date.
  basics.id = old->id();
  basics.date = old->date();
  basics.isPinned = old->isPinned();
  basics.sourceAppBundleIdentifier = old->sourceAppBundleIdentifier();
  basics.isConcealed = old->isConcealed();
  // An image item with text keeps its image bytes; the image is decoded again from them.
  const bool imageCase =
      old->content() && old->isImage() && old->originalImageData() && old->originalImageFormat();
  // An image item without its original bytes or format is rebuilt as a text item, because there is
  // nothing to decode the image from.
  const ClipboardItemPtr edited =
      imageCase ? ClipboardItem::initWithRepresentations(
                      basics, std::nullopt, newText, rtf, old->originalImageData(),
                      old->originalImageFormat(), old->sourceAppIconData(), old->sourceURL(),
                      old->categoryId())
                : ClipboardItem::initWithText(basics, newText, rtf, old->sourceURL(),
                                              old->categoryId(), old->sourceAppIconData());
  logClipboard(QStringLiteral("🔧 [editClipboardItem] Setting pinned status: ") +
               boolText(old->isPinned()));
  edited->setIsPinned(old->isPinned());
  // Neither way of creating the item takes the tag or the source device, so without these two
  // copies an edit would lose them.
  edited->setCustomTag(old->customTag());
  edited->setSourceDevice(old->sourceDevice());
  return edited;
}

// Shows the edit at once and stores it afterwards. The callback is optional: on a refusal it is
// called before this function returns, otherwise with the result of the save. A failed save is
// reported, but the list keeps the new text.
void HistoryEditing::editClipboardItem(const ClipboardItemPtr& item, const QString& newText,
                                         const std::optional<QByteArray>& rtfData,
                                         EditDone done) {
  QString refusal;
  const ClipboardItemPtr edited = makeEditedItem(item, newText, rtfData, &refusal);
  if (!edited) {
    if (done) done(false, refusal);
    return;
  }
  const QUuid id = edited->id();
  // Needs no check for -1: makeEditedItem has just found this identifier in the same list, and
  // nothing has changed the list since.
  const int index = m_history.indexOfItem(id);

  logClipboard(QStringLiteral("🔧 [editClipboardItem] Replacing item in array"));
  ClipboardItemList items = m_history.clipboardItems();
  items[index] = edited;
  m_history.setClipboardItems(items);
  logClipboard(QStringLiteral("🔧 [editClipboardItem] Item replaced successfully"));
  if (m_neighbours.redisplay) m_neighbours.redisplay();

  logClipboard(QStringLiteral("🔧 [editClipboardItem] Saving to persistence"));
  if (edited->isPinned())
    m_saves.savePinnedItems();
  else
    m_saves.saveUnpinnedItems();
  // Only a caller with a callback needs the save that confirms; the plain background save reports
  // to nobody here.
  if (!done) {
    m_saves.saveItemsInBackground({edited});
  } else {
    m_saves.saveItemsThenConfirm(
        {edited}, [done = std::move(done)](const HistorySaveQueue::SaveResult& result) {
          done(result.ok, result.error);
        });
  }
  logClipboard(QStringLiteral("🔧 [editClipboardItem] Handed the edited item to the store with "
                              "preserved UUID ") +
               idText(id) + QStringLiteral(" for cloud database sync"));
}

// Stores the new text first and changes the list only after a successful save, so a failure leaves
// the old text on view. Unlike in editClipboardItem, the callback is called without a test, so
// callers must pass one.
void HistoryEditing::replaceText(const ClipboardItemPtr& item, const QString& newText,
                                 EditDone done) {
  QString refusal;
  const ClipboardItemPtr edited = makeEditedItem(item, newText, std::nullopt, &refusal);
  if (!edited) return done(false, refusal);
  const QUuid id = edited->id();
  const ClipboardItemPtr old = m_history.clipboardItems().at(m_history.indexOfItem(id));
  // Taken before the save starts, to be compared with the item's revision once the store has
  // answered.
  const quint64 oldRevision = old->revision();
  // The answer may come after the manager is gone. The guard is tested before any member is used,
  // and in that case done is not called.
  QPointer<QObject> alive(&m_context);
  // The store first: the list shows the new text only once its row holds it.
  m_saves.saveOnceThenConfirm(
      edited, [this, alive, id, old, oldRevision, edited,
               done = std::move(done)](const HistorySaveQueue::SaveResult& result) {
        if (!alive) return;
        if (!result.ok) return done(false, result.error);
        // Searched for again, since the list may have been reordered or shortened while the store
        // was writing.
        const int index = m_history.indexOfItem(id);
        if (index < 0) return done(false, QStringLiteral("the item is no longer in the history"));
        const ClipboardItemPtr current = m_history.clipboardItems().at(index);
        // Two tests for two kinds of change: a different pointer shows that the item was replaced,
        // as editClipboardItem does, and a different revision shows a change made to the same
        // object.
        if (current != old || current->revision() != oldRevision) {
          // Changed meanwhile (pinned, edited): the store follows the list, not this text.
          m_saves.saveItemsInBackground({current});
          return done(false, QStringLiteral("the item changed meanwhile"));
        }
        ClipboardItemList items = m_history.clipboardItems();
        items[index] = edited;
        m_history.setClipboardItems(items);
        if (m_neighbours.redisplay) m_neighbours.redisplay();
        logClipboard(QStringLiteral("🔧 [replaceText] Stored and shown the new text of ") +
                     idText(id));
        done(true, QString());
      });
}

// ---- splitting
// -----------------------------------------------------------------------------------

QStringList HistoryEditing::splitPieces(const QString& text, const QString& delimiter,
                                          bool trimWhitespace, bool skipEmpty, bool ignoreCase,
                                          bool keepDelimiter) {
  // No delimiter: the text is one piece, as it stands.
  if (delimiter.isEmpty()) return {text};
  // The order of the steps below decides the result: cut, put the delimiter back, trim, then drop
  // empty pieces. Cutting "a, ,b" at "," with trimming and skipping gives "a" and "b"; without
  // trimming, the middle piece is a space and stays.
  QStringList pieces;
  bool cut = false;
  if (ignoreCase) {
    // Cut at the matches themselves: the text is never cut where the delimiter does not occur.
    const QRegularExpression expression(QRegularExpression::escape(delimiter),
                                        QRegularExpression::CaseInsensitiveOption);
    if (expression.isValid()) {
      // Empty parts are kept at the cut and dropped only at the end on request, because trimming
      // can make further pieces empty.
      pieces = text.split(expression, Qt::KeepEmptyParts);
      cut = true;
    } else {
      logClipboard(
          QStringLiteral("[ClipboardManager] Regex failed for case-insensitive split, "
                         "falling back to case-sensitive"));
    }
  }
  if (!cut) pieces = text.split(delimiter, Qt::KeepEmptyParts, Qt::CaseSensitive);

  // The last piece gets no delimiter, since none followed it: "a,b,c" becomes "a,", "b," and "c".
  // As this runs before the trim, a delimiter of white space, such as a line break, is trimmed off
  // again when both options are set.
  if (keepDelimiter && pieces.size() >= 2)
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) pieces[i] += delimiter;
  if (trimWhitespace)
    for (QString& piece : pieces) piece = piece.trimmed();
  // With keepDelimiter, a piece that was empty between two delimiters now holds the delimiter and
  // is therefore kept.
  if (skipEmpty) pieces.removeIf([](const QString& piece) { return piece.isEmpty(); });
  return pieces;
}

// Replaces an item by the pieces of its text. The checks all come before the first change, so an
// item without text, an empty delimiter, a result without pieces or an item that has left the
// history changes nothing.
void HistoryEditing::splitItem(const ClipboardItemPtr& item, const QString& delimiter,
                                 bool trimWhitespace, bool skipEmpty, bool ignoreCase,
                                 bool keepDelimiter) {
  if (!item || !item->content() || item->content()->isEmpty()) {
    logClipboard(QStringLiteral("[ClipboardManager] Cannot split item - no text content"));
    return;
  }
  if (delimiter.isEmpty()) {
    logClipboard(QStringLiteral("[ClipboardManager] Cannot split item - empty delimiter"));
    return;
  }
  const QStringList pieces = splitPieces(*item->content(), delimiter, trimWhitespace, skipEmpty,
                                         ignoreCase, keepDelimiter);
  // Possible when skipEmpty is set and the text holds nothing but delimiters, such as ",,,"; going
  // on would delete the item and put nothing in its place.
  if (pieces.isEmpty()) {
    logClipboard(QStringLiteral("[ClipboardManager] No valid parts after splitting"));
    return;
  }
  const int index = m_history.indexOfItem(item->id());
  if (index < 0) {
    logClipboard(QStringLiteral("[ClipboardManager] Original item not found in clipboard items"));
    return;
  }
  // The text and the source application come from the caller's item, but the store is told to
  // replace the one that is in the list now.
  const ClipboardItemPtr original = m_history.clipboardItems().at(index);
  // The pieces of a concealed text are as secret as the text.
  const bool concealed = item->isConcealed() || original->isConcealed();

  ClipboardItemList parts;
  parts.reserve(pieces.size());
  // Each piece a millisecond older than the one before it: the history's newest-first order
  // (a reload, a sort) keeps them in the text's order.
  const QDateTime now = Clock::shared().now();
  for (const QString& piece : pieces) {
    ClipboardItem::Basics basics;
    // The number of pieces made so far serves as the offset: the first gets now, the second now
    // minus 1 ms, the third now minus 2 ms.
    basics.date = now.addMSecs(-parts.size());
    basics.sourceAppBundleIdentifier = item->sourceAppBundleIdentifier();
    basics.isConcealed = concealed;
    parts.append(ClipboardItem::initWithText(basics, piece));
  }

  QStringList samples;
  int links = 0;
  // Counts all the pieces that are a single link but keeps at most three as samples, so the log
  // line stays short however many pieces there are.
  for (const ClipboardItemPtr& part : parts) {
    if (!part->cachedIsSingleURL()) continue;
    ++links;
    if (samples.size() < 3)
      samples.append(part->isConcealed() ? loggableSummary(*part)
                                         : LogText::link(part->content().value_or(QString())));
  }
  Log::console(QStringLiteral("🛰️ [Split Link Preview] Split into ") +
               QString::number(parts.size()) + QStringLiteral(" parts; URL candidates: ") +
               QString::number(links) + QStringLiteral("; sample: [") +
               samples.join(QStringLiteral(", ")) + QLatin1Char(']'));

  // The pieces take the old item's place, first piece first; nothing is re-sorted. One
  // publication for the whole exchange.
  ClipboardItemList items = m_history.clipboardItems();
  items.removeAt(index);
  // With the old item at 3 and three pieces, they land at 3, 4 and 5, and what followed the old
  // item moves two places down.
  for (qsizetype i = 0; i < parts.size(); ++i) items.insert(index + i, parts.at(i));
  m_history.setClipboardItems(items);
  // The list may have grown past its limit by the pieces; this has to run before the remaining
  // pieces are gathered for the store.
  if (m_neighbours.trim) m_neighbours.trim();

  // Pieces the trim has just removed are not written back to the store.
  const ClipboardItemList remaining = [&] {
    QSet<QUuid> present;
    for (const ClipboardItemPtr& element : std::as_const(m_history.clipboardItems()))
      present.insert(element->id());
    ClipboardItemList kept;
    for (const ClipboardItemPtr& part : parts)
      if (present.contains(part->id())) kept.append(part);
    return kept;
  }();
  // The sound tells the split is kept: it plays once the store holds it.
  m_saves.performAtomicSplit(remaining, original, [](bool stored) {
    if (!stored) return;
    if (SoundPlayer* player = SoundPlayer::shared())
      player->playNamed(SoundPlayer::themeSoundName(QStringLiteral("Tink")), 1.0f);
  });
  m_saves.saveUnpinnedItems();

  // The lambda holds its own copy of the list, so the pieces are still there when it runs, even if
  // they have left the history by then.
  Dispatch::mainAsyncAfter(kSplitLinkPreviewDelayMs, &m_context,
                           [this, parts] { queueSplitLinkPreviews(parts); });
  logClipboard(QStringLiteral("[ClipboardManager] Split item into ") +
               QString::number(parts.size()) + QStringLiteral(" parts with a delimiter of ") +
               QString::number(delimiter.size()) + QStringLiteral(" character(s)"));
}

void HistoryEditing::setSplitLinkPreviewQueue(
    std::function<void(const ClipboardItemList&)> queue) {
  m_splitLinkPreviewQueue = std::move(queue);
}

// Does nothing until a queue has been set with setSplitLinkPreviewQueue.
void HistoryEditing::queueSplitLinkPreviews(const ClipboardItemList& items) {
  if (m_splitLinkPreviewQueue) m_splitLinkPreviewQueue(items);
}

// ---- merging
// -------------------------------------------------------------------------------------

ClipboardItemPtr HistoryEditing::makeMergedItem(const ClipboardItemList& items) {
  // Builds the merged item only; the history stays unchanged until mergeItems is called with it.
  // Null and textless items are passed over, and the order of the given list is the order of the
  // text.
  ClipboardItemList texts;
  for (const ClipboardItemPtr& item : items) {
    if (!item || !item->hasText()) continue;
    // The merge replaces its items: one whose text cannot be read stops it.
    QString error;
    // Also makes sure that content() holds a value when the parts are joined below, where it is
    // read without a test.
    if (!item->readContent(&error)) {
      logClipboard(QStringLiteral("❌ [Merge] The text of item ") + idText(item->id()) +
                   QStringLiteral(" could not be read: ") + error);
      return nullptr;
    }
    texts.append(item);
  }
  // One text alone is no merge, so the result is null and the item is left as it is.
  if (texts.size() < 2) return nullptr;
  QStringList parts;
  bool concealed = false;
  for (const ClipboardItemPtr& item : texts) {
    parts.append(*item->content());
    concealed = concealed || item->isConcealed();
  }
  // One line break between texts and none at the ends: "a" and "b" give "a\nb".
  const QString joined = parts.join(QLatin1Char('\n'));
  if (joined.isEmpty()) return nullptr;
  const ClipboardItemPtr& first = texts.first();
  ClipboardItem::Basics basics;
  // The merged item counts as new, while its pin state, source application, link and category come
  // from the first text in the list.
  basics.date = Clock::shared().now();
  basics.isPinned = first->isPinned();
  basics.sourceAppBundleIdentifier = first->sourceAppBundleIdentifier();
  // A merge that takes in a concealed text stays concealed.
  basics.isConcealed = concealed;
  return ClipboardItem::initWithText(basics, joined, std::nullopt, first->sourceURL(),
                                     first->categoryId());
}

// Puts the merged item in place of its sources. A null item ends the call before anything is
// removed, so a null result of makeMergedItem can be passed on directly.
void HistoryEditing::mergeItems(const ClipboardItemPtr& mergedItem, const QList<QUuid>& ids) {
  if (!mergedItem) return;
  const QSet<QUuid> idSet(ids.cbegin(), ids.cend());
  ClipboardItemList sources;
  ClipboardItemList kept;
  // One more than the present size leaves room for the merged item that is put in front below.
  kept.reserve(m_history.clipboardItems().size() + 1);
  for (const ClipboardItemPtr& item : std::as_const(m_history.clipboardItems()))
    (idSet.contains(item->id()) ? sources : kept).append(item);
  // Two changes are published, first the list without the sources and then the list with the
  // merged item at the top, so listeners briefly see neither.
  m_history.setClipboardItems(kept);
  kept.prepend(mergedItem);
  m_history.setClipboardItems(kept);
  m_saves.performAtomicMerge(mergedItem, sources);
  // Both sections are saved, since the sources may have been pinned, unpinned or a mixture of the
  // two.
  m_saves.savePinnedItems();
  m_saves.saveUnpinnedItems();
}
