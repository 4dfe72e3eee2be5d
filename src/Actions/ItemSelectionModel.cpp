// SPDX-License-Identifier: GPL-3.0-or-later
#include "Actions/ItemSelectionModel.h"

#include "Actions/ItemActionTrace.h"
#include "Actions/ItemCopyAction.h"
#include "Base/Dispatch.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "History/HistoryCopy.h"
#include "History/HistoryEditing.h"
#include "History/HistoryFeed.h"
#include "Items/DockPosition.h"

namespace {
using Trace = ItemActionTrace;

int indexInList(const ClipboardItemList& items, const QUuid& id) {
  for (int i = 0; i < items.size(); ++i)
    if (items.at(i)->id() == id) return i;
  return -1;
}
}  // namespace

ItemSelectionModel::ItemSelectionModel(HistoryFeed& history, HistoryCopy& copyBack,
                                       HistoryEditing& editing, ItemCopyAction& copyAction,
                                       QObject* parent)
    : QObject(parent),
      m_history(history),
      m_copyBack(copyBack),
      m_editing(editing),
      m_copyAction(copyAction) {}

void ItemSelectionModel::setSelection(QSet<QUuid> ids, std::optional<QUuid> anchor,
                                      std::optional<QUuid> extension) {
  m_selectedItemIds = std::move(ids);
  m_selectionAnchorId = anchor;
  m_selectionExtensionId = extension;
  emit selectionChanged();
}

void ItemSelectionModel::setExtension(std::optional<QUuid> extension) {
  m_selectionExtensionId = extension;
  emit selectionChanged();
}

void ItemSelectionModel::setKeyboardNavDirection(KeyboardNavDirection direction) {
  if (m_keyboardNavDirection == direction) return;
  m_keyboardNavDirection = direction;
  emit keyboardNavDirectionChanged();
}

void ItemSelectionModel::handleItemTap(const ClipboardItemPtr& item,
                                       std::optional<Qt::KeyboardModifiers> modifiers) {
  if (!item) return;
  const qint64 start = Trace::startTime();
  Trace::trace("TAP", [&] {
    return QStringLiteral("handleItemTap start item=") + Trace::shortId(item->id()) +
           QStringLiteral(" preview=\"") + Trace::preview(*item) + QStringLiteral("\"");
  });
  setKeyboardNavDirection(KeyboardNavDirection::none);

  const Qt::KeyboardModifiers flags = modifiers.value_or(Qt::NoModifier);
  if (flags.testFlag(Qt::ControlModifier)) {
    toggleItemSelection(item);
    return;
  }
  if (flags.testFlag(Qt::ShiftModifier)) {
    if (m_selectionAnchorId) {
      selectRange(*m_selectionAnchorId, item->id());
      setExtension(item->id());
    } else {
      selectOnlyItem(item);
    }
    return;
  }

  const QString action = Settings::singleClickAction.get();
  Trace::trace("TAP", [&] { return QStringLiteral("singleClickAction=") + action; });
  selectOnlyItem(item);
  if (action == QStringLiteral("select")) {
    Trace::trace("TAP", [&] {
      return QStringLiteral("selection-only completed in ") +
             QString::number(Trace::elapsedMs(start)) + QStringLiteral("ms");
    });
    return;
  }
  Trace::trace("TAP", [&] {
    return QStringLiteral("dispatching copy after ") + QString::number(Trace::elapsedMs(start)) +
           QStringLiteral("ms");
  });
  m_copyAction.copyItemToPasteboard(item);
}

void ItemSelectionModel::toggleItemSelection(const ClipboardItemPtr& item) {
  if (!item) return;
  const QUuid id = item->id();
  QSet<QUuid> ids = m_selectedItemIds;
  if (ids.remove(id)) {
    // The anchor stays, even when it named the removed item, unless nothing is left.
    const std::optional<QUuid> anchor = ids.isEmpty() ? std::nullopt : m_selectionAnchorId;
    setSelection(std::move(ids), anchor, std::nullopt);
    return;
  }
  ids.insert(id);
  setSelection(std::move(ids), id, std::nullopt);
}

void ItemSelectionModel::selectOnlyItem(const ClipboardItemPtr& item) {
  if (!item) return;
  setSelection({item->id()}, item->id(), std::nullopt);
}

void ItemSelectionModel::selectRange(const QUuid& anchorId, const QUuid& itemId) {
  const ClipboardItemList& items = m_history.displayItems();
  const int anchorIndex = indexInList(items, anchorId);
  if (anchorIndex < 0) return;
  const int itemIndex = indexInList(items, itemId);
  if (itemIndex < 0) return;
  QSet<QUuid> ids;
  for (int i = std::min(anchorIndex, itemIndex); i <= std::max(anchorIndex, itemIndex); ++i)
    ids.insert(items.at(i)->id());
  setSelection(std::move(ids), m_selectionAnchorId, m_selectionExtensionId);
}

void ItemSelectionModel::selectAllItems() {
  const ClipboardItemList& items = m_history.displayItems();
  QSet<QUuid> ids;
  for (const ClipboardItemPtr& item : items) ids.insert(item->id());
  if (items.isEmpty()) {
    setSelection({}, m_selectionAnchorId, m_selectionExtensionId);
    return;
  }
  setSelection(std::move(ids), items.first()->id(), items.last()->id());
}

void ItemSelectionModel::clearSelection() { setSelection({}, std::nullopt, std::nullopt); }

ClipboardItemList ItemSelectionModel::selectedItemsInDisplayOrder() const {
  ClipboardItemList selected;
  if (m_selectedItemIds.isEmpty()) return selected;
  for (const ClipboardItemPtr& item : m_history.displayItems())
    if (m_selectedItemIds.contains(item->id())) selected.append(item);
  return selected;
}

void ItemSelectionModel::copySelectedItems() {
  const ClipboardItemList items = selectedItemsInDisplayOrder();
  // A selection that cannot go into one copy leaves the clipboard as it was; its rows do not
  // flash as if they had been copied.
  const bool copied = !items.isEmpty() && m_copyBack.copyMultipleItems(items);
  if (copied) {
    for (int i = 0; i < items.size(); ++i) {
      const QUuid id = items.at(i)->id();
      Dispatch::mainAsyncAfter(i * kCopyFlashStepMs, this,
                               [this, id] { m_copyAction.flashCopiedItem(id); });
    }
  }
  clearSelection();
}

void ItemSelectionModel::deleteSelectedItems() {
  if (m_selectedItemIds.isEmpty()) return;
  const QList<QUuid> ids(m_selectedItemIds.begin(), m_selectedItemIds.end());
  const ClipboardItemList items = m_history.displayItems();

  std::optional<QUuid> next;
  int first = -1;
  for (int i = 0; i < items.size(); ++i) {
    if (m_selectedItemIds.contains(items.at(i)->id())) {
      first = i;
      break;
    }
  }
  if (first > 0) {
    next = items.at(first - 1)->id();
  } else if (first == 0 && items.size() > ids.size()) {
    for (const ClipboardItemPtr& item : items) {
      if (!m_selectedItemIds.contains(item->id())) {
        next = item->id();
        break;
      }
    }
  }

  m_editing.deleteItems(ids);
  if (next)
    setSelection({*next}, next, std::nullopt);
  else
    clearSelection();
}

void ItemSelectionModel::mergeSelectedItems() {
  const ClipboardItemList items = selectedItemsInDisplayOrder();
  const ClipboardItemPtr merged = HistoryEditing::makeMergedItem(items);
  if (!merged) return;
  QList<QUuid> ids;
  ids.reserve(items.size());
  for (const ClipboardItemPtr& item : items) ids.append(item->id());
  m_editing.mergeItems(merged, ids);
  clearSelection();
}

