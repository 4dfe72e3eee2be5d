// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QRect>
#include <QUuid>
#include <optional>

#include "Items/ClipboardItem.h"
#include "Ui/ContextMenu/UnifiedContextMenu.h"

class ClipboardRootView;
class QMenu;
class QWidget;

// The item menu of the history surface: built anew for an item at each opening, with the
// view's own item actions (copy, paste, preview, the dialogs, the selection's commands) and
// what the desktop adds; shown at a right click on a row or, for Ctrl+K, at the item's row.
class RootItemMenu {
 public:
  explicit RootItemMenu(ClipboardRootView& root);

  UnifiedContextMenu::Inputs inputs(const ClipboardItemPtr& item);
  QMenu* build(const ClipboardItemPtr& item, QWidget* parent);
  // The menu of the item at its row (at the middle of the view without one), a turn later.
  void showForItem(const ClipboardItemPtr& item);
  // Copies the paths of a file item's files as text (Ctrl+Shift+C).
  void copyFilePaths(const ClipboardItemPtr& item);
  // Where the item's row (or the tray's card) is on screen, when it is shown.
  std::optional<QRect> itemRectOnScreen(const QUuid& id) const;

 private:
  ClipboardRootView& m_root;
};
