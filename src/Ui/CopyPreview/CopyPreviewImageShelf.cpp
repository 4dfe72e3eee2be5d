// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/CopyPreview/CopyPreviewImageShelf.h"

#include <QBuffer>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QThreadPool>

#include "Base/Dispatch.h"
#include "Base/TemporaryFileArea.h"
#include "Items/ClipboardItem.h"
#include "Ui/CopyPreview/CopyPreviewButtons.h"
#include "Ui/CopyPreview/CopyPreviewDrops.h"
#include "Ui/CopyPreview/CopyPreviewViewHost.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Shelves/FileShelf.h"
#include "Ui/Shelves/ShelfTemporaryFiles.h"

namespace {
// Writes the copied picture as the shelf's one "clipboard_image_" file, off the GUI thread, in the
// program's private temporary area under the item it shows, so that the item's erase (a delete,
// Clear History) takes the file with it; the file joins the shelf's files once written.
void writePictureFileInBackground(const QImage& image, const QUuid& item,
                                  QPointer<CopyPreviewViewHost> host) {
  // The lambda owns copies of its inputs. The host pointer is only carried through the worker and
  // is first read back on the main thread.
  QThreadPool::globalInstance()->start([image, item, host] {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // If encoding or writing fails, the job ends without a file. The picture itself stays among
    // the shelf's images, which were set before this job started.
    if (!image.save(&buffer, "PNG") || png.isEmpty()) return;
    QString error;
    const std::optional<QString> path = TemporaryFileArea::writeFile(
        TemporaryFileArea::Purpose::copyPreviewText,
        QLatin1String(ShelfTemporaryFiles::kClipboardImagePrefix) +
            ShelfTemporaryFiles::newUuidString() + QStringLiteral(".png"),
        png, &error, item);
    if (!path) return;
    const QUrl url = QUrl::fromLocalFile(*path);
    Dispatch::mainAsync([host, url] {
      // The preview can go away while the file is being written. No shelf would then refer to the
      // file, so it is removed here.
      if (!host || !host->shelf()) {
        TemporaryFileArea::removeFile(TemporaryFileArea::Purpose::copyPreviewText, url.fileName());
        return;
      }
      // The list is read now, not when the job started, so files added during the write are kept
      // and this one goes behind them.
      QList<QUrl> items = host->shelf()->shelfItems();
      if (items.contains(url)) return;
      items.append(url);
      host->shelf()->setShelfItems(items);
    });
  });
}
}  // namespace

// Depth counts from the top card, which lies straight and unshifted. With three cards, index 0 has
// depth 2 and tilts by 2 * kStackRotation, and index 1 has depth 1 and tilts by kStackRotation the
// other way. The shift grows by kStackOffset per level, half as much sideways.
CopyPreviewImageShelf::Placement CopyPreviewImageShelf::stackPlacement(int index, int count) {
  if (count < 2) return {};
  const int depth = count - 1 - index;
  double tilt = kStackRotation * depth;
  if (depth % 2 == 1) tilt = -tilt;
  const double dy = -(depth * kStackOffset);
  return {tilt, dy / 2, dy};
}

CopyPreviewImageShelf::CopyPreviewImageShelf(QImage image, double contentWidth, double contentHeight,
                                   CopyPreviewViewHost* host, QWidget* parent)
    : CopyPreviewShelfStackView(contentWidth, contentHeight, host, QStringLiteral("IMAGE"), parent),
      m_image(std::move(image)) {
  setAccessibleName(tr("Image shelf"));
  // The item is built when asked for, so it carries what the shelf holds at that moment: all files
  // for a stack, otherwise one picture. Null means there is nothing to take at this point.
  m_drag.itemAt = [this](QPoint point) -> ClipboardItemPtr {
    if (!contentRect().contains(point)) return nullptr;
    switch (content()) {
      case Content::stack:
        // m_host and its shelf need no check here, because content() returns stack only when both
        // exist.
        return ClipboardItem::initWithFiles(ClipboardItem::Basics{}, m_host->shelf()->shelfItems());
      case Content::singleImage: {
        FileShelf* shelf = m_host ? m_host->shelf() : nullptr;
        // Prefers the shelf's first picture, as displayedImage() does, but falls back to
        // fullImage() rather than to the picture held for drawing.
        const QImage image = shelf && !shelf->shelfImages().isEmpty()
                                 ? shelf->shelfImages().first()
                                 : fullImage();
        if (image.isNull()) return nullptr;
        return ClipboardItem::initWithImages(ClipboardItem::Basics{}, {image});
      }
      case Content::placeholder:
        return nullptr;
    }
    return nullptr;
  };
  m_drag.onClick = [this](QPoint point) {
    if (content() == Content::placeholder || !contentRect().contains(point)) return;
    say(content() == Content::stack ? QStringLiteral("🧪 [SHELF IMAGE] Stack clicked")
                                    : QStringLiteral("🧪 [SHELF IMAGE] Single image clicked"));
    handleShelfTap();
  };
  connectHost();
  refreshOverlays();
}

// The order of the tests matters. Two or more files make a stack whatever the images are. One file
// does not, since seeding leaves one picture and its own file on the shelf, and that must still
// show as a single picture. The placeholder appears only while pinned; an unpinned preview shows
// its own picture.
CopyPreviewImageShelf::Content CopyPreviewImageShelf::content() const {
  FileShelf* shelf = m_host ? m_host->shelf() : nullptr;
  if (shelf && shelf->shelfItems().size() >= 2) return Content::stack;
  if (m_host && m_host->pinned() && shelf && shelf->shelfImages().isEmpty())
    return Content::placeholder;
  return Content::singleImage;
}

// May be null when neither the shelf nor this view has a picture yet; painting then skips the
// card.
QImage CopyPreviewImageShelf::displayedImage() const {
  FileShelf* shelf = m_host ? m_host->shelf() : nullptr;
  if (shelf && !shelf->shelfImages().isEmpty()) return shelf->shelfImages().first();
  return m_image;
}

// Changes only this view's own picture. Once the shelf holds images, its first one is still the
// one drawn.
void CopyPreviewImageShelf::setPicture(QImage picture) {
  m_image = std::move(picture);
  update();
}

// Uses the m_fullImage callback when one is set, else the picture held here. The result can be
// null, so callers check it before use.
QImage CopyPreviewImageShelf::fullImage() const {
  if (m_fullImage) return m_fullImage();
  return m_image;
}

bool CopyPreviewImageShelf::showsXButton() const {
  FileShelf* shelf = m_host ? m_host->shelf() : nullptr;
  return m_host && m_host->pinned() && shelf &&
         (!shelf->shelfItems().isEmpty() || !shelf->shelfImages().isEmpty());
}

// Centred in the widget. Painting, clicks and drags all use this rectangle, so the area that
// reacts is the area that is drawn.
QRectF CopyPreviewImageShelf::contentRect() const {
  QRectF rect(0, 0, m_contentWidth, m_contentHeight);
  rect.moveCenter(QRectF(this->rect()).center());
  return rect;
}

void CopyPreviewImageShelf::refreshOverlays() {
  // The button's place depends on the widget's width, so this has to run again after each resize
  // as well as when the pinned state changes.
  const bool show = showsXButton();
  if (show) {
    m_xButton->move(width() - 16 - m_xButton->width(), 8);
    m_xButton->raise();
  }
  m_xButton->setVisible(show);
  update();
}

void CopyPreviewImageShelf::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  refreshOverlays();
}

void CopyPreviewImageShelf::seedWithImage(const QString& tag) {
  FileShelf* shelf = this->shelf();
  if (!shelf) return;
  // The picture goes on the shelf once, with one file: whoever put it among the shelf's images
  // (this view, or the one that took its place when the copy preview pinned) writes that file.
  if (!shelf->shelfImages().isEmpty()) return;
  const QImage image = fullImage();
  // Without a picture the shelf stays untouched, so a later call can still seed it.
  if (image.isNull()) return;
  // Set before the file job starts: a second call then stops at the check above, even while the
  // file is still being written.
  shelf->setShelfImages({image});
  say(tag + QStringLiteral("Writing the image to a temporary file for shelfItems"));
  writePictureFileInBackground(image, m_pictureItem, m_host);
}

void CopyPreviewImageShelf::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!noteFirstShow()) return;
  FileShelf* shelf = this->shelf();
  // Covers a view that is first shown when the preview is already pinned and that may therefore
  // see no state change to seed it.
  if (m_host->pinned() && shelf->shelfImages().isEmpty()) {
    say(QStringLiteral("📌 [ONAPPEAR-IMAGE] Pinned with empty shelfImages, adding initial image"));
    seedWithImage(QStringLiteral("📌 [ONAPPEAR-IMAGE] "));
  }
}

void CopyPreviewImageShelf::handlePreviewStateChanged() {
  FileShelf* shelf = m_host ? m_host->shelf() : nullptr;
  if (!shelf) return;
  say(QStringLiteral("📌 [ONCHANGE-IMAGE] previewState changed to %1, shelfImages=%2")
          .arg(m_host->pinned() ? "pinned" : "peek")
          .arg(shelf->shelfImages().size()));
  // Looks only at the images, so a shelf that has files but no picture is seeded too.
  // activateShelfMode() instead leaves a shelf with files as it is.
  if (m_host->pinned() && shelf->shelfImages().isEmpty() && !m_activating) {
    say(QStringLiteral("📌 [ONCHANGE-IMAGE] Adding initial image to shelfImages"));
    seedWithImage(QStringLiteral("📌 [ONCHANGE-IMAGE] "));
  }
  // Also needed when the preview leaves the pinned state, since the X button must then be hidden.
  refreshOverlays();
}

void CopyPreviewImageShelf::handleShelfTap() {
  FileShelf* shelf = m_host ? m_host->shelf() : nullptr;
  say(QStringLiteral("🧪 [SHELF IMAGE] handleShelfTap() - isInShelfMode=%1, shelfItems=%2, "
                     "shelfImages=%3")
          .arg(m_host && m_host->pinned() ? "true" : "false")
          .arg(shelf ? shelf->shelfItems().size() : 0)
          .arg(shelf ? shelf->shelfImages().size() : 0));
  // The first tap pins the preview and later ones, while it stays pinned, copy the shelf to the
  // clipboard.
  if (m_host && m_host->pinned()) copyShelfItemsToClipboard();
  else activateShelfMode();
}

void CopyPreviewImageShelf::activateShelfMode() {
  FileShelf* shelf = m_host ? m_host->shelf() : nullptr;
  if (!shelf) return;
  say(QStringLiteral("🔍 [ACTIVATE DEBUG] activateShelfMode called"));
  // The state change reaches handlePreviewStateChanged at once; this call seeds the shelf itself.
  m_activating = true;
  // The flag must enclose exactly this call, so that state changes at other times still seed the
  // shelf.
  if (m_host->pin) m_host->pin();
  m_activating = false;
  if (!shelf->shelfItems().isEmpty()) {
    say(QStringLiteral("🔍 [ACTIVATE DEBUG] shelfItems already has %1 items, not adding initial "
                       "image")
            .arg(shelf->shelfItems().size()));
  } else {
    say(QStringLiteral("🔍 [ACTIVATE DEBUG] shelfItems is empty, will add initial image"));
    seedWithImage(QStringLiteral("🔍 [ACTIVATE DEBUG] "));
  }
  // The picture is the clipboard's already, as its program copied it: writing it again would take
  // the clipboard from that program and make a second, re-encoded item of it.
  say(QStringLiteral("📌 [PIN] Pinned window"));
  refreshOverlays();
}

void CopyPreviewImageShelf::copyShelfItemsToClipboard() {
  FileShelf* shelf = m_host ? m_host->shelf() : nullptr;
  if (!shelf) return;
  say(QStringLiteral("🧪 [SHELF IMAGE] copyShelfItemsToClipboard() invoked - shelfItems=%1, "
                     "shelfImages=%2")
          .arg(shelf->shelfItems().size())
          .arg(shelf->shelfImages().size()));
  // Files win over images. Until the background job has added the picture's file, a shelf with
  // just that picture is copied as an image.
  if (!shelf->shelfItems().isEmpty()) {
    CopyPreviewPasteboard::writeFileURLs(shelf->shelfItems(), shelf);
    say(QStringLiteral("🗂️ [SHELF] Copied %1 file(s) to clipboard").arg(shelf->shelfItems().size()));
  } else {
    CopyPreviewPasteboard::writeImages(shelf->shelfImages());
    say(QStringLiteral("🗂️ [SHELF] Copied %1 image(s) to clipboard")
            .arg(shelf->shelfImages().size()));
  }
}

void CopyPreviewImageShelf::handleDrop(const QMimeData* mime) {
  if (!m_host) return;
  // Pinning comes first so that the copied picture is put on the shelf before the dropped content.
  // Its file is written in the background, however, and can join the list after the dropped files.
  if (!m_host->pinned()) {
    say(QStringLiteral("🔍 [DROP DEBUG] Not in shelf mode, calling activateShelfMode()"));
    activateShelfMode();
  }
  QPointer<CopyPreviewViewHost> host = m_host;
  QList<QUrl> files;
  if (mime && mime->hasUrls())
    for (const QUrl& url : mime->urls())
      if (url.isLocalFile()) files.append(url);
  for (const QUrl& url : files) CopyPreviewDrops::appendDroppedFileToShelf(host, url);
  // Picture data counts only when the drop has no local file, so a source that offers both adds
  // just the file. A web address with picture data adds the picture.
  if (files.isEmpty() && mime && mime->hasImage()) {
    const QImage image = qvariant_cast<QImage>(mime->imageData());
    if (!image.isNull()) {
      // Runs later on the main thread, hence the guarded host pointer and the fresh read of the
      // list. The picture goes to the end, so a single card goes on showing the first one.
      Dispatch::mainAsync([host, image] {
        if (!host || !host->shelf()) return;
        QList<QImage> images = host->shelf()->shelfImages();
        images.append(image);
        host->shelf()->setShelfImages(images);
      });
    }
  }
}

void CopyPreviewImageShelf::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF area = contentRect();
  switch (content()) {
    case Content::stack: {
      const QList<QUrl> files = m_host->shelf()->shelfItems();
      const qsizetype n = std::min<qsizetype>(kMaxVisibleInStack, files.size());
      // Takes the newest files, which are at the end of the list. The loop draws them in order, so
      // the last one ends up on top.
      const QList<QUrl> visible = files.mid(files.size() - n);
      const double side = std::min(m_contentWidth, m_contentHeight) * 0.85;
      painter.translate(area.center());
      painter.scale(stackScale(), stackScale());
      for (int i = 0; i < visible.size(); ++i) {
        const Placement placement = stackPlacement(i, int(visible.size()));
        const QImage face = CopyPreviewDrops::shelfThumbnail(visible[i]);
        painter.save();
        // Shifting before rotating keeps the shift along the widget's axes and turns each card
        // about its own centre.
        painter.translate(placement.dx, placement.dy);
        painter.rotate(placement.tiltDegrees);
        const QRectF card(-side / 2, -side / 2, side, side);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgbF(0, 0, 0, 0.3f));
        painter.drawRoundedRect(card.translated(1, 2), 10, 10);
        QPainterPath clip;
        clip.addRoundedRect(card, 10, 10);
        painter.save();
        painter.setClipPath(clip);
        // A picture fills the card and the clip cuts off the excess: 200 x 100 on a card of side
        // 85 becomes 170 x 85. Other files' icons are fitted whole, without cropping.
        QSizeF fitted = QSizeF(face.size()).scaled(
            card.size(), hasImageExtension(visible[i]) ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
        QRectF target(QPointF(), fitted);
        target.moveCenter(card.center());
        painter.drawImage(target, face);
        // Drops the clip but keeps the card's position and tilt for the border. The half-pixel
        // inset below keeps the 1 wide line inside the card.
        painter.restore();
        painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.3f), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        painter.restore();
      }
      // The drop frame at the end is drawn in widget coordinates, so the stack's shift and scale
      // must be gone by then.
      painter.resetTransform();
      break;
    }
    case Content::placeholder: {
      const QPixmap plus = SymbolIcon::pixmap("plus.circle.dashed", 40,
                                              QColor::fromRgbF(1, 1, 1, 0.5f), devicePixelRatioF());
      QFont font;
      font.setPixelSize(12);
      font.setWeight(QFont::Medium);
      const double textHeight = QFontMetricsF(font).height();
      // Centres the icon, a gap of 8 and the text as one column. With a text height of 16 the
      // column is 64 high and starts 32 above the centre.
      const double top = area.center().y() - (40 + 8 + textHeight) / 2;
      painter.drawPixmap(QRectF(area.center().x() - 20, top, 40, 40), plus, QRectF(plus.rect()));
      painter.setFont(font);
      painter.setPen(QColor::fromRgbF(1, 1, 1, 0.6f));
      painter.drawText(QRectF(area.left(), top + 48, area.width(), textHeight), Qt::AlignCenter,
                       tr("Drop here"));
      break;
    }
    case Content::singleImage: {
      const QImage image = displayedImage();
      if (image.isNull()) break;  // the picture is on its way
      QPainterPath clip;
      clip.addRoundedRect(area, 12, 12);
      painter.save();
      painter.setClipPath(clip);
      QSizeF filled = QSizeF(image.size()).scaled(area.size(), Qt::KeepAspectRatioByExpanding);
      QRectF target(QPointF(), filled);
      target.moveCenter(area.center());
      // The size in device pixels: a 3000 x 2000 picture on a 100 x 100 card fills 150 x 100,
      // which is 300 x 200 pixels at a ratio of 2. As 3000 exceeds 2 * 300, the scaled copy is
      // used.
      const QSize pixels = (filled * devicePixelRatioF()).toSize();
      if (image.width() > pixels.width() * 2 || image.height() > pixels.height() * 2) {
        // A picture much larger than the card is scaled once, not at every paint.
        if (m_scaledKey != image.cacheKey() || m_scaledSize != pixels) {
          // The target size already has the picture's proportions, so ignoring the aspect ratio
          // only avoids a second rounding.
          m_scaled = image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
          m_scaled.setDevicePixelRatio(devicePixelRatioF());
          m_scaledKey = image.cacheKey();
          m_scaledSize = pixels;
        }
        painter.drawImage(target, m_scaled);
      } else {
        painter.drawImage(target, image);
      }
      painter.restore();
      break;
    }
  }
  // Checked after every kind of content, so the frame also shows over the placeholder or while no
  // picture has arrived.
  const bool highlighted = m_dropTargeted || (m_host && m_host->globalDropTargeted());
  if (highlighted) {
    QPen pen(QColor::fromRgbF(1, 1, 1, 0.9f), 2.5, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    // Dash lengths are counted in pen widths; dividing by 2.5 gives dashes of 6 and gaps of 4.
    pen.setDashPattern({6 / 2.5, 4 / 2.5});
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(17, 17, -17, -17), 16, 16);
  }
}
