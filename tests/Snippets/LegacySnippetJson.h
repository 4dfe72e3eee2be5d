// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "Snippets/SnippetRecords.h"

// The JSON of snippets and folders as an earlier release wrote it into the settings (the form
// the migration reads), for the tests to write.
namespace LegacySnippetJson {

// Turns snippets and folders into a compact JSON array, with dates as seconds since the start of
// 2001 in UTC. toJsonArray picks the toJson overload by record type, and both overloads take their
// dates from referenceSeconds. Midnight of 2 January 2001 gives 86400.0; milliseconds become the
// fraction, and earlier dates are negative.
inline double referenceSeconds(const QDateTime& date) {
  return double(QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC).msecsTo(date)) / 1000.0;
}

// An optional field that is not set leaves its key out instead of writing null. One that is set
// but empty still gets its key, so an empty file list becomes [].
inline QJsonObject toJson(const Snippet& snippet) {
  QJsonObject object;
  object.insert(QStringLiteral("id"), SnippetRecords::uuidString(snippet.id));
  object.insert(QStringLiteral("title"), snippet.title);
  if (snippet.content) object.insert(QStringLiteral("content"), *snippet.content);
  // JSON has no type for raw bytes, so they go in as base64, which is plain ASCII and passes
  // through Latin-1 unchanged.
  if (snippet.rtfData)
    object.insert(QStringLiteral("rtfData"), QString::fromLatin1(snippet.rtfData->toBase64()));
  if (snippet.imageData)
    object.insert(QStringLiteral("imageData"), QString::fromLatin1(snippet.imageData->toBase64()));
  if (snippet.fileURLs) {
    QJsonArray urls;
    // Fully encoded, so a space in a path is written as %20.
    for (const QUrl& url : *snippet.fileURLs) urls.append(url.toString(QUrl::FullyEncoded));
    object.insert(QStringLiteral("fileURLs"), urls);
  }
  object.insert(QStringLiteral("createdAt"), referenceSeconds(snippet.createdAt));
  object.insert(QStringLiteral("lastUsedAt"), referenceSeconds(snippet.lastUsedAt));
  if (snippet.folderId) object.insert(QStringLiteral("folderId"), SnippetRecords::uuidString(*snippet.folderId));
  object.insert(QStringLiteral("tags"), QJsonArray::fromStringList(snippet.tags));
  if (snippet.hotkey) object.insert(QStringLiteral("hotkey"), *snippet.hotkey);
  object.insert(QStringLiteral("isEnabled"), snippet.isEnabled);
  object.insert(QStringLiteral("isPrivate"), snippet.isPrivate);
  return object;
}

// No field here is optional, so each key is present in the object.
inline QJsonObject toJson(const SnippetFolder& folder) {
  QJsonObject object;
  object.insert(QStringLiteral("id"), SnippetRecords::uuidString(folder.id));
  object.insert(QStringLiteral("name"), folder.name);
  object.insert(QStringLiteral("color"), folder.color);
  object.insert(QStringLiteral("icon"), folder.icon);
  object.insert(QStringLiteral("colorFillsCircle"), folder.colorFillsCircle);
  object.insert(QStringLiteral("createdAt"), referenceSeconds(folder.createdAt));
  object.insert(QStringLiteral("isExpanded"), folder.isExpanded);
  object.insert(QStringLiteral("sortOrder"), folder.sortOrder);
  return object;
}

// Works for a record type that has a toJson overload; an empty list gives "[]".
template <class Record>
QByteArray toJsonArray(const QList<Record>& records) {
  QJsonArray array;
  for (const Record& record : records) array.append(toJson(record));
  return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

}  // namespace LegacySnippetJson
