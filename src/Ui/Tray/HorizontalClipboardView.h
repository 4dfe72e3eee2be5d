// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "Items/ClipboardItem.h"
#include "Ui/ContextMenu/UnifiedContextMenu.h"
#include "Ui/HistoryList/RowActions.h"
#include "Ui/Kit/AppTheme.h"
#include "Ui/Kit/LinkOpener.h"
#include "Ui/Tray/TrayRules.h"
#include "Ui/Tray/TrayViewState.h"

class ChipScrollRow;
class ClipboardManager;
class HistoryListModel;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QMenu;
class QMessageBox;
class QStackedWidget;
class QToolButton;
class OverflowMenuButton;
class RowGestureModifier;
class SnippetLibrary;
class SnippetSheets;
class SnippetCardView;
class DropIndicator;
class TrayCardDelegate;
class TokenizedSearchField;
class TrayCellDelegate;
class ListPresentation;
class ItemSpeechControlBarOverlay;
class TextToSpeechManager;
class CardInteraction;
class VaultStore;

// The history of a window docked at the top or bottom edge of the screen: a slim header
// (collapsed to its overflow button, or expanded with the pin button, the History/Snippets
// switch, the search field and the boards row) over a horizontal strip of item cards, or of
// snippet cards with their folder chips on the Snippets tab. What the root view decides (the
// selection rules of a click, previews, dialogs) comes in as callbacks; without them the tray
// selects and copies by the click settings itself. Main thread.
class HorizontalClipboardView : public QWidget {
  Q_OBJECT

 public:
  struct Callbacks {
    // A click on a card, with the modifier keys of its event.
    std::function<void(const ClipboardItemPtr&, Qt::KeyboardModifiers)> onItemTap;
    std::function<void(const ClipboardItemPtr&)> onPreview;
    std::function<void()> showSettings;
    // Hides the history window (the copy setting Settings::closeWindowOnCopyFromList).
    std::function<void()> hideWindow;
    // Opens an item as a sticky note, a translation or its link (concealed items have passed
    // the reveal gate by then).
    std::function<void(const ClipboardItemPtr&)> onOpen;
    // The search changed (the root view filters); without it the tray filters the history.
    std::function<void(const QString& text, const QList<SearchToken>& tokens)> onSearchChanged;
    // The overflow menu's "Clear History" (the root view confirms first) and "Quit".
    std::function<void()> onClearHistory;
    std::function<void()> onQuit;
    // The overflow menu's screen text capture; without it the menu offers none.
    std::function<void()> onScreenCapture;
    // The item menu every list shares; the tray puts its own copy, paste, open and sticky-note
    // entries in it. Without it the menu has the tray's entries only.
    std::function<UnifiedContextMenu::Inputs(const ClipboardItemPtr&)> itemMenuInputs;
    // Runs `then` once the reveal gate let the concealed item's content be shown (never when
    // it refused). Without it, nothing of a concealed item is opened or put on a note.
    std::function<void(const ClipboardItemPtr&, std::function<void()> then)> revealItem;
    // Opens a sticky note of the item, `size` big with its top left corner at `topLeft`
    // (global).
    std::function<void(const ClipboardItemPtr&, QSize size, QPoint topLeft)> openStickyNote;
    // The analysis of a card's text (its title-bar button; empty: the button does nothing).
    std::function<void(const QString& text, const QUuid& item)> presentAnalysis;
  };

  HorizontalClipboardView(ClipboardManager& manager, SnippetLibrary* snippets,
                          QWidget* parent = nullptr);
  ~HorizontalClipboardView() override;

  TrayViewState& state() { return *m_state; }
  // What the strip's cells and cards are drawn with (settings, theme, categories, copy flash).
  ListPresentation& presentation() { return *m_presentation; }
  // The program's reader: the card being read shows the compact speech bar over it, and the
  // cards' speech buttons read through `readAloud` (the owner's, which asks the reveal gate).
  void setSpeech(TextToSpeechManager* speech, std::function<void(const ClipboardItemPtr&)> readAloud);
  ItemSpeechControlBarOverlay* speechOverlay() const { return m_speechOverlay; }
  // Typing in the strip: the search field takes the focus and the text. False without a field.
  bool typeIntoSearch(const QString& text);
  void setCallbacks(Callbacks callbacks);
  // The vault the overflow menu saves to (none: no vault entries).
  void setVaultStore(VaultStore* vault);

  // ---- item actions ----
  // Copies the item back to the clipboard; only a copy that reached the clipboard plays the
  // sound and hides the window when Settings::closeWindowOnCopyFromList is on. Returns whether it
  // did.
  bool copyFromCell(const ClipboardItemPtr& item);
  // Plain-text copy, then a paste into the previous application 0.05 s later.
  bool pastePlainTextFromCell(const ClipboardItemPtr& item);
  bool copyPlainTextFromCell(const ClipboardItemPtr& item);
  // What a click on a cell does when the root view gave no tap callback: selects the item and,
  // as Settings::singleClickAction says, copies it or copies and pastes it.
  void tapItem(const ClipboardItemPtr& item);
  // "Paste to <App>" of a list cell: pastes whatever the single-click setting.
  void pasteItem(const ClipboardItemPtr& item);
  // Open of a list cell: the item's single link (through the link opener's rules), else its
  // file or each of its files, in order. A concealed item only through the reveal gate.
  void openFromCell(const ClipboardItemPtr& item);
  void setLinkOpener(LinkOpener opener) { m_opener = std::move(opener); }
  // The end of a Ctrl-drag of a cell outside the window: a square note as big as the cell's
  // shorter side, centred on the drop point (global).
  void createStickyNoteFromDrag(const ClipboardItemPtr& item, QPoint drop, QSizeF cell);
  // The right-click menu of a cell (owned by the strip, deleted when closed).
  QMenu* buildItemMenu(const ClipboardItemPtr& item);
  // Whether the strip shows list cells (the minimal list style) rather than cards.
  bool showsListCells() const;
  ClipboardItemPtr itemForIndex(const QModelIndex& index) const;
  // Where the item's cell is on screen, when it is shown.
  std::optional<QRect> cellRectOnScreen(const QUuid& id) const;

  // ---- boards ----
  void selectBoard(const std::optional<QUuid>& boardId);
  bool createBoardFromInput(const QString& name);
  // The create editor (true: open and empty; closes a rename editor) and the rename editor of
  // one board chip (closes the create editor). Only one of them is open at a time.
  void setBoardCreation(bool on);
  void beginBoardRename(const QUuid& boardId, const QString& name);
  // Renames to what the rename field holds (the manager keeps the old name for a blank one)
  // and closes the editor whatever the manager did.
  void commitBoardRename();
  void cancelBoardRename();
  // A board chip's "Delete": no confirmation.
  void deleteBoardFromTray(const QUuid& boardId);
  bool isCreatingBoard() const { return m_creatingBoard; }
  std::optional<QUuid> editingBoardId() const { return m_editingBoardId; }
  // The open create or rename field (null when neither is open or the row is not built).
  QLineEdit* boardNameField() const { return m_newBoardName ? m_newBoardName : m_renameBoardField; }

  // ---- snippets ----
  // Stores a new snippet or folder; nothing is added when the library refuses it (the user is
  // told). Returns whether it was stored.
  bool createSnippet(const QString& title, const std::optional<QString>& content,
                     const std::optional<QUuid>& folderId);
  bool createSnippetFolder(const QString& name, const QString& color, const QString& icon,
                           bool colorFillsCircle);
  // The New and folder buttons: the create windows, the new snippet going to the folder shown.
  void openCreateSnippetWindow();
  void openCreateFolderWindow();
  // A snippet card's "Edit Snippet": the edit window, saving through the library (a refused
  // save keeps the window open with the reason).
  void openEditSnippetWindow(const QUuid& snippetId);
  SnippetSheets* sheets() const { return m_sheets; }
  // The folder chips with their scroll arrows.
  ChipScrollRow* folderChipsRow() const { return m_chipRow; }
  // A folder chip's "Delete Folder": asks first; only the confirmation deletes (its snippets
  // stay in the library, outside any folder).
  void requestFolderDelete(const QUuid& folderId);
  void confirmFolderDelete(const QUuid& folderId);
  void cancelFolderDelete();
  // The open confirmation, if any.
  QMessageBox* folderDeleteConfirmation() const;
  // A snippet payload dropped on a folder chip (none: "All").
  bool handleSnippetDrop(const QString& payload, const std::optional<QUuid>& folderId);
  void useSnippet(const QUuid& snippetId);
  std::optional<QUuid> selectedSnippetFolderId() const { return m_snippetFolderId; }
  void setSelectedSnippetFolderId(const std::optional<QUuid>& folderId);
  // The error of the last refused create, for the user (empty when none).
  QString lastSnippetError() const { return m_lastSnippetError; }

  // Another list style: drops every item's decoded picture and the thumbnails and link-preview
  // images held in memory.
  void releaseItemCachesForLayoutChange();
  // The opacity of the rounded backdrop behind the tray's content: none for the themes that
  // paint their own backdrop, else the stored background transparency, at least 0.3.
  static std::optional<double> panelBackgroundOpacity(AppTheme theme, double transparencyPercent);
  // The `glass` theme's tint behind the tray: its background colour at the stored transparency,
  // or a nearly clear white at 0 (so the window still takes clicks there).
  static QColor glassTintColor(const QColor& background, double transparencyPercent);
  // The theme's own background view behind the tray's content (lava lamp, orbs, crayon
  // gradient, frosted layer), or null for the themes without one.
  QWidget* themeBackgroundView() const { return m_themeBackground; }
  // The drop indicator's bar in the strip's viewport (empty when no card is targeted).
  QRectF dropIndicatorBar() const;

  // Raised by one on every change of the stored header item order.
  int headerOrderVersion() const { return m_headerOrderVersion; }

  TrayRules::CellSize cellSize() const { return m_cellSize; }
  QListView* strip() const { return m_strip; }
  // The header's "More options" button, collapsed or expanded.
  OverflowMenuButton* overflowButton() const { return m_overflow; }
  // The header's search field (only in the expanded header).
  TokenizedSearchField* searchField() const { return m_search; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The parts of the view, built in this order by the constructor.
  void buildHistoryPage();
  void connectCardClicks();
  void followSettingsAndTheme();
  void connectStrip();
  void buildSnippetPage();
  void followHistoryAndSnippets();
  void followState();
  void placeSpeechBar();
  void buildHeader();
  void rebuildHeader();
  void rebuildBoardsRow();
  void buildSnippetHeaderRow();
  void refreshThemeBackground();
  void rebuildFolderChips();
  void rebuildSnippets();
  void syncItems();
  void syncSelectionToView();
  void updateCellSize();
  void updateVisibleIds();
  void warmUpCellThumbnails(int row);
  void releaseCardResources(const ClipboardItemPtr& item);
  void showTab(TrayTab tab);
  QToolButton* headerButton(const QString& symbol, const QString& name);
  OverflowMenuButton* makeOverflowButton();
  TokenizedSearchField* makeSearchField();
  void refreshSearchField();
  bool copyWritten(const std::function<void()>& write);
  void afterCopy(const ClipboardItemPtr& item);

  ClipboardManager& m_manager;
  QPointer<SnippetLibrary> m_snippets;
  QPointer<VaultStore> m_vault;
  LinkOpener m_opener;
  SnippetSheets* m_sheets = nullptr;
  QPointer<QMessageBox> m_folderDeleteConfirmation;
  std::optional<QUuid> m_folderToDelete;
  TrayViewState* m_state;
  Callbacks m_callbacks;

  QWidget* m_header = nullptr;
  QHBoxLayout* m_headerLayout = nullptr;
  QWidget* m_boardsRow = nullptr;
  OverflowMenuButton* m_overflow = nullptr;
  // The field while the header shows it; m_searchField lives from the first expanded header on.
  TokenizedSearchField* m_search = nullptr;
  TokenizedSearchField* m_searchField = nullptr;
  QLineEdit* m_newBoardName = nullptr;
  QLineEdit* m_renameBoardField = nullptr;
  QStackedWidget* m_tabs = nullptr;
  QStackedWidget* m_historyPages = nullptr;
  QLabel* m_emptyLabel = nullptr;
  QListView* m_strip = nullptr;
  HistoryListModel* m_model = nullptr;
  TrayCellDelegate* m_delegate = nullptr;
  TrayCardDelegate* m_cardDelegate = nullptr;
  RowGestureModifier* m_gestures = nullptr;
  QWidget* m_snippetPage = nullptr;
  QWidget* m_folderRow = nullptr;
  ChipScrollRow* m_chipRow = nullptr;
  QWidget* m_tip = nullptr;
  SnippetCardView* m_snippetStrip = nullptr;
  QLabel* m_snippetEmpty = nullptr;

  DropIndicator* m_dropIndicator = nullptr;
  QWidget* m_themeBackground = nullptr;
  AppTheme m_themeBackgroundTheme = AppTheme::system;
  TrayRules::CellSize m_cellSize;
  int m_cellWarmUpCount = 3;
  bool m_cellOwnImage = true;
  std::optional<QUuid> m_snippetFolderId;
  std::optional<QUuid> m_recentlyCopiedSnippetId;
  std::optional<QUuid> m_selectedSnippetId;  // the card clicked last
  std::optional<QUuid> m_targetedBoardId;
  QString m_lastSnippetError;
  bool m_creatingBoard = false;
  QString m_newBoardNameText;
  std::optional<QUuid> m_editingBoardId;
  QString m_editingBoardName;
  bool m_syncingSelection = false;
  int m_headerOrderVersion = 0;
  ListPresentation* m_presentation = nullptr;
  ItemSpeechControlBarOverlay* m_speechOverlay = nullptr;
  std::function<std::optional<QUuid>()> m_speechItem;
  CardInteraction* m_cardButtons = nullptr;
  RowActions m_cardActions;
};
