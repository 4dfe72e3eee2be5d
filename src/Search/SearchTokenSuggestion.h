// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "Categories/Category.h"
#include "Search/SearchToken.h"

// One offered token of the search field's suggestion list. Equality is the token's.
struct SearchTokenSuggestion {
  enum class MatchType { exactPrefix, exactMatch, categoryMatch, appMatch, deviceMatch, partialMatch };
  static int rank(MatchType type);

  QUuid id = QUuid::createUuid();
  SearchToken token;
  MatchType matchType = MatchType::partialMatch;
  bool autoConvert = false;

  bool operator==(const SearchTokenSuggestion& other) const { return token == other.token; }

  // The identifiers of the two smart categories that name matching may suggest (code, colors).
  static const QSet<QUuid>& suggestableSmartCategoryIDs();
};
size_t qHash(const SearchTokenSuggestion& suggestion, size_t seed = 0);

// At most eight ranked token suggestions for the query text of a search field.
QList<SearchTokenSuggestion> makeSearchTokenSuggestions(const QString& query,
                                                        const QList<SearchToken>& activeTokens,
                                                        const QList<Category>& categories,
                                                        const QList<AppInfo>& apps,
                                                        const QStringList& devices);
