// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/ScreenText/TextSelectionPopupView.h"

#include <QAbstractButton>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Kit/ThemeManager.h"

namespace {

constexpr int kHoverFadeMs = 150;
constexpr int kSymbolSize = 14;

// One icon button: no bezel, the symbol centred, a rounded highlight fading in on hover.
class PopupActionButton : public QAbstractButton {
 public:
  PopupActionButton(const QString& icon, const QString& label, std::function<void()> action,
                    TextSelectionPopupView* view)
      : QAbstractButton(view), m_icon(icon), m_view(view) {
    setFixedSize(TextSelectionPopupView::kButtonWidth, TextSelectionPopupView::kButtonHeight);
    setToolTip(label);
    setAccessibleName(label);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    m_fade.setDuration(kHoverFadeMs);
    m_fade.setEasingCurve(QEasingCurve::InOutQuad);
    QObject::connect(&m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
      m_hover = v.toDouble();
      update();
    });
    QObject::connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
      if (action) action();
    });
  }

 protected:
  void enterEvent(QEnterEvent*) override { fadeTo(1.0); }
  void leaveEvent(QEvent*) override { fadeTo(0.0); }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const TextSelectionPopupView::Colors colors =
        TextSelectionPopupView::colorsFor(m_view->colorScheme());
    if (m_hover > 0) {
      QColor highlight = colors.hoverHighlight;
      highlight.setAlphaF(highlight.alphaF() * m_hover);
      painter.setPen(Qt::NoPen);
      painter.setBrush(highlight);
      painter.drawRoundedRect(QRectF(rect()), 4, 4);
    }
    QColor symbol = colors.symbol;
    const QColor& hovered = colors.hoveredSymbol;
    symbol.setRgbF(symbol.redF() + (hovered.redF() - symbol.redF()) * m_hover,
                   symbol.greenF() + (hovered.greenF() - symbol.greenF()) * m_hover,
                   symbol.blueF() + (hovered.blueF() - symbol.blueF()) * m_hover,
                   symbol.alphaF() + (hovered.alphaF() - symbol.alphaF()) * m_hover);
    const qreal dpr = devicePixelRatioF();
    const QPixmap pixmap = SymbolIcon::pixmap(m_icon, kSymbolSize, symbol, dpr);
    const QSizeF size = QSizeF(pixmap.size()) / pixmap.devicePixelRatio();
    painter.drawPixmap(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2),
                       pixmap);
  }

 private:
  void fadeTo(double target) {
    m_fade.stop();
    m_fade.setStartValue(m_hover);
    m_fade.setEndValue(target);
    m_fade.start();
  }

  QString m_icon;
  TextSelectionPopupView* m_view;
  QVariantAnimation m_fade;
  double m_hover = 0;
};

// The thin separator between two buttons, 20 tall.
class PopupDivider : public QWidget {
 public:
  explicit PopupDivider(TextSelectionPopupView* view) : QWidget(view), m_view(view) {
    setFixedSize(1, 20);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QColor line = TextSelectionPopupView::colorsFor(m_view->colorScheme()).hoveredSymbol;
    line.setAlphaF(0.3 * 0.25);
    painter.fillRect(rect(), line);
  }

 private:
  TextSelectionPopupView* m_view;
};

}  // namespace

TextSelectionPopupView::TextSelectionPopupView(std::function<void()> onCopy,
                                               std::function<void()> onCut,
                                               std::function<void()> onPaste, QWidget* parent)
    : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  setAccessibleName(tr("Text selection"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 6, 8, 6);
  row->setSpacing(kSpacing);
  row->setAlignment(Qt::AlignCenter);
  m_buttons[0] =
      new PopupActionButton(QStringLiteral("doc.on.doc"), tr("Copy"), std::move(onCopy), this);
  m_buttons[1] =
      new PopupActionButton(QStringLiteral("scissors"), tr("Cut"), std::move(onCut), this);
  m_buttons[2] =
      new PopupActionButton(QStringLiteral("clipboard"), tr("Paste"), std::move(onPaste), this);
  row->addWidget(m_buttons[0], 0, Qt::AlignVCenter);
  row->addWidget(new PopupDivider(this), 0, Qt::AlignVCenter);
  row->addWidget(m_buttons[1], 0, Qt::AlignVCenter);
  row->addWidget(new PopupDivider(this), 0, Qt::AlignVCenter);
  row->addWidget(m_buttons[2], 0, Qt::AlignVCenter);
}

QSize TextSelectionPopupView::sizeHint() const {
  return QSize(8 + 3 * kButtonWidth + 2 * (1 + 2 * kSpacing) + 8, kHeight);
}

void TextSelectionPopupView::setColorScheme(std::optional<ColorScheme> scheme) {
  m_scheme = scheme;
  update();
  for (QAbstractButton* button : m_buttons) button->update();
}

ColorScheme TextSelectionPopupView::colorScheme() const {
  if (m_scheme) return *m_scheme;
  if (const ThemeManager* themes = ThemeManager::shared()) return themes->colorScheme();
  return palette().color(QPalette::Window).lightnessF() < 0.5 ? ColorScheme::dark
                                                               : ColorScheme::light;
}

TextSelectionPopupView::Colors TextSelectionPopupView::colorsFor(ColorScheme scheme) {
  const bool dark = scheme == ColorScheme::dark;
  // The desktop's window background and label colours of each scheme.
  Colors colors;
  colors.background = dark ? QColor(50, 50, 50) : QColor(236, 236, 236);
  colors.background.setAlphaF(dark ? 0.95 : 0.98);
  colors.hoveredSymbol = dark ? QColor(255, 255, 255, 217) : QColor(0, 0, 0, 217);
  colors.symbol = dark ? QColor(255, 255, 255, 140) : QColor(0, 0, 0, 128);
  colors.border = colors.hoveredSymbol;
  colors.border.setAlphaF(colors.hoveredSymbol.alphaF() * 0.1);
  colors.hoverHighlight = dark ? QColor(255, 255, 255) : QColor(0, 0, 0);
  colors.hoverHighlight.setAlphaF(dark ? 0.1 : 0.08);
  return colors;
}

void TextSelectionPopupView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const Colors colors = colorsFor(colorScheme());
  const QRectF shape = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
  QPainterPath path;
  path.addRoundedRect(shape, kCornerRadius, kCornerRadius);
  painter.fillPath(path, colors.background);
  QPen border(colors.border, 0.5);
  border.setCapStyle(Qt::FlatCap);
  border.setJoinStyle(Qt::MiterJoin);
  painter.setPen(border);
  painter.drawPath(path);
}
