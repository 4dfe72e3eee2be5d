// SPDX-License-Identifier: GPL-3.0-or-later
#include "Search/SearchTokenSuggestion.h"

#include <algorithm>

using MatchType = SearchTokenSuggestion::MatchType;

// Only the relative order of these numbers matters: the final sort in makeSearchTokenSuggestions
// puts higher ones first. The three name matches share rank 2, so for free text the gathering
// order (categories, applications, devices) settles their places. A partial keyword match ranks
// below all of them and is the first to fall to the cut.
int SearchTokenSuggestion::rank(MatchType type) {
  switch (type) {
    case MatchType::exactPrefix:
      return 4;
    case MatchType::exactMatch:
      return 3;
    case MatchType::categoryMatch:
    case MatchType::appMatch:
    case MatchType::deviceMatch:
      return 2;
    case MatchType::partialMatch:
      return 1;
  }
  return 0;
}

// Equality compares the token alone, so the hash must use the token alone too. Mixing in `id`,
// which is new for every suggestion, would give equal suggestions different hashes and break
// lookups in a QSet.
size_t qHash(const SearchTokenSuggestion& suggestion, size_t seed) {
  return qHash(suggestion.token, seed);
}

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. matchingCategories filters by this set; the bare "#" list does not, and takes smart
// categories as they come.
const QSet<QUuid>& SearchTokenSuggestion::suggestableSmartCategoryIDs() {
  static const QSet<QUuid> ids = {Category::smartCategoryUuid(SmartCategoryID::code),
                                  Category::smartCategoryUuid(SmartCategoryID::colors)};
  return ids;
}

namespace {

// Canonical composition, so that composed and decomposed forms compare equal.
QString canon(const QString& text) { return text.normalized(QString::NormalizationForm_C); }

// A tab is a control character and not a space separator, hence its own test. A no-break space
// counts as a separator and is trimmed, while a line break does not count and stays.
bool isHorizontalSpace(QChar c) {
  return c == u'\t' || c.category() == QChar::Separator_Space;
}

// Narrows a half-open range [start, end) from both sides: for "  a " it ends as start 2, end 3,
// which gives "a". In a text of spaces only the two meet, and the result is empty.
QString trimHorizontal(const QString& text) {
  qsizetype start = 0, end = text.size();
  while (start < end && isHorizontalSpace(text.at(start))) ++start;
  while (end > start && isHorizontalSpace(text.at(end - 1))) --end;
  return text.mid(start, end - start);
}

// Splits at the plain space only, not at tabs or no-break spaces. Because empty parts are skipped,
// each word has a first character, which the initials in matchingApps rely on.
QStringList words(const QString& text) {
  return text.split(u' ', Qt::SkipEmptyParts);
}

// Drops the first `count` user-perceived characters.
QString dropGraphemes(const QString& text, int count) {
  // Each round takes one code unit and then the combining marks or low surrogate that belong to
  // it, so "e" followed by a combining accent goes as one character. Asking for more characters
  // than the text has gives an empty string.
  qsizetype pos = 0;
  for (int i = 0; i < count && pos < text.size(); ++i) {
    ++pos;
    while (pos < text.size() && (text.at(pos).isMark() || text.at(pos).isLowSurrogate())) ++pos;
  }
  return text.mid(pos);
}

// Counts the code units that start a character. A letter with a separate accent, or a character
// stored as a surrogate pair, counts as one; joined emoji sequences count as several.
qsizetype graphemeCount(const QString& text) {
  qsizetype count = 0;
  for (qsizetype i = 0; i < text.size(); ++i)
    if (!text.at(i).isMark() && !text.at(i).isLowSurrogate()) ++count;
  return count;
}

// Returns what follows a long prefix or its one-character shorthand, in the user's own spelling.
// `prefix` must be lowercase and composed, and `prefixLength` must be its length in characters.
// The prefix is tested on a normalized copy but cut from the original, whose code units may be
// numbered differently, so the cut goes by characters. "App:Saf" gives "Saf".
std::optional<QString> parseTokenPrefix(const QString& query, const QString& prefix,
                                        int prefixLength, QChar shorthand) {
  if (canon(query.toLower()).startsWith(prefix)) {
    const QString rest = dropGraphemes(query, prefixLength);
    if (rest.isEmpty()) return std::nullopt;
    return rest;
  }
  // The shorthand needs at least one character after it: "@s" gives "s", and "@" gives nothing
  // here because the caller lists the applications for it in a branch of its own.
  if (query.startsWith(shorthand) && graphemeCount(query) >= 2) return query.mid(1);
  return std::nullopt;
}

// Exact first; then names beginning with the query; otherwise the given order.
template <class T>
void orderMatches(QList<std::pair<T, bool>>& matches, const QList<bool>& prefixFlags) {
  // Sorts positions instead of the matches, because the comparison needs `matches` and
  // `prefixFlags` at the same index; both lists must therefore have the same length. For the query
  // "notes", the list "Old Notes", "Notes Pro", "Notes" gives the order 2, 1, 0.
  QList<qsizetype> order(matches.size());
  for (qsizetype i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
    if (matches[a].second != matches[b].second) return matches[a].second;
    if (prefixFlags[a] != prefixFlags[b]) return bool(prefixFlags[a]);
    // A tie has to compare as false both ways; the stable sort then keeps the order the caller
    // supplied.
    return false;
  });
  QList<std::pair<T, bool>> sorted;
  for (qsizetype i : order) sorted.append(matches[i]);
  matches = sorted;
}

QList<std::pair<Category, bool>> matchingCategories(const QString& query,
                                                    const QList<Category>& categories,
                                                    const QList<SearchToken>& active) {
  // Query and names are both lowercased and composed before they are compared, so case and the way
  // accents are stored make no difference. The query must not be empty, since every name contains
  // the empty string.
  const QString q = canon(query.toLower());
  QSet<QUuid> activeIds;
  for (const SearchToken& token : active)
    if (token.type == SearchTokenType::category && token.categoryId)
      activeIds.insert(*token.categoryId);
  QList<std::pair<Category, bool>> matches;
  QList<bool> prefix;
  for (const Category& category : categories) {
    if (activeIds.contains(category.id)) continue;
    if (category.type == CategoryType::smart &&
        !SearchTokenSuggestion::suggestableSmartCategoryIDs().contains(category.id))
      continue;
    const QString name = canon(category.name.toLower());
    if (name == q) {
      matches.append({category, true});
      // One flag is appended for each match, which keeps `prefix` parallel to `matches` for
      // orderMatches.
      prefix.append(true);
    } else if (name.contains(q)) {
      matches.append({category, false});
      prefix.append(name.startsWith(q));
    }
  }
  orderMatches(matches, prefix);
  return matches;
}

QList<std::pair<QString, bool>> matchingDevices(const QString& query, const QStringList& devices,
                                                const QList<SearchToken>& active) {
  const QString q = canon(query.toLower());
  QSet<QString> activeNames;
  for (const SearchToken& token : active)
    if (token.type == SearchTokenType::device && token.deviceName)
      activeNames.insert(*token.deviceName);
  QList<std::pair<QString, bool>> matches;
  QList<bool> prefix;
  for (const QString& device : devices) {
    // A device has no identifier besides its name, so an active one is recognised by its exact
    // spelling, although the match below ignores case.
    if (activeNames.contains(device)) continue;
    const QString name = canon(device.toLower());
    if (name == q) {
      matches.append({device, true});
      prefix.append(true);
    } else if (name.contains(q)) {
      matches.append({device, false});
      prefix.append(name.startsWith(q));
    }
  }
  orderMatches(matches, prefix);
  return matches;
}

// The query words placed on the name words from left to right, each at a word beginning with it
// or at a run of words whose initials spell it.
bool wordSequenceMatches(const QStringList& queryWords, const QStringList& nameWords) {
  // `position` is the first name word still free. With the name words "text file viewer", the
  // query "tf view" places "tf" on the initials of the first two, moves `position` to 2 and places
  // "view" on "viewer". "view text" fails, because nothing is left after "viewer". Each word takes
  // the first place that fits, and earlier choices are not revisited.
  qsizetype position = 0;
  for (const QString& queryWord : queryWords) {
    const qsizetype length = queryWord.size();
    bool placed = false;
    for (qsizetype i = position; i < nameWords.size(); ++i) {
      if (nameWords[i].startsWith(queryWord)) {
        position = i + 1;
        placed = true;
        break;
      }
      // Enough name words must remain for one initial per letter; this also keeps `i + k` inside
      // the list.
      if (nameWords.size() - i >= length) {
        bool initials = true;
        for (qsizetype k = 0; k < length; ++k) {
          if (nameWords[i + k].isEmpty() || nameWords[i + k].at(0) != queryWord.at(k)) {
            initials = false;
            break;
          }
        }
        if (initials) {
          position = i + length;
          placed = true;
          break;
        }
      }
    }
    if (!placed) return false;
  }
  return true;
}

QList<std::pair<AppInfo, bool>> matchingApps(const QString& query, const QList<AppInfo>& apps,
                                             const QList<SearchToken>& active) {
  const QString q = canon(query.toLower());
  const QStringList queryWords = words(q);
  // The query without spaces, for the bundle identifier and the initials, neither of which has
  // spaces: "text editor" can then be found in "org.example.texteditor".
  QString compact = q;
  compact.remove(u' ');
  QSet<QString> activeIds;
  for (const SearchToken& token : active)
    if (token.type == SearchTokenType::app && token.appBundleId)
      activeIds.insert(*token.appBundleId);
  QList<std::pair<AppInfo, bool>> matches;
  QList<bool> prefix;
  for (const AppInfo& app : apps) {
    if (activeIds.contains(app.bundleId)) continue;
    const QString name = canon(app.name.toLower());
    if (name == q) {
      matches.append({app, true});
      prefix.append(true);
      continue;
    }
    const QStringList nameWords = words(name);
    const QString bundle = canon(app.bundleId.toLower());
    bool match = name.contains(q);
    // With two or more query words, their order is free and each may sit anywhere inside a name
    // word, so "viewer text" finds "Text File Viewer". The tests after this one run only while
    // nothing has matched.
    if (!match && queryWords.size() >= 2) {
      match = std::all_of(queryWords.begin(), queryWords.end(), [&](const QString& word) {
        return std::any_of(nameWords.begin(), nameWords.end(),
                           [&](const QString& nameWord) { return nameWord.contains(word); });
      });
    }
    if (!match) match = wordSequenceMatches(queryWords, nameWords);
    if (!match) match = bundle.contains(compact);
    // As a last attempt, the first letters of the name are joined and compared from the first word
    // on: "Text File Viewer" gives "tfv", which "tf" begins.
    if (!match) {
      QString initials;
      for (const QString& word : nameWords) initials.append(word.at(0));
      match = initials.startsWith(compact);
    }
    if (match) {
      matches.append({app, false});
      // The flag looks at the name only. An application found through its bundle identifier or
      // initials thus comes after those whose name begins with the query.
      prefix.append(name.startsWith(q));
    }
  }
  orderMatches(matches, prefix);
  return matches;
}

QList<SearchTokenSuggestion> typeKeywordSuggestions(const QString& lower,
                                                    const QList<SearchToken>& active) {
  QSet<SearchTokenType> activeTypes;
  for (const SearchToken& token : active) activeTypes.insert(token.type);
  const QHash<QString, SearchTokenType>& map = SearchToken::keywordMap();
  const qsizetype length = graphemeCount(lower);
  QList<SearchTokenSuggestion> result;
  // The outer loop runs over the types because the iteration order of a QHash is not defined; this
  // way the suggestions come in the order of allTypes(), at most one per type.
  for (SearchTokenType type : SearchToken::allTypes()) {
    if (activeTypes.contains(type)) continue;
    bool exact = false, partial = false, any = false;
    for (auto it = map.begin(); it != map.end(); ++it) {
      if (it.value() != type) continue;
      any = true;
      const QString& keyword = it.key();
      if (keyword == lower)
        exact = true;
      else if ((length >= 2 && keyword.startsWith(lower)) || lower.startsWith(keyword))
        partial = true;
    }
    if (!any || (!exact && !partial)) continue;
    SearchTokenSuggestion suggestion;
    suggestion.token = SearchToken::ofType(type);
    suggestion.matchType = exact ? MatchType::exactMatch : MatchType::partialMatch;
    result.append(suggestion);
  }
  return result;
}

SearchTokenSuggestion make(const SearchToken& token, MatchType type, bool autoConvert) {
  SearchTokenSuggestion suggestion;
  suggestion.token = token;
  suggestion.matchType = type;
  suggestion.autoConvert = autoConvert;
  return suggestion;
}

}  // namespace

// Gathers candidates in stages, from explicit prefixes through type keywords to free text, then
// removes duplicates, ranks and cuts. `trimmed` keeps the user's case for parsing, while `lower`
// serves the keyword comparison.
QList<SearchTokenSuggestion> makeSearchTokenSuggestions(const QString& query,
                                                        const QList<SearchToken>& activeTokens,
                                                        const QList<Category>& categories,
                                                        const QList<AppInfo>& apps,
                                                        const QStringList& devices) {
  const QString trimmed = trimHorizontal(query);
  if (trimmed.isEmpty()) return {};
  const QString lower = canon(trimmed.toLower());
  QList<SearchTokenSuggestion> gathered;

  // Type prefix.
  if (lower.startsWith(QStringLiteral("type:"))) {
    // The whole rest after the five characters of "type:" must be a keyword: "type:img" converts
    // to the image token, "type:im" finds nothing here.
    const auto it = SearchToken::keywordMap().find(lower.mid(5));
    if (it != SearchToken::keywordMap().end()) {
      const SearchToken token = SearchToken::ofType(it.value());
      if (!activeTokens.contains(token)) gathered.append(make(token, MatchType::exactPrefix, true));
    }
  }
  // Applications.
  if (auto rest = parseTokenPrefix(trimmed, QStringLiteral("app:"), 4, u'@')) {
    const auto matches = matchingApps(*rest, apps, activeTokens);
    // An exact name also sets `autoConvert`. In the free-text stage below, the flag stays false
    // even for an exact name.
    for (qsizetype i = 0; i < std::min<qsizetype>(5, matches.size()); ++i)
      gathered.append(make(SearchToken::forApp(matches[i].first), MatchType::appMatch,
                           matches[i].second));
  }
  if (trimmed == QStringLiteral("@")) {
    int taken = 0;
    for (const AppInfo& app : apps) {
      // Active applications are passed over without being counted, so eight are offered as long as
      // enough others remain.
      if (taken >= 8) break;
      if (activeTokens.contains(SearchToken::forApp(app))) continue;
      gathered.append(make(SearchToken::forApp(app), MatchType::appMatch, false));
      ++taken;
    }
  }
  // Categories.
  if (auto rest = parseTokenPrefix(trimmed, QStringLiteral("category:"), 9, u'#')) {
    const auto matches = matchingCategories(*rest, categories, activeTokens);
    for (qsizetype i = 0; i < std::min<qsizetype>(5, matches.size()); ++i)
      gathered.append(make(SearchToken::forCategory(matches[i].first), MatchType::categoryMatch,
                           matches[i].second));
  }
  if (trimmed == QStringLiteral("#")) {
    int taken = 0;
    for (const Category& category : categories) {
      if (taken >= 8) break;
      if (activeTokens.contains(SearchToken::forCategory(category))) continue;
      gathered.append(make(SearchToken::forCategory(category), MatchType::categoryMatch, false));
      ++taken;
    }
  }
  // Devices.
  if (auto rest = parseTokenPrefix(trimmed, QStringLiteral("device:"), 7, u'^')) {
    const auto matches = matchingDevices(*rest, devices, activeTokens);
    for (qsizetype i = 0; i < std::min<qsizetype>(5, matches.size()); ++i)
      gathered.append(make(SearchToken::forDevice(matches[i].first), MatchType::deviceMatch,
                           matches[i].second));
  }
  if (trimmed == QStringLiteral("^")) {
    int taken = 0;
    for (const QString& device : devices) {
      if (taken >= 8) break;
      if (activeTokens.contains(SearchToken::forDevice(device))) continue;
      gathered.append(make(SearchToken::forDevice(device), MatchType::deviceMatch, false));
      ++taken;
    }
  }
  // Type keywords.
  gathered.append(typeKeywordSuggestions(lower, activeTokens));
  // Free text.
  static const QStringList prefixes = {QStringLiteral("#"),    QStringLiteral("category:"),
                                       QStringLiteral("type:"), QStringLiteral("@"),
                                       QStringLiteral("app:"), QStringLiteral("^"),
                                       QStringLiteral("device:")};
  const bool prefixed = std::any_of(prefixes.begin(), prefixes.end(),
                                    [&](const QString& p) { return trimmed.startsWith(p); });
  if (!prefixed) {
    auto add = [&](const SearchToken& token, MatchType type) {
      // Suggestions compare by token, so the match type and flag passed to `make` have no
      // influence on the lookup.
      if (!gathered.contains(make(token, type, false))) gathered.append(make(token, type, false));
    };
    const auto categoryMatches = matchingCategories(trimmed, categories, activeTokens);
    for (qsizetype i = 0; i < std::min<qsizetype>(3, categoryMatches.size()); ++i)
      add(SearchToken::forCategory(categoryMatches[i].first), MatchType::categoryMatch);
    const auto appMatches = matchingApps(trimmed, apps, activeTokens);
    for (qsizetype i = 0; i < std::min<qsizetype>(3, appMatches.size()); ++i)
      add(SearchToken::forApp(appMatches[i].first), MatchType::appMatch);
    const auto deviceMatches = matchingDevices(trimmed, devices, activeTokens);
    for (qsizetype i = 0; i < std::min<qsizetype>(3, deviceMatches.size()); ++i)
      add(SearchToken::forDevice(deviceMatches[i].first), MatchType::deviceMatch);
  }
  // Finish: drop later equal tokens, rank (stable, so equal ranks keep the gathering order), cut.
  QList<SearchTokenSuggestion> unique;
  QSet<SearchToken> seen;
  for (const SearchTokenSuggestion& suggestion : gathered) {
    // The first of several equal tokens stays, with its match type and `autoConvert`, so the
    // earlier stages take precedence over free text.
    if (seen.contains(suggestion.token)) continue;
    seen.insert(suggestion.token);
    unique.append(suggestion);
  }
  std::stable_sort(unique.begin(), unique.end(),
                   [](const SearchTokenSuggestion& a, const SearchTokenSuggestion& b) {
                     return SearchTokenSuggestion::rank(a.matchType) >
                            SearchTokenSuggestion::rank(b.matchType);
                   });
  // The test is needed because resize would fill a shorter list up with default suggestions. When
  // free text yields three categories, three applications and three devices and no keyword is
  // exact, the ninth match and any partial keywords are dropped.
  if (unique.size() > 8) unique.resize(8);
  return unique;
}
