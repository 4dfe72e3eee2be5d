/*
 * Sends synthetic drag events to a row widget with a drop target on it and checks what ends up in
 * a board of the clipboard history. The fixture gives each of its tests a fresh history of three
 * items and one empty board, and logs every highlight callback in order, so a test can read both
 * the board's contents and the highlight sequence. A drag starts with an enter event, and the drop
 * follows only if that was accepted. Parsing of the payload text is tested apart, without widgets
 * or a manager.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QWidget>

#include "Support/ClipboardManagerTestSupport.h"
#include "Support/TestEnvironment.h"
#include "Ui/Kit/BoardDropTarget.h"

namespace {

// QUuid writes lower-case hex, so the text is raised to upper case here; the parser has to take
// both.
QString idText(const QUuid& id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

class BoardDropTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    ClipboardManager& history = makeManager();
    history.setMaxItems(ClipboardManager::kUnlimited);
    a = text("a", 10);
    b = text("b", 20);
    c = text("c", 30);
    // This order, a then b then c, is the history order that the drop tests expect boards to
    // follow.
    history.setClipboardItems({a, b, c});
    board = history.createClipboardBoard("Work")->id;
    row = std::make_unique<QWidget>();
    target = new BoardDropTarget(row.get(), &history, board);
    target->setTargeted = [this](bool on) { highlights << on; };
  }
  // The target was given a pointer to the manager, so the row goes before the base class cleans
  // up.
  void TearDown() override {
    row.reset();
    HistoryTest::TearDown();
  }

  // Looks the board up by id on every call, so it sees the current state. A missing board and an
  // empty one both give an empty list.
  QList<QUuid> boardItems() const {
    for (const ClipboardBoard& each : manager->clipboardBoards())
      if (each.id == board) return each.itemIDs;
    return {};
  }

  // Drags `data` over the row and drops it; true when the drop was taken.
  bool drop(const QMimeData& data) {
    // The event keeps only a pointer to the data, so the caller's payload must live until this
    // function returns.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(row.get(), &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent dropped(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(row.get(), &dropped);
    // Runs work the drop may have queued, so callers can check the board straight away.
    TestEnvironment::processEvents();
    return dropped.isAccepted();
  }

  static std::unique_ptr<QMimeData> payload(const QString& text) {
    auto data = std::make_unique<QMimeData>();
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
  // An unusable part is dropped alone and its neighbours survive; the ids that remain keep the
  // order of the text.
  for (const Row& row : rows)
    EXPECT_EQ(BoardDropTarget::parseItemIds(row.payload), row.ids) << row.name;
}

TEST_F(BoardDropTest, DroppedItemsJoinTheBoardInHistoryOrder) {
  // The payload names c before a, yet the board must hold a before c.
  ASSERT_TRUE(drop(*payload(idText(c->id()) + ", " + idText(a->id()))));
  EXPECT_EQ(boardItems(), QList<QUuid>({a->id(), c->id()}));
  EXPECT_EQ(highlights.first(), true);
  EXPECT_EQ(highlights.last(), false);

  // An item the board already holds: accepted, nothing changes.
  highlights.clear();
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
  EXPECT_EQ(highlights, QList<bool>({true, false}));
  EXPECT_TRUE(boardItems().isEmpty());

  // Entering and leaving without a drop turns the highlight on and off.
  highlights.clear();
  // Kept in a variable because the enter event is sent in a later statement and still points at
  // this data.
  auto data = payload(idText(b->id()));
  QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, data.get(), Qt::LeftButton,
                        Qt::NoModifier);
  QApplication::sendEvent(row.get(), &enter);
  QDragLeaveEvent leave;
  QApplication::sendEvent(row.get(), &leave);
  EXPECT_EQ(highlights, QList<bool>({true, false}));

  // A board that no longer exists changes nothing.
  target->setBoard(manager.get(), QUuid::createUuid());
  // The payload parses, so the drop is accepted although the new id names no board. boardItems()
  // still reads the original board, which shows that b did not land there instead.
  EXPECT_TRUE(drop(*payload(idText(b->id()))));
  EXPECT_TRUE(boardItems().isEmpty());
}
