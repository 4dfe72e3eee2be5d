// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/CopyPreview/CopyPreviewViews.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include "History/HistoryFeed.h"
#include "Platform/WindowSystem.h"
#include "Ui/CopyPreview/CopyStackWindowController.h"
#include "Ui/CopyPreview/PreviewHover.h"
#include "Ui/Kit/ScreenGeometry.h"
#include "Ui/Kit/ScreenProvider.h"
#include "Vault/HistoryGate.h"

namespace CopyPreviewViews {

namespace {
using Controller = CopyStackWindowController;

// Whether the application in front shows a full-screen window on the screen of `frame` (origin
// at the bottom left, y up): the preview hover leaves such a screen alone.
bool frontmostWindowCovers(const QRectF& frame) {
  // Without a window system nothing counts as covered.
  if (!WindowSystem::hasShared()) return false;
  const QRectF qt = ScreenGeometry::toQt(frame, ScreenProvider::shared().primaryHeight());
  // The window system measures in the root window's pixels.
  const QScreen* primary = QGuiApplication::primaryScreen();
  const double ratio =
      primary && primary->devicePixelRatio() > 0 ? primary->devicePixelRatio() : 1.0;
  // Position and size are both scaled: at a ratio of 2, a screen of 1280 by 720 at the origin is
  // asked about as 2560 by 1440.
  const QRect native(QPoint(qRound(qt.x() * ratio), qRound(qt.y() * ratio)),
                     QSize(qRound(qt.width() * ratio), qRound(qt.height() * ratio)));
  return WindowSystem::shared().activeApplicationCoversScreen(native);
}
}  // namespace

// Connects a hover monitor with the controller in both directions. The monitor gets a host of
// lambdas that read the controller's state at the moment of each call and open or close its
// window. The controller in turn gets two functions, one to cancel a pending hover and one to make
// the monitor load its settings again.
PreviewHoverMonitor* installPreviewHover(Controller& controller, PointerWatcher* pointer) {
  // The QPointer becomes null when the controller is destroyed, so a later call of these lambdas
  // answers false or an empty frame, or does nothing.
  QPointer<Controller> c = &controller;
  PreviewHoverMonitor::Host host;
  host.hasWindow = [c] { return c && c->window(); };
  // Converts the opposite way to frontmostWindowCovers, so the monitor gets the window's frame in
  // the same y-up coordinates in which it hands over a screen's frame.
  host.windowFrame = [c] {
    if (!c || !c->window()) return QRectF();
    return ScreenGeometry::fromQt(QRectF(c->window()->frameGeometry()),
                                  ScreenProvider::shared().primaryHeight());
  };
  host.windowScreen = [] { return std::optional<CutoutScreen>(); };
  host.isPinned = [c] { return c && c->previewState() == Controller::PreviewState::pinned; };
  host.hasBeenInteractedWith = [c] { return c && c->hasBeenInteractedWith(); };
  host.isAnimating = [c] { return c && c->isCopyPreviewAnimating(); };
  host.frontmostWindowCovers = frontmostWindowCovers;
  host.openCopyPreview = [c](const CutoutScreen& screen) {
    // The hover opens nothing of a locked history (and asks for no password).
    if (!c || !c->clipboardManager() || !HistoryGate::shared().isOpen()) return false;
    // Every refusal comes before the first setter, so an empty history or a closed gate leaves the
    // controller's state untouched.
    const auto items = c->clipboardManager()->clipboardItems();
    if (items.isEmpty()) return false;
    // The target is looked up by equal frame among the current screens. When none matches, for
    // example because the screen has just been removed, the controller keeps the target it had.
    const auto screens = ScreenProvider::shared().screens();
    for (const auto& s : screens)
      if (s.frame == screen.frame) c->setPreviewHoverTargetScreen(s);
    // Set before the window is shown, so isAnimating already answers true while the call below
    // runs.
    c->setIsCopyPreviewAnimating(true);
    c->showCopyPreviewWindow({items.first()}, {}, true, false, true);
    return true;
  };
  host.closeWindow = [c] {
    if (c) c->closeCopyStackWindow();
  };
  host.openedFromPreviewHover = [c] { return c && c->openedFromPreviewHover(); };
  host.setOpenedFromPreviewHover = [c](bool opened) {
    if (c) c->setOpenedFromPreviewHover(opened);
  };
  auto* monitor = new PreviewHoverMonitor(std::move(host), pointer, &controller);
  // These two functions hold the monitor as a plain pointer, unlike the guarded controller above,
  // so the monitor has to live for as long as the controller may call them.
  controller.setHoverIntentCanceller([monitor](Controller&) {
    if (monitor->isHoverIntentActive()) monitor->cancelHoverIntent();
  });
  controller.setPreviewHoverZonesRefresher([monitor](Controller&) { monitor->loadSettings(); });
  return monitor;
}

}  // namespace CopyPreviewViews
