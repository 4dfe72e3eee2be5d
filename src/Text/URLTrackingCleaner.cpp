// SPDX-License-Identifier: GPL-3.0-or-later
#include "Text/URLTrackingCleaner.h"

#include <QRegularExpression>
#include <cctype>
#include <QTextBoundaryFinder>
#include <QUrl>

#include "Text/LinkDetector.h"

namespace {

// A URL reference split as RFC 3986 divides it; everything but the query is kept verbatim.
struct Components {
  // An unset part differs from an empty one: "x?" has a query that is present but empty, and
  // build() writes its "?" back, while "x" has no query at all.
  std::optional<QString> scheme;
  std::optional<QString> authority;
  QString path;
  std::optional<QString> query;
  std::optional<QString> fragment;

  QString build() const {
    QString out;
    if (scheme) out += *scheme + u':';
    if (authority) out += QStringLiteral("//") + *authority;
    out += path;
    if (query) out += u'?' + *query;
    if (fragment) out += u'#' + *fragment;
    return out;
  }
};

// The value is unset for a bare name such as "a" and empty for "a=", so each can be written back
// in its own form.
struct QueryItem {
  QString name;
  std::optional<QString> value;
};

std::optional<Components> parseComponents(const QString& text) {
  // The parser of the URL class decides what is a URL at all (white space, stray characters).
  if (!QUrl(text, QUrl::StrictMode).isValid()) return std::nullopt;
  static const QRegularExpression reference(
      QStringLiteral(R"(^(?:([^:/?#]+):)?(?://([^/?#]*))?([^?#]*)(?:\?([^#]*))?(?:#(.*))?$)"),
      QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpressionMatch m = reference.match(text);
  if (!m.hasMatch()) return std::nullopt;
  Components c;
  // capturedStart() is -1 for a group that took no part in the match; captured() alone would give
  // an empty text both for a missing part and for an empty one.
  const auto part = [&m](int i) -> std::optional<QString> {
    if (m.capturedStart(i) < 0) return std::nullopt;
    return m.captured(i);
  };
  c.scheme = part(1);
  c.authority = part(2);
  c.path = m.captured(3);
  c.query = part(4);
  c.fragment = part(5);
  return c;
}

// Decodes percent escapes once; a text with an invalid escape comes back unchanged.
QString percentDecoded(const QString& text) {
  if (!text.contains(u'%')) return text;
  // The whole text is checked before anything is decoded: "a%20b%" comes back as it is, with its
  // valid "%20" still encoded. A single pass turns "%2541" into "%41", not into "A".
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != u'%') continue;
    if (i + 2 >= text.size() || !isxdigit(text[i + 1].toLatin1()) ||
        !isxdigit(text[i + 2].toLatin1()))
      return text;
    i += 2;
  }
  return QUrl::fromPercentEncoding(text.toUtf8());
}

// The query's items: split at "&", then at the first "="; both halves decoded (a plus stays a
// plus). Nothing for a missing or empty query.
std::optional<QList<QueryItem>> queryItems(const Components& c) {
  if (!c.query || c.query->isEmpty()) return std::nullopt;
  QList<QueryItem> items;
  // split() keeps empty pieces, so "a&&b" gives an item with an empty name in the middle, and
  // joining the kept items with "&" restores the double separator.
  for (const QString& piece : c.query->split(u'&')) {
    const qsizetype eq = piece.indexOf(u'=');
    if (eq < 0) {
      items.append({percentDecoded(piece), std::nullopt});
    } else {
      items.append({percentDecoded(piece.left(eq)), percentDecoded(piece.mid(eq + 1))});
    }
  }
  return items;
}

// Characters outside ASCII become escapes of their UTF-8 bytes, so the Latin-1 conversion loses
// nothing. The piece "x=1=2" is read as the value "1=2" and written as "x=1%3D2".
QString encodedQueryPart(const QString& text) {
  // Everything a query may hold as it is, except the item and pair separators and "#".
  return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral("!$'()*+,;:@/?")));
}

bool isWebScheme(const QString& scheme) {
  const QString lower = scheme.toLower();
  return lower == u"http" || lower == u"https";
}

}  // namespace

const URLTrackingCleaner& URLTrackingCleaner::shared() {
  // Built on the first call and shared after that; the language initialises a local static once
  // even when several threads arrive together.
  static const URLTrackingCleaner cleaner;
  return cleaner;
}

// Names, prefixes and patterns must be entered in lower case: the tests lower the parameter's name
// before comparing, not the table's entry.
URLTrackingCleaner::URLTrackingCleaner() {
  for (const char* name :
       {"utm_source", "utm_medium", "utm_campaign", "utm_term", "utm_content", "utm_id",
        "utm_source_platform", "utm_creative_format", "utm_marketing_tactic", "gclid", "gclsrc",
        "dclid", "gbraid", "wbraid", "fbclid", "fb_action_ids", "fb_action_types", "fb_ref",
        "fb_source", "msclkid", "ttclid", "twclid", "mc_cid", "mc_eid", "hsa_cam", "hsa_grp",
        "hsa_mt", "hsa_src", "hsa_ad", "hsa_acc", "hsa_net", "hsa_ver", "hsa_la", "hsa_ol",
        "hsa_kw", "s_cid", "s_kwcid", "mkt_tok", "_ga", "_gl", "_gac", "_hsenc", "_hsmi",
        "_openstat", "vero_id", "yclid", "igshid", "__s", "ss_source", "ss_campaign_id",
        "content-id", "dib", "dib_tag", "qid", "sr"})
    m_safeTrackingParams.insert(QString::fromLatin1(name));
  m_safeParamPrefixes = {QStringLiteral("utm_"), QStringLiteral("hsa_"), QStringLiteral("pd_rd_")};
  // Looked for anywhere in a name, and in aggressive mode only: "cid" also removes "ocid".
  m_aggressiveNamePatterns = {QStringLiteral("track"),     QStringLiteral("click"),
                              QStringLiteral("cid"),       QStringLiteral("campaign"),
                              QStringLiteral("affiliate"), QStringLiteral("adgroup"),
                              QStringLiteral("ad_id"),     QStringLiteral("creative")};
  // A name from this set is not enough to unwrap a link: cleanURL() also wants a web address with
  // a host as the value, so a plain search text in "q" stays where it is.
  for (const char* name : {"url", "u", "q", "redirect", "redirect_url", "redirect_uri", "target",
                           "dest", "destination", "redir", "r", "next", "goto", "link", "out",
                           "continue"})
    m_redirectParamNames.insert(QString::fromLatin1(name));
}

bool URLTrackingCleaner::looksLikeTrackingToken(const QString& value) {
  constexpr int kOpaqueTokenMinLength = 20;
  // The length is counted in graphemes, so a letter with its combining marks counts once. 19 are
  // too few; 20 go on to the character test.
  int graphemes = 0;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, value);
  while (finder.toNextBoundary() > 0) ++graphemes;
  if (graphemes < kOpaqueTokenMinLength) return false;
  int others = 0;
  for (const char32_t scalar : value.toUcs4()) {
    // These four occur in Base64 and its URL variant, so they do not count against a token.
    if (scalar == U'-' || scalar == U'_' || scalar == U'+' || scalar == U'=') continue;
    switch (QChar::category(scalar)) {
      case QChar::Letter_Uppercase:
      case QChar::Letter_Lowercase:
      case QChar::Letter_Titlecase:
      case QChar::Letter_Modifier:
      case QChar::Letter_Other:
      case QChar::Mark_NonSpacing:
      case QChar::Mark_SpacingCombining:
      case QChar::Mark_Enclosing:
      case QChar::Number_DecimalDigit:
      case QChar::Number_Letter:
      case QChar::Number_Other:
        break;
      default:
        ++others;
    }
  }
  // Up to two other characters are tolerated: twenty letters with two dots still pass as a token,
  // with three dots they do not.
  return others < 3;
}

bool URLTrackingCleaner::shouldKeepQueryItem(const QString& name,
                                             const std::optional<QString>& value,
                                             bool aggressive) const {
  const QString lower = name.toLower();
  if (m_safeTrackingParams.contains(lower)) return false;
  for (const QString& prefix : m_safeParamPrefixes)
    if (lower.startsWith(prefix)) return false;
  if (!aggressive) return true;
  for (const QString& pattern : m_aggressiveNamePatterns)
    if (lower.contains(pattern)) return false;
  // A bare name has no value to judge, so only the name tests above can remove it.
  if (!value) return true;
  return !looksLikeTrackingToken(*value);
}

URLCleaningResult URLTrackingCleaner::cleanURL(const QString& urlString, bool aggressive) const {
  URLCleaningResult result;
  result.originalURL = urlString;
  const QString trimmed = urlString.trimmed();
  std::optional<Components> components = parseComponents(trimmed);
  if (!components) {
    // Input that does not parse comes back untouched, outer white space included, and wasModified
    // stays false.
    result.cleanedURL = urlString;
    return result;
  }

  // One level of redirect: the first redirect parameter holding a web address with a host.
  if (const std::optional<QList<QueryItem>> items = queryItems(*components)) {
    // Unsuitable candidates are passed over until one holds an address. The loop walks its own
    // list, so replacing the components inside it does not disturb the iteration.
    for (const QueryItem& item : *items) {
      if (!m_redirectParamNames.contains(item.name.toLower())) continue;
      if (!item.value || item.value->isEmpty()) continue;
      const QString destination = percentDecoded(*item.value);
      const QUrl url(destination, QUrl::StrictMode);
      if (!url.isValid() || url.scheme().isEmpty() || !isWebScheme(url.scheme())) continue;
      if (url.host().isEmpty()) continue;
      if (const std::optional<Components> target = parseComponents(destination)) {
        // The outer link is dropped here together with its other parameters, which are not listed
        // as removed.
        components = target;
        result.unwrappedRedirect = true;
      }
      break;
    }
  }

  // Split again, since the components may now be the destination's. A "url" value that decodes to
  // an address ending in "?utm_id=1&x=2" ends up with "?x=2": one removed name and one redirect,
  // which cleanText() counts as 2.
  if (const std::optional<QList<QueryItem>> items = queryItems(*components)) {
    QStringList kept;
    for (const QueryItem& item : *items) {
      if (!shouldKeepQueryItem(item.name, item.value, aggressive)) {
        result.removedParameters.append(item.name);
        continue;
      }
      kept.append(item.value ? encodedQueryPart(item.name) + u'=' + encodedQueryPart(*item.value)
                             : encodedQueryPart(item.name));
    }
    // With nothing kept the query is unset, not emptied, so build() leaves no lone "?" behind.
    if (kept.isEmpty())
      components->query.reset();
    else
      components->query = kept.join(u'&');
  }

  result.cleanedURL = components->build();
  // The input "?utm_id=1" would be cleaned to nothing, so it is kept instead: wasModified is then
  // false although removedParameters names "utm_id".
  if (result.cleanedURL.isEmpty()) result.cleanedURL = trimmed;
  result.wasModified = result.cleanedURL != trimmed;
  return result;
}

std::pair<QString, int> URLTrackingCleaner::cleanText(const QString& text, bool aggressive) const {
  const std::shared_ptr<LinkDetector> detector = LinkDetector::shared();
  if (!detector) return {text, 0};
  const QList<LinkDetector::Match> matches = detector->detectLinks(text);
  QString out = text;
  int count = 0;
  // Goes from the last match to the first: a replacement may change the length and shift the text
  // behind it, while the starts of earlier matches still hold. This relies on the matches being in
  // text order.
  for (qsizetype i = matches.size() - 1; i >= 0; --i) {
    const LinkDetector::Match& match = matches[i];
    if (!match.url.isValid() || match.start < 0 || match.length <= 0 ||
        match.start + match.length > out.size())
      continue;
    const URLCleaningResult r = cleanURL(match.url.toString(QUrl::FullyEncoded), aggressive);
    // An unchanged link stays as typed, even where the detector's full form of it differs from the
    // text.
    if (!r.wasModified) continue;
    out.replace(match.start, match.length, r.cleanedURL);
    count += int(r.removedParameters.size()) + (r.unwrappedRedirect ? 1 : 0);
  }
  return {out, count};
}
