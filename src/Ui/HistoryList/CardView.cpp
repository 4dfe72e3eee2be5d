// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/CardView.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QToolButton>

#include "History/ClipboardManager.h"
#include "History/HistoryCategories.h"
#include "Ui/HistoryList/CardListDelegate.h"
#include "Ui/HistoryList/CardTextEditor.h"
#include "Ui/HistoryList/ListPresentation.h"
#include "Ui/HistoryList/TitleBarAccessibility.h"

// Shows one item as a full-size card, with real widgets laid over the painted one. The card
// painter draws the text, title bar and symbols, while invisible tool buttons take the presses and
// a CardTextEditor covers the content during editing or when a concealed text is revealed. The
// editor holds the item, so there is no second copy to keep in step. Changes of item, size,
// settings or editing state run relayout(), which places these widgets from the same geometry that
// paintEvent() draws with.
CardView::CardView(ClipboardManager* manager, QWidget* parent)
    : QWidget(parent), m_manager(manager), m_cards(new CardListDelegate(this)) {
  setObjectName(QStringLiteral("cardView"));
  m_editor = new CardTextEditor(this);
  // Without a manager both arguments are null, and a save is answered with the reason that the
  // history is not open.
  m_editor->setSave(CardTextEditor::savingTo(manager, manager ? &manager->editing() : nullptr));
  m_editor->hide();
  // The editor lies on the card: no frame or background of its own beyond the card's colour.
  m_editor->textEdit()->setFrameShape(QFrame::NoFrame);
  m_edit = new QToolButton(this);
  m_edit->setObjectName(QStringLiteral("cardEditToggle"));
  m_edit->setAutoRaise(true);
  m_edit->setCursor(Qt::ArrowCursor);
  // The card draws the pencil and the check mark; the button only takes the press.
  m_edit->setStyleSheet(QStringLiteral("QToolButton { background: transparent; border: none; }"));
  m_edit->hide();
  connect(m_edit, &QToolButton::clicked, m_editor, &CardTextEditor::toggle);
  connect(m_editor, &CardTextEditor::editingChanged, this, &CardView::editingChanged);
  connect(m_cards, &CardListDelegate::layoutChanged, this, [this] { update(); });
  // Gives the toggle its first name and runs the first layout, so it has to follow the creation of
  // the editor, the toggle and the delegate.
  editingChanged(false);
}

void CardView::setItem(const ClipboardItemPtr& item) {
  m_editor->setItem(item);
  relayout();
  update();
}

ClipboardItemPtr CardView::item() const { return m_editor->item(); }

void CardView::setPresentation(ListPresentation* presentation) {
  if (!presentation || m_presentation == presentation) return;
  m_presentation = presentation;
  // These overrides adjust the shared configuration for this view: a vertical card in the full
  // style, with no fixed height and no paste hotkeys.
  presentation->attach(m_cards, [](RenderingConfiguration& config) {
    config.layoutType = RenderingConfiguration::LayoutType::vertical;
    config.isMinimalListStyle = false;
    config.useFixedCardHeight = false;
    config.enableHotkeyPaste = false;
  });
  connect(presentation, &ListPresentation::changed, this, [this] {
    relayout();
    update();
  });
  relayout();
  update();
}


// `editorShown` leaves the text out of the drawing. The layout callers pass false and only
// paintEvent() passes the editor's real state.
CardPainter::Card CardView::cardFor(const ClipboardItemPtr& item, bool editing,
                                    bool editorShown) const {
  CardPainter::Card card;
  card.item = item;
  // A widget without a size yet still gives a card of at least 1 by 1.
  card.cardWidth = std::max(1, width());
  card.mode = CardLayout::Mode::adaptive(std::max(1, height()));
  card.canPreview = m_options.canPreview;
  card.canSpeak = m_options.canSpeak;
  card.canRevealFiles = m_options.canRevealFiles;
  card.isSpeaking = item && m_options.canSpeak && m_options.isSpeaking &&
                    m_options.isSpeaking(item->id());
  // The presentation's lookup comes first and the manager is asked only without one; with neither,
  // the card has no category.
  if (item && m_presentation)
    card.category = m_presentation->categoryOf(*item);
  else if (item && m_manager)
    card.category = m_manager->categories().categoryForItem(item);
  card.hasInlineEdit = item && CardTextEditor::isEditable(*item);
  card.isInlineEditing = editing;
  card.textInEditor = editorShown;
  return card;
}

void CardView::setTitleBarOptions(TitleBarOptions options) {
  m_options = std::move(options);
  relayout();
  update();
}

QList<QAbstractButton*> CardView::titleBarButtons() const {
  QList<QAbstractButton*> shown;
  // isHidden() looks at the button's own state, so placed buttons are listed even while the view
  // itself is not on screen yet.
  for (QToolButton* button : m_buttons)
    if (!button->isHidden()) shown << button;
  return shown;
}

// Lays one invisible button over the tag and over each title-bar button. The buttons are reused
// from one layout to the next: the pool grows when needed and the surplus is hidden. A card
// without an item yields no places, which hides them all.
void CardView::placeTitleBarButtons(const CardPainter::Card& card) {
  QList<std::pair<CardLayout::TitleBarHit, QRectF>> places;
  const EnhancedClipboardCardSettings& settings = m_cards->settings();
  if (card.item && settings.showListEntryTitleBar) {
    CardPainter& painter = m_cards->cardPainter();
    const CardLayout::TitleBarGeometry bar = painter.titleBar(card, painter.geometry(card));
    if (bar.tag) places.append({{CardLayout::TitleBarHit::Kind::tag, TitleBarItemId::copyTime}, *bar.tag});
    for (const auto& [id, place] : bar.buttons) {
      // The pin's place holds the pencil while the text can be edited in place.
      if (id == TitleBarItemId::pin && card.hasInlineEdit) continue;
      places.append({{CardLayout::TitleBarHit::Kind::button, id}, place});
    }
  }
  while (m_buttons.size() < places.size()) {
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("cardTitleBarButton"));
    button->setAutoRaise(true);
    button->setCursor(Qt::ArrowCursor);
    // A press must not take the focus away from a text being edited.
    button->setFocusPolicy(Qt::NoFocus);
    // The card draws the button; this one only takes the press and names it.
    button->setStyleSheet(QStringLiteral("QToolButton { background: transparent; border: none; }"));
    const qsizetype index = m_buttons.size();
    // The button keeps its position in the pool, not its action, and looks the action up in m_hits
    // when pressed. The second button may thus stand for a different control after the next layout
    // without being connected again.
    connect(button, &QToolButton::clicked, this, [this, index] {
      if (index < m_hits.size()) emit titleBarButtonClicked(m_hits.at(index));
    });
    m_buttons << button;
  }
  // m_hits is rebuilt in step with the placed buttons. Going from three places to two leaves two
  // entries and hides the third button.
  m_hits.clear();
  for (qsizetype i = 0; i < m_buttons.size(); ++i) {
    QToolButton* button = m_buttons.at(i);
    if (i >= places.size()) {
      button->hide();
      continue;
    }
    const auto& [hit, place] = places.at(i);
    m_hits << hit;
    // The item can be dereferenced here because places are only collected for a card that has one.
    const QString name = TitleBarAccessibility::buttonName(
        *card.item, hit, settings.showItemNumberInsteadOfCopyTime, card.isSpeaking);
    button->setToolTip(name);
    button->setAccessibleName(name);
    // Makes the press area 2 pixels larger on each side: a 16 by 16 place at (10, 10) gives a 20
    // by 20 button at (8, 8).
    button->setGeometry(place.toAlignedRect().adjusted(-2, -2, 2, 2));
    button->show();
    button->raise();
  }
}

void CardView::setSettings(const EnhancedClipboardCardSettings& settings) {
  m_cards->setSettings(settings);
  relayout();
  update();
}

void CardView::setRevealsConcealedText(bool reveals) {
  m_revealsConcealed = reveals;
  relayout();
}

void CardView::setRecentlyCopied(bool copied) {
  if (m_recentlyCopied == copied) return;
  m_recentlyCopied = copied;
  // The copied effect only changes the drawing, so no layout is needed.
  update();
}

bool CardView::isEditing() const { return m_editor->isEditing(); }

QRect CardView::editorRect() const {
  const ClipboardItemPtr shown = item();
  if (!shown) return {};
  CardPainter& painter = m_cards->cardPainter();
  const CardPainter::Card card = cardFor(shown, isEditing(), false);
  const CardLayout::CardGeometry g = painter.geometry(card);
  // The text's own insets: 2 (6 from 150 wide) at the top, 2 at the sides; a little room at the
  // bottom keeps the editor off the card's rounded corners.
  const double top = card.cardWidth < 150 ? 2 : 6;
  // On a card 300 wide, a content area at (0, 40) of 300 by 200 gives an editor at (2, 46) of 296
  // by 190. Fractions are rounded outwards.
  return g.contentArea.adjusted(2, top, -2, -4).toAlignedRect();
}

// Runs at the start and end of each editing and once from the constructor. The layout it triggers
// is what shows or hides the editor.
void CardView::editingChanged(bool editing) {
  const QString name = editing ? tr("Save Text") : tr("Edit Text");
  m_edit->setToolTip(name);
  m_edit->setAccessibleName(name);
  relayout();
  update();
}

// Puts the editor, the edit toggle and the title-bar buttons where the painter will draw their
// counterparts. It depends on the item, the size, the settings and the editing state, so a change
// to one of these has to end up here.
void CardView::relayout() {
  const ClipboardItemPtr shown = item();
  const bool editing = isEditing();
  // A concealed text is revealed by showing the editor over the card; begin() refuses such an
  // item, so revealing it does not open it for typing.
  const bool revealed = shown && shown->isConcealed() && m_revealsConcealed;
  m_editor->setVisible(shown && (editing || revealed));
  if (!shown) {
    m_edit->hide();
    placeTitleBarButtons({});
    return;
  }
  CardPainter& painter = m_cards->cardPainter();
  const CardPainter::Card card = cardFor(shown, editing, false);
  m_editor->setGeometry(editorRect());
  // The editor in the card's text colour on the card's own colour, covering the drawn text.
  const CardPainter::TextColours colours = painter.textColours(card);
  QPalette palette = m_editor->textEdit()->palette();
  palette.setColor(QPalette::Base, painter.surfaceColour(card));
  palette.setColor(QPalette::Text, colours.contentText);
  m_editor->textEdit()->setPalette(palette);
  QFont font = m_editor->textEdit()->font();
  font.setPixelSize(int(m_cards->settings().listItemFontSize));
  m_editor->textEdit()->setFont(font);
  // The toggle over the pencil, which stands in the pin's place of the title bar.
  std::optional<QRect> toggle;
  if (card.hasInlineEdit && m_cards->settings().showListEntryTitleBar) {
    const CardLayout::TitleBarGeometry bar = painter.titleBar(card, painter.geometry(card));
    // The toggle only has a place when the bar shows the pin; without it the toggle stays hidden.
    // While editing it remains there as the check mark that finishes.
    for (const auto& [id, place] : bar.buttons)
      if (id == TitleBarItemId::pin) toggle = place.toAlignedRect().adjusted(-3, -3, 3, 3);
  }
  m_edit->setVisible(toggle.has_value());
  if (toggle) {
    m_edit->setGeometry(*toggle);
    // Keeps the toggle above its sibling widgets, so that it gets the press.
    m_edit->raise();
  }
  placeTitleBarButtons(card);
}

void CardView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // No layout manager places the child widgets here, so each new size needs them worked out again.
  relayout();
}

void CardView::paintEvent(QPaintEvent*) {
  const ClipboardItemPtr shown = item();
  if (!shown) return;
  QPainter painter(this);
  // While the editor is shown the painter leaves the text out, or it would be drawn a second time
  // beneath it.
  CardPainter::Card card = cardFor(shown, isEditing(), !m_editor->isHidden());
  card.wasRecentlyCopied = m_recentlyCopied;
  // The origin matches the default one used for the geometry in relayout(); with another origin
  // the buttons would no longer lie over their drawn symbols.
  m_cards->cardPainter().paint(painter, QPointF(0, 0), card);
}
