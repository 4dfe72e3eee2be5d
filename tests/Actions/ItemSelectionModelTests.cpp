// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Actions/ItemActionsTestSupport.h"

namespace {

// Shorthand for the click modifiers: Ctrl is the toggle key, Shift the range key.
constexpr Qt::KeyboardModifiers kPlain = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
const Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers kSuper = Qt::MetaModifier;

struct Click {
  int index;
  // Empty when the click came with no modifier information at all, which differs from kPlain as
  // input but has to lead to the same result.
  std::optional<Qt::KeyboardModifiers> modifiers;
};

// The numbers are positions in SelectionTest::items, where 0 is "A" and 5 is "F". An empty anchor
// or extension means that the model must report none.
struct ClickCase {
  // Becomes part of the test's name, so it has to be unique within the table and made of letters
  // and digits only.
  const char* name;
  std::vector<Click> clicks;
  std::vector<int> selected;
  std::optional<int> anchor;
  std::optional<int> extension;
};

// GoogleTest finds this by argument type, so it has to stay in the namespace of ClickCase. Without
// it a failing case would be printed as raw bytes.
void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.name; }

class SelectionTest : public ItemActionsTest {
 protected:
  void SetUp() override {
    ItemActionsTest::SetUp();
    // Items without a source application, so that a search for one letter finds one item.
    for (const char* letter : {"A", "B", "C", "D", "E", "F"}) {
      ClipboardItem::Basics basics;
      // The list grows by one each round, so "A" is dated now, "B" one second earlier and "F" five
      // seconds earlier. The items thus stand newest first, in the order the tests count on.
      basics.date = Clock::shared().now().addSecs(-items.size());
      items.append(ClipboardItem::initWithText(basics, QString::fromLatin1(letter)));
    }
    show(items);
  }

  QSet<QUuid> ids(const std::vector<int>& indices) const {
    QSet<QUuid> set;
    for (int i : indices) set.insert(items.at(i)->id());
    return set;
  }
  // An empty index gives an empty id, so a case without an anchor can be compared in the same way
  // as one with it.
  std::optional<QUuid> idAt(std::optional<int> index) const {
    return index ? std::optional<QUuid>(items.at(*index)->id()) : std::nullopt;
  }

  ClipboardItemList items;
};

class SelectionClicks : public SelectionTest, public ::testing::WithParamInterface<ClickCase> {};

}  // namespace

// Selection shapes after a run of clicks; "select" keeps plain clicks from copying.
TEST_P(SelectionClicks, LeaveTheSelectionInItsShape) {
  // With another value the plain clicks would copy, and the change count checked at the end would
  // no longer be 0.
  setSetting(QStringLiteral("singleClickAction"), QStringLiteral("select"));
  const ClickCase& c = GetParam();
  for (const Click& click : c.clicks)
    selection->handleItemTap(items.at(click.index), click.modifiers);
  EXPECT_EQ(selection->selectedItemIds(), ids(c.selected));
  EXPECT_EQ(selection->selectionAnchorId(), idAt(c.anchor));
  EXPECT_EQ(selection->selectionExtensionId(), idAt(c.extension));
  EXPECT_EQ(pasteboard.changeCount(), 0) << "no click of these copies anything";
}

// A Shift click replaces the selection with the range from the anchor: 5 then Shift 2 gives 2 to
// 5, and the anchor stays at 5. Taking the anchor's item out with Ctrl keeps its id as long as
// something else is selected. That is why 1, 3, 3 with Ctrl and then Shift 5 gives 3 to 5 and
// drops 1. A Ctrl click moves the anchor and clears the extension, but leaves a range standing, as
// in 0 to 2 plus 4.
INSTANTIATE_TEST_SUITE_P(
    Clicks, SelectionClicks,
    ::testing::Values(
        ClickCase{"PlainSelectsOne", {{2, kPlain}}, {2}, 2, std::nullopt},
        ClickCase{"PlainInsideSelectionReplacesIt",
                  {{1, kCtrl}, {3, kCtrl}, {3, kPlain}},
                  {3},
                  3,
                  std::nullopt},
        ClickCase{"CtrlAddsAndMovesAnchor", {{1, kCtrl}, {3, kCtrl}}, {1, 3}, 3, std::nullopt},
        ClickCase{"CtrlRemovingTheAnchorKeepsItsId",
                  {{1, kCtrl}, {3, kCtrl}, {3, kCtrl}},
                  {1},
                  3,
                  std::nullopt},
        ClickCase{"CtrlRemovingTheLastClearsTheAnchor",
                  {{1, kCtrl}, {1, kCtrl}},
                  {},
                  std::nullopt,
                  std::nullopt},
        ClickCase{"CtrlShiftToggles", {{1, kCtrlShift}}, {1}, 1, std::nullopt},
        ClickCase{"ShiftUpwardsRange", {{5, kPlain}, {2, kShift}}, {2, 3, 4, 5}, 5, 2},
        ClickCase{"ShiftDownwardsRange", {{1, kPlain}, {3, kShift}}, {1, 2, 3}, 1, 3},
        ClickCase{"ShiftWithoutAnchorSelectsOne", {{2, kShift}}, {2}, 2, std::nullopt},
        ClickCase{"ShiftOnTheAnchorItself", {{2, kPlain}, {2, kShift}}, {2}, 2, 2},
        ClickCase{"ShiftFromARemovedAnchor",
                  {{1, kCtrl}, {3, kCtrl}, {3, kCtrl}, {5, kShift}},
                  {3, 4, 5},
                  3,
                  5},
        ClickCase{"CtrlAfterRangeClearsExtension",
                  {{0, kPlain}, {2, kShift}, {4, kCtrl}},
                  {0, 1, 2, 4},
                  4,
                  std::nullopt},
        ClickCase{"AltCountsAsPlain", {{1, kCtrl}, {2, kAlt}}, {2}, 2, std::nullopt},
        ClickCase{"SuperCountsAsPlain", {{1, kCtrl}, {2, kSuper}}, {2}, 2, std::nullopt},
        ClickCase{"NoModifierInformationCountsAsPlain",
                  {{1, kCtrl}, {4, std::nullopt}},
                  {4},
                  4,
                  std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectionTest, ShiftClickWithAnUnlistedAnchorOnlyMovesTheExtension) {
  setSetting(QStringLiteral("singleClickAction"), QStringLiteral("select"));
  selection->handleItemTap(items.at(2), kPlain);  // anchor C
  // The search leaves only "E" on display, so the anchor "C" has no row from which a range could
  // be drawn.
  manager->search().updateDisplayItems(QStringLiteral("E"), false);
  ASSERT_EQ(manager->displayItems().size(), 1);
  // With no range to build, the selection stays at "C" and the clicked "E" is not added to it.
  // Only the extension moves.
  selection->handleItemTap(items.at(4), kShift);
  EXPECT_EQ(selection->selectedItemIds(), ids({2}));
  EXPECT_EQ(selection->selectionAnchorId(), items.at(2)->id());
  EXPECT_EQ(selection->selectionExtensionId(), items.at(4)->id());
}

// Which "singleClickAction" values copy on a plain click; the item is selected either way.
TEST_F(SelectionTest, PlainClickCopiesUnlessTheActionIsSelect) {
  enableTrace();
  const std::vector<std::pair<std::optional<QString>, bool>> cases = {
      {std::nullopt, true},
      {QStringLiteral("copy"), true},
      {QStringLiteral("anything"), true},
      {QStringLiteral("select"), false},
  };
  // Each case clicks another item, so the text expected on the clipboard cannot be left over from
  // the case before.
  int index = 0;
  for (const auto& [action, copies] : cases) {
    SCOPED_TRACE(action.value_or(QStringLiteral("<unset>")).toStdString());
    if (action)
      setSetting(QStringLiteral("singleClickAction"), *action);
    else
      UserDefaults::standard().remove(QStringLiteral("singleClickAction"));
    runFor(2000);  // past the copy-sound debounce and the flash
    // The count goes up over the whole loop, so each case compares with its own starting value.
    const qint64 before = pasteboard.changeCount();
    const ClipboardItemPtr item = items.at(index++);
    selection->handleItemTap(item, kPlain);
    // Long enough for the queued copy to run, yet short enough that the flash is still on when
    // recentlyCopiedItemId is read below.
    runFor(10);
    EXPECT_EQ(selection->selectedItemIds(), QSet<QUuid>{item->id()});
    EXPECT_EQ(pasteboard.changeCount() > before, copies);
    if (copies) {
      EXPECT_EQ(clipboardText(), item->content());
    }
    EXPECT_EQ(copy->recentlyCopiedItemId().has_value(), copies);
  }
  // This relies on "select" being the last case in the table: only then does the trace end with a
  // click that copied nothing.
  EXPECT_TRUE(traceLines().last().contains(QStringLiteral("] TAP    selection-only completed in ")))
      << traceLines().last().toStdString();
  EXPECT_TRUE(traceContains(QStringLiteral("] TAP    dispatching copy after ")));
}

TEST_F(SelectionTest, TraceShowsConcealedItemsByKindAndLengthOnly) {
  enableTrace();
  // The text is 14 characters long, which is the number the trace has to show in place of the
  // content.
  const ClipboardItemPtr secret = concealed(QStringLiteral("hunter2-secret"));
  show({secret, items.at(0)});
  setSetting(QStringLiteral("singleClickAction"), QStringLiteral("select"));
  selection->handleItemTap(secret, kPlain);
  const QString trace = ClickDebugLogger::shared().logText();
  // Only the start of the text is searched for, so a shortened preview would be caught as well.
  EXPECT_FALSE(trace.contains(QStringLiteral("hunter2"))) << trace.toStdString();
  EXPECT_TRUE(trace.contains(QStringLiteral("[Concealed text, 14 characters]")))
      << trace.toStdString();
  // The short id is still logged, so entries about a concealed item can be matched to it.
  EXPECT_TRUE(trace.contains(ItemActionTrace::shortId(secret->id())));
}

TEST_F(SelectionTest, SelectAllAndClear) {
  selection->selectAllItems();
  EXPECT_EQ(selection->selectedItemIds(), ids({0, 1, 2, 3, 4, 5}));
  // Selecting everything leaves the same state as a click on the first row and a Shift click on
  // the last.
  EXPECT_EQ(selection->selectionAnchorId(), items.first()->id());
  EXPECT_EQ(selection->selectionExtensionId(), items.last()->id());

  // On an empty list the anchor and extension stay as they were.
  manager->search().updateDisplayItems(QStringLiteral("no such text"), false);
  ASSERT_TRUE(manager->displayItems().isEmpty());
  selection->selectAllItems();
  // The selection is replaced by what is on display, so with no rows it becomes empty and does not
  // keep the six items from before.
  EXPECT_TRUE(selection->selectedItemIds().isEmpty());
  EXPECT_EQ(selection->selectionAnchorId(), items.first()->id());
  EXPECT_EQ(selection->selectionExtensionId(), items.last()->id());

  selection->clearSelection();
  EXPECT_TRUE(selection->selectedItemIds().isEmpty());
  EXPECT_EQ(selection->selectionAnchorId(), std::nullopt);
  EXPECT_EQ(selection->selectionExtensionId(), std::nullopt);
}

TEST_F(SelectionTest, CopyingASelectionWritesListOrderAndFlashesDownTheRows) {
  // The items are picked in the order E, A, C. The copied text "A\nC\nE" then shows that the list
  // order counts and not the order of the clicks.
  for (int i : {4, 0, 2}) selection->toggleItemSelection(items.at(i));
  // Records each change of the flashing item, including the empty value when a flash ends.
  QList<std::optional<QUuid>> flashes;
  QObject::connect(copy.get(), &ItemCopyAction::recentlyCopiedItemIdChanged, copy.get(),
                   [&] { flashes.append(copy->recentlyCopiedItemId()); });

  selection->copySelectedItems();
  EXPECT_TRUE(selection->selectedItemIds().isEmpty()) << "emptied before any flash runs";
  EXPECT_EQ(selection->selectionAnchorId(), std::nullopt);
  // No events have been processed yet, so the text is written within the call itself and only the
  // flashes are left to the clock.
  EXPECT_EQ(clipboardText(), QStringLiteral("A\nC\nE"));

  // The first row flashes at once and the others follow 80 ms apart: "A" within 1 ms, "C" by 1 +
  // 79 = 80 ms and "E" by 160 ms.
  runFor(1);
  EXPECT_EQ(flashes, (QList<std::optional<QUuid>>{items.at(0)->id()}));
  runFor(79);
  EXPECT_EQ(flashes.last(), items.at(2)->id());
  runFor(80);
  EXPECT_EQ(flashes.last(), items.at(4)->id());
}

TEST_F(SelectionTest, CopyingASelectionThatIsFilteredOutWritesNothing) {
  selection->toggleItemSelection(items.at(1));
  // The selected "B" is no longer on display. Copying collects its items from the displayed list,
  // so it finds nothing to write.
  manager->search().updateDisplayItems(QStringLiteral("E"), false);
  selection->copySelectedItems();
  runFor(200);
  EXPECT_EQ(pasteboard.changeCount(), 0);
  EXPECT_EQ(copy->recentlyCopiedItemId(), std::nullopt);
  // The selection is emptied even though nothing was copied.
  EXPECT_TRUE(selection->selectedItemIds().isEmpty());
}

namespace {
// Describes one deletion by positions; an empty `next` means that no item is left to select.
struct DeleteCase {
  const char* name;
  std::vector<int> selected;  // of A..E
  std::optional<int> next;    // index in A..E
};
void PrintTo(const DeleteCase& c, std::ostream* out) { *out << c.name; }
class SelectionDelete : public SelectionTest, public ::testing::WithParamInterface<DeleteCase> {};
}  // namespace

TEST_P(SelectionDelete, SelectsTheNeighbourAboveTheTopmostDeletedItem) {
  const DeleteCase& c = GetParam();
  // "F" is left out, so that index 4 is the end of the list and the case "LastOne" has no row
  // below it.
  show(items.mid(0, 5));
  for (int i : c.selected) selection->toggleItemSelection(items.at(i));
  selection->deleteSelectedItems();
  // indexOfItem gives -1 for an id that is no longer in the history.
  for (int i : c.selected) EXPECT_EQ(manager->indexOfItem(items.at(i)->id()), -1);
  EXPECT_EQ(manager->clipboardItems().size(), 5 - int(c.selected.size()));
  if (c.next) {
    EXPECT_EQ(selection->selectedItemIds(), QSet<QUuid>{items.at(*c.next)->id()});
    // The neighbour becomes the anchor as well, so a following Shift click draws its range from
    // there.
    EXPECT_EQ(selection->selectionAnchorId(), items.at(*c.next)->id());
  } else {
    EXPECT_TRUE(selection->selectedItemIds().isEmpty());
    EXPECT_EQ(selection->selectionAnchorId(), std::nullopt);
  }
  EXPECT_EQ(selection->selectionExtensionId(), std::nullopt);
}

// In "MiddlePair" the topmost deleted index is 1, so index 0 is selected. In "TopPair" nothing
// lies above index 0, so the selection falls to the first item that remains, index 2 in the old
// count.
INSTANTIATE_TEST_SUITE_P(Deletes, SelectionDelete,
                         ::testing::Values(DeleteCase{"MiddlePair", {1, 2}, 0},
                                           DeleteCase{"TopPair", {0, 1}, 2},
                                           DeleteCase{"Everything", {0, 1, 2, 3, 4}, std::nullopt},
                                           DeleteCase{"LastOne", {4}, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SelectionTest, DeletingAnUnlistedSelectionDeletesItAndEmptiesTheSelection) {
  selection->toggleItemSelection(items.at(1));
  manager->search().updateDisplayItems(QStringLiteral("E"), false);
  selection->deleteSelectedItems();
  // Deleting goes by the selected ids and not by the displayed rows, unlike copySelectedItems,
  // which skips items that are filtered out.
  EXPECT_EQ(manager->indexOfItem(items.at(1)->id()), -1);
  // "E" is on display but is not selected in its place: the deleted item had no row, so it has no
  // neighbour either.
  EXPECT_TRUE(selection->selectedItemIds().isEmpty());
}

TEST_F(SelectionTest, DeletingAnEmptySelectionDoesNothing) {
  selection->deleteSelectedItems();
  // All six items are still there.
  EXPECT_EQ(manager->clipboardItems().size(), items.size());
}

TEST_F(SelectionTest, MergeJoinsTheSelectedTextsInListOrder) {
  const ClipboardItemPtr image =
      ClipboardItem::initWithImage({}, QImage(4, 4, QImage::Format_RGB32));
  show({items.at(0), image, items.at(1), items.at(2)});
  // Picked in the order B, image, A, while the merged text has to read "A\nB" as in the list.
  for (const ClipboardItemPtr& item : {items.at(1), image, items.at(0)})
    selection->toggleItemSelection(item);
  selection->mergeSelectedItems();
  // Four items less the three selected ones plus the merged one leaves 2: the new text at the top
  // and "C", which was not selected.
  ASSERT_EQ(manager->clipboardItems().size(), 2);
  EXPECT_EQ(manager->clipboardItems().first()->content(), QStringLiteral("A\nB"));
  EXPECT_EQ(manager->indexOfItem(image->id()), -1) << "the image goes with the texts";
  EXPECT_TRUE(selection->selectedItemIds().isEmpty());
}

TEST_F(SelectionTest, MergeWithOneTextChangesNothing) {
  const ClipboardItemPtr image =
      ClipboardItem::initWithImage({}, QImage(4, 4, QImage::Format_RGB32));
  show({items.at(0), image});
  selection->toggleItemSelection(items.at(0));
  selection->toggleItemSelection(image);
  selection->mergeSelectedItems();
  // A merge needs at least two texts. With one text and a picture it stops before removing
  // anything, so the picture is not lost.
  EXPECT_EQ(manager->clipboardItems().size(), 2);
  // The selection stays as it was, in contrast to a merge that goes through and empties it.
  EXPECT_EQ(selection->selectedItemIds().size(), 2);
}

