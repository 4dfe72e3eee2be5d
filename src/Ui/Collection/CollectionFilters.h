// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QIcon>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

#include "Categories/Category.h"
#include "History/ClipboardItemList.h"
#include "Items/ClipboardItem.h"
#include "Search/SearchToken.h"

class HistorySearch;

class CategoryManager;

// The date ranges of the collection window, in menu order.
enum class CollectionDateFilter { allTime, today, thisWeek, thisMonth, last3Months, thisYear };

namespace CollectionDateFilters {
const QList<CollectionDateFilter>& all();
QString rawValue(CollectionDateFilter filter);
std::optional<CollectionDateFilter> fromRawValue(const QString& raw);
QString displayName(CollectionDateFilter filter);
// The first moment the range admits, in `now`'s time zone, weeks starting on `firstDayOfWeek`;
// none for allTime. Three months back keeps the time of day and clamps the day.
std::optional<QDateTime> startDate(CollectionDateFilter filter, const QDateTime& now,
                                   Qt::DayOfWeek firstDayOfWeek);
// The same at the clock's now and the locale's first day of the week.
std::optional<QDateTime> startDate(CollectionDateFilter filter);
}  // namespace CollectionDateFilters

size_t qHash(SmartCategoryID id, size_t seed = 0);

// What the collection window narrows the history by: any of the chosen applications, any of
// the chosen kinds, pinned only, any of the chosen categories, and a date range; the fields
// combine with "all". The default value filters nothing.
struct CollectionFilters {
  QSet<QString> sourceApps;
  QSet<SmartCategoryID> contentTypes;
  bool showOnlyPinned = false;
  QSet<QUuid> userCategories;
  CollectionDateFilter dateFilter = CollectionDateFilter::allTime;

  bool operator==(const CollectionFilters&) const = default;
  bool isEmpty() const { return *this == CollectionFilters(); }
  // The items that pass, in their order; the date range starts at `start` (none: no range).
  ClipboardItemList apply(const ClipboardItemList& items,
                          const std::optional<QDateTime>& start) const;
  ClipboardItemList apply(const ClipboardItemList& items) const;
  static bool matchesAnyContentType(const ClipboardItem& item, const QSet<SmartCategoryID>& types);
  static bool matchesContentType(const ClipboardItem& item, SmartCategoryID type);
};

// A source application offered as a filter; rows are equal when their ids are.
struct SourceAppInfo {
  QString id;
  QString name;
  QIcon icon;

  bool operator==(const SourceAppInfo& other) const { return id == other.id; }
  // The row of one bundle identifier: the installed application's name and icon, else the text
  // after the identifier's last "." and no icon.
  static SourceAppInfo forBundleIdentifier(const QString& bundleIdentifier);
};
size_t qHash(const SourceAppInfo& app, size_t seed = 0);

namespace CollectionSearch {
// The items of `items` that match one search token, in their order.
ClipboardItemList applySearchToken(const SearchToken& token, const ClipboardItemList& items,
                                   const CategoryManager* categories);
// Every token, then the text (in any case, in the content, the file name or the source
// application), then the filters.
ClipboardItemList filteredItems(const ClipboardItemList& items, const QList<SearchToken>& tokens,
                                const QString& searchText, const CollectionFilters& filters,
                                const CategoryManager* categories);
// What the collection window shows of the history `search` searches: the items whose searched
// text holds `searchText` (as the history window's search finds it), then those that the tokens
// and the filters keep, as applySearchToken and CollectionFilters::apply keep them; in one pass
// over the history's search index, reading the items' facts there rather than each item's record.
ClipboardItemList shownItems(HistorySearch& search, const QList<SearchToken>& tokens,
                             const QString& searchText, const CollectionFilters& filters);
}  // namespace CollectionSearch
