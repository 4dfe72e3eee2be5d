// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Platform/Linux/X11/X11SelectionReader.h"
#include "Platform/PasteboardType.h"
#include "Support/Fakes/MemoryPasteboard.h"

namespace PT = PasteboardType;

// Many targets lead to one identifier, while the way back gives a list whose first entry is the
// preferred one. A target without an identifier of its own, such as image/webp or audio/opus,
// keeps its name. Text in ISO-8859-1 is not folded into the string type, unlike the UTF-8
// spellings in either case.
TEST(PasteboardTypeTable, MapsTargetsToIdentifiersAndBack) {
  struct Case {
    const char* target;
    QString identifier;
  };
  for (const Case& c : {Case{"text/plain;charset=utf-8", PT::string},
                        Case{"UTF8_STRING", PT::string},
                        Case{"text/plain", PT::string},
                        Case{"STRING", PT::string},
                        Case{"text/plain;charset=UTF-8", PT::string},
                        Case{"text/plain;charset=iso-8859-1", "text/plain;charset=iso-8859-1"},
                        Case{"text/rtf", PT::rtf},
                        Case{"text/html", PT::html},
                        Case{"image/png", PT::png},
                        Case{"image/tiff", PT::tiff},
                        Case{"image/jpeg", PT::jpeg},
                        Case{"image/gif", PT::gif},
                        Case{"image/bmp", PT::bmp},
                        Case{"image/heic", PT::heic},
                        Case{"image/heif", PT::heif},
                        Case{"image/jp2", PT::jpeg2000},
                        Case{"image/x-icns", PT::icns},
                        Case{"image/webp", "image/webp"},
                        Case{"text/uri-list", PT::fileURL},
                        Case{"x-special/gnome-copied-files", PT::fileURL},
                        Case{"x-kde-passwordManagerHint", PT::concealed},
                        Case{"application/x-zelkora-metadata", PT::zelkoraMetadata},
                        Case{"text/x-moz-url", PT::url},
                        Case{"_NETSCAPE_URL", PT::url},
                        Case{"audio/mpeg", PT::mp3},
                        Case{"audio/mp4", PT::mpeg4Audio},
                        Case{"audio/x-m4a", PT::mpeg4Audio},
                        Case{"audio/x-wav", PT::waveformAudio},
                        Case{"audio/wav", PT::waveformAudio},
                        Case{"audio/x-aiff", PT::aiffAudio},
                        Case{"audio/flac", PT::flac},
                        Case{"audio/x-flac", PT::flac},
                        Case{"audio/ogg", PT::oggAudio},
                        Case{"audio/opus", "audio/opus"},
                        Case{"application/x-something", "application/x-something"},
                        Case{"SOME_ATOM", "SOME_ATOM"}})
    EXPECT_EQ(PT::identifierForTarget(c.target), c.identifier) << c.target;

  EXPECT_EQ(PT::targetsForIdentifier(PT::concealed), QStringList{"x-kde-passwordManagerHint"});
  // x-special/gnome-copied-files maps to the same identifier, but its list may open with a "copy"
  // or "cut" line, so the plain list has to come first.
  EXPECT_EQ(PT::targetsForIdentifier(PT::fileURL).first(), "text/uri-list");
  // GTK writes CR LF under the text/plain targets and the text as it is under UTF8_STRING.
  EXPECT_EQ(PT::targetsForIdentifier(PT::string).first(), "UTF8_STRING");
  // An unknown identifier is its own target, which matches the way unknown targets are kept above.
  EXPECT_EQ(PT::targetsForIdentifier("x-own"), QStringList{"x-own"});
  EXPECT_EQ(PT::targetsForIdentifier(PT::url), (QStringList{"text/x-moz-url", "_NETSCAPE_URL"}));
  EXPECT_EQ(PT::targetsForIdentifier(PT::mp3).first(), "audio/mpeg");
  EXPECT_EQ(PT::targetsForIdentifier(PT::jpeg), QStringList{"image/jpeg"});
  // The picture types, PNG first: it keeps the pixels and their transparency.
  EXPECT_EQ(PT::imageTypes(), (QStringList{PT::png, PT::jpeg, PT::jpeg2000, PT::heic, PT::heif,
                                           PT::gif, PT::icns, PT::tiff, PT::bmp}));

  // An owner's list: meta targets dropped, text targets folded into one identifier, order kept,
  // names without a slash kept.
  EXPECT_EQ(PT::identifiersForTargets({"TARGETS", "TIMESTAMP", "UTF8_STRING", "MULTIPLE",
                                       "text/html", "SAVE_TARGETS", "text/plain", "OWN_NAME"}),
            (QStringList{PT::string, PT::html, "OWN_NAME"}));
}

// Inside the program a link is its UTF-8 bytes alone. On the wire, text/x-moz-url is UTF-16 and
// may carry a title on a second line, and _NETSCAPE_URL has the same layout in 8 bits. The
// conversion has to drop the title, a trailing line break and a byte order mark.
TEST(PasteboardTypeTable, LinkTargetsConvertAtTheEdge) {
  const QString link = QStringLiteral("https://example.com/caf\u00e9?q=1");
  const QString withTitle = link + QStringLiteral("\nA page");
  // Builds the offered bytes by hand, so the result does not depend on the byte order of the
  // machine: U+00E9 becomes E9 00 in little-endian and 00 E9 in big-endian.
  auto utf16 = [](const QString& text, bool littleEndian, bool mark) {
    QByteArray bytes;
    if (mark) bytes = littleEndian ? QByteArray("\xff\xfe", 2) : QByteArray("\xfe\xff", 2);
    for (QChar c : text) {
      // Both are named variables because their addresses are taken below. The length of 1 given
      // with them is needed, since the high byte of an ASCII character is zero and would otherwise
      // read as an empty string.
      const char low = char(c.unicode() & 0xff), high = char(c.unicode() >> 8);
      bytes += littleEndian ? QByteArray{&low, 1} + QByteArray{&high, 1}
                            : QByteArray{&high, 1} + QByteArray{&low, 1};
    }
    return bytes;
  };
  struct Case {
    const char* what;
    QString target;
    QByteArray offered;
  };
  // Two of the cases have no mark, so the order must be told from the bytes themselves: the link's
  // first letter is 68 00 or 00 68.
  for (const Case& c : {Case{"moz LE", "text/x-moz-url", utf16(withTitle, true, false)},
                        Case{"moz BE", "text/x-moz-url", utf16(withTitle, false, false)},
                        Case{"moz BE mark", "text/x-moz-url", utf16(withTitle, false, true)},
                        Case{"moz LE mark", "text/x-moz-url", utf16(link + "\r\n", true, true)},
                        Case{"netscape", "_NETSCAPE_URL", withTitle.toUtf8()},
                        Case{"netscape bare", "_NETSCAPE_URL", link.toUtf8()}})
    EXPECT_EQ(PT::dataFromTarget(c.target, c.offered), link.toUtf8()) << c.what;

  // What we offer reads back as the link, and other targets pass bytes through untouched.
  for (const QString& target : PT::targetsForIdentifier(PT::url))
    EXPECT_EQ(PT::dataFromTarget(target, PT::dataForTarget(target, link.toUtf8())), link.toUtf8());
  // What is offered is little-endian, without a mark or a line break: 61 00 62 00. The explicit
  // length keeps the zeros in the expected value.
  EXPECT_EQ(PT::dataForTarget("text/x-moz-url", "ab"), QByteArray("a\0b\0", 4));
  // A NUL, a byte that is never valid in UTF-8 and a line break: any treatment as text would
  // change it.
  const QByteArray binary("\x00\xff\nx", 4);
  EXPECT_EQ(PT::dataFromTarget("image/png", binary), binary);
  EXPECT_EQ(PT::dataForTarget("text/plain", binary), binary);
}

// Takes both the program's identifiers and plain MIME names. The prefix does not decide alone:
// application/json belongs to a family and application/x-zzz-unknown does not.
TEST(PasteboardTypeTable, StandardFamilies) {
  // The plain names are wrapped in QString because the elements of a braced list in a range-for
  // must all have one type.
  for (const QString& type :
       {PT::string, PT::png, PT::html, PT::fileURL, PT::pdf, PT::mp3, PT::oggAudio, PT::flac,
        PT::waveformAudio, PT::aiffAudio, PT::mpeg4Audio, QString("application/json"),
        QString("application/zip"), QString("audio/mpeg"), QString("video/mp4"),
        QString("application/xml")})
    EXPECT_TRUE(PT::conformsToStandardFamily(type)) << type.toStdString();
  for (const QString& type : {PT::concealed, QString("application/x-sharedlib"),
                              QString("x-unknown"), QString("application/x-zzz-unknown")})
    EXPECT_FALSE(PT::conformsToStandardFamily(type)) << type.toStdString();
}

TEST(MemoryPasteboardTest, CountsEveryWriteOnceAndKnowsItsOwnContents) {
  MemoryPasteboard pasteboard;
  // Later counts are compared with this one, so the test does not depend on where the counter
  // begins.
  const qint64 start = pasteboard.changeCount();
  EXPECT_TRUE(pasteboard.writeRepresentations({{PT::string, "mine"}}));
  EXPECT_EQ(pasteboard.changeCount(), start + 1);
  EXPECT_TRUE(pasteboard.ownsContents());
  EXPECT_EQ(pasteboard.stringForType(PT::string), "mine");
  // Stands for a write by another program: the count rises as for an own write, but the ownership
  // is lost.
  pasteboard.setExternalString("theirs");
  EXPECT_EQ(pasteboard.changeCount(), start + 2);
  EXPECT_FALSE(pasteboard.ownsContents());
  // Clearing counts as a change as well, and the call returns the new count.
  EXPECT_EQ(pasteboard.clearContents(), start + 3);
  EXPECT_TRUE(pasteboard.types().isEmpty());
}

TEST(MemoryPasteboardTest, TypedReadsAndURLs) {
  MemoryPasteboard pasteboard;
  // Both items carry a file URL, yet types() names it once. readURLs() still goes through the two
  // of them and gives their URLs in order.
  PasteboardItem first, second;
  first.setData(PT::fileURL, "file:///tmp/a%20b.txt");
  first.setData(PT::string, "a b");
  second.setData(PT::fileURL, "file:///tmp/c.txt");
  pasteboard.setExternalContents({first, second});
  EXPECT_EQ(pasteboard.types(), (QStringList{PT::fileURL, PT::string}));
  // One matching type is enough: no item has a PNG, but the first has a string.
  EXPECT_TRUE(pasteboard.canReadItemWithDataConformingToTypes({PT::png, PT::string}));
  EXPECT_FALSE(pasteboard.canReadItemWithDataConformingToTypes({PT::png}));
  EXPECT_EQ(pasteboard.readURLs(true),
            (QList<QUrl>{QUrl::fromLocalFile("/tmp/a b.txt"), QUrl::fromLocalFile("/tmp/c.txt")}));
  // A type that is not there gives no value, which differs from a type with empty data.
  EXPECT_EQ(pasteboard.dataForType(PT::png), std::nullopt);

  pasteboard.setExternalString("  https://example.com/page?q=1 \n");
  // With true only file URLs are read, so the web link is left out. With false it is found, and
  // the white space around it is trimmed.
  EXPECT_TRUE(pasteboard.readURLs(true).isEmpty());
  EXPECT_EQ(pasteboard.readURLs(false), (QList<QUrl>{QUrl("https://example.com/page?q=1")}));
  // The text must be a link as a whole; one that merely contains a link gives nothing.
  pasteboard.setExternalString("two words https://example.com");
  EXPECT_TRUE(pasteboard.readURLs(false).isEmpty());
  // A text is one link only with one of the schemes taken, in any case.
  const struct {
    const char* text;
    bool link;
  } texts[] = {{"HTTPS://Example.com/a", true}, {"Http://example.com", true},
               {"file:///tmp/c.txt", true},     {"ftp://example.com/a", false},
               {"mailto:someone@example.com", false}, {"example.com/a", false}};
  for (const auto& t : texts) {
    // Replaces everything the pasteboard held, so each text is judged alone.
    pasteboard.setExternalString(QString::fromLatin1(t.text));
    EXPECT_EQ(pasteboard.readURLs(false).size(), t.link ? 1 : 0) << t.text;
  }
}

// File lists as file managers write them.
TEST(PasteboardURIList, ReadsFileManagersLists) {
  const QUrl a("file:///tmp/a"), spaced = QUrl::fromLocalFile(QStringLiteral(u"/tmp/f \u00fc 1.txt"));
  const QUrl b("file:///tmp/b");
  struct Case {
    const char* what;
    QByteArray list;
    QList<QUrl> urls;
    // How many entries could not be read as URLs. Comments, blank lines and the leading "copy" or
    // "cut" are not entries and do not count.
    qsizetype unreadable;
  };
  // A list with a NUL inside is given its length, because a conversion from the bare literal would
  // end at the first NUL. For "NUL between entries" that is 13 + 1 + 13 + 1 = 28 bytes. An entry
  // that cannot be read is skipped and counted, and those after it are still returned.
  // "file:relative" is such an entry, since it names no absolute path.
  const QList<Case> cases = {
      {"CR LF", "file:///tmp/a\r\nfile:///tmp/b\r\n", {a, b}, 0},
      {"LF, no final break", "file:///tmp/a\nfile:///tmp/b", {a, b}, 0},
      // pcmanfm ends its lists with a NUL
      {"NUL at the end", QByteArray("file:///tmp/a\r\nfile:///tmp/b\0", 28), {a, b}, 0},
      {"one entry and NUL", QByteArray("file:///tmp/a\0", 14), {a}, 0},
      {"NUL between entries", QByteArray("file:///tmp/a\0file:///tmp/b\0", 28), {a, b}, 0},
      {"comments and blank lines", "# from a program\r\n\r\nfile:///tmp/a\r\n  \r\n", {a}, 0},
      {"GNOME copy", "copy\nfile:///tmp/a\nfile:///tmp/b", {a, b}, 0},
      {"GNOME cut with NUL", QByteArray("cut\nfile:///tmp/a\0", 18), {a}, 0},
      {"percent-encoded space and UTF-8", "file:///tmp/f%20%C3%BC%201.txt\r\n", {spaced}, 0},
      {"raw space and UTF-8", "file:///tmp/f \xc3\xbc 1.txt\n", {spaced}, 0},
      {"web link kept", "https://example.org/x\r\n", {QUrl("https://example.org/x")}, 0},
      {"not a URL counted", "file:///tmp/a\r\nnot a url\r\nfile:///tmp/b\r\n", {a, b}, 1},
      {"relative file counted", "file:relative\nfile:///tmp/a\n", {a}, 1},
      {"empty", "", {}, 0},
  };
  for (const Case& c : cases) {
    // Starts at a value no count can have, so an expected 0 also proves that the parser wrote it.
    qsizetype unreadable = -1;
    EXPECT_EQ(Pasteboard::parseURIList(c.list, &unreadable), c.urls) << c.what;
    EXPECT_EQ(unreadable, c.unreadable) << c.what;
  }
  // The count is optional. The local path comes back decoded: %20 is a space and the pair %C3%BC
  // is one character.
  EXPECT_EQ(Pasteboard::parseURIList("file:///tmp/f%20%C3%BC%201.txt").first().toLocalFile(),
            QStringLiteral(u"/tmp/f \u00fc 1.txt"));
  // KDE's own list type is a file list too.
  EXPECT_EQ(PT::identifierForTarget("application/x-kde4-urilist"), PT::fileURL);
}

// Text cut at a byte limit may end inside a UTF-8 character. Such a remainder is removed before
// the ellipsis, E2 80 A6, is added, so that the result stays valid UTF-8.
TEST(X11SelectionReaderText, ACutTextEndsAtACharacterWithAnEllipsis) {
  struct Case {
    QByteArray cut;
    QByteArray expected;
  };
  // The first byte of a character tells its length: E2 announces three, so "ab" E2 82 is one short
  // and loses both bytes, while E2 82 AC is complete and stays. Dropping trailing non-ASCII bytes
  // without looking at that length would fail the last three cases. An empty text becomes the
  // ellipsis alone.
  const Case cases[] = {
      {"plain", "plain\xE2\x80\xA6"},
      {"", "\xE2\x80\xA6"},
      // A two-, three- and four-byte character whose last bytes did not arrive.
      {"ab\xC3", "ab\xE2\x80\xA6"},
      {"ab\xE2\x82", "ab\xE2\x80\xA6"},
      {"ab\xF0\x9F\x98", "ab\xE2\x80\xA6"},
      // Whole characters stay.
      {"\xC3\xA9", "\xC3\xA9\xE2\x80\xA6"},
      {"\xE2\x82\xAC", "\xE2\x82\xAC\xE2\x80\xA6"},
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80\xE2\x80\xA6"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(X11SelectionReader::endCutText(c.cut), c.expected) << c.cut.toHex().constData();
}
