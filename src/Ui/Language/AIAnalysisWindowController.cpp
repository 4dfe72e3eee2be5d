// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Language/AIAnalysisWindowController.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include "Ui/Kit/ScreenProvider.h"

namespace {

// Shows one analysis view in a floating tool window and takes it down again. show() builds the
// window and the view, lets origin() choose the place and enters the controller in the static set
// below. A close by the user, seen by the event filter, and a call of close() both end in
// handleWindowClose(), which resets the state and leaves the set. Leaving the set also decides
// whether a controller without a parent schedules its own deletion.
QSet<AIAnalysisWindowController*>& registry() {
  static QSet<AIAnalysisWindowController*> controllers;
  return controllers;
}

}  // namespace

AIAnalysisWindowController::AIAnalysisWindowController(AIAnalysisPopupView::Services services,
                                                       LanguageModelService* service,
                                                       QObject* parent)
    : QObject(parent), m_services(std::move(services)), m_service(service) {}

// The filter comes off before the window is deleted, so no event of the dying window reaches a
// controller that is itself being destroyed.
AIAnalysisWindowController::~AIAnalysisWindowController() {
  registry().remove(this);
  if (m_window) {
    m_window->removeEventFilter(this);
    delete m_window.data();
  }
}

QString AIAnalysisWindowController::title() { return tr("Language Model Analysis"); }

// Returns a copy, so a caller can close controllers while it walks the result.
QSet<AIAnalysisWindowController*> AIAnalysisWindowController::activeControllers() {
  return registry();
}

QPoint AIAnalysisWindowController::origin(const QSize& size, const QRect& anchor,
                                          const QRect& referenceFrame,
                                          const std::optional<QRect>& visibleFrame) {
  const int w = size.width(), h = size.height();
  // With an anchor at x 100, 50 wide, and a window 520 wide, x is 160. On a visible frame from 0
  // to 1920, a reference frame centred beyond 960 puts the window left instead: an anchor at x
  // 1500 gives 1500 - 520 - 10 = 970.
  int x = anchor.x() + anchor.width() + kMargin;
  if (visibleFrame) {
    const double referenceCentre = referenceFrame.x() + referenceFrame.width() / 2.0;
    const double visibleCentre = visibleFrame->x() + visibleFrame->width() / 2.0;
    if (referenceCentre > visibleCentre) x = anchor.x() - w - kMargin;
  }
  int y = int(anchor.y() + anchor.height() / 2.0 - h / 2.0);
  if (visibleFrame) {
    const QRect& v = *visibleFrame;
    const int right = v.x() + v.width(), bottom = v.y() + v.height();
    // The order decides what a window too large for the frame does. The left edge is checked after
    // the right one, so the left side stays in view; the bottom is checked after the top, so the
    // top may end above the frame. A position already inside is left as it is.
    if (x + w > right) x = right - w - kMargin;
    if (x < v.x()) x = v.x() + kMargin;
    if (y < v.y()) y = v.y() + kMargin;
    if (y + h > bottom) y = bottom - h - kMargin;
  }
  return {x, y};
}

void AIAnalysisWindowController::show(const QString& content, QWidget* relativeTo,
                                      const QRect& anchor) {
  if (m_window) close();
  auto* window = new QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                                          Qt::WindowCloseButtonHint);
  window->setObjectName(QStringLiteral("aiAnalysisWindow"));
  window->setAttribute(Qt::WA_DeleteOnClose, false);
  // The window takes no focus when it appears, so typing goes on where it was.
  window->setAttribute(Qt::WA_ShowWithoutActivating);
  window->setWindowTitle(title());
  window->setMinimumSize(kMinimumSize);
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* view = new AIAnalysisPopupView(content, m_services, m_service, window);
  layout->addWidget(view);
  window->resize(kSize);
  window->installEventFilter(this);

  QWidget* source = relativeTo ? relativeTo->window() : nullptr;
  // Without a source window the anchor stands in for the reference frame, and the screen is looked
  // up from the anchor's centre, then the primary one.
  const QRect reference = source ? source->frameGeometry() : anchor;
  QScreen* screen = source && source->screen() ? source->screen()
                                               : QGuiApplication::screenAt(anchor.center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  std::optional<QRect> visible;
  if (screen) visible = visibleScreenGeometry(*screen).toRect();
  window->move(origin(kSize, anchor, reference, visible));

  registry().insert(this);
  m_window = window;
  m_view = view;
  m_isPresented = true;
  window->show();
  window->raise();
}

void AIAnalysisWindowController::close() {
  if (QWidget* window = m_window) {
    // Cleared and unfiltered before the window closes; otherwise its Close event would run
    // handleWindowClose() from within, ahead of the call below.
    m_window = nullptr;
    window->removeEventFilter(this);
    window->close();
    window->deleteLater();
  }
  handleWindowClose();
}

void AIAnalysisWindowController::handleWindowClose() {
  if (QWidget* window = m_window) {
    m_window = nullptr;
    window->removeEventFilter(this);
    // This can run inside the window's own Close event, so the window may only be deleted later.
    window->deleteLater();
  }
  m_view = nullptr;
  m_isPresented = false;
  // True only for the first call after a show, so a repeated close schedules no second deletion. A
  // controller with a parent is left to that parent.
  const bool wasActive = registry().remove(this);
  if (wasActive && !parent()) deleteLater();
}

bool AIAnalysisWindowController::eventFilter(QObject* watched, QEvent* event) {
  // The event is only observed, not consumed: the window goes on to close.
  if (watched == m_window && event->type() == QEvent::Close) handleWindowClose();
  return QObject::eventFilter(watched, event);
}
