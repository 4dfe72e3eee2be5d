// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QDropEvent>
#include <QIcon>
#include <QImage>
#include <QMimeData>
#include <QSignalSpy>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "Base/UserDefaults.h"
#include "Support/TestEnvironment.h"
#include "Ui/Shelves/DetachedShelfTiles.h"
#include "Ui/Shelves/DetachedShelfView.h"
#include "Ui/Shelves/DetachedShelfWindowController.h"
#include "Ui/Shelves/FileShelf.h"

namespace {

// Gives each test its own shelf whose folders lie inside a temporary directory. Views and
// controllers are locals of the test bodies, so they are destroyed before the shelf they point to.
class ShelfWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root.isValid());
    // The locations must be set before the boards are loaded, so that loading already works with
    // the temporary folders.
    shelf.setLocations({root.filePath("tmp"), root.filePath("boards")});
    QDir().mkpath(root.filePath("tmp"));
    shelf.loadShelfBoards(&UserDefaults::standard());
  }
  // Creates a real file of one byte and returns its URL. It uses EXPECT_TRUE because the ASSERT
  // macros return without a value and can't be used in a function that returns one. The file is
  // closed when the function ends.
  QUrl file(const QString& name) {
    const QString path = root.filePath(name);
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("x");
    return QUrl::fromLocalFile(path);
  }
  // Finds a widget by type and accessible name, at any depth and even when hidden. It returns
  // nullptr when there is none, which the tests also use to show that an editor has gone.
  template <class T>
  T* child(QWidget* in, const QString& accessibleName) {
    for (T* widget : in->findChildren<T*>())
      if (widget->accessibleName() == accessibleName) return widget;
    return nullptr;
  }
  // The files whose tiles show as selected.
  static QSet<QUrl> selectedTiles(QWidget* view) {
    QSet<QUrl> urls;
    for (const DetachedShelfFileTile* tile : view->findChildren<DetachedShelfFileTile*>())
      if (tile->isSelected()) urls.insert(tile->url());
    return urls;
  }

  // Declared before the shelf so that it is destroyed after it: members go in reverse order, and
  // the folders still exist while the shelf is torn down.
  QTemporaryDir root;
  FileShelf shelf;
};

TEST(DetachedShelfLayout, StoredValuesPickTheirLayoutAndAnythingElseTheGrid) {
  using Layout = DetachedShelfView::Layout;
  // No stored value and an unknown one differ: the first gives the list, the second the grid.
  // Matching is case-sensitive, so "Stack" counts as unknown.
  EXPECT_EQ(DetachedShelfView::layoutFor(std::nullopt), Layout::list);
  EXPECT_EQ(DetachedShelfView::layoutFor(QString("list")), Layout::list);
  EXPECT_EQ(DetachedShelfView::layoutFor(QString("stack")), Layout::stack);
  for (const char* other : {"grid", "", "Stack", "columns"})
    EXPECT_EQ(DetachedShelfView::layoutFor(QString(other)), Layout::grid) << other;
}

// The window is centred below its anchor with a gap of 16. For the first case x is 810 + 150 - 210
// = 750 and y is 30 + 40 + 16 = 86.
TEST(DetachedShelfPlacement, TheWindowOpensUnderItsAnchorAndStaysInsideTheScreen) {
  const QRect visible(0, 30, 1920, 1050);  // a top panel of 30 px
  const QSize size(420, 480);
  // The limits are 16 from the top and right and 24 from the bottom, which lies at 30 + 1050 =
  // 1080. The anchor near the bottom would put y at 1016, so it is pulled up to 576; the one at
  // the right edge would put x at 1640, so it is pulled back to 1484. When the window is too large
  // for both limits, the right one wins across (-96) and the top one wins down (46), which keeps
  // the window's top edge on the screen.
  const struct {
    const char* what;
    std::optional<QRect> anchor;
    QSize size;
    QPoint expected;
  } cases[] = {
      {"under the copy preview at the top", QRect(810, 30, 300, 40), size, {750, 86}},
      {"an anchor near the bottom", QRect(700, 900, 300, 100), size, {640, 1080 - 24 - 480}},
      {"no anchor: centred", std::nullopt, size, {750, 30 + 525 - 240}},
      {"an anchor at the right edge", QRect(1800, 100, 100, 40), size, {1920 - 420 - 16, 156}},
      {"larger than the screen", std::nullopt, QSize(2000, 1200), {1920 - 2000 - 16, 46}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DetachedShelfWindowController::placement(c.size, c.anchor, visible), c.expected)
        << c.what;
}

TEST_F(ShelfWindowFixture, OneWindowClosesOnEscapeOrCtrlWAndReportsEachClosingOnce) {
  DetachedShelfWindowController controller(&shelf);
  int closed = 0;
  controller.onClose = [&] { ++closed; };
  controller.show();
  DetachedShelfWindow* window = controller.window();
  ASSERT_TRUE(window);
  EXPECT_EQ(window->windowTitle(), "File Shelf");
  EXPECT_EQ(window->size(), DetachedShelfWindowController::kInitialSize);
  // Moved away from its opening place, so that a second show() that placed the window again would
  // be noticed.
  window->move(window->pos() + QPoint(40, 0));
  const QPoint moved = window->pos();
  controller.show();
  EXPECT_EQ(controller.window(), window) << "a second request reuses the window";
  EXPECT_EQ(window->pos(), moved) << "and leaves it where it is";

  for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W),
                                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W)}) {
    // Counting from the value before each round shows that one key press reports exactly one
    // closing, whatever the earlier rounds added.
    const int before = closed;
    controller.show();
    // Fetched again in each round, because the controller drops its window on closing and show()
    // then makes another.
    QWidget* focus = controller.window();
    focus->activateWindow();
    // Shortcuts are matched against the active window, so the keys must wait until activation has
    // really happened.
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return focus->isActiveWindow(); }));
    QTest::keySequence(focus, keys);
    EXPECT_TRUE(TestEnvironment::waitUntil([&] { return !controller.window(); }))
        << keys.toString().toStdString();
    EXPECT_EQ(closed, before + 1) << keys.toString().toStdString();
  }
  controller.show();
  controller.window()->close();  // the title bar's close button
  // Three closings by key and this one make 4. There is no wait before the check, so onClose must
  // have run by the time close() returns.
  EXPECT_EQ(closed, 4);
  controller.closeWindow();  // no window: onClose at once
  EXPECT_EQ(closed, 5);
}

TEST_F(ShelfWindowFixture, TheViewFollowsTheShelfAndWritesItIntoTheActiveBoard) {
  DetachedShelfView view(&shelf);
  view.resize(420, 480);
  // The view has to be shown for the last check of this test: a child of a hidden window reports
  // isVisible() as false in any case.
  view.show();
  const QUrl a = file("a.txt"), b = file("b.txt"), c = file("c.txt");
  shelf.setShelfItems({a, b, c});  // as the copy preview pins files
  EXPECT_EQ(shelf.activeShelfBoard()->files.size(), 3) << "written into the board at once";
  EXPECT_EQ(child<QLabel>(&view, "File Count")->text(), "3");

  // Selected in the order c, a on purpose: dragURLs must return them in shelf order, a before c,
  // whichever of the two the drag starts from. A file outside the selection, like b, is dragged
  // alone.
  view.toggleSelection(c);
  view.toggleSelection(a);
  EXPECT_EQ(view.dragURLs(a), (QList<QUrl>{a, c}));
  EXPECT_EQ(view.dragURLs(c), (QList<QUrl>{a, c}));
  EXPECT_EQ(view.dragURLs(b), QList<QUrl>{b});
  EXPECT_EQ(selectedTiles(&view).size(), 2);
  // Keeps the tile pointers, so the comparison below shows that the very same widgets survive, not
  // just equal ones built anew.
  const auto tiles = view.findChildren<DetachedShelfFileTile*>();
  shelf.restoreActiveShelfBoard();  // announces the same files again
  EXPECT_EQ(view.findChildren<DetachedShelfFileTile*>(), tiles) << "the same files keep their tiles";
  EXPECT_EQ(selectedTiles(&view).size(), 2);

  // Index 0 is a, which was selected together with c. Adding a again further down must not bring
  // its old selection back.
  shelf.removeShelfItem(0);
  EXPECT_TRUE(selectedTiles(&view) == QSet<QUrl>{c}) << "a removed file leaves the selection";
  shelf.addFileToShelf(a);
  EXPECT_TRUE(selectedTiles(&view) == QSet<QUrl>{c}) << "an added file is not selected";

  view.clearAllFiles();
  EXPECT_TRUE(shelf.shelfItems().isEmpty());
  EXPECT_TRUE(selectedTiles(&view).isEmpty());
  EXPECT_EQ(child<QLabel>(&view, "File Count")->text(), "0");
  EXPECT_FALSE(child<QToolButton>(&view, "All")->isVisible());
}

TEST_F(ShelfWindowFixture, TheBoardBarCreatesOpensRenamesAndDeletesBoards) {
  DetachedShelfView view(&shelf);
  view.show();
  const QUrl a = file("a.txt");
  shelf.addFileToShelf(a);
  // Selected so that the check after the new board is created can show that switching boards
  // clears the selection.
  view.toggleSelection(a);

  view.setCreatingBoard(true);
  auto* field = child<QLineEdit>(&view, "New Board Name");
  ASSERT_TRUE(field && field->isVisible());
  // Differs from the existing "Default" only in case, which already counts as a clash: the new
  // board becomes "default 2", with the typed case kept. It also becomes the active board, so the
  // shelf is empty afterwards.
  QTest::keyClicks(field, "default");
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_FALSE(view.isCreatingBoard());
  EXPECT_TRUE(selectedTiles(&view).isEmpty());
  ASSERT_EQ(shelf.shelfBoards().size(), 2);
  EXPECT_EQ(shelf.shelfBoards()[1].name, "default 2");
  EXPECT_TRUE(shelf.shelfItems().isEmpty());

  view.setCreatingBoard(true);
  // Nothing was typed this time, so this also shows that the name from the first board is not left
  // over as a draft.
  view.createBoardFromDraft();  // blank: no board, the field closes
  EXPECT_EQ(shelf.shelfBoards().size(), 2);
  EXPECT_FALSE(view.isCreatingBoard());

  auto* chip = child<QPushButton>(&view, "Default");
  ASSERT_TRUE(chip);
  // Opening the first board brings back its own file, which stayed stored there while the other
  // board was active.
  chip->click();
  EXPECT_EQ(shelf.activeShelfBoard()->name, "Default");
  EXPECT_EQ(shelf.shelfItems(), QList<QUrl>{a});

  // Boards are addressed by id because the name changes below; the same id still finds the board
  // after it has been renamed.
  const QUuid second = shelf.shelfBoards()[1].id;
  view.beginRenamingBoard(second);
  // Asking for a new board in the middle of a rename must leave the rename field usable, and once
  // the rename is finished no board may be in creation.
  view.setCreatingBoard(true);
  auto* rename = child<QLineEdit>(&view, "Board Name");
  ASSERT_TRUE(rename);
  // Emptied first, so that the typed text is the whole name and not an addition to whatever the
  // field holds.
  rename->clear();
  QTest::keyClicks(rename, "Trip");
  QTest::keyClick(rename, Qt::Key_Return);
  EXPECT_EQ(shelf.shelfBoards()[1].name, "Trip");
  EXPECT_EQ(child<QLineEdit>(&view, "Board Name"), nullptr);
  EXPECT_FALSE(view.isCreatingBoard());

  view.beginRenamingBoard(second);
  view.deleteBoard(second);
  EXPECT_EQ(child<QLineEdit>(&view, "Board Name"), nullptr)
      << "deleting the edited board closes its editor";
  ASSERT_EQ(shelf.shelfBoards().size(), 1);
  // Only one board is left, so the request is ignored and both the board and its files stay.
  view.deleteBoard(shelf.shelfBoards()[0].id);
  EXPECT_EQ(shelf.shelfBoards().size(), 1) << "the last board is never deleted from the bar";
  EXPECT_EQ(shelf.shelfItems(), QList<QUrl>{a});
}

TEST_F(ShelfWindowFixture, DropsOnTheViewJoinTheShelfAndMarkThePreviewAsUsed) {
  DetachedShelfView view(&shelf);
  view.resize(420, 480);
  view.show();
  QSignalSpy interacted(&shelf, &FileShelf::shelfInteracted);
  // QApplication delivers a drop to the widget that accepted the drag before it, so the enter
  // event has to be sent first. sendEvent() returns only after handling, so the data need only
  // live for the length of the call.
  const auto drop = [&](const QMimeData& data) {
    QDragEnterEvent enter(QPoint(200, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &enter);
    EXPECT_TRUE(enter.isAccepted()) << "every drag is accepted";
    QDropEvent event(QPointF(200, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &event);
    EXPECT_TRUE(event.isAccepted());
  };
  const QUrl a = file("a.txt");
  QMimeData files;
  files.setUrls({a});
  drop(files);
  QMimeData text;
  text.setText("Call the plumber");
  drop(text);
  // A drop without content is accepted and counts as an interaction, giving 3 signals, but adds
  // nothing, so the shelf holds 2 items.
  drop(QMimeData());
  EXPECT_EQ(interacted.count(), 3);
  ASSERT_EQ(shelf.shelfItems().size(), 2);
  EXPECT_EQ(shelf.shelfItems()[0], a);
  // Dropped text becomes a file named after it. Only the start of the name is checked, as
  // something more follows the underscore.
  EXPECT_TRUE(shelf.shelfItems()[1].fileName().startsWith("Call the plumber_"));
  EXPECT_EQ(shelf.activeShelfBoard()->files.size(), 2);
  EXPECT_EQ(view.findChildren<DetachedShelfFileTile*>().size(), 2);
}

TEST_F(ShelfWindowFixture, TheLayoutButtonsStoreTheirChoice) {
  DetachedShelfView view(&shelf);
  view.show();
  // One file is needed, so that each layout has a tile to build and count.
  shelf.addFileToShelf(file("a.txt"));
  EXPECT_EQ(view.currentLayout(), DetachedShelfView::Layout::list);
  EXPECT_TRUE(child<QToolButton>(&view, "List")->isChecked());
  child<QToolButton>(&view, "Stack")->click();
  EXPECT_EQ(UserDefaults::standard().stringForKey(DetachedShelfView::kLayoutKey), "stack");
  EXPECT_TRUE(child<QToolButton>(&view, "Stack")->isChecked());
  EXPECT_FALSE(child<QToolButton>(&view, "List")->isChecked());
  // The stack has a tile class of its own; list and grid share DetachedShelfFileTile and differ by
  // style.
  EXPECT_EQ(view.findChildren<DetachedShelfStackTile*>().size(), 1);
  child<QToolButton>(&view, "Grid")->click();
  // findChildren would also count file tiles left over from an earlier layout, so exactly 1 shows
  // that they are gone.
  EXPECT_EQ(view.findChildren<DetachedShelfFileTile*>().size(), 1);
}

}  // namespace

// The list row shows a file's icon; a picture whose type has no icon in the desktop's theme (the
// test session has none) shows its own pixels, not a blank page. The grid shows the picture.
TEST(DetachedShelfFileTileTest, AListRowOfAPictureWithoutAThemeIconShowsThePicture) {
  QTemporaryDir dir;
  // Twice as wide as high, so its shape alone tells it from a square icon.
  QImage red(40, 20, QImage::Format_ARGB32);
  red.fill(Qt::red);
  const QString path = dir.filePath("photo.png");
  ASSERT_TRUE(red.save(path));
  const QUrl url = QUrl::fromLocalFile(path);
  // The fallback is used only when the theme has no icon for pictures; with one installed, the
  // list row would show that icon and the checks below would not apply.
  ASSERT_FALSE(QIcon::hasThemeIcon("image-png") || QIcon::hasThemeIcon("image-x-generic"))
      << "the test session has no icon theme";
  for (const auto style : {DetachedShelfFileTile::Style::list, DetachedShelfFileTile::Style::grid}) {
    DetachedShelfFileTile tile(style, url, false);
    const QImage picture = tile.picture();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width(), 2 * picture.height()) << "the picture's own shape";
    // Sampled at the centre, away from the edges, where scaling could blend the colour.
    EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(Qt::red));
  }
  const QString notes = dir.filePath("notes.txt");
  QFile text(notes);
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("words");
  text.close();
  DetachedShelfFileTile row(DetachedShelfFileTile::Style::list, QUrl::fromLocalFile(notes), false);
  // The fallback is for pictures only: a text file still gets a square icon, although this session
  // has no theme to take it from.
  EXPECT_EQ(row.picture().size(), QSize(64, 64)) << "other files keep their icon";
}
