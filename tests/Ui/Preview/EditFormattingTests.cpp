// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Text/LineLists.h"
#include "Ui/Dialogs/EditFormatting.h"
#include "Ui/Dialogs/EditableRichTextView.h"

namespace {

using namespace EditFormatting;
using LineLists::toggleBullets;
using LineLists::toggleNumbering;

// Reads one character's format from the list that formatsOf() gives. An index past the end yields
// a default format instead of failing, so a missing entry shows up as a wrong weight or size.
QTextCharFormat formatAt(const AttributedString& s, int index) {
  return formatsOf(s).value(index);
}

TEST(EditFormattingTest, ListCommandsToggleLineByLine) {
  struct Case {
    QString in;
    QString bullets;
    QString numbers;
  };
  // Marks come off only when each line with text has them. In the second row just one line has a
  // bullet, so both get one and the first ends up with two. Dashes count as bullets when removing,
  // but numbering treats them as ordinary text. Empty lines get no mark and no number, so "b" in
  // the first row is number 2.
  const Case cases[] = {
      {QStringLiteral("a\n\nb"), QStringLiteral("• a\n\n• b"), QStringLiteral("1. a\n\n2. b")},
      {QStringLiteral("• a\nb"), QStringLiteral("• • a\n• b"), QStringLiteral("1. • a\n2. b")},
      {QStringLiteral("- a\n- b"), QStringLiteral("a\nb"), QStringLiteral("1. - a\n2. - b")},
      {QStringLiteral("1. a\n2. b"), QStringLiteral("• 1. a\n• 2. b"), QStringLiteral("a\nb")},
      // CR LF line endings stay as they are.
      {QStringLiteral("a\r\nb"), QStringLiteral("• a\r\n• b"), QStringLiteral("1. a\r\n2. b")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toggleBullets(c.in), c.bullets) << c.in.toStdString();
    EXPECT_EQ(toggleNumbering(c.in), c.numbers) << c.in.toStdString();
  }
  // The empty line must not count as a line without a mark, or the second toggle would add marks
  // again instead of removing them.
  EXPECT_EQ(toggleBullets(toggleBullets(QStringLiteral("a\n\nb"))), QStringLiteral("a\n\nb"));
  EXPECT_EQ(toggleNumbering(toggleNumbering(QStringLiteral("a\n\nb"))), QStringLiteral("a\n\nb"));
}

TEST(EditFormattingTest, ListCommandOnASelectionReplacesOnlyThatPart) {
  const AttributedString text = plain(QStringLiteral("one two"));
  // A range is a start and a length: 4 and 3 select "two", which gets its bullet in the middle of
  // the line while "one " is left alone.
  const AttributedString out = applyLineTransform(text, EditRange{4, 3}, toggleBullets);
  EXPECT_EQ(out.text, QStringLiteral("one • two"));
}

TEST(EditFormattingTest, BoldRemovesWhenAnyPartHasItAndAddsOtherwise) {
  AttributedString text = plain(QStringLiteral("abcdef"));
  text = toggleFontTrait(text, EditRange{0, 2}, FontTrait::bold);
  EXPECT_EQ(formatAt(text, 0).fontWeight(), QFont::Bold);
  // Index 2 is the first character after the range, which covers 0 and 1.
  EXPECT_NE(formatAt(text, 2).fontWeight(), QFont::Bold);
  // Part of the range is bold: bold goes from all of it.
  text = toggleFontTrait(text, EditRange{1, 4}, FontTrait::bold);
  // The range {1, 4} covers "bcde", of which only "b" was bold. Bold is removed there, "a" lies
  // outside and keeps it, and "f" never had it.
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(formatAt(text, i).fontWeight() >= QFont::Bold, i == 0) << i;
  // No selection: the whole text.
  text = toggleFontTrait(text, std::nullopt, FontTrait::italic);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(formatAt(text, i).fontItalic());

  // Text without any font gets the system font at 14, bold.
  AttributedString bare;
  bare.text = QStringLiteral("x");
  bare = toggleFontTrait(bare, std::nullopt, FontTrait::bold);
  EXPECT_EQ(formatAt(bare, 0).fontWeight(), QFont::Bold);
  EXPECT_DOUBLE_EQ(formatAt(bare, 0).font().pointSizeF(), 14);
}

TEST(EditFormattingTest, UnderlineStrikethroughSizeTransformAndClear) {
  AttributedString text = plain(QStringLiteral("Hello world"));
  text = toggleUnderline(text, EditRange{0, 5});
  EXPECT_TRUE(formatAt(text, 0).fontUnderline());
  EXPECT_FALSE(formatAt(text, 6).fontUnderline());
  // Without a range the toggle covers the whole text. "Hello" is underlined, so the underline goes
  // everywhere instead of spreading to "world".
  text = toggleUnderline(text, std::nullopt);
  EXPECT_FALSE(formatAt(text, 0).fontUnderline());
  text = toggleStrikethrough(text, EditRange{6, 5});
  EXPECT_TRUE(formatAt(text, 7).fontStrikeOut());

  text = applyFontSize(text, EditRange{0, 5}, 20);
  EXPECT_DOUBLE_EQ(formatAt(text, 0).font().pointSizeF(), 20);
  EXPECT_DOUBLE_EQ(formatAt(text, 6).font().pointSizeF(), 14);
  // A size above the range allowed is reduced to 48, not refused.
  EXPECT_DOUBLE_EQ(formatAt(applyFontSize(text, std::nullopt, 99), 6).font().pointSizeF(), 48);

  AttributedString bold = toggleFontTrait(plain(QStringLiteral("ab cd")), EditRange{0, 1},
                                          FontTrait::bold);
  const AttributedString upper = applyTransform(bold, TextTransformOption::uppercase);
  EXPECT_EQ(upper.text, QStringLiteral("AB CD"));
  // Only "a" was bold before, yet all five characters are bold afterwards: the transformed text
  // takes the format of the first character as a whole. A transform can change the length, as "ß"
  // becoming "SS" does, so formats could not simply be carried over by index.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(formatAt(upper, i).fontWeight(), QFont::Bold);

  // At this point the text has a size of 20 on "Hello" and a strikethrough on "world". Both go,
  // while the characters stay the same.
  const AttributedString cleared = clearFormatting(text);
  EXPECT_EQ(cleared.text, text.text);
  EXPECT_DOUBLE_EQ(formatAt(cleared, 0).font().pointSizeF(), 14);
  EXPECT_FALSE(formatAt(cleared, 7).fontStrikeOut());
}

TEST(EditFormattingTest, ARememberedSelectionBeyondTheTextIsNotUsed) {
  const AttributedString text = plain(QStringLiteral("abc"));
  // The text has 3 characters. {2, 5} would end at 7 and {1, 0} selects nothing, so neither is
  // usable, whereas {1, 2} ends exactly at 3 and is.
  EXPECT_FALSE(usableRange(text, EditRange{2, 5}));
  EXPECT_FALSE(usableRange(text, EditRange{1, 0}));
  EXPECT_EQ(usableRange(text, EditRange{1, 2}), (EditRange{1, 2}));
}

TEST(EditableRichTextViewTest, KeepsLineEndingsAndMapsSelectionsThroughCrLf) {
  EditableRichTextView view;
  // Mixed line endings on purpose: each line has to get back its own ending, so one style for the
  // whole text would not pass.
  const QString text = QStringLiteral("first\r\nsecond\nthird\r\n");
  view.setAttributedText(plain(text));
  EXPECT_EQ(view.attributedText().text, text);
  // "second" starts at 7 in the value, at 6 in the document.
  view.setSelectionRange({7, 6});
  EXPECT_EQ(view.selectionRange(), (EditRange{7, 6}));
  EXPECT_EQ(view.textCursor().selectedText(), QStringLiteral("second"));
  // Typing a new line in a CR LF text gives it a CR LF too.
  QTextCursor cursor = view.textCursor();
  // The text ends with a line break, so the end is an empty last line, and "x" becomes the content
  // of that line.
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(QStringLiteral("x"));
  cursor.insertBlock();
  cursor.insertText(QStringLiteral("y"));
  EXPECT_EQ(view.attributedText().text, QStringLiteral("first\r\nsecond\nthird\r\nx\r\ny"));
  // Formatting keeps the endings.
  view.setAttributedText(toggleFontTrait(view.attributedText(), std::nullopt, FontTrait::bold));
  EXPECT_EQ(view.attributedText().text, QStringLiteral("first\r\nsecond\nthird\r\nx\r\ny"));
}

}  // namespace

TEST(EditFormattingTest, EachTransformRewritesTheWholeTextByItsOwnRule) {
  using T = TextTransformOption;
  struct Case {
    T option;
    QString in;
    QString out;
  };
  // Sentence case looks at the very first character, so a leading space leaves "hello" lower case,
  // and an accent stored as a separate mark stays with its raised letter. In title case a space,
  // tab or line break starts a new word, but an apostrophe or hyphen does not. Extra spaces shrink
  // to one even at the ends: "  a " becomes " a ".
  const Case cases[] = {
      // Sentence case raises the first character only and lowers the later sentences.
      {T::sentenceCase, QStringLiteral("hello. WORLD"), QStringLiteral("Hello. world")},
      {T::sentenceCase, QStringLiteral(" hello"), QStringLiteral(" hello")},
      {T::sentenceCase, QStringLiteral("e\u0301TÉ"), QStringLiteral("E\u0301té")},
      {T::titleCase, QStringLiteral("mIXED wORDS here"), QStringLiteral("Mixed Words Here")},
      {T::titleCase, QStringLiteral("o'neil well-known\tab\ncd"),
       QStringLiteral("O'neil Well-known\tAb\nCd")},
      // Extra spaces: runs of spaces only.
      {T::removeExtraSpaces, QStringLiteral("a   b"), QStringLiteral("a b")},
      {T::removeExtraSpaces, QStringLiteral("a\t\tb"), QStringLiteral("a\t\tb")},
      {T::removeExtraSpaces, QStringLiteral("  a "), QStringLiteral(" a ")},
      {T::trimWhitespace, QStringLiteral(" \n \n"), QString()},
      {T::trimWhitespace, QStringLiteral("\t a  b \n"), QStringLiteral("a  b")},
      // Line breaks: one space each, nothing trimmed or collapsed; a CR LF pair is one break.
      {T::removeLineBreaks, QStringLiteral("a\nb\n"), QStringLiteral("a b ")},
      {T::removeLineBreaks, QStringLiteral("a\n\nb"), QStringLiteral("a  b")},
      {T::removeLineBreaks, QStringLiteral(" a\r\nb"), QStringLiteral(" a b")},
      {T::uppercase, QStringLiteral("straße"), QStringLiteral("STRASSE")},
      {T::lowercase, QStringLiteral("ÀB"), QStringLiteral("àb")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(transformText(c.in, c.option), c.out)
        << transformLabel(c.option).toStdString() << ": " << c.in.toStdString();
  // Every transform has to accept an empty text, which has no first character to raise, and return
  // it empty.
  for (T option : allTransforms()) EXPECT_EQ(transformText(QString(), option), QString());
}
