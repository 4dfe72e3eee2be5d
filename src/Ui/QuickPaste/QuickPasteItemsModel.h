// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QPointer>
#include <QUuid>

#include "History/ClipboardItemList.h"

class HistoryFeed;

// The history rows of the Quick Paste panel: the whole history (not the filtered list of the
// other windows) narrowed by the search text and cut to the history limit. The rows are worked
// out once per change of the history, the limit or the search, never per paint, and each item's
// search text (its text, summary, names, tag, file names and the text recognised in its image,
// from memory) is kept per record revision. A concealed item never matches a search.
class QuickPasteItemsModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role { ItemRole = Qt::UserRole + 1, IdRole, IsPinnedRole, IsConcealedRole };

  // `manager` is not owned and may be null.
  explicit QuickPasteItemsModel(HistoryFeed* manager, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  const QString& searchText() const { return m_searchText; }
  void setSearchText(const QString& text);

  const ClipboardItemList& displayItems() const { return m_rows; }
  ClipboardItemPtr itemAt(int row) const;

  // The text of a row: masked for a concealed item, cut for a long text.
  static QString rowText(const ClipboardItem& item);

 signals:
  // The rows were worked out again (after a change of the history or of the search).
  void rowsRebuilt();

 private:
  void rebuild();
  bool matches(const ClipboardItemPtr& item, const QString& query);

  QPointer<HistoryFeed> m_manager;
  QString m_searchText;
  ClipboardItemList m_rows;
  struct Haystack {
    quint64 revision = 0;
    QString text;
  };
  QHash<QUuid, Haystack> m_haystacks;
};
