// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Stand-ins for what a part of the history works through, so that the part is built on its own:
// the history list, a save queue that is not running, the announcements, the limits and the
// displayed list.
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "History/HistoryBoardState.h"
#include "History/HistoryChangeNotifier.h"
#include "History/HistoryDisplay.h"
#include "History/HistoryItemList.h"
#include "History/HistoryLimits.h"
#include "History/HistorySaveQueue.h"
#include "Support/Fakes/ClosedSaveQueue.h"

// Keeps what the parts announce.
class ErasedItems : public HistoryChangeNotifier {
 public:
  void itemsErased(const QSet<const ClipboardItem*>& gone) override { erased.unite(gone); }
  void historyChanged() override { ++changes; }
  void displayChanged() override { ++displayChanges; }
  void undoStackChanged() override { ++undoChanges; }
  QSet<const ClipboardItem*> erased;
  int changes = 0;
  int displayChanges = 0;
  int undoChanges = 0;
};

// The published boards, active board and category filter as plain values.
class BoardStateStandIn : public HistoryBoardState {
 public:
  const QList<ClipboardBoard>& clipboardBoards() const override { return boards; }
  void setClipboardBoards(const QList<ClipboardBoard>& list) override { boards = list; }
  std::optional<QUuid> activeClipboardBoardID() const override { return active; }
  void setActiveClipboardBoardID(const std::optional<QUuid>& id) override { active = id; }
  std::optional<QUuid> selectedCategoryFilter() const override { return filter; }
  void setSelectedCategoryFilter(const std::optional<QUuid>& id) override { filter = id; }

  QList<ClipboardBoard> boards;
  std::optional<QUuid> active;
  std::optional<QUuid> filter;
};

// The history list alone: each change moves the generation on and is counted with its reason.
// Its history order puts the pinned items first, each group in list order.
class ItemListStandIn : public HistoryItemList {
 public:
  const ClipboardItemList& clipboardItems() const override { return items; }
  quint64 clipboardItemsGeneration() const override { return generation; }
  int indexOfItem(const QUuid& id) const override {
    for (int i = 0; i < items.size(); ++i)
      if (items.at(i)->id() == id) return i;
    return -1;
  }
  void setClipboardItems(const ClipboardItemList& list,
                         const QString& reason = QStringLiteral("unknown")) override {
    items = list;
    changed(reason);
  }
  void setClipboardItemsKeepingDisplay(const ClipboardItemList& list,
                                       const QString& reason = QStringLiteral("unknown")) override {
    items = list;
    changed(reason);
  }
  void editClipboardItems(const std::function<void(ClipboardItemList&)>& edit) override {
    edit(items);
    changed(QStringLiteral("unknown"));
  }
  void applyPinnedOrdering() override {
    items = inHistoryOrder();
    changed(QStringLiteral("unknown"));
  }
  void applyPinnedOrderingIfChanged() override {
    if (inHistoryOrder() != items) applyPinnedOrdering();
  }

  // The texts of the list, in order.
  QStringList texts() const {
    QStringList list;
    for (const ClipboardItemPtr& item : items) list.append(item->content().value_or(QString()));
    return list;
  }

  ClipboardItemList items;
  quint64 generation = 0;
  QStringList reasons;

 private:
  void changed(const QString& reason) {
    ++generation;
    reasons.append(reason);
  }
  ClipboardItemList inHistoryOrder() const {
    ClipboardItemList sorted = items;
    std::stable_partition(sorted.begin(), sorted.end(),
                          [](const ClipboardItemPtr& item) { return item->isPinned(); });
    return sorted;
  }
};

// Limits that are only values; setting the count limit is counted, not followed by a trim.
class LimitsStandIn : public HistoryLimits {
 public:
  qint64 maxItems() const override { return count; }
  bool useTimeLimitInsteadOfCount() const override { return byTime; }
  HistoryModes::HistoryTimePeriod historyTimePeriod() const override { return period; }
  void setMaxItems(qint64 value, std::function<void(HistoryErase::Result)> trimmed) override {
    count = value;
    ++countChanges;
    if (trimmed) trimmed(HistoryErase::Result::stored);
  }

  qint64 count = 30;
  bool byTime = false;
  HistoryModes::HistoryTimePeriod period = HistoryModes::HistoryTimePeriod::week;
  int countChanges = 0;
};

// The displayed list as the whole history list; its refreshes are counted.
class DisplayStandIn : public HistoryDisplay {
 public:
  explicit DisplayStandIn(const HistoryItemList& list) : m_list(list) {}
  const ClipboardItemList& displayItems() const override { return m_list.clipboardItems(); }
  void redisplayLastSearch() override { ++redisplays; }
  void refreshDisplayItems() override { ++refreshes; }

  int redisplays = 0;
  int refreshes = 0;

 private:
  const HistoryItemList& m_list;
};
