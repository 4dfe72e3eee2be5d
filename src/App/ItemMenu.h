#pragma once

#include "Ui/ContextMenu/UnifiedContextMenu.h"

class ClipboardManager;
class HistoryListModel;
class QAbstractItemView;
class QWidget;

// The item menu on the rows of a history list: a right click (or the menu key) opens the one
// menu of the item under it, with the list's selection, copy, open, share, tags, categories and
// delete. Also answers the menu's conceal and reveal requests for as long as the view lives.
namespace ItemMenu {

void install(QAbstractItemView* view, HistoryListModel* model, ClipboardManager& manager);

// The desktop's part of the menu's actions (opening links and files, sharing, the tag editor)
// for a menu shown over `parent`.
void completeDesktopActions(UnifiedContextMenu::Actions& actions, ClipboardManager& manager,
                            QWidget* parent);

}  // namespace ItemMenu
