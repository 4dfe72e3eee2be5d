// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

#include "History/HistoryBoards.h"
#include "Items/ClipboardBoard.h"
#include "Items/ClipboardItem.h"

struct AppInfo;
struct Category;
class HistoryBoardState;
class HistoryChangeNotifier;
class HistoryDisplay;
class HistoryItemList;
class HistorySaveQueue;

// The history's categories and boards: category assignment, custom tags, the category filter,
// the source lists of the history, and the boards (named, hand-made collections of history
// items) with their storage and the active board's display filter. The published boards, the
// active board and the category filter stay on the manager, with their change signals. Owned by
// the manager; works through the history list, that published state, the displayed list, the
// save queue and the announcements. Main thread.
class HistoryCategories final : public HistoryBoards {
 public:
  using ItemList = QList<ClipboardItemPtr>;

  HistoryCategories(HistoryItemList& list, HistoryBoardState& state, HistoryDisplay& display,
                    HistorySaveQueue& saves, HistoryChangeNotifier& changes)
      : m_list(list), m_state(state), m_display(display), m_saves(saves), m_changes(changes) {}
  HistoryCategories(const HistoryCategories&) = delete;
  HistoryCategories& operator=(const HistoryCategories&) = delete;

  // ---- boards ----
  // Reads the stored boards and the active board (unreadable ones are kept aside).
  void loadClipboardBoards();
  // Stores the boards and the active board.
  void saveClipboardBoards();
  // Takes from every board the items the history does not hold (unless the history could not
  // be read).
  void pruneClipboardBoards();
  void saveActiveBoardID();
  const QList<ClipboardBoard>& clipboardBoards() const override;
  void removeItemsFromAllBoards(const QSet<QUuid>& ids) override;
  // Publishes and stores these boards, and shows the active board's items again.
  void restoreClipboardBoards(const QList<ClipboardBoard>& boards) override;
  std::optional<ClipboardBoard> createClipboardBoard(const QString& name);
  void renameClipboardBoard(const QUuid& boardId, const QString& newName);
  void deleteClipboardBoard(const QUuid& boardId);
  void setActiveClipboardBoard(const std::optional<QUuid>& boardId);
  void addItemsToClipboardBoard(const QList<QUuid>& itemIds, const QUuid& boardId);
  void addItemToActiveBoard(const QUuid& itemId);
  int clipboardBoardItemCount(const ClipboardBoard& board) const;
  ItemList itemsInActiveBoard(const ItemList& items) const;
  // The same for the boards and the active board of `state`.
  static ItemList itemsInActiveBoard(const HistoryBoardState& state, const ItemList& items);
  static QList<QUuid> uniqueItemIDs(const QList<QUuid>& ids);

  // ---- categories, tags and sources ----
  void assignCategory(const std::optional<QUuid>& categoryId, const ClipboardItemPtr& item);
  void updateCustomTag(const std::optional<QString>& tag, const ClipboardItemPtr& item);
  std::optional<Category> categoryForItem(const ClipboardItemPtr& item) const;
  void setCategoryFilter(const std::optional<QUuid>& categoryId);
  void clearCategoryFilter();
  QList<AppInfo> availableSourceApps() const;
  QStringList availableSourceDevices() const;
  // The ids of the history's source applications, each once, in the order of its first (newest)
  // item; worked out again only after the list changed.
  const QStringList& sourceAppIds() const { return sourceNames().apps; }
  static QString applicationDisplayName(const QString& bundleIdentifier);
  // Takes the source names a walk over the list of `generation` met (the cache warm-up's), unless
  // the list changed since or its names are known already.
  void adoptSourceNames(quint64 generation, QStringList apps, QStringList devices);

 private:
  QString uniqueClipboardBoardName(const QString& baseName,
                                   const std::optional<QUuid>& excludedBoardId) const;
  bool persistCustomTag(const std::optional<QString>& tag, const QUuid& itemId);
  // The source applications and devices of the list of one generation (one pass over the whole
  // history, made when first asked after a change).
  struct SourceNames {
    std::optional<quint64> generation;
    QStringList apps;
    QStringList devices;
  };
  const SourceNames& sourceNames() const;

  HistoryItemList& m_list;
  HistoryBoardState& m_state;
  HistoryDisplay& m_display;
  HistorySaveQueue& m_saves;
  HistoryChangeNotifier& m_changes;
  mutable SourceNames m_sourceNames;
};
