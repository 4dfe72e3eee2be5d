// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Text/URLTrackingCleaner.h"

namespace {

// One link with its mode and every field expected of the result. `removed` keeps the order in the
// link and the spelling used there; `unwrapped` and `modified` are separate because a link can be
// rewritten without a redirect or a removal.
struct UrlCase {
  const char* input;
  bool aggressive;
  const char* cleaned;
  std::vector<std::string> removed;
  bool unwrapped;
  bool modified;
};

// Plain standard strings can be compared with the table directly and are printed readably when a
// check fails.
std::vector<std::string> names(const QStringList& list) {
  std::vector<std::string> out;
  for (const QString& name : list) out.push_back(name.toStdString());
  return out;
}

TEST(URLTrackingCleaner, CleansOneLink) {
  // An opaque value needs at least 20 letters and digits: 20 go, 19 stay. Dots may split it into
  // three parts, as 8 + 8 + 4 = 20 does, but not into four. For "cidr=10" the name alone decides,
  // the value being far too short. The link with "%2Flocal" is no redirect and loses nothing, yet
  // counts as modified because its value is written back as "/local".
  const std::vector<UrlCase> cases = {
      // The query goes with its question mark; the fragment stays.
      {"https://ex.com/a?utm_source=x#top", false, "https://ex.com/a#top", {"utm_source"}, false,
       true},
      // Names are compared lower-cased and reported as written.
      {"https://ex.com/?UTM_Source=x&id=7", false, "https://ex.com/?id=7", {"UTM_Source"}, false,
       true},
      {"https://ex.com/?pd_rd_anything=1&hsa_zzz=2&keep=3", false, "https://ex.com/?keep=3",
       {"pd_rd_anything", "hsa_zzz"}, false, true},
      // Repeated names all go, each listed.
      {"https://ex.com/?fbclid=a&x=1&fbclid=b", false, "https://ex.com/?x=1",
       {"fbclid", "fbclid"}, false, true},
      // Tracking words and opaque values only in the aggressive mode.
      {"https://ex.com/?clickref=5", false, "https://ex.com/?clickref=5", {}, false, false},
      {"https://ex.com/?clickref=5", true, "https://ex.com/", {"clickref"}, false, true},
      {"https://ex.com/?cidr=10", true, "https://ex.com/", {"cidr"}, false, true},
      {"https://ex.com/?v=abcdefghij0123456789", true, "https://ex.com/", {"v"}, false, true},
      {"https://ex.com/?v=abcdefghij012345678", true, "https://ex.com/?v=abcdefghij012345678",
       {}, false, false},
      {"https://ex.com/?v=abcdefgh.ij012345.6789", true, "https://ex.com/", {"v"}, false, true},
      {"https://ex.com/?v=abcdefg.h.ij012345.6789", true,
       "https://ex.com/?v=abcdefg.h.ij012345.6789", {}, false, false},
      {"https://ex.com/?flag", true, "https://ex.com/?flag", {}, false, false},
      // Redirects: the destination replaces the whole link and is filtered itself.
      {"https://out.ex.com/r?id=1&url=https%3A%2F%2Fdest.org%2Fp%3Futm_medium%3Dm%26k%3D2#f",
       false, "https://dest.org/p?k=2", {"utm_medium"}, true, true},
      {"https://search.ex/?q=https://dest.org/x", false, "https://dest.org/x", {}, true, true},
      // Unfit redirect values are passed over; a later one can still qualify.
      {"https://ex.com/?u=/local&next=ftp://f.org/x&r=&goto=https://g.org/", false,
       "https://g.org/", {}, true, true},
      {"https://ex.com/?url=%2Flocal", false, "https://ex.com/?url=/local", {}, false, true},
      // Only one level is unwrapped.
      {"https://a.ex/?url=https%3A%2F%2Fb.ex%2F%3Furl%3Dhttps%253A%252F%252Fc.ex%252F", false,
       "https://b.ex/?url=https://c.ex/", {}, true, true},
      // White space around a link that needs nothing.
      {"  https://ex.com/a?b=1 \n", false, "https://ex.com/a?b=1", {}, false, false},
      // A bare "?" stays.
      {"https://ex.com/a?", false, "https://ex.com/a?", {}, false, false},
      // Not a URL: unchanged and untrimmed.
      {" a sentence with spaces ", false, " a sentence with spaces ", {}, false, false},
  };
  for (const UrlCase& c : cases) {
    SCOPED_TRACE(c.input);
    const URLCleaningResult r =
        URLTrackingCleaner::shared().cleanURL(QString::fromUtf8(c.input), c.aggressive);
    // The original is returned exactly as given, including white space that the cleaned link has
    // lost.
    EXPECT_EQ(r.originalURL.toStdString(), c.input);
    EXPECT_EQ(r.cleanedURL.toStdString(), c.cleaned);
    EXPECT_EQ(names(r.removedParameters), c.removed);
    EXPECT_EQ(r.unwrappedRedirect, c.unwrapped);
    // Not the same as comparing the two links: the padded one comes back trimmed but counts as
    // unmodified.
    EXPECT_EQ(r.wasModified, c.modified);
  }
}

TEST(URLTrackingCleaner, QueryValuesReadBackTheSameAfterRewriting) {
  // The utm_id at the end forces the query to be rebuilt; without a removal the test would not
  // show how the remaining values are written. "%26" has to stay encoded, or "a=b&c" would read as
  // two parameters.
  const QString link =
      QStringLiteral("https://ex.com/p?name=J%C3%BCrgen&sum=1%2B1&a=b%26c&plus=a+b&utm_id=9");
  const URLCleaningResult r = URLTrackingCleaner::shared().cleanURL(link, false);
  EXPECT_EQ(r.cleanedURL,
            QStringLiteral("https://ex.com/p?name=J%C3%BCrgen&sum=1+1&a=b%26c&plus=a+b"));
}

TEST(URLTrackingCleaner, CleansTheLinksOfAText) {
  const QString text = QStringLiteral(
      "See https://ex.com/a?x=1 and\nhttps://ex.com/b?utm_source=n&utm_medium=m&y=2, or "
      "www.ex.org/?fbclid=z then https://out.ex/?url=https%3A%2F%2Fd.ex%2F.");
  const auto [cleaned, count] = URLTrackingCleaner::shared().cleanText(text, false);
  EXPECT_EQ(cleaned, QStringLiteral("See https://ex.com/a?x=1 and\nhttps://ex.com/b?y=2, or "
                                    "http://www.ex.org/ then https://d.ex/."));
  // Two utm parameters, one fbclid and one unwrapped redirect: the count is of changes, not of
  // links, of which only three changed.
  EXPECT_EQ(count, 2 + 1 + 1);

  // Text without a link comes back as it was, with a count of zero.
  const auto [plain, none] = URLTrackingCleaner::shared().cleanText(QStringLiteral("no links"), false);
  EXPECT_EQ(plain, QStringLiteral("no links"));
  EXPECT_EQ(none, 0);
}

}  // namespace
