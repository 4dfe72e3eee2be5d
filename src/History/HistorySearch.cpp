// SPDX-License-Identifier: GPL-3.0-or-later
// The display list: category filter, active board, search tokens, the text-only switch and the
// free search text, published only when the shown sequence of items changes; the history's
// source applications and devices.
#include "History/HistorySearch.h"

#include <QDir>
#include <QTextBoundaryFinder>
#include <cstring>
#include <utility>

#include "Base/ParallelChunks.h"
#include "Base/Paths.h"
#include "Categories/Category.h"
#include "Categories/CategoryManager.h"
#include "Diagnostics/DebugLog.h"
#include "History/HistoryBoardState.h"
#include "History/HistoryCategories.h"
#include "History/HistoryChangeNotifier.h"
#include "History/HistoryItemList.h"
#include "History/HistoryLoading.h"
#include "Search/HistorySearchIndex.h"
#include "Search/SearchToken.h"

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

// How far ahead of the tests the items' memory is requested: the items lie all over the heap,
// and waiting for each in turn would cost more than all the tests.
constexpr qsizetype kPrefetchDistance = 16;

// Requests the item's line of search-index bookkeeping and revision.
inline void prefetchBookkeeping(const ClipboardItem& item) {
  const char* line = reinterpret_cast<const char*>(&item._searchIndexSlot);
  __builtin_prefetch(line);
  __builtin_prefetch(line + 40);
}

// Requests the item's remembered smart category.
inline void prefetchRemembered(const ClipboardItem& item) {
  const char* line = reinterpret_cast<const char*>(&item._cachedSmartCategorySummaryRaw);
  __builtin_prefetch(line);
  __builtin_prefetch(line + sizeof(item._cachedSmartCategorySummaryRaw) - 1);
}

// Where the item's reference count lives (the shared pointer's second word, as the standard
// library lays it out); only ever handed to a prefetch, which never faults.
inline const void* referenceCountOf(const ClipboardItemPtr& item) {
  static_assert(sizeof(ClipboardItemPtr) == 2 * sizeof(void*));
  const void* block;
  std::memcpy(&block, reinterpret_cast<const char*>(&item) + sizeof(void*), sizeof(void*));
  return block;
}

// A copy of the list of the given positions. Copying a pointer writes the item's reference
// count, which lies on a line of its own: those lines are requested ahead.
// A long list is copied in parts on up to four threads: each line waits for memory, and the
// threads wait side by side.
ClipboardItemList itemsAt(const ClipboardItemList& items, const std::vector<quint32>& positions) {
  constexpr size_t kPart = 16384;
  const size_t count = positions.size();
  ClipboardItemList result;
  result.resize(qsizetype(count));
  ClipboardItemPtr* out = result.data();
  forEachChunkInParallel(count, kPart, 4, [&](size_t begin, size_t end) {
    for (size_t j = begin; j < end; ++j) {
      if (j + kPrefetchDistance < end)
        __builtin_prefetch(referenceCountOf(items[positions[j + kPrefetchDistance]]), 1);
      out[j] = items[positions[j]];
    }
  });
  return result;
}

// How a test stands on an item after what its slot tells: a few tests need more of the item
// (its remembered smart category), which is read in a second round for the items that passed
// every other test.
enum class Verdict { fail, pass, ask };

inline Verdict verdict(bool passed) { return passed ? Verdict::pass : Verdict::fail; }

// The items that pass, in order; the list itself when all of them do. `quick(item, slot)`
// decides from the item's slot (it may move the item to another slot, see
// HistorySearchIndex::textMatches), `full(item, slot)` the items quick asked about.
// Over the whole history (`isHistory`) the slots of the last such pass are taken where they are
// still current.
template <class Quick, class Full>
ClipboardItemList keptBySlot(HistorySearchIndex& index, const ClipboardItemList& items,
                             bool isHistory, bool foldText, Quick&& quick, Full&& full) {
  constexpr quint32 kAsked = 0x80000000u;
  const qsizetype count = items.size();
  std::vector<quint32> kept;  // positions, kAsked on those to ask about
  std::vector<quint32> askedSlots;
  kept.reserve(size_t(count));
  if (isHistory) index.beginHistoryPass(count);
  for (qsizetype i = 0; i < count; ++i) {
    const qsizetype ahead = i + kPrefetchDistance;
    if (ahead < count && (!isHistory || !index.knowsSlot(ahead, *items[ahead])))
      prefetchBookkeeping(*items[ahead]);
    ClipboardItem& item = *items[i];
    qsizetype slot =
        isHistory ? index.historySlot(i, item, foldText) : index.slotOf(item, foldText);
    const Verdict v = quick(item, slot);
    if (isHistory) index.keepSlot(i, item, slot);
    if (v == Verdict::pass) {
      kept.push_back(quint32(i));
    } else if (v == Verdict::ask) {
      kept.push_back(quint32(i) | kAsked);
      askedSlots.push_back(quint32(slot));
    }
  }
  if (isHistory) index.endHistoryPass();
  if (!askedSlots.empty()) {
    size_t asked = 0, out = 0;
    for (size_t j = 0; j < kept.size(); ++j) {
      const size_t ahead = j + size_t(kPrefetchDistance);
      if (ahead < kept.size() && (kept[ahead] & kAsked))
        prefetchRemembered(*items[kept[ahead] & ~kAsked]);
      quint32 position = kept[j];
      if (position & kAsked) {
        position &= ~kAsked;
        if (!full(*items[position], qsizetype(askedSlots[asked++]))) continue;
      }
      kept[out++] = position;
    }
    kept.resize(out);
  }
  if (qsizetype(kept.size()) == count) return items;
  return itemsAt(items, kept);
}

using Facts = HistorySearchIndex::Facts;

// The category an item without assigned category counts under when no smart category decides:
// none without text, else code or text.
qint8 fallbackCategoryOf(const ClipboardItem& item) {
  if (!item.hasText()) return Facts::kNone;
  bool code = false;
  if (const std::optional<bool> known = item.looksLikeShortCode()) {
    code = *known;
  } else {
    const std::optional<QString>& content = item.content();
    code = content && hasAtMostTenThousandCharacters(*content) && Category::looksLikeCode(*content);
  }
  return qint8(code ? SmartCategoryID::code : SmartCategoryID::text);
}

}  // namespace

bool HistorySearch::isShortEnoughForCodeTest(const QString& content) {
  return hasAtMostTenThousandCharacters(content);
}

namespace {

// The SmartCategoryID whose id this is, or kNone.
qint8 smartCategoryNamed(const QUuid& id) {
  for (SmartCategoryID smart : Category::allSmartCategoryIDs())
    if (Category::smartCategoryUuid(smart) == id) return qint8(smart);
  return Facts::kNone;
}

// Which items a category filter or a category token keeps.
struct CategoryRule {
  enum Rule { everything, uncategorized, pinned, images, byId };
  Rule rule = everything;
  qint32 number = -1;          // byId: the category's number in the index (categoryNumber)
  qint8 smart = Facts::kNone;  // the smart category the id names, if any
};

CategoryRule byIdRule(const QUuid& id, HistorySearchIndex& index) {
  return CategoryRule{CategoryRule::byId, index.categoryNumber(id), smartCategoryNamed(id)};
}

CategoryRule filterRule(const std::optional<QUuid>& filter, HistorySearchIndex& index) {
  if (!filter || *filter == Category::allCategoriesId()) return {};
  if (*filter == Category::uncategorizedId())
    return CategoryRule{CategoryRule::uncategorized, -1, Facts::kNone};
  if (*filter == Category::smartCategoryUuid(SmartCategoryID::pinned))
    return CategoryRule{CategoryRule::pinned, -1, Facts::kNone};
  if (*filter == Category::smartCategoryUuid(SmartCategoryID::images))
    return CategoryRule{CategoryRule::images, -1, Facts::kNone};
  return byIdRule(*filter, index);
}

// What one token keeps.
struct TokenTest {
  enum Rule { keepAll, byFlag, byKind, byCategory, byApp, byDevice };
  Rule rule = keepAll;
  quint16 flag = 0;
  quint8 kind = 0;
  CategoryRule category;
  qint32 number = -1;
};

TokenTest tokenTest(const SearchToken& token, HistorySearchIndex& index) {
  TokenTest test;
  auto flag = [&](Facts::Flag bit) {
    test.rule = TokenTest::byFlag;
    test.flag = bit;
  };
  auto kind = [&](Facts::Kind bit) {
    test.rule = TokenTest::byKind;
    test.kind = bit;
  };
  switch (token.type) {
    case SearchTokenType::link:
      flag(Facts::singleURL);
      break;
    case SearchTokenType::image:
      kind(Facts::imageToken);
      break;
    case SearchTokenType::file:
      kind(Facts::fileToken);
      break;
    case SearchTokenType::text:
      kind(Facts::plainText);
      break;
    case SearchTokenType::pinned:
      flag(Facts::pinned);
      break;
    case SearchTokenType::password:
      flag(Facts::concealed);
      break;
    case SearchTokenType::category: {
      if (!token.categoryId) break;
      const QUuid id = *token.categoryId;
      // "All Categories" keeps everything, as the category filter does; "Uncategorized" and
      // "Pinned" select as the category filter does too.
      if (id == Category::allCategoriesId()) break;
      test.rule = TokenTest::byCategory;
      if (id == Category::uncategorizedId())
        test.category.rule = CategoryRule::uncategorized;
      else if (id == Category::smartCategoryUuid(SmartCategoryID::pinned))
        test.category.rule = CategoryRule::pinned;
      else
        test.category = byIdRule(id, index);
      break;
    }
    case SearchTokenType::app:
      if (!token.appBundleId) break;
      test.rule = TokenTest::byApp;
      test.number = index.appNumber(*token.appBundleId);
      break;
    case SearchTokenType::device:
      if (!token.deviceName) break;
      test.rule = TokenTest::byDevice;
      test.number = index.deviceNumber(*token.deviceName);
      break;
  }
  return test;
}

// The tests of one pass over items, each reading the item's facts from the index.
class ItemTests {
 public:
  ItemTests(HistorySearchIndex& index, CategoryManager& categories)
      : m_index(index), m_categories(categories), m_smart(categories.enableSmartCategories()) {}

  // filterCategory's SmartCategoryID, or kNone.
  qint8 filterCategory(ClipboardItem& item, qsizetype slot) {
    Facts& facts = m_index.facts(slot);
    if (m_smart) {
      // The item remembers its detected category; while it holds the very string read last
      // time, that string's meaning is known.
      const SharedText& raw = item._cachedSmartCategorySummaryRaw;
      if (m_index.remembers(facts, raw.sharedValue())) {
        if (facts.rememberedCategory != Facts::kNone) return facts.rememberedCategory;
      } else {
        const std::optional<SmartCategoryID> smart = m_categories.smartCategoryIDForItem(item);
        m_index.remember(facts, raw.sharedValue());
        facts.rememberedCategory = smart ? qint8(*smart) : Facts::kNone;
        if (smart) return qint8(*smart);
      }
    }
    if (facts.fallbackCategory == Facts::kUnknown)
      facts.fallbackCategory = fallbackCategoryOf(item);
    return facts.fallbackCategory;
  }

  bool inCategory(const CategoryRule& rule, ClipboardItem& item, qsizetype slot) {
    const Facts& facts = m_index.facts(slot);
    switch (rule.rule) {
      case CategoryRule::everything:
        return true;
      case CategoryRule::uncategorized:
        return !facts.has(Facts::hasCategoryId) && filterCategory(item, slot) == Facts::kNone;
      case CategoryRule::pinned:
        return facts.has(Facts::pinned);
      case CategoryRule::images:
        return facts.is(Facts::imageFilter, item);
      case CategoryRule::byId:
        // An assigned category decides alone; otherwise the filter category does, which is
        // always a smart one.
        if (facts.has(Facts::hasCategoryId)) return facts.category == rule.number;
        return rule.smart != Facts::kNone && filterCategory(item, slot) == rule.smart;
    }
    return true;
  }

  // The category test as far as the slot decides it: ask when the item's remembered smart
  // category must be read.
  Verdict quickCategory(const CategoryRule& rule, ClipboardItem& item, qsizetype slot) {
    const Facts& facts = m_index.facts(slot);
    switch (rule.rule) {
      case CategoryRule::uncategorized:
        if (facts.has(Facts::hasCategoryId)) return Verdict::fail;
        break;
      case CategoryRule::byId:
        if (facts.has(Facts::hasCategoryId)) return verdict(facts.category == rule.number);
        if (rule.smart == Facts::kNone) return Verdict::fail;
        break;
      default:
        break;
    }
    if (m_smart && rule.rule != CategoryRule::everything && rule.rule != CategoryRule::pinned &&
        rule.rule != CategoryRule::images)
      return Verdict::ask;
    return verdict(inCategory(rule, item, slot));
  }

  // The token test as far as the slot decides it.
  Verdict quick(const TokenTest& test, ClipboardItem& item, qsizetype slot) {
    if (test.rule == TokenTest::byCategory) return quickCategory(test.category, item, slot);
    return verdict(passes(test, item, slot));
  }

  bool passes(const TokenTest& test, ClipboardItem& item, qsizetype slot) {
    const Facts& facts = m_index.facts(slot);
    switch (test.rule) {
      case TokenTest::keepAll:
        return true;
      case TokenTest::byFlag:
        return facts.flags & test.flag;
      case TokenTest::byKind:
        return facts.is(Facts::Kind(test.kind), item);
      case TokenTest::byCategory:
        return inCategory(test.category, item, slot);
      case TokenTest::byApp:
        return facts.app == test.number;
      case TokenTest::byDevice:
        return facts.device == test.number;
    }
    return true;
  }

 private:
  HistorySearchIndex& m_index;
  CategoryManager& m_categories;
  const bool m_smart;
};

}  // namespace

HistorySearch::HistorySearch(const HistoryItemList& list, const HistoryBoardState& state,
                             HistoryLoading& loading, HistoryChangeNotifier& changes)
    : m_list(list), m_state(state), m_loading(loading), m_changes(changes) {}

HistorySearch::~HistorySearch() = default;

HistorySearchIndex& HistorySearch::index() const {
  // The folded long texts go into the program's private folder beside the store (not made here:
  // without it they stay in memory).
  if (!m_searchIndex)
    m_searchIndex = std::make_shared<HistorySearchIndex>(
        QDir(Paths::applicationSupport()).filePath(QString::fromLatin1(Paths::kProductFolderName)));
  return *m_searchIndex;
}

void HistorySearch::forgetTexts(const QSet<const ClipboardItem*>& gone) {
  if (m_searchIndex) m_searchIndex->eraseTexts(gone, m_list.clipboardItems());
}

QList<SearchToken> HistorySearch::lastSearchTokens() const { return index().lastSearchTokens; }

// ---- category filter ----------------------------------------------------------------------------

std::optional<Category> HistorySearch::filterCategory(const ClipboardItemPtr& item) const {
  HistorySearchIndex& index = this->index();
  ItemTests tests(index, CategoryManager::shared());
  const qint8 category = tests.filterCategory(*item, index.slotOf(*item));
  if (category == Facts::kNone) return std::nullopt;
  return Category::builtInSmartCategory(SmartCategoryID(category));
}

// ---- tokens and text ----------------------------------------------------------------------------

ClipboardItemList HistorySearch::applySearchToken(const SearchToken& token,
                                                  const ClipboardItemList& items) const {
  HistorySearchIndex& index = this->index();
  const TokenTest test = tokenTest(token, index);
  if (test.rule == TokenTest::keepAll) return items;
  index.beginPass(m_list.clipboardItems());
  ItemTests tests(index, CategoryManager::shared());
  return keptBySlot(
      index, items, false, false,
      [&](ClipboardItem& item, qsizetype& slot) { return tests.quick(test, item, slot); },
      [&](ClipboardItem& item, qsizetype slot) { return tests.passes(test, item, slot); });
}

ClipboardItemList HistorySearch::collectionItems(const QString& searchText,
                                                 const QList<QUuid>& categories,
                                                 const FactsTest& keep, bool codeTests) {
  HistorySearchIndex& index = this->index();
  const HistorySearchIndex::Query query(searchText);
  const bool textStep = !searchText.isEmpty();
  std::vector<CategoryRule> rules;
  for (const QUuid& id : categories) rules.push_back(byIdRule(id, index));
  // As the display list's search: the texts not folded yet (and the long texts' code tests) are
  // worked out on several threads first, and one pass over the index marks the texts that hold
  // the query.
  m_loading.prepareItemsForPass(textStep, codeTests || !rules.empty(), codeTests);
  index.prepareText(query, m_list.clipboardItems());
  ItemTests tests(index, CategoryManager::shared());
  auto quick = [&](ClipboardItem& item, qsizetype& slot) {
    if (textStep && !index.textMatches(item, slot, query)) return Verdict::fail;
    if (keep && !keep(item, index.facts(slot))) return Verdict::fail;
    bool asked = false;
    for (const CategoryRule& rule : rules) {
      const Verdict v = tests.quickCategory(rule, item, slot);
      if (v == Verdict::fail) return Verdict::fail;
      asked |= v == Verdict::ask;
    }
    return asked ? Verdict::ask : Verdict::pass;
  };
  auto full = [&](ClipboardItem& item, qsizetype slot) {
    for (const CategoryRule& rule : rules)
      if (!tests.inCategory(rule, item, slot)) return false;
    return true;
  };
  if (!textStep && !keep && rules.empty()) return m_list.clipboardItems();
  return keptBySlot(index, m_list.clipboardItems(), true, textStep, quick, full);
}

bool HistorySearch::itemMatchesSearchText(const ClipboardItemPtr& item,
                                          const QString& searchText) const {
  if (searchText.isEmpty()) return true;
  return index().matches(*item, HistorySearchIndex::Query(searchText));
}

// ---- runs ---------------------------------------------------------------------------------------

void HistorySearch::runSearch(const QList<SearchToken>* tokens, const QString& searchText,
                              bool showOnlyText) {
  HistorySearchIndex& index = this->index();
  const HistorySearchIndex::Query query(searchText);
  const bool textStep = !searchText.isEmpty();
  // The texts not folded yet (all of them on the first search) and the long texts the warm-up
  // has not reached are worked out on several threads first, not one by one in the pass.
  m_loading.prepareItemsForPass(
      textStep, m_state.selectedCategoryFilter().has_value() || (tokens && !tokens->isEmpty()));
  // Marks the folded texts that hold the query; items new or changed since are folded as they
  // are met.
  index.prepareText(query, m_list.clipboardItems());
  ItemTests tests(index, CategoryManager::shared());
  const CategoryRule category = filterRule(m_state.selectedCategoryFilter(), index);
  std::vector<TokenTest> tokenTests;
  if (tokens) {
    for (const SearchToken& token : *tokens) {
      const TokenTest test = tokenTest(token, index);
      if (test.rule != TokenTest::keepAll) tokenTests.push_back(test);
    }
  }
  // Without a board the category filter joins the other steps in one pass over the history.
  const bool boardStep = m_state.activeClipboardBoardID().has_value();
  ClipboardItemList list = m_list.clipboardItems();
  if (boardStep) {
    if (category.rule != CategoryRule::everything)
      list = keptBySlot(
          index, list, true, false,
          [&](ClipboardItem& item, qsizetype& slot) {
            return tests.quickCategory(category, item, slot);
          },
          [&](ClipboardItem& item, qsizetype slot) {
            return tests.inCategory(category, item, slot);
          });
    list = HistoryCategories::itemsInActiveBoard(m_state, list);
  }
  const bool categoryStep = !boardStep && category.rule != CategoryRule::everything;
  // An item met first by the text step gets its text folded at once.
  const bool foldAtOnce = textStep && !categoryStep && tokenTests.empty() && !showOnlyText;
  // Every test is a filter of its own; what is kept is the same whatever their order. Those the
  // slot decides come first, the text among them; the remembered smart categories are read only
  // for the items that passed all of those.
  auto quick = [&](ClipboardItem& item, qsizetype& slot) {
    bool asked = false;
    auto apply = [&](Verdict v) {
      asked |= v == Verdict::ask;
      return v != Verdict::fail;
    };
    if (categoryStep && !apply(tests.quickCategory(category, item, slot))) return Verdict::fail;
    for (const TokenTest& test : tokenTests)
      if (!apply(tests.quick(test, item, slot))) return Verdict::fail;
    if (showOnlyText && !index.facts(slot).has(Facts::hasContent)) return Verdict::fail;
    if (textStep && !index.textMatches(item, slot, query)) return Verdict::fail;
    return asked ? Verdict::ask : Verdict::pass;
  };
  auto full = [&](ClipboardItem& item, qsizetype slot) {
    if (categoryStep && !tests.inCategory(category, item, slot)) return false;
    for (const TokenTest& test : tokenTests)
      if (test.rule == TokenTest::byCategory && !tests.inCategory(test.category, item, slot))
        return false;
    return true;
  };
  if (categoryStep || !tokenTests.empty() || showOnlyText || textStep)
    list = keptBySlot(index, list, !boardStep, foldAtOnce, quick, full);
  if (textStep) {
    // How much of the folded texts the search read back from the index's file: what grows with
    // the history's long texts (counts only, no text).
    const qint64 readBack = index.scanReadBytes();
    const qsizetype found = list.size();
    DebugLog::debug(DebugConfig::LogType::ui, [=] {
      return QStringLiteral("[SEARCH] ") + QString::number(found) +
             QStringLiteral(" items found, ") + QString::number(double(readBack) / 1e6, 'f', 1) +
             QStringLiteral(" MB of folded texts read back");
    });
  }
  publishDisplayItems(list);
  m_lastSearchText = searchText;
  m_lastShowOnlyText = showOnlyText;
  if (tokens) {
    index.lastSearchTokens = *tokens;
    m_lastUsedTokenSearch = true;
  } else {
    index.lastSearchTokens.clear();
    m_lastUsedTokenSearch = false;
  }
  m_lastSearchBasis = searchBasis();
}

HistorySearch::SearchBasis HistorySearch::searchBasis() const {
  return {m_list.clipboardItemsGeneration(), ClipboardItem::latestRevision(),
          m_searchInputsChanges, m_state.selectedCategoryFilter(),
          m_state.activeClipboardBoardID()};
}

void HistorySearch::showSearchResults(const QList<SearchToken>& tokens, const QString& searchText,
                                      bool showOnlyText) {
  const bool sameSearch =
      searchText == m_lastSearchText && showOnlyText == m_lastShowOnlyText &&
      (tokens.isEmpty() ? !m_lastUsedTokenSearch
                        : m_lastUsedTokenSearch && tokens == index().lastSearchTokens);
  if (sameSearch && m_lastSearchBasis == searchBasis()) return;
  runSearch(tokens.isEmpty() ? nullptr : &tokens, searchText, showOnlyText);
}

void HistorySearch::updateDisplayItems(const QString& searchText, bool showOnlyText) {
  runSearch(nullptr, searchText, showOnlyText);
}

void HistorySearch::updateDisplayItemsWithTokens(const QList<SearchToken>& tokens,
                                                 const QString& searchText, bool showOnlyText) {
  runSearch(&tokens, searchText, showOnlyText);
}

void HistorySearch::refreshDisplayItems() {
  if (m_loading.isLoadingFromStorage()) return;
  redisplayLastSearch();
}

// A change of the history, of an item's category or of the category filter runs the search on
// screen again, its tokens included: the field still shows them, and a list filtered by its text
// alone would show what the chips say it does not.
void HistorySearch::redisplayLastSearch() {
  if (m_lastUsedTokenSearch) {
    // A copy: the run replaces the remembered tokens.
    const QList<SearchToken> tokens = index().lastSearchTokens;
    updateDisplayItemsWithTokens(tokens, m_lastSearchText, m_lastShowOnlyText);
  } else {
    updateDisplayItems(m_lastSearchText, m_lastShowOnlyText);
  }
}

qsizetype HistorySearch::releaseDisplayItemsSharing(const ClipboardItemList& items) {
  if (m_displayItems.constData() != items.constData()) return 0;
  const qsizetype released = m_displayItems.size();
  m_displayItems = ClipboardItemList();
  return released;
}

void HistorySearch::publishDisplayItems(const ClipboardItemList& items) {
  // Compared through the const list: a non-const look would copy a list shared with the history.
  const ClipboardItemList& shown = m_displayItems;
  bool same = items.size() == shown.size();
  for (qsizetype i = 0; same && i < items.size(); ++i) same = items[i].get() == shown[i].get();
  if (same) {
    // The same items in a list of their own: the one handed in (mostly the history's) is kept
    // instead, so that the two lists are one.
    if (shown.constData() != items.constData()) m_displayItems = items;
    return;
  }
  ClipboardItemList old = std::exchange(m_displayItems, items);
  m_changes.displayChanged();
  // When this was the last hold on the old list, its items' reference counts are let go here,
  // their lines requested ahead.
  if (!old.isDetached()) return;
  const qsizetype count = old.size();
  for (qsizetype i = 0; i < count; ++i) {
    if (i + kPrefetchDistance < count)
      __builtin_prefetch(referenceCountOf(old[i + kPrefetchDistance]), 1);
    old[i].reset();
  }
}

