// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <tuple>

#include "Platform/Pasteboard.h"

// A pasteboard in memory for tests and headless runs. Every write moves the change count once;
// setExternalContents() plays another application taking the pasteboard over.
class MemoryPasteboard : public Pasteboard {
 public:
  qint64 changeCount() override { return m_changeCount; }
  QList<PasteboardItem> pasteboardItems() override;
  qint64 clearContents() override;
  bool writeItems(const QList<PasteboardItem>& items) override;
  bool ownsContents() override { return m_ownsContents; }

  // Another application writes these items.
  void setExternalContents(const QList<PasteboardItem>& items);
  // Another application writes one item with these representations.
  void setExternalRepresentations(const QList<QPair<QString, QByteArray>>& representations);
  // Another application writes one plain-text item.
  void setExternalString(const QString& text);
  // Makes pasteboardItems() answer with no item list at all (an unreadable owner).
  void setItemsUnavailable(bool unavailable) { m_itemsUnavailable = unavailable; }
  // While set, every write fails (the clipboard could not be taken) and changes nothing.
  bool refuseWrites = false;
  // Another application reads `identifier` from the pasteboard (a paste target): the bytes of
  // the first item that has it, and, when the contents are ours and the type is content, the
  // observers of contents served are told. Absent when no item has the type.
  std::optional<QByteArray> simulateRead(const QString& identifier);
  // How many times the items were read since the last write.
  int itemReads() const { return m_itemReads; }
  // The bounds each wait for the program in front to know the latest write was given; the
  // write counts as known at once.
  bool writeNoticedBy(quint64 window, qint64 boundMs, qint64 watcherBoundMs) override {
    noticeBounds.append({window, boundMs, watcherBoundMs});
    return true;
  }
  QList<std::tuple<quint64, qint64, qint64>> noticeBounds;

 private:
  qint64 m_changeCount = 0;
  QList<PasteboardItem> m_items;
  bool m_ownsContents = false;
  bool m_itemsUnavailable = false;
  int m_itemReads = 0;
};
