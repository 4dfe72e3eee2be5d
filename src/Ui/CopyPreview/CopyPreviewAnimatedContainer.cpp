// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/CopyPreview/CopyPreviewAnimatedContainer.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QVariantAnimation>

#include "Base/Dispatch.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "Ui/CopyPreview/CopyStackWindowController.h"
#include "Ui/CopyPreview/CopyPreviewCollapseState.h"
#include "Ui/CopyPreview/CopyPreviewButtons.h"
#include "Ui/Kit/Motion.h"
#include "Ui/Kit/ThemeManager.h"

namespace {

// Draws a black panel that grows out of a cut-out at the top edge and shrinks back into it.
// Showing the widget starts the open sequence, and a signal from the collapse state starts the
// close. Both go through setOpen, whose animation writes m_progress on each tick. Sizes and radii
// are computed from that value and the controller's current multipliers, not cached, so relayout
// must follow a change to either. Relayout places the content, buttons and window mask, while
// painting reads the same rectangle on its own and needs a separate update().
void log(const QString& line) { DebugLog::debug(DebugConfig::LogType::window, line); }

}  // namespace

CopyPreviewAnimatedContainer::CopyPreviewAnimatedContainer(
    Config config, CopyStackWindowController& controller,
    CopyPreviewCollapseState& collapseState, QWidget* content, QWidget* parent)
    : QWidget(parent),
      m_config(std::move(config)),
      m_controller(&controller),
      m_collapseState(&collapseState),
      m_content(content) {
  // The widget is larger than the black shape it paints, so the area around the shape has to stay
  // transparent.
  setAttribute(Qt::WA_TranslucentBackground);
  setMouseTracking(true);
  if (m_content) {
    // Reparenting hides a widget in Qt, and relayout shows it again once progress passes 0.01. The
    // effect belongs to the content after setGraphicsEffect and starts at opacity 0, matching the
    // closed state.
    m_content->setParent(this);
    m_contentOpacity = new QGraphicsOpacityEffect(m_content);
    m_contentOpacity->setOpacity(0);
    m_content->setGraphicsEffect(m_contentOpacity);
  }
  const auto make = [this](CopyPreviewRoundButton::Kind kind) {
    auto* b = new CopyPreviewRoundButton(kind, this);
    // Hidden from the start, since updateButtons is what decides when a button may appear.
    b->hide();
    return b;
  };
  m_closeButton = make(CopyPreviewRoundButton::Kind::close);
  m_tearOffButton = make(CopyPreviewRoundButton::Kind::tearOff);
  m_pinButton = make(CopyPreviewRoundButton::Kind::pin);
  connect(m_closeButton, &QAbstractButton::clicked, this, [this] {
    if (m_config.closeAction) m_config.closeAction();
  });
  connect(m_tearOffButton, &QAbstractButton::clicked, this, [this] {
    if (m_controller) m_controller->tearOff();
  });
  connect(m_pinButton, &QAbstractButton::clicked, this, [this] {
    if (m_controller) m_controller->unpin();
  });

  // Controller changes are not animated here: the new sizes apply at once at the current progress,
  // even in the middle of a spring. update() is needed as well because relayout moves children but
  // does not repaint the shape.
  const auto follow = [this] {
    relayout();
    updateButtons();
    update();
  };
  connect(&controller, &CopyStackWindowController::previewStateChanged, this, follow);
  connect(&controller, &CopyStackWindowController::pinnedSizeMultiplierChanged, this, follow);
  connect(&controller, &CopyStackWindowController::shelfWidthMultiplierChanged, this, follow);
  connect(&controller, &CopyStackWindowController::copyPreviewSizesChanged, this, follow);
  connect(&collapseState, &CopyPreviewCollapseState::shouldCollapseChanged, this,
          &CopyPreviewAnimatedContainer::collapseRequested);
}

QAbstractButton* CopyPreviewAnimatedContainer::button(Button which) const {
  switch (which) {
    case Button::close:
      return m_closeButton;
    case Button::tearOff:
      return m_tearOffButton;
    case Button::pin:
      return m_pinButton;
  }
  return nullptr;
}

// Falls back to the configured width when the controller is gone or publishes zero or less. The
// multipliers apply to either base, so a base of 400 with multipliers 1.5 and 1.2 gives 720.
double CopyPreviewAnimatedContainer::expandedWidth() const {
  if (!m_controller) return m_config.baseWidth;
  const double base = m_controller->copyPreviewBaseWidth() > 0
                          ? m_controller->copyPreviewBaseWidth()
                          : m_config.baseWidth;
  return base * m_controller->pinnedSizeMultiplier() * m_controller->shelfWidthMultiplier();
}

// The published height includes the shadow padding, which is taken off before scaling, while the
// configured fallback is used as it is. A published 230 with padding 30 and multiplier 1.5 gives
// (230 - 30) * 1.5 = 300. The shelf width multiplier plays no part in the height.
double CopyPreviewAnimatedContainer::expandedHeight() const {
  if (!m_controller) return m_config.baseExpandedHeight;
  const double base = m_controller->copyPreviewBaseHeight() > 0
                          ? m_controller->copyPreviewBaseHeight() - m_config.shadowPadding
                          : m_config.baseExpandedHeight;
  return base * m_controller->pinnedSizeMultiplier();
}

double CopyPreviewAnimatedContainer::currentWidth() const {
  return lerp(m_config.physicalCutoutWidth, expandedWidth(), m_progress);
}

double CopyPreviewAnimatedContainer::currentHeight() const {
  return lerp(m_config.physicalCutoutHeight, expandedHeight(), m_progress);
}

double CopyPreviewAnimatedContainer::currentTopCornerRadius() const {
  return lerp(m_config.topCornerRadiusClosed, m_config.topCornerRadiusOpened, m_progress);
}

double CopyPreviewAnimatedContainer::currentBottomCornerRadius() const {
  return lerp(m_config.bottomCornerRadiusClosed, m_config.bottomCornerRadiusOpened, m_progress);
}

// The three conditions must hold together: peek state, the single-line setting, and a content
// height of at most 42. At 42 the bottom padding is 0, and just above it becomes 12.
bool CopyPreviewAnimatedContainer::contentAlignedToTop() const {
  if (!m_controller) return false;
  return m_controller->previewState() == CopyStackWindowController::PreviewState::peek &&
         Settings::copyPreviewTextSingleLine.get() &&
         m_controller->copyPreviewContentHeight() <= 42;
}

// Depends on the open flag and not on progress, so the padding switches in one step when setOpen
// flips the flag.
double CopyPreviewAnimatedContainer::contentBottomPadding() const {
  if (!m_isOpen) return 0;
  return contentAlignedToTop() ? 0 : 12;
}

// Centred horizontally and fixed to the top edge, so growth goes sideways and down. In a 460 wide
// widget, halfway from 185 to 400, the width is 292.5 and the left edge 83.75.
QRectF CopyPreviewAnimatedContainer::copyPreviewRect() const {
  const double w = currentWidth();
  return QRectF((width() - w) / 2.0, 0, w, currentHeight());
}

void CopyPreviewAnimatedContainer::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  appear();
}

// Runs once in the widget's life: showEvent calls it on every show, but m_hasAppeared stops a
// hidden and reshown widget from playing the opening again.
void CopyPreviewAnimatedContainer::appear() {
  if (m_hasAppeared) return;
  m_hasAppeared = true;
  log(QStringLiteral("🔍 [EXPAND ANIM] Starting expand animation"));
  log(QStringLiteral("🔍 [EXPAND ANIM] physicalCutoutWidth: %1, expandedWidth: %2")
          .arg(m_config.physicalCutoutWidth)
          .arg(expandedWidth()));
  // Puts the closed geometry and mask in place before the delayed step starts the spring from it.
  relayout();
  QPointer<CopyPreviewAnimatedContainer> self(this);
  Dispatch::mainAsyncAfter(10, this, [self] {
    if (!self) return;
    log(QStringLiteral("🔍 [EXPAND ANIM] Setting isOpen = true"));
    self->setOpen(true);
    // The spring's response plus a tenth of a second, in milliseconds: about 520 for the default
    // response of 0.42. This is a timer of its own and is not tied to the animation's end.
    const int settleMs = int((self->m_config.openAnimationResponse + 0.1) * 1000);
    // Held by the controller, not by this view: the step may run after the panel has closed.
    std::function<void()> complete = self->m_config.onAnimationComplete;
    QObject* context = self->m_controller ? static_cast<QObject*>(self->m_controller.data())
                                          : static_cast<QObject*>(self.data());
    Dispatch::mainAsyncAfter(settleMs, context, [complete] {
      log(QStringLiteral("🔍 [EXPAND ANIM] Animation complete"));
      if (complete) complete();
    });
  });
}

// Does nothing if the flag already has the wanted value. The spring starts from the present
// m_progress, so closing at 0.6 runs from 0.6 to 0 without a jump.
void CopyPreviewAnimatedContainer::setOpen(bool open) {
  if (m_isOpen == open) return;
  m_isOpen = open;
  const Motion::Curve curve =
      open ? Motion::Curve::spring(m_config.openAnimationResponse, m_config.openAnimationDamping)
           : Motion::Curve::spring(CopyPreviewCollapseState::closeAnimationResponse,
                                   CopyPreviewCollapseState::closeAnimationDamping);
  QPointer<CopyPreviewAnimatedContainer> self(this);
  // Each tick needs both calls: relayout moves the content and mask, and update repaints the
  // outline at the same progress.
  Motion::run(this, "open", m_progress, open ? 1.0 : 0.0, curve, [self](double value) {
    if (!self) return;
    self->m_progress = value;
    self->relayout();
    self->update();
  });
  // The flag has already changed, so on closing the buttons vanish at once instead of waiting for
  // the first tick.
  updateButtons();
}

// Only a change to true matters. Either branch ends in completeCollapse, which is deferred even
// when the panel is already closed, so it does not run inside the signal that asked for the
// collapse.
void CopyPreviewAnimatedContainer::collapseRequested(bool shouldCollapse) {
  if (!shouldCollapse) return;
  // The deferred steps capture this guarded pointer and not the widget, so they can still report
  // after the widget is gone, and do nothing if the state itself is gone.
  QPointer<CopyPreviewCollapseState> state = m_collapseState;
  if (m_isOpen) {
    log(QStringLiteral("🔍 [COLLAPSE ANIM] Triggering collapse, setting isOpen = false"));
    setOpen(false);
    const int ms = int((CopyPreviewCollapseState::closeAnimationResponse + 0.05) * 1000);
    QObject* context = m_controller ? static_cast<QObject*>(m_controller.data()) : this;
    Dispatch::mainAsyncAfter(ms, context, [state] {
      log(QStringLiteral("🔍 [COLLAPSE ANIM] Collapse animation complete"));
      if (state) state->completeCollapse();
    });
  } else {
    QObject* context = m_controller ? static_cast<QObject*>(m_controller.data()) : this;
    Dispatch::mainAsync(context, [state] {
      if (state) state->completeCollapse();
    });
  }
}

// The shape is centred on the widget's width, so a resize shifts it along with the content,
// buttons and mask.
void CopyPreviewAnimatedContainer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
}

void CopyPreviewAnimatedContainer::relayout() {
  if (m_contentOpacity) m_contentOpacity->setOpacity(m_progress);
  if (m_content) {
    const QRectF copyPreview = copyPreviewRect();
    const double radius = currentTopCornerRadius();
    // Uses the open width and open radius at any progress, so text does not rewrap while the shape
    // moves. An expanded width of 400 with radius 19 gives 400 - 38 - 24 = 338. The max keeps a
    // tiny panel from producing a negative width.
    const double contentWidth =
        std::max(0.0, expandedWidth() - 2 * m_config.topCornerRadiusOpened - 24);
    const double areaWidth = std::max(0.0, copyPreview.width() - 2 * radius);
    const double areaHeight = std::max(0.0, copyPreview.height() - contentBottomPadding());
    // The content keeps its open width and is centred in the copy preview; a closed copy preview clips it.
    const double x = copyPreview.center().x() - contentWidth / 2;
    const QRect frame = QRectF(x, copyPreview.top(), contentWidth, areaHeight).toAlignedRect();
    m_content->setGeometry(frame);
    // Only what lies inside the copy preview shows.
    const QRectF clip = QRectF(copyPreview.left() + radius, copyPreview.top(), areaWidth, areaHeight)
                            .translated(-frame.topLeft());
    m_content->setMask(clip.toAlignedRect());
    m_content->setVisible(m_progress > 0.01);
  }
  updateButtons();
  updateWindowMask();
}

// Works on the top-level window, and leaves it alone when this widget is itself that window.
void CopyPreviewAnimatedContainer::updateWindowMask() {
  QWidget* top = window();
  if (!top || top == this || !top->isWindow()) return;
  // Only the copy preview (with its shadow where windows can be see-through) and the strip below it
  // take the pointer: the rest of the pinned-size window lets clicks through to what is under it,
  // and without a compositing manager shows nothing instead of black.
  const QRectF copyPreview = copyPreviewRect();
  const CopyPreviewShape shape{currentTopCornerRadius(), currentBottomCornerRadius()};
  QRegion region(shape.path(copyPreview).toFillPolygon().toPolygon());
  region += QRect(copyPreview.topLeft().toPoint(), QSize(int(copyPreview.width()), 2));
  // Where windows can be see-through, the shadow and the nearly invisible strip below the copy preview
  // (which still takes the pointer); without that they would show as black.
  if (ThemeManager* theme = ThemeManager::shared(); theme && theme->translucentWindows()) {
    const double strip = expandedWidth();
    region += QRectF((width() - strip) / 2.0, copyPreview.bottom(), strip, m_config.shadowPadding)
                  .toAlignedRect();
    // Makes room for the painted shadow, which lies 4 lower and whose widest pen of 16 reaches 8
    // beyond its outline: 12 below and 8 to each side, within the 14 and 10 allowed here.
    region += copyPreview.adjusted(-10, 0, 10, 14).toAlignedRect();
  }
  // Everything so far is in this widget's coordinates, whereas the mask is set on the window.
  region.translate(mapTo(top, QPoint(0, 0)));
  // Relayout runs on each tick and resize, so an unchanged region is not sent to the window again.
  if (region != m_lastMask) {
    m_lastMask = region;
    top->setMask(region);
  }
}

// Buttons need both the open flag and the pinned state. They are placed even while hidden, so they
// are in position when shown.
void CopyPreviewAnimatedContainer::updateButtons() {
  const bool show = m_isOpen && m_controller &&
                    m_controller->previewState() == CopyStackWindowController::PreviewState::pinned;
  const QRectF copyPreview = copyPreviewRect();
  if (m_closeButton) {
    m_closeButton->move(int(copyPreview.left() + 26), int(copyPreview.top() + 8));
    m_closeButton->setVisible(show);
    // Raised above the content, which is a sibling and would otherwise be able to cover the
    // button.
    if (show) m_closeButton->raise();
  }
  if (m_pinButton && m_tearOffButton) {
    // Laid out from the right edge inwards: pin first, then a gap of 8, then tear-off. With the
    // right edge at 430, the pin button ends at 404.
    const int right = int(copyPreview.right() - 26);
    m_pinButton->move(right - m_pinButton->width(), int(copyPreview.top() + 8));
    m_tearOffButton->move(right - m_pinButton->width() - 8 - m_tearOffButton->width(),
                          int(copyPreview.top() + 8));
    m_pinButton->setVisible(show);
    m_tearOffButton->setVisible(show);
    if (show) {
      m_pinButton->raise();
      m_tearOffButton->raise();
    }
  }
}

void CopyPreviewAnimatedContainer::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF copyPreview = copyPreviewRect();
  // Painted before the body, which then covers the inner part of the shadow. Because of the open
  // flag, the shadow disappears as soon as closing begins.
  if (m_isOpen && m_progress > 0.01) {
    // A soft shadow below the copy preview: the outline, 4 points lower, spread in a few faint rings.
    const CopyPreviewShape shadowShape{m_config.topCornerRadiusOpened,
                                         m_config.bottomCornerRadiusOpened};
    const QPainterPath shadow = shadowShape.path(copyPreview.translated(0, 4));
    painter.setBrush(Qt::NoBrush);
    // Goes from the widest, faintest ring to the narrowest, strongest one. At full progress the
    // alphas are 5, 15, 25 and 35 for rings 8, 6, 4 and 2, and they add up where the strokes
    // overlap, so the shadow darkens towards the outline.
    for (int ring = 8; ring >= 1; ring -= 2) {
      QPen pen(QColor(0, 0, 0, int(40 * m_progress * (9 - ring) / 8.0)));
      pen.setWidthF(ring * 2.0);
      painter.setPen(pen);
      painter.drawPath(shadow);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, int(127 * m_progress)));
    painter.drawPath(shadow);
  }
  const CopyPreviewShape shape{currentTopCornerRadius(), currentBottomCornerRadius()};
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  painter.drawPath(shape.path(copyPreview));
  // A black line along the top edge between the flares.
  painter.fillRect(QRectF(copyPreview.left() + currentTopCornerRadius(), copyPreview.top(),
                          std::max(0.0, copyPreview.width() - 2 * currentTopCornerRadius()), 1),
                   Qt::black);
  // The nearly invisible strip below the copy preview (it still takes the pointer).
  const double strip = expandedWidth();
  painter.fillRect(QRectF((width() - strip) / 2.0, copyPreview.bottom(), strip, m_config.shadowPadding),
                   QColor(0, 0, 0, 1));
}
