// SPDX-License-Identifier: GPL-3.0-or-later
// Writing history items back to the clipboard: the full item copy with its image branches, the
// plain-text copies, the copy of a multi-selection and the append to the newest text item.
//
// Every copy collects its representations first and then takes the clipboard over with one
// write, so the change count moves exactly once per copy and a copy that has nothing to write
// leaves the user's clipboard as it was.

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <algorithm>
#include <cmath>

#include "Base/Clock.h"
#include "Base/CopiedFile.h"
#include "Base/CountText.h"
#include "Base/Dispatch.h"
#include "Base/ImageBytes.h"
#include "Base/NotificationCenter.h"
#include "Base/TemporaryFileArea.h"
#include "Base/ToastPresenter.h"
#include "Diagnostics/ClickDebugLogger.h"
#include "Diagnostics/DebugLog.h"
#include "Diagnostics/LogText.h"
#include "Diagnostics/TestProbe.h"
#include "History/ClipboardManager.h"
#include "History/HistorySavePipeline.h"
#include "History/CopySound.h"
#include "History/ItemTextKinds.h"
#include "Items/AppNotifications.h"
#include "Items/ContentSignature.h"
#include "Platform/Pasteboard.h"
#include "Platform/PasteboardOutlet.h"
#include "Platform/PasteboardType.h"
#include "Platform/SoundPlayer.h"
#include "Text/HtmlRichText.h"

using DebugLog::boolText;
using DebugLog::idText;
using DebugLog::shortId;
using LogType = DebugConfig::LogType;
namespace Log = DebugLog;
namespace PT = PasteboardType;

// ---- the pending write
// ---------------------------------------------------------------------------

// The items of one copy in the making, with the pasteboard's item semantics: data written by type
// goes to the first item (made when there is none), each URL object is an item of its own.
class ClipboardManager::PasteboardWriteBatch {
 public:
  // Always succeeds: the data is offered when the write is made.
  bool setData(const QString& type, const QByteArray& data) {
    // An item is made just for an empty batch; otherwise the data joins the first item, even if
    // writeURLs made that one. A file URL followed by PNG data is therefore one item with both
    // types, while data followed by a URL gives two items.
    if (m_items.isEmpty()) m_items.append(PasteboardItem());
    m_items.first().setData(type, data);
    return true;
  }

  bool setString(const QString& type, const QString& text) { return setData(type, text.toUtf8()); }

  // File URLs go under the file-URL type, other links under the URL type.
  bool writeURLs(const QList<QUrl>& urls) {
    // False for an empty list matters to callers such as writeFileList, which take the result as
    // the success of the whole copy.
    if (urls.isEmpty()) return false;
    for (const QUrl& url : urls) {
      PasteboardItem item;
      if (url.isLocalFile())
        item.setData(PT::fileURL, url.toEncoded());
      else
        item.setString(PT::url, url.toString(QUrl::FullyEncoded));
      m_items.append(item);
    }
    return true;
  }

  // The union of the types over all items, each once, in the order they are first met.
  QStringList types() const {
    QStringList all;
    for (const PasteboardItem& item : m_items)
      for (const QString& type : item.types())
        if (!all.contains(type)) all.append(type);
    return all;
  }

  bool isEmpty() const { return m_items.isEmpty(); }
  const QList<PasteboardItem>& items() const { return m_items; }

 private:
  QList<PasteboardItem> m_items;
};

namespace {

using Batch = ClipboardManager::PasteboardWriteBatch;

template <class Compose>
void debug(Compose&& compose) {
  Log::debug(LogType::clipboard, std::forward<Compose>(compose));
}

// The part after the last dot, without the dot: "a.tar.GZ" gives "gz", and a name without a dot
// gives an empty string.
QString lowerExtension(const QUrl& url) { return QFileInfo(url.path()).suffix().toLower(); }
QString lastPathComponent(const QUrl& url) { return QFileInfo(url.path()).fileName(); }

// Links that are not file URLs count as unreachable. Folders count as reachable, since the test is
// for existence and not for a plain file.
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

// Gives nullopt for a null image, for a format Qt can't write here and for empty output alike, so
// callers can try one format after another and use the first that has a value.
std::optional<QByteArray> encodeImage(const QImage& image, const char* format) {
  if (image.isNull()) return std::nullopt;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format) || bytes.isEmpty())
    return std::nullopt;
  return bytes;
}

std::optional<QByteArray> tiffRepresentation(const QImage& image) {
  return encodeImage(image, "TIFF");
}

std::optional<QByteArray> pngRepresentation(const QImage& image) {
  // The image rendered to a plain bitmap first, as a bitmap representation would be.
  if (image.isNull()) return std::nullopt;
  return encodeImage(
      image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32),
      "PNG");
}

// The type stored image bytes go under. The stand-alone column serves image items and image
// files, the text column a text item that also carries image bytes.
QString imageTypeForFormat(const QString& format, bool textColumn) {
  // The format is compared as it stands, in lower case and without a dot. Any other value, an
  // empty one included, falls through to the last line, where the column decides between TIFF and
  // PNG.
  if (format == QLatin1String("jpg") || format == QLatin1String("jpeg")) return PT::jpeg;
  if (format == QLatin1String("png")) return PT::png;
  if (format == QLatin1String("heic") || format == QLatin1String("heif")) return PT::heic;
  if (format == QLatin1String("gif")) return PT::gif;
  if (format == QLatin1String("tiff") || format == QLatin1String("tif")) return PT::tiff;
  return textColumn ? PT::tiff : PT::png;
}

// This list decides which files fileToRead sends to the worker as audio, so an extension added
// here has its whole file read on a copy. One without a case in audioTypeForExtension gets the
// general audio type.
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
  // Reached for opus, wma and alac among the listed extensions.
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
  // imageCount gives 0 for formats without animation support and -1 on an error. Both become 1
  // here, so a common still image is not taken for an icon family and copySingleImage still makes
  // a PNG of it.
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

// Without a presenter the message is dropped, so callers need no check of their own.
void showToast(const QString& message, const QString& icon, ToastMessage::ToastType type,
               double seconds) {
  if (ToastPresenter* presenter = ToastPresenter::shared())
    presenter->show(ToastMessage::make(message, icon, type, seconds));
}

void beep() {
  if (SoundPlayer* player = SoundPlayer::shared()) player->playNamed(QStringLiteral("bell"), 1.0f);
}

}  // namespace

// ---- signatures and toasts ----------------------------------------------------------------------

void ClipboardManager::rememberPasteboardSignature(const std::optional<QString>& signature) {
  m_captureState.rememberSignature(signature, Clock::shared().now());
}

bool ClipboardManager::matchesRecentPasteboardSignature(const QString& signature) const {
  return m_captureState.matchesRecentSignature(signature, Clock::shared().now(),
                                               pasteboardSignatureWindow);
}

void ClipboardManager::showMissingFileToast(const QUrl& url) {
  showToast(QLatin1Char('"') + lastPathComponent(url) +
                QStringLiteral("\" can't be found. It may have been moved or deleted."),
            QStringLiteral("questionmark.folder"), ToastMessage::ToastType::error, 4.0);
}

void ClipboardManager::showSkippedFilesToast(int count) {
  showToast(
      CountText::count(count, QStringLiteral("file couldn't be found and was skipped."),
                       QStringLiteral("files couldn't be found and were skipped.")),
      QStringLiteral("questionmark.folder"), ToastMessage::ToastType::warning, 3.0);
}

QString ClipboardManager::sanitizedFileName(const QString& name) {
  static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
  QString cleaned = name;
  // Replacement comes before trimming, and the fallback name is for what is empty after both:
  // "a/b:c" becomes "a_b_c", "?" becomes "_", and a name of spaces gets the fallback.
  for (QChar& c : cleaned)
    if (forbidden.contains(c)) c = QLatin1Char('_');
  cleaned = ContentSignature::trimWhitespaceAndNewlines(cleaned);
  return cleaned.isEmpty() ? QStringLiteral("ZelkoraImage") : cleaned;
}

// ---- the item copy
// -------------------------------------------------------------------------------

// What one copy collects before its single clipboard write.
struct ClipboardManager::PendingCopy {
  PasteboardWriteBatch write;
  bool success = false;
  bool failed = false;  // a branch that had nothing to write
  // Stays empty where a branch writes no more than URLs. landCopy then fills it through
  // completeSignature, before the metadata that carries it is written.
  std::optional<QString> signature;
  // The decoded image was made for this copy only: the item lets go of it afterwards.
  bool releaseImage = false;
  // The files of a file list that can still be found (none when the item has no list).
  std::optional<QList<QUrl>> reachable;
  // The clipboard's change count when a file read began: a copy made by another program while
  // the file is read is the newer one, and this copy is dropped.
  std::optional<qint64> changeCountAtStart;
  // The leave the gates gave for this copy.
  std::optional<PasteboardOutlet::Pass> pass;
};

namespace {

using PendingCopy = ClipboardManager::PendingCopy;

// The opening bracket is written here and the closing one belongs to `text`, which is why the
// callers' texts start with "]".
void clickTrace(const QString& text) {
  ClickDebugLogger& logger = ClickDebugLogger::shared();
  if (logger.isEnabled())
    logger.log(QLatin1Char('[') + ClickDebugLogger::timestamp(QDateTime::currentDateTime()) + text);
}

std::optional<qint64> clipboardChangeCount() {
  if (!Pasteboard::hasGeneral()) return std::nullopt;
  return Pasteboard::general().changeCount();
}

// Another program took the clipboard since `start` (our own copies drop a pending one first).
bool clipboardTakenSince(const std::optional<qint64>& start) {
  // Without a start count nothing is reported as taken. If there was one and the clipboard is gone
  // by now, the missing count differs from it and the clipboard counts as taken.
  return start && clipboardChangeCount() != start;
}

void traceCopyStart(const ClipboardItem& item) {
  QString label;
  if (item.content())
    label = loggableText(item);
  else if (item.isImage())
    label = QStringLiteral("[Image]");
  else if (item.isFile())
    label = QStringLiteral("[File]");
  else
    label = QStringLiteral("[Item]");
  // The label has passed through loggableText, so a concealed text is already reduced to its kind,
  // length and id. It is cut to 60 characters and its line breaks are replaced, which keeps the
  // trace entry on one line.
  QString preview = label.left(60);
  preview.replace(QLatin1Char('\n'), QStringLiteral("↵"));
  clickTrace(QStringLiteral("] PB     copy start item=") + shortId(item.id()) +
             QStringLiteral(" preview=\"") + preview + QLatin1Char('"'));
}

// No value means that the item has no file list; an empty list means that it has one but none of
// its files was found. refuseCopyOfMissingFiles and writeItemWithoutFile depend on that
// difference.
std::optional<QList<QUrl>> reachableFiles(const ClipboardItem& item) {
  if (!item.fileURLs()) return std::nullopt;
  QList<QUrl> reachable;
  for (const QUrl& url : *item.fileURLs())
    if (isReachableFile(url)) reachable.append(url);
  return reachable;
}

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
  // Reads the map's first entry without a check, so the map must not be empty; writeItem tests
  // this before the call. Whatever type comes first in the map's order supplies the signature.
  copy.signature = ClipboardManager::imageContentSignature(map.constBegin().value());
  copy.success = true;
}

}  // namespace

// Builds every representation of a text item as one pasteboard item, plain text first. It reads
// the item's content and stored bytes as they are in memory, so they have to be loaded before; for
// a copy, readStoredTexts does that. A missing content becomes an empty string.
PasteboardItem textKinds(const ClipboardItem& item) {
  PasteboardItem kinds;
  kinds.setData(PT::string, item.content().value_or(QString()).toUtf8());
  // A concealed text goes out with the password managers' mark, so that other clipboard managers
  // and sync tools leave it out of their histories too.
  if (item.isConcealed()) kinds.setData(PT::concealed, PT::concealedMarkerValue);
  // The rich kinds its owner offered (its HTML above all) go back as they were copied, before
  // the RTF, so that programs that take either find the HTML first.
  const std::optional<PasteboardRepresentations>& own = item.rawPasteboardRepresentations();
  if (own)
    for (auto it = own->constBegin(); it != own->constEnd(); ++it) kinds.setData(it.key(), it.value());
  if (item.rtfData()) {
    kinds.setData(PT::rtf, *item.rtfData());
    // And as HTML, which browsers, mail composers and office programs here take, when the
    // owner's own is not kept.
    if (!own || !own->contains(PT::html))
      if (const auto html = HtmlRichText::htmlFromRtf(*item.rtfData())) kinds.setData(PT::html, *html);
  }
  if (item.originalImageData() && item.originalImageFormat()) {
    // A stored "png" is offered under its own type and again as TIFF, converted from the decoded
    // bytes. Bytes already filed under TIFF are not converted. If decoding fails, the stored bytes
    // still go out alone.
    const QString type = imageTypeForFormat(*item.originalImageFormat(), true);
    kinds.setData(type, *item.originalImageData());
    if (type != PT::tiff)
      if (const auto tiff = tiffRepresentation(ImageBytes::decode(*item.originalImageData())))
        kinds.setData(PT::tiff, *tiff);
  }
  return kinds;
}

namespace {

// The text item's kinds (textKinds).
void writeTextItem(const ClipboardItem& item, PendingCopy& copy) {
  Batch& write = copy.write;
  const PasteboardItem kinds = textKinds(item);
  // The plain text goes in first and creates the batch's first item; the loop then adds the other
  // kinds to that item in the order textKinds set them, leaving out the text already written.
  copy.success = write.setString(PT::string, *item.content());
  // The write stands to the left of && on purpose: with copy.success first, one failed type would
  // keep the remaining ones from being written.
  for (const QString& type : kinds.types())
    if (type != PT::string)
      copy.success = write.setData(type, kinds.dataForType(type).value_or(QByteArray())) && copy.success;
  // Built from the plain text alone, so the same text has the same signature with or without RTF,
  // HTML or an image beside it.
  copy.signature = ClipboardManager::textContentSignature(*item.content());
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
  // This is also where an item ends up that has no text, no single file and no list of files and
  // is no image. Without pictures there is nothing to write, and `failed` makes landCopy turn the
  // copy into a failure.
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
    // Without file URLs just the first picture is copied, as TIFF and, where it can be made, PNG.
    // The signature is taken from the PNG if there is one, else from the TIFF.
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
      copy.signature = ClipboardManager::imageContentSignature(png ? *png : *tiff);
    }
  }
  debug([&] {
    return QStringLiteral("[ClipboardManager] Copied multi-image item to pasteboard. Success: ") +
           boolText(copy.success);
  });
}

// Stored image bytes, written as they are, with a temporary file of them and the image's source.
void writeStoredImageBytes(const ClipboardItem& item, PendingCopy& copy) {
  // Needs both the stored bytes and their format, which are read without a check;
  // writeItemWithoutFile tests them before it comes here.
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
  // A new UUID for every copy gives each one a temporary file of its own, even for the same item.
  // The extension comes from the trimmed, lower-case format, so " PNG" ends in ".png".
  const QString fileName = QStringLiteral("Zelkora_paste_") + idText(QUuid::createUuid()) +
                           QLatin1Char('.') + format.trimmed().toLower();
  const std::optional<QString> path = TemporaryFileArea::writeFile(
      TemporaryFileArea::Purpose::pasteboardCopy, fileName, bytes, &error, item.id());
  // A temporary file that can't be written does not stop the copy: the bytes below still go out,
  // without a file URL beside them.
  if (!path) {
    debug([&] {
      return QStringLiteral("[ClipboardManager] ⚠️ Failed to write temp file: ") + error;
    });
  } else {
    // The URL goes into the batch before the bytes. Its item is then the first one, and setData
    // adds the image data to that same item instead of opening another.
    const bool wroteURL = write.writeURLs({QUrl::fromLocalFile(*path)});
    debug([&] {
      return QStringLiteral("[ClipboardManager] 🔍 Provided temporary file URL for image copy: ") +
             *path + QStringLiteral(" (success: ") + boolText(wroteURL) + QLatin1Char(')');
    });
  }
  const QString type = imageTypeForFormat(format, false);
  const bool wroteBytes = write.setData(type, bytes);
  // Beside the stored bytes, PNG: the format most programs here ask for first.
  if (type != PT::png)
    if (const auto png = pngRepresentation(ImageBytes::decode(bytes))) write.setData(PT::png, *png);
  // The signature covers the stored bytes, not the PNG made from them, so it is the same whether
  // or not that conversion worked.
  copy.signature = ClipboardManager::imageContentSignature(bytes);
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
  // The URL alone decides the success. Bytes that can't be read later cost the receiving program
  // the audio data but do not undo the copy.
  copy.success = copy.write.writeURLs({fileURL});
  debug([&] {
    return QStringLiteral("[ClipboardManager] Audio file URL write success: ") +
           boolText(copy.success);
  });
  // Runs on the worker, called by readFileCopy, because the whole file is read into memory below.
  // The open is given a size limit for the same reason.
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

// The signature of a successful write whose branch made none: of the text or the image bytes,
// else of the file or files (never read for it).
void completeSignature(const ClipboardItem& item, PendingCopy& copy) {
  std::optional<QString>& signature = copy.signature;
  // Text comes before image bytes, and URLs are used just when neither gave a signature. The file
  // itself is not opened, so two copies of one path get the same signature even if its contents
  // changed in between.
  if (item.content()) {
    signature = ClipboardManager::textContentSignature(*item.content());
  } else if (item.originalImageData()) {
    signature = ClipboardManager::imageContentSignature(*item.originalImageData());
  }
  if (!signature && item.fileURL()) {
    signature = ClipboardManager::textContentSignature(item.fileURL()->toString(QUrl::FullyEncoded));
  } else if (!signature && item.fileURLs() && !item.fileURLs()->isEmpty()) {
    // The URLs are joined in list order, so the same files in another order make another
    // signature: "a|b" is not "b|a".
    QStringList texts;
    for (const QUrl& url : *item.fileURLs()) texts.append(url.toString(QUrl::FullyEncoded));
    signature = ClipboardManager::textContentSignature(texts.join(QLatin1Char('|')));
  }
}

// The signature of image bytes written as the capture reads it back: of the first image type of
// the first item. None when the write holds no image.
std::optional<QString> writtenImageSignature(const Batch& write) {
  if (write.items().isEmpty()) return std::nullopt;
  const PasteboardItem& first = write.items().first();
  for (const QString& type : ContentSignature::signatureImageTypes()) {
    if (!first.hasType(type)) continue;
    const std::optional<QByteArray> data = first.dataForType(type);
    // A type that is present but holds no bytes is passed over and the next image type is tried.
    if (data && !data->isEmpty()) return ClipboardManager::imageContentSignature(*data);
  }
  return std::nullopt;
}

// A file whose contents a copy reads: an image file whose bytes the item does not hold, or an
// audio file.
struct FileRead {
  bool audio = false;
  QUrl url;
  QString extension;
  // May be null, in which case copyFileImage reads the file. QImage shares its pixels until one
  // side changes them, so taking it along does not copy the picture.
  QImage decoded;  // the item's decoded image, when it holds one
};

// Decides the route of a copy: a value sends it to the worker through startFileCopy, none lets
// writeItem do it at once. An image file without stored bytes and format therefore does not get to
// writeSingleFile, which relies on having them. copyWithPass and startFileCopy both ask, so the
// answer may depend on nothing but the item.
std::optional<FileRead> fileToRead(const ClipboardItem& item) {
  // An item with an object of its own is restored from its stored representations, for which no
  // file has to be read.
  if (item.rawPasteboardRepresentations() && !item.rawPasteboardRepresentations()->isEmpty())
    return std::nullopt;
  if (item.content() || !item.fileURL()) return std::nullopt;
  FileRead read;
  read.url = *item.fileURL();
  read.extension = lowerExtension(read.url);
  if (ClipboardItem::imageFileExtensions().contains(read.extension)) {
    // With both the bytes and their format at hand the file need not be opened, and
    // writeSingleFile writes what is stored. If either is missing, the file is read.
    if (item.originalImageData() && item.originalImageFormat()) return std::nullopt;
    read.decoded = item._cachedImage;
    return read;
  }
  // Other kinds of file are copied as a URL alone, so there is nothing to read for them.
  if (!audioExtensions().contains(read.extension)) return std::nullopt;
  read.audio = true;
  return read;
}

// The worker's part of a file copy: the file's URL, and the image made from the file (the
// decoded image when there is one) or the audio file's bytes.
void readFileCopy(const FileRead& read, PendingCopy& copy) {
  // Runs off the main thread and therefore works on the FileRead and the PendingCopy alone. The
  // history item is not touched here; landCopy uses it later, back on the main thread.
  if (read.audio) {
    writeAudioFile(read.url, read.extension, copy);
    return;
  }
  // Written before the image data so that both end up in the first item: a program can then take
  // either the file or the picture from one entry.
  copy.write.writeURLs({read.url});
  bool fastPath = false;
  bool handled = false;
  ClipboardManager::copyFileImage(read.decoded, read.url, copy.write, fastPath, handled);
  // copyFileImage also sets `handled` when the file can't be read as an image. The copy then
  // succeeds with the URL alone, and no signature is found in the batch below, so landCopy
  // completes it.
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
  // Seconds with a fraction, made from milliseconds: 1500 ms is written as 1.5.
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

}  // namespace

// True means that the copy was written or is still on its way, waiting for the reveal or for a
// file read; false means that it was refused or failed at once. A caller that needs the final
// result of a pending copy registers with afterPendingCopy.
bool ClipboardManager::copyItemToPasteboard(const ClipboardItemPtr& itemPtr) {
  if (!itemPtr) return false;
  const ClipboardItem& item = *itemPtr;
  traceCopyStart(item);
  if (!Pasteboard::hasGeneral()) {
    debug([] { return QStringLiteral("[ClipboardManager] No pasteboard to copy to"); });
    return false;
  }

  beginCopy();
  // The gates first: nothing leaves while the history is locked, a concealed item only through
  // the reveal gate. Where the reveal asks for the password, the copy is pending until then.
  const quint64 generation = m_copyGeneration;
  // The gate may answer inside ask() or long after this method has returned. `asking` tells the
  // callback which case it is in, and `answer` carries the result of the first. Both are shared
  // pointers because a late callback outlives this stack frame.
  auto answer = std::make_shared<std::optional<bool>>();
  auto asking = std::make_shared<bool>(true);
  QPointer<ClipboardManager> self(this);
  PasteboardOutlet::ask(
      item.isConcealed(), QStringLiteral("copy"),
      [self, itemPtr, generation, answer, asking](std::optional<PasteboardOutlet::Pass> pass) {
        if (!self) return;
        if (*asking) {
          *answer = self->copyWithPass(itemPtr, std::move(pass));
          return;
        }
        // A late answer counts just while its copy is still the current one. If copy 7 waits for
        // the password and copy 8 begins, the generation is 8 by then and the answer for 7 is
        // dropped.
        if (generation != self->m_copyGeneration || !self->m_copyPending) return;
        // Cleared before the copy goes on, because settleCopy returns early while a copy is
        // pending and the waiters would not be told.
        self->m_copyPending = false;
        self->copyWithPass(itemPtr, std::move(pass));
      });
  *asking = false;
  // An answer given inside ask() is final for this call. Without one the copy is marked as
  // pending, which the late callback above checks for.
  if (answer->has_value()) return **answer;
  m_copyPending = true;
  return true;
}

bool ClipboardManager::copyWithPass(const ClipboardItemPtr& itemPtr,
                                    std::optional<PasteboardOutlet::Pass> pass) {
  ClipboardItem& item = *itemPtr;
  QElapsedTimer clock;
  clock.start();
  auto elapsedMs = [&] {
    return QString::number(std::llround(double(clock.nsecsElapsed()) / 1e6));
  };
  // No pass means that the gates said no. The waiters are still told, or they would be left
  // hanging until some later copy.
  if (!pass) {
    debug([] { return QStringLiteral("[ClipboardManager] Copy refused by the history's gates"); });
    settleCopy(false);
    return false;
  }
  auto copy = std::make_shared<PendingCopy>();
  copy->pass = std::move(pass);
  copy->reachable = reachableFiles(item);
  // Missing files are checked first and the stored texts are read just if that passes, so one
  // refused copy shows one error message. Both calls tell the user themselves, and nothing has
  // been written yet.
  if (refuseCopyOfMissingFiles(item, copy->reachable) || !readStoredTexts({itemPtr})) {
    settleCopy(false);
    return false;
  }

  clickTrace(QStringLiteral("] PB     setup complete +") + elapsedMs() + QStringLiteral("ms"));
  // Asked after readStoredTexts, because the answer depends on the item's text and stored bytes.
  if (fileToRead(item)) {
    clickTrace(QStringLiteral("] PB     file read started +") + elapsedMs() +
               QStringLiteral("ms"));
    startFileCopy(itemPtr, std::move(copy));
    return true;
  }
  clickTrace(QStringLiteral("] PB     clearContents +") + elapsedMs() + QStringLiteral("ms"));
  writeItem(itemPtr, *copy);
  // Not late: the caller gets a failure as the return value, so landCopy shows no message for it.
  landCopy(itemPtr, *copy, false);
  clickTrace(QStringLiteral("] PB     copy finish success=") + boolText(copy->success) +
             QStringLiteral(" +") + elapsedMs() + QStringLiteral("ms"));
  return copy->success;
}

// The order of the branches matters, since an item can hold several kinds. An object whose map
// includes plain text is restored whole, while a text item whose map holds just HTML goes to the
// text branch, where textKinds adds that HTML. Files come last, when there is neither an object
// nor a text.
void ClipboardManager::writeItem(const ClipboardItemPtr& itemPtr, PendingCopy& copy) {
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

// The common end of a copy made at once and of one whose file was read on the worker. Up to here
// everything has been collected in `copy`, so a failure before the write below leaves the
// clipboard untouched.
void ClipboardManager::landCopy(const ClipboardItemPtr& itemPtr, PendingCopy& copy, bool late) {
  const ClipboardItem& item = *itemPtr;
  if (copy.failed) copy.success = false;
  // Has to come before writeMetadata, which puts the signature into the payload.
  if (copy.success && !copy.signature) completeSignature(item, copy);

  // Our metadata goes into the same write, after every other representation.
  if (copy.success) {
    // The metadata is added while the batch already holds the copy's own data, so it joins the
    // first item. The ignore flag is then raised before the write rather than after it, so that it
    // is in place when the clipboard changes.
    writeMetadata(item, copy);
    // The one write of this copy.
    m_captureState.ignoreNextPasteboardChange = true;
    if (!copy.pass || !PasteboardOutlet::write(*copy.pass, copy.write.items()))
      copy.success = false;
  }
  if (!copy.success) {
    debug([] {
      return QStringLiteral(
          "[ClipboardManager] Copy operation failed. Resetting ignore flag just in case.");
    });
    // Nothing was written, so there is no change of ours to ignore; a flag left standing could
    // apply to the user's next copy instead.
    m_captureState.ignoreNextPasteboardChange = false;
    // The caller was told the copy was taken on: the failure is said here.
    if (late)
      showToast(QStringLiteral("The item could not be copied: the clipboard did not take it."),
                QStringLiteral("exclamationmark.triangle"), ToastMessage::ToastType::error, 4.0);
  }
  // The waiters are told last, when the signature is remembered and the item's image has been
  // released.
  finishCopy(itemPtr, copy);
  settleCopy(copy.success);
}

void ClipboardManager::beginCopy() {
  if (m_copyPending)
    debug([] { return QStringLiteral("[ClipboardManager] A newer copy replaces the file copy still reading"); });
  // Just the pending copy is dropped. Its waiters stay in the list and are answered by settleCopy
  // for the copy that begins now.
  m_copyPending = false;
  m_pendingCopyItem.reset();
  // The generation marks every earlier copy as outdated. Main-thread code compares
  // m_copyGeneration, while the worker reads the same number from the shared atomic.
  m_latestCopy->store(++m_copyGeneration);
}

void ClipboardManager::settleCopy(bool written) {
  // While a copy is pending there is no result to give; the waiters stay until it lands or is
  // dropped.
  if (m_copyPending || m_copyWaiters.empty()) return;
  // The list is emptied before the callbacks run. One of them may start a copy or register a new
  // waiter, which would otherwise change the list during the loop.
  const std::vector<CopyWaiter> waiters = std::exchange(m_copyWaiters, {});
  for (const CopyWaiter& waiter : waiters)
    if (waiter.context) waiter.then(written);
}

void ClipboardManager::afterPendingCopy(QObject* context, std::function<void(bool written)> then) {
  if (!then || !context) return;
  // With nothing pending the callback runs inside this call and gets true, whatever became of the
  // last copy. Otherwise it waits for settleCopy and is skipped if its context object has been
  // destroyed by then.
  if (!m_copyPending) {
    then(true);
    return;
  }
  m_copyWaiters.push_back({QPointer<QObject>(context), std::move(then)});
}

void ClipboardManager::startFileCopy(const ClipboardItemPtr& itemPtr,
                                     std::shared_ptr<PendingCopy> copy) {
  const std::optional<FileRead> read = fileToRead(*itemPtr);
  if (!read) return;
  // Made on first use and shared with startImagesCopy.
  if (!m_copyReads) m_copyReads = std::make_unique<DispatchQueue>(QStringLiteral("Copy file reads"));
  m_copyPending = true;
  // The item is kept here on the main thread instead of being captured by the worker's job, which
  // gets just the FileRead. beginCopy resets it when a newer copy takes over.
  m_pendingCopyItem = itemPtr;
  // Taken before the job is queued, so the time spent waiting in the queue is covered as well as
  // the read itself.
  copy->changeCountAtStart = clipboardChangeCount();
  const quint64 generation = m_copyGeneration;
  const std::shared_ptr<std::atomic<quint64>> latest = m_latestCopy;
  m_copyReads->async([this, read = *read, copy = std::move(copy), generation, latest] {
    // A copy started since takes the clipboard: this one's read is not needed.
    if (latest->load() != generation) return;
    readFileCopy(read, *copy);
    Dispatch::mainAsync(this, [this, copy, generation] {
      // Checked again on the main thread, because a copy may have begun while the file was being
      // read. The waiters are not told here: they now belong to the newer copy, which settles
      // them.
      if (generation != m_copyGeneration || !m_copyPending) {
        debug([] { return QStringLiteral("[ClipboardManager] Dropped a file copy a newer copy replaced"); });
        return;
      }
      // Cleared before any outcome is reported, since settleCopy does nothing while a copy is
      // pending.
      m_copyPending = false;
      const ClipboardItemPtr item = std::exchange(m_pendingCopyItem, nullptr);
      if (clipboardTakenSince(copy->changeCountAtStart)) {
        debug([] { return QStringLiteral("[ClipboardManager] Dropped a file copy: another program copied meanwhile"); });
        settleCopy(false);
        return;
      }
      // Late: copyItemToPasteboard has already returned true, so a failure has to be shown to the
      // user from landCopy.
      landCopy(item, *copy, true);
      clickTrace(QStringLiteral("] PB     file copy finish success=") + boolText(copy->success));
    });
  });
}

bool ClipboardManager::readStoredTexts(const ClipboardItemList& items) {
  for (const ClipboardItemPtr& item : items) {
    QString error;
    if (!item) continue;
    // The text is read first, and the bytes just if that worked, so `textRead` tells below which
    // of the two messages applies.
    const bool textRead = item->readContent(&error);
    if (textRead && item->readBytes(&error)) continue;
    // A copy that ends here must not sound like a successful one.
    copySound().suppressNextUserCopySound = true;
    showToast((textRead ? QStringLiteral("This item's content could not be read from the history: ")
                        : QStringLiteral("This item's text could not be read from the history: ")) +
                  error,
              QStringLiteral("exclamationmark.triangle"), ToastMessage::ToastType::error, 4.0);
    return false;
  }
  return true;
}

bool ClipboardManager::refuseCopyOfMissingFiles(const ClipboardItem& item,
                                                const std::optional<QList<QUrl>>& reachable) {
  // An item's own object is restored as it was stored, files or not.
  if (item.rawPasteboardRepresentations()) return false;
  // A single missing file refuses the whole copy, even when the item holds stored image bytes,
  // because its URL would lead nowhere.
  if (item.fileURL() && !isReachableFile(*item.fileURL())) {
    copySound().suppressNextUserCopySound = true;
    showMissingFileToast(*item.fileURL());
    return true;
  }
  if (item.fileURLs() && !item.fileURLs()->isEmpty()) {
    // `reachable` has a value whenever the item has a file list, since reachableFiles built it
    // from the same list. With five files of which three are found the copy goes on with those
    // three and a message about two skipped; with none found it is refused.
    if (reachable->isEmpty()) {
      copySound().suppressNextUserCopySound = true;
      showToast(QStringLiteral("These files can't be found. They may have been moved or deleted."),
                QStringLiteral("questionmark.folder"), ToastMessage::ToastType::error, 4.0);
      return true;
    }
    if (reachable->size() < item.fileURLs()->size())
      showSkippedFilesToast(int(item.fileURLs()->size() - reachable->size()));
  }
  return false;
}

void ClipboardManager::writeItemWithoutFile(const ClipboardItemPtr& itemPtr, PendingCopy& copy) {
  ClipboardItem& item = *itemPtr;
  // The files that can still be found come first. Items that are no images go to the image list
  // next, and the last two branches are for a single image, from its stored bytes if it has them.
  if (copy.reachable && !copy.reachable->isEmpty()) {
    writeFileList(*copy.reachable, copy);
  } else if (!item.isImage()) {
    writeImageList(item, copy);
  } else if (item.originalImageData() && item.originalImageFormat()) {
    writeStoredImageBytes(item, copy);
  } else {
    // An image without a file and without both stored bytes and format: the decoded image.
    const QImage image = item.image();
    // Nothing could be decoded, so there is nothing to offer. `failed` has landCopy end the copy
    // without a write.
    if (image.isNull()) {
      copy.failed = true;
    } else {
      copySingleImage(image, itemPtr, copy.write, copy.success, copy.signature);
      // The decoded picture was needed for this write alone; finishCopy lets go of it so that it
      // does not stay in memory with the item.
      copy.releaseImage = true;
    }
  }
}

void ClipboardManager::writeSingleFile(const ClipboardItemPtr& itemPtr, PendingCopy& copy) {
  ClipboardItem& item = *itemPtr;
  const QUrl& fileURL = *item.fileURL();
  const QString extension = lowerExtension(fileURL);
  if (ClipboardItem::imageFileExtensions().contains(extension)) {
    // Its stored bytes: an image file without them is read by startFileCopy.
    copy.write.writeURLs({fileURL});
    copy.write.setData(imageTypeForFormat(*item.originalImageFormat(), false),
                       *item.originalImageData());
    copy.success = true;
  } else {
    // The contents are not read: the receiving program opens the file itself. Audio files do not
    // come this way, because copyWithPass sends them to the worker.
    copy.success = copy.write.writeURLs({fileURL});
    debug([&] {
      return QStringLiteral("[ClipboardManager] ⚡ Copied non-image file URL: ") +
             LogText::file(fileURL) + QStringLiteral(". Success: ") + boolText(copy.success);
    });
  }
}

void ClipboardManager::finishCopy(const ClipboardItemPtr& itemPtr, const PendingCopy& copy) {
  if (copy.releaseImage) {
    // Dropped after a failed copy too, since the memory is no longer needed either way. The
    // picture can be decoded again when it is next shown or copied.
    itemPtr->_cachedImage = QImage();
    itemPtr->releaseImageDataIfFileBacked();
  }
  rememberPasteboardSignature(copy.signature);
  if (!copy.success) return;
  TestProbe::shared().record(QStringLiteral("copy"));
  NotificationCenter::defaultCenter().post(
      AppNotifications::triggerStatusBarIconAnimation(), nullptr,
      {{QStringLiteral("copiedItem"), QVariant::fromValue(itemPtr)}});
}

// ---- image branches
// -------------------------------------------------------------------------------

void ClipboardManager::copyFileImage(const QImage& decoded, const QUrl& fileURL,
                                     PasteboardWriteBatch& write, bool& fastPath, bool& handled) {
  // A decoded image from the item saves reading the file again. Both flags are results: `fastPath`
  // has to be false on entry, because the TIFF fallback below tests it.
  QImage image = decoded;
  if (!image.isNull()) {
    debug([] {
      return QStringLiteral("[ClipboardManager] 🔍 [NOTES DEBUG] Using the item's decoded image");
    });
  } else {
    debug([&] {
      return QStringLiteral(
                 "[ClipboardManager] 🔍 [NOTES DEBUG] No decoded image, reading the image file: ") +
             fileURL.toLocalFile();
    });
    if (fileURL.isLocalFile())
      image = CopiedFile::readImage(fileURL.toLocalFile(), CopiedFile::imageLimitBytes());
    if (image.isNull()) {
      debug([] {
        return QStringLiteral(
            "[ClipboardManager] 🔍 [NOTES DEBUG] ❌ Could not read the image file");
      });
      // An unreadable picture still counts as handled: the caller has already put the file's URL
      // into the batch, and that alone is a usable copy.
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
  // An opaque photo leaves here as JPEG alone and one with transparency as JPEG and PNG. PNG
  // stands alone when JPEG can't be encoded, and TIFF follows when neither can.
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

  // Reached when both encoders above gave nothing. PNG is tried once more after the TIFF, this
  // time from the image converted to a plain 32-bit bitmap.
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

void ClipboardManager::copySingleImage(const QImage& image, const ClipboardItemPtr& itemPtr,
                                       PasteboardWriteBatch& write, bool& success,
                                       std::optional<QString>& signature) {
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
  // The temporary file's URL is written first, so that the TIFF and PNG below join its item.
  // Without a file the copy goes on with the image data alone.
  if (const std::optional<QUrl> url = exportTemporaryImage(itemPtr, image)) {
    wroteURL = write.writeURLs({*url});
    debug([&] {
      return QStringLiteral("[ClipboardManager] 🔍 Provided temporary file URL for image copy: ") +
             url->toLocalFile() + QStringLiteral(" (success: ") + boolText(wroteURL) +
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
    // Without TIFF the copy still succeeds if a file URL was offered. No signature is set on this
    // path, so landCopy completes it.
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
  // An icon family with several sizes goes out as TIFF alone, and its signature below comes from
  // the TIFF. A stored image that counts as one gets both formats and a signature from the PNG.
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
      // The write comes before `|| success`, because the other order would skip it whenever the
      // TIFF had already gone in.
      success = write.setData(PT::png, *png) || success;
    }
  }
  signature = imageContentSignature(png ? *png : *tiff);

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
  // One accepted representation is enough: the file URL counts even if the data writes did not
  // succeed.
  success = success || wroteURL;
}

std::optional<QUrl> ClipboardManager::exportTemporaryImage(const ClipboardItemPtr& itemPtr,
                                                           const QImage& image) {
  const ClipboardItem& item = *itemPtr;
  // Named from our own identifiers only: the item's file name came from another application.
  const QString stem =
      QStringLiteral("ZelkoraImage_") + shortId(QUuid::createUuid()) + QLatin1Char('.');
  const auto purpose = TemporaryFileArea::Purpose::pasteboardCopy;
  // The original bytes are preferred, since they reach the file without being encoded again. If
  // they are missing or can't be written, the code below tries a PNG of the decoded image.
  if (item.originalImageData()) {
    // Stored bytes without a recorded format get the extension "png".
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

// ---- plain-text copies
// -----------------------------------------------------------------------------

bool ClipboardManager::withPass(bool concealed, const QString& purpose,
                                std::function<bool(const PasteboardOutlet::Pass&)> write) {
  // The same pattern as in copyItemToPasteboard: `asking` tells an answer given inside ask() from
  // a late one, and both values are shared because the callback may outlive this call.
  auto answer = std::make_shared<std::optional<bool>>();
  auto asking = std::make_shared<bool>(true);
  QPointer<ClipboardManager> self(this);
  PasteboardOutlet::ask(concealed, purpose,
                        [self, write = std::move(write), answer,
                         asking](std::optional<PasteboardOutlet::Pass> pass) {
                          // `write` runs just when this manager still exists and the gate gave a
                          // pass, so a callback passed in may capture `this`. The result of a late
                          // answer goes nowhere from here; `write` has to report it itself.
                          const bool ok = self && pass && write(*pass);
                          if (*asking) *answer = ok;
                        });
  *asking = false;
  // No answer yet counts as true, meaning that the request was taken on and not that anything has
  // been written.
  return answer->value_or(true);
}

bool ClipboardManager::copyText(const QString& text, const QString& label, bool addToHistory,
                                bool concealed) {
  // Tested before the gate is asked, so that the user is not asked for a password for a copy that
  // has nowhere to go.
  if (!Pasteboard::hasGeneral()) return false;
  return withPass(concealed, label, [this, text, label, addToHistory](const PasteboardOutlet::Pass& pass) {
    return copyText(pass, text, label, addToHistory);
  });
}

bool ClipboardManager::copyText(const PasteboardOutlet::Pass& pass, const QString& text,
                                const QString& label, bool addToHistory) {
  if (!Pasteboard::hasGeneral()) return false;
  beginCopy();
  // Set just for a copy that should stay out of the history. With addToHistory the flag and the
  // signature are left alone, so the capture can treat the text as any other copy.
  if (!addToHistory) m_captureState.ignoreNextPasteboardChange = true;
  const bool ok = PasteboardOutlet::write(pass, {{PT::string, text.toUtf8()}});
  // A failed write clears the remembered signature instead of leaving that of a text which did not
  // reach the clipboard.
  if (!addToHistory)
    rememberPasteboardSignature(ok ? std::optional(textContentSignature(text)) : std::nullopt);
  debug([&] {
    return QStringLiteral("[ClipboardManager] Text copy (") + label +
           QStringLiteral(") success: ") + boolText(ok) + QStringLiteral(", addToHistory: ") +
           boolText(addToHistory);
  });
  if (!ok && !addToHistory) m_captureState.ignoreNextPasteboardChange = false;
  settleCopy(ok);
  return ok;
}

void ClipboardManager::copyItemAsPlainText(const ClipboardItemPtr& item) {
  // The text may still lie in the store, so it is loaded before the test for content. A failed
  // read has shown its own message.
  if (!item || !readStoredTexts({item})) return;
  if (item->content()) {
    copyText(*item->content(), QStringLiteral("plain_text_for_item_") + idText(item->id()), false,
             item->isConcealed());
    return;
  }
  debug([&] {
    return QStringLiteral("[ClipboardManager] copyItemAsPlainText called for non-text item: ") +
           idText(item->id());
  });
}

bool ClipboardManager::copyJoinedTexts(const QStringList& texts, const QString& label) {
  QStringList kept;
  // Empty texts are left out, so they make no blank lines: "a", "" and "b" give two lines. If
  // nothing is left, the clipboard is not touched.
  for (const QString& text : texts)
    if (!text.isEmpty()) kept.append(text);
  if (kept.isEmpty()) return false;
  return copyText(kept.join(QLatin1Char('\n')), label, false);
}

// ---- several items
// -------------------------------------------------------------------------------

bool ClipboardManager::copyMultipleItems(const ClipboardItemList& items) {
  if (items.isEmpty() || !Pasteboard::hasGeneral()) return false;
  // One concealed item puts the whole selection behind the reveal gate, since all the texts would
  // go out together. The items are used without a null check here and in the overload below.
  const bool concealed = std::any_of(items.cbegin(), items.cend(),
                                     [](const ClipboardItemPtr& item) { return item->isConcealed(); });
  return withPass(concealed, QStringLiteral("copy-selection"),
                  [this, items](const PasteboardOutlet::Pass& pass) {
                    return copyMultipleItems(items, pass);
                  });
}

bool ClipboardManager::copyMultipleItems(const ClipboardItemList& items,
                                         const PasteboardOutlet::Pass& pass) {
  Pasteboard& pasteboard = Pasteboard::general();
  // Ends an earlier pending copy even if this one fails later: the user's newest request is the
  // one that counts.
  beginCopy();
  if (!readStoredTexts(items)) {
    settleCopy(false);
    return false;
  }

  // The flags sort the selection by kind. An image that has a file counts as an image and not as a
  // file, so pictures from files and pictures without one can be copied together.
  bool hasText = false, hasImages = false, hasFiles = false;
  for (const ClipboardItemPtr& item : items) {
    if (item->hasText()) hasText = true;
    const bool image = item->isImage();
    if (image) hasImages = true;
    if ((item->fileURL() || item->fileURLs()) && !image) hasFiles = true;
  }

  QList<PasteboardItem> written;
  if (hasText && !hasImages && !hasFiles) {
    QStringList texts;
    for (const ClipboardItemPtr& item : items)
      if (item->content()) texts.append(*item->content());
    PasteboardItem text;
    text.setString(PT::string, texts.join(QLatin1Char('\n')));
    written.append(text);
  } else if (!hasText && !hasImages && hasFiles) {
    // All the URLs go into one item as a list whose entries each end in CR LF, unlike writeURLs,
    // which makes an item for each URL.
    QByteArray list;
    for (const ClipboardItemPtr& item : items) {
      QList<QUrl> urls;
      if (item->fileURL())
        urls.append(*item->fileURL());
      else if (item->fileURLs())
        urls = *item->fileURLs();
      for (const QUrl& url : urls) list += url.toEncoded() + "\r\n";
    }
    PasteboardItem files;
    files.setData(PT::fileURL, list);
    written.append(files);
  } else if (!hasText && hasImages && !hasFiles) {
    // An image file not read yet is read, with every other picture of the copy, on the worker.
    for (const ClipboardItemPtr& item : items)
      if (item->_cachedImage.isNull() && !item->originalImageData() && item->fileURL()) {
        // One such picture moves the whole selection to the worker, which keeps file reading off
        // the main thread and the pictures in their order. True then means taken on; the outcome
        // reaches the waiters through settleCopy.
        startImagesCopy(items, pass);
        return true;
      }
    QList<QImage> images;
    for (const ClipboardItemPtr& item : items) {
      const QImage image = item->image();
      if (!image.isNull())
        images.append(image);
      else if (item->images())
        images.append(*item->images());
    }
    // Each picture becomes an item of its own. One that can't be encoded is left out, and the copy
    // fails just when none is left.
    for (const QImage& image : images)
      if (const auto tiff = tiffRepresentation(image)) {
        PasteboardItem one;
        one.setData(PT::tiff, *tiff);
        written.append(one);
      }
  }

  if (written.isEmpty()) {
    // A selection that mixes kinds (or has nothing to write) is not one copy: the clipboard
    // keeps what it holds.
    debug([&] {
      return QStringLiteral("[ClipboardManager] Nothing copied for a selection of ") +
             QString::number(items.size()) + QStringLiteral(" items of mixed kinds");
    });
    showToast(
        QStringLiteral("Nothing was copied: text, images and files can't be copied together."),
        QStringLiteral("exclamationmark.triangle"), ToastMessage::ToastType::warning, 3.0);
    settleCopy(false);
    return false;
  }
  const bool ok = PasteboardOutlet::write(pass, written);
  // Seen already by the capture; the user's next copy is captured as usual.
  m_captureState.adoptChange(pasteboard.changeCount());
  settleCopy(ok);
  return ok;
}

namespace {

// What the copy of several images makes each picture from, in this order.
struct PictureSource {
  QImage decoded;
  std::optional<QByteArray> bytes;
  QString path;  // an image file's
  QList<QImage> images;
};

QList<PasteboardItem> tiffItems(const QList<PictureSource>& sources) {
  QList<QImage> images;
  for (const PictureSource& source : sources) {
    QImage image = source.decoded;
    // Each further source is tried just while there is no image yet, so a file is not read for a
    // picture that is already decoded or held as bytes. The item's list of pictures is the last
    // resort.
    if (image.isNull() && source.bytes) image = ImageBytes::decode(*source.bytes);
    if (image.isNull() && !source.path.isEmpty())
      image = CopiedFile::readImage(source.path, CopiedFile::imageLimitBytes());
    if (!image.isNull())
      images.append(image);
    else
      images.append(source.images);
  }
  QList<PasteboardItem> written;
  for (const QImage& image : images)
    if (const auto tiff = tiffRepresentation(image)) {
      PasteboardItem one;
      one.setData(PT::tiff, *tiff);
      written.append(one);
    }
  return written;
}

}  // namespace

void ClipboardManager::startImagesCopy(const ClipboardItemList& items,
                                       const PasteboardOutlet::Pass& pass) {
  // Everything the worker needs is gathered here on the main thread, so the job does not touch the
  // history items while they may change.
  QList<PictureSource> sources;
  for (const ClipboardItemPtr& item : items) {
    PictureSource source;
    source.decoded = item->_cachedImage;
    source.bytes = item->originalImageData();
    // A PDF gets no path, so the worker does not try to read it as a picture; its item can still
    // contribute decoded or stored images.
    if (item->fileURL() && item->fileURL()->isLocalFile() &&
        lowerExtension(*item->fileURL()) != QLatin1String("pdf"))
      source.path = item->fileURL()->toLocalFile();
    if (item->images()) source.images = *item->images();
    sources.append(source);
  }
  if (!m_copyReads) m_copyReads = std::make_unique<DispatchQueue>(QStringLiteral("Copy file reads"));
  m_copyPending = true;
  const quint64 generation = m_copyGeneration;
  const std::shared_ptr<std::atomic<quint64>> latest = m_latestCopy;
  // Taken before the job is queued, so that a copy by another program during the wait or the read
  // is noticed below and wins.
  const std::optional<qint64> start = clipboardChangeCount();
  // The pass is captured by value, because the write happens after the caller, who owns the
  // original, has returned.
  m_copyReads->async([this, sources, generation, latest, start, pass] {
    if (latest->load() != generation) return;
    const QList<PasteboardItem> written = tiffItems(sources);
    Dispatch::mainAsync(this, [this, written, generation, start, pass] {
      // A newer copy has taken over and will settle the waiters itself, so this one ends without a
      // word.
      if (generation != m_copyGeneration || !m_copyPending) return;
      m_copyPending = false;
      if (clipboardTakenSince(start)) {
        debug([] { return QStringLiteral("[ClipboardManager] Dropped a copy of pictures: another program copied meanwhile"); });
        settleCopy(false);
        return;
      }
      if (written.isEmpty()) {
        showToast(QStringLiteral(
                      "Nothing was copied: text, images and files can't be copied together."),
                  QStringLiteral("exclamationmark.triangle"), ToastMessage::ToastType::warning,
                  3.0);
        settleCopy(false);
        return;
      }
      const bool ok = PasteboardOutlet::write(pass, written);
      // Marks the change made by our own write as seen, as in the direct path of
      // copyMultipleItems.
      if (Pasteboard::hasGeneral()) m_captureState.adoptChange(Pasteboard::general().changeCount());
      if (!ok)
        showToast(QStringLiteral("The item could not be copied: the clipboard did not take it."),
                  QStringLiteral("exclamationmark.triangle"), ToastMessage::ToastType::error, 4.0);
      settleCopy(ok);
    });
  });
}

// ---- append
// --------------------------------------------------------------------------------------

void ClipboardManager::appendFromDoubleTap(const QString& newText) {
  // Nothing of the texts is written anywhere: they are the user's selection and history.
  if (m_clipboardItems.isEmpty() || !Pasteboard::hasGeneral()) {
    beep();
    return;
  }
  // The text goes after what the clipboard holds now: an item of the history. A clipboard that
  // holds no text (empty after a restart, cleared by a password manager) takes nothing, so that
  // no item of an earlier session goes out unasked.
  const std::optional<QString> current = Pasteboard::general().stringForType(PT::string);
  if (!current || current->isEmpty()) {
    debug([] { return QStringLiteral("[ClipboardManager] Append: the clipboard holds no text"); });
    beep();
    return;
  }
  ClipboardItemPtr target;
  // Two cases. If the clipboard already holds the new text "B", the target is the first history
  // item with another text, say "A", and the result is "A B". If it holds something else, the
  // target is the first item with exactly that text.
  if (*current == newText) {
    // The selection was copied as well (and maybe captured): the text before it is the target.
    const ClipboardItemPtr front = m_clipboardItems.first();
    const bool frontMatches = front->content() && *front->content() == newText;
    // A front item that holds the new text itself is stepped over. Items without text are skipped,
    // and the search stops at the first target found.
    for (int i = frontMatches ? 1 : 0; i < m_clipboardItems.size() && !target; ++i)
      if (m_clipboardItems.at(i)->content() && *m_clipboardItems.at(i)->content() != newText)
        target = m_clipboardItems.at(i);
  } else {
    for (const ClipboardItemPtr& item : std::as_const(m_clipboardItems))
      if (item->content() && *item->content() == *current) {
        target = item;
        break;
      }
  }
  if (!target || !target->content()) {
    debug([] { return QStringLiteral("[ClipboardManager] Append: the clipboard's text is no item of the history"); });
    beep();
    return;
  }

  // Joined now with a single space, so the queued call below works with the texts as they were at
  // the time of the double tap.
  const QString joined = *target->content() + QLatin1Char(' ') + newText;
  QPointer<ClipboardManager> weak(this);
  // Queued, so that the gate, which may ask for a password, and the changes to the history run
  // after the current event has been handled.
  QMetaObject::invokeMethod(
      this,
      [weak, joined, target, newText] {
        if (!weak) return;
        // A concealed item is appended to only through the reveal gate, and stays concealed.
        const bool taken = weak->withPass(
            target->isConcealed(), QStringLiteral("append"),
            [weak, joined, target, newText](const PasteboardOutlet::Pass& pass) {
              weak->appendWithPass(pass, joined, target, newText);
              return true;
            });
        // False means that the gate refused at once, since the callback itself returns true. The
        // text waiting to be appended is dropped, so that it does not stay behind for a later
        // append.
        if (!taken) {
          weak->m_captureState.pendingAppendText.reset();
          beep();
        }
      },
      Qt::QueuedConnection);
}

void ClipboardManager::appendWithPass(const PasteboardOutlet::Pass& pass, const QString& joined,
                                      const ClipboardItemPtr& target, const QString& newText) {
  ClipboardManager& self = *this;
  if (!Pasteboard::hasGeneral()) return;
  Pasteboard& pasteboard = Pasteboard::general();
  CaptureState& state = self.m_captureState;
  self.beginCopy();
  state.ignoreNextPasteboardChange = true;
  // The clipboard is written before the history is changed, so a refused write leaves every item
  // as it was.
  if (!PasteboardOutlet::write(pass, {{PT::string, joined.toUtf8()}})) {
    state.ignoreNextPasteboardChange = false;
    self.settleCopy(false);
    return;
  }
  state.adoptChange(pasteboard.changeCount());
  self.settleCopy(true);

  ClipboardItem::Basics basics;
  // The replacement keeps the target's id, so the places that refer to the item by id, the boards
  // among them, lead to the joined text. Its date is the time of the append.
  basics.id = target->id();
  basics.date = Clock::shared().now();
  basics.isPinned = target->isPinned();
  basics.sourceAppBundleIdentifier = target->sourceAppBundleIdentifier();
  // Appending to a concealed item keeps the joined text concealed.
  basics.isConcealed = target->isConcealed();
  const ClipboardItemPtr replacement = ClipboardItem::initWithText(basics, joined);

  // The fresh captures of the appended text go; pinned items are never deleted by this.
  ClipboardItemList removed;
  ClipboardItemList kept;
  for (const ClipboardItemPtr& item : self.m_clipboardItems) {
    // The target is not meant by this: appendFromDoubleTap chose an item whose text differs from
    // the new one.
    if (item->contentEquals(newText) && !item->isPinned())
      removed.append(item);
    else
      kept.append(item);
  }
  if (!removed.isEmpty()) {
    // The shortened list is set before the items are erased, so the history no longer shows an
    // item while it is being removed.
    self.setClipboardItems(kept);
    self.eraseItems(removed, EraseKind::replaced);
  }

  // Looked up again, since the removals above may have shifted the target and the queued call may
  // have come after it was deleted.
  const int index = self.indexOfItem(target->id());
  ClipboardItemList items = self.m_clipboardItems;
  if (index == 0) {
    items[0] = replacement;
    self.setClipboardItems(items);
  } else if (index > 0) {
    // The item is replaced in place, taken out and then put in front, and the list is set after
    // each step: [X, T, Y] becomes [X, R, Y], then [X, Y], then [R, X, Y].
    items[index] = replacement;
    self.setClipboardItems(items);
    items.removeAt(index);
    self.setClipboardItems(items);
    items.insert(0, replacement);
    self.setClipboardItems(items);
  } else {
    // The target left the history between the double tap and this call, so the joined text comes
    // in as a new first item.
    items.insert(0, replacement);
    self.setClipboardItems(items);
  }
  // Both groups are saved: the replacement may be pinned while the captures removed above were
  // not.
  self.saves().savePinnedItems();
  self.saves().saveUnpinnedItems();
  self.m_captureState.pendingAppendText.reset();
  self.playCopySound();
}
