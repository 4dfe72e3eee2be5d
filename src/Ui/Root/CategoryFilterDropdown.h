// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QToolButton>
#include <optional>

#include "Categories/Category.h"

class HistoryCategories;
class HistoryFeed;
class QMenu;

// The footer's icon button that narrows the history to one category: its menu lists all
// categories, the smart categories and the user's own (system ones never); choosing one sets
// the manager's filter, choosing the active one again or "All Categories" clears it. The icon and
// tooltip show the active filter.
class CategoryFilterDropdown : public QToolButton {
  Q_OBJECT
 public:
  // `itemCategories` is the part of the history `manager` that sets the filter (used while the
  // history is there).
  CategoryFilterDropdown(HistoryFeed* manager, HistoryCategories* itemCategories,
                         QWidget* parent = nullptr);

  // The visible category the filter names, if any.
  std::optional<Category> activeCategory() const;
  // "Filtering by: NAME" or "Filter by category".
  QString tooltipText() const;
  // The menu as it is built now (rebuilt at every opening).
  QMenu* menu() const { return m_menu; }
  void rebuildMenu();

 private:
  void refreshButton();

  QPointer<HistoryFeed> m_manager;
  HistoryCategories* m_itemCategories = nullptr;
  QMenu* m_menu = nullptr;
};
