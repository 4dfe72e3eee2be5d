// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFont>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>
#include <QTextTable>

#include "Text/RtfReader.h"
#include "Text/RtfWriter.h"

// Readable failure messages for texts.
static void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

namespace {

QByteArray rtf(const char* text) { return QByteArray(text); }

// One line per block: alignment, list style and level, then each run of text with the formats the
// codec keeps. Adjacent runs with the same formats are merged, so that equal documents give equal
// descriptions however their fragments happen to be split.
QString describeFormat(const QTextCharFormat& f) {
  QStringList parts;
  if (f.hasProperty(QTextFormat::FontWeight) && f.fontWeight() >= QFont::DemiBold)
    parts << QStringLiteral("b");
  if (f.fontItalic()) parts << QStringLiteral("i");
  if (f.fontUnderline()) parts << QStringLiteral("u");
  if (f.fontStrikeOut()) parts << QStringLiteral("s");
  if (f.hasProperty(QTextFormat::FontPointSize))
    parts << QStringLiteral("%1pt").arg(f.fontPointSize());
  const QStringList families = f.fontFamilies().toStringList();
  if (!families.isEmpty()) parts << QStringLiteral("font=") + families.first();
  if (f.foreground().style() != Qt::NoBrush)
    parts << QStringLiteral("fg=") + f.foreground().color().name();
  if (f.background().style() != Qt::NoBrush)
    parts << QStringLiteral("bg=") + f.background().color().name();
  if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript) parts << QStringLiteral("sup");
  if (f.verticalAlignment() == QTextCharFormat::AlignSubScript) parts << QStringLiteral("sub");
  return parts.join(QLatin1Char(','));
}

QStringList describe(const QTextDocument& document) {
  QStringList lines;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    QString line;
    const Qt::Alignment a = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter) line += QStringLiteral("<center>");
    if (a & Qt::AlignRight) line += QStringLiteral("<right>");
    if (a & Qt::AlignJustify) line += QStringLiteral("<justify>");
    if (QTextList* list = block.textList()) {
      line += QStringLiteral("<list %1 level %2>")
                  .arg(int(list->format().style()))
                  .arg(list->format().indent());
    }
    QString runText;
    QString runFormat;
    auto flush = [&] {
      if (runText.isEmpty()) return;
      line += QStringLiteral("[%1]{%2}").arg(runText, runFormat);
      runText.clear();
    };
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QString format = describeFormat(fragment.charFormat());
      if (format != runFormat) flush();
      runFormat = format;
      runText += fragment.text();
    }
    flush();
    lines << line;
  }
  return lines;
}

// Blocks of the same QTextList in a document, as lists of block numbers: tells whether list
// paragraphs were kept together or split apart.
QList<QList<int>> listMembership(const QTextDocument& document) {
  QList<QTextList*> seen;
  QList<QList<int>> groups;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    QTextList* list = block.textList();
    if (!list) continue;
    qsizetype index = seen.indexOf(list);
    if (index < 0) {
      seen << list;
      groups << QList<int>();
      index = seen.size() - 1;
    }
    groups[index] << block.blockNumber();
  }
  return groups;
}

QTextCharFormat fmt(std::initializer_list<std::function<void(QTextCharFormat&)>> setters) {
  QTextCharFormat f;
  for (const auto& set : setters) set(f);
  return f;
}

const auto bold = [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); };
const auto italic = [](QTextCharFormat& f) { f.setFontItalic(true); };
const auto underline = [](QTextCharFormat& f) { f.setFontUnderline(true); };
const auto strike = [](QTextCharFormat& f) { f.setFontStrikeOut(true); };
auto size(double pt) {
  return [pt](QTextCharFormat& f) { f.setFontPointSize(pt); };
}
auto family(const QString& name) {
  return [name](QTextCharFormat& f) { f.setFontFamilies({name}); };
}
auto fg(const char* color) {
  return [color](QTextCharFormat& f) { f.setForeground(QColor(color)); };
}
auto bg(const char* color) {
  return [color](QTextCharFormat& f) { f.setBackground(QColor(color)); };
}
const auto sup = [](QTextCharFormat& f) {
  f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
};
const auto sub = [](QTextCharFormat& f) {
  f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
};

QTextListFormat listFormat(QTextListFormat::Style style, int indent = 1) {
  QTextListFormat f;
  f.setStyle(style);
  f.setIndent(indent);
  return f;
}

struct RoundTripCase {
  const char* name;
  std::function<void(QTextCursor&)> build;
};

class RtfRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RtfRoundTrip, WriteThenReadKeepsTextAndFormats) {
  QTextDocument original;
  QTextCursor cursor(&original);
  GetParam().build(cursor);

  const QByteArray written = RtfWriter::write(original);
  ASSERT_TRUE(written.startsWith("{\\rtf1\\ansi")) << written.constData();
  for (char c : written) ASSERT_GE(quint8(c), 0x0A) << "control byte in output";
  for (char c : written) ASSERT_LT(quint8(c), 0x80) << "RTF output must be 7-bit";

  QTextDocument read;
  const RtfReader::Result result = RtfReader::read(written, &read);
  ASSERT_TRUE(result.ok()) << result.errorString.toStdString();
  EXPECT_FALSE(result.truncated);
  EXPECT_EQ(describe(read), describe(original)) << written.constData();
  EXPECT_EQ(listMembership(read), listMembership(original)) << written.constData();
  EXPECT_EQ(read.toPlainText(), original.toPlainText());

  // Plain text keeps list bullets and numbers, which the document draws itself.
  const RtfReader::TextResult text = RtfReader::toPlainText(written);
  ASSERT_TRUE(text.ok());
  if (listMembership(original).isEmpty()) {
    EXPECT_EQ(text.text, original.toPlainText().replace(QChar(0x2028), QLatin1Char('\n')));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Documents, RtfRoundTrip,
    ::testing::Values(
        RoundTripCase{"Empty", [](QTextCursor&) {}},
        RoundTripCase{"PlainAscii", [](QTextCursor& c) { c.insertText("Hello, world."); }},
        RoundTripCase{"ParagraphsAndBlankLines",
                      [](QTextCursor& c) {
                        c.insertText("one");
                        c.insertBlock();
                        c.insertBlock();
                        c.insertText("three");
                        c.insertBlock();  // the document ends with an empty paragraph
                      }},
        RoundTripCase{"EscapedCharacters",
                      [](QTextCursor& c) {
                        c.insertText(QStringLiteral("a\\b {c} d;e\tf") + QChar(0x2028) +
                                     "g \\par {\\b not bold}");
                      }},
        RoundTripCase{"LeadingAndDoubledSpaces",
                      [](QTextCursor& c) {
                        c.insertText("  two leading", fmt({bold}));
                        c.insertText("  and after  ", QTextCharFormat());
                      }},
        RoundTripCase{"Unicode",
                      [](QTextCursor& c) {
                        c.insertText(
                            QStringLiteral(u"caf\u00e9 na\u00efve \u00fc\u00df \u20ac "
                                           u"\u65e5\u672c\u8a9e \u05e9\u05dc\u05d5\u05dd "
                                           u"\U0001F600 \uffff?"));
                      }},
        RoundTripCase{"CharacterStyles",
                      [](QTextCursor& c) {
                        c.insertText("plain ");
                        c.insertText("bold ", fmt({bold}));
                        c.insertText("italic ", fmt({italic}));
                        c.insertText("under ", fmt({underline}));
                        c.insertText("struck ", fmt({strike}));
                        c.insertText("all", fmt({bold, italic, underline, strike}));
                        c.insertText(" x");
                        c.insertText("2", fmt({sup}));
                        c.insertText(" H");
                        c.insertText("2", fmt({sub}));
                        c.insertText("O");
                      }},
        RoundTripCase{"FontSizesAndFamilies",
                      [](QTextCursor& c) {
                        c.insertText("eight ", fmt({size(8)}));
                        c.insertText("ten and a half ", fmt({size(10.5)}));
                        c.insertText("huge ", fmt({size(72)}));
                        c.insertText("mono ", fmt({family("Courier New")}));
                        c.insertText("sans ", fmt({family("DejaVu Sans"), size(14), bold}));
                        c.insertText(QStringLiteral(u"named "),
                                     fmt({family(QStringLiteral(u"Sch\u00f6n; Sans {x}"))}));
                      }},
        RoundTripCase{"Colours",
                      [](QTextCursor& c) {
                        c.insertText("red ", fmt({fg("#ff0000")}));
                        c.insertText("on yellow ", fmt({bg("#ffff00")}));
                        c.insertText("both ", fmt({fg("#123456"), bg("#abcdef")}));
                        c.insertText("red again", fmt({fg("#ff0000"), italic}));
                      }},
        RoundTripCase{"Alignment",
                      [](QTextCursor& c) {
                        QTextBlockFormat centre;
                        centre.setAlignment(Qt::AlignHCenter);
                        QTextBlockFormat right;
                        right.setAlignment(Qt::AlignRight);
                        QTextBlockFormat justify;
                        justify.setAlignment(Qt::AlignJustify);
                        c.setBlockFormat(centre);
                        c.insertText("centred");
                        c.insertBlock(right);
                        c.insertText("right");
                        c.insertBlock(justify);
                        c.insertText("justified");
                        c.insertBlock(QTextBlockFormat());
                        c.insertText("left");
                      }},
        RoundTripCase{"Lists",
                      [](QTextCursor& c) {
                        c.insertText("intro");
                        c.insertBlock(QTextBlockFormat());
                        QTextList* bullets = c.createList(listFormat(QTextListFormat::ListDisc));
                        c.insertText("apple");
                        c.insertBlock();
                        c.insertText("pear");
                        c.insertBlock(QTextBlockFormat());
                        c.createList(listFormat(QTextListFormat::ListCircle, 2));
                        c.insertText("nested");
                        c.insertBlock(QTextBlockFormat());
                        bullets->add(c.block());
                        c.insertText("plum");
                        c.insertBlock(QTextBlockFormat());
                        c.insertText("between");
                        for (auto style :
                             {QTextListFormat::ListDecimal, QTextListFormat::ListLowerAlpha,
                              QTextListFormat::ListUpperAlpha, QTextListFormat::ListLowerRoman,
                              QTextListFormat::ListUpperRoman, QTextListFormat::ListSquare}) {
                          c.insertBlock(QTextBlockFormat());
                          c.createList(listFormat(style));
                          c.insertText("first", fmt({bold}));
                          c.insertBlock();
                          c.insertText("second");
                          c.insertBlock(QTextBlockFormat());
                          c.insertText("gap");
                        }
                      }},
        RoundTripCase{"EmptyListItem",
                      [](QTextCursor& c) {
                        c.createList(listFormat(QTextListFormat::ListDecimal));
                        c.insertText("one");
                        c.insertBlock();
                      }}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

TEST(RtfWriter, WritesTablesAndEscapes) {
  QTextDocument document;
  QTextCursor cursor(&document);
  cursor.insertText(QStringLiteral(u"\u00e9{x}\\"), fmt({bold, size(11), fg("#ff0000")}));
  const QByteArray out = RtfWriter::write(document);
  EXPECT_TRUE(out.startsWith("{\\rtf1\\ansi")) << out.constData();
  EXPECT_TRUE(out.contains("{\\fonttbl")) << out.constData();
  EXPECT_TRUE(out.contains("{\\colortbl;\\red255\\green0\\blue0;}")) << out.constData();
  EXPECT_TRUE(out.contains("\\fs22")) << out.constData();
  EXPECT_TRUE(out.contains("\\cf1")) << out.constData();
  EXPECT_TRUE(out.contains("\\u233?\\{x\\}\\\\")) << out.constData();
  EXPECT_TRUE(out.trimmed().endsWith("\\par\n}") || out.trimmed().endsWith("\\par}"))
      << out.constData();
}

TEST(RtfWriter, ListTextNumbersItemsAsTheListDoes) {
  for (auto style : {QTextListFormat::ListDecimal, QTextListFormat::ListLowerAlpha,
                     QTextListFormat::ListUpperAlpha, QTextListFormat::ListLowerRoman,
                     QTextListFormat::ListUpperRoman}) {
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextList* list = cursor.createList(listFormat(style));
    for (int i = 1; i < 30; ++i) cursor.insertBlock();
    const QByteArray out = RtfWriter::write(document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
      const QByteArray expected = "{\\listtext " + list->itemText(block).toLatin1() + "\\tab}";
      EXPECT_TRUE(out.contains(expected)) << expected.constData();
    }
  }
}

// ------------------------------------------------------------------------------------------------
// Reading what other programs write

TEST(RtfReader, ReadsWordProcessorOutput) {
  const QByteArray input = rtf(
      R"({\rtf1\adeflang1025\ansi\ansicpg1252\uc1\adeff0\deff0\stshfdbch0\deflang1033
{\fonttbl{\f0\froman\fcharset0\fprq2{\*\panose 02020603050405020304}Times New Roman{\*\falt Times};}
{\f1\fswiss\fcharset0\fprq2{\*\panose 020b0604020202020204}Arial;}
{\f3\fbidi \froman\fcharset2\fprq2{\*\panose 05050102010706020507}Symbol;}}
{\colortbl;\red0\green0\blue0;\red0\green0\blue255;\red255\green255\blue0;}
{\stylesheet{\ql \li0\ri0\widctlpar\f0\fs24 \snext0 Normal;}{\*\cs10 \additive Default Paragraph Font;}}
{\*\listtable{\list\listtemplateid-1\listsimple{\listlevel\levelnfc23\levelnfcn23\leveljc0\levelfollow0\levelstartat1{\leveltext\'01\u-3913 ?;}{\levelnumbers;}\f3\fi-360\li720}{\listname ;}\listid100}
{\list\listtemplateid-2{\listlevel\levelnfc0\levelstartat1{\leveltext\'02\'00.;}{\levelnumbers\'01;}\fi-360\li720}{\listlevel\levelnfc4\levelstartat1{\leveltext\'02\'01);}{\levelnumbers\'01;}\fi-360\li1440}\listid200}}
{\*\listoverridetable{\listoverride\listid100\listoverridecount0\ls1}{\listoverride\listid200\listoverridecount0\ls2}}
{\info{\title Report}{\author Someone}{\creatim\yr2024\mo1\dy2}}{\*\rsidtbl \rsid123}{\*\generator Writer 1.0;}
\paperw12240\paperh15840\margl1800\margr1800
{\header \pard\plain Page header text\par}
\pard\plain \qc \f1\fs36\b\cf2 Quarterly {\i report}\par
\pard\plain \ql \f0\fs24 Caf\'e9 costs \'80 5 \endash{} \ldblquote fine\rdblquote .{\v hidden words}\par
{\highlight3 marked} and {\ul under}{\ulnone  not}\par
{\listtext\pard\plain \f3\fs24 \'b7\tab}\pard\plain \ls1\ilvl0\f0\fs24 Bullet one\par
{\listtext\pard\plain \f3\fs24 \'b7\tab}\ls1\ilvl0 Bullet two\par
{\listtext\pard\plain 1.\tab}\pard\plain \ls2\ilvl0 Number one\par
{\listtext\pard\plain a)\tab}\pard\plain \ls2\ilvl1 Sub item\par
\pard\plain End{\*\bkmkstart mark}{\*\bkmkend mark}.\par
})");
  QTextDocument document;
  const RtfReader::Result result = RtfReader::read(input, &document);
  ASSERT_TRUE(result.ok()) << result.errorString.toStdString();
  EXPECT_FALSE(result.truncated);

  const QStringList expected = {
      QStringLiteral("<center>[Quarterly ]{b,18pt,font=Arial,fg=#0000ff}"
                     "[report]{b,i,18pt,font=Arial,fg=#0000ff}"),
      QStringLiteral(u"[Caf\u00e9 costs \u20ac 5 \u2013 \u201cfine\u201d.]"
                     u"{12pt,font=Times New Roman}"),
      QStringLiteral("[marked]{12pt,font=Times New Roman,bg=#ffff00}"
                     "[ and ]{12pt,font=Times New Roman}[under]{u,12pt,font=Times New Roman}"
                     "[ not]{12pt,font=Times New Roman}"),
      QStringLiteral("<list %1 level 1>[Bullet one]{12pt,font=Times New Roman}")
          .arg(int(QTextListFormat::ListDisc)),
      QStringLiteral("<list %1 level 1>[Bullet two]{12pt,font=Times New Roman}")
          .arg(int(QTextListFormat::ListDisc)),
      QStringLiteral("<list %1 level 1>[Number one]{}").arg(int(QTextListFormat::ListDecimal)),
      QStringLiteral("<list %1 level 2>[Sub item]{}").arg(int(QTextListFormat::ListLowerAlpha)),
      QStringLiteral("[End.]{}"),
  };
  EXPECT_EQ(describe(document), expected);
  EXPECT_EQ(listMembership(document), (QList<QList<int>>{{3, 4}, {5}, {6}}));

  const RtfReader::TextResult text = RtfReader::toPlainText(input);
  ASSERT_TRUE(text.ok());
  EXPECT_EQ(text.text, QStringLiteral(u"Quarterly report\n"
                                      u"Caf\u00e9 costs \u20ac 5 \u2013 \u201cfine\u201d.\n"
                                      u"marked and under not\n"
                                      u"\u2022\tBullet one\n"
                                      u"\u2022\tBullet two\n"
                                      u"1.\tNumber one\n"
                                      u"a)\tSub item\n"
                                      u"End."));
}

TEST(RtfReader, ReadsTextEditorOutputWithUnicodeLists) {
  // The form written by the rich text editors of another desktop: lists with \listtext markers
  // made of \uN escapes with \uc0, paragraph ends written as a backslash before a newline.
  const QByteArray input = rtf(R"({\rtf1\ansi\ansicpg1252\cocoartf2709
\cocoatextscaling0\cocoaplatform0{\fonttbl\f0\fswiss\fcharset0 Helvetica;\f1\fnil\fcharset0 HelveticaNeue;}
{\colortbl;\red255\green255\blue255;\red220\green20\blue60;}
{\*\expandedcolortbl;;\csgenericrgb\c86\c8\c24;}
{\*\listtable{\list\listtemplateid1\listhybrid{\listlevel\levelnfc23\levelnfcn23\leveljc0\leveljcn0\levelfollow0\levelstartat1\levelspace360\levelindent0{\*\levelmarker \{disc\}}{\leveltext\leveltemplateid1\'01\uc0\u8226 ;}{\levelnumbers;}\fi-360\li720\lin720 }{\listlevel\levelnfc23\levelnfcn23\leveljc0\leveljcn0\levelfollow0\levelstartat1\levelspace360\levelindent0{\*\levelmarker \{circle\}}{\leveltext\leveltemplateid2\'01\uc0\u9702 ;}{\levelnumbers;}\fi-360\li1440\lin1440 }{\listname ;}\listid1}}
{\*\listoverridetable{\listoverride\listid1\listoverridecount0\ls1}}
\paperw11900\paperh16840\margl1440\margr1440\vieww11520\viewh8400\viewkind0
\pard\tx566\pardeftab720\partightenfactor0

\f0\fs24 \cf0 Shopping \'96 today \uc0\u55357 \u57042 \
\pard\tx220\tx720\pardeftab720\li720\fi-720\partightenfactor0
\ls1\ilvl0\cf0 {\listtext	\uc0\u8226 	}Milk\
\ls1\ilvl1{\listtext	\uc0\u9702 	}\cf2 Oat\cf0 \
\ls1\ilvl0{\listtext	\uc0\u8226 	}
\f1\b Bread}
)");
  QTextDocument document;
  const RtfReader::Result result = RtfReader::read(input, &document);
  ASSERT_TRUE(result.ok());
  EXPECT_FALSE(result.truncated);
  EXPECT_EQ(describe(document),
            (QStringList{
                QStringLiteral(u"[Shopping \u2013 today \U0001F6D2]{12pt,font=Helvetica}"),
                QStringLiteral("<list %1 level 1>[Milk]{12pt,font=Helvetica}")
                    .arg(int(QTextListFormat::ListDisc)),
                QStringLiteral("<list %1 level 2>[Oat]{12pt,font=Helvetica,fg=#dc143c}")
                    .arg(int(QTextListFormat::ListCircle)),
                QStringLiteral("<list %1 level 1>[Bread]{b,12pt,font=HelveticaNeue}")
                    .arg(int(QTextListFormat::ListDisc)),
            }));
  EXPECT_EQ(listMembership(document), (QList<QList<int>>{{1, 3}, {2}}));
}

TEST(RtfReader, ReadsOlderParagraphNumbering) {
  const QByteArray input = rtf(R"({\rtf1\ansi\deff0{\fonttbl{\f0 Times;}{\f1\fcharset2 Symbol;}}
{\*\pnseclvl1\pnucrm\pnstart1\pnindent720\pnhang{\pntxta .}}
\pard{\pntext\f1\'b7\tab}{\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb\'b7}}First\par
{\pntext\pard\plain\f1\'b7\tab}Second\par
\pard{\pntext 1.\tab}{\*\pn\pnlvlbody\pndec\pnstart1{\pntxta .}}Numbered\par
\pard After\par})");
  QTextDocument document;
  ASSERT_TRUE(RtfReader::read(input, &document).ok());
  EXPECT_EQ(
      describe(document),
      (QStringList{
          QStringLiteral("<list %1 level 1>[First]{}").arg(int(QTextListFormat::ListDisc)),
          QStringLiteral("<list %1 level 1>[Second]{}").arg(int(QTextListFormat::ListDisc)),
          QStringLiteral("<list %1 level 1>[Numbered]{}").arg(int(QTextListFormat::ListDecimal)),
          QStringLiteral("[After]{}")}));
  EXPECT_EQ(RtfReader::toPlainText(input).text,
            QStringLiteral(u"\u2022\tFirst\n\u2022\tSecond\n1.\tNumbered\nAfter"));
}

// Qt revisits every block of a list when one is added, so very long lists are cut: the items past
// the bound keep their written numbers as text, indented as the list was.
TEST(RtfReader, VeryLongListsKeepTheirNumbersAsText) {
  QByteArray input =
      "{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc0}\\listid7}}"
      "{\\*\\listoverridetable{\\listoverride\\listid7\\ls1}}\\pard\\ls1 ";
  for (int i = 1; i <= 600; ++i)
    input += "{\\listtext " + QByteArray::number(i) + ".\\tab}item\\par ";
  input += "}";
  QTextDocument document;
  ASSERT_TRUE(RtfReader::read(input, &document).ok());
  ASSERT_EQ(document.blockCount(), 600);
  const QList<QList<int>> lists = listMembership(document);
  ASSERT_EQ(lists.size(), 1);
  EXPECT_EQ(lists.first().size(), 500);
  const QTextBlock after = document.findBlockByNumber(500);
  EXPECT_EQ(after.textList(), nullptr);
  EXPECT_EQ(after.text(), QStringLiteral("501.\titem"));
  EXPECT_EQ(after.blockFormat().indent(), 1);
  EXPECT_EQ(document.lastBlock().text(), QStringLiteral("600.\titem"));
}

TEST(RtfReader, ListTextWithoutListInformationStaysText) {
  const QByteArray input = rtf(R"({\rtf1{\listtext -\tab}dash item\par})");
  QTextDocument document;
  ASSERT_TRUE(RtfReader::read(input, &document).ok());
  EXPECT_EQ(document.toPlainText(), QStringLiteral("-\tdash item"));
  EXPECT_EQ(document.begin().textList(), nullptr);
}

struct PlainCase {
  const char* name;
  const char* input;
  const char16_t* expected;
  bool sameInDocument = true;  // false where the document holds a table
};

class RtfPlainText : public ::testing::TestWithParam<PlainCase> {};

TEST_P(RtfPlainText, ExtractsText) {
  const RtfReader::TextResult result = RtfReader::toPlainText(QByteArray(GetParam().input));
  ASSERT_TRUE(result.ok()) << result.errorString.toStdString();
  EXPECT_EQ(result.text, QString::fromUtf16(GetParam().expected));

  // The document path reads the same text (line breaks are U+2028 there, and toPlainText()
  // turns no-break spaces into spaces).
  if (!GetParam().sameInDocument) return;
  QTextDocument document;
  ASSERT_TRUE(RtfReader::read(QByteArray(GetParam().input), &document).ok());
  EXPECT_EQ(document.toPlainText().replace(QChar(0x2028), QLatin1Char('\n')),
            QString::fromUtf16(GetParam().expected).replace(QChar(0xA0), QLatin1Char(' ')));
}

INSTANTIATE_TEST_SUITE_P(
    Samples, RtfPlainText,
    ::testing::Values(
        PlainCase{"Minimal", R"({\rtf1 Hello})", u"Hello"},
        PlainCase{"LeadingBlanks", " \r\n\t{\\rtf1 Hi}", u"Hi"},
        PlainCase{"TrailingParDropsEmptyLastParagraph", R"({\rtf1 a\par b\par})", u"a\nb"},
        PlainCase{"BlankLinesKept", R"({\rtf1 a\par\par b\par\par})", u"a\n\nb\n"},
        PlainCase{"BackslashNewlineIsPar", "{\\rtf1 a\\\nb\\\r\nc}", u"a\nb\nc"},
        PlainCase{"BareLineEndsIgnored", "{\\rtf1 a\r\nb\nc}", u"abc"},
        PlainCase{"LineTabAndCells", R"({\rtf1 a\line b\tab c\trowd\intbl x\cell y\cell\row z})",
                  u"a\nb\tc"
                  u"x\ty\t\nz", false},
        PlainCase{"SpecialCharacters",
                  R"({\rtf1 \emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote\~\_\-x})",
                  u"\u2014\u2013\u2022\u2018\u2019\u201c\u201d\u00a0\u2011x"},
        PlainCase{"EscapedSymbols", R"({\rtf1 \\ \{ \} ;})", u"\\ { } ;"},
        PlainCase{"ControlWordDelimiters", R"({\rtf1 \b1 one\b0  two\i-\i0 x})", u"one two-x"},
        PlainCase{"Cp1252ByDefault", R"({\rtf1 \'e9\'80\'93\'94\'85})",
                  u"\u00e9\u20ac\u201c\u201d\u2026"},
        PlainCase{"AnsiCodePage1251", R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8\'e2\'e5\'f2})",
                  u"\u041f\u0440\u0438\u0432\u0435\u0442"},
        PlainCase{"AnsiCodePage1253", R"({\rtf1\ansi\ansicpg1253 \'e1\'e2\'e3})",
                  u"\u03b1\u03b2\u03b3"},
        PlainCase{"UnknownCodePageFallsBackToCp1252", R"({\rtf1\ansicpg99999 \'e9})", u"\u00e9"},
        PlainCase{"MacCodePage", R"({\rtf1\mac \'8e})", u"\u00e9"},
        PlainCase{
            "FontCharsetChoosesCodePage",
            R"({\rtf1\ansi{\fonttbl{\f0 Arial;}{\f1\fcharset204 Arial Cyr;}{\f2\fcharset128 Gothic;}}\f0\'e9 \f1\'e9 \f2\'82\'a0\'93\'fa})",
            u"\u00e9 \u0439 \u3042\u65e5"},
        PlainCase{"UnicodeWithDefaultSkip", R"({\rtf1 \u8364?\u-3913?x})", u"\u20ac\uf0b7x"},
        PlainCase{"UnicodeSkipTwo", R"({\rtf1\uc2 \u8364\'80\'80 x})", u"\u20ac x"},
        PlainCase{"UnicodeSkipZero", R"({\rtf1\uc0 \u233 x})", u"\u00e9x"},
        PlainCase{"UnicodeSkipCountsControlWords", R"({\rtf1\uc1 \u233\'e9 \u233\par x})",
                  u"\u00e9 \u00e9x"},
        PlainCase{"UnicodeSkipIsGroupScoped", R"({\rtf1 {\uc3 \u233 abc}\u233 ?})",
                  u"\u00e9\u00e9"},
        PlainCase{"UnicodeSkipStopsAtGroupEnd", R"({\rtf1\uc4 {\u233 a}bc})", u"\u00e9bc"},
        PlainCase{"SurrogatePair", R"({\rtf1 \u-10179?\u-8704?})", u"\U0001F600"},
        PlainCase{"LoneSurrogateReplaced", R"({\rtf1 \u-10179? x})", u"\ufffd x"},
        PlainCase{"ControlCharactersDropped", R"({\rtf1\uc0 a\u0 b\u7 c\u65279 d\u64976 e})",
                  u"abcde"},
        PlainCase{"UnicodeParagraphSeparatorIsLineBreak", R"({\rtf1\uc0 a\u8233 b})", u"a\nb"},
        PlainCase{"HiddenTextSkipped", R"({\rtf1 a{\v hidden}b\v c\v0 d})", u"abd"},
        PlainCase{
            "FieldKeepsResultOnly",
            R"({\rtf1 see {\field{\*\fldinst{HYPERLINK "https://example.org/a\\b"}}{\fldrslt{\ul here}}} now})",
            u"see here now"},
        PlainCase{"FieldInstructionWithoutStar", R"({\rtf1 {\field{\fldinst PAGE}{\fldrslt 3}}})",
                  u"3"},
        PlainCase{"PictureSkipped",
                  R"({\rtf1 a{\pict\pngblip\picw1\pich1 89504e47{\*\blipuid 00ff}0d0a}b})", u"ab"},
        PlainCase{
            "NonTextDestinationsSkipped",
            R"({\rtf1{\info{\title t}{\author a}}{\stylesheet{\s1 Heading;}}{\header h\par}{\footer f}{\footnote n}{\*\generator g;}{\*\anything else}{\object{\*\objdata 01}{\result r}}{\*\themedata 50}{\xe entry}text})",
            u"text"},
        PlainCase{"StarBeforeKnownDestinationStillReads", R"({\rtf1{\*\fonttbl{\f0 Arial;}}\f0 x})",
                  u"x"},
        PlainCase{"StarBeforeTextSkipsGroup", R"({\rtf1 a{\* b}c})", u"ac"},
        PlainCase{"BinarySkipsExactly", "{\\rtf1 a\\bin5 }{\\x{b}", u"ab"},
        PlainCase{"BinaryInsidePicture", "{\\rtf1 a{\\pict\\bin3 }}}}b}", u"ab"},
        PlainCase{"BinaryBeyondInputIsBounded", "{\\rtf1 a\\bin99999999 }}}", u"a"},
        PlainCase{"NegativeBinaryCount", "{\\rtf1 a\\bin-5 b}", u"ab"},
        PlainCase{"TextAfterClosingGroupIgnored", R"({\rtf1 a}b\par c)", u"a"},
        PlainCase{"UnknownWordsIgnored", R"({\rtf1 \foo\bar12 \baz-3 x\unknownword y})", u"xy"}),
    [](const ::testing::TestParamInfo<PlainCase>& info) { return info.param.name; });

TEST(RtfReader, NullByteInsideDocumentIsDropped) {
  const QByteArray input("{\\rtf1 a\0b}", 11);
  EXPECT_EQ(RtfReader::toPlainText(input).text, QStringLiteral("ab"));
}

TEST(RtfReader, TablesOutOfRangeAreIgnored) {
  const QByteArray input =
      rtf(R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red300\green-5\blue7;})"
          R"(\f99 a\f0\cf99\cb-4\highlight2147483647\fs999999999 b\cf1\fs-4 c\fs0 d})");
  QTextDocument document;
  ASSERT_TRUE(RtfReader::read(input, &document).ok());
  EXPECT_EQ(describe(document),
            QStringList{QStringLiteral("[a]{}[b]{1638pt,font=Arial}[cd]{font=Arial,fg=#ff0007}")});
}

TEST(RtfReader, FontTableWithoutEntryGroups) {
  const QByteArray input =
      rtf(R"({\rtf1{\fonttbl\f0\fswiss Helvetica;\f1\fmodern Courier;}\f1 x\f0 y})");
  QTextDocument document;
  ASSERT_TRUE(RtfReader::read(input, &document).ok());
  EXPECT_EQ(describe(document),
            QStringList{QStringLiteral("[x]{font=Courier}[y]{font=Helvetica}")});
}

TEST(RtfReader, PlainResetsCharacterFormat) {
  const QByteArray input =
      rtf(R"({\rtf1{\colortbl;\red0\green128\blue0;}\b\i\ul\strike\cf1\fs40 a\plain b})");
  QTextDocument document;
  ASSERT_TRUE(RtfReader::read(input, &document).ok());
  EXPECT_EQ(describe(document), QStringList{QStringLiteral("[a]{b,i,u,s,20pt,fg=#008000}[b]{}")});
}

// Many differently formatted runs in one paragraph took quadratic time (minutes for a few hundred
// kilobytes), because the document announced a change after every run. The read is one edit now.
TEST(RtfReader, DocumentChangesAreAnnouncedOnce) {
  const QByteArray input = "{\\rtf1 " + QByteArray("a\\b b\\b0 ").repeated(2000) + "\\par end}";
  QTextDocument document;
  document.setPlainText("old");
  int changes = 0;
  QObject::connect(&document, &QTextDocument::contentsChanged, [&changes] { ++changes; });
  ASSERT_TRUE(RtfReader::read(input, &document).ok());
  EXPECT_LE(changes, 2);  // the clearing of the old content, then the new content
  EXPECT_EQ(document.blockCount(), 2);
  EXPECT_EQ(document.begin().text().size(), 4000);
}

TEST(RtfReader, ReadReplacesDocumentContent) {
  QTextDocument document;
  document.setPlainText("old text");
  ASSERT_TRUE(RtfReader::read(rtf(R"({\rtf1 new})"), &document).ok());
  EXPECT_EQ(document.toPlainText(), QStringLiteral("new"));
}

// ------------------------------------------------------------------------------------------------
// Refused and broken input

QByteArray nested(int depth, const QByteArray& inner = "x") {
  return "{\\rtf1 " + QByteArray(depth - 1, '{') + inner + QByteArray(depth - 1, '}') + "}";
}

TEST(RtfReaderLimits, NestingUpToTheLimitIsRead) {
  const RtfReader::TextResult result = RtfReader::toPlainText(nested(256));
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result.text, QStringLiteral("x"));
}

TEST(RtfReaderLimits, DeeperNestingIsRefused) {
  const QByteArray deep = nested(257);
  const RtfReader::TextResult text = RtfReader::toPlainText(deep);
  EXPECT_EQ(text.error, RtfReader::Error::TooDeep);
  EXPECT_FALSE(text.ok());
  EXPECT_FALSE(text.errorString.isEmpty());
  EXPECT_TRUE(text.text.isEmpty());

  QTextDocument document;
  document.setPlainText("previous");
  const RtfReader::Result result = RtfReader::read("{\\rtf1 before\\par " + deep + "}", &document);
  EXPECT_EQ(result.error, RtfReader::Error::TooDeep);
  EXPECT_TRUE(document.isEmpty());

  // A million open groups: refused at the limit, without recursion or a long run.
  const QByteArray hostile = "{\\rtf1" + QByteArray(1000000, '{');
  EXPECT_EQ(RtfReader::toPlainText(hostile).error, RtfReader::Error::TooDeep);
}

TEST(RtfReaderLimits, DepthLimitIsAParameter) {
  RtfReader::Limits limits;
  limits.maxGroupDepth = 3;
  EXPECT_TRUE(RtfReader::toPlainText(nested(3), limits).ok());
  EXPECT_EQ(RtfReader::toPlainText(nested(4), limits).error, RtfReader::Error::TooDeep);
  limits.maxGroupDepth = 0;
  EXPECT_FALSE(RtfReader::toPlainText(nested(1), limits).ok());
}

TEST(RtfReaderLimits, OversizedInputIsRefused) {
  RtfReader::Limits limits;
  limits.maxInputBytes = 64;
  const QByteArray small = rtf(R"({\rtf1 fits})");
  EXPECT_TRUE(RtfReader::toPlainText(small, limits).ok());

  const QByteArray big = "{\\rtf1 " + QByteArray(100, 'a') + "}";
  const RtfReader::TextResult text = RtfReader::toPlainText(big, limits);
  EXPECT_EQ(text.error, RtfReader::Error::TooLarge);
  EXPECT_TRUE(text.text.isEmpty());
  QTextDocument document;
  EXPECT_EQ(RtfReader::read(big, &document, limits).error, RtfReader::Error::TooLarge);
  EXPECT_TRUE(document.isEmpty());

  // The default limit is 50 MB.
  EXPECT_EQ(RtfReader::Limits{}.maxInputBytes, 50 * 1024 * 1024);
  QByteArray huge(50 * 1024 * 1024 + 1, ' ');
  huge.replace(0, 7, "{\\rtf1 ");
  EXPECT_EQ(RtfReader::toPlainText(huge).error, RtfReader::Error::TooLarge);
}

TEST(RtfReaderLimits, NonRtfIsRefused) {
  for (const QByteArray& input :
       {QByteArray(), QByteArray("plain text"), QByteArray("{\\rt"), QByteArray("{\\RTF1 x}"),
        QByteArray("\xef\xbb\xbf{\\rtf1 x}"), QByteArray("<html>{\\rtf1}</html>")}) {
    const RtfReader::TextResult text = RtfReader::toPlainText(input);
    EXPECT_EQ(text.error, RtfReader::Error::NotRtf) << input.constData();
    QTextDocument document;
    EXPECT_EQ(RtfReader::read(input, &document).error, RtfReader::Error::NotRtf);
    EXPECT_FALSE(RtfReader::looksLikeRtf(input));
  }
  EXPECT_TRUE(RtfReader::looksLikeRtf("\n {\\rtf1 x}"));
}

struct BrokenCase {
  const char* name;
  QByteArray input;
  const char16_t* expected;
  bool truncated;
};

class RtfBroken : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(RtfBroken, KeepsWhatWasReadWithoutCrashing) {
  const BrokenCase& c = GetParam();
  const RtfReader::TextResult text = RtfReader::toPlainText(c.input);
  ASSERT_TRUE(text.ok()) << text.errorString.toStdString();
  EXPECT_EQ(text.truncated, c.truncated);
  EXPECT_EQ(text.text, QString::fromUtf16(c.expected));

  QTextDocument document;
  const RtfReader::Result result = RtfReader::read(c.input, &document);
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result.truncated, c.truncated);
  EXPECT_EQ(document.toPlainText().replace(QChar(0x2028), QLatin1Char('\n')),
            QString::fromUtf16(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, RtfBroken,
    ::testing::Values(
        BrokenCase{"HeaderOnly", "{\\rtf", u"", true},
        BrokenCase{"Unclosed", "{\\rtf1 some text", u"some text", true},
        BrokenCase{"UnclosedInnerGroups", "{\\rtf1 a{\\b b{\\i c", u"abc", true},
        BrokenCase{"EndsInsideControlWord", "{\\rtf1 a\\pa", u"a", true},
        BrokenCase{"EndsAfterBackslash", "{\\rtf1 a\\", u"a", true},
        BrokenCase{"EndsInsideHexEscape", "{\\rtf1 a\\'e", u"a", true},
        BrokenCase{"BadHexEscape", "{\\rtf1 a\\'zzb}", u"azzb", false},
        BrokenCase{"EndsInsideFontTable", "{\\rtf1{\\fonttbl{\\f0 Ari", u"", true},
        BrokenCase{"EndsInsideUnicodeSkip", "{\\rtf1\\uc5 a\\u233", u"a\u00e9", true},
        BrokenCase{"ExtraClosingBraces", "{\\rtf1 a}}}}}", u"a", false},
        BrokenCase{"HugeParameters",
                   "{\\rtf1\\fs-99999999999999999\\f99999999999999999999\\cf-2147483648"
                   "\\ls2147483647\\ilvl-7 x{\\uc99999999999999999999 \\u99999999999999999999 "
                   "yyy}}",
                   u"x", false},
        BrokenCase{"UnicodeOutOfRange", "{\\rtf1\\uc0\\u70000 a\\u-40000 b\\u-32768 c}",
                   u"ab\u8000c", false},
        BrokenCase{"LongControlWord",
                   "{\\rtf1 \\" + QByteArray(100000, 'a') + "1 x\\" + QByteArray(50, 'b') + " y}",
                   u"xy", false},
        BrokenCase{"ManyGroupsInSequence", "{\\rtf1 " + QByteArray("{\\b}").repeated(100000) + "z}",
                   u"z", false},
        BrokenCase{"RandomBytesAfterHeader", QByteArray("{\\rtf1 \x01\x02\xff\xfe\x7f\x80 ok}"),
                   u"\u00ff\u00fe\u20ac ok", false},
        BrokenCase{"ColorTableOnly", "{\\rtf1{\\colortbl;;;;;\\red1;}}", u"", false},
        BrokenCase{"StarAtEnd", "{\\rtf1 a\\*", u"a", true},
        BrokenCase{"ListTablesWithoutIds",
                   "{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc0}}}{\\*\\listoverridetable"
                   "{\\listoverride\\ls1}}\\ls1 x\\par}",
                   u"x", false}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

}  // namespace

namespace {

// The document's tables, each as its rows of cells ("|" between cells, the paragraphs of a cell
// joined by "/"), and the text outside them.
struct Tables {
  QStringList tables;
  QStringList outside;
};

Tables tablesOf(const QTextDocument& document) {
  Tables found;
  QSet<QTextTable*> seen;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    QTextTable* table = QTextCursor(block).currentTable();
    if (!table) {
      if (!block.text().isEmpty()) found.outside << block.text();
      continue;
    }
    if (seen.contains(table)) continue;
    seen.insert(table);
    QStringList rows;
    for (int r = 0; r < table->rows(); ++r) {
      QStringList cells;
      for (int c = 0; c < table->columns(); ++c) {
        const QTextTableCell cell = table->cellAt(r, c);
        QStringList paragraphs;
        for (QTextBlock b = cell.firstCursorPosition().block();
             b.isValid() && b.position() <= cell.lastCursorPosition().position(); b = b.next())
          paragraphs << b.text();
        cells << paragraphs.join('/');
      }
      rows << cells.join('|');
    }
    found.tables << rows.join(" ; ");
  }
  return found;
}

struct TableCase {
  const char* name;
  const char* input;
  QStringList tables;
  QStringList outside;
};

class RtfTables : public ::testing::TestWithParam<TableCase> {};

}  // namespace

TEST_P(RtfTables, ReadsRowsAndCellsAsATable) {
  QTextDocument document;
  ASSERT_TRUE(RtfReader::read(QByteArray(GetParam().input), &document).ok());
  const Tables found = tablesOf(document);
  EXPECT_EQ(found.tables, GetParam().tables);
  EXPECT_EQ(found.outside, GetParam().outside);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, RtfTables,
    ::testing::Values(
        TableCase{"WordProcessorRows",
                  R"({\rtf1 before\par\trowd\cellx1000\cellx2000\pard\intbl A1\cell B1\cell\row)"
                  R"(\trowd\cellx1000\cellx2000\pard\intbl A2\cell B2\cell\row\pard after\par})",
                  {"A1|B1 ; A2|B2"}, {"before", "after"}},
        TableCase{"ParagraphsInACell",
                  R"({\rtf1\trowd\pard\intbl one\par two\cell three\cell\row})",
                  {"one/two|three"}, {}},
        TableCase{"RowsOfDifferentWidths",
                  R"({\rtf1\trowd\intbl a\cell\row\trowd\intbl b\cell c\cell d\cell\row})",
                  {"a|| ; b|c|d"}, {}},
        TableCase{"TwoTablesApart",
                  R"({\rtf1\intbl a\cell\row\pard between\par\intbl b\cell\row})",
                  {"a", "b"}, {"between"}},
        // A table inside a cell is kept as the outer cell's text.
        TableCase{"NestedTableStaysText",
                  R"({\rtf1\trowd\intbl x\nestcell y\nestcell{\*\nesttableprops\nestrow}{\nonesttables\par}z)"
                  R"(\cell)"
                  R"( w\cell\row})",
                  {"x\ty\t/z|w"}, {}},
        // Without \row at the end the cells read are a row all the same.
        TableCase{"EndsWithoutRow", R"({\rtf1\intbl a\cell b\cell})", {"a|b"}, {}},
        TableCase{"RowWithoutCellsIsAParagraph", R"({\rtf1 a\row b})", {}, {"a", "b"}}),
    [](const ::testing::TestParamInfo<TableCase>& info) { return info.param.name; });

TEST(RtfTables, WrittenTablesAreReadBackAsTables) {
  QTextDocument document;
  QTextCursor cursor(&document);
  cursor.insertText("above");
  cursor.insertBlock();
  QTextTable* table = cursor.insertTable(2, 3);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) {
      QTextCursor cell = table->cellAt(r, c).firstCursorPosition();
      QTextCharFormat format;
      if (r == 1 && c == 1) format.setFontWeight(QFont::Bold);
      cell.insertText(QStringLiteral("%1%2").arg(QChar('A' + c)).arg(r + 1), format);
    }
  QTextDocument read;
  ASSERT_TRUE(RtfReader::read(RtfWriter::write(document), &read).ok());
  const Tables found = tablesOf(read);
  EXPECT_EQ(found.tables, QStringList{"A1|B1|C1 ; A2|B2|C2"});
  EXPECT_EQ(found.outside, QStringList{"above"});
  QTextTable* readTable = nullptr;
  for (QTextBlock block = read.begin(); block.isValid() && !readTable; block = block.next())
    readTable = QTextCursor(block).currentTable();
  ASSERT_TRUE(readTable);
  const QTextCharFormat bold = readTable->cellAt(1, 1).firstCursorPosition().block().begin()
                                   .fragment().charFormat();
  EXPECT_GE(bold.fontWeight(), QFont::Bold);
}

TEST(RtfTables, CellsPastTheBoundsAreTabSeparatedText) {
  // 65 cells in a row, and more rows than a document may hold cells in: the rows past the
  // bounds keep their cells as text.
  QByteArray wide = "{\\rtf1\\trowd\\intbl ";
  for (int c = 0; c < 65; ++c) wide += "w" + QByteArray::number(c) + "\\cell ";
  wide += "\\row}";
  QTextDocument document;
  ASSERT_TRUE(RtfReader::read(wide, &document).ok());
  EXPECT_TRUE(tablesOf(document).tables.isEmpty());
  EXPECT_TRUE(document.toPlainText().startsWith("w0\tw1\tw2")) << document.toPlainText().toStdString();

  QByteArray many = "{\\rtf1";
  for (int r = 0; r < 2600; ++r) many += "\\trowd\\intbl a\\cell b\\cell\\row";
  many += "}";
  ASSERT_TRUE(RtfReader::read(many, &document).ok());
  int tableBlocks = 0, textRows = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (QTextCursor(block).currentTable()) {
      ++tableBlocks;
    } else if (block.text() == QLatin1String("a\tb")) {
      ++textRows;
    }
  }
  EXPECT_EQ(tableBlocks, 5000);
  EXPECT_EQ(textRows, 100);
}
