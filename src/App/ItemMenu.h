// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Ui/ContextMenu/UnifiedContextMenu.h"

class ClipboardManager;
class QWidget;

// What the program adds to the item menu that the history lists build.
namespace ItemMenu {

// The desktop's part of the menu's actions (opening links and files, sharing, the tag editor,
// the language tools) for a menu shown over `parent`.
void completeDesktopActions(UnifiedContextMenu::Actions& actions, ClipboardManager& manager,
                            QWidget* parent);

}  // namespace ItemMenu
