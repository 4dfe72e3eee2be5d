// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPointer>
#include <QModelIndex>
#include <QWidget>
#include <functional>
#include <optional>

#include "History/ClipboardItemList.h"
#include "Ui/Preview/TextPreviewPopoverManager.h"
#include "Ui/QuickPaste/QuickPasteFolders.h"
#include "Ui/QuickPaste/QuickPasteTab.h"

class HistoryCopy;
class HistoryFeed;

class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class SnippetLibrary;
class QStackedWidget;
class QToolButton;
class ChipScrollRow;
class ListPresentation;
class QuickPasteItemsModel;
class QuickPasteListRowDelegate;
class QuickPasteRowDelegate;
class QuickPasteTabBar;

// The content of the Quick Paste panel: a title bar (pin and close buttons), the search field
// and the history rows with their positions. The digits 1 to 9 and 0, Return, a click on a row
// paste that row into the application the user came from: the item is written to the clipboard,
// the panel asked to close unless it is pinned open, and the paste sent 0.03 s later, only when
// the write succeeded. While the panel is on screen it sees the key presses of its window before
// the search field does.
class QuickPasteView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidth = 350;
  static constexpr int kHeight = 600;
  static constexpr int kPasteDelayMs = 30;
  // After coming on screen the panel asks for the keyboard once more (window managers may
  // refuse the first request of a window that is still mapping).
  static constexpr int kFocusRetryMs = 150;
  // The rows whose pictures are asked for when the rows change.
  static constexpr int kThumbnailWarmRows = 40;
  // How long the list takes to bring a newly selected row to its middle.
  static constexpr double kSelectionScrollSeconds = 0.3;
  static inline const QString kClosePopupHistory = QStringLiteral("closePopupHistory");

  struct Services {
    // Writes the item to the clipboard; false when the write failed.
    std::function<bool(const ClipboardItemPtr&)> copyItem;
    // Delivers the paste into the application the user came from.
    std::function<void()> sendPaste;
    // Gives the keyboard back to the application the user came from (the panel closed by
    // Escape).
    std::function<void()> returnFocus;
    // Whether the paste goes to a file manager (then items are pasted as files).
    std::function<bool()> targetIsFileManager;
    // Tells the user that a paste could not be prepared.
    std::function<void(const QString& message)> showPasteError;
    // The files of the vault's item folder (empty: the vault folder is listed). Called off the
    // GUI thread.
    std::function<QList<QUrl>()> vaultFiles;
    // The desktop's icon of an application by its id; none: rows show no application icons
    // but those the items brought along.
    std::function<QImage(const QString& bundleIdentifier)> appIcon;
    // Asks the user for a folder; empty when cancelled.
    std::function<QString(const QString& title, const QString& start)> chooseFolder;
    // The place in the number row (0 for the key of 1 ... 9 for the key of 0) of a key by its
    // native scan code, whatever the layout prints on it; none for a key elsewhere. Unset:
    // the digits are read from the text the keys type.
    std::function<std::optional<int>(quint32 nativeScanCode)> numberRowKey;
    // What the rows are drawn with (the theme, the cell transparency, the icon settings),
    // followed as it changes; not owned. None: the rows keep the light system look.
    ListPresentation* presentation = nullptr;
    // The snippet library the snippets tab lists and pastes from; not owned. None: the
    // program's shared one.
    SnippetLibrary* snippets = nullptr;
  };

  // The history's copy of `item` to the general clipboard (through its copy-back, null when the
  // history is gone); true when the clipboard changed hands to it (a missing file, an unreadable
  // text or a refused write leave it as it was).
  static bool copyThroughHistory(HistoryCopy* copyBack, const ClipboardItemPtr& item);

  // `manager` is not owned and may be null.
  QuickPasteView(HistoryFeed* manager, Services services, QWidget* parent = nullptr);
  ~QuickPasteView() override;

  // Both Settings::quickPasteShowPinButtonInTitleBar and Settings::quickPasteKeepWindowOpenAfterPaste are on.
  static bool isPinnedOpen();

  int selectedIndex() const { return m_selectedIndex; }
  const ClipboardItemList& displayItems() const;
  QuickPasteItemsModel* model() const { return m_model; }
  QuickPasteRowDelegate* rowDelegate() const { return m_delegate; }
  QLineEdit* searchField() const { return m_search; }
  QListView* listView() const { return m_list; }
  QToolButton* pinButton() const { return m_pin; }
  QToolButton* closeButton() const { return m_close; }

  // The panel came on screen: the key monitor goes in, the first row is selected and the
  // search field takes the keyboard. The panel left the screen: the monitor goes out.
  void handleAppear();
  void handleDisappear();
  // Puts the keyboard into the search field.
  void focusSearchField();
  // Raises and activates the panel on screen (or this view's window) and focuses the search.
  void focusWindow();

  // A key press in the panel's window (`nativeScanCode` 0: not known); true when it was
  // consumed.
  bool handleKeyPress(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode = 0);

  // The tabs (history, snippets, vault, the four folders and the added folders), shown while
  // the snippet library shows its tabs in the history views.
  bool tabsShown() const;
  PopupMenuTab selectedTab() const { return m_selectedTab; }
  std::optional<QUuid> selectedCustomFolderId() const { return m_selectedCustomFolderId; }
  void selectTab(PopupMenuTab tab);
  void selectCustomFolder(const QUuid& id);
  void switchTab(int delta);
  const QList<CustomFolder>& customFolders() const { return m_customFolders; }
  // Adds a folder as a tab unless one of the same name exists; selects it.
  bool appendCustomFolder(const QString& path);
  void removeCustomFolder(const QUuid& id);
  // The files the shown folder tab lists (after the search), and whether it could be read.
  // A tab's folder is listed off the GUI thread when the tab is shown (while isListingFiles()),
  // then only filtered as the search changes.
  const QList<QUrl>& shownFiles() const { return m_shownFiles; }
  bool isListingFiles() const { return m_listing; }
  // What a file tab says in place of its list (empty, no access, nothing found).
  QString fileStatusText() const;
  QListWidget* snippetList() const { return m_snippetList; }
  // The snippets the snippets tab lists: the chosen folder's, narrowed by the search.
  QList<QUuid> filteredSnippetIds() const;
  void setSnippetFolder(const std::optional<QUuid>& folderId);
  void pasteSnippet(const QUuid& id);
  // Puts a file of a folder tab on the clipboard and pastes it.
  void pasteFile(const QUrl& url);

  void selectAndPaste(int row);
  // Puts the item's files (found or made) on the clipboard and pastes them; with none, says so
  // and sends nothing.
  void pasteItemAsFiles(const ClipboardItemPtr& item, bool targetIsFileManager);
  void moveSelectionDown();
  void moveSelectionUp();
  void resetSelection();
  void clearSearch();
  // Hover previews of the history rows: the item's text or image in a popover beside the panel,
  // on the side facing the middle of the screen, level with the row. Never for a concealed item.
  static bool isHoverPreviewEnabled();
  void updateHoverPreview(const ClipboardItemPtr& item, bool hovering);
  void hidePreview();
  void schedulePreviewDismiss();
  TextPreviewPopoverManager* hoverPreview() const { return m_preview; }
  // The 6 x 6 rectangle (window coordinates) the preview is attached to, for the pointer at
  // `pointer` (window coordinates) over `row` (the hovered row's frame there, if any).
  static QRect previewAnchor(const QSize& window, const QPoint& pointer, std::optional<QRect> row,
                             bool panelRightOfCentre);

  // Posts "closePopupHistory".
  void requestClose();
  // Posts "closePopupHistory" unless the panel is pinned open.
  void closeUnlessPinned();

 signals:
  void selectedIndexChanged(int index);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void buildLayout();
  void applyTheme();
  void applyPresentation(const ListPresentation& presentation);
  void updatePinButton();
  void setSelectedIndex(int index);
  // Brings the selected row to the middle of the list, eased.
  void scrollToSelection(const QModelIndex& index);
  void setHoveredIndex(int index);
  void rowsRebuilt();
  void warmThumbnails();
  void rebuildTabRow();
  void updateTabSelection();
  void showContent();
  void reloadSnippets();
  void reloadFiles();
  void showFiles();
  void requestFolderAccess();
  void schedulePaste();
  void showImagePreview(const ClipboardItemPtr& item, bool hovering, const QImage& image);
  void showTextPreview(const ClipboardItemPtr& item, bool hovering, const QString& text);
  void presentPreview(const ClipboardItemPtr& item, QWidget* content, const QSize& size);
  bool panelRightOfCentre() const;
  SnippetLibrary* library() const;

  QPointer<HistoryFeed> m_manager;
  Services m_services;
  QuickPasteItemsModel* m_model = nullptr;
  QuickPasteRowDelegate* m_delegate = nullptr;
  QuickPasteListRowDelegate* m_snippetRows = nullptr;
  QuickPasteListRowDelegate* m_fileRows = nullptr;
  QLabel* m_title = nullptr;
  QLabel* m_hint = nullptr;
  QToolButton* m_pin = nullptr;
  QToolButton* m_close = nullptr;
  QLineEdit* m_search = nullptr;
  QStackedWidget* m_content = nullptr;
  QListView* m_list = nullptr;
  QWidget* m_empty = nullptr;
  QWidget* m_tabRow = nullptr;
  QuickPasteTabBar* m_tabBar = nullptr;
  QWidget* m_tabDivider = nullptr;
  QWidget* m_snippetPage = nullptr;
  ChipScrollRow* m_chipRow = nullptr;
  QListWidget* m_snippetList = nullptr;
  QLabel* m_snippetEmpty = nullptr;
  QWidget* m_filePage = nullptr;
  QListWidget* m_fileList = nullptr;
  QLabel* m_fileStatus = nullptr;
  QPushButton* m_folderButton = nullptr;
  QWidget* m_blankPage = nullptr;
  PopupMenuTab m_selectedTab = PopupMenuTab::history;
  std::optional<QUuid> m_selectedCustomFolderId;
  std::optional<QUuid> m_snippetFolderId;
  QList<CustomFolder> m_customFolders;
  // A file of the shown folder tab as it was listed.
  struct ListedFile {
    QUrl url;
    QString name;
    QString details;
    QFileInfo info;
    QIcon icon;
  };
  QList<ListedFile> m_listedFiles;
  QList<QUrl> m_shownFiles;
  bool m_folderAccessible = false;
  bool m_listing = false;
  quint64 m_listingGeneration = 0;
  int m_selectedIndex = -1;
  int m_hoveredIndex = -1;
  QPointer<TextPreviewPopoverManager> m_preview;
  // Counts hover changes: a picture read for an earlier one is dropped.
  quint64 m_previewRequest = 0;
  // Where the pointer was last seen over the rows (screen coordinates).
  QPoint m_pointer;
  bool m_monitoring = false;
  bool m_resetOnRebuild = false;
};
