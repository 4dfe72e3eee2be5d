// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QListView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "Base/NotificationCenter.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/ClickDebugLogger.h"
#include "Diagnostics/DebugLogCapture.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Support/CopiedFileReads.h"
#include "Support/Fakes/MemoryPasteboard.h"
#include "Support/ItemDragScope.h"
#include "Support/SharedSeams.h"
#include "Support/TestEnvironment.h"
#include "Ui/Preview/HoverPreviewContent.h"
#include "Ui/Preview/HoverPreviewController.h"
#include "Ui/Preview/PreviewImageView.h"
#include "Ui/Preview/TextPreviewPopoverManager.h"
#include "Ui/QuickPaste/QuickPasteItemsModel.h"
#include "Ui/QuickPaste/QuickPasteView.h"
#include "Ui/QuickPaste/QuickPasteWindowController.h"

namespace {

QStringList rowTexts(const QuickPasteItemsModel& model) {
  QStringList texts;
  for (int row = 0; row < model.rowCount(); ++row)
    texts.append(model.index(row).data(Qt::DisplayRole).toString());
  return texts;
}

// A Quick Paste view over a real history; the clipboard write and the paste keystroke are
// recorded (the write's answer can be set), and every "closePopupHistory" is counted.
class QuickPasteViewTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    NotificationCenter::defaultCenter().addObserver(
        QuickPasteView::kClosePopupHistory, &observer,
        [this](const Notification&) { ++closeRequests; });
  }

  void TearDown() override {
    view.reset();
    NotificationCenter::defaultCenter().removeObservers(&observer);
    HistoryTest::TearDown();
  }

  QuickPasteView& makeView(const ClipboardItemList& items) {
    ClipboardManager& history = makeManager();
    history.setMaxItems(ClipboardManager::kUnlimited);
    history.setClipboardItems(items);
    QuickPasteView::Services services;
    services.copyItem = [this](const ClipboardItemPtr& item) {
      copied.append(item);
      return writeSucceeds;
    };
    services.sendPaste = [this] { ++pastes; };
    view = std::make_unique<QuickPasteView>(&history, std::move(services));
    view->handleAppear();
    return *view;
  }

  QObject observer;
  std::unique_ptr<QuickPasteView> view;
  ClipboardItemList copied;
  bool writeSucceeds = true;
  int pastes = 0;
  int closeRequests = 0;
};

// Whether the panel shows its empty view in place of the list.
bool showsEmptyView(const QuickPasteView& panel) {
  const auto* empty = panel.findChild<QWidget*>(QStringLiteral("QuickPasteEmpty"));
  return empty && empty->isVisibleTo(&panel);
}

}  // namespace

TEST_F(QuickPasteViewTest, TheDigitPastesItsRowClosesThePanelAndSendsThePasteAfterTheWrite) {
  const ClipboardItemPtr a = text("alpha", 1), b = text("beta", 2), c = text("gamma", 3);
  QuickPasteView& panel = makeView({a, b, c});
  EXPECT_EQ(panel.selectedIndex(), 0);

  EXPECT_TRUE(panel.handleKeyPress(Qt::Key_2, {}));
  ASSERT_EQ(copied.size(), 1);
  EXPECT_EQ(copied[0], b);
  EXPECT_EQ(closeRequests, 1);
  // The keystroke waits 0.03 s after the write.
  EXPECT_EQ(pastes, 0);
  clock.advance(QuickPasteView::kPasteDelayMs);
  EXPECT_EQ(pastes, 1);

  // A digit past the rows goes on to the search field, and pastes nothing.
  EXPECT_FALSE(panel.handleKeyPress(Qt::Key_5, {}));
  // The keypad's digits and Shift+digit are typed.
  EXPECT_FALSE(panel.handleKeyPress(Qt::Key_1, Qt::KeypadModifier));
  EXPECT_FALSE(panel.handleKeyPress(Qt::Key_1, Qt::ShiftModifier));
  EXPECT_EQ(copied.size(), 1);
}

TEST_F(QuickPasteViewTest, ReturnPastesTheSelectionThatTheArrowsMove) {
  const ClipboardItemPtr a = text("alpha", 1), b = text("beta", 2), c = text("gamma", 3);
  QuickPasteView& panel = makeView({a, b, c});
  // The panel opens on the first row: one Down and Return paste the second.
  EXPECT_TRUE(panel.handleKeyPress(Qt::Key_Down, {}));
  EXPECT_TRUE(panel.handleKeyPress(Qt::Key_Return, {}));
  ASSERT_EQ(copied.size(), 1);
  EXPECT_EQ(copied[0], b);

  // No wrap-around at either end.
  panel.handleKeyPress(Qt::Key_Down, {});
  panel.handleKeyPress(Qt::Key_Down, {});
  EXPECT_EQ(panel.selectedIndex(), 2);
  panel.handleKeyPress(Qt::Key_Up, {});
  panel.handleKeyPress(Qt::Key_Up, {});
  panel.handleKeyPress(Qt::Key_Up, {});
  EXPECT_EQ(panel.selectedIndex(), 0);
  // The selected row is the list's current row, so it is read out as selected.
  EXPECT_EQ(panel.listView()->currentIndex().row(), 0);

  // Escape asks for the close.
  const int before = closeRequests;
  EXPECT_TRUE(panel.handleKeyPress(Qt::Key_Escape, {}));
  EXPECT_EQ(closeRequests, before + 1);
}

TEST_F(QuickPasteViewTest, ReturnWithNothingSelectedIsSwallowedAndPastesNothing) {
  QuickPasteView& panel = makeView({});
  EXPECT_EQ(panel.selectedIndex(), -1);
  EXPECT_TRUE(showsEmptyView(panel));
  EXPECT_TRUE(panel.handleKeyPress(Qt::Key_Return, {}));
  EXPECT_TRUE(copied.isEmpty());
  EXPECT_EQ(closeRequests, 0);
}

TEST_F(QuickPasteViewTest, AFailedClipboardWriteSendsNoKeystroke) {
  QuickPasteView& panel = makeView({text("alpha", 1)});
  writeSucceeds = false;
  panel.selectAndPaste(0);
  clock.advance(1000);
  EXPECT_EQ(copied.size(), 1);
  EXPECT_EQ(pastes, 0);
}

TEST_F(QuickPasteViewTest, WithoutAClipboardTheHistoryReportsTheWriteFailedAndNoKeyIsSent) {
  // The service as the program wires it: the history's own copy.
  ClipboardManager& history = makeManager();
  history.setClipboardItems({text("alpha", 1)});
  QuickPasteView::Services services;
  QPointer<ClipboardManager> manager(&history);
  services.copyItem = [manager](const ClipboardItemPtr& item) {
    return QuickPasteView::copyThroughHistory(manager ? &manager->copyBack() : nullptr, item);
  };
  services.sendPaste = [this] { ++pastes; };
  view = std::make_unique<QuickPasteView>(&history, std::move(services));
  Pasteboard::setGeneral(nullptr);
  view->selectAndPaste(0);
  clock.advance(1000);
  EXPECT_EQ(pastes, 0);

  MemoryPasteboard pasteboard;
  Pasteboard::setGeneral(&pasteboard);
  view->selectAndPaste(0);
  clock.advance(1000);
  Pasteboard::setGeneral(nullptr);
  EXPECT_EQ(pastes, 1);
}

TEST_F(QuickPasteViewTest, APinnedPanelStaysOpenAndStillPastes) {
  QuickPasteView& panel = makeView({text("alpha", 1)});
  // The keep-open switch alone does not pin: the pin button must be shown too.
  UserDefaults::standard().set(QStringLiteral("quickPasteKeepWindowOpenAfterPaste"), true);
  EXPECT_FALSE(QuickPasteView::isPinnedOpen());
  EXPECT_TRUE(panel.pinButton()->isHidden());
  UserDefaults::standard().set(QStringLiteral("quickPasteShowPinButtonInTitleBar"), true);
  EXPECT_TRUE(QuickPasteView::isPinnedOpen());
  EXPECT_FALSE(panel.pinButton()->isHidden());
  EXPECT_EQ(panel.pinButton()->toolTip(), QStringLiteral("Unpin Quick Paste window"));

  panel.handleKeyPress(Qt::Key_1, {});
  clock.advance(QuickPasteView::kPasteDelayMs);
  EXPECT_EQ(closeRequests, 0);
  EXPECT_EQ(pastes, 1);
  // The selection and the search stay.
  EXPECT_EQ(panel.selectedIndex(), 0);

  // The pin button unpins.
  panel.pinButton()->click();
  EXPECT_FALSE(UserDefaults::standard().boolForKey(
      QStringLiteral("quickPasteKeepWindowOpenAfterPaste")));
  EXPECT_EQ(panel.pinButton()->toolTip(),
            QStringLiteral("Pin Quick Paste window open after pasting"));
}

TEST_F(QuickPasteViewTest, TypingSelectsTheFirstMatchAndAnEmptyResultShowsTheEmptyView) {
  QuickPasteView& panel = makeView({text("alpha", 1), text("beta", 2), text("alphabet", 3)});
  panel.handleKeyPress(Qt::Key_Down, {});
  panel.handleKeyPress(Qt::Key_Down, {});
  QTest::keyClicks(panel.searchField(), QStringLiteral("ALPHAB"));
  EXPECT_EQ(rowTexts(*panel.model()), QStringList({"alphabet"}));
  EXPECT_EQ(panel.selectedIndex(), 0);
  // The digits index the shown rows.
  panel.handleKeyPress(Qt::Key_1, {});
  ASSERT_EQ(copied.size(), 1);
  EXPECT_EQ(*copied[0]->content(), QStringLiteral("alphabet"));

  panel.searchField()->setText(QStringLiteral("nothing like it"));
  EXPECT_EQ(panel.selectedIndex(), -1);
  EXPECT_TRUE(showsEmptyView(panel));

  panel.clearSearch();
  EXPECT_EQ(panel.model()->rowCount(), 3);
  EXPECT_EQ(panel.selectedIndex(), 0);
  EXPECT_FALSE(showsEmptyView(panel));

  // The history emptied while the panel is open: no selection.
  manager->setClipboardItems({});
  EXPECT_EQ(panel.selectedIndex(), -1);
  EXPECT_TRUE(showsEmptyView(panel));
}

TEST_F(QuickPasteViewTest, TheSearchNeverMatchesConcealedContentAndRowsReadMasked) {
  const ClipboardItemPtr secret = text("hunter2 password", 1);
  secret->setIsConcealed(true);
  const ClipboardItemPtr plain = text("shopping list", 2);
  QuickPasteView& panel = makeView({secret, plain});

  const QString accessible = panel.model()->index(0).data(Qt::AccessibleTextRole).toString();
  EXPECT_TRUE(accessible.startsWith(QStringLiteral("1. ")));
  EXPECT_FALSE(accessible.contains(QStringLiteral("hunter2")));
  EXPECT_TRUE(accessible.contains(QChar(0x2022)));
  EXPECT_EQ(panel.model()->index(1).data(Qt::AccessibleTextRole).toString(),
            QStringLiteral("2. shopping list"));

  panel.searchField()->setText(QStringLiteral("hunter"));
  EXPECT_EQ(panel.model()->rowCount(), 0);
  // Nor by its bullets.
  panel.searchField()->setText(QString(QChar(0x2022)));
  EXPECT_EQ(panel.model()->rowCount(), 0);
}

TEST_F(QuickPasteViewTest, TheSearchLooksAtNamesTagsFilesAndRecognisedTextFromMemory) {
  ClipboardItem::Basics basics;
  basics.date = Clock::shared().now();
  const ClipboardItemPtr file =
      ClipboardItem::initWithFile(basics, QUrl::fromLocalFile(QStringLiteral("/tmp/Quarterly-REPORT.pdf")));
  const ClipboardItemPtr files = ClipboardItem::initWithFiles(
      basics, {QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt")),
               QUrl::fromLocalFile(QStringLiteral("/tmp/Invoice.odt"))});
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::red);
  const ClipboardItemPtr picture = ClipboardItem::initWithImage(basics, image);
  picture->setExtractedTextCache(QStringLiteral("Receipt total 42"));
  const ClipboardItemPtr tagged = text("plain words", 4);
  tagged->setCustomTag(QStringLiteral("Work"));
  QuickPasteView& panel = makeView({file, files, picture, tagged});

  struct Case {
    const char* query;
    ClipboardItemPtr expected;
  };
  const Case cases[] = {{"report", file}, {"INVOICE", files}, {"total 42", picture},
                        {"work", tagged}};
  for (const Case& c : cases) {
    panel.searchField()->setText(QString::fromLatin1(c.query));
    ASSERT_EQ(panel.displayItems().size(), 1) << c.query;
    EXPECT_EQ(panel.displayItems()[0], c.expected) << c.query;
  }
  // Only white space: the whole history.
  panel.searchField()->setText(QStringLiteral(" \n\t "));
  EXPECT_EQ(panel.displayItems().size(), 4);
}

TEST_F(QuickPasteViewTest, TheHistoryLimitCutsTheRowsAndRowsAreWorkedOutOncePerChange) {
  ClipboardItemList items;
  for (int i = 0; i < 10; ++i) items.append(text(QStringLiteral("item %1").arg(i), i + 1));
  QuickPasteView& panel = makeView(items);
  EXPECT_EQ(panel.model()->rowCount(), 10);
  manager->setMaxItems(3);
  EXPECT_EQ(panel.model()->rowCount(), 3);

  // Painting and reading rows does not work the list out again.
  QSignalSpy rebuilds(panel.model(), &QAbstractItemModel::modelReset);
  panel.resize(QuickPasteView::kWidth, QuickPasteView::kHeight);
  panel.grab();
  for (int row = 0; row < panel.model()->rowCount(); ++row)
    panel.model()->index(row).data(Qt::DisplayRole);
  EXPECT_EQ(rebuilds.count(), 0);
}

TEST(QuickPastePanelPlacementTest, ThePanelOpensBesideThePointerAndStaysInsideTheAvailableArea) {
  const QSize size(350, 600);
  struct Case {
    QRect available;
    QPoint pointer;
    QPoint origin;
  };
  const Case cases[] = {
      // 15 right of the pointer, its top 122 above it.
      {{0, 0, 1440, 875}, {1000, 375}, {1015, 253}},
      // 100 from the right edge: it opens to the left of the pointer.
      {{0, 0, 1440, 875}, {1340, 375}, {975, 253}},
      // 50 below the top: its top stays 10 below the top.
      {{0, 0, 1440, 875}, {700, 50}, {715, 10}},
      // 100 above the bottom: its bottom stays 10 above the bottom.
      {{0, 0, 1440, 875}, {700, 775}, {715, 265}},
      // A panel at the side of the screen, a second screen and a work area under a top bar.
      {{0, 0, 1600, 900}, {0, 899}, {15, 290}},
      {{0, 0, 1600, 900}, {1599, 0}, {1234, 10}},
      {{1920, 0, 1280, 1024}, {1930, 10}, {1945, 10}},
      {{0, 32, 1600, 868}, {800, 40}, {815, 42}},
      // A screen too short for both margins: the bottom margin wins, the top stays on screen.
      {{0, 0, 800, 605}, {400, 300}, {415, 0}},
      // Too narrow on both sides of the pointer: kept inside the left edge.
      {{0, 0, 500, 900}, {200, 400}, {0, 278}},
  };
  for (const Case& c : cases) {
    const QPoint origin = QuickPasteWindowController::panelOrigin(c.pointer, c.available, size);
    EXPECT_EQ(origin, c.origin) << c.pointer.x() << "," << c.pointer.y();
    if (c.available.height() >= size.height() + 20) {
      EXPECT_TRUE(c.available.contains(QRect(origin, size)))
          << c.pointer.x() << "," << c.pointer.y();
    }
  }
  // Every pointer near each edge and corner of a 1600 x 900 screen keeps the panel inside.
  const QRect screen(0, 0, 1600, 900);
  for (int x : {0, 1, 300, 799, 1250, 1300, 1599})
    for (int y : {0, 1, 121, 122, 450, 780, 800, 899})
      EXPECT_TRUE(screen.contains(QRect(QuickPasteWindowController::panelOrigin({x, y}, screen, size), size)))
          << x << "," << y;
  EXPECT_EQ(QuickPasteWindowController::centredOrigin(QRect(0, 25, 1440, 850), size), QPoint(545, 150));
}

TEST_F(QuickPasteViewTest, TheCentreModeIsTheExactWordAndTheShownPanelIsPublishedUntilItCloses) {
  UserDefaults& defaults = UserDefaults::standard();
  for (const char* mode : {"Center", "cursor", "centre", ""}) {
    defaults.set(QStringLiteral("quickPasteWindowPositionMode"), QString::fromLatin1(mode));
    EXPECT_FALSE(QuickPasteWindowController::isCenterPositionMode()) << mode;
  }
  defaults.set(QStringLiteral("quickPasteWindowPositionMode"), QStringLiteral("center"));
  EXPECT_TRUE(QuickPasteWindowController::isCenterPositionMode());
  defaults.remove(QStringLiteral("quickPasteWindowPositionMode"));

  ClipboardManager& history = makeManager();
  history.setClipboardItems({text("alpha", 1)});
  int opened = 0;
  int closed = 0;
  NotificationCenter::defaultCenter().addObserver(QuickPasteWindowController::kDidBecomeActive,
                                                  &observer, [&](const Notification&) { ++opened; });
  NotificationCenter::defaultCenter().addObserver(QuickPasteWindowController::kDidClose, &observer,
                                                  [&](const Notification&) { ++closed; });
  {
    QuickPasteWindowController controller(history, {});
    EXPECT_FALSE(QuickPasteWindowController::isActive());
    controller.showPanel(QPoint(10, 10));
    EXPECT_TRUE(QuickPasteWindowController::isActive());
    EXPECT_EQ(QuickPasteWindowController::currentPanel(), controller.panel());
    EXPECT_EQ(opened, 1);
    controller.closePanel();
    EXPECT_FALSE(QuickPasteWindowController::isActive());
    EXPECT_EQ(QuickPasteWindowController::currentPanel(), nullptr);
    EXPECT_EQ(closed, 1);
    // Closing again posts nothing.
    controller.closePanel();
    EXPECT_EQ(closed, 1);
    controller.showPanel(QPoint(10, 10));
  }
  // Destroyed while shown: cleared without a post.
  EXPECT_FALSE(QuickPasteWindowController::isActive());
  EXPECT_EQ(QuickPasteWindowController::currentPanel(), nullptr);
  EXPECT_EQ(closed, 1);
}

TEST_F(QuickPasteViewTest, TheControllerClosesThePanelOnTheCloseRequest) {
  ClipboardManager& history = makeManager();
  history.setClipboardItems({text("alpha", 1)});
  QuickPasteWindowController controller(history, {});
  controller.showPanel(QPoint(10, 10));
  ASSERT_TRUE(controller.isPanelVisible());
  EXPECT_EQ(controller.panel()->size(), QSize(350, 600));
  QTest::keyClicks(controller.view()->searchField(), QStringLiteral("al"));
  NotificationCenter::defaultCenter().post(QuickPasteView::kClosePopupHistory);
  EXPECT_FALSE(controller.isPanelVisible());
  // The next opening starts with an empty search.
  controller.togglePanel();
  EXPECT_TRUE(controller.isPanelVisible());
  EXPECT_TRUE(controller.view()->searchField()->text().isEmpty());
  controller.togglePanel();
  EXPECT_FALSE(controller.isPanelVisible());
}

TEST_F(QuickPasteViewTest, TheHoverPreviewIsOffUntilAskedForAndNeverShowsConcealedText) {
  const ClipboardItemPtr markup = text("<b>bold</b> & more", 1);
  const ClipboardItemPtr secret = text("hunter2", 2);
  secret->setIsConcealed(true);
  QuickPasteView& panel = makeView({markup, secret, text("plain", 3)});
  panel.resize(QuickPasteView::kWidth, QuickPasteView::kHeight);
  panel.show();
  QApplication::processEvents();
  QWidget* viewport = panel.listView()->viewport();
  const auto pointAt = [&](int row) {
    const QPoint at = panel.listView()->visualRect(panel.model()->index(row)).center();
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(viewport->mapToGlobal(at)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
  };
  const auto leave = [&] {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(viewport, &event);
  };
  const auto shown = [&] { return panel.hoverPreview() && panel.hoverPreview()->isShown(); };
  const auto shownText = [&]() -> QString {
    if (!shown()) return {};
    const auto* content = panel.hoverPreview()->window()->findChild<TextPreviewContent*>();
    return content ? content->textView()->toPlainText() : QString();
  };

  // "enableTextPreview" unset counts as off.
  pointAt(0);
  EXPECT_FALSE(shown());
  leave();
  UserDefaults::standard().set(QStringLiteral("enableTextPreview"), true);
  pointAt(0);
  ASSERT_TRUE(shown());
  // The text is shown as it stands, never read as markup.
  EXPECT_EQ(shownText(), QStringLiteral("<b>bold</b> & more"));
  // A concealed row closes the preview at once and shows nothing of its own.
  pointAt(1);
  EXPECT_FALSE(shown());
  pointAt(2);
  EXPECT_EQ(shownText(), QStringLiteral("plain"));
  // Leaving the rows closes it a moment later.
  leave();
  clock.advance(HoverPreviewController::kCloseDelayMs - 1);
  EXPECT_TRUE(shown());
  clock.advance(1);
  EXPECT_FALSE(shown());
  // The panel's own switch turns it off.
  UserDefaults::standard().set(QStringLiteral("enableQuickPasteHoverPreview"), false);
  pointAt(0);
  EXPECT_FALSE(shown());
}

// An image file as the history holds it after its save (the file, no bytes): its picture is
// read off the GUI thread at the preview's size; one read for a row the pointer left is dropped.
TEST_F(QuickPasteViewTest, TheHoverPreviewReadsAnImageFileOffTheGuiThread) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("tall.png"));
  QImage picture(500, 2000, QImage::Format_RGB32);
  picture.fill(Qt::darkMagenta);
  ASSERT_TRUE(picture.save(path));
  const ClipboardItemPtr file = ClipboardItem::initWithFile({}, QUrl::fromLocalFile(path), std::nullopt);
  const ClipboardItemPtr words = text("plain", 1);
  QuickPasteView& panel = makeView({file, words});
  panel.resize(QuickPasteView::kWidth, QuickPasteView::kHeight);
  panel.show();
  QApplication::processEvents();
  UserDefaults::standard().set(QStringLiteral("enableImagePreview"), true);
  UserDefaults::standard().set(QStringLiteral("enableTextPreview"), true);
  const auto shownPicture = [&]() -> QImage {
    if (!panel.hoverPreview() || !panel.hoverPreview()->isShown()) return QImage();
    const auto* view = panel.hoverPreview()->window()->findChild<PreviewImageView*>();
    return view ? view->image() : QImage();
  };
  CopiedFileReads reads;
  panel.updateHoverPreview(file, true);
  QTRY_VERIFY(!shownPicture().isNull());
  EXPECT_EQ(shownPicture().size(), QSize(250, 1000));
  EXPECT_TRUE(file->_cachedImage.isNull());
  EXPECT_EQ(reads.onMainThread(), QStringList());
  EXPECT_EQ(reads.elsewhere(), QStringList{path});

  // Pointed at, then at a text before the picture came: the text stays.
  panel.hidePreview();
  panel.updateHoverPreview(file, true);
  panel.updateHoverPreview(words, true);
  ASSERT_TRUE(panel.hoverPreview()->isShown());
  // stays-unchanged: the picture pointed at before the text must not come in
  QTest::qWait(200);
  ASSERT_TRUE(panel.hoverPreview()->isShown());
  EXPECT_TRUE(shownPicture().isNull());
  EXPECT_EQ(reads.onMainThread(), QStringList());
}

TEST(QuickPastePreviewAnchorTest, FacesTheMiddleOfTheScreenLevelWithTheRow) {
  const QSize window(350, 600);
  const QRect row(0, 100, 340, 40);
  EXPECT_EQ(QuickPasteView::previewAnchor(window, {50, 110}, row, true), QRect(0, 117, 6, 6));
  EXPECT_EQ(QuickPasteView::previewAnchor(window, {50, 110}, row, false), QRect(334, 117, 6, 6));
  // Over no row: 8 from the left or 14 from the right, at the pointer's height, kept inside.
  EXPECT_EQ(QuickPasteView::previewAnchor(window, {50, 300}, std::nullopt, true),
            QRect(8, 297, 6, 6));
  EXPECT_EQ(QuickPasteView::previewAnchor(window, {50, 599}, std::nullopt, false),
            QRect(336, 594, 6, 6));
}

TEST_F(QuickPasteViewTest, TheListGlidesToBringTheSelectedRowToItsMiddle) {
  ClipboardItemList items;
  for (int i = 0; i < 60; ++i) items.append(text(QStringLiteral("row %1").arg(i), i + 1));
  QuickPasteView& panel = makeView(items);
  panel.resize(QuickPasteView::kWidth, QuickPasteView::kHeight);
  panel.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
  QScrollBar* bar = panel.listView()->verticalScrollBar();
  ASSERT_EQ(bar->value(), 0);
  for (int i = 0; i < 30; ++i) panel.handleKeyPress(Qt::Key_Down, {});
  ASSERT_EQ(panel.selectedIndex(), 30);
  // Not a jump: the list is still near where it was.
  EXPECT_LT(bar->value(), bar->maximum() / 2);
  const auto centred = [&] {
    const QRect row = panel.listView()->visualRect(panel.model()->index(30));
    return std::abs(row.center().y() - panel.listView()->viewport()->height() / 2) <= row.height();
  };
  EXPECT_FALSE(centred());
  EXPECT_TRUE(TestEnvironment::waitUntil(centred));
}

// Rows are drag sources: a press that moves drags its item out (Copy only), a short drag that
// nothing took is the row's click (it pastes), and a shake right after the press tears the row
// off as a sticky note.
TEST_F(QuickPasteViewTest, RowsDragTheirItemsOutAndTearOffAsNotes) {
  const ClipboardItemPtr a = text("alpha", 1), b = text("beta", 2);
  QuickPasteView& panel = makeView({a, b});
  panel.resize(360, 420);
  panel.show();
  QListView* list = panel.listView();
  QWidget* viewport = list->viewport();
  const QPoint row = list->visualRect(list->model()->index(1, 0)).center();
  ASSERT_FALSE(row.isNull());
  QList<std::pair<ClipboardItemPtr, QPoint>> notes;
  ItemDragCoordinator::shared().setDefaultStickyEnd(
      [&notes](const ClipboardItemPtr& item, QPoint at) { notes.append({item, at}); });
  const ScopedRestore opener([] { ItemDragCoordinator::shared().setDefaultStickyEnd({}); });

  const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
  };
  const struct {
    const char* name;
    QList<std::pair<int, QPoint>> moves;  // after so many ms, to the row's centre plus this
    Qt::DropAction result;
    int drags;
    bool sticky;
    int pastes;
  } cases[] = {
      {"taken", {{800, {30, 0}}}, Qt::CopyAction, 1, false, 0},
      {"short and not taken: a click", {{800, {8, 0}}}, Qt::IgnoreAction, 1, false, 1},
      {"long and not taken: nothing", {{800, {40, 0}}}, Qt::IgnoreAction, 1, false, 0},
      {"a wobble under 5 points: a click", {{800, {4, 3}}}, Qt::IgnoreAction, 0, false, 1},
      {"shaken", {{100, {10, 0}}, {100, {0, 0}}, {100, {10, 0}}}, Qt::IgnoreAction, 1, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    copied.clear();
    notes.clear();
    ItemDragScope drag(&clock);
    drag.drop = viewport->mapToGlobal(row + QPoint(50, 50));
    drag.result = c.result;
    send(QEvent::MouseButtonPress, row, Qt::LeftButton);
    for (const auto& [afterMs, offset] : c.moves) {
      clock.advance(afterMs);
      send(QEvent::MouseMove, row + offset, Qt::LeftButton);
    }
    if (drag.runs.isEmpty()) send(QEvent::MouseButtonRelease, row + c.moves.last().second, Qt::NoButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(drag.runs.size(), c.drags);
    EXPECT_EQ(copied.size(), c.pastes);
    if (c.pastes) {
      EXPECT_EQ(copied.first(), b);
    }
    if (!c.drags) continue;
    const ItemDragScope::Run& run = drag.runs[0];
    EXPECT_EQ(run.offered, Qt::CopyAction);
    EXPECT_FALSE(run.pixmap.isEmpty()) << "the row's picture goes with the pointer";
    EXPECT_EQ(run.idsAtEnd, ItemDragData::idText(b->id()).toUtf8());
    if (c.sticky) {
      EXPECT_EQ(run.formatsAtStart, QStringList{ItemDragData::itemIdType()});
      ASSERT_EQ(notes.size(), 1);
      EXPECT_EQ(notes[0].first, b);
      EXPECT_EQ(notes[0].second, drag.drop);
    } else {
      EXPECT_EQ(run.textAtEnd, QStringLiteral("beta"));
      EXPECT_TRUE(notes.isEmpty());
    }
  }
}

// What a row's drag did, step by step, in the debug log's drag category and the click trace:
// every line of one press under one sequence number, the item named by its id and kinds, never
// by its text.
TEST_F(QuickPasteViewTest, ARowsDragWritesItsStepsToTheDragLogWithoutTheItemsText) {
  const ClipboardItemPtr a = text("alpha", 1), b = text("secret words", 2);
  QuickPasteView& panel = makeView({a, b});
  panel.resize(360, 420);
  panel.show();
  QListView* list = panel.listView();
  QWidget* viewport = list->viewport();
  const QPoint row = list->visualRect(list->model()->index(1, 0)).center();
  ItemDragCoordinator::shared().setDefaultStickyEnd([](const ClipboardItemPtr&, QPoint) {});
  const ScopedRestore opener([] { ItemDragCoordinator::shared().setDefaultStickyEnd({}); });
  DebugLogCapture::shared().setEnabled(true);
  DebugLogCapture::shared().startCapturing();
  TestEnvironment::waitUntil([] { return DebugLogCapture::shared().isCapturing(); });
  ClickDebugLogger::shared().setEnabled(true);
  const QString summary = ItemDragData::idText(b->id()).left(8) + QStringLiteral("[text:12]");

  const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
  };
  const struct {
    const char* name;
    QList<std::pair<int, QPoint>> moves;
    Qt::DropAction result;
    QStringList lines;  // in this order
    QStringList clicks;
  } cases[] = {
      {"taken",
       {{100, {8, 0}}, {800, {30, 0}}},
       Qt::CopyAction,
       {"pan began screen=Optional((", "items=" + summary + " modifiers=none",
        "shake tracking armed window=0.70s minChanges=2 minAmplitude=10.0",
        "normal drag delayed while testing shake elapsed=0.100 distance=8.0 changes=0 amplitude=8.0",
        "shake tracking bypassed elapsed=0.900 distance=30.0",
        "drag threshold passed distance=30.0 mode=normal modifiers=none",
        "normal drag preparing items=" + summary + " point=(", "option=false shift=false",
        "text direct drag item prepared item=" + summary +
            " contentLength=12 rtf=0 singleURL=false fileURLAdvertised=false pasteboardTypes=[",
        "custom preview generated size=(", "begin normal dragging session draggingItems=1 fileURLs=[0 files]",
        "normal dragging session created=true", "session willBegin screen=(",
        "in-session shake tracking armed origin=(", "session ended screen=(",
        "operationRaw=1 operationEmpty=false detach=false inSessionSticky=false distanceAtStart=30.0",
        "pan ended state=3 didInitiateDrag=true shakeTriggered=false"},
       {"  ✗ Click blocked in pan-end: drag=true shake=false control=false topInset=false"}},
      {"short and not taken",
       {{800, {8, 0}}},
       Qt::IgnoreAction,
       {"drag threshold passed distance=8.0 mode=normal",
        "operationRaw=0 operationEmpty=true detach=false inSessionSticky=false distanceAtStart=8.0",
        "micro-drag rescue dispatching click startedDistance=8.0"},
       {"] APPKIT clickBridge source=dragEndedNoDrop clickCount=1 -> single"}},
      {"shaken",
       {{100, {10, 0}}, {100, {0, 0}}, {100, {10, 0}}},
       Qt::IgnoreAction,
       {"pre-drag shake triggered elapsed=0.300 distance=10.0 changes=2 amplitude=10.0",
        "sticky shake drag started item=" + summary + " preview=(",
        "pasteboardTypes=[\"" + ItemDragData::itemIdType() + "\"] sessionCreated=true",
        "session willBegin screen=(", "detach=true",
        "detach/sticky drag ended: scheduling sticky window item=" + summary + " screen=("},
       {"  ✗ Click blocked in pan-end: drag=true shake=true control=false topInset=false"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DebugLogCapture::shared().clearEntries();
    ClickDebugLogger::shared().clear();
    QCoreApplication::processEvents();
    ItemDragScope drag(&clock);
    drag.drop = viewport->mapToGlobal(row + QPoint(50, 50));
    drag.result = c.result;
    send(QEvent::MouseButtonPress, row, Qt::LeftButton);
    for (const auto& [afterMs, offset] : c.moves) {
      clock.advance(afterMs);
      send(QEvent::MouseMove, row + offset, Qt::LeftButton);
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(drag.runs.size(), 1);
    QStringList messages;
    for (const DebugLogEntry& entry : DebugLogCapture::shared().entries())
      if (entry.category == DebugConfig::LogType::dragDrop) messages << entry.message;
    ASSERT_FALSE(messages.isEmpty());
    const QString prefix = messages.first().section(QLatin1Char(']'), 0, 1) + QLatin1Char(']');
    EXPECT_TRUE(prefix.startsWith(QStringLiteral("[ClipboardHistoryDragDrop] [DragSource seq=")))
        << prefix.toStdString();
    const QString all = messages.join(QLatin1Char('\n'));
    qsizetype at = 0;
    for (const QString& line : c.lines) {
      const qsizetype found = all.indexOf(line, at);
      EXPECT_GE(found, 0) << line.toStdString() << "\nin\n" << all.toStdString();
      if (found >= 0) at = found;
    }
    for (const QString& message : messages) {
      EXPECT_TRUE(message.startsWith(prefix + QLatin1Char(' '))) << message.toStdString();
      EXPECT_FALSE(message.contains(QStringLiteral("secret"))) << message.toStdString();
    }
    const QString trace = ClickDebugLogger::shared().logText();
    for (const QString& click : c.clicks)
      EXPECT_TRUE(trace.contains(click)) << trace.toStdString();
  }
}

// A click on the tray icon with the middle button while the panel is open both takes the
// keyboard from the panel (which closes it) and toggles it: on a loaded machine the close came
// first and the toggle opened the panel again. A toggle right after such a close is that click;
// a later one opens the panel.
TEST_F(QuickPasteViewTest, AToggleRightAfterTheKeyboardLeftThePanelKeepsItClosed) {
  ClipboardManager& history = makeManager();
  history.setClipboardItems({text("alpha", 1)});
  QuickPasteWindowController controller(history, {});
  QCursor::setPos(1500, 900);  // the pointer away from the panel
  for (const qint64 later : {qint64(0), qint64(1000)}) {
    SCOPED_TRACE(later);
    controller.showPanel(QPoint(10, 10));
    ASSERT_TRUE(controller.isPanelVisible());
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(controller.panel(), &deactivate);
    ASSERT_FALSE(controller.isPanelVisible()) << "the keyboard went elsewhere";
    clock.advance(later);
    controller.togglePanel();
    EXPECT_EQ(controller.isPanelVisible(), later > 0);
    controller.closePanel();
  }
}
