// SPDX-License-Identifier: GPL-3.0-or-later
#include "Support/Fakes/MemoryPasteboard.h"

#include "Platform/PasteboardType.h"

QList<PasteboardItem> MemoryPasteboard::pasteboardItems() {
  ++m_itemReads;
  if (m_itemsUnavailable) return {};
  return m_items;
}

qint64 MemoryPasteboard::clearContents() {
  m_items.clear();
  m_ownsContents = true;
  m_itemReads = 0;
  return ++m_changeCount;
}

bool MemoryPasteboard::writeItems(const QList<PasteboardItem>& items) {
  if (refuseWrites) return false;
  m_items = items;
  m_ownsContents = true;
  m_itemReads = 0;
  ++m_changeCount;
  return true;
}

void MemoryPasteboard::setExternalContents(const QList<PasteboardItem>& items) {
  m_items = items;
  m_ownsContents = false;
  m_itemReads = 0;
  ++m_changeCount;
}

void MemoryPasteboard::setExternalRepresentations(
    const QList<QPair<QString, QByteArray>>& representations) {
  PasteboardItem item;
  for (const auto& [type, data] : representations) item.setData(type, data);
  setExternalContents({item});
}

void MemoryPasteboard::setExternalString(const QString& text) {
  setExternalRepresentations({{PasteboardType::string, text.toUtf8()}});
}

std::optional<QByteArray> MemoryPasteboard::simulateRead(const QString& identifier) {
  for (const PasteboardItem& item : m_items) {
    if (!item.hasType(identifier)) continue;
    const std::optional<QByteArray> data = item.dataForType(identifier);
    if (m_ownsContents && identifier != PasteboardType::zelkoraMetadata)
      notifyContentsServed(m_changeCount, identifier);
    return data;
  }
  return std::nullopt;
}
