// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <functional>
#include <optional>

#include "Items/ClipboardItem.h"
#include "Ui/ContextMenu/UnifiedContextMenu.h"

class ItemCopyAction;
class LinkPreviewRepair;
class QWidget;
class SnippetLibrary;
class TextToSpeechManager;
class VaultStore;

// What the history surface asks of the rest of the program: copying, pasting, opening, the
// dialogs and closing the window. An empty entry falls back to the history manager or does
// nothing.
struct RootViewServices {
  // The single-click copy flow of one item (copy, flash, then the single-click action).
  std::function<void(const ClipboardItemPtr&)> copyItem;
  std::function<void(const ClipboardItemPtr&)> pasteItem;
  std::function<void(const ClipboardItemPtr&)> pasteItemAsPlainText;
  std::function<void(const ClipboardItemPtr&)> copyItemAsPlainText;
  // Several items (in list order) as one clipboard write.
  std::function<void(const ClipboardItemList&)> copySelectedItems;
  std::function<void(const ClipboardItemList&)> mergeSelectedItems;
  std::function<void(const QList<QUuid>&)> deleteItems;
  std::function<void(const ClipboardItemPtr&)> openItem;
  std::function<void(const ClipboardItemPtr&)> createSnippetFromItem;
  std::function<void(const ClipboardItemPtr&)> saveAsFile;
  std::function<void(const QList<QUrl>&)> revealInFileManager;
  std::function<void(const ClipboardItemPtr&)> editText;
  std::function<void(const ClipboardItemPtr&)> splitText;
  // Quick Look of an item: toggled by Space, opened by the menu.
  std::function<void(const ClipboardItemPtr&)> toggleQuickLook;
  std::function<bool()> isQuickLookVisible;
  std::function<void()> closeQuickLook;
  // Speech and translation, when the program has them.
  std::function<bool()> isSpeaking;
  std::function<void()> stopSpeaking;
  std::function<bool()> isTranslationActive;
  // The language tools: the analysis of a text beside the pointer (a card's title-bar
  // button), and the translation of an item at its row or card (`anchor` says where that is
  // on screen now). Empty: no analysis button, and the menu's own translation.
  std::function<void(const QString& text, const QUuid& item)> presentAnalysis;
  std::function<void(const QString& text, const ClipboardItemPtr& item,
                     std::function<std::optional<QRect>()> anchor)>
      presentTranslation;
  // Hides the history window.
  std::function<void()> closeWindow;
  // Ends the program the way its other Quit entries do (the footer's and the tray's Quit).
  std::function<void()> quit;
  // Starts a capture of text on the screen into the history; without it nothing offers one.
  std::function<void()> startScreenTextCapture;
  // Asks whether the user may see a concealed item (answers once, maybe later).
  std::function<void(const ClipboardItemPtr&, std::function<void(bool)>)> authenticateReveal;
  // The name of the application a paste goes to.
  std::function<std::optional<QString>()> targetAppName;
  // What the item menu needs of the desktop (sharing, the tag editor, opening links); the
  // root view fills in its own item actions.
  std::function<void(UnifiedContextMenu::Actions&, QWidget* parent)> completeMenuActions;
  // The snippet library the tray's Snippets tab shows (may be null).
  SnippetLibrary* snippets = nullptr;
  // The program's one reader of item text (may be null: then no card offers to read aloud
  // and no speech bar shows).
  TextToSpeechManager* speech = nullptr;
  // Where the vault menus save to (not owned); an in-memory one of the view's own when null.
  VaultStore* vault = nullptr;
  // The copy action whose flash the rows show (not owned; may be null).
  ItemCopyAction* copyFeedback = nullptr;
  // The repairs of link items the rows start (not owned; null: none).
  LinkPreviewRepair* linkRepair = nullptr;
};
