// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "History/ClipboardItemList.h"
#include "Items/ClipboardItem.h"
#include "Ui/ContextMenu/UnifiedContextMenu.h"
#include "Ui/Dialogs/SplitDialog.h"
#include "Ui/Kit/TitleBarItemId.h"
#include "Ui/Collection/GridSelection.h"
#include "Ui/Collection/CollectionContentView.h"

class CardListDelegate;
class ContainerDragCoordinator;
class DragReorderCoordinator;
class CategoryManager;
class HistoryFeed;
class EditTextWindowController;
class MinimalRowDelegate;
class CollectionGridList;
class CollectionItemsModel;
class QKeyEvent;
class QuickLookHelper;
class ThemeManager;

// Paints the item grid's cells: square item cards (the card painter), or the history list's
// normal rows (at most 280 high, clipped) or minimal rows, with the grid's selection and copied
// flash. One delegate for the whole grid: no widget per item.
class CollectionItemDelegate : public QStyledItemDelegate {
 public:
  static constexpr int kMaxNormalRowHeight = 280;

  CollectionItemDelegate(CategoryManager* categories, QObject* parent = nullptr);
  ~CollectionItemDelegate() override;

  void setStyle(CollectionListStyle style, double cardWidth);
  CollectionListStyle style() const { return m_style; }
  void setSelectedIds(const QSet<QUuid>& ids);
  void setRecentlyCopiedId(const std::optional<QUuid>& id);
  void setScrolling(bool scrolling);
  // The display settings as stored now (read again when the settings change).
  void reloadSettings();
  CardListDelegate& cards() { return *m_cards; }
  // The title-bar control of the card drawn in `rect` under `point`, if any (cards only).
  std::optional<TitleBarItemId> cardButtonAt(const QModelIndex& index, const QRect& rect,
                                             const QPointF& point) const;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 private:
  CardListDelegate* m_cards;
  MinimalRowDelegate* m_minimal;
  CollectionListStyle m_style = CollectionListStyle::card;
  double m_cardWidth = 200;
  QSet<QUuid> m_selected;
};

// The collection window's item grid: the filtered history as cards or rows, a keyboard cursor
// and a selection (the window's), the copy on click or Return, Quick Look on Space, the Delete
// keys, and the item commands behind each cell's menu (copy with a short flash, copy from the
// selection, select, Quick Look, delete, details, snippet, save, edit, split, translation, and
// what the program adds to the item menu).
class CollectionGridView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kCopyFlashMs = 300;
  static constexpr int kCopySelectedFlashMs = 500;
  static constexpr int kPasteDelayMs = 50;
  static constexpr int kFocusDelayMs = 100;

  // What the program gives the commands; an empty member leaves its menu entry out.
  struct Services {
    // Saving an item as a file (the save panel, an atomic write, a failure reported).
    std::function<void(const ClipboardItemPtr&)> saveAsFile;
    // The program's own entries of the item menu (share, analysis, Writing Tools ...).
    std::function<void(UnifiedContextMenu::Actions&, QWidget* parent)> completeMenuActions;
    // Translation of a text of the item, presented beside `anchor` (the cell on screen).
    std::function<void(const QString& text, const ClipboardItemPtr&,
                       std::function<std::optional<QRect>()> anchor)>
        presentTranslation;
    std::function<void(const ClipboardItemPtr&)> showDetail;
  };

  CollectionGridView(HistoryFeed& manager, CategoryManager& categories, ThemeManager* theme,
                     GridSelection& selection, QWidget* parent = nullptr);
  ~CollectionGridView() override;

  void setServices(Services services) { m_services = std::move(services); }
  void setItems(const ClipboardItemList& items);
  const ClipboardItemList& items() const { return m_items; }
  void setLayoutStyle(CollectionListStyle style, double cardMinWidth, double cardSpacing);
  CollectionListStyle layoutStyle() const { return m_style; }

  // The window's keys (arrows, Return, Space, the Delete keys, Ctrl+A).
  bool handleKey(QKeyEvent* event);
  // The grid came on screen / left it.
  void appear();
  void disappear();

  // ---- commands
  void handleItemTap(const ClipboardItemPtr& item, Qt::KeyboardModifiers modifiers);
  void copyItemWithFlash(const ClipboardItemPtr& item, int flashMs = kCopyFlashMs);
  void copySelectedItems();
  void deleteSelectedItems();
  void deleteAllSelected();
  void toggleSelection(const ClipboardItemPtr& item);
  void selectOnly(const ClipboardItemPtr& item);
  void showQuickLook(const ClipboardItemPtr& item);
  void editText(const ClipboardItemPtr& item);
  // A snippet of the item in the default folder (a concealed item after the reveal gate).
  void createSnippetFromItem(const ClipboardItemPtr& item);
  void showSplitDialog(const ClipboardItemPtr& item);
  void requestTranslation(const QString& text, const ClipboardItemPtr& item);
  void showContextMenu(const ClipboardItemPtr& item, const QPoint& globalPos);
  // Runs the entry of the cursor item's menu whose shortcut `event` is; false: none has it.
  bool runMenuShortcut(QKeyEvent* event);
  // A card's title-bar button: Quick Look, pin, delete, the link, the analysis, reading aloud.
  void runCardButton(const ClipboardItemPtr& item, TitleBarItemId button);
  // The menu's actions for the item (also what the tests look at).
  UnifiedContextMenu::Actions menuActions();

  const std::optional<QUuid>& recentlyCopiedItemId() const { return m_recentlyCopied; }
  bool isKeyboardArrowKeyRepeating() const { return m_arrowRepeating; }
  CollectionGridList* list() const { return m_list; }
  CollectionItemDelegate* delegate() const { return m_delegate; }
  EditTextWindowController* editTextWindowController() const { return m_editText; }
  QuickLookHelper* quickLookHelper() const { return m_quickLook; }
  // The ids of the items shown, in their order.
  const QList<QUuid>& shownIds() const;
  // The cell of an item on screen, if it is laid out.
  std::optional<QRect> cellRectOnScreen(const QUuid& id) const;

 signals:
  // The selection or the cursor changed.
  void selectionChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ClipboardItemPtr itemWithId(const QUuid& id) const;
  void syncSelection();
  void applyScroll();
  void startDrag(const QModelIndex& index);
  void installContainerDrag();
  // Moves the history item shown at `from` to where the one at `to` is.
  void reorder(int from, int to);
  void setRecentlyCopied(const std::optional<QUuid>& id);

  QPointer<HistoryFeed> m_manager;
  CategoryManager* m_categories;
  ThemeManager* m_theme;
  GridSelection& m_selection;
  Services m_services;
  ClipboardItemList m_items;
  mutable QList<QUuid> m_ids;  // of m_items, when m_idsValid
  mutable bool m_idsValid = true;
  CollectionListStyle m_style = CollectionListStyle::card;
  CollectionGridList* m_list = nullptr;
  ContainerDragCoordinator* m_containerDrag = nullptr;
  QPointer<DragReorderCoordinator> m_reorder;
  CollectionItemsModel* m_model = nullptr;
  CollectionItemDelegate* m_delegate = nullptr;
  std::optional<QUuid> m_recentlyCopied;
  bool m_arrowRepeating = false;
  bool m_keyUpMonitor = false;
  EditTextWindowController* m_editText = nullptr;
  QPointer<SplitDialogWindowController> m_split;
  QuickLookHelper* m_quickLook = nullptr;
};
