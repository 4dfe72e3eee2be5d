// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QHash>
#include <QSet>
#include <QUuid>

#include "History/ClipboardItemList.h"

class HistoryFeed;

// The history's shown items (the manager's display list) as a list model. Each change of the
// manager becomes the smallest set of removals, moves and insertions that turns the rows shown
// into the new list, so a copy is one inserted row and a trim a removal at the end; only a list
// that changed past that (a reload in a new order) is a reset. Rows whose record changed are
// announced with dataChanged.
//
// A long list is shown from the top in pages: the model holds the first kPageRows items and
// fetches the next page when its view scrolls to the end (fetchMore) or an item further down is
// asked for (revealRow). A copy then costs the views the rows reached, not the whole history.
class HistoryListModel : public QAbstractListModel {
  Q_OBJECT
public:
  // True while the rows follow a change of the history (rows come and go under the view's
  // current index then).
  bool isSynchronizing() const { return m_synchronizing; }
  enum Role {
    ItemRole = Qt::UserRole + 1,  // the ClipboardItemPtr, as a QVariant
    IdRole,                       // the item's id
    IsPinnedRole,
    IsConcealedRole,
    IsDropTargetRole,             // a dragged item hovers over this row
    // The item as the row shows it: for a concealed item the user revealed, an unconcealed
    // copy (for painting only: actions take ItemRole, the item itself).
    DisplayItemRole,
  };

  explicit HistoryListModel(HistoryFeed* manager, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QHash<int, QByteArray> roleNames() const override;

  ClipboardItemPtr itemAt(int row) const;
  // The row of the item with this id among the rows held, or -1.
  int rowOf(const QUuid& id) const;
  // The row of the item with this id, fetching the rows down to it when it is shown further
  // down than the rows held; -1 when it is not shown.
  int revealRow(const QUuid& id);

  // Concealed items shown unmasked for now (the view that asked the reveal gate keeps the set);
  // rows entering or leaving it are announced.
  void setRevealedItemIds(const QSet<QUuid>& ids);
  // The item as its row shows it (see DisplayItemRole).
  ClipboardItemPtr displayItemAt(int row) const;
  // What a delegate draws for a row of any model: its DisplayItemRole, else its ItemRole.
  static ClipboardItemPtr displayItem(const QModelIndex& index);

  // The text a row shows and reads out: the item's display text, which for a concealed item is
  // bullets in place of its characters; for an item without text, what it is.
  static QString rowText(const ClipboardItem& item);

  // How many changes were applied as a reset (for tests and diagnostics).
  int resetCount() const { return m_resetCount; }

  // Past this many moves a change is applied as a reset.
  static constexpr int kMaxMovesPerChange = 256;
  // The rows held at first and fetched at a time.
  static constexpr int kPageRows = 1000;

private:
  // The manager's display list while the history is open; none while it is locked.
  const ClipboardItemList& shownItems() const;
  void synchronize();
  void announceDropTarget(const std::optional<QUuid>& id);
  // Where the row at `row` went in `target` when it alone moved down past the rows after it,
  // else -1.
  int movedDownTo(const ClipboardItemList& target, int row) const;
  void announceChangedRecords();
  // Appends the shown items from the end of the rows held through `last`.
  void appendRowsThrough(int last);

  QPointer<HistoryFeed> m_manager;
  ClipboardItemList m_items;
  // How many of the shown items the rows hold (fewer when fewer are shown).
  qsizetype m_limit = kPageRows;
  // The length of the shown list at the last change.
  qsizetype m_shownCount = 0;
  // The row of each id held, made on demand.
  mutable QHash<QUuid, int> m_rowOfId;
  mutable bool m_rowOfIdValid = false;
  bool m_synchronizing = false;
  QList<quint64> m_revisions;
  int m_resetCount = 0;
  std::optional<QUuid> m_dropTarget;
  QSet<QUuid> m_revealed;
  // The unconcealed copies of revealed items, each with the revision of the item it copies.
  struct RevealedCopy {
    quint64 revision = 0;
    ClipboardItemPtr copy;
  };
  mutable QHash<QUuid, RevealedCopy> m_revealedCopies;
};

Q_DECLARE_METATYPE(ClipboardItemPtr)
