// The display list: category filter, active board, search tokens, the text-only switch and the
// free search text, published only when the shown sequence of items changes.
#include <QTextBoundaryFinder>

#include "Managers/CategoryManager.h"
#include "Managers/ClipboardManager.h"
#include "Managers/ClipboardManagerSearchIndex.h"
#include "Models/Category.h"
#include "Models/SearchToken.h"

namespace {

// Whether the text has fewer than 10001 user-perceived characters.
bool hasAtMostTenThousandCharacters(const QString& text) {
  if (text.size() <= 10000) return true;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  int count = 0;
  while (finder.toNextBoundary() >= 0)
    if (++count > 10000) return false;
  return true;
}

// The items that pass `test`, in order; the list itself (no copy) when all of them pass.
template <class Test>
ClipboardItemList keptItems(const ClipboardItemList& items, Test&& test) {
  ClipboardItemList result;
  bool copying = false;
  for (qsizetype i = 0; i < items.size(); ++i) {
    if (test(*items[i])) {
      if (copying) result.append(items[i]);
    } else if (!copying) {
      copying = true;
      result.reserve(items.size());
      result.append(items.mid(0, i));
    }
  }
  return copying ? result : items;
}

}  // namespace

CategoryManager& ClipboardManager::categoryManager() const { return CategoryManager::shared(); }

ClipboardManagerSearchIndex& ClipboardManager::searchIndex() const {
  if (!m_searchIndex) m_searchIndex = std::make_shared<ClipboardManagerSearchIndex>();
  return *m_searchIndex;
}

QList<SearchToken> ClipboardManager::lastSearchTokens() const {
  return searchIndex().lastSearchTokens;
}

// ---- category filter ----------------------------------------------------------------------------

std::optional<Category> ClipboardManager::filterCategory(const ClipboardItemPtr& item) const {
  if (auto smart = categoryManager().smartCategoryForItem(*item)) return smart;
  if (!item->content()) return std::nullopt;
  const QString& content = *item->content();
  const bool code = hasAtMostTenThousandCharacters(content) && Category::looksLikeCode(content);
  return Category::builtInSmartCategory(code ? SmartCategoryID::code : SmartCategoryID::text);
}

namespace {

// filterCategory's id, without building the category.
std::optional<QUuid> filterCategoryId(CategoryManager& categories, ClipboardItem& item) {
  if (auto smart = categories.smartCategoryIDForItem(item))
    return Category::smartCategoryUuid(*smart);
  if (!item.content()) return std::nullopt;
  const QString& content = *item.content();
  const bool code = hasAtMostTenThousandCharacters(content) && Category::looksLikeCode(content);
  return Category::smartCategoryUuid(code ? SmartCategoryID::code : SmartCategoryID::text);
}

// The category rule shared by the category filter and the category token: an assigned category
// decides alone; otherwise the filter category does.
bool inCategory(CategoryManager& categories, ClipboardItem& item, const QUuid& id) {
  if (item.categoryId()) return *item.categoryId() == id;
  return filterCategoryId(categories, item) == id;
}

}  // namespace

ClipboardItemList ClipboardManager::categoryFilteredItems() const {
  const std::optional<QUuid> filter = m_selectedCategoryFilter;
  if (!filter || *filter == Category::allCategoriesId()) return m_clipboardItems;
  CategoryManager& categories = categoryManager();
  if (*filter == Category::uncategorizedId())
    return keptItems(m_clipboardItems, [&](ClipboardItem& item) {
      return !item.categoryId() && !filterCategoryId(categories, item);
    });
  if (*filter == Category::smartCategoryUuid(SmartCategoryID::pinned))
    return keptItems(m_clipboardItems, [](const ClipboardItem& item) { return item.isPinned(); });
  if (*filter == Category::smartCategoryUuid(SmartCategoryID::images))
    return keptItems(m_clipboardItems, [](const ClipboardItem& item) {
      return item.isImage() || (item.images() && !item.images()->isEmpty());
    });
  const QUuid id = *filter;
  return keptItems(m_clipboardItems,
                   [&](ClipboardItem& item) { return inCategory(categories, item, id); });
}

// ---- tokens and text ----------------------------------------------------------------------------

ClipboardItemList ClipboardManager::applySearchToken(const SearchToken& token,
                                                     const ClipboardItemList& items) const {
  auto keep = [&](auto&& test) { return keptItems(items, test); };
  switch (token.type) {
    case SearchTokenType::link:
      return keep([](const ClipboardItem& item) { return item.cachedIsSingleURL(); });
    case SearchTokenType::image:
      return keep([](const ClipboardItem& item) {
        return (item.images() && !item.images()->isEmpty()) ||
               (item.isImage() && !item.isPlainText());
      });
    case SearchTokenType::file:
      return keep([](const ClipboardItem& item) { return item.isFile() && !item.isImage(); });
    case SearchTokenType::text:
      return keep([](const ClipboardItem& item) { return item.isPlainText(); });
    case SearchTokenType::pinned:
      return keep([](const ClipboardItem& item) { return item.isPinned(); });
    case SearchTokenType::password:
      return keep([](const ClipboardItem& item) { return item.isConcealed(); });
    case SearchTokenType::category: {
      if (!token.categoryId) return items;
      const QUuid id = *token.categoryId;
      // "All Categories" keeps everything, as the category filter does; "Uncategorized",
      // "Pinned" and "Passwords" select as the category filter does too.
      if (id == Category::allCategoriesId()) return items;
      CategoryManager& categories = categoryManager();
      if (id == Category::uncategorizedId())
        return keep([&](ClipboardItem& item) {
          return !item.categoryId() && !filterCategoryId(categories, item);
        });
      if (id == Category::smartCategoryUuid(SmartCategoryID::pinned))
        return keep([](const ClipboardItem& item) { return item.isPinned(); });
      return keep([&](ClipboardItem& item) { return inCategory(categories, item, id); });
    }
    case SearchTokenType::app:
      if (!token.appBundleId) return items;
      return keep([&](const ClipboardItem& item) {
        return item.sourceAppBundleIdentifier() &&
               *item.sourceAppBundleIdentifier() == *token.appBundleId;
      });
    case SearchTokenType::device:
      if (!token.deviceName) return items;
      return keep([&](const ClipboardItem& item) {
        return item.sourceDevice() && *item.sourceDevice() == *token.deviceName;
      });
  }
  return items;
}

bool ClipboardManager::itemMatchesSearchText(const ClipboardItemPtr& item,
                                             const QString& searchText) const {
  if (searchText.isEmpty()) return true;
  return searchIndex().matches(*item, ClipboardManagerSearchIndex::Query(searchText));
}

// ---- runs ---------------------------------------------------------------------------------------

void ClipboardManager::runSearch(const QList<SearchToken>* tokens, const QString& searchText,
                                 bool showOnlyText) {
  ClipboardManagerSearchIndex& index = searchIndex();
  ClipboardItemList list = itemsInActiveBoard(categoryFilteredItems());
  if (tokens)
    for (const SearchToken& token : *tokens) list = applySearchToken(token, list);
  if (showOnlyText)
    list = keptItems(list, [](const ClipboardItem& item) { return item.content().has_value(); });
  if (!searchText.isEmpty()) {
    // The index folds new and changed items as it meets them.
    list = index.filter(list, ClipboardManagerSearchIndex::Query(searchText), m_clipboardItems);
  }
  publishDisplayItems(list);
  lastSearchText = searchText;
  lastShowOnlyText = showOnlyText;
  if (tokens) {
    index.lastSearchTokens = *tokens;
    lastUsedTokenSearch = true;
  } else {
    index.lastSearchTokens.clear();
    lastUsedTokenSearch = false;
  }
}

void ClipboardManager::runPlainSearch(const QString& searchText, bool showOnlyText) {
  runSearch(nullptr, searchText, showOnlyText);
}

void ClipboardManager::updateDisplayItemsWithTokens(const QList<SearchToken>& tokens,
                                                    const QString& searchText, bool showOnlyText) {
  runSearch(&tokens, searchText, showOnlyText);
}

void ClipboardManager::rerunRememberedSearch() {
  if (m_isLoadingFromStorage) return;
  if (lastUsedTokenSearch) {
    const QList<SearchToken> tokens = searchIndex().lastSearchTokens;
    updateDisplayItemsWithTokens(tokens, lastSearchText, lastShowOnlyText);
  } else {
    runPlainSearch(lastSearchText, lastShowOnlyText);
  }
}

void ClipboardManager::publishDisplayItems(const ClipboardItemList& items) {
  bool same = items.size() == m_displayItems.size();
  for (qsizetype i = 0; same && i < items.size(); ++i)
    same = items[i].get() == m_displayItems[i].get();
  if (same) return;
  m_displayItems = items;
  emit displayItemsChanged();
}
