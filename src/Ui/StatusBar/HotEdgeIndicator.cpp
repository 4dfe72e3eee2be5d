// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/StatusBar/HotEdgeIndicator.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>
#include <QWidget>

#include "Base/Clock.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Platform/PointerWatcher.h"
#include "Ui/Kit/ScreenGeometry.h"
#include "Ui/StatusBar/HotEdgeSettings.h"

// The pill's window: borderless, never focused, above other windows, on every desktop (the
// window manager leaves it alone), painted with the pill's look. A button, so that a screen
// reader names it as one and can press it.
class HotEdgeIndicatorPanel : public QAbstractButton {
 public:
  explicit HotEdgeIndicatorPanel(std::function<void(QPointF)> onPress)
      : m_onPress(std::move(onPress)) {
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint);
    // A press through accessibility acts as a click on the pill's middle.
    connect(this, &QAbstractButton::clicked, this,
            [this] { m_onPress(QPointF(mapToGlobal(rect().center()))); });
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_X11DoNotAcceptFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(
        QCoreApplication::translate("HotEdgeIndicatorPanel", "Show or hide the clipboard history"));
    setObjectName(QStringLiteral("HotEdgeIndicator"));
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(0.0);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this] { update(); });
  }

  void setHovered(bool hovered) {
    const HotEdgeIndicator::Look target = HotEdgeIndicator::look(hovered);
    m_animation.stop();
    m_animation.setStartValue(m_animation.currentValue().isValid() ? m_animation.currentValue()
                                                                   : QVariant(0.0));
    m_animation.setEndValue(hovered ? 1.0 : 0.0);
    m_animation.setDuration(target.durationMs);
    m_animation.start();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const double amount = m_animation.currentValue().toDouble();
    const HotEdgeIndicator::Look normal = HotEdgeIndicator::look(false);
    const HotEdgeIndicator::Look hovered = HotEdgeIndicator::look(true);
    const double fill = normal.fillAlpha + (hovered.fillAlpha - normal.fillAlpha) * amount;
    const double border = normal.borderAlpha + (hovered.borderAlpha - normal.borderAlpha) * amount;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fillColor(Qt::white);
    fillColor.setAlphaF(float(fill));
    QColor borderColor(Qt::black);
    borderColor.setAlphaF(float(border));
    painter.setPen(QPen(borderColor, 2));
    painter.setBrush(fillColor);
    const double r = HotEdgeGeometry::kIndicatorCornerRadius;
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), r - 1, r - 1);
  }

  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && m_onPress) m_onPress(event->globalPosition());
    event->accept();
  }

 private:
  std::function<void(QPointF)> m_onPress;
  QVariantAnimation m_animation;
};

HotEdgeIndicator::Look HotEdgeIndicator::look(bool hovered) {
  return hovered ? Look{0.6, 0.4, 150} : Look{0.35, 0.25, 200};
}

HotEdgeIndicator::HotEdgeIndicator(HistoryWindowHost& host, EdgeRevealState& state,
                                   PointerWatcher& watcher, UserDefaults& defaults,
                                   QObject* parent)
    : QObject(parent), m_host(host), m_state(state), m_watcher(watcher), m_defaults(defaults) {
  connect(&m_watcher, &PointerWatcher::moved, this, [this] {
    if (m_monitorsInstalled) hoverTest();
  });
  connect(&m_watcher, &PointerWatcher::pressed, this, [this](PointerWatcher::Button button) {
    if (m_monitorsInstalled && button == PointerWatcher::Button::left) clicked(pointer());
  });
}

HotEdgeIndicator::~HotEdgeIndicator() { removeMonitors(); }

QWidget* HotEdgeIndicator::panel() const { return m_panel.get(); }

bool HotEdgeIndicator::isShown() const { return m_panel && m_panel->isVisible(); }

std::optional<QRectF> HotEdgeIndicator::frame() const { return m_frame; }

QPointF HotEdgeIndicator::pointer() const {
  return ScreenGeometry::fromQt(m_watcher.position(), ScreenProvider::shared().primaryHeight());
}

void HotEdgeIndicator::update(bool treatAsHidden) {
  const std::optional<HotEdgeGeometry::DockEdge> edge = HotEdgeSettings::dockEdge(m_defaults);
  if (!Settings::enableHotEdgeReveal.get(m_defaults) ||
      !Settings::enableHotEdgeIndicator.get(m_defaults) || !edge) {
    hide();
    return;
  }
  if (!treatAsHidden && m_host.isWindowVisible()) {
    positionBesideWindow();
    return;
  }
  const QList<ScreenProvider::Screen> screens = ScreenProvider::shared().screens();
  std::optional<ScreenProvider::Screen> screen = m_state.hotEdgeTargetScreen;
  if (!screen) {
    if (const std::optional<QRectF> window = m_host.windowFrame())
      screen = ScreenGeometry::screenFor(ScreenProvider::shared(), *window);
  }
  if (!screen && !screens.isEmpty()) screen = screens.first();
  if (!screen) return;
  const double fraction = HotEdgeGeometry::indicatorFraction(
      HotEdgeSettings::optionalDouble(m_defaults, Settings::hotEdgeIndicatorPosition.key()));
  m_edge = edge;
  setFrame(HotEdgeGeometry::indicatorEdgeFrame(*edge, *screen, fraction));
  installMonitors();
}

void HotEdgeIndicator::positionBesideWindow() {
  if (!Settings::enableHotEdgeIndicator.get(m_defaults) || !m_panel) return;
  const std::optional<QRectF> window = m_host.windowFrame();
  const std::optional<HotEdgeGeometry::DockEdge> edge = HotEdgeSettings::dockEdge(m_defaults);
  if (!window || !edge) return;
  const double fraction = HotEdgeGeometry::indicatorFraction(
      HotEdgeSettings::optionalDouble(m_defaults, Settings::hotEdgeIndicatorPosition.key()));
  m_edge = edge;
  setFrame(HotEdgeGeometry::indicatorWindowFrame(*edge, *window, fraction));
  installMonitors();
}

void HotEdgeIndicator::setFrame(const QRectF& frame) {
  if (!m_panel) {
    m_panel = std::make_unique<HotEdgeIndicatorPanel>([this](QPointF global) {
      clicked(ScreenGeometry::fromQt(global, ScreenProvider::shared().primaryHeight()));
    });
  }
  m_frame = frame;
  const QRectF qt = ScreenGeometry::toQt(frame, ScreenProvider::shared().primaryHeight());
  m_panel->setGeometry(qt.toAlignedRect());
  m_panel->show();
  m_panel->raise();
}

void HotEdgeIndicator::hide() {
  if (m_panel) m_panel->hide();
  removeMonitors();
}

void HotEdgeIndicator::installMonitors() {
  if (m_monitorsInstalled) return;
  m_monitorsInstalled = true;
  m_watcher.startWatching(this);
}

void HotEdgeIndicator::removeMonitors() {
  if (m_monitorsInstalled) m_watcher.stopWatching(this);
  m_monitorsInstalled = false;
  setHovered(false);
}

std::optional<QRectF> HotEdgeIndicator::hitArea() const {
  if (!m_frame || !m_edge) return std::nullopt;
  return HotEdgeGeometry::indicatorHitArea(
      *m_frame, *m_edge,
      m_host.isWindowVisible() ? m_host.windowFrame() : std::optional<QRectF>());
}

void HotEdgeIndicator::hoverTest() {
  if (!m_panel) return;
  const std::optional<QRectF> area = hitArea();
  setHovered(area && ScreenGeometry::containsInclusive(*area, pointer()));
}

void HotEdgeIndicator::setHovered(bool hovered) {
  if (hovered == m_hovered) return;
  m_hovered = hovered;
  if (m_panel) m_panel->setHovered(hovered);
}

void HotEdgeIndicator::clicked(const QPointF& point) {
  if (!m_panel) return;
  const std::optional<QRectF> area = hitArea();
  if (!area || !ScreenGeometry::containsInclusive(*area, point)) return;
  if (m_host.isWindowVisible()) {
    m_state.wasOpenedViaHotEdge = false;
    m_state.hotEdgeTargetScreen.reset();
    if (onHideStarted) onHideStarted();
    m_host.animatedHide({});
    return;
  }
  std::optional<ScreenProvider::Screen> screen =
      ScreenGeometry::screenContaining(ScreenProvider::shared(), point);
  const QList<ScreenProvider::Screen> screens = ScreenProvider::shared().screens();
  if (!screen && !screens.isEmpty()) screen = screens.first();
  m_state.hotEdgeTargetScreen = screen;
  m_state.wasOpenedViaHotEdge = false;
  m_state.lastHotEdgeOpenTime = Clock::shared().now();
  m_host.showWindow(screen);
}
