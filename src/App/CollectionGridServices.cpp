// SPDX-License-Identifier: GPL-3.0-or-later
#include "App/CollectionGridServices.h"

#include <QPointer>

#include "Actions/ItemCommands.h"
#include "App/ItemMenu.h"
#include "App/LanguageTools.h"
#include "History/ClipboardManager.h"
#include "Ui/Language/ItemTranslationPresenter.h"
#include "Ui/Collection/CollectionContentView.h"
#include "Ui/Collection/CollectionGridView.h"

namespace CollectionGridServices {

// Fills the item grid's callbacks and hands them over in one step at the end. The view, the
// history manager and the translation presenter are held by QPointer, so a callback that runs
// after one of them is destroyed does nothing.
void install(CollectionContentView& view, ClipboardManager& manager,
             std::function<ItemCommands*()> commands) {
  CollectionGridView* grid = view.itemGrid();
  QPointer<ClipboardManager> history(&manager);
  QPointer<CollectionContentView> root(&view);
  CollectionGridView::Services services;
  services.showDetail = [root](const ClipboardItemPtr& item) {
    if (root) root->showDetail(item);
  };
  services.saveAsFile = [commands](const ClipboardItemPtr& item) {
    // The commands are asked for at each save, not once at installation. Both an empty function
    // and a null result end the save quietly.
    if (ItemCommands* run = commands ? commands() : nullptr) run->saveAsFile(item);
  };
  services.completeMenuActions = [history](UnifiedContextMenu::Actions& actions, QWidget* parent) {
    if (history) ItemMenu::completeDesktopActions(actions, *history, parent);
  };
  // Translation beside the item's cell, one presentation at a time in this window.
  ItemTranslationPresenter* presenter = LanguageTools::makeTranslationPresenter(&manager, grid);
  QPointer<ItemTranslationPresenter> translations(presenter);
  services.presentTranslation = [translations](const QString& text, const ClipboardItemPtr& item,
                                               std::function<std::optional<QRect>()> anchor) {
    if (translations) translations->beginTranslation(text, item, std::move(anchor));
  };
  // The table is moved into the grid, so every callback has to be set before this line.
  grid->setServices(std::move(services));
}

}  // namespace CollectionGridServices
