// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

#include "History/ClipboardItemList.h"
#include "History/HistoryDisplay.h"
#include "Items/ClipboardItem.h"
#include "Search/HistorySearchIndex.h"

struct Category;
class HistoryBoardState;
class HistoryChangeNotifier;
class HistoryItemList;
class HistoryLoading;
struct SearchToken;

// The displayed list of the history: the category filter, the active board, search tokens, the
// text-only switch and the free search text over the history list, published (the manager's
// displayItemsChanged) only when the shown sequence of items changes; the search index behind
// it, the last search (run again after every change of the list) and the history's source
// applications and devices. Owned by the manager; works through the history list, the published
// boards and category filter, the loading and the announcements.
class HistorySearch final : public HistoryDisplay {
 public:
  HistorySearch(const HistoryItemList& list, const HistoryBoardState& state,
                HistoryLoading& loading, HistoryChangeNotifier& changes);
  HistorySearch(const HistorySearch&) = delete;
  HistorySearch& operator=(const HistorySearch&) = delete;
  ~HistorySearch() override;

  const ClipboardItemList& displayItems() const override { return m_displayItems; }
  // Lets go of the displayed list when it is the history list itself (`items`), so that an edit
  // of the history in place does not copy it; returns the size of the list let go (0: kept).
  qsizetype releaseDisplayItemsSharing(const ClipboardItemList& items);

  // The displayed list of a plain search, and of one with tokens.
  void updateDisplayItems(const QString& searchText, bool showOnlyText);
  void updateDisplayItemsWithTokens(const QList<SearchToken>& tokens, const QString& searchText,
                                    bool showOnlyText);
  // The displayed list of this search (with tokens as updateDisplayItemsWithTokens, without as
  // updateDisplayItems), keeping the list already published when it is this search's result: the
  // same search ran last and since then no item was made or changed and the history list, the
  // boards, the categories, the category filter and the active board stayed as they were.
  void showSearchResults(const QList<SearchToken>& tokens, const QString& searchText,
                         bool showOnlyText);
  // Runs the last search again over the history list (its tokens included: the field still
  // shows them); refreshDisplayItems not while the history loads.
  void redisplayLastSearch() override;
  void refreshDisplayItems() override;
  // The boards or the categories changed: the same search may find other items.
  void noteInputsChanged() { ++m_searchInputsChanges; }

  // What the displayed list was last searched for.
  const QString& lastSearchText() const { return m_lastSearchText; }
  bool lastShowOnlyText() const { return m_lastShowOnlyText; }
  QList<SearchToken> lastSearchTokens() const;
  // Whether the last search of the displayed list was one with tokens.
  bool lastUsedTokenSearch() const { return m_lastUsedTokenSearch; }

  ClipboardItemList applySearchToken(const SearchToken& token,
                                     const ClipboardItemList& items) const;
  bool itemMatchesSearchText(const ClipboardItemPtr& item, const QString& searchText) const;
  // The smart category an item counts under for the category filter (none for an item without
  // text that no smart category takes).
  std::optional<Category> filterCategory(const ClipboardItemPtr& item) const;
  // A test of one item that reads what it can of the item's facts in the search index.
  using FactsTest = std::function<bool(ClipboardItem& item, HistorySearchIndex::Facts& facts)>;
  // The items of the history whose searched text holds `searchText` (found through the search
  // index as the display list's search finds them; concealed items never match; all of them for
  // an empty text), that count under each of `categories` (as a category token of the
  // collection window reads it: an assigned category alone decides, else the smart or code or
  // text category the item counts under), and that `keep` keeps; in order, in one pass over the
  // index. `codeTests`: `keep` asks for the code markers of texts kept in the store (they are
  // worked out on several threads first).
  ClipboardItemList collectionItems(const QString& searchText, const QList<QUuid>& categories,
                                    const FactsTest& keep, bool codeTests = false);

  // The search index (its facts' numbers for the tests of collectionItems).
  HistorySearchIndex& index() const;
  // The folded texts of these items leave the index (and its file); nothing before the index
  // was made.
  void forgetTexts(const QSet<const ClipboardItem*>& gone);

  // Whether a text is short enough (at most 10,000 user-perceived characters) for the code test
  // of the category a text without smart category counts under.
  static bool isShortEnoughForCodeTest(const QString& content);

 private:
  void runSearch(const QList<SearchToken>* tokens, const QString& searchText, bool showOnlyText);
  void publishDisplayItems(const ClipboardItemList& items);
  // What a search's result depends on besides the search itself; while it is the same, the same
  // search finds the same items.
  struct SearchBasis {
    quint64 itemsGeneration = 0;
    quint64 itemRevision = 0;
    quint64 boardsAndCategories = 0;
    std::optional<QUuid> categoryFilter;
    std::optional<QUuid> board;
    bool operator==(const SearchBasis&) const = default;
  };
  SearchBasis searchBasis() const;

  const HistoryItemList& m_list;
  const HistoryBoardState& m_state;
  HistoryLoading& m_loading;
  HistoryChangeNotifier& m_changes;
  ClipboardItemList m_displayItems;
  QString m_lastSearchText;
  bool m_lastShowOnlyText = false;
  bool m_lastUsedTokenSearch = false;
  // The basis of the last search run (none before the first); m_searchInputsChanges counts the
  // changes of the boards and of the categories.
  std::optional<SearchBasis> m_lastSearchBasis;
  quint64 m_searchInputsChanges = 0;
  mutable std::shared_ptr<HistorySearchIndex> m_searchIndex;
};
