// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTextBoundaryFinder>

#include "Diagnostics/DebugLogCapture.h"
#include "Items/ClipboardItem.h"
#include "Support/TestEnvironment.h"

namespace {

// Tests the two comparisons that decide whether a copy repeats an earlier one: hasSameContent and
// matches. Small builders make text, image and file items, and expectVerdict runs both comparisons
// on a pair, since they disagree on purpose for some inputs. Later tests look beneath the
// verdicts, at the comparison form of a text with its grapheme count, at the UTF-8 size, and at
// when the form is worked out at all.
ClipboardItemPtr text(const QString& content) {
  return ClipboardItem::initWithText(ClipboardItem::Basics{}, content);
}

// Encodes a plain picture three pixels high. The width can be changed to get a picture of the same
// colour with other dimensions and bytes.
QByteArray pngBytes(QColor color, int width = 4) {
  QImage image(width, 3, QImage::Format_ARGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// Builds an item from image bytes alone, without text or other representations. The optional
// source is the page the picture came from, which matches takes into account and hasSameContent
// does not.
ClipboardItemPtr imageBytes(const QByteArray& bytes, std::optional<QUrl> source = std::nullopt) {
  return ClipboardItem::initWithRepresentations(ClipboardItem::Basics{}, std::nullopt, std::nullopt,
                                                std::nullopt, bytes, QStringLiteral("png"),
                                                std::nullopt, source);
}

// The order of the paths is kept, and it matters to the comparison.
ClipboardItemPtr files(const QStringList& paths) {
  QList<QUrl> urls;
  for (const QString& path : paths) urls.append(QUrl::fromLocalFile(path));
  return ClipboardItem::initWithFiles(ClipboardItem::Basics{}, urls);
}

ClipboardItemPtr file(const QString& path) {
  return ClipboardItem::initWithFile(ClipboardItem::Basics{}, QUrl::fromLocalFile(path));
}

// The expected answers of both comparisons for one pair. They part in three cases below: a text
// past the size guard, two images from the same page, and a list of several files.
struct Verdict {
  bool sameContent;
  bool matches;
};

// Asks only a about b. A test that needs the answer in both directions has to call this twice with
// the items swapped.
void expectVerdict(const ClipboardItemPtr& a, const ClipboardItemPtr& b, Verdict expected,
                   const char* name) {
  EXPECT_EQ(a->hasSameContent(*b), expected.sameContent) << name << " (hasSameContent)";
  EXPECT_EQ(a->matches(*b), expected.matches) << name << " (matches)";
}

}  // namespace

// Canonically equivalent spellings are one text, while case and trailing spaces still make a
// difference.
TEST(ClipboardItemDuplicates, TextsCompareAsUnicodeText) {
  const QString composed = QStringLiteral("caf\u00e9 cr\u00e8me");
  const QString decomposed = QStringLiteral("cafe\u0301 cre\u0300me");
  expectVerdict(text(composed), text(decomposed), {true, true}, "canonically equivalent");
  expectVerdict(text("abc"), text("abd"), {false, false}, "different text");
  expectVerdict(text("abc"), text("abc "), {false, false}, "whitespace counts");
  expectVerdict(text(""), text(""), {true, true}, "two empty texts");
  expectVerdict(text("Abc"), text("abc"), {false, false}, "case counts");
  // Same number of units, different number of characters.
  expectVerdict(text(QStringLiteral("e\u0301")), text(QStringLiteral("ef")), {false, false},
                "grapheme counts differ");
}

// The guard lets hasSameContent compare up to 50000 characters and answer false above that, even
// for identical texts. A character here is a grapheme, so 50000 pieces of two units each, 100000
// units in all, are still compared, and one piece more is refused.
TEST(ClipboardItemDuplicates, LengthGuardCountsCharactersNotUnits) {
  struct Case {
    const char* name;
    QString piece;
    int repeat;
    bool sameContent;
  };
  const QString e = QStringLiteral("e\u0301");  // one character of two units
  const std::vector<Case> cases = {
      {"5000 characters", "a", 5000, true},
      {"5001 characters (hash pre-check)", "a", 5001, true},
      {"50000 characters", "a", 50000, true},
      {"50001 characters refused", "a", 50001, false},
      {"50000 characters of 100000 units", e, 50000, true},
      {"50001 characters of 100002 units refused", e, 50001, false},
      {"60000 identical characters refused", "x", 60000, false},
  };
  for (const Case& c : cases) {
    const QString content = c.piece.repeated(c.repeat);
    auto a = text(content);
    // Building from the raw characters makes a deep copy. A plain assignment would share the
    // buffer, and equality could then be settled without looking at the text.
    auto b = text(QString(content.constData(), content.size()));  // a separate copy
    EXPECT_EQ(a->hasSameContent(*b), c.sameContent) << c.name;
    EXPECT_TRUE(a->matches(*b)) << c.name << ": matches has no size guard";
  }
}

TEST(ClipboardItemDuplicates, LongTextsDifferingAtTheEnd) {
  // With one digit added each text has 6000 characters, above the 5000 where the hash pre-check
  // starts and well below the size guard. The difference sits in the last character, so comparing
  // only a leading part would not find it.
  const QString base = QString(5999, QLatin1Char('q'));
  expectVerdict(text(base + "1"), text(base + "2"), {false, false},
                "6000 characters, last differs");
  expectVerdict(text(base + "1"), text(base + "1"), {true, true}, "6000 identical characters");
}

TEST(ClipboardItemDuplicates, LargeTextSkipIsLogged) {
  // Capturing has to be on before the comparison runs, or its message would not be recorded.
  // Pending events are processed before the comparison and again before the entries are read.
  DebugLogCapture::shared().setEnabled(true);
  DebugLogCapture::shared().startCapturing();
  TestEnvironment::processEvents();
  const QString big = QString(60000, QLatin1Char('z'));
  EXPECT_FALSE(text(big)->hasSameContent(*text(big)));
  TestEnvironment::processEvents();
  const auto entries = DebugLogCapture::shared().entries();
  // Stops the test here when nothing was captured, since last() on an empty list is not allowed.
  ASSERT_FALSE(entries.isEmpty());
  EXPECT_EQ(entries.last().category, DebugConfig::LogType::clipboard);
  EXPECT_EQ(entries.last().message,
            QStringLiteral("⚠️ [PERFORMANCE] Skipping content comparison for large text "
                           "(60000 chars)"));
}

TEST(ClipboardItemDuplicates, FilesImagesAndMixedKinds) {
  // Red and blue differ only in colour, while wideRed is 5 by 3 pixels instead of 4 by 3 in the
  // same red.
  const QByteArray red = pngBytes(Qt::red);
  const QByteArray blue = pngBytes(Qt::blue);
  const QByteArray wideRed = pngBytes(Qt::red, 5);
  const QUrl page(QStringLiteral("https://gallery.example/p/1"));

  expectVerdict(text("/tmp/a.txt"), file("/tmp/a.txt"), {false, false}, "text against file");
  expectVerdict(file("/tmp/a.txt"), file("/tmp/a.txt"), {true, true}, "same file");
  expectVerdict(file("/tmp/a.txt"), file("/tmp/b.txt"), {false, false}, "other file");

  // The shared page is enough for matches, but hasSameContent goes by the bytes and tells the two
  // pictures apart.
  expectVerdict(imageBytes(red, page), imageBytes(blue, page), {false, true},
                "same page, different bytes");
  expectVerdict(imageBytes(red), imageBytes(red), {true, true}, "equal bytes");
  expectVerdict(imageBytes(red), imageBytes(blue), {false, false}, "different bytes");
  expectVerdict(imageBytes(red), imageBytes(wideRed), {false, false}, "different sizes");

  // A file image carrying the same bytes as a pasteboard image is the same copy.
  auto fromFile = file("/tmp/shot.png");
  // A file item made from a path holds no image bytes, as the check after next shows, so they are
  // set by hand to make it comparable with the pasted picture.
  fromFile->setOriginalImageData(red);
  expectVerdict(fromFile, imageBytes(red), {true, true}, "file image with equal bytes");
  expectVerdict(file("/tmp/shot.png"), imageBytes(red), {false, false}, "file image without bytes");

  expectVerdict(files({"/tmp/a", "/tmp/b"}), files({"/tmp/b", "/tmp/a"}), {false, false},
                "same files, other order");
  // Two files count as an image without bytes or page, so they do not match.
  expectVerdict(files({"/tmp/a", "/tmp/b"}), files({"/tmp/a", "/tmp/b"}), {true, false},
                "same files, same order");
  // A list of one file does not count as an image, so matches compares it by its files, unlike the
  // list of two above.
  expectVerdict(files({"/tmp/a"}), files({"/tmp/a"}), {true, true}, "same single file list");
  expectVerdict(files({}), files({}), {true, true}, "two empty lists");

  // Both items get the very same picture, and still neither comparison calls them equal, because
  // there is neither a file nor image bytes to compare.
  const QList<QImage> pictures{QImage(1, 1, QImage::Format_RGB32)};
  auto images1 = ClipboardItem::initWithImages(ClipboardItem::Basics{}, pictures);
  auto images2 = ClipboardItem::initWithImages(ClipboardItem::Basics{}, pictures);
  expectVerdict(images1, images2, {false, false}, "several images without files");
  expectVerdict(images1, files({}), {false, false}, "images against empty list");

  // Two items without any content are not duplicates of each other, whereas two empty texts or two
  // empty file lists are.
  auto bare1 = ClipboardItem::initWithRepresentations(ClipboardItem::Basics{}, std::nullopt);
  auto bare2 = ClipboardItem::initWithRepresentations(ClipboardItem::Basics{}, std::nullopt);
  expectVerdict(bare1, bare2, {false, false}, "nothing to compare");
}

TEST(ClipboardItemDuplicates, ChangedImageBytesAreHashedAgain) {
  const QByteArray red = pngBytes(Qt::red);
  const QByteArray blue = pngBytes(Qt::blue);
  ASSERT_EQ(red.size(), blue.size()) << "equal lengths force the digest comparison";
  auto a = imageBytes(red);
  auto b = imageBytes(red);
  EXPECT_TRUE(a->hasSameContent(*b));
  // The comparison above may already have left a digest of the red bytes with b. Setting new bytes
  // must make that digest void, or the two items would go on being equal. Both directions are
  // asked because either item can be the one whose digest is out of date.
  b->setOriginalImageData(blue);
  EXPECT_FALSE(a->hasSameContent(*b));
  EXPECT_FALSE(b->hasSameContent(*a));
}

// A text is compared through its worked-out comparison form or, before that form exists, as it
// stands when it has nothing to compose; every mix of the two gives the same verdicts.
TEST(ClipboardItemDuplicates, VerdictsHoldWhetherOrNotTheComparisonFormIsWorkedOut) {
  struct Case {
    const char* name;
    QString a;
    QString b;
    Verdict expected;
  };
  const std::vector<Case> cases = {
      {"equal plain texts", "plain text", "plain text", {true, true}},
      {"equal length, different text", "plain text", "plain tent", {false, false}},
      {"composed and decomposed", QStringLiteral("caf\u00e9"), QStringLiteral("cafe\u0301"),
       {true, true}},
      // The Kelvin sign composes to the plain letter K: the plain text has nothing to compose,
      // the other side has.
      {"a sign that composes to a plain letter", "5 K", QStringLiteral("5 \u212a"), {true, true}},
      {"line ends count", "a\r\nb", "a\nb", {false, false}},
      // Beyond the combining marks but composed already: the form is the text itself.
      {"equal composed texts beyond U+0300", QStringLiteral("\u043f\u0440\u0438\u0432\u0435\u0442 \u4e16\u754c"),
       QStringLiteral("\u043f\u0440\u0438\u0432\u0435\u0442 \u4e16\u754c"), {true, true}},
      {"different composed texts beyond U+0300", QStringLiteral("\u043f\u0440\u0438"),
       QStringLiteral("\u043f\u0440\u0435"), {false, false}},
      {"both decomposed", QStringLiteral("cafe\u0301"), QStringLiteral("cafe\u0301"), {true, true}},
      {"decomposed, different letters", QStringLiteral("cafe\u0301"), QStringLiteral("cafa\u0301"),
       {false, false}},
      {"empty texts", QString(""), QString(""), {true, true}},
      {"equal texts past the size guard", QString(50001, QLatin1Char('w')),
       QString(50001, QLatin1Char('w')), {false, true}},
  };
  // Says which of the two items gets its comparison form before they are compared; with none, the
  // comparison has to manage by itself.
  enum Forms { none, first, second, both };
  for (const Case& c : cases) {
    for (Forms forms : {none, first, second, both}) {
      const ClipboardItemPtr a = text(c.a);
      const ClipboardItemPtr b = text(QString(c.b.constData(), c.b.size()));
      if (forms == first || forms == both) {
        // The form is handed over together with the revision of the item it belongs to. The
        // revision is read just before, with no change in between, so the item has to accept it.
        ASSERT_TRUE(a->adoptComparisonKey(a->revision(), ClipboardItem::comparisonKeyOf(c.a)));
      }
      if (forms == second || forms == both) {
        ASSERT_TRUE(b->adoptComparisonKey(b->revision(), ClipboardItem::comparisonKeyOf(c.b)));
      }
      const std::string name = std::string(c.name) + ", forms " + std::to_string(int(forms));
      // The form may be present on one side only, so both directions are asked to show that the
      // verdict does not depend on which item holds it.
      expectVerdict(a, b, c.expected, name.c_str());
      expectVerdict(b, a, c.expected, name.c_str());
    }
  }
}

// The comparison form's grapheme count, against the boundaries Qt finds, for the line breaks
// that count once (CR LF) or twice, wherever they fall in a long text.
TEST(ClipboardItemDuplicates, TheComparisonFormCountsGraphemeClustersAsQtFindsThem) {
  // Runs of 37 letters put the breaks at uneven places: CR LF at units 37 and 38, CR at 76 and LF
  // at 114. That text has 115 units but 114 graphemes, since only the CR LF pair merges.
  const QString filler(37, QLatin1Char('a'));
  const QStringList texts = {
      QString(),
      QStringLiteral("\r"),
      QStringLiteral("\r\n"),
      QStringLiteral("\n\r"),
      QStringLiteral("\r\r\n\n"),
      QStringLiteral("\r\n").repeated(100),
      filler + QStringLiteral("\r\n") + filler + QStringLiteral("\r") + filler + QStringLiteral("\n"),
      QStringLiteral("x\r\n\r\r\n\n").repeated(333) + QStringLiteral("\r"),
      QStringLiteral("caf\u00e9 \u00bd\r\n"),
      QStringLiteral("cafe\u0301\r\n"),
  };
  for (const QString& text : texts) {
    // The finder walks the composed text because the comparison form is composed too. It starts at
    // 0 and answers -1 once it is past the end, so each successful step is one cluster: an empty
    // text gives 0, and CR CR LF LF gives 3.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme,
                               text.normalized(QString::NormalizationForm_C));
    qsizetype expected = 0;
    while (finder.toNextBoundary() >= 0) ++expected;
    EXPECT_EQ(ClipboardItem::comparisonKeyOf(text).graphemeCount, expected)
        << text.toStdString();
  }
}

// The UTF-8 size a text kept in the store is counted at: its encoded size, a lone surrogate
// counting as the three bytes of a character of its own.
TEST(ClipboardItemDuplicates, TheUtf8SizeOfATextIsItsEncodedSize) {
  // The two halves of one surrogate pair. Together they make a character of four bytes; apart,
  // each counts as three.
  const QString high(QChar(0xD83D)), low(QChar(0xDE00));
  const QStringList wellFormed = {
      QString(),
      QStringLiteral("plain"),
      QStringLiteral("caf\u00e9 \u07ff \u0800 \u4e16\u754c \uffff"),
      QStringLiteral("\U0001F600 and \U0001F44D").repeated(40),
      QString(501, QChar(0x00e9)) + high + low + QStringLiteral("x"),
  };
  for (const QString& text : wellFormed)
    EXPECT_EQ(ClipboardItem::utf8LengthOf(text), text.toUtf8().size()) << text.size();
  // The sizes are written out by hand. For example, high, high, low is a lone half of 3 bytes
  // followed by a pair of 4, which makes 7, and 40 letters followed by a lone half make 43.
  const std::vector<std::pair<QString, qsizetype>> lone = {
      {high, 3}, {low, 3}, {high + high + low, 7}, {high + low + low, 7},
      {QStringLiteral("a") + low + high, 7}, {QString(40, QLatin1Char('a')) + high, 43}};
  for (const auto& [text, bytes] : lone) EXPECT_EQ(ClipboardItem::utf8LengthOf(text), bytes);
}

// What makes the first add after a load cheap: telling a new text from the loaded ones that
// have nothing to compose works out none of their comparison forms.
TEST(ClipboardItemDuplicates, DifferentPlainTextsNeedNoComparisonForm) {
  // The first loaded text has the same length as this one and differs only in its last letter, so
  // a length check alone cannot tell them apart. The others differ in length, contain line breaks
  // or are long.
  const ClipboardItemPtr added = text("a new copy");
  std::vector<ClipboardItemPtr> loaded;
  for (const QString& content : {QStringLiteral("a new cope"), QStringLiteral("short"),
                                 QStringLiteral("line one\r\nline two"), QString(6000, 'x')})
    loaded.push_back(text(content));
  for (const ClipboardItemPtr& item : loaded) {
    EXPECT_FALSE(added->hasSameContent(*item));
    EXPECT_FALSE(item->matches(*added));
    // Asking hasComparisonKey must not create the form itself, or this check would prove nothing.
    // The message shows just the first 20 characters, because one of the texts has 6000.
    EXPECT_FALSE(item->hasComparisonKey()) << item->content()->left(20).toStdString();
  }
  // A text with something to compose works its form out when it is compared.
  const ClipboardItemPtr decomposed = text(QStringLiteral("a new cope\u0301"));
  // Once composed, this text has ten characters like the added one, so the accent on the last
  // letter is what makes the two differ.
  EXPECT_FALSE(added->hasSameContent(*decomposed));
  EXPECT_TRUE(decomposed->hasComparisonKey());
}
