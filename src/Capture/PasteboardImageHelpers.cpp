// SPDX-License-Identifier: GPL-3.0-or-later
#include "Capture/PasteboardImageHelpers.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <algorithm>

#include "Base/ImageBytes.h"
#include "Diagnostics/DebugLog.h"
#include "Items/ContentSignature.h"
#include "Platform/Pasteboard.h"
#include "Platform/PasteboardType.h"

namespace PasteboardImageHelpers {

namespace {
template <class Message>
void debug(Message&& message) {
  DebugLog::debug(DebugConfig::LogType::clipboard, std::forward<Message>(message));
}
}  // namespace

std::optional<QByteArray> extractBestImageData(Pasteboard& pasteboard) {
  const QList<PasteboardItem> items = pasteboard.pasteboardItems();
  if (items.isEmpty()) {
    debug([] { return QStringLiteral("🔍 [IMAGE] ❌ The clipboard offers nothing"); });
  } else {
    debug([&] {
      return QStringLiteral("🔍 [IMAGE] The clipboard offers %1 item(s)")
          .arg(items.size());
    });
    for (qsizetype index = 0; index < items.size(); ++index) {
      const PasteboardItem& item = items.at(index);
      debug([&] {
        return QStringLiteral("🔍 [IMAGE] Item %1 types: [%2]")
            .arg(index)
            .arg(PasteboardType::logNames(item.types()));
      });
      for (const QString& type : PasteboardType::imageTypes()) {
        if (!item.hasType(type)) continue;
        debug([&] {
          return QStringLiteral("🔍 [IMAGE] Item %1 offers %2").arg(index).arg(PasteboardType::logName(type));
        });
        const std::optional<QByteArray> data = item.dataForType(type);
        if (data && !data->isEmpty()) {
          debug([&] {
            return QStringLiteral("🔍 [IMAGE FORMAT] ✅ Read %1: %2 bytes")
                .arg(PasteboardType::logName(type))
                .arg(data->size());
          });
          return data;
        }
        debug([&] {
          return QStringLiteral(
                     "🔍 [IMAGE] ❌ Nothing read for %1 (empty)")
              .arg(PasteboardType::logName(type));
        });
      }
    }
    debug([] {
      return QStringLiteral("🔍 [IMAGE] ❌ No item on the clipboard offers image data");
    });
  }
  for (const QString& type : {PasteboardType::tiff, PasteboardType::png}) {
    const std::optional<QByteArray> data = pasteboard.dataForType(type);
    if (data && !data->isEmpty()) return data;
  }
  return std::nullopt;
}

bool isDecodableImage(const QByteArray& data) {
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  ImageBytes::readAsSignatureSays(reader);
  if (!reader.canRead()) return false;
  const QSize size = reader.size();
  if (!size.isValid() || size.isEmpty()) return !reader.read().isNull();
  const QImage::Format format = reader.imageFormat();
  const int bitsPerPixel =
      format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
  const qint64 limitBytes = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
  const qint64 bytes = qint64(size.width()) * size.height() * std::max(bitsPerPixel, 8) / 8;
  return limitBytes <= 0 || bytes <= limitBytes;
}

PasteboardRepresentations capturePasteboardRepresentations(Pasteboard& pasteboard) {
  PasteboardRepresentations map;
  const QList<PasteboardItem> items = pasteboard.pasteboardItems();
  if (items.isEmpty()) return map;
  const PasteboardItem& first = items.first();
  qint64 total = 0;
  for (const QString& type : first.types()) {
    if (type == PasteboardType::zelkoraMetadata) continue;
    const std::optional<QByteArray> data = first.dataForType(type);
    if (!data) continue;
    if (total + data->size() > kRepresentationLimit) {
      debug([&] {
        return QStringLiteral(
                   "⚠️ [CLIPBOARD KINDS] Skipping %1 - would exceed the limit of the kinds kept")
            .arg(PasteboardType::logName(type));
      });
      continue;
    }
    map.insert(type, *data);
    total += data->size();
  }
  return map;
}

ClipboardItemPtr makeTextImageItem(Pasteboard& pasteboard, const QString& text,
                                   const QByteArray& imageData, const QString& imageFormat,
                                   const std::optional<QString>& sourceBundleIdentifier,
                                   bool isConcealed) {
  const QString trimmed = ContentSignature::trimWhitespaceAndNewlines(text);
  PasteboardRepresentations map = capturePasteboardRepresentations(pasteboard);
  const std::optional<QByteArray> rtfd = pasteboard.dataForType(PasteboardType::flatRTFD);
  std::optional<QByteArray> rtf;
  std::optional<PasteboardRepresentations> kept;
  if (rtfd && !rtfd->isEmpty()) {
    if (map.isEmpty()) map.insert(PasteboardType::flatRTFD, *rtfd);
    if (map.contains(PasteboardType::rtf))
      rtf = map.value(PasteboardType::rtf);
    else
      rtf = pasteboard.dataForType(PasteboardType::rtf);
    kept = map;
  } else {
    rtf = pasteboard.dataForType(PasteboardType::rtf);
  }
  ClipboardItem::Basics basics;
  basics.sourceAppBundleIdentifier = sourceBundleIdentifier;
  basics.isConcealed = isConcealed;
  return ClipboardItem::initWithRepresentations(basics, kept, trimmed, rtf, imageData, imageFormat);
}

}  // namespace PasteboardImageHelpers
