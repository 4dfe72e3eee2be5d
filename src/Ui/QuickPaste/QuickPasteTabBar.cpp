// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/QuickPaste/QuickPasteTabBar.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "Ui/Kit/ChipScrollRow.h"
#include "Ui/Kit/FolderIcon.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Kit/ThemeManager.h"

namespace {

// Lays capsule buttons in a row that scrolls sideways, and shows at either end whether more of
// them lie out of view. The owner fills the row through the add functions and then calls
// revealSelected(), which settles the layout and scrolls to the selected capsule. Wheel, arrows
// and revealSelected() all move the hidden horizontal scroll bar, and its signals lead to
// updateFades(), the one place that positions and shows the fades and arrows. The capsules read
// the theme's colours at each paint, whereas the arrows keep the ones given by setFadeColour(),
// which must be called again when the theme changes.
QColor withAlpha(QColor colour, qreal alpha) {
  colour.setAlphaF(alpha);
  return colour;
}

bool translucentTheme() {
  ThemeManager* theme = ThemeManager::shared();
  if (!theme) return false;
  const AppTheme current = theme->currentTheme();
  return current == AppTheme::clear || current == AppTheme::glass ||
         current == AppTheme::frostedGlass;
}

// Without a theme manager the default light palette is used, so the widgets can still be drawn.
ThemeColors colours() {
  if (ThemeManager* theme = ThemeManager::shared()) return theme->colors();
  return ThemeColors::defaultPalette(ColorScheme::light);
}

constexpr int kSpacing = 4;
constexpr int kEndPadding = 8;
constexpr int kFadeWidth = 18;
constexpr int kArrowSize = 18;

// The soft end of the row where tabs run on out of view.
class EdgeFade : public QWidget {
 public:
  EdgeFade(bool left, QWidget* parent) : QWidget(parent), m_left(left) {
    // The fade lies over the ends of the tabs; clicks must pass through it to the capsule beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  QColor colour;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QLinearGradient gradient(QPointF(0, 0), QPointF(width(), 0));
    // Fades to the same colour at zero alpha, so only the opacity changes along the strip and no
    // other hue mixes in.
    QColor clear = colour;
    clear.setAlphaF(0);
    gradient.setColorAt(m_left ? 0 : 1, colour);
    gradient.setColorAt(m_left ? 1 : 0, clear);
    painter.fillRect(rect(), gradient);
  }

 private:
  bool m_left;
};

}  // namespace

// ---- one capsule --------------------------------------------------------------------------

QuickPasteTabButton::QuickPasteTabButton(const QString& symbol, const QString& title,
                                         Style style, QWidget* parent)
    : QAbstractButton(parent), m_symbol(symbol), m_style(style) {
  setText(title);
  setAccessibleName(title);
  // A click on a tab must not take the keyboard focus from the widget that has it.
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void QuickPasteTabButton::setSelected(bool selected) {
  if (m_selected == selected) return;
  m_selected = selected;
  // setChecked() does nothing on a button that is not checkable, so this has to come first. The
  // checked state mirrors the selection for the outside; painting goes by m_selected.
  setCheckable(true);
  setChecked(selected);
  update();
}

// An invalid colour is allowed and means the theme's accent, looked up when painting.
void QuickPasteTabButton::setColour(const QColor& colour) {
  m_colour = colour;
  update();
}

// Shared by sizeHint() and paintEvent(): measuring and drawing with different fonts would cut
// titles short or leave gaps.
QFont QuickPasteTabButton::titleFont() const {
  QFont font = this->font();
  font.setPixelSize(m_style == Style::chip ? 12 : 11);
  font.setWeight(QFont::Medium);
  return font;
}

QSize QuickPasteTabButton::sizeHint() const {
  const int horizontal = m_style == Style::chip ? 10 : 8;
  const QFontMetrics metrics(titleFont());
  int width = symbolSize();
  // The gap of 4 belongs to the title, so a button without one is just its symbol and padding. A
  // chip with a title 40 wide comes to the symbol size + 4 + 40 + 2 * 10.
  if (!text().isEmpty()) width += 4 + metrics.horizontalAdvance(text());
  const int height = std::max(symbolSize(), metrics.height());
  return {width + 2 * horizontal, height + 2 * 5};
}

void QuickPasteTabButton::enterEvent(QEnterEvent* event) {
  m_hovered = true;
  update();
  QAbstractButton::enterEvent(event);
}

void QuickPasteTabButton::leaveEvent(QEvent* event) {
  m_hovered = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void QuickPasteTabButton::paintEvent(QPaintEvent*) {
  const ThemeColors palette = colours();
  const bool translucent = translucentTheme();
  const QColor colour = m_colour.isValid() ? m_colour : palette.accent;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Half a pixel in on every side, so that the outline, which is centred on the path, is not cut
  // off at the widget's edge.
  const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const qreal radius = frame.height() / 2;
  QPainterPath capsule;
  capsule.addRoundedRect(frame, radius, radius);
  if (m_selected) {
    QLinearGradient gradient(frame.topLeft(), frame.bottomLeft());
    gradient.setColorAt(0, colour.lighter(118));
    gradient.setColorAt(1, colour);
    painter.fillPath(capsule, gradient);
    QPainterPath inner;
    // Moved in by half the pen's width of 0.75, which keeps the light rim wholly inside the filled
    // capsule.
    inner.addRoundedRect(frame.adjusted(0.375, 0.375, -0.375, -0.375), radius - 0.375,
                         radius - 0.375);
    painter.setPen(QPen(withAlpha(Qt::white, 0.28), 0.75));
    painter.drawPath(inner);
  } else if (m_style == Style::add) {
    painter.fillPath(capsule, withAlpha(palette.text, translucent ? 0.04 : 0.02));
    painter.setPen(QPen(withAlpha(palette.text, translucent ? 0.16 : 0.22), 0.75));
    painter.drawPath(capsule);
  } else {
    painter.fillPath(capsule, withAlpha(palette.text, m_hovered ? 0.08 : 0.04));
  }

  // Must equal the padding in sizeHint(), or the title no longer fits the width asked for there.
  const int horizontal = m_style == Style::chip ? 10 : 8;
  const QColor labelColour = m_selected ? QColor(Qt::white) : palette.text;
  QColor symbolColour = labelColour;
  // The add button's symbol stays in the secondary colour, and only an unselected chip shows its
  // own colour in the symbol; on a selected chip that colour is the background.
  if (m_style == Style::add) symbolColour = palette.secondaryText;
  else if (m_style == Style::chip && !m_selected) symbolColour = colour;
  const QFont font = titleFont();
  const QFontMetrics metrics(font);
  qreal x = horizontal;
  const qreal middle = height() / 2.0;
  // An emoji is drawn as text and keeps its own size; other icons go through the symbol painter
  // and can be tinted.
  if (FolderIcon::isEmojiIcon(m_symbol)) {
    QFont emoji = this->font();
    emoji.setPixelSize(11);
    painter.setFont(emoji);
    painter.setPen(palette.text);
    const QFontMetrics emojiMetrics(emoji);
    const int width = emojiMetrics.horizontalAdvance(m_symbol);
    painter.drawText(QRectF(x, 0, width, height()), Qt::AlignCenter, m_symbol);
    // At least the width of a symbol is taken, so titles after narrow emoji line up with those
    // after symbols.
    x += std::max(width, symbolSize());
  } else {
    // A folder's tab or chip draws the folder symbol for a symbol the program lacks.
    const QString name = m_style == Style::add ? m_symbol : FolderIcon::shownSymbol(m_symbol);
    const QPixmap symbol = SymbolIcon::pixmap(name, symbolSize(), symbolColour, devicePixelRatioF());
    if (!symbol.isNull())
      painter.drawPixmap(QPointF(x, middle - symbolSize() / 2.0), symbol);
    x += symbolSize();
  }
  if (text().isEmpty()) return;
  x += 4;
  painter.setFont(font);
  painter.setPen(labelColour);
  // At the size from sizeHint(), what remains after the symbol and the right padding is exactly
  // the title's width. The extra pixel gives a little room so that a title that fits is not
  // elided.
  painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   metrics.elidedText(text(), Qt::ElideRight, int(width() - x - horizontal + 1)));
}

// ---- the row ------------------------------------------------------------------------------

QuickPasteTabBar::QuickPasteTabBar(QWidget* parent) : QScrollArea(parent) {
  setObjectName(QStringLiteral("QuickPasteTabBar"));
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The row keeps its own width instead of being squeezed into the viewport; together with the
  // fixed-size constraint on its layout, it follows its capsules and overflows when there are too
  // many.
  setWidgetResizable(false);
  setFocusPolicy(Qt::NoFocus);
  viewport()->setAutoFillBackground(false);
  setAutoFillBackground(false);
  m_row = new QWidget(viewport());
  m_row->setObjectName(QStringLiteral("QuickPasteTabs"));
  m_row->setAccessibleName(tr("Tabs"));
  m_row->setAutoFillBackground(false);
  m_row->setAttribute(Qt::WA_TranslucentBackground);
  m_layout = new QHBoxLayout(m_row);
  m_layout->setContentsMargins(kEndPadding, kVerticalPadding, kEndPadding, kVerticalPadding);
  m_layout->setSpacing(kSpacing);
  m_layout->setSizeConstraint(QLayout::SetFixedSize);
  setWidget(m_row);
  // The scroll area fills what it holds with the window colour; the row lies on the panel.
  m_row->setAutoFillBackground(false);
  m_leftFade = new EdgeFade(true, this);
  m_rightFade = new EdgeFade(false, this);
  // Without a touchpad's sideways swipe the wheel is the only other way along the row: the
  // arrows show that more tabs lie beyond an end and reach them with a click.
  m_backArrow = new ChipScrollArrow(ChipScrollArrow::Direction::back, ChipScrollArrow::Face::circle,
                                    QSize(kArrowSize, kArrowSize), this);
  m_forwardArrow = new ChipScrollArrow(ChipScrollArrow::Direction::forward,
                                       ChipScrollArrow::Face::circle, QSize(kArrowSize, kArrowSize),
                                       this);
  for (ChipScrollArrow* arrow : {m_backArrow, m_forwardArrow}) {
    arrow->setChevronSize(8);
    arrow->hide();
  }
  connect(m_backArrow, &QAbstractButton::clicked, this, [this] { step(false); });
  connect(m_forwardArrow, &QAbstractButton::clicked, this, [this] { step(true); });
  // Scrolling changes the value, and adding or removing capsules or resizing changes the range;
  // either can alter what lies beyond an end.
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &QuickPasteTabBar::updateFades);
  connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, &QuickPasteTabBar::updateFades);
  // A throwaway button supplies the height of a tab, so the row has its height before any tab is
  // added.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The row is as tall as its capsules and padding, nothing more.
  setFixedHeight(QuickPasteTabButton(QStringLiteral("clock"), QStringLiteral("History"),
                                     QuickPasteTabButton::Style::tab)
                     .sizeHint()
                     .height() +
                 2 * kVerticalPadding);
  updateFades();
}

void QuickPasteTabBar::clear() {
  // A tab may be clearing the row from its own click: it goes once the click is over.
  while (QLayoutItem* item = m_layout->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      // Hidden at once, since deleteLater() leaves the widget alive until control returns to the
      // event loop. Already taken out of the layout, it no longer turns up in buttons().
      widget->hide();
      widget->deleteLater();
    }
    // takeAt() passes ownership of the layout item to the caller. Deleting it does not delete the
    // widget it holds.
    delete item;
  }
}

QuickPasteTabButton* QuickPasteTabBar::addTab(const QString& symbol, const QString& title,
                                              bool selected) {
  auto* button = new QuickPasteTabButton(symbol, title, QuickPasteTabButton::Style::tab, m_row);
  button->setSelected(selected);
  m_layout->addWidget(button);
  return button;
}

// The empty title makes this a button of symbol and padding only.
QuickPasteTabButton* QuickPasteTabBar::addButton(const QString& symbol) {
  auto* button = new QuickPasteTabButton(symbol, QString(), QuickPasteTabButton::Style::add, m_row);
  m_layout->addWidget(button);
  return button;
}

QuickPasteTabButton* QuickPasteTabBar::addChip(const QString& icon, const QString& title,
                                               const QColor& colour, bool selected) {
  auto* button = new QuickPasteTabButton(icon, title, QuickPasteTabButton::Style::chip, m_row);
  button->setColour(colour);
  button->setSelected(selected);
  m_layout->addWidget(button);
  // Chips are taller than tabs; the row grows to hold them.
  setFixedHeight(std::max(height(), button->sizeHint().height() + 2 * kVerticalPadding));
  return button;
}

// Follows the layout's order, which is the order of adding; step() depends on it to find the
// nearest capsule that is cut off. Entries that are not capsules are skipped.
QList<QuickPasteTabButton*> QuickPasteTabBar::buttons() const {
  QList<QuickPasteTabButton*> list;
  for (int i = 0; i < m_layout->count(); ++i)
    if (auto* button = qobject_cast<QuickPasteTabButton*>(m_layout->itemAt(i)->widget()))
      list.append(button);
  return list;
}

void QuickPasteTabBar::revealSelected() {
  // Layout work is normally put off until the event loop runs. Capsules just added would still
  // have old positions, and the scrolling below would aim at the wrong place.
  m_layout->activate();
  m_row->adjustSize();
  for (QuickPasteTabButton* button : buttons())
    if (button->isSelected()) {
      // The whole capsule and the end padding or a neighbour's edge beside it.
      ensureWidgetVisible(button, kEndPadding + kFadeWidth / 2, 0);
      break;
    }
  updateFades();
}

int QuickPasteTabBar::scrollPosition() const { return horizontalScrollBar()->value(); }


void QuickPasteTabBar::setFadeColour(const QColor& colour) {
  m_fadeColour = colour;
  // The cast holds because the constructor creates both fades as EdgeFade.
  static_cast<EdgeFade*>(m_leftFade)->colour = colour;
  static_cast<EdgeFade*>(m_rightFade)->colour = colour;
  m_leftFade->update();
  m_rightFade->update();
  // An invalid colour switches the fades off, but the arrows still need a face and take the
  // theme's background for it.
  const QColor chevron = colours().text;
  for (ChipScrollArrow* arrow : {m_backArrow, m_forwardArrow})
    arrow->setColors(chevron, colour.isValid() ? colour : colours().background);
  updateFades();
}

// Scrolls just far enough to bring the next capsule that is cut off fully into view, clear of the
// arrow and the end padding.
void QuickPasteTabBar::step(bool forward) {
  const QRect view = viewport()->rect();
  QScrollBar* bar = horizontalScrollBar();
  // The arrow covers the end of the row: a tab under it counts as cut.
  const int reach = kArrowSize + kSpacing;
  const QList<QuickPasteTabButton*> all = buttons();
  // If no capsule is cut off on that side, the step goes to the very end of the row.
  int target = forward ? bar->maximum() : 0;
  if (forward) {
    for (QuickPasteTabButton* button : all) {
      const QRect at(button->mapTo(viewport(), QPoint(0, 0)), button->size());
      if (at.right() > view.right() - reach) {
        // With the view's right edge at 299, a capsule ending at 310 and the bar at 50, the target
        // is 50 + 310 + 22 + 8 - 299 = 91. The capsule then ends at 269, 30 pixels short of the
        // edge.
        target = bar->value() + at.right() + reach + kEndPadding - view.right();
        break;
      }
    }
  } else {
    // Walks from the right, so the first match is the nearest capsule cut off on the left, not the
    // first of the row. One starting at -40 with the bar at 100 gives 100 - 40 - 22 - 8 = 30, and
    // then starts at 30.
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
      const QRect at((*it)->mapTo(viewport(), QPoint(0, 0)), (*it)->size());
      if (at.left() < view.left() + reach) {
        target = bar->value() + at.left() - reach - kEndPadding - view.left();
        break;
      }
    }
  }
  // The padding can carry the target past either end, so it is clamped before use.
  bar->setValue(std::clamp(target, 0, bar->maximum()));
  updateFades();
}

void QuickPasteTabBar::wheelEvent(QWheelEvent* event) {
  // A mouse wheel turns vertically; the row only moves sideways.
  const QPoint pixels = event->pixelDelta();
  const QPoint angle = event->angleDelta();
  int delta = 0;
  // Pixel deltas, where the device supplies them, are used as they are. Otherwise the angle is
  // divided by 3, so a usual wheel notch of 120 moves the row 40 pixels. In both cases the axis
  // with the larger movement counts.
  if (!pixels.isNull())
    delta = std::abs(pixels.x()) > std::abs(pixels.y()) ? pixels.x() : pixels.y();
  else
    delta = (std::abs(angle.x()) > std::abs(angle.y()) ? angle.x() : angle.y()) / 3;
  QScrollBar* bar = horizontalScrollBar();
  const int before = bar->value();
  bar->setValue(before - delta);
  // The bar clamps the value itself. If it did not move, the event is left unaccepted and can go
  // on to the parent.
  event->setAccepted(bar->value() != before);
}

void QuickPasteTabBar::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  updateFades();
}

bool QuickPasteTabBar::viewportEvent(QEvent* event) {
  // A changed layout may alter the overflow; the event still goes on to the base class.
  if (event->type() == QEvent::LayoutRequest) updateFades();
  return QScrollArea::viewportEvent(event);
}

void QuickPasteTabBar::updateFades() {
  // Does nothing until the constructor has made the fades; the check further down does the same
  // for the arrows, which are made later.
  if (!m_leftFade) return;
  const QRect area = viewport()->geometry();
  m_leftFade->setGeometry(area.left(), area.top(), kFadeWidth, area.height());
  // QRect::right() is left + width - 1, hence the + 1: in an area 300 wide starting at 0, the fade
  // begins at 282 and ends with the last pixel.
  m_rightFade->setGeometry(area.right() + 1 - kFadeWidth, area.top(), kFadeWidth, area.height());
  const QScrollBar* bar = horizontalScrollBar();
  // Fades need a valid colour as well as hidden content, while the arrows below go by the scroll
  // position alone. When everything fits, value and maximum are both 0 and all four stay hidden.
  m_leftFade->setVisible(m_fadeColour.isValid() && bar->value() > 0);
  m_rightFade->setVisible(m_fadeColour.isValid() && bar->value() < bar->maximum());
  m_leftFade->raise();
  m_rightFade->raise();
  if (!m_backArrow) return;
  const int middle = area.top() + (area.height() - kArrowSize) / 2;
  m_backArrow->move(area.left() + 2, middle);
  m_forwardArrow->move(area.right() + 1 - kArrowSize - 2, middle);
  m_backArrow->setVisible(bar->value() > 0);
  m_forwardArrow->setVisible(bar->value() < bar->maximum());
  // Raised after the fades, so the arrows lie on top of them.
  m_backArrow->raise();
  m_forwardArrow->raise();
}
