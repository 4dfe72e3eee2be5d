// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QUuid>
#include <QVariant>
#include <optional>
#include <type_traits>

#include "Categories/Category.h"
#include "Diagnostics/SyncLogging.h"
#include "Sync/CloudMirrorRecordCoding.h"

// What the cloud mirror's export and import both know of the store's rows and the cloud's
// records (CloudStoreMirror, CloudMirrorExport, CloudMirrorImport).
namespace CloudMirrorRows {

// The history's change kind of a deletion.
inline constexpr int kChangeDelete = 3;

inline void log(const QString& message) { syncConsoleLog(QStringLiteral("[Mirror] ") + message); }

inline QString itemEntity() { return QString::fromLatin1(StoredClipboardItem::entityName); }

// A stored REAL or INTEGER (a NULL reads as an empty text, a missing row as invalid).
inline bool isNumber(const QVariant& value) {
  return value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong;
}

inline QDateTime secondsToDate(const QVariant& seconds) {
  if (!isNumber(seconds)) return QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
  return QDateTime::fromMSecsSinceEpoch(qint64(seconds.toDouble() * 1000.0), Qt::UTC);
}

// Rows marked deleted (snippets and folders are deleted softly).
template <class Row>
inline bool isTombstone(const Row& row) {
  if constexpr (std::is_same_v<Row, StoredSnippet> || std::is_same_v<Row, StoredSnippetFolder>)
    return row.isLocallyDeleted;
  else
    return false;
}

// Private snippets never leave this machine, like concealed items.
template <class Row>
inline bool staysLocal(const Row& row) {
  if constexpr (std::is_same_v<Row, StoredSnippet>)
    return row.isPrivate;
  else
    return false;
}

// The row's own modification date, where its entity has one (categories have none).
template <class Row>
std::optional<QDateTime> ownDate(const Row& row) {
  if constexpr (std::is_same_v<Row, StoredSnippet> || std::is_same_v<Row, StoredSnippetFolder>)
    return row.modifiedAt;
  else if constexpr (std::is_same_v<Row, StoredLinkPreview>)
    return row.fetchedAt;
  else
    return std::nullopt;
}

template <class Row>
inline QString ownDateField() {
  if constexpr (std::is_same_v<Row, StoredLinkPreview>)
    return QStringLiteral("CD_fetchedAt");
  else
    return QStringLiteral("CD_modifiedAt");
}

// When the record's content was written: the edit time its uploader carried in it, else (a
// record of an older version) the time the cloud saved it.
inline QDateTime recordEditDate(const CloudRecord& record) {
  return CloudMirrorRecordCoding::editedAt(record).value_or(record.modificationDate());
}

// Whether the cloud's record changed after the local row: by the row's own date where the record
// carries it, else by the time of the local change against the record's edit time.
inline bool cloudIsNewer(const CloudRecord& server, const std::optional<QDateTime>& ownDate,
                         const QString& ownDateField, const QDateTime& changedAt) {
  if (ownDate) {
    const QVariant theirs = server.value(ownDateField);
    if (theirs.typeId() == QMetaType::QDateTime && theirs.toDateTime().isValid())
      return theirs.toDateTime() > *ownDate;
  }
  const QDateTime theirs = recordEditDate(server);
  return theirs.isValid() && theirs > changedAt;
}

// The default category ("Work", ...) a category stands for: by its name-based id, else by name.
inline std::optional<QString> defaultCategoryKind(const QUuid& id,
                                                  const std::optional<QString>& name) {
  static const QHash<QUuid, QString> byId = [] {
    QHash<QUuid, QString> ids;
    for (const QString& kind : Category::defaultUserCategoryNames())
      ids.insert(Category::defaultUserCategoryUuid(kind), kind);
    return ids;
  }();
  if (const auto found = byId.constFind(id); found != byId.cend()) return *found;
  if (name && Category::defaultUserCategoryNames().contains(*name)) return *name;
  return std::nullopt;
}

// A record name in the one form the mirror uses (lower-case UUID text), when it is a UUID.
inline QString normalizedName(const QString& name) {
  const QUuid id = QUuid::fromString(name);
  return id.isNull() ? name : CloudMirrorRecordCoding::recordName(id);
}

}  // namespace CloudMirrorRows
