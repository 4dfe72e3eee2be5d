// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/QuickPaste/QuickPasteItemsModel.h"

#include <limits>

#include "Base/UserDefaults.h"
#include "History/HistoryFeed.h"
#include "Vault/HistoryGate.h"

namespace {

// The texts an item is searched in, lower-cased and joined by a character no query holds.
QString searchHaystack(const ClipboardItem& item) {
  QStringList parts;
  if (item.hasText())
    if (const std::optional<QString>& content = item.content()) parts << *content;
  // Added without a check, so an item with no text, names or tag still has an entry here.
  parts << item.summaryText();
  if (item.filename()) parts << *item.filename();
  if (item.customTag()) parts << *item.customTag();
  if (item.fileURLs())
    for (const QUrl& url : *item.fileURLs()) parts << url.fileName();
  if (item.fileURL()) parts << item.fileURL()->fileName();
  if (item.extractedTextCache()) parts << *item.extractedTextCache();
  // The null character between the parts keeps a query from matching across the end of one and the
  // start of the next.
  return parts.join(QChar(0)).toLower();
}

}  // namespace

// Each connected signal leads to the same full rebuild, and the call at the end fills the rows
// before a view is attached. With a null manager the model stays empty.
QuickPasteItemsModel::QuickPasteItemsModel(HistoryFeed* manager, QObject* parent)
    : QAbstractListModel(parent), m_manager(manager) {
  if (manager) {
    connect(manager, &HistoryFeed::clipboardItemsChanged, this,
            &QuickPasteItemsModel::rebuild);
    connect(manager, &HistoryFeed::maxItemsChanged, this, &QuickPasteItemsModel::rebuild);
  }
  // A locked history has no rows.
  connect(&HistoryGate::shared(), &HistoryGate::openChanged, this, &QuickPasteItemsModel::rebuild);
  rebuild();
}

int QuickPasteItemsModel::rowCount(const QModelIndex& parent) const {
  // A flat list: a valid parent is a row, and rows have no children.
  return parent.isValid() ? 0 : int(m_rows.size());
}

ClipboardItemPtr QuickPasteItemsModel::itemAt(int row) const {
  return row >= 0 && row < m_rows.size() ? m_rows[row] : nullptr;
}

QString QuickPasteItemsModel::rowText(const ClipboardItem& item) {
  if (item.isConcealed()) {
    // Concealment is tested before the kind of item, so a concealed image or file shows its masked
    // text too.
    const QString& masked = item.displayContent();
    return masked.size() > 500 ? masked.left(500) + QStringLiteral("…") : masked;
  }
  if (item.hasText()) {
    // The display text, which never reads a text kept in the store.
    return item.displayContent().left(200).trimmed();
  }
  // Counts come before single names, so a stack of three images reads "3 Images" even when the
  // item has a file URL.
  if (item.images() && item.images()->size() > 1) return tr("%1 Images").arg(item.images()->size());
  if (item.fileURLs() && item.fileURLs()->size() > 1)
    return tr("%1 Files").arg(item.fileURLs()->size());
  if (!item.isImage()) {
    if (item.fileURL()) return item.fileURL()->fileName();
    return tr("Unknown Item");
  }
  if (item.fileURL()) return item.fileURL()->fileName();
  if (const std::optional<QUrl>& source = item.sourceURL())
    return tr("Image from %1")
        .arg(source->host().isEmpty() ? source->toString(QUrl::FullyEncoded) : source->host());
  return tr("Image");
}

QVariant QuickPasteItemsModel::data(const QModelIndex& index, int role) const {
  // Guards the row access below against stale or foreign indexes.
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
    return {};
  const ClipboardItemPtr& item = m_rows[index.row()];
  switch (role) {
    case Qt::DisplayRole:
      return rowText(*item);
    case Qt::AccessibleTextRole:
      // Screen readers hear the position from 1, so row 0 starts with "1.".
      return QStringLiteral("%1. %2").arg(index.row() + 1).arg(rowText(*item));
    case ItemRole:
      return QVariant::fromValue(item);
    case IdRole:
      return item->id();
    case IsPinnedRole:
      return item->isPinned();
    case IsConcealedRole:
      return item->isConcealed();
    default:
      return {};
  }
}

void QuickPasteItemsModel::setSearchText(const QString& text) {
  // Unchanged text must not reset the model, since a reset drops the view's selection and scroll
  // state.
  if (text == m_searchText) return;
  m_searchText = text;
  rebuild();
}

// Expects a query that is already trimmed and lower-cased, as the cached text is lower-case and
// the comparison is exact.
bool QuickPasteItemsModel::matches(const ClipboardItemPtr& item, const QString& query) {
  // Returns before the cache is touched, so no search text is built for a concealed item.
  if (item->isConcealed()) return false;
  Haystack& cached = m_haystacks[item->id()];
  // A fresh entry has null text, which forces the first build even if the item's revision is 0.
  if (cached.revision != item->revision() || cached.text.isNull()) {
    cached.revision = item->revision();
    cached.text = searchHaystack(*item);
  }
  return cached.text.contains(query);
}

void QuickPasteItemsModel::rebuild() {
  ClipboardItemList rows;
  qint64 limit = 0;
  if (m_manager && HistoryGate::shared().isOpen()) {
    const ClipboardItemList& all = m_manager->clipboardItems();
    limit = m_manager->maxItems();
    const QString query = m_searchText.trimmed().toLower();
    if (query.isEmpty()) {
      // Without a query concealed items keep their rows; they drop out only while a search is on.
      rows = all;
    } else {
      QSet<QUuid> present;
      for (const ClipboardItemPtr& item : all) {
        if (!item) continue;
        // Recorded whether or not the item matches, so a non-matching item keeps its cached text
        // for the next query.
        present.insert(item->id());
        if (matches(item, query)) rows.append(item);
      }
      // Items that left the history leave the cache.
      for (auto it = m_haystacks.begin(); it != m_haystacks.end();)
        it = present.contains(it.key()) ? std::next(it) : m_haystacks.erase(it);
    }
  }
  // The cut comes after the search: with a limit of 100, the first 100 matches are kept, not the
  // matches among the first 100 items. A limit of 0 or the largest value cuts nothing.
  if (limit > 0 && limit < std::numeric_limits<qint64>::max() && rows.size() > limit)
    rows.resize(limit);
  // The new rows are ready before the reset begins, so views see either the old list or the new
  // one. rowsRebuilt follows the reset, when listeners can already read the new rows.
  beginResetModel();
  m_rows = std::move(rows);
  endResetModel();
  emit rowsRebuilt();
}
