// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUuid>

#include "History/ClipboardItemList.h"

// The history list as the parts of the history read and change it: the published items, newest
// first, and their publication. The manager is the one at work; a part built on its own gets a
// plain list. Main thread.
class HistoryItemList {
 public:
  virtual ~HistoryItemList() = default;

  virtual const ClipboardItemList& clipboardItems() const = 0;
  // Publishes a new history list; `reason` names the change in the mutation log (the manager's
  // declaration gives the same default).
  virtual void setClipboardItems(const ClipboardItemList& items,
                                 const QString& reason = QStringLiteral("unknown")) = 0;
  // First index of the item with this id, or -1.
  virtual int indexOfItem(const QUuid& id) const = 0;
};
