// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "Actions/SnippetLibrary.h"

// What every snippet view derives from a snippet or a folder, the names of the sort orders, and
// the JSON form of the records (the form an earlier release kept in the settings).
namespace SnippetRecords {

enum class ContentKind { text, image, files };

// image when it has image data; files when it has a non-empty file list; text otherwise.
ContentKind contentKind(const Snippet& snippet);
// The one-line preview: "Private snippet" for a private one, else its first 100 characters
// ("..." after longer content), "Image", the file's name, "N files" or "Empty snippet".
QString previewText(const Snippet& snippet);
// The lower-cased text searches match: title, content, tags and file names. A private
// snippet's content is left out, so that a search cannot tell what it holds.
QString searchableText(const Snippet& snippet);
// A new snippet: fresh id, created and used now, enabled, public.
Snippet makeSnippet(const QString& title);

// The built-in folder symbols, in the order the folder dialogs offer them.
const QStringList& builtInIconNames();
// Whether a folder icon is drawn as text (an emoji) rather than as a symbol of that name.
bool isEmojiIcon(const QString& icon);

QString rawValue(SnippetSortOrder order);
std::optional<SnippetSortOrder> sortOrderFromRawValue(const QString& raw);
// "Last Used", "Alphabetical", "Date Created", "Custom Order".
QString label(SnippetSortOrder order);
const QList<SnippetSortOrder>& allSortOrders();

// The upper-case form without braces that drags and the clipboard metadata carry.
QString uuidString(const QUuid& id);
// Strict: exactly 36 characters of the hyphenated form (either case); nothing otherwise.
std::optional<QUuid> parseUuid(const QString& text);

// The JSON an earlier release kept: the keys are the field names; dates are seconds since
// 2001-01-01 UTC, data is Base64. Decoding fails for a missing required key or a value of the
// wrong type; in an array one bad element fails the whole array.
std::optional<Snippet> snippetFromJson(const QJsonObject& object, QString* error = nullptr);
std::optional<SnippetFolder> folderFromJson(const QJsonObject& object, QString* error = nullptr);
std::optional<QList<Snippet>> snippetsFromJsonArray(const QByteArray& data, QString* error = nullptr);
std::optional<QList<SnippetFolder>> foldersFromJsonArray(const QByteArray& data,
                                                         QString* error = nullptr);

}  // namespace SnippetRecords
