// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>

#include "Diagnostics/ClickDebugLogger.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/SharedSeams.h"
#include "Ui/Kit/ClickRouter.h"
#include "Ui/Kit/KeyCodes.h"
#include "Ui/Kit/KeyRouter.h"
#include "Ui/Kit/ScrollActivity.h"

namespace {

// Sends synthetic Qt events to real widgets and compares what the key, click and scroll helpers
// report with the expected codes, signals and trace lines. The key tests register a handler for a
// root view and collect the presses it receives. The click and scroll tests run on this fixture,
// which puts a hand-driven clock in the shared seam, so a timeout elapses when the test advances
// the clock and not by waiting. Those tests gather signals in a list, and a step is often followed
// by a long advance to show that nothing arrives late.
class ClockTest : public ::testing::Test {
 protected:
  MemoryClock clock;
  // Declared after the clock on purpose: members are destroyed in reverse order, so the scope ends
  // while the clock it was given still exists.
  ScopedRestore clockScope = installShared(&Clock::setShared, static_cast<Clock*>(&clock));
};

}  // namespace

TEST(KeyCodes, StoredCodesAndMasksBothWays) {
  struct Row {
    int qtKey;
    int code;
  };
  // Each row is checked in both directions, so it must be a one-to-one pair; a key that shares its
  // code with another belongs below the loop.
  for (const Row& row : {Row{Qt::Key_A, 0x00}, Row{Qt::Key_V, 0x09}, Row{Qt::Key_1, 0x12},
                         Row{Qt::Key_0, 0x1D}, Row{Qt::Key_Return, 0x24}, Row{Qt::Key_Space, 0x31},
                         Row{Qt::Key_Escape, 0x35}, Row{Qt::Key_Backspace, 0x33},
                         Row{Qt::Key_Delete, 0x75}, Row{Qt::Key_Left, 0x7B},
                         Row{Qt::Key_Up, 0x7E}, Row{Qt::Key_F1, 0x7A}, Row{Qt::Key_F12, 0x6F}}) {
    EXPECT_EQ(KeyCodes::keyCode(row.qtKey), row.code) << row.code;
    EXPECT_EQ(KeyCodes::qtKey(row.code), row.qtKey) << row.code;
  }
  EXPECT_EQ(KeyCodes::keyCode(Qt::Key_1, true), 0x53);  // the keypad's own code
  // Enter shares 0x24 with Return, and the way back gives Return, as the table above checks.
  EXPECT_EQ(KeyCodes::keyCode(Qt::Key_Enter), 0x24);
  // Zero is a real code, that of A, so a key without a code must not be reported as zero; a
  // router's press carries an optional for this reason.
  EXPECT_FALSE(KeyCodes::keyCode(Qt::Key_VolumeUp));
  EXPECT_FALSE(KeyCodes::qtKey(0x34));

  // 0x120000 is 0x100000 for Control plus 0x20000 for Shift.
  EXPECT_EQ(KeyCodes::modifierMask(Qt::ControlModifier | Qt::ShiftModifier), 0x120000u);
  EXPECT_EQ(KeyCodes::modifierMask(Qt::AltModifier | Qt::MetaModifier), 0xC0000u);
  // The bit 0x8000 stands for no Qt modifier here and is dropped, leaving Control alone.
  EXPECT_EQ(KeyCodes::qtModifiers(0x100000 | 0x8000), Qt::KeyboardModifiers(Qt::ControlModifier));
  EXPECT_EQ(KeyCodes::displayText(0x09, 0x120000), "Ctrl+Shift+V");
}

TEST(KeyRouter, TheRootViewSeesEachKeyOnceAndMayTakeIt) {
  QWidget root;
  auto* layout = new QVBoxLayout(&root);
  auto* field = new QLineEdit(&root);
  layout->addWidget(field);
  root.show();
  field->setFocus();
  QApplication::setActiveWindow(&root);

  KeyRouter router;
  QList<KeyRouter::KeyPress> seen;
  // The handler's result decides the key's fate: true keeps it from the focused field, false lets
  // it through.
  router.registerRoot(&root, [&](const KeyRouter::KeyPress& press) {
    seen << press;
    return press.keyCode == 0x7D;  // the root takes the down arrow
  });
  QTest::keyClick(field, Qt::Key_X, Qt::ShiftModifier);  // a Shift press first: not a key of its own
  QTest::keyClick(field, Qt::Key_Down);
  // An assertion that ends the test, because the entries are indexed right below.
  ASSERT_EQ(seen.size(), 2);
  EXPECT_EQ(seen[0].keyCode, 0x07);
  EXPECT_EQ(seen[0].modifiers, KeyCodes::kShift);
  EXPECT_EQ(seen[1].keyCode, 0x7D);
  // Compared in upper case, so the case of the typed letter does not matter.
  EXPECT_EQ(field->text().toUpper(), "X");  // keys the root did not take go on to the field

  // From here on the handler must stay silent: the count remains 2 after another key.
  router.unregisterRoot(&root);
  QTest::keyClick(field, Qt::Key_Y);
  EXPECT_EQ(seen.size(), 2);
}

// A window in which nothing has the focus gets its keys itself: the root view inside it takes
// them (the history window on Xwayland under sway is active that way); a window without a root
// view keeps its keys.
TEST(KeyRouter, TheKeysOfAWindowWithNothingFocusedGoToItsRootView) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* root = new QWidget(&window);
  layout->addWidget(root);
  window.show();
  QApplication::setActiveWindow(&window);
  // The premise of the test: with a focused widget the key would not be left to the window itself.
  ASSERT_EQ(QApplication::focusWidget(), nullptr);
  QWidget other;
  other.show();

  KeyRouter router;
  QList<int> seen;
  router.registerRoot(root, [&](const KeyRouter::KeyPress& press) {
    // A press without a code would show up as -1 instead of being lost.
    seen << press.keyCode.value_or(-1);
    return true;
  });
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_EQ(seen, QList<int>{0x35});
  QTest::keyClick(&other, Qt::Key_Escape);
  EXPECT_EQ(seen, QList<int>{0x35});
}

TEST_F(ClockTest, ClickRouterHoldsSingleClicksBackOnlyWhileDoubleClicksMeanSomething) {
  QWidget view;
  view.resize(300, 100);
  view.show();
  // Double clicks mean something, the interval is 400 ms, and a press moved 10 pixels is no longer
  // a click.
  ClickRouter router(&view, ClickRouter::Settings{true, 400, 10});
  // The hit test names a button by its number and answers -1 for none. The rectangle spans x 270
  // to 299 and y 0 to 19, so (280, 10) is button 7 and (50, 50) is plain view.
  router.setButtonHitTest([](const QPoint& p) { return QRect(270, 0, 30, 20).contains(p) ? 7 : -1; });
  QStringList events;
  QObject::connect(&router, &ClickRouter::singleClicked, [&] { events << "single"; });
  QObject::connect(&router, &ClickRouter::doubleClicked, [&] { events << "double"; });
  QObject::connect(&router, &ClickRouter::titleBarButtonClicked,
                   [&](int b) { events << QStringLiteral("button %1").arg(b); });
  QObject::connect(&router, &ClickRouter::dragStarted, [&] { events << "drag"; });

  QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(50, 50));
  EXPECT_TRUE(events.isEmpty());
  // The interval's end counts: the held click is delivered at exactly 400 ms.
  clock.advance(400);
  EXPECT_EQ(events, QStringList{"single"});

  events.clear();
  QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(50, 50));
  clock.advance(200);
  QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(52, 50));
  // Well past the interval, so a first click that was still pending would appear here as an extra
  // "single".
  clock.advance(1000);
  EXPECT_EQ(events, QStringList{"double"});

  events.clear();
  QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(280, 10));
  // No clock advance before this check: a button's click is not held back, even with double clicks
  // on.
  EXPECT_EQ(events, QStringList{"button 7"});

  events.clear();
  QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(50, 50));
  // 30 pixels from the press, past the limit of 10, so the release afterwards adds no click.
  QTest::mouseMove(&view, QPoint(80, 50));
  QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(80, 50));
  clock.advance(1000);
  EXPECT_EQ(events, QStringList{"drag"});

  // Without a double-click action a single click comes at once.
  events.clear();
  router.setSettings(ClickRouter::Settings{false, 400, 10});
  QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(50, 50));
  EXPECT_EQ(events, QStringList{"single"});

  // A short fast drag whose moves were never reported is no click once released 10 pixels or
  // more from the press, in either mode; a wobble under that still clicks.
  for (const bool doubles : {false, true}) {
    events.clear();
    router.setSettings(ClickRouter::Settings{doubles, 400, 10});
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(50, 50));
    // 12 pixels from the press, and no move event in between: the release point alone has to rule
    // out the click.
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(62, 50));
    clock.advance(1000);
    EXPECT_TRUE(events.isEmpty()) << doubles << " " << events.join(' ').toStdString();
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(50, 50));
    // 4 across and 3 down is 5 pixels, under the limit.
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(54, 53));
    // With double clicks on, the single is still held back at the release; without them this
    // advance changes nothing.
    clock.advance(1000);
    EXPECT_EQ(events, QStringList{"single"}) << doubles;
  }
}

// With the click trace on, each press and what decided it are written down: the press point,
// the single click held back and delivered with its delay, the double click, the immediate
// single, a button's press, and the click a short drag turned back into.
TEST_F(ClockTest, ClickRouterTracesEachDecision) {
  QWidget view;
  view.resize(300, 100);
  view.show();
  ClickRouter router(&view, ClickRouter::Settings{true, 400, 10});
  router.setButtonHitTest([](const QPoint& p) { return QRect(270, 0, 30, 20).contains(p) ? 7 : -1; });
  ClickDebugLogger& logger = ClickDebugLogger::shared();
  logger.setEnabled(true);
  // Reads the trace and empties it, so each call returns what was logged since the last one. The
  // cut keeps the closing bracket of the time stamp, which is why expected lines start with "]"; a
  // line without a stamp is trimmed instead. Events are processed on both sides so that queued
  // work does not spill into the next reading.
  const auto lines = [&] {
    QCoreApplication::processEvents();
    QStringList out;
    for (const QString& line : logger.logText().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
      // Without the time stamp.
      out << (line.startsWith(QLatin1Char('[')) ? line.mid(line.indexOf(QLatin1Char(']'))) : line.trimmed());
    logger.clear();
    QCoreApplication::processEvents();
    return out;
  };
  lines();
  // The gestures capture by reference and run later in the loop, once the case's settings are
  // applied. A fourth setting of false delivers the single at once while double clicks stay on.
  const struct {
    const char* name;
    ClickRouter::Settings settings;
    std::function<void()> gesture;
    QStringList expected;
  } cases[] = {
      {"a single click waits for the interval",
       {true, 400, 10},
       [&] {
         QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(50, 40));
         clock.advance(400);
       },
       {"] TAP  (mouseDown at 50,40)",
        "] APPKIT clickBridge source=mouseUp clickCount=1 delaying single for 0.400s",
        "] APPKIT clickBridge source=mouseUp clickCount=1 -> single(delayed)",
        "copy timing: delayed for 400ms waiting for double-click disambiguation"}},
      {"a double click",
       {true, 400, 10},
       [&] {
         QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(50, 40));
         clock.advance(150);
         // 150 ms after the first click, inside the 400: the pending single is dropped, so no
         // delayed line is expected.
         QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(51, 40));
         clock.advance(1000);
       },
       {"] TAP  (mouseDown at 50,40)",
        "] APPKIT clickBridge source=mouseUp clickCount=1 delaying single for 0.400s",
        "] TAP  (mouseDown at 51,40)", "] APPKIT clickBridge source=mouseUp clickCount=2 -> double"}},
      {"the single click counts at once",
       {true, 400, 10, false},
       [&] { QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(50, 40)); },
       {"] TAP  (mouseDown at 50,40)", "] APPKIT clickBridge source=mouseUp clickCount=1 -> single(immediate)"}},
      {"no double clicks",
       {false, 400, 10},
       [&] { QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(50, 40)); },
       {"] TAP  (mouseDown at 50,40)", "] APPKIT clickBridge source=mouseUp clickCount=1 -> single"}},
      {"a title-bar button",
       {true, 400, 10},
       [&] { QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(280, 10)); },
       {"] TAP  (mouseDown at 280,10)", "✗ Click blocked: title-bar token changed during click"}},
      {"a short drag turned back into a click",
       {false, 400, 10},
       [&] { router.clickAfterShortDrag(QPoint(60, 40), {}); },
       {"] APPKIT clickBridge source=dragEndedNoDrop clickCount=1 -> single"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    router.setSettings(c.settings);
    // Separates the cases: 2000 ms outlasts the 400 ms interval, so a click left pending fires now
    // and the next press is not paired with the last one. The reading after it discards whatever
    // that logged.
    clock.advance(2000);
    lines();
    c.gesture();
    EXPECT_EQ(lines(), c.expected);
  }
  // The logger is shared, so leaving it on would carry the trace into later tests.
  logger.setEnabled(false);
}

TEST_F(ClockTest, ScrollActivitySettlesAfterTheListStaysStill) {
  QListWidget list;
  // Far more rows than 100 pixels can show, which gives the scroll bar a range; without one,
  // setting its value would move nothing.
  for (int i = 0; i < 200; ++i) list.addItem(QStringLiteral("row %1").arg(i));
  list.resize(200, 100);
  list.show();
  ScrollActivity activity(nullptr, 150);
  activity.watch(&list);
  QList<bool> changes;
  QObject::connect(&activity, &ScrollActivity::scrollingChanged, [&](bool s) { changes << s; });
  list.verticalScrollBar()->setValue(10);
  EXPECT_TRUE(activity.isScrolling());
  clock.advance(100);
  list.verticalScrollBar()->setValue(20);
  // 200 ms after the first movement but 100 after the second: still scrolling, because each
  // movement starts the 150 ms again.
  clock.advance(100);
  EXPECT_TRUE(activity.isScrolling());
  // Completes exactly 150 ms since the last movement.
  clock.advance(50);
  EXPECT_FALSE(activity.isScrolling());
  // The second movement is not announced again: one true and one false for the whole scroll.
  EXPECT_EQ(changes, (QList<bool>{true, false}));
}
