// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/ScreenText/TextSelectionPopupController.h"

#include <QPainterPath>
#include <QRegion>

#include "Platform/KeyPressWatcher.h"
#include "Platform/PointerWatcher.h"
#include "Ui/Kit/ScreenGeometry.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/ScreenText/TextSelectionPopupView.h"

namespace {

QPointer<TextSelectionPopupController> g_activePopup;

}  // namespace

TextSelectionPopupController* TextSelectionPopupController::activePopup() {
  return g_activePopup.data();
}

QRectF TextSelectionPopupController::frameFor(const QPointF& point,
                                              const QList<ScreenProvider::Screen>& screens) {
  const double x = point.x();
  const double y = point.y();
  std::optional<ScreenProvider::Screen> screen;
  for (const ScreenProvider::Screen& each : screens)
    if (ScreenGeometry::containsInclusive(each.frame, point)) {
      screen = each;
      break;
    }
  if (!screen && !screens.isEmpty()) screen = screens.first();
  if (!screen) return QRectF(x + 15, y - 18, kWindowWidth, kWindowHeight);
  const QRectF& visible = screen->visibleFrame;
  double left = x - 26;
  if (visible.right() < left + kWindowWidth) left = visible.right() - kWindowWidth - 5;
  if (left < visible.left()) left = visible.left() + 5;
  // Above the pointer, else hanging below it; no clamp at the bottom.
  double bottom = y + 15;
  if (visible.bottom() < y + 15 + kWindowHeight) bottom = y - kWindowHeight - 15;
  return QRectF(left, bottom, kWindowWidth, kWindowHeight);
}

TextSelectionPopupController::TextSelectionPopupController(QPointF point, Actions actions,
                                                           Services services, QObject* parent)
    : QObject(parent), m_actions(std::move(actions)), m_services(services) {
  if (TextSelectionPopupController* open = g_activePopup.data()) open->close();

  QPointer<TextSelectionPopupController> self(this);
  const auto run = [self](std::function<void()> Actions::*action) {
    return [self, action] {
      if (!self) return;
      const std::function<void()> work = self->m_actions.*action;
      self->dismiss();
      if (work) work();
    };
  };
  m_view = new TextSelectionPopupView(run(&Actions::copy), run(&Actions::cut),
                                      run(&Actions::paste));
  m_view->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                         Qt::WindowDoesNotAcceptFocus | Qt::X11BypassWindowManagerHint);
  m_view->setAttribute(Qt::WA_ShowWithoutActivating);
  // The popup never becomes the active window; its buttons' tooltips show all the same.
  m_view->setAttribute(Qt::WA_AlwaysShowToolTips);
  m_view->setWindowTitle(tr("Text selection"));
  m_view->setObjectName(QStringLiteral("TextSelectionPopup"));
  m_view->resize(kWindowWidth, kWindowHeight);
  // Without a compositor a see-through corner would show black: the panel is cut to its shape.
  const ThemeManager* themes = ThemeManager::shared();
  if (themes && !themes->translucentWindows()) {
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0, 0, kWindowWidth, kWindowHeight),
                         TextSelectionPopupView::kCornerRadius,
                         TextSelectionPopupView::kCornerRadius);
    m_view->setMask(QRegion(shape.toFillPolygon().toPolygon()));
  }
  g_activePopup = this;

  const ScreenProvider& screens = ScreenProvider::shared();
  const double primaryHeight = screens.primaryHeight();
  const QRectF frame =
      frameFor(ScreenGeometry::fromQt(point, primaryHeight), screens.screens());
  m_view->setGeometry(ScreenGeometry::toQt(frame, primaryHeight).toRect());

  if (PointerWatcher* pointer = m_services.pointer) {
    m_watchingPointer = pointer->startWatching(this);
    m_watches.append(connect(pointer, &PointerWatcher::pressed, this,
                             [this](PointerWatcher::Button button, QPointF position) {
                               if (button == PointerWatcher::Button::left ||
                                   button == PointerWatcher::Button::right)
                                 handleClickOutside(position);
                             }));
  }
  if (KeyPressWatcher* keys = m_services.keys) {
    m_watchingKeys = keys->start();
    // The key itself still reaches the application.
    m_watches.append(connect(keys, &KeyPressWatcher::keyPressed, this, [this] { dismiss(); }));
  }
}

TextSelectionPopupController::~TextSelectionPopupController() {
  cleanup();
  delete m_view.data();
}

QWidget* TextSelectionPopupController::window() const { return m_view.data(); }

void TextSelectionPopupController::showWindow() {
  if (m_view && !m_closed) m_view->show();
}

void TextSelectionPopupController::cleanup() {
  for (const QMetaObject::Connection& watch : m_watches) disconnect(watch);
  m_watches.clear();
  if (m_watchingPointer && m_services.pointer) m_services.pointer->stopWatching(this);
  m_watchingPointer = false;
  if (m_watchingKeys && m_services.keys) m_services.keys->stop();
  m_watchingKeys = false;
  if (g_activePopup == this) g_activePopup.clear();
}

void TextSelectionPopupController::close() {
  cleanup();
  if (m_closed) return;
  m_closed = true;
  if (m_view) m_view->hide();
}

void TextSelectionPopupController::dismiss() {
  cleanup();
  close();
}

void TextSelectionPopupController::handleClickOutside(QPointF position) {
  if (m_closed || !m_view) return;
  if (!m_view->geometry().contains(position.toPoint())) dismiss();
}
