// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSet>
#include <QUuid>
#include <optional>

#include "History/ClipboardItemList.h"

class HistoryCopy;
class HistoryEditing;
class HistoryFeed;

class ItemCopyAction;

// The multi-selection of a history list and what clicks and selection commands do with it.
//
// Modifiers are those of the click (Ctrl stands for the toggle key, Shift for the range key);
// a click that comes without modifier information counts as a plain click. Shapes: empty;
// single {A} with anchor A; toggled (anchor = the last item added); range (anchor A, extension
// B, every listed item between them); all (anchor first, extension last listed item). Ordered
// commands take the selected items in the order of the manager's display list. Main thread.
class ItemSelectionModel : public QObject {
  Q_OBJECT
 public:
  enum class KeyboardNavDirection { up, down, none };

  static constexpr int kCopyFlashStepMs = 80;

  // None of the arguments is owned.
  ItemSelectionModel(HistoryFeed& history, HistoryCopy& copyBack, HistoryEditing& editing,
                     ItemCopyAction& copyAction, QObject* parent = nullptr);

  const QSet<QUuid>& selectedItemIds() const { return m_selectedItemIds; }
  std::optional<QUuid> selectionAnchorId() const { return m_selectionAnchorId; }
  std::optional<QUuid> selectionExtensionId() const { return m_selectionExtensionId; }
  KeyboardNavDirection keyboardNavDirection() const { return m_keyboardNavDirection; }
  void setKeyboardNavDirection(KeyboardNavDirection direction);

  // A single click on an item: Ctrl toggles, Shift extends from the anchor; a plain click
  // selects the item alone and, unless Settings::singleClickAction is "select", copies it.
  void handleItemTap(const ClipboardItemPtr& item, std::optional<Qt::KeyboardModifiers> modifiers);
  void toggleItemSelection(const ClipboardItemPtr& item);
  void selectOnlyItem(const ClipboardItemPtr& item);
  // Replaces the selection by the listed run between the two items (anchor and extension stay).
  void selectRange(const QUuid& anchorId, const QUuid& itemId);
  void selectAllItems();
  void clearSelection();
  ClipboardItemList selectedItemsInDisplayOrder() const;

  // One clipboard write of the listed selected items, a flash running down their rows, and an
  // empty selection.
  void copySelectedItems();
  // Deletes every selected item and selects the neighbour above the topmost deleted one.
  void deleteSelectedItems();
  // Replaces the selected texts by one new item of them joined by line feeds.
  void mergeSelectedItems();

 signals:
  void selectionChanged();
  void keyboardNavDirectionChanged();

 private:
  void setSelection(QSet<QUuid> ids, std::optional<QUuid> anchor, std::optional<QUuid> extension);
  void setExtension(std::optional<QUuid> extension);

  HistoryFeed& m_history;
  HistoryCopy& m_copyBack;
  HistoryEditing& m_editing;
  ItemCopyAction& m_copyAction;
  QSet<QUuid> m_selectedItemIds;
  std::optional<QUuid> m_selectionAnchorId;
  std::optional<QUuid> m_selectionExtensionId;
  KeyboardNavDirection m_keyboardNavDirection = KeyboardNavDirection::none;
};
