// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Collection/CollectionSidebarView.h"

#include <QContextMenuEvent>
#include <QDragMoveEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>

#include "Actions/SnippetLibrary.h"
#include "Base/LocalizedStrings.h"
#include "Categories/CategoryColor.h"
#include "Categories/CategoryManager.h"
#include "History/HistoryCategories.h"
#include "History/HistoryEditing.h"
#include "History/HistoryFeed.h"
#include "Snippets/SnippetRecords.h"
#include "Ui/HistoryList/ItemDragData.h"
#include "Ui/Kit/OwnDrags.h"
#include "Ui/Kit/FolderIcon.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Collection/CollectionContentView.h"
#include "Ui/Collection/CollectionItemSnippets.h"
#include "Ui/Collection/CollectionSymbols.h"
#include "Ui/Snippets/SnippetDrag.h"

using RowKind = CollectionSidebarView::RowKind;

namespace {

// Draws the collection window's sidebar tree and turns clicks, menus and drops on its rows into
// changes of the view, the filters, the snippets and the history. refresh() rebuilds all rows from
// the root view and the managers, and stores each row's kind, key and state in item data. The
// delegate paints from that data alone, while activate(), contextMenuFor() and dropOnRow() read
// the kind and key back to choose an action. Changes end in scheduleRefresh(), which queues one
// rebuild. A row pointer is valid only until that rebuild, so anything kept longer must be a kind
// and key or an id.
RowKind kindOf(const QTreeWidgetItem* row) {
  return static_cast<RowKind>(row->data(0, CollectionSidebarView::KindRole).toInt());
}

QColor withAlpha(QColor colour, double alpha) {
  colour.setAlphaF(float(alpha));
  return colour;
}

bool isHeader(RowKind kind) {
  return kind == RowKind::snippetsHeader || kind == RowKind::historyHeader ||
         kind == RowKind::contentTypesGroup || kind == RowKind::categoriesGroup ||
         kind == RowKind::appsGroup;
}

bool isFilterRow(RowKind kind) {
  return kind == RowKind::contentType || kind == RowKind::category || kind == RowKind::app;
}

// The rows: a selected navigation row on the accent at 0.15, a selected filter row at 0.1 (an
// application with a checkmark), the count badge, the drop outline (red on the trash, the
// category's colour on a category, else the accent).
class SidebarDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const RowKind kind = static_cast<RowKind>(index.data(CollectionSidebarView::KindRole).toInt());
    // These are minimum heights: a larger font or style may still make the row taller.
    size.setHeight(std::max(size.height(), isFilterRow(kind) ? 24 : 28));
    return size;
  }

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const RowKind kind = static_cast<RowKind>(index.data(CollectionSidebarView::KindRole).toInt());
    const bool selected = index.data(CollectionSidebarView::SelectedRole).toBool();
    const QColor accent = option.palette.color(QPalette::Highlight);
    const QColor text = option.palette.color(QPalette::Text);
    const QColor secondary = withAlpha(text, 0.6);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRectF rect = QRectF(option.rect).adjusted(2, 1, -4, -1);
    // Headers are never filled. A chosen application shows a checkmark instead, and a chosen trash
    // row shows accent-coloured text.
    if (selected && !isHeader(kind) && kind != RowKind::app && kind != RowKind::trash) {
      QPainterPath shape;
      shape.addRoundedRect(rect, isFilterRow(kind) ? 4 : 6, isFilterRow(kind) ? 4 : 6);
      p->fillPath(shape, withAlpha(accent, isFilterRow(kind) ? 0.1 : 0.15));
    }
    // The row is laid out from both ends: x moves right past the icon, right moves left past the
    // badge, chevron and checkmark, and the title gets what remains.
    double x = rect.left() + 6;
    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    const QString emoji = index.data(Qt::UserRole + 60).toString();
    // An emoji takes the place of the icon. Either one uses 16 pixels plus a gap of 8, and a row
    // with neither starts its title at the edge.
    if (!emoji.isEmpty()) {
      p->drawText(QRectF(x, rect.top(), 16, rect.height()), Qt::AlignCenter, emoji);
      x += 24;
    } else if (!icon.isNull()) {
      icon.paint(p, QRect(int(x), int(rect.center().y() - 8), 16, 16));
      x += 24;
    }
    QFont font = option.font;
    // Only the two top headers, snippets and history, are bold. The three groups inside the
    // history keep the normal weight and are drawn in the secondary colour.
    if (isHeader(kind) && kind != RowKind::contentTypesGroup && kind != RowKind::categoriesGroup &&
        kind != RowKind::appsGroup)
      font.setBold(true);
    else if (selected && (kind == RowKind::allSnippets || kind == RowKind::folder ||
                          kind == RowKind::allHistory || kind == RowKind::trash))
      font.setWeight(QFont::DemiBold);
    p->setFont(font);
    p->setPen(kind == RowKind::trash && selected ? accent
              : (kind == RowKind::contentTypesGroup || kind == RowKind::categoriesGroup ||
                 kind == RowKind::appsGroup)
                  ? secondary
                  : text);
    double right = rect.right() - 6;
    // The badge.
    const QVariant count = index.data(CollectionSidebarView::CountRole);
    // An unset count means no badge, while a count of 0 is drawn as "0". Example: with right at
    // 194 and a badge 20 wide, the badge starts at 174 and right becomes 168 for whatever comes
    // next.
    if (count.isValid()) {
      QFont small = option.font;
      small.setPointSizeF(option.font.pointSizeF() * 0.85);
      const QString number = QString::number(count.toInt());
      const double width = QFontMetricsF(small).horizontalAdvance(number) + 12;
      const double height = QFontMetricsF(small).height() + 4;
      const QRectF badge(right - width, rect.center().y() - height / 2, width, height);
      QPainterPath pill;
      pill.addRoundedRect(badge, 8, 8);
      p->fillPath(pill, withAlpha(secondary, 0.15));
      p->setFont(small);
      p->setPen(secondary);
      p->drawText(badge, Qt::AlignCenter, number);
      right = badge.left() - 6;
      // The badge changed the painter's font and pen, so both are set again before the title is
      // drawn.
      p->setFont(font);
      p->setPen(text);
    }
    if (isHeader(kind)) {
      // The open state comes from the row's data, which addRow() takes from the collapsed set, and
      // not from the tree's own expansion.
      const bool open = index.data(Qt::UserRole + 61).toBool();
      const QPixmap chevron = SymbolIcon::pixmap(open ? QStringLiteral("chevron.down")
                                                      : QStringLiteral("chevron.right"),
                                                 10, secondary, p->device()->devicePixelRatioF());
      p->drawPixmap(QRectF(right - 10, rect.center().y() - 5, 10, 10), chevron, chevron.rect());
      right -= 16;
    }
    if (kind == RowKind::app && selected) {
      const QPixmap check = SymbolIcon::pixmap(QStringLiteral("checkmark"), 12, accent,
                                               p->device()->devicePixelRatioF());
      p->drawPixmap(QRectF(right - 12, rect.center().y() - 6, 12, 12), check, check.rect());
      right -= 18;
    }
    const QString title = index.data(Qt::DisplayRole).toString();
    // The text is shortened with the metrics of the font it is drawn in, so a bold title is cut at
    // the right place.
    p->drawText(QRectF(x, rect.top(), right - x, rect.height()), Qt::AlignVCenter | Qt::AlignLeft,
                QFontMetricsF(font).elidedText(title, Qt::ElideRight, right - x));
    // Drawn last, so that the outline lies over the fill, the badge and the title.
    if (index.data(CollectionSidebarView::DropTargetRole).toBool()) {
      QColor outline = accent;
      if (kind == RowKind::trash) outline = QColor(255, 59, 48);
      if (kind == RowKind::category)
        outline = index.data(Qt::UserRole + 62).value<QColor>();
      p->setPen(QPen(outline, 2));
      p->setBrush(Qt::NoBrush);
      p->drawRoundedRect(rect, 4, 4);
    }
    p->restore();
  }
};

}  // namespace

CollectionSidebarView::CollectionSidebarView(CollectionContentView& root, HistoryFeed& manager,
                                             HistoryEditing& editing,
                                             HistoryCategories& itemCategories,
                                             CategoryManager& categories, ThemeManager* theme,
                                             QWidget* parent)
    : QTreeWidget(parent),
      m_root(root),
      m_manager(&manager),
      m_editing(editing),
      m_itemCategories(itemCategories),
      m_categories(&categories),
      m_theme(theme) {
  setObjectName(QStringLiteral("omniscientSidebar"));
  setAccessibleName(tr("Collections"));
  setHeaderHidden(true);
  setRootIsDecorated(false);
  setIndentation(10);
  setFrameShape(QFrame::NoFrame);
  // The tree's own selection is off because several rows can be chosen at once, such as a view and
  // some filters. What looks selected is SelectedRole, which refresh() sets from the root view.
  setSelectionMode(QAbstractItemView::NoSelection);
  // Tab reaches the collections; a click leaves the keyboard with the grid.
  setFocusPolicy(Qt::TabFocus);
  setAcceptDrops(true);
  setDropIndicatorShown(false);
  // Folding goes through activate() and m_collapsed. If the tree also unfolded rows on a double
  // click, its state and the chevron could disagree.
  setExpandsOnDoubleClick(false);
  setItemDelegate(new SidebarDelegate(this));
  viewport()->setAutoFillBackground(false);
  // The delegate draws its own chevron, so the style's branch arrows are hidden.
  setStyleSheet(QStringLiteral("QTreeWidget { background: transparent; } QTreeView::branch { image: none; }"));
  connect(this, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* row, int) { activate(row); });
  // Return (or Space) on the row the arrows reached opens it.
  connect(this, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* row, int) { activate(row); });
  connect(&categories, &CategoryManager::categoriesChanged, this, &CollectionSidebarView::scheduleRefresh);
  // The trash row and its badge are built from the deletions that can be undone, so a change there
  // needs a rebuild.
  connect(&manager, &HistoryFeed::undoStateChanged, this, &CollectionSidebarView::scheduleRefresh);
  if (SnippetLibrary* library = SnippetLibrary::shared())
    connect(library, &SnippetLibrary::changed, this, &CollectionSidebarView::scheduleRefresh);
}

// Gives the user's own visible categories in the manager's order. Built-in ones are left out here,
// as the content type rows stand for those.
QList<Category> CollectionSidebarView::visibleUserCategories() const {
  QList<Category> result;
  for (const Category& category : m_categories->categories())
    if (category.type == CategoryType::userCreated && category.isVisible) result.append(category);
  return result;
}

// Creates one row and fills in the data the delegate and the handlers rely on. A null parent makes
// a top-level row, and an empty count leaves CountRole unset, which hides the badge. Rows that are
// the only one of their kind have an empty key.
QTreeWidgetItem* CollectionSidebarView::addRow(QTreeWidgetItem* parent, RowKind kind,
                                               const QString& key, const QString& title,
                                               const QIcon& icon, std::optional<int> count,
                                               bool selected) {
  auto* row = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
  row->setText(0, title);
  row->setIcon(0, icon);
  row->setData(0, Qt::AccessibleTextRole, title);
  row->setData(0, KindRole, int(kind));
  row->setData(0, KeyRole, key);
  if (count) row->setData(0, CountRole, *count);
  row->setData(0, SelectedRole, selected);
  // The role at UserRole + 61 is the open state read by the chevron. Only headers carry it.
  if (isHeader(kind)) row->setData(0, Qt::UserRole + 61, !m_collapsed.contains(kind));
  return row;
}

// Merges any number of requests into one rebuild: the first sets the flag and queues the call, and
// later ones return until it has run. Queuing also matters for clicks, because a rebuild inside
// the click signal would delete the row the tree is still handling.
void CollectionSidebarView::scheduleRefresh() {
  if (m_refreshScheduled) return;
  m_refreshScheduled = true;
  QMetaObject::invokeMethod(this, [this] {
    // A direct refresh() in the meantime has cleared the flag, and this queued call then has
    // nothing left to do.
    if (m_refreshScheduled) refresh();
  }, Qt::QueuedConnection);
}

void CollectionSidebarView::refresh() {
  m_refreshScheduled = false;
  // A rebuild started from within a rebuild would clear rows that the outer one is still filling,
  // so it returns here.
  if (m_refreshing) return;
  m_refreshing = true;
  const QColor secondary = withAlpha(palette().color(QPalette::Text), 0.6);
  const QColor accent = palette().color(QPalette::Highlight);
  const auto symbol = [this](const QString& name, const QColor& colour) {
    return QIcon(SymbolIcon::pixmap(CollectionSymbols::shown(name), 16, colour, devicePixelRatioF()));
  };
  const CollectionViewMode mode = m_root.viewMode();
  const std::optional<QUuid> folder = m_root.selectedSnippetFolderId();
  const CollectionFilters& filters = m_root.filters();
  // The drop target is remembered by kind and key, since clear() deletes the row itself. This
  // keeps the outline when a rebuild falls in the middle of a drag.
  const QString dropKey = m_dropTarget ? m_dropTarget->data(0, KeyRole).toString() : QString();
  const bool dropping = m_dropTarget != nullptr;
  const RowKind dropKind = dropping ? kindOf(m_dropTarget) : RowKind{};
  // Must come before clear(): otherwise the pointer would dangle, and setDropTarget() would write
  // to a deleted row.
  m_dropTarget = nullptr;
  clear();

  SnippetLibrary* library = SnippetLibrary::shared();
  QTreeWidgetItem* snippets =
      addRow(nullptr, RowKind::snippetsHeader, {}, tr("Snippets"), symbol(QStringLiteral("doc.text"), secondary),
             std::nullopt, false);
  // The "all" row is selected only while no folder is; otherwise two rows would be marked for one
  // view.
  const bool allSelected = mode == CollectionViewMode::snippets && !folder;
  addRow(snippets, RowKind::allSnippets, {}, tr("All Snippets"),
         symbol(QStringLiteral("doc.text"), allSelected ? accent : secondary),
         library ? int(library->sortedSnippets().size()) : 0, allSelected);
  if (library) {
    QList<SnippetFolder> folders = library->folders();
    SnippetLibrary::sortFoldersBySortOrder(folders);
    for (const SnippetFolder& f : folders) {
      // An empty optional equals no folder id, so without a chosen folder no folder row is marked.
      const bool selected = mode == CollectionViewMode::snippets && folder == f.id;
      const bool emoji = SnippetRecords::isEmojiIcon(f.icon);
      QTreeWidgetItem* row = addRow(
          snippets, RowKind::folder, f.id.toString(QUuid::WithoutBraces), f.name,
          emoji ? QIcon()
                : symbol(FolderIcon::shownSymbol(f.icon),
                         CategoryColor::initHex(f.color).value_or(QColor(0, 122, 255))),
          int(library->snippetsInFolder(f.id).size()), selected);
      // UserRole + 60 holds the emoji, which the delegate prefers over the icon left empty above.
      if (emoji) row->setData(0, Qt::UserRole + 60, f.icon);
    }
  }
  // Expansion is set again on every rebuild, because clear() drops it together with the rows.
  // m_collapsed holds it in between.
  snippets->setExpanded(!m_collapsed.contains(RowKind::snippetsHeader));

  QTreeWidgetItem* history = addRow(nullptr, RowKind::historyHeader, {}, tr("History"),
                                    symbol(QStringLiteral("clock.arrow.circlepath"), secondary),
                                    std::nullopt, false);
  const bool historySelected = mode == CollectionViewMode::history;
  addRow(history, RowKind::allHistory, {}, tr("All History"),
         symbol(QStringLiteral("clock.arrow.circlepath"), historySelected ? accent : secondary),
         std::nullopt, historySelected);
  QTreeWidgetItem* types = addRow(history, RowKind::contentTypesGroup, {}, tr("Content Type"),
                                  symbol(QStringLiteral("doc.on.doc"), secondary), std::nullopt, false);
  // The order of this list is the order on screen.
  for (SmartCategoryID id : {SmartCategoryID::pinned, SmartCategoryID::text, SmartCategoryID::images,
                             SmartCategoryID::files, SmartCategoryID::urls, SmartCategoryID::code,
                             SmartCategoryID::colors, SmartCategoryID::passwords}) {
    const Category smart = Category::builtInSmartCategory(id);
    // The key is the number of the id as text, which activate() casts back to the enumeration.
    addRow(types, RowKind::contentType, QString::number(int(id)),
           LocalizedStrings::localized(smart.name),
           symbol(smart.icon, CategoryColor::initHex(smart.color).value_or(Qt::gray)), std::nullopt,
           filters.contentTypes.contains(id));
  }
  types->setExpanded(!m_collapsed.contains(RowKind::contentTypesGroup));
  const QList<Category> userCategories = visibleUserCategories();
  // Without a visible user category the whole group is left out. The application group below
  // follows the same rule.
  if (!userCategories.isEmpty()) {
    QTreeWidgetItem* group = addRow(history, RowKind::categoriesGroup, {}, tr("Categories"),
                                    symbol(QStringLiteral("tag"), secondary), std::nullopt, false);
    for (const Category& category : userCategories) {
      const QColor colour = CategoryColor::initHex(category.color).value_or(Qt::gray);
      QTreeWidgetItem* row = addRow(group, RowKind::category, category.id.toString(QUuid::WithoutBraces),
                                    category.name,
                                    symbol(category.icon.isEmpty() ? QStringLiteral("tag") : category.icon, colour),
                                    std::nullopt, filters.userCategories.contains(category.id));
      // UserRole + 62 holds the category's colour, used for the outline when something is dragged
      // over the row.
      row->setData(0, Qt::UserRole + 62, colour);
    }
    group->setExpanded(!m_collapsed.contains(RowKind::categoriesGroup));
  }
  const QList<SourceAppInfo>& apps = m_root.cachedSourceApps();
  if (!apps.isEmpty()) {
    QTreeWidgetItem* group = addRow(history, RowKind::appsGroup, {}, tr("Apps"),
                                    symbol(QStringLiteral("square.grid.2x2"), secondary), std::nullopt, false);
    for (const SourceAppInfo& app : apps)
      addRow(group, RowKind::app, app.id, app.name,
             app.icon.isNull() ? symbol(QStringLiteral("app"), secondary) : app.icon, std::nullopt,
             filters.sourceApps.contains(app.id));
    group->setExpanded(!m_collapsed.contains(RowKind::appsGroup));
  }
  history->setExpanded(!m_collapsed.contains(RowKind::historyHeader));

  const bool trashSelected = mode == CollectionViewMode::trash;
  // The editing object is asked only while the history still exists.
  const qsizetype trashCount = m_manager ? m_editing.trashItems().size() : 0;
  // An empty trash passes no count, so it shows no badge where "0" would otherwise stand.
  addRow(nullptr, RowKind::trash, {}, tr("Trash"),
         symbol(QStringLiteral("trash"), trashSelected ? accent : secondary),
         trashCount > 0 ? std::optional<int>(int(trashCount)) : std::nullopt, trashSelected);
  // The outline returns to the new row with the same kind and key. If that row is gone, rowOf()
  // gives null and nothing is outlined.
  if (dropping) setDropTarget(rowOf(dropKind, dropKey));
  m_refreshing = false;
}

// Finds the first row, from the top, of a kind and key. An empty key matches on the kind alone,
// which suits rows that exist once, such as the trash. The cast is there because the iterator
// takes a non-const tree; no row is changed.
QTreeWidgetItem* CollectionSidebarView::rowOf(RowKind kind, const QString& key) const {
  for (QTreeWidgetItemIterator it(const_cast<CollectionSidebarView*>(this)); *it; ++it)
    if (kindOf(*it) == kind && (key.isEmpty() || (*it)->data(0, KeyRole).toString() == key)) return *it;
  return nullptr;
}

void CollectionSidebarView::activate(QTreeWidgetItem* row) {
  if (!row) return;
  const RowKind kind = kindOf(row);
  const QString key = row->data(0, KeyRole).toString();
  if (isHeader(kind)) {
    // remove() tells whether the header was folded. On the first click it finds nothing, so the
    // kind is inserted and the rebuild folds the row; on the second it removes the kind and the
    // row opens.
    if (!m_collapsed.remove(kind)) m_collapsed.insert(kind);
    return scheduleRefresh();
  }
  switch (kind) {
    case RowKind::allSnippets:
      m_root.setViewMode(CollectionViewMode::snippets);
      // Clearing the folder is what separates "all snippets" from a folder's view, since both use
      // the same mode.
      m_root.setSelectedSnippetFolderId(std::nullopt);
      break;
    case RowKind::folder:
      m_root.setViewMode(CollectionViewMode::snippets);
      m_root.setSelectedSnippetFolderId(QUuid::fromString(key));
      break;
    case RowKind::allHistory: m_root.setViewMode(CollectionViewMode::history); break;
    case RowKind::trash: m_root.setViewMode(CollectionViewMode::trash); break;
    // The filter rows below change only the filters here and leave the view mode to the root view.
    case RowKind::contentType: toggleContentType(static_cast<SmartCategoryID>(key.toInt())); break;
    case RowKind::category: toggleCategory(QUuid::fromString(key)); break;
    case RowKind::app: toggleSourceApp(key); break;
    default: break;
  }
  scheduleRefresh();
}

void CollectionSidebarView::toggleContentType(SmartCategoryID id) {
  CollectionFilters next = m_root.filters();
  // Works as a toggle: removing a present id switches the filter off, and a failed removal means
  // it was off and is now added. The filters are edited in a copy and handed over whole, so the
  // root view gets one change.
  if (!next.contentTypes.remove(id)) next.contentTypes.insert(id);
  m_root.setFilters(next);
}

void CollectionSidebarView::toggleCategory(const QUuid& id) {
  CollectionFilters next = m_root.filters();
  if (!next.userCategories.remove(id)) next.userCategories.insert(id);
  m_root.setFilters(next);
}

// One application at a time: another replaces it, the chosen one again clears the filter.
void CollectionSidebarView::toggleSourceApp(const QString& appId) {
  CollectionFilters next = m_root.filters();
  if (next.sourceApps.contains(appId)) next.sourceApps.clear();
  else next.sourceApps = {appId};
  m_root.setFilters(next);
}

void CollectionSidebarView::restoreAllFromTrash() {
  if (!m_manager) return;
  // Each round undoes one deletion, which may hold several items, and asks again whether another
  // is left. The counter bounds the loop even if canUndo() were to stay true.
  for (int batch = 0; m_editing.canUndo() && batch <= HistoryEditing::maxUndoStackSize; ++batch)
    m_editing.undoLastDeletion();
  m_root.setViewMode(CollectionViewMode::history);
  scheduleRefresh();
}

void CollectionSidebarView::emptyTrash() {
  if (m_manager) m_editing.emptyUndoStack();
  scheduleRefresh();
}

void CollectionSidebarView::handleDeleteCategory(const Category& category) {
  // The category leaves the filters before it is deleted, so the grid is never filtered by an id
  // that no longer has a row to switch it off.
  CollectionFilters next = m_root.filters();
  next.userCategories.remove(category.id);
  m_root.setFilters(next);
  m_categories->deleteCategory(category);
  scheduleRefresh();
}

void CollectionSidebarView::handleDeleteFolder(const QUuid& folderId) {
  // If the folder being shown is the one deleted, the view falls back to all snippets first.
  // Another selected folder stays selected.
  if (m_root.selectedSnippetFolderId() == folderId) m_root.setSelectedSnippetFolderId(std::nullopt);
  if (SnippetLibrary* library = SnippetLibrary::shared()) library->deleteFolder(folderId, std::nullopt);
  scheduleRefresh();
}

// Builds the menu for a folder, a category or a trash with items in it, and gives null for other
// rows, which then show no menu. The menu belongs to `parent`, and the caller decides when it is
// deleted.
QMenu* CollectionSidebarView::contextMenuFor(QTreeWidgetItem* row, QWidget* parent) {
  if (!row) return nullptr;
  const RowKind kind = kindOf(row);
  const QString key = row->data(0, KeyRole).toString();
  const QColor text = palette().color(QPalette::WindowText);
  const auto icon = [&](const QString& name) {
    return QIcon(SymbolIcon::pixmap(CollectionSymbols::shown(name), 14, text, devicePixelRatioF()));
  };
  // The actions may run after a rebuild or after the sidebar is gone. They therefore capture this
  // guarded pointer and an id or a copy of the category, never the row.
  QPointer<CollectionSidebarView> self(this);
  if (kind == RowKind::folder) {
    auto* menu = new QMenu(parent);
    const QUuid id = QUuid::fromString(key);
    menu->addAction(icon(QStringLiteral("trash")), LocalizedStrings::localized(QStringLiteral("snippets.context.deletefolder")),
                    menu, [self, id] {
                      if (self) self->handleDeleteFolder(id);
                    });
    return menu;
  }
  if (kind == RowKind::category) {
    const std::optional<Category> category = m_categories->findCategory(QUuid::fromString(key));
    // The row can be older than the category list until the queued rebuild has run, so the
    // category may no longer be found.
    if (!category) return nullptr;
    auto* menu = new QMenu(parent);
    menu->addAction(icon(QStringLiteral("trash")), tr("Delete Category"), menu, [self, c = *category] {
      if (self) self->handleDeleteCategory(c);
    });
    return menu;
  }
  if (kind == RowKind::trash && m_manager && !m_editing.trashItems().isEmpty()) {
    auto* menu = new QMenu(parent);
    menu->addAction(icon(QStringLiteral("arrow.uturn.backward")), tr("Restore All"), menu, [self] {
      if (self) self->restoreAllFromTrash();
    });
    menu->addAction(icon(QStringLiteral("trash.slash")), tr("Empty Trash"), menu, [self] {
      if (self) self->emptyTrash();
    });
    return menu;
  }
  return nullptr;
}

void CollectionSidebarView::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = contextMenuFor(itemAt(event->pos()), this);
  if (!menu) return;
  // popup() returns at once, so the menu cannot be deleted here. It deletes itself on closing, and
  // without this each right click would leave one behind under the sidebar.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

void CollectionSidebarView::keyPressEvent(QKeyEvent* event) { event->ignore(); }

// ---- drops ----

QList<QUuid> CollectionSidebarView::droppedItemIDs(const QMimeData* data) const {
  QList<QUuid> ids;
  // Item ids act only in this program's own drags: another program could name any item.
  if (data && OwnDrags::isOwn(data) && data->hasFormat(ItemDragData::itemIdType())) {
    const QString text = QString::fromUtf8(data->data(ItemDragData::itemIdType()));
    // The ids are a comma-separated list. Spaces around a piece are trimmed, and a piece that is
    // no valid id parses to null and is dropped, so "id1, x, id2" gives two ids.
    for (const QString& piece : text.split(QLatin1Char(','))) {
      const QUuid id = QUuid::fromString(piece.trimmed());
      if (!id.isNull()) ids.append(id);
    }
  }
  if (!ids.isEmpty()) return ids;
  // A snippet card is no history item: it never falls back to the grid's selection.
  if (data && data->hasFormat(QString::fromLatin1(SnippetDrag::kMimeType))) return {};
  // Else the grid's selection, of the items it shows (never items the filters hide).
  const QSet<QUuid>& selected = m_root.selectedItemIds();
  for (const ClipboardItemPtr& item : m_root.cachedFilteredItems())
    if (selected.contains(item->id())) ids.append(item->id());
  return ids;
}

// Resolves the ids to items still in the history. The result follows the history's order and not
// that of the drag, an id named twice gives one item, and ids without an item are skipped.
ClipboardItemList CollectionSidebarView::droppedItems(const QMimeData* data) const {
  const QList<QUuid> list = droppedItemIDs(data);
  const QSet<QUuid> ids(list.begin(), list.end());
  ClipboardItemList items;
  if (!m_manager || ids.isEmpty()) return items;
  for (const ClipboardItemPtr& item : m_manager->clipboardItems())
    if (ids.contains(item->id())) items.append(item);
  return items;
}

bool CollectionSidebarView::createSnippetsFromDroppedItems(const QMimeData* data,
                                                           const std::optional<QUuid>& folderId) {
  SnippetLibrary* library = SnippetLibrary::shared();
  const ClipboardItemList items = droppedItems(data);
  if (items.isEmpty() || !library) return false;
  CollectionItemSnippets::createSnippets(*library, items, folderId);
  // True means the items were handed over, not that every snippet is stored: concealed items and
  // pictures to be read finish later, so the returned number is not used.
  return true;
}

bool CollectionSidebarView::assignDroppedItems(const QMimeData* data, const QUuid& categoryId) {
  const ClipboardItemList items = droppedItems(data);
  if (items.isEmpty() || !m_manager) return false;
  for (const ClipboardItemPtr& item : items) m_itemCategories.assignCategory(categoryId, item);
  return true;
}

// One deletion, so one undo step; an id named twice is deleted once.
bool CollectionSidebarView::trashDroppedItems(const QMimeData* data) {
  QList<QUuid> ids;
  QSet<QUuid> seen;
  for (const QUuid& id : droppedItemIDs(data))
    if (!seen.contains(id)) {
      seen.insert(id);
      ids.append(id);
    }
  if (ids.isEmpty() || !m_manager) return false;
  // A single item takes the one-item call; several go in one call and not in a loop, which would
  // make a separate deletion of each.
  if (ids.size() == 1) m_editing.deleteItem(ids.first());
  else m_editing.deleteItems(ids);
  return true;
}

// Names the rows that take a drop. It has to agree with the switch in dropOnRow(): a kind listed
// only here would be outlined and then refuse the drop.
bool CollectionSidebarView::isDropTarget(RowKind kind) {
  return kind == RowKind::allSnippets || kind == RowKind::folder || kind == RowKind::category ||
         kind == RowKind::trash;
}

// Runs the action of the row and tells whether there was anything to act on. Dropping on "all
// snippets" passes no folder, and on a folder row its id.
bool CollectionSidebarView::dropOnRow(QTreeWidgetItem* row, const QMimeData* data) {
  if (!row) return false;
  const QString key = row->data(0, KeyRole).toString();
  switch (kindOf(row)) {
    case RowKind::allSnippets: return createSnippetsFromDroppedItems(data, std::nullopt);
    case RowKind::folder: return createSnippetsFromDroppedItems(data, QUuid::fromString(key));
    case RowKind::category: return assignDroppedItems(data, QUuid::fromString(key));
    case RowKind::trash: return trashDroppedItems(data);
    default: return false;
  }
}

void CollectionSidebarView::setDropTarget(QTreeWidgetItem* row) {
  // Drag moves arrive in quick succession over the same row, and this return spares them the data
  // changes and repaints. Past it, the old row is cleared before the new one is marked, so at most
  // one row is outlined.
  if (row == m_dropTarget) return;
  if (m_dropTarget) m_dropTarget->setData(0, DropTargetRole, false);
  m_dropTarget = row;
  if (row) row->setData(0, DropTargetRole, true);
}

// The drag is accepted on entry whatever it holds, because Qt sends no move events to a widget
// that refused the entry. dragMoveEvent() then decides row by row.
void CollectionSidebarView::dragEnterEvent(QDragEnterEvent* event) { event->acceptProposedAction(); }

void CollectionSidebarView::dragMoveEvent(QDragMoveEvent* event) {
  QTreeWidgetItem* row = itemAt(event->position().toPoint());
  if (row && isDropTarget(kindOf(row))) {
    setDropTarget(row);
    event->acceptProposedAction();
  } else {
    // Over a header, a filter or empty space the outline goes and the cursor shows that no drop is
    // possible.
    setDropTarget(nullptr);
    event->ignore();
  }
}

void CollectionSidebarView::dragLeaveEvent(QDragLeaveEvent*) { setDropTarget(nullptr); }

void CollectionSidebarView::dropEvent(QDropEvent* event) {
  QTreeWidgetItem* row = itemAt(event->position().toPoint());
  // The outline is removed first, whether or not the drop succeeds, as no leave event follows a
  // drop.
  setDropTarget(nullptr);
  if (row && isDropTarget(kindOf(row)) && dropOnRow(row, event->mimeData())) {
    // Reported as a copy, even on the trash, so the source of the drag is not told to remove the
    // data itself as it might after a move.
    event->setDropAction(Qt::CopyAction);
    event->accept();
  } else {
    event->ignore();
  }
  scheduleRefresh();
}
