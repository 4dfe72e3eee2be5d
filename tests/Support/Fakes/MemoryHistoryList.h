// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include "History/HistoryItemList.h"

// A history list of its own for a part of the history built without the manager: the items,
// and the reason of every publication.
class MemoryHistoryList : public HistoryItemList {
 public:
  const ClipboardItemList& clipboardItems() const override { return items; }
  void setClipboardItems(const ClipboardItemList& list,
                         const QString& reason = QStringLiteral("unknown")) override {
    items = list;
    reasons.append(reason);
  }
  int indexOfItem(const QUuid& id) const override {
    for (qsizetype i = 0; i < items.size(); ++i)
      if (items.at(i)->id() == id) return int(i);
    return -1;
  }

  ClipboardItemList items;
  QStringList reasons;
};
