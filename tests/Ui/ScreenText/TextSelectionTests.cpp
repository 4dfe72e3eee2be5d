// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>

#include "Base/Clock.h"
#include "Platform/KeyPressWatcher.h"
#include "Platform/PrimarySelection.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/Fakes/MemoryPointerWatcher.h"
#include "Support/SharedSeams.h"
#include "Support/TestEnvironment.h"
#include "Ui/Kit/ScreenGeometry.h"
#include "Ui/ScreenText/TextSelectionMonitor.h"
#include "Ui/ScreenText/TextSelectionPopupController.h"
#include "Ui/ScreenText/TextSelectionPopupView.h"

namespace {

// The desktop's selection as a test sets it: an application "takes" it with new text, which
// moves the change count, and a read answers at once.
class HeldSelection : public PrimarySelection {
 public:
  // Raises the count even when the new text equals the old, so taking the same words twice still
  // looks like a new selection to a reader of changeCount().
  void take(const QString& newText) {
    text = newText;
    ++changes;
  }
  // Answers inside the call, so a look set off by clock.advance() has finished when advance()
  // returns. With a null context the read is counted but `done` is not called.
  void readText(QObject* context, Done done) override {
    ++reads;
    if (context) done(text);
  }
  quint64 changeCount() override { return changes; }

  // Empty until the first take(), so a read before that hands over nullopt rather than an empty
  // string.
  std::optional<QString> text;
  quint64 changes = 0;
  int reads = 0;
};

// Key watcher driven by hand. `available` decides whether start() succeeds, and press() reaches
// listeners only between a successful start() and the next stop().
class CountingKeys : public KeyPressWatcher {
 public:
  bool start() override {
    ++starts;
    m_watching = available;
    return available;
  }
  // Counts a stop only when a watch was running, so a repeated stop() leaves the number unchanged.
  void stop() override {
    if (m_watching) ++stops;
    m_watching = false;
  }
  bool isWatching() const override { return m_watching; }
  void press() {
    if (m_watching) emit keyPressed();
  }
  bool available = true;
  int starts = 0;
  int stops = 0;

 private:
  bool m_watching = false;
};

class TwoScreens : public ScreenProvider {
 public:
  // Parts' coordinates: a 1920x1080 primary with a 25-high panel at the top, and a 1280x1024
  // screen to its right.
  QList<Screen> screens() const override {
    // Each pair is the full frame, then the visible one. y grows upwards, so the 25-high panel at
    // the top takes 1055 to 1080 and the visible frame still starts at 0.
    return {{QRectF(0, 0, 1920, 1080), QRectF(0, 0, 1920, 1055)},
            {QRectF(1920, 0, 1280, 1024), QRectF(1920, 0, 1280, 1024)}};
  }
};

class TextSelectionTest : public testing::Test {
 public:
  // Puts the fake clock and screens in the shared places before a test body runs, so a monitor or
  // popup made there meets them instead of the real ones.
  TextSelectionTest()
      : clockScope(installShared(&Clock::setShared, static_cast<Clock*>(&clock))),
        screensScope(
            installShared(&ScreenProvider::setShared, static_cast<ScreenProvider*>(&screens))) {}

  // The callbacks hold `this` and read `frontmost` when they are called, so a test may change the
  // application in front after the monitor exists. The monitor must go before the fixture does.
  std::unique_ptr<TextSelectionMonitor> makeMonitor() {
    TextSelectionMonitor::Services services;
    services.pointer = &pointer;
    services.selection = &selection;
    services.frontmostBundleIdentifier = [this] { return frontmost; };
    services.doubleClickIntervalMs = [] { return 400; };
    auto monitor = std::make_unique<TextSelectionMonitor>(services);
    monitor->onTextSelectionComplete = [this](QPointF point, QString text) {
      reports.append({point, text});
    };
    return monitor;
  }

  // A press at `at`, `motions` drag events to `to` (when given) with the application taking the
  // selection along the way when `selects`, then the release.
  void drag(QPointF at, QPointF to, int motions, const std::optional<QString>& selects) {
    // The order matters: the selection is taken between press and release, so the change count at
    // the release differs from the one at the press. Without `selects` the two are equal.
    pointer.pressAt(at);
    if (motions > 0) pointer.dragTo(to, motions);
    if (selects) selection.take(*selects);
    pointer.release();
  }
  void click(QPointF at, const std::optional<QString>& selects = std::nullopt) {
    pointer.pressAt(at);
    if (selects) selection.take(*selects);
    pointer.release();
  }

  // The clock and the screens are declared before the two scopes. Members are destroyed in reverse
  // order, so the scopes go first, while the objects they were made with still exist.
  MemoryClock clock;
  TwoScreens screens;
  ScopedRestore clockScope;
  ScopedRestore screensScope;
  MemoryPointerWatcher pointer;
  HeldSelection selection;
  std::optional<QString> frontmost = QStringLiteral("org.gnome.TextEditor");
  QList<QPair<QPointF, QString>> reports;
};

// The popup's button of that name (its tooltip), or null.
QAbstractButton* buttonNamed(const QWidget& view, const char* name) {
  // Searches nested children too. The match is on the whole tooltip, because the buttons carry no
  // text to look for.
  for (QAbstractButton* button : view.findChildren<QAbstractButton*>())
    if (button->toolTip() == QString::fromLatin1(name)) return button;
  return nullptr;
}

}  // namespace

TEST_F(TextSelectionTest, ADragOfThreeMotionsOrADoubleClickThatSelectsIsReported) {
  struct Case {
    const char* name;
    std::function<void(TextSelectionTest&)> press;
    bool reported;
  };
  const QPointF at(100, 100);
  // The pairs bracket the limits: 3 motions pass and 2 do not; 200 ms passes and 450 ms does not,
  // against an interval of 400; an offset of (2, -3) passes and one of 6 does not.
  const QList<Case> cases = {
      {"drag of 3 motions", [&](TextSelectionTest& t) { t.drag(at, {200, 100}, 3, "hello"); },
       true},
      {"drag of 2 motions", [&](TextSelectionTest& t) { t.drag(at, {200, 100}, 2, "hello"); },
       false},
      {"single click", [&](TextSelectionTest& t) { t.click(at, QStringLiteral("hello")); }, false},
      {"double click",
       [&](TextSelectionTest& t) {
         t.click(at);
         t.clock.advance(200);
         t.click(at + QPointF(2, -3), QStringLiteral("word"));
       },
       true},
      {"double click too slow",
       [&](TextSelectionTest& t) {
         t.click(at);
         t.clock.advance(450);
         t.click(at, QStringLiteral("word"));
       },
       false},
      {"double click too far apart",
       [&](TextSelectionTest& t) {
         t.click(at);
         t.clock.advance(100);
         t.click(at + QPointF(6, 0), QStringLiteral("word"));
       },
       false},
      {"triple click without drag",
       [&](TextSelectionTest& t) {
         // Three clicks 100 ms apart, with the text taken at the third. The second click forms the
         // double click but selects nothing, and the third must not count as the second half of
         // another one.
         t.click(at);
         t.clock.advance(100);
         t.click(at);
         t.clock.advance(100);
         t.click(at, QStringLiteral("the whole line"));
       },
       false},
      {"drag that selects nothing (the old selection stays)",
       [&](TextSelectionTest& t) { t.drag(at, {300, 300}, 20, std::nullopt); }, false},
      {"selection of only spaces and line breaks",
       [&](TextSelectionTest& t) { t.drag(at, {200, 100}, 5, " \n\t "); }, false},
      {"excluded application in front",
       [&](TextSelectionTest& t) {
         // Set after makeMonitor() has run, which works because the monitor asks for the
         // identifier through a callback. The loop puts the ordinary application back before the
         // next case.
         t.frontmost = QStringLiteral("com.brellow.Zelkora");
         t.drag(at, {200, 100}, 5, "ours");
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reports.clear();
    frontmost = QStringLiteral("org.gnome.TextEditor");
    // Older text is in place before the monitor starts. A drag that selects nothing would find it
    // on a read, so a monitor that ignored the change count would report it.
    selection.take(QStringLiteral("an older selection"));
    // A fresh monitor for each case keeps a click of one case from pairing with the first click of
    // the next.
    auto monitor = makeMonitor();
    ASSERT_TRUE(monitor->startMonitoring());
    c.press(*this);
    clock.advance(1000);
    EXPECT_EQ(reports.size(), c.reported ? 1 : 0);
  }
}

TEST_F(TextSelectionTest, TheReportComesAMomentAfterTheReleaseWithTheTrimmedTextAndThePointerThen) {
  auto monitor = makeMonitor();
  ASSERT_TRUE(monitor->startMonitoring());
  EXPECT_TRUE(pointer.isWatchingFor(monitor.get()));
  drag({100, 100}, {180, 104}, 4, QStringLiteral("  selected words\n"));
  EXPECT_FALSE(monitor->isTracking());
  // Stops one millisecond short of the delay. The pointer then moves and the last millisecond
  // passes, so the expected point (190, 110) can come only from the moment of the look, not from
  // the release at (180, 104).
  clock.advance(TextSelectionMonitor::kTriggerDelayMs - 1);
  EXPECT_TRUE(reports.isEmpty());
  pointer.moveTo({190, 110});
  clock.advance(1);
  ASSERT_EQ(reports.size(), 1);
  EXPECT_EQ(reports[0].first, QPointF(190, 110));
  EXPECT_EQ(reports[0].second, QStringLiteral("selected words"));

  // The same selection read again by a later drag that selects nothing is not a new one.
  drag({100, 300}, {400, 300}, 10, std::nullopt);
  clock.advance(100);
  EXPECT_EQ(reports.size(), 1);
}

TEST_F(TextSelectionTest, ASelectionTakenAtAnEarlierPressIsNotTakenForTheNextOne) {
  auto monitor = makeMonitor();
  ASSERT_TRUE(monitor->startMonitoring());
  // A single click whose application takes the selection as the button goes up (a terminal
  // does), then a drag that selects nothing (a window moved by its title bar).
  click({50, 50}, QStringLiteral("from the click"));
  clock.advance(TextSelectionMonitor::kTriggerDelayMs);
  // Thirty motions are plenty for a drag, so what must hold the report back is that the change
  // count moved before this press and not since.
  drag({60, 60}, {400, 400}, 30, std::nullopt);
  clock.advance(100);
  EXPECT_TRUE(reports.isEmpty());
  // Presses in this program's own windows are not followed at all.
  pointer.pressAt({10, 10}, PointerWatcher::Button::left, /*inOwnWindow=*/true);
  pointer.dragTo({100, 10}, 5);
  selection.take(QStringLiteral("in our search field"));
  pointer.release();
  clock.advance(100);
  EXPECT_TRUE(reports.isEmpty());
  // A followed drag comes after the ignored one. The search field's text is still the current
  // selection, but it was taken before this press and so must not count as new.
  drag({60, 60}, {400, 60}, 30, std::nullopt);
  clock.advance(100);
  EXPECT_TRUE(reports.isEmpty()) << "our own selection is not offered later either";
}

TEST_F(TextSelectionTest, StoppingEndsTheWatchAndDropsALookAlreadyScheduled) {
  auto monitor = makeMonitor();
  ASSERT_TRUE(monitor->startMonitoring());
  ASSERT_TRUE(monitor->startMonitoring());
  // The second startMonitoring() also returns true, yet the pointer watcher was asked to begin
  // just once.
  EXPECT_EQ(pointer.beginCount, 1);
  drag({100, 100}, {200, 100}, 3, QStringLiteral("text"));
  // Stops after the release but before the delay has run out, when the look is scheduled and has
  // not happened.
  monitor->stopMonitoring();
  EXPECT_FALSE(pointer.isWatching());
  clock.advance(1000);
  EXPECT_TRUE(reports.isEmpty());
  drag({100, 100}, {200, 100}, 3, QStringLiteral("more"));
  clock.advance(1000);
  EXPECT_TRUE(reports.isEmpty());

  // With no pointer events to be had, starting must fail and leave the monitor not monitoring,
  // rather than seem to run.
  pointer.eventsAvailable = false;
  auto blind = makeMonitor();
  EXPECT_FALSE(blind->startMonitoring());
  EXPECT_FALSE(blind->isMonitoring());
}

TEST(TextSelectionPopupPlacement, ThePanelSitsBesideThePointerAndInsideTheVisibleFrame) {
  const QList<ScreenProvider::Screen> screens = TwoScreens().screens();
  struct Case {
    const char* name;
    QPointF point;
    QRectF frame;
  };
  // Here y grows upwards and a rectangle starts at its bottom left. From (500, 500), 500 - 26 =
  // 474 and 500 + 15 = 515. The panel needs 15 + 36 = 51 above the pointer: 1004 + 51 = 1055 just
  // fits, while 1015 + 51 = 1066 does not, so it hangs at 1015 - 15 - 36 = 964.
  const QList<Case> cases = {
      {"room everywhere: 26 left of the pointer, 15 above it", {500, 500}, {474, 515, 140, 36}},
      {"20 from the right edge: the right edge 5 inside",
       {1900, 500},
       {1920 - 5 - 140, 515, 140, 36}},
      {"within 51 of the visible top: hangs below, its top 15 under the pointer",
       {500, 1055 - 40},
       {474, 1015 - 36 - 15, 140, 36}},
      {"exactly 51 below the visible top: still above", {500, 1004}, {474, 1019, 140, 36}},
      {"10 from the left edge: the left edge 5 inside", {10, 500}, {5, 515, 140, 36}},
      {"on the second screen: its own frame counts", {3190, 1000}, {3200 - 145, 1000 - 51, 140, 36}},
      {"on no screen: the first screen's frame", {-300, 500}, {5, 515, 140, 36}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TextSelectionPopupController::frameFor(c.point, screens), c.frame);
  }
  // The expected corner lies 15 to the right of the given point and 18 below it, and no frame
  // clamps it.
  EXPECT_EQ(TextSelectionPopupController::frameFor({300, 200}, {}), QRectF(315, 182, 140, 36))
      << "without screens the panel keeps the rectangle it is made with";
}

TEST_F(TextSelectionTest, EachButtonRunsItsActionAndClosesThePanel) {
  CountingKeys keys;
  QStringList ran;
  const auto make = [&] {
    TextSelectionPopupController::Actions actions;
    actions.copy = [&ran] { ran << QStringLiteral("copy"); };
    actions.cut = [&ran] { ran << QStringLiteral("cut"); };
    actions.paste = [&ran] { ran << QStringLiteral("paste"); };
    // The point is given with y upwards and turned into Qt's downward y using the primary screen's
    // height of 1080.
    return std::make_unique<TextSelectionPopupController>(
        ScreenGeometry::toQt(QPointF(500, 500), 1080), std::move(actions),
        TextSelectionPopupController::Services{&pointer, &keys});
  };
  // A button closes its panel for good, so each round makes a new one. The watchers are shared by
  // the rounds and must be free again after each.
  for (int button = 0; button < 3; ++button) {
    auto popup = make();
    popup->showWindow();
    EXPECT_EQ(TextSelectionPopupController::activePopup(), popup.get());
    EXPECT_TRUE(popup->window()->isVisible());
    // The panel's top edge is at 515 + 36 = 551 counted from the bottom, which is 1080 - 551 = 529
    // in Qt's coordinates.
    EXPECT_EQ(popup->window()->geometry(), QRect(474, 1080 - 515 - 36, 140, 36));
    QAbstractButton* buttons[] = {buttonNamed(*popup->view(), "Copy"),
                                  buttonNamed(*popup->view(), "Cut"),
                                  buttonNamed(*popup->view(), "Paste")};
    ASSERT_TRUE(buttons[button]);
    buttons[button]->click();
    EXPECT_TRUE(popup->isClosed());
    EXPECT_FALSE(popup->window()->isVisible());
    EXPECT_EQ(TextSelectionPopupController::activePopup(), nullptr);
    EXPECT_FALSE(pointer.isWatching());
    EXPECT_FALSE(keys.isWatching());
  }
  // The inner parentheses keep the commas of the braced list from splitting the macro's arguments.
  EXPECT_EQ(ran, (QStringList{"copy", "cut", "paste"}));
}

TEST_F(TextSelectionTest, AKeyAPressOutsideOrANewerPanelClosesItAndAPressOnItDoesNot) {
  CountingKeys keys;
  const TextSelectionPopupController::Services services{&pointer, &keys};
  const QPointF at = ScreenGeometry::toQt(QPointF(500, 500), 1080);

  auto popup = std::make_unique<TextSelectionPopupController>(at, TextSelectionPopupController::Actions{}, services);
  popup->showWindow();
  keys.press();
  EXPECT_TRUE(popup->isClosed()) << "any key";

  // The new controller is constructed before the assignment destroys the closed one, so the old
  // destructor must not disturb the panel that has become active.
  popup = std::make_unique<TextSelectionPopupController>(at, TextSelectionPopupController::Actions{}, services);
  popup->showWindow();
  const QPointF inside = popup->window()->geometry().center();
  pointer.pressAt(inside, PointerWatcher::Button::left);
  // 400 to the right of the pointer is x = 900, well outside a panel that spans 474 to 614. Only
  // the button differs from the press that closes it below.
  pointer.pressAt(at + QPointF(400, 0), PointerWatcher::Button::middle);
  EXPECT_FALSE(popup->isClosed()) << "a press on the panel, or of the middle button";
  pointer.pressAt(at + QPointF(400, 0), PointerWatcher::Button::right);
  EXPECT_TRUE(popup->isClosed()) << "a right press outside";

  popup = std::make_unique<TextSelectionPopupController>(at, TextSelectionPopupController::Actions{}, services);
  popup->showWindow();
  bool dismissed = false;
  popup->onDismiss = [&dismissed] { dismissed = true; };
  // Constructing the newer controller is enough to close the open one and become the active popup;
  // showWindow() has not been called on it yet.
  auto newer = std::make_unique<TextSelectionPopupController>(at + QPointF(0, 50), TextSelectionPopupController::Actions{}, services);
  EXPECT_TRUE(popup->isClosed()) << "a newer panel closes the open one";
  EXPECT_EQ(TextSelectionPopupController::activePopup(), newer.get());
  newer->showWindow();
  EXPECT_TRUE(keys.isWatching());
  EXPECT_TRUE(pointer.isWatchingFor(newer.get()));
  // Called twice to show that a second cleanup() does no harm and leaves both watchers and the
  // active popup released.
  newer->cleanup();
  newer->cleanup();
  EXPECT_EQ(TextSelectionPopupController::activePopup(), nullptr);
  EXPECT_FALSE(keys.isWatching());
  EXPECT_FALSE(pointer.isWatching());
}

TEST(TextSelectionPopupView, ThreeNamedIconButtonsInARow36High) {
  TextSelectionPopupView view({}, {}, {});
  view.resize(TextSelectionPopupController::kWindowWidth, TextSelectionPopupController::kWindowHeight);
  view.show();
  EXPECT_EQ(view.sizeHint().height(), 36);
  EXPECT_LE(view.sizeHint().width(), TextSelectionPopupController::kWindowWidth);
  const char* names[] = {"Copy", "Cut", "Paste"};
  QAbstractButton* buttons[] = {buttonNamed(view, names[0]), buttonNamed(view, names[1]),
                                buttonNamed(view, names[2])};
  for (QAbstractButton* button : buttons) ASSERT_TRUE(button);
  // Starts below zero so that a first button at x = 0 would pass; after that each button must lie
  // to the right of the one before.
  int lastX = -1;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(buttons[i]->toolTip(), QString::fromLatin1(names[i]));
    EXPECT_EQ(buttons[i]->accessibleName(), QString::fromLatin1(names[i]));
    EXPECT_TRUE(buttons[i]->text().isEmpty()) << "no text on the buttons";
    EXPECT_EQ(buttons[i]->size(), QSize(36, 24));
    EXPECT_EQ(buttons[i]->y(), 6) << "6 above and 6 below";
    EXPECT_GT(buttons[i]->x(), lastX);
    lastX = buttons[i]->x();
  }
  const auto dark = TextSelectionPopupView::colorsFor(ColorScheme::dark);
  const auto light = TextSelectionPopupView::colorsFor(ColorScheme::light);
  // An alpha kept in 255 steps can miss its decimal by half a step, about 0.00196, which fits
  // within the tolerance of 0.002.
  EXPECT_NEAR(dark.background.alphaF(), 0.95, 0.002);
  EXPECT_NEAR(light.background.alphaF(), 0.98, 0.002);
  // QColor::rgb() gives the colour as fully opaque, so this compares the hue alone and the line
  // below checks the opacity.
  EXPECT_EQ(dark.hoverHighlight.rgb(), QColor(Qt::white).rgb());
  EXPECT_NEAR(dark.hoverHighlight.alphaF(), 0.1, 0.005);
  EXPECT_EQ(light.hoverHighlight.rgb(), QColor(Qt::black).rgb());
  EXPECT_NEAR(light.hoverHighlight.alphaF(), 0.08, 0.005);
  EXPECT_LT(light.symbol.alphaF(), light.hoveredSymbol.alphaF())
      << "the secondary label colour until hovered";
  // Painted: the panel's own fill shows in its middle, the corners stay clear.
  view.setColorScheme(ColorScheme::dark);
  const QImage image = view.grab().toImage();
  // x = 70 is the middle of the 140 width and y = 2 is above the buttons, which start at 6, so the
  // pixel is the panel's own fill: 0.95 of 255 is about 242.
  EXPECT_GT(image.pixelColor(70, 2).alpha(), 200);
  EXPECT_LT(image.pixelColor(0, 0).alpha(), 60);
}
