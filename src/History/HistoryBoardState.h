// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QUuid>
#include <optional>

#include "Items/ClipboardBoard.h"

// The published boards, the active board and the category filter of the history, each set with
// its change signal. The manager holds them; the part that edits them (HistoryCategories) and the
// one that filters by them (HistorySearch) work through this, and a part built on its own gets a
// stand-in. Main thread.
class HistoryBoardState {
 public:
  virtual ~HistoryBoardState() = default;

  virtual const QList<ClipboardBoard>& clipboardBoards() const = 0;
  virtual void setClipboardBoards(const QList<ClipboardBoard>& boards) = 0;
  // A change of the active board is stored and shows its items.
  virtual std::optional<QUuid> activeClipboardBoardID() const = 0;
  virtual void setActiveClipboardBoardID(const std::optional<QUuid>& id) = 0;
  virtual std::optional<QUuid> selectedCategoryFilter() const = 0;
  virtual void setSelectedCategoryFilter(const std::optional<QUuid>& id) = 0;
};
