// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/PasteboardType.h"

#include <QMimeDatabase>
#include <QMimeType>
#include <QStringDecoder>

#include "Base/ImageKind.h"

namespace PasteboardType {
namespace {

// Translates between the program's type identifiers and the clipboard's target names through one
// table, searched row by row, with unlisted names passing through unchanged. Link bytes are
// converted on the way in and out, other bytes are left alone. The family tests turn an identifier
// into a MIME name, look that up in the MIME database and compare the type and its ancestors with
// the family's names or prefixes.
struct Entry {
  QString identifier;
  QStringList targets;
};

const QList<Entry>& table() {
  // Built on the first call and constant afterwards, so the pointers entryForIdentifier returns
  // stay valid. The picture rows come last: a target listed twice goes to the earlier row.
  static const QList<Entry> entries = [] {
    QList<Entry> list = {
        // UTF8_STRING first: GTK writes the text/plain targets with CR LF line ends (the MIME
        // convention) and UTF8_STRING as the program holds the text.
        {string, {"UTF8_STRING", "text/plain;charset=utf-8", "text/plain", "STRING", "TEXT"}},
        {rtf, {"text/rtf", "application/rtf"}},
        {html, {"text/html"}},
        {pdf, {"application/pdf"}},
        // File managers' lists: the standard one, GNOME's (with its "copy"/"cut" line, also written
        // by pcmanfm, Nemo, Caja and Thunar) and KDE's own.
        {fileURL, {"text/uri-list", "x-special/gnome-copied-files", "application/x-kde4-urilist"}},
        // Browsers offer a link under both; text/uri-list stays the file list's.
        {url, {"text/x-moz-url", "_NETSCAPE_URL"}},
        {mp3, {"audio/mpeg", "audio/mp3"}},
        {mpeg4Audio, {"audio/mp4", "audio/x-m4a"}},
        {waveformAudio, {"audio/x-wav", "audio/wav", "audio/vnd.wave"}},
        {aiffAudio, {"audio/x-aiff", "audio/aiff"}},
        {flac, {"audio/flac", "audio/x-flac"}},
        {oggAudio, {"audio/ogg"}},
        {concealed, {"x-kde-passwordManagerHint"}},
        {zelkoraMetadata, {"application/x-zelkora-metadata"}},
    };
    // The pictures' rows come from their own table.
    for (const ImageKind::Kind& kind : ImageKind::all())
      if (!kind.identifier.isEmpty()) list.append({kind.identifier, kind.targets});
    return list;
  }();
  return entries;
}

const Entry* entryForIdentifier(const QString& identifier) {
  for (const Entry& entry : table())
    if (entry.identifier == identifier) return &entry;
  return nullptr;
}

// Without a MIME name the result is an invalid type, which inheritsFrom rejects, so the family
// tests need no check of their own.
QMimeType mimeType(const QString& identifier) {
  static const QMimeDatabase database;
  const std::optional<QString> name = mimeTypeName(identifier);
  if (!name) return {};
  return database.mimeTypeForName(*name);
}

bool inheritsFrom(const QMimeType& type, const QStringList& names, const QStringList& prefixes) {
  if (!type.isValid()) return false;
  QStringList all = type.allAncestors();
  // allAncestors leaves out the type itself, so its own name is added and tested first.
  all.prepend(type.name());
  for (const QString& name : all) {
    if (names.contains(name)) return true;
    for (const QString& prefix : prefixes)
      if (name.startsWith(prefix)) return true;
  }
  return false;
}

}  // namespace

QStringList targetsForIdentifier(const QString& identifier) {
  if (const Entry* entry = entryForIdentifier(identifier)) return entry->targets;
  return {identifier};
}

QString identifierForTarget(const QString& target) {
  for (const Entry& entry : table())
    if (entry.targets.contains(target)) return entry.identifier;
  // "text/plain;charset=UTF-8" and the like: compare without parameters, except that plain text
  // in another charset is not UTF-8 text.
  const QString bare = target.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
  // Parameters or capitals make the two differ. "text/plain;charset=UTF-8" misses the exact,
  // case-sensitive search, then gives bare "text/plain" and charset "utf-8", hence `string`. With
  // "charset=utf-16" the target stays its own identifier, so its bytes are not taken for UTF-8.
  // "text/html;charset=utf-8" is found by its bare name.
  if (bare != target) {
    const QString charset = target.section(QStringLiteral("charset="), 1).trimmed().toLower();
    if (bare == QLatin1String("text/plain"))
      return charset.isEmpty() || charset == QLatin1String("utf-8") ? string : target;
    for (const Entry& entry : table())
      if (entry.targets.contains(bare)) return entry.identifier;
  }
  return target;
}

const QStringList& imageTypes() { return ImageKind::identifiers(); }

bool isMetaTarget(const QString& target) {
  static const QStringList meta = {"TARGETS", "TIMESTAMP", "MULTIPLE", "SAVE_TARGETS"};
  return meta.contains(target);
}

QStringList identifiersForTargets(const QStringList& targets) {
  QStringList identifiers;
  for (const QString& target : targets) {
    if (target.isEmpty() || isMetaTarget(target)) continue;
    const QString identifier = identifierForTarget(target);
    // Several targets of one row collapse into the place of the first: TARGETS, text/html,
    // UTF8_STRING, STRING become `html`, `string`.
    if (!identifiers.contains(identifier)) identifiers.append(identifier);
  }
  return identifiers;
}

namespace {

const QString mozUrlTarget = QStringLiteral("text/x-moz-url");
const QString netscapeUrlTarget = QStringLiteral("_NETSCAPE_URL");

// Cuts the title off a "<url>\n<title>" pair; text without a line break is kept whole, apart from
// outer white space.
QString firstLine(const QString& text) {
  QString line = text.section(QLatin1Char('\n'), 0, 0);
  if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
  return line.trimmed();
}

// UTF-16 in the byte order its mark names, else the order its zero bytes show (ASCII links),
// else the host's.
QString decodeUtf16(QByteArray bytes) {
  // Half a UTF-16 unit at the end cannot be decoded.
  if (bytes.size() % 2) bytes.chop(1);
  QStringDecoder::Encoding encoding = QStringDecoder::Utf16;
  if (bytes.startsWith("\xff\xfe")) {
    encoding = QStringDecoder::Utf16LE;
    bytes.remove(0, 2);
  } else if (bytes.startsWith("\xfe\xff")) {
    encoding = QStringDecoder::Utf16BE;
    bytes.remove(0, 2);
  } else if (bytes.size() >= 2 && bytes[0] != 0 && bytes[1] == 0) {
    // An ASCII "h" is 68 00 in little-endian order and 00 68 in big-endian, so the first two bytes
    // settle it.
    encoding = QStringDecoder::Utf16LE;
  } else if (bytes.size() >= 2 && bytes[0] == 0 && bytes[1] != 0) {
    encoding = QStringDecoder::Utf16BE;
  }
  QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
  return decoder.decode(bytes);
}

}  // namespace

QByteArray dataFromTarget(const QString& target, const QByteArray& bytes) {
  if (target == mozUrlTarget) return firstLine(decodeUtf16(bytes)).toUtf8();
  if (target == netscapeUrlTarget) return firstLine(QString::fromUtf8(bytes)).toUtf8();
  return bytes;
}

QByteArray dataForTarget(const QString& target, const QByteArray& data) {
  if (target == mozUrlTarget) {
    const QString link = firstLine(QString::fromUtf8(data));
    return QByteArray(reinterpret_cast<const char*>(link.utf16()), link.size() * 2);
  }
  if (target == netscapeUrlTarget) return firstLine(QString::fromUtf8(data)).toUtf8();
  return data;
}

std::optional<QString> mimeTypeName(const QString& identifier) {
  if (const Entry* entry = entryForIdentifier(identifier)) {
    // The row's first target, UTF8_STRING, is an X11 name and no MIME type.
    if (identifier == string) return QStringLiteral("text/plain");
    if (identifier == fileURL) return QStringLiteral("text/uri-list");
    // Every row needs at least one target, since first() must not be called on an empty list. The
    // order counts here too: the first target becomes the MIME name.
    return entry->targets.first();
  }
  // Outside the table a slash marks a MIME name, so "application/json" stands for itself, while a
  // plain X11 name has none.
  if (!identifier.contains(QLatin1Char('/'))) return std::nullopt;
  return identifier;
}

QString logName(const QString& identifier) {
  return mimeTypeName(identifier).value_or(identifier);
}

QString logNames(const QStringList& identifiers) {
  QStringList names;
  names.reserve(identifiers.size());
  for (const QString& identifier : identifiers) names << logName(identifier);
  return names.join(QStringLiteral(", "));
}

bool resolves(const QString& identifier) {
  // A file list counts as known whatever the MIME database holds.
  return identifier == fileURL || mimeType(identifier).isValid();
}

bool conformsToStandardFamily(const QString& identifier) {
  // Both spellings of a file list are accepted before the database is asked.
  if (identifier == fileURL || mimeTypeName(identifier) == QStringLiteral("text/uri-list"))
    return true;
  const QMimeType type = mimeType(identifier);
  // Ancestors count, so a document format the database derives from application/zip belongs to the
  // family as well.
  return inheritsFrom(type,
                      {"application/pdf", "application/json", "application/xml", "application/zip",
                       "text/uri-list"},
                      {"text/", "image/", "audio/", "video/"});
}

bool conformsToFileURL(const QString& identifier) { return identifier == fileURL; }
bool conformsToPDF(const QString& identifier) {
  return inheritsFrom(mimeType(identifier), {"application/pdf"}, {});
}
bool conformsToImage(const QString& identifier) {
  return inheritsFrom(mimeType(identifier), {}, {"image/"});
}
bool conformsToRTF(const QString& identifier) {
  // The database resolves aliases to one main name, which may be either of these two.
  return inheritsFrom(mimeType(identifier), {"text/rtf", "application/rtf"}, {});
}
bool conformsToHTML(const QString& identifier) {
  return inheritsFrom(mimeType(identifier), {"text/html"}, {});
}
bool conformsToPlainText(const QString& identifier) {
  // The database may derive text/uri-list from text/plain, so the file list is ruled out by its
  // identifier first.
  return identifier != fileURL && inheritsFrom(mimeType(identifier), {"text/plain"}, {});
}

}  // namespace PasteboardType
