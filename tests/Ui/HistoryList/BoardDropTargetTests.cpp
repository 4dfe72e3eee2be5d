// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QWidget>

#include "History/HistoryCategories.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Support/TestEnvironment.h"
#include "Ui/HistoryList/BoardDropTarget.h"
#include "Ui/Kit/OwnDrags.h"

namespace {

// Uppercase with hyphens and no braces, a form parseItemIds accepts. QUuid's default text has
// braces, which the parser turns into no id at all.
QString idText(const QUuid& id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

// Sends Qt drag events straight to a bare widget and checks what reaches the board.
// BoardDropTarget answers the events sent to `row`, setTargeted appends each highlight change to
// `highlights`, and boardItems() reads the outcome back from the manager. The history order is a,
// b, c, which the expected board contents rely on.
class BoardDropTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    ClipboardManager& history = makeManager();
    history.setMaxItems(ClipboardManager::kUnlimited);
    a = text("a", 10);
    b = text("b", 20);
    c = text("c", 30);
    history.setClipboardItems({a, b, c});
    board = history.categories().createClipboardBoard("Work")->id;
    row = std::make_unique<QWidget>();
    target = new BoardDropTarget(row.get(), &history, &history.categories(), board);
    target->setTargeted = [this](bool on) { highlights << on; };
  }
  void TearDown() override {
    // The target was built on the row and was given pointers to the manager and its categories, so
    // the row goes before the base fixture's teardown.
    row.reset();
    HistoryTest::TearDown();
  }

  // Looks the board up afresh on each call. A board that isn't found also gives an empty list.
  QList<QUuid> boardItems() const {
    for (const ClipboardBoard& each : manager->clipboardBoards())
      if (each.id == board) return each.itemIDs;
    return {};
  }

  // Drags `data` over the row and drops it, as a drag of this program unless `fromAnotherProgram`;
  // true when the drop was taken.
  bool drop(const QMimeData& data, bool fromAnotherProgram = false) {
    // The cast lets callers pass const data, temporaries included, although marking changes it.
    // payload() marks its data already, so a foreign drag has to be built by hand as well as
    // passing `fromAnotherProgram`.
    if (!fromAnotherProgram) OwnDrags::mark(const_cast<QMimeData*>(&data));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(row.get(), &enter);
    // A refused entry ends the drag, so no drop event is sent. False can therefore mean refusal at
    // entry or at the drop; `highlights` tells them apart, empty for the first and {true, false}
    // for the second.
    if (!enter.isAccepted()) return false;
    QDropEvent dropped(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(row.get(), &dropped);
    // Lets work posted to the event loop run before the caller reads the board.
    TestEnvironment::processEvents();
    return dropped.isAccepted();
  }

  // Callers may dereference the result inside the call to drop(): the temporary lives until that
  // whole expression ends.
  static std::unique_ptr<QMimeData> payload(const QString& text) {
    auto data = std::make_unique<QMimeData>();
    OwnDrags::mark(data.get());
    data->setData(BoardDropTarget::itemIdMimeType(), text.toUtf8());
    return data;
  }

  ClipboardItemPtr a, b, c;
  QUuid board;
  std::unique_ptr<QWidget> row;
  BoardDropTarget* target = nullptr;
  QList<bool> highlights;
};

}  // namespace

// Each comma-separated part is judged alone, so a bad part drops out without spoiling its
// neighbours. Spaces and tabs are trimmed but a newline is not, which is why "A,\nB" gives A
// alone. Order and repeats survive parsing.
TEST(BoardDropTargetParsing, OnlyCanonicalIdsBetweenCommas) {
  const QUuid one = QUuid::createUuid(), two = QUuid::createUuid();
  const QString a = idText(one), b = idText(two);
  struct Row {
    const char* name;
    QString payload;
    QList<QUuid> ids;
  };
  const Row rows[] = {
      {"one id", a, {one}},
      {"lower case", a.toLower(), {one}},
      {"spaces and tabs around commas", " " + a + " ,\t" + b + "\t", {one, two}},
      {"newline after a comma drops that part", a + ",\n" + b, {one}},
      {"repeats kept", a + "," + a, {one, one}},
      {"empty parts ignored", "," + a + ",,", {one}},
      {"braces are not our form", "{" + a + "}", {}},
      {"no hyphens", QString(a).remove('-'), {}},
      {"text around an id", "id:" + b, {}},
      {"an id followed by more", b + "0", {}},
      {"empty", "", {}},
      {"the null id", "00000000-0000-0000-0000-000000000000", {}},
  };
  for (const Row& row : rows)
    EXPECT_EQ(BoardDropTarget::parseItemIds(row.payload), row.ids) << row.name;
}

TEST_F(BoardDropTest, DroppedItemsJoinTheBoardInHistoryOrder) {
  ASSERT_TRUE(drop(*payload(idText(c->id()) + ", " + idText(a->id()))));
  EXPECT_EQ(boardItems(), QList<QUuid>({a->id(), c->id()}));
  EXPECT_EQ(highlights.first(), true);
  EXPECT_EQ(highlights.last(), false);

  // An item the board already holds: accepted, nothing changes.
  highlights.clear();
  // A true result means the drop was taken, not that the board changed.
  EXPECT_TRUE(drop(*payload(idText(a->id()))));
  EXPECT_EQ(boardItems(), QList<QUuid>({a->id(), c->id()}));
  EXPECT_EQ(highlights.last(), false);
}

TEST_F(BoardDropTest, ForeignDragsAndUnreadablePayloadsAreRefused) {
  // Plain text holding an id is not our payload: not even highlighted.
  QMimeData plain;
  plain.setText(idText(b->id()));
  EXPECT_FALSE(drop(plain));
  EXPECT_TRUE(highlights.isEmpty());

  // Our type with nothing usable in it: highlighted, then refused and turned off.
  EXPECT_FALSE(drop(*payload("{" + idText(b->id()) + "}")));
  // Under our own type the ids are not judged until the drop, so even a braced id lights the row
  // first.
  EXPECT_EQ(highlights, QList<bool>({true, false}));
  EXPECT_TRUE(boardItems().isEmpty());

  // Entering and leaving without a drop turns the highlight on and off.
  highlights.clear();
  // Held in a variable because the event keeps just a pointer to the data, which must outlive the
  // send.
  auto data = payload(idText(b->id()));
  QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, data.get(), Qt::LeftButton,
                        Qt::NoModifier);
  QApplication::sendEvent(row.get(), &enter);
  QDragLeaveEvent leave;
  QApplication::sendEvent(row.get(), &leave);
  EXPECT_EQ(highlights, QList<bool>({true, false}));

  // Another program's drag names items too, under our type or as text: it adds nothing.
  highlights.clear();
  QMimeData foreign;
  foreign.setData(BoardDropTarget::itemIdMimeType(), idText(b->id()).toUtf8());
  foreign.setText(idText(b->id()));
  EXPECT_FALSE(drop(foreign, true));
  EXPECT_TRUE(highlights.isEmpty());
  EXPECT_TRUE(boardItems().isEmpty());

  // A board that no longer exists changes nothing.
  delete target;
  // The random id names no board, and this target has no setTargeted callback. The drop still
  // counts as taken because its id is readable.
  target = new BoardDropTarget(row.get(), manager.get(), &manager->categories(),
                               QUuid::createUuid());
  EXPECT_TRUE(drop(*payload(idText(b->id()))));
  EXPECT_TRUE(boardItems().isEmpty());
}

TEST_F(BoardDropTest, APlainTextRowReadsTextWhenTheItemIdEntryGivesNone) {
  target->setAcceptsPlainText(true);
  const QString ia = idText(a->id()), ib = idText(b->id()), ic = idText(c->id());
  struct Row {
    const char* name;
    // Optional, so that a missing entry differs from one that is present but holds no id, such as
    // "x".
    std::optional<QString> itemIds;
    std::optional<QString> text;
    QList<QUuid> ids;
  };
  const Row rows[] = {
      {"the item-id entry wins over text", ia + "," + ib, ic, {a->id(), b->id()}},
      {"an unreadable item-id entry falls through to text", QStringLiteral("x"), ic, {c->id()}},
      {"text alone, spaces and empty parts", {}, " " + ia + " , ," + ib.toLower(), {a->id(), b->id()}},
      {"ordinary words", {}, QStringLiteral("hello, world"), {}},
      {"braces in text", {}, "{" + ia + "}", {}},
  };
  for (const Row& row : rows) {
    QMimeData data;
    if (row.itemIds) data.setData(BoardDropTarget::itemIdMimeType(), row.itemIds->toUtf8());
    if (row.text) data.setText(*row.text);
    // The data is never marked as our own drag, yet ids come back: idsIn reads the content and
    // leaves the origin to the event handling.
    EXPECT_EQ(target->idsIn(&data), row.ids) << row.name;
  }

  // Words are refused at entry: no highlight. Ids in text are taken.
  QMimeData words;
  words.setText("hello, world");
  EXPECT_FALSE(drop(words));
  EXPECT_TRUE(highlights.isEmpty());
  QMimeData plain;
  // The trailing comma leaves an empty part, which is ignored here as in the item-id entry.
  plain.setText(ib + ",");
  EXPECT_TRUE(drop(plain));
  EXPECT_EQ(boardItems(), QList<QUuid>{b->id()});
}

TEST_F(BoardDropTest, ADroppedSelectedItemBringsTheWholeSelectionInHistoryOrder) {
  const ClipboardItemList history = manager->clipboardItems();
  const auto id = [&](int i) { return history.at(i)->id(); };
  // Item 1 is outside the selection {2, 0}, so it goes alone. Item 2 is inside it, so the whole
  // selection comes along, sorted to 0, 2 by its place in the history.
  EXPECT_EQ(BoardDropTarget::idsToAdd({id(1)}, {id(2), id(0)}, history), QList<QUuid>{id(1)});
  EXPECT_EQ(BoardDropTarget::idsToAdd({id(2)}, {id(2), id(0)}, history),
            QList<QUuid>({id(0), id(2)}));
  EXPECT_EQ(BoardDropTarget::idsToAdd({id(2)}, {}, history), QList<QUuid>{id(2)});

  QSet<QUuid> selection = {a->id(), c->id()};
  // Captures the local set by reference, so the set must outlive the drop. The payload names c
  // alone; a arrives through the selection.
  target->selectedItemIds = [&] { return selection; };
  ASSERT_TRUE(drop(*payload(idText(c->id()))));
  EXPECT_EQ(boardItems(), QList<QUuid>({a->id(), c->id()}));
  // A row without plain text still refuses a text drag.
  QMimeData plain;
  plain.setText(idText(b->id()));
  EXPECT_FALSE(drop(plain));
}
