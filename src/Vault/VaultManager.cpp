// SPDX-License-Identifier: GPL-3.0-or-later
#include "Vault/VaultManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTextBoundaryFinder>
#include <QThreadPool>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "Base/Clock.h"
#include "Base/CopiedFile.h"
#include "Base/Dispatch.h"
#include "Base/ImageKind.h"
#include "Base/Paths.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLogCapture.h"
#include "Items/StoredImage.h"

namespace {

constexpr const char* kIndexFilename = "index.json";
constexpr const char* kItemsFolder = "Items";
const QFileDevice::Permissions kPrivateFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

void log(const QString& message) {
  DebugLogCapture::shared().log(DebugConfig::LogType::general,
                                QStringLiteral("[VaultManager] ") + message);
}

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// These words are stored in the index and read back by parseType, so the two functions must change
// together. The return after the switch covers a value outside the enum, which is then written as
// "text".
QString typeName(VaultItemType type) {
  switch (type) {
    case VaultItemType::text: return QStringLiteral("text");
    case VaultItemType::image: return QStringLiteral("image");
    case VaultItemType::file: return QStringLiteral("file");
  }
  return QStringLiteral("text");
}

// The match is exact and case-sensitive. An unknown word gives nullopt, and decodeIndex then
// refuses the whole index, not just that entry.
std::optional<VaultItemType> parseType(const QString& name) {
  if (name == QLatin1String("text")) return VaultItemType::text;
  if (name == QLatin1String("image")) return VaultItemType::image;
  if (name == QLatin1String("file")) return VaultItemType::file;
  return std::nullopt;
}

// ---- the index file's form --------------------------------------------------------------------

QString dateText(const QDateTime& date) {
  // The conversion to UTC must come first because the Z in the format is literal text. Parts of a
  // second are dropped, so a date read back from the index can be slightly earlier than the one
  // that was saved.
  return date.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

std::optional<QDateTime> parseDate(const QJsonValue& value) {
  static const QRegularExpression form(
      QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}(Z|[+-]\\d{2}:\\d{2})$"));
  // The pattern narrows what Qt::ISODate would take: a bare date or a time without a zone is
  // refused here. It checks only the shape, so 2024-02-30T10:00:00Z passes and is caught by
  // isValid() below. An offset is accepted and converted: 12:00:00+02:00 becomes 10:00:00 UTC.
  if (!value.isString() || !form.match(value.toString()).hasMatch()) return std::nullopt;
  const QDateTime date = QDateTime::fromString(value.toString(), Qt::ISODate);
  if (!date.isValid()) return std::nullopt;
  return date.toUTC();
}

std::optional<qint64> parseInteger(const QJsonValue& value) {
  if (!value.isDouble()) return std::nullopt;
  const double number = value.toDouble();
  // A number with a fraction does not survive the round trip through qint64: 2.5 becomes 2, which
  // differs, so it is refused, while 3.0 is accepted as 3.
  if (number != double(qint64(number))) return std::nullopt;
  return qint64(number);
}

QByteArray jsonString(const QString& text) {
  QString out = QStringLiteral("\"");
  for (const QChar c : text) {
    switch (c.unicode()) {
      case '"': out += QStringLiteral("\\\""); break;
      case '\\': out += QStringLiteral("\\\\"); break;
      case '/': out += QStringLiteral("\\/"); break;
      case '\n': out += QStringLiteral("\\n"); break;
      case '\r': out += QStringLiteral("\\r"); break;
      case '\t': out += QStringLiteral("\\t"); break;
      case '\b': out += QStringLiteral("\\b"); break;
      case '\f': out += QStringLiteral("\\f"); break;
      default:
        if (c.unicode() < 0x20)
          out += QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
        else
          out += c;
    }
  }
  out += QLatin1Char('"');
  return out.toUtf8();
}

// ---- files ------------------------------------------------------------------------------------

// A copied file's bytes, under the rules for files a copy names (regular files only, no private
// folders, at most the file-data limit).
std::optional<QByteArray> readWhole(const QUrl& url, QString* error) {
  const QString path = url.isLocalFile() ? url.toLocalFile() : QString();
  CopiedFile::Status status;
  std::optional<QByteArray> bytes;
  // A URL that is not a local file leaves the path empty, so no read is tried and the message
  // below names the file without a reason.
  if (!path.isEmpty()) bytes = CopiedFile::read(path, CopiedFile::dataLimitBytes(), &status);
  if (!bytes && error)
    *error =
        path.isEmpty()
            ? QCoreApplication::translate("VaultManager", "The file “%1” could not be read")
                  .arg(QFileInfo(url.path()).fileName())
            : QCoreApplication::translate("VaultManager", "The file “%1” could not be read: %2")
                  .arg(QFileInfo(url.path()).fileName(), CopiedFile::describe(status));
  return bytes;
}

// Returns nullopt both for a null picture and for one the PNG encoder refuses, so a caller never
// gets an empty byte array as if it were a picture.
std::optional<QByteArray> pngData(const QImage& image) {
  if (image.isNull()) return std::nullopt;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG") || bytes.isEmpty()) return std::nullopt;
  return bytes;
}

// The picture of an image item as PNG: its decoded picture, or the one its file holds.
std::optional<QByteArray> pngRendition(const VaultFiles::ItemSnapshot& item) {
  if (!item.image.isNull()) return pngData(item.image);
  if (item.fileURL && item.fileURL->isLocalFile()) {
    const QImage loaded =
        CopiedFile::readImage(item.fileURL->toLocalFile(), CopiedFile::imageLimitBytes());
    if (!loaded.isNull()) return pngData(loaded);
  }
  return std::nullopt;
}

// Counts the direct entries of the folder, hidden ones included, using the same filter as
// clearVault, so what is counted is what clearing removes. A missing folder gives default stats.
// It touches the disk and is therefore called on the worker.
VaultStats measure(const QString& folder) {
  const QDir dir(folder);
  if (!dir.exists()) return {};
  VaultStats stats;
  const QFileInfoList entries =
      dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QFileInfo& entry : entries) {
    ++stats.fileCount;
    stats.totalSize += entry.size();
  }
  return stats;
}

void makePrivateFolder(const QString& path) {
  // mkpath also succeeds when the folder exists already, so the permissions are set again at each
  // start and a folder that was opened up to others becomes private again.
  if (!QDir().mkpath(path)) {
    log(QStringLiteral("Failed to create the vault folder"));
    return;
  }
  QFile::setPermissions(path, kPrivateFolder);
}

}  // namespace

// ---- VaultFiles -------------------------------------------------------------------------------

namespace VaultFiles {

// Keeps the first 16 of the 64 hex digits of the SHA-256, in upper case. Fingerprints are compared
// as text with those in saved indexes, so a change of length or case would make old entries stop
// matching.
QString dataFingerprint(const QByteArray& bytes) {
  return QString::fromLatin1(
      QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toUpper().left(16));
}

// CR LF has to be replaced before the lone CR: "a\r\nb" becomes "a\nb", while the other order
// would give "a\n\nb". White space at both ends is dropped, so " hi " and "hi" count as the same
// text.
QString normalizedText(const QString& text) {
  QString normal = text.trimmed();
  normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return normal;
}

// Builds the readable part of a text item's file name from ASCII letters, digits, underscores and
// hyphens. "Hello, world!" becomes "Hello__world_" and, with the outer underscores cut,
// "Hello__world". The result has 1 to 25 characters and holds no dot or slash, so it cannot lead
// to another folder.
QString sanitizedTextFilePrefix(const QString& text) {
  // The first 30 characters as a reader counts them (a CR LF line end is one).
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
  qsizetype end = 0;
  for (int count = 0; count < 30; ++count) {
    const qsizetype next = graphemes.toNextBoundary();
    if (next < 0) break;
    end = next;
  }
  const QString head = text.left(end);
  QString prefix;
  for (qsizetype i = 0; i < head.size(); ++i) {
    const QChar c = head.at(i);
    // A surrogate pair is one character, so its second half is skipped and an emoji gives one
    // underscore instead of two.
    if (c.isHighSurrogate() && i + 1 < head.size() && head.at(i + 1).isLowSurrogate()) ++i;
    const bool kept = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                      (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                      (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_') ||
                      c == QLatin1Char('-');
    prefix += kept ? c : QLatin1Char('_');
  }
  qsizetype from = 0, to = prefix.size();
  while (from < to && prefix.at(from) == QLatin1Char('_')) ++from;
  while (to > from && prefix.at(to - 1) == QLatin1Char('_')) --to;
  prefix = prefix.mid(from, to - from);
  // Text made up only of replaced characters is trimmed down to nothing, so a fixed word takes its
  // place.
  return prefix.isEmpty() ? QStringLiteral("text") : prefix.left(25);
}

QString imageFileExtension(const QByteArray& bytes) { return StoredImage::formatName(bytes); }

// Returns the name itself when it is free or when a regular file of that name already holds
// exactly these bytes; otherwise it returns the first free numbered name. It only looks and
// reserves nothing: the write comes later, and the single worker thread keeps two saves of one
// manager from choosing the same name.
QString uniqueFileName(const QString& name, const QByteArray& bytes, const QString& folder) {
  const QDir dir(folder);
  const QFileInfo existing(dir.filePath(name));
  // exists() follows links and is false for a link whose target is gone, so isSymLink() is asked
  // as well. A link counts as a taken name even when it points nowhere.
  if (!existing.exists() && !existing.isSymLink()) return name;
  if (existing.isFile() && !existing.isSymLink()) {
    QFile file(existing.filePath());
    // Comparing the sizes first avoids reading a whole file that cannot be equal.
    if (file.open(QIODevice::ReadOnly) && file.size() == bytes.size() && file.readAll() == bytes)
      return name;
  }
  // The number goes before the last extension: "photo.png" becomes "photo_1.png" and "a.tar.gz"
  // becomes "a.tar_1.gz". A dot at position 0 starts a hidden name and no extension, so ".profile"
  // becomes ".profile_1".
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  const QString base = dot > 0 ? name.left(dot) : name;
  const QString extension = dot > 0 ? name.mid(dot + 1) : QString();
  for (int n = 1;; ++n) {
    const QString candidate = base + QLatin1Char('_') + QString::number(n) +
                              (extension.isEmpty() ? QString() : QLatin1Char('.') + extension);
    const QFileInfo info(dir.filePath(candidate));
    if (!info.exists() && !info.isSymLink()) return candidate;
  }
}

// Writes the JSON by hand, with a fixed key order and layout, so the same index always gives the
// same bytes. Every text goes through jsonString. The optional sourceApp comes last and brings its
// own leading comma, which is why relativePath ends without one.
QByteArray encodeIndex(const VaultIndex& index) {
  QByteArray out = "{\n  \"items\" : [";
  for (qsizetype i = 0; i < index.items.size(); ++i) {
    const VaultItem& item = index.items.at(i);
    out += i == 0 ? "\n" : ",\n";
    out += "    {\n";
    out += "      \"createdDate\" : " + jsonString(dateText(item.createdDate)) + ",\n";
    out += "      \"fileSize\" : " + QByteArray::number(item.fileSize) + ",\n";
    out += "      \"fingerprint\" : " + jsonString(item.fingerprint) + ",\n";
    out += "      \"itemType\" : " + jsonString(typeName(item.itemType)) + ",\n";
    out += "      \"originalDate\" : " + jsonString(dateText(item.originalDate)) + ",\n";
    out += "      \"relativePath\" : " + jsonString(item.relativePath);
    if (item.sourceApp) out += ",\n      \"sourceApp\" : " + jsonString(*item.sourceApp);
    out += "\n    }";
  }
  out += index.items.isEmpty() ? "\n\n  ],\n" : "\n  ],\n";
  out += "  \"last_modified\" : " + jsonString(dateText(index.lastModified)) + ",\n";
  out += "  \"version\" : " + QByteArray::number(index.version) + "\n}";
  return out;
}

// Accepts the index as a whole or not at all: one bad entry fails the call, and the caller never
// sees a partly read list. When error is given, it receives the reason, with the zero-based
// position of the entry where one is at fault.
std::optional<VaultIndex> decodeIndex(const QByteArray& json, QString* error) {
  const auto fail = [error](const QString& why) -> std::optional<VaultIndex> {
    if (error) *error = why;
    return std::nullopt;
  };
  QJsonParseError parse;
  const QJsonDocument document = QJsonDocument::fromJson(json, &parse);
  if (parse.error != QJsonParseError::NoError) return fail(parse.errorString());
  if (!document.isObject()) return fail(QStringLiteral("the index is not an object"));
  const QJsonObject top = document.object();
  VaultIndex index;
  const std::optional<qint64> version = parseInteger(top.value(QStringLiteral("version")));
  const std::optional<QDateTime> modified = parseDate(top.value(QStringLiteral("last_modified")));
  if (!version) return fail(QStringLiteral("\"version\" is missing or not a number"));
  if (!modified) return fail(QStringLiteral("\"last_modified\" is missing or not a date"));
  if (!top.value(QStringLiteral("items")).isArray())
    return fail(QStringLiteral("\"items\" is missing or not a list"));
  index.version = *version;
  index.lastModified = *modified;
  const QJsonArray items = top.value(QStringLiteral("items")).toArray();
  for (qsizetype i = 0; i < items.size(); ++i) {
    const QString where = QStringLiteral("entry %1: ").arg(i);
    if (!items.at(i).isObject()) return fail(where + QStringLiteral("not an object"));
    const QJsonObject entry = items.at(i).toObject();
    VaultItem item;
    const QJsonValue fingerprint = entry.value(QStringLiteral("fingerprint"));
    const QJsonValue path = entry.value(QStringLiteral("relativePath"));
    const QJsonValue type = entry.value(QStringLiteral("itemType"));
    const QJsonValue source = entry.value(QStringLiteral("sourceApp"));
    const std::optional<qint64> size = parseInteger(entry.value(QStringLiteral("fileSize")));
    const std::optional<QDateTime> created = parseDate(entry.value(QStringLiteral("createdDate")));
    const std::optional<QDateTime> original = parseDate(entry.value(QStringLiteral("originalDate")));
    const std::optional<VaultItemType> kind =
        type.isString() ? parseType(type.toString()) : std::nullopt;
    if (!fingerprint.isString() || !path.isString() || !kind || !size || !created || !original)
      return fail(where + QStringLiteral("a member is missing or of the wrong kind"));
    // sourceApp is the one optional member. Absent and null both mean that no source is known; any
    // other value that is not a text fails the index.
    if (!source.isUndefined() && !source.isNull() && !source.isString())
      return fail(where + QStringLiteral("\"sourceApp\" is not a text"));
    item.fingerprint = fingerprint.toString();
    item.relativePath = path.toString();
    item.itemType = *kind;
    item.fileSize = *size;
    item.createdDate = *created;
    item.originalDate = *original;
    if (source.isString()) item.sourceApp = source.toString();
    index.items.append(item);
  }
  return index;
}

// Writes into a temporary file and renames it over the target, so a reader finds either the old
// content or the complete new one. Returns nullopt on success and the message on failure, the
// reverse of the other functions here that return an optional.
std::optional<QString> writeAtomically(const QString& path, const QByteArray& bytes) {
  const QFileInfo target(path);
  const QString name = target.fileName();
  // The temporary file lies in the target's own folder because rename cannot cross file systems.
  // mkstemp replaces the six X in place, so the name needs a writable buffer. The leading dot
  // hides the file.
  QByteArray temporary =
      QFile::encodeName(target.path() + QStringLiteral("/.") + name + QStringLiteral(".XXXXXX"));
  // mkstemp makes the file 0600.
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return QStringLiteral("“%1” could not be written: %2").arg(name, systemError(errno));
  // The error is passed in as a value because close and unlink may overwrite errno before the
  // message is built.
  const auto failWith = [&](int error) -> std::optional<QString> {
    ::close(fd);
    ::unlink(temporary.constData());
    return QStringLiteral("“%1” could not be written: %2").arg(name, systemError(error));
  };
  qsizetype written = 0;
  // write may take fewer bytes than offered. If 4 of 10 are taken, the next call starts at offset
  // 4 with 6 left. A call interrupted by a signal before it wrote anything is simply repeated.
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
    if (n < 0) {
      if (errno == EINTR) continue;
      return failWith(errno);
    }
    written += n;
  }
  // The data is flushed before the rename, so the final name is not given to content that the
  // system has yet to write out.
  if (::fsync(fd) != 0) return failWith(errno);
  // failWith is not used from here on because it would close the descriptor a second time, and
  // that number may by then belong to another file.
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temporary.constData());
    return QStringLiteral("“%1” could not be written: %2").arg(name, systemError(error));
  }
  if (::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0) {
    const int error = errno;
    ::unlink(temporary.constData());
    return QStringLiteral("“%1” could not be written: %2").arg(name, systemError(error));
  }
  return std::nullopt;
}

// Copies what the worker needs from the item, so that the file work runs on this copy and never
// touches the ClipboardItem from another thread.
ItemSnapshot snapshot(const ClipboardItem& item) {
  ItemSnapshot s;
  s.id = item.id();
  s.content = item.content();
  s.fileURL = item.fileURL();
  s.fileURLs = item.fileURLs();
  s.fileData = item.fileData();
  s.originalImageData = item.originalImageData();
  s.isImage = item.isImage();
  s.isFile = item.isFile();
  s.hasText = item.hasText();
  s.isConcealed = item.isConcealed();
  s.date = item.date();
  s.sourceApp = item.sourceAppBundleIdentifier();
  // Without copied bytes or a file the picture exists only decoded; the worker loads a file
  // itself.
  if (s.isImage && !s.originalImageData && !s.fileURL) s.image = item.image();
  return s;
}

// An item with a fileURL of its own, or with fewer than two files, stays whole. Otherwise each URL
// becomes a separate item, so a copy of three files gives three index entries, each with its own
// fingerprint and its own result.
QList<ItemSnapshot> filesToWrite(const ItemSnapshot& item) {
  if (item.fileURL || !item.fileURLs || item.fileURLs->size() < 2) return {item};
  QList<ItemSnapshot> files;
  for (const QUrl& url : *item.fileURLs) {
    ItemSnapshot file = item;
    // Content, bytes and picture belong to the item as a whole. Left in place, they would be
    // fingerprinted and saved for each of the files; cleared, they make the later steps read each
    // file by its URL.
    file.fileURL = url;
    file.fileURLs.reset();
    file.fileData.reset();
    file.originalImageData.reset();
    file.image = QImage();
    file.content.reset();
    file.hasText = false;
    file.isFile = true;
    file.isImage = ImageKind::fileExtensions().contains(QFileInfo(url.path()).suffix().toLower());
    files.append(file);
  }
  return files;
}

// The first source that can be had decides: normalized text, the copied picture bytes, the picture
// as PNG, the file's data, and last the item's id. The order is part of the stored format:
// changing it gives known items new fingerprints, and they would be saved a second time.
QString computeFingerprint(const ItemSnapshot& item) {
  if (item.content && !item.isImage && !item.isFile)
    return dataFingerprint(normalizedText(*item.content).toUtf8());
  if (item.originalImageData) return dataFingerprint(*item.originalImageData);
  if (item.isImage)
    if (const std::optional<QByteArray> png = pngRendition(item)) return dataFingerprint(*png);
  if (item.fileURL) {
    if (item.fileData) return dataFingerprint(*item.fileData);
    if (const std::optional<QByteArray> bytes = readWhole(*item.fileURL, nullptr))
      return dataFingerprint(*bytes);
  } else if (item.fileURLs && !item.fileURLs->isEmpty()) {
    if (const std::optional<QByteArray> bytes = readWhole(item.fileURLs->first(), nullptr))
      return dataFingerprint(*bytes);
  }
  // With nothing readable to hash, the id still gives the same item the same fingerprint each
  // time, but two different items with equal content no longer match.
  return dataFingerprint(item.id.toString(QUuid::WithoutBraces).toUpper().toUtf8());
}

// Picks a name and the bytes, then writes them into the folder. Returns the name relative to that
// folder, the type and the size in bytes for the index entry. On failure it returns nullopt and,
// if error is given, the reason.
std::optional<Written> writeItemFile(const ItemSnapshot& item, const QString& folder,
                                     QString* error) {
  const auto fail = [error](const QString& why) -> std::optional<Written> {
    if (error) *error = why;
    return std::nullopt;
  };
  const auto write = [&](const QString& name, VaultItemType type,
                         const QByteArray& bytes) -> std::optional<Written> {
    if (const std::optional<QString> failed = writeAtomically(QDir(folder).filePath(name), bytes))
      return fail(*failed);
    return Written{name, type, bytes.size()};
  };
  // Images are tested before files because an item can be both: filesToWrite marks a copied
  // picture file that way, and it should be stored as an image.
  if (item.isImage) {
    QString base;
    if (item.fileURL) base = QFileInfo(item.fileURL->path()).completeBaseName();
    if (base.isEmpty())
      base = QStringLiteral("Image_") + dataFingerprint(item.originalImageData.value_or(QByteArray()));
    QByteArray bytes;
    if (item.originalImageData) {
      bytes = *item.originalImageData;
    } else if (const std::optional<QByteArray> png = pngRendition(item)) {
      bytes = *png;
    } else {
      return fail(QCoreApplication::translate("VaultManager", "Image data could not be retrieved"));
    }
    // The extension is taken from the bytes and not from the source's name. A file called
    // "a.b.jpg" whose picture had to be re-encoded as PNG keeps the base "a.b" but gets the
    // extension for the bytes actually written.
    const QString name =
        uniqueFileName(base + QLatin1Char('.') + imageFileExtension(bytes), bytes, folder);
    return write(name, VaultItemType::image, bytes);
  }
  if (!item.isFile) {
    if (!item.content)
      return fail(QCoreApplication::translate("VaultManager",
                                              "This item type cannot be saved to the vault"));
    // A concealed item's name gives nothing of it away.
    const QString prefix =
        item.isConcealed ? QStringLiteral("text") : sanitizedTextFilePrefix(*item.content);
    // The fingerprint makes the name depend on the whole normalized text, so uniqueFileName is not
    // needed: the same text leads to the same name and replaces its own file. The longest name has
    // 25 + 1 + 16 + 4 = 46 characters.
    const QString name = prefix + QLatin1Char('_') +
                         dataFingerprint(normalizedText(*item.content).toUtf8()) +
                         QStringLiteral(".txt");
    // The text is saved exactly as it was copied; the normalized form serves only the name and the
    // comparison.
    return write(name, VaultItemType::text, item.content->toUtf8());
  }
  std::optional<QUrl> source = item.fileURL;
  if (!source && item.fileURLs && !item.fileURLs->isEmpty()) source = item.fileURLs->first();
  if (!source)
    return fail(QCoreApplication::translate("VaultManager", "File URL could not be found"));
  QByteArray bytes;
  // Bytes taken along with the copy win over the file on disk, which may have changed or gone
  // since.
  if (item.fileData) {
    bytes = *item.fileData;
  } else {
    QString readError;
    const std::optional<QByteArray> read = readWhole(*source, &readError);
    if (!read) return fail(readError);
    bytes = *read;
  }
  // Only the last component names the copy: it stays inside the items folder.
  QString name = QFileInfo(source->path()).fileName();
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
    name = QStringLiteral("file");
  return write(uniqueFileName(name, bytes, folder), VaultItemType::file, bytes);
}

}  // namespace VaultFiles

// ---- VaultManager -----------------------------------------------------------------------------

namespace {

// One worker thread: the vault's file work runs in order, away from the interface.
QThreadPool& vaultWorker(QObject* owner) {
  // The pool is a child of the owner and is found again by its name, so every call for one manager
  // reaches the same thread. The first call creates it.
  auto* pool = owner->findChild<QThreadPool*>(QStringLiteral("vaultWorker"),
                                              Qt::FindDirectChildrenOnly);
  if (!pool) {
    pool = new QThreadPool(owner);
    pool->setObjectName(QStringLiteral("vaultWorker"));
    pool->setMaxThreadCount(1);
  }
  return *pool;
}

VaultIndex newIndex() {
  VaultIndex index;
  index.lastModified = Clock::shared().now();
  return index;
}

}  // namespace

QString VaultManager::defaultRoot() {
  return QDir(Paths::productFolder()).filePath(QStringLiteral("Vault"));
}

// Without an index file the manager starts with an empty index, and nothing is written until the
// first save or clear. Measuring the folder is left to the worker, so the stats arrive after the
// constructor has returned.
VaultManager::VaultManager(UserDefaults& defaults, const QString& root, QObject* parent)
    : VaultStore(parent), m_defaults(defaults), m_root(root.isEmpty() ? defaultRoot() : root) {
  m_index = newIndex();
  // The vault and its items are the user's alone.
  makePrivateFolder(m_root);
  makePrivateFolder(itemsFolder());
  QFile file(indexPath());
  if (file.exists()) {
    QString error;
    std::optional<VaultIndex> loaded;
    if (file.open(QIODevice::ReadOnly)) {
      loaded = VaultFiles::decodeIndex(file.readAll(), &error);
    } else {
      error = file.errorString();
    }
    if (loaded) {
      m_index = *loaded;
    } else {
      log(QStringLiteral("Failed to load index: ") + error);
    }
  }
  refreshStats();
}

// Running tasks use this object. The wait has to happen here because the pool, as a child, is
// destroyed only by the QObject base, after the members of this class are gone.
VaultManager::~VaultManager() { vaultWorker(this).waitForDone(); }

QString VaultManager::itemsFolder() const {
  return QDir(m_root).filePath(QLatin1String(kItemsFolder));
}

QString VaultManager::indexPath() const {
  return QDir(m_root).filePath(QLatin1String(kIndexFilename));
}

bool VaultManager::saveTextItems() const {
  return Settings::vaultSaveTextItems.get(m_defaults);
}

void VaultManager::setSaveTextItems(bool save) { Settings::vaultSaveTextItems.set(save, m_defaults); }

void VaultManager::setProcessing(bool processing) {
  if (processing == m_processing) return;
  m_processing = processing;
  emit processingChanged(processing);
}

void VaultManager::publishStats(const VaultStats& stats) {
  // The new stats are stored before the signal goes out, so a receiver that asks for them gets the
  // current values. Equal stats emit nothing.
  const bool changed = stats.fileCount != m_stats.fileCount || stats.totalSize != m_stats.totalSize;
  m_stats = stats;
  if (changed) emit statsChanged();
}

void VaultManager::refreshStats() {
  const QString folder = itemsFolder();
  // Only the newest measurement is published. If a refresh takes number 5 and a save then takes 6,
  // the result of 5 is dropped when it arrives, since it may describe the folder before the save.
  const quint64 generation = ++m_statsGeneration;
  // Counts tasks whose closing part on the main thread has not run yet. It is raised and lowered
  // on the main thread only, and waitForIdle depends on each start being matched by one decrease.
  ++m_pending;
  vaultWorker(this).start([this, folder, generation] {
    const VaultStats stats = measure(folder);
    Dispatch::mainAsync(this, [this, stats, generation] {
      --m_pending;
      // A later measurement is on its way.
      if (generation == m_statsGeneration) publishStats(stats);
    });
  });
}

void VaultManager::saveItems(const ClipboardItemList& items, Done done) {
  // Only one save or clear runs at a time, because each works on a copy of the index and puts it
  // back at the end; a second one would overwrite the first one's entries. The refusal is passed
  // on through the main thread's queue.
  if (m_processing) {
    VaultOperationResult busy;
    busy.errors << QCoreApplication::translate("VaultManager", "Operation already in progress");
    Dispatch::mainAsync(this, [done, busy] {
      if (done) done(busy);
    });
    return;
  }
  setProcessing(true);
  const bool saveText = saveTextItems();
  QList<VaultFiles::ItemSnapshot> selected;
  for (const ClipboardItemPtr& item : items) {
    if (!item) continue;
    // Text-only items stay out while text saving is off.
    if (!saveText && item->hasText() && !item->isImage() && !item->isFile()) continue;
    selected.append(VaultFiles::snapshot(*item));
  }
  // Everything the task needs is copied here on the main thread, so the worker never reads
  // m_index, the settings or the clock.
  const VaultIndex before = m_index;
  const QString folder = itemsFolder();
  const QString indexFile = indexPath();
  ++m_pending;
  const quint64 generation = ++m_statsGeneration;
  const QDateTime now = Clock::shared().now();
  vaultWorker(this).start([this, selected, before, folder, indexFile, done, generation, now] {
    VaultIndex index = before;
    VaultOperationResult result;
    QSet<QString> known;
    for (const VaultItem& entry : index.items) known.insert(entry.fingerprint);
    // An entry is a duplicate only while its file is there: one whose file was removed is
    // dropped from the index and the item written again.
    const auto fileIsThere = [&folder](const VaultItem& entry) {
      const QFileInfo info(QDir(folder).filePath(entry.relativePath));
      return info.isFile() && !info.isSymLink();
    };
    QList<VaultFiles::ItemSnapshot> expanded;
    for (const VaultFiles::ItemSnapshot& item : selected) expanded += VaultFiles::filesToWrite(item);
    for (const VaultFiles::ItemSnapshot& item : expanded) {
      const QString fingerprint = VaultFiles::computeFingerprint(item);
      if (known.contains(fingerprint)) {
        const auto entry = std::find_if(index.items.begin(), index.items.end(),
                                        [&](const VaultItem& e) { return e.fingerprint == fingerprint; });
        if (entry == index.items.end() || fileIsThere(*entry)) {
          ++result.skipped;
          continue;
        }
        // The stale entry leaves both the list and the set, and the item goes on to be written
        // like a new one. If that write fails, the entry stays out and the item is reported as an
        // error.
        index.items.erase(entry);
        known.remove(fingerprint);
      }
      QString error;
      const std::optional<VaultFiles::Written> written =
          VaultFiles::writeItemFile(item, folder, &error);
      if (!written) {
        result.errors
            << QCoreApplication::translate("VaultManager", "Failed to save item: %1").arg(error);
        continue;
      }
      VaultItem entry;
      entry.fingerprint = fingerprint;
      entry.relativePath = written->name;
      entry.itemType = written->type;
      entry.fileSize = written->size;
      entry.createdDate = now;
      entry.originalDate = item.date;
      entry.sourceApp = item.sourceApp;
      index.items.append(entry);
      index.lastModified = now;
      // Adding the fingerprint at once also catches repeats within one call: two items with the
      // text "hi" give one saved and one skipped.
      known.insert(fingerprint);
      ++result.saved;
    }
    // The index is written after the item files, so an entry on disk does not appear before its
    // file. Failures of single items do not prevent this step.
    if (const std::optional<QString> failed =
            VaultFiles::writeAtomically(indexFile, VaultFiles::encodeIndex(index)))
      result.errors
          << QCoreApplication::translate("VaultManager", "Failed to save index: %1").arg(*failed);
    const VaultStats stats = measure(folder);
    Dispatch::mainAsync(this, [this, index, result, stats, done, generation] {
      --m_pending;
      // Entries whose index could not be written stay here until the next save writes them.
      m_index = index;
      // Processing ends before done is called, so the callback may start the next save or clear
      // without being refused as busy.
      setProcessing(false);
      if (generation == m_statsGeneration) publishStats(stats);
      if (done) done(result);
    });
  });
}

void VaultManager::clearVault(ClearDone done) {
  if (m_processing) {
    // Unlike in saveItems, a refusal here calls done directly, before clearVault returns.
    if (done)
      done(QCoreApplication::translate("VaultManager", "A vault operation is already in progress"));
    return;
  }
  setProcessing(true);
  const VaultIndex before = m_index;
  const QString folder = itemsFolder();
  const QString indexFile = indexPath();
  ++m_pending;
  const quint64 generation = ++m_statsGeneration;
  const QDateTime now = Clock::shared().now();
  vaultWorker(this).start([this, before, folder, indexFile, done, generation, now] {
    QString error;
    bool emptied = false;
    VaultIndex index = before;
    QDir dir(folder);
    if (!dir.exists()) {
      error = QCoreApplication::translate("VaultManager",
                                          "Failed to clear vault: the folder “%1” does not exist")
                  .arg(folder);
    } else {
      emptied = true;
      const QFileInfoList entries =
          dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
      for (const QFileInfo& entry : entries) {
        // A link to a folder is removed as a link; removeRecursively on it could delete the
        // contents of the folder it points to. Real subfolders are removed with all they contain.
        const bool removed = entry.isDir() && !entry.isSymLink()
                                 ? QDir(entry.filePath()).removeRecursively()
                                 : QFile::remove(entry.filePath());
        if (!removed) {
          error = QCoreApplication::translate("VaultManager",
                                              "Failed to clear vault: “%1” could not be removed")
                      .arg(entry.fileName());
          // The first failure ends the clearing and the index keeps all its entries. Those whose
          // files are already gone are noticed by the file check in saveItems and written again
          // when the same item is saved.
          emptied = false;
          break;
        }
      }
    }
    // The files go first and the index follows only when the folder is empty. The version is kept
    // from the earlier index.
    if (emptied) {
      index.items.clear();
      index.lastModified = now;
      if (const std::optional<QString> failed =
              VaultFiles::writeAtomically(indexFile, VaultFiles::encodeIndex(index)))
        error = QCoreApplication::translate("VaultManager", "Failed to save vault index: %1")
                    .arg(*failed);
    }
    const VaultStats stats = measure(folder);
    Dispatch::mainAsync(this, [this, emptied, index, error, stats, done, generation] {
      --m_pending;
      // The entries are dropped from memory even when the new index could not be written, because
      // their files no longer exist. The error still reaches done; an empty text means success.
      if (emptied) m_index = index;
      setProcessing(false);
      if (generation == m_statsGeneration) publishStats(stats);
      if (!error.isEmpty()) log(error);
      if (done) done(error);
    });
  });
}

void VaultManager::waitForIdle() {
  // Waiting for the pool is not enough: m_pending falls only in the parts queued for the main
  // thread, so events must be processed too. This must therefore run on the main thread, and
  // callbacks can run inside it. Work started by such a callback raises the count again and is
  // waited for as well.
  while (m_pending > 0) {
    vaultWorker(this).waitForDone();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
}
