// SPDX-License-Identifier: GPL-3.0-or-later
#include <QListView>
#include <QTest>

#include "Support/ClipboardManagerTestSupport.h"
#include "Support/TestEnvironment.h"
#include "Ui/HistoryList/ClickPolicy.h"
#include "Ui/HistoryList/HistoryListModel.h"
#include "Ui/HistoryList/MinimalRowDelegate.h"
#include "Ui/HistoryList/SourceAppIcons.h"
#include "Support/SharedSeams.h"

namespace {

// The fixture puts a real history, list model and delegate behind a QListView, so tests can send
// clicks and grab pixels along the path a user's input and painting take. Items handed to show go
// into the manager, the model exposes them as rows, and the delegate lays out and paints those
// rows. Tests of geometry or time text alone build a delegate of their own and skip the view. The
// view holds plain pointers to model and delegate, so the fixture owns all three and takes them
// down in a fixed order.
class MinimalRowTest : public HistoryTest {
protected:
  // A list of the history drawn with the minimal rows, shown offscreen.
  void show(const ClipboardItemList& items) {
    ClipboardManager& history = makeManager();
    history.setClipboardItems(items);
    model = std::make_unique<HistoryListModel>(&history);
    delegate = std::make_unique<MinimalRowDelegate>();
    view = std::make_unique<QListView>();
    view->setModel(model.get());
    view->setItemDelegate(delegate.get());
    view->resize(400, 300);
    view->show();
    // A failed ASSERT leaves only this helper, and the calling test runs on; model, delegate and
    // view are already set by then.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
  }
  // The view goes first because QListView owns neither its model nor its delegate and would be
  // left with dangling pointers. The model was built on a pointer to the history, so it goes
  // before the base fixture's teardown.
  void TearDown() override {
    view.reset();
    delegate.reset();
    model.reset();
    HistoryTest::TearDown();
  }
  // Declared in this order so that plain member destruction, which runs backwards, also drops the
  // view before the delegate and the model.
  std::unique_ptr<HistoryListModel> model;
  std::unique_ptr<MinimalRowDelegate> delegate;
  std::unique_ptr<QListView> view;
};

}  // namespace

TEST_F(MinimalRowTest, PaddingsBoxesAndTheTimeColumnFollowTheSettings) {
  MinimalRowDelegate rows;
  EnhancedClipboardCardSettings settings;  // the defaults: fs 14, super-compact
  rows.setSettings(settings);
  const QRect row(0, 0, 300, rows.rowHeight());
  MinimalRowDelegate::Layout parts = rows.layout(row);
  // The 18 pixel icon starts after the padding of 6 and is centred vertically: its top lies 9,
  // half its side, above the middle of the row.
  EXPECT_EQ(parts.icon, QRectF(6, row.height() / 2.0 - 9, 18, 18));
  EXPECT_EQ(parts.glyph.left(), 6 + 18 + 6);
  EXPECT_EQ(parts.time.width(), MinimalRowDelegate::kTimeLabelWidth);
  // QRectF::right() is x plus width, without the minus one of QRect::right(), so the label ends at
  // exactly 294.
  EXPECT_EQ(parts.time.right(), 300 - 6);
  const int compactHeight = rows.rowHeight();
  // The lower bound is the icon's 18 plus a padding of 2 above and below. It is no equality
  // because the height may also depend on the font.
  EXPECT_GE(compactHeight, 18 + 4);

  // Not super-compact: paddings 10 and minimalItemPadding; no icon, no time: the title widens.
  settings.minimalSuperCompact = false;
  settings.minimalItemPadding = 9;
  settings.minimalShowSourceAppIcon = false;
  settings.minimalShowCopyTime = false;
  rows.setSettings(settings);
  parts = rows.layout(QRect(0, 0, 300, rows.rowHeight()));
  EXPECT_TRUE(parts.icon.isEmpty());
  EXPECT_TRUE(parts.time.isEmpty());
  EXPECT_EQ(parts.glyph.left(), 10);
  EXPECT_EQ(parts.title.right(), 300 - 10);
  // Only the vertical padding changes the height: from 2 to 9 on both sides adds 14. Hiding the
  // icon and the time takes nothing off.
  EXPECT_EQ(rows.rowHeight(), compactHeight + 2 * (9 - 2));
}

// The item is 120 seconds old, hence "2m". An hour later its age is 3720 seconds, which reads
// "1h", but while scrolling the earlier text is returned; it is worked out afresh once scrolling
// ends.
TEST_F(MinimalRowTest, TimesComeFromTheCacheWhileScrolling) {
  MinimalRowDelegate rows;
  const ClipboardItemPtr item = text("hello", 120);
  EXPECT_EQ(rows.timeText(*item, 0), "2m");
  clock.advance(3600 * 1000);
  rows.setScrolling(true);
  EXPECT_EQ(rows.timeText(*item, 0), "2m");
  rows.setScrolling(false);
  EXPECT_EQ(rows.timeText(*item, 0), "1h");
}

TEST_F(MinimalRowTest, ClickingTheTimeSwitchesEveryRowBetweenTimesAndNumbers) {
  show({text("first", 30), text("second", 300)});
  ASSERT_FALSE(delegate->settings().showItemNumberInsteadOfCopyTime);
  const QRect rowRect = view->visualRect(model->index(1));
  // visualRect is in viewport coordinates, so the points derived from the layout can be clicked on
  // the viewport as they are.
  const QPoint onTime = delegate->layout(rowRect).time.center().toPoint();
  const QPoint onTitle = delegate->layout(rowRect).title.center().toPoint();

  // The title click comes first as the control: it must leave the setting off, so that the later
  // change can only come from the label.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, onTitle);
  TestEnvironment::processEvents();
  EXPECT_FALSE(UserDefaults::standard().boolForKey("showItemNumberInsteadOfCopyTime"));

  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, onTime);
  TestEnvironment::processEvents();
  EXPECT_TRUE(UserDefaults::standard().boolForKey("showItemNumberInsteadOfCopyTime"));
  EXPECT_TRUE(delegate->settings().showItemNumberInsteadOfCopyTime);
  // Numbers count from one, so the row at index 1 shows "2". After the second click its age of 300
  // seconds reads "5m" again.
  EXPECT_EQ(delegate->timeText(*model->itemAt(1), 1), "2");

  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, onTime);
  TestEnvironment::processEvents();
  EXPECT_FALSE(UserDefaults::standard().boolForKey("showItemNumberInsteadOfCopyTime"));
  EXPECT_EQ(delegate->timeText(*model->itemAt(1), 1), "5m");
}

// The time label is a control of the row: while the row's click copies or pastes, or selects
// with the double click off, a click on the label is the row's click and leaves the times alone.
TEST_F(MinimalRowTest, TheTimeLabelTakesItsClickOnlyWhileTheRowLeavesItsControlsTheirs) {
  show({text("first", 30), text("second", 300)});
  struct Case {
    const char* single;
    const char* doubleClick;
    bool gesturesOn;
    bool switches;                        // the click switches times and numbers
    std::optional<QStringList> reached;   // what the row's gestures reached, when it matters
  };
  // An empty list in the last column demands that no gesture fired, while nullopt leaves the
  // gestures unchecked. The last case repeats copy/paste with the gestures off, and there the
  // label gets its click back.
  const QList<Case> cases = {
      {"copy", "disabled", true, false, QStringList{"tap second"}},
      {"paste", "disabled", true, false, QStringList{"tap second"}},
      {"copy", "paste", true, false, QStringList{"tap second"}},
      {"paste", "copy", true, false, QStringList{"tap second"}},
      {"select", "disabled", true, false, QStringList{"select second"}},
      {"select", "copy", true, true, std::nullopt},
      {"copy", "paste", false, true, QStringList{}},
  };
  constexpr int kInterval = 400;
  QStringList seen;
  // Builds a callback that notes the gesture and the row's display text, such as "tap second". It
  // refers to seen, which outlives the gestures of each case.
  auto record = [&seen](const char* what) {
    return [&seen, what](const QModelIndex& index) {
      seen << QStringLiteral("%1 %2").arg(QLatin1String(what), index.data().toString());
    };
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1/%2 gestures %3")
                     .arg(c.single, c.doubleClick, c.gesturesOn ? "on" : "off")
                     .toStdString());
    // The cases share one view and delegate, and a switching case leaves the setting on, so each
    // starts by putting it back and letting pending events run.
    UserDefaults::standard().set(QStringLiteral("showItemNumberInsteadOfCopyTime"), false);
    TestEnvironment::processEvents();
    auto gestures = std::make_unique<RowGestureModifier>(
        view.get(), ListItemInteractionPolicy::fromStrings(c.single, c.doubleClick),
        RowGestureModifier::Actions{
            [tap = record("tap")](const QModelIndex& index, Qt::KeyboardModifiers) { tap(index); },
            record("select"), record("double")},
        kInterval);
    gestures->setShouldBuild(c.gesturesOn);
    delegate->setGestures(gestures.get());
    seen.clear();
    const QRect rowRect = view->visualRect(model->index(1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      delegate->layout(rowRect).time.center().toPoint());
    // A single click may be held back until no second one can follow; stepping one past the
    // interval lets it through before the results are read.
    clock.advance(kInterval + 1);
    TestEnvironment::processEvents();
    EXPECT_EQ(UserDefaults::standard().boolForKey("showItemNumberInsteadOfCopyTime"), c.switches);
    EXPECT_EQ(delegate->settings().showItemNumberInsteadOfCopyTime, c.switches);
    if (c.reached) {
      EXPECT_EQ(seen, *c.reached);
    }
    // The delegate is not told of this. After the last case no new gestures are set, so the click
    // below the loop meets a delegate whose gestures have been destroyed.
    gestures.reset();
    clock.advance(5000);  // the next case starts clear of this one's clicks
  }
  // A delegate whose gestures are gone falls back to the label taking its clicks.
  UserDefaults::standard().set(QStringLiteral("showItemNumberInsteadOfCopyTime"), false);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                    delegate->layout(view->visualRect(model->index(0))).time.center().toPoint());
  TestEnvironment::processEvents();
  EXPECT_TRUE(delegate->settings().showItemNumberInsteadOfCopyTime);
}

TEST_F(MinimalRowTest, EveryKindPaintsAndRowsHaveTheirTextForScreenReaders) {
  QImage image(40, 30, QImage::Format_ARGB32);
  image.fill(Qt::blue);
  const ClipboardItemPtr secret = text("my secret words", 10);
  secret->setIsConcealed(true);
  // One row for each kind: plain text, a link, a colour code, concealed text at index 3, and an
  // image.
  show({text("plain"), text("https://example.org/page"), text("#3366ff"), secret,
        ClipboardItem::initWithImage(ClipboardItem::Basics{}, image)});
  delegate->setThumbnailProvider([&](const QUuid&) { return image; });
  const QImage shot = view->grab().toImage();
  ASSERT_FALSE(shot.isNull());
  // Something other than the background was drawn in the first row.
  const QRect first = view->visualRect(model->index(0));
  EXPECT_EQ(first.height(), delegate->rowHeight());
  // The reference pixel lies on the row's bottom line, 60 pixels in from the right edge. The scan
  // below stops at the first pixel that differs from it.
  const QColor background = shot.pixelColor(first.right() - 60, first.bottom());
  bool drawn = false;
  for (int x = first.left(); x < first.right() && !drawn; ++x)
    for (int y = first.top(); y <= first.bottom() && !drawn; ++y)
      drawn = shot.pixelColor(x, y) != background;
  EXPECT_TRUE(drawn);
  // Scrolling cuts work but still paints.
  delegate->setScrolling(true);
  EXPECT_FALSE(view->grab().isNull());

  EXPECT_EQ(model->index(0).data(Qt::AccessibleTextRole).toString(), "plain");
  EXPECT_FALSE(model->index(3).data(Qt::AccessibleTextRole).toString().contains("secret"));
  // The model's accessible text and the delegate's title are separate ways for the words to get
  // out, so both are checked.
  EXPECT_FALSE(delegate->titleText(*model->itemAt(3)).contains("secret"));
}

TEST_F(MinimalRowTest, TheSourceApplicationsIconComesFromTheInstalledIcons) {
  QStringList asked;
  // The suffix tells a request limited to cached icons from a full one in the same list.
  SourceAppIcons::setProvider([&asked](const QString& bundle, bool cachedOnly) {
    asked << bundle + (cachedOnly ? QStringLiteral(" cached") : QString());
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(QColor(250, 10, 10));
    return icon;
  });
  // The provider is shared and refers to the local list above, so it is cleared when the test's
  // scope ends, before that list is destroyed.
  const ScopedRestore restore([] { SourceAppIcons::setProvider({}); });
  ClipboardItem::Basics basics;
  basics.sourceAppBundleIdentifier = QStringLiteral("org.example.Editor");
  show({ClipboardItem::initWithText(basics, QStringLiteral("from the editor"))});
  const QImage shot = view->grab().toImage();
  EXPECT_TRUE(asked.contains(QStringLiteral("org.example.Editor"))) << asked.join(", ").toStdString();
  // The icon's red is on screen.
  bool red = false;
  // The icon is one solid colour, so scaling leaves its inner pixels unchanged and an exact
  // comparison works.
  for (int y = 0; y < shot.height() && !red; ++y)
    for (int x = 0; x < shot.width() && !red; ++x) red = shot.pixelColor(x, y) == QColor(250, 10, 10);
  EXPECT_TRUE(red);
  // While the list scrolls only cached icons are asked for.
  asked.clear();
  delegate->setScrolling(true);
  view->grab();
  EXPECT_TRUE(asked.contains(QStringLiteral("org.example.Editor cached")));
  // A painter with a provider of its own asks only that one.
  asked.clear();
  // It returns a null pixmap on purpose: the list staying empty shows that the shared provider is
  // not asked even when the delegate's own has no icon.
  delegate->setIconProvider([](const QString&, bool) { return QPixmap(); });
  view->grab();
  EXPECT_TRUE(asked.isEmpty());
}
