// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/CopyPreview/CopyPreviewCards.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <algorithm>

#include "Base/CountText.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Items/ItemPicture.h"
#include "Items/ThumbnailCache.h"
#include "Ui/Kit/SymbolIcon.h"

namespace {
// Side used when the caller gives no stack size. A text card is then 100 wide and min(100 * 0.65,
// 80) = 65 high before its padding; an image card is 100 x 100.
constexpr double kDefaultSide = 100;
constexpr double kTextPadding = 10;
constexpr double kImagePadding = 8;
constexpr double kFilePadding = 8;
constexpr double kIconSide = 32;
constexpr double kRowSpacing = 8;

// paintEvent both measures and draws text cards with this font, so the line count and the elision
// match what is drawn.
QFont textCardFont() {
  QFont font;
  font.setPixelSize(13);
  font.setWeight(QFont::Medium);
  return font;
}
QFont captionFont() {
  QFont font;
  font.setPixelSize(10);
  return font;
}
// Shared by cardSize, which measures with it, and paintEvent, which draws with it. A different
// font in one of them would cut texts short or leave gaps.
QFont bodyFont() {
  QFont font;
  font.setPixelSize(13);
  return font;
}
}  // namespace

// Takes the colour from the application's default palette. The painter's pen and brush are
// restored afterwards, so callers set the pen for their text after this call or before it with the
// same result.
void paintCopyPreviewCardBackground(QPainter& painter, const QRectF& rect, double radius) {
  QColor background = QPalette().color(QPalette::Window);
  background.setAlphaF(0.8f);
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(background);
  painter.drawRoundedRect(rect, radius, radius);
  painter.restore();
}

QString CopyPreviewCards::fileCountText(qsizetype count) {
  return CountText::count(count, tr("file"), tr("files"));
}

// Returns at least one card: an empty list gives a single message card, and a null item becomes a
// message card of its own, so the result has one card per item up to kMaxCards. Of five items the
// first three are used. The order of the tests matters: an item with both text and pictures
// becomes a text card.
QList<CopyPreviewCards::Card> CopyPreviewCards::cards(
    const QList<ClipboardItemPtr>& items, std::optional<double> stackSize,
    bool singleLineTextMode) {
  QList<Card> result;
  if (items.isEmpty()) {
    Card empty;
    empty.text = tr("No content to display");
    result.append(empty);
    return result;
  }
  const double side = stackSize.value_or(kDefaultSide);
  for (const ClipboardItemPtr& item : items.mid(0, kMaxCards)) {
    Card card;
    if (!item) {
      card.text = tr("Unsupported content");
      result.append(card);
      continue;
    }
    if (item->content()) {
      card.kind = CardKind::text;
      card.text = item->displayContent().trimmed();
      // The height grows with the side up to 80: a side of 100 gives 65, a side of 200 would give
      // 130 and is held at 80. Single-line mode uses 22 whatever the side.
      const double height = singleLineTextMode ? 22 : std::min(side * 0.65, 80.0);
      card.size = QSizeF(side, height);
      card.maxLines = singleLineTextMode ? 1 : 8;
    } else if (item->images() && !item->images()->isEmpty()) {
      card.kind = CardKind::image;
      card.image = item->images()->first();
      card.size = QSizeF(side, side);
      // The init part only declares thumb; the condition fills it, and the cache is asked for
      // image items alone. An image item without a cached thumbnail falls through to the file
      // rules below, so nothing is decoded here.
      card.dragItem = item;
    } else if (QImage thumb;
               item->isImage() &&
               !(thumb = ThumbnailCache::shared().cachedThumbnail(item->id())).isNull()) {
      card.kind = CardKind::image;
      card.image = thumb;
      card.size = QSizeF(side, side);
      card.dragItem = item;
    } else if (!item->isFile()) {
      // A Card starts as CardKind::message, so the branches that set just a text show that text as
      // a plain message that can't be dragged.
      card.text = tr("Unsupported content");
    } else if (!item->fileURLs() || item->fileURLs()->isEmpty()) {
      if (!item->fileURL()) {
        card.text = tr("Missing file URL");
      } else {
        card.kind = CardKind::file;
        card.files = {*item->fileURL()};
        card.text = item->fileURL()->fileName();
        card.detail = item->fileURL()->toLocalFile();
        // toLocalFile() is empty for a URL that isn't a local file; the whole URL is shown as the
        // detail instead.
        if (card.detail.isEmpty()) card.detail = item->fileURL()->toString();
        card.dragItem = item;
      }
    } else {
      // Any non-empty list comes here, so a list of one file also becomes a group card, with the
      // documents symbol and a count of 1.
      card.kind = CardKind::fileGroup;
      card.files = *item->fileURLs();
      card.text = fileCountText(card.files.size());
      card.detail = card.files.first().fileName();
      // The whole group is dragged as one new item holding the files.
      card.dragItem = ClipboardItem::initWithFiles(ClipboardItem::Basics{}, card.files);
    }
    // Just the width counts for file cards: cardSize uses it as an upper limit and works out the
    // height itself, hence the 0. Without a stack size the default QSizeF stays, whose width of -1
    // means no limit.
    if ((card.kind == CardKind::file || card.kind == CardKind::fileGroup) && stackSize)
      card.size = QSizeF(*stackSize, 0);
    result.append(card);
  }
  return result;
}

CopyPreviewCards::CopyPreviewCards(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  setAccessibleName(tr("Copied content"));
  // Looks up the card under the press from freshly computed frames. cardFrames() keeps the order
  // and length of m_cards, so the same index fits both. A message card has no dragItem and yields
  // null, as does the space between cards, and no drag starts there.
  m_drag.itemAt = [this](QPoint point) -> ClipboardItemPtr {
    const QList<QRectF> frames = cardFrames();
    for (int i = 0; i < frames.size(); ++i)
      if (frames[i].contains(point)) return m_cards[i].dragItem;
    return nullptr;
  };
  // onDragSession is read when the drag runs, not here, so the owner can set it after
  // construction.
  m_drag.onDragSession = [this](bool active) {
    if (onDragSession) onDragSession(active);
  };
  // Gives the widget its "No content to display" card, and with it a size hint and an accessible
  // description, before setItems is called.
  rebuild();
}

void CopyPreviewCards::setItems(QList<ClipboardItemPtr> items) {
  m_items = std::move(items);
  rebuild();
}

void CopyPreviewCards::setStackSizeOverride(std::optional<double> size) {
  m_stackSize = size;
  rebuild();
}

// Read at each rebuild; nothing here watches the setting, so a change shows at the next rebuild.
bool CopyPreviewCards::singleLineTextMode() const {
  return Settings::copyPreviewTextSingleLine.get();
}

// Every change of items or stack size ends here. The cards come first, because the pictures, the
// accessible description and the size hint are all taken from m_cards. updateGeometry() tells the
// layout that the size hint may have changed; update() alone would repaint at the old size.
void CopyPreviewCards::rebuild() {
  m_cards = cards(m_items, m_stackSize, singleLineTextMode());
  showFilePictures();
  QStringList names;
  for (const Card& card : m_cards) names.append(card.text);
  setAccessibleDescription(names.join(QStringLiteral("; ")));
  updateGeometry();
  update();
}

// Fills in the pictures of single-file cards after each rebuild, since the new cards start without
// one. A path is either known, being read, or read now. A picture that arrives later goes into the
// cards directly, without another rebuild. Group cards are passed over and keep their symbol.
void CopyPreviewCards::showFilePictures() {
  QHash<QString, QImage> kept;
  for (Card& card : m_cards) {
    if (card.kind != CardKind::file || !card.dragItem) continue;
    const ItemPicture::Source source = ItemPicture::of(*card.dragItem);
    if (source.path.isEmpty()) continue;
    // A null picture counts as found too, so a file that turned out to be no picture isn't read
    // again while its card stays.
    if (const auto found = m_filePictures.constFind(source.path);
        found != m_filePictures.constEnd()) {
      card.image = *found;
      kept.insert(source.path, *found);
      continue;
    }
    // A rebuild during a read, or a second card with the same path, must not start another read;
    // the callback below serves every card that shows the path.
    if (m_readingPictures.contains(source.path)) continue;
    m_readingPictures.insert(source.path);
    // Asks for 64 x 64, twice the icon's side of 32, so the picture stays sharp at a device pixel
    // ratio of 2.
    ItemPicture::readLater(this, source, QSize(int(kIconSide * 2), int(kIconSide * 2)),
                           [this, path = source.path](const QImage& picture) {
                             m_readingPictures.remove(path);
                             // A null picture (no picture after all) keeps the file symbol.
                             m_filePictures.insert(path, picture);
                             // The cards may have been replaced while the file was read, so they
                             // are searched by path instead of by a remembered index or reference.
                             // If none matches, nothing is repainted and the stored picture is
                             // dropped at the next rebuild.
                             bool shown = false;
                             for (Card& card : m_cards)
                               if (card.kind == CardKind::file && !card.files.isEmpty() &&
                                   card.files.first().toLocalFile() == path) {
                                 card.image = picture;
                                 shown = true;
                               }
                             if (shown) update();
                           });
  }
  // Only the pictures of the cards shown are kept.
  m_filePictures = std::move(kept);
}

// The outer size of a card, padding included; cardFrames, sizeHint and paintEvent depend on it. An
// image card with a side of 100 is 116 x 116, and a single-line text card with that side is 120 x
// 42.
QSizeF CopyPreviewCards::cardSize(const Card& card) const {
  switch (card.kind) {
    case CardKind::text:
      return card.size + QSizeF(2 * kTextPadding, 2 * kTextPadding);
    case CardKind::image:
      return card.size + QSizeF(2 * kImagePadding, 2 * kImagePadding);
    case CardKind::file:
    case CardKind::fileGroup: {
      const double textWidth = std::max(QFontMetricsF(bodyFont()).horizontalAdvance(card.text),
                                        QFontMetricsF(captionFont()).horizontalAdvance(card.detail));
      // The fixed parts add up to 16 + 32 + 8 = 56, and paintEvent subtracts the same 56 to get
      // its text width. Rounding the text up keeps a name that just fits from being elided. With a
      // limit of 100, 44 are left for the text.
      double width = 2 * kFilePadding + kIconSide + kRowSpacing + std::ceil(textWidth);
      if (card.size.width() > 0) width = std::min(width, card.size.width());
      return QSizeF(width, 2 * kFilePadding + kIconSide);
    }
    case CardKind::message:
      // The 2 extra pixels keep the measured text from touching the frame's sides.
      return QSizeF(QFontMetricsF(bodyFont()).horizontalAdvance(card.text) + 2,
                    QFontMetricsF(bodyFont()).height());
  }
  return {};
}

// Stacks the cards downwards from kTopPadding and centres each in the widget's present width, so a
// resize needs no rebuild. Two image cards of 116 lie at y = 5 and y = 5 + 116 + 8 = 129. Painting
// and the drag hit test share these frames.
QList<QRectF> CopyPreviewCards::cardFrames() const {
  QList<QRectF> frames;
  double y = kTopPadding;
  for (const Card& card : m_cards) {
    const QSizeF size = cardSize(card);
    frames.append(QRectF(QPointF((width() - size.width()) / 2, y), size));
    y += size.height() + kSpacing;
  }
  return frames;
}

QSize CopyPreviewCards::sizeHint() const {
  double width = 0;
  double height = kTopPadding;
  for (int i = 0; i < m_cards.size(); ++i) {
    const QSizeF size = cardSize(m_cards[i]);
    width = std::max(width, size.width());
    // Spacing goes between cards, not before the first. Three image cards of 116 need 5 + 348 + 16
    // = 369.
    height += size.height() + (i ? kSpacing : 0);
  }
  // toSize() rounds to the nearest integer and may lose up to half a pixel; the extra pixel makes
  // up for it.
  return QSizeF(width, height).toSize() + QSize(1, 1);
}

void CopyPreviewCards::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QPalette palette;
  const QColor primary = palette.color(QPalette::WindowText);
  QColor secondary = primary;
  secondary.setAlphaF(0.6f);
  const QList<QRectF> frames = cardFrames();
  for (int i = 0; i < m_cards.size(); ++i) {
    const Card& card = m_cards[i];
    const QRectF frame = frames[i];
    switch (card.kind) {
      case CardKind::message:
        painter.setPen(secondary);
        painter.setFont(bodyFont());
        painter.drawText(frame, Qt::AlignCenter, card.text);
        break;
      case CardKind::text: {
        paintCopyPreviewCardBackground(painter, frame, 12);
        const QRectF inner = frame.adjusted(kTextPadding, kTextPadding, -kTextPadding, -kTextPadding);
        painter.setPen(primary);
        painter.setFont(textCardFont());
        const QFontMetricsF metrics(textCardFont());
        QString text = card.text;
        if (card.maxLines == 1) {
          // simplified() turns line breaks and runs of spaces into single spaces, so a text of
          // several lines can stand on one line before it is elided.
          text = metrics.elidedText(text.simplified(), Qt::ElideRight, inner.width());
          painter.drawText(inner, Qt::AlignCenter | Qt::TextSingleLine, text);
        } else {
          // Counts the whole lines that fit, at least one. With a height of 65 and a line spacing
          // of 16 that is 4, so the clip is 64 high and centred; without it the top of a fifth
          // line would show at the lower edge.
          const int lines = std::max(1, std::min(card.maxLines,
                                                 int(inner.height() / metrics.lineSpacing())));
          QRectF clip = inner;
          clip.setHeight(std::min(inner.height(), lines * metrics.lineSpacing()));
          clip.moveCenter(inner.center());
          // The clip has to end with this card, or the cards painted after it would be cut off.
          painter.save();
          painter.setClipRect(clip);
          painter.drawText(clip, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
          painter.restore();
        }
        break;
      }
      case CardKind::image: {
        paintCopyPreviewCardBackground(painter, frame, 12);
        const QRectF inner =
            frame.adjusted(kImagePadding, kImagePadding, -kImagePadding, -kImagePadding);
        // Fits the whole picture into the inner square, enlarging small ones as well: 200 x 100
        // becomes 100 x 50 in a square of 100, and is then centred.
        QSizeF fitted = QSizeF(card.image.size()).scaled(inner.size(), Qt::KeepAspectRatio);
        QRectF target(QPointF(), fitted);
        target.moveCenter(inner.center());
        painter.drawImage(target, card.image);
        break;
      }
      case CardKind::file:
      case CardKind::fileGroup: {
        paintCopyPreviewCardBackground(painter, frame, 8);
        const QRectF icon(frame.left() + kFilePadding, frame.top() + kFilePadding, kIconSide,
                          kIconSide);
        QPixmap pixmap;
        if (card.kind == CardKind::file && !card.image.isNull()) {
          // Scaled in device pixels: at a ratio of 2 the box is 64 x 64 for an icon 32 wide on
          // screen, which keeps it sharp.
          pixmap = QPixmap::fromImage(card.image.scaled(
              QSize(int(kIconSide), int(kIconSide)) * devicePixelRatioF(), Qt::KeepAspectRatio,
              Qt::SmoothTransformation));
          pixmap.setDevicePixelRatio(devicePixelRatioF());
        } else if (card.kind == CardKind::file) {
          // Used until the picture has been read, and for good when the file has none.
          pixmap = QFileIconProvider()
                       .icon(QFileInfo(card.files.first().toLocalFile()))
                       .pixmap(int(kIconSide), int(kIconSide));
        } else {
          pixmap = SymbolIcon::pixmap("doc.on.doc", int(kIconSide), primary, devicePixelRatioF());
        }
        painter.drawPixmap(icon.toRect(), pixmap);
        const double textLeft = icon.right() + kRowSpacing;
        const double textWidth = frame.right() - kFilePadding - textLeft;
        const QFontMetricsF body(bodyFont());
        const QFontMetricsF caption(captionFont());
        // Centres name and detail as one block: half of their joint height lies above the card's
        // middle.
        const double top = frame.center().y() - (body.height() + caption.height()) / 2;
        painter.setPen(primary);
        painter.setFont(bodyFont());
        painter.drawText(QRectF(textLeft, top, textWidth, body.height()), Qt::AlignLeft,
                         body.elidedText(card.text, Qt::ElideRight, textWidth));
        painter.setPen(secondary);
        painter.setFont(captionFont());
        painter.drawText(QRectF(textLeft, top + body.height(), textWidth, caption.height()),
                         Qt::AlignLeft, caption.elidedText(card.detail, Qt::ElideRight, textWidth));
        break;
      }
    }
  }
}

void CopyPreviewCards::mousePressEvent(QMouseEvent* event) {
  // An unused press goes to QWidget, which ignores it, so the parent widget gets it.
  if (!m_drag.press(event)) QWidget::mousePressEvent(event);
}

void CopyPreviewCards::mouseMoveEvent(QMouseEvent* event) {
  if (!m_drag.move(event)) QWidget::mouseMoveEvent(event);
}

void CopyPreviewCards::mouseReleaseEvent(QMouseEvent* event) {
  // The result isn't needed: this class sets no onClick, so a press released in place does nothing
  // here, and the release goes on to QWidget either way.
  m_drag.release(event);
  QWidget::mouseReleaseEvent(event);
}
