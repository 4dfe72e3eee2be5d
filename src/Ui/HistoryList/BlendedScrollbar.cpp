// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/BlendedScrollbar.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <cstdio>

#include "Base/Clock.h"
#include "Diagnostics/DebugLog.h"
#include "Ui/Kit/ThemeManager.h"

namespace {

// On each overlay bar: the monotonic time the user last scrolled its area.
constexpr char kRevealedAtProperty[] = "blendedBarRevealedAtMs";
// On each overlay bar: whether it shows only when revealed.
constexpr char kOverlayProperty[] = "blendedOverlayBar";
constexpr char kRevealName[] = "blendedBarReveal";
// Repaints while a bar fades out.
constexpr int kFadeStepMs = 33;

// Shows the overlay bars of one scroll area when the user scrolls it (a wheel turn over the
// content or the bar, a press or drag on the bar) or points at a bar, and repaints them as they
// fade out. A bar that was never revealed draws nothing, so a window opening does not flash it.
class BarReveal : public QObject {
 public:
  explicit BarReveal(QAbstractScrollArea* area) : QObject(area), m_area(area) {
    setObjectName(QLatin1String(kRevealName));
    area->viewport()->installEventFilter(this);
    for (QScrollBar* bar : bars()) {
      bar->setProperty(kOverlayProperty, true);
      bar->installEventFilter(this);
      // The content still moving from the user's scroll (a smooth wheel step) keeps it shown.
      connect(bar, &QScrollBar::valueChanged, this, [this, bar] {
        if (BlendedScrollbar::barOpacity(bar) > 0) reveal();
      });
      connect(bar, &QScrollBar::sliderMoved, this, [this] { reveal(); });
    }
  }

  static BarReveal* of(QAbstractScrollArea* area) {
    for (QObject* child : area->children())
      if (child->objectName() == QLatin1String(kRevealName)) return static_cast<BarReveal*>(child);
    return nullptr;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Wheel: reveal(); break;
      case QEvent::MouseButtonPress:
      case QEvent::HoverEnter:
      case QEvent::HoverLeave:
        if (watched != m_area->viewport()) reveal();
        break;
      default: break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QList<QScrollBar*> bars() const {
    return {m_area->verticalScrollBar(), m_area->horizontalScrollBar()};
  }

  void reveal() {
    const qint64 now = Clock::shared().monotonicMs();
    for (QScrollBar* bar : bars()) {
      bar->setProperty(kRevealedAtProperty, now);
      bar->update();
    }
    const quint64 generation = ++m_generation;
    Clock::shared().callAfter(BlendedScrollbar::kRevealHoldMs, this,
                              [this, generation] { fadeStep(generation); });
  }

  void fadeStep(quint64 generation) {
    if (generation != m_generation) return;
    bool fading = false;
    for (QScrollBar* bar : bars()) {
      bar->update();
      fading = fading || BlendedScrollbar::barOpacity(bar) > 0;
    }
    if (fading)
      Clock::shared().callAfter(kFadeStepMs, this, [this, generation] { fadeStep(generation); });
  }

  QPointer<QAbstractScrollArea> m_area;
  quint64 m_generation = 0;
};

// Whether `area` has every part of the blended look (restyling it again changes nothing).
bool isConfigured(const QAbstractScrollArea* area) {
  if (!area) return false;
  if (!BlendedScrollbar::isBlended(area) || area->style() != BlendedScrollbarStyle::shared()) return false;
  if (!BarReveal::of(const_cast<QAbstractScrollArea*>(area))) return false;
  if (area->frameShape() != QFrame::NoFrame || area->autoFillBackground() ||
      area->viewport()->autoFillBackground())
    return false;
  if (area->verticalScrollBarPolicy() != Qt::ScrollBarAsNeeded ||
      area->horizontalScrollBarPolicy() != Qt::ScrollBarAsNeeded)
    return false;
  for (const QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
    if (!bar->testAttribute(Qt::WA_TranslucentBackground) || bar->autoFillBackground()) return false;
  return true;
}

}  // namespace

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

double BlendedScrollbar::barOpacity(const QScrollBar* bar) {
  if (!bar) return 0;
  if (bar->isSliderDown() || bar->underMouse()) return 1;
  const QVariant revealedAt = bar->property(kRevealedAtProperty);
  if (!revealedAt.isValid()) return 0;
  const qint64 elapsed = Clock::shared().monotonicMs() - revealedAt.toLongLong();
  if (elapsed <= kRevealHoldMs) return 1;
  if (elapsed >= kRevealHoldMs + kFadeMs) return 0;
  return 1.0 - double(elapsed - kRevealHoldMs) / kFadeMs;
}

void BlendedScrollbar::configureScrollView(QAbstractScrollArea* area) {
  if (!area) return;
  // A view restyled already is left as it is: restyling it again (at every show, every change of
  // the active window) laid its rows out and drew it again after the window was on screen.
  if (isConfigured(area)) return;
  if (!isBlended(area)) {
    const QRect frame = area->geometry();
    DebugLog::console(QString::asprintf(
        "[LAYOUT-DEBUG] BlendedScrollbar: scrollerStyle legacy→overlay on %s frame=%dx%d",
        area->metaObject()->className(), frame.width(), frame.height()));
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
  if (!BarReveal::of(area)) new BarReveal(area);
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
  // The knob is dark, the track clear, the whole at half opacity. An overlay bar shows only as
  // far as the user revealed it (the base style's own fade would show it at every new state,
  // the window opening included); other bars fade as the base style fades them.
  const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
  if (!slider) return;
  const auto* bar = qobject_cast<const QScrollBar*>(widget);
  const bool overlay = bar && bar->property(kOverlayProperty).toBool();
  const double shown = overlay ? BlendedScrollbar::barOpacity(bar) : 1.0;
  if (shown <= 0) return;
  QStyleOptionSlider dark = *slider;
  if (overlay) dark.state |= State_On;
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button,
                                   QPalette::Light, QPalette::Midlight, QPalette::AlternateBase})
    dark.palette.setColor(role, Qt::transparent);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                   QPalette::Dark, QPalette::Mid, QPalette::Shadow,
                                   QPalette::Highlight})
    dark.palette.setColor(role, Qt::black);
  painter->save();
  painter->setOpacity(painter->opacity() * BlendedScrollbar::kKnobOpacity * shown);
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
