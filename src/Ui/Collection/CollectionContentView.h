// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QSet>
#include <QUuid>
#include <QWidget>
#include <optional>

#include "History/ClipboardItemList.h"
#include "Items/ClipboardItem.h"
#include "Search/SearchToken.h"
#include "Actions/SnippetLibrary.h"
#include "Ui/Collection/GridSelection.h"
#include "Ui/Collection/CollectionFilters.h"

class CategoryManager;
class CollectionAppFilterBar;
class CollectionDetailView;
class CollectionGridView;
class CollectionSidebarView;
class CollectionSnippetGridView;
class CollectionTrashGridView;
class HistoryFeed;
class QKeyEvent;
class QListView;
class QStackedWidget;
class QToolButton;
class ThemeManager;
class TokenizedSearchField;

// What the collection window shows: the history, the snippets or the trash.
enum class CollectionViewMode { history, snippets, trash };
// The look of the item and trash lists.
enum class CollectionListStyle { minimal, normal, card };

namespace CollectionModes {
QString rawValue(CollectionViewMode mode);
QString rawValue(CollectionListStyle style);
// The stored list style: "minimal", "normal", anything else is card.
CollectionListStyle listStyleOf(const QString& stored);
}  // namespace CollectionModes

// A list of items with the history list's roles, for its painters.
// No rows while the history is locked.
class CollectionItemsModel : public QAbstractListModel {
  Q_OBJECT
 public:
  explicit CollectionItemsModel(QObject* parent = nullptr);
  void setItems(const ClipboardItemList& items);
  const ClipboardItemList& items() const { return m_items; }
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  ClipboardItemList m_items;
  bool m_open;  // the history gate
};

// The collection window's content: the header (search field with tokens, date menu, list style,
// grid options, clear, more options), the sidebar, the app filter bar and the grid of the
// current mode (history items, snippets or the trash), each with its own selection kept here.
// The filtered history is computed when the history, the search or the filters change, and
// kept. The window's keys go to the grid shown; typed characters go to the search.
class CollectionContentView : public QWidget {
  Q_OBJECT
 public:
  CollectionContentView(HistoryFeed& manager, ThemeManager* theme,
                           CategoryManager& categories, QWidget* parent = nullptr);
  ~CollectionContentView() override;

  // ---- state
  CollectionViewMode viewMode() const { return m_viewMode; }
  void setViewMode(CollectionViewMode mode);
  const QString& searchText() const { return m_searchText; }
  void setSearchText(const QString& text);
  const QList<SearchToken>& searchTokens() const { return m_tokens; }
  void setSearchTokens(const QList<SearchToken>& tokens);
  const CollectionFilters& filters() const { return m_filters; }
  void setFilters(const CollectionFilters& filters);
  void selectDateFilter(CollectionDateFilter filter);
  void clearAllFilters();
  const QSet<QUuid>& selectedItemIds() const { return m_itemSelection.selected(); }
  const std::optional<QUuid>& keyboardSelectedItemId() const { return m_itemSelection.cursor(); }
  GridSelection& itemSelection() { return m_itemSelection; }
  GridSelection& snippetSelection() { return m_snippetSelection; }
  GridSelection& trashSelection() { return m_trashSelection; }
  const std::optional<QUuid>& selectedSnippetFolderId() const { return m_selectedFolderId; }
  void setSelectedSnippetFolderId(const std::optional<QUuid>& folderId);
  // All snippets in the library's order, or the chosen folder's, narrowed by the search text
  // (title and content; a private snippet's content is not searched).
  QList<Snippet> filteredSnippets() const;
  CollectionListStyle listStyle() const;
  void setListStyle(CollectionListStyle style);
  double cardMinWidth() const;
  void setCardMinWidth(double width);
  double cardSpacing() const;
  void setCardSpacing(double spacing);

  // ---- the kept lists
  const ClipboardItemList& cachedFilteredItems() const { return m_cachedItems; }
  const QList<SourceAppInfo>& cachedSourceApps() const { return m_cachedApps; }
  void refreshFilteredItems();
  void refreshSourceApps();
  // The history changed: refreshes unless it is the list seen last time.
  void handleItemsChange();
  void handleAppear();

  // A key of the window: the list keys go to the grid shown, typing goes to the search.
  void handleKey(QKeyEvent* event);
  void handleTypedKey(QKeyEvent* event);
  // The more-options rows post one of the three view-mode switches.
  void switchActiveViewMode(const QString& notificationName);

  // The detail sheet of an item (Return, Space or a double click on it).
  void showDetail(const ClipboardItemPtr& item);

  // ---- parts, for the window and tests
  TokenizedSearchField* searchField() const { return m_search; }
  QListView* itemList() const;
  CollectionGridView* itemGrid() const { return m_itemGrid; }
  CollectionSidebarView* sidebar() const { return m_sidebar; }
  CollectionSnippetGridView* snippetGrid() const { return m_snippetGrid; }
  QAbstractItemModel* itemsModel() const;

 signals:
  // The kept list was computed again.
  void filteredItemsChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* buildHeader();
  void syncHeader();
  void syncDateButton();
  void refreshSnippets();
  void refreshTrash();
  void applyListStyle();
  void currentGridAppears();

  QPointer<HistoryFeed> m_manager;
  ThemeManager* m_theme;
  CategoryManager* m_categories;
  CollectionViewMode m_viewMode = CollectionViewMode::history;
  QString m_searchText;
  QList<SearchToken> m_tokens;
  CollectionFilters m_filters;
  GridSelection m_itemSelection{GridPolicy::items};
  GridSelection m_snippetSelection{GridPolicy::snippets};
  GridSelection m_trashSelection{GridPolicy::trash};
  std::optional<QUuid> m_selectedFolderId;
  ClipboardItemList m_cachedItems;
  QList<SourceAppInfo> m_cachedApps;
  ClipboardItemList m_lastItems;
  bool m_seenItems = false;

  TokenizedSearchField* m_search = nullptr;
  QToolButton* m_dateButton = nullptr;
  QList<QToolButton*> m_styleButtons;
  QToolButton* m_gridButton = nullptr;
  QToolButton* m_clearButton = nullptr;
  QToolButton* m_moreButton = nullptr;
  CollectionSidebarView* m_sidebar = nullptr;
  CollectionAppFilterBar* m_appBar = nullptr;
  QStackedWidget* m_stack = nullptr;
  CollectionGridView* m_itemGrid = nullptr;
  CollectionSnippetGridView* m_snippetGrid = nullptr;
  CollectionTrashGridView* m_trashGrid = nullptr;
  QPointer<CollectionDetailView> m_detail;
};
