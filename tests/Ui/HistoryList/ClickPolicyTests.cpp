// SPDX-License-Identifier: GPL-3.0-or-later
#include <QListView>
#include <QTest>

#include "Support/ClipboardManagerTestSupport.h"
#include "Support/TestEnvironment.h"
#include "Ui/HistoryList/ClickPolicy.h"
#include "Ui/HistoryList/HistoryListModel.h"

namespace {

// A history list on screen (offscreen) whose rows record what each click reached.
class ClickPolicyTest : public HistoryTest {
 protected:
  // The order matters here: the model is built over the manager's history, the view over the
  // model, and only a view that is shown and exposed gets clicked. A fatal failure in the last
  // check makes GoogleTest skip the test body.
  void SetUp() override {
    HistoryTest::SetUp();
    ClipboardManager& history = makeManager();
    history.setClipboardItems({text("first", 0), text("second", 10)});
    model = std::make_unique<HistoryListModel>(&history);
    view = std::make_unique<QListView>();
    view->setModel(model.get());
    view->resize(300, 200);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
  }
  void TearDown() override {
    // A QListView does not own its model, so the view goes first, then the model, and both before
    // the base class tears down what they were built on.
    view.reset();
    model.reset();
    HistoryTest::TearDown();
  }

  void install(const QString& singleClick, const QString& doubleClick) {
    // Makes a handler that logs its own label and the row's text, such as "select second". The
    // label is captured as a bare pointer, which holds because string literals are passed in.
    auto record = [this](const char* what) {
      return [this, what](const QModelIndex& index) {
        seen << QStringLiteral("%1 %2").arg(QLatin1String(what), index.data().toString());
      };
    };
    // The tap names the modifiers of its click, also when it comes after the double-click
    // interval (the keys are let go by then).
    auto tap = [this](const QModelIndex& index, Qt::KeyboardModifiers modifiers) {
      // Ctrl is appended before Shift, so both together would read "tap+ctrl+shift". Alt and Meta
      // are not named and would show as a plain "tap".
      QString what = QStringLiteral("tap");
      if (modifiers & Qt::ControlModifier) what += QStringLiteral("+ctrl");
      if (modifiers & Qt::ShiftModifier) what += QStringLiteral("+shift");
      seen << what + QLatin1Char(' ') + index.data().toString();
    };
    // The handlers go by position: tap, select-only, double-click. Swapping two would still
    // compile where their signatures match, but would mislabel the log.
    gestures = new RowGestureModifier(
        view.get(), ListItemInteractionPolicy::fromStrings(singleClick, doubleClick),
        {tap, record("select"), record("double")}, kInterval);
  }
  // visualRect gives viewport coordinates, which is why the clicks are sent to the viewport and
  // not to the view itself.
  QPoint onRow(int row) const { return view->visualRect(model->index(row)).center(); }
  void click(int row, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, onRow(row));
  }
  void doubleClick(int row) {
    click(row);
    // A quarter of the interval, 100 of 400, keeps the second click well inside the double-click
    // time.
    clock.advance(kInterval / 4);
    click(row);
  }

  static constexpr int kInterval = 400;
  std::unique_ptr<HistoryListModel> model;
  std::unique_ptr<QListView> view;
  // Null until install() runs, so a test must call that before using it.
  RowGestureModifier* gestures = nullptr;
  QStringList seen;
};

}  // namespace

TEST(ListDisplayStyle, RawValuesOrderAndTheTraysSwitches) {
  EXPECT_EQ(ListDisplayStyles::allCases(),
            (QList<ListDisplayStyle>{ListDisplayStyle::minimal, ListDisplayStyle::normal,
                                     ListDisplayStyle::card}));
  for (ListDisplayStyle style : ListDisplayStyles::allCases())
    EXPECT_EQ(ListDisplayStyles::fromRawValue(ListDisplayStyles::rawValue(style)), style);
  // Matching is exact: a capital letter is enough to get no style at all, with no fallback to a
  // default.
  EXPECT_FALSE(ListDisplayStyles::fromRawValue("Card"));
  EXPECT_FALSE(ListDisplayStyles::fromRawValue(""));
}

TEST(ListItemInteractionPolicy, StoredStringsAndTheSimultaneousCase) {
  struct Row {
    const char* single;
    const char* doubleClick;
    SingleClickAction singleAction;
    DoubleClickAction doubleAction;
    // True only where a single click selects and a double-click action is enabled.
    bool simultaneous;
  };
  // Unknown strings fall back to copy for the single click and to disabled for the double-click.
  // "Select" shows that a difference in case already counts as unknown.
  for (const Row& row : {
           Row{"select", "disabled", SingleClickAction::select, DoubleClickAction::disabled, false},
           Row{"select", "copy", SingleClickAction::select, DoubleClickAction::copy, true},
           Row{"select", "paste", SingleClickAction::select, DoubleClickAction::paste, true},
           Row{"copy", "paste", SingleClickAction::copy, DoubleClickAction::paste, false},
           Row{"paste", "copy", SingleClickAction::paste, DoubleClickAction::copy, false},
           Row{"Select", "", SingleClickAction::copy, DoubleClickAction::disabled, false},
           Row{"", "PASTE", SingleClickAction::copy, DoubleClickAction::disabled, false},
           Row{"tap", "twice", SingleClickAction::copy, DoubleClickAction::disabled, false},
       }) {
    const auto policy = ListItemInteractionPolicy::fromStrings(row.single, row.doubleClick);
    EXPECT_EQ(policy.singleClickAction, row.singleAction) << row.single;
    EXPECT_EQ(policy.doubleClickAction, row.doubleAction) << row.doubleClick;
    EXPECT_EQ(policy.usesSimultaneousDoubleClick(), row.simultaneous) << row.single;
  }
}

// The click-policy table, with real clicks on the rows of a list.
TEST_F(ClickPolicyTest, EachSettingRoutesPlainModifiedAndDoubleClicks) {
  struct Case {
    const char* single;
    const char* doubleClick;
    const char* gesture;  // plain, ctrl, shift, alt, meta, double
    // Both lists hold the whole log so far, so whatever ran at once appears again in the second.
    QStringList atOnce;   // what the gesture reached before the double-click interval passed
    QStringList after;    // and once it has
  };
  const QStringList none;
  // Selecting never waits, even with a double-click action set. Tapping waits only when there is
  // one: with copy/copy a plain click logs nothing until the interval is over, and a second click
  // at 100 replaces the pending tap, leaving "double second" alone. With the double-click
  // disabled, two quick clicks are simply two taps.
  const QList<Case> cases = {
      {"select", "disabled", "plain", {"select second"}, {"select second"}},
      {"select", "disabled", "ctrl", {"tap+ctrl second"}, {"tap+ctrl second"}},
      {"select", "disabled", "shift", {"tap+shift second"}, {"tap+shift second"}},
      {"select", "disabled", "alt", {"select second"}, {"select second"}},
      {"select", "disabled", "meta", {"select second"}, {"select second"}},
      {"select", "disabled", "double", {"select second", "select second"},
       {"select second", "select second"}},
      {"select", "copy", "plain", {"select second"}, {"select second"}},
      {"select", "paste", "ctrl", {"tap+ctrl second"}, {"tap+ctrl second"}},
      {"select", "copy", "double", {"select second", "double second"},
       {"select second", "double second"}},
      {"copy", "disabled", "plain", {"tap second"}, {"tap second"}},
      {"paste", "disabled", "shift", {"tap+shift second"}, {"tap+shift second"}},
      {"copy", "disabled", "double", {"tap second", "tap second"}, {"tap second", "tap second"}},
      {"copy", "copy", "plain", none, {"tap second"}},
      {"paste", "paste", "ctrl", none, {"tap+ctrl second"}},
      {"copy", "copy", "double", {"double second"}, {"double second"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1/%2 %3").arg(c.single, c.doubleClick, c.gesture).toStdString());
    // Only one modifier at a time may act on the view. On the first pass the pointer is null and
    // the delete does nothing.
    delete gestures;
    install(c.single, c.doubleClick);
    seen.clear();
    const QString gesture = QString::fromLatin1(c.gesture);
    if (gesture == "double") {
      doubleClick(1);
    } else {
      // Starts out empty, so "plain" matches none of the tests below and clicks without modifiers.
      Qt::KeyboardModifiers modifiers;
      if (gesture == "ctrl") modifiers = Qt::ControlModifier;
      if (gesture == "shift") modifiers = Qt::ShiftModifier;
      if (gesture == "alt") modifiers = Qt::AltModifier;
      if (gesture == "meta") modifiers = Qt::MetaModifier;
      click(1, modifiers);
    }
    EXPECT_EQ(seen, c.atOnce);
    // One step beyond the interval, so a tap still held back must have been delivered.
    clock.advance(kInterval + 1);
    EXPECT_EQ(seen, c.after);
    clock.advance(5000);  // the next case starts clear of this one's clicks
  }
}

TEST_F(ClickPolicyTest, NoActionWithoutGesturesOutsideTheRowsOrAfterADrag) {
  install("copy", "disabled");
  gestures->setShouldBuild(false);
  click(0);
  doubleClick(1);
  // Longer than two intervals, so a delayed tap would show up in the log too.
  clock.advance(1000);
  EXPECT_TRUE(seen.isEmpty());

  gestures->setShouldBuild(true);
  const QRect last = view->visualRect(model->index(1));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(20, last.bottom() + 40));
  // Press and release share the same height and differ by 60 pixels sideways, so it is the travel
  // that keeps this from counting as a click.
  QTest::mousePress(view->viewport(), Qt::LeftButton, {}, onRow(0));
  QTest::mouseMove(view->viewport(), onRow(0) + QPoint(60, 0));
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, onRow(0) + QPoint(60, 0));
  clock.advance(1000);
  EXPECT_TRUE(seen.isEmpty());

  // A select-only click on a list that has no select-only handler does nothing.
  gestures->setPolicy(ListItemInteractionPolicy::fromStrings("select", "disabled"));
  // Only the tap handler is set. The plain click finds no select handler, while the Ctrl click is
  // routed to the tap, which shows that the new actions are in force.
  gestures->setActions({[this](const QModelIndex&, Qt::KeyboardModifiers) { seen << "tap"; }, {}, {}});
  click(0);
  click(0, Qt::ControlModifier);
  EXPECT_EQ(seen, QStringList{"tap"});
}
