// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSet>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

#include "Items/ClipboardItem.h"
#include "Ui/Kit/StickyNoteMetrics.h"

class HistoryFeed;

class QMenu;
class QWidget;
class TextToSpeechManager;
class UserDefaults;

// The eight switches of the item menu, read from the settings when a menu opens; a missing
// value, or one that is not a Boolean, counts as on.
struct ContextMenuSwitches {
  bool languageModelEnabled = true;
  bool useWritingTools = true;
  bool showCleanShotXInContextMenu = true;
  bool showCleanShotAnnotate = true;
  bool showCleanShotPin = true;
  bool showCleanShotQuickAccess = true;
  bool showShottrInContextMenu = true;
  bool showCopyFilePathInContextMenu = true;

  static ContextMenuSwitches read(const UserDefaults& defaults);
};

// One position of the menu: an entry, a divider, or a submenu with its own entries.
struct ContextMenuEntry {
  enum class Kind { action, divider, submenu, header };
  Kind kind = Kind::action;
  QString key;  // the title's key ("contextmenu.copy"); empty for dividers
  QString title;
  QString symbol;
  QKeySequence shortcut;
  bool destructive = false;
  bool checked = false;
  QList<ContextMenuEntry> children;
  std::function<void()> run;

  static ContextMenuEntry divider() {
    ContextMenuEntry e;
    e.kind = Kind::divider;
    return e;
  }
};

// The one menu of a history item, built afresh each time a list opens it: for a selection of
// two or more items that holds the item, the selection menu (copy all, merge, read all, pin all,
// delete all); otherwise the item's own menu of paste, copy, item actions, sharing, tags,
// categories, selection, order and delete. An entry whose action the list did not give is left
// out. Actions that show or hand out the text of a concealed item ask the reveal gate first,
// and run only when it grants (no gate: nothing runs). Main thread.
class UnifiedContextMenu {
 public:
  using ItemAction = std::function<void(const ClipboardItemPtr&)>;

  // What the list gives; the optional ones hide their entries when empty.
  struct Actions {
    ItemAction copyItemToPasteboard;  // always given
    ItemAction onPaste;
    ItemAction onPasteAsPlainText;
    ItemAction onCopyAsPlainText;
    std::function<void(const QString&)> onPasteExtractedText;
    ItemAction onPreview;
    ItemAction onShowDetail;
    ItemAction onOpen;
    ItemAction onSaveAsSnippet;
    ItemAction onSaveAsFile;
    ItemAction onSplitText;
    ItemAction onEditText;
    ItemAction onItemSelect;
    std::function<void()> onDeleteSelected;
    std::function<void()> onCopySelected;
    std::function<void()> onMergeSelected;
    std::function<void(const QString& text, const ClipboardItemPtr&)> onTranslate;
    std::function<void(const QUuid&)> onCopyAnimation;
    ItemAction onAnalyze;
    // The Writing Tools of a text item (the menu's entry while "useNativeAppleIntelligence"
    // is on; empty: no entry).
    ItemAction onWritingTools;
    // A sticky note of the item (given by the shell once sticky notes exist).
    ItemAction onStickyNote;
    // Deleting the item when the view does more than the history's delete (a note also closes);
    // empty: the menu deletes through the history.
    ItemAction onDelete;
    // Opens a file or folder with the desktop's default application; false when it failed.
    std::function<bool(const QUrl&)> openUrl;
    // Shows the share menu for the item (the share picker); empty: no share entry.
    std::function<void(const ClipboardItemPtr&)> onShare;
    // Opens the tag editor with the current tag; the editor calls back with the new one.
    std::function<void(const std::optional<QString>& current,
                       std::function<void(const std::optional<QString>&)> save)>
        onEditTag;
    // The screenshot tools installed (ksnip, flameshot): their entries by tool name.
    std::function<void(const QString& tool, const ClipboardItemPtr&)> onScreenshotTool;
    // Opens the settings window at a page ("transformations"); empty: no settings entry.
    std::function<void(const QString& section)> showSettingsWithSection;
  };

  struct Inputs {
    ClipboardItemPtr item;
    QSet<QUuid> selectedItemIds;
    HistoryFeed* manager = nullptr;
    std::optional<QString> targetAppName;
    // Whether Return pastes the item in the list the menu opens from (the history list with its
    // click set to paste); only then does the paste entry show Return. Elsewhere Return copies,
    // as the copy entry's Ctrl+C does.
    bool returnPastes = false;
    ContextMenuSwitches switches;
    std::optional<QString> cachedExtractedText;
    bool cachedHasPersistedImageData = false;
    // The screenshot tools found on this system (empty: their submenu is hidden).
    QStringList screenshotTools = installedScreenshotTools();
    // The reader of the read-aloud entries (none: they are left out).
    TextToSpeechManager* speech = sharedSpeech();
    Actions actions;
  };

  // The notifications the history window's root view answers.
  static inline const QString kConcealItem = QStringLiteral("com.brellow.Zelkora.concealItem");
  static inline const QString kRevealConcealedItem =
      QStringLiteral("com.brellow.Zelkora.revealConcealedItem");

  explicit UnifiedContextMenu(Inputs inputs);

  // The screenshot tools of this system that open an image file for annotation (ksnip);
  // looked up once.
  static QStringList installedScreenshotTools();
  // The program's shared reader, if it has one.
  static TextToSpeechManager* sharedSpeech();

  bool isMultiSelection() const;
  QList<ContextMenuEntry> entries() const;
  // The entries as a menu (owned by `parent`).
  QMenu* buildMenu(QWidget* parent) const;
  static void fillMenu(QMenu* menu, const QList<ContextMenuEntry>& entries);

  // ---- the menu's own operations ----
  // Runs `action` when the item is not concealed, else only after the reveal gate grants it.
  static void gated(const ClipboardItemPtr& item, const QString& purpose,
                    std::function<void()> action);
  static bool copyFilePath(HistoryFeed& manager, const QUrl& url);
  static bool copyFilePaths(HistoryFeed& manager, const QList<QUrl>& urls);
  // Copies recognised text into the history (a new entry), with the copy feedback.
  void copyExtractedText(const QString& text) const;
  // Writes the image of an item without a file to the private "ContextMenu" folder and returns
  // the file: "clipboard-<first 8 id characters>.<extension>", the extension from the stored
  // format when it is an allowed image type, else png.
  static std::optional<QString> writeFallbackImage(const ClipboardItem& item);
  static QString fallbackExtension(const std::optional<QString>& format);
  void openItem() const;
  // Rewrites the item's own text (dropping its formatting), or the text a rule makes of it; on
  // a later turn, through the history, which shows it once the store holds it (a toast says why
  // not when it does not). A rule that fails, or transformations switched off meanwhile, change
  // nothing.
  static void makePlainText(HistoryFeed* manager, const ClipboardItemPtr& item);
  // Removes the tracking parameters of the item's links (the safe ones only) and unwraps
  // redirects; the text is rewritten on a later turn, and only when something was removed.
  static void stripTracking(HistoryFeed* manager, const ClipboardItemPtr& item);
  static void applyTransformation(HistoryFeed* manager, const ClipboardItemPtr& item,
                                  const QUuid& ruleId);
  void deleteSingleItem() const;

  // A sticky note opened from the menu: a note of the default size (a 280 x 280 card in its
  // 320 x 352 window) 20 px beside the window the menu belongs to (right of it, else left of it,
  // else below it or above it), kept 20 px inside the screen's available area from top and
  // bottom; with no such window, 50 px right of and below the pointer. Returns the note window's
  // top-left corner.
  static constexpr int kStickyNoteSide = StickyNoteMetrics::defaultCardSide;
  static QPoint stickyNoteOrigin(const std::optional<QRect>& window, const QRect& available,
                                 QPoint pointer);
  // The same for the program's windows on screen now: the active window, else the first visible
  // window that does not stay on top of the others.
  static QPoint stickyNoteOrigin();

 private:
  QList<ContextMenuEntry> multiSelectionMenu() const;
  QList<ContextMenuEntry> singleItemMenu() const;
  // The sections of singleItemMenu, top to bottom (dividers between them).
  void addPasteAndCopy(QList<ContextMenuEntry>& list) const;
  void addLanguageAndPin(QList<ContextMenuEntry>& list) const;
  void addOpenAndSave(QList<ContextMenuEntry>& list) const;
  void addEditing(QList<ContextMenuEntry>& list) const;
  void addArranging(QList<ContextMenuEntry>& list) const;
  QList<ContextMenuEntry> categoryMenu() const;
  QList<ContextMenuEntry> transformationsMenu() const;
  QList<ContextMenuEntry> screenshotToolsMenu() const;
  ContextMenuEntry entry(const QString& key, const QString& symbol, std::function<void()> run,
                         const QKeySequence& shortcut = {}) const;

  Inputs m;
};
