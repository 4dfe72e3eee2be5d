// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/BlendedScrollbar.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <cstdio>

#include "Base/Clock.h"
#include "Ui/Kit/ThemeManager.h"

BlendedScrollbar::BlendedScrollbar(QWidget* host, ThemeManager* themeManager)
    : QObject(host), m_host(host) {
  host->installEventFilter(this);
  // Queued: the new active window has settled before the restyling is scheduled.
  connect(qApp, &QApplication::focusChanged, this, [this] { scheduleApply(); },
          Qt::QueuedConnection);
  if (themeManager)
    connect(themeManager, &ThemeManager::themeChanged, this, [this] { scheduleApply(); },
            Qt::QueuedConnection);
}

bool BlendedScrollbar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_host) {
    switch (event->type()) {
      case QEvent::Show: scheduleApply(); break;
      case QEvent::StyleChange:
      case QEvent::ThemeChange:
      case QEvent::ApplicationPaletteChange: scheduleApply(100); break;
      default: break;
    }
  }
  return QObject::eventFilter(watched, event);
}

void BlendedScrollbar::scheduleApply(int delayMs) {
  Clock::shared().callAfter(delayMs, this, [this] { configureScrollViews(m_host); });
}

void BlendedScrollbar::configureScrollViews(QWidget* root) {
  if (!root) return;
  if (auto* area = qobject_cast<QAbstractScrollArea*>(root)) configureScrollView(area);
  for (QObject* child : root->children())
    if (child->isWidgetType()) configureScrollViews(static_cast<QWidget*>(child));
}

bool BlendedScrollbar::isBlended(const QAbstractScrollArea* area) {
  return area && area->verticalScrollBar()->style() == BlendedScrollbarStyle::shared() &&
         area->horizontalScrollBar()->style() == BlendedScrollbarStyle::shared();
}

void BlendedScrollbar::configureScrollView(QAbstractScrollArea* area) {
  if (!area) return;
  if (!isBlended(area)) {
    const QRect frame = area->geometry();
    std::printf("[LAYOUT-DEBUG] BlendedScrollbar: scrollerStyle legacy→overlay on %s frame=%dx%d\n",
                area->metaObject()->className(), frame.width(), frame.height());
    std::fflush(stdout);
  }
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The area's own style decides whether its bars lie over the content.
  if (area->style() != BlendedScrollbarStyle::shared())
    area->setStyle(BlendedScrollbarStyle::shared());
  area->setFrameShape(QFrame::NoFrame);
  area->setAutoFillBackground(false);
  area->viewport()->setAutoFillBackground(false);
  for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
    if (bar->style() != BlendedScrollbarStyle::shared()) bar->setStyle(BlendedScrollbarStyle::shared());
    bar->setAttribute(Qt::WA_TranslucentBackground);
    bar->setAutoFillBackground(false);
  }
  area->viewport()->update();
}

BlendedScrollbarStyle::BlendedScrollbarStyle() : QProxyStyle() {}

BlendedScrollbarStyle* BlendedScrollbarStyle::shared() {
  static QPointer<BlendedScrollbarStyle> style;
  if (!style) {
    style = new BlendedScrollbarStyle();
    style->setParent(qApp);
  }
  return style;
}

int BlendedScrollbarStyle::styleHint(StyleHint hint, const QStyleOption* option,
                                     const QWidget* widget, QStyleHintReturn* returnData) const {
  if (hint == SH_ScrollBar_Transient) return 1;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void BlendedScrollbarStyle::drawComplexControl(ComplexControl control,
                                               const QStyleOptionComplex* option,
                                               QPainter* painter, const QWidget* widget) const {
  if (control != CC_ScrollBar) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  // The base style draws the overlay bar and fades it in and out; the knob is dark, the track
  // clear, the whole at half opacity.
  const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
  if (!slider) return;
  QStyleOptionSlider dark = *slider;
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button,
                                   QPalette::Light, QPalette::Midlight, QPalette::AlternateBase})
    dark.palette.setColor(role, Qt::transparent);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                   QPalette::Dark, QPalette::Mid, QPalette::Shadow,
                                   QPalette::Highlight})
    dark.palette.setColor(role, Qt::black);
  painter->save();
  painter->setOpacity(painter->opacity() * BlendedScrollbar::kKnobOpacity);
  QProxyStyle::drawComplexControl(control, &dark, painter, widget);
  painter->restore();
}

MaterialFill ScrollBackground::fill(AppTheme theme, const ThemeColors& colors,
                                    double transparencyPercent) {
  const double p = transparencyPercent / 100.0;
  if (AppThemes::isGlass(theme)) {
    const double faint = (p * 0.8 >= 0.01 && p >= 0.01) ? p * 0.8 : 0.01;
    return MaterialFill::of(QColor(Qt::transparent), faint);
  }
  return MaterialFill::of(colors.background, std::max(p, 0.05));
}

void ScrollBackground::paint(QPainter& painter, const QRectF& rect, AppTheme theme,
                             const ThemeColors& colors, double transparencyPercent) {
  const MaterialFill layer = fill(theme, colors, transparencyPercent);
  QColor colour = layer.color;
  colour.setAlphaF(float(colour.alphaF() * layer.opacity));
  if (colour.alpha() > 0) painter.fillRect(rect, colour);
}
