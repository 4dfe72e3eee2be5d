#include "Ui/Island/IslandViews.h"

#include <QPointer>

#include "History/ClipboardManager.h"
#include "Ui/Island/CopyStackWindowController.h"
#include "Ui/Island/DynamicIslandAnimatedContainer.h"
#include "Ui/Island/IslandButtons.h"
#include "Ui/Island/IslandFileShelfView.h"
#include "Ui/Island/IslandImageShelf.h"
#include "Ui/Island/IslandTextShelfView.h"
#include "Ui/Island/IslandViewHost.h"
#include "Ui/Island/NotchHover.h"
#include "Ui/Kit/ScreenGeometry.h"
#include "Ui/Kit/ScreenProvider.h"

namespace IslandViews {

namespace {
using Controller = CopyStackWindowController;

IslandViewHost* makeHost(Controller& controller, QObject* owner) {
  auto* host = new IslandViewHost(&controller.fileShelf(), owner);
  QPointer<Controller> c = &controller;
  host->isPinned = [c] { return c && c->notchState() == Controller::NotchState::pinned; };
  host->isGlobalDropTargeted = [c] { return c && c->isGlobalDropTargeted(); };
  host->pin = [c] {
    if (!c) return;
    c->setHasBeenInteractedWith(true);
    c->setNotchState(Controller::NotchState::pinned);
    c->resizeForPinnedState(true);
  };
  host->addConvertedTextFileToShelf = [c] {
    if (c) c->addConvertedTextFileToShelf();
  };
  host->removeTopShelfItem = [c] {
    if (c) c->removeTopShelfItem();
  };
  host->setShelfOverlayXButtonFrame = [c](std::optional<QRectF> frame) {
    if (c) c->setShelfOverlayXButtonFrame(frame);
  };
  host->setDraggingSessionActive = [c](bool active) {
    if (c) c->setIsDraggingSessionActive(active);
  };
  host->contentWidth = [c] { return c ? c->dynamicIslandContentWidth() : 0.0; };
  host->contentHeight = [c] { return c ? c->dynamicIslandContentHeight() : 0.0; };
  host->singleLineCardWidth = [c] { return c ? c->dynamicIslandSingleLineCardWidth() : 180.0; };
  host->stackSizePreference = [c] { return c ? c->dynamicIslandStackSizePreference() : 100.0; };
  QObject::connect(&controller, &Controller::notchStateChanged, host,
                   &IslandViewHost::notchStateChanged);
  QObject::connect(&controller, &Controller::isGlobalDropTargetedChanged, host,
                   &IslandViewHost::globalDropTargetedChanged);
  QObject::connect(&controller, &Controller::dynamicIslandSizesChanged, host,
                   &IslandViewHost::sizesChanged);
  return host;
}
}  // namespace

void installContentViews() {
  DynamicIslandAnimatedContainer::setButtonFactory(
      [](DynamicIslandAnimatedContainer::Button which, QWidget* parent) -> QAbstractButton* {
        // The container connects the clicks itself.
        switch (which) {
          case DynamicIslandAnimatedContainer::Button::close:
            return new IslandRoundButton(IslandRoundButton::Kind::close, {}, parent);
          case DynamicIslandAnimatedContainer::Button::tearOff:
            return new IslandRoundButton(IslandRoundButton::Kind::tearOff, {}, parent);
          case DynamicIslandAnimatedContainer::Button::pin:
            return new IslandRoundButton(IslandRoundButton::Kind::pin, {}, parent);
        }
        return nullptr;
      });
  Controller::setContentViewFactory(
      [](const Controller::IslandContent& content, Controller& controller,
         QWidget* parent) -> QWidget* {
        QWidget* view = nullptr;
        auto* holder = new QObject;
        IslandViewHost* host = makeHost(controller, holder);
        switch (content.kind) {
          case Controller::IslandContent::Kind::text:
            view = new IslandTextShelfView(
                content.textItems.isEmpty() ? nullptr : content.textItems.first(),
                content.textItems, content.contentWidth, content.contentHeight, host, parent);
            break;
          case Controller::IslandContent::Kind::image:
            view = new IslandImageShelf(content.image, content.contentWidth,
                                        content.contentHeight, host, parent);
            break;
          case Controller::IslandContent::Kind::files:
            view = new IslandFileShelfView(content.fileURLs, content.contentWidth,
                                           content.contentHeight, host, parent);
            break;
        }
        holder->setParent(view);
        return view;
      });
}

NotchHoverMonitor* installNotchHover(Controller& controller, PointerWatcher* pointer) {
  QPointer<Controller> c = &controller;
  NotchHoverMonitor::Host host;
  host.hasWindow = [c] { return c && c->window(); };
  host.windowFrame = [c] {
    if (!c || !c->window()) return QRectF();
    return ScreenGeometry::fromQt(QRectF(c->window()->frameGeometry()),
                                  ScreenProvider::shared().primaryHeight());
  };
  host.windowScreen = [] { return std::optional<NotchScreen>(); };
  host.isPinned = [c] { return c && c->notchState() == Controller::NotchState::pinned; };
  host.hasBeenInteractedWith = [c] { return c && c->hasBeenInteractedWith(); };
  host.isAnimating = [c] { return c && c->isDynamicIslandAnimating(); };
  host.openIsland = [c](const NotchScreen& screen) {
    if (!c || !c->clipboardManager()) return false;
    const auto items = c->clipboardManager()->clipboardItems();
    if (items.isEmpty()) return false;
    const auto screens = ScreenProvider::shared().screens();
    for (const auto& s : screens)
      if (s.frame == screen.frame) c->setNotchHoverTargetScreen(s);
    c->setIsDynamicIslandAnimating(true);
    c->showDynamicIslandWindow({items.first()}, {}, true, false, true);
    return true;
  };
  host.closeWindow = [c] {
    if (c) c->closeCopyStackWindow();
  };
  host.openedFromNotchHover = [c] { return c && c->openedFromNotchHover(); };
  host.setOpenedFromNotchHover = [c](bool opened) {
    if (c) c->setOpenedFromNotchHover(opened);
  };
  auto* monitor = new NotchHoverMonitor(std::move(host), pointer, &controller);
  controller.setHoverIntentCanceller([monitor](Controller&) { monitor->cancelHoverIntent(); });
  controller.setNotchHoverZonesRefresher([monitor](Controller&) { monitor->loadSettings(); });
  return monitor;
}

}  // namespace IslandViews
