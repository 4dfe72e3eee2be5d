// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Platform/Linux/HtmlHeadScanner.h"

// The page is built of traps: title and meta tags inside a script, a style sheet, a comment and
// the body, with the real ones between them in mixed case. A scanner that searched for "<title>"
// as plain text would stop at the script's string. Each wrong place holds a different value, so a
// failure shows which one was read.
TEST(LinkPreviewHtmlScanner, ReadsTheHeadAndIgnoresWhatOnlyLooksLikeTags) {
  const QByteArray html = R"(<!doctype html>
<HTML><HEAD>
<script>var s = "<title>Not this</title><meta property='og:title' content='nor this'>";</script>
<style>/* <meta property="og:image" content="/wrong.png"> */</style>
<!-- <title>Commented</title> -->
<TITLE>Caf&eacute; &amp; Bar &#8211; &#x1F600;</TITLE>
<meta name=og:title content=Unquoted>
<meta property="og:image:secure_url" content="/first.png">
<meta property="og:image" content="/second.png">
<link rel="icon" href="/favicon.ico">
<link rel="apple-touch-icon" href="/touch.png">
</HEAD>
<body><meta property="og:title" content="In the body"></body></HTML>)";
  // Numeric references decode in both forms: 8211 is U+2013, the dash, and x1F600 is a character
  // beyond 16 bits.
  const HtmlHeadScanner::Result result = HtmlHeadScanner::scan(html);
  // Unknown named references stay as written.
  EXPECT_EQ(result.title,
            std::optional<QString>(QStringLiteral("Caf&eacute; & Bar \u2013 \U0001F600")));
  // The tag that gives this has no quotes around its name or its content. The body's og:title
  // comes later, so reading on past the head and letting the last value win would show here.
  EXPECT_EQ(result.ogTitle, std::optional<QString>(QStringLiteral("Unquoted")));
  EXPECT_EQ(result.ogImage, std::optional<QString>(QStringLiteral("/first.png")));
  // The touch icon is taken although the plain icon stands before it.
  EXPECT_EQ(result.iconHref, std::optional<QString>(QStringLiteral("/touch.png")));
  EXPECT_TRUE(result.reachedEndOfHead);
}

TEST(LinkPreviewHtmlScanner, TruncatedAndMalformedInputEndsQuietly) {
  // None of these holds a "</head>" or a "<body>", so the end of the head is not reported for any
  // of them. The last is a long run of openings without a name, which the scan must still get
  // through.
  const QByteArray cases[] = {
      "",
      "<",
      "<title>Never closed",
      "<meta property=\"og:title\" content=\"unterminated",
      "<!-- never closed <title>x</title>",
      "<script>never closed <title>x</title>",
      "<<<>>><//><a b c=d e='f' g=\"h\"",
      QByteArray(100000, '<'),
  };
  for (const QByteArray& html : cases) {
    const HtmlHeadScanner::Result result = HtmlHeadScanner::scan(html);
    // Cut to 40 bytes, or the last case would print 100000 of them.
    EXPECT_FALSE(result.reachedEndOfHead) << html.left(40).constData();
  }
  // A title cut off by the end of the input keeps the text that did arrive.
  EXPECT_EQ(HtmlHeadScanner::scan("<title>Never closed").title,
            std::optional<QString>(QStringLiteral("Never closed")));
  // A title of nothing but white space counts as no title, not as an empty one.
  EXPECT_FALSE(HtmlHeadScanner::scan("<title> \n </title>").title.has_value());
}

// xD800 is the first surrogate and 1114112 is 0x110000, one past the last code point. In the
// Latin-1 case, E9 would open a three-byte UTF-8 character, but the text ends there.
TEST(LinkPreviewHtmlScanner, DecodesCharacterReferencesSafely) {
  EXPECT_EQ(HtmlHeadScanner::decodeText("a &lt;b&gt; &quot;c&quot; &#39;d&#39; &apos;"),
            QStringLiteral("a <b> \"c\" 'd' '"));
  // Out-of-range and surrogate code points are left as written.
  EXPECT_EQ(HtmlHeadScanner::decodeText("&#xD800; &#1114112; &#0;"),
            QStringLiteral("&#xD800; &#1114112; &#0;"));
  // Bytes that are not UTF-8 are read as Latin-1.
  EXPECT_EQ(HtmlHeadScanner::decodeText("caf\xe9"), QStringLiteral("caf\u00e9"));
}

// The cases fix an order: a byte order mark, then the server's charset, then the page's own, then
// UTF-8.
TEST(LinkPreviewHtmlScanner, ReadsThePageInTheCharsetItOrItsServerNames) {
  // "Café – 東京" in several encodings (the dash is Windows-1252's 0x96).
  const QString cafe = QStringLiteral("Caf\u00e9 \u2013 Paris");
  const QString tokyo = QStringLiteral("\u6771\u4eac");
  // The byte 0x96 is a control character in ISO-8859-1 and a dash only in Windows-1252, so the
  // Latin-1 case below fails if that name is taken literally.
  const QByteArray cafe1252 = "Caf\xe9 \x96 Paris";
  // Two bytes for each character: 93 8C and 8B 9E.
  const QByteArray tokyoSjis = "\x93\x8c\x8b\x9e";
  // The tags are in UTF-16 too, so the title can be found only once the whole page is decoded.
  const QString utf16Page = QStringLiteral("<title>") + tokyo + QStringLiteral("</title>");
  // Little-endian, as the machine keeps it.
  const QByteArray tokyoUtf16le =
      "\xff\xfe" + QByteArray(reinterpret_cast<const char*>(utf16Page.utf16()), utf16Page.size() * 2);
  const struct {
    const char* what;
    QByteArray html;
    QByteArray httpCharset;
    QString title;
  } cases[] = {
      {"meta charset", "<head><meta charset=\"windows-1252\"><title>" + cafe1252 + "</title>", {},
       cafe},
      {"meta http-equiv, Latin-1 read as Windows-1252",
       "<head><meta http-equiv=Content-Type content='text/html; charset=ISO-8859-1'><title>" +
           cafe1252 + "</title>",
       {}, cafe},
      {"the server's charset", "<head><title>" + tokyoSjis + "</title>", "shift_jis", tokyo},
      {"the server's charset over the page's",
       "<head><meta charset=utf-8><title>" + tokyoSjis + "</title>", "shift_jis", tokyo},
      {"a byte order mark over the server's", tokyoUtf16le, "windows-1252", tokyo},
      {"UTF-8 without a charset", "<head><title>" + cafe.toUtf8() + "</title>", {}, cafe},
      {"an unknown charset reads as UTF-8",
       "<head><meta charset=x-no-such><title>" + cafe.toUtf8() + "</title>", {}, cafe},
  };
  for (const auto& c : cases) {
    const HtmlHeadScanner::Result result = HtmlHeadScanner::scan(c.html, c.httpCharset);
    EXPECT_EQ(result.title, std::optional<QString>(c.title)) << c.what;
  }
  // The parameter's name matches in any case, its quotes are removed and the value comes back in
  // lower case. Without the parameter the result is empty.
  EXPECT_EQ(HtmlHeadScanner::charsetOfContentType("text/html; Charset=\"Shift_JIS\""), "shift_jis");
  EXPECT_EQ(HtmlHeadScanner::charsetOfContentType("text/html"), "");
}
