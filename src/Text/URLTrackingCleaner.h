// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

// What cleaning one link did.
struct URLCleaningResult {
  QString originalURL;  // the input as given, surrounding white space included
  QString cleanedURL;
  QStringList removedParameters;  // decoded names in URL order, repeats listed again
  bool unwrappedRedirect = false;
  bool wasModified = false;  // cleanedURL differs from the trimmed input
};

// Removes tracking parameters from web links and replaces redirect links by their destination.
// The safe mode removes only well-known tracking names and prefixes; the aggressive mode also
// removes names holding a tracking word and values that look like opaque tokens. Redirects are
// unwrapped (one level) in both modes. Holds no mutable state: usable from any thread.
class URLTrackingCleaner {
 public:
  static const URLTrackingCleaner& shared();

  URLCleaningResult cleanURL(const QString& urlString, bool aggressive) const;
  // The text with every link that needed cleaning replaced by its cleaned form (the detector's
  // full form of the link), and the number of removed parameters plus unwrapped redirects.
  std::pair<QString, int> cleanText(const QString& text, bool aggressive) const;

  // The query-item tests, exposed for their tables.
  bool shouldKeepQueryItem(const QString& name, const std::optional<QString>& value,
                           bool aggressive) const;
  static bool looksLikeTrackingToken(const QString& value);

 private:
  URLTrackingCleaner();

  QSet<QString> m_safeTrackingParams;
  QStringList m_safeParamPrefixes;
  QStringList m_aggressiveNamePatterns;
  QSet<QString> m_redirectParamNames;
};
