// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QListView>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include "Diagnostics/DebugLogCapture.h"
#include "History/HistoryEditing.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Support/TestEnvironment.h"
#include "Ui/HistoryList/HistoryListModel.h"
#include "Ui/HistoryList/ItemDragData.h"
#include "Ui/HistoryList/ItemDropDelegate.h"
#include "Ui/HistoryList/ItemRowDelegate.h"
#include "Ui/HistoryList/MinimalRowDelegate.h"
#include "Ui/HistoryList/RowChrome.h"
#include "Ui/HistoryList/RowMoveAnimation.h"
#include "Ui/Kit/OwnDrags.h"

namespace {

// Drives drops onto the rows of a history list and checks what they do to the order, the drag
// state and the picture on screen. The fixture joins a history, its model, a view and the drop
// delegate. Tests then hand MIME data straight to performDrop or send Qt drag events to the
// viewport, where the pointer position picks the target row. Results are read back from the
// history and the model. The finish delay and the slide run on the test clock, so they get on only
// when a test advances it.
class ItemDropTest : public HistoryTest {
 protected:
  // The history [pinned, a, b, c] in a list that takes drops.
  void SetUp() override {
    HistoryTest::SetUp();
    ClipboardManager& history = makeManager();
    // Without a limit, the copy that a later test adds cannot push one of these four items out.
    history.setMaxItems(ClipboardManager::kUnlimited);
    pinned = text("pinned", 1, true);
    a = text("a", 10);
    b = text("b", 20);
    c = text("c", 30);
    history.setClipboardItems({pinned, a, b, c});
    model = std::make_unique<HistoryListModel>(&history);
    // In Fatal mode an inconsistent row change in the model aborts the run, so moves made by drops
    // are checked even where a test asserts only the order.
    tester = std::make_unique<QAbstractItemModelTester>(
        model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    view = std::make_unique<QListView>();
    view->setModel(model.get());
    view->resize(300, 300);
    drops = new ItemDropDelegate(view.get(), &history, &history.editing(),
                                 HistoryListModel::IdRole);
    view->show();
    // Row rectangles and grabbed pictures are taken from this view, so it has to be on screen
    // before a test measures anything.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
  }
  // The view goes before the model it shows, and the model before the base class tears down, since
  // the model was given a pointer to the history.
  void TearDown() override {
    view.reset();
    tester.reset();
    model.reset();
    HistoryTest::TearDown();
  }

  // Reads the history itself, not the model, so a test that cares about the rows on screen must
  // compare those separately.
  QStringList order() const { return contents(manager->clipboardItems()); }
  static std::unique_ptr<QMimeData> textData(const QString& text) {
    auto data = std::make_unique<QMimeData>();
    data->setText(text);
    return data;
  }
  // QUuid writes lower case, so the upper case form also shows that reading an id does not depend
  // on its case.
  static QString idText(const ClipboardItemPtr& item) {
    return item->id().toString(QUuid::WithoutBraces).toUpper();
  }
  // Looks the row up anew at each call, so the point stays right after rows have shifted. It is in
  // viewport coordinates, which is why the drag events go to the viewport.
  QPoint onItem(const ClipboardItemPtr& item) const {
    return view->visualRect(model->index(model->rowOf(item->id()))).center();
  }

  ClipboardItemPtr pinned, a, b, c;
  std::unique_ptr<HistoryListModel> model;
  std::unique_ptr<QAbstractItemModelTester> tester;
  std::unique_ptr<QListView> view;
  ItemDropDelegate* drops = nullptr;
};

}  // namespace

TEST_F(ItemDropTest, ADropMovesWithinItsSectionOnlyAndReportsWhetherItMoved) {
  const QStringList start{"pinned", "a", "b", "c"};
  struct Case {
    const char* what;
    QString dropped;
    ClipboardItemPtr target;
  };
  // The text must be an id and nothing else. The id must then belong to an item in the history, on
  // the same side of the pinned border as the target, and differ from the target.
  const QList<Case> refused = {
      {"not an id", "hello", a},
      {"an id with more text", "id " + idText(c), a},
      {"an id no longer in the history", QUuid::createUuid().toString(), a},
      {"pinned on unpinned", idText(pinned), a},
      {"unpinned on pinned", idText(c), pinned},
      {"on itself", idText(b), b},
  };
  for (const Case& refusal : refused) {
    SCOPED_TRACE(refusal.what);
    const auto data = textData(refusal.dropped);
    EXPECT_FALSE(drops->performDrop(data.get(), refusal.target->id()));
    EXPECT_EQ(order(), start);
    // A refused drop has to leave neither the dragging flag nor a target behind. The cases share
    // one history, so a leftover would show in the next case too.
    EXPECT_FALSE(manager->isDraggingItem());
    EXPECT_FALSE(manager->dragDropTargetId());
  }
  QMimeData noText;
  noText.setData("image/png", QByteArray("png"));
  EXPECT_FALSE(drops->performDrop(&noText, a->id()));
  EXPECT_FALSE(manager->isDraggingItem());

  // The third unpinned item dropped on the first takes its place; the drag ends 50 ms later.
  const auto data = textData(idText(c));
  // With [pinned, a, b, c], c goes from index 3 to index 1 and pushes a and b down by one. The
  // dragging flag outlasts the call and falls when the clock has moved by the finish delay.
  EXPECT_TRUE(drops->performDrop(data.get(), a->id()));
  EXPECT_EQ(order(), QStringList({"pinned", "c", "a", "b"}));
  EXPECT_TRUE(manager->isDraggingItem());
  clock.advance(ItemDropDelegate::kFinishDelayMs);
  EXPECT_FALSE(manager->isDraggingItem());
  // The id as a row writes it, lower case or in braces, all count.
  const auto braced = textData(b->id().toString());
  // Starts from [pinned, c, a, b]: b goes from index 3 to c's index 1, which gives [pinned, b, c,
  // a].
  EXPECT_TRUE(drops->performDrop(braced.get(), c->id()));
  EXPECT_EQ(order(), QStringList({"pinned", "b", "c", "a"}));
}

// A copy taken while a row is being dragged shifts every row by one: the drop still moves the
// dragged item onto the item under the pointer.
// Each drop onto a row leaves its outcome in the drag log, naming items by their ids only.
TEST_F(ItemDropTest, EachDropOntoARowIsLoggedWithTheIdsOnly) {
  DebugLogCapture::shared().setEnabled(true);
  DebugLogCapture::shared().startCapturing();
  // Starting the capture need not take effect at once, so the test waits until it is reported as
  // running before it drops anything.
  TestEnvironment::waitUntil([] { return DebugLogCapture::shared().isCapturing(); });
  // An id that begins 3F2504E0-4F89 gives 3F2504E0. The search in the log is case-sensitive, so
  // the log has to write its ids in upper case as well.
  const auto short8 = [](const ClipboardItemPtr& item) { return idText(item).left(8); };
  const struct {
    const char* what;
    QString dropped;
    ClipboardItemPtr target;
    QString outcome;
  } cases[] = {
      {"not an id", "private words", a, "] performDragOperation failed: no valid dragged item id"},
      {"on itself", idText(b), b, "] performDragOperation rejected: self drop item=" + short8(b)},
      {"a move", idText(c), a,
       "] performDragOperation accepted: internal drop " + short8(c) + " -> " + short8(a)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DebugLogCapture::shared().clearEntries();
    QCoreApplication::processEvents();
    const auto data = textData(c.dropped);
    drops->performDrop(data.get(), c.target->id());
    QStringList lines;
    // Other categories may log during a drop, so only drag lines are kept. Joined into one text,
    // they are printed whole when a check fails.
    for (const DebugLogEntry& entry : DebugLogCapture::shared().entries())
      if (entry.category == DebugConfig::LogType::dragDrop) lines << entry.message;
    const QString log = lines.join(QLatin1Char('\n'));
    EXPECT_TRUE(log.contains("] performDragOperation called target=" + short8(c.target) +
                             " pasteboardTypes=[\"text/plain\"]"))
        << log.toStdString();
    EXPECT_TRUE(log.contains(c.outcome)) << log.toStdString();
    // The first case drops the text "private words". Finding no trace of it shows that the log
    // names the type of the dropped data but not its content.
    EXPECT_FALSE(log.contains(QStringLiteral("private"))) << log.toStdString();
  }
}

// Goes the whole way through enter, move, drop and leave events, which the direct calls to
// performDrop in other tests skip.
TEST_F(ItemDropTest, ACaptureArrivingDuringTheDragDoesNotShiftTheMove) {
  QMimeData data;
  data.setText(idText(c));
  // A row of this program dragged.
  OwnDrags::mark(&data);
  QDragEnterEvent enter(onItem(b), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(view->viewport(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  EXPECT_TRUE(manager->isDraggingItem());
  EXPECT_EQ(manager->dragDropTargetId(), b->id());
  QDragMoveEvent over(onItem(a), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(view->viewport(), &over);
  EXPECT_EQ(manager->dragDropTargetId(), a->id());

  manager->addClipboardItem(text("new copy", 0));
  settle();
  QStringList expected = order();
  // The two assertions make sure that the new copy really stands above a. Otherwise no row would
  // have shifted and the test would prove nothing.
  ASSERT_EQ(expected.size(), 5);
  ASSERT_LT(expected.indexOf("new copy"), expected.indexOf("a"));
  // c takes a's place as the list is now.
  expected.removeAll("c");
  expected.insert(expected.indexOf("a"), "c");

  // The point is computed again, because a now lies lower than when the pointer moved over it. If
  // the list is [pinned, new copy, a, b, c], the drop must give [pinned, new copy, c, a, b].
  QDropEvent drop(onItem(a), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(view->viewport(), &drop);
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_EQ(order(), expected);
  QStringList rows;
  for (int row = 0; row < model->rowCount(); ++row) rows << model->index(row).data().toString();
  // The rows must agree with the history's display order as well, so the model has followed the
  // move.
  EXPECT_EQ(rows, contents(manager->displayItems()));
  // The target is cleared at once with the drop, while the dragging flag waits for the finish
  // delay.
  EXPECT_FALSE(manager->dragDropTargetId());
  clock.advance(ItemDropDelegate::kFinishDelayMs);
  EXPECT_FALSE(manager->isDraggingItem());

  // A drop that moves nothing is refused, and leaving the rows clears the target.
  QDragEnterEvent again(onItem(b), Qt::MoveAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(view->viewport(), &again);
  EXPECT_EQ(manager->dragDropTargetId(), b->id());
  QDragLeaveEvent leave;
  QApplication::sendEvent(view->viewport(), &leave);
  EXPECT_FALSE(manager->dragDropTargetId());
  QDragEnterEvent back(onItem(c), Qt::MoveAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(view->viewport(), &back);
  EXPECT_TRUE(manager->isDraggingItem());
  QDropEvent onItself(onItem(c), Qt::MoveAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(view->viewport(), &onItself);
  EXPECT_FALSE(onItself.isAccepted());
  // After a refused drop the flag is down without any advance of the clock, unlike after the
  // accepted drop above.
  EXPECT_FALSE(manager->isDraggingItem());

  // Drags without text are not taken at all.
  QMimeData image;
  image.setData("image/png", QByteArray("png"));
  QDragEnterEvent picture(onItem(b), Qt::CopyAction, &image, Qt::LeftButton, {});
  QApplication::sendEvent(view->viewport(), &picture);
  EXPECT_FALSE(picture.isAccepted());

  // Another program's drag naming an item, as text or under our type, moves nothing.
  const QStringList before = order();
  QMimeData foreign;
  // This is the same id that moved c above. The data lacks the mark set by OwnDrags::mark, so
  // knowing an id is not enough to move an item.
  foreign.setText(idText(c));
  foreign.setData(ItemDragData::itemIdType(), idText(c).toUtf8());
  QDragEnterEvent foreignEnter(onItem(a), Qt::CopyAction, &foreign, Qt::LeftButton, {});
  QApplication::sendEvent(view->viewport(), &foreignEnter);
  EXPECT_FALSE(foreignEnter.isAccepted());
  EXPECT_FALSE(manager->dragDropTargetId());
  // Sent although the enter was refused, so the drop handler has to turn it down by itself.
  QDropEvent foreignDrop(onItem(a), Qt::CopyAction, &foreign, Qt::LeftButton, {});
  QApplication::sendEvent(view->viewport(), &foreignDrop);
  EXPECT_FALSE(foreignDrop.isAccepted());
  EXPECT_EQ(order(), before);
}

// While a drag hovers over a row, both row styles mark it with the green line along its top;
// the mark follows the drag from row to row and goes when the drag leaves.
TEST_F(ItemDropTest, TheRowUnderADragIsMarkedInEveryStyle) {
  QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
  MinimalRowDelegate minimal;
  ItemRowDelegate normal;
  QAbstractItemDelegate* const plain = view->itemDelegate();
  // The list type is spelled out because the two pointers have different types, from which a plain
  // braced list could not be deduced.
  for (QStyledItemDelegate* rows : std::initializer_list<QStyledItemDelegate*>{&minimal, &normal}) {
    SCOPED_TRACE(rows == &minimal ? "minimal" : "normal");
    view->setItemDelegate(rows);
    TestEnvironment::processEvents();
    // Whether the middle of the marker line of the item's row is the marker's green.
    auto marked = [this](const ClipboardItemPtr& item) {
      // Grabs the viewport anew at each call and samples one pixel. The row rectangle is in
      // logical points, so at a device pixel ratio of 2 the point (150, 40) is read at pixel (300,
      // 80). Each colour channel may differ by up to 23 from the marker's.
      const QImage shot = view->viewport()->grab().toImage();
      const QRectF line =
          RowChrome::dropTargetMarkerLine(view->visualRect(model->index(model->rowOf(item->id()))));
      const QColor seen = shot.pixelColor(line.center().toPoint() * shot.devicePixelRatio());
      const QColor green = RowChrome::dropTargetMarkerColour();
      return std::abs(seen.red() - green.red()) < 24 && std::abs(seen.green() - green.green()) < 24 &&
             std::abs(seen.blue() - green.blue()) < 24;
    };
    // Neither row may look green before the drag, or the later matches would say nothing.
    EXPECT_FALSE(marked(a));
    EXPECT_FALSE(marked(b));

    QMimeData data;
    data.setText(idText(c));
    OwnDrags::mark(&data);
    changed.clear();
    QDragEnterEvent enter(onItem(b), Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(view->viewport(), &enter);
    // No row was marked before, so the enter changes b's row alone. This is an assertion because
    // the next line reads the first signal.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), model->rowOf(b->id()));
    EXPECT_TRUE(model->index(model->rowOf(b->id())).data(HistoryListModel::IsDropTargetRole).toBool());
    EXPECT_TRUE(marked(b));
    EXPECT_FALSE(marked(a));

    QDragMoveEvent over(onItem(a), Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(view->viewport(), &over);
    // Both rows have to be redrawn on the way from b to a, or the old line would stay beside the
    // new one.
    EXPECT_TRUE(marked(a));
    EXPECT_FALSE(marked(b));

    QDragLeaveEvent leave;
    QApplication::sendEvent(view->viewport(), &leave);
    EXPECT_FALSE(marked(a));
    EXPECT_FALSE(marked(b));
    EXPECT_FALSE(model->index(model->rowOf(a->id())).data(HistoryListModel::IsDropTargetRole).toBool());
  }
  // Both row delegates are locals that the view does not own, and the view lives on until
  // TearDown, so its first delegate is put back before they go.
  view->setItemDelegate(plain);
}

TEST(RowMoveAnimationCurve, EasesInAndOutSymmetrically) {
  struct Case {
    double t, eased;
  };
  // The points lie on 2t² up to one half and on 1 - 2(1 - t)² after it: 0.25 gives 2 × 0.0625 =
  // 0.125. Times before 0 or after 1 stay at the ends, so a late frame cannot overshoot.
  for (const Case& point : {Case{-0.5, 0}, Case{0, 0}, Case{0.25, 0.125}, Case{0.5, 0.5},
                            Case{0.75, 0.875}, Case{1, 1}, Case{2, 1}}) {
    SCOPED_TRACE(point.t);
    EXPECT_DOUBLE_EQ(RowMoveAnimation::easeInOut(point.t), point.eased);
  }
  // Slow at both ends: the first and last tenth cover less than the middle tenth.
  const double start = RowMoveAnimation::easeInOut(0.1);
  // On that curve the first tenth covers 0.02 and the middle one 0.595 - 0.405 = 0.19.
  const double middle = RowMoveAnimation::easeInOut(0.55) - RowMoveAnimation::easeInOut(0.45);
  EXPECT_LT(start, middle);
  EXPECT_DOUBLE_EQ(1 - RowMoveAnimation::easeInOut(0.9), start);
}

// The dropped row slides from where it was to its new place over 0.3 s on the clock, with the
// view repainted on the way, and the slide ends by itself.
TEST_F(ItemDropTest, TheDroppedRowSlidesToItsNewPlace) {
  RowMoveAnimation* slide = drops->moveAnimation();
  ASSERT_NE(slide, nullptr);
  EXPECT_FALSE(slide->isRunning());
  // Both rectangles are taken before the drop, while c is still in its old place and a still holds
  // the place c will get.
  const QRect before = view->visualRect(model->index(model->rowOf(c->id())));
  const QRect place = view->visualRect(model->index(model->rowOf(a->id())));
  ASSERT_GT(before.top(), place.top());
  QSignalSpy finished(slide, &RowMoveAnimation::finished);

  const auto data = textData(idText(c));
  ASSERT_TRUE(drops->performDrop(data.get(), a->id()));
  settle();
  ASSERT_EQ(model->rowOf(c->id()), model->rowOf(a->id()) - 1);
  EXPECT_TRUE(slide->isRunning());
  EXPECT_EQ(slide->itemId(), c->id());
  EXPECT_TRUE(slide->isVisible());
  EXPECT_DOUBLE_EQ(slide->progress(), 0);
  // The model has already moved the row, but no time has passed on the clock, so the slide still
  // stands at the old place.
  EXPECT_EQ(slide->currentRect(), before);

  // With rows 20 high, c would start at 60 and end at 20, a distance of 40. A quarter of the time
  // moves it by 40 × 0.125 = 5 to 55, half the time by 20 to 40. The tolerance of 1 covers
  // rounding to whole pixels.
  const int distance = before.top() - place.top();
  clock.advance(RowMoveAnimation::kDurationMs / 4);
  EXPECT_DOUBLE_EQ(slide->progress(), 0.125);
  EXPECT_NEAR(slide->currentRect().top(), before.top() - distance * 0.125, 1);
  clock.advance(RowMoveAnimation::kDurationMs / 4);
  EXPECT_DOUBLE_EQ(slide->progress(), 0.5);
  EXPECT_NEAR(slide->currentRect().top(), before.top() - distance * 0.5, 1);
  EXPECT_EQ(slide->currentRect().height(), before.height());
  EXPECT_TRUE(finished.isEmpty());

  // Two quarters have passed, so half the duration is left. One frame more makes sure that a tick
  // falls after the end and can stop the slide.
  clock.advance(RowMoveAnimation::kDurationMs / 2 + RowMoveAnimation::kFrameMs);
  EXPECT_FALSE(slide->isRunning());
  EXPECT_FALSE(slide->isVisible());
  EXPECT_EQ(finished.size(), 1);
  EXPECT_DOUBLE_EQ(slide->progress(), 1);
}

// A refused drop starts no slide; a slide whose row leaves the history ends at once.
TEST_F(ItemDropTest, ASlideNeedsAMoveAndEndsWhenItsRowGoes) {
  RowMoveAnimation* slide = drops->moveAnimation();
  const auto onItself = textData(idText(b));
  EXPECT_FALSE(drops->performDrop(onItself.get(), b->id()));
  EXPECT_FALSE(slide->isRunning());

  const auto data = textData(idText(c));
  ASSERT_TRUE(drops->performDrop(data.get(), a->id()));
  settle();
  ASSERT_TRUE(slide->isRunning());
  manager->editing().deleteItem(c->id());
  settle();
  // One frame is enough: the slide finds its row gone, stops long before its full duration and has
  // no rectangle left.
  clock.advance(RowMoveAnimation::kFrameMs);
  EXPECT_FALSE(slide->isRunning());
  EXPECT_TRUE(slide->currentRect().isNull());
}
