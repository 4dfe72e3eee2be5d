// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QObject>
#include <QString>
#include <QUuid>

#include "History/ClipboardItemList.h"
#include "History/HistoryModes.h"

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
};
