// SPDX-License-Identifier: GPL-3.0-or-later
#include "History/HistoryCopy.h"
#include "Ui/Root/RootItemMenu.h"

#include <QListView>
#include <QMenu>

#include "Base/Dispatch.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Ui/HistoryList/HistoryListModel.h"
#include "Ui/Kit/MenuPlacement.h"
#include "Ui/Root/ClipboardRootView.h"
#include "Ui/Root/RootItemDialogs.h"
#include "Ui/Root/StickyNotes.h"
#include "Ui/Tray/HorizontalClipboardView.h"

RootItemMenu::RootItemMenu(ClipboardRootView& root) : m_root(root) {}

UnifiedContextMenu::Inputs RootItemMenu::inputs(const ClipboardItemPtr& item) {
  using Services = ClipboardRootView::Services;
  UnifiedContextMenu::Inputs in;
  in.item = item;
  in.selectedItemIds = m_root.m_selection.selectedItemIds;
  in.manager = m_root.feed();
  if (m_root.m_services.targetAppName) in.targetAppName = m_root.m_services.targetAppName();
  // Return copies the item, and pastes it too where a click is set to paste.
  in.returnPastes = Settings::singleClickAction.get() == QLatin1String("paste");
  in.switches = ContextMenuSwitches::read(UserDefaults::standard());
  if (item) {
    in.cachedExtractedText = item->extractedTextCache();
    in.cachedHasPersistedImageData = item->hasPersistedImageData();
  }
  QPointer<ClipboardRootView> self(&m_root);
  const auto forward = [self](std::function<void(const ClipboardItemPtr&)> Services::*member) {
    return [self, member](const ClipboardItemPtr& it) {
      if (self && self->m_services.*member) (self->m_services.*member)(it);
    };
  };
  UnifiedContextMenu::Actions& a = in.actions;
  a.copyItemToPasteboard = [self](const ClipboardItemPtr& it) {
    if (HistoryCopy* copy = self ? self->copyBack() : nullptr) copy->copyItemToPasteboard(it);
  };
  a.onPaste = forward(&Services::pasteItem);
  a.onPasteAsPlainText = forward(&Services::pasteItemAsPlainText);
  a.onCopyAsPlainText = [self](const ClipboardItemPtr& it) {
    if (!self) return;
    if (self->m_services.copyItemAsPlainText)
      self->m_services.copyItemAsPlainText(it);
    else if (HistoryCopy* copy = self->copyBack())
      copy->copyItemAsPlainText(it);
  };
  a.onPreview = [self](const ClipboardItemPtr& it) {
    if (self) self->toggleQuickLook(it);
  };
  a.onOpen = forward(&Services::openItem);
  // The snippet is made of this item, not an empty form.
  a.onSaveAsSnippet = forward(&Services::createSnippetFromItem);
  a.onSaveAsFile = forward(&Services::saveAsFile);
  a.onSplitText = [self](const ClipboardItemPtr& it) {
    if (self) self->itemDialogs().openSplitText(it);
  };
  a.onEditText = [self](const ClipboardItemPtr& it) {
    if (self) self->itemDialogs().openEditText(it);
  };
  a.onItemSelect = [self](const ClipboardItemPtr& it) {
    if (self) self->toggleItemSelection(it);
  };
  a.onDeleteSelected = [self] {
    if (self) self->deleteSelectionIfAny();
  };
  a.onCopySelected = [self] {
    if (self && self->m_selection.selectedItemIds.size() >= 2) self->performReturnAction();
  };
  a.onMergeSelected = [self] {
    if (!self || !self->m_services.mergeSelectedItems) return;
    ClipboardItemList ordered;
    for (const ClipboardItemPtr& shown : self->shownItems())
      if (shown && self->m_selection.selectedItemIds.contains(shown->id())) ordered.append(shown);
    self->m_services.mergeSelectedItems(ordered);
  };
  // A note shows text only.
  if (item && item->content() && !item->content()->isEmpty())
    a.onStickyNote = [self](const ClipboardItemPtr& it) {
      if (!self) return;
      const int side = UnifiedContextMenu::kStickyNoteSide;
      StickyNotes::openAt(it, QSize(side, side), UnifiedContextMenu::stickyNoteOrigin(),
                          self->feed());
    };
  if (m_root.m_services.presentTranslation)
    a.onTranslate = [self](const QString& text, const ClipboardItemPtr& it) {
      if (!self || !it || !self->m_services.presentTranslation) return;
      const QUuid id = it->id();
      self->m_services.presentTranslation(text, it, [self, id]() -> std::optional<QRect> {
        return self ? self->itemMenu().itemRectOnScreen(id) : std::nullopt;
      });
    };
  if (m_root.m_services.completeMenuActions) m_root.m_services.completeMenuActions(a, m_root.window());
  return in;
}

std::optional<QRect> RootItemMenu::itemRectOnScreen(const QUuid& id) const {
  if (m_root.isHorizontalLayout()) {
    if (const auto* tray = qobject_cast<const HorizontalClipboardView*>(m_root.m_tray))
      return tray->cellRectOnScreen(id);
    return std::nullopt;
  }
  const QListView* list = m_root.m_list;
  const int row = m_root.m_model->rowOf(id);
  if (row < 0 || !list->isVisible()) return std::nullopt;
  const QRect rect = list->visualRect(m_root.m_model->index(row));
  if (!rect.isValid() || !list->viewport()->rect().intersects(rect)) return std::nullopt;
  return QRect(list->viewport()->mapToGlobal(rect.topLeft()), rect.size());
}

QMenu* RootItemMenu::build(const ClipboardItemPtr& item, QWidget* parent) {
  QMenu* menu = UnifiedContextMenu(inputs(item)).buildMenu(parent);
  menu->setObjectName(QStringLiteral("itemMenu"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  return menu;
}

void RootItemMenu::showForItem(const ClipboardItemPtr& item) {
  if (!item) return;
  QPointer<ClipboardRootView> self(&m_root);
  Dispatch::mainAsync(&m_root, [self, item] {
    if (!self) return;
    QMenu* menu = self->itemMenu().build(item, self);
    QPoint at = self->rect().center();
    if (const int row = self->m_model->rowOf(item->id()); row >= 0) {
      const QRect rect = self->m_list->visualRect(self->m_model->index(row));
      if (rect.isValid())
        at = self->m_list->viewport()->mapTo(self, QPoint(rect.center().x(), rect.bottom()));
    }
    MenuPlacement::popup(menu, self->mapToGlobal(at));
  });
}

void RootItemMenu::copyFilePaths(const ClipboardItemPtr& item) {
  HistoryCopy* copy = m_root.copyBack();
  if (!copy) return;
  if (item->fileURL()) {
    copy->copyJoinedTexts({item->fileURL()->toLocalFile()},
                          QStringLiteral("keyboard_copy_file_path_single"));
  } else if (item->fileURLs() && !item->fileURLs()->isEmpty()) {
    QStringList paths;
    for (const QUrl& url : *item->fileURLs()) paths.append(url.toLocalFile());
    copy->copyJoinedTexts(paths, QStringLiteral("keyboard_copy_file_path_multiple"));
  }
}
