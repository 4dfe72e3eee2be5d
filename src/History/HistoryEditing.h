// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "History/UndoStack.h"
#include "Items/ClipboardItem.h"

class HistoryChangeNotifier;
class HistoryErase;
class HistoryItemList;
class HistorySaveQueue;
class QObject;

// Changes of the history on the user's request: deletion with undo and trash, reordering by hand,
// editing an item's text, splitting an item and merging items. Owned by the manager; works
// through the history list, the saves and the one erase, tells of changes of the undo stack, and
// leaves the boards, the displayed list and the limits to their parts. Main thread.
class HistoryEditing {
 public:
  using ItemList = QList<ClipboardItemPtr>;
  static constexpr int maxUndoStackSize = UndoStack::maxSize;

  // What an edit leaves to the history's other parts.
  struct Neighbours {
    // Takes these items out of every board (a deletion).
    std::function<void(const QSet<QUuid>& ids)> removeFromBoards;
    // Shows the history again through the last search (an item's text changed).
    std::function<void()> redisplay;
    // Deletes what is beyond the history's limits (a split added items).
    std::function<void()> trim;
  };

  // Work done later is dropped when `context` goes.
  HistoryEditing(HistoryItemList& history, HistorySaveQueue& saves, HistoryErase& erase,
                 HistoryChangeNotifier& changes, Neighbours neighbours, QObject& context)
      : m_history(history),
        m_saves(saves),
        m_erase(erase),
        m_changes(changes),
        m_neighbours(std::move(neighbours)),
        m_context(context) {}
  HistoryEditing(const HistoryEditing&) = delete;
  HistoryEditing& operator=(const HistoryEditing&) = delete;

  // Deletes one item, or several as one undo step, from the list, every board and the store.
  void deleteItem(const QUuid& id);
  void deleteItems(const QList<QUuid>& ids);
  // Raised by a deletion and lowered a second after the last one; a reload waits meanwhile.
  bool isDeletingItems() const { return m_isDeletingItems; }
  // The deletions that can be undone, and the trash (the items of those deletions).
  const UndoStack& undoStack() const { return m_undoStack; }
  bool canUndo() const { return m_undoStack.canUndo(); }
  const ItemList& trashItems() const { return m_undoStack.trashItems(); }
  // Forgets every deletion that could be undone and empties the trash (at quit).
  void emptyUndoStack();
  // Puts a batch on top of the undo stack (at most UndoStack::maxSize batches are kept).
  void pushUndoRecord(QList<DeletedItemRecord> batch);
  // Restores the newest batch at the recorded positions; the identifiers of the restored items.
  QList<QUuid> undoLastDeletion();
  std::optional<QUuid> restoreFromTrash(const QUuid& id);
  void deleteFromTrashPermanently(const QUuid& id);

  // Moves an item by hand and re-dates it so that the order survives a re-sort.
  void moveItem(int source, int destination);
  void moveItemUp(const QUuid& id);
  void moveItemDown(const QUuid& id);

  // Replaces an item's text, keeping its identity; `rtfData` is the editor's rich text, if any.
  // `done`, when given, runs on the main thread once the store holds the edit (`stored` true),
  // or with the reason why the edit was not taken or not written (the history is locked, the
  // item is gone, the store refused the write): a "Saved" follows only the first.
  using EditDone = std::function<void(bool stored, const QString& reason)>;
  void editClipboardItem(const ClipboardItemPtr& item, const QString& newText,
                         const std::optional<QByteArray>& rtfData, EditDone done = {});
  // Replaces an item's text as editClipboardItem does without an editor's rich text, the other
  // way round: the store is written first, once, and the history shows the new text only when
  // the row holds it. `done` runs on the main thread with `stored` true then, or
  // with the reason (a refusal as editClipboardItem's, the store's error, the item changed or
  // gone meanwhile); the history and the store then keep the old text.
  void replaceText(const ClipboardItemPtr& item, const QString& newText, EditDone done);
  // Replaces a text item by the pieces of its text between occurrences of `delimiter`.
  void splitItem(const ClipboardItemPtr& item, const QString& delimiter, bool trimWhitespace,
                 bool skipEmpty, bool ignoreCase, bool keepDelimiter);
  // The pieces splitItem makes of `text`, and the split dialog's preview: with an empty
  // delimiter the whole text untouched; an empty text is one (empty) piece.
  static QStringList splitPieces(const QString& text, const QString& delimiter,
                                 bool trimWhitespace, bool skipEmpty, bool ignoreCase,
                                 bool keepDelimiter);
  // Replaces the items with these identifiers by `mergedItem`, put at the front.
  void mergeItems(const ClipboardItemPtr& mergedItem, const QList<QUuid>& ids);
  // One new text item of the texts of `items` (in this order) joined by line feeds; null when
  // fewer than two of them have text or the joined text is empty.
  static ClipboardItemPtr makeMergedItem(const ItemList& items);
  // Where the link pieces of a split go for their previews (set by the application).
  void setSplitLinkPreviewQueue(std::function<void(const ItemList&)> queue);
  void queueSplitLinkPreviews(const ItemList& items);

 private:
  // The item `item` names, with `newText` (and `rtfData`, else rich text made of the text when
  // the item had some); null with the reason when the edit is refused.
  ClipboardItemPtr makeEditedItem(const ClipboardItemPtr& item, const QString& newText,
                                  const std::optional<QByteArray>& rtfData, QString* refusal);
  void updateDateForReorderedItem(int position);
  void respaceSectionDates(bool pinned);
  // Plain RTF of `text` in the 13-point system font and the system text colour.
  static std::optional<QByteArray> generateRTFData(const QString& text);
  void armDeletionFlagReset();

  HistoryItemList& m_history;
  HistorySaveQueue& m_saves;
  HistoryErase& m_erase;
  HistoryChangeNotifier& m_changes;
  Neighbours m_neighbours;
  QObject& m_context;
  // The pending reset of isDeletingItems: set to true to cancel it.
  std::shared_ptr<bool> m_deletionFlagReset;
  bool m_isDeletingItems = false;
  UndoStack m_undoStack;
  std::function<void(const ItemList&)> m_splitLinkPreviewQueue;
};
