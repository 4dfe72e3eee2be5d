// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

#include "Categories/Category.h"
#include "Items/ClipboardItem.h"

class StoreConnection;
namespace Settings {
template <typename T>
class Setting;
}  // namespace Settings

// The one store of categories: the user categories (kept as JSON under "clipboardCategories"),
// the built-in smart and system categories, and the category display settings the views observe.
// Main thread only. While store sync is on, user categories are mirrored into "Category" rows.
class CategoryManager : public QObject {
  Q_OBJECT
 public:
  // The process-wide instance, made on first use.
  static CategoryManager& shared();

  // Reads the settings and categories as a start does (tests make their own to simulate one).
  explicit CategoryManager(QObject* parent = nullptr);
  ~CategoryManager() override;

  // ---- published state -----------------------------------------------------------------------
  const QList<Category>& categories() const { return m_categories; }
  void setCategories(const QList<Category>& categories);

  bool enableSmartCategories() const { return m_enableSmartCategories; }
  void setEnableSmartCategories(bool value);
  bool showSmartCategoryIndicators() const { return m_showSmartCategoryIndicators; }
  void setShowSmartCategoryIndicators(bool value);
  bool showSmartCategoryLabels() const { return m_showSmartCategoryLabels; }
  void setShowSmartCategoryLabels(bool value);
  bool showSmartCategoryBorders() const { return m_showSmartCategoryBorders; }
  void setShowSmartCategoryBorders(bool value);
  bool showCategoryTextLabels() const { return m_showCategoryTextLabels; }
  void setShowCategoryTextLabels(bool value);
  bool showCategoryIcons() const { return m_showCategoryIcons; }
  void setShowCategoryIcons(bool value);
  bool showCategoryColorIndicators() const { return m_showCategoryColorIndicators; }
  void setShowCategoryColorIndicators(bool value);
  // Also sets showSmartCategoryBorders, and turns smart-category indicators on with borders.
  bool showCategoryBorders() const { return m_showCategoryBorders; }
  void setShowCategoryBorders(bool value);
  qint64 categoryBorderWidth() const { return m_categoryBorderWidth; }
  void setCategoryBorderWidth(qint64 value);
  bool showIndicatorsForUserCategories() const { return m_showIndicatorsForUserCategories; }
  void setShowIndicatorsForUserCategories(bool value);
  bool showIndicatorsForSmartCategories() const { return m_showIndicatorsForSmartCategories; }
  void setShowIndicatorsForSmartCategories(bool value);
  bool showIndicatorsForSystemCategories() const { return m_showIndicatorsForSystemCategories; }
  void setShowIndicatorsForSystemCategories(bool value);

  // ---- operations ----------------------------------------------------------------------------
  // Takes the twelve display settings from the stored settings (each one's default where none
  // is stored), and stores them as they are then: at the start, and after a reset of all
  // settings.
  void readDisplaySettings();
  void loadCategories();
  void saveCategories();
  void ensureSmartCategories();
  void ensureSystemCategories();
  // Only the category's id and name are read; absent values leave a field unchanged.
  void updateCategory(const Category& category, const std::optional<QString>& name = std::nullopt,
                      const std::optional<QString>& color = std::nullopt,
                      const std::optional<QString>& icon = std::nullopt,
                      const std::optional<bool>& isVisible = std::nullopt);
  void deleteCategory(const Category& category);
  std::optional<Category> findCategory(const QUuid& id) const;
  QList<Category> visibleCategories() const;
  QList<Category> userCategories() const;
  QList<Category> smartCategories() const;
  // The detected smart category of an item (remembered in the item); none when smart
  // categories are off or nothing applies.
  std::optional<Category> smartCategoryForItem(ClipboardItem& item) const;
  // The same decision without building the category record.
  std::optional<SmartCategoryID> smartCategoryIDForItem(ClipboardItem& item) const;
  // The detection itself over the item's current fields, whatever the settings and the
  // remembered value say. `looksLikeCode` answers Category::looksLikeCode for the item's text
  // and is asked only when the answer decides.
  static std::optional<SmartCategoryID> detectSmartCategoryID(
      const ClipboardItem& item, const std::function<bool()>& looksLikeCode);
  // Remembers the item's smart category as smartCategoryIDForItem would, with the code test of
  // its text already answered (worked out ahead, for the same record). Nothing happens when
  // smart categories are off or the item remembers one already.
  void rememberSmartCategory(ClipboardItem& item, std::optional<bool> looksLikeCode) const;
  void createDefaultCategories();

  // ---- store mirror --------------------------------------------------------------------------
  StoreConnection& categoryStoreConnection();
  void saveCategoryToStore(const QList<Category>& categories);
  void cleanupOrphanedStoredCategories();
  void deleteCategoryFromStore(const QUuid& id);

 signals:
  void categoriesChanged();
  // Any of the twelve display settings changed.
  void settingsChanged();

 private:
  void setBool(bool& field, bool value, const Settings::Setting<bool>& setting);
  static bool syncEnabled();
  // Runs `work` once the store is open: at once when it is, else when it opens (a context made
  // before has no file to write to).
  void whenStoreOpen(std::function<void()> work);

  QList<Category> m_categories;
  bool m_enableSmartCategories = true;
  bool m_showSmartCategoryIndicators = false;
  bool m_showSmartCategoryLabels = false;
  bool m_showSmartCategoryBorders = false;
  bool m_showCategoryTextLabels = true;
  bool m_showCategoryIcons = true;
  bool m_showCategoryColorIndicators = true;
  bool m_showCategoryBorders = false;
  qint64 m_categoryBorderWidth = 2;
  bool m_showIndicatorsForUserCategories = true;
  bool m_showIndicatorsForSmartCategories = false;
  bool m_showIndicatorsForSystemCategories = false;
  std::shared_ptr<StoreConnection> m_storeConnection;
  // The latest list given to the store before it opened; written when it does.
  std::optional<QList<Category>> m_categoriesForStore;
};
