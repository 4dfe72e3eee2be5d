// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include "Items/ClipboardItem.h"

class HistoryStore;
class LinkPreviewService;

// Repairs of link items whose preview the history rows cannot show: an item tied to a stored
// preview whose summary is not loaded gets it from the store (or, when the stored record is
// gone, from the network); a link item never tied to a preview is tied to the stored one for
// its link, or fetched. Concealed items are never repaired. Log lines name scheme and host
// only. Main thread only.
class LinkPreviewRepair : public QObject {
  Q_OBJECT
 public:
  static constexpr qint64 kFallbackLifetimeSeconds = 86400;

  // Null arguments mean the shared store and service (not owned).
  explicit LinkPreviewRepair(HistoryStore* stack = nullptr, LinkPreviewService* service = nullptr,
                             QObject* parent = nullptr);

  // Loads the summary of the stored preview `canonicalURL` into the item, or fetches it.
  void hydrate(const ClipboardItemPtr& item, const QString& canonicalURL);
  // Ties an item without a canonical URL to the preview of `text`, or fetches it.
  void fixOrphan(const ClipboardItemPtr& item, const QString& text);

  // The link of `text` when it is an http or https URL with a dotted host; empty otherwise.
  static QString webLink(const QString& text);

 signals:
  // An item's preview summary changed: rows showing it should be drawn again.
  void itemChanged(const QUuid& id);

 private:
  HistoryStore& stack() const;
  LinkPreviewService& service() const;
  void storeResult(const ClipboardItemPtr& item, const QString& canonicalURL, const QString& link,
                   const std::optional<struct LinkPreviewMetadata>& result, bool orphan);
  void writeItemRow(const ClipboardItemPtr& item, const QString& canonicalURL);

  HistoryStore* m_stack;
  LinkPreviewService* m_service;
};
