// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QTimeZone>

#include "Base/Settings.h"
#include "Categories/CategoryManager.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Ui/Collection/CollectionFilters.h"

namespace {

// Checks how the collection's clipboard items are narrowed: by date range, by the fields of
// CollectionFilters, and by search tokens and search text. Tests build items in memory with made
// and fileItem, run them through a filter or search call, and compare the resulting list, directly
// or as readable text through names. The moment is handed in rather than read from the clock:
// startDate takes it as an argument, and apply takes a range start that is already worked out.
// Expected dates therefore hold on whatever day the tests run.
ClipboardItemPtr made(const QString& content, const std::function<void(ClipboardItem::Basics&)>& edit = {}) {
  ClipboardItem::Basics basics;
  basics.date = QDateTime(QDate(2026, 5, 31), QTime(15, 30), QTimeZone::utc());
  // Runs after the default date is set, so an edit can replace that date too. The check matters
  // because calling an empty std::function throws.
  if (edit) edit(basics);
  return ClipboardItem::initWithText(basics, content);
}

ClipboardItemPtr fileItem(const QString& path) {
  return ClipboardItem::initWithFile({}, QUrl::fromLocalFile(path));
}

// Text comes before the file name, and an item with neither becomes "?". Each item thus gives
// exactly one entry, so comparing the result checks order and count as well.
QStringList names(const ClipboardItemList& items) {
  QStringList list;
  for (const ClipboardItemPtr& item : items)
    list << (item->content() ? *item->content() : item->fileURL() ? item->fileURL()->fileName() : QStringLiteral("?"));
  return list;
}

}  // namespace

TEST(CollectionDateFilter, RangesStartWhereTheCalendarSays) {
  // This day is both a Sunday and the 31st, so one moment covers the two week starts and the
  // clamping of a day that February lacks.
  const QDateTime sunday(QDate(2026, 5, 31), QTime(15, 30), QTimeZone::utc());
  const struct {
    CollectionDateFilter filter;
    Qt::DayOfWeek firstDay;
    // Empty means the range has no lower bound, which is what allTime must give.
    std::optional<QDateTime> start;
  } cases[] = {
      {CollectionDateFilter::allTime, Qt::Monday, std::nullopt},
      {CollectionDateFilter::today, Qt::Monday, QDateTime(QDate(2026, 5, 31), QTime(0, 0), QTimeZone::utc())},
      // Weeks starting on Monday: a Sunday is six days in; starting on Sunday it is the first.
      {CollectionDateFilter::thisWeek, Qt::Monday, QDateTime(QDate(2026, 5, 25), QTime(0, 0), QTimeZone::utc())},
      {CollectionDateFilter::thisWeek, Qt::Sunday, QDateTime(QDate(2026, 5, 31), QTime(0, 0), QTimeZone::utc())},
      {CollectionDateFilter::thisMonth, Qt::Monday, QDateTime(QDate(2026, 5, 1), QTime(0, 0), QTimeZone::utc())},
      // Three months back clamps the day and keeps the time.
      {CollectionDateFilter::last3Months, Qt::Monday, QDateTime(QDate(2026, 2, 28), QTime(15, 30), QTimeZone::utc())},
      {CollectionDateFilter::thisYear, Qt::Monday, QDateTime(QDate(2026, 1, 1), QTime(0, 0), QTimeZone::utc())},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CollectionDateFilters::startDate(c.filter, sunday, c.firstDay), c.start)
        << CollectionDateFilters::rawValue(c.filter).toStdString();
  // Raw values match by exact case, and an unknown one gives an empty optional instead of some
  // default filter.
  EXPECT_EQ(CollectionDateFilters::fromRawValue(QStringLiteral("thisWeek")), CollectionDateFilter::thisWeek);
  EXPECT_FALSE(CollectionDateFilters::fromRawValue(QStringLiteral("ThisWeek")));
}

TEST(CollectionFilters, FieldsCombineWithAllAndTheirChoicesWithAny) {
  const ClipboardItemPtr pinnedEditor = made("pinned", [](ClipboardItem::Basics& b) {
    b.isPinned = true;
    b.sourceAppBundleIdentifier = QStringLiteral("org.gnome.TextEditor");
  });
  const ClipboardItemPtr noApp = made("no app");
  const QUuid work = QUuid::createUuid();
  // The category is the fifth argument, so the two optional ones before it are passed as empty.
  const ClipboardItemPtr inWork = ClipboardItem::initWithText({}, QStringLiteral("in work"), std::nullopt,
                                                              std::nullopt, work);
  const ClipboardItemList all{pinnedEditor, noApp, inWork};

  CollectionFilters none;
  EXPECT_TRUE(none.isEmpty());
  EXPECT_EQ(none.apply(all, std::nullopt), all);

  CollectionFilters apps;
  apps.sourceApps = {QStringLiteral("org.gnome.TextEditor")};
  EXPECT_FALSE(apps.isEmpty());
  EXPECT_EQ(names(apps.apply(all, std::nullopt)), QStringList{"pinned"});

  CollectionFilters categories;
  categories.userCategories = {work};
  EXPECT_EQ(names(categories.apply(all, std::nullopt)), QStringList{"in work"});

  // Starts from a copy of apps, so three fields are set. pinnedEditor passes the app and the pin
  // but has no category; inWork has the category but neither of the others. Fields joined by "any"
  // would keep both, while joined by "all" they keep nothing.
  CollectionFilters pinnedAndApp = apps;
  pinnedAndApp.showOnlyPinned = true;
  pinnedAndApp.userCategories = {work};
  EXPECT_TRUE(pinnedAndApp.apply(all, std::nullopt).isEmpty());

  // The range starts at its first moment, which is kept.
  const QDateTime start = pinnedEditor->date();
  CollectionFilters today;
  today.dateFilter = CollectionDateFilter::today;
  // One millisecond before the start, 15:29:59.999 against 15:30:00.000, is already outside the
  // range. Capturing start by reference is fine because made calls the edit before it returns.
  const ClipboardItemPtr earlier = made("earlier", [&](ClipboardItem::Basics& b) { b.date = start.addMSecs(-1); });
  EXPECT_EQ(names(today.apply({pinnedEditor, earlier}, start)), QStringList{"pinned"});
}

TEST(CollectionFilters, ContentTypesReadTheItemsOwnFields) {
  // Holds "let ", which also occurs in code, yet has to stay text: that word alone must not make
  // an item code.
  const ClipboardItemPtr plain = made("just words let ");
  const ClipboardItemPtr code = made("if (x) { y(); }");
  const ClipboardItemPtr link = made("https://example.org");
  const ClipboardItemPtr colour = made("#FF9500");
  // The capital extension checks that images are recognised whatever the case of the suffix.
  const ClipboardItemPtr png = fileItem(QStringLiteral("/tmp/Shot.PNG"));
  const ClipboardItemPtr doc = fileItem(QStringLiteral("/tmp/notes.txt"));
  const ClipboardItemPtr two = ClipboardItem::initWithFiles(
      {}, {QUrl::fromLocalFile("/tmp/a.txt"), QUrl::fromLocalFile("/tmp/b.txt")});
  // Pairs an item with one type at a time because types can overlap: the colour matches both
  // colors and text, while the link matches urls but not text. The item with two .txt files is
  // expected under images and not under files.
  const struct {
    ClipboardItemPtr item;
    SmartCategoryID type;
    bool matches;
  } cases[] = {
      {plain, SmartCategoryID::text, true},   {plain, SmartCategoryID::code, false},
      {code, SmartCategoryID::code, true},    {link, SmartCategoryID::urls, true},
      {link, SmartCategoryID::text, false},   {colour, SmartCategoryID::colors, true},
      {colour, SmartCategoryID::text, true},  {png, SmartCategoryID::images, true},
      {png, SmartCategoryID::files, false},   {doc, SmartCategoryID::files, true},
      {doc, SmartCategoryID::images, false},  {two, SmartCategoryID::images, true},
      {two, SmartCategoryID::files, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CollectionFilters::matchesContentType(*c.item, c.type), c.matches)
        << names({c.item}).join("").toStdString() << " " << int(c.type);
  // Two chosen types widen the result: link passes through urls and png through images, and both
  // keep their order from the input.
  CollectionFilters kinds;
  kinds.contentTypes = {SmartCategoryID::urls, SmartCategoryID::images};
  EXPECT_EQ(kinds.apply({plain, link, png, doc}, std::nullopt), (ClipboardItemList{link, png}));
}

TEST(CollectionSearch, TokensThenTextThenFiltersNarrowTheList) {
  const ClipboardItemPtr pinnedImage = fileItem(QStringLiteral("/tmp/p.png"));
  pinnedImage->setIsPinned(true);
  const ClipboardItemPtr image = fileItem(QStringLiteral("/tmp/q.png"));
  const ClipboardItemPtr pinnedText = made("Hello World", [](ClipboardItem::Basics& b) { b.isPinned = true; });
  // Contains the word searched for below, so its absence from that result comes from being
  // concealed and not from a failed match.
  const ClipboardItemPtr secret = made("hello secret", [](ClipboardItem::Basics& b) { b.isConcealed = true; });
  const ClipboardItemList all{pinnedImage, image, pinnedText, secret};
  // Tokens narrow one after another: image leaves the two pictures, then pinned leaves one. The
  // image that is not pinned and the pinned text each meet just one token, so either would show up
  // if one match were enough.
  const QList<SearchToken> imagePinned{SearchToken::ofType(SearchTokenType::image),
                                       SearchToken::ofType(SearchTokenType::pinned)};
  EXPECT_EQ(CollectionSearch::filteredItems(all, imagePinned, {}, {}, nullptr),
            ClipboardItemList{pinnedImage});
  // Lower-cased on both sides; a concealed text is not searched.
  EXPECT_EQ(CollectionSearch::filteredItems(all, {}, QStringLiteral("HELLO"), {}, nullptr),
            ClipboardItemList{pinnedText});
  // A token without its value filters nothing.
  SearchToken app = SearchToken::ofType(SearchTokenType::app);
  EXPECT_EQ(CollectionSearch::applySearchToken(app, all, nullptr), all);
  // The password token selects by the concealed flag; the item's text does not contain the word.
  EXPECT_EQ(CollectionSearch::applySearchToken(SearchToken::ofType(SearchTokenType::password), all, nullptr),
            ClipboardItemList{secret});
}

TEST(CollectionSearch, ACategoryTokenFallsBackToTextOrCodeForItemsWithoutOne) {
  Settings::isCloudSyncEnabled.set(false);  // the categories of this installation alone
  CategoryManager categories;
  categories.setEnableSmartCategories(false);
  const ClipboardItemPtr words = made("plain words");
  const ClipboardItemPtr code = made("func main() {\n  let x = 1\n}\n");
  SearchToken textToken = SearchToken::ofType(SearchTokenType::category);
  textToken.categoryId = Category::builtInSmartCategory(SmartCategoryID::text).id;
  // Copied so that the two tokens differ in their category id alone. Each must keep the item the
  // other drops, though neither item was given a category.
  SearchToken codeToken = textToken;
  codeToken.categoryId = Category::builtInSmartCategory(SmartCategoryID::code).id;
  EXPECT_EQ(CollectionSearch::applySearchToken(textToken, {words, code}, &categories),
            ClipboardItemList{words});
  EXPECT_EQ(CollectionSearch::applySearchToken(codeToken, {words, code}, &categories),
            ClipboardItemList{code});
}

TEST(SourceAppInfo, RowsAreEqualWhenTheirIdsAre) {
  // The id alone decides: a different name leaves rows equal, and the same name does not make them
  // so. The extra parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ((SourceAppInfo{"a", "x", {}}), (SourceAppInfo{"a", "y", {}}));
  EXPECT_NE((SourceAppInfo{"a", "x", {}}), (SourceAppInfo{"b", "x", {}}));
}
