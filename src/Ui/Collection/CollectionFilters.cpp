// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Collection/CollectionFilters.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTextBoundaryFinder>
#include <QTimeZone>
#include <algorithm>

#include "Base/Clock.h"
#include "Categories/CategoryManager.h"
#include "History/HistoryCategories.h"
#include "History/HistorySearch.h"
#include "Platform/AppDirectory.h"
#include "Ui/HistoryList/SourceAppIcons.h"

namespace CollectionDateFilters {

// The list is built on the first call and shared by reference afterwards. Its order is the menu
// order, and fromRawValue() walks it, so a range left out here could not be read back from its raw
// value.
const QList<CollectionDateFilter>& all() {
  static const QList<CollectionDateFilter> list = {
      CollectionDateFilter::allTime,   CollectionDateFilter::today,
      CollectionDateFilter::thisWeek,  CollectionDateFilter::thisMonth,
      CollectionDateFilter::last3Months, CollectionDateFilter::thisYear};
  return list;
}

// These strings are the keys that fromRawValue() compares exactly, case included, so each must
// stay unique. They are not translated, unlike displayName().
QString rawValue(CollectionDateFilter filter) {
  switch (filter) {
    case CollectionDateFilter::allTime: return QStringLiteral("allTime");
    case CollectionDateFilter::today: return QStringLiteral("today");
    case CollectionDateFilter::thisWeek: return QStringLiteral("thisWeek");
    case CollectionDateFilter::thisMonth: return QStringLiteral("thisMonth");
    case CollectionDateFilter::last3Months: return QStringLiteral("last3Months");
    case CollectionDateFilter::thisYear: return QStringLiteral("thisYear");
  }
  return {};
}

// Inverts rawValue() by trying each range, so the two cannot drift apart. "thisWeek" gives
// thisWeek, while "ThisWeek" or an unknown text gives nullopt and leaves the choice of a default
// to the caller.
std::optional<CollectionDateFilter> fromRawValue(const QString& raw) {
  for (CollectionDateFilter filter : all())
    if (rawValue(filter) == raw) return filter;
  return std::nullopt;
}

// The text depends on the interface language, so it is for display and not for use as a key. Each
// literal stands inside its own translate() call so that Qt's translation tools can extract it.
QString displayName(CollectionDateFilter filter) {
  switch (filter) {
    case CollectionDateFilter::allTime:
      return QCoreApplication::translate("CollectionDateFilters", "All Time");
    case CollectionDateFilter::today:
      return QCoreApplication::translate("CollectionDateFilters", "Today");
    case CollectionDateFilter::thisWeek:
      return QCoreApplication::translate("CollectionDateFilters", "This Week");
    case CollectionDateFilter::thisMonth:
      return QCoreApplication::translate("CollectionDateFilters", "This Month");
    case CollectionDateFilter::last3Months:
      return QCoreApplication::translate("CollectionDateFilters", "Last 3 Months");
    case CollectionDateFilter::thisYear:
      return QCoreApplication::translate("CollectionDateFilters", "This Year");
  }
  return {};
}

std::optional<QDateTime> startDate(CollectionDateFilter filter, const QDateTime& now,
                                   Qt::DayOfWeek firstDayOfWeek) {
  const QTimeZone zone = now.timeZone();
  const QDate today = now.date();
  // startOfDay() gives the first valid moment of the day in the zone, which also covers a day
  // whose midnight is skipped by a clock change.
  const auto startOf = [&zone](QDate day) { return std::optional<QDateTime>(day.startOfDay(zone)); };
  switch (filter) {
    case CollectionDateFilter::allTime: return std::nullopt;
    case CollectionDateFilter::today: return startOf(today);
    case CollectionDateFilter::thisWeek: {
      // Days since the week began, from 0 to 6; adding 7 keeps the left side of % from going
      // negative. On a Wednesday (3) with weeks starting on Sunday (7), (3 - 7 + 7) % 7 = 3 days
      // back; starting on Monday (1), it is 2.
      const int back = (today.dayOfWeek() - int(firstDayOfWeek) + 7) % 7;
      return startOf(today.addDays(-back));
    }
    case CollectionDateFilter::thisMonth: return startOf(QDate(today.year(), today.month(), 1));
    // The one range that does not begin at the start of a day: 31 May 14:30 gives 14:30 on the
    // last day of February.
    case CollectionDateFilter::last3Months: return now.addMonths(-3);
    case CollectionDateFilter::thisYear: return startOf(QDate(today.year(), 1, 1));
  }
  return std::nullopt;
}

std::optional<QDateTime> startDate(CollectionDateFilter filter) {
  return startDate(filter, Clock::shared().now(), QLocale().firstDayOfWeek());
}

}  // namespace CollectionDateFilters

// The cast picks Qt's integer overload; without it the call would resolve to this same function
// and recurse.
size_t qHash(SmartCategoryID id, size_t seed) { return ::qHash(int(id), seed); }

// Hashes the id alone because operator== compares the id alone: equal rows must have equal hashes,
// even when their names or icons differ.
size_t qHash(const SourceAppInfo& app, size_t seed) { return ::qHash(app.id, seed); }

namespace {

// True for an image item and also for an item of another kind that carries at least one image.
bool hasImages(const ClipboardItem& item) {
  return item.isImage() || (item.images() && !item.images()->isEmpty());
}

// An item that is both a file and an image counts as an image only, so the file and image kinds do
// not both claim it through isImage().
bool isFileItem(const ClipboardItem& item) {
  return (item.fileURL() || item.fileURLs()) && !item.isImage();
}

// Counts user-perceived characters but stops one past the limit, so a very long text is not walked
// to its end. With a limit of 2, "abcd" returns 3, which means "more than 2" and not the true
// length. An empty text returns 0.
qsizetype graphemeCount(const QString& text, qsizetype limit) {
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
  qsizetype count = 0;
  while (graphemes.toNextBoundary() > 0 && count <= limit) ++count;
  return count;
}

}  // namespace

// The kinds overlap: a pinned link matches both pinned and urls. The text kind here leaves out
// single links only, whereas the text search token in matchesToken() also leaves out files and
// images.
bool CollectionFilters::matchesContentType(const ClipboardItem& item, SmartCategoryID type) {
  switch (type) {
    case SmartCategoryID::pinned: return item.isPinned();
    // Whether there is a text, without reading a text kept in the store back.
    case SmartCategoryID::text: return item.hasText() && !item.cachedIsSingleURL();
    case SmartCategoryID::images: return hasImages(item);
    case SmartCategoryID::files: return isFileItem(item);
    case SmartCategoryID::urls: return item.cachedIsSingleURL();
    case SmartCategoryID::code: return item.content() && Category::holdsCodeMarkers(*item.content());
    case SmartCategoryID::colors: return item.cachedHexString().has_value();
    case SmartCategoryID::passwords: return item.isConcealed();
  }
  return false;
}

// An empty set matches nothing, so callers test for an empty set first when it should mean "no
// restriction".
bool CollectionFilters::matchesAnyContentType(const ClipboardItem& item,
                                              const QSet<SmartCategoryID>& types) {
  for (SmartCategoryID type : types)
    if (matchesContentType(item, type)) return true;
  return false;
}

ClipboardItemList CollectionFilters::apply(const ClipboardItemList& items,
                                           const std::optional<QDateTime>& start) const {
  // Judged by the fields alone: with all of them at their defaults the list comes back as it is,
  // and a start passed in has no effect.
  if (isEmpty()) return items;
  ClipboardItemList kept;
  kept.reserve(items.size());
  for (const ClipboardItemPtr& item : items) {
    if (!item) continue;
    if (showOnlyPinned && !item->isPinned()) continue;
    // Once applications are chosen, an item with no known source application is dropped. The same
    // goes below for an item with no category once categories are chosen.
    if (!sourceApps.isEmpty() && (!item->sourceAppBundleIdentifier() ||
                                  !sourceApps.contains(*item->sourceAppBundleIdentifier())))
      continue;
    if (!contentTypes.isEmpty() && !matchesAnyContentType(*item, contentTypes)) continue;
    if (!userCategories.isEmpty() &&
        (!item->categoryId() || !userCategories.contains(*item->categoryId())))
      continue;
    // An item dated exactly at the start is kept. There is no upper bound, so a date later than
    // now passes too.
    if (start && item->date() < *start) continue;
    kept.append(item);
  }
  return kept;
}

ClipboardItemList CollectionFilters::apply(const ClipboardItemList& items) const {
  // The start is worked out once per call, so all the items are measured against the same moment.
  return apply(items, CollectionDateFilters::startDate(dateFilter));
}

// Builds a row even for an application that is not installed, so history from a removed one can
// still be filtered. The icon goes through QPixmap, which ties this to the GUI thread.
SourceAppInfo SourceAppInfo::forBundleIdentifier(const QString& bundleIdentifier) {
  SourceAppInfo info;
  info.id = bundleIdentifier;
  if (AppDirectory::shared().findById(bundleIdentifier)) {
    info.name = HistoryCategories::applicationDisplayName(bundleIdentifier);
    const QImage icon = SourceAppIcons::icon(bundleIdentifier, false);
    if (!icon.isNull()) info.icon = QIcon(QPixmap::fromImage(icon));
  } else {
    const qsizetype dot = bundleIdentifier.lastIndexOf(QLatin1Char('.'));
    // "org.example.Editor" gives "Editor"; an identifier without a dot is used whole.
    info.name = dot < 0 ? bundleIdentifier : bundleIdentifier.mid(dot + 1);
  }
  return info;
}


namespace CollectionSearch {

namespace {

// Dereferences the token's optional value without a test for app, device and category tokens, so
// it relies on applySearchToken() having turned away tokens that lack it.
bool matchesToken(const SearchToken& token, ClipboardItem& item,
                  const CategoryManager* categories) {
  switch (token.type) {
    case SearchTokenType::link: return item.cachedIsSingleURL();
    case SearchTokenType::image: return hasImages(item);
    case SearchTokenType::file: return isFileItem(item);
    case SearchTokenType::text:
      return item.hasText() && !item.fileURL() && !item.fileURLs() && !item.isImage() &&
             !item.cachedIsSingleURL();
    case SearchTokenType::pinned: return item.isPinned();
    case SearchTokenType::password: return item.isConcealed();
    case SearchTokenType::app:
      return item.sourceAppBundleIdentifier() && *item.sourceAppBundleIdentifier() == *token.appBundleId;
    case SearchTokenType::device:
      return item.sourceDevice() && *item.sourceDevice() == *token.deviceName;
    case SearchTokenType::category: {
      // A category assigned to the item settles the answer alone; the smart categories are asked
      // only for an item without one.
      if (item.categoryId()) return *item.categoryId() == *token.categoryId;
      std::optional<Category> effective =
          categories ? categories->smartCategoryForItem(item) : std::nullopt;
      // The fallback when no manager is given or it finds no category: content that looks like
      // code counts as the built-in code category, other content as text. An item without content
      // stays without a category and fails.
      if (!effective && item.content()) {
        const QString& text = *item.content();
        // The length is tested first, so looksLikeCode() does not run on a text over 10000
        // characters; such a text counts as plain text.
        const bool code = graphemeCount(text, 10000) <= 10000 && Category::looksLikeCode(text);
        effective = Category::builtInSmartCategory(code ? SmartCategoryID::code : SmartCategoryID::text);
      }
      return effective && effective->id == *token.categoryId;
    }
  }
  return false;
}

}  // namespace

ClipboardItemList applySearchToken(const SearchToken& token, const ClipboardItemList& items,
                                   const CategoryManager* categories) {
  // A token without the value its type needs filters nothing.
  if ((token.type == SearchTokenType::category && !token.categoryId) ||
      (token.type == SearchTokenType::app && !token.appBundleId) ||
      (token.type == SearchTokenType::device && !token.deviceName))
    return items;
  ClipboardItemList kept;
  for (const ClipboardItemPtr& item : items)
    if (item && matchesToken(token, *item, categories)) kept.append(item);
  return kept;
}

ClipboardItemList filteredItems(const ClipboardItemList& items, const QList<SearchToken>& tokens,
                                const QString& searchText, const CollectionFilters& filters,
                                const CategoryManager* categories) {
  ClipboardItemList list = items;
  // Each token narrows what the one before it left, so tokens combine with "all": two app tokens
  // for different applications leave nothing, while two applications chosen in the filters admit
  // either.
  for (const SearchToken& token : tokens) list = applySearchToken(token, list, categories);
  if (!searchText.isEmpty()) {
    // Case-folded matching: the same answer as lower-casing both sides for nearly every text,
    // without making a lower-cased copy of each (long) text on every keystroke.
    ClipboardItemList kept;
    for (const ClipboardItemPtr& item : list) {
      const auto has = [&searchText](const std::optional<QString>& field) {
        // A field the item does not have is no match, not an error.
        return field && field->contains(searchText, Qt::CaseInsensitive);
      };
      // A concealed text is not searched: typing would tell what it holds.
      if ((!item->isConcealed() && has(item->content())) || has(item->filename()) ||
          has(item->sourceAppBundleIdentifier()))
        kept.append(item);
    }
    list = kept;
  }
  return filters.apply(list);
}

namespace {

using Facts = HistorySearchIndex::Facts;

// One token other than a category token, as the item's facts tell it.
struct FactsToken {
  enum Rule { flag, kind, app, device };
  // The rule decides which of the next two fields counts: bits for flag and kind, number for app
  // and device.
  Rule rule = flag;
  quint8 bits = 0;
  qint32 number = -1;

  bool passes(ClipboardItem& item, const Facts& facts) const {
    switch (rule) {
      case flag: return facts.flags & bits;
      // Bits holds a single kind here, turned back into the enum it came from. The item goes along
      // because the facts alone may not settle the kind.
      case kind: return facts.is(Facts::Kind(bits), item);
      case app: return facts.app == number;
      case device: return facts.device == number;
    }
    return true;
  }
};

// The content type as matchesContentType tells it, from the item's facts.
bool hasContentType(ClipboardItem& item, Facts& facts, SmartCategoryID type) {
  // Must give the same answers as matchesContentType(); a change to a kind there needs its
  // counterpart here.
  switch (type) {
    case SmartCategoryID::pinned: return facts.has(Facts::pinned);
    case SmartCategoryID::text:
      return facts.has(Facts::hasContent) && !facts.has(Facts::singleURL);
    case SmartCategoryID::images: return facts.is(Facts::imageFilter, item);
    case SmartCategoryID::files: return facts.is(Facts::fileToken, item);
    case SmartCategoryID::urls: return facts.has(Facts::singleURL);
    case SmartCategoryID::code:
      // Two bits are needed: one says the answer is known, the other what it is. Without the
      // first, a text with no markers would look the same as one not yet examined and be read
      // again each time.
      if (!(facts.lazy & Facts::codeMarkersKnown)) {
        // (Known ahead for the texts kept in the store, and worked out on several threads for
        // the others: this reads only what that missed.)
        const bool holds = CollectionFilters::matchesContentType(item, SmartCategoryID::code);
        facts.lazy |= Facts::codeMarkersKnown | (holds ? Facts::codeMarkers : 0);
      }
      return facts.lazy & Facts::codeMarkers;
    case SmartCategoryID::colors: return facts.has(Facts::hexColor);
    case SmartCategoryID::passwords: return facts.has(Facts::concealed);
  }
  return false;
}

}  // namespace

ClipboardItemList shownItems(HistorySearch& search, const QList<SearchToken>& tokens,
                             const QString& searchText, const CollectionFilters& filters) {
  // Names and ids are turned into the index's numbers before the pass, so that the test run on
  // each item compares integers and not strings.
  HistorySearchIndex& index = search.index();
  std::vector<FactsToken> tests;
  // Category tokens are kept apart from the other tests, as the search takes them as an argument
  // of its own.
  QList<QUuid> categories;
  for (const SearchToken& token : tokens) {
    switch (token.type) {
      case SearchTokenType::link: tests.push_back({FactsToken::flag, Facts::singleURL}); break;
      case SearchTokenType::image: tests.push_back({FactsToken::kind, Facts::imageFilter}); break;
      case SearchTokenType::file: tests.push_back({FactsToken::kind, Facts::fileToken}); break;
      case SearchTokenType::text: tests.push_back({FactsToken::kind, Facts::textOnly}); break;
      case SearchTokenType::pinned: tests.push_back({FactsToken::flag, Facts::pinned}); break;
      case SearchTokenType::password: tests.push_back({FactsToken::flag, Facts::concealed}); break;
      // A token without the value its type needs filters nothing.
      case SearchTokenType::app:
        if (token.appBundleId)
          tests.push_back({FactsToken::app, 0, index.appNumber(*token.appBundleId)});
        break;
      case SearchTokenType::device:
        if (token.deviceName)
          tests.push_back({FactsToken::device, 0, index.deviceNumber(*token.deviceName)});
        break;
      case SearchTokenType::category:
        if (token.categoryId) categories.append(*token.categoryId);
        break;
    }
  }
  QSet<qint32> apps;
  for (const QString& app : filters.sourceApps) apps.insert(index.appNumber(app));
  QSet<qint32> assigned;
  for (const QUuid& category : filters.userCategories) assigned.insert(index.categoryNumber(category));
  const std::vector<SmartCategoryID> types(filters.contentTypes.begin(), filters.contentTypes.end());
  // Fixed before the pass, so the range cannot shift while items are being tested.
  const std::optional<QDateTime> start = CollectionDateFilters::startDate(filters.dateFilter);
  const bool pinnedOnly = filters.showOnlyPinned;
  // Captures this function's locals by reference, so the test is valid only until shownItems()
  // returns and must not be stored. The facts are writable because hasContentType() records the
  // code answer in them.
  auto keep = [&](ClipboardItem& item, Facts& facts) {
    for (const FactsToken& test : tests)
      if (!test.passes(item, facts)) return false;
    if (pinnedOnly && !facts.has(Facts::pinned)) return false;
    // A negative application number is refused outright, even if a chosen application was itself
    // given that number.
    if (!apps.isEmpty() && (facts.app < 0 || !apps.contains(facts.app))) return false;
    if (!types.empty() &&
        std::none_of(types.begin(), types.end(),
                     [&](SmartCategoryID type) { return hasContentType(item, facts, type); }))
      return false;
    if (!assigned.isEmpty() &&
        (!facts.has(Facts::hasCategoryId) || !assigned.contains(facts.category)))
      return false;
    if (start && item.date() < *start) return false;
    return true;
  };
  // Category tokens and the search text do not count here, since both are passed on separately.
  // When nothing else narrows, a null test spares the call to keep for each item.
  const bool narrows = !tests.empty() || pinnedOnly || !apps.isEmpty() || !types.empty() ||
                       !assigned.isEmpty() || start.has_value();
  // The last argument tells the search ahead of time that the code kind will be asked for.
  return search.collectionItems(searchText, categories,
                                          narrows ? HistorySearch::FactsTest(keep) : nullptr,
                                          filters.contentTypes.contains(SmartCategoryID::code));
}

}  // namespace CollectionSearch
