// SPDX-License-Identifier: GPL-3.0-or-later
// The copy back to the clipboard built on its own: a history list of the test's own, a closed
// save queue over a real store, an in-memory clipboard; no history manager.
#include <QTemporaryDir>

#include "Items/ContentSignature.h"
#include "Platform/PasteboardType.h"
#include "Support/HistoryPartTestSupport.h"

namespace PT = PasteboardType;

using HistoryCopyTest = HistoryPartTest;

// An item's copy is our own write: the capture is told to pass over the change and remembers
// its signature, and the copy sound of the user's next copy action stays quiet. An item whose
// file is gone writes nothing and says so.
TEST_F(HistoryCopyTest, AnItemsCopyIsMarkedAsOursAndAMissingFileIsRefused) {
  const ClipboardItemPtr item = text(QStringLiteral("copied back"));
  ASSERT_TRUE(copy->copyItemToPasteboard(item));
  EXPECT_EQ(pasteboard.stringForType(PT::string), QStringLiteral("copied back"));
  EXPECT_TRUE(pasteboard.dataForType(PT::zelkoraMetadata).has_value());
  EXPECT_TRUE(capture.ignoreNextPasteboardChange);
  EXPECT_EQ(capture.lastPasteboardSignature,
            ContentSignature::textContentSignature(QStringLiteral("copied back")));
  EXPECT_FALSE(copy->isCopyPending());

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  capture = CaptureState();
  const qint64 before = pasteboard.changeCount();
  const ClipboardItemPtr missing =
      ClipboardItem::initWithFile({}, QUrl::fromLocalFile(dir.filePath(QStringLiteral("gone.pdf"))));
  EXPECT_FALSE(copy->copyItemToPasteboard(missing));
  EXPECT_EQ(pasteboard.changeCount(), before);
  EXPECT_FALSE(capture.ignoreNextPasteboardChange);
  EXPECT_TRUE(sound.suppressNextUserCopySound);
  ASSERT_EQ(toasts.shownToasts().size(), 1);
}

// A text copy that joins the history is not marked as ours; one that stays out of it is.
TEST_F(HistoryCopyTest, PlainTextCopiesAreOursUnlessTheyJoinTheHistory) {
  for (const bool addToHistory : {false, true}) {
    SCOPED_TRACE(addToHistory ? "joins the history" : "stays out");
    capture = CaptureState();
    ASSERT_TRUE(copy->copyText(QStringLiteral("plain"), QStringLiteral("test"), addToHistory));
    EXPECT_EQ(pasteboard.stringForType(PT::string), QStringLiteral("plain"));
    EXPECT_EQ(capture.ignoreNextPasteboardChange, !addToHistory);
    EXPECT_EQ(capture.lastPasteboardSignature.has_value(), !addToHistory);
  }
}

// The append joins the new text to the history's item on the clipboard: the joined item takes
// its place at the top under its identifier, the fresh captures of the appended text go (a
// pinned one stays), the saves are asked for and the copy sound plays.
TEST_F(HistoryCopyTest, AnAppendReplacesTheClipboardsItemAndDropsTheAppendedCaptures) {
  const ClipboardItemPtr captured = text(QStringLiteral("tail"));
  const ClipboardItemPtr middle = text(QStringLiteral("middle"));
  const ClipboardItemPtr target = text(QStringLiteral("head"));
  ClipboardItem::Basics pinnedBasics;
  pinnedBasics.isPinned = true;
  const ClipboardItemPtr pinnedCapture = 
      ClipboardItem::initWithText(pinnedBasics, QStringLiteral("tail"));
  history.items = {pinnedCapture, captured, middle, target};
  pasteboard.setExternalString(QStringLiteral("head"));
  capture.pendingAppendText = QStringLiteral("tail");

  copy->appendFromDoubleTap(QStringLiteral("tail"));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !capture.pendingAppendText; }));
  EXPECT_EQ(pasteboard.stringForType(PT::string), QStringLiteral("head tail"));
  EXPECT_EQ(historyTexts(),
            (QStringList{QStringLiteral("head tail"), QStringLiteral("tail"),
                         QStringLiteral("middle")}));
  EXPECT_EQ(history.items.first()->id(), target->id());
  EXPECT_EQ(history.items.at(1), pinnedCapture);
  EXPECT_EQ(changes.erased, QSet<const ClipboardItem*>{captured.get()});
  EXPECT_EQ(saves->pinnedSaves, 1);
  EXPECT_EQ(saves->unpinnedSaves, 1);
  EXPECT_EQ(sound.copySoundSequence(), 1);
}

// Nothing to append to: a clipboard without text, or with a text no item of the history holds.
TEST_F(HistoryCopyTest, AnAppendWithoutTheClipboardsItemChangesNothing) {
  history.items = {text(QStringLiteral("one")), text(QStringLiteral("two"))};
  for (const QString& onClipboard : {QString(), QStringLiteral("not in the history")}) {
    SCOPED_TRACE(onClipboard.toStdString());
    pasteboard.setExternalString(onClipboard);
    const qint64 before = pasteboard.changeCount();
    copy->appendFromDoubleTap(QStringLiteral("more"));
    EXPECT_EQ(pasteboard.changeCount(), before);
    EXPECT_EQ(historyTexts(), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
    EXPECT_TRUE(history.reasons.isEmpty());
  }
}
