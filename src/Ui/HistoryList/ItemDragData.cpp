#include "Ui/HistoryList/ItemDragData.h"

#include <QMimeData>

#include "Ui/Kit/BoardDropTarget.h"

namespace ItemDragData {

const QString& itemIdType() { return BoardDropTarget::itemIdMimeType(); }

QString idText(const QUuid& id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

bool carriesRepresentations(const ClipboardItem& item) {
  const bool fileOrImage = item.isImage() || (item.images() && !item.images()->isEmpty()) ||
                           item.fileURL() || (item.fileURLs() && !item.fileURLs()->isEmpty());
  return fileOrImage || (item.content() && !item.content()->isEmpty());
}

std::unique_ptr<QMimeData> mimeData(const ClipboardItem& item) {
  auto data = std::make_unique<QMimeData>();
  const QString id = idText(item.id());
  data->setData(itemIdType(), id.toUtf8());
  if (!carriesRepresentations(item)) {
    data->setText(id);
    return data;
  }
  QList<QUrl> urls;
  if (item.fileURLs() && !item.fileURLs()->isEmpty()) urls = *item.fileURLs();
  else if (item.fileURL()) urls = {*item.fileURL()};
  if (!urls.isEmpty()) data->setUrls(urls);
  if (item.content() && !item.content()->isEmpty()) {
    data->setText(*item.content());
    if (item.rtfData() && !item.isConcealed()) data->setData(QStringLiteral("text/rtf"), *item.rtfData());
  }
  if (urls.isEmpty()) {
    if (item.originalImageData() && !item.originalImageData()->isEmpty()) {
      const QString format = item.originalImageFormat().value_or(QStringLiteral("png")).toLower();
      data->setData(QStringLiteral("image/") + format, *item.originalImageData());
    } else if (!item._cachedImage.isNull()) {
      data->setImageData(item._cachedImage);
    } else if (item.images() && !item.images()->isEmpty()) {
      data->setImageData(item.images()->first());
    }
  }
  return data;
}

}  // namespace ItemDragData
