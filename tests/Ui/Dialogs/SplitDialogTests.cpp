// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include "History/ClipboardManager.h"
#include "History/HistoryEditing.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Ui/Dialogs/SplitDialog.h"

namespace {

// The dialog's own widget of that name.
template <typename T>
T* part(const QWidget& dialog, const char* name) {
  // findChild searches the whole tree below the dialog, so a widget nested in layouts or group
  // boxes is found by its object name alone.
  T* found = dialog.findChild<T*>(QString::fromLatin1(name));
  // EXPECT and not ASSERT: ASSERT returns without a value and so cannot be used in a function that
  // returns a pointer. The name in the message tells which lookup failed.
  EXPECT_NE(found, nullptr) << name;
  return found;
}

// The cases below fill these by position: trim, skipEmpty, ignoreCase, keepDelimiter. Since all
// four are bool, reordering them would still compile and quietly change what each case tests. An
// empty {} means trim and skip empty pieces, with case respected and the delimiter dropped.
struct Options {
  bool trim = true, skipEmpty = true, ignoreCase = false, keepDelimiter = false;
};

// One input with the pieces expected from it. The same list is held against the preview,
// splitPieces and the stored item, so a case cannot expect different results from them.
struct PreviewCase {
  const char* name;
  QString text;
  QString typed;  // as typed into the field
  Options options;
  QStringList pieces;
};

// Sets all four boxes even where a case uses the defaults, so the result does not depend on how
// the dialog starts out.
std::unique_ptr<SplitCopyDialog> dialogWith(const QString& text, const QString& typed,
                                            const Options& o) {
  auto dialog = std::make_unique<SplitCopyDialog>(text, nullptr, nullptr);
  dialog->setDelimiter(typed);
  part<QCheckBox>(*dialog, "splitTrim")->setChecked(o.trim);
  part<QCheckBox>(*dialog, "splitSkipEmpty")->setChecked(o.skipEmpty);
  part<QCheckBox>(*dialog, "splitIgnoreCase")->setChecked(o.ignoreCase);
  part<QCheckBox>(*dialog, "splitKeepDelimiter")->setChecked(o.keepDelimiter);
  return dialog;
}

// The last piece never gets a delimiter back: "a,b,c" gives "a,", "b,", "c". An empty delimiter
// bypasses both trimming and skipping, so " whole " keeps its blanks and an empty text still gives
// one empty piece, while the same empty text with a comma gives none.
const PreviewCase kCases[] = {
    {"skipsEmpty", "a,,b", ",", {}, {"a", "b"}},
    {"keepsEmpty", "a,,b", ",", {true, false, false, false}, {"a", "", "b"}},
    {"trims", " a , b ", ",", {}, {"a", "b"}},
    {"untrimmed", " a , b ", ",", {false, true, false, false}, {" a ", " b "}},
    {"keepDelimiter", "a,b,c", ",", {true, true, false, true}, {"a,", "b,", "c"}},
    {"keepDelimiterNoMatch", "abc", ",", {true, true, false, true}, {"abc"}},
    // Trimming runs after the delimiter is put back: a line break added back goes again.
    {"keepNewlineTrimmed", "a\nb", "\\n", {true, true, false, true}, {"a", "b"}},
    {"ignoreCase", "axbXc", "X", {true, true, true, false}, {"a", "b", "c"}},
    // The delimiter put back is the one typed, not the one that matched.
    {"ignoreCaseKeepsTyped", "axbXc", "X", {true, true, true, true}, {"aX", "bX", "c"}},
    // Only the delimiter cuts: a marker-like text in the item stays whole.
    {"noMarkerCut", "a|||SPLIT_MARKER|||bxc", "x", {true, true, true, false},
     {"a|||SPLIT_MARKER|||b", "c"}},
    {"crlfEscapes", "one\r\ntwo", "\\r\\n", {}, {"one", "two"}},
    {"tabEscape", "a\tb", "\\t", {}, {"a", "b"}},
    {"emptyDelimiterUntrimmed", " whole ", "", {}, {" whole "}},
    {"emptyTextSkipped", "", ",", {}, {}},
    {"emptyTextKept", "", ",", {true, false, false, false}, {""}},
    {"emptyTextNoDelimiter", "", "", {}, {""}},
};

}  // namespace

// The preview, splitPieces and the split of a stored item agree on every case.
class SplitAgreementTest : public HistoryTest {};

TEST_F(SplitAgreementTest, ThePreviewShowsExactlyThePiecesTheSplitMakes) {
  ClipboardManager& history = makeManager();
  // Without a limit on the history, the list compared at the end of each case can hold every
  // piece.
  history.setMaxItems(ClipboardManager::kUnlimited);
  for (const PreviewCase& c : kCases) {
    SCOPED_TRACE(c.name);
    auto dialog = dialogWith(c.text, c.typed, c.options);
    EXPECT_EQ(dialog->previewParts(), c.pieces);
    // The singular is for exactly one piece; an empty preview reads "Preview (0 items)".
    EXPECT_EQ(part<QLabel>(*dialog, "splitPreviewTitle")->text(),
              c.pieces.size() == 1 ? QStringLiteral("Preview (1 item)")
                                   : QStringLiteral("Preview (%1 items)").arg(c.pieces.size()));
    // One empty piece still counts as a piece: "emptyTextKept" leaves the button enabled,
    // "emptyTextSkipped" disables it.
    EXPECT_EQ(part<QPushButton>(*dialog, "splitPerform")->isEnabled(), !c.pieces.isEmpty());
    // splitPieces takes the real characters, not the typed form, so a typed backslash and t must
    // be decoded to a tab first.
    EXPECT_EQ(HistoryEditing::splitPieces(c.text, dialog->decodedDelimiter(), c.options.trim,
                                            c.options.skipEmpty, c.options.ignoreCase,
                                            c.options.keepDelimiter),
              c.pieces);
    // A stored item is replaced by those pieces (a split that leaves nothing, or has no
    // delimiter, leaves the item as it was).
    const ClipboardItemPtr item = text(c.text.isEmpty() ? QStringLiteral("-") : c.text);
    // Cases with an empty text end here, after the preview and splitPieces checks. The "-" item
    // made for them never enters the history.
    if (c.text.isEmpty()) continue;
    // Each case starts from a history of just its own item, so pieces of the case before cannot
    // show up in the comparison.
    history.setClipboardItems({item});
    history.editing().splitItem(item, dialog->decodedDelimiter(), c.options.trim, c.options.skipEmpty,
                      c.options.ignoreCase, c.options.keepDelimiter);
    const QStringList expected = c.typed.isEmpty() ? QStringList{c.text} : c.pieces;
    EXPECT_EQ(contents(history.clipboardItems()), expected);
  }
}

TEST_F(SplitAgreementTest, PiecesOfAConcealedItemStayConcealed) {
  ClipboardManager& history = makeManager();
  ClipboardItem::Basics basics;
  basics.isConcealed = true;
  const ClipboardItemPtr secret = ClipboardItem::initWithText(basics, QStringLiteral("u1\npw1"));
  history.setClipboardItems({secret});
  // The delimiter is a real line feed here, as splitItem does no decoding in this call's path
  // through the dialog.
  history.editing().splitItem(secret, QStringLiteral("\n"), true, true, false, false);
  // The count is asserted first, since the loop below would pass without checking anything on an
  // empty history.
  ASSERT_EQ(history.clipboardItems().size(), 2);
  for (const ClipboardItemPtr& piece : history.clipboardItems()) EXPECT_TRUE(piece->isConcealed());
}

// The pieces keep the text's order also when the history is sorted newest first again.
TEST_F(SplitAgreementTest, PiecesAreDatedNewestFirstInTheTextsOrder) {
  ClipboardManager& history = makeManager();
  const ClipboardItemPtr colours = text("red;green;blue");
  history.setClipboardItems({colours});
  history.editing().splitItem(colours, QStringLiteral(";"), true, true, false, false);
  const ClipboardItemList pieces = history.clipboardItems();
  ASSERT_EQ(contents(pieces), (QStringList{"red", "green", "blue"}));
  // Strictly later, not equal: with equal dates a sort by date could not tell the pieces apart.
  // Red is the newest and blue the oldest, which gives the text's order when sorted newest first.
  EXPECT_GT(pieces[0]->date(), pieces[1]->date());
  EXPECT_GT(pieces[1]->date(), pieces[2]->date());
}

TEST(SplitCopyDialogTest, DecodesTheFourEscapesInOrder) {
  EXPECT_EQ(SplitCopyDialog::decodeDelimiter(QStringLiteral("\\n")), QStringLiteral("\n"));
  // The line feed is replaced first and the carriage return after it; neither replacement disturbs
  // the other.
  EXPECT_EQ(SplitCopyDialog::decodeDelimiter(QStringLiteral("\\r\\n")), QStringLiteral("\r\n"));
  // The line feed goes first: backslash, backslash, n is a backslash and a line feed.
  EXPECT_EQ(SplitCopyDialog::decodeDelimiter(QStringLiteral("\\\\n")), QStringLiteral("\\\n"));
  // A backslash that starts no known escape, at the end or before another letter, stays as typed.
  EXPECT_EQ(SplitCopyDialog::decodeDelimiter(QStringLiteral("a\\")), QStringLiteral("a\\"));
  EXPECT_EQ(SplitCopyDialog::decodeDelimiter(QStringLiteral("\\x")), QStringLiteral("\\x"));
}

TEST(SplitCopyDialogTest, RowsShowFiftyCharactersAndEmptyPiecesSayEmpty) {
  const QString fifty(50, QLatin1Char('a'));
  EXPECT_EQ(SplitCopyDialog::previewRowText(fifty), QLatin1Char('"') + fifty + QLatin1Char('"'));
  // The 51st character is dropped and the dots go inside the closing quote.
  EXPECT_EQ(SplitCopyDialog::previewRowText(fifty + QLatin1Char('b')),
            QLatin1Char('"') + fifty + QStringLiteral("...\""));
  // Fifty user-perceived characters, accents included.
  const QString accented = QString(50, QLatin1Char('e')).replace(QLatin1String("e"), QStringLiteral("e\u0301"));
  // This text is 100 UTF-16 units long but 50 characters to the reader. Cutting by QString length
  // would shorten it to 25 letters.
  EXPECT_EQ(SplitCopyDialog::previewRowText(accented), QLatin1Char('"') + accented + QLatin1Char('"'));
  EXPECT_EQ(SplitCopyDialog::previewRowText(QString()), QStringLiteral("(empty)"));
  EXPECT_EQ(SplitCopyDialog::presetToolTip(QStringLiteral("\\n")), QStringLiteral("Set delimiter to 'newline'"));
  EXPECT_EQ(SplitCopyDialog::presetToolTip(QStringLiteral(";")), QStringLiteral("Set delimiter to ';'"));
}

TEST(SplitCopyDialogTest, PresetsFillTheFieldAndAClickClearsALoneLineFeed) {
  auto dialog = std::make_unique<SplitCopyDialog>(QStringLiteral("a\nb"), nullptr, nullptr);
  dialog->show();
  // The presets share one object name, so they are told apart only by their order; the first must
  // be the newline.
  const QList<QPushButton*> presets =
      dialog->findChildren<QPushButton*>(QStringLiteral("splitPreset"));
  ASSERT_EQ(presets.size(), 8);
  presets.first()->click();
  // A preset enters the escape, backslash and n, and the preview decodes it.
  EXPECT_EQ(dialog->delimiter(), QStringLiteral("\\n"));
  EXPECT_EQ(dialog->previewParts(), (QStringList{"a", "b"}));
  // A real line feed, unlike the preset's escape, is invisible in the field. A click clears it,
  // but leaves a visible delimiter such as the comma below alone.
  dialog->setDelimiter(QStringLiteral("\n"));
  QTest::mouseClick(dialog->delimiterField(), Qt::LeftButton);
  EXPECT_TRUE(dialog->delimiter().isEmpty());
  dialog->setDelimiter(QStringLiteral(","));
  QTest::mouseClick(dialog->delimiterField(), Qt::LeftButton);
  EXPECT_EQ(dialog->delimiter(), QStringLiteral(","));
}

TEST(SplitDialogWindowTest, ReturnSplitsEscapeCancelsAndEachClosesOnlyItsWindow) {
  QStringList calls;
  auto* first = new SplitDialogWindowController(
      QStringLiteral("a,b"),
      [&calls](const QString& d, bool trim, bool skip, bool ignore, bool keep) {
        // The flags print as 1 or 0, so "split , 1100" is a comma with trim and skip empty on,
        // ignore case and keep delimiter off.
        calls << QStringLiteral("split %1 %2%3%4%5").arg(d).arg(trim).arg(skip).arg(ignore).arg(keep);
      },
      [&calls] { calls << QStringLiteral("cancel 1"); });
  auto* second = new SplitDialogWindowController(QStringLiteral("x"), nullptr,
                                                 [&calls] { calls << QStringLiteral("cancel 2"); });
  // QPointer turns null when its window is destroyed, which lets the test tell a deleted window
  // from a hidden one.
  QPointer<QDialog> one = first->window();
  QPointer<QDialog> two = second->window();
  first->showWindow();
  second->showWindow();
  EXPECT_EQ(one->windowTitle(), QStringLiteral("Split Text"));
  EXPECT_EQ(one->minimumSize(), QSize(550, 400));
  EXPECT_TRUE(one->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // Nothing to split yet would be one piece: Return still splits (the empty delimiter).
  first->dialog()->setDelimiter(QStringLiteral(","));
  QTest::keyClick(first->dialog()->delimiterField(), Qt::Key_Return);
  // The whole list is compared, so closing after a split must not report a cancel as well.
  EXPECT_EQ(calls, (QStringList{"split , 1100"}));
  // Deferred deletions wait for an event loop, which this test does not run, so they are delivered
  // by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(one.isNull());
  ASSERT_FALSE(two.isNull());
  EXPECT_TRUE(two->isVisible());
  QTest::keyClick(second->dialog()->delimiterField(), Qt::Key_Escape);
  EXPECT_EQ(calls.last(), QStringLiteral("cancel 2"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(two.isNull());
}

TEST(SplitDialogWindowTest, ReturnDoesNothingWhileNoPieceIsLeft) {
  int splits = 0;
  auto* controller = new SplitDialogWindowController(
      QStringLiteral("   "), [&splits](const QString&, bool, bool, bool, bool) { ++splits; }, nullptr);
  QPointer<QDialog> window = controller->window();
  controller->showWindow();
  // The comma is needed: with no delimiter the blanks would stay as one whole piece. With it, the
  // single piece is trimmed to nothing and skipped, so none is left.
  controller->dialog()->setDelimiter(QStringLiteral(","));
  EXPECT_FALSE(part<QPushButton>(*controller->dialog(), "splitPerform")->isEnabled());
  // Return has to obey the same condition as the disabled button, although the key goes to the
  // field and not to the button.
  QTest::keyClick(controller->dialog()->delimiterField(), Qt::Key_Return);
  EXPECT_EQ(splits, 0);
  // The close button calls neither callback.
  window->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
  EXPECT_EQ(splits, 0);
}
