// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>

#include "History/ClipboardItemList.h"
#include "Items/ClipboardItem.h"
#include "Ui/Collection/GridSelection.h"
#include "Ui/Collection/CollectionContentView.h"

class HistoryCopy;
class HistoryEditing;
class HistoryFeed;
class CollectionGridList;
class CollectionItemsModel;
class QKeyEvent;
class QLabel;
class QMenu;
class QStackedWidget;
class QToolButton;
class ThemeManager;

// The trash's cells: a card (a header with the source icon, the summary and the age over the
// picture, file or text) or a row (kind symbol, icon, summary and age, thumbnail), with the
// selection drawn as the trash draws it. Concealed items show their mask; no hover, no badges.
class CollectionTrashDelegate : public QStyledItemDelegate {
 public:
  CollectionTrashDelegate(ThemeManager* theme, QObject* parent = nullptr);
  void setStyle(CollectionListStyle style, double cardWidth);
  void setSelection(const QSet<QUuid>& selected, const std::optional<QUuid>& cursor);
  void reloadSettings();

  // What a cell shows, for the painter and for tests.
  static QString shownSummary(const ClipboardItem& item);
  static QString shownPreview(const ClipboardItem& item);
  static QString rowSymbol(const ClipboardItem& item);
  static QImage sourceIcon(const ClipboardItem& item);

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 private:
  void paintCard(QPainter& p, const QRectF& rect, const ClipboardItem& item, bool selected) const;
  void paintRow(QPainter& p, const QRectF& rect, const ClipboardItem& item, bool selected) const;

  ThemeManager* m_theme;
  CollectionListStyle m_style = CollectionListStyle::card;
  double m_cardWidth = 200;
  QSet<QUuid> m_selected;
  std::optional<QUuid> m_cursor;
  int m_maxLines = 8;
  double m_fontSize = 14;
  double m_transparency = 85;
};

// The collection window's trash: a header (title, count, Restore All, Empty Trash), the empty
// state, or the trashed items as cards or rows with their own keys: the arrows move, Return
// restores the cursor's item, the Delete keys delete it for good, Ctrl+A selects all. Each
// cell's menu restores, copies or deletes for good. Always the whole trash, unfiltered.
class CollectionTrashGridView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kFocusDelayMs = 100;

  // `editing` and `copyBack` are the parts of the history `manager` (used while it is there).
  CollectionTrashGridView(HistoryFeed& manager, HistoryEditing& editing, HistoryCopy& copyBack,
                          ThemeManager* theme, GridSelection& selection, QWidget* parent = nullptr);

  void setItems(const ClipboardItemList& items);
  void setLayoutStyle(CollectionListStyle style, double cardMinWidth, double cardSpacing);
  bool handleKey(QKeyEvent* event);
  void appear();

  void handleItemTap(const ClipboardItemPtr& item, Qt::KeyboardModifiers modifiers);
  void restoreAllFromTrash();
  void emptyTrash();
  // The menu of a trashed item: Restore, Copy, Delete Permanently.
  QMenu* contextMenu(const ClipboardItemPtr& item, QWidget* parent);

  QList<QUuid> shownIds() const { return m_ids; }
  CollectionGridList* list() const { return m_list; }

 signals:
  void selectionChanged();

 private:
  void syncSelection();
  ClipboardItemPtr itemWithId(const QUuid& id) const;

  QPointer<HistoryFeed> m_manager;
  HistoryEditing& m_editing;
  HistoryCopy& m_copyBack;
  ThemeManager* m_theme;
  GridSelection& m_selection;
  ClipboardItemList m_items;
  QList<QUuid> m_ids;
  CollectionListStyle m_style = CollectionListStyle::card;
  QLabel* m_count = nullptr;
  QToolButton* m_restoreAll = nullptr;
  QToolButton* m_empty = nullptr;
  QStackedWidget* m_body = nullptr;
  CollectionGridList* m_list = nullptr;
  CollectionItemsModel* m_model = nullptr;
  CollectionTrashDelegate* m_delegate = nullptr;
};
