// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <optional>

#include "Categories/Category.h"
#include "Ui/Settings/SettingsPage.h"

#include "Ui/Settings/CategoryDialog.h"
class CategoryManager;
#include <QMessageBox>
class QVBoxLayout;

// The Categories page of the Settings window: the user's own categories as cards to edit or
// delete, a button that makes a new one, the smart categories with their switch and the options
// of how categories are marked on items. Every change goes through the category manager, which
// stores it; the page keeps no copy of the lists. Main thread.
class CategoriesPage : public SettingsPage {
  Q_OBJECT
 public:
  // `categories` (not owned) is the program's category manager; null shows an empty page.
  explicit CategoriesPage(CategoryManager* categories, QWidget* parent = nullptr);

  // Opens the create dialog with an empty name, the first colour and the folder symbol.
  void prepareNewCategory();
  // Opens the edit dialog showing `category`'s name, colour and symbol.
  void beginEditing(const Category& category);
  // Asks whether to delete `category`; nothing is deleted before the answer.
  void requestDeletion(const Category& category);

  CategoryDialog* dialog() const { return m_dialog; }

 private:
  void rebuild();
  QWidget* card(const Category& category, bool editable, QWidget* parent);
  QWidget* displayOptions(QWidget* parent);

  QPointer<CategoryManager> m_categories;
  QVBoxLayout* m_content = nullptr;
  QWidget* m_sections = nullptr;
  QPointer<CategoryDialog> m_dialog;
  QPointer<QMessageBox> m_deleteAlert;
  std::optional<Category> m_categoryToDelete;
  bool m_rebuildQueued = false;
};
