#include "Ui/Root/DetachedCardView.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVariantAnimation>
#include <algorithm>

#include "Base/Clock.h"
#include "Base/UserDefaults.h"
#include "History/ClipboardManager.h"
#include "Ui/HistoryList/CardTextEditor.h"
#include "Ui/HistoryList/CardView.h"
#include "Ui/Kit/EnhancedClipboardCardSettings.h"

namespace {

constexpr int kDotSize = 12;
constexpr int kDotSpacing = 8;
constexpr double kPlateRadius = 20;

void paintDot(QPainter& painter, const QRectF& rect, QColor fill) {
  painter.setRenderHint(QPainter::Antialiasing);
  fill.setAlphaF(0.9);
  painter.setBrush(fill);
  painter.setPen(QPen(QColor(0, 0, 0, 51), 0.5));
  painter.drawEllipse(rect.adjusted(0.25, 0.25, -0.25, -0.25));
}

// A plain yellow or green dot of the chrome bar; it does nothing.
class ChromeDot : public QWidget {
 public:
  ChromeDot(QColor colour, QWidget* parent) : QWidget(parent), m_colour(colour) {
    setFixedSize(kDotSize, kDotSize);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  void setOpacity(double opacity) {
    m_opacity = opacity;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    paintDot(painter, QRectF(rect()), m_colour);
  }

 private:
  QColor m_colour;
  double m_opacity = 0;
};

// The card of a note: the history tab's look with the note's own fixed choices.
EnhancedClipboardCardSettings noteCardSettings() {
  EnhancedClipboardCardSettings settings;
  settings.listItemFontSize = 14;
  settings.useFixedCardHeight = false;
  settings.singleClickActionRaw = QStringLiteral("copy");
  settings.doubleClickActionRaw = QStringLiteral("disabled");
  settings.showTrashButton = false;
  settings.minimalSuperCompact = true;
  settings.showItemNumberInsteadOfCopyTime =
      UserDefaults::standard().boolForKey(QStringLiteral("showItemNumberInsteadOfCopyTime"), false);
  return settings;
}

}  // namespace

// ---- the close dot ----

StickyNoteCloseDot::StickyNoteCloseDot(QWidget* parent) : QAbstractButton(parent) {
  setObjectName(QStringLiteral("stickyNoteClose"));
  setFixedSize(kDotSize, kDotSize);
  setCursor(Qt::ArrowCursor);
  setToolTip(QStringLiteral("Close (Ctrl+W)"));
  setAccessibleName(QStringLiteral("Close Sticky Note"));
  setFocusPolicy(Qt::NoFocus);
}

void StickyNoteCloseDot::enterEvent(QEnterEvent* event) {
  m_hovering = true;
  update();
  QAbstractButton::enterEvent(event);
}

void StickyNoteCloseDot::leaveEvent(QEvent* event) {
  m_hovering = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void StickyNoteCloseDot::setOpacity(double opacity) {
  m_opacity = opacity;
  update();
}

void StickyNoteCloseDot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setOpacity(m_opacity);
  paintDot(painter, QRectF(rect()), QColor(0xff, 0x5f, 0x57));
  if (!m_hovering && !isDown()) return;
  // The cross is drawn as two strokes rather than a 7-pixel glyph, which came out as a grey
  // smudge on the plate.
  painter.setPen(QPen(QColor(0, 0, 0, 170), 1.6, Qt::SolidLine, Qt::RoundCap));
  const QPointF c = QRectF(rect()).center();
  const double arm = 2.6;
  painter.drawLine(c + QPointF(-arm, -arm), c + QPointF(arm, arm));
  painter.drawLine(c + QPointF(-arm, arm), c + QPointF(arm, -arm));
}

// ---- the view ----

DetachedCardView::DetachedCardView(const QUuid& itemId, ClipboardManager* manager, QSize cardSize,
                                   std::function<void()> closeAction, QWidget* parent)
    : QWidget(parent),
      m_itemId(itemId),
      m_manager(manager),
      m_initialCardSize(cardSize),
      m_closeAction(std::move(closeAction)) {
  setObjectName(QStringLiteral("detachedCardView"));
  setAttribute(Qt::WA_TranslucentBackground);
  setMouseTracking(true);
  setMinimumSize(minimumCardWidth + horizontalWindowPadding,
                 minimumCardHeight + verticalWindowPadding);

  m_card = new CardView(manager, this);
  m_card->setSettings(noteCardSettings());
  // A note of a concealed item is only opened through the reveal gate: it shows its text.
  m_card->setRevealsConcealedText(true);
  m_card->editor()->textEdit()->setAccessibleName(QStringLiteral("Sticky note text"));
  m_card->setAccessibleName(QStringLiteral("Sticky note card"));
  connect(m_card->editor(), &CardTextEditor::editingChanged, this, [this](bool editing) {
    if (!editing) refreshItem();
  });

  m_close = new StickyNoteCloseDot(this);
  connect(m_close, &QAbstractButton::clicked, this, [this] {
    if (m_closeAction) m_closeAction();
  });
  m_yellow = new ChromeDot(QColor(0xfe, 0xbc, 0x2e), this);
  m_green = new ChromeDot(QColor(0x28, 0xc8, 0x40), this);

  m_chromeFade = new QVariantAnimation(this);
  m_chromeFade->setDuration(chromeFadeMs);
  m_chromeFade->setEasingCurve(QEasingCurve::InOutQuad);
  connect(m_chromeFade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    m_chromeOpacity = value.toDouble();
    m_close->setOpacity(m_chromeOpacity);
    static_cast<ChromeDot*>(m_yellow)->setOpacity(m_chromeOpacity);
    static_cast<ChromeDot*>(m_green)->setOpacity(m_chromeOpacity);
    update();
  });
  m_chromeOpacity = 0;

  if (manager)
    connect(manager, &ClipboardManager::clipboardItemsChanged, this, &DetachedCardView::refreshItem);
  connect(&UserDefaults::standard(), &UserDefaults::valueChanged, this, [this](const QString& key) {
    if (key == QLatin1String("showItemNumberInsteadOfCopyTime")) m_card->setSettings(noteCardSettings());
  });
  refreshItem();
  resize(cardSize + QSize(horizontalWindowPadding, verticalWindowPadding));
}

QSize DetachedCardView::cardSizeFor(QSize available) {
  return {std::max(available.width() - horizontalWindowPadding, minimumCardWidth),
          std::max(available.height() - verticalWindowPadding, minimumCardHeight)};
}

ClipboardItemPtr DetachedCardView::item() const {
  if (!m_manager) return m_card->item();
  for (const ClipboardItemPtr& item : m_manager->clipboardItems())
    if (item && item->id() == m_itemId) return item;
  return nullptr;
}

bool DetachedCardView::isInlineEditingText() const { return m_card->isEditing(); }

QToolButton* DetachedCardView::editButton() const { return m_card->editButton(); }

CardTextEditor* DetachedCardView::editor() const { return m_card->editor(); }

QString DetachedCardView::text() const { return m_card->editor()->textEdit()->toPlainText(); }

QRect DetachedCardView::cardRect() const {
  const QSize card = cardSizeFor(size());
  const QSize frame = card + QSize(horizontalWindowPadding, verticalWindowPadding);
  const QPoint frameOrigin((width() - frame.width()) / 2, (height() - frame.height()) / 2);
  return QRect(frameOrigin + QPoint((horizontalWindowPadding) / 2, chromeHeight), card);
}

void DetachedCardView::refreshItem() {
  const ClipboardItemPtr current = item();
  // While the text is being edited the card keeps what is typed; finishing looks again.
  if (current && current != m_card->item()) m_card->setItem(current);
  if (!current && !m_card->isEditing()) m_card->setItem(nullptr);
  m_card->setVisible(current != nullptr || m_card->isEditing());
  // The card draws its text: a screen reader reads it from the card (a concealed item's stays
  // unread).
  m_card->setAccessibleDescription(current && !current->isConcealed()
                                       ? current->content().value_or(QString())
                                       : QString());
  update();
}

void DetachedCardView::copyWithFeedback() {
  const ClipboardItemPtr current = item();
  if (!current || !m_manager) return;
  m_manager->copyItemToPasteboard(current);
  m_manager->playCopySound(current->id(), QStringLiteral("DetachedCardView"));
  m_wasRecentlyCopied = true;
  m_card->setRecentlyCopied(true);
  const int generation = ++m_copyGeneration;
  QPointer<DetachedCardView> self(this);
  Clock::shared().callAfter(copiedFeedbackMs, this, [self, generation] {
    if (!self || generation != self->m_copyGeneration) return;
    self->m_wasRecentlyCopied = false;
    self->m_card->setRecentlyCopied(false);
  });
}

void DetachedCardView::setShowChrome(bool show) {
  if (show == m_showChrome) return;
  m_showChrome = show;
  m_chromeFade->stop();
  m_chromeFade->setStartValue(m_chromeOpacity);
  m_chromeFade->setEndValue(show ? 1.0 : 0.0);
  m_chromeFade->start();
}

void DetachedCardView::pointerMoved(QPoint at) {
  setShowChrome(at.y() < chromeHeight + 30);
}

void DetachedCardView::pointerLeft() {
  QPointer<DetachedCardView> self(this);
  Clock::shared().callAfter(chromeHideDelayMs, this, [self] {
    if (self) self->setShowChrome(false);
  });
}

void DetachedCardView::mousePressEvent(QMouseEvent* event) {
  m_pressOnCard = event->button() == Qt::LeftButton && cardRect().contains(event->position().toPoint());
  event->accept();
}

void DetachedCardView::mouseReleaseEvent(QMouseEvent* event) {
  // A click on the card (not on one of its buttons, which take their own clicks) copies it.
  const bool click = m_pressOnCard && event->button() == Qt::LeftButton &&
                     cardRect().contains(event->position().toPoint());
  m_pressOnCard = false;
  event->accept();
  if (click && !m_card->isEditing()) copyWithFeedback();
}

void DetachedCardView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutChildren();
}

void DetachedCardView::layoutChildren() {
  const QRect card = cardRect();
  m_card->setGeometry(card);
  const QSize frame = card.size() + QSize(horizontalWindowPadding, verticalWindowPadding);
  const QPoint frameOrigin((width() - frame.width()) / 2, (height() - frame.height()) / 2);
  // The bar: 24 in from the plate's left, 14 down from its top, the three dots 8 apart.
  int x = frameOrigin.x() + chromePadding + chromeBezelSize;
  const int y = frameOrigin.y() + 14 + (chromeHeight - 14 - 10 - kDotSize) / 2;
  for (QWidget* dot : {static_cast<QWidget*>(m_close), m_yellow, m_green}) {
    dot->move(x, y);
    x += kDotSize + kDotSpacing;
  }
}

void DetachedCardView::paintEvent(QPaintEvent*) {
  // The plate and the dots fade with the chrome; the card is drawn by its own widget.
  if (!item() && !m_card->isEditing()) return;
  if (m_chromeOpacity <= 0.001) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setOpacity(m_chromeOpacity);
  const QSize card = cardSizeFor(size());
  const QSize frame = card + QSize(horizontalWindowPadding, verticalWindowPadding);
  const QRectF plate(QPointF((width() - frame.width()) / 2.0, (height() - frame.height()) / 2.0),
                     QSizeF(frame));
  const bool dark = palette().color(QPalette::Window).lightness() < 128;
  QColor fill = dark ? QColor(40, 40, 44, 215) : QColor(246, 246, 248, 215);
  QColor edge = dark ? QColor(255, 255, 255, 40) : QColor(0, 0, 0, 38);
  painter.setPen(QPen(edge, 1));
  painter.setBrush(fill);
  painter.drawRoundedRect(plate.adjusted(0.5, 0.5, -0.5, -0.5), kPlateRadius, kPlateRadius);
}
