#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "Items/ClipboardItem.h"
#include "Ui/Tray/TrayRules.h"
#include "Ui/Tray/TrayViewState.h"

class ClipboardManager;
class HistoryListModel;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QStackedWidget;
class QToolButton;
class OverflowMenuButton;
class RowGestureModifier;
class SnippetLibrary;
class TrayCardDelegate;
class TokenizedSearchField;
class TrayCellDelegate;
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
    std::function<void(const ClipboardItemPtr&)> onItemTap;
    std::function<void(const ClipboardItemPtr&)> onPreview;
    std::function<void()> showSettings;
    // Hides the history window (the copy setting "closeWindowOnCopyFromList").
    std::function<void()> hideWindow;
    // Opens an item as a sticky note, a translation or its link (concealed items have passed
    // the reveal gate by then).
    std::function<void(const ClipboardItemPtr&)> onOpen;
    // The search changed (the root view filters); without it the tray filters the history.
    std::function<void(const QString& text, const QList<SearchToken>& tokens)> onSearchChanged;
    // The overflow menu's "Clear History" (the root view confirms first) and "Quit".
    std::function<void()> onClearHistory;
    std::function<void()> onQuit;
  };

  HorizontalClipboardView(ClipboardManager& manager, SnippetLibrary* snippets,
                          QWidget* parent = nullptr);
  ~HorizontalClipboardView() override;

  TrayViewState& state() { return *m_state; }
  void setCallbacks(Callbacks callbacks);
  // The vault the overflow menu saves to (none: no vault entries).
  void setVaultStore(VaultStore* vault);

  // ---- item actions ----
  // Copies the item back to the clipboard; only a copy that reached the clipboard plays the
  // sound and hides the window when "closeWindowOnCopyFromList" is on. Returns whether it did.
  bool copyFromCell(const ClipboardItemPtr& item);
  // Plain-text copy, then a paste into the previous application 0.05 s later.
  bool pastePlainTextFromCell(const ClipboardItemPtr& item);
  bool copyPlainTextFromCell(const ClipboardItemPtr& item);
  // What a click on a cell does when the root view gave no tap callback: selects the item and,
  // as "singleClickAction" says, copies it or copies and pastes it.
  void tapItem(const ClipboardItemPtr& item);
  // "Paste to <App>" of a list cell: pastes whatever the single-click setting.
  void pasteItem(const ClipboardItemPtr& item);

  // ---- boards ----
  void selectBoard(const std::optional<QUuid>& boardId);
  bool createBoardFromInput(const QString& name);

  // ---- snippets ----
  // Stores a new snippet or folder; nothing is added when the library refuses it (the user is
  // told). Returns whether it was stored.
  bool createSnippet(const QString& title, const std::optional<QString>& content,
                     const std::optional<QUuid>& folderId);
  bool createSnippetFolder(const QString& name, const QString& color, const QString& icon,
                           bool colorFillsCircle);
  // A snippet payload dropped on a folder chip (none: "All").
  bool handleSnippetDrop(const QString& payload, const std::optional<QUuid>& folderId);
  void useSnippet(const QUuid& snippetId);
  std::optional<QUuid> selectedSnippetFolderId() const { return m_snippetFolderId; }
  void setSelectedSnippetFolderId(const std::optional<QUuid>& folderId);
  // The error of the last refused create, for the user (empty when none).
  QString lastSnippetError() const { return m_lastSnippetError; }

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
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildHeader();
  void rebuildHeader();
  void rebuildBoardsRow();
  void rebuildFolderChips();
  void rebuildSnippets();
  void syncItems();
  void syncSelectionToView();
  void updateCellSize();
  void updateVisibleIds();
  void showTab(TrayTab tab);
  QToolButton* headerButton(const QString& symbol, const QString& name);
  OverflowMenuButton* makeOverflowButton();
  TokenizedSearchField* makeSearchField();
  bool copyWritten(const std::function<void()>& write);
  void afterCopy(const ClipboardItemPtr& item);
  ClipboardItemPtr itemForIndex(const QModelIndex& index) const;
  bool readBool(const QString& key, bool fallback) const;

  ClipboardManager& m_manager;
  QPointer<SnippetLibrary> m_snippets;
  QPointer<VaultStore> m_vault;
  TrayViewState* m_state;
  Callbacks m_callbacks;

  QWidget* m_header = nullptr;
  QHBoxLayout* m_headerLayout = nullptr;
  QWidget* m_boardsRow = nullptr;
  OverflowMenuButton* m_overflow = nullptr;
  TokenizedSearchField* m_search = nullptr;
  QLineEdit* m_newBoardName = nullptr;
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
  QWidget* m_tip = nullptr;
  QListWidget* m_snippetStrip = nullptr;
  QLabel* m_snippetEmpty = nullptr;

  TrayRules::CellSize m_cellSize;
  std::optional<QUuid> m_snippetFolderId;
  std::optional<QUuid> m_recentlyCopiedSnippetId;
  std::optional<QUuid> m_targetedBoardId;
  QString m_lastSnippetError;
  bool m_creatingBoard = false;
  bool m_syncingSelection = false;
};
