// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "Actions/HotkeySet.h"
#include "Ui/Kit/KeyCodes.h"
#include "Ui/Kit/ShortcutRecorder.h"
#include "Base/NotificationCenter.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Ui/Kit/AccessibilityIdentifiers.h"
#include "Ui/Kit/CardLayout.h"
#include "Ui/Kit/EnhancedClipboardCardSettings.h"
#include "Ui/Kit/TitleBarItemId.h"

using namespace CardLayout;
using Id = TitleBarItemId;

namespace {

// The default order, which runs copyTime, fileManager, analyze, quickLook, link, tts, trash, pin.
// Many expectations below lean on it.
QList<Id> all() { return TitleBarItemIds::allCases(); }

// A settings store of its own, and the process-wide button order forgotten before and after.
class CardSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { TitleBarItemIds::forgetSharedOrder(); }
  void TearDown() override { TitleBarItemIds::forgetSharedOrder(); }
  // Each test gets a new in-memory store, so no key is set at its start and nothing written here
  // outlives it.
  UserDefaults defaults{std::make_unique<MemoryDefaultsStorage>()};
};

}  // namespace

TEST_F(CardSettingsTest, SnapshotBuildersFillTheirOwnFields) {
  const auto tab = EnhancedClipboardCardSettings::forHistoryTab(defaults);
  // Every key absent: the table's defaults, the background's transparency among them.
  const EnhancedClipboardCardSettings defaultsOfTheTable;
  // Equality takes in the whole snapshot, so reading an empty store must give the same values as a
  // default-constructed one.
  EXPECT_EQ(tab, defaultsOfTheTable);
  EXPECT_EQ(tab.cardTitleBarStyleRaw, "appTint");
  EXPECT_TRUE(tab.useTintedTitleBar);
  EXPECT_EQ(tab.cellBorderColor, EnhancedClipboardCardSettings::defaultCellBorderColor());

  defaults.set("useCardBasedLayout", false);
  defaults.set("cardTitleBarStyle", "minimal");
  defaults.set("singleClickAction", "sideways");
  // Settings are read while the builder runs, so a changed store needs a new snapshot. The layout
  // and style keys are both set by now, so the two flags below don't show which key turned them
  // off.
  const auto lists = EnhancedClipboardCardSettings::forHistoryTab(defaults);
  EXPECT_FALSE(lists.useAppColoredTitleBar);
  EXPECT_FALSE(lists.useTintedTitleBar);
  EXPECT_EQ(lists.cardTitleBarStyleRaw, "minimal");
  EXPECT_EQ(lists.singleClickActionRaw, "sideways");  // passed on as stored

  defaults.set("selectionBorderWidth", 2.0);
  defaults.set("showItemNumberInsteadOfCopyTime", true);
  defaults.set("listItemFontSize", 20.0);
  defaults.set("showCategoryIcons", false);
  // These switches reach the tray builders as arguments and not from the store. They are plain
  // bools matched by position, so swapping two would still compile.
  const EnhancedClipboardCardSettings::TrayInputs tray{false, true, true, true};
  const auto square = EnhancedClipboardCardSettings::forTrayCards(defaults, tray, true);
  EXPECT_TRUE(square.useTintedTitleBar);
  // Only the last argument differs from the call above, so it alone decides the tint here.
  EXPECT_FALSE(EnhancedClipboardCardSettings::forTrayCards(defaults, tray, false).useTintedTitleBar);
  // The store still says "minimal", but tray cards fix their style. The border width below, in
  // contrast, is the stored 2.0.
  EXPECT_EQ(square.cardTitleBarStyleRaw, "appTint");
  EXPECT_FALSE(square.showCopyTimeInTitleBar);
  EXPECT_TRUE(square.enableHotkeyPaste);
  EXPECT_EQ(square.selectionBorderWidth, 2.0);
  const auto rows = EnhancedClipboardCardSettings::forTrayRows(defaults, tray);
  EXPECT_FALSE(rows.useAppColoredTitleBar);
  // The store says true here and the tray switches are the same as for the cards, so rows turn
  // item numbers and hotkey paste off themselves.
  EXPECT_FALSE(rows.showItemNumberInsteadOfCopyTime);
  EXPECT_FALSE(rows.enableHotkeyPaste);
  const auto grid = EnhancedClipboardCardSettings::forCollectionGrid(defaults);
  // Fixed at 4.5 although 2.0 is stored. The card layout is likewise on against a stored false,
  // while the item-number flag does come from the store.
  EXPECT_EQ(grid.selectionBorderWidth, 4.5);
  EXPECT_TRUE(grid.useCardBasedLayout);
  EXPECT_TRUE(grid.showItemNumberInsteadOfCopyTime);
  const auto detached = EnhancedClipboardCardSettings::forDetachedCard(defaults);
  EXPECT_EQ(detached.listItemFontSize, 14.0);  // fixed, whatever is stored
  EXPECT_EQ(detached.selectionBorderWidth, 4.5);
  EXPECT_TRUE(detached.showItemNumberInsteadOfCopyTime);
  EXPECT_FALSE(detached.enableHotkeyPaste);
  // This one follows the store, where it was switched off above, unlike the fixed font size and
  // border width.
  EXPECT_FALSE(detached.showCategoryIcons);
  EXPECT_EQ(detached.cardTitleBarStyleRaw, "appTint");
}

TEST_F(CardSettingsTest, TheStoredBorderBytesTakePartInEquality) {
  defaults.set("cellBorderColor", QByteArray("#336699"));
  const auto upper = EnhancedClipboardCardSettings::read(defaults);
  // The trailing space does not change the colour that is read, only the stored bytes.
  defaults.set("cellBorderColor", QByteArray("#336699 "));
  const auto spaced = EnhancedClipboardCardSettings::read(defaults);
  EXPECT_EQ(upper.cellBorderColor, spaced.cellBorderColor);
  // The parsed colours match, yet the snapshots differ: a change in the raw bytes alone counts as
  // a change of settings.
  EXPECT_NE(upper, spaced);
  // A number in place of bytes can't be read as a colour, so the default colour is used.
  defaults.set("cellBorderColor", 42);
  EXPECT_EQ(EnhancedClipboardCardSettings::read(defaults).cellBorderColor,
            EnhancedClipboardCardSettings::defaultCellBorderColor());
}

TEST_F(CardSettingsTest, StoredButtonOrderLoadsCompletedOrFallsBack) {
  EXPECT_EQ(TitleBarItemIds::loadOrder(defaults), all());
  struct Row {
    QByteArray stored;
    QList<Id> loaded;
  };
  // Cases missing from a valid list are added after it in default order: pin and copyTime are
  // followed by the other six. Repeats stay, so two tts give nine entries. One unknown name or one
  // element that isn't text discards the whole list, not just that element.
  const QList<Row> rows{
      {R"(["pin","copyTime"])",
       {Id::pin, Id::copyTime, Id::fileManager, Id::analyze, Id::quickLook, Id::link,
        Id::tts, Id::trash}},
      {R"(["tts","tts"])",
       {Id::tts, Id::tts, Id::copyTime, Id::fileManager, Id::analyze, Id::quickLook,
        Id::link, Id::trash, Id::pin}},
      {R"(["pin","rocket","copyTime"])", all()},
      {R"(["pin",3])", all()},
      {"not json", all()},
      {R"({"pin":1})", all()},
  };
  for (const Row& row : rows) {
    // Written as bytes, since the same JSON stored as a string is ignored, as the last check
    // shows.
    defaults.set(Settings::titleBarIconOrder.key(), row.stored);
    EXPECT_EQ(TitleBarItemIds::loadOrder(defaults), row.loaded) << row.stored.toStdString();
  }
  // Text in place of data is not an order.
  defaults.set(Settings::titleBarIconOrder.key(), QStringLiteral(R"(["pin"])"));
  EXPECT_EQ(TitleBarItemIds::loadOrder(defaults), all());
}

TEST_F(CardSettingsTest, SavingAndResettingTheOrderReachEveryTitleBar) {
  int changes = 0;
  QObject context;
  NotificationCenter::defaultCenter().addObserver(TitleBarItemIds::kOrderDidChange, &context,
                                                  [&](const Notification&) { ++changes; });
  EXPECT_EQ(TitleBarItemIds::shownOrder(defaults), all());
  TitleBarItemIds::saveOrder(defaults, {Id::trash, Id::pin});
  // Exactly one notification per save, and it has already been delivered when saveOrder() returns.
  EXPECT_EQ(changes, 1);
  // The two names are stored as given. The missing cases are filled in by loadOrder(), not on
  // saving.
  EXPECT_EQ(*defaults.dataValue(Settings::titleBarIconOrder.key()),
            QByteArray(R"(["trash","pin"])"));
  // Shown exactly as saved, even though it lacks cases.
  EXPECT_EQ(TitleBarItemIds::shownOrder(defaults), (QList<Id>{Id::trash, Id::pin}));
  // A write past saveOrder is not seen while the shared order stands.
  defaults.set(Settings::titleBarIconOrder.key(), QByteArray(R"(["link"])"));
  EXPECT_EQ(TitleBarItemIds::shownOrder(defaults), (QList<Id>{Id::trash, Id::pin}));
  // Reset has to do three things: remove the key, drop the shared order and notify. Were the
  // shared order kept, the bars would go on showing trash and pin.
  TitleBarItemIds::resetOrder(defaults);
  EXPECT_EQ(changes, 2);
  // The key is gone, not overwritten with the default list, so the directly written "link"
  // disappears too.
  EXPECT_FALSE(defaults.hasStoredValue(Settings::titleBarIconOrder.key()));
  EXPECT_EQ(TitleBarItemIds::shownOrder(defaults), all());
}

TEST(CardTitleBar, ButtonsShowAtTheirBoundaryWidths) {
  EnhancedClipboardCardSettings s;
  // Trash is off by default; without this no width would bring it up.
  s.showTrashButton = true;
  ButtonContext everything;
  // Everything the item could offer is available, so only the mode and the width decide what
  // shows.
  everything.hasContent = everything.hasPrimaryFile = everything.isSingleURL = true;
  everything.canPreview = everything.canAnalyze = true;
  struct Row {
    bool cardMode;
    double width;
    QList<Id> shown;
  };
  // The pairs 139/140, 159/160 and 229/230 sit on either side of a limit, and the limit itself
  // already shows the button. In a list, 140 brings fileManager and analyze, and 160 brings
  // quickLook and trash. On a card analyze comes last, at 230. link, tts and pin show at every
  // width listed.
  const QList<Row> rows{
      {false, 139, {Id::link, Id::tts, Id::pin}},
      {false, 140, {Id::fileManager, Id::analyze, Id::link, Id::tts, Id::pin}},
      {false, 159, {Id::fileManager, Id::analyze, Id::link, Id::tts, Id::pin}},
      {false, 160,
       {Id::fileManager, Id::analyze, Id::quickLook, Id::link, Id::tts, Id::trash, Id::pin}},
      {false, 180, all()},
      {true, 100, {Id::link, Id::tts, Id::pin}},
      {true, 170, {Id::quickLook, Id::link, Id::tts, Id::pin}},
      {true, 180, {Id::fileManager, Id::quickLook, Id::link, Id::tts, Id::pin}},
      {true, 190, {Id::copyTime, Id::fileManager, Id::quickLook, Id::link, Id::tts, Id::pin}},
      {true, 229,
       {Id::copyTime, Id::fileManager, Id::quickLook, Id::link, Id::tts, Id::trash, Id::pin}},
      {true, 230, all()},
  };
  for (const Row& row : rows) {
    // A fresh copy per row, so no row inherits the mode or width of the one before.
    ButtonContext c = everything;
    c.cardMode = row.cardMode;
    c.width = row.width;
    EXPECT_EQ(shownButtons(all(), s, c), row.shown) << row.cardMode << " " << row.width;
  }
}

TEST(CardTitleBar, ButtonsFollowTheirSettingsAndTheItem) {
  EnhancedClipboardCardSettings s;
  ButtonContext text;
  // Wider than the largest limit in the previous test, so no button is hidden for lack of room.
  text.width = 400;
  text.hasContent = true;
  // Defaults: no trash; no Finder without a file; no link until the text has links; no Quick
  // Look or analysis without the owner's action.
  EXPECT_EQ(shownButtons(all(), s, text), (QList<Id>{Id::copyTime, Id::tts, Id::pin}));
  text.hasLinks = true;
  text.canAnalyze = true;
  EXPECT_EQ(shownButtons(all(), s, text),
            (QList<Id>{Id::copyTime, Id::analyze, Id::link, Id::tts, Id::pin}));
  // canAnalyze stays true, so analyze now goes away because of the setting alone.
  s.languageModelEnabled = false;
  s.showPinButton = false;
  s.showCopyTimeInTitleBar = false;
  EXPECT_EQ(shownButtons(all(), s, text), (QList<Id>{Id::link, Id::tts}));
  // A card with a close action or an editor keeps the pin place whatever showPinButton says,
  // and the editor wins over the close button.
  ButtonContext card = text;
  // showPinButton is still false from above, so the pin place below can only be visible because of
  // the close action.
  card.cardMode = true;
  card.hasClose = true;
  EXPECT_TRUE(isVisible(Id::pin, s, card));
  EXPECT_EQ(pinPlace(card), PinPlace::close);
  // hasClose is left on, so both claims compete for the place.
  card.hasInlineEdit = true;
  EXPECT_EQ(pinPlace(card), PinPlace::editToggle);
  // With neither claim the setting decides again and hides the place. pinPlace() still answers
  // pin, so its result alone doesn't mean that something is shown.
  card.hasClose = card.hasInlineEdit = false;
  EXPECT_FALSE(isVisible(Id::pin, s, card));
  EXPECT_EQ(pinPlace(card), PinPlace::pin);
  // A repeated name shows once, in its first place.
  EXPECT_EQ(shownButtons({Id::tts, Id::link, Id::tts}, s, text), (QList<Id>{Id::tts, Id::link}));
}

TEST(CardTitleBar, SizesScaleWithTheCardWidth) {
  EXPECT_DOUBLE_EQ(cardScale(100), 0.32);
  EXPECT_DOUBLE_EQ(cardScale(400), 1.0);
  const TitleBarMetrics small = cardTitleBarMetrics(100, 32);
  // The sizes fit a straight line in the scale: 3 + 6 × 0.32 = 4.92 here, and 3 + 6 × 1 = 9 for
  // the full-size card below.
  EXPECT_NEAR(small.spacing, 4.92, 1e-9);
  EXPECT_NEAR(small.insetTop, 5.92, 1e-9);
  EXPECT_NEAR(small.insetLeading, 8.56, 1e-9);
  EXPECT_NEAR(small.iconFontSize, 11.92, 1e-9);
  EXPECT_NEAR(small.iconFrameSize, 15.92, 1e-9);
  EXPECT_NEAR(small.smallFontSize, 9.28, 1e-9);
  const TitleBarMetrics full = cardTitleBarMetrics(315, 32);
  EXPECT_DOUBLE_EQ(full.spacing, 9);
  EXPECT_DOUBLE_EQ(full.insetTop, 10);
  EXPECT_DOUBLE_EQ(full.insetLeading, 14);
  EXPECT_DOUBLE_EQ(full.iconFrameSize, 20);
  EXPECT_DOUBLE_EQ(cardTitleBarHeight(315, 32), 52);
  // The limit itself is not compact: 240 with the flag true, 305 with it false.
  EXPECT_TRUE(isCompactTime(true, 239));
  EXPECT_FALSE(isCompactTime(true, 240));
  EXPECT_TRUE(isCompactTime(false, 304));
  EXPECT_FALSE(isCompactTime(false, 305));
  // In these four cases the flag adds 4, and going from 16 to 24 also adds 4, not 8.
  EXPECT_EQ(listTitleBarHeight(true, 16), 32);
  EXPECT_EQ(listTitleBarHeight(true, 24), 36);
  EXPECT_EQ(listTitleBarHeight(false, 16), 28);
  EXPECT_EQ(listTitleBarHeight(false, 24), 32);
  EXPECT_EQ(listTopBarCornerRadius(AppTheme::frostedGlass), 16);
  EXPECT_EQ(listTopBarCornerRadius(AppTheme::dark), 6);
  // The rounded top is capped by the rectangle: radius 20 in 30 × 10 rounds by 5.
  const QPainterPath shape = topBarShape(QRectF(0, 0, 30, 10), 20);
  // With the corner circle centred at (5, 5), this point is 4.5 away and inside.
  EXPECT_TRUE(shape.contains(QPointF(5, 0.5)));
  // This one is 4.4 off on both axes, about 6.2 from the centre and so beyond the radius of 5.
  EXPECT_FALSE(shape.contains(QPointF(0.6, 0.6)));
  EXPECT_TRUE(shape.contains(QPointF(0.5, 9.5)));  // square bottom corner
}

TEST(CardTitleBar, ButtonsSitFromTheTrailingEdgeAndAreHit) {
  const TitleBarMetrics m = listTitleBarMetrics(false, 16);
  const QRectF bar(0, 0, 300, 28);
  const TitleBarGeometry g =
      layoutTitleBar(bar, m, {Id::copyTime, Id::tts, Id::pin}, 40, true, true);
  // Asserted because the entries are indexed below. They keep the order of the ids passed in, the
  // last one sitting at the trailing edge.
  ASSERT_EQ(g.buttons.size(), 3);
  EXPECT_EQ(g.buttons[2].first, Id::pin);
  // 300 less a 6-point inset. The next button ends 16 points of icon and 8 of gap further left, at
  // 270.
  EXPECT_DOUBLE_EQ(g.buttons[2].second.right(), 294);
  EXPECT_DOUBLE_EQ(g.buttons[1].second.right(), 294 - 16 - 8);
  // The copy time is text, so it takes the width passed in, 40, instead of the icon size.
  EXPECT_DOUBLE_EQ(g.buttons[0].second.width(), 40);
  // The tag is optional and is dereferenced from here on, so the test must stop if there is none.
  ASSERT_TRUE(g.tag);
  EXPECT_LT(g.tag->right(), g.buttons[0].second.left());
  // A 16-point icon in a bar 28 high leaves (28 - 16) / 2 = 6 above and below.
  EXPECT_EQ(g.sourceIcon, QRectF(6, 6, 16, 16));
  EXPECT_LE(g.label.right(), g.tag->left());
  EXPECT_EQ(hitTest(g, g.buttons[1].second.center()),
            (TitleBarHit{TitleBarHit::Kind::button, Id::tts}));
  EXPECT_EQ(hitTest(g, g.tag->center())->kind, TitleBarHit::Kind::tag);
  // The label takes no clicks, so a hit on it yields no result, just like empty space in the bar.
  EXPECT_FALSE(hitTest(g, g.label.center()));
  EXPECT_FALSE(hitTest(g, QPointF(150, 27.5)));
}

TEST(CardFrame, PaddingMinimumHeightAndSize) {
  // Text cards narrower than 150 get tighter padding; 150 itself already has the normal one.
  EXPECT_EQ(contentInsets(false, true, 149), (Insets{2, 8, 6, 8}));
  EXPECT_EQ(contentInsets(false, true, 150), (Insets{6, 10, 10, 10}));
  EXPECT_EQ(contentInsets(false, false, 300), (Insets{12, 12, 12, 12}));
  // Content that fills the card gets no padding, whatever its kind and width.
  EXPECT_EQ(contentInsets(true, true, 300), Insets{});
  // Only text on an adaptive card goes without a floor; on a square card text has the 60 as well.
  EXPECT_FALSE(minContentHeight(true, Mode::adaptive()));
  EXPECT_EQ(minContentHeight(true, Mode::squareCard()), 60);
  EXPECT_EQ(minContentHeight(false, Mode::adaptive()), 60);
  EnhancedClipboardCardSettings s;
  s.showCellBorders = true;
  s.cellBorderWidth = 2;
  // Half of the border width, 2 / 2 = 1, and only for adaptive cards with borders switched on.
  EXPECT_EQ(verticalPadding(Mode::adaptive(), s), 1);
  EXPECT_EQ(verticalPadding(Mode::squareCard(), s), 0);
  s.showCellBorders = false;
  EXPECT_EQ(verticalPadding(Mode::adaptive(), s), 0);

  // An adaptive text card grows to its text; a short text has no 60-point floor.
  FrameInputs text{200, Mode::adaptive(), 30, false, true, 20, 1};
  CardGeometry g = layoutCard({0, 0}, text);
  // Title bar 30, top padding 6, text 20 and bottom padding 10 make 66. The card starts at 1
  // because of the vertical padding, which the cell counts above and below: 66 + 2 = 68.
  EXPECT_EQ(g.card, QRectF(0, 1, 200, 30 + 6 + 20 + 10));
  EXPECT_EQ(g.cell.height(), g.card.height() + 2);
  EXPECT_EQ(g.titleBar, QRectF(0, 1, 200, 30));
  // Top edge 1 + 30 + 6 = 37, and width 200 less 10 on either side.
  EXPECT_EQ(g.content, QRectF(10, 37, 180, 20));
  // An image card is at least 60 high; a square card is as high as it is wide whatever its
  // content; a given height is kept.
  FrameInputs image{200, Mode::adaptive(), 30, false, false, 10, 0};
  // The content's 10 is raised to the floor of 60, and the image padding adds 12 above and 12
  // below.
  EXPECT_EQ(layoutCard({0, 0}, image).card.height(), 30 + 60 + 24);
  image.mode = Mode::squareCard();
  EXPECT_EQ(layoutCard({0, 0}, image).card.height(), 200);
  // The given 90 is the height of the whole card, so 90 - 30 = 60 remains under the title bar,
  // starting at 5 + 30 = 35.
  image.mode = Mode::adaptive(90);
  image.fills = true;
  g = layoutCard({5, 5}, image);
  EXPECT_EQ(g.contentArea, QRectF(5, 35, 200, 60));
  EXPECT_EQ(g.content, g.contentArea);
  // Without a title bar the content takes the whole card.
  image.titleBarHeight = 0;
  g = layoutCard({0, 0}, image);
  EXPECT_TRUE(g.titleBar.isEmpty());
  EXPECT_EQ(g.contentArea, g.card);
  EXPECT_EQ(contentWidth(text), 180);

  // Without a given height the preview is square; with one, that height is used.
  EXPECT_EQ(dragPreviewSize(180, Mode::adaptive()), QSizeF(180, 180));
  EXPECT_EQ(dragPreviewSize(180, Mode::adaptive(120)), QSizeF(180, 120));
  EXPECT_EQ(dragPreviewTitleBarHeight(100), 32);
  // The three results fit 17% of the width held between 32 and 56: 250 gives 42.5, while 17 for
  // width 100 is raised to 32 and 68 for width 400 is cut to 56.
  EXPECT_NEAR(dragPreviewTitleBarHeight(250), 42.5, 1e-9);
  EXPECT_EQ(dragPreviewTitleBarHeight(400), 56);
}

TEST(CardTexts, AgesCopyTimesAndItemNumbers) {
  struct Age {
    qint64 seconds;
    const char* longForm;
    const char* shortForm;
  };
  // Ages round down to whole units, so 3599 s is still 59 minutes, and a date in the future reads
  // as now. The null texts mark the first age that shows a date instead, at exactly one day.
  const QList<Age> ages{
      {-30, "now", "now"},      {59, "now", "now"},       {60, "1m ago", "1m"},
      {3599, "59m ago", "59m"}, {3600, "1h ago", "1h"},   {86399, "23h ago", "23h"},
      {86400, nullptr, nullptr},
  };
  // A fixed moment, so the row of 86400 s always falls on 6 March 2026.
  const QDateTime now(QDate(2026, 3, 7), QTime(12, 0));
  for (const Age& age : ages) {
    const QDateTime date = now.addSecs(-age.seconds);
    if (age.longForm) {
      EXPECT_EQ(copyTimeText(date, now, false), age.longForm) << age.seconds;
      EXPECT_EQ(copyTimeText(date, now, true), age.shortForm) << age.seconds;
    } else {
      // Older copies read the date in the user's locale's short form.
      const QLocale before;
      for (const auto& [locale, expected] :
           {std::pair{QLocale(QLocale::English, QLocale::UnitedStates), "3/6/26"},
            std::pair{QLocale(QLocale::German, QLocale::Germany), "06.03.26"},
            std::pair{QLocale(QLocale::English, QLocale::UnitedKingdom), "06/03/2026"}}) {
        // Changes the default for the whole process, so copyTimeText() has to pick up the new one
        // on each call.
        QLocale::setDefault(locale);
        EXPECT_EQ(copyTimeText(date, now, false), expected) << locale.name().toStdString();
      }
      // Puts the earlier default back so that later tests don't format in the last locale of the
      // loop.
      QLocale::setDefault(before);
    }
  }
}

// With hotkey paste on, the first ten cards name the paste hotkeys the program registers, in the
// Shortcuts page's words: the own ones, then the stored ones while custom hotkeys are on.
TEST(CardTexts, ItemNumbersNameThePasteHotkeys) {
  UserDefaults defaults{std::make_unique<MemoryDefaultsStorage>()};
  // itemNumberText() takes no store, so the local one is made the standard store for the length of
  // this test.
  UserDefaults::setStandard(&defaults);
  EXPECT_EQ(itemNumberText(0, true), "Ctrl+Alt+Shift+1");
  EXPECT_EQ(itemNumberText(8, true), "Ctrl+Alt+Shift+9");
  // Rows count from 0 and the digit is the row plus one, except that the tenth row takes 0. Row 10
  // has no hotkey and falls back to its plain number, 11.
  EXPECT_EQ(itemNumberText(9, true), "Ctrl+Alt+Shift+0");
  EXPECT_EQ(itemNumberText(10, true), "11");
  EXPECT_EQ(itemNumberText(0, false), "1");
  defaults.set(QStringLiteral("customPasteHotkey0Modifiers"), qint64(KeyCodes::kCtrl | KeyCodes::kShift));
  defaults.set(QStringLiteral("customPasteHotkey0KeyCode"), qint64(*KeyCodes::keyCode(Qt::Key_F5)));
  EXPECT_EQ(itemNumberText(0, true), "Ctrl+Alt+Shift+1");  // stored, but not in use
  defaults.set(QStringLiteral("useCustomPasteHotkeys"), true);
  EXPECT_EQ(itemNumberText(0, true), "Ctrl+Shift+F5");
  // Nothing is stored for row 1, so it keeps its own hotkey even while custom ones are in use.
  EXPECT_EQ(itemNumberText(1, true), "Ctrl+Alt+Shift+2");
  for (int row = 0; row < 10; ++row) {
    const auto [modifiers, keyCode] = HotkeySet::pasteCombination(defaults, row);
    // Ties the label to the combination HotkeySet gives for that row, custom row 0 included, so
    // the two can't drift apart.
    EXPECT_EQ(itemNumberText(row, true), ShortcutRecorder::hotkeyDisplayString(modifiers, keyCode));
  }
  // Must come before the local store is destroyed, or the standard store would be left pointing at
  // it.
  UserDefaults::setStandard(nullptr);
}

TEST(CardLook, PaletteAndTitleBarColours) {
  using namespace CardTitleBarLook;
  // Only the system theme follows the colour scheme. The right-hand sides use the opposite scheme
  // on purpose, to show that the light and dark themes ignore it.
  EXPECT_EQ(cardColour(AppTheme::system, ColorScheme::light), cardColour(AppTheme::light, ColorScheme::dark));
  EXPECT_EQ(cardColour(AppTheme::system, ColorScheme::dark), cardColour(AppTheme::dark, ColorScheme::light));
  EXPECT_EQ(cardColour(AppTheme::campfire, ColorScheme::light), QColor(Qt::black));
  EXPECT_EQ(style("polished"), Style::polished);
  // Names must match exactly, case included; anything else falls back to minimal.
  EXPECT_EQ(style(""), Style::minimal);
  EXPECT_EQ(style("AppTint"), Style::minimal);
  EXPECT_TRUE(usesDarkGlyphs(AppTheme::glass, ColorScheme::dark, Style::polished));
  EXPECT_FALSE(usesDarkGlyphs(AppTheme::glass, ColorScheme::dark, Style::appTint));
  EXPECT_FALSE(usesDarkGlyphs(AppTheme::system, ColorScheme::dark, Style::minimal));

  ThemeColors colors = ThemeColors::forTheme(AppTheme::dark, ColorScheme::dark);
  colors.alternatingRowColors = {Qt::red, Qt::green, Qt::blue};
  // Row colours repeat: 3 % 3 = 0 gives red and 4 % 3 = 1 gives green. rgb() leaves the alpha out,
  // so only the hue of the fill is compared.
  EXPECT_EQ(fillColour(Style::polished, AppTheme::dark, ColorScheme::dark, colors, 3).rgb(),
            QColor(Qt::red).rgb());
  EXPECT_EQ(fillColour(Style::polished, AppTheme::dark, ColorScheme::dark, colors, 4).rgb(),
            QColor(Qt::green).rgb());
  // An empty list must lead to the theme's own translucent fill and not to a remainder by zero.
  colors.alternatingRowColors.clear();
  EXPECT_NEAR(fillColour(Style::polished, AppTheme::glass, ColorScheme::dark, colors, 0).alphaF(), 0.18, 0.01);
  EXPECT_NEAR(fillColour(Style::polished, AppTheme::system, ColorScheme::dark, colors, 0).alphaF(), 0.08, 0.01);
  // The minimal style paints nothing behind the title bar: a fully transparent fill and, below, no
  // gradient.
  EXPECT_EQ(fillColour(Style::minimal, AppTheme::dark, ColorScheme::dark, colors, 0).alpha(), 0);
  EXPECT_FALSE(gradient(Style::minimal, true));

  // App tint in a list: white glyphs; a card in light appearance with the minimal style: the
  // system secondary colour everywhere.
  const ButtonColours tint = buttonColours(Style::appTint, false, AppTheme::light, ColorScheme::light, colors);
  EXPECT_NEAR(tint.timestamp.alphaF(), 0.8, 0.01);
  EXPECT_NEAR(tint.pin.alphaF(), 0.9, 0.01);
  const ButtonColours card = buttonColours(Style::minimal, true, AppTheme::light, ColorScheme::light, colors);
  EXPECT_EQ(card.interactive, systemSecondary(true));
  EXPECT_EQ(card.pin, systemSecondary(true));
  // App tint never counts as dark on a card.
  EXPECT_EQ(buttonColours(Style::appTint, true, AppTheme::light, ColorScheme::light, colors), tint);
}

TEST(AccessibilityIdentifierSwitch, ReadOnceForTheRun) {
  // The answer is remembered for the whole process, so an earlier test's store could otherwise
  // decide this one.
  AccessibilityIdentifiers::forget();
  UserDefaults defaults{std::make_unique<MemoryDefaultsStorage>()};
  EXPECT_FALSE(AccessibilityIdentifiers::enabled(defaults));
  defaults.set("EnableAccessibilityIdentifiers", true);
  // The first call fixed the answer, so a later write to the store has no effect until forget().
  EXPECT_FALSE(AccessibilityIdentifiers::enabled(defaults));  // until the next launch
  AccessibilityIdentifiers::forget();
  EXPECT_TRUE(AccessibilityIdentifiers::enabled(defaults));
  // Without this the remembered true would carry over into later tests.
  AccessibilityIdentifiers::forget();
}
