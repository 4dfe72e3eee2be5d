// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Shelves/DetachedShelfTiles.h"

#include <QApplication>
#include <QCursor>
#include <QPointer>
#include <QDrag>
#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QIcon>
#include <QMimeData>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "Items/ThumbnailCache.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Shelves/FileShelf.h"

namespace {

// Draws the shelf's file tiles and turns mouse input on them into clicks, hover reports and copy
// drags. ShelfDragSource keeps the state of one press: press arms it, a far enough move asks the
// payload for files and runs the drag, and release reports a click if no drag came of it. Both
// tile classes build on it, so their enter and leave handlers call the base first and then set
// their own hover flag for painting. The stack tile fetches its pictures at each paint, while a
// file tile loads its picture once when built. Sizes are fixed numbers shared between layout and
// painting, so a change in one place needs the matching one.
constexpr int kStackBleed = 24;

QColor accentColor(const QWidget* widget) { return widget->palette().color(QPalette::Highlight); }

// Works on its own copy of the colour, so the caller's stays as it was. `alpha` runs from 0
// (clear) to 1 (opaque).
QColor withAlpha(QColor colour, double alpha) {
  colour.setAlphaF(alpha);
  return colour;
}

// `isImage` becomes true only when pixels were really read. A file that is an image by its type
// but yields no thumbnail gets its icon and false, so the flag can differ from isImageFileURL().
QImage filePicture(const QUrl& url, bool* isImage) {
  *isImage = false;
  if (isImageFileURL(url)) {
    QImage image = ThumbnailCache::thumbnailFromImageSource(url.toLocalFile(), 256);
    if (!image.isNull()) {
      *isImage = true;
      return image;
    }
  }
  return ThumbnailCache::fileIcon(url, 128);
}

// The list's icon of a file: the desktop's icon for its type. A picture whose type has no icon in
// the desktop's icon theme (a session without a desktop's theme has none) shows its own pixels
// rather than the blank page that stands for an unknown type.
QImage listIcon(const QUrl& url) {
  static const QMimeDatabase database;
  if (isImageFileURL(url)) {
    // MatchExtension judges by the file name alone, so no file content is read just to choose an
    // icon.
    const QMimeType type = database.mimeTypeForFile(url.toLocalFile(), QMimeDatabase::MatchExtension);
    if (!QIcon::hasThemeIcon(type.iconName()) && !QIcon::hasThemeIcon(type.genericIconName())) {
      const QImage image = ThumbnailCache::thumbnailFromImageSource(url.toLocalFile(), 64);
      if (!image.isNull()) return image;
    }
  }
  return ThumbnailCache::fileIcon(url, 64);
}

// Scales `size` in proportion and centres it on `box`. For a 200x100 picture in a 112x112 box,
// `fill` gives 224x112, which sticks out 56 at the left and right and needs a clip; without `fill`
// it gives 112x56, wholly inside.
QRectF fitted(const QSizeF& size, const QRectF& box, bool fill) {
  // An empty size, as a null image has, cannot be scaled in proportion, so the box itself is
  // returned.
  if (size.isEmpty()) return box;
  QSizeF scaled = size.scaled(box.size(), fill ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
  return QRectF(box.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled);
}

}  // namespace

bool isImageFileURL(const QUrl& url) { return FileShelf::isImageFileURL(url); }

QToolButton* makeShelfIconButton(const QString& symbol, int width, const QString& toolTip,
                                 QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setAutoRaise(true);
  button->setFixedSize(width, 22);
  button->setToolTip(toolTip);
  button->setAccessibleName(toolTip);
  // Reachable with the Tab key, but a mouse click on it does not take the keyboard focus from
  // another widget.
  button->setFocusPolicy(Qt::TabFocus);
  // The colour is fixed in the pixmap here. A caller that wants another tint has to set a new
  // icon.
  const QPixmap pixmap = SymbolIcon::pixmap(symbol, 14, button->palette().color(QPalette::ButtonText),
                                            button->devicePixelRatioF());
  // Without a pixmap for the symbol the button shows the first letter of its tooltip, so that it
  // is not blank.
  if (pixmap.isNull())
    button->setText(toolTip.left(1));
  else
    button->setIcon(QIcon(pixmap));
  button->setIconSize(QSize(14, 14));
  return button;
}

// ---- Drag source ---------------------------------------------------------------------------

void ShelfDragSource::mousePressEvent(QMouseEvent* event) {
  // Other buttons go to QWidget, which ignores the press so that a parent can handle it.
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  m_pressed = true;
  m_dragged = false;
  m_pressPos = event->position().toPoint();
}

void ShelfDragSource::mouseMoveEvent(QMouseEvent* event) {
  // Without a payload no drag starts, but the press stays armed and can still end as a click.
  if (!m_pressed || m_dragged || !m_payload) return;
  // The distance is the sum of both axes: with a start distance of 10, a move of 6 right and 4
  // down is enough.
  if ((event->position().toPoint() - m_pressPos).manhattanLength() <
      QApplication::startDragDistance())
    return;
  // The files are asked for now, not at the press, so the payload can answer with the current
  // selection. An empty answer leaves the press armed, and the next move asks again.
  const QList<QUrl> urls = m_payload();
  if (urls.isEmpty()) return;
  // Set before the drag runs, since exec() handles events until the drag ends. With the press
  // cleared, a release that still arrives is no click.
  m_dragged = true;
  m_pressed = false;
  auto* data = new QMimeData;
  data->setUrls(urls);
  // The drag takes ownership of the mime data, and Qt disposes of the drag object after exec().
  auto* drag = new QDrag(this);
  drag->setMimeData(data);
  const QImage icon = ThumbnailCache::fileIcon(urls.first(), 32);
  if (!icon.isNull()) drag->setPixmap(QPixmap::fromImage(icon));
  emit dragStarted();
  // This widget can be deleted while exec() handles events, for instance when the view rebuilds
  // its tiles. The guarded pointer then turns null, and no member may be touched any more.
  QPointer<ShelfDragSource> self(this);
  // Copy is the one action offered, so a target cannot ask for the files to be moved.
  drag->exec(Qt::CopyAction, Qt::CopyAction);
  if (!self) return;
  const QWidget* top = window();
  // Judged by where the pointer is when the drag ends, not by whether a target took the files: a
  // drag cancelled outside the window also reports true.
  emit dragEnded(!top || !top->frameGeometry().contains(QCursor::pos()));
}

void ShelfDragSource::enterEvent(QEnterEvent*) { emit hoverChanged(true); }
void ShelfDragSource::leaveEvent(QEvent*) { emit hoverChanged(false); }

void ShelfDragSource::mouseReleaseEvent(QMouseEvent* event) {
  // A click needs a left press and release without a drag between them, and the release inside the
  // widget. Pressing, sliding off and letting go does nothing.
  const bool click = m_pressed && !m_dragged && event->button() == Qt::LeftButton &&
                     rect().contains(event->position().toPoint());
  m_pressed = false;
  if (click) emit clicked();
}

// Qt sends press, release, double-click, release. The first release has already emitted clicked();
// the second press arrives here and does not arm m_pressed, so the last release adds no second
// click.
void ShelfDragSource::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit doubleClicked();
}

// ---- Stack tile ----------------------------------------------------------------------------

DetachedShelfStackTile::DetachedShelfStackTile(QList<QUrl> urls, QWidget* parent)
    : ShelfDragSource(parent), m_urls(std::move(urls)) {
  // Room around the 168-point tile for the turned cards behind the front one.
  setFixedSize(168 + 2 * kStackBleed, 168 + 2 * kStackBleed);
  setAccessibleName(tr("Shelf Stack"));
  setAccessibleDescription(QString::number(m_urls.size()));
  // The drag carries all files of the shelf, not just the three that are drawn.
  setDragPayload([this] { return m_urls; });
}

void DetachedShelfStackTile::enterEvent(QEnterEvent* event) {
  ShelfDragSource::enterEvent(event);
  m_hovered = true;
  update();
}

void DetachedShelfStackTile::leaveEvent(QEvent* event) {
  ShelfDragSource::leaveEvent(event);
  m_hovered = false;
  update();
}

void DetachedShelfStackTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  // A 150-point square in the middle of the widget: it runs from 33 to 183 in a widget 216 wide.
  const QRectF area(kStackBleed + 9, kStackBleed + 9, 150, 150);
  painter.save();
  const double scale = m_hovered ? 1.04 : 1.0;
  // With the origin at the centre, the hover scale and the turning of the cards work around the
  // middle. The rearmost of three icon cards, turned by 12 degrees, then still just fits: (18 +
  // 85.4) * 1.04 is about 107.5 of the 108 points above the centre.
  painter.translate(area.center());
  painter.scale(scale, scale);

  const QList<QUrl> cards = m_urls.size() > 3 ? m_urls.mid(m_urls.size() - 3) : m_urls;
  const int n = static_cast<int>(cards.size());
  for (int i = 0; i < n; ++i) {
    // The last file has depth 0 and is painted last, upright and in front. With three cards the
    // depths are 2, 1, 0, giving offsets (-14, -18), (-7, -9), (0, 0) and turns of 12, -6 and 0
    // degrees.
    const int depth = (n - 1) - i;
    bool isImage = false;
    const QImage picture = filePicture(cards[i], &isImage);
    const bool imageByType = isImageFileURL(cards[i]);
    // An image card is as large as the picture box, so the picture reaches its edges; an icon card
    // leaves 16 points around the icon. The type decides, even if the pixels could not be read.
    const double side = imageByType ? 112 : 144;
    painter.save();
    if (n >= 2) {
      painter.translate(-7.0 * depth, -9.0 * depth);
      painter.rotate(depth % 2 == 0 ? 6.0 * depth : -6.0 * depth);
    }
    const QRectF card(-side / 2, -side / 2, side, side);
    QPainterPath path;
    path.addRoundedRect(card, 10, 10);
    painter.fillPath(path.translated(1, 2), QColor(0, 0, 0, 56));
    painter.fillPath(path, palette().color(QPalette::Base));
    painter.save();
    // A filling picture can be larger than its box, so it is cut to the rounded card. The inner
    // save and restore lift the clip again before the outline is drawn.
    painter.setClipPath(path);
    const QRectF box(-56, -56, 112, 112);
    painter.drawImage(fitted(picture.size(), box, imageByType), picture);
    painter.restore();
    painter.setPen(QPen(withAlpha(palette().color(QPalette::WindowText), 0.16), 1));
    painter.drawPath(path);
    painter.restore();
  }
  // Back to widget coordinates, so the badge keeps its size and place when the stack grows on
  // hover.
  painter.restore();

  // The count badge over the bottom-right corner of the stack area.
  QFont font = this->font();
  font.setPixelSize(12);
  font.setBold(true);
  painter.setFont(font);
  const QString count = QString::number(m_urls.size());
  const QFontMetrics metrics(font);
  const QSizeF badge(metrics.horizontalAdvance(count) + 16, metrics.height() + 8);
  const QRectF badgeRect(area.right() - badge.width(), area.bottom() - badge.height(),
                         badge.width(), badge.height());
  QPainterPath capsule;
  capsule.addRoundedRect(badgeRect, badge.height() / 2, badge.height() / 2);
  painter.fillPath(capsule.translated(0, 1), QColor(0, 0, 0, 51));
  painter.fillPath(capsule, accentColor(this));
  painter.setPen(Qt::white);
  painter.drawText(badgeRect, Qt::AlignCenter, count);
}

// ---- Grid tile and list row ----------------------------------------------------------------

DetachedShelfFileTile::DetachedShelfFileTile(Style style, QUrl url, bool selected, QWidget* parent)
    : ShelfDragSource(parent), m_style(style), m_url(std::move(url)), m_selected(selected) {
  // In the list style m_pictureIsImage stays false; only the grid's painting reads it.
  m_picture = style == Style::grid ? filePicture(m_url, &m_pictureIsImage) : listIcon(m_url);
  m_remove = style == Style::grid
                 ? makeShelfIconButton(QStringLiteral("xmark.circle.fill"), 22, tr("Remove"), this)
                 : makeShelfIconButton(QStringLiteral("xmark"), 22, tr("Remove"), this);
  m_remove->setAccessibleName(tr("Remove %1").arg(m_url.fileName()));
  // Faded out rather than hidden, so the button stays reachable with the Tab key while the pointer
  // is elsewhere.
  auto* effect = new QGraphicsOpacityEffect(m_remove);
  effect->setOpacity(0.0);
  m_remove->setGraphicsEffect(effect);
  connect(m_remove, &QToolButton::clicked, this, &DetachedShelfFileTile::removeRequested);
  // The grid height is 82 for the picture, 8 of gap, 34 for the name and 8 of margin above and
  // below, 140 in all. A row is the 30-point icon plus 14. sizeHint() and paintEvent() use the
  // same numbers.
  if (style == Style::grid)
    setMinimumSize(118, 82 + 8 + 34 + 16);
  else
    setMinimumHeight(30 + 14);
  setAttribute(Qt::WA_Hover);
  updateAccessibility();
}

QSize DetachedShelfFileTile::sizeHint() const {
  return m_style == Style::grid ? QSize(130, 82 + 8 + 34 + 16) : QSize(300, 30 + 14);
}

void DetachedShelfFileTile::setSelected(bool selected) {
  if (selected == m_selected) return;
  m_selected = selected;
  updateAccessibility();
  update();
}

void DetachedShelfFileTile::updateAccessibility() {
  setAccessibleName(m_url.fileName());
  setAccessibleDescription(m_selected ? tr("Selected") : QString());
}

void DetachedShelfFileTile::setHovered(bool hovered) {
  m_hovered = hovered;
  // The button owns its effect, so it is looked up there instead of being kept as a second
  // pointer.
  if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(m_remove->graphicsEffect()))
    effect->setOpacity(hovered ? 1.0 : 0.0);
  update();
}

void DetachedShelfFileTile::enterEvent(QEnterEvent* event) {
  ShelfDragSource::enterEvent(event);
  setHovered(true);
}
// Moving onto the remove button is no leave for Qt, as the button is a child of the tile, so it
// stays shown while it is being aimed at.
void DetachedShelfFileTile::leaveEvent(QEvent* event) {
  ShelfDragSource::leaveEvent(event);
  setHovered(false);
}

// The button is in no layout and is placed by hand: 5 inside the picture box's top-right corner in
// the grid, 10 from the right edge and centred in height in a row.
void DetachedShelfFileTile::resizeEvent(QResizeEvent*) {
  if (m_style == Style::grid)
    m_remove->move(width() - 8 - 5 - m_remove->width(), 8 + 5);
  else
    m_remove->move(width() - 10 - m_remove->width(), (height() - m_remove->height()) / 2);
}

void DetachedShelfFileTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  const QColor accent = accentColor(this);
  const double radius = m_style == Style::grid ? 8 : 7;
  // One point of inset keeps the border, up to 1.5 wide and centred on this path, from being cut
  // at the widget's edge.
  const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
  QPainterPath background;
  background.addRoundedRect(frame, radius, radius);
  if (m_selected)
    painter.fillPath(background, withAlpha(accent, 0.18));
  else if (m_hovered)
    painter.fillPath(background, withAlpha(accent, 0.12));
  if (m_selected) {
    painter.setPen(QPen(withAlpha(accent, m_style == Style::grid ? 0.7 : 0.65),
                        m_style == Style::grid ? 1.5 : 1));
    painter.drawPath(background);
  }

  const QFileInfo info(m_url.toLocalFile());
  if (m_style == Style::grid) {
    const QRectF thumb(8, 8, width() - 16, 82);
    QPainterPath box;
    box.addRoundedRect(thumb, 8, 8);
    painter.fillPath(box, palette().color(QPalette::Base));
    // Pictures get 70 of the 82 points of height, icons 46, so icons keep more air around them.
    const double inset = m_pictureIsImage ? 6 : 18;
    painter.drawImage(fitted(m_picture.size(), thumb.adjusted(inset, inset, -inset, -inset), false),
                      m_picture);
    if (m_selected) {
      const QRectF mark(thumb.left() + 5, thumb.top() + 5, 20, 20);
      // A disc in the window colour behind the mark keeps it readable over any picture.
      painter.setBrush(palette().color(QPalette::Window));
      painter.setPen(Qt::NoPen);
      painter.drawEllipse(mark);
      painter.drawPixmap(mark.adjusted(1, 1, -1, -1).toRect(),
                         SymbolIcon::pixmap(QStringLiteral("checkmark.circle.fill"), 17, accent,
                                            devicePixelRatioF()));
    }
    QFont font = this->font();
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::WindowText));
    const QRectF nameBox(8, thumb.bottom() + 8, width() - 16, 34);
    const QFontMetrics metrics(font);
    // Two lines at most, the second cut at its end.
    QString name = info.fileName();
    QString first = name, second;
    if (metrics.horizontalAdvance(name) > nameBox.width()) {
      // Takes characters off the end until the first line fits, keeping at least one so that the
      // loop ends. If 20 of 50 characters fit, the second line gets the other 30, shortened with
      // an ellipsis where needed.
      int cut = name.size();
      while (cut > 1 && metrics.horizontalAdvance(name.left(cut)) > nameBox.width()) --cut;
      first = name.left(cut);
      second = metrics.elidedText(name.mid(cut), Qt::ElideRight, int(nameBox.width()));
    }
    painter.drawText(QRectF(nameBox.left(), nameBox.top(), nameBox.width(), metrics.height()),
                     Qt::AlignHCenter | Qt::AlignTop, first);
    if (!second.isEmpty())
      painter.drawText(QRectF(nameBox.left(), nameBox.top() + metrics.height(), nameBox.width(),
                              metrics.height()),
                       Qt::AlignHCenter | Qt::AlignTop, second);
    return;
  }

  // List row: mark, icon, name over its folder.
  double x = 10;
  const double midY = height() / 2.0;
  const QPixmap mark =
      m_selected ? SymbolIcon::pixmap(QStringLiteral("checkmark.circle.fill"), 15, accent,
                                      devicePixelRatioF())
                 : SymbolIcon::pixmap(QStringLiteral("circle"), 15,
                                      withAlpha(palette().color(QPalette::PlaceholderText), 0.65),
                                      devicePixelRatioF());
  // The 15-point mark sits in a slot 18 wide, hence the 1.5 on the left.
  painter.drawPixmap(QRectF(x + 1.5, midY - 7.5, 15, 15).toRect(), mark);
  x += 18 + 10;
  painter.drawImage(fitted(m_picture.size(), QRectF(x, midY - 15, 30, 30), false), m_picture);
  x += 30 + 10;
  // Room for the 22-point remove button is kept even while it is invisible, so the text does not
  // change on hover. In a row 300 wide the text starts at 78 and gets 180.
  const double textWidth = width() - x - 10 - 22 - 10;
  QFont nameFont = font();
  nameFont.setPixelSize(13);
  nameFont.setWeight(QFont::Medium);
  QFont folderFont = font();
  folderFont.setPixelSize(10);
  const QFontMetrics nameMetrics(nameFont), folderMetrics(folderFont);
  // Centres name, gap of 2 and folder as one block: with line heights 16 and 12 in a row of 44 it
  // starts at 7.
  const double top = midY - (nameMetrics.height() + 2 + folderMetrics.height()) / 2.0;
  painter.setFont(nameFont);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(QRectF(x, top, textWidth, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   nameMetrics.elidedText(info.fileName(), Qt::ElideRight, int(textWidth)));
  painter.setFont(folderFont);
  painter.setPen(palette().color(QPalette::PlaceholderText));
  // The folder is shortened in the middle, which keeps both the start of the path and its last
  // folder in sight.
  painter.drawText(
      QRectF(x, top + nameMetrics.height() + 2, textWidth, folderMetrics.height()),
      Qt::AlignLeft | Qt::AlignVCenter,
      folderMetrics.elidedText(info.absolutePath(), Qt::ElideMiddle, int(textWidth)));
}
