// SPDX-License-Identifier: GPL-3.0-or-later
#include "Items/ItemPicture.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPointer>

#include "Base/CopiedFile.h"
#include "Base/Dispatch.h"
#include "Base/ImageBytes.h"

namespace ItemPicture {

namespace {

// Fetches an item's picture in two steps: of() notes where it lies without reading it, and read()
// or readBytes() later follow that note. readLater and encodeLater run read() on one shared queue
// and post the result to the main thread, where it is dropped if the context object is gone. Size
// bounds are applied while decoding where possible, and afterwards otherwise.
bool fits(QSize size, QSize bound) {
  return size.width() <= bound.width() && size.height() <= bound.height();
}

QImage fitted(QImage image, QSize bound) {
  // An invalid bound means no limit, and a picture that already fits is never enlarged.
  if (image.isNull() || !bound.isValid() || fits(image.size(), bound)) return image;
  return image.scaled(bound, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// Reads what `reader` holds at no more than `bound` (none: whole), as it will show once turned.
QImage readScaled(QImageReader& reader, QSize bound) {
  reader.setAutoTransform(true);
  const QSize stored = reader.size();
  if (stored.isValid() && bound.isValid()) {
    // The size is the stored one; a picture turned a quarter shows it the other way round.
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize shown = turned ? stored.transposed() : stored;
    if (!fits(shown, bound)) {
      // A picture stored as 4000x3000 and turned shows as 3000x4000; a bound of 300x300 makes that
      // 225x300. The minimum of 1 keeps very thin pictures alive: 10000x10 within 100x100 would
      // otherwise get height 0.
      const QSize wanted = shown.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
      // The reader scales before it turns the picture, so the size goes back to the stored
      // orientation: 225x300 is passed as 300x225.
      reader.setScaledSize(turned ? wanted.transposed() : wanted);
    }
  }
  // Formats that cannot read at a smaller size give the whole picture: scaled here.
  return fitted(reader.read(), bound);
}

QString extensionOf(const QString& format) {
  QString extension = format.trimmed().toLower();
  if (extension == QLatin1String("jpeg")) return QStringLiteral("jpg");
  if (extension == QLatin1String("tif")) return QStringLiteral("tiff");
  return extension;
}

}  // namespace

Source of(const ClipboardItem& item) {
  Source source;
  // Set in addition to one of the sources below, because readBytes needs the encoded bytes even
  // when a decoded picture exists.
  source.decoded = item._cachedImage;
  const auto& record = item.fields();
  source.format = record.originalImageFormat().value_or(QString());
  // Bytes in memory come before the store, and the store before the file; at most one of the three
  // is set.
  if (record.originalImageData()) {
    source.bytes = record.originalImageData();
  } else if (record.imageInStore) {
    source.storedItem = item.id();
  } else if (const std::optional<QUrl>& url = item.fileURL();
             url && url->isLocalFile() && item.isImage() &&
             QFileInfo(url->path()).suffix().toLower() != QLatin1String("pdf")) {
    source.path = url->toLocalFile();
    // The format describes the item's own bytes; for a file, readBytes takes the extension from
    // the path instead.
    source.format.clear();
  }
  return source;
}

QImage read(const Source& source, QSize bound) {
  if (!source.decoded.isNull()) return fitted(source.decoded, bound);
  if (!source.path.isEmpty()) {
    // Declared before the reader, which keeps only a pointer to it, so the file outlives the
    // reader.
    const std::unique_ptr<QFile> file =
        CopiedFile::open(source.path, CopiedFile::imageLimitBytes());
    if (!file) return QImage();
    // The extension is a hint (some formats are known by it alone); the contents decide.
    QImageReader reader(file.get(), QFileInfo(source.path).suffix().toLower().toLatin1());
    ImageBytes::readAsSignatureSays(reader);
    return readScaled(reader, bound);
  }
  std::optional<QByteArray> bytes = source.bytes;
  // The store is read only when no bytes are in memory; if it has none either, the result is a
  // null image.
  if (!bytes && source.storedItem)
    if (const auto stored = ClipboardItem::readStoredBytes(*source.storedItem)) bytes = stored->imageData;
  if (!bytes || bytes->isEmpty()) return QImage();
  QBuffer buffer;
  buffer.setData(*bytes);
  if (!buffer.open(QIODevice::ReadOnly)) return QImage();
  QImageReader reader(&buffer);
  ImageBytes::readAsSignatureSays(reader);
  return readScaled(reader, bound);
}

std::optional<std::pair<QByteArray, QString>> readBytes(const Source& source, qint64 maxBytes) {
  if (!source.path.isEmpty()) {
    // For a file the limit goes to the reading itself; bytes from memory or the store are measured
    // below once they are at hand.
    std::optional<QByteArray> bytes = CopiedFile::read(source.path, maxBytes);
    if (!bytes || bytes->isEmpty()) return std::nullopt;
    return std::make_pair(std::move(*bytes), extensionOf(QFileInfo(source.path).suffix()));
  }
  std::optional<QByteArray> bytes = source.bytes;
  if (!bytes && source.storedItem)
    if (const auto stored = ClipboardItem::readStoredBytes(*source.storedItem)) bytes = stored->imageData;
  // Exactly maxBytes still passes. A source holding only a decoded picture ends here with nothing.
  if (!bytes || bytes->isEmpty() || bytes->size() > maxBytes) return std::nullopt;
  return std::make_pair(std::move(*bytes), extensionOf(source.format));
}

DispatchQueue& queue() {
  static DispatchQueue reads(QStringLiteral("Picture reads"));
  return reads;
}

void readLater(QObject* context, Source source, QSize bound, std::function<void(QImage)> done) {
  // Taken here, on the caller's thread; only looked at again on the main thread.
  QPointer<QObject> guard(context);
  // The lambda is mutable so that done can be moved on into the second one instead of being
  // copied.
  queue().async([guard, source = std::move(source), bound, done = std::move(done)]() mutable {
    QImage picture = read(source, bound);
    Dispatch::mainAsync([guard, picture = std::move(picture), done = std::move(done)] {
      // Checked on the main thread just before the call, as the context may have been destroyed
      // during the read. A null context means done is never called.
      if (guard) done(picture);
    });
  });
}

void encodeLater(QObject* context, Source source, Encoder encode,
                 std::function<void(std::optional<QByteArray>)> done) {
  QPointer<QObject> guard(context);
  queue().async([guard, source = std::move(source), encode = std::move(encode),
                 done = std::move(done)]() mutable {
    // encode runs on the worker, so it must not touch widgets, and it must cope with a null image,
    // which it gets when the read fails.
    std::optional<QByteArray> made = encode(read(source));
    Dispatch::mainAsync([guard, made = std::move(made), done = std::move(done)] {
      if (guard) done(made);
    });
  });
}

}  // namespace ItemPicture
