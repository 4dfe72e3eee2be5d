#pragma once

#include <optional>

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QHash>
#include <QSet>
#include <QUuid>

#include "History/ClipboardManager.h"

// The history's shown items (the manager's display list) as a list model. Each change of the
// manager becomes the smallest set of removals, moves and insertions that turns the rows shown
// into the new list, so a copy is one inserted row and a trim a removal at the end; only a list
// that changed past that (a reload in a new order) is a reset. Rows whose record changed are
// announced with dataChanged.
class HistoryListModel : public QAbstractListModel {
  Q_OBJECT
public:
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

  explicit HistoryListModel(ClipboardManager* manager, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QHash<int, QByteArray> roleNames() const override;

  ClipboardItemPtr itemAt(int row) const;
  // The row of the item with this id, or -1.
  int rowOf(const QUuid& id) const;

  // Concealed items shown unmasked for now (the view that asked the reveal gate keeps the set);
  // rows entering or leaving it are announced.
  void setRevealedItemIds(const QSet<QUuid>& ids);
  const QSet<QUuid>& revealedItemIds() const { return m_revealed; }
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

private:
  void synchronize();
  void announceDropTarget(const std::optional<QUuid>& id);
  // Where the row at `row` went in `target` when it alone moved down past the rows after it,
  // else -1.
  int movedDownTo(const ClipboardItemList& target, int row) const;
  void announceChangedRecords();

  QPointer<ClipboardManager> m_manager;
  ClipboardItemList m_items;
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
