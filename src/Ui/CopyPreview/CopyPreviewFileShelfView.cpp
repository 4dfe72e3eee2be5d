// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/CopyPreview/CopyPreviewFileShelfView.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QThreadPool>

#include "Base/CopiedFile.h"
#include "Items/ClipboardItem.h"
#include "Ui/CopyPreview/CopyPreviewButtons.h"
#include "Ui/CopyPreview/CopyPreviewDrops.h"
#include "Ui/CopyPreview/CopyPreviewViewHost.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Shelves/FileShelf.h"

namespace {

QImage iconFace(const QUrl& url, int side) {
  return QFileIconProvider().icon(QFileInfo(url.toLocalFile())).pixmap(side, side).toImage();
}

// One decode at a time, off the GUI thread.
QThreadPool& facePool() {
  // Created at first use and not deleted, so no pool destructor waits for a running decode when
  // the program ends.
  static QThreadPool* pool = [] {
    auto* p = new QThreadPool;
    p->setMaxThreadCount(1);
    return p;
  }();
  return *pool;
}
}  // namespace

// Places card `index` of `count`, where the last is the top one. With three cards, index 2 has
// depth 0: no tilt, dx = 0.3 * kStackOffset, dy = 0. Index 0 has depth 2: the full kStackRotation,
// negated because the index is even, dx = -0.3 * kStackOffset, dy = -2 * kStackOffset. Index 1
// leans the other way with dx = 0.
CopyPreviewFileShelfView::Placement CopyPreviewFileShelfView::stackPlacement(int index, int count) {
  // A lone card lies straight and centred; this also keeps count - 1 below from being zero.
  if (count < 2) return {};
  const int depth = count - 1 - index;
  double tilt = kStackRotation * depth / (count - 1);
  if (index % 2 == 0) tilt = -tilt;
  return {tilt, kStackOffset * (index - count / 2) * 0.3, -(depth * kStackOffset)};
}

// Takes the end of the list in its order. New files are appended to the shelf, so the latest one
// is painted last, on top. A list shorter than the limit is returned whole.
QList<QUrl> CopyPreviewFileShelfView::visibleFiles(const QList<QUrl>& displayed) {
  const qsizetype n = std::min<qsizetype>(kMaxVisibleInStack, displayed.size());
  return displayed.mid(displayed.size() - n);
}

CopyPreviewFileShelfView::CopyPreviewFileShelfView(QList<QUrl> fileURLs, double contentWidth,
                                         double contentHeight, CopyPreviewViewHost* host,
                                         QWidget* parent)
    : CopyPreviewShelfStackView(contentWidth, contentHeight, host, QStringLiteral("FILE"), parent),
      m_fileURLs(std::move(fileURLs)) {
  setAccessibleName(tr("File shelf"));
  // A drag carries every displayed file as one new item, including those that visibleFiles leaves
  // out of the drawn stack. Outside the stack's square there is nothing to drag.
  m_drag.itemAt = [this](QPoint point) -> ClipboardItemPtr {
    const QList<QUrl> files = displayedFiles();
    if (files.isEmpty() || !stackRect().contains(point)) return nullptr;
    return ClipboardItem::initWithFiles(ClipboardItem::Basics{}, files);
  };
  m_drag.onClick = [this](QPoint point) {
    if (displayedFiles().isEmpty() || !stackRect().contains(point)) return;
    say(QStringLiteral("🧪 [SHELF FILE] DragSourceView onClick fired"));
    handleShelfTap();
  };
  connectHost();
  refreshOverlays();
}

// The shelf wins as soon as it holds a file; until then, or without a host, the files the view was
// built with are shown. Painting, dragging and clicking go through here, so they agree on the
// files.
QList<QUrl> CopyPreviewFileShelfView::displayedFiles() const {
  if (m_host && m_host->shelf() && !m_host->shelf()->shelfItems().isEmpty())
    return m_host->shelf()->shelfItems();
  return m_fileURLs;
}

bool CopyPreviewFileShelfView::isHighlighted() const {
  return m_dropTargeted || (m_host && m_host->globalDropTargeted());
}

bool CopyPreviewFileShelfView::showsDropFrame() const {
  return isHighlighted() || (m_host && m_host->pinned());
}

// Pictures count as well as files, so the button can show while shelfItems is still empty, as when
// a dropped picture's file hasn't been written yet.
bool CopyPreviewFileShelfView::showsXButton() const {
  if (!m_host || !m_host->pinned() || !m_host->shelf()) return false;
  return !m_host->shelf()->shelfItems().isEmpty() || !m_host->shelf()->shelfImages().isEmpty();
}

// A square with the shorter content side, centred in the widget: content of 200 x 150 gives a side
// of 150. It bounds the painted stack and is also the area that takes clicks and drags.
QRectF CopyPreviewFileShelfView::stackRect() const {
  const double side = std::min(m_contentWidth, m_contentHeight);
  QRectF rect(0, 0, side, side);
  rect.moveCenter(QRectF(this->rect()).center());
  return rect;
}

// Brings the X button, the accessible file count and the painting in line with the present state;
// call it after a change of pin, shelf or size.
void CopyPreviewFileShelfView::refreshOverlays() {
  const bool show = showsXButton();
  if (show) {
    const QRectF area = QRectF(rect()).adjusted(16, 16, -16, -16);
    // The right edge meets that of the inset area, and the top is 16 - 8 = 8 below the view's. It
    // is moved before it is shown, so it doesn't appear at its old place first.
    m_xButton->move(int(area.right() - m_xButton->width() - 8 + 8),
                    int(area.top() - 8));
    m_xButton->raise();
  }
  m_xButton->setVisible(show);
  setAccessibleDescription(tr("%n file(s)", nullptr, int(displayedFiles().size())));
  update();
}

void CopyPreviewFileShelfView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  refreshOverlays();
}

void CopyPreviewFileShelfView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Seeding belongs to the first show, for a copy preview that is pinned already by then; a later
  // pin is handled by handlePreviewStateChanged.
  if (!noteFirstShow()) return;
  FileShelf* shelf = this->shelf();
  if (m_host->pinned() && shelf->shelfItems().isEmpty() && !m_fileURLs.isEmpty()) {
    say(QStringLiteral("📌 [ONAPPEAR-FILE] Pinned with empty shelfItems, adding fileURLs=%1")
            .arg(m_fileURLs.size()));
    seedShelfWithPreviewFiles();
  }
}

// Appends the view's own files to the shelf and skips those already there, so calling it again
// adds nothing. The list is set once, after the loop. It adds no pictures to shelfImages.
void CopyPreviewFileShelfView::seedShelfWithPreviewFiles() {
  FileShelf* shelf = m_host ? m_host->shelf() : nullptr;
  if (!shelf) return;
  QList<QUrl> items = shelf->shelfItems();
  for (const QUrl& url : m_fileURLs)
    if (!items.contains(url)) items.append(url);
  shelf->setShelfItems(items);
}

void CopyPreviewFileShelfView::handlePreviewStateChanged() {
  FileShelf* shelf = m_host ? m_host->shelf() : nullptr;
  if (!shelf) return;
  say(QStringLiteral("📌 [ONCHANGE] previewState changed to %1, fileURLs=%2, shelfItems=%3")
          .arg(m_host->pinned() ? "pinned" : "peek")
          .arg(m_fileURLs.size())
          .arg(shelf->shelfItems().size()));
  // A shelf that holds files is left as it is, so pinning another copy doesn't mix its files in.
  if (m_host->pinned() && shelf->shelfItems().isEmpty()) {
    seedShelfWithPreviewFiles();
    say(QStringLiteral("📌 [ONCHANGE] Added files, shelfItems now=%1")
            .arg(shelf->shelfItems().size()));
  }
  refreshOverlays();
}

// One click has two meanings: pinned, it copies the shelf's files; otherwise it pins the copy
// preview and starts the shelf.
void CopyPreviewFileShelfView::handleShelfTap() {
  FileShelf* shelf = m_host ? m_host->shelf() : nullptr;
  say(QStringLiteral("🧪 [SHELF FILE] handleShelfTap() - isInShelfMode=%1, shelfItems=%2, "
                     "shelfImages=%3")
          .arg(m_host && m_host->pinned() ? "true" : "false")
          .arg(shelf ? shelf->shelfItems().size() : 0)
          .arg(shelf ? shelf->shelfImages().size() : 0));
  if (m_host && m_host->pinned()) copyShelfItemsToClipboard();
  else activateShelfMode();
}

void CopyPreviewFileShelfView::activateShelfMode() {
  FileShelf* shelf = m_host ? m_host->shelf() : nullptr;
  if (!shelf) return;
  say(QStringLiteral("📌 [SHELF] activateShelfMode called, fileURLs=%1, shelfItems before=%2")
          .arg(m_fileURLs.size())
          .arg(shelf->shelfItems().size()));
  if (m_host->pin) m_host->pin();
  // Tested after pin(), because a state change during that call may have seeded the shelf through
  // handlePreviewStateChanged.
  if (shelf->shelfItems().isEmpty()) {
    seedShelfWithPreviewFiles();
    say(QStringLiteral("📌 [SHELF] Added fileURLs, shelfItems after=%1")
            .arg(shelf->shelfItems().size()));
  }
  // Writes the files of this view, not the shelf's list: files on the shelf from earlier aren't
  // included. copyShelfItemsToClipboard is the one that writes them all.
  CopyPreviewPasteboard::writeFileURLs(m_fileURLs, shelf);
  refreshOverlays();
}

void CopyPreviewFileShelfView::copyShelfItemsToClipboard() {
  FileShelf* shelf = m_host ? m_host->shelf() : nullptr;
  const QList<QUrl> files = shelf ? shelf->shelfItems() : QList<QUrl>{};
  say(QStringLiteral("🧪 [SHELF FILE] copyShelfItemsToClipboard() invoked - shelfItems=%1")
          .arg(files.size()));
  CopyPreviewPasteboard::writeFileURLs(files, shelf);
}

void CopyPreviewFileShelfView::handleDrop(const QMimeData* mime) {
  if (!m_host) return;
  // Must come before the load. Pinning seeds an empty shelf with the view's own files, and the
  // dropped ones are queued behind them; if a dropped file came first, the shelf would no longer
  // be empty and the view's files would be left out. It also writes the view's files to the
  // clipboard.
  if (!m_host->pinned()) activateShelfMode();
  CopyPreviewDrops::loadDroppedItems(mime, m_host);
}

void CopyPreviewFileShelfView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const QList<QUrl> files = displayedFiles();
  const QRectF area = QRectF(rect()).adjusted(16, 16, -16, -16);

  if (files.isEmpty()) {
    const QPixmap plus = SymbolIcon::pixmap("plus.circle.dashed", 40,
                                            QColor::fromRgbF(1, 1, 1, 0.5f), devicePixelRatioF());
    QFont font;
    font.setPixelSize(12);
    font.setWeight(QFont::Medium);
    const double textHeight = QFontMetricsF(font).height();
    // Centres symbol (40), gap (8) and text as one block; the text therefore starts at top + 48.
    const double top = area.center().y() - (40 + 8 + textHeight) / 2;
    painter.drawPixmap(QRectF(area.center().x() - 20, top, 40, 40), plus, QRectF(plus.rect()));
    painter.setFont(font);
    painter.setPen(QColor::fromRgbF(1, 1, 1, 0.6f));
    painter.drawText(QRectF(area.left(), top + 48, area.width(), textHeight), Qt::AlignCenter,
                     tr("Drop here"));
  } else {
    const QRectF stack = stackRect();
    const double side = stack.width();
    // Cards take 0.7 of the square, 70 of 100, which leaves room for their tilt and offsets.
    const double cardSide = side * 0.7;
    const QList<QUrl> visible = visibleFiles(files);
    painter.save();
    // Puts the origin at the stack's centre, so scaling and the placements work from there.
    painter.translate(stack.center());
    painter.scale(stackScale(), stackScale());
    for (int i = 0; i < visible.size(); ++i) {
      const Placement placement = stackPlacement(i, int(visible.size()));
      const QImage face = cardFace(visible[i], int(cardSide));
      painter.save();
      // Shift first, then rotate: the card turns about its own centre and its offset isn't turned
      // with it.
      painter.translate(placement.dx, placement.dy);
      painter.rotate(placement.tiltDegrees);
      QRectF card(-cardSide / 2, -cardSide / 2, cardSide, cardSide);
      // A picture file fills the card and its overhang is clipped; an icon is fitted whole.
      QSizeF fitted = QSizeF(face.size()).scaled(
          card.size(), hasImageExtension(visible[i]) ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
      QRectF target(QPointF(), fitted);
      target.moveCenter(card.center());
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor::fromRgbF(0, 0, 0, 0.3f));
      // Painted before the clip is set, which would otherwise cut the shadow off at the card's
      // edge.
      painter.drawRoundedRect(card.translated(1, 2), 8, 8);  // the shadow
      QPainterPath clip;
      clip.addRoundedRect(card, 8, 8);
      painter.setClipPath(clip);
      painter.drawImage(target, face);
      painter.restore();
    }
    painter.restore();
  }

  if (showsDropFrame()) {
    const bool highlighted = isHighlighted();
    QPen pen(QColor::fromRgbF(1, 1, 1, highlighted ? 0.9f : 0.3f), highlighted ? 2.5 : 1.0,
             Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    // Dash lengths are given in pen widths. Dividing keeps them at 6 and 4 pixels for either pen:
    // at 2.5 wide the pattern is 2.4 and 1.6.
    pen.setDashPattern({6 / pen.widthF(), 4 / pen.widthF()});
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A stroke is centred on its path; moving it in by half its width keeps it inside the area.
    const double inset = pen.widthF() / 2;
    painter.drawRoundedRect(area.adjusted(inset, inset, -inset, -inset), 16, 16);
    const int count = m_host && m_host->shelf() ? m_host->shelf()->shelfEntryCount() : 0;
    if (count >= 1) {
      QFont font;
      font.setPixelSize(11);
      font.setBold(true);
      const QString text = QString::number(count);
      const QFontMetricsF metrics(font);
      const QSizeF badge(metrics.horizontalAdvance(text) + 16, metrics.height() + 6);
      // Below the frame's lower edge, kept inside the view's padding.
      const double top = std::min(area.bottom() - badge.height() / 2 + 10,
                                  double(height()) - badge.height() - 1);
      QRectF capsule(QPointF(area.center().x() - badge.width() / 2, top), badge);
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor::fromRgbF(0, 0.48f, 1, 1));
      painter.drawRoundedRect(capsule, badge.height() / 2, badge.height() / 2);
      painter.setPen(Qt::white);
      painter.setFont(font);
      painter.drawText(capsule, Qt::AlignCenter, text);
    }
  }
}

// Returns a face at once, whatever the state of the decode, as painting can't wait. m_faces holds
// finished faces, and a null entry there marks a failed decode. The key includes the side, so a
// new card size gets its own face.
QImage CopyPreviewFileShelfView::cardFace(const QUrl& url, int side) {
  const QString key = url.toString() + QLatin1Char('@') + QString::number(side);
  const auto found = m_faces.constFind(key);
  if (found != m_faces.constEnd() && !found->isNull()) return *found;
  // The second test catches that null entry: the icon replaces it, and the file isn't decoded
  // again.
  if (!hasImageExtension(url) || found != m_faces.constEnd()) {
    const QImage icon = iconFace(url, side);
    m_faces.insert(key, icon);
    return icon;
  }
  // The picture is decoded off the GUI thread (a copied image can be 50 MB); the icon stands in
  // until it is there.
  if (!m_decodingFaces.contains(key)) {
    // Noted before the start, so repaints during the decode don't queue the same file again.
    m_decodingFaces.insert(key);
    QPointer<CopyPreviewFileShelfView> self(this);
    const QString path = url.toLocalFile();
    facePool().start([self, key, path, side] {
      // Read at up to twice the card's side, to stay sharp on a high-density screen.
      const QImage image = CopiedFile::readImage(path, CopiedFile::imageLimitBytes(), side * 2);
      // Goes through the application object because the view may be gone by now; self is then
      // tested on the GUI thread, where widgets are deleted.
      QMetaObject::invokeMethod(
          QCoreApplication::instance(),
          [self, key, image] {
            if (!self) return;
            self->m_decodingFaces.remove(key);
            // A null image (not a picture after all) is replaced by the icon at the next paint.
            self->m_faces.insert(key, image);
            self->update();
          },
          Qt::QueuedConnection);
    });
  }
  // This icon isn't stored; the repaint after the decode picks up the picture.
  return iconFace(url, side);
}
