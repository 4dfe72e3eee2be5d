// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Text/LinkDetector.h"

namespace {

struct Case {
  const char* text;
  // Each found link as "matched text => url", in order.
  std::vector<std::string> links;
};

std::vector<std::string> describe(const QString& text) {
  std::vector<std::string> found;
  for (const LinkDetector::Match& match : LinkDetector().detectLinks(text))
    found.push_back((text.mid(match.start, match.length) + QStringLiteral(" => ") +
                     match.url.toString(QUrl::FullyEncoded))
                        .toStdString());
  return found;
}

TEST(LinkDetector, FindsAddressesAndLeavesOtherWordsAlone) {
  const std::vector<Case> cases = {
      {"https://example.com", {"https://example.com => https://example.com"}},
      {"  http://example.com/a/b?c=d#e  ",
       {"http://example.com/a/b?c=d#e => http://example.com/a/b?c=d#e"}},
      {"HTTPS://Example.com/Path", {"HTTPS://Example.com/Path => https://example.com/Path"}},
      {"www.example.org/x", {"www.example.org/x => http://www.example.org/x"}},
      {"example.com", {"example.com => http://example.com"}},
      {"docs.example.co.uk/page?x=1",
       {"docs.example.co.uk/page?x=1 => http://docs.example.co.uk/page?x=1"}},
      {"mailto:someone@example.com", {"mailto:someone@example.com => mailto:someone@example.com"}},
      {"(see https://example.com/a_(b)).",
       {"https://example.com/a_(b) => https://example.com/a_(b)"}},
      {"visit https://a.example, then www.b.example.net!",
       {"https://a.example => https://a.example", "www.b.example.net => http://www.b.example.net"}},
      {"http://localhost:8080/x", {"http://localhost:8080/x => http://localhost:8080/x"}},
      {"notes.txt index.html e.g. v1.2.3 3.14", {}},
      {"someone@example.com", {}},
      {"ftp://example.com/file", {}},
      {"http://", {}},
      {"", {}},
  };
  // Comparing whole vectors also fails on extra, missing or reordered links.
  for (const Case& c : cases)
    EXPECT_EQ(describe(QString::fromUtf8(c.text)), c.links) << "text: " << c.text;
}

TEST(LinkDetector, SharedDetectorCanBeReplacedAndRestored) {
  class None : public LinkDetector {
   public:
    QList<Match> detectLinks(const QString&) const override { return {}; }
  };
  auto none = std::make_shared<None>();
  // The shared detector is static state, so this replacement would stay in force for later tests
  // in the same process if it were not undone below.
  LinkDetector::setShared(none);
  EXPECT_EQ(LinkDetector::shared(), none);
  // Null does not leave the slot empty: shared() must still return a detector afterwards.
  LinkDetector::setShared(nullptr);
  EXPECT_NE(LinkDetector::shared(), nullptr);
  // None finds nothing, so one match proves that a working detector is back.
  EXPECT_EQ(LinkDetector::shared()->detectLinks(QStringLiteral("example.com")).size(), 1);
}

}  // namespace
