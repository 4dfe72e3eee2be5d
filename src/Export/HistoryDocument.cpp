// SPDX-License-Identifier: GPL-3.0-or-later
#include "Export/HistoryDocument.h"

#include <limits>

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTimeZone>
#include <charconv>
#include <cmath>

#include "Base/CopiedFile.h"
#include "Base/ImageBytes.h"
#include "Capture/PasteboardCapture.h"

namespace HistoryDocument {

namespace {

// Added when reading a date and subtracted when writing one, so both directions must use this same
// value for a date to survive a round trip.
constexpr qint64 kReferenceEpochSeconds = 978307200;  // 2001-01-01 00:00:00 UTC
// 1970-01-01 and 9999-12-31 23:59:59 UTC in seconds since the reference date.
constexpr double kEarliestSeconds = -978307200.0;
// 252423993599 in effect. Both bounds are themselves accepted: Reader::date() refuses only what
// lies beyond them.
constexpr double kLatestSeconds = 253402300799.0 - 978307200.0;

// Identifiers are written in upper case without braces. The strict reader takes either case but
// refuses braces, so the braces must stay off here.
QString uuidText(const QUuid& id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

// A small writer of one JSON object in the order of its calls.
class ObjectWriter {
 public:
  // Writes straight into the caller's buffer, which must outlive the writer. The opening brace
  // goes out here, but no destructor closes the object: without a call to close() the JSON stays
  // unfinished.
  explicit ObjectWriter(QByteArray& out) : m_out(out) { m_out.append('{'); }
  // Puts a comma before each member but the first. The name goes out unescaped, so it has to be a
  // plain literal without quotes or backslashes.
  void key(const char* name) {
    if (m_any) m_out.append(',');
    m_any = true;
    m_out.append('"').append(name).append("\":");
  }
  void string(const char* name, const QString& value) {
    key(name);
    appendString(m_out, value);
  }
  // An unset value leaves the whole member out instead of writing null. The reader treats both the
  // same for optional fields.
  void string(const char* name, const std::optional<QString>& value) {
    if (value) string(name, *value);
  }
  void boolean(const char* name, bool value) {
    key(name);
    m_out.append(value ? "true" : "false");
  }
  // Goes through appendNumber(), so a value that is not finite is written as 0 and the JSON stays
  // readable.
  void number(const char* name, double value) {
    key(name);
    appendNumber(m_out, value);
  }
  void integer(const char* name, qint64 value) {
    key(name);
    m_out.append(QByteArray::number(value));
  }
  void date(const char* name, const QDateTime& value) { number(name, referenceSeconds(value)); }
  void uuid(const char* name, const std::optional<QUuid>& value) {
    if (value) string(name, uuidText(*value));
  }
  // The Base64 alphabet holds nothing JSON must escape, so the text skips appendString() and its
  // slashes stay bare. Bytes that are set but empty are written as an empty string, which keeps
  // them apart from unset ones.
  void bytes(const char* name, const std::optional<QByteArray>& value) {
    if (!value) return;
    key(name);
    m_out.append('"').append(value->toBase64()).append('"');
  }
  // Written percent-encoded, because the reader parses URLs in strict mode and would refuse a raw
  // space, for instance.
  void url(const char* name, const std::optional<QUrl>& value) {
    if (value) string(name, value->toString(QUrl::FullyEncoded));
  }
  // An unset list writes no member, an empty one writes []. optUrls() keeps that difference when
  // it reads the document back.
  void urls(const char* name, const std::optional<QList<QUrl>>& value) {
    if (!value) return;
    key(name);
    m_out.append('[');
    for (qsizetype i = 0; i < value->size(); ++i) {
      if (i) m_out.append(',');
      appendString(m_out, value->at(i).toString(QUrl::FullyEncoded));
    }
    m_out.append(']');
  }
  void byteList(const char* name, const std::optional<QList<QByteArray>>& value) {
    if (!value) return;
    key(name);
    m_out.append('[');
    for (qsizetype i = 0; i < value->size(); ++i) {
      if (i) m_out.append(',');
      m_out.append('"').append(value->at(i).toBase64()).append('"');
    }
    m_out.append(']');
  }
  // Not optional, unlike the other lists: an empty list is still written as [], since
  // Reader::snippet() refuses a snippet without its tags.
  void strings(const char* name, const QStringList& value) {
    key(name);
    m_out.append('[');
    for (qsizetype i = 0; i < value.size(); ++i) {
      if (i) m_out.append(',');
      appendString(m_out, value.at(i));
    }
    m_out.append(']');
  }
  void close() { m_out.append('}'); }

 private:
  QByteArray& m_out;
  bool m_any = false;
};

// The members written without a condition (title, the two dates, tags and the two flags) are the
// ones Reader::snippet() requires beside the id. A field added here needs its counterpart there,
// optional if older documents are to stay readable.
QByteArray encodeSnippet(const Snippet& snippet) {
  QByteArray out;
  ObjectWriter w(out);
  w.uuid("id", snippet.id);
  w.string("title", snippet.title);
  w.string("content", snippet.content);
  w.bytes("rtfData", snippet.rtfData);
  w.bytes("imageData", snippet.imageData);
  w.urls("fileURLs", snippet.fileURLs);
  w.date("createdAt", snippet.createdAt);
  w.date("lastUsedAt", snippet.lastUsedAt);
  w.uuid("folderId", snippet.folderId);
  w.strings("tags", snippet.tags);
  w.string("hotkey", snippet.hotkey);
  w.boolean("isEnabled", snippet.isEnabled);
  w.boolean("isPrivate", snippet.isPrivate);
  w.close();
  return out;
}

// Reader::folder() requires each of these members, so dropping one here makes the exported
// document unreadable.
QByteArray encodeFolder(const SnippetFolder& folder) {
  QByteArray out;
  ObjectWriter w(out);
  w.uuid("id", folder.id);
  w.string("name", folder.name);
  w.string("color", folder.color);
  w.string("icon", folder.icon);
  w.boolean("colorFillsCircle", folder.colorFillsCircle);
  w.date("createdAt", folder.createdAt);
  w.boolean("isExpanded", folder.isExpanded);
  w.integer("sortOrder", folder.sortOrder);
  w.close();
  return out;
}

// ---- strict reading ----

struct Reader {
  // Holds the first failure. The checks stop at the first false, and a later call of fail() does
  // not replace the text.
  QString error;

  // Returns false so that a check can end with "return fail(...)". For the third item and a bad id
  // the text reads: item 3: "id" is not an identifier.
  bool fail(const QString& where, const QString& what) {
    if (error.isEmpty()) error = QStringLiteral("%1: %2").arg(where, what);
    return false;
  }
  // An absent key reads as undefined and an explicit null as null; the optional fields accept both
  // as "not set".
  static bool missing(const QJsonValue& v) { return v.isUndefined() || v.isNull(); }

  bool string(const QJsonObject& o, const char* k, const QString& where, QString* out) {
    const QJsonValue v = o.value(QLatin1String(k));
    if (!v.isString())
      return fail(
          where,
          QCoreApplication::translate("HistoryDocument", "\"%1\" is missing or not text").arg(k));
    *out = v.toString();
    return true;
  }
  // An absent value leaves *out as it was and still succeeds, so the target has to be fresh or it
  // keeps what an earlier item put there. The other opt methods work the same way.
  bool optString(const QJsonObject& o, const char* k, const QString& where,
                 std::optional<QString>* out) {
    const QJsonValue v = o.value(QLatin1String(k));
    if (missing(v)) return true;
    if (!v.isString())
      return fail(where,
                  QCoreApplication::translate("HistoryDocument", "\"%1\" is not text").arg(k));
    *out = v.toString();
    return true;
  }
  // With required set to false an absent flag keeps the value *out already has. A flag that is
  // present must be a real JSON true or false; 0 and 1 are refused in either mode.
  bool boolean(const QJsonObject& o, const char* k, const QString& where, bool* out,
               bool required = true) {
    const QJsonValue v = o.value(QLatin1String(k));
    if (!required && missing(v)) return true;
    if (!v.isBool())
      return fail(where, QCoreApplication::translate("HistoryDocument",
                                                     "\"%1\" is missing or not true/false")
                             .arg(k));
    *out = v.toBool();
    return true;
  }
  // The range is checked before the conversion, because fromReferenceSeconds() rounds to a 64-bit
  // count of milliseconds and has no defined result for a number that does not fit. 0 reads as the
  // start of 2001, and -978307200 is the earliest value accepted.
  bool date(const QJsonObject& o, const char* k, const QString& where, QDateTime* out) {
    const QJsonValue v = o.value(QLatin1String(k));
    if (!v.isDouble() || !std::isfinite(v.toDouble()))
      return fail(where, QCoreApplication::translate("HistoryDocument",
                                                     "\"%1\" is missing or not a number of seconds")
                             .arg(k));
    // A sane date: from 1970 to the end of 9999 (1e300 would overflow, 1e15 keep an item
    // "now" for good).
    if (v.toDouble() < kEarliestSeconds || v.toDouble() > kLatestSeconds)
      return fail(where, QCoreApplication::translate("HistoryDocument",
                                                     "\"%1\" is not a date between 1970 and 9999")
                             .arg(k));
    *out = fromReferenceSeconds(v.toDouble());
    return true;
  }
  // The pattern is needed beside QUuid::fromString(), which also takes the form with braces and
  // reports bad text only by returning a null identifier. Here just the form of 8-4-4-4-12 hex
  // digits passes.
  bool uuidValue(const QJsonValue& v, const QString& where, const char* k, QUuid* out) {
    static const QRegularExpression form(QStringLiteral(
        "^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    if (!v.isString() || !form.match(v.toString()).hasMatch())
      return fail(
          where,
          QCoreApplication::translate("HistoryDocument", "\"%1\" is not an identifier").arg(k));
    *out = QUuid::fromString(v.toString());
    return true;
  }
  bool uuid(const QJsonObject& o, const char* k, const QString& where, QUuid* out) {
    return uuidValue(o.value(QLatin1String(k)), where, k, out);
  }
  bool optUuid(const QJsonObject& o, const char* k, const QString& where,
               std::optional<QUuid>* out) {
    const QJsonValue v = o.value(QLatin1String(k));
    if (missing(v)) return true;
    // Parsed into a local first, so that *out becomes set only once the value has passed. The
    // other optional readers with a local do the same.
    QUuid id;
    if (!uuidValue(v, where, k, &id)) return false;
    *out = id;
    return true;
  }
  bool bytesValue(const QJsonValue& v, const QString& where, const char* k, QByteArray* out) {
    if (!v.isString())
      return fail(
          where,
          QCoreApplication::translate("HistoryDocument", "\"%1\" is not Base64 text").arg(k));
    // Characters outside Latin-1 turn into question marks here, which the Base64 alphabet does not
    // contain, so the decoder below refuses them.
    const QByteArray text = v.toString().toLatin1();
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    // The decoder accepts text without its padding, so the length is checked separately: QUI=
    // gives the two bytes AB, while QUI alone is refused. An empty string passes and gives empty
    // bytes.
    if (!decoded || text.size() % 4 != 0 || v.toString().size() != text.size())
      return fail(
          where,
          QCoreApplication::translate("HistoryDocument", "\"%1\" is not valid Base64").arg(k));
    *out = *decoded;
    return true;
  }
  bool optBytes(const QJsonObject& o, const char* k, const QString& where,
                std::optional<QByteArray>* out) {
    const QJsonValue v = o.value(QLatin1String(k));
    if (missing(v)) return true;
    QByteArray bytes;
    if (!bytesValue(v, where, k, &bytes)) return false;
    *out = bytes;
    return true;
  }
  // Checks the form of the URL and nothing more. Whether a file URL names a file that may be kept
  // is decided later, by keptLocalFile().
  bool urlValue(const QJsonValue& v, const QString& where, const char* k, QUrl* out) {
    if (!v.isString())
      return fail(where,
                  QCoreApplication::translate("HistoryDocument", "\"%1\" is not a URL").arg(k));
    const QUrl url(v.toString(), QUrl::StrictMode);
    if (v.toString().isEmpty() || !url.isValid())
      return fail(where,
                  QCoreApplication::translate("HistoryDocument", "\"%1\" is not a URL").arg(k));
    *out = url;
    return true;
  }
  bool optUrl(const QJsonObject& o, const char* k, const QString& where,
              std::optional<QUrl>* out) {
    const QJsonValue v = o.value(QLatin1String(k));
    if (missing(v)) return true;
    QUrl url;
    if (!urlValue(v, where, k, &url)) return false;
    *out = url;
    return true;
  }
  // One bad entry refuses the list and with it the document. The result is assigned after the
  // loop, so a failure does not leave half a list in *out.
  bool optUrls(const QJsonObject& o, const char* k, const QString& where,
               std::optional<QList<QUrl>>* out) {
    const QJsonValue v = o.value(QLatin1String(k));
    if (missing(v)) return true;
    if (!v.isArray())
      return fail(where,
                  QCoreApplication::translate("HistoryDocument", "\"%1\" is not a list").arg(k));
    QList<QUrl> urls;
    for (const QJsonValue& e : v.toArray()) {
      QUrl url;
      if (!urlValue(e, where, k, &url)) return false;
      urls.append(url);
    }
    *out = urls;
    return true;
  }
  bool optByteList(const QJsonObject& o, const char* k, const QString& where,
                   std::optional<QList<QByteArray>>* out) {
    const QJsonValue v = o.value(QLatin1String(k));
    if (missing(v)) return true;
    if (!v.isArray())
      return fail(where,
                  QCoreApplication::translate("HistoryDocument", "\"%1\" is not a list").arg(k));
    QList<QByteArray> list;
    for (const QJsonValue& e : v.toArray()) {
      QByteArray bytes;
      if (!bytesValue(e, where, k, &bytes)) return false;
      list.append(bytes);
    }
    *out = list;
    return true;
  }

  // Fills *out member by member and stops at the first failure, so on false the item is partly
  // filled and must not be used. Keys not named here are ignored. For a large item some strings
  // arrive as "" and are replaced afterwards by StreamReader::Private::readLargeStrings().
  bool item(const QJsonValue& value, int index, Item* out) {
    const QString where = QCoreApplication::translate("HistoryDocument", "item %1").arg(index + 1);
    if (!value.isObject())
      return fail(where, QCoreApplication::translate("HistoryDocument", "not an object"));
    const QJsonObject o = value.toObject();
    // Apart from the id, the date and isPinned each member may be absent. isConcealed passes false
    // for required, so a document without that key is still read and the item keeps its default.
    return uuid(o, "id", where, &out->id) && optString(o, "content", where, &out->content) &&
           optBytes(o, "rtfData", where, &out->rtfData) &&
           optBytes(o, "imageData", where, &out->imageData) &&
           optUrl(o, "fileURL", where, &out->fileURL) &&
           optString(o, "filename", where, &out->filename) &&
           optUrls(o, "fileURLs", where, &out->fileURLs) &&
           optByteList(o, "imageDataArray", where, &out->imageDataArray) &&
           date(o, "date", where, &out->date) && boolean(o, "isPinned", where, &out->isPinned) &&
           optString(o, "sourceAppBundleIdentifier", where, &out->sourceAppBundleIdentifier) &&
           optUrl(o, "sourceURL", where, &out->sourceURL) &&
           optUuid(o, "categoryId", where, &out->categoryId) &&
           optBytes(o, "sourceAppIconData", where, &out->sourceAppIconData) &&
           optString(o, "extractedText", where, &out->extractedText) &&
           optString(o, "ocrProcessingStatus", where, &out->ocrProcessingStatus) &&
           optString(o, "linkPreviewCanonicalURL", where, &out->linkPreviewCanonicalURL) &&
           optString(o, "sourceDevice", where, &out->sourceDevice) &&
           optString(o, "customTag", where, &out->customTag) &&
           boolean(o, "isConcealed", where, &out->isConcealed, false);
  }

  bool snippet(const QJsonValue& value, int index, Snippet* out) {
    const QString where =
        QCoreApplication::translate("HistoryDocument", "snippet %1").arg(index + 1);
    if (!value.isObject())
      return fail(where, QCoreApplication::translate("HistoryDocument", "not an object"));
    const QJsonObject o = value.toObject();
    if (!(uuid(o, "id", where, &out->id) && string(o, "title", where, &out->title) &&
          optString(o, "content", where, &out->content) &&
          optBytes(o, "rtfData", where, &out->rtfData) &&
          optBytes(o, "imageData", where, &out->imageData) &&
          optUrls(o, "fileURLs", where, &out->fileURLs) &&
          date(o, "createdAt", where, &out->createdAt) &&
          date(o, "lastUsedAt", where, &out->lastUsedAt) &&
          optUuid(o, "folderId", where, &out->folderId) &&
          optString(o, "hotkey", where, &out->hotkey) &&
          boolean(o, "isEnabled", where, &out->isEnabled) &&
          boolean(o, "isPrivate", where, &out->isPrivate)))
      return false;
    // Read outside the chain above because the tags are a required list of texts, for which there
    // is no shared method.
    const QJsonValue tags = o.value(QLatin1String("tags"));
    if (!tags.isArray())
      return fail(where, QCoreApplication::translate("HistoryDocument",
                                                     "\"tags\" is missing or not a list"));
    for (const QJsonValue& tag : tags.toArray()) {
      if (!tag.isString())
        return fail(where, QCoreApplication::translate("HistoryDocument",
                                                       "\"tags\" holds a value that is not text"));
      // Appends to what is there, so the caller has to pass a fresh snippet.
      out->tags.append(tag.toString());
    }
    return true;
  }

  bool folder(const QJsonValue& value, int index, SnippetFolder* out) {
    const QString where =
        QCoreApplication::translate("HistoryDocument", "snippet folder %1").arg(index + 1);
    if (!value.isObject())
      return fail(where, QCoreApplication::translate("HistoryDocument", "not an object"));
    const QJsonObject o = value.toObject();
    if (!(uuid(o, "id", where, &out->id) && string(o, "name", where, &out->name) &&
          string(o, "color", where, &out->color) && string(o, "icon", where, &out->icon) &&
          boolean(o, "colorFillsCircle", where, &out->colorFillsCircle) &&
          date(o, "createdAt", where, &out->createdAt) &&
          boolean(o, "isExpanded", where, &out->isExpanded)))
      return false;
    const QJsonValue order = o.value(QLatin1String("sortOrder"));
    const double number = order.toDouble();
    if (!order.isDouble() || number != std::trunc(number) || std::abs(number) > 2147483647.0)
      return fail(where, QCoreApplication::translate(
                             "HistoryDocument", "\"sortOrder\" is missing or not a whole number"));
    out->sortOrder = int(number);
    return true;
  }
};

// Encodes in memory. A null image, or a failed write, such as when Qt has no TIFF plugin, gives
// nothing, and the callers then leave the picture out.
std::optional<QByteArray> tiffBytes(const QImage& image) {
  if (image.isNull()) return std::nullopt;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "tiff");
  if (!writer.write(image)) return std::nullopt;
  return bytes;
}

// The image format of `bytes` as the image readers detect it from the content, or nothing.
std::optional<QString> imageFormat(const QByteArray& bytes) {
  if (bytes.isEmpty()) return std::nullopt;
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  ImageBytes::readAsSignatureSays(reader);
  // The content decides, not a name or a format given beforehand: the bytes come out of a document
  // and carry no file extension.
  reader.setDecideFormatFromContent(true);
  const QByteArray format = reader.format();
  if (format.isEmpty() || !reader.canRead()) return std::nullopt;
  // QSize counts as valid from 0 upward, so a width or height of 0 has to be refused by hand. An
  // invalid size means the format does not tell its size before decoding, and that is let through.
  const QSize size = reader.size();
  if (size.isValid() && (size.width() <= 0 || size.height() <= 0)) return std::nullopt;
  return QString::fromLatin1(format).toLower();
}

// A location this program may keep: a file URL naming a file on this machine that the
// copied-file rules let a copy name (no hidden folder of the home, no pseudo file system, no
// FIFO or device, no private file with several names). A location is kept, never read: its size
// does not matter. Why not in `refusal`.
std::optional<QUrl> keptLocalFile(const QUrl& url, QString* refusal) {
  if (!url.isLocalFile() || !url.host().isEmpty()) {
    if (refusal)
      *refusal = QCoreApplication::translate("HistoryDocument", "its file is not on this computer");
    return std::nullopt;
  }
  const QString path = url.toLocalFile();
  CopiedFile::Status status;
  if (!CopiedFile::check(path, std::numeric_limits<qint64>::max(), &status)) {
    if (refusal)
      *refusal = QCoreApplication::translate("HistoryDocument", "its file %1 is %2")
                     .arg(path, CopiedFile::describe(status));
    return std::nullopt;
  }
  // A link is followed for the check only: the item keeps its own location.
  return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
}

}  // namespace

// Works from milliseconds since 1970: one and a half seconds into 2001 is 978307201500 ms, which
// gives 978307201.5 and then 1.5.
double referenceSeconds(const QDateTime& date) {
  return double(date.toMSecsSinceEpoch()) / 1000.0 - double(kReferenceEpochSeconds);
}

// The inverse of referenceSeconds(), in UTC. Most fractions have no exact double, so the
// milliseconds are rounded; cutting them off could move a date back by one millisecond on each
// round trip.
QDateTime fromReferenceSeconds(double seconds) {
  return QDateTime::fromMSecsSinceEpoch(
      qint64(std::llround((seconds + double(kReferenceEpochSeconds)) * 1000.0)), QTimeZone::utc());
}

// Writes the text as UTF-8 between quotes and escapes as little as JSON needs, plus the slash: a/b
// becomes "a\/b". Bytes outside ASCII go out as they are.
void appendString(QByteArray& out, const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  out.reserve(out.size() + utf8.size() + 2);
  out.append('"');
  // The runs of characters that stay as they are go in whole.
  const char* run = utf8.constData();
  const char* const end = run + utf8.size();
  for (const char* at = run; at < end; ++at) {
    const char c = *at;
    // The cast matters: where char is signed, the bytes of a UTF-8 sequence are negative and would
    // be taken for control characters and escaped one by one.
    const bool plain = static_cast<unsigned char>(c) >= 0x20 && c != '"' && c != '\\' && c != '/';
    if (plain) continue;
    // Writes the plain run before the special character and starts the next run after it. Between
    // two special characters in a row the run is empty.
    out.append(run, at - run);
    run = at + 1;
    switch (c) {
      case '"': out.append("\\\""); break;
      case '\\': out.append("\\\\"); break;
      case '/': out.append("\\/"); break;
      case '\b': out.append("\\b"); break;
      case '\f': out.append("\\f"); break;
      case '\n': out.append("\\n"); break;
      case '\r': out.append("\\r"); break;
      case '\t': out.append("\\t"); break;
      default: {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(static_cast<unsigned char>(c)));
        out.append(escape);
      }
    }
  }
  // The text after the last special character, or the whole text when it has none.
  out.append(run, end - run);
  out.append('"');
}

// JSON has no way to write infinity or NaN, so those become 0. to_chars() ignores the locale and
// writes the shortest digits that read back as the same double: 60.0 gives 60 and 1.5 gives 1.5.
// It adds no terminator, so the length comes from its end pointer.
void appendNumber(QByteArray& out, double value) {
  if (!std::isfinite(value)) value = 0;
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr - buffer);
}

// Leaves the items list open. The caller adds the encoded items with commas between them and then
// footer(), which closes the list and the document; encode() shows the order.
QByteArray header(const QDateTime& exportDate) {
  QByteArray out("{\"version\":\"2.0\",\"exportDate\":");
  appendNumber(out, referenceSeconds(exportDate));
  out.append(",\"items\":[");
  return out;
}

QByteArray encodeItem(const Item& item) {
  QByteArray out;
  appendItem(out, item);
  return out;
}

// Appends to the caller's buffer, which spares a large item the extra copy that encodeItem()
// makes. It writes no comma; separating the items is up to the caller. Each member name must match
// the one Reader::item() looks up.
void appendItem(QByteArray& out, const Item& item) {
  ObjectWriter w(out);
  w.uuid("id", item.id);
  w.string("content", item.content);
  w.bytes("rtfData", item.rtfData);
  w.bytes("imageData", item.imageData);
  w.url("fileURL", item.fileURL);
  w.string("filename", item.filename);
  w.urls("fileURLs", item.fileURLs);
  w.byteList("imageDataArray", item.imageDataArray);
  w.date("date", item.date);
  w.boolean("isPinned", item.isPinned);
  w.string("sourceAppBundleIdentifier", item.sourceAppBundleIdentifier);
  w.url("sourceURL", item.sourceURL);
  w.uuid("categoryId", item.categoryId);
  w.bytes("sourceAppIconData", item.sourceAppIconData);
  w.string("extractedText", item.extractedText);
  w.string("ocrProcessingStatus", item.ocrProcessingStatus);
  w.string("linkPreviewCanonicalURL", item.linkPreviewCanonicalURL);
  w.string("sourceDevice", item.sourceDevice);
  w.string("customTag", item.customTag);
  w.boolean("isConcealed", item.isConcealed);
  w.close();
}

// Starts by closing the items list that header() opened, so it is no JSON on its own. Both lists
// are written even when empty: ],"snippets":[],"snippetFolders":[]}.
QByteArray footer(const QList<Snippet>& snippets, const QList<SnippetFolder>& folders) {
  QByteArray out("],\"snippets\":[");
  for (qsizetype i = 0; i < snippets.size(); ++i) {
    if (i) out.append(',');
    out.append(encodeSnippet(snippets.at(i)));
  }
  out.append("],\"snippetFolders\":[");
  for (qsizetype i = 0; i < folders.size(); ++i) {
    if (i) out.append(',');
    out.append(encodeFolder(folders.at(i)));
  }
  out.append("]}");
  return out;
}

// Builds the whole document in memory. An unset list of snippets or folders is written as an empty
// one, so after a round trip it is set and empty. The version comes from header(), not from the
// document's own field.
QByteArray encode(const Document& document) {
  QByteArray out = header(document.exportDate);
  for (qsizetype i = 0; i < document.items.size(); ++i) {
    if (i) out.append(',');
    out.append(encodeItem(document.items.at(i)));
  }
  out.append(footer(document.snippets.value_or(QList<Snippet>()),
                    document.snippetFolders.value_or(QList<SnippetFolder>())));
  return out;
}

namespace {

// The snippets and folders of a document's top level; false with the reason in reader.error.
bool readLibrary(const QJsonObject& o, Reader& reader, Document* document) {
  // A list that is absent or null is no error and leaves the document's field unset. One bad
  // snippet or folder refuses the whole document.
  const QJsonValue snippets = o.value(QLatin1String("snippets"));
  if (!Reader::missing(snippets)) {
    if (!snippets.isArray()) {
      reader.error = QCoreApplication::translate("HistoryDocument",
                                                 "The document: \"snippets\" is not a list");
      return false;
    }
    QList<Snippet> list;
    const QJsonArray array = snippets.toArray();
    for (int i = 0; i < array.size(); ++i) {
      Snippet snippet;
      if (!reader.snippet(array.at(i), i, &snippet)) return false;
      list.append(snippet);
    }
    document->snippets = list;
  }
  const QJsonValue folders = o.value(QLatin1String("snippetFolders"));
  if (!Reader::missing(folders)) {
    if (!folders.isArray()) {
      reader.error = QCoreApplication::translate("HistoryDocument",
                                                 "The document: \"snippetFolders\" is not a list");
      return false;
    }
    QList<SnippetFolder> list;
    const QJsonArray array = folders.toArray();
    for (int i = 0; i < array.size(); ++i) {
      SnippetFolder folder;
      if (!reader.folder(array.at(i), i, &folder)) return false;
      list.append(folder);
    }
    document->snippetFolders = list;
  }
  return true;
}

}  // namespace

namespace {

// Finds where the values of JSON text begin and end without building them. It checks only
// what it needs to step over a value (strings, the nesting of brackets); the parser checks the
// rest of each piece it is handed.
struct Scanner {
  // Moves forward through the text up to end. Where it stops after a failure carries meaning: at
  // end the text ran out and more may help, before end the text is broken.
  // StreamReader::Private::value() relies on that difference.
  const char* at;
  const char* end;

  void space() {
    while (at < end && (*at == ' ' || *at == '\n' || *at == '\r' || *at == '\t')) ++at;
  }
  // Expects to stand on the opening quote and ends just after the closing one.
  bool skipString() {
    if (at >= end || *at != '"') return false;
    for (++at; at < end;) {
      const char c = *at++;
      if (c == '\\') {
        if (at >= end) return false;
        ++at;
      } else if (c == '"') {
        return true;
      }
    }
    return false;
  }
  bool skipValue() {
    space();
    if (at >= end) return false;
    if (*at == '"') return skipString();
    if (*at == '{' || *at == '[') {
      // Counts both kinds of bracket together, so a mismatched pair goes unnoticed here and is
      // left to the parser. For {"a":[1]} the depth runs 1, 2, 1, 0.
      int depth = 0;
      while (at < end) {
        const char c = *at;
        // Strings are stepped over whole, because a bracket inside one must not change the depth.
        if (c == '"') {
          if (!skipString()) return false;
          continue;
        }
        if (c == '{' || c == '[') {
          ++depth;
        } else if (c == '}' || c == ']') {
          if (--depth == 0) {
            ++at;
            return true;
          }
        }
        ++at;
      }
      return false;
    }
    // A number, true, false or null has no closing mark: it ends at a delimiter or where the text
    // stops. In the second case it may go on in text not read yet, which the caller has to rule
    // out. No character at all is a failure.
    const char* start = at;
    while (at < end && *at != ',' && *at != '}' && *at != ']' && *at != ' ' && *at != '\n' &&
           *at != '\r' && *at != '\t')
      ++at;
    return at > start;
  }
};

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// ---- large strings of an item, read in place ----

// An item's string values of this many bytes and more are decoded from the file's text where it
// lies, not through the JSON parser: it held the text of a 100 MB picture several times over (as
// parsed, as UTF-16 text, as Latin-1 text, then as bytes).
constexpr qsizetype kLargeStringBytes = 64 * 1024;

// The item fields such a string may be.
enum class LargeField { content, extractedText, rtfData, imageData, sourceAppIconData };

// The two pointers point into the reader's buffer and hold only until that buffer is refilled or
// moved. They are writable because the string is decoded where it lies.
struct LargeString {
  LargeField field;
  const char* name;
  char* begin;  // between its quotes, in the reader's buffer
  char* end;
};

// Compares the key as it stands in the file. A key written with escapes is not recognised, and its
// value then goes through the parser like any other. The name handed back is a literal and stays
// valid.
std::optional<LargeField> largeField(QByteArrayView key, const char** name) {
  static const struct {
    const char* name;
    LargeField field;
  } fields[] = {{"content", LargeField::content},
                {"extractedText", LargeField::extractedText},
                {"rtfData", LargeField::rtfData},
                {"imageData", LargeField::imageData},
                {"sourceAppIconData", LargeField::sourceAppIconData}};
  for (const auto& f : fields)
    if (key == QByteArrayView(f.name)) {
      *name = f.name;
      return f.field;
    }
  return std::nullopt;
}

// The item object [begin, end) with each large string of a field above written as "" (the
// strings themselves in `large`); nothing when it has none, or when the object is not laid out
// as expected (a key repeated, say): the parser reads that one whole and says what is wrong.
std::optional<QByteArray> withoutLargeStrings(char* begin, char* end, std::vector<LargeString>* large) {
  Scanner scan{begin, end};
  QByteArray rest;
  const char* copied = begin;
  QList<QByteArrayView> keys;
  scan.space();
  if (scan.at >= end || *scan.at != '{') return std::nullopt;
  ++scan.at;
  // An empty object is accepted on the first round alone. After a comma the closing brace is no
  // key, so {"a":1,} gives nothing and the parser reports it.
  for (bool first = true;; first = false) {
    scan.space();
    if (scan.at < end && *scan.at == '}' && first) break;
    const char* key = scan.at;
    if (!scan.skipString()) return std::nullopt;
    const QByteArrayView name(key + 1, scan.at - key - 2);
    // With a repeated key it would be unclear which value the cut-out string belongs to. The large
    // list may already hold entries at such a return; the caller ignores it when there is no
    // result.
    if (keys.contains(name)) return std::nullopt;
    keys.append(name);
    scan.space();
    if (scan.at >= end || *scan.at != ':') return std::nullopt;
    ++scan.at;
    scan.space();
    const char* value = scan.at;
    if (!scan.skipValue()) return std::nullopt;
    const char* fieldName = nullptr;
    // The two quotes are taken off, so the size is that of the raw text with its escapes: 65536
    // bytes qualify, 65535 do not.
    if (*value == '"' && scan.at - value - 2 >= kLargeStringBytes) {
      if (const std::optional<LargeField> field = largeField(name, &fieldName)) {
        // Copies what lies between the last cut and this value, then an empty string in its place.
        // The key stays, so Reader::item() still sees a text there.
        rest.append(copied, value - copied).append("\"\"");
        copied = scan.at;
        // The scanner's pointers are const; going back through offsets from begin gives writable
        // ones without a cast.
        large->push_back({*field, fieldName, begin + (value + 1 - begin),
                          begin + (scan.at - 1 - begin)});
      }
    }
    scan.space();
    if (scan.at < end && *scan.at == ',') {
      ++scan.at;
      continue;
    }
    if (scan.at < end && *scan.at == '}') break;
    return std::nullopt;
  }
  if (large->empty()) return std::nullopt;
  // The rest after the last cut, closing brace included. An item {"id":"x","content":"(70000
  // bytes)","isPinned":false} ends up as {"id":"x","content":"","isPinned":false}.
  rest.append(copied, end - copied);
  return rest;
}

// Reads four characters without checking the bounds; the caller must have made sure they are
// there. *out is set on success alone: 00e9 gives 0xE9.
bool hex4(const char* at, char32_t* out) {
  char32_t value = 0;
  for (int i = 0; i < 4; ++i) {
    const char c = at[i];
    value <<= 4;
    if (c >= '0' && c <= '9') value |= char32_t(c - '0');
    else if (c >= 'a' && c <= 'f') value |= char32_t(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') value |= char32_t(c - 'A' + 10);
    else return false;
  }
  *out = value;
  return true;
}

// Decodes the JSON string text [begin, end) (between its quotes) into UTF-8 where it lies (the
// decoded text is never longer); its new end, or nothing when it is no valid JSON string. A
// surrogate escape without its other half becomes U+FFFD.
char* decodeInPlace(char* begin, char* end) {
  char* out = begin;
  for (const char* at = begin; at < end;) {
    const char c = *at++;
    // JSON allows control characters in a string only as escapes. The parser does not see these
    // strings, so the check has to be made here.
    if (static_cast<unsigned char>(c) < 0x20) return nullptr;
    if (c != '\\') {
      *out++ = c;
      continue;
    }
    if (at >= end) return nullptr;
    switch (*at++) {
      case '"': *out++ = '"'; break;
      case '\\': *out++ = '\\'; break;
      case '/': *out++ = '/'; break;
      case 'b': *out++ = '\b'; break;
      case 'f': *out++ = '\f'; break;
      case 'n': *out++ = '\n'; break;
      case 'r': *out++ = '\r'; break;
      case 't': *out++ = '\t'; break;
      case 'u': {
        char32_t code = 0;
        if (end - at < 4 || !hex4(at, &code)) return nullptr;
        at += 4;
        if (code >= 0xD800 && code < 0xDC00) {
          char32_t low = 0;
          if (end - at >= 6 && at[0] == '\\' && at[1] == 'u' && hex4(at + 2, &low) &&
              low >= 0xDC00 && low < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            at += 6;
          } else {
            // Only the six bytes of the lone half are used up, so an escape that follows is
            // decoded on its own.
            code = 0xFFFD;
          }
        } else if (code >= 0xDC00 && code < 0xE000) {
          code = 0xFFFD;
        }
        // At most 4 bytes for the 6 or 12 read.
        if (code < 0x80) {
          *out++ = char(code);
        } else if (code < 0x800) {
          *out++ = char(0xC0 | (code >> 6));
          *out++ = char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
          *out++ = char(0xE0 | (code >> 12));
          *out++ = char(0x80 | ((code >> 6) & 0x3F));
          *out++ = char(0x80 | (code & 0x3F));
        } else {
          *out++ = char(0xF0 | (code >> 18));
          *out++ = char(0x80 | ((code >> 12) & 0x3F));
          *out++ = char(0x80 | ((code >> 6) & 0x3F));
          *out++ = char(0x80 | (code & 0x3F));
        }
        break;
      }
      default: return nullptr;
    }
  }
  return out;
}

// The text of UTF-8 `bytes`, or for a limit above 0 (and a longer text) its first part as the
// capture cuts it, with `cut` set: only the start of the text is decoded when the cut falls
// inside it (where a cluster boundary is the whole text's); else the whole text, cut.
QString textOf(QByteArrayView bytes, qsizetype limit, bool* cut) {
  *cut = false;
  // For a limit of 1000 the first attempt takes (1000 + 250 + 16) * 3 = 3798 bytes. A UTF-16 unit
  // needs at most three bytes, so those hold at least 1266 units.
  if (limit > 0) {
    // Enough of the start for the capture's search of clusters, in UTF-16 units (at most three
    // bytes each), ended before a character's continuation bytes.
    qsizetype take = std::min(bytes.size(), (limit + limit / 4 + 16) * 3);
    // bytes[take] is the first byte left out. While it is a continuation byte the end lies inside
    // a character, and decoding there would put a replacement character at the end of the text.
    while (take < bytes.size() && take > 0 && (static_cast<unsigned char>(bytes[take]) & 0xC0) == 0x80)
      --take;
    if (take < bytes.size()) {
      const QString start = QString::fromUtf8(bytes.first(take));
      bool truncated = false;
      const QString limited = PasteboardCapture::limitText(start, limit, &truncated);
      // A result shorter than the decoded part shows that the cut fell inside it. Otherwise the
      // end of that part may have influenced the result, and the whole text is decoded below.
      if (truncated && limited.size() < start.size()) {
        *cut = true;
        return limited;
      }
    }
  }
  const QString whole = QString::fromUtf8(bytes);
  if (limit <= 0) return whole;
  return PasteboardCapture::limitText(whole, limit, cut);
}


}  // namespace

// Reads the document as a state machine that hands out one item at a time. It goes from start to
// keys, into items and back to keys, then through after to done; failed can be reached from each
// reading state and is final. Top-level members other than the items are collected as raw text in
// rest and parsed by finish(), so the items are not all held in memory at once.
struct StreamReader::Private {
  explicit Private(QIODevice& d) : device(d) {}

  // Held by reference: the device must be open for reading and outlive the reader.
  QIODevice& device;
  // The text read and not yet stepped over starts at `at`; `dropped` bytes before the buffer's
  // start were let go.
  QByteArray buffer;
  qsizetype at = 0;
  // Added to the position in the buffer, it gives the offset in the whole file that the error
  // messages name.
  qint64 dropped = 0;
  bool atEnd = false;
  enum class State { start, keys, items, after, done, failed } state = State::start;
  bool firstKey = true;
  bool firstItem = true;
  bool sawItems = false;
  // Counts the items handed out, from 0; the messages add 1.
  int index = 0;
  // 0 means no limit. It applies to content strings of kLargeStringBytes and more; a shorter one
  // comes uncut through the parser.
  qsizetype textLimit = 0;
  // The document's other keys and values, parsed once the items are read.
  QByteArray rest = "{";
  // Shared by the items and the closing part. It keeps its first error, which suits a reader that
  // stops at the first failure.
  Reader reader;
  QString error;

  static constexpr qsizetype kChunk = 1 << 20;

  // Keeps the first reason and ends the reading: once failed, next() returns false without
  // touching the device.
  bool fail(const QString& why) {
    if (error.isEmpty()) error = why;
    state = State::failed;
    return false;
  }
  bool notJson(const QString& what, qint64 offset) {
    return fail(QCoreApplication::translate("HistoryDocument",
                                            "The file is not valid JSON (%1 at offset %2).")
                    .arg(what, QString::number(offset)));
  }
  qint64 offset() const { return dropped + at; }
  // Reads on, keeping what is not stepped over yet; at least `more` bytes when the file has them.
  bool fill(qsizetype more) {
    // False means that nothing was added, because the file has ended or because reading failed;
    // the second case also sets the failed state. A successful call may move the buffer, so
    // pointers into it and copies of the old position do not survive.
    if (atEnd) return false;
    if (at > 0) {
      buffer.remove(0, at);
      dropped += at;
      at = 0;
    }
    const qsizetype want = std::max(kChunk, more);
    const qsizetype had = buffer.size();
    // Makes room first and cuts back to what really arrived. A failed read reports -1, which must
    // not shrink the text already held.
    buffer.resize(had + want);
    const qint64 read = device.read(buffer.data() + had, want);
    buffer.resize(had + std::max<qint64>(read, 0));
    if (read < 0) {
      atEnd = true;
      return fail(QCoreApplication::translate("HistoryDocument", "The file could not be read (%1).")
                      .arg(device.errorString()));
    }
    if (read == 0) atEnd = true;
    return read > 0;
  }
  // The next character after white space, or 0 at the end of the file.
  char peek() {
    // Steps over the white space but not over the character it returns. 0 also comes back after a
    // failed read; the error a caller then reports does not replace the real reason, as fail()
    // keeps the first.
    for (;;) {
      while (at < buffer.size() && isSpace(buffer.at(at))) ++at;
      if (at < buffer.size()) return buffer.at(at);
      if (!fill(kChunk)) return 0;
    }
  }
  // The length of the whole value at `at`, reading on as far as it goes; 0 when it is broken.
  qsizetype value() {
    // peek() must have found a character first, since the byte at the position is read unchecked.
    // The position itself does not move: the caller takes the text and then steps over it.
    for (;;) {
      Scanner scan{buffer.constData() + at, buffer.constData() + buffer.size()};
      const char first = buffer.at(at);
      const bool closed = scan.skipValue();
      const bool bracketed = first == '"' || first == '{' || first == '[';
      // A string, object or list is complete once closed. A bare value that touches the end of the
      // buffer may not be: 12 could be the start of 123, so it counts only when a delimiter
      // follows or the file has ended.
      if (closed && (bracketed || scan.at < scan.end || atEnd))
        return scan.at - (buffer.constData() + at);
      // Stopped before the end of the buffer, so more text would not help.
      if (!closed && scan.at < scan.end) {
        notJson(QCoreApplication::translate("HistoryDocument", "an unexpected character"),
                dropped + (scan.at - buffer.constData()));
        return 0;
      }
      // The value goes on past what is read: read as much again (a long value is not scanned
      // from its start over and over).
      if (!fill(buffer.size() - at)) {
        // After a failed read the reason is already set; otherwise the file simply ended in the
        // middle of the value.
        if (state != State::failed)
          notJson(QCoreApplication::translate("HistoryDocument", "the text ends in a value"),
                  offset());
        return 0;
      }
    }
  }
  // The large strings of the item just parsed (which read "" there) into its fields.
  bool readLargeStrings(const std::vector<LargeString>& large, Item* item) {
    // Runs after the parsing and checking of the item, because decoding overwrites its text in the
    // buffer and neither a second parse nor a new scan could read it afterwards.
    const QString where = QCoreApplication::translate("HistoryDocument", "item %1").arg(index + 1);
    for (const LargeString& string : large) {
      char* const end = decodeInPlace(string.begin, string.end);
      // The offset of the string's start in the file. The messages below name this place, not the
      // exact spot of the bad character.
      const qint64 at = dropped + (string.begin - buffer.constData());
      if (!end)
        return notJson(
            QCoreApplication::translate("HistoryDocument", "illegal escape sequence or character"),
            at);
      const QByteArrayView bytes(string.begin, end - string.begin);
      switch (string.field) {
        case LargeField::content:
        case LargeField::extractedText: {
          // Checked explicitly because fromUtf8() would quietly put replacement characters in
          // place of broken bytes.
          if (!QUtf8StringView(bytes).isValidUtf8())
            return notJson(QCoreApplication::translate("HistoryDocument", "illegal UTF8 sequence"),
                           at);
          bool cut = false;
          const QString text =
              textOf(bytes, string.field == LargeField::content ? textLimit : 0, &cut);
          if (string.field == LargeField::content) {
            item->content = text;
            // Tells makeClipboardItem() that the text is already shortened, which its own limit
            // check could no longer see.
            item->contentCut = cut;
          } else {
            item->extractedText = text;
          }
          break;
        }
        case LargeField::rtfData:
        case LargeField::imageData:
        case LargeField::sourceAppIconData: {
          // The raw view spares a copy of the encoded text; the decoded bytes are data of their
          // own and outlive the buffer.
          const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
              QByteArray::fromRawData(bytes.data(), bytes.size()),
              QByteArray::AbortOnBase64DecodingErrors);
          // The same rule as in Reader::bytesValue(), so a string is accepted or refused alike
          // whatever its size.
          if (!decoded || bytes.size() % 4 != 0)
            return fail(
                QCoreApplication::translate("HistoryDocument", "%1: \"%2\" is not valid Base64")
                    .arg(where, QLatin1String(string.name)));
          // The parser left empty bytes in this field because it read "" there; the real ones
          // replace them.
          std::optional<QByteArray>& field = string.field == LargeField::rtfData ? item->rtfData
                                             : string.field == LargeField::imageData
                                                 ? item->imageData
                                                 : item->sourceAppIconData;
          field = *decoded;
          break;
        }
      }
    }
    return true;
  }
  bool expect(char wanted, const char* what) {
    if (peek() != wanted) return notJson(QString::fromLatin1(what), offset());
    ++at;
    return true;
  }
  // Steps to the next item; false at the end of the items or on failure.
  bool next(Item* item) {
    // Loops through the states until an item is complete, the document ends or something fails.
    // False does not tell the last two apart; finish() does.
    for (;;) {
      switch (state) {
        case State::start:
          if (peek() != '{')
            return fail(QCoreApplication::translate("HistoryDocument",
                                                    "The file is not a clipboard history export."));
          ++at;
          state = State::keys;
          break;
        case State::keys: {
          // Covers the empty object {}. It passes here and is refused in finish(), because no
          // items were seen.
          if (peek() == '}' && firstKey) {
            ++at;
            state = State::after;
            break;
          }
          if (!firstKey) {
            if (peek() == '}') {
              ++at;
              state = State::after;
              break;
            }
            if (!expect(',', "a comma or the document's end expected")) return false;
          }
          firstKey = false;
          if (peek() != '"')
            return notJson(QCoreApplication::translate("HistoryDocument", "a key expected"),
                           offset());
          const qsizetype keyLength = value();
          if (!keyLength) return false;
          // A copy with its quotes, because the next peek() may refill and move the buffer. With
          // the quotes it can go into rest unchanged.
          const QByteArray key = buffer.mid(at, keyLength);
          at += keyLength;
          if (!expect(':', "a colon expected")) return false;
          const char first = peek();
          if (!first)
            return notJson(
                QCoreApplication::translate("HistoryDocument", "the text ends in a value"),
                offset());
          if (key == "\"items\"") {
            if (sawItems)
              return fail(QCoreApplication::translate("HistoryDocument",
                                                      "The document: \"items\" appears twice"));
            sawItems = true;
            if (first != '[')
              return fail(QCoreApplication::translate(
                  "HistoryDocument", "The document: \"items\" is missing or not a list"));
            // Steps over the bracket alone, so that the list is read item by item and not as one
            // value.
            ++at;
            state = State::items;
            firstItem = true;
            break;
          }
          const qsizetype length = value();
          if (!length) return false;
          // rest begins with its opening brace, so a size of 1 means that nothing was added yet
          // and no comma is due.
          if (rest.size() > 1) rest.append(',');
          rest.append(key).append(':').append(buffer.constData() + at, length);
          at += length;
          break;
        }
        case State::items: {
          // Back to the keys, where firstKey is already false: a comma or the end of the document
          // has to follow. In a list that ends in a comma the bracket is not reached here but in
          // value(), which refuses it.
          if (peek() == ']') {
            ++at;
            state = State::keys;
            break;
          }
          if (!firstItem && !expect(',', "a comma or the list's end expected")) return false;
          firstItem = false;
          const char first = peek();
          if (!first)
            return notJson(
                QCoreApplication::translate("HistoryDocument", "the text ends in the items"),
                offset());
          // May refill the buffer and change the position, so pointers into the text are taken
          // after this call.
          const qsizetype length = value();
          if (!length) return false;
          const QString where =
              QCoreApplication::translate("HistoryDocument", "item %1").arg(index + 1);
          if (first != '{')
            return fail(
                QCoreApplication::translate("HistoryDocument", "%1: not an object").arg(where));
          std::vector<LargeString> large;
          // An item shorter than the threshold cannot contain a string that reaches it, so the
          // extra scan is skipped.
          const std::optional<QByteArray> rest =
              length >= kLargeStringBytes
                  ? withoutLargeStrings(buffer.data() + at, buffer.data() + at + length, &large)
                  : std::nullopt;
          QJsonParseError parseError;
          QJsonDocument piece = QJsonDocument::fromJson(
              rest ? *rest : QByteArray::fromRawData(buffer.constData() + at, length),
              &parseError);
          // Offsets in the shortened copy do not match the file once a string was cut out. Parsing
          // the original text again gives the right place for the message.
          if (parseError.error != QJsonParseError::NoError && rest)  // where, in the file's text
            piece = QJsonDocument::fromJson(
                QByteArray::fromRawData(buffer.constData() + at, length), &parseError);
          if (parseError.error != QJsonParseError::NoError)
            return notJson(parseError.errorString(), offset() + parseError.offset);
          *item = Item();
          // The item was reset just before, since the reader leaves absent fields untouched and
          // would otherwise keep those of the previous item.
          if (!reader.item(QJsonValue(piece.object()), index, item)) return fail(reader.error);
          // Lets the parsed tree go before the large strings are decoded, so that both do not take
          // up memory together.
          piece = QJsonDocument();
          if (rest && !readLargeStrings(large, item)) return false;
          at += length;
          ++index;
          // The text of a large item goes at once, not with the next piece read.
          if (length > kChunk) {
            // mid() makes a new array of the size needed, while the remove() in fill() would keep
            // the big allocation. The amount dropped grows along, which keeps the offsets right.
            buffer = buffer.mid(at);
            dropped += at;
            at = 0;
          }
          return true;
        }
        case State::after:
          // Only white space may follow the closing brace.
          if (peek())
            return notJson(
                QCoreApplication::translate("HistoryDocument", "text after the document"),
                offset());
          state = State::done;
          buffer = QByteArray();
          return false;
        case State::done:
        case State::failed:
          return false;
      }
    }
  }
};

StreamReader::StreamReader(QIODevice& device) : d(std::make_unique<Private>(device)) {}
StreamReader::~StreamReader() = default;

bool StreamReader::next(Item* item) { return d->next(item); }

// Meant to be set before the first next(); items already read are not cut afterwards.
void StreamReader::setTextLimit(qsizetype characters) { d->textLimit = characters; }

const QString& StreamReader::error() const { return d->error; }

// Can be called before the last item was fetched: it reads and checks the remaining ones and
// throws them away. The document it returns has an empty items list, because the items went out
// through next(). It gives a result once, since the collected text is let go.
std::optional<Document> StreamReader::finish() {
  Item ignored;
  while (d->next(&ignored)) {
  }
  // The reason is already set by whatever failed.
  if (d->state != Private::State::done) return std::nullopt;
  if (!d->sawItems) {
    d->fail(QCoreApplication::translate("HistoryDocument",
                                        "The document: \"items\" is missing or not a list"));
    return std::nullopt;
  }
  QJsonParseError parseError;
  // The collected members lack just the closing brace. The offset is left out of the message
  // below, as it would refer to this collected text and not to the file.
  const QJsonDocument json = QJsonDocument::fromJson(d->rest + "}", &parseError);
  d->rest = QByteArray();
  if (parseError.error != QJsonParseError::NoError) {
    d->fail(QCoreApplication::translate("HistoryDocument",
                                        "The file is not valid JSON (%1 outside the items).")
                .arg(parseError.errorString()));
    return std::nullopt;
  }
  const QJsonObject o = json.object();
  // An "items" key written with escapes would be a second list of items.
  if (o.contains(QLatin1String("items"))) {
    d->fail(
        QCoreApplication::translate("HistoryDocument", "The document: \"items\" appears twice"));
    return std::nullopt;
  }
  Document document;
  const QString where = QCoreApplication::translate("HistoryDocument", "The document");
  if (!d->reader.string(o, "version", where, &document.version) ||
      !d->reader.date(o, "exportDate", where, &document.exportDate) ||
      !readLibrary(o, d->reader, &document)) {
    d->fail(d->reader.error);
    return std::nullopt;
  }
  return document;
}

// The other overload empties its argument, so this one works on a copy and leaves the caller's
// bytes alone.
std::optional<Document> decode(const QByteArray& bytes, QString* error) {
  QByteArray text(bytes);
  return decode(std::move(text), error);
}

// Uses up the bytes: they are empty afterwards, on success and on failure. *error is written on
// failure alone.
std::optional<Document> decode(QByteArray&& bytes, QString* error) {
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  StreamReader reader(buffer);
  QList<Item> items;
  // Reused after being moved from, which works because next() assigns a fresh item before filling
  // it.
  Item item;
  while (reader.next(&item)) items.append(std::move(item));
  // The loop also ends on a failure, so this call is what decides whether the items read are worth
  // anything.
  std::optional<Document> document = reader.finish();
  // The buffer points at the bytes, so it is closed before they are let go.
  buffer.close();
  bytes = QByteArray();
  if (!document) {
    if (error) *error = reader.error();
    return std::nullopt;
  }
  document->items = std::move(items);
  return document;
}

Source sourceOf(const ClipboardItem& item) {
  Source source{item.record(), {}};
  const ClipboardItem::Record& record = *source.record;
  // The picture is fetched only when makeItem() will have to encode it, that is when the record
  // has no original bytes, no image in the store and no file. In the other cases source.image
  // stays null.
  if (!record.originalImageData() && !record.imageInStore && !record.fileURL() &&
      !record.fileURLs())
    source.image = item.image();
  return source;
}

// Builds the exported form from up to three parts: the record, the pieces kept in the store and
// the fields of the database row. A part that is not given leaves its fields unset.
Item makeItem(const Source& source, const std::optional<StoredPieces>& stored,
              const std::optional<RowFields>& row) {
  const ClipboardItem::Record& record = *source.record;
  Item out;
  out.id = record.id;
  // When the text is in the store and no stored pieces were passed, the content is left out, not
  // written as an empty text. The formatted text and the image follow the same rule.
  out.content = record.contentInStore() ? (stored ? stored->content : std::nullopt) : record.text();
  out.rtfData = record.rtfInStore ? (stored ? stored->rtfData : std::nullopt) : record.rtfData();
  // The stored or original bytes come first. The re-encoded picture is a fallback for an item
  // without such bytes and without files; for a plain text the source image is null and nothing is
  // added.
  const std::optional<QByteArray> imageBytes =
      record.imageInStore ? (stored ? stored->imageData : std::nullopt)
                          : record.originalImageData();
  // Only bytes the history holds: a file item travels as its location, never with the bytes of
  // the file it names (which capture may rightly have refused to read).
  if (imageBytes)
    out.imageData = imageBytes;
  else if (!record.fileURL() && !record.fileURLs())
    out.imageData = tiffBytes(source.image);
  out.fileURL = record.fileURL();
  out.filename = record.filename();
  out.fileURLs = record.fileURLs();
  // A picture that cannot be encoded is skipped, so the list may be shorter than the record's.
  if (record.images()) {
    QList<QByteArray> images;
    for (const QImage& image : *record.images())
      if (const std::optional<QByteArray> bytes = tiffBytes(image)) images.append(*bytes);
    out.imageDataArray = images;
  }
  out.date = record.date;
  out.isPinned = record.isPinned;
  out.sourceAppBundleIdentifier = record.sourceAppBundleIdentifier;
  out.sourceURL = record.sourceURL();
  out.categoryId = record.categoryId();
  if (row) {
    out.sourceAppIconData = row->sourceAppIconData;
    out.extractedText = row->extractedText;
    out.ocrProcessingStatus = row->ocrProcessingStatus;
  }
  out.linkPreviewCanonicalURL = record.linkPreviewCanonicalURL();
  out.sourceDevice = record.sourceDevice;
  out.customTag = record.customTag();
  out.isConcealed = record.isConcealed;
  return out;
}

// Tries the kinds in a fixed order and takes the first that fits: text, image bytes, list of
// images, one file, list of files. An item with both text and a picture thus becomes a text item.
// Read the refusal only when nothing is returned: it may hold the reason for a dropped file
// although an item was made.
std::optional<ImportedItem> makeClipboardItem(const Item& file, QString* refusal) {
  QString localRefusal;
  // Gives the code below one place to write the reason, whether or not the caller asked for it.
  QString& why = refusal ? *refusal : localRefusal;
  why.clear();
  // An item dated ahead of now would stay on top of the history for good.
  if (file.date > QDateTime::currentDateTimeUtc().addDays(1)) {
    why = QCoreApplication::translate("HistoryDocument", "it is dated in the future (%1)")
              .arg(file.date.toString(Qt::ISODate));
    return std::nullopt;
  }
  ClipboardItem::Basics basics{file.id, file.date, file.isPinned, file.sourceAppBundleIdentifier,
                               file.isConcealed, {}};
  // Checked for each kind of item. A location that may not be kept does not refuse the item by
  // itself; it only rules out the branches that need the file.
  const std::optional<QUrl> fileURL =
      file.fileURL ? keptLocalFile(*file.fileURL, &why) : std::nullopt;
  // Bytes that no reader recognises give no kind, and the item then falls through to the lists and
  // files below.
  const std::optional<QString> imageKind =
      file.imageData ? imageFormat(*file.imageData) : std::nullopt;
  ClipboardItemPtr item;
  if (file.content) {
    // Capture's limit: a longer text keeps its first 200,000 characters, without its formatting.
    bool truncated = false;
    const QString text =
        PasteboardCapture::limitText(*file.content, PasteboardCapture::kTextLimit, &truncated);
    // A text cut while reading is already within the limit, so limitText() reports no cut for it.
    // Without the flag the formatting of the whole text would be kept beside the shortened one.
    truncated = truncated || file.contentCut;
    item = ClipboardItem::initWithText(basics, text, truncated ? std::nullopt : file.rtfData,
                                       file.sourceURL, file.categoryId);
  } else if (file.imageData && imageKind) {
    // A picture copied as a file keeps both its location and its bytes. Without a file name, or
    // when the location was refused, it becomes a plain image item made from the bytes alone.
    if (file.filename && fileURL) {
      item = ClipboardItem::initWithFile(basics, *fileURL, std::nullopt, file.sourceURL,
                                         file.categoryId);
      item->setOriginalImageData(*file.imageData);
    } else {
      item = ClipboardItem::initWithRepresentations(basics, std::nullopt, std::nullopt,
                                                    std::nullopt, *file.imageData, *imageKind,
                                                    std::nullopt, file.sourceURL, file.categoryId);
    }
    // Done for both ways of making the image item, so the format and the size describe the bytes
    // of the document.
    item->setOriginalImageFormat(*imageKind);
    item->setStoredImageDataSize(file.imageData->size());
  } else {
    QList<QImage> images;
    if (file.imageDataArray)
      for (const QByteArray& bytes : *file.imageDataArray) {
        // The format is checked before decoding. An entry that is unknown or cannot be decoded is
        // left out and the others stay; if none is left, the files are tried next.
        if (!imageFormat(bytes)) continue;
        const QImage image = ImageBytes::decode(bytes);
        if (!image.isNull()) images.append(image);
      }
    if (!images.isEmpty()) {
      item = ClipboardItem::initWithImages(basics, images, file.sourceURL, file.categoryId);
    } else if (fileURL) {
      item = ClipboardItem::initWithFile(basics, *fileURL, std::nullopt, file.sourceURL,
                                         file.categoryId);
    } else if (file.fileURLs) {
      // Files that may not be kept are dropped one by one: of three with one refused, two remain.
      // A list that was empty in the document still makes an item, without files.
      QList<QUrl> urls;
      for (const QUrl& url : *file.fileURLs)
        if (const std::optional<QUrl> local = keptLocalFile(url, &why)) urls.append(*local);
      // A list none of whose files is here is nothing to keep.
      if (urls.isEmpty() && !file.fileURLs->isEmpty()) return std::nullopt;
      item = ClipboardItem::initWithFiles(basics, urls, file.sourceURL, file.categoryId);
    }
  }
  if (!item) {
    // A reason set by keptLocalFile() says more than this general one, so it is kept.
    if (why.isEmpty())
      why = QCoreApplication::translate("HistoryDocument", "it holds nothing Zelkora can keep");
    return std::nullopt;
  }
  if (file.sourceDevice) item->setSourceDevice(file.sourceDevice);
  if (file.customTag) item->setCustomTag(file.customTag);
  if (file.linkPreviewCanonicalURL) item->setLinkPreviewCanonicalURL(file.linkPreviewCanonicalURL);
  ImportedItem imported;
  imported.item = item;
  // These three have no setter call here and travel beside the item, the same three that
  // makeItem() takes from the row.
  imported.row = {file.sourceAppIconData, file.extractedText, file.ocrProcessingStatus};
  return imported;
}

}  // namespace HistoryDocument
