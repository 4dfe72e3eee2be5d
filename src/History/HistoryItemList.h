// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUuid>
#include <QtGlobal>
#include <functional>

#include "History/ClipboardItemList.h"

// The history list as the parts of the history use it: the published items with the generation
// of the list, a lookup, and the changes that publish a new list (each one moves the generation
// on, tells the views and, unless said otherwise, shows the list through the last search). The
// manager holds it; a part built on its own gets a stand-in. Main thread.
class HistoryItemList {
 public:
  virtual ~HistoryItemList() = default;

  virtual const ClipboardItemList& clipboardItems() const = 0;
  // Moves on with every change of the list (set or edited).
  virtual quint64 clipboardItemsGeneration() const = 0;
  // First index of the item with this id, or -1.
  virtual int indexOfItem(const QUuid& id) const = 0;

  // Publishes a new list; `reason` names the change in the mutation log.
  virtual void setClipboardItems(const ClipboardItemList& items,
                                 const QString& reason = QStringLiteral("unknown")) = 0;
  // The same, the displayed list staying as it is (its caller refreshes it once it has finished).
  virtual void setClipboardItemsKeepingDisplay(
      const ClipboardItemList& items, const QString& reason = QStringLiteral("unknown")) = 0;
  // Changes the list in place and publishes it as setClipboardItems does.
  virtual void editClipboardItems(const std::function<void(ClipboardItemList&)>& edit) = 0;
  // Puts the list in the history order of the "pinnedItemsToTop" setting and publishes it; the
  // second one only when that changes the order.
  virtual void applyPinnedOrdering() = 0;
  virtual void applyPinnedOrderingIfChanged() = 0;
};
