// SPDX-License-Identifier: GPL-3.0-or-later
#include "Snippets/SnippetRecords.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QTextBoundaryFinder>
#include <QTimeZone>

#include "Base/Clock.h"
#include "Base/CountText.h"
#include "Base/LocalizedStrings.h"

namespace SnippetRecords {

// Derives what views show and search from a snippet, names the sort orders, and decodes snippets
// and folders from JSON. An array goes through arrayFromJson, which hands each element to the
// record decoder; that decoder pulls its fields through a Reader and looks at the collected
// problem once, at the end. One problem rejects the record and, with it, the whole array, so
// callers get complete lists or none. The functions keep no state beyond constant lists built on
// first use.
ContentKind contentKind(const Snippet& snippet) {
  // Image data counts by being present, even if it is an empty array, and wins over files and
  // text. A snippet with both text and files is classed as files.
  if (snippet.imageData) return ContentKind::image;
  if (snippet.fileURLs && !snippet.fileURLs->isEmpty()) return ContentKind::files;
  return ContentKind::text;
}

namespace {
// The first `count` user-perceived characters of `text`, and whether there were more.
QString firstGraphemes(const QString& text, int count, bool* truncated) {
  // Cutting at grapheme boundaries keeps surrogate pairs and combined emoji whole, which a cut by
  // UTF-16 units could split.
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  int seen = 0;
  qsizetype end = 0;
  while (seen < count) {
    const qsizetype next = finder.toNextBoundary();
    // The finder answers -1 once the text is used up, so a short or empty text ends the loop early
    // with `end` at its full length. For "abc" and a count of 2, `end` goes 1, 2, and 2 < 3
    // reports truncation; with a count of 3 it reaches 3 and nothing is reported.
    if (next < 0) break;
    end = next;
    ++seen;
  }
  *truncated = end < text.size();
  return text.left(end);
}
}  // namespace

QString previewText(const Snippet& snippet) {
  // This test has to stay first: any later branch would show the text, a file name or at least the
  // kind of content.
  if (snippet.isPrivate) return LocalizedStrings::localized(QStringLiteral("snippets.preview.private"));
  // Empty text falls through, so a snippet with content "" and an image is previewed as an image.
  if (snippet.content && !snippet.content->isEmpty()) {
    bool truncated = false;
    QString preview = firstGraphemes(*snippet.content, 100, &truncated);
    if (truncated) preview += QStringLiteral("...");
    return preview;
  }
  if (snippet.imageData) return QCoreApplication::translate("SnippetRecords", "Image");
  if (!snippet.fileURLs || snippet.fileURLs->isEmpty())
    return QCoreApplication::translate("SnippetRecords", "Empty snippet");
  if (snippet.fileURLs->size() == 1) return snippet.fileURLs->first().fileName();
  return CountText::count(snippet.fileURLs->size(),
                          QCoreApplication::translate("SnippetRecords", "file"),
                          QCoreApplication::translate("SnippetRecords", "files"));
}

QString searchableText(const Snippet& snippet) {
  // A private snippet is found by its title alone: neither its text nor its tags or file names
  // give it away.
  if (snippet.isPrivate) return snippet.title.toLower();
  // The spaces keep the end of one part from joining the start of the next: title "ab" and content
  // "cd" give "ab cd", which a search for "bc" does not hit. Lower-casing happens once at the end,
  // so a search term must be lower-cased as well to match.
  QString text = snippet.title;
  if (snippet.content) text += QLatin1Char(' ') + *snippet.content;
  text += QLatin1Char(' ') + snippet.tags.join(QLatin1Char(' '));
  if (snippet.fileURLs) {
    QStringList names;
    for (const QUrl& url : *snippet.fileURLs) names << url.fileName();
    text += QLatin1Char(' ') + names.join(QLatin1Char(' '));
  }
  return text.toLower();
}

Snippet makeSnippet(const QString& title) {
  Snippet snippet;
  snippet.id = QUuid::createUuid();
  snippet.title = title;
  // The clock is read once and the value copied, so a new snippet has exactly equal creation and
  // use times.
  snippet.createdAt = Clock::shared().now();
  snippet.lastUsedAt = snippet.createdAt;
  return snippet;
}

// isEmojiIcon depends on this list to recognise symbol names without a dot, so a new one of that
// kind must be added here or it is drawn as text.
const QStringList& builtInIconNames() {
  static const QStringList names = {
      "folder", "doc.text", "doc.on.doc", "archivebox", "tray", "tray.2", "link", "pin", "flag",
      "bell", "tag", "star", "heart", "bookmark", "person.circle", "envelope", "bubble.left",
      "phone", "clock", "calendar", "hourglass", "briefcase", "hammer", "wrench", "paintbrush",
      "scissors", "magnifyingglass", "location", "globe", "map", "photo", "camera", "video",
      "music.note", "headphones", "curlybraces", "terminal", "cpu", "server.rack", "network",
      "gamecontroller", "puzzlepiece", "gift", "leaf", "flame", "bolt", "drop", "snowflake",
      "number", "textformat", "dollarsign.circle", "checkmark.circle",
      "exclamationmark.triangle"};
  return names;
}

bool isEmojiIcon(const QString& icon) {
  if (icon.isEmpty()) return false;
  // The list catches plain names such as "folder", which the dot test below would take for text.
  // The dot test then covers dotted symbol names outside the list, so a stored icon of that form
  // is still treated as a symbol.
  if (builtInIconNames().contains(icon)) return false;
  return !icon.contains(QLatin1Char('.'));
}

QString rawValue(SnippetSortOrder order) {
  switch (order) {
    case SnippetSortOrder::lastUsed: return QStringLiteral("lastUsed");
    case SnippetSortOrder::alphabetical: return QStringLiteral("alphabetical");
    case SnippetSortOrder::dateCreated: return QStringLiteral("dateCreated");
    case SnippetSortOrder::custom: return QStringLiteral("custom");
  }
  // Reached only by a value outside the enumeration, such as a number cast to it; the cases above
  // have no default, which lets the compiler warn when a new order is left out.
  return QStringLiteral("dateCreated");
}

// Finds the order by comparing against rawValue, so the names are spelled in one place. The
// comparison is exact: "lastUsed" is found, "lastused" gives nothing, and the caller picks its own
// default.
std::optional<SnippetSortOrder> sortOrderFromRawValue(const QString& raw) {
  for (SnippetSortOrder order : allSortOrders())
    if (rawValue(order) == raw) return order;
  return std::nullopt;
}

QString label(SnippetSortOrder order) {
  switch (order) {
    case SnippetSortOrder::lastUsed:
      return QCoreApplication::translate("SnippetRecords", "Last Used");
    case SnippetSortOrder::alphabetical:
      return QCoreApplication::translate("SnippetRecords", "Alphabetical");
    case SnippetSortOrder::dateCreated:
      return QCoreApplication::translate("SnippetRecords", "Date Created");
    case SnippetSortOrder::custom:
      return QCoreApplication::translate("SnippetRecords", "Custom Order");
  }
  return {};
}

// sortOrderFromRawValue walks this list, so an order missing from it could be written by name but
// not read back.
const QList<SnippetSortOrder>& allSortOrders() {
  static const QList<SnippetSortOrder> orders = {SnippetSortOrder::lastUsed,
                                                 SnippetSortOrder::alphabetical,
                                                 SnippetSortOrder::dateCreated,
                                                 SnippetSortOrder::custom};
  return orders;
}

QString uuidString(const QUuid& id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

std::optional<QUuid> parseUuid(const QString& text) {
  // 32 hexadecimal digits and 4 hyphens make 36. The length test turns away the braced form of 38
  // characters, which QUuid would accept.
  if (text.size() != 36) return std::nullopt;
  const QUuid id = QUuid::fromString(text);
  // QUuid reports a failed parse as the null UUID, so a null result is taken as real only when the
  // text spells that UUID out.
  if (id.isNull() && text != QStringLiteral("00000000-0000-0000-0000-000000000000"))
    return std::nullopt;
  return id;
}

// ---- JSON ----

namespace {

const QDateTime& referenceDate() {
  // The epoch is fixed in UTC; in local time every decoded date would shift with the machine's
  // time zone.
  static const QDateTime date(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
  return date;
}

QDateTime fromReferenceSeconds(double seconds) {
  // Goes through whole milliseconds, so 1.5 becomes 1500 ms and gives 00:00:01.500 on the first
  // day; anything finer is cut off. Negative seconds give dates before the epoch.
  return referenceDate().addMSecs(qint64(seconds * 1000.0));
}

// A reader that records the first problem and keeps going with defaults.
struct Reader {
  // Held by reference, so the JSON object must outlive the reader; the decoders use one only
  // within their own call.
  const QJsonObject& object;
  QString problem;

  QJsonValue required(const char* key, QJsonValue::Type type) {
    // A missing key reads as Undefined, which differs from any type asked for here, so one
    // comparison catches missing, null and mistyped values. The value is returned regardless, and
    // its conversion then yields a default such as an empty string.
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.type() != type && problem.isEmpty())
      problem = QStringLiteral("\"%1\" is missing or has the wrong type").arg(QLatin1String(key));
    return value;
  }
  // Absent or null: nothing; present with another type: a problem.
  std::optional<QJsonValue> optional(const char* key, QJsonValue::Type type) {
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull()) return std::nullopt;
    if (value.type() != type) {
      if (problem.isEmpty())
        problem = QStringLiteral("\"%1\" has the wrong type").arg(QLatin1String(key));
      return std::nullopt;
    }
    return value;
  }
  QUuid uuid(const QJsonValue& value, const char* key) {
    // A value that is no string converts to an empty one and fails to parse. If required() has
    // already noted the key as missing, that message stays, as the first problem wins.
    const std::optional<QUuid> id = parseUuid(value.toString());
    if (!id && problem.isEmpty())
      problem = QStringLiteral("\"%1\" is no UUID").arg(QLatin1String(key));
    return id.value_or(QUuid());
  }
  std::optional<QByteArray> data(const char* key) {
    const std::optional<QJsonValue> value = optional(key, QJsonValue::String);
    if (!value) return std::nullopt;
    // Without the abort option Qt skips characters that are not Base64 and would hand back altered
    // bytes as if they were the stored data.
    auto decoded = QByteArray::fromBase64Encoding(value->toString().toLatin1(),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded && problem.isEmpty())
      problem = QStringLiteral("\"%1\" is not Base64").arg(QLatin1String(key));
    return decoded ? std::optional<QByteArray>(*decoded) : std::nullopt;
  }
  QStringList strings(const QJsonValue& value, const char* key) {
    QStringList result;
    for (const QJsonValue& element : value.toArray()) {
      if (!element.isString()) {
        if (problem.isEmpty())
          problem = QStringLiteral("\"%1\" holds a value that is no string").arg(QLatin1String(key));
        // The element is dropped but the problem stays recorded, so the shortened list does not
        // end up in an accepted record.
        continue;
      }
      result << element.toString();
    }
    return result;
  }
};

}  // namespace

std::optional<Snippet> snippetFromJson(const QJsonObject& object, QString* error) {
  Reader r{object, {}};
  Snippet s;
  // For an object without "id", required() records the problem and uuid() then fails on the empty
  // text without replacing it, so the error names the missing key.
  s.id = r.uuid(r.required("id", QJsonValue::String), "id");
  s.title = r.required("title", QJsonValue::String).toString();
  if (auto v = r.optional("content", QJsonValue::String)) s.content = v->toString();
  s.rtfData = r.data("rtfData");
  s.imageData = r.data("imageData");
  if (auto v = r.optional("fileURLs", QJsonValue::Array)) {
    QList<QUrl> urls;
    for (const QString& text : r.strings(*v, "fileURLs")) urls << QUrl(text);
    s.fileURLs = urls;
  }
  s.createdAt = fromReferenceSeconds(r.required("createdAt", QJsonValue::Double).toDouble());
  s.lastUsedAt = fromReferenceSeconds(r.required("lastUsedAt", QJsonValue::Double).toDouble());
  if (auto v = r.optional("folderId", QJsonValue::String)) s.folderId = r.uuid(*v, "folderId");
  s.tags = r.strings(r.required("tags", QJsonValue::Array), "tags");
  if (auto v = r.optional("hotkey", QJsonValue::String)) s.hotkey = v->toString();
  s.isEnabled = r.required("isEnabled", QJsonValue::Bool).toBool();
  s.isPrivate = r.required("isPrivate", QJsonValue::Bool).toBool();
  // Must come after the last field is read: until here `s` may hold defaults in place of bad
  // values. Any problem discards the whole snippet.
  if (!r.problem.isEmpty()) {
    if (error) *error = r.problem;
    return std::nullopt;
  }
  return s;
}

std::optional<SnippetFolder> folderFromJson(const QJsonObject& object, QString* error) {
  Reader r{object, {}};
  SnippetFolder f;
  f.id = r.uuid(r.required("id", QJsonValue::String), "id");
  f.name = r.required("name", QJsonValue::String).toString();
  f.color = r.required("color", QJsonValue::String).toString();
  f.icon = r.required("icon", QJsonValue::String).toString();
  f.colorFillsCircle = r.required("colorFillsCircle", QJsonValue::Bool).toBool();
  f.createdAt = fromReferenceSeconds(r.required("createdAt", QJsonValue::Double).toDouble());
  f.isExpanded = r.required("isExpanded", QJsonValue::Bool).toBool();
  const double order = r.required("sortOrder", QJsonValue::Double).toDouble();
  // JSON numbers are doubles, so the value is compared with its own whole part: 2.0 passes, while
  // 2.5 becomes 2, differs and is refused.
  if (order != double(qint64(order)) && r.problem.isEmpty())
    r.problem = QStringLiteral("\"sortOrder\" is no integer");
  f.sortOrder = int(order);
  if (!r.problem.isEmpty()) {
    if (error) *error = r.problem;
    return std::nullopt;
  }
  return f;
}

namespace {
// `decode` takes an object and a place for the problem text, and returns the record or nothing.
// The record type is named by the caller, as it cannot be deduced from the arguments.
template <class Record, class Decode>
std::optional<QList<Record>> arrayFromJson(const QByteArray& data, QString* error, Decode decode) {
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
  // Text that parses but has an object at the top is refused too, with its own message, since the
  // parser reports no error for it. An empty array passes and gives an empty list, which callers
  // can tell from a failure.
  if (parseError.error != QJsonParseError::NoError || !document.isArray()) {
    if (error)
      *error = parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                           : QStringLiteral("not a JSON array");
    return std::nullopt;
  }
  QList<Record> records;
  const QJsonArray array = document.array();
  for (qsizetype i = 0; i < array.size(); ++i) {
    QString problem = QStringLiteral("element %1 is no object").arg(i);
    std::optional<Record> record;
    if (array.at(i).isObject()) record = decode(array.at(i).toObject(), &problem);
    if (!record) {
      // The index counts from 0: a second element without a title gives: element 1: "title" is
      // missing or has the wrong type. The records decoded before it are discarded.
      if (error) *error = QStringLiteral("element %1: %2").arg(i).arg(problem);
      return std::nullopt;
    }
    records << *record;
  }
  return records;
}

}  // namespace

std::optional<QList<Snippet>> snippetsFromJsonArray(const QByteArray& data, QString* error) {
  return arrayFromJson<Snippet>(data, error, [](const QJsonObject& o, QString* e) {
    return snippetFromJson(o, e);
  });
}

std::optional<QList<SnippetFolder>> foldersFromJsonArray(const QByteArray& data, QString* error) {
  return arrayFromJson<SnippetFolder>(data, error, [](const QJsonObject& o, QString* e) {
    return folderFromJson(o, e);
  });
}


}  // namespace SnippetRecords
