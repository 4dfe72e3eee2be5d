// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QTimeZone>

#include "Categories/Category.h"
#include "Categories/CategoryColor.h"
#include "Support/Fakes/MemoryClock.h"

namespace {

// Pins down how colours are parsed, which text colour goes with a background, how a Category is
// written to and read from JSON, and when text is taken for code. The parsing and heuristic tests
// walk tables of inputs and expected results, with a trace naming the case that failed. Tests that
// depend on creation dates install a local MemoryClock as the shared clock and reset it at their
// end, because the clock dies with the test body. In the colour table, the channel values matter
// only for rows marked valid.
struct HexCase {
  const char* text;
  bool valid;
  int r, g, b;  // 0-255
};

}  // namespace

TEST(CategoryColorTest, HexStringsReadAsTheirLowTwentyFourBits) {
  // Three digits are doubled, so F0A is FF00AA, but four are read as a plain number: F0A0 is
  // 0x00F0A0, giving 0, 240, 160. Reading stops at the first character that is no hex digit, so
  // 12zz45 is 0x12, or 18 in blue. Of eight digits the low six count: FF000080 leaves 000080. Hash
  // signs are dropped wherever they stand, and twenty F digits still give white.
  const HexCase cases[] = {
      {"#FF9500", true, 255, 149, 0},     {"FF9500", true, 255, 149, 0},
      {"  #ff9500 \n", true, 255, 149, 0}, {"0xFF9500", true, 255, 149, 0},
      {"F0A", true, 255, 0, 170},         {"#F0A", true, 255, 0, 170},
      {"F0A0", true, 0, 240, 160},        {"12zz45", true, 0, 0, 18},
      {"FF000080", true, 0, 0, 128},      {"#F#F#9#500", true, 255, 149, 0},
      {"FFFFFFFFFFFFFFFFFFFF", true, 255, 255, 255},
      {"", false, 0, 0, 0},               {"#", false, 0, 0, 0},
      {"zzz", false, 0, 0, 0},
  };
  for (const HexCase& c : cases) {
    SCOPED_TRACE(c.text);
    const auto color = CategoryColor::initHex(QString::fromUtf8(c.text));
    // Has to be an ASSERT: the lines below dereference the optional.
    ASSERT_EQ(color.has_value(), c.valid);
    if (!c.valid) continue;
    EXPECT_EQ(color->red(), c.r);
    EXPECT_EQ(color->green(), c.g);
    EXPECT_EQ(color->blue(), c.b);
    EXPECT_EQ(color->alphaF(), 1.0f);
  }
}

TEST(CategoryColorTest, ContrastColourFlipsJustAboveHalfLuminance) {
  // The red channel alone is enough to tell the dark text colour, about 0.1, from the light one,
  // about 0.95.
  auto level = [](const char* hex) {
    return CategoryColor::contrastingTextColor(*CategoryColor::initHex(QLatin1String(hex))).redF();
  };
  EXPECT_NEAR(level("FFFFFF"), 0.1, 0.001);
  EXPECT_NEAR(level("000000"), 0.95, 0.001);
  // The two greys straddle the threshold: 0x80 is 128/255, about 0.502, and gets dark text, while
  // 0x7F is 127/255, about 0.498, and gets light text.
  EXPECT_NEAR(level("808080"), 0.1, 0.001);
  EXPECT_NEAR(level("7F7F7F"), 0.95, 0.001);
}

TEST(CategoryModelTest, JsonRoundTripKeepsEveryFieldWithTheReferenceEpoch) {
  MemoryClock clock;
  Clock::setShared(&clock);
  // One minute, 40 seconds and 500 milliseconds after the start of 2001 in UTC, which is the 100.5
  // expected for createdAt below. The half second shows that fractions survive.
  const QDateTime created(QDate(2001, 1, 1), QTime(0, 1, 40, 500), QTimeZone::utc());
  const Category category{QUuid::fromString(QStringLiteral("a1b2c3d4-0000-4000-8000-00000000abcd")),
                          QStringLiteral("Work"),
                          QStringLiteral("#007AFF"),
                          QStringLiteral("briefcase"),
                          CategoryType::userCreated,
                          false,
                          created};
  const QJsonObject json = category.toJson();
  // Ids are written in upper case without braces, though this one was given in lower case.
  EXPECT_EQ(json.value("id").toString(), QStringLiteral("A1B2C3D4-0000-4000-8000-00000000ABCD"));
  EXPECT_EQ(json.value("type").toString(), QStringLiteral("user"));
  EXPECT_DOUBLE_EQ(json.value("createdAt").toDouble(), 100.5);
  // One key for each of the seven values given above; a new field in the JSON changes this count.
  EXPECT_EQ(json.size(), 7);
  const auto decoded = Category::decodeList(Category::encodeList({category}));
  ASSERT_TRUE(decoded);
  ASSERT_EQ(decoded->size(), 1);
  EXPECT_EQ(decoded->first(), category);
  Clock::setShared(nullptr);
}

TEST(CategoryModelTest, ReaderDefaultsOptionalKeysAndRejectsTheWholeArrayOnAnyFault) {
  MemoryClock clock;
  Clock::setShared(&clock);
  // Leaves out isVisible and createdAt, the two keys with defaults, and adds an unknown key, which
  // the reader has to ignore.
  const QByteArray minimal =
      R"([{"id":"a1b2c3d4-0000-4000-8000-00000000abcd","name":"N","color":"#000000","icon":"x","type":"smart","extra":1}])";
  const auto decoded = Category::decodeList(minimal);
  ASSERT_TRUE(decoded);
  EXPECT_TRUE(decoded->first().isVisible);
  // A missing date becomes the shared clock's current time, which can be compared exactly because
  // the test does not advance the clock.
  EXPECT_EQ(decoded->first().createdAt, clock.now());
  EXPECT_EQ(decoded->first().type, CategoryType::smart);

  // The faults in order: unknown type, malformed id, missing name, number as name, string as
  // isVisible, a stray number after a complete entry, an object in place of the array, and no JSON
  // at all. The sixth shows that good entries are not salvaged from a list with a bad one.
  const char* bad[] = {
      R"([{"id":"a1b2c3d4-0000-4000-8000-00000000abcd","name":"N","color":"c","icon":"i","type":"custom"}])",
      R"([{"id":"not-a-uuid","name":"N","color":"c","icon":"i","type":"user"}])",
      R"([{"id":"a1b2c3d4-0000-4000-8000-00000000abcd","color":"c","icon":"i","type":"user"}])",
      R"([{"id":"a1b2c3d4-0000-4000-8000-00000000abcd","name":5,"color":"c","icon":"i","type":"user"}])",
      R"([{"id":"a1b2c3d4-0000-4000-8000-00000000abcd","name":"N","color":"c","icon":"i","type":"user","isVisible":"yes"}])",
      R"([{"id":"a1b2c3d4-0000-4000-8000-00000000abcd","name":"N","color":"c","icon":"i","type":"user"}, 3])",
      R"({"id":"x"})",
      "not json",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Category::decodeList(QByteArray(text)));
  }
  Clock::setShared(nullptr);
}

TEST(CategoryModelTest, BuiltInSmartCategoriesHaveFixedIdsAndFreshDates) {
  MemoryClock clock;
  Clock::setShared(&clock);
  const Category first = Category::builtInSmartCategory(SmartCategoryID::code);
  // Moves the clock so that the second category gets another creation date. The ids stay equal,
  // but the categories compare unequal, since equality includes the date.
  clock.advance(1000);
  const Category second = Category::builtInSmartCategory(SmartCategoryID::code);
  EXPECT_EQ(first.id, QUuid::fromString(QStringLiteral("12345678-1234-5678-9012-123456789005")));
  EXPECT_EQ(first.id, second.id);
  EXPECT_NE(first, second);
  EXPECT_EQ(Category::builtInSmartCategory(SmartCategoryID::pinned).name, QStringLiteral("Pinned"));
  EXPECT_EQ(first.type, CategoryType::smart);
  EXPECT_EQ(Category::smartCategoryIDFromRawValue(QStringLiteral("smart.colors")),
            SmartCategoryID::colors);
  // An unknown raw value gives an empty result, not some fallback category.
  EXPECT_FALSE(Category::smartCategoryIDFromRawValue(QStringLiteral("smart.other")));
  Clock::setShared(nullptr);
}

TEST(CategoryModelTest, CodeHeuristic) {
  struct Case {
    QString text;
    bool code;
  };
  // Fills the examined 8,000 characters exactly, so code appended to it is never looked at.
  const QString eightThousand(8000, u'x');
  // Long texts whose first 8,000 characters are longer than 8,000 UTF-16 units: two and five
  // units per character.
  const auto repeated = [](const QString& part, int times) {
    QString text;
    for (int i = 0; i < times; ++i) text += part;
    return text;
  };
  // A base letter with its combining marks counts as one character, whatever its number of UTF-16
  // units.
  const QString twoUnits = QStringLiteral("x\u0301");
  const QString fiveUnits = QStringLiteral("x\u0301\u0302\u0303\u0304");
  const QString code = QStringLiteral("{ } ;");
  // With 7,990 characters in front, the five of "{ } ;" still fit the window; with 8,000 they fall
  // outside. The same limit can cut a log marker: after 7,990 letters and "{ } ; " only "[Lin"
  // remains, so that text is code. Keywords match in any case, but one repeated does not add up.
  // Tab-indented lines can be enough by themselves, as in two of four, while the two-space
  // examples are not.
  const Case cases[] = {
      {repeated(twoUnits, 8000) + code + QString(20000, u'y'), false},
      {repeated(twoUnits, 7990) + code + QString(30000, u'y'), true},
      {repeated(fiveUnits, 7000) + code + QString(50000, u'y'), true},
      {repeated(fiveUnits, 8000) + code + QString(50000, u'y'), false},
      // A CR LF pair is one character: 7,995 of them leave room for the code, 8,000 none.
      {repeated(QStringLiteral("\r\n"), 7995) + code + QString(20000, u'y'), true},
      {repeated(QStringLiteral("\r\n"), 8000) + code + QString(20000, u'y'), false},
      {QStringLiteral("IMPORT Class RETURN"), true},
      {QStringLiteral("\u00e9{\u00e9}\u00e9;"), true},
      {QStringLiteral("functio class retur"), false},
      {QStringLiteral("{ } ;"), true},
      {QStringLiteral("int main() { return 0; }"), true},
      {QStringLiteral("[ClipboardManager] { } ; return const"), false},
      // A log marker after other brackets still marks a log, brackets alone do not.
      {QStringLiteral("x[0] = y[1]; { } return [AppDelegate DEBUG] ["), false},
      {QStringLiteral("x[0] = y[1]; { } return [Link Preview"), true},
      {QString(7990, u'x') + QStringLiteral("{ } ; [Link Preview]"), true},
      {QStringLiteral("return return let"), false},
      {QStringLiteral("a\n\tb\n\tc\nd"), true},
      {QStringLiteral("a\nb\nc\nd\ne\nf\ng\n  h\n  i\n  j"), false},
      {QStringLiteral("  a\n  b\n  c"), false},
      {eightThousand + QStringLiteral("{ } ; function"), false},
      {QString(), false},
      {QStringLiteral("Letters of various kinds; meet"), true},
      {QStringLiteral("a\r\n\tb\r\n\tc"), true},
  };
  for (const Case& c : cases) {
    // Some cases run to tens of thousands of characters, so the trace shows only the start.
    SCOPED_TRACE(c.text.left(60).toStdString());
    EXPECT_EQ(Category::looksLikeCode(c.text), c.code);
  }
}

// Two different markers anywhere in the text, case as written; one marker twice is one.
TEST(CategoryModelTest, CodeMarkers) {
  struct Case {
    QString text;
    bool holds;
  };
  // Unlike looksLikeCode, this check has no 8,000 character limit: markers after 50,000 letters
  // still count. "import /" fails because a single slash is no marker, while "import //" holds
  // two. "/-/>-" has the right characters but never "//" or "->" in sequence.
  const Case cases[] = {
      {QString(), false},
      {QStringLiteral("{}"), true},
      {QStringLiteral("{{{{"), false},
      {QStringLiteral("a -> b // c"), true},
      {QStringLiteral("-> ->"), false},
      {QStringLiteral("funcs class"), false},  // "func " needs its space
      {QStringLiteral("func x class y"), true},
      {QStringLiteral("Class Import"), false},
      {QStringLiteral("let it be and var"), false},  // "var " at the very end lacks its space
      {QStringLiteral("let it be and var "), true},
      {QStringLiteral("café 😀 { café }"), true},
      {QString(50000, u'x') + QStringLiteral("import "), false},
      {QString(50000, u'x') + QStringLiteral("import /"), false},
      {QString(50000, u'x') + QStringLiteral("import //"), true},
      {QStringLiteral("-"), false},
      {QStringLiteral("/-/>-"), false},
  };
  for (const Case& c : cases) {
    // The long cases differ only at their end, so the trace shows the tail.
    SCOPED_TRACE(c.text.right(40).toStdString());
    EXPECT_EQ(Category::holdsCodeMarkers(c.text), c.holds);
  }
}
