// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Root/CategoryFilterDropdown.h"

#include <QCoreApplication>
#include <QMenu>

#include "Base/LocalizedStrings.h"
#include "Categories/CategoryManager.h"
#include "History/HistoryCategories.h"
#include "History/HistoryFeed.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Kit/ThemeManager.h"

namespace {

// Shows the active category as the button's icon and tooltip, and fills the menu that changes it.
// No copy of the filter is kept here: activeCategory() reads it from the feed and looks it up
// among the visible categories, and the menu rows write it through the history's categories part.
// The feed's change signal then leads back to refreshButton(), so a filter set elsewhere is drawn
// in the same way. The menu is built afresh at each opening, and its rows carry just the category
// id.
QColor categoryColour(const Category& c) {
  // The stored text may come with or without its hash: "FF0000" and "#FF0000" give the same red,
  // while an empty text becomes a lone "#", which is no colour and ends as grey.
  const QColor colour(c.color.startsWith(QLatin1Char('#')) ? c.color : QLatin1Char('#') + c.color);
  return colour.isValid() ? colour : QColor(Qt::gray);
}

QString allCategoriesText() {
  const QString text = LocalizedStrings::localized(QStringLiteral("filter.all.categories"));
  // Getting the key itself back is taken as having no text for it.
  return text == QLatin1String("filter.all.categories")
             ? QCoreApplication::translate("CategoryFilterDropdown", "All Categories")
             : text;
}

}  // namespace

CategoryFilterDropdown::CategoryFilterDropdown(HistoryFeed* manager,
                                               HistoryCategories* itemCategories, QWidget* parent)
    : QToolButton(parent),
      m_manager(manager),
      m_itemCategories(itemCategories),
      m_menu(new QMenu(this)) {
  setObjectName(QStringLiteral("categoryFilter"));
  setAccessibleName(tr("Category filter"));
  setAutoRaise(true);
  setFixedSize(32, 32);
  setIconSize(QSize(18, 18));
  setPopupMode(QToolButton::InstantPopup);
  setMenu(m_menu);
  // The menu is filled as it opens, from the categories of that moment.
  connect(m_menu, &QMenu::aboutToShow, this, &CategoryFilterDropdown::rebuildMenu);
  if (manager) {
    connect(manager, &HistoryFeed::selectedCategoryFilterChanged, this,
            &CategoryFilterDropdown::refreshButton);
    connect(&CategoryManager::shared(), &CategoryManager::categoriesChanged, this,
            &CategoryFilterDropdown::refreshButton);
  }
  // Neither signal has fired yet, so the first icon and tooltip are set here.
  refreshButton();
}

std::optional<Category> CategoryFilterDropdown::activeCategory() const {
  if (!m_manager) return std::nullopt;
  const std::optional<QUuid> filter = m_manager->selectedCategoryFilter();
  if (!filter) return std::nullopt;
  // A filter whose category is not among the visible ones yields nothing, and the button then
  // looks unfiltered.
  for (const Category& c : CategoryManager::shared().visibleCategories())
    if (c.id == *filter) return c;
  return std::nullopt;
}

QString CategoryFilterDropdown::tooltipText() const {
  const std::optional<Category> active = activeCategory();
  return active ? tr("Filtering by: %1").arg(active->name) : tr("Filter by category");
}

void CategoryFilterDropdown::refreshButton() {
  const std::optional<Category> active = activeCategory();
  QColor colour = Qt::gray;
  QString symbol = QStringLiteral("folder");
  if (active) {
    symbol = active->icon.isEmpty() ? symbol : active->icon;
    colour = categoryColour(*active);
  } else if (ThemeManager* theme = ThemeManager::shared()) {
    colour = theme->colors().secondaryText;
  }
  setIcon(QIcon(SymbolIcon::pixmap(symbol, 18, colour, devicePixelRatioF())));
  // Qt may read a tooltip as rich text, so a name with angle brackets is escaped; the accessible
  // description takes the plain text.
  setToolTip(tooltipText().toHtmlEscaped());
  setAccessibleDescription(tooltipText());
}

void CategoryFilterDropdown::rebuildMenu() {
  m_menu->clear();
  if (!m_manager || !m_itemCategories) return;
  // The rows hold the feed weakly and test it before they touch `categories`, which is a part of
  // the feed.
  QPointer<HistoryFeed> manager = m_manager;
  HistoryCategories* categories = m_itemCategories;
  const std::optional<QUuid> filter = manager->selectedCategoryFilter();
  QAction* all = m_menu->addAction(allCategoriesText());
  all->setCheckable(true);
  all->setChecked(!filter);
  connect(all, &QAction::triggered, this, [manager, categories] {
    if (manager) categories->clearCategoryFilter();
  });
  m_menu->addSeparator();
  const QList<Category> visible = CategoryManager::shared().visibleCategories();
  const auto addRow = [&](const Category& c) {
    QAction* row = m_menu->addAction(
        QIcon(SymbolIcon::pixmap(c.icon.isEmpty() ? QStringLiteral("tag") : c.icon, 16,
                                 categoryColour(c))),
        c.name);
    row->setCheckable(true);
    row->setChecked(filter && *filter == c.id);
    const QUuid id = c.id;
    connect(row, &QAction::triggered, this, [manager, categories, id] {
      if (!manager) return;
      // The filter is read again at the click, as it may have changed since the menu was built.
      if (manager->selectedCategoryFilter() == id)
        categories->clearCategoryFilter();
      else
        categories->setCategoryFilter(id);
    });
  };
  for (const Category& c : visible)
    if (c.type == CategoryType::smart) addRow(c);
  bool divided = false;
  for (const Category& c : visible) {
    if (c.type != CategoryType::userCreated) continue;
    if (!divided) m_menu->addSeparator();
    divided = true;
    addRow(c);
  }
}
