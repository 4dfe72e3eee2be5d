// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

#include "Items/ClipboardItem.h"

// One row of the detail panel's Information section.
struct InfoRow {
  InfoRow() = default;
  InfoRow(QString label, QString value, QImage icon = {})
      : label(std::move(label)), value(std::move(value)), icon(std::move(icon)) {}

  QString label;
  QString value;
  // The Source row's application icon; null for every other row.
  QImage icon;
  bool operator==(const InfoRow&) const = default;
};

// What the panel's preparation knows about the shown text (see DetailPreparation).
struct PreparedCounts {
  std::optional<QUuid> itemId;
  std::optional<int> words;
  std::optional<int> lines;
};

namespace InfoRows {

// Every row of the section for `item`, top to bottom: Copied, Source, Device, Status, the rows of
// its kind, URL, Link Title and Site.
QList<InfoRow> rows(const ClipboardItem& item, const PreparedCounts& counts);
QList<InfoRow> imageRows(const ClipboardItem& item);
QList<InfoRow> fileRows(const ClipboardItem& item);
QList<InfoRow> textRows(const ClipboardItem& item, const PreparedCounts& counts);

// 12,345 in the current locale.
QString formatCount(qint64 count);
// "Wednesday, March 5, 2025 at 3:07 PM" in the current locale and time zone.
QString formatDate(const QDateTime& date);
// The installed application's name, else the last dot-separated piece of the identifier.
QString appDisplayName(const QString& bundleIdentifier);

}  // namespace InfoRows
