// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QMenu>

#include "Base/NotificationCenter.h"
#include "Base/UserDefaults.h"
#include "History/HistoryEditing.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Support/Fakes/MemoryAppDirectory.h"
#include "Support/Fakes/MemoryPasteboard.h"
#include "Support/SharedSeams.h"
#include "Ui/Collection/CollectionAppFilterBar.h"
#include "Ui/Collection/CollectionContentView.h"
#include "Ui/Collection/CollectionDetailView.h"
#include "Ui/Collection/CollectionWindowController.h"

namespace {

// Fixture that puts in-memory fakes behind the process-wide seams (application directory, general
// pasteboard) before a window exists. A test passes its history to open() and then drives the
// returned controller. Settings go through UserDefaults::standard(), so a value a test writes
// there is what the view or the next window reads.
class CollectionTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    // The fake is handed over as the interface pointer that the setter takes. The returned scope
    // is run in TearDown() to undo the installation.
    appsScope = installShared(&AppDirectory::setShared, static_cast<const AppDirectory*>(&apps));
    Pasteboard::setGeneral(&pasteboard);
    // With no limit on the number of items, the lists the tests publish can be compared in full.
    makeManager().setMaxItems(ClipboardManager::kUnlimited);
  }
  void TearDown() override {
    // The controller was built on *manager while both seams were in place, so it is destroyed
    // while they still stand. The seams are then undone in the reverse order of SetUp(), and the
    // base class comes last.
    controller.reset();
    // The seam holds a plain pointer to a member of this fixture, which would dangle once the test
    // object is gone.
    Pasteboard::setGeneral(nullptr);
    appsScope.run();
    HistoryTest::TearDown();
  }
  // Publishes the items first, so the window is built over a filled history. On a second call the
  // new controller is constructed before the old one is destroyed, since make_unique runs ahead of
  // the assignment; a test that needs the old window gone first resets `controller` itself. The
  // returned reference is valid until the next open() or reset.
  CollectionWindowController& open(const ClipboardItemList& items) {
    manager->setClipboardItems(items);
    controller = std::make_unique<CollectionWindowController>(*manager, nullptr,
                                                              manager->categoryManager());
    controller->showWindow();
    return *controller;
  }
  static QRect visibleArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }
  // A size as the window shows it: no larger than the work area leaves with the window's frame
  // (the test screen is narrower than the default window).
  static QSize shown(QSize size, const QWidget& window) {
    // Frame size minus inner size is what the decoration adds. With an 800 x 600 work area and a
    // frame adding 10 x 30, 900 x 700 becomes 790 x 570. boundedTo() limits width and height
    // separately, so a height that fits is kept when the width does not.
    return size.boundedTo(visibleArea().size() - (window.frameGeometry().size() - window.size()));
  }

  MemoryAppDirectory apps;
  ScopedRestore appsScope;
  MemoryPasteboard pasteboard;
  // Declared after the fakes, so that plain member destruction would also take the window down
  // before them.
  std::unique_ptr<CollectionWindowController> controller;
};

}  // namespace

TEST_F(CollectionTest, TheWindowComesAtItsRememberedSizeAndPlaceKeptOnAScreen) {
  UserDefaults& defaults = UserDefaults::standard();
  {
    CollectionWindowController& first = open({});
    EXPECT_EQ(first.window()->size(), shown(QSize(900, 700), *first.window()));
    // Halving odd sizes cuts to whole pixels, so the two centres may differ by one pixel in each
    // direction, which makes two in Manhattan length.
    EXPECT_LE((first.window()->geometry().center() - visibleArea().center()).manhattanLength(), 2);
    EXPECT_EQ(first.window()->objectName(), QStringLiteral("CollectionViewWindow"));
  }
  // The first window has to be gone before the defaults are written, or a frame it saves on its
  // way out could replace the values set below.
  controller.reset();
  // A width under the minimum is dropped; a place on no screen comes back onto one.
  defaults.set(QStringLiteral("omniscientWindowWidth"), 500.0);
  // Width and height are judged separately: the dropped 500 falls back to 900, while this 650 is
  // kept, which gives the 900 x 650 expected below.
  defaults.set(QStringLiteral("omniscientWindowHeight"), 650.0);
  defaults.set(QStringLiteral("omniscientWindowX"), 5000.0);
  defaults.set(QStringLiteral("omniscientWindowY"), 5000.0);
  CollectionWindowController& second = open({});
  // (The window, fitted to the narrow test screen, saves the frame it shows: the width is the
  // default's, not the minimum's.)
  EXPECT_EQ(second.window()->size(), shown(QSize(900, 650), *second.window()));
  EXPECT_TRUE(visibleArea().contains(second.window()->frameGeometry()));
  // The frame is pushed back just far enough to touch the bottom-right corner: x = 1440 - 900 =
  // 540 and y = 900 - 700 = 200.
  EXPECT_EQ(CollectionWindowController::clampedFrame({5000, 5000}, {900, 700}, {0, 0, 1440, 900}),
            QRect(540, 200, 900, 700));
  // Larger than the screen: the top-left edge stays on it.
  EXPECT_EQ(CollectionWindowController::clampedFrame({-50, -50}, {2000, 1200}, {0, 0, 1440, 900}).topLeft(),
            QPoint(0, 0));
}

// The observer looks for the stored position while the notification is being delivered, so the
// test fails if the frame is saved only after the notice goes out.
TEST_F(CollectionTest, ClosingSavesTheFrameAndSaysSoOnceAndOnlyHides) {
  CollectionWindowController& window = open({text("a")});
  int closes = 0;
  QObject context;
  NotificationCenter::defaultCenter().addObserver(
      QStringLiteral("com.brellow.Zelkora.closeOmniscientView"), &context, [&](const Notification&) {
        ++closes;
        EXPECT_TRUE(UserDefaults::standard().hasStoredValue(QStringLiteral("omniscientWindowX")));
      });
  window.window()->move(40, 60);
  window.window()->close();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(window.isVisible());
  // The stored width is the one the window showed, already fitted to the work area, and not the
  // default of 900.
  EXPECT_EQ(UserDefaults::standard().doubleValue(QStringLiteral("omniscientWindowWidth")),
            double(shown(QSize(900, 700), *window.window()).width()));
  // The same window and its state come back.
  window.view()->setSearchText(QStringLiteral("a"));
  // Closing left the content view alive, so a search text set while the window was hidden is still
  // there when it is shown again.
  window.showWindow();
  EXPECT_EQ(window.view()->searchText(), QStringLiteral("a"));
}

// The view keeps its filtered list between changes instead of working it out on each read, so the
// risk is a stale list. Replacing the middle of three items leaves the count and both end items as
// they were; a check of those alone would miss the edit.
TEST_F(CollectionTest, TheKeptListFollowsTheHistoryAlsoWhenAnItemIsReplacedInPlace) {
  const ClipboardItemPtr first = text("first"), middle = text("middle"), last = text("last");
  CollectionContentView& view = *open({first, middle, last}).view();
  EXPECT_EQ(contents(view.cachedFilteredItems()), (QStringList{"first", "middle", "last"}));
  // The first item of the list is selected on appearing.
  EXPECT_EQ(view.keyboardSelectedItemId(), first->id());
  EXPECT_EQ(view.selectedItemIds(), QSet<QUuid>{first->id()});
  // Counting starts after the window has appeared, so refreshes from the first fill are not
  // included.
  SignalCounter refreshes(&view, &CollectionContentView::filteredItemsChanged);
  // An edit keeps the count and both ends.
  manager->editing().editClipboardItem(middle, QStringLiteral("edited"), std::nullopt);
  EXPECT_EQ(contents(view.cachedFilteredItems()), (QStringList{"first", "edited", "last"}));
  EXPECT_EQ(refreshes.count, 1);
  // The same list published again refreshes nothing.
  manager->setClipboardItems(manager->clipboardItems());
  EXPECT_EQ(refreshes.count, 1);
}

TEST_F(CollectionTest, TheHeaderShowsItsControlsUnderTheirConditions) {
  CollectionContentView& view = *open({text("a")}).view();
  // Only text typed: no clear button.
  view.setSearchText(QStringLiteral("x"));
  // isVisibleTo(&view) looks at hiding between the control and the view, so the result does not
  // depend on the state of the window around them.
  EXPECT_FALSE(view.clearButton()->isVisibleTo(&view));
  view.selectDateFilter(CollectionDateFilter::thisWeek);
  EXPECT_TRUE(view.clearButton()->isVisibleTo(&view));
  EXPECT_TRUE(view.dateMenuButton()->text().startsWith(QStringLiteral("This Week")));
  // One click has to clear both kinds of narrowing, the date filter and the typed text, although
  // the text alone does not bring the button up.
  view.clearButton()->click();
  EXPECT_TRUE(view.filters().isEmpty());
  EXPECT_TRUE(view.searchText().isEmpty());
  EXPECT_FALSE(view.clearButton()->isVisibleTo(&view));
  // Grid options only for cards, also for a list style stored as anything else.
  UserDefaults::standard().set(QStringLiteral("omniscientListStyle"), QStringLiteral("grid"));
  // The value was written past the view, yet listStyle() answers from it: a stored word that names
  // no style falls back to cards.
  EXPECT_EQ(view.listStyle(), CollectionListStyle::card);
  view.setListStyle(CollectionListStyle::normal);
  EXPECT_EQ(UserDefaults::standard().stringValue(QStringLiteral("omniscientListStyle")), QStringLiteral("normal"));
  EXPECT_FALSE(view.gridOptionsButton()->isVisibleTo(&view));
  view.setListStyle(CollectionListStyle::card);
  EXPECT_TRUE(view.gridOptionsButton()->isVisibleTo(&view));
  // The third entry sets the minimum card width and the spacing together, so both are checked
  // after one trigger.
  view.gridOptionsButton()->menu()->actions().at(2)->trigger();
  EXPECT_EQ(view.cardMinWidth(), 280);
  EXPECT_EQ(view.cardSpacing(), 16);
  // The date menu and the app bar belong to the history.
  view.setViewMode(CollectionViewMode::trash);
  EXPECT_FALSE(view.dateMenuButton()->isVisibleTo(&view));
  EXPECT_FALSE(view.appFilterBar()->isVisibleTo(&view));
}

TEST_F(CollectionTest, TypingOnTheListSearchesAndTheListKeepsItsOwnKeys) {
  CollectionWindowController& window = open({text("apple"), text("berry")});
  CollectionContentView& view = *window.view();
  view.itemList()->setFocus();
  // A letter typed while the list has the focus ends up in the search text. "apple" has no b, so
  // "berry" alone is left.
  QTest::keyClick(view.itemList(), Qt::Key_B);
  EXPECT_EQ(view.searchText(), QStringLiteral("b"));
  EXPECT_EQ(contents(view.cachedFilteredItems()), QStringList{"berry"});
  // Ctrl+A and Down belong to the list itself. If either were passed on as typing, the search text
  // would no longer be "b".
  QTest::keyClick(view.itemList(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(view.itemList(), Qt::Key_Down);
  EXPECT_EQ(view.searchText(), QStringLiteral("b"));
  EXPECT_TRUE(CollectionViewWindow::isListKey(QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier)));
  // The item menu's shortcuts go to the grid too.
  EXPECT_TRUE(CollectionViewWindow::isListKey(QKeyEvent(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, "c")));
  // The same key and text as Ctrl+C above, but Alt makes it a key the list does not claim, so the
  // modifier decides.
  EXPECT_FALSE(CollectionViewWindow::isListKey(QKeyEvent(QEvent::KeyPress, Qt::Key_C, Qt::AltModifier, "c")));
  EXPECT_TRUE(CollectionViewWindow::isListKey(QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, "A")));
  // Tab and Shift+Tab move through the window's controls: the grid does not keep them.
  EXPECT_FALSE(CollectionViewWindow::isListKey(QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, {}, "\t")));
  EXPECT_FALSE(CollectionViewWindow::isListKey(QKeyEvent(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier)));
}

TEST_F(CollectionTest, TheMoreOptionsRowsPostTheViewModeSwitches) {
  CollectionContentView& view = *open({}).view();
  QStringList posted;
  QObject context;
  for (const char* name : {"com.brellow.Zelkora.switchToListView", "com.brellow.Zelkora.switchToStudioView",
                           "com.brellow.Zelkora.switchToCollectionsView"})
    NotificationCenter::defaultCenter().addObserver(QString::fromLatin1(name), &context,
                                                    [&](const Notification& n) { posted << n.name; });
  UserDefaults::standard().set(QStringLiteral("activeViewMode"), QStringLiteral("collections"));
  QMenu* menu = view.moreOptionsButton()->menu();
  // The stored mode changed after the menu was built, so the signal a real popup would send is
  // emitted by hand before the check marks are read.
  emit menu->aboutToShow();
  ASSERT_EQ(menu->actions().size(), 3);
  EXPECT_FALSE(menu->actions()[0]->isChecked());
  EXPECT_TRUE(menu->actions()[2]->isChecked());
  menu->actions()[0]->trigger();
  // Comparing the whole list also shows that one trigger posts one notification and none of the
  // other two switches.
  EXPECT_EQ(posted, QStringList{"com.brellow.Zelkora.switchToListView"});
}

TEST_F(CollectionTest, TheAppBarPicksApplicationsAndPagesThroughThem) {
  ClipboardItem::Basics other;
  other.sourceAppBundleIdentifier = QStringLiteral("org.example.Other");
  const ClipboardItemPtr fromOther = ClipboardItem::initWithText(other, QStringLiteral("other"));
  CollectionContentView& view = *open({text("editor"), fromOther}).view();
  CollectionAppFilterBar& bar = *view.appFilterBar();
  ASSERT_EQ(bar.appPills().size(), 2);
  EXPECT_TRUE(bar.allPill()->isChecked());
  // A pill's symbol is drawn in its text's colour: white on the accent of the picked pill, the
  // window's text colour on the others (grey on the accent could hardly be seen).
  const auto symbolColour = [](QToolButton* pill) {
    // Drawn at 12 x 12 with a pixel ratio of 2, the symbol has 24 x 24 pixels. The scan takes the
    // first fully opaque one, because softened edge pixels have a lower alpha and would give a
    // blended colour.
    const QImage image = pill->icon().pixmap(QSize(12, 12), 2.0).toImage();
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y).alpha() == 255) return image.pixelColor(x, y).rgb();
    return QColor(Qt::transparent).rgba();
  };
  const QRgb white = QColor(Qt::white).rgb();
  EXPECT_EQ(symbolColour(bar.allPill()), white);
  EXPECT_NE(symbolColour(bar.appPills()[1]), white);
  // Set before an application is picked, so the check after the "all" pill is clicked can tell
  // that it resets the applications and leaves the date filter alone.
  view.selectDateFilter(CollectionDateFilter::today);
  bar.appPills()[1]->click();
  EXPECT_EQ(contents(view.cachedFilteredItems()), QStringList{"other"});
  EXPECT_FALSE(view.appFilterBar()->allPill()->isChecked());
  EXPECT_NE(symbolColour(view.appFilterBar()->allPill()), white);
  EXPECT_EQ(symbolColour(view.appFilterBar()->appPills()[1]), white);
  view.appFilterBar()->allPill()->click();
  EXPECT_TRUE(view.filters().sourceApps.isEmpty());
  EXPECT_EQ(view.filters().dateFilter, CollectionDateFilter::today);
  const struct {
    double viewport;
    int page;
  } pages[] = {{200, 1}, {219, 1}, {660, 5}};
  // Paging moves by at least one pill, also where the viewport is narrow: 200 and 219 both give 1.
  for (const auto& p : pages) EXPECT_EQ(CollectionAppFilterBar::pageSize(p.viewport), p.page);
  EXPECT_EQ(CollectionAppFilterBar::currentIndex(300, 10), 2);
  EXPECT_EQ(CollectionAppFilterBar::currentIndex(990, 10), 9);
  // With no applications the index is 0, not -1.
  EXPECT_EQ(CollectionAppFilterBar::currentIndex(300, 0), 0);
  // A remainder of one pixel or less does not count as more to scroll: 401 - 400 - 0 = 1 and,
  // below, 500 - 400 - 99.5 = 0.5 both give false, while 500 - 400 - 0 = 100 gives true.
  EXPECT_FALSE(CollectionAppFilterBar::canScrollRight(0, 401, 400));
  EXPECT_TRUE(CollectionAppFilterBar::canScrollRight(0, 500, 400));
  EXPECT_FALSE(CollectionAppFilterBar::canScrollRight(99.5, 500, 400));
}

TEST_F(CollectionTest, TheDetailSheetSaysCopiedOnlyWhenTheClipboardTookTheItem) {
  const ClipboardItemPtr item = text("copy me");
  CollectionContentView& view = *open({item}).view();
  view.showDetail(item);
  CollectionDetailView* sheet = view.detailView();
  ASSERT_NE(sheet, nullptr);
  pasteboard.refuseWrites = true;
  sheet->copyButton()->click();
  EXPECT_FALSE(sheet->isCopied());
  EXPECT_EQ(sheet->copyButton()->text(), QStringLiteral("Copy"));
  // The button that copies and then closes must leave the sheet open when the pasteboard refuses,
  // or the failure would look like a success.
  sheet->copyCloseButton()->click();
  EXPECT_TRUE(sheet->isVisible());
  pasteboard.refuseWrites = false;
  sheet->copyButton()->click();
  EXPECT_EQ(sheet->copyButton()->text(), QStringLiteral("Copied"));
  // The "Copied" label goes back by a timer on the test's clock, so advancing it by the feedback
  // time is enough and no real waiting is needed.
  clock.advance(CollectionDetailView::kCopiedFeedbackMs);
  EXPECT_EQ(sheet->copyButton()->text(), QStringLiteral("Copy"));
  sheet->pinButton()->click();
  // The state is read from the history and not from the sheet, which shows that the button acts on
  // the manager.
  EXPECT_TRUE(manager->clipboardItems().first()->isPinned());
  EXPECT_EQ(sheet->pinButton()->text(), QStringLiteral("Unpin"));
  sheet->deleteButton()->click();
  EXPECT_TRUE(manager->clipboardItems().isEmpty());
}

TEST_F(CollectionTest, AConcealedItemsDetailIsMaskedUntilTheGateGrantsIt) {
  ClipboardItem::Basics basics;
  basics.isConcealed = true;
  const ClipboardItemPtr secret = ClipboardItem::initWithText(basics, QStringLiteral("hunter2"));
  CollectionDetailView sheet(secret, *manager, nullptr);
  // Tells whether a text can be found in the sheet. The "text" property covers labels, buttons and
  // line edits; QTextEdit has no such property, so editors are asked for their plain text. Editors
  // count even when hidden, so a concealed text must not sit in one that is merely out of sight.
  const auto shows = [&sheet](const QString& text) {
    for (QWidget* child : sheet.findChildren<QWidget*>())
      if (child->isVisibleTo(&sheet) && child->property("text").toString().contains(text)) return true;
    for (QTextEdit* edit : sheet.findChildren<QTextEdit*>())
      if (edit->toPlainText().contains(text)) return true;
    return false;
  };
  sheet.show();
  EXPECT_FALSE(shows(QStringLiteral("hunter2")));
  // Masking hides the content, not the kind: the label is the one for text.
  EXPECT_EQ(CollectionDetailView::kindOf(*secret).label, QStringLiteral("Text"));
}
