// SPDX-License-Identifier: GPL-3.0-or-later
#include "Categories/CategoryManager.h"

#include <QPointer>
#include <cstdio>

#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "Base/Settings.h"
#include "Base/SettingsDefaults.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "Store/StoredCategory.h"
#include "Store/StoredValueCoding.h"
#include "Store/HistoryStore.h"
#include "Store/StoreConnection.h"

namespace {

using DebugLog::idText;

// Holds the category list in memory, saves the user-made entries to the settings as one encoded
// list and, while cloud sync is on, mirrors them into the store. Construction reads the display
// settings, loads the list, adds absent built-in entries and then starts a cleanup of store rows
// that match no category. Edits replace the whole list through setCategories, which emits
// categoriesChanged, and then call saveCategories. Store work waits until the store is loaded and
// goes through connections of its own. Separately, smart detection decides a clipboard item's
// category and caches the answer on the item.
std::optional<StoredCategory> fetchCategoryRow(StoreConnection& context, const QUuid& id) {
  QString error;
  StoreQuery request =
      StoreQuery::where(QStringLiteral("id = ?"), {StoredValueCoding::fromUuid(id)});
  request.fetchLimit = 1;
  std::vector<StoredCategory> rows = context.fetch<StoredCategory>(request, &error);
  if (!error.isEmpty()) {
    DebugLog::warning(
        DebugConfig::LogType::store,
        QStringLiteral("❌ [StoredCategory] Failed to fetch category by ID: ") + error);
    // To the caller a failed fetch looks the same as an absent row; the log line is what tells
    // them apart.
    return std::nullopt;
  }
  if (rows.empty()) return std::nullopt;
  return rows.front();
}

std::vector<StoredCategory> fetchAllCategoryRows(StoreConnection& context) {
  QString error;
  StoreQuery request;
  request.sortDescriptors = {{QStringLiteral("sortOrder"), true}};
  std::vector<StoredCategory> rows = context.fetch<StoredCategory>(request, &error);
  if (!error.isEmpty()) {
    DebugLog::warning(
        DebugConfig::LogType::store,
        QStringLiteral("❌ [StoredCategory] Failed to fetch all categories: ") + error);
    return {};
  }
  return rows;
}

// Fetches the row first because remove takes a row, not an id. The result is false both when no
// row is found and when the save fails; after a failed save the pending removal is rolled back, so
// the connection doesn't carry it into a later save.
bool deleteCategoryRow(StoreConnection& context, const QUuid& id) {
  auto row = fetchCategoryRow(context, id);
  if (!row) {
    DebugLog::console(QStringLiteral("⚠️ [StoredCategory] Category not found for deletion: ") +
                      idText(id));
    return false;
  }
  context.remove(*row);
  if (!context.hasChanges()) return true;
  QString error;
  if (!context.save(&error)) {
    context.rollback();
    DebugLog::warning(DebugConfig::LogType::store,
                      QStringLiteral("❌ [StoredCategory] Failed to delete category: ") + error);
    return false;
  }
  DebugLog::console(QStringLiteral("✅ [StoredCategory] Deleted category from the store: ") +
                    idText(id));
  return true;
}

// Shared ownership lets a block given to perform hold its own copy of the pointer, which keeps the
// connection alive until the block is gone.
std::shared_ptr<StoreConnection> makeBackgroundConnection(const QString& name) {
  return std::shared_ptr<StoreConnection>(HistoryStore::shared().newBackgroundConnection(name));
}

}  // namespace

// Built on the first call, which therefore also does all the loading in the constructor. The
// instance is never deleted, so its destructor doesn't run at program exit, when other statics may
// already be gone.
CategoryManager& CategoryManager::shared() {
  static CategoryManager* instance = new CategoryManager();
  return *instance;
}

CategoryManager::CategoryManager(QObject* parent) : QObject(parent) {
  readDisplaySettings();
  loadCategories();
  // Has to come after loadCategories: if the store is already loaded, the cleanup reads
  // userCategories() at once, and a list not yet filled would make every stored row with an id
  // look like an orphan.
  cleanupOrphanedStoredCategories();
}

CategoryManager::~CategoryManager() = default;

// Goes through the setters, so each value read is also written back and announced with
// settingsChanged. The order counts, because setShowCategoryBorders also sets the smart border
// flag: afterwards both border flags hold the same value.
void CategoryManager::readDisplaySettings() {
  setEnableSmartCategories(Settings::enableSmartCategories.get());
  setShowSmartCategoryIndicators(Settings::showSmartCategoryIndicators.get());
  setShowSmartCategoryLabels(Settings::showSmartCategoryLabels.get());
  setShowSmartCategoryBorders(Settings::showSmartCategoryBorders.get());
  setShowCategoryTextLabels(Settings::showCategoryTextLabels.get());
  setShowCategoryIcons(Settings::showCategoryIcons.get());
  setShowCategoryColorIndicators(Settings::showCategoryColorIndicators.get());
  setShowCategoryBorders(Settings::showCategoryBorders.get());
  setCategoryBorderWidth(Settings::categoryBorderWidth.get());
  setShowIndicatorsForUserCategories(Settings::showIndicatorsForUserCategories.get());
  setShowIndicatorsForSmartCategories(Settings::showIndicatorsForSmartCategories.get());
  setShowIndicatorsForSystemCategories(Settings::showIndicatorsForSystemCategories.get());
}

// ---- published state ----------------------------------------------------------------------------

void CategoryManager::setCategories(const QList<Category>& categories) {
  // The field is set before the signal, so slots read the new list. The signal is sent even if the
  // new list equals the old one, and nothing is saved here; callers that change user categories
  // call saveCategories themselves.
  m_categories = categories;
  emit categoriesChanged();
}

// The common path of the on/off settings: field first, then the stored setting, then the signal,
// so a slot finds both up to date. There is no check for an unchanged value, so a slot that calls
// a setter unconditionally would set off the signal again.
void CategoryManager::setBool(bool& field, bool value, const Settings::Setting<bool>& setting) {
  field = value;
  setting.set(value);
  emit settingsChanged();
}

void CategoryManager::setEnableSmartCategories(bool v) {
  setBool(m_enableSmartCategories, v, Settings::enableSmartCategories);
}
void CategoryManager::setShowSmartCategoryIndicators(bool v) {
  setBool(m_showSmartCategoryIndicators, v, Settings::showSmartCategoryIndicators);
}
void CategoryManager::setShowSmartCategoryLabels(bool v) {
  setBool(m_showSmartCategoryLabels, v, Settings::showSmartCategoryLabels);
}
void CategoryManager::setShowSmartCategoryBorders(bool v) {
  setBool(m_showSmartCategoryBorders, v, Settings::showSmartCategoryBorders);
}
void CategoryManager::setShowCategoryTextLabels(bool v) {
  setBool(m_showCategoryTextLabels, v, Settings::showCategoryTextLabels);
}
void CategoryManager::setShowCategoryIcons(bool v) {
  setBool(m_showCategoryIcons, v, Settings::showCategoryIcons);
}
void CategoryManager::setShowCategoryColorIndicators(bool v) {
  setBool(m_showCategoryColorIndicators, v, Settings::showCategoryColorIndicators);
}
void CategoryManager::setShowCategoryBorders(bool v) {
  setBool(m_showCategoryBorders, v, Settings::showCategoryBorders);
  // The smart borders follow this switch both ways, whereas the smart indicators are only ever
  // switched on by it, never off. Turning borders on while those indicators are off emits
  // settingsChanged three times, once per setter.
  setShowSmartCategoryBorders(v);
  if (v && !m_showIndicatorsForSmartCategories) setShowIndicatorsForSmartCategories(true);
}
void CategoryManager::setCategoryBorderWidth(qint64 v) {
  // A width outside the setting's range (1 to 20) is refused: the borders keep theirs.
  if (!Settings::categoryBorderWidth.set(v)) return;
  // Reached only after the setting has accepted the width, so field and stored value stay equal; a
  // refused width emits no signal.
  m_categoryBorderWidth = v;
  emit settingsChanged();
}
void CategoryManager::setShowIndicatorsForUserCategories(bool v) {
  setBool(m_showIndicatorsForUserCategories, v, Settings::showIndicatorsForUserCategories);
}
void CategoryManager::setShowIndicatorsForSmartCategories(bool v) {
  setBool(m_showIndicatorsForSmartCategories, v, Settings::showIndicatorsForSmartCategories);
}
void CategoryManager::setShowIndicatorsForSystemCategories(bool v) {
  setBool(m_showIndicatorsForSystemCategories, v, Settings::showIndicatorsForSystemCategories);
}

// ---- loading and saving -------------------------------------------------------------------------

void CategoryManager::loadCategories() {
  // With nothing stored, this method leaves the list alone until the two calls at the end add the
  // built-in entries. Default user categories are not made here but by createDefaultCategories.
  UserDefaults& defaults = UserDefaults::standard();
  if (Settings::clipboardCategories.isStored(defaults)) {
    // Raw: a list of any other kind than bytes is unreadable, and set aside as it is.
    const QVariant stored = defaults.value(Settings::clipboardCategories.key());
    std::optional<QList<Category>> decoded;
    // Decoding is all or nothing: a single unreadable element makes the whole list count as
    // unreadable.
    if (stored.typeId() == QMetaType::QByteArray)
      decoded = Category::decodeList(stored.toByteArray());
    if (decoded) {
      setCategories(*decoded);
    } else {
      // Keep the unreadable list aside, whatever kind of value it is: the first save after this
      // start replaces it.
      Settings::clipboardCategoriesUnreadable.set(stored, defaults);
    }
  }
  // saveCategories writes user categories only, so the built-in ones are added again at each
  // start. With just "Work" stored, the list becomes the all-categories entry, "Work", the smart
  // categories and finally the uncategorized entry.
  ensureSmartCategories();
  ensureSystemCategories();
}

// Smart and system categories are left out because loading rebuilds them. The settings are written
// whether or not sync is on; the store copy follows and is skipped while sync is off.
void CategoryManager::saveCategories() {
  const QList<Category> users = userCategories();
  const QByteArray data = Category::encodeList(users);
  Settings::clipboardCategories.set(data);
  DebugLog::console(QStringLiteral("📂 [CategoryManager] Saved ") + QString::number(users.size()) +
                    QStringLiteral(" user categories to UserDefaults"));
  saveCategoryToStore(users);
}

// Works on a copy and publishes it once, so slots hear of one change however many entries were
// missing. The check goes by id, so entries already present keep their place and fields, and a
// second call adds nothing.
void CategoryManager::ensureSmartCategories() {
  QList<Category> list = m_categories;
  bool changed = false;
  for (SmartCategoryID id : Category::allSmartCategoryIDs()) {
    const QUuid uuid = Category::smartCategoryUuid(id);
    if (std::any_of(list.begin(), list.end(), [&](const Category& c) { return c.id == uuid; }))
      continue;
    list.append(Category::builtInSmartCategory(id));
    changed = true;
  }
  if (changed) setCategories(list);
}

void CategoryManager::ensureSystemCategories() {
  QList<Category> list = m_categories;
  auto has = [&](const QUuid& id) {
    return std::any_of(list.begin(), list.end(), [&](const Category& c) { return c.id == id; });
  };
  bool changed = false;
  if (!has(Category::allCategoriesId())) {
    list.prepend(Category::allCategoriesCategory());
    changed = true;
  }
  if (!has(Category::uncategorizedId())) {
    list.append(Category::uncategorizedCategory());
    changed = true;
  }
  if (changed) setCategories(list);
}

// ---- editing ------------------------------------------------------------------------------------

void CategoryManager::updateCategory(const Category& category, const std::optional<QString>& name,
                                     const std::optional<QString>& color,
                                     const std::optional<QString>& icon,
                                     const std::optional<bool>& isVisible) {
  qsizetype index = -1;
  for (qsizetype i = 0; i < m_categories.size(); ++i)
    if (m_categories[i].id == category.id) {
      index = i;
      break;
    }
  if (index < 0) {
    DebugLog::console(QStringLiteral("[CategoryManager] Category not found for update: ") +
                      idText(category.id));
    return;
  }
  // The type is read from the entry in the list, not from the argument, so an outdated or altered
  // copy can't open a built-in category for editing. Only the id of the argument is used.
  if (m_categories[index].type != CategoryType::userCreated) {
    DebugLog::console(QStringLiteral("[CategoryManager] Cannot edit system or smart category: ") +
                      idText(category.id));
    return;
  }
  // Each given field is published on its own: a new name and a new colour emit categoriesChanged
  // twice. The index is reused between these steps, so slots of that signal must not add or remove
  // categories.
  auto change = [&](auto apply) {
    QList<Category> list = m_categories;
    apply(list[index]);
    setCategories(list);
  };
  if (name) change([&](Category& c) { c.name = *name; });
  if (color) change([&](Category& c) { c.color = *color; });
  if (icon) change([&](Category& c) { c.icon = *icon; });
  if (isVisible) change([&](Category& c) { c.isVisible = *isVisible; });
  // Saving waits until all fields are applied, so the settings and the store get the finished
  // category in one go. It also runs when no field was given.
  saveCategories();
  DebugLog::console(QStringLiteral("[CategoryManager] Updated category: ") +
                    idText(m_categories[index].id));
}

void CategoryManager::deleteCategory(const Category& category) {
  if (category.type != CategoryType::userCreated) {
    DebugLog::console(QStringLiteral("[CategoryManager] Cannot delete system or smart category: ") +
                      idText(category.id));
    return;
  }
  QList<Category> list = m_categories;
  // Removal goes by id, so a copy with an old name or colour works too. An unknown id leaves the
  // entries as they were, but the list is still published and saved.
  list.removeIf([&](const Category& c) { return c.id == category.id; });
  setCategories(list);
  saveCategories();
  // saveCategories only writes rows for categories still in the list and never removes one, so the
  // row of the deleted category needs this separate step.
  deleteCategoryFromStore(category.id);
  DebugLog::console(QStringLiteral("[CategoryManager] Deleted category: ") + idText(category.id));
}

// Gives back a copy, so changing the result doesn't touch the list; use updateCategory for that.
std::optional<Category> CategoryManager::findCategory(const QUuid& id) const {
  for (const Category& category : m_categories)
    if (category.id == id) return category;
  return std::nullopt;
}

QList<Category> CategoryManager::visibleCategories() const {
  QList<Category> result;
  for (const Category& category : m_categories)
    if (category.isVisible) result.append(category);
  return result;
}

// This selection, in list order, is what gets saved and mirrored, and what the cleanup compares
// the store rows with.
QList<Category> CategoryManager::userCategories() const {
  QList<Category> result;
  for (const Category& category : m_categories)
    if (category.type == CategoryType::userCreated) result.append(category);
  return result;
}

QList<Category> CategoryManager::smartCategories() const {
  QList<Category> result;
  for (const Category& category : m_categories)
    if (category.type == CategoryType::smart) result.append(category);
  return result;
}

void CategoryManager::createDefaultCategories() {
  struct Row {
    const char* name;
    const char* color;
    const char* icon;
  };
  static const Row rows[] = {{"Work", "#007AFF", "briefcase"},
                             {"Personal", "#34C759", "person.circle"},
                             {"Projects", "#FF9500", "hammer"},
                             {"Research", "#5856D6", "magnifyingglass"}};
  for (const Row& row : rows) {
    const QString name = QLatin1String(row.name);
    // Only user categories with exactly this name count as present, so a repeated call adds
    // nothing, while a default that was renamed is created again.
    if (std::any_of(m_categories.begin(), m_categories.end(), [&](const Category& c) {
          return c.type == CategoryType::userCreated && c.name == name;
        }))
      continue;
    // Fresh defaults get the same id everywhere; a taken id (a renamed default) gets a new one.
    QUuid id = Category::defaultUserCategoryUuid(name);
    if (findCategory(id)) id = QUuid::createUuid();
    QList<Category> list = m_categories;
    list.append(Category{id, name, QLatin1String(row.color), QLatin1String(row.icon),
                         CategoryType::userCreated, true, Clock::shared().now()});
    setCategories(list);
    // Saves after each new entry, up to four times in one call. While the store is still closed,
    // the mirror keeps just the last of these lists, which contains the earlier additions.
    saveCategories();
    DebugLog::console(QStringLiteral("[CategoryManager] Created default category: ") + idText(id));
  }
}

// ---- smart detection ----------------------------------------------------------------------------

std::optional<Category> CategoryManager::smartCategoryForItem(ClipboardItem& item) const {
  // Builds a new category on each call, so createdAt can differ between two results for the same
  // item; compare them by id.
  if (auto id = smartCategoryIDForItem(item)) return Category::builtInSmartCategory(*id);
  return std::nullopt;
}

std::optional<SmartCategoryID> CategoryManager::smartCategoryIDForItem(ClipboardItem& item) const {
  if (!m_enableSmartCategories) return std::nullopt;
  // The cache has three states: empty means undecided, "none" means decided that no smart category
  // fits, and other text names the category. Text that names no known category falls through to a
  // new detection, which overwrites it.
  if (item._cachedSmartCategorySummaryRaw) {
    const QString& raw = *item._cachedSmartCategorySummaryRaw;
    if (raw == QStringLiteral("none")) return std::nullopt;
    if (auto id = Category::smartCategoryIDFromRawValue(raw)) return id;
  }
  const std::optional<SmartCategoryID> decided =
      detectSmartCategoryID(item, [&item] {
        // Passed as a function because the check may have to scan the text, and detection asks for
        // it only when nothing earlier matched. An answer the item already has saves the scan.
        if (const std::optional<bool> code = item.looksLikeCode()) return *code;
        const std::optional<QString>& text = item.content();
        return text && Category::looksLikeCode(*text);
      });
  item._cachedSmartCategorySummaryRaw =
      decided ? Category::rawValue(*decided) : QStringLiteral("none");
  return decided;
}

// The order of the tests is the order of precedence: an item with both an image and text is filed
// under images, and text that is a single URL goes under urls before the code check is asked. Text
// that is none of colour, URL or plain text gets no category. The pinned and passwords categories
// are never chosen here.
std::optional<SmartCategoryID> CategoryManager::detectSmartCategoryID(
    const ClipboardItem& item, const std::function<bool()>& looksLikeCode) {
  if (item.isImage() || (item.images() && !item.images()->isEmpty()))
    return SmartCategoryID::images;
  if (item.isFile()) return SmartCategoryID::files;
  if (!item.hasText()) return std::nullopt;
  if (item.cachedHexString()) return SmartCategoryID::colors;
  if (item.cachedIsSingleURL()) return SmartCategoryID::urls;
  if (item.isPlainText()) return looksLikeCode() ? SmartCategoryID::code : SmartCategoryID::text;
  return std::nullopt;
}

// Fills the cache ahead of the first lookup, so smartCategoryIDForItem can answer without
// detecting. A verdict from the caller comes before the item's own, and the text is scanned only
// if both are absent. An existing cached decision is kept.
void CategoryManager::rememberSmartCategory(ClipboardItem& item,
                                            std::optional<bool> looksLikeCode) const {
  if (!m_enableSmartCategories || item._cachedSmartCategorySummaryRaw) return;
  const std::optional<SmartCategoryID> decided = detectSmartCategoryID(item, [&] {
    if (looksLikeCode) return *looksLikeCode;
    if (const std::optional<bool> code = item.looksLikeCode()) return *code;
    const std::optional<QString>& text = item.content();
    return text && Category::looksLikeCode(*text);
  });
  item._cachedSmartCategorySummaryRaw =
      decided ? Category::rawValue(*decided) : QStringLiteral("none");
}

// ---- store mirror -------------------------------------------------------------------------------

bool CategoryManager::syncEnabled() { return Settings::isCloudSyncEnabled.get(); }

// Made on first use and then kept, so successive mirror writes share one connection.
// saveCategoryToStore asks for it only once the store is loaded.
StoreConnection& CategoryManager::categoryStoreConnection() {
  if (!m_storeConnection)
    m_storeConnection = makeBackgroundConnection(QStringLiteral("CategoryManager.mirror"));
  return *m_storeConnection;
}

void CategoryManager::whenStoreOpen(std::function<void()> work) {
  HistoryStore& store = HistoryStore::shared();
  // With the store loaded, the work runs right here, before this method returns; callers must have
  // their state ready by then.
  if (store.isStoreLoaded()) {
    work();
    return;
  }
  // The work may capture the manager's this pointer. The guarded pointer turns null when the
  // manager is destroyed, and a callback that comes later then does nothing.
  QPointer<CategoryManager> self(this);
  store.whenStoreLoaded([self, work = std::move(work)] {
    if (self) work();
  });
}

void CategoryManager::saveCategoryToStore(const QList<Category>& categories) {
  if (!syncEnabled()) return;
  if (!HistoryStore::shared().isStoreLoaded()) {
    // Only the latest list is written once the store opens.
    const bool queued = m_categoriesForStore.has_value();
    m_categoriesForStore = categories;
    // One waiting callback is enough, since it reads the field when it runs. Three saves before
    // the store opens queue one callback, which writes the third list.
    if (queued) return;
    whenStoreOpen([this] {
      // Emptying the field marks the callback as used up, so a later save can queue a new one. The
      // store is checked again because calling back with it still closed would only queue the list
      // once more. Sync is checked anew as well: if it was switched off meanwhile, nothing is
      // written.
      const std::optional<QList<Category>> latest = std::exchange(m_categoriesForStore, {});
      if (latest && HistoryStore::shared().isStoreLoaded()) saveCategoryToStore(*latest);
    });
    return;
  }
  categoryStoreConnection();
  // The block owns a share of the connection and a copy of the list, so it depends on neither the
  // manager's lifetime nor later edits.
  std::shared_ptr<StoreConnection> context = m_storeConnection;
  context->perform([context, categories] {
    for (const Category& category : categories) {
      // Starting from the existing row keeps the columns that aren't assigned below; a category
      // without a row starts from a blank one. Visibility and creation date are not mirrored.
      StoredCategory row = fetchCategoryRow(*context, category.id).value_or(StoredCategory{});
      row.id = category.id;
      row.name = category.name;
      row.color = category.color;
      row.icon = category.icon;
      row.isExpanded = true;
      row.sortOrder = 0;
      context->upsert(row);
    }
    if (!context->hasChanges()) return;
    QString error;
    if (context->save(&error)) {
      DebugLog::console(QStringLiteral("✅ [CategoryManager] Saved ") +
                        QString::number(categories.size()) +
                        QStringLiteral(" categories to the store"));
    } else {
      // This connection is used again for the next save, so failed changes left pending would go
      // out with it.
      context->rollback();
      DebugLog::warning(
          DebugConfig::LogType::store,
          QStringLiteral("❌ [CategoryManager] Failed to save categories to the store: ") + error);
    }
  });
}

// Sync is checked when the deletion is asked for, not when it runs: with sync off, the row stays
// in the store. The id is captured by value because the work may have to wait for the store to
// open.
void CategoryManager::deleteCategoryFromStore(const QUuid& id) {
  if (!syncEnabled()) return;
  whenStoreOpen([id] {
    std::shared_ptr<StoreConnection> context =
        makeBackgroundConnection(QStringLiteral("CategoryManager.delete"));
    context->perform([context, id] { deleteCategoryRow(*context, id); });
  });
}

void CategoryManager::cleanupOrphanedStoredCategories() {
  UserDefaults& defaults = UserDefaults::standard();
  // The flag is set only after a completed cleanup. With sync off the method leaves it unset, so
  // the cleanup is still due at a later start with sync on.
  if (Settings::hasCleanedOrphanedCDCategories_v2.get(defaults)) return;
  if (!syncEnabled()) return;
  // The categories as they are when the store opens: those made meanwhile are not orphans.
  whenStoreOpen([this] {
    // The ids are collected before perform, so the block works on its own copy and never reads the
    // manager's list. With "Work" and "Personal" in the list and a third row in the store, only
    // the third is removed.
    QSet<QUuid> ids;
    for (const Category& category : userCategories()) ids.insert(category.id);
    std::shared_ptr<StoreConnection> context =
        makeBackgroundConnection(QStringLiteral("CategoryManager.cleanup"));
    context->perform([context, ids] {
      auto markDone = [] {
        // The setting is written from the main thread rather than inside the connection's block.
        Dispatch::mainAsync([] { Settings::hasCleanedOrphanedCDCategories_v2.set(true); });
      };
      int deleted = 0;
      for (const StoredCategory& row : fetchAllCategoryRows(*context)) {
        // A row without an id can't be compared with the list, so it is left in place and not
        // counted.
        if (!row.id) continue;
        if (ids.contains(*row.id)) continue;
        context->remove(row);
        ++deleted;
      }
      if (deleted == 0) {
        DebugLog::console(
            QStringLiteral("✅ [CategoryManager] No orphaned categories found in the store"));
        markDone();
        return;
      }
      QString error;
      if (context->save(&error)) {
        DebugLog::console(QStringLiteral("🧹 [CategoryManager] Cleaned up ") +
                          QString::number(deleted) +
                          QStringLiteral(" orphaned categories from the store"));
        markDone();
      } else {
        // All removals are undone together and the flag stays unset, so the next start tries
        // again.
        context->rollback();
        DebugLog::warning(
            DebugConfig::LogType::store,
            QStringLiteral("❌ [CategoryManager] Failed to cleanup orphaned categories: ") + error);
      }
    });
  });
}
