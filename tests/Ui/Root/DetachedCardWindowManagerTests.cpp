// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>

#include "Categories/CategoryManager.h"
#include "History/CopySound.h"
#include "History/HistoryEditing.h"
#include "Platform/Linux/JsonDefaultsStorage.h"
#include "Support/CopyTestSupport.h"
#include "Ui/HistoryList/CardTextEditor.h"
#include "Ui/HistoryList/CardView.h"
#include "Ui/Dialogs/EditTextWindow.h"
#include "Ui/Preview/QuickLookPreview.h"
#include "Ui/Root/DetachedCardView.h"
#include "Ui/Root/DetachedCardWindowController.h"
#include "Ui/Root/DetachedCardWindowManager.h"

namespace {

// The one note manager over a loaded history in the test's store. Tests that need the real
// settings file swap the process-wide settings for one over a file and back.
class StickyNoteManagerTest : public CopyTest {
 protected:
  void SetUp() override {
    CopyTest::SetUp();
    ClipboardManager& history = makeManager();
    history.setMaxItems(ClipboardManager::kUnlimited);
    ASSERT_FALSE(history.isLoadingFromStorage());
  }

  void TearDown() override {
    notes().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UserDefaults::setStandard(defaults.get());
    fileDefaults.reset();
    CopyTest::TearDown();
  }

  static DetachedCardWindowManager& notes() { return DetachedCardWindowManager::shared(); }

  static DetachedStickyNoteWindow* windowOf(const ClipboardItemPtr& item) {
    return notes().windowFor(item->id());
  }

  // The settings of a process started now: read from the settings file.
  void startWithSettingsFile() {
    UserDefaults::setStandard(defaults.get());
    fileDefaults = std::make_unique<UserDefaults>(
        std::make_unique<JsonDefaultsStorage>(settingsDir.filePath(QStringLiteral("defaults.json"))));
    UserDefaults::setStandard(fileDefaults.get());
  }

  QJsonArray storedNotes() const {
    const std::optional<QByteArray> data =
        UserDefaults::standard().dataValue(Settings::stickyNotesState.key());
    if (!data) return {};
    return QJsonDocument::fromJson(*data).array();
  }

  // A release of the left button at `global`, after a press and a move there, on the widget
  // under the press.
  static void pressMoveRelease(QWidget* target, QPoint local, QPoint by) {
    const QPoint global = target->mapToGlobal(local);
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
      QMouseEvent event(type, QPointF(target->mapFromGlobal(at)), QPointF(at), QPointF(at),
                        Qt::LeftButton, buttons, Qt::NoModifier);
      QApplication::sendEvent(target, &event);
    };
    send(QEvent::MouseButtonPress, global, Qt::LeftButton);
    send(QEvent::MouseMove, global + by, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, global + by, Qt::NoButton);
  }

  QTemporaryDir settingsDir;
  std::unique_ptr<UserDefaults> fileDefaults;
};

}  // namespace

TEST_F(StickyNoteManagerTest, NotesComeBackAtTheirPlaceAndSizeAfterARestart) {
  startWithSettingsFile();
  const ClipboardItemPtr kept = text("kept note", 10);
  const ClipboardItemPtr gone = text("gone note", 20);
  const ClipboardItemPtr other = text("other", 30);
  manager->setClipboardItems({kept, gone, other});
  notes().configure(manager.get());

  ASSERT_NE(notes().createDetachedWindow(kept, std::nullopt, QPoint(400, 300)), nullptr);
  ASSERT_NE(notes().createDetachedWindow(gone, QSize(200, 120), QPoint(300, 300)), nullptr);
  DetachedStickyNoteWindow* window = windowOf(kept);
  ASSERT_NE(window, nullptr);
  // No size given: a 280 × 280 card in a 320 × 352 window, centred on the point.
  EXPECT_EQ(window->size(), QSize(320, 352));
  EXPECT_EQ(window->cardView()->cardRect().size(), QSize(280, 280));
  EXPECT_EQ(window->pos(), QPoint(400 - 160, 300 - 176));

  // Moving and resizing are saved at once, to the file.
  window->move(412, 55);
  window->resize(360, 300);
  const QJsonArray saved = storedNotes();
  ASSERT_EQ(saved.size(), 2);
  QJsonObject keptRecord;
  for (const QJsonValue& v : saved)
    if (v.toObject().value(QStringLiteral("itemId")).toString() ==
        kept->id().toString(QUuid::WithoutBraces).toUpper())
      keptRecord = v.toObject();
  EXPECT_EQ(keptRecord.keys(), QStringList({"cardHeight", "cardWidth", "itemId", "originX",
                                            "originY"}));
  EXPECT_EQ(keptRecord.value(QStringLiteral("originX")).toDouble(), 412);
  EXPECT_EQ(keptRecord.value(QStringLiteral("originY")).toDouble(), 55);
  EXPECT_EQ(keptRecord.value(QStringLiteral("cardWidth")).toDouble(), 320);
  EXPECT_EQ(keptRecord.value(QStringLiteral("cardHeight")).toDouble(), 228);

  // The program quits: the notes closing on the way out stay saved.
  notes().prepareForTermination();
  EXPECT_TRUE(notes().isTerminating());
  notes().controllerFor(kept->id())->close();
  EXPECT_EQ(storedNotes().size(), 2);
  notes().reset();
  UserDefaults::setStandard(defaults.get());
  fileDefaults.reset();

  // The next start: one of the two items has left the history meanwhile.
  makeManager();
  manager->setClipboardItems({kept, other});
  startWithSettingsFile();
  EXPECT_EQ(storedNotes().size(), 2);
  notes().configure(manager.get());
  notes().restoreStickyNotes(5);
  ASSERT_EQ(notes().detachedWindows().size(), 1);
  DetachedStickyNoteWindow* back = windowOf(kept);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->isVisible());
  EXPECT_EQ(back->geometry(), QRect(412, 55, 360, 300));
  EXPECT_EQ(back->cardView()->text(), QStringLiteral("kept note"));
  EXPECT_EQ(windowOf(gone), nullptr);
  // Restoring writes nothing: the record of the gone item stays until the next save.
  EXPECT_EQ(storedNotes().size(), 2);

  // Closing the last note stores an empty list; the next start restores nothing.
  notes().controllerFor(kept->id())->close();
  EXPECT_EQ(storedNotes(), QJsonArray());
  notes().reset();
  startWithSettingsFile();
  notes().configure(manager.get());
  notes().restoreStickyNotes(5);
  EXPECT_TRUE(notes().detachedWindows().isEmpty());
}

TEST_F(StickyNoteManagerTest, RestoreWaitsForTheHistoryThenGivesUp) {
  const ClipboardItemPtr item = text("late note", 10);
  StickyNoteState state{item->id(), 100, 120, 200, 100};
  defaults->set(Settings::stickyNotesState.key(), StickyNoteState::encode({state}));
  notes().configure(manager.get());

  // An empty history: tried again every 0.5 s, five more times, then given up.
  notes().restoreStickyNotes(5);
  clock.advance(5 * DetachedCardWindowManager::restoreRetryDelayMs);
  manager->setClipboardItems({item});
  clock.advance(2000);
  EXPECT_TRUE(notes().detachedWindows().isEmpty());

  // The history arriving before the last try: that one opens the note where it was.
  manager->setClipboardItems({});
  notes().restoreStickyNotes(5);
  clock.advance(4 * DetachedCardWindowManager::restoreRetryDelayMs);
  EXPECT_TRUE(notes().detachedWindows().isEmpty());
  manager->setClipboardItems({item});
  clock.advance(DetachedCardWindowManager::restoreRetryDelayMs);
  DetachedStickyNoteWindow* window = windowOf(item);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->geometry(), QRect(100, 120, 240, 172));
}

// A note left on a monitor that is gone at this start comes back wholly on the screen that is
// there, beside where it was; one left on the screen comes back exactly where it was.
TEST_F(StickyNoteManagerTest, ANoteLeftOnAMonitorThatIsGoneComesWhollyOntoTheScreen) {
  const ClipboardItemPtr away = text("note on the right monitor", 10);
  const ClipboardItemPtr here = text("note on the screen", 20);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  defaults->set(Settings::stickyNotesState.key(),
                StickyNoteState::encode({{away->id(), double(screen.right() + 900), 120, 200, 100},
                                         {here->id(), 30, 40, 200, 100}}));
  manager->setClipboardItems({away, here});
  notes().configure(manager.get());
  notes().restoreStickyNotes(5);
  DetachedStickyNoteWindow* moved = windowOf(away);
  DetachedStickyNoteWindow* kept = windowOf(here);
  ASSERT_NE(moved, nullptr);
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(screen.contains(moved->frameGeometry())) << "wholly on the screen";
  EXPECT_EQ(moved->frameGeometry().right(), screen.right()) << "at the edge nearest its place";
  EXPECT_EQ(moved->y(), 120);
  EXPECT_EQ(kept->geometry().topLeft(), QPoint(30, 40));
}

TEST_F(StickyNoteManagerTest, UnreadableSavedNotesRestoreNothingAndStayStored) {
  const ClipboardItemPtr item = text("note", 10);
  manager->setClipboardItems({item});
  notes().configure(manager.get());
  const QString id = item->id().toString(QUuid::WithoutBraces).toUpper();
  const QString good = QStringLiteral(
      R"({"itemId":"%1","originX":10,"originY":20,"cardWidth":200,"cardHeight":100})").arg(id);
  struct Case {
    const char* what;
    QString json;
    bool readable;
  };
  const Case cases[] = {
      {"one good record", QLatin1Char('[') + good + QLatin1Char(']'), true},
      {"a record lacking cardHeight",
       QLatin1Char('[') + good + QStringLiteral(R"(,{"itemId":"%1","originX":1,"originY":2,"cardWidth":200}])").arg(id),
       false},
      {"a number as text",
       QStringLiteral(R"([{"itemId":"%1","originX":"10","originY":20,"cardWidth":200,"cardHeight":100}])").arg(id),
       false},
      {"no identifier", QStringLiteral(R"([{"itemId":"x","originX":10,"originY":20,"cardWidth":200,"cardHeight":100}])"), false},
      {"an object at the top", good, false},
      {"damaged JSON", QStringLiteral("[{\"itemId\":"), false},
  };
  for (const Case& c : cases) {
    const QByteArray data = c.json.toUtf8();
    defaults->set(Settings::stickyNotesState.key(), data);
    notes().restoreStickyNotes(0);
    EXPECT_EQ(notes().detachedWindows().size(), c.readable ? 1 : 0) << c.what;
    EXPECT_EQ(defaults->dataValue(Settings::stickyNotesState.key()), data) << c.what;
    notes().reset();
    notes().configure(manager.get());
  }

  // Two records of one item open one note.
  const StickyNoteState state{item->id(), 10, 20, 200, 100};
  defaults->set(Settings::stickyNotesState.key(), StickyNoteState::encode({state, state}));
  notes().restoreStickyNotes(0);
  EXPECT_EQ(notes().detachedWindows().size(), 1);
}

TEST_F(StickyNoteManagerTest, NotesCloseWhenTheirItemsLeaveTheHistoryUnlessPinned) {
  const ClipboardItemPtr going = text("going", 10);
  const ClipboardItemPtr pinned = text("pinned", 20, true);
  const ClipboardItemPtr staying = text("staying", 30);
  manager->setClipboardItems({pinned, going, staying});
  notes().configure(manager.get());
  for (const ClipboardItemPtr& item : {going, pinned, staying})
    notes().createDetachedWindow(item, std::nullopt, QPoint(300, 300));
  ASSERT_EQ(notes().detachedWindows().size(), 3);

  manager->editing().deleteItem(going->id());
  EXPECT_EQ(windowOf(going), nullptr);
  EXPECT_NE(windowOf(staying), nullptr);
  EXPECT_EQ(storedNotes().size(), 2);

  // An item whose pin is set keeps its note while it is missing from the list.
  manager->setClipboardItems({staying});
  EXPECT_NE(windowOf(pinned), nullptr);
  EXPECT_NE(windowOf(staying), nullptr);

  // Deleting from the history closes the note at once; the window goes with the next turn.
  QPointer<DetachedStickyNoteWindow> window = windowOf(staying);
  manager->editing().deleteItem(staying->id());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
}

TEST_F(StickyNoteManagerTest, AnUnconfiguredManagerOpensNothing) {
  const ClipboardItemPtr item = text("note", 10);
  manager->setClipboardItems({item});
  EXPECT_EQ(notes().createDetachedWindow(item, std::nullopt, QPoint(300, 300)), nullptr);
  notes().restoreStickyNotes(5);
  EXPECT_TRUE(notes().detachedWindows().isEmpty());
}

// ---- the window ----

TEST(StickyNoteWindowGeometry, KeepsTheNoteOnTheScreenAndResizesFromTheGrabbedEdges) {
  const QRect area(0, 30, 1920, 1050);
  const QSize size(320, 352);
  // 20 pixels inside the area; a window too large for it ends at the low-side margin.
  EXPECT_EQ(DetachedCardWindowController::clampedOrigin({-155, 500}, size, area), QPoint(20, 500));
  EXPECT_EQ(DetachedCardWindowController::clampedOrigin({1800, 900}, size, area),
            QPoint(1920 - 20 - 320, 1080 - 20 - 352));
  EXPECT_EQ(DetachedCardWindowController::clampedOrigin({0, 0}, QSize(3000, 2000), area),
            QPoint(20, 50));
  EXPECT_EQ(DetachedCardWindowController::clampedOrigin({-5, -5}, size, std::nullopt),
            QPoint(-5, -5));

  const QRect frame(100, 100, 320, 352);
  const QSize minimum(200, 150);
  struct Case {
    StickyNoteResizeEdges edges;
    QPoint delta;
    QRect expected;
  };
  const Case cases[] = {
      // Left edge 30 to the right: narrower, the right edge stays.
      {stickyLeft, {30, 0}, QRect(130, 100, 290, 352)},
      {stickyLeft, {300, 0}, QRect(220, 100, 200, 352)},
      {stickyRight, {-500, 0}, QRect(100, 100, 200, 352)},
      // Bottom-right corner: both sizes grow, the top-left corner stays.
      {stickyRight | stickyBottom, {40, 25}, QRect(100, 100, 360, 377)},
      {stickyTop, {0, 50}, QRect(100, 150, 320, 302)},
      {stickyTop | stickyLeft, {-10, -10}, QRect(90, 90, 330, 362)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DraggableHostingView::resizedFrame(frame, c.edges, c.delta, minimum), c.expected)
        << c.edges << " " << c.delta.x() << "," << c.delta.y();
}

TEST_F(StickyNoteManagerTest, ADragMovesTheNoteAndAShortOneClicks) {
  const ClipboardItemPtr item = text("drag me", 10);
  manager->setClipboardItems({item});
  notes().configure(manager.get());
  notes().createDetachedWindow(item, std::nullopt, QPoint(500, 400));
  DetachedStickyNoteWindow* window = windowOf(item);
  ASSERT_NE(window, nullptr);
  DetachedCardView* view = window->cardView();
  DraggableHostingView* host = window->hostingView();
  CardView* card = view->card();
  const QPoint middle = card->rect().center();
  const QPoint start = window->pos();
  // A press that moves 5 pixels is a click on the card: the item is copied back.
  EXPECT_EQ(host->resizeEdges(card->mapTo(host, middle)), 0);
  pressMoveRelease(card, middle, QPoint(3, 4));
  EXPECT_EQ(window->pos(), start);
  EXPECT_TRUE(view->wasRecentlyCopied());
  EXPECT_TRUE(card->isRecentlyCopied());
  EXPECT_EQ(clipboardText(), QStringLiteral("drag me"));
  pasteboard.clearContents();
  clock.advance(DetachedCardView::copiedFeedbackMs);
  EXPECT_FALSE(view->wasRecentlyCopied());

  // Eight pixels move the window by the whole way and click nothing.
  pressMoveRelease(card, middle, QPoint(8, 0));
  EXPECT_EQ(window->pos(), start + QPoint(8, 0));
  EXPECT_FALSE(view->wasRecentlyCopied());
  EXPECT_EQ(clipboardText(), QString());
  // And a drag over the pencil moves the window without starting an edit.
  QToolButton* pencil = view->editButton();
  ASSERT_TRUE(pencil->isVisibleTo(window));
  pressMoveRelease(pencil, pencil->rect().center(), QPoint(0, 30));
  EXPECT_EQ(window->pos(), start + QPoint(8, 30));
  EXPECT_FALSE(view->isInlineEditingText());
  // A click on it does.
  pressMoveRelease(pencil, pencil->rect().center(), QPoint(1, 1));
  EXPECT_TRUE(view->isInlineEditingText());

  // A press 10 pixels in from the left border resizes; the right edge stays.
  const QRect before = window->geometry();
  pressMoveRelease(host, QPoint(10, host->height() / 2), QPoint(30, 0));
  EXPECT_EQ(window->geometry(), QRect(before.x() + 30, before.y(), before.width() - 30,
                                      before.height()));
  // Every move and resize was saved.
  const QJsonArray saved = storedNotes();
  ASSERT_EQ(saved.size(), 1);
  EXPECT_EQ(saved.at(0).toObject().value(QStringLiteral("originX")).toDouble(), before.x() + 30);
  EXPECT_EQ(saved.at(0).toObject().value(QStringLiteral("cardWidth")).toDouble(),
            before.width() - 30 - 40);
}

TEST_F(StickyNoteManagerTest, TheChromeShowsNearTheTopAndTheCloseDotClosesTheNote) {
  const ClipboardItemPtr item = text("chrome", 10);
  manager->setClipboardItems({item});
  notes().configure(manager.get());
  notes().createDetachedWindow(item, std::nullopt, QPoint(500, 400));
  DetachedCardView* view = windowOf(item)->cardView();
  EXPECT_FALSE(view->showChrome());
  view->pointerMoved(QPoint(150, 100));
  EXPECT_FALSE(view->showChrome());
  view->pointerMoved(QPoint(150, 60));
  EXPECT_TRUE(view->showChrome());
  view->pointerLeft();
  clock.advance(DetachedCardView::chromeHideDelayMs - 1);
  EXPECT_TRUE(view->showChrome());
  clock.advance(1);
  EXPECT_FALSE(view->showChrome());

  // The red dot shows its cross while the pointer is over it.
  QEnterEvent enter(QPointF(6, 6), QPointF(6, 6), QPointF(6, 6));
  QApplication::sendEvent(view->closeButton(), &enter);
  EXPECT_TRUE(view->closeButton()->isHovering());
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(view->closeButton(), &leave);
  EXPECT_FALSE(view->closeButton()->isHovering());
  EXPECT_EQ(view->closeButton()->toolTip(), QStringLiteral("Close (Ctrl+W)"));
  view->closeButton()->click();
  EXPECT_EQ(windowOf(item), nullptr);
  EXPECT_EQ(storedNotes(), QJsonArray());
}

// ---- the note's card ----

TEST(StickyNoteCardSize, FollowsTheWindowDownToTheSmallestCard) {
  const struct {
    QSize window;
    QSize card;
  } cases[] = {
      {{320, 352}, {280, 280}},  // the default note
      {{200, 150}, {160, 78}},   // the window's minimum
      {{150, 100}, {160, 78}},   // never smaller
      {{480, 200}, {440, 128}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DetachedCardView::cardSizeFor(c.window), c.card)
        << c.window.width() << "x" << c.window.height();
}

namespace {

// A note of one item in the history, with the history's categories and the card's menu at hand.
class StickyNoteCardTest : public StickyNoteManagerTest {
 protected:
  void SetUp() override {
    StickyNoteManagerTest::SetUp();
    categoriesBefore = CategoryManager::shared().categories();
    work = category("Work");
    home = category("Home");
    CategoryManager::shared().setCategories({work, home});
  }

  void TearDown() override {
    closeEditWindows();
    CategoryManager::shared().setCategories(categoriesBefore);
    StickyNoteManagerTest::TearDown();
  }

  static Category category(const char* name) {
    Category c;
    c.id = QUuid::createUuid();
    c.name = QString::fromUtf8(name);
    c.color = QStringLiteral("#3366FF");
    c.icon = QStringLiteral("folder");
    return c;
  }

  DetachedCardView* open(const ClipboardItemPtr& item, ClipboardItemList history = {}) {
    if (history.isEmpty()) history = {item};
    manager->setClipboardItems(history);
    notes().configure(manager.get());
    notes().createDetachedWindow(item, std::nullopt, QPoint(500, 400));
    DetachedStickyNoteWindow* window = windowOf(item);
    return window ? window->cardView() : nullptr;
  }

  // The card menu's entry of `key` ("contextmenu.delete"), run.
  static bool runMenuEntry(DetachedCardView* view, const char* key) {
    std::unique_ptr<QMenu> menu(view->buildContextMenu(nullptr));
    if (!menu) return false;
    QAction* action = menu->findChild<QAction*>(QString::fromLatin1(key));
    if (!action) return false;
    action->trigger();
    return true;
  }

  static QAbstractButton* titleBarButton(DetachedCardView* view, const QString& name) {
    for (QAbstractButton* button : view->card()->titleBarButtons())
      if (button->accessibleName() == name) return button;
    return nullptr;
  }

  ClipboardItemPtr held(const QUuid& id) const {
    for (const ClipboardItemPtr& item : manager->clipboardItems())
      if (item->id() == id) return item;
    return nullptr;
  }

  static void closeEditWindows() {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->objectName() == QLatin1String("editTextWindow")) top->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  QList<Category> categoriesBefore;
  Category work, home;
};

}  // namespace

TEST_F(StickyNoteCardTest, ThePinOfTheCardAndOfItsMenuPinTheItem) {
  // A text's title bar holds the pencil in the pin's place: its menu pins it.
  const ClipboardItemPtr note = text("pin me from the menu", 10);
  const ClipboardItemPtr picture = ClipboardItem::initWithImage(ClipboardItem::Basics{}, sampleImage(40, 30));
  ASSERT_NE(picture, nullptr);
  DetachedCardView* view = open(note, {note, picture});
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(titleBarButton(view, QStringLiteral("Pin")), nullptr);
  ASSERT_TRUE(runMenuEntry(view, "contextmenu.pin"));
  EXPECT_TRUE(held(note->id())->isPinned());
  ASSERT_TRUE(runMenuEntry(view, "contextmenu.unpin"));
  EXPECT_FALSE(held(note->id())->isPinned());

  // A picture cannot be edited in place: its title bar shows the pin, which follows the item.
  notes().createDetachedWindow(picture, std::nullopt, QPoint(900, 400));
  DetachedCardView* pictureView = windowOf(picture)->cardView();
  QAbstractButton* pin = titleBarButton(pictureView, QStringLiteral("Pin"));
  ASSERT_NE(pin, nullptr);
  pressMoveRelease(pin, pin->rect().center(), QPoint(1, 0));
  EXPECT_TRUE(held(picture->id())->isPinned());
  EXPECT_FALSE(pictureView->wasRecentlyCopied()) << "a button's click is no click on the card";
  EXPECT_NE(titleBarButton(pictureView, QStringLiteral("Unpin")), nullptr);
  EXPECT_EQ(clipboardText(), QString());
}

TEST_F(StickyNoteCardTest, DeletingFromTheCardRemovesTheItemAndClosesTheNote) {
  // Also a pinned item's note, which otherwise stays open while its item is missing.
  for (const bool pinned : {false, true}) {
    const ClipboardItemPtr item = text(pinned ? "pinned to delete" : "delete me", 10, pinned);
    const ClipboardItemPtr other = text("other", 20);
    DetachedCardView* view = open(item, {item, other});
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(runMenuEntry(view, "contextmenu.delete")) << pinned;
    EXPECT_EQ(held(item->id()), nullptr) << pinned;
    EXPECT_EQ(windowOf(item), nullptr) << pinned;
    EXPECT_EQ(storedNotes(), QJsonArray()) << pinned;
    EXPECT_NE(held(other->id()), nullptr) << pinned;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(StickyNoteCardTest, ClickingCopiesWithTheSoundAndTheCopiedLookAndTheNoteStays) {
  const ClipboardItemPtr item = text("copy me back", 10);
  DetachedCardView* view = open(item);
  ASSERT_NE(view, nullptr);
  const qint64 sounds = manager->copySound().copySoundSequence();
  // The menu's Copy is the card's copy.
  ASSERT_TRUE(runMenuEntry(view, "contextmenu.copy"));
  EXPECT_EQ(clipboardText(), QStringLiteral("copy me back"));
  EXPECT_EQ(manager->copySound().copySoundSequence(), sounds + 1);
  EXPECT_TRUE(view->card()->isRecentlyCopied());
  clock.advance(DetachedCardView::copiedFeedbackMs - 1);
  EXPECT_TRUE(view->wasRecentlyCopied());
  clock.advance(1);
  EXPECT_FALSE(view->card()->isRecentlyCopied());
  EXPECT_NE(windowOf(item), nullptr);

  // A double click on the card copies once: its second click does nothing more.
  pasteboard.clearContents();
  CardView* card = view->card();
  const QPoint at = card->mapToGlobal(card->rect().center() + QPoint(0, 40));
  const auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(card->mapFromGlobal(at)), QPointF(at), QPointF(at),
                      Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(card, &event);
  };
  send(QEvent::MouseButtonPress, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, Qt::NoButton);
  send(QEvent::MouseButtonDblClick, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, Qt::NoButton);
  EXPECT_EQ(clipboardText(), QStringLiteral("copy me back"));
  EXPECT_EQ(manager->copySound().copySoundSequence(), sounds + 2);
}

TEST_F(StickyNoteCardTest, TheCardFollowsItsItemAndDrawsNothingOnceItIsGone) {
  const ClipboardItemPtr item = text("first words", 10, true);
  DetachedCardView* view = open(item);
  ASSERT_NE(view, nullptr);
  manager->editing().editClipboardItem(item, QStringLiteral("edited elsewhere"), std::nullopt);
  EXPECT_EQ(view->text(), QStringLiteral("edited elsewhere"));
  EXPECT_EQ(view->card()->accessibleDescription(), QStringLiteral("edited elsewhere"));

  // A pinned item missing from the list keeps its note, which shows nothing and acts on nothing.
  manager->setClipboardItems({});
  ASSERT_NE(windowOf(item), nullptr);
  EXPECT_EQ(view->item(), nullptr);
  EXPECT_FALSE(view->card()->isVisibleTo(view));
  view->copyWithFeedback();
  view->showEditDialog();
  EXPECT_EQ(clipboardText(), QString());
  EXPECT_FALSE(view->wasRecentlyCopied());
  EXPECT_EQ(view->editTextWindowController()->window(), nullptr);
  EXPECT_EQ(view->buildContextMenu(nullptr), nullptr);
}

TEST_F(StickyNoteCardTest, AnUnchangedInlineEditLeavesTheItemAlone) {
  const ClipboardItemPtr item = text("leave me\r\nas I am", 10);
  DetachedCardView* view = open(item);
  ASSERT_NE(view, nullptr);
  settle();
  const QDateTime date = held(item->id())->date();
  QSignalSpy changes(manager.get(), &ClipboardManager::clipboardItemsChanged);
  view->editButton()->click();
  ASSERT_TRUE(view->isInlineEditingText());
  view->editButton()->click();
  EXPECT_FALSE(view->isInlineEditingText());
  EXPECT_EQ(changes.count(), 0);
  EXPECT_EQ(held(item->id())->content(), QStringLiteral("leave me\r\nas I am"));
  EXPECT_EQ(held(item->id())->date(), date);

  // An item without text has no inline editor.
  const ClipboardItemPtr picture = ClipboardItem::initWithImage(ClipboardItem::Basics{}, sampleImage(40, 30));
  notes().createDetachedWindow(picture, std::nullopt, QPoint(900, 400));
  manager->setClipboardItems({item, picture});
  EXPECT_FALSE(windowOf(picture)->cardView()->editButton()->isVisibleTo(windowOf(picture)));
}

TEST_F(StickyNoteCardTest, TheEditDialogSavesTextCategoryAndPin) {
  const struct {
    const char* name;
    bool changeCategory;
  } cases[] = {{"a new category", true}, {"the category left as it was", false}};
  for (const auto& c : cases) {
    const ClipboardItemPtr item = text("draft text", 10);
    item->setCategoryId(work.id);
    DetachedCardView* view = open(item);
    ASSERT_NE(view, nullptr) << c.name;
    // The menu's Edit Text opens the dialog with the item's text, category and pin.
    ASSERT_TRUE(runMenuEntry(view, "contextmenu.edit.text")) << c.name;
    EditTextDialog* dialog = view->editTextWindowController()->dialog();
    ASSERT_NE(dialog, nullptr) << c.name;
    EXPECT_EQ(dialog->editor()->toPlainText(), QStringLiteral("draft text")) << c.name;
    ASSERT_TRUE(dialog->selectedCategory().has_value()) << c.name;
    EXPECT_EQ(dialog->selectedCategory()->id, work.id) << c.name;
    EXPECT_FALSE(dialog->isPinned()) << c.name;

    dialog->editor()->setPlainText(QStringLiteral("final text"));
    if (c.changeCategory) dialog->setSelectedCategory(home);
    dialog->pinButton()->click();
    dialog->findChild<QPushButton*>(QStringLiteral("editTextDone"))->click();
    ASSERT_TRUE(TestEnvironment::waitUntil(
        [&] { return view->editTextWindowController()->window() == nullptr; }))
        << c.name;
    const ClipboardItemPtr saved = held(item->id());
    ASSERT_NE(saved, nullptr) << c.name;
    EXPECT_EQ(saved->content(), QStringLiteral("final text")) << c.name;
    EXPECT_EQ(saved->categoryId(), c.changeCategory ? home.id : work.id) << c.name;
    EXPECT_TRUE(saved->isPinned()) << c.name;
    // Saving closed the dialog; the note stays.
    EXPECT_EQ(view->editTextWindowController()->window(), nullptr) << c.name;
    EXPECT_NE(windowOf(item), nullptr) << c.name;
    notes().reset();
  }
}

TEST_F(StickyNoteCardTest, AnEditOfAnItemThatLeftMeanwhileChangesNothing) {
  // A pinned item keeps its note while it is missing from the list; the dialog stays open.
  const ClipboardItemPtr item = text("about to go", 10, true);
  const ClipboardItemPtr other = text("other", 20);
  DetachedCardView* view = open(item, {item, other});
  ASSERT_NE(view, nullptr);
  view->showEditDialog();
  EditTextDialog* dialog = view->editTextWindowController()->dialog();
  ASSERT_NE(dialog, nullptr);
  manager->setClipboardItems({other});
  ASSERT_NE(windowOf(item), nullptr);
  dialog->editor()->setPlainText(QStringLiteral("too late"));
  dialog->setSelectedCategory(home);
  QSignalSpy changes(manager.get(), &ClipboardManager::clipboardItemsChanged);
  dialog->save();
  EXPECT_EQ(dialog->error(), QStringLiteral("Not saved: the item is no longer in the history"));
  EXPECT_NE(view->editTextWindowController()->window(), nullptr);
  EXPECT_EQ(changes.count(), 0);
  EXPECT_EQ(item->content(), QStringLiteral("about to go"));
  EXPECT_EQ(item->categoryId(), std::nullopt);
  EXPECT_EQ(manager->clipboardItems().size(), 1);
  EXPECT_EQ(other->content(), QStringLiteral("other"));
}

TEST_F(StickyNoteCardTest, QuickLookOpensOnTheItemFromTheCardsButton) {
  const ClipboardItemPtr item = text("look at me", 10);
  DetachedCardView* view = open(item);
  ASSERT_NE(view, nullptr);
  QAbstractButton* look = titleBarButton(view, QStringLiteral("Quick Preview"));
  ASSERT_NE(look, nullptr);
  pressMoveRelease(look, look->rect().center(), QPoint(0, 1));
  ASSERT_NE(view->quickLookHelper(), nullptr);
  EXPECT_TRUE(view->quickLookHelper()->isVisible());
  EXPECT_EQ(view->quickLookHelper()->content().text, QStringLiteral("look at me"));
  EXPECT_FALSE(view->wasRecentlyCopied());
  view->quickLookHelper()->close();
}
