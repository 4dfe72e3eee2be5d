// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Root/RootTrayLink.h"

#include <QListView>
#include <QPointer>
#include <memory>

#include "Base/NotificationCenter.h"
#include "Ui/HistoryList/ListPresentation.h"
#include "Ui/Root/ClipboardRootView.h"
#include "Ui/Root/RootItemDialogs.h"
#include "Ui/Root/RootItemMenu.h"
#include "Ui/Root/StickyNotes.h"
#include "Ui/Tray/TrayRules.h"

// Builds the horizontal tray and joins it to the root view. callbacks() turns tray actions into
// calls on the root or its services, create() adds speech, link repair, hooks, note drags and the
// vault, and shareSelection() mirrors the selection both ways. Lambdas that reach the root through
// a guarded pointer do nothing, or return an empty value, once it is gone. Some services are read
// when the tray is created and others at each call, so the services should be in place before
// create() runs.
HorizontalClipboardView::Callbacks RootTrayLink::callbacks(ClipboardRootView& root) {
  HorizontalClipboardView::Callbacks callbacks;
  QPointer<ClipboardRootView> self(&root);
  callbacks.onItemTap = [self](const ClipboardItemPtr& item, Qt::KeyboardModifiers modifiers) {
    if (self) self->handleItemTap(item, modifiers);
  };
  callbacks.onPreview = [self](const ClipboardItemPtr& item) {
    if (self) self->toggleQuickLook(item);
  };
  callbacks.hideWindow = [self] {
    if (self && self->m_services.closeWindow) self->m_services.closeWindow();
  };
  callbacks.onOpen = [self](const ClipboardItemPtr& item) {
    if (self && self->m_services.openItem) self->m_services.openItem(item);
  };
  callbacks.onClearHistory = [self] {
    if (self) self->itemDialogs().requestClearHistory();
  };
  callbacks.onQuit = [self] {
    if (self && self->m_services.quit) self->m_services.quit();
  };
  callbacks.showSettings = [] {
    NotificationCenter::defaultCenter().post(QStringLiteral("showSettings"));
  };
  // Whether the callback exists is decided here, once; a service set later does not add it. The
  // inner test covers a service that has been taken away since.
  if (root.m_services.startScreenTextCapture)
    callbacks.onScreenCapture = [self] {
      if (self && self->m_services.startScreenTextCapture)
        self->m_services.startScreenTextCapture();
    };
  callbacks.itemMenuInputs = [self](const ClipboardItemPtr& item) {
    // With the root gone the tray gets default inputs instead of a dangling call.
    return self ? self->itemMenu().inputs(item) : UnifiedContextMenu::Inputs{};
  };
  callbacks.revealItem = [self](const ClipboardItemPtr& item, std::function<void()> then) {
    if (!self || !item) return;
    // An item already revealed continues at once, within this call. Otherwise `then` runs only
    // after a granted answer; with no authentication service it never runs and the item stays
    // concealed.
    if (self->isRevealed(item->id())) return then();
    if (!self->m_services.authenticateReveal) return;
    // `then` is captured by value because the answer may arrive after this callback has returned.
    self->m_services.authenticateReveal(item, [then](bool granted) {
      if (granted) then();
    });
  };
  callbacks.openStickyNote = [self](const ClipboardItemPtr& item, QSize size, QPoint at) {
    // A note shows text only.
    if (!self || !item || !item->content() || item->content()->isEmpty()) return;
    StickyNotes::openAt(item, size, at, self->feed());
  };
  // Copied as it is now, empty or not; replacing the root's service later does not reach this
  // tray.
  callbacks.presentAnalysis = root.m_services.presentAnalysis;
  return callbacks;
}

// Each side writes its whole selection into the other when it changes. The connections end when
// either the tray or the root is destroyed, since each is the sender's side or the receiver of
// both.
void RootTrayLink::shareSelection(ClipboardRootView& root, HorizontalClipboardView* tray) {
  TrayViewState* state = &tray->state();
  // One flag shared by both lambdas, on the heap because they outlive this function. A click in
  // the tray sets it and updates the root; the root's own selectionChanged then finds it set and
  // returns, so the change does not bounce back.
  auto mirroring = std::make_shared<bool>(false);
  ClipboardRootView* view = &root;
  QObject::connect(view, &ClipboardRootView::selectionChanged, tray, [view, state, mirroring] {
    if (*mirroring) return;
    *mirroring = true;
    const RootSelection& selection = view->selection();
    state->setSelection(selection.selectedItemIds, selection.anchorId, selection.extensionId,
                        selection.direction);
    *mirroring = false;
  });
  QObject::connect(state, &TrayViewState::selectionChanged, view, [view, state, mirroring] {
    if (*mirroring) return;
    *mirroring = true;
    // The braces fill RootSelection by position, so the values must keep its field order: ids,
    // anchor, extension, direction.
    view->setSelection({state->selectedItemIds(), state->selectionAnchorId(),
                        state->selectionExtensionId(), state->keyboardNavDirection()});
    *mirroring = false;
  });
}

HorizontalClipboardView* RootTrayLink::create(ClipboardRootView& root, ClipboardManager& manager,
                                              QWidget* parent) {
  const ClipboardRootView::Services& services = root.m_services;
  auto* tray = new HorizontalClipboardView(manager, services.snippets, parent);
  tray->setCallbacks(callbacks(root));
  QPointer<ClipboardRootView> self(&root);
  tray->presentation().setCopyFeedback(services.copyFeedback);
  tray->setSpeech(services.speech, [self](const ClipboardItemPtr& item) {
    if (self) self->readAloud(item);
  });
  tray->presentation().setLinkRepair(services.linkRepair);
  // Escape in the tray closes an open preview first.
  TrayViewState::Hooks hooks = tray->state().hooks();
  // The hooks are a copy of the tray's current ones, so those not replaced here survive
  // setHooks(). An empty translation service leaves the existing hook in place.
  if (services.isTranslationActive) hooks.isTranslationActive = services.isTranslationActive;
  hooks.closeOpenPreview = [self] {
    // True is returned only when a preview was open and has been closed, which lets the caller
    // tell whether Escape was used up.
    if (!self || !self->isQuickLookVisible()) return false;
    self->closeQuickLook();
    return true;
  };
  tray->state().setHooks(std::move(hooks));
  new StickyNoteDrags(
      tray->strip(), root.feed(),
      [tray](const QModelIndex& index) { return tray->itemForIndex(index); },
      [tray](const ClipboardItemPtr& item, QPoint drop) {
        // Read at the drop, so the note gets the cell size of that moment and not the one at
        // creation.
        const TrayRules::CellSize cell = tray->cellSize();
        tray->createStickyNoteFromDrag(item, drop, QSizeF(cell.width, cell.height));
      });
  tray->setVaultStore(root.m_vault);
  shareSelection(root, tray);
  return tray;
}
