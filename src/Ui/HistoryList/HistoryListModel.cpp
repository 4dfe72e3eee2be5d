// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/HistoryListModel.h"

#include <QScopedValueRollback>
#include <QSet>
#include <utility>

#include "History/HistoryFeed.h"
#include "Media/AudioMetadataService.h"
#include "Ui/HistoryList/AudioCard.h"
#include "Vault/HistoryGate.h"

namespace {

// What a concealed item's row draws while the user has it revealed: a separate item with the
// same id and fields but not concealed, never stored nor handed to an action. None for an item
// whose row shows no text (concealing masks text only).
ClipboardItemPtr unconcealedCopy(const ClipboardItem& item) {
  const std::optional<QString>& text = item.content();
  if (!text || item.fileURL() || item.fileURLs() || item.images()) return nullptr;
  const ClipboardItem::Basics basics{item.id(), item.date(), item.isPinned(),
                                     item.sourceAppBundleIdentifier(), false, {}};
  ClipboardItemPtr copy =
      item.rawPasteboardRepresentations() || item.hasOriginalImageData()
          ? ClipboardItem::initWithRepresentations(
                basics, item.rawPasteboardRepresentations(), text, item.rtfData(),
                item.originalImageData(), item.originalImageFormat(), item.sourceAppIconData(),
                item.sourceURL(), item.categoryId())
          : ClipboardItem::initWithText(basics, *text, item.rtfData(), item.sourceURL(),
                                        item.categoryId(), item.sourceAppIconData());
  copy->setCustomTag(item.customTag());
  copy->setSourceDevice(item.sourceDevice());
  copy->setStoredImageDataSize(item.storedImageDataSize());
  copy->setLinkPreviewCanonicalURL(item.linkPreviewCanonicalURL());
  copy->setOcrProcessingStatus(item.ocrProcessingStatus());
  copy->setExtractedTextCache(item.extractedTextCache());
  copy->setHasPersistedImageData(item.hasPersistedImageData());
  if (item.caches()._linkPreviewCacheValid && item.caches()._cachedLinkPreview)
    copy->updateLinkPreviewCache(*item.caches()._cachedLinkPreview);
  return copy;
}

}  // namespace

HistoryListModel::HistoryListModel(HistoryFeed* manager, QObject* parent)
    : QAbstractListModel(parent), m_manager(manager) {
  if (!manager) return;
  const ClipboardItemList& shown = shownItems();
  m_items = shown.size() > m_limit ? shown.first(m_limit) : shown;
  m_revisions.reserve(m_items.size());
  for (const ClipboardItemPtr& item : std::as_const(m_items)) m_revisions.append(item->revision());
  connect(manager, &HistoryFeed::displayItemsChanged, this, &HistoryListModel::synchronize);
  // A locked history has no rows: nothing of it is on the screen or the accessibility bus.
  connect(&HistoryGate::shared(), &HistoryGate::openChanged, this, &HistoryListModel::synchronize);
  // A record changed in place (pinned, concealed, a category) publishes the history list only.
  // That signal comes while the display list may be let go for the edit, so it never changes
  // the rows, only announces the changed ones.
  connect(manager, &HistoryFeed::clipboardItemsChanged, this,
          &HistoryListModel::announceChangedRecords);
  m_dropTarget = manager->dragDropTargetId();
  connect(manager, &HistoryFeed::dragDropTargetIdChanged, this,
          &HistoryListModel::announceDropTarget);
}

const ClipboardItemList& HistoryListModel::shownItems() const {
  static const ClipboardItemList none;
  return m_manager && HistoryGate::shared().isOpen() ? m_manager->displayItems() : none;
}

int HistoryListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(m_items.size());
}

bool HistoryListModel::canFetchMore(const QModelIndex& parent) const {
  // Not while a change is being applied: the rows held are not yet the top of the list.
  return !parent.isValid() && m_manager && !m_synchronizing &&
         m_items.size() < shownItems().size();
}

void HistoryListModel::fetchMore(const QModelIndex& parent) {
  if (!canFetchMore(parent)) return;
  appendRowsThrough(int(std::min<qsizetype>(shownItems().size(),
                                            m_items.size() + kPageRows)) - 1);
}

void HistoryListModel::appendRowsThrough(int last) {
  if (!m_manager) return;
  const ClipboardItemList& shown = shownItems();
  const int first = int(m_items.size());
  last = std::min(last, int(shown.size()) - 1);
  if (last < first) return;
  beginInsertRows({}, first, last);
  for (int row = first; row <= last; ++row) {
    m_items.append(shown[row]);
    m_revisions.append(shown[row]->revision());
  }
  m_rowOfIdValid = false;
  endInsertRows();
  m_limit = std::max(m_limit, m_items.size());
}

ClipboardItemPtr HistoryListModel::itemAt(int row) const {
  return row >= 0 && row < m_items.size() ? m_items[row] : nullptr;
}

int HistoryListModel::rowOf(const QUuid& id) const {
  if (!m_rowOfIdValid) {
    m_rowOfId.clear();
    m_rowOfId.reserve(m_items.size());
    // The first row of an id wins, as a walk from the top would find.
    for (int row = int(m_items.size()) - 1; row >= 0; --row) m_rowOfId.insert(m_items[row]->id(), row);
    m_rowOfIdValid = true;
  }
  return m_rowOfId.value(id, -1);
}

int HistoryListModel::revealRow(const QUuid& id) {
  if (const int row = rowOf(id); row >= 0 || !m_manager || m_synchronizing) return row;
  const ClipboardItemList& shown = shownItems();
  for (qsizetype i = m_items.size(); i < shown.size(); ++i)
    if (shown[i] && shown[i]->id() == id) {
      // The page it is on, so that the rows around it come with it.
      appendRowsThrough(int(std::min<qsizetype>(shown.size(), (i / kPageRows + 1) * kPageRows)) - 1);
      return int(i);
    }
  return -1;
}

ClipboardItemPtr HistoryListModel::displayItemAt(int row) const {
  const ClipboardItemPtr item = itemAt(row);
  if (!item || !item->isConcealed() || !m_revealed.contains(item->id())) return item;
  RevealedCopy& held = m_revealedCopies[item->id()];
  if (!held.copy || held.revision != item->revision()) {
    held.revision = item->revision();
    held.copy = unconcealedCopy(*item);
  }
  return held.copy ? held.copy : item;
}

ClipboardItemPtr HistoryListModel::displayItem(const QModelIndex& index) {
  const QVariant shown = index.data(DisplayItemRole);
  if (shown.isValid()) return shown.value<ClipboardItemPtr>();
  return index.data(ItemRole).value<ClipboardItemPtr>();
}

void HistoryListModel::setRevealedItemIds(const QSet<QUuid>& ids) {
  if (ids == m_revealed) return;
  const QSet<QUuid> changed = (ids - m_revealed) + (m_revealed - ids);
  m_revealed = ids;
  // A copy outlives its reveal only until here.
  for (auto it = m_revealedCopies.begin(); it != m_revealedCopies.end();)
    it = ids.contains(it.key()) ? std::next(it) : m_revealedCopies.erase(it);
  for (const QUuid& id : changed)
    if (const int row = rowOf(id); row >= 0) emit dataChanged(index(row), index(row));
}

QString HistoryListModel::rowText(const ClipboardItem& item) {
  if (item.hasText()) return item.displayContent();
  return item.summaryText();
}

QVariant HistoryListModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
    return {};
  const ClipboardItemPtr& item = m_items[index.row()];
  switch (role) {
    case Qt::AccessibleTextRole: {
      // An audio file whose tags are known is read out by them.
      const ClipboardItemPtr shown = displayItemAt(index.row());
      if (shown->isAudioFile() && shown->fileURL())
        if (const AudioMetadataService* service = AudioMetadataService::shared())
          if (const auto metadata = service->cachedMetadata(shown->fileURL()->toLocalFile());
              metadata && !metadata->hasErrors)
            return AudioCard::accessibilityDescription(*metadata);
      return rowText(*shown);
    }
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
      return rowText(*displayItemAt(index.row()));
    case ItemRole:
      return QVariant::fromValue(item);
    case DisplayItemRole:
      return QVariant::fromValue(displayItemAt(index.row()));
    case IdRole:
      return item->id();
    case IsPinnedRole:
      return item->isPinned();
    case IsConcealedRole:
      return item->isConcealed();
    case IsDropTargetRole:
      return m_dropTarget == item->id();
    default:
      return {};
  }
}

QHash<int, QByteArray> HistoryListModel::roleNames() const {
  QHash<int, QByteArray> names = QAbstractListModel::roleNames();
  names[ItemRole] = "item";
  names[IdRole] = "itemId";
  names[IsPinnedRole] = "isPinned";
  names[IsConcealedRole] = "isConcealed";
  names[IsDropTargetRole] = "isDropTarget";
  names[DisplayItemRole] = "displayItem";
  return names;
}

void HistoryListModel::synchronize() {
  if (!m_manager) return;
  // The rows held follow the top of the shown list; past them the list is not walked.
  const ClipboardItemList& shown = shownItems();
  const ClipboardItemList target = shown.size() > m_limit ? shown.first(m_limit) : shown;
  m_rowOfIdValid = false;
  const QScopedValueRollback<bool> applying(m_synchronizing, true);
  QSet<const ClipboardItem*> wanted;
  wanted.reserve(target.size());
  for (const ClipboardItemPtr& item : target) wanted.insert(item.get());

  // 1. Rows no longer shown go, in runs from the end.
  for (int row = int(m_items.size()) - 1; row >= 0;) {
    if (wanted.contains(m_items[row].get())) {
      --row;
      continue;
    }
    int first = row;
    while (first > 0 && !wanted.contains(m_items[first - 1].get())) --first;
    beginRemoveRows({}, first, row);
    m_items.remove(first, row - first + 1);
    m_revisions.remove(first, row - first + 1);
    m_rowOfIdValid = false;
    endRemoveRows();
    row = first - 1;
  }

  // 2. Walk the new order: a row already here moves up into place, a new one is inserted (runs
  // of new items in one insertion). Too many moves means a new order as a whole: reset.
  QSet<const ClipboardItem*> present;
  present.reserve(m_items.size());
  for (const ClipboardItemPtr& item : std::as_const(m_items)) present.insert(item.get());
  int moves = 0;
  for (int row = 0; row < target.size();) {
    if (row < m_items.size() && m_items[row].get() == target[row].get()) {
      ++row;
      continue;
    }
    if (!present.contains(target[row].get())) {
      int end = row;
      while (end + 1 < target.size() && !present.contains(target[end + 1].get())) ++end;
      beginInsertRows({}, row, end);
      for (int i = row; i <= end; ++i) {
        m_items.insert(i, target[i]);
        m_revisions.insert(i, target[i]->revision());
      }
      m_rowOfIdValid = false;
      endInsertRows();
      row = end + 1;
      continue;
    }
    if (++moves > kMaxMovesPerChange) {
      beginResetModel();
      m_items = target;
      m_revisions.clear();
      for (const ClipboardItemPtr& item : target) m_revisions.append(item->revision());
      m_rowOfIdValid = false;
      endResetModel();
      ++m_resetCount;
      return;
    }
    // The row here may have moved down with the rows after it in order: one move of this row.
    if (const int to = movedDownTo(target, row); to > row) {
      beginMoveRows({}, row, row, {}, to + 1);
      m_items.move(row, to);
      m_revisions.move(row, to);
      m_rowOfIdValid = false;
      endMoveRows();
      row = to + 1;
      continue;
    }
    int from = row + 1;
    while (m_items[from].get() != target[row].get()) ++from;
    beginMoveRows({}, from, from, {}, row);
    m_items.move(from, row);
    m_revisions.move(from, row);
    m_rowOfIdValid = false;
    endMoveRows();
    ++row;
  }
  announceChangedRecords();
}

int HistoryListModel::movedDownTo(const ClipboardItemList& target, int row) const {
  if (row >= m_items.size()) return -1;
  const ClipboardItem* here = m_items[row].get();
  int to = row;
  while (to < target.size() && target[to].get() != here) {
    // Every row passed over must be the next one here.
    if (to + 1 >= m_items.size() || m_items[to + 1].get() != target[to].get()) return -1;
    ++to;
  }
  return to < target.size() ? to : -1;
}

void HistoryListModel::announceDropTarget(const std::optional<QUuid>& id) {
  const std::optional<QUuid> previous = std::exchange(m_dropTarget, id);
  for (const std::optional<QUuid>& changed : {previous, id}) {
    if (!changed) continue;
    const int row = rowOf(*changed);
    if (row >= 0) emit dataChanged(index(row), index(row), {IsDropTargetRole});
  }
}

void HistoryListModel::announceChangedRecords() {
  for (int row = 0; row < m_items.size();) {
    if (m_items[row]->revision() == m_revisions[row]) {
      ++row;
      continue;
    }
    int end = row;
    m_revisions[row] = m_items[row]->revision();
    while (end + 1 < m_items.size() && m_items[end + 1]->revision() != m_revisions[end + 1]) {
      ++end;
      m_revisions[end] = m_items[end]->revision();
    }
    emit dataChanged(index(row), index(end));
    row = end + 1;
  }
}
