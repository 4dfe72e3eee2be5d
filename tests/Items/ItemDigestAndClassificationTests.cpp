// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Base/SHA256Digest.h"
#include "Items/ClipboardItem.h"
#include "Text/TextClassification.h"

// Checks digests against known hex strings, then runs a table of texts through
// classifyTextContent. Each row states the trimmed text, whether it is one web address, and the
// colour found in it, if any. The same input then goes through a ClipboardItem, whose
// normalizedContent must agree with the classifier's.
TEST(SHA256Digest, HexStringIsLowerCaseInDigestOrder) {
  EXPECT_EQ(SHA256Digest::hexDigestOf("abc"),
            QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
  // Empty input still has a digest of full length, not an empty string.
  EXPECT_EQ(SHA256Digest::hexDigestOf(QByteArray()),
            QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
  // Three chosen bytes plus 29 fillers make the 32 bytes of a SHA-256 digest, hence 64 hex digits.
  // 00 and 0a show that each byte keeps its leading zero: dropping them would shorten the string
  // and break the prefix.
  const QByteArray digest = QByteArray::fromHex("00ff0a") + QByteArray(29, '\x7f');
  const QString hex = SHA256Digest::hexString(digest);
  EXPECT_EQ(hex.size(), 64);
  EXPECT_TRUE(hex.startsWith(QStringLiteral("00ff0a7f")));
}

TEST(TextClassification, DerivedFieldsOfTexts) {
  // An empty optional in normalized or hex means that no value is expected, which differs from an
  // empty string: the blank row expects no text at all once its white space, U+2028 included, is
  // trimmed.
  struct Case {
    const char* name;
    std::optional<QString> input;
    std::optional<QString> normalized;
    bool url;
    std::optional<QString> hex;
  };
  // Near misses sit beside the matches. Three digits count as a colour only with a hash, six with
  // or without one, and four not at all. The result is upper-cased but keeps its length and hash,
  // so " #a1f " gives "#A1F". The scheme must be lower-case http or https, and a second address
  // after a space rules the text out.
  const std::vector<Case> cases = {
      {"absent", std::nullopt, std::nullopt, false, std::nullopt},
      {"blank", QStringLiteral(" \t\n\u2028 "), std::nullopt, false, std::nullopt},
      {"web address with spaces", QStringLiteral("  https://example.org/path?q=1 \n"),
       QStringLiteral("https://example.org/path?q=1"), true, std::nullopt},
      {"http", QStringLiteral("http://example.org"), QStringLiteral("http://example.org"), true,
       std::nullopt},
      {"upper-case scheme", QStringLiteral("HTTPS://example.org"),
       QStringLiteral("HTTPS://example.org"), false, std::nullopt},
      {"file transfer scheme", QStringLiteral("ftp://example.org/f"),
       QStringLiteral("ftp://example.org/f"), false, std::nullopt},
      {"two addresses", QStringLiteral("https://a.example https://b.example"),
       QStringLiteral("https://a.example https://b.example"), false, std::nullopt},
      {"plain words", QStringLiteral("hello world"), QStringLiteral("hello world"), false,
       std::nullopt},
      {"short colour", QStringLiteral(" #a1f "), QStringLiteral("#a1f"), false,
       QStringLiteral("#A1F")},
      {"six digits without hash", QStringLiteral("c0ffee"), QStringLiteral("c0ffee"), false,
       QStringLiteral("C0FFEE")},
      {"six digits with hash", QStringLiteral("#00aaFF"), QStringLiteral("#00aaFF"), false,
       QStringLiteral("#00AAFF")},
      {"four digits", QStringLiteral("#abcd"), QStringLiteral("#abcd"), false, std::nullopt},
      {"three digits without hash", QStringLiteral("abc"), QStringLiteral("abc"), false,
       std::nullopt},
      {"six digits and text", QStringLiteral("c0ffee cup"), QStringLiteral("c0ffee cup"), false,
       std::nullopt},
      {"inner line break", QStringLiteral("#abc\n#def"), QStringLiteral("#abc\n#def"), false,
       std::nullopt},
  };
  for (const Case& c : cases) {
    const TextClassification result = classifyTextContent(c.input);
    // The row's name is printed on failure, since all rows share these checks.
    EXPECT_EQ(result.normalizedContent, c.normalized) << c.name;
    EXPECT_EQ(result.isSingleURL, c.url) << c.name;
    EXPECT_EQ(result.hexString, c.hex) << c.name;
    // An item of the text hands out the same trimmed text (it keeps only where it lies).
    if (c.input) {
      // The absent row is skipped because there is no text to build an item from; the blank row
      // does build one, and its normalizedContent must be empty as well.
      const ClipboardItemPtr item = ClipboardItem::initWithText({}, *c.input);
      EXPECT_EQ(item->normalizedContent(), c.normalized) << c.name;
    }
  }
}

