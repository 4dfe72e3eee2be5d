// SPDX-License-Identifier: GPL-3.0-or-later
// What a copy back to the clipboard writes for each kind of item: the text item's kinds, an
// item's own object, file lists, images (stored bytes, decoded pictures, image files read on the
// copy worker), audio files, the content signature and our metadata. HistoryCopy makes the one
// write of them through the gates.

#include "History/HistoryCopyWrite.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "Base/Clock.h"
#include "Base/CopiedFile.h"
#include "Base/ImageBytes.h"
#include "Base/ImageKind.h"
#include "Base/TemporaryFileArea.h"
#include "Diagnostics/DebugLog.h"
#include "Diagnostics/LogText.h"
#include "History/ItemTextKinds.h"
#include "Items/ContentSignature.h"
#include "Platform/PasteboardType.h"
#include "Text/HtmlRichText.h"

using DebugLog::boolText;
using DebugLog::idText;
using DebugLog::shortId;
using LogType = DebugConfig::LogType;
namespace Log = DebugLog;
namespace PT = PasteboardType;

namespace HistoryCopyWrite {
namespace {

using Batch = PasteboardWriteBatch;

template <class Compose>
void debug(Compose&& compose) {
  Log::debug(LogType::clipboard, std::forward<Compose>(compose));
}

std::optional<QByteArray> encodeImage(const QImage& image, const char* format) {
  if (image.isNull()) return std::nullopt;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format) || bytes.isEmpty())
    return std::nullopt;
  return bytes;
}

std::optional<QByteArray> pngRepresentation(const QImage& image) {
  // The image rendered to a plain bitmap first, as a bitmap representation would be.
  if (image.isNull()) return std::nullopt;
  return encodeImage(
      image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32),
      "PNG");
}

// The type stored image bytes go under; none for a format without a clipboard type of its own,
// whose bytes go back converted only.
std::optional<QString> imageTypeForFormat(const QString& format) {
  // Stored format names are lower case: another spelling names no format of ours.
  const ImageKind::Kind* kind = format == format.toLower() ? ImageKind::named(format) : nullptr;
  if (!kind || kind->writeBackType.isEmpty()) return std::nullopt;
  return kind->writeBackType;
}

const QStringList& audioExtensions() {
  static const QStringList list{"mp3", "m4a", "aac",  "flac", "wav", "aiff",
                                "aif", "ogg", "opus", "wma",  "alac"};
  return list;
}

QString audioTypeForExtension(const QString& extension) {
  if (extension == QLatin1String("mp3")) return QStringLiteral("public.mp3");
  if (extension == QLatin1String("m4a") || extension == QLatin1String("aac"))
    return QStringLiteral("public.mpeg-4-audio");
  if (extension == QLatin1String("flac")) return QStringLiteral("org.xiph.flac");
  if (extension == QLatin1String("wav")) return QStringLiteral("com.microsoft.waveform-audio");
  if (extension == QLatin1String("aiff") || extension == QLatin1String("aif"))
    return QStringLiteral("public.aiff-audio");
  if (extension == QLatin1String("ogg")) return QStringLiteral("org.xiph.ogg-audio");
  return QStringLiteral("public.audio");
}

// The number of images a stored image holds (an icon family holds several).
int representationCount(const ClipboardItem& item) {
  if (!item.originalImageData()) return 1;
  QByteArray bytes = *item.originalImageData();
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  ImageBytes::readAsSignatureSays(reader);
  return std::max(1, reader.imageCount());
}

QString sizeText(const QImage& image) {
  return QStringLiteral("(%1.0, %2.0)").arg(image.width()).arg(image.height());
}

QString secondsText(const QElapsedTimer& timer) {
  return QString::asprintf("%.3f", double(timer.nsecsElapsed()) / 1e9);
}

QString printedTypes(const QStringList& types) {
  QStringList quoted;
  for (const QString& type : types) quoted.append(QLatin1Char('"') + type + QLatin1Char('"'));
  return QLatin1Char('[') + quoted.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// The image branches of the item copy; they add to the pending write. The file image is made
// off the main thread, from the item's decoded image when it had one.
void copyFileImage(const QImage& decoded, const QUrl& fileURL, PasteboardWriteBatch& write,
                   bool& fastPath, bool& handled);
void copySingleImage(const QImage& image, const ClipboardItemPtr& item,
                     PasteboardWriteBatch& write, bool& success, std::optional<QString>& signature);
// A copy of the image in the private temporary folder (PasteboardCopy); absent on failure.
std::optional<QUrl> exportTemporaryImage(const ClipboardItemPtr& item, const QImage& image);

}  // namespace

QString lowerExtension(const QUrl& url) { return QFileInfo(url.path()).suffix().toLower(); }

bool isReachableFile(const QUrl& url) {
  if (!url.isValid() || !url.isLocalFile()) return false;
  const QFileInfo info(url.toLocalFile());
  return info.exists();
}

// What a log line may say about an item's text: concealed content shows as its kind, its length
// and the item's id only.
QString loggableText(const ClipboardItem& item) {
  if (!item.content()) return QString();
  if (item.isConcealed())
    return QStringLiteral("[concealed text, %1 chars, id %2]")
        .arg(item.content()->size())
        .arg(shortId(item.id()));
  return LogText::summary(*item.content());
}

std::optional<QByteArray> tiffRepresentation(const QImage& image) {
  return encodeImage(image, "TIFF");
}

std::optional<QList<QUrl>> reachableFiles(const ClipboardItem& item) {
  if (!item.fileURLs()) return std::nullopt;
  QList<QUrl> reachable;
  for (const QUrl& url : *item.fileURLs())
    if (isReachableFile(url)) reachable.append(url);
  return reachable;
}

namespace {

// Restores an item's own object: every stored representation under its own type.
void writeRawRepresentations(const PasteboardRepresentations& map, PendingCopy& copy) {
  Log::console(QStringLiteral("[ClipboardManager] 🔮 OBJECT RESTORE: Writing ") +
               QString::number(map.size()) + QStringLiteral(" representations"));
  for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
    const bool wrote = copy.write.setData(it.key(), it.value());
    debug([&] {
      return QStringLiteral("[ClipboardManager] 🔮 Wrote ") + it.key() + QStringLiteral(": ") +
             boolText(wrote) + QStringLiteral(" (") + QString::number(it.value().size()) +
             QStringLiteral(" bytes)");
    });
  }
  copy.signature = ContentSignature::imageContentSignature(map.constBegin().value());
  copy.success = true;
}

}  // namespace

}  // namespace HistoryCopyWrite

using namespace HistoryCopyWrite;

PasteboardItem textKinds(const ClipboardItem& item) {
  PasteboardItem kinds;
  kinds.setData(PT::string, item.content().value_or(QString()).toUtf8());
  // A concealed text goes out with the password managers' mark, so that other clipboard managers
  // and sync tools leave it out of their histories too.
  if (item.isConcealed()) kinds.setData(PT::concealed, PT::concealedMarkerValue);
  // The rich kinds its owner offered (its HTML above all, and its RTF where it offered RTF too)
  // go back as they were copied, and only those: beside an owner's HTML the item's RTF is the
  // one made of that HTML at the capture, which office programs, taking RTF whenever it is
  // offered, would paste in place of the HTML (without its headings and pictures).
  const std::optional<PasteboardRepresentations>& own = item.rawPasteboardRepresentations();
  const bool ownHtml = own && own->contains(PT::html);
  if (own)
    for (auto it = own->constBegin(); it != own->constEnd(); ++it) kinds.setData(it.key(), it.value());
  if (item.rtfData() && !ownHtml) {
    kinds.setData(PT::rtf, *item.rtfData());
    // And as HTML, which browsers and mail composers here take and RTF they do not.
    if (const auto html = HtmlRichText::htmlFromRtf(*item.rtfData())) kinds.setData(PT::html, *html);
  }
  if (item.originalImageData() && item.originalImageFormat()) {
    const std::optional<QString> type = imageTypeForFormat(*item.originalImageFormat());
    if (type) kinds.setData(*type, *item.originalImageData());
    if (type != PT::tiff)
      if (const auto tiff = tiffRepresentation(ImageBytes::decode(*item.originalImageData())))
        kinds.setData(PT::tiff, *tiff);
  }
  return kinds;
}

namespace HistoryCopyWrite {

namespace {

// The text item's kinds (textKinds).
void writeTextItem(const ClipboardItem& item, PendingCopy& copy) {
  Batch& write = copy.write;
  const PasteboardItem kinds = textKinds(item);
  copy.success = write.setString(PT::string, *item.content());
  for (const QString& type : kinds.types())
    if (type != PT::string)
      copy.success = write.setData(type, kinds.dataForType(type).value_or(QByteArray())) && copy.success;
  copy.signature = ContentSignature::textContentSignature(*item.content());
  debug([&] {
    return QStringLiteral("[ClipboardManager] Copied text item") +
           (item.rtfData() ? QStringLiteral(" with RTF") : QString()) +
           QStringLiteral(" to pasteboard. Success: ") + boolText(copy.success);
  });
}

// Several files, those that can still be found.
void writeFileList(const QList<QUrl>& reachable, PendingCopy& copy) {
  debug([&] {
    return QStringLiteral(
               "[ClipboardManager] ⚡ Copying multi-file item (stack) using file URLs (") +
           QString::number(reachable.size()) + QLatin1Char(')');
  });
  copy.success = copy.write.writeURLs(reachable);
  debug([&] {
    return QStringLiteral("[ClipboardManager] Copied multi-file item to pasteboard. Success: ") +
           boolText(copy.success);
  });
}

// Several images without stored bytes: their files, else the first image.
void writeImageList(const ClipboardItem& item, PendingCopy& copy) {
  if (!item.images() || item.images()->isEmpty()) {
    debug([&] {
      return QStringLiteral(
                 "[ClipboardManager] Attempted to copy item of unknown/unsupported type: ") +
             idText(item.id());
    });
    copy.failed = true;
    return;
  }
  if (item.fileURLs() && !item.fileURLs()->isEmpty()) {
    debug([&] {
      return QStringLiteral(
                 "[ClipboardManager] Copying multi-image item using associated FILE URLs (") +
             QString::number(item.fileURLs()->size()) + QLatin1Char(')');
    });
    copy.success = copy.write.writeURLs(*item.fileURLs());
  } else {
    const QImage first = item.images()->first();
    const std::optional<QByteArray> tiff = tiffRepresentation(first);
    if (!tiff) {
      debug([] {
        return QStringLiteral(
            "[ClipboardManager] Failed to get TIFF for first image in multi-image stack or "
            "stack empty.");
      });
      copy.success = false;
    } else {
      debug([] {
        return QStringLiteral(
            "[ClipboardManager] Copying multi-image item by copying FIRST image data (no "
            "file URLs)");
      });
      const bool wroteTiff = copy.write.setData(PT::tiff, *tiff);
      const std::optional<QByteArray> png = pngRepresentation(first);
      const bool wrotePng = png && copy.write.setData(PT::png, *png);
      copy.success = wroteTiff || wrotePng;
      copy.signature = ContentSignature::imageContentSignature(png ? *png : *tiff);
    }
  }
  debug([&] {
    return QStringLiteral("[ClipboardManager] Copied multi-image item to pasteboard. Success: ") +
           boolText(copy.success);
  });
}

// Stored image bytes, written as they are, with a temporary file of them and the image's source.
void writeStoredImageBytes(const ClipboardItem& item, PendingCopy& copy) {
  Batch& write = copy.write;
  const QByteArray& bytes = *item.originalImageData();
  const QString& format = *item.originalImageFormat();
  debug([&] {
    return QStringLiteral(
               "[ClipboardManager] 🔍 [FAST PATH] Using originalImageData for non-file "
               "image: ") +
           QString::number(bytes.size()) + QStringLiteral(" bytes, format: ") + format;
  });
  QString error;
  const QString fileName = QStringLiteral("Zelkora_paste_") + idText(QUuid::createUuid()) +
                           QLatin1Char('.') + format.trimmed().toLower();
  const std::optional<QString> path = TemporaryFileArea::writeFile(
      TemporaryFileArea::Purpose::pasteboardCopy, fileName, bytes, &error, item.id());
  if (!path) {
    debug([&] {
      return QStringLiteral("[ClipboardManager] ⚠️ Failed to write temp file: ") + error;
    });
  } else {
    const bool wroteURL = write.writeURLs({QUrl::fromLocalFile(*path)});
    debug([&] {
      return QStringLiteral("[ClipboardManager] 🔍 Provided temporary file URL for image copy: ") +
             LogText::file(QUrl::fromLocalFile(*path)) + QStringLiteral(" (success: ") +
             boolText(wroteURL) + QLatin1Char(')');
    });
  }
  const std::optional<QString> type = imageTypeForFormat(format);
  bool wroteBytes = type && write.setData(*type, bytes);
  QByteArray written = bytes;
  // Beside the stored bytes, PNG: the format most programs here ask for first. Bytes without a
  // type of their own go out as that PNG alone.
  if (type != PT::png)
    if (const auto png = pngRepresentation(ImageBytes::decode(bytes))) {
      wroteBytes = write.setData(PT::png, *png) || wroteBytes;
      if (!type) written = *png;
    }
  copy.signature = ContentSignature::imageContentSignature(written);
  if (item.sourceURL()) {
    const bool wroteSource =
        write.setString(PT::url, item.sourceURL()->toString(QUrl::FullyEncoded));
    copy.success = wroteBytes || wroteSource;
    debug([&] {
      return QStringLiteral(
                 "[ClipboardManager] Copied single web image with source URL to pasteboard. "
                 "Success: ") +
             boolText(copy.success);
    });
  } else {
    copy.success = wroteBytes;
  }
}

// An audio file: its URL and its bytes, for applications that take only one of them.
void writeAudioFile(const QUrl& fileURL, const QString& extension, PendingCopy& copy) {
  debug([] {
    return QStringLiteral(
        "[ClipboardManager] ⚡ Copying audio file - providing both file URL and file data for "
        "compatibility");
  });
  copy.success = copy.write.writeURLs({fileURL});
  debug([&] {
    return QStringLiteral("[ClipboardManager] Audio file URL write success: ") +
           boolText(copy.success);
  });
  const std::unique_ptr<QFile> opened =
      CopiedFile::open(fileURL.toLocalFile(), CopiedFile::dataLimitBytes());
  if (!opened) {
    debug([] {
      return QStringLiteral(
          "[ClipboardManager] ⚠️ Failed to read audio file data, only file URL copied");
    });
    return;
  }
  const QByteArray bytes = opened->readAll();
  const QString type = audioTypeForExtension(extension);
  copy.write.setData(type, bytes);
  debug([&] {
    return QStringLiteral("[ClipboardManager] Added audio file data (") +
           QString::number(bytes.size()) + QStringLiteral(" bytes) with UTI: ") + type;
  });
}

}  // namespace

// The signature of a successful write whose branch made none: of the text or the image bytes,
// else of the file or files (never read for it).
void completeSignature(const ClipboardItem& item, PendingCopy& copy) {
  std::optional<QString>& signature = copy.signature;
  if (item.content()) {
    signature = ContentSignature::textContentSignature(*item.content());
  } else if (item.originalImageData()) {
    signature = ContentSignature::imageContentSignature(*item.originalImageData());
  }
  if (!signature && item.fileURL()) {
    signature = ContentSignature::textContentSignature(item.fileURL()->toString(QUrl::FullyEncoded));
  } else if (!signature && item.fileURLs() && !item.fileURLs()->isEmpty()) {
    QStringList texts;
    for (const QUrl& url : *item.fileURLs()) texts.append(url.toString(QUrl::FullyEncoded));
    signature = ContentSignature::textContentSignature(texts.join(QLatin1Char('|')));
  }
}

namespace {

// The signature of image bytes written as the capture reads it back: of the first image type of
// the first item. None when the write holds no image.
std::optional<QString> writtenImageSignature(const Batch& write) {
  if (write.items().isEmpty()) return std::nullopt;
  const PasteboardItem& first = write.items().first();
  for (const QString& type : PT::imageTypes()) {
    if (!first.hasType(type)) continue;
    const std::optional<QByteArray> data = first.dataForType(type);
    if (data && !data->isEmpty()) return ContentSignature::imageContentSignature(*data);
  }
  return std::nullopt;
}

}  // namespace

std::optional<FileRead> fileToRead(const ClipboardItem& item) {
  if (item.rawPasteboardRepresentations() && !item.rawPasteboardRepresentations()->isEmpty())
    return std::nullopt;
  if (item.content() || !item.fileURL()) return std::nullopt;
  FileRead read;
  read.url = *item.fileURL();
  read.extension = lowerExtension(read.url);
  if (ImageKind::fileExtensions().contains(read.extension)) {
    if (item.originalImageData() && item.originalImageFormat()) return std::nullopt;
    read.decoded = item._cachedImage;
    return read;
  }
  if (!audioExtensions().contains(read.extension)) return std::nullopt;
  read.audio = true;
  return read;
}

// The worker's part of a file copy: the file's URL, and the image made from the file (the
// decoded image when there is one) or the audio file's bytes.
void readFileCopy(const FileRead& read, PendingCopy& copy) {
  if (read.audio) {
    writeAudioFile(read.url, read.extension, copy);
    return;
  }
  copy.write.writeURLs({read.url});
  bool fastPath = false;
  bool handled = false;
  copyFileImage(read.decoded, read.url, copy.write, fastPath, handled);
  copy.success = handled;
  copy.releaseImage = true;
  copy.signature = writtenImageSignature(copy.write);
}

// Our metadata: the item, the signature and the time of the copy. The signature of a concealed
// text is a digest of the secret, which anyone reading the clipboard could test guesses
// against: it is left empty (as for a write without signature). Our own capture recognises the
// write by the text it reads and the signature kept in memory, not by this member.
void writeMetadata(const ClipboardItem& item, PendingCopy& copy) {
  QJsonObject payload;
  payload.insert(QStringLiteral("id"), idText(item.id()));
  payload.insert(QStringLiteral("signature"),
                 item.isConcealed() ? QString() : copy.signature.value_or(QString()));
  payload.insert(QStringLiteral("timestamp"),
                 double(Clock::shared().now().toMSecsSinceEpoch()) / 1000.0);
  payload.insert(QStringLiteral("source"), QStringLiteral("mac"));
  if (item.categoryId()) payload.insert(QStringLiteral("categoryId"), idText(*item.categoryId()));
  const QByteArray json = QJsonDocument(payload).toJson(QJsonDocument::Compact);
  if (json.isEmpty()) {
    debug([] {
      return QStringLiteral("[ClipboardManager] Failed to encode metadata payload for pasteboard");
    });
    return;
  }
  copy.write.setData(PT::zelkoraMetadata, json);
  debug([] { return QStringLiteral("[ClipboardManager] Wrote Zelkora metadata to pasteboard"); });
}

namespace {

// A file list, several images, stored image bytes or a decoded image.
void writeItemWithoutFile(const ClipboardItemPtr& itemPtr, PendingCopy& copy) {
  ClipboardItem& item = *itemPtr;
  if (copy.reachable && !copy.reachable->isEmpty()) {
    writeFileList(*copy.reachable, copy);
  } else if (!item.isImage()) {
    writeImageList(item, copy);
  } else if (item.originalImageData() && item.originalImageFormat()) {
    writeStoredImageBytes(item, copy);
  } else {
    // An image without a file and without both stored bytes and format: the decoded image.
    const QImage image = item.image();
    if (image.isNull()) {
      copy.failed = true;
    } else {
      copySingleImage(image, itemPtr, copy.write, copy.success, copy.signature);
      copy.releaseImage = true;
    }
  }
}

// One file: an image file, an audio file or any other file.
void writeSingleFile(const ClipboardItemPtr& itemPtr, PendingCopy& copy) {
  ClipboardItem& item = *itemPtr;
  const QUrl& fileURL = *item.fileURL();
  const QString extension = lowerExtension(fileURL);
  if (ImageKind::fileExtensions().contains(extension)) {
    // Its stored bytes: an image file without them is read by startFileCopy.
    copy.write.writeURLs({fileURL});
    const std::optional<QString> type = imageTypeForFormat(*item.originalImageFormat());
    if (type) {
      copy.write.setData(*type, *item.originalImageData());
    } else if (const auto png = pngRepresentation(ImageBytes::decode(*item.originalImageData()))) {
      copy.write.setData(PT::png, *png);
    }
    copy.success = true;
  } else {
    copy.success = copy.write.writeURLs({fileURL});
    debug([&] {
      return QStringLiteral("[ClipboardManager] ⚡ Copied non-image file URL: ") +
             LogText::file(fileURL) + QStringLiteral(". Success: ") + boolText(copy.success);
    });
  }
}

}  // namespace

void writeItem(const ClipboardItemPtr& itemPtr, PendingCopy& copy) {
  const ClipboardItem& item = *itemPtr;
  const std::optional<PasteboardRepresentations>& raw = item.rawPasteboardRepresentations();
  // An object holds every representation of its copy, its text among them; a text item keeps
  // only the rich kinds of its copy beside its text.
  if (raw && !raw->isEmpty() && (!item.content() || raw->contains(PT::string))) {
    writeRawRepresentations(*raw, copy);
  } else if (item.content()) {
    writeTextItem(item, copy);
  } else if (!item.fileURL()) {
    writeItemWithoutFile(itemPtr, copy);
  } else {
    writeSingleFile(itemPtr, copy);
  }
}

namespace {

// ---- image branches
// -------------------------------------------------------------------------------

void copyFileImage(const QImage& decoded, const QUrl& fileURL, PasteboardWriteBatch& write,
                   bool& fastPath, bool& handled) {
  QImage image = decoded;
  if (!image.isNull()) {
    debug([] {
      return QStringLiteral("[ClipboardManager] 🔍 [NOTES DEBUG] Using the item's decoded image");
    });
  } else {
    debug([&] {
      return QStringLiteral(
                 "[ClipboardManager] 🔍 [NOTES DEBUG] No decoded image, reading the image file: ") +
             LogText::file(fileURL);
    });
    if (fileURL.isLocalFile())
      image = CopiedFile::readImage(fileURL.toLocalFile(), CopiedFile::imageLimitBytes());
    if (image.isNull()) {
      debug([] {
        return QStringLiteral(
            "[ClipboardManager] 🔍 [NOTES DEBUG] ❌ Could not read the image file");
      });
      handled = true;
      return;
    }
  }
  debug([&] {
    return QStringLiteral(
               "[ClipboardManager] 🔍 [NOTES DEBUG] ✅ Image file read, size: ") +
           sizeText(image);
  });
  debug([] {
    return QStringLiteral("[ClipboardManager] 🔍 [NOTES DEBUG] Image representations count: 1");
  });

  // Fast path: the decoded bitmap encoded as JPEG, else as PNG.
  debug([] { return QStringLiteral("[ClipboardManager] 🔍 [NOTES DEBUG] Found a bitmap"); });
  if (const auto jpeg = encodeImage(image, "JPEG")) {
    debug([&] {
      return QStringLiteral("[ClipboardManager] 🔍 [NOTES DEBUG] ✅ Extracted JPEG data: ") +
             QString::number(jpeg->size()) + QStringLiteral(" bytes (FAST PATH)");
    });
    write.setData(PT::jpeg, *jpeg);
    // JPEG drops transparency: an image that has it goes as PNG too.
    if (image.hasAlphaChannel())
      if (const auto png = pngRepresentation(image)) write.setData(PT::png, *png);
    fastPath = true;
  } else if (const auto png = encodeImage(image, "PNG")) {
    debug([&] {
      return QStringLiteral("[ClipboardManager] 🔍 [NOTES DEBUG] ✅ Extracted PNG data: ") +
             QString::number(png->size()) + QStringLiteral(" bytes (FAST PATH)");
    });
    write.setData(PT::png, *png);
    fastPath = true;
  }

  if (!fastPath) {
    debug([] {
      return QStringLiteral(
          "[ClipboardManager] 🔍 [NOTES DEBUG] No original format found, using TIFF conversion "
          "(SLOW PATH)");
    });
    if (const auto tiff = tiffRepresentation(image)) {
      debug([&] {
        return QStringLiteral("[ClipboardManager] 🔍 [NOTES DEBUG] TIFF data size: ") +
               QString::number(tiff->size()) + QStringLiteral(" bytes");
      });
      write.setData(PT::tiff, *tiff);
      if (const auto png = pngRepresentation(image)) {
        debug([&] {
          return QStringLiteral("[ClipboardManager] 🔍 [NOTES DEBUG] PNG data size: ") +
                 QString::number(png->size()) + QStringLiteral(" bytes");
        });
        write.setData(PT::png, *png);
      }
    }
  }
  debug([&] {
    return QStringLiteral("[ClipboardManager] 🔍 [NOTES DEBUG] Final pasteboard types: ") +
           printedTypes(write.types());
  });
  handled = true;
}

void copySingleImage(const QImage& image, const ClipboardItemPtr& itemPtr,
                     PasteboardWriteBatch& write, bool& success, std::optional<QString>& signature) {
  ClipboardItem& item = *itemPtr;
  QElapsedTimer total;
  total.start();
  const int representations = representationCount(item);
  debug([&] {
    return QStringLiteral("[ClipboardManager] 🔍 Starting single image copy (no fileURL) - Size: ") +
           sizeText(image) + QStringLiteral(", Representations: ") +
           QString::number(representations);
  });

  bool wroteURL = false;
  if (const std::optional<QUrl> url = exportTemporaryImage(itemPtr, image)) {
    wroteURL = write.writeURLs({*url});
    debug([&] {
      return QStringLiteral("[ClipboardManager] 🔍 Provided temporary file URL for image copy: ") +
             LogText::file(*url) + QStringLiteral(" (success: ") + boolText(wroteURL) +
             QLatin1Char(')');
    });
  } else {
    debug([] {
      return QStringLiteral(
          "[ClipboardManager] ⚠️ Unable to create temporary file URL for image copy; "
          "proceeding "
          "with data-only pasteboard entries");
    });
  }

  QElapsedTimer step;
  step.start();
  const std::optional<QByteArray> tiff = tiffRepresentation(image);
  if (!tiff) {
    success = false;
    debug([&] {
      return QStringLiteral(
                 "[ClipboardManager] Failed to get TIFF for single image item. Time to fail: ") +
             secondsText(total) + QStringLiteral("s");
    });
    if (wroteURL) success = true;
    return;
  }
  debug([&] {
    return QStringLiteral("[ClipboardManager] ⏱️ TIFF conversion took ") + secondsText(step) +
           QStringLiteral("s, data size: ") + QString::number(tiff->size()) +
           QStringLiteral(" bytes");
  });
  success = write.setData(PT::tiff, *tiff);

  std::optional<QByteArray> png;
  if (representations >= 2) {
    debug([] {
      return QStringLiteral(
          "[ClipboardManager] Skipping PNG conversion for multi-representation image (likely "
          "ICNS) - using TIFF only");
    });
  } else {
    step.restart();
    png = pngRepresentation(image);
    if (png) {
      debug([&] {
        return QStringLiteral("[ClipboardManager] ⏱️ PNG conversion took ") +
               secondsText(step) + QStringLiteral("s, data size: ") + QString::number(png->size()) +
               QStringLiteral(" bytes");
      });
      success = write.setData(PT::png, *png) || success;
    }
  }
  signature = ContentSignature::imageContentSignature(png ? *png : *tiff);

  if (item.sourceURL()) {
    success = write.setString(PT::url, item.sourceURL()->toString(QUrl::FullyEncoded)) || success;
    debug([&] {
      return QStringLiteral(
                 "[ClipboardManager] Copied single web image with source URL to pasteboard. "
                 "Success: ") +
             boolText(success);
    });
  } else {
    debug([&] {
      return QStringLiteral(
                 "[ClipboardManager] Copied single image item to pasteboard. Success: ") +
             boolText(success);
    });
  }
  debug([&] {
    return QStringLiteral("[ClipboardManager] ⏱️ Total single image copy time: ") +
           secondsText(total) + QStringLiteral("s");
  });
  success = success || wroteURL;
}

std::optional<QUrl> exportTemporaryImage(const ClipboardItemPtr& itemPtr, const QImage& image) {
  const ClipboardItem& item = *itemPtr;
  // Named from our own identifiers only: the item's file name came from another application.
  const QString stem =
      QStringLiteral("ZelkoraImage_") + shortId(QUuid::createUuid()) + QLatin1Char('.');
  const auto purpose = TemporaryFileArea::Purpose::pasteboardCopy;
  if (item.originalImageData()) {
    const QString extension =
        item.originalImageFormat()
            ? ContentSignature::trimWhitespaceAndNewlines(*item.originalImageFormat()).toLower()
            : QStringLiteral("png");
    QString error;
    if (const auto path = TemporaryFileArea::writeFile(purpose, stem + extension,
                                                       *item.originalImageData(), &error, item.id()))
      return QUrl::fromLocalFile(*path);
    debug([&] {
      return QStringLiteral(
                 "[ClipboardManager] ⚠️ Failed to write raw image data to temp file: ") +
             error;
    });
  }
  if (image.isNull()) {
    debug([] {
      return QStringLiteral(
          "[ClipboardManager] ⚠️ Unable to decode the image for the temporary image file");
    });
    return std::nullopt;
  }
  const std::optional<QByteArray> png = pngRepresentation(image);
  if (!png) {
    debug([] {
      return QStringLiteral(
          "[ClipboardManager] ⚠️ Unable to create PNG data for temp image export");
    });
    return std::nullopt;
  }
  QString error;
  const auto path =
      TemporaryFileArea::writeFile(purpose, stem + QStringLiteral("png"), *png, &error, item.id());
  if (!path) {
    debug([&] {
      return QStringLiteral("[ClipboardManager] ⚠️ Failed to write PNG data to temp file: ") +
             error;
    });
    return std::nullopt;
  }
  return QUrl::fromLocalFile(*path);
}

}  // namespace

}  // namespace HistoryCopyWrite
