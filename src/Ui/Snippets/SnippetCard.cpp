// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Snippets/SnippetCard.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QEasingCurve>
#include <QLinearGradient>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QVariantAnimation>

#include "Base/LocalizedStrings.h"
#include "Platform/Pasteboard.h"
#include "Snippets/SnippetRecords.h"
#include "Ui/Kit/CardLayout.h"
#include "Ui/Snippets/SnippetSheets.h"
#include "Ui/Kit/ColorMath.h"
#include "Ui/Kit/FolderIcon.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Snippets/SnippetDrag.h"

using LocalizedStrings::localized;

// ---- looks ----

namespace SnippetCardStyle {

QColor folderColour(const std::optional<SnippetFolder>& folder) {
  if (!folder) return CardTitleBarLook::systemPurple();
  return ColorMath::fromHex(folder->color).value_or(CardTitleBarLook::systemBlue());
}

Header header(const Snippet& snippet, const std::optional<SnippetFolder>& folder) {
  Header header;
  header.emojiIcon = folder && FolderIcon::isEmojiIcon(folder->icon);
  header.icon = !folder            ? QStringLiteral("note.text")
                : header.emojiIcon ? folder->icon
                                   : FolderIcon::shownSymbol(folder->icon);
  header.label = folder ? folder->name.toUpper() : localized(QStringLiteral("snippets.card.nofolder"));
  header.showsLock = snippet.isPrivate;
  header.showsDisabled = !snippet.isEnabled;
  return header;
}

QString accessibleDescription(const Snippet& snippet) {
  const QString body = bodyText(snippet).left(200);
  if (snippet.isEnabled) return body;
  const QString disabled = localized(QStringLiteral("snippets.card.disabled"));
  return body.isEmpty() ? disabled : disabled + QLatin1Char(' ') + body;
}

QString bodyText(const Snippet& snippet) {
  if (snippet.isPrivate) return SnippetRecords::previewText(snippet);
  return snippet.content.value_or(QString());
}

QColor background(AppTheme theme, ColorScheme scheme, const ThemeColors& colors,
                  const QColor& window) {
  const QColor darkGrey = QColor::fromRgbF(0.15f, 0.15f, 0.15f);
  switch (theme) {
    case AppTheme::clear:
    case AppTheme::glass:
    case AppTheme::frostedGlass: {
      QColor fill = window;
      fill.setAlphaF(0.85f);
      return fill;
    }
    case AppTheme::light:
      return Qt::white;
    case AppTheme::dark:
      return darkGrey;
    case AppTheme::system:
      return scheme == ColorScheme::dark ? darkGrey : QColor(Qt::white);
    default:
      return colors.cardBackground;
  }
}

Frame frame(const State& state, const QColor& folderColour, const QColor& accent,
            const QColor& divider) {
  Frame frame;
  if (state.isSelected) {
    frame.border = accent;
    frame.borderWidth = 2;
  } else if (state.isDropTarget) {
    frame.border = folderColour;
    frame.borderWidth = 2;
  } else {
    frame.border = divider;
    frame.border.setAlphaF(state.isHovered && !state.isScrolling ? 0.5f : 0.25f);
  }
  if (!state.isScrolling) {
    frame.shadowOpacity = state.isSelected ? 0.25 : 0.12;
    frame.shadowRadius = state.isSelected ? 6 : 4;
    frame.shadowOffsetY = 2;
    frame.scale = state.isRecentlyCopied ? 0.97 : state.isSelected ? 1.02 : 1;
  }
  return frame;
}

}  // namespace SnippetCardStyle

// ---- model ----

void SnippetCardModel::setCards(const QList<SnippetCardData>& cards) {
  // The same snippets in the same order: only what they show changed.
  bool sameRows = cards.size() == m_cards.size();
  for (qsizetype i = 0; sameRows && i < cards.size(); ++i)
    sameRows = cards[i].snippet.id == m_cards[i].snippet.id;
  if (sameRows) {
    m_cards = cards;
    if (!m_cards.isEmpty()) emit dataChanged(index(0), index(int(m_cards.size()) - 1));
    return;
  }
  beginResetModel();
  m_cards = cards;
  endResetModel();
}

int SnippetCardModel::rowOf(const QUuid& snippetId) const {
  for (qsizetype i = 0; i < m_cards.size(); ++i)
    if (m_cards[i].snippet.id == snippetId) return int(i);
  return -1;
}

int SnippetCardModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(m_cards.size());
}

QVariant SnippetCardModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= m_cards.size()) return {};
  const SnippetCardData& card = m_cards[index.row()];
  switch (role) {
    case CardRole:
      return QVariant::fromValue(card);
    case IdRole:
      return card.snippet.id;
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
      return card.snippet.title;
    case Qt::AccessibleDescriptionRole:
      return SnippetCardStyle::accessibleDescription(card.snippet);
    default:
      return {};
  }
}

Qt::ItemFlags SnippetCardModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::ItemIsDropEnabled;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

// ---- painting ----

namespace {

// Up to `maxLines` lines of `text` wrapped into `width`; the last one elided when more follows.
QStringList wrapped(const QString& text, const QFont& font, qreal width, int maxLines) {
  QStringList lines;
  const QFontMetricsF metrics(font);
  const QStringList paragraphs = text.split(QLatin1Char('\n'));
  for (qsizetype p = 0; p < paragraphs.size() && lines.size() < maxLines; ++p) {
    QTextLayout layout(paragraphs[p], font);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      if (lines.size() == maxLines - 1) {
        QString rest = paragraphs[p].mid(line.textStart());
        if (p + 1 < paragraphs.size()) rest += QStringLiteral(" …");
        lines << metrics.elidedText(rest, Qt::ElideRight, width);
        break;
      }
      lines << paragraphs[p].mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
  }
  return lines;
}

QColor withAlpha(QColor colour, qreal alpha) {
  colour.setAlphaF(float(alpha));
  return colour;
}

struct Palette {
  QColor fill, text, secondaryText, divider, accent;
};

Palette cardPalette(const QPalette& widget) {
  const QColor window = widget.window().color();
  if (const ThemeManager* themes = ThemeManager::shared()) {
    const ThemeColors& c = themes->colors();
    return {SnippetCardStyle::background(themes->currentTheme(), themes->colorScheme(), c, window),
            c.text, c.secondaryText, c.divider, c.accent};
  }
  return {widget.base().color(), widget.text().color(), widget.placeholderText().color(),
          widget.mid().color(), widget.highlight().color()};
}

}  // namespace

SnippetCardDelegate::SnippetCardDelegate(SnippetCardView* view)
    : QStyledItemDelegate(view), m_view(view) {}

QSize SnippetCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  return m_view->cardSize();
}

void SnippetCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
  const auto card = index.data(SnippetCardModel::CardRole).value<SnippetCardData>();
  const Snippet& snippet = card.snippet;
  SnippetCardStyle::State state;
  state.isSelected = card.isSelected;
  state.isRecentlyCopied = card.isRecentlyCopied;
  state.isScrolling = m_view->isScrolling();
  state.isHovered = m_view->hoveredId() == snippet.id;
  state.isDropTarget = m_view->dropTargetId() == snippet.id;
  const Palette colours = cardPalette(option.palette);
  const QColor folderColour = SnippetCardStyle::folderColour(card.folder);
  const SnippetCardStyle::Frame frame =
      SnippetCardStyle::frame(state, folderColour, colours.accent, colours.divider);
  const SnippetCardStyle::Header header = SnippetCardStyle::header(snippet, card.folder);

  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  // Room for the shadow and the selected card's growth inside the item's rectangle.
  QRectF rect = QRectF(option.rect).adjusted(7, 5, -7, -9);
  if (frame.scale != 1) {
    const QPointF centre = rect.center();
    painter->translate(centre);
    painter->scale(frame.scale, frame.scale);
    painter->translate(-centre);
  }
  const qreal radius = SnippetCardStyle::kRadius;
  // A soft shadow: rings of falling opacity below the card.
  if (frame.shadowOpacity > 0) {
    painter->setPen(Qt::NoPen);
    const int steps = int(frame.shadowRadius);
    for (int i = steps; i >= 1; --i) {
      painter->setBrush(withAlpha(Qt::black, frame.shadowOpacity / steps));
      painter->drawRoundedRect(rect.translated(0, frame.shadowOffsetY).adjusted(-i, -i, i, i),
                               radius + i, radius + i);
    }
  }
  QPainterPath shape;
  shape.addRoundedRect(rect, radius, radius);
  painter->fillPath(shape, colours.fill);
  // A disabled snippet's card: everything on the fill is dimmed, the outline is not.
  const qreal cardOpacity = painter->opacity();
  if (header.showsDisabled) painter->setOpacity(cardOpacity * SnippetCardStyle::kDisabledOpacity);

  // Header: the folder colour, rounded at the top only.
  QFont headerFont = option.font;
  headerFont.setPixelSize(10);
  headerFont.setWeight(QFont::DemiBold);
  const QFontMetricsF headerMetrics(headerFont);
  const qreal iconSize = 14;
  const qreal headerHeight = std::max(iconSize + 4, headerMetrics.height()) + 12;
  const QRectF headerRect(rect.left(), rect.top(), rect.width(), headerHeight);
  QPainterPath headerShape;
  headerShape.addRoundedRect(headerRect.adjusted(0, 0, 0, radius), radius, radius);
  QPainterPath headerClip;
  headerClip.addRect(headerRect);
  QLinearGradient gradient(headerRect.topLeft(), headerRect.topRight());
  gradient.setColorAt(0, withAlpha(folderColour, 0.9));
  gradient.setColorAt(1, withAlpha(folderColour, 0.7));
  painter->fillPath(headerShape.intersected(headerClip), gradient);

  qreal x = headerRect.left() + 10;
  const qreal midY = headerRect.center().y();
  const QRectF iconRect(x, midY - iconSize / 2, iconSize, iconSize);
  painter->save();
  if (const qreal turn = m_view->iconTurn(snippet.id); turn != 0) {
    painter->translate(iconRect.center());
    painter->rotate(turn);
    painter->translate(-iconRect.center());
  }
  if (header.emojiIcon) {
    QFont emojiFont = option.font;
    emojiFont.setPixelSize(int(iconSize));
    painter->setFont(emojiFont);
    painter->setPen(Qt::white);
    painter->drawText(iconRect.adjusted(-2, -2, 2, 2), Qt::AlignCenter, header.icon);
  } else {
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap glyph = SymbolIcon::pixmap(header.icon, int(iconSize), withAlpha(Qt::white, 0.9), dpr);
    if (glyph.isNull())
      glyph = SymbolIcon::pixmap(QStringLiteral("folder"), int(iconSize), withAlpha(Qt::white, 0.9), dpr);
    painter->drawPixmap(iconRect.toRect(), glyph);
  }
  painter->restore();
  x += iconSize + 8;

  qreal right = headerRect.right() - 10;
  if (header.showsLock) {
    const qreal lockSize = 10;
    const QRectF lockRect(right - lockSize, midY - lockSize / 2, lockSize, lockSize);
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(lockRect.toRect(), SymbolIcon::pixmap(QStringLiteral("lock.fill"),
                                                              int(lockSize),
                                                              withAlpha(Qt::white, 0.7), dpr));
    right = lockRect.left() - 8;
  }
  if (header.showsDisabled) {
    const qreal pauseSize = 10;
    const QRectF pauseRect(right - pauseSize, midY - pauseSize / 2, pauseSize, pauseSize);
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(pauseRect.toRect(), SymbolIcon::pixmap(QStringLiteral("pause.fill"),
                                                               int(pauseSize), Qt::white, dpr));
    right = pauseRect.left() - 8;
  }
  painter->setFont(headerFont);
  painter->setPen(withAlpha(Qt::white, 0.95));
  painter->drawText(QRectF(x, headerRect.top(), std::max<qreal>(0, right - x), headerHeight),
                    Qt::AlignLeft | Qt::AlignVCenter,
                    headerMetrics.elidedText(header.label, Qt::ElideRight, std::max<qreal>(0, right - x)));

  // Body: the title, then up to five lines of the content.
  const QRectF body = QRectF(rect.left(), headerRect.bottom(), rect.width(),
                             rect.bottom() - headerRect.bottom())
                          .adjusted(SnippetCardStyle::kBodyPadding, SnippetCardStyle::kBodyPadding,
                                    -SnippetCardStyle::kBodyPadding, -SnippetCardStyle::kBodyPadding);
  QFont titleFont = option.font;
  titleFont.setPixelSize(13);
  titleFont.setWeight(QFont::DemiBold);
  const QFontMetricsF titleMetrics(titleFont);
  painter->setFont(titleFont);
  painter->setPen(colours.text);
  painter->drawText(QRectF(body.left(), body.top(), body.width(), titleMetrics.height()),
                    Qt::AlignLeft | Qt::AlignVCenter,
                    titleMetrics.elidedText(snippet.title, Qt::ElideRight, body.width()));
  QFont contentFont = option.font;
  contentFont.setPixelSize(11);
  const QFontMetricsF contentMetrics(contentFont);
  const qreal top = body.top() + titleMetrics.height() + 6;
  const int room = std::min(5, int((body.bottom() - top) / contentMetrics.lineSpacing()));
  if (room > 0) {
    painter->setFont(contentFont);
    painter->setPen(colours.secondaryText);
    const QStringList lines =
        wrapped(SnippetCardStyle::bodyText(snippet).left(2000), contentFont, body.width(), room);
    for (qsizetype i = 0; i < lines.size(); ++i)
      painter->drawText(QRectF(body.left(), top + i * contentMetrics.lineSpacing(), body.width(),
                               contentMetrics.height()),
                        Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
  }

  // The outline over everything.
  painter->setOpacity(cardOpacity);
  painter->setBrush(Qt::NoBrush);
  QPen pen(frame.border, frame.borderWidth);
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::MiterJoin);
  painter->setPen(pen);
  painter->drawPath(shape);
  painter->restore();
}

// ---- view ----

namespace {
std::optional<QUuid>& draggedSnippet() {
  static std::optional<QUuid> id;
  return id;
}
}  // namespace

std::optional<QUuid> SnippetCardView::currentlyDraggedSnippetId() { return draggedSnippet(); }

void SnippetCardView::setCurrentlyDraggedSnippetId(const std::optional<QUuid>& id) {
  draggedSnippet() = id;
}

SnippetCardView::SnippetCardView(SnippetLibrary* library, QWidget* parent)
    : QListView(parent), m_library(library), m_model(new SnippetCardModel(this)) {
  setModel(m_model);
  setItemDelegate(new SnippetCardDelegate(this));
  setSelectionMode(QAbstractItemView::NoSelection);
  setUniformItemSizes(true);
  setMouseTracking(true);
  setDragEnabled(true);
  setAcceptDrops(true);
  setDropIndicatorShown(false);
  setDragDropMode(QAbstractItemView::DragDrop);
  setFrameShape(QFrame::NoFrame);
  viewport()->setAutoFillBackground(false);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  m_turn = new QVariantAnimation(this);
  m_turn->setDuration(400);
  m_turn->setEasingCurve(QEasingCurve::InOutQuad);
  connect(m_turn, &QVariantAnimation::valueChanged, viewport(), [this] { viewport()->update(); });
  connect(m_turn, &QVariantAnimation::finished, this, [this] {
    if (m_turn->endValue().toReal() == 0) m_turning.reset();
    viewport()->update();
  });
  connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
    const auto card = index.data(SnippetCardModel::CardRole).value<SnippetCardData>();
    if (onTap) onTap(card.snippet);
  });
}

void SnippetCardView::setCards(const QList<SnippetCardData>& cards) {
  // The folder icon of a card turns a full circle when it becomes the copied one, and back
  // when it stops being it.
  std::optional<QUuid> copiedBefore, copiedNow;
  for (const SnippetCardData& card : m_model->cards())
    if (card.isRecentlyCopied) copiedBefore = card.snippet.id;
  for (const SnippetCardData& card : cards)
    if (card.isRecentlyCopied) copiedNow = card.snippet.id;
  m_model->setCards(cards);
  if (copiedNow == copiedBefore || m_scrolling) return;
  m_turn->stop();
  if (copiedNow) {
    m_turning = copiedNow;
    m_turn->setStartValue(0.0);
    m_turn->setEndValue(360.0);
  } else {
    m_turning = copiedBefore;
    m_turn->setStartValue(360.0);
    m_turn->setEndValue(0.0);
  }
  m_turn->start();
}

qreal SnippetCardView::iconTurn(const QUuid& snippetId) const {
  if (m_scrolling || m_turning != snippetId || m_turn->state() != QAbstractAnimation::Running)
    return 0;
  return m_turn->currentValue().toReal();
}

void SnippetCardView::setCardSize(const QSize& size) {
  if (size == m_cardSize) return;
  m_cardSize = size;
  scheduleDelayedItemsLayout();
}

void SnippetCardView::setScrolling(bool scrolling) {
  if (scrolling == m_scrolling) return;
  m_scrolling = scrolling;
  if (scrolling) {
    m_hovered.reset();
    m_turn->stop();
    m_turning.reset();
  }
  viewport()->update();
}

std::optional<QUuid> SnippetCardView::idAt(const QPoint& viewportPoint) const {
  const QModelIndex index = indexAt(viewportPoint);
  if (!index.isValid()) return std::nullopt;
  return index.data(SnippetCardModel::IdRole).toUuid();
}

void SnippetCardView::setHovered(const std::optional<QUuid>& id) {
  const std::optional<QUuid> wanted = m_scrolling ? std::nullopt : id;
  if (wanted == m_hovered) return;
  m_hovered = wanted;
  viewport()->update();
}

void SnippetCardView::setDropTarget(const std::optional<QUuid>& id) {
  if (id == m_dropTarget) return;
  m_dropTarget = id;
  viewport()->update();
}

void SnippetCardView::mouseMoveEvent(QMouseEvent* event) {
  setHovered(idAt(event->position().toPoint()));
  QListView::mouseMoveEvent(event);
}

void SnippetCardView::leaveEvent(QEvent* event) {
  setHovered(std::nullopt);
  QListView::leaveEvent(event);
}

void SnippetCardView::startDrag(Qt::DropActions) {
  const QModelIndex index = currentIndex().isValid() ? currentIndex() : QModelIndex();
  if (!index.isValid()) return;
  const QUuid id = index.data(SnippetCardModel::IdRole).toUuid();
  setCurrentlyDraggedSnippetId(id);
  auto* drag = new QDrag(this);
  drag->setMimeData(SnippetDrag::makeMimeData(SnippetDrag::Kind::snippetReorder, id));
  const QRect rect = visualRect(index);
  QPixmap picture(rect.size() * devicePixelRatioF());
  picture.setDevicePixelRatio(devicePixelRatioF());
  picture.fill(Qt::transparent);
  {
    QPainter painter(&picture);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = QRect(QPoint(), rect.size());
    itemDelegate()->paint(&painter, option, index);
  }
  drag->setPixmap(picture);
  drag->setHotSpot(viewport()->mapFromGlobal(QCursor::pos()) - rect.topLeft());
  drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
  // A drag that ended anywhere else leaves nothing pending for a later drop of text.
  if (currentlyDraggedSnippetId() == id) setCurrentlyDraggedSnippetId(std::nullopt);
}

bool SnippetCardView::dropOnCard(const QMimeData* data, bool fromThisProcess,
                                 const QUuid& targetId) {
  const std::optional<QUuid> pending = currentlyDraggedSnippetId();
  if (pending && *pending != targetId && onReorder && fromThisProcess) {
    setCurrentlyDraggedSnippetId(std::nullopt);
    onReorder(*pending, targetId);
    return true;
  }
  if (!onReorder) return false;
  if (!data || !data->hasText()) return false;
  // Text from elsewhere is taken and changes nothing; only our own reorder payload moves a card.
  const std::optional<SnippetDrag::Payload> payload = SnippetDrag::payloadOf(data, fromThisProcess);
  if (payload && payload->kind == SnippetDrag::Kind::snippetReorder && payload->id != targetId)
    onReorder(payload->id, targetId);
  return true;
}

void SnippetCardView::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasText()) event->acceptProposedAction();
  else event->ignore();
}

void SnippetCardView::dragMoveEvent(QDragMoveEvent* event) {
  const std::optional<QUuid> target = idAt(event->position().toPoint());
  setDropTarget(target);
  if (target && event->mimeData()->hasText()) event->acceptProposedAction();
  else event->ignore();
}

void SnippetCardView::dragLeaveEvent(QDragLeaveEvent* event) {
  setDropTarget(std::nullopt);
  QListView::dragLeaveEvent(event);
}

void SnippetCardView::dropEvent(QDropEvent* event) {
  setDropTarget(std::nullopt);
  const std::optional<QUuid> target = idAt(event->position().toPoint());
  // A drag of another process has no source object here.
  if (target && dropOnCard(event->mimeData(), event->source() != nullptr, *target)) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
  } else {
    event->ignore();
  }
}

void SnippetCardView::contextMenuEvent(QContextMenuEvent* event) {
  const std::optional<QUuid> id = idAt(viewport()->mapFrom(this, event->pos()));
  if (!id) return;
  if (QMenu* menu = buildMenu(*id)) menu->popup(event->globalPos());
}

QMenu* SnippetCardView::buildMenu(const QUuid& snippetId) {
  if (!m_library) return nullptr;
  const std::optional<Snippet> snippet = m_library->snippetWithId(snippetId);
  if (!snippet) return nullptr;
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("snippetMenu"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QPointer<SnippetLibrary> library = m_library;
  connect(menu->addAction(localized(QStringLiteral("snippets.menu.use"))), &QAction::triggered, this,
          [library, snippetId] {
            if (library) library->useSnippet(snippetId);
          });
  menu->addSeparator();
  QAction* copy = menu->addAction(localized(QStringLiteral("snippets.menu.copy")));
  copy->setEnabled(Pasteboard::hasGeneral());
  connect(copy, &QAction::triggered, this, [library, snippetId] {
    if (library) library->copySnippetToPasteboard(snippetId);
  });
  connect(menu->addAction(localized(QStringLiteral("snippets.menu.edit"))), &QAction::triggered, this,
          [this, library, snippetId] {
            if (!library || !onEdit) return;
            if (const std::optional<Snippet> current = library->snippetWithId(snippetId))
              onEdit(*current);
          });
  connect(menu->addAction(localized(snippet->isPrivate ? QStringLiteral("snippets.menu.public")
                                                       : QStringLiteral("snippets.menu.private"))),
          &QAction::triggered, this, [this, library, snippetId] {
            std::optional<Snippet> current = library ? library->snippetWithId(snippetId) : std::nullopt;
            if (!current) return;
            current->isPrivate = !current->isPrivate;
            updateSnippetOrSay(*library, *current, this);
          });
  menu->addSeparator();
  QAction* remove = menu->addAction(
      SymbolIcon::pixmap(QStringLiteral("trash"), 14, palette().text().color(), devicePixelRatioF()),
      localized(QStringLiteral("snippets.menu.delete")));
  connect(remove, &QAction::triggered, this, [this, library, snippetId] {
    if (!library || !onDelete) return;
    if (const std::optional<Snippet> current = library->snippetWithId(snippetId)) onDelete(*current);
  });
  return menu;
}
