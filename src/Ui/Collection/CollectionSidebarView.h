// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QTreeWidget>
#include <optional>

#include "Categories/Category.h"
#include "History/ClipboardItemList.h"
#include "Items/ClipboardItem.h"
#include "Ui/Collection/CollectionFilters.h"

class CategoryManager;
class HistoryCategories;
class HistoryEditing;
class HistoryFeed;
class CollectionContentView;
class QMenu;
class QMimeData;
class SnippetLibrary;
class ThemeManager;

// The collection window's sidebar: the snippets section (All Snippets and one row per folder,
// with their counts), the history section (All History, the content-type, category and
// application filters) and the trash with its count. Rows switch the window's view mode and
// folder and toggle its filters; folders and categories can be deleted and the trash restored
// or emptied from their menus; history items dropped on All Snippets or a folder become
// snippets, on a category get it, on the trash are deleted.
class CollectionSidebarView : public QTreeWidget {
  Q_OBJECT
 public:
  enum class RowKind {
    snippetsHeader, allSnippets, folder, historyHeader, allHistory, contentTypesGroup, contentType,
    categoriesGroup, category, appsGroup, app, trash
  };
  enum Role { KindRole = Qt::UserRole + 40, KeyRole, CountRole, SelectedRole, DropTargetRole };

  // `editing` and `itemCategories` are the parts of the history `manager` (used while it is
  // there).
  CollectionSidebarView(CollectionContentView& root, HistoryFeed& manager, HistoryEditing& editing,
                        HistoryCategories& itemCategories, CategoryManager& categories,
                        ThemeManager* theme, QWidget* parent = nullptr);

  // Builds the rows again from the window's state and the managers; scheduleRefresh does it
  // on the next turn (once for a burst of changes, never under a click being handled).
  void refresh();
  void scheduleRefresh();
  // The user categories shown: made by the user and visible, in the manager's order.
  QList<Category> visibleUserCategories() const;

  // ---- row actions
  void activate(QTreeWidgetItem* row);
  void toggleContentType(SmartCategoryID id);
  void toggleCategory(const QUuid& id);
  void toggleSourceApp(const QString& appId);
  void restoreAllFromTrash();
  void emptyTrash();
  void handleDeleteCategory(const Category& category);
  void handleDeleteFolder(const QUuid& folderId);
  // The menu of a row (folder, category, trash); none for the others or an empty trash menu.
  QMenu* contextMenuFor(QTreeWidgetItem* row, QWidget* parent);

  // ---- drops
  // The ids a drag carries, in order (duplicates kept); ids act only in this program's own
  // drags. Without any, the grid's selection of items that are shown.
  QList<QUuid> droppedItemIDs(const QMimeData* data) const;
  // Those still in the history, once each, in history order.
  ClipboardItemList droppedItems(const QMimeData* data) const;
  bool createSnippetsFromDroppedItems(const QMimeData* data, const std::optional<QUuid>& folderId);
  bool assignDroppedItems(const QMimeData* data, const QUuid& categoryId);
  bool trashDroppedItems(const QMimeData* data);
  // A drop on a row: what the row does with it; false when refused.
  bool dropOnRow(QTreeWidgetItem* row, const QMimeData* data);

  QTreeWidgetItem* rowOf(RowKind kind, const QString& key = {}) const;

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QTreeWidgetItem* addRow(QTreeWidgetItem* parent, RowKind kind, const QString& key,
                          const QString& title, const QIcon& icon, std::optional<int> count,
                          bool selected);
  static bool isDropTarget(RowKind kind);
  void setDropTarget(QTreeWidgetItem* row);

  CollectionContentView& m_root;
  QPointer<HistoryFeed> m_manager;
  HistoryEditing& m_editing;
  HistoryCategories& m_itemCategories;
  CategoryManager* m_categories;
  ThemeManager* m_theme;
  QTreeWidgetItem* m_dropTarget = nullptr;
  // The sections and groups the user closed (the rows are made again on every refresh).
  QSet<RowKind> m_collapsed;
  bool m_refreshing = false;
  bool m_refreshScheduled = false;
};
