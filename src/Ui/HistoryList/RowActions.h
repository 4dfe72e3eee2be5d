// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointF>
#include <QUrl>
#include <QSet>
#include <QUuid>
#include <functional>
#include <optional>

#include "Items/ClipboardItem.h"
#include "Ui/Kit/EnhancedClipboardCardSettings.h"

class HistoryFeed;
class UserDefaults;

// What a row or cell does with its item: the list owner's callbacks, and the few history
// operations a row reaches itself (delete, pin, tag). Rows never act on an item otherwise.
struct RowActions {
  using ItemAction = std::function<void(const ClipboardItemPtr&)>;
  // A click on the item, with the modifier keys its mouse event carried.
  using TapAction = std::function<void(const ClipboardItemPtr&, Qt::KeyboardModifiers)>;

  TapAction onItemTap;
  std::function<void(const ClipboardItemPtr&)> onItemHover;  // an item, or null on leaving
  ItemAction copyItemToPasteboard;
  ItemAction onPaste, onPasteAsPlainText, onCopyAsPlainText, onPreview, onOpen;
  ItemAction onSaveAsSnippet, onSaveAsFile, onSplitText, onEditText, onItemSelect, onSelectOnly;
  std::function<void()> onDeleteSelected, onCopySelected, onMergeSelected;
  std::function<void(const QString&, const ClipboardItemPtr&)> onTranslate;
  std::function<void(const ClipboardItemPtr&, const QPointF&)> onCommandDragEnd;
  std::function<void(const QUuid&)> onCopyAnimation;
  // The card's own: details, deleting one item, editing its tag, reading it aloud, showing its
  // file in the file manager (empty: not offered).
  ItemAction onShowDetail, onDelete, onEditTag, onSpeak;
  // Whether an item is being read aloud now (its speech button shows pause; empty: never).
  std::function<bool(const QUuid&)> isSpeakingItem;
  std::function<void(const QUrl&)> onRevealFile;
  // Shows the analysis panel for the text of the item `id` (none: the analysis is not available
  // here).
  std::function<void(const QString& text, const QUuid& id)> presentAnalysis;
};

// The switches of the item context menu, read each time a menu is built; a key counts as on
// when it is missing or holds no Bool.
struct ContextMenuFlags {
  bool languageModelEnabled = true;
  bool useWritingTools = true;
  bool showCleanShotXInContextMenu = true;
  bool showCleanShotAnnotate = true;
  bool showCleanShotPin = true;
  bool showCleanShotQuickAccess = true;
  bool showShottrInContextMenu = true;
  bool showCopyFilePathInContextMenu = true;

  static ContextMenuFlags read(const UserDefaults& defaults);
  bool operator==(const ContextMenuFlags&) const = default;
};

namespace RowActionRouting {

// Whether the item offers the text analysis: both settings on and the item has text.
bool offersAnalysis(const EnhancedClipboardCardSettings& settings, const ClipboardItem& item);
// Shows the analysis of the item's text, when offered (a concealed item's only once the reveal
// gate grants it).
void analyze(const EnhancedClipboardCardSettings& settings, const ClipboardItemPtr& item,
             const RowActions& actions);

// A plain click (with the modifiers of its event), and the selecting click (nothing without the
// owner's selection callback).
void singleTap(const RowActions& actions, const ClipboardItemPtr& item,
               Qt::KeyboardModifiers modifiers);
void selectTap(const RowActions& actions, const ClipboardItemPtr& item);
// A double click by Settings::doubleClickAction, read when it happens: "paste" copies and asks for
// the paste 50 ms later (once), "copy" copies, anything else does nothing.
void doubleTap(const QString& doubleClickActionRaw, const RowActions& actions,
               const ClipboardItemPtr& item, QObject* context);
// Hover reports: none while the list scrolls or without the owner's callback.
void hover(const RowActions& actions, const ClipboardItemPtr& item, bool hovering, bool isScrolling);

// The title bar's item operations.
void deleteItem(HistoryFeed& manager, const ClipboardItem& item);
void togglePin(HistoryFeed& manager, const ClipboardItem& item);
void updateTag(HistoryFeed& manager, const ClipboardItemPtr& item,
               const std::optional<QString>& tag);

}  // namespace RowActionRouting
