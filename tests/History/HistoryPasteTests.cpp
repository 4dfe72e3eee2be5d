// SPDX-License-Identifier: GPL-3.0-or-later
// Sequential paste and the paste stack built on their own: the paste state in the test's hands,
// the copy back over stand-ins, an in-memory clipboard and a manual clock; no history manager.
#include "Base/Settings.h"
#include "History/HistoryPaste.h"
#include "History/HistoryPasteState.h"
#include "Platform/PasteboardType.h"
#include "Support/HistoryPartTestSupport.h"

namespace PT = PasteboardType;
using PasteMode = HistoryModes::PasteMode;

namespace {

// The published paste state, with the announcements counted.
class PasteStateRecord : public HistoryPasteState {
 public:
  PasteMode pasteMode() const override { return mode; }
  void setPasteModeValue(PasteMode value) override { mode = value; }
  int sequentialPasteIndex() const override { return index; }
  void setSequentialPasteIndex(int value) override { index = value; }
  void notePasteKeyPressed() override { ++pasteKeys; }
  void notePasteStackChanged() override { ++stackChanges; }

  PasteMode mode = PasteMode::normal;
  int index = 0;
  int pasteKeys = 0;
  int stackChanges = 0;
};

class HistoryPasteTest : public HistoryPartTest {
 protected:
  void SetUp() override {
    HistoryPartTest::SetUp();
    paste = std::make_unique<HistoryPaste>(history, state, *copy, capture, context);
  }

  void TearDown() override {
    paste.reset();
    HistoryPartTest::TearDown();
  }

  // A target application pastes: the key, its read of the clipboard's text, a quiet moment.
  QString pasteWithRead() {
    paste->handlePasteKeyEvent();
    const QString read =
        QString::fromUtf8(pasteboard.simulateRead(PT::string).value_or("<nothing>"));
    TestEnvironment::processEvents();
    clock.advance(50);
    TestEnvironment::processEvents();
    clock.advance(200);
    return read;
  }

  QString clipboardText() { return pasteboard.stringForType(PT::string).value_or(QString()); }

  PasteStateRecord state;
  std::unique_ptr<HistoryPaste> paste;
};

}  // namespace

// Sequential paste puts the first item out when chosen, then each paste key (announced first)
// hands the next one of the history to the clipboard in the direction the setting asks, and
// wraps; the index it keeps is the published one.
TEST_F(HistoryPasteTest, SequentialPasteWalksTheListInEitherDirection) {
  history.items = {text(QStringLiteral("new")), text(QStringLiteral("mid")),
                   text(QStringLiteral("old"))};
  struct Case {
    bool newestFirst;
    QString first;
    QStringList walk;
  };
  const std::vector<Case> cases = {
      {true, QStringLiteral("new"),
       {QStringLiteral("new"), QStringLiteral("mid"), QStringLiteral("old"), QStringLiteral("new")}},
      {false, QStringLiteral("old"),
       {QStringLiteral("old"), QStringLiteral("mid"), QStringLiteral("new"), QStringLiteral("old")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.newestFirst ? "newest first" : "oldest first");
    Settings::sequentialPasteNewestFirst.set(c.newestFirst);
    paste->setPasteMode(PasteMode::normal);
    state.pasteKeys = 0;
    paste->setPasteMode(PasteMode::sequential);
    EXPECT_EQ(state.mode, PasteMode::sequential);
    EXPECT_EQ(clipboardText(), c.first);
    QStringList read;
    for (qsizetype i = 0; i < c.walk.size(); ++i) read.append(pasteWithRead());
    EXPECT_EQ(read, c.walk);
    EXPECT_EQ(state.pasteKeys, c.walk.size());
    EXPECT_EQ(paste->currentSequentialItem(), history.items.at(state.index));
  }

  // In normal mode the paste key is announced and changes nothing.
  paste->setPasteMode(PasteMode::normal);
  const qint64 count = pasteboard.changeCount();
  paste->handlePasteKeyEvent();
  clock.advance(HistoryPaste::kPasteHandOffTimeoutMs + 10);
  EXPECT_EQ(pasteboard.changeCount(), count);
  EXPECT_FALSE(paste->currentSequentialItem());
}

// A starting point picked by hand is the item's place (an item not in the list changes nothing);
// the index follows the list: past its end after a change it goes to the list's last item, and
// with no items to 0.
TEST_F(HistoryPasteTest, TheSequentialIndexStaysWithinTheList) {
  Settings::sequentialPasteNewestFirst.set(true);
  history.items = {text(QStringLiteral("a")), text(QStringLiteral("b")), text(QStringLiteral("c"))};
  paste->setPasteMode(PasteMode::sequential);
  EXPECT_EQ(state.index, 0);
  paste->setSequentialStartingPoint(history.items.at(2));
  EXPECT_EQ(state.index, 2);
  paste->setSequentialStartingPoint(text(QStringLiteral("elsewhere")));
  EXPECT_EQ(state.index, 2);
  history.items.removeLast();
  paste->clampSequentialPasteIndex();
  EXPECT_EQ(state.index, 1);
  history.items.clear();
  paste->clampSequentialPasteIndex();
  EXPECT_EQ(state.index, 0);
  EXPECT_FALSE(paste->currentSequentialItem());
}

// The paste stack: every push and pop is announced; served newest first, a paste key takes the
// top item and puts the next one on the clipboard, the capture knowing that write as ours.
TEST_F(HistoryPasteTest, ThePasteStackServesItsItemsAndAnnouncesEachChange) {
  Settings::pasteStackNewestFirst.set(true);
  paste->activatePasteStack();
  EXPECT_TRUE(paste->isPasteStackActive());
  EXPECT_EQ(state.stackChanges, 1);
  const ClipboardItemPtr first = text(QStringLiteral("first"));
  const ClipboardItemPtr second = text(QStringLiteral("second"));
  paste->pushToPasteStack(first);
  paste->pushToPasteStack(second);
  EXPECT_EQ(state.stackChanges, 3);
  ASSERT_TRUE(copy->copyItemToPasteboard(second));

  EXPECT_EQ(pasteWithRead(), QStringLiteral("second"));
  EXPECT_EQ(paste->pasteStack().items(), ClipboardItemList{first});
  EXPECT_EQ(state.stackChanges, 4);
  EXPECT_EQ(clipboardText(), QStringLiteral("first"));
  EXPECT_FALSE(capture.ignoreNextPasteboardChange);
  EXPECT_EQ(capture.changeCount, pasteboard.changeCount());

  paste->deactivatePasteStack();
  EXPECT_FALSE(paste->isPasteStackActive());
  EXPECT_EQ(state.stackChanges, 5);
  // Off and empty already: nothing to announce.
  paste->deactivatePasteStack();
  EXPECT_EQ(state.stackChanges, 5);
}
