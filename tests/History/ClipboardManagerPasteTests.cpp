// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "History/HistoryCopy.h"
#include "History/HistoryPaste.h"
#include "Support/CopiedFileReads.h"
#include "Support/CopyTestSupport.h"
#include "Items/AppNotifications.h"

namespace PT = PasteboardType;
using PasteMode = ClipboardManager::PasteMode;

namespace {

// A history of texts, newest first, ready for pasting.
class PasteWalkTest : public CopyTest {
 protected:
  // The second argument of text() grows by 10 per position, so three texts get 0, 10 and 20, and
  // the list stays ordered newest first.
  ClipboardManager& makeHistory(const QStringList& newestFirst) {
    ClipboardManager& m = makeLoadedManager();
    ClipboardItemList items;
    for (int i = 0; i < newestFirst.size(); ++i) items.append(text(newestFirst.at(i), i * 10));
    m.setClipboardItems(items);
    return m;
  }

  // A target application pastes: it reads the text of the clipboard after the key press.
  QString pasteWithRead(ClipboardManager& m) {
    // The key press comes before the read because it arms the hand-off, which the read then
    // releases. "<nothing>" keeps a clipboard without text apart from one holding an empty text.
    m.paste().handleSequentialPasteKey();
    const QString read = pasteboard.simulateRead(PT::string).value_or("<nothing>");
    settleHandOff();
    return read;
  }

  // Lets the hand-off after a read run (a short quiet time).
  void settleHandOff() {
    // The first pass delivers the notice of the read, the 50 ms let the quiet time run out, and
    // the second pass handles what that set off. These 50 ms count towards the time between key
    // presses.
    TestEnvironment::processEvents();
    clock.advance(50);
    TestEnvironment::processEvents();
  }

  // Pastes `times` times, 200 ms apart, and returns what the target read each time.
  QStringList pasteSeveral(ClipboardManager& m, int times) {
    // With the 50 ms of settling, presses are 250 ms apart, well beyond the 0.15 s within which a
    // sequential press is taken for a repeat.
    QStringList read;
    for (int i = 0; i < times; ++i) {
      read.append(pasteWithRead(m));
      clock.advance(200);
    }
    return read;
  }
};

}  // namespace

// ---- sequential paste
// ----------------------------------------------------------------------------

TEST_F(PasteWalkTest, SequentialWalksTheHistoryInEitherDirectionAndWraps) {
  ClipboardManager& m = makeHistory({"new", "mid", "old"});
  // Entering the mode puts the first item on the clipboard at once, so the first key press already
  // has something to paste.
  m.paste().setPasteMode(PasteMode::sequential);
  EXPECT_EQ(UserDefaults::standard().stringValue("pasteMode"), "Sequential");
  EXPECT_EQ(clipboardText(), "new");
  // Five pastes over three items visit positions 0, 1, 2, 0, 1.
  EXPECT_EQ(pasteSeveral(m, 5), (QStringList{"new", "mid", "old", "new", "mid"}));

  UserDefaults::standard().set("sequentialPasteNewestFirst", false);
  // The reset moves the walk to the start for the current direction and writes that item. Oldest
  // first begins at the last position, 3 - 1 = 2, and then runs 2, 1, 0, 2.
  m.paste().resetSequentialPaste();
  EXPECT_EQ(m.sequentialPasteIndex(), 2);
  EXPECT_EQ(clipboardText(), "old");
  clock.advance(200);
  EXPECT_EQ(pasteSeveral(m, 4), (QStringList{"old", "mid", "new", "old"}));

  // Choosing the mode it is in does nothing; leaving it leaves the clipboard as it is.
  const qint64 count = pasteboard.changeCount();
  m.paste().setPasteMode(PasteMode::sequential);
  EXPECT_EQ(pasteboard.changeCount(), count);
  m.paste().setPasteMode(PasteMode::normal);
  EXPECT_EQ(pasteboard.changeCount(), count);
  m.paste().handleSequentialPasteKey();
  settleHandOff();
  clock.advance(600);
  EXPECT_EQ(pasteboard.changeCount(), count) << "normal mode: the paste key changes nothing";
}

// The clipboard has to keep the current item until the target has read it, and must still move on
// when no read comes. Replacing it too early would paste the wrong item; waiting only for a read
// would stop the walk.
TEST_F(PasteWalkTest, NextItemWaitsForTheTargetToReadButNeverStalls) {
  ClipboardManager& m = makeHistory({"one", "two", "three"});
  m.paste().setPasteMode(PasteMode::sequential);
  const qint64 written = pasteboard.changeCount();

  // The key press alone does not replace the item the target is about to read.
  m.paste().handleSequentialPasteKey();
  TestEnvironment::processEvents();
  clock.advance(200);
  EXPECT_EQ(pasteboard.changeCount(), written);
  EXPECT_EQ(pasteboard.simulateRead(PT::string), QByteArray("one"));
  settleHandOff();
  EXPECT_EQ(clipboardText(), "two");

  // A target that reads nothing: the next item comes after the longest wait.
  clock.advance(200);
  m.paste().handleSequentialPasteKey();
  // The two checks lie 10 ms before and 10 ms after the timeout, so they pin the wait to
  // kPasteHandOffTimeoutMs whatever its value.
  clock.advance(HistoryPaste::kPasteHandOffTimeoutMs - 10);
  EXPECT_EQ(clipboardText(), "two");
  clock.advance(20);
  EXPECT_EQ(clipboardText(), "three");

  // A key press while a hand-off still waits puts the waiting item out first.
  clock.advance(200);
  m.paste().handleSequentialPasteKey();  // pastes "three", waits
  clock.advance(200);
  m.paste().handleSequentialPasteKey();  // "one" goes out now; this press pastes it
  EXPECT_EQ(pasteboard.simulateRead(PT::string), QByteArray("one"));
  settleHandOff();
  EXPECT_EQ(clipboardText(), "two");

  // Reads of our metadata alone do not count as the target's read.
  clock.advance(200);
  m.paste().handleSequentialPasteKey();
  pasteboard.simulateRead(PT::zelkoraMetadata);
  // Had the metadata read released the hand-off, "three" would be on the clipboard after this.
  settleHandOff();
  EXPECT_EQ(clipboardText(), "two");
}

TEST_F(PasteWalkTest, RapidRepeatsAreIgnoredAndManualCopiesMoveTheWalk) {
  ClipboardManager& m = makeHistory({"a", "b", "c", "d"});
  m.paste().setPasteMode(PasteMode::sequential);
  EXPECT_EQ(pasteWithRead(m), "a");
  clock.advance(50);  // 100 ms after the accepted press (50 spent settling)
  m.paste().handleSequentialPasteKey();
  EXPECT_EQ(m.sequentialPasteIndex(), 1) << "a repeat within 0.15 s does not advance";
  // This makes 200 ms since the accepted press but only 100 ms since the ignored one. The paste is
  // accepted, so an ignored repeat does not restart the 0.15 s.
  clock.advance(100);
  EXPECT_EQ(pasteWithRead(m), "b");

  // The user copies "d" by hand: the next paste is "d", then the walk goes on from there.
  m.copyBack().copyItemToPasteboard(m.clipboardItems().at(3));
  m.paste().setSequentialStartingPoint(m.clipboardItems().at(3));
  // Only the 50 ms of settling have passed since "b" was pasted, so this press would be ignored if
  // the starting point had not lifted the limit.
  EXPECT_EQ(pasteWithRead(m), "d") << "a new starting point is never debounced";
  clock.advance(200);
  // "d" is at position 3, the last, so the walk wraps to position 0.
  EXPECT_EQ(pasteWithRead(m), "a");
}

TEST_F(PasteWalkTest, PositionStaysInsideTheListWhenItemsGo) {
  ClipboardManager& m = makeHistory({"a", "b", "c", "d"});
  m.paste().setPasteMode(PasteMode::sequential);
  m.setSequentialPasteIndex(3);
  // Cutting four items to two leaves position 3 outside the list. It moves to the end of the walk
  // in the current direction: 1 when walking up from the newest, 0 when walking down from the
  // oldest.
  m.setClipboardItems(m.clipboardItems().mid(0, 2));
  EXPECT_EQ(m.sequentialPasteIndex(), 1) << "newest first: the last position";

  UserDefaults::standard().set("sequentialPasteNewestFirst", false);
  m.setClipboardItems(m.clipboardItems() + ClipboardItemList{text("e"), text("f")});
  m.setSequentialPasteIndex(3);
  m.setClipboardItems(m.clipboardItems().mid(0, 2));
  EXPECT_EQ(m.sequentialPasteIndex(), 0) << "oldest first: position 0";

  // An empty list has no valid position. The index then rests at 0, and advancing must leave it
  // there.
  m.setClipboardItems({});
  EXPECT_EQ(m.sequentialPasteIndex(), 0);
  m.paste().advanceSequentialPaste();
  EXPECT_EQ(m.sequentialPasteIndex(), 0);
}

// ---- paste stack
// ------------------------------------------------------------------------------------

TEST_F(PasteWalkTest, PasteStackServesNewestFirstAndAnnouncesWhenEmpty) {
  ClipboardManager& m = makeHistory({});
  int emptied = 0;
  QObject context;
  NotificationCenter::defaultCenter().addObserver(AppNotifications::pasteStackEmpty(), &context,
                                                  [&](const Notification&) { ++emptied; });
  m.paste().activatePasteStack();
  for (const char* copied : {"A", "B", "C"}) {
    // A pushed item is normally one the user has just copied, so the clipboard already holds it.
    // With newest first it is also the next to leave, and nothing needs writing.
    pasteboard.setExternalString(copied);  // the user copies
    m.paste().pushToPasteStack(text(copied));
  }
  TestEnvironment::processEvents();
  EXPECT_EQ(clipboardText(), "C") << "pushing writes nothing";

  EXPECT_EQ(pasteWithRead(m), "C");
  // This press follows the last by only 50 ms and still counts: the 0.15 s limit of the sequential
  // walk does not hold back the paste stack.
  EXPECT_EQ(pasteWithRead(m), "B");
  EXPECT_EQ(emptied, 0);
  EXPECT_EQ(pasteWithRead(m), "A");
  EXPECT_EQ(emptied, 1);
  EXPECT_TRUE(m.paste().pasteStack().isEmpty());
  // The recorded change count has caught up with the stack's own writes, so they do not look like
  // new copies. The ignore flag must be down as well, or it could swallow the user's next real
  // copy.
  EXPECT_EQ(m.captureState().changeCount, pasteboard.changeCount()) << "prepared items are not captured";
  EXPECT_FALSE(m.captureState().ignoreNextPasteboardChange);
}

TEST_F(PasteWalkTest, AnImageFileNextOnThePasteStackIsWrittenOnceReadAndNotCaptured) {
  ClipboardManager& m = makeHistory({});
  const QUrl photo = writeFile("photo.png", encoded(sampleImage(20, 10), "PNG"));
  m.paste().activatePasteStack();
  pasteboard.setExternalString("photo.png");
  // Pushed before "B", so with newest first the photo is served second and has to be prepared
  // while "B" is being pasted.
  m.paste().pushToPasteStack(ClipboardItem::initWithFile(ClipboardItem::Basics{}, photo));
  pasteboard.setExternalString("B");
  m.paste().pushToPasteStack(text("B"));
  TestEnvironment::processEvents();

  // Created after the pushes, so the single read expected below belongs to the preparation.
  CopiedFileReads reads;
  EXPECT_EQ(pasteWithRead(m), "B");
  clock.advance(HistoryPaste::kPasteHandOffTimeoutMs);
  TestEnvironment::processEvents();
  // The photo is prepared next: read off the main thread, then written and adopted.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] {
    // Both conditions are needed: before the preparation starts no copy is pending either, and a
    // read alone does not mean that the photo has been written.
    return reads.reads(photo.toLocalFile()) > 0 && !m.copyBack().isCopyPending();
  })) << reads.reads(photo.toLocalFile()) << " reads, pending " << m.copyBack().isCopyPending();
  EXPECT_EQ(reads.reads(photo.toLocalFile()), 1);
  EXPECT_EQ(reads.onMainThread(), QStringList());
  // The source is a PNG, but the clipboard is asked for JPEG, so the size is compared and not the
  // bytes.
  EXPECT_EQ(QImage::fromData(pasteboard.simulateRead(PT::jpeg).value_or("")).size(), QSize(20, 10));
  EXPECT_EQ(m.captureState().changeCount, pasteboard.changeCount()) << "the prepared photo is not captured";
  EXPECT_FALSE(m.captureState().ignoreNextPasteboardChange);
}

TEST_F(PasteWalkTest, PasteStackOldestFirstPastesInCopyOrder) {
  ClipboardManager& m = makeHistory({});
  UserDefaults::standard().set("pasteStackNewestFirst", false);
  m.paste().activatePasteStack();
  for (const char* copied : {"A", "B", "C"}) {
    pasteboard.setExternalString(copied);
    m.paste().pushToPasteStack(text(copied));
    // Runs inside the loop, so each copy is settled before the next. Copying "B" or "C" replaces
    // the clipboard text, and the stack has to put "A" back because it leaves first.
    TestEnvironment::processEvents();
  }
  EXPECT_EQ(clipboardText(), "A") << "the item that leaves first is the one on the clipboard";
  EXPECT_EQ(pasteSeveral(m, 3), (QStringList{"A", "B", "C"}));
}

TEST_F(PasteWalkTest, PasteStackKeepsTheNextItemOnTheClipboardWhenEdited) {
  ClipboardManager& m = makeHistory({});
  m.paste().activatePasteStack();
  for (const char* copied : {"A", "B", "C"}) {
    pasteboard.setExternalString(copied);
    m.paste().pushToPasteStack(text(copied));
  }
  TestEnvironment::processEvents();

  // Switching the direction in the window refreshes the clipboard.
  UserDefaults::standard().set("pasteStackNewestFirst", false);
  // The setting alone is not what updates the clipboard; whoever changes the direction has to call
  // this.
  m.paste().refreshPasteStackNextItem();
  EXPECT_EQ(clipboardText(), "A");
  UserDefaults::standard().set("pasteStackNewestFirst", true);
  m.paste().refreshPasteStackNextItem();
  EXPECT_EQ(clipboardText(), "C");

  // Removing the item that would leave next puts its successor out.
  m.paste().removeFromPasteStack(0);
  // Index 0 is the newest, "C", so "B" takes its place. The indexes 7 and -1 lie outside the list
  // and are ignored, leaving "B" and "A".
  EXPECT_EQ(clipboardText(), "B");
  m.paste().removeFromPasteStack(7);
  m.paste().removeFromPasteStack(-1);
  EXPECT_EQ(m.paste().pasteStack().size(), 2);

  // Moving "A" to the front makes it the next.
  m.paste().reorderPasteStack({1}, 0);
  EXPECT_EQ(m.paste().pasteStack().items().first()->content(), "A");
  EXPECT_EQ(clipboardText(), "A");
  EXPECT_EQ(pasteWithRead(m), "A");
  EXPECT_EQ(clipboardText(), "B");
}

TEST_F(PasteWalkTest, PasteStackReorderFollowsAListMove) {
  ClipboardManager& m = makeHistory({});
  m.paste().activatePasteStack();
  // Pushed in reverse, because each push goes to the front of the list.
  for (const char* name : {"e", "d", "c", "b", "a"}) m.paste().pushToPasteStack(text(name));
  // a b c d e: move b and d to the end.
  m.paste().reorderPasteStack({1, 3}, 5);
  QStringList order;
  for (const ClipboardItemPtr& item : m.paste().pasteStack().items()) order.append(*item->content());
  // The target counts positions before the move. Taking out b and d leaves a c e, and 5 less the
  // two taken from before it gives position 3, the end. The moved items keep their order.
  EXPECT_EQ(order, (QStringList{"a", "c", "e", "b", "d"}));
  m.paste().reorderPasteStack({4}, 1);
  order.clear();
  for (const ClipboardItemPtr& item : m.paste().pasteStack().items()) order.append(*item->content());
  EXPECT_EQ(order, (QStringList{"a", "d", "c", "e", "b"}));

  m.paste().activatePasteStack();
  EXPECT_TRUE(m.paste().pasteStack().isEmpty()) << "activating an active stack empties it";
  EXPECT_FALSE(m.paste().popFromPasteStack());
}

TEST_F(PasteWalkTest, EveryPasteStackChangeIsAnnounced) {
  ClipboardManager& m = makeHistory({});
  int changes = 0;
  // The signal is counted as it is emitted, without an event loop pass, so a step can compare
  // right after its change.
  QObject::connect(&m, &ClipboardManager::pasteStackChanged, [&changes] { ++changes; });
  const auto step = [&](const char* what, auto&& change, int expected) {
    changes = 0;
    change();
    EXPECT_EQ(changes, expected) << what;
  };
  step("activate", [&] { m.paste().activatePasteStack(); }, 1);
  step("push", [&] { m.paste().pushToPasteStack(text("a")); }, 1);
  step("push", [&] { m.paste().pushToPasteStack(text("b")); }, 1);
  step("push", [&] { m.paste().pushToPasteStack(text("c")); }, 1);
  // The list c b a becomes b a c: one announcement for the whole move. A change that does nothing,
  // such as an index past the end, must stay silent.
  step("reorder", [&] { m.paste().reorderPasteStack({0}, 3); }, 1);
  step("remove", [&] { m.paste().removeFromPasteStack(1); }, 1);
  step("remove past the end", [&] { m.paste().removeFromPasteStack(5); }, 0);
  step("pop", [&] { m.paste().popFromPasteStack(); }, 1);
  // One item, "c", is still on the stack here. Emptying and deactivating together give a single
  // announcement.
  step("deactivate", [&] { m.paste().deactivatePasteStack(); }, 1);
  step("deactivate again", [&] { m.paste().deactivatePasteStack(); }, 0);
  step("pop an empty stack", [&] { m.paste().popFromPasteStack(); }, 0);
}

TEST_F(PasteWalkTest, ConcealedTextNeverReachesThePasteLogs) {
  // Capturing starts before the manager exists, so messages from loading and filling the history
  // are searched too.
  captureDebugLog();
  ClipboardManager& m = makeHistory({});
  ClipboardItem::Basics basics;
  basics.isConcealed = true;
  const ClipboardItemPtr secret = ClipboardItem::initWithText(basics, "hunter2-password");
  m.setClipboardItems({secret, text("visible")});
  m.paste().setPasteMode(PasteMode::sequential);
  // Covers the sequential path; the push and pop below cover the paste stack with the same item.
  pasteWithRead(m);
  m.paste().activatePasteStack();
  m.paste().pushToPasteStack(secret);
  m.paste().popFromPasteStack();
  // Searching for the first part of the text also catches a shortened preview of it.
  for (const DebugLogEntry& entry : DebugLogCapture::shared().entries())
    EXPECT_FALSE(entry.message.contains("hunter2")) << entry.message.toStdString();
  // Shows that the item was in fact logged, so the loop above did not pass merely for lack of
  // messages. "hunter2-password" has 7 + 1 + 8 = 16 characters; the length may appear, the text
  // may not.
  EXPECT_TRUE(debugLogContains("[concealed text, 16 chars"));
}
