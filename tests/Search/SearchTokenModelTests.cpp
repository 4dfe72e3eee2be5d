// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Categories/Category.h"
#include "Search/SearchToken.h"
#include "Search/SearchTokenSuggestion.h"

namespace {

// Checks how search tokens compare, hash and present themselves, and which suggestions
// makeSearchTokenSuggestions returns for a typed query. The query, the tokens already active, and
// the categories, apps and devices to match all arrive as arguments, so the tests share no state
// and can run in any order. The helpers supply categories with fresh ids, and enough apps to run
// past the limit of eight suggestions.
Category userCategory(const QString& name) {
  return Category{QUuid::createUuid(), name, QStringLiteral("#112233"), QStringLiteral("tag"),
                  CategoryType::userCreated, true, QDateTime::currentDateTimeUtc()};
}

// Ten is two more than the limit of eight, so a missing cap shows. The names share the word
// "Tool", so one query can match them all.
QList<AppInfo> tenApps() {
  QList<AppInfo> apps;
  for (int i = 0; i < 10; ++i)
    apps.append(AppInfo{QStringLiteral("org.example.app%1").arg(i), QStringLiteral("Tool %1").arg(i)});
  return apps;
}

using Match = SearchTokenSuggestion::MatchType;

}  // namespace

TEST(SearchTokenTest, EqualityFollowsTypeAndKeyOnly) {
  Category a = userCategory(QStringLiteral("A"));
  SearchToken one = SearchToken::forCategory(a);
  // The id stays the same and only display fields change, so the second token must still equal the
  // first.
  a.name = QStringLiteral("Other");
  a.color = QStringLiteral("#FFFFFF");
  SearchToken two = SearchToken::forCategory(a);
  EXPECT_EQ(one, two);
  // Equal tokens must hash alike, because the duplicate check further down keeps tokens in a QSet.
  EXPECT_EQ(qHash(one), qHash(two));
  // Tokens without a payload equal one another, but not a token that carries a category.
  const SearchToken emptyA = SearchToken::ofType(SearchTokenType::category);
  const SearchToken emptyB = SearchToken::ofType(SearchTokenType::category);
  EXPECT_EQ(emptyA, emptyB);
  EXPECT_NE(emptyA, one);

  // The bundle id is compared with case, while the app's name plays no part, as the next check
  // shows.
  EXPECT_NE(SearchToken::forApp({QStringLiteral("org.A"), QStringLiteral("x")}),
            SearchToken::forApp({QStringLiteral("org.a"), QStringLiteral("x")}));
  EXPECT_EQ(SearchToken::forApp({QStringLiteral("org.a"), QStringLiteral("x")}),
            SearchToken::forApp({QStringLiteral("org.a"), QStringLiteral("y")}));
  EXPECT_EQ(SearchToken::image(), SearchToken::ofType(SearchTokenType::image));
  // Equal tokens still have separate ids, so an id cannot stand in for a comparison.
  EXPECT_NE(SearchToken::image().id, SearchToken::ofType(SearchTokenType::image).id);
  EXPECT_EQ(qHash(SearchToken::link()), qHash(SearchToken::ofType(SearchTokenType::link)));
  EXPECT_NE(SearchToken::link(), SearchToken::image());
}

TEST(SearchTokenTest, PresentationFallsBackWhenPayloadIsMissing) {
  const SearchToken bare = SearchToken::ofType(SearchTokenType::category);
  EXPECT_EQ(bare.color(), QStringLiteral("#8E8E93"));
  EXPECT_EQ(bare.iconName(), QStringLiteral("folder"));
  const SearchToken app = SearchToken::ofType(SearchTokenType::app);
  EXPECT_EQ(app.displayText(), SearchToken::title(SearchTokenType::app));
  // This count has to be updated together with the keyword map.
  EXPECT_EQ(SearchToken::keywordMap().size(), 31);
}

TEST(SearchTokenSuggestionTest, TypePrefixAndKeywords) {
  // No categories, apps or devices are passed, so a result here can only come from the type
  // keywords.
  auto run = [](const QString& q, const QList<SearchToken>& active = {}) {
    return makeSearchTokenSuggestions(q, active, {}, {}, {});
  };
  EXPECT_TRUE(run(QStringLiteral(" \t ")).isEmpty());
  auto img = run(QStringLiteral("type:img"));
  ASSERT_EQ(img.size(), 1);
  EXPECT_EQ(img[0].token.type, SearchTokenType::image);
  EXPECT_EQ(img[0].matchType, Match::exactPrefix);
  EXPECT_TRUE(img[0].autoConvert);
  EXPECT_TRUE(run(QStringLiteral("type:img"), {SearchToken::image()}).isEmpty());
  // The space after the colon is not skipped, so this matches nothing although "type:img" does.
  EXPECT_TRUE(run(QStringLiteral("type: image")).isEmpty());
  EXPECT_TRUE(run(QStringLiteral("type:password")).isEmpty());

  auto pin = run(QStringLiteral("pin"));
  ASSERT_FALSE(pin.isEmpty());
  EXPECT_EQ(pin[0].token.type, SearchTokenType::pinned);
  EXPECT_EQ(pin[0].matchType, Match::exactMatch);
  auto pi = run(QStringLiteral("pi"));
  // A set, because the order of the two types is not part of the check.
  QSet<SearchTokenType> types;
  for (const auto& s : pi) {
    types.insert(s.token.type);
    EXPECT_EQ(s.matchType, Match::partialMatch);
  }
  EXPECT_EQ(types, (QSet<SearchTokenType>{SearchTokenType::pinned, SearchTokenType::image}));
  auto pngs = run(QStringLiteral("pngs"));
  ASSERT_EQ(pngs.size(), 1);
  EXPECT_EQ(pngs[0].token.type, SearchTokenType::image);
  // One letter gives nothing, while the two letters "pi" above already give partial matches.
  EXPECT_TRUE(run(QStringLiteral("p")).isEmpty());
}

TEST(SearchTokenSuggestionTest, PinnedKeywordRanksAboveNameMatches) {
  const QList<Category> categories = {userCategory(QStringLiteral("Spinning"))};
  const QList<AppInfo> apps = {{QStringLiteral("org.pin.board"), QStringLiteral("Pinboard")}};
  auto result = makeSearchTokenSuggestions(QStringLiteral("pin"), {}, categories, apps,
                                           {QStringLiteral("Pinephone")});
  // The pinned keyword plus one category, one app and one device make at least four.
  ASSERT_GE(result.size(), 4);
  EXPECT_EQ(result[0].token, SearchToken::pinned());
  // The name matches share rank 2, whether "pin" starts the name, as in Pinboard, or sits inside
  // it, as in Spinning.
  for (qsizetype i = 1; i < result.size(); ++i) EXPECT_EQ(SearchTokenSuggestion::rank(result[i].matchType), 2);
}

TEST(SearchTokenSuggestionTest, ShorthandsListCandidatesNotYetActiveUpToEight) {
  const QList<AppInfo> apps = tenApps();
  // Ten apps less the active one leave nine candidates, which the limit cuts to eight.
  auto at = makeSearchTokenSuggestions(QStringLiteral("@"), {SearchToken::forApp(apps[0])}, {},
                                       apps, {});
  ASSERT_EQ(at.size(), 8);
  for (const auto& s : at) {
    EXPECT_FALSE(s.autoConvert);
    EXPECT_NE(s.token.appBundleId, apps[0].bundleId);
  }
  // Unlike a bare "@", the long prefixes list nothing until some text follows the colon, even with
  // candidates at hand.
  EXPECT_TRUE(makeSearchTokenSuggestions(QStringLiteral("app:"), {}, {}, apps, {}).isEmpty());
  EXPECT_TRUE(makeSearchTokenSuggestions(QStringLiteral("category:"), {}, {}, {}, {}).isEmpty());
  EXPECT_TRUE(makeSearchTokenSuggestions(QStringLiteral("device:"), {}, {}, {}, {QStringLiteral("x")})
                  .isEmpty());

  QList<Category> categories;
  for (SmartCategoryID id : Category::allSmartCategoryIDs())
    categories.append(Category::builtInSmartCategory(id));
  categories.append(userCategory(QStringLiteral("Work")));
  EXPECT_EQ(makeSearchTokenSuggestions(QStringLiteral("#"), {}, categories, {}, {}).size(), 8);
  // Only the code and colors smart categories are matched by name.
  const QString textName = Category::builtInSmartCategory(SmartCategoryID::text).name;
  // The emptiness test comes first so that the first element is not read from an empty list.
  EXPECT_TRUE(makeSearchTokenSuggestions(QStringLiteral("#") + textName, {}, categories, {}, {})
                  .isEmpty() ||
              makeSearchTokenSuggestions(QStringLiteral("#") + textName, {}, categories, {}, {})[0]
                      .token.type != SearchTokenType::category);
  const QString codeName = Category::builtInSmartCategory(SmartCategoryID::code).name;
  auto code = makeSearchTokenSuggestions(QStringLiteral("#") + codeName, {}, categories, {}, {});
  ASSERT_FALSE(code.isEmpty());
  // A built-in category is recognised by its fixed uuid, not by its name.
  EXPECT_EQ(code[0].token.categoryId, Category::smartCategoryUuid(SmartCategoryID::code));
  EXPECT_TRUE(code[0].autoConvert);
}

TEST(SearchTokenSuggestionTest, AppMatchingByWordsAcronymsAndAutoConversion) {
  const AppInfo maker{QStringLiteral("com.example.qnm"), QStringLiteral("Quick Note Maker")};
  const QList<AppInfo> apps = {maker, {QStringLiteral("org.other"), QStringLiteral("Other")}};
  // Returns an empty suggestion on a miss, so a failed match shows as a failed comparison and not
  // as an index out of range.
  auto first = [&](const QString& q) {
    auto r = makeSearchTokenSuggestions(q, {}, {}, apps, {});
    return r.isEmpty() ? SearchTokenSuggestion{} : r[0];
  };
  EXPECT_EQ(first(QStringLiteral("@quick")).token.appBundleId, maker.bundleId);
  // Part of the name finds the app but leaves the text alone; the full name, whatever its case,
  // converts it.
  EXPECT_FALSE(first(QStringLiteral("@quick")).autoConvert);
  EXPECT_TRUE(first(QStringLiteral("@quick note maker")).autoConvert);
  EXPECT_TRUE(first(QStringLiteral("app:Quick Note Maker")).autoConvert);
  // Here "qn" covers the initials of the first two words and "maker" matches the third.
  EXPECT_EQ(first(QStringLiteral("@qn maker")).token.appBundleId, maker.bundleId);
  EXPECT_EQ(first(QStringLiteral("@qnm")).token.appBundleId, maker.bundleId);
  // An active app is never suggested.
  for (const QString& q : {QStringLiteral("@quick"), QStringLiteral("@"), QStringLiteral("quick")}) {
    // The three queries cover the shorthand with text, the bare shorthand and free text.
    for (const auto& s : makeSearchTokenSuggestions(q, {SearchToken::forApp(maker)}, {}, apps, {}))
      EXPECT_NE(s.token.appBundleId, maker.bundleId) << q.toStdString();
  }
}

TEST(SearchTokenSuggestionTest, FreeTextTakesThreeBestCategoriesAndNeverRepeatsOrExceedsEight) {
  QList<Category> categories = {userCategory(QStringLiteral("xwork")), userCategory(QStringLiteral("co-work")),
                                userCategory(QStringLiteral("workshop")), userCategory(QStringLiteral("Work")),
                                userCategory(QStringLiteral("network"))};
  auto result = makeSearchTokenSuggestions(QStringLiteral("work"), {}, categories, {}, {});
  // All five names contain "work", but free text keeps three: the whole name first, then the name
  // that starts with it, then one that merely contains it.
  ASSERT_EQ(result.size(), 3);
  EXPECT_EQ(result[0].token.categoryName, QStringLiteral("Work"));
  EXPECT_EQ(result[1].token.categoryName, QStringLiteral("workshop"));
  EXPECT_EQ(result[2].token.categoryName, QStringLiteral("xwork"));

  QList<AppInfo> apps = tenApps();
  QStringList devices;
  for (int i = 0; i < 10; ++i) devices.append(QStringLiteral("Tool box %1").arg(i));
  for (int i = 0; i < 10; ++i) categories.append(userCategory(QStringLiteral("Tool set %1").arg(i)));
  // Ten apps, ten devices and ten of the categories match "tool", thirty candidates for at most
  // eight places.
  auto many = makeSearchTokenSuggestions(QStringLiteral("tool"), {}, categories, apps, devices);
  EXPECT_LE(many.size(), 8);
  // Membership follows type and key, so the same app or category offered twice is caught even
  // though the ids differ.
  QSet<SearchToken> seen;
  for (const auto& s : many) {
    EXPECT_FALSE(seen.contains(s.token));
    seen.insert(s.token);
  }
  // Composed and decomposed forms meet.
  const QList<Category> cafe = {userCategory(QStringLiteral("Caf\u00e9"))};
  // The name holds one composed character and the query an "e" with a combining accent, so they
  // match only if both are brought to one form.
  EXPECT_EQ(makeSearchTokenSuggestions(QStringLiteral("cafe\u0301"), {}, cafe, {}, {}).size(), 1);
}
