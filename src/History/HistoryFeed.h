// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>

#include "History/ClipboardItemList.h"
#include "History/HistoryModes.h"
#include "History/SyncState.h"
#include "Items/ClipboardBoard.h"

class CategoryManager;
class HistoryCategories;
class HistoryCopy;
class HistoryEditing;
class HistoryPaste;
class HistorySavePipeline;
class HistorySearch;

// The history as the views follow it: the published lists, the paste mode, the state of a move
// by hand, the copy sound, and the change signals. The manager is the one at work; a view holds
// it as this (and a QPointer to it tells whether the history is still there). Main thread.
class HistoryFeed : public QObject {
  Q_OBJECT
public:
  using QObject::QObject;

  // The history list, newest first.
  virtual const ClipboardItemList& clipboardItems() const = 0;
  // The list shown: the history through the last search.
  virtual const ClipboardItemList& displayItems() const = 0;
  virtual HistoryModes::PasteMode pasteMode() const = 0;
  // An item is being moved by hand (a drag or the keyboard reorder), and where it would drop.
  virtual void setIsDraggingItem(bool dragging) = 0;
  virtual std::optional<QUuid> dragDropTargetId() const = 0;
  virtual void setDragDropTargetId(const std::optional<QUuid>& id) = 0;
  // The copy sound of a copy made from a view; returns true when a sound was started.
  virtual bool playCopySound(const std::optional<QUuid>& itemId = std::nullopt,
                             const std::optional<QString>& reason = std::nullopt,
                             const char* file = __builtin_FILE(),
                             const char* function = __builtin_FUNCTION(),
                             int line = __builtin_LINE()) = 0;

signals:
  void clipboardItemsChanged();
  void displayItemsChanged();
  // The row under a drag changed (none: the drag left or dropped).
  void dragDropTargetIdChanged(const std::optional<QUuid>& id);
  void pasteModeChanged();
  void sequentialPasteIndexChanged(int index);
  // canUndo or trashItems changed.
  void undoStateChanged();

  // ---- the history's settings, filters and status as the footers, menus and tray show them ----
public:
  virtual bool isEnabled() const = 0;
  virtual void setIsEnabled(bool enabled) = 0;
  virtual qint64 maxItems() const = 0;
  virtual std::optional<QUuid> activeClipboardBoardID() const = 0;
  virtual const QList<ClipboardBoard>& clipboardBoards() const = 0;
  virtual std::optional<QUuid> selectedCategoryFilter() const = 0;
  virtual bool isLoadingFromStorage() const = 0;
  virtual bool isSyncing() const = 0;
  virtual std::optional<QDateTime> lastSyncDate() const = 0;
  virtual SyncResult syncResult() const = 0;
  virtual void performManualSync() = 0;
  // The next change of the clipboard is not recorded (it is the program's own write).
  virtual void ignoreNextChange() = 0;
  virtual void togglePin(const QUuid& id) = 0;
  // The parts of the history a view works through (see ClipboardManager): categories and boards,
  // deletion and reordering, the copy-back, the paste modes and stack, the displayed list.
  virtual HistoryCategories& categories() = 0;
  virtual HistoryEditing& editing() = 0;
  virtual HistoryCopy& copyBack() = 0;
  virtual HistoryPaste& paste() = 0;
  virtual HistorySearch& search() const = 0;
  // The category list the items' categories come from.
  virtual CategoryManager& categoryManager() const = 0;
  virtual void setPinned(const QUuid& id, bool pinned) = 0;
  // The saves of the history, for a caller that waits until an item is written.
  virtual HistorySavePipeline& saves() const = 0;

signals:
  void isEnabledChanged(bool enabled);
  void maxItemsChanged(qint64 value);
  void activeClipboardBoardIDChanged();
  void clipboardBoardsChanged();
  void selectedCategoryFilterChanged();
  void isLoadingFromStorageChanged(bool loading);
  void syncStateChanged();
  // The paste stack's items or its active state changed (activate, deactivate, push, pop,
  // reorder, removal).
  void pasteStackChanged();
  // The manager's state changed as a whole (objectWillChange).
  void objectWillChange();
};
