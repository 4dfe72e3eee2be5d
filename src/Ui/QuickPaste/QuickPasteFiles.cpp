#include "Ui/QuickPaste/QuickPasteFiles.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>

#include "Base/TemporaryFileArea.h"
#include "Items/ClipboardItem.h"
#include "Platform/Pasteboard.h"
#include "Platform/PasteboardItem.h"
#include "Platform/PasteboardType.h"

namespace QuickPasteFiles {

namespace {

using Purpose = TemporaryFileArea::Purpose;

std::optional<QUrl> writeImage(const QImage& image) {
  if (image.isNull()) return std::nullopt;
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return std::nullopt;
  const std::optional<QString> path =
      TemporaryFileArea::writeNewFile(Purpose::popupPaste, QStringLiteral("png"), png);
  return path ? std::optional<QUrl>(QUrl::fromLocalFile(*path)) : std::nullopt;
}

std::optional<QUrl> writeText(const QString& text) {
  const std::optional<QString> path =
      TemporaryFileArea::writeNewFile(Purpose::popupPaste, QStringLiteral("txt"), text.toUtf8());
  return path ? std::optional<QUrl>(QUrl::fromLocalFile(*path)) : std::nullopt;
}

QList<QUrl> writeImages(const QList<QImage>& images) {
  QList<QUrl> urls;
  for (const QImage& image : images)
    if (const std::optional<QUrl> url = writeImage(image)) urls.append(*url);
  return urls;
}

bool hasText(const ClipboardItem& item) {
  if (!item.hasText()) return false;
  const std::optional<QString>& content = item.content();
  return content && !content->isEmpty();
}

// Stands in for a stored file that is gone.
std::optional<QUrl> fallbackFile(const ClipboardItem& item, qsizetype index, bool anyImage,
                                 bool targetIsFileManager) {
  if (item.images() && !item.images()->isEmpty()) {
    const QList<QImage>& images = *item.images();
    if (anyImage || index >= images.size()) {
      for (const QImage& image : images)
        if (const std::optional<QUrl> url = writeImage(image)) return url;
    } else if (const std::optional<QUrl> url = writeImage(images[index])) {
      return url;
    }
  }
  if (const std::optional<QUrl> url = writeImage(item.image())) return url;
  if (targetIsFileManager && hasText(item)) return writeText(*item.content());
  return std::nullopt;
}

}  // namespace

bool isImageOrFileItem(const ClipboardItem& item) {
  return item.isImage() || (item.images() && !item.images()->isEmpty()) || item.fileURL() ||
         (item.fileURLs() && !item.fileURLs()->isEmpty());
}

bool isFileReachable(const QUrl& url) {
  return url.isLocalFile() && QFileInfo::exists(url.toLocalFile());
}

QList<QUrl> resolveFileURLs(const ClipboardItem& item, bool targetIsFileManager) {
  if (item.fileURL()) {
    if (isFileReachable(*item.fileURL())) return {*item.fileURL()};
    if (const std::optional<QUrl> url = fallbackFile(item, 0, true, targetIsFileManager))
      return {*url};
    return {};
  }
  if (item.fileURLs() && !item.fileURLs()->isEmpty()) {
    QList<QUrl> urls;
    const QList<QUrl>& files = *item.fileURLs();
    for (qsizetype i = 0; i < files.size(); ++i) {
      if (isFileReachable(files[i]))
        urls.append(files[i]);
      else if (const std::optional<QUrl> url = fallbackFile(item, i, false, targetIsFileManager))
        urls.append(*url);
    }
    if (!urls.isEmpty()) return urls;
    if (item.images() && !item.images()->isEmpty()) return writeImages(*item.images());
    if (const std::optional<QUrl> url = fallbackFile(item, 0, true, targetIsFileManager))
      return {*url};
    return {};
  }
  if (item.images() && !item.images()->isEmpty()) return writeImages(*item.images());
  const QImage image = item.image();
  if (!image.isNull()) {
    if (const std::optional<QUrl> url = writeImage(image)) return {*url};
    return {};
  }
  if (targetIsFileManager && hasText(item))
    if (const std::optional<QUrl> url = writeText(*item.content())) return {*url};
  return {};
}

bool writeFileURLs(Pasteboard& pasteboard, const QList<QUrl>& urls, const QString& text) {
  QList<PasteboardItem> items;
  for (const QUrl& url : urls) {
    PasteboardItem item;
    item.setData(PasteboardType::fileURL, url.toEncoded());
    items.append(item);
  }
  if (!text.isEmpty() && !items.isEmpty()) items.first().setData(PasteboardType::string, text.toUtf8());
  return pasteboard.writeItems(items);
}

bool isFileManager(const QString& applicationIdentifier) {
  static const QStringList names = {
      QStringLiteral("nautilus"), QStringLiteral("dolphin"),  QStringLiteral("thunar"),
      QStringLiteral("nemo"),     QStringLiteral("caja"),     QStringLiteral("pcmanfm"),
      QStringLiteral("pcmanfm-qt"), QStringLiteral("spacefm"), QStringLiteral("krusader"),
      QStringLiteral("doublecmd"), QStringLiteral("io.elementary.files")};
  QString id = applicationIdentifier.toLower();
  if (id.endsWith(QLatin1String(".desktop"))) id.chop(8);
  // "org.gnome.Nautilus", "org.kde.dolphin": the last part names the program.
  const QString last = id.section(QLatin1Char('.'), -1);
  return names.contains(id) || names.contains(last);
}

}  // namespace QuickPasteFiles
