// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSet>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

#include "Items/ClipboardItem.h"
#include "Ui/HistoryList/RowActions.h"
#include "Ui/Kit/LinkOpener.h"

class HistoryCopy;
class HistoryFeed;
class QMenu;
class QObject;
class QWidget;
class UserDefaults;

// The right-click menu of an item card: what it offers (nothing while the list scrolls), the
// switches it reads from the settings each time it is built, and the actions it carries out
// itself (paste, paste or copy as plain text, paste the text found in an image, open).
namespace CardContextMenu {

struct Content {
  ClipboardItemPtr item;
  QSet<QUuid> selectedItemIds;
  ContextMenuFlags flags;
  std::optional<QString> cachedExtractedText;
  bool cachedHasPersistedImageData = false;
  std::function<void()> copy, paste, pasteAsPlainText, copyAsPlainText, open, preview;
  std::function<void()> showDetail;  // empty: no such entry
  std::function<void()> saveAsSnippet, saveAsFile, splitText, editText, analyze;
  std::function<void()> deleteItem, deleteSelected, copySelected, mergeSelected;
  std::function<void(const QString&)> pasteExtractedText;
  std::function<void(const QString&)> translate;  // always present; does nothing without the owner's
};

struct Inputs {
  ClipboardItemPtr item;
  QSet<QUuid> selectedItemIds;
  bool isScrolling = false;
  // The owner offers the analysis of this item (its settings on, and the item has text).
  bool offersAnalysis = false;
};

// The menu's content, or none while the list scrolls. The paste requests it schedules are
// posted even when the card is gone by then. `copyBack` is the part of the history `manager`
// that writes to the clipboard (null with it).
std::optional<Content> build(const Inputs& inputs, const RowActions& actions,
                             HistoryFeed* manager, HistoryCopy* copyBack,
                             const UserDefaults& defaults, const LinkOpener& opener);
// What Open opens for an item: its file, else its text when that is a URL with a scheme.
std::optional<QUrl> openTarget(const ClipboardItem& item);
// The menu of that content (owned by `parent`).
QMenu* makeMenu(const Content& content, QWidget* parent);

}  // namespace CardContextMenu
