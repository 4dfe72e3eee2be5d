// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Root/EnhancedReviewDialog.h"

#include <QApplication>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "Base/Clock.h"
#include "Base/LocalizedStrings.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/ReviewManager.h"
#include "Ui/Kit/AppIcon.h"

namespace {

constexpr int kPulseCycleMs = 3000;  // 1.5 s out, 1.5 s back
// Room left around the body for the glow. sizeHint() adds these margins and paintEvent() takes
// them off again, so both must use the same values.
constexpr int kGlowMarginX = 10;
constexpr int kGlowMarginY = 5;
// Room for the pulse, which enlarges the drawing beyond the body. Every look gets it, also those
// that do not pulse.
constexpr int kScaleMarginX = 4;
constexpr int kScaleMarginY = 2;

// A font set in pixels reports a point size of -1, so its pixel size is scaled instead and cut to
// a whole number: 13 px × 1.35 is 17.55 and gives 17.
QFont scaledFont(const QFont& base, double factor, QFont::Weight weight) {
  QFont font = base;
  if (font.pointSizeF() > 0)
    font.setPointSizeF(font.pointSizeF() * factor);
  else
    font.setPixelSize(int(font.pixelSize() * factor));
  font.setWeight(weight);
  return font;
}

// Derived from the palette's text colour at 60 % opacity, so it follows light and dark palettes
// alike.
QColor secondaryTextColour(const QPalette& palette) {
  QColor colour = palette.color(QPalette::WindowText);
  colour.setAlphaF(0.6);
  return colour;
}

QPainterPath roundedPath(const QRectF& rect, double radius) {
  QPainterPath path;
  path.addRoundedRect(rect, radius, radius);
  return path;
}

// The filled app symbol: a rounded square in the accent colour, `side` points wide.
class AppSymbol : public QWidget {
 public:
  // The widget takes the same 80 × 80 as the icon label it stands in for, whatever `side` is. The
  // square is centred in it: a side of 64 leaves 8 on each edge.
  AppSymbol(int side, QWidget* parent) : QWidget(parent), m_side(side) {
    setFixedSize(80, 80);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF square((width() - m_side) / 2.0, (height() - m_side) / 2.0, m_side, m_side);
    p.setPen(Qt::NoPen);
    p.setBrush(palette().color(QPalette::Highlight));
    p.drawPath(roundedPath(square, m_side * 0.225));
  }

 private:
  int m_side;
};

}  // namespace

// ---- ReviewButton ----

ReviewButton::ReviewButton(const QString& text, Look look, int labelWidth, int verticalPadding,
                           QWidget* parent)
    : QAbstractButton(parent), m_look(look), m_labelWidth(labelWidth),
      m_verticalPadding(verticalPadding) {
  setText(text);
  setAccessibleName(text);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // Only this look gets an animation. For the others m_pulse stays null, which the show and hide
  // handlers test for.
  if (m_look == Look::glowing) {
    QFont bold = font();
    bold.setWeight(QFont::DemiBold);
    setFont(bold);
    // Ease in and out over 1.5 s, then back, for as long as the button is shown.
    m_pulse = new QVariantAnimation(this);
    m_pulse->setStartValue(0.0);
    m_pulse->setEndValue(1.0);
    m_pulse->setDuration(kPulseCycleMs);
    m_pulse->setLoopCount(-1);
    connect(m_pulse, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
      const double progress = value.toDouble();
      // One cycle runs up and down again: progress 0.25 gives 0.5, 0.5 gives 1 and 0.75 gives 0.5.
      // Both ends are 0, so the endless loop restarts without a jump.
      const double phase = progress < 0.5 ? progress * 2 : (1.0 - progress) * 2;
      applyGlow(QEasingCurve(QEasingCurve::InOutQuad).valueForProgress(phase));
    });
  }
}

void ReviewButton::setLeadingStar(bool star) {
  m_star = star;
  updateGeometry();
  update();
}

// Pressing shrinks the button on top of the pulse: at the height of the pulse it is 1.05 × 0.95 =
// 0.9975.
double ReviewButton::drawingScale() const { return m_pulseScale * (isDown() ? 0.95 : 1.0); }

// `eased` runs from 0 to 1, which takes the glow amount from 0.5 to 2 and the scale from 1 to
// 1.05.
void ReviewButton::applyGlow(double eased) {
  m_glowAmount = 0.5 + 1.5 * eased;
  m_pulseScale = 1.0 + 0.05 * eased;
  update();
}

// The width comes from the caller's label width and is not measured from the text, so a
// translation, with the star if there is one, has to fit into it.
QSize ReviewButton::sizeHint() const {
  const int textHeight = fontMetrics().height();
  QSize size(m_labelWidth, textHeight + 2 * m_verticalPadding);
  if (m_look == Look::glowing) size += QSize(2 * kGlowMarginX, 2 * kGlowMarginY);
  return size + QSize(2 * kScaleMarginX, 2 * kScaleMarginY);
}

void ReviewButton::showEvent(QShowEvent* event) {
  QAbstractButton::showEvent(event);
  // The pulse is tied to visibility: a button on the hidden page of the dialog does not animate or
  // ask for repaints.
  if (m_pulse && m_pulse->state() != QAbstractAnimation::Running) m_pulse->start();
}

void ReviewButton::hideEvent(QHideEvent* event) {
  QAbstractButton::hideEvent(event);
  if (m_pulse) m_pulse->stop();
}

void ReviewButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QRectF body = QRectF(rect()).adjusted(kScaleMarginX, kScaleMarginY, -kScaleMarginX,
                                        -kScaleMarginY);
  if (m_look == Look::glowing) body.adjust(kGlowMarginX, kGlowMarginY, -kGlowMarginX, -kGlowMarginY);
  const QPointF centre = body.center();
  // Moving the centre to the origin and back makes the scaling work around the middle of the body;
  // without the pair it would grow away from the top-left corner.
  p.translate(centre);
  p.scale(drawingScale(), drawingScale());
  p.translate(-centre);

  QColor textColour = Qt::white;
  switch (m_look) {
    case Look::primary:
      p.setPen(Qt::NoPen);
      p.setBrush(palette().color(QPalette::Highlight));
      p.drawPath(roundedPath(body, 8));
      break;
    case Look::dull: {
      QColor fill(Qt::gray);
      fill.setAlphaF(0.1);
      QColor outline(Qt::gray);
      outline.setAlphaF(0.2);
      p.setBrush(fill);
      p.setPen(QPen(outline, 1));
      // The half-pixel inset puts the outline, 1 wide, onto whole pixels at scale 1 instead of
      // across two.
      p.drawPath(roundedPath(body.adjusted(0.5, 0.5, -0.5, -0.5), 6));
      textColour = secondaryTextColour(palette());
      break;
    }
    case Look::glowing: {
      // The glow: blue, then purple, spreading with the glow amount (a few soft rings).
      const double spread = std::min<double>(kGlowMarginX, m_glowAmount * 4);
      // The widest ring is drawn first and is the faintest. At full pulse the spread is min(10, 2
      // × 4) = 8, so a body 220 wide reaches 236, and 247.8 after the scale of 1.05, just inside
      // the 248 that sizeHint() asks for.
      for (int ring = 3; ring >= 1; --ring) {
        const double grow = spread * ring / 3.0;
        QColor blue(0, 122, 255);
        blue.setAlphaF(0.5 / (ring + 1));
        QColor purple(175, 82, 222);
        purple.setAlphaF(0.3 / (ring + 1));
        p.setPen(Qt::NoPen);
        p.setBrush(purple);
        p.drawPath(roundedPath(body.adjusted(-grow / 2, -grow / 4, grow / 2, grow / 4), 8 + grow / 2));
        p.setBrush(blue);
        p.drawPath(roundedPath(body.adjusted(-grow, -grow / 2, grow, grow / 2), 8 + grow));
      }
      QLinearGradient gradient(body.topLeft(), body.bottomRight());
      gradient.setColorAt(0, QColor(0, 122, 255));
      gradient.setColorAt(1, QColor(175, 82, 222));
      // The pen is still off from the rings, so the gradient body has no outline.
      p.setBrush(gradient);
      p.drawPath(roundedPath(body, 8));
      break;
    }
  }
  if (hasFocus()) {
    QColor ring = palette().color(QPalette::Highlight);
    ring.setAlphaF(0.6);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ring, 2));
    p.drawPath(roundedPath(body.adjusted(-2, -2, 2, 2), 9));
  }

  p.setFont(font());
  const QString label = text();
  const QFontMetrics metrics(font());
  const int textWidth = metrics.horizontalAdvance(label);
  const int starWidth = m_star ? metrics.height() : 0;
  const int gap = m_star ? 6 : 0;
  // Star, gap and text are centred as one group. With a text of 100, a star of 16 and a gap of 6,
  // the group starts 61 left of the centre and the text 39 left of it.
  double x = centre.x() - (textWidth + starWidth + gap) / 2.0;
  if (m_star) {
    // A five-pointed star in yellow before the text.
    const double r = starWidth / 2.0;
    const QPointF c(x + r, centre.y());
    QPolygonF star;
    // Ten corners, 36 degrees apart from the top, alternate between the full radius and 0.45 of
    // it, which gives the five points.
    for (int i = 0; i < 10; ++i) {
      const double radius = i % 2 == 0 ? r : r * 0.45;
      const double angle = -M_PI / 2 + i * M_PI / 5;
      star << QPointF(c.x() + radius * std::cos(angle), c.y() + radius * std::sin(angle));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 204, 0));
    p.drawPolygon(star);
    x += starWidth + gap;
  }
  p.setPen(textColour);
  p.drawText(QRectF(x, body.top(), textWidth + 1, body.height()), Qt::AlignVCenter | Qt::AlignLeft,
             label);
}

// ---- EnhancedReviewDialog ----

EnhancedReviewDialog::EnhancedReviewDialog(std::function<void()> onDismiss, QString lastPromptKey,
                                           QString neverAskAgainKey, QWidget* parent)
    : QWidget(parent), m_onDismiss(std::move(onDismiss)),
      m_lastPromptKey(std::move(lastPromptKey)), m_neverAskAgainKey(std::move(neverAskAgainKey)) {
  setObjectName(QStringLiteral("reviewDialog"));
  setAccessibleName(tr("App Review"));
  setFixedSize(kWidth, kHeight);
  setAutoFillBackground(false);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  // makeStep() parents its pages to m_steps, so the stack must exist first. The order of the two
  // calls fixes the page numbers: index 1 is the review request.
  m_steps = new QStackedWidget(this);
  m_steps->addWidget(makeStep(ReviewStep::satisfaction));
  m_steps->addWidget(makeStep(ReviewStep::reviewRequest));
  outer->addWidget(m_steps);

  // Connected only now, because makeStep() creates the buttons. "No" on the first page ends the
  // same way as "no thanks" on the second: both store the wish not to be asked again.
  connect(m_no, &QAbstractButton::clicked, this, [this] { neverAskAgain(); });
  connect(m_yes, &QAbstractButton::clicked, this, [this] {
    m_step = ReviewStep::reviewRequest;
    m_steps->setCurrentIndex(1);
    // The focus moves once the page with the button is the current one, so the keyboard can go on
    // from there.
    m_rate->setFocus(Qt::OtherFocusReason);
  });
  connect(m_rate, &QAbstractButton::clicked, this, [this] { rate(); });
  connect(m_later, &QAbstractButton::clicked, this, [this] { remindLater(); });
  connect(m_noThanks, &QAbstractButton::clicked, this, [this] { neverAskAgain(); });
}

QWidget* EnhancedReviewDialog::makeIconRow(QWidget* parent) {
  // The program's icon ships with it; the windows' icon when the program set another.
  QIcon icon = QApplication::windowIcon();
  if (icon.isNull()) icon = AppIcon::icon();
  if (icon.isNull()) {
    m_showsAppSymbol = true;
    return new AppSymbol(64, parent);
  }
  auto* label = new QLabel(parent);
  label->setFixedSize(80, 80);
  const qreal dpr = parent->devicePixelRatioF();
  // The pixmap has physical pixels but is painted in logical ones: at a ratio of 2 it holds 160 ×
  // 160 pixels, addressed as 80 × 80. The ratio must be set before the painter starts.
  QPixmap rounded(QSize(80, 80) * dpr);
  rounded.setDevicePixelRatio(dpr);
  rounded.fill(Qt::transparent);
  QPainter p(&rounded);
  p.setRenderHint(QPainter::Antialiasing);
  p.setClipPath(roundedPath(QRectF(0, 0, 80, 80), 12));
  p.drawPixmap(QRect(0, 0, 80, 80), icon.pixmap(QSize(80, 80), dpr));
  // The painter has to let go of the pixmap before the label takes it.
  p.end();
  label->setPixmap(rounded);
  return label;
}

// Besides returning the page, this sets the button members of its step, so both steps must be
// built before the constructor connects the buttons.
QWidget* EnhancedReviewDialog::makeStep(ReviewStep step) {
  auto* page = new QWidget(m_steps);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 20, 0, 20);
  column->setSpacing(step == ReviewStep::satisfaction ? 20 : 16);
  column->setAlignment(Qt::AlignHCenter);
  column->addStretch(1);
  column->addWidget(makeIconRow(page), 0, Qt::AlignHCenter);

  auto* title = new QLabel(page);
  title->setFont(scaledFont(font(), 1.35, QFont::DemiBold));
  title->setAlignment(Qt::AlignCenter);
  auto* subtitle = new QLabel(page);
  subtitle->setAlignment(Qt::AlignCenter);
  subtitle->setWordWrap(true);
  QPalette secondary = subtitle->palette();
  secondary.setColor(QPalette::WindowText, secondaryTextColour(palette()));
  subtitle->setPalette(secondary);
  column->addWidget(title);

  using LocalizedStrings::localized;
  if (step == ReviewStep::satisfaction) {
    title->setText(localized(QStringLiteral("review.enjoying.title")));
    subtitle->setText(localized(QStringLiteral("review.enjoying.subtitle")));
    column->addWidget(subtitle);
    auto* row = new QHBoxLayout();
    row->setSpacing(15);
    row->addStretch(1);
    m_no = new ReviewButton(localized(QStringLiteral("review.response.no")),
                            ReviewButton::Look::dull, 120, 10, page);
    m_no->setObjectName(QStringLiteral("reviewNoButton"));
    m_yes = new ReviewButton(localized(QStringLiteral("review.response.yes")),
                             ReviewButton::Look::primary, 120, 10, page);
    m_yes->setObjectName(QStringLiteral("reviewYesButton"));
    row->addWidget(m_no);
    row->addWidget(m_yes);
    row->addStretch(1);
    column->addLayout(row);
  } else {
    title->setText(localized(QStringLiteral("review.awesome")));
    subtitle->setText(localized(QStringLiteral("review.rate.prompt")));
    subtitle->setContentsMargins(30, 0, 30, 0);
    column->addWidget(subtitle);
    auto* buttons = new QVBoxLayout();
    buttons->setSpacing(8);
    m_rate = new ReviewButton(localized(QStringLiteral("review.rate.button")),
                              ReviewButton::Look::glowing, 220, 12, page);
    m_rate->setObjectName(QStringLiteral("reviewRateButton"));
    m_rate->setLeadingStar(true);
    buttons->addWidget(m_rate, 0, Qt::AlignHCenter);
    auto* row = new QHBoxLayout();
    row->setSpacing(15);
    row->addStretch(1);
    m_later = new ReviewButton(localized(QStringLiteral("review.later")),
                               ReviewButton::Look::dull, 100, 8, page);
    m_later->setObjectName(QStringLiteral("reviewLaterButton"));
    m_noThanks = new ReviewButton(localized(QStringLiteral("review.nothanks")),
                                  ReviewButton::Look::dull, 100, 8, page);
    m_noThanks->setObjectName(QStringLiteral("reviewNoThanksButton"));
    row->addWidget(m_later);
    row->addWidget(m_noThanks);
    row->addStretch(1);
    buttons->addLayout(row);
    column->addLayout(buttons);
  }
  column->addStretch(1);
  return page;
}

void EnhancedReviewDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(palette().color(QPalette::Base));
  p.drawPath(roundedPath(QRectF(rect()), 12));
}

// The first choice wins: the flag is not cleared again here, so a second click while the dialog is
// going away neither stores anything nor dismisses twice.
bool EnhancedReviewDialog::beginDismissing() {
  if (m_isDismissing) return false;
  m_isDismissing = true;
  return true;
}

// A callback takes over the closing completely. Without one, the window that holds the dialog is
// closed, or the dialog itself when it is its own window.
void EnhancedReviewDialog::dismiss() {
  if (m_onDismiss) {
    m_onDismiss();
    return;
  }
  if (QWidget* host = window(); host && host != this) host->close();
  else close();
}

void EnhancedReviewDialog::neverAskAgain() {
  if (!beginDismissing()) return;
  // Stored before dismiss(), since the callback may do away with the dialog and its key members.
  UserDefaults::standard().set(m_neverAskAgainKey, true);
  dismiss();
}

void EnhancedReviewDialog::remindLater() {
  if (!beginDismissing()) return;
  // Records just the time of this prompt; the never-ask-again setting is left as it was.
  UserDefaults::standard().set(m_lastPromptKey, Clock::shared().now());
  dismiss();
}

// Marks the app as reviewed when the button is clicked, before the review page is opened, and also
// records the time of the prompt. The delayed call captures nothing and has no context object, so
// it does not depend on the dialog that dismiss() may have destroyed.
void EnhancedReviewDialog::rate() {
  if (!beginDismissing()) return;
  UserDefaults& defaults = UserDefaults::standard();
  Settings::hasReviewedApp.set(true, defaults);
  defaults.set(m_lastPromptKey, Clock::shared().now());
  dismiss();
  // The request outlives the dialog: it runs a second later whatever became of the window.
  Clock::shared().callAfter(kReviewRequestDelayMs, nullptr, [] { ReviewManager::openReviewPage(); });
}
