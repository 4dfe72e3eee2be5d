// SPDX-License-Identifier: GPL-3.0-or-later
#include "Items/ContentSignature.h"

#include <QBuffer>
#include <QImageWriter>

#include "Base/SHA256Digest.h"
#include "Platform/Pasteboard.h"
#include "Platform/PasteboardType.h"

namespace ContentSignature {
namespace {

// Turns text and image bytes into prefixed SHA-256 strings and compares them, so that what lies on
// a pasteboard can be matched against history items. Both sides build their strings the same way,
// which makes them comparable: text is trimmed and hashed as UTF-8, images are hashed byte for
// byte. No state is kept here; callers pass in the last signature and its time.
bool isTrimmed(QChar c) {
  const ushort u = c.unicode();
  if ((u >= 0x09 && u <= 0x0D) || u == 0x85) return true;
  switch (c.category()) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
      return true;
    default:
      return false;
  }
}

}  // namespace

QString trimWhitespaceAndNewlines(const QString& text) {
  qsizetype begin = 0, end = text.size();
  while (begin < end && isTrimmed(text.at(begin))) ++begin;
  while (end > begin && isTrimmed(text.at(end - 1))) --end;
  // An untouched text is returned as it is, sharing its data. For " a\n" begin is 1 and end is 2,
  // giving "a"; for two spaces begin reaches 2 and the result is empty.
  if (begin == 0 && end == text.size()) return text;
  return text.mid(begin, end - begin);
}

QString textContentSignature(const QString& text) {
  return QStringLiteral("text:") +
         SHA256Digest::hexDigestOf(trimWhitespaceAndNewlines(text).toUtf8());
}

QString imageContentSignature(const QByteArray& data) {
  return QStringLiteral("image:") + SHA256Digest::hexDigestOf(data);
}

namespace {

// The item and type of the pasteboard's signature image bytes (see signatureImageData).
std::optional<std::pair<PasteboardItem, QString>> signatureImageSource(Pasteboard& pasteboard) {
  const QList<PasteboardItem> items = pasteboard.pasteboardItems();
  for (const PasteboardItem& item : items) {
    for (const QString& type : PasteboardType::imageTypes()) {
      if (!item.hasType(type)) continue;
      const auto data = item.dataForType(type);
      if (data && !data->isEmpty()) return std::pair(item, type);
    }
    // Tried before the next item is looked at, so the first type of an earlier item wins over an
    // image type of a later one.
    if (!item.types().isEmpty()) {
      const auto data = item.dataForType(item.types().first());
      if (data && !data->isEmpty()) return std::pair(item, item.types().first());
    }
  }
  for (const QString& type : PasteboardType::imageTypes())
    for (const PasteboardItem& item : items)
      if (item.hasType(type)) {
        const auto data = item.dataForType(type);
        if (data && !data->isEmpty()) return std::pair(item, type);
        break;
      }
  return std::nullopt;
}

}  // namespace

QByteArray signatureImageData(Pasteboard& pasteboard) {
  const auto source = signatureImageSource(pasteboard);
  // The source names only the item and type, so the bytes are asked for again here; if that gives
  // nothing, the result is empty.
  return source ? source->first.dataForType(source->second).value_or(QByteArray()) : QByteArray();
}

std::optional<QString> pasteboardContentSignature(Pasteboard& pasteboard) {
  const std::optional<QString> text = pasteboard.stringForType(PasteboardType::string);
  // Blank text does not count as content: a line break copied along with a picture is signed by
  // the picture.
  if (text && !trimWhitespaceAndNewlines(*text).isEmpty()) return textContentSignature(*text);
  // The digest of large images is made with the reading where the pasteboard reads ahead.
  if (const auto source = signatureImageSource(pasteboard))
    if (const auto digest = source->first.sha256ForType(source->second))
      return QStringLiteral("image:") + *digest;
  return std::nullopt;
}

void forEachItemSignature(const ClipboardItem& item,
                          const std::function<bool(const QString&)>& visit) {
  // The && order matters: a digest is computed only when the field is present, and a true answer
  // from visit skips the costlier candidates below.
  if (item.content() && visit(textContentSignature(*item.content()))) return;
  if (item.originalImageData()) {
    if (visit(imageContentSignature(*item.originalImageData()))) return;
  } else {
    // Only a picture already decoded is signed: this runs on the main thread for every arriving
    // copy from another instance, and an image file is not read for it (its name is signed
    // below).
    const QImage image = item._cachedImage;
    if (!image.isNull()) {
      QByteArray tiff;
      QBuffer buffer(&tiff);
      buffer.open(QIODevice::WriteOnly);
      QImageWriter writer(&buffer, "tiff");
      // The digest covers the TIFF encoding made here, so it matches only bytes identical to it.
      // If writing fails, this candidate is left out and the file URLs still get their turn.
      if (writer.write(image) && visit(imageContentSignature(tiff))) return;
    }
  }
  if (item.fileURL() && visit(textContentSignature(item.fileURL()->toString(QUrl::FullyEncoded))))
    return;
  if (item.fileURLs() && !item.fileURLs()->isEmpty()) {
    QStringList strings;
    for (const QUrl& url : *item.fileURLs()) strings.append(url.toString(QUrl::FullyEncoded));
    // Two files give one candidate, the digest of "url1|url2", so their order matters. It is the
    // last candidate, so the answer of visit is not needed.
    visit(textContentSignature(strings.join(QLatin1Char('|'))));
  }
}

bool isKnownContentSignature(const QString& signature,
                             const std::optional<QString>& lastPasteboardSignature,
                             const QList<ClipboardItemPtr>& items) {
  // Compared first because it needs no hashing, unlike the items below.
  if (lastPasteboardSignature && *lastPasteboardSignature == signature) return true;
  const qsizetype count = std::min<qsizetype>(items.size(), 50);
  for (qsizetype i = 0; i < count; ++i) {
    bool found = false;
    forEachItemSignature(*items.at(i), [&](const QString& candidate) {
      // Overwritten for each candidate; returning it ends the visit at the first match, so a later
      // candidate cannot reset it.
      found = candidate == signature;
      return found;
    });
    if (found) return true;
  }
  return false;
}

bool isRecentPasteboardSignature(const QString& signature,
                                 const std::optional<QString>& lastSignature,
                                 const std::optional<QDateTime>& lastTimestamp,
                                 const QDateTime& now, double windowSeconds) {
  if (!lastSignature || *lastSignature != signature || !lastTimestamp) return false;
  // The limit is exclusive: with a window of 10 seconds, 9999 ms still counts as recent and 10000
  // ms does not.
  return lastTimestamp->msecsTo(now) < qint64(windowSeconds * 1000.0);
}

}  // namespace ContentSignature
