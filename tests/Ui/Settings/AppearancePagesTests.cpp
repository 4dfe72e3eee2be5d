// SPDX-License-Identifier: GPL-3.0-or-later
// The appearance group of the General page with its advanced disclosure, the toolbar order
// editors, the Categories page with its dialog and the Copy Preview page, in the Settings window
// over a real history, store and theme manager.
#include <gtest/gtest.h>

#include <QAccessible>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include "Base/NotificationCenter.h"
#include "Base/SettingsDefaults.h"
#include "Base/UserDefaults.h"
#include "Categories/CategoryManager.h"
#include "History/ClipboardManager.h"
#include "History/HistoryCategories.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Support/Fakes/MemorySystemAppearance.h"
#include "Support/SharedSeams.h"
#include "Ui/Kit/EnhancedClipboardCardSettings.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Kit/TitleBarItemId.h"
#include "Ui/Root/ChromeItemOrder.h"
#include "Ui/Settings/AppearanceSection.h"
#include "Ui/Settings/CategoriesPage.h"
#include "Ui/Settings/CategoryDialog.h"
#include "Ui/Settings/CopyPreviewPage.h"
#include "Ui/Settings/GeneralPage.h"
#include "Ui/Settings/LayoutControls.h"
#include "Ui/Settings/SettingsComponents.h"
#include "Ui/Settings/SettingsSearch.h"
#include "Ui/Settings/SettingsView.h"
#include "Ui/Settings/ToolbarOrderEditors.h"

namespace {

// Opens a real settings window on the base fixture's `defaults` and `manager`. Tests write to
// `defaults` as another part of the program would, or work the controls, and then compare the two
// sides.
class AppearancePagesTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    // The defaults are registered before the manager, the theme manager and the window are made,
    // so a key that nobody has stored already reads as its registered value when they look.
    SettingsDefaults::registerDefaults(*defaults);
    makeManager();
    theme = std::make_unique<ThemeManager>(*defaults, desktop);
    themeScope.emplace(installShared(&ThemeManager::setShared, theme.get()));
    // The toolbar order is also held outside the fixture, so it is dropped before and after each
    // test; otherwise an order set by one test would show up in the next.
    TitleBarItemIds::forgetSharedOrder();
  }
  // Takes things down from the outside in: open dialogs, the window, the events still waiting, the
  // shared theme, the theme manager, and last the base fixture with the stores that they use.
  void TearDown() override {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (qobject_cast<QDialog*>(widget) && widget->isVisible()) widget->close();
    view.reset();
    // Lets deletions and calls queued while the window closed run now, while the theme manager and
    // the history are still there.
    TestEnvironment::processEvents();
    // The shared pointer is given back before the object it points to is destroyed.
    themeScope.reset();
    theme.reset();
    TitleBarItemIds::forgetSharedOrder();
    HistoryTest::TearDown();
  }

  // Makes and shows a new window on the given section. An earlier window is destroyed by the
  // assignment, so references and widget pointers taken from it are no longer valid afterwards.
  SettingsView& open(SettingsSection section = SettingsSection::general) {
    view = std::make_unique<SettingsView>(SettingsPageServices{manager.get()}, section);
    view->resize(900, 800);
    view->show();
    // Gives the show events and the first layout a chance to run before a test asks what is
    // visible.
    TestEnvironment::processEvents();
    return *view;
  }
  // Needs open() first, since it goes through `view`. The same holds for shown(), and for named()
  // without `within`.
  AppearanceSection& appearance() { return *view->generalPage()->appearance(); }
  template <class Widget>
  Widget* named(const QString& objectName, QWidget* within = nullptr) {
    // Looks through all descendants by object name. ASSERT macros cannot be used in a function
    // that returns a value, so a miss is recorded with ADD_FAILURE and null is returned to the
    // caller.
    auto* found = (within ? within : view.get())->findChild<Widget*>(objectName);
    if (!found) ADD_FAILURE() << "no " << objectName.toStdString();
    return found;
  }
  bool shown(const QString& anchorId) {
    // A row that does not exist and a hidden one both give false. isVisibleTo() looks at the
    // widgets between the row and the window, so a row scrolled out of sight still counts as
    // shown.
    SettingsRow* row = view->generalPage()->row(anchorId);
    return row && row->isVisibleTo(view.get());
  }
  // The stored value, or the registered default.
  QVariant stored(const char* key) { return defaults->value(QLatin1String(key)); }

  // Declared in order of dependence: the theme manager uses `desktop`, and the window is last so
  // that it would be destroyed first.
  MemorySystemAppearance desktop;
  std::unique_ptr<ThemeManager> theme;
  std::optional<ScopedRestore> themeScope;
  std::unique_ptr<SettingsView> view;
};

void clickSegment(QWidget* picker, const QString& value) {
  // A segment's object name is the value it stands for. The ASSERT leaves just this helper when
  // the segment is missing, and the calling test goes on.
  auto* button = picker->findChild<QPushButton*>(value);
  ASSERT_NE(button, nullptr) << value.toStdString();
  button->click();
  TestEnvironment::processEvents();
}

}  // namespace

// ---- the appearance group ----------------------------------------------------------------------

TEST_F(AppearancePagesTest, TheListStylePickerWritesBothFlagsAndTheBlocksFollow) {
  open();
  EXPECT_EQ(view->generalPage()->groupTitles().value(1), QStringLiteral("Appearance"));
  // Rows inside a closed disclosure count as not shown, so it has to be open before the blocks can
  // tell the layouts apart.
  appearance().advancedDisclosure()->setOpen(true);
  auto* picker = named<QWidget>(QStringLiteral("List Style"));
  EXPECT_TRUE(picker->findChild<QPushButton*>(QStringLiteral("card"))->isChecked());
  // The card layout: no preview lines, cell borders or fixed height; the image, link, title bar
  // and toolbar blocks; no minimal block.
  struct Case {
    const char* style;
    bool card, minimal;
    QStringList present, absent;
  };
  // Two flags encode three styles: minimal is (false, true), normal is (false, false) and card is
  // (true, false). Each case names blocks that must appear and others that must not, so a page
  // that shows everything fails too.
  const QList<Case> cases = {
      {"minimal", false, true, {"cardSpacing", "showOnlyTextItems", "headerIcons"},
       {"previewLines", "cellBorders", "fixedCardHeight", "imagePreview", "linkPreview",
        "titleBarSettings", "itemToolbarSettings"}},
      {"normal", false, false,
       {"previewLines", "cellBorders", "fixedCardHeight", "imagePreview", "titleBarSettings",
        "itemToolbarSettings", "footerIcons"},
       {}},
      {"card", true, false, {"imagePreview", "linkPreview", "titleBarSettings", "selectionBorderWidth"},
       {"previewLines", "cellBorders", "fixedCardHeight"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    // Going through the user's control checks both directions: the click has to write the two
    // flags, and the blocks have to follow the stored values without the page being opened again.
    clickSegment(picker, QLatin1String(c.style));
    EXPECT_EQ(stored("useCardBasedLayout").toBool(), c.card);
    EXPECT_EQ(stored("useMinimalListStyle").toBool(), c.minimal);
    for (const QString& id : c.present) EXPECT_TRUE(shown(id)) << id.toStdString();
    for (const QString& id : c.absent) EXPECT_FALSE(shown(id)) << id.toStdString();
    EXPECT_EQ(named<QWidget>(QStringLiteral("minimalListEnhancements"))->isVisibleTo(view.get()),
              c.minimal);
  }
  // Both flags stored on (written elsewhere) show Minimal; showing the page again keeps the card.
  defaults->set(QStringLiteral("useMinimalListStyle"), true);
  // The loop ended on card, so its flag is still true and setting the minimal flag makes both
  // true. The picker must settle on one segment even so.
  EXPECT_TRUE(picker->findChild<QPushButton*>(QStringLiteral("minimal"))->isChecked());
  view->hide();
  view->show();
  TestEnvironment::processEvents();
  // Showing the page again settles the conflict in the store itself: the minimal flag is cleared,
  // where before only the picker had chosen a side.
  EXPECT_FALSE(stored("useMinimalListStyle").toBool());
}

TEST_F(AppearancePagesTest, TheThemeMenuAppliesTheThemeAndEachThemeKeepsItsTransparency) {
  open();
  auto* menu = named<QComboBox>(QStringLiteral("selectedTheme"));
  QStringList offered;
  // The item data holds the raw theme value that is stored, which need not be the text the user
  // reads.
  for (int i = 0; i < menu->count(); ++i) offered << menu->itemData(i).toString();
  EXPECT_FALSE(offered.contains(QStringLiteral("Glass")));
  EXPECT_FALSE(offered.contains(QStringLiteral("Campfire")));
  EXPECT_FALSE(menu->itemIcon(0).isNull()) << "each theme shows its own colours";
  const auto choose = [&](const QString& raw) {
    const int index = menu->findData(raw);
    ASSERT_GE(index, 0) << raw.toStdString();
    menu->setCurrentIndex(index);
    // QComboBox emits activated() for a user's choice and not for setCurrentIndex(), so the signal
    // is sent by hand to act out the choice.
    emit menu->activated(index);
    TestEnvironment::processEvents();
  };
  // Each theme brings an appearance mode with it: Candy Shop is light, Clear is dark, and System
  // follows the desktop. Dark comes last on purpose for the slider steps below, which need it in
  // effect.
  for (const auto& [raw, mode] : {std::pair{"Candy Shop", "light"}, std::pair{"Clear", "dark"},
                                  std::pair{"System", "system"}, std::pair{"Dark", "dark"}}) {
    choose(QLatin1String(raw));
    EXPECT_EQ(AppThemes::rawValue(theme->currentTheme()), QLatin1String(raw));
    EXPECT_EQ(stored("settingsAppearanceMode").toString(), QLatin1String(mode)) << raw;
  }
  // The window slider of the transparency panel, moved in Dark, comes back after Light.
  appearance().transparencyDisclosure()->setOpen(true);
  auto* window = named<SteppedSlider>(QStringLiteral("windowTransparency"));
  window->setValue(window->value() - 4);  // four steps of 5 below 100
  // Writes the pending value at once instead of waiting for the slider's pause.
  window->flush();
  EXPECT_EQ(stored("windowTransparency").toDouble(), 80.0);
  // The value is kept twice: under the general key in effect now, and under a key of the Dark
  // theme, from which it comes back when Dark is chosen again.
  EXPECT_EQ(defaults->doubleForKey(ThemeManager::transparencyKey(AppTheme::dark, QStringLiteral("window"))),
            80.0);
  choose(QStringLiteral("Light"));
  // Light has had no value of its own set, so the slider returns to 100 instead of carrying over
  // Dark's 80.
  EXPECT_EQ(window->shownValue(), 100.0);
  choose(QStringLiteral("Dark"));
  EXPECT_EQ(window->shownValue(), 80.0);
  // A stored theme the menu does not offer stays in effect with no entry selected.
  defaults->set(QStringLiteral("selectedTheme"), QStringLiteral("Glass"));
  EXPECT_EQ(menu->currentIndex(), -1);
}

TEST_F(AppearancePagesTest, ASliderDragIsWrittenOnceAndShowingNeverWritesAClampedValue) {
  // Both values are stored before the page exists. 40 lies beyond the end of the font slider and
  // 0.299999 falls between steps, so a page that wrote back what it shows would change them.
  defaults->set(QStringLiteral("listItemFontSize"), 40.0);
  defaults->set(QStringLiteral("imagePreviewSize"), 0.299999);
  open();
  appearance().advancedDisclosure()->setOpen(true);
  TestEnvironment::processEvents();
  EXPECT_EQ(stored("listItemFontSize").toDouble(), 40.0) << "shown at the end, never written back";
  EXPECT_EQ(stored("imagePreviewSize").toDouble(), 0.299999);
  // The label cuts off rather than rounds: 29.9999 per cent reads 29%, not 30%.
  EXPECT_EQ(named<QLabel>(QStringLiteral("imagePreviewSizeValue"))->text(), QStringLiteral("29%"));
  auto* size = named<SteppedSlider>(QStringLiteral("listItemFontSize"));
  EXPECT_EQ(size->value(), size->maximum());

  int writes = 0;
  // Counts the changes of this one key as the store announces them, which shows how often the
  // slider writes and not just the value it ends on.
  QObject::connect(defaults.get(), &UserDefaults::valueChanged, view.get(), [&](const QString& key) {
    if (key == QLatin1String("listItemFontSize")) ++writes;
  });
  // setSliderDown() makes the slider behave as if the handle were held, so the nine values that
  // follow count as one drag.
  size->setSliderDown(true);
  for (int tick = 10; tick >= 2; --tick) size->setValue(tick);
  EXPECT_EQ(writes, 0) << "nothing is written while the handle moves";
  size->setSliderDown(false);  // let go
  EXPECT_EQ(writes, 1);
  // The drag ended on tick 2, stored as 12.0. The ticks it passed on the way, 10 down to 3, were
  // never written.
  EXPECT_EQ(stored("listItemFontSize").toDouble(), 12.0);
  // A keyboard step waits for a pause, then writes once.
  size->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  size->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(writes, 1);
  // Both key steps fall into the same pause and give one write, the second in total. The wait ends
  // as soon as it arrives, with 5 seconds as the limit.
  ASSERT_TRUE(QTest::qWaitFor([&] { return writes == 2; }, 5000));
  // Two steps up from 12 give 14, so the single write carries the final position and not the first
  // step.
  EXPECT_EQ(stored("listItemFontSize").toDouble(), 14.0);
}

TEST_F(AppearancePagesTest, ThePreviewLinesFieldKeepsDigitsAndFallsBackToSix) {
  // The card layout hides the preview lines, so the test switches to the normal list before it
  // opens the page.
  defaults->set(QStringLiteral("useCardBasedLayout"), false);
  open();
  appearance().advancedDisclosure()->setOpen(true);
  QLineEdit* field = appearance().previewLinesField();
  ASSERT_TRUE(field->isVisibleTo(view.get()));
  // Replaces the whole text in one go, as a paste does, so the filter sees the complete string and
  // no half-typed states.
  const auto paste = [&](const char* text) {
    field->selectAll();
    field->insert(QLatin1String(text));
  };
  const auto lines = [&] { return defaults->integerForKey(QStringLiteral("maxTextPreviewLines")); };
  // Filtering comes before the range check: the letter is dropped from "1a2" and the remaining 12
  // is within 1 to 20, so it is stored as it stands.
  paste("1a2");
  EXPECT_EQ(field->text(), QStringLiteral("12"));
  EXPECT_EQ(lines(), 12);
  // Leading zeros go as well, both in the field and in the stored number.
  paste("007");
  EXPECT_EQ(field->text(), QStringLiteral("7"));
  EXPECT_EQ(lines(), 7);
  // Typed key by key: "2" is stored, then "25" is out of range and gives 6.
  field->setFocus();
  field->selectAll();
  QTest::keyClick(field, Qt::Key_2);
  EXPECT_EQ(lines(), 2);
  QTest::keyClick(field, Qt::Key_5);
  // The range is checked at each key, so going from 2 to 25 passes the upper bound of 20 at once
  // and the field falls back without waiting for Enter or a loss of focus.
  EXPECT_EQ(field->text(), QStringLiteral("6"));
  EXPECT_EQ(lines(), 6);
  // Zero is below the lower bound of 1 and falls back in the same way as a number that is too
  // large.
  paste("0");
  EXPECT_EQ(field->text(), QStringLiteral("6"));
  field->selectAll();
  QTest::keyClick(field, Qt::Key_Backspace);
  EXPECT_EQ(field->text(), QStringLiteral("6")) << "an emptied field turns into 6 at once";
  // The upper bound itself is allowed. This value also sets up the arrow checks below, where
  // "More" has to be disabled.
  paste("20");
  EXPECT_EQ(lines(), 20);
  // The filter alone keeps a single zero: dropping the x leaves "00", which shortens to "0".
  // Turning zero into 6 is a later step and not part of this function.
  EXPECT_EQ(AppearanceSection::filterPreviewLines(QStringLiteral("0x0")), QStringLiteral("0"));
  // The arrows stop at 20 and 1 and rewrite the field.
  QToolButton* up = nullptr;
  QToolButton* down = nullptr;
  // The arrows show no text to search for, so they are told apart by the names a screen reader
  // gets.
  for (QToolButton* b : view->findChildren<QToolButton*>()) {
    if (b->accessibleName() == QLatin1String("More preview lines")) up = b;
    if (b->accessibleName() == QLatin1String("Fewer preview lines")) down = b;
  }
  ASSERT_TRUE(up && down);
  EXPECT_FALSE(up->isEnabled());
  down->click();
  EXPECT_EQ(field->text(), QStringLiteral("19"));
  // Written straight to the store, not through the field, so this checks that the field and the
  // arrows follow a change made elsewhere.
  defaults->set(QStringLiteral("maxTextPreviewLines"), qint64(1));
  EXPECT_FALSE(down->isEnabled());
  EXPECT_EQ(field->text(), QStringLiteral("1"));
}

TEST_F(AppearancePagesTest, TheSpacingBlockEditsTheKeyOfTheLayoutInEffect) {
  open();
  appearance().advancedDisclosure()->setOpen(true);
  struct Case {
    bool card, minimal;
    const char* key;
    double reset;
  };
  // Each layout has its own key and its own reset value: 22 for cards, 3 for the minimal list and
  // 5 for the normal one.
  for (const Case& c : {Case{true, false, "cardStyleSpacing", 22.0}, Case{false, true, "minimalCardSpacing", 3.0},
                        Case{false, false, "cardSpacing", 5.0}}) {
    SCOPED_TRACE(c.key);
    defaults->set(QStringLiteral("useCardBasedLayout"), c.card);
    defaults->set(QStringLiteral("useMinimalListStyle"), c.minimal);
    // The block's object name is the key followed by "Block", so finding it visible shows that the
    // page has moved to the key of the layout just set.
    auto* block = named<QWidget>(QLatin1String(c.key) + QStringLiteral("Block"));
    ASSERT_TRUE(block->isVisibleTo(view.get()));
    // A fraction shows two things at once: the buttons step by 1 from the exact value, and the
    // title cuts it off without changing what is stored.
    defaults->set(QLatin1String(c.key), 12.9);
    QList<QPushButton*> buttons = block->findChildren<QPushButton*>();
    QPushButton* minus = nullptr;
    QPushButton* plus = nullptr;
    for (QPushButton* b : buttons) {
      if (b->accessibleName() == QLatin1String("Decrease")) minus = b;
      if (b->accessibleName() == QLatin1String("Increase")) plus = b;
    }
    ASSERT_TRUE(minus && plus);
    minus->click();
    // 12.9 - 1 is not exact in binary, hence the small tolerance. A block that first cut the value
    // to 12 would give 11 and fail.
    EXPECT_NEAR(defaults->doubleForKey(QLatin1String(c.key)), 11.9, 1e-9);
    bool titled = false;
    for (QLabel* label : block->findChildren<QLabel*>())
      titled = titled || label->text().endsWith(QStringLiteral(": 11"));
    EXPECT_TRUE(titled) << "the title shows the whole-number part";
    // At 75 the value is at its upper end, and at 0 further down at its lower end; the button that
    // would go past it must be disabled.
    defaults->set(QLatin1String(c.key), 75.0);
    EXPECT_FALSE(plus->isEnabled());
    defaults->set(QLatin1String(c.key), 0.0);
    EXPECT_FALSE(minus->isEnabled());
    // The step buttons are QPushButtons, so a search for a QToolButton finds the reset without
    // needing its name.
    block->findChild<QToolButton*>()->click();  // the reset
    EXPECT_EQ(defaults->doubleForKey(QLatin1String(c.key)), c.reset);
  }
}

TEST_F(AppearancePagesTest, NestedSwitchesShowTheirPartsAndKeepHiddenValues) {
  open();
  appearance().advancedDisclosure()->setOpen(true);
  auto* linkSize = named<QWidget>(QStringLiteral("linkPreviewSizePart"));
  EXPECT_FALSE(linkSize->isVisibleTo(view.get())) << "a link filling its card has no size";
  defaults->set(QStringLiteral("linkPreviewFillCard"), false);
  EXPECT_TRUE(linkSize->isVisibleTo(view.get()));
  // The size is set while its row is visible and the previews are then turned off. Hiding the row
  // must not reset the 0.5, so that it is there when the previews return.
  defaults->set(QStringLiteral("linkPreviewSize"), 0.5);
  defaults->set(QStringLiteral("enableLinkPreviews"), false);
  EXPECT_FALSE(linkSize->isVisibleTo(view.get()));
  EXPECT_EQ(stored("linkPreviewSize").toDouble(), 0.5);

  auto* iconSize = named<QWidget>(QStringLiteral("sourceAppIconSizePart"));
  EXPECT_TRUE(iconSize->isVisibleTo(view.get()));
  defaults->set(QStringLiteral("showSourceAppIcon"), false);
  EXPECT_FALSE(iconSize->isVisibleTo(view.get()));
  // Shows the icon again, so the size buttons are tried while their part is in use.
  defaults->set(QStringLiteral("showSourceAppIcon"), true);
  // The icon size buttons step by 2 within 10 to 64.
  QPushButton* minus = nullptr;
  QPushButton* plus = nullptr;
  for (QPushButton* b : iconSize->findChildren<QPushButton*>()) {
    if (b->accessibleName() == QLatin1String("Decrease")) minus = b;
    if (b->accessibleName() == QLatin1String("Increase")) plus = b;
  }
  ASSERT_TRUE(minus && plus);
  // Odd starting values put the ends between two steps: 11 - 2 = 9 is held at 10, and 63 + 2 = 65
  // further down is held at 64. At the end reached, the button is disabled.
  defaults->set(QStringLiteral("sourceAppIconSize"), 11.0);
  minus->click();
  EXPECT_EQ(stored("sourceAppIconSize").toDouble(), 10.0);
  EXPECT_FALSE(minus->isEnabled());
  defaults->set(QStringLiteral("sourceAppIconSize"), 63.0);
  plus->click();
  EXPECT_EQ(stored("sourceAppIconSize").toDouble(), 64.0);
  EXPECT_FALSE(plus->isEnabled());

  // The fill-card hint's symbol follows the image fill-card switch.
  defaults->set(QStringLiteral("useCardBasedLayout"), false);
  defaults->set(QStringLiteral("useFixedCardHeight"), true);
  auto* symbol = named<QLabel>(QStringLiteral("fillCardHintSymbol"));
  EXPECT_TRUE(symbol->isVisibleTo(view.get()));
  // A label that shows a picture has no text to compare, so the symbol is recognised by its
  // accessible name.
  EXPECT_EQ(symbol->accessibleName(), QStringLiteral("photo.fill"));
  defaults->set(QStringLiteral("imagePreviewFillCard"), false);
  EXPECT_EQ(symbol->accessibleName(), QStringLiteral("photo"));
}

TEST_F(AppearancePagesTest, TheTitleBarStyleIsKeptPerLayout) {
  open();
  appearance().advancedDisclosure()->setOpen(true);
  auto* picker = named<QWidget>(QStringLiteral("cardTitleBarStylePicker"));
  // The window starts in the card layout, so the picker shows the value of
  // cardTitleBarStyleForCardLayout, which is appTint by default.
  EXPECT_TRUE(picker->findChild<QPushButton*>(QStringLiteral("appTint"))->isChecked());
  defaults->set(QStringLiteral("useCardBasedLayout"), false);
  // Leaving the card layout makes the same picker read the other key, cardTitleBarStyle, with its
  // own default of polished.
  EXPECT_TRUE(picker->findChild<QPushButton*>(QStringLiteral("polished"))->isChecked());
  clickSegment(picker, QStringLiteral("minimal"));
  // The click writes the key of the layout in effect, and the card layout's choice stays as it
  // was.
  EXPECT_EQ(stored("cardTitleBarStyle").toString(), QStringLiteral("minimal"));
  EXPECT_EQ(stored("cardTitleBarStyleForCardLayout").toString(), QStringLiteral("appTint"));
  // A text that is no style reads as minimal and is not rewritten.
  defaults->set(QStringLiteral("cardTitleBarStyle"), QStringLiteral("shiny"));
  EXPECT_TRUE(picker->findChild<QPushButton*>(QStringLiteral("minimal"))->isChecked());
  EXPECT_EQ(stored("cardTitleBarStyle").toString(), QStringLiteral("shiny"));
}

TEST_F(AppearancePagesTest, ABorderColourKeepsItsOpacity) {
  // The colour button belongs to the cell borders, which need a list layout and the borders
  // switched on.
  defaults->set(QStringLiteral("useCardBasedLayout"), false);
  defaults->set(QStringLiteral("showCellBorders"), true);
  open();
  appearance().advancedDisclosure()->setOpen(true);
  named<QToolButton>(QStringLiteral("cellBorderColor"))->click();
  TestEnvironment::processEvents();
  QColorDialog* dialog = nullptr;
  // The dialog is a window of its own, so it is looked for among the application's top-level
  // widgets. It is reached after click() has returned, so the page must open it without blocking.
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<QColorDialog*>(widget); d && d->isVisible()) dialog = d;
  ASSERT_NE(dialog, nullptr);
  dialog->setCurrentColor(QColor(10, 20, 30, 128));
  dialog->accept();
  TestEnvironment::processEvents();
  // The text is red, green, blue and then alpha in hex: 10, 20, 30, 128 become 0A, 14, 1E, 80.
  // Qt's own eight-digit form puts the alpha first, so QColor would misread this text.
  EXPECT_EQ(stored("cellBorderColor").toString(), QStringLiteral("#0A141E80"));
  const QColor back = EnhancedClipboardCardSettings::decodeCellBorderColor(stored("cellBorderColor"));
  EXPECT_EQ(back.alpha(), 128);
}

// A search result inside a closed disclosure opens it first, marks the row and scrolls to it.
TEST_F(AppearancePagesTest, ASearchHitInsideAClosedDisclosureOpensIt) {
  open();
  ASSERT_FALSE(appearance().advancedDisclosure()->isOpen());
  // One target from each disclosure: the footer icons are in the advanced one and the window
  // transparency in the other. Both must be open at the end, so the second search does not close
  // the first.
  for (const char* id : {"footerIcons", "windowTransparency"}) {
    SCOPED_TRACE(id);
    SearchableSetting target;
    for (const SearchableSetting& s : SearchableSetting::allSettings())
      if (s.id == QLatin1String(id)) target = s;
    // Stops the test if no setting has this id; `target` would still be the empty default and the
    // search would lead nowhere.
    ASSERT_EQ(target.id, QLatin1String(id));
    view->navigateToSetting(target);
    TestEnvironment::processEvents();
    SettingsRow* row = view->generalPage()->row(target.id);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isVisibleTo(view.get()));
    EXPECT_TRUE(row->isHighlighted());
    QScrollArea* scroll = nullptr;
    // The window may hold several scroll areas, so the right one is the one whose content is the
    // General page.
    for (QScrollArea* area : view->findChildren<QScrollArea*>())
      if (area->widget() == view->generalPage()) scroll = area;
    ASSERT_NE(scroll, nullptr);
    const auto inViewport = [&] {
      // Adds the row's place in the page to the page's place in the viewport. The second part
      // turns negative as the page scrolls down, so the sum is where the row appears on screen.
      return row->mapTo(scroll->widget(), QPoint()) +
             scroll->widget()->mapTo(scroll->viewport(), QPoint());
    };
    // The window scrolls again once the opened content is laid out: wait for it.
    TestEnvironment::waitUntil([&] {
      // True when the row's bottom is not above the viewport and its top is not below it, so a
      // partly visible row is enough.
      return inViewport().y() + row->height() >= 0 &&
             inViewport().y() <= scroll->viewport()->height();
    });
    // The same bounds are checked again after the wait, so that a row that never arrives fails
    // here with its actual position.
    EXPECT_GE(inViewport().y() + row->height(), 0);
    EXPECT_LE(inViewport().y(), scroll->viewport()->height()) << "scrolled to";
  }
  EXPECT_TRUE(appearance().advancedDisclosure()->isOpen());
  EXPECT_TRUE(appearance().transparencyDisclosure()->isOpen());
}

// ---- toolbar order editors ---------------------------------------------------------------------

TEST_F(AppearancePagesTest, TheToolbarArrowsStoreTheOrderAndCheckboxesOnlyTheirSetting) {
  open();
  appearance().advancedDisclosure()->setOpen(true);
  ToolbarOrderEditors& editors = *appearance().findChild<ToolbarOrderEditors*>();
  auto* itemEditor = named<QWidget>(QStringLiteral("itemToolbarEditor"));
  // Gives null when the editor has no such row, which the docked case below relies on. The rows
  // are looked up afresh after a change instead of keeping old pointers.
  const auto rowOf = [&](QWidget* editor, const QString& id) {
    return editor->findChild<QWidget*>(QStringLiteral("toolbarRow.") + id);
  };
  // The first movable row cannot go up; down swaps it and stores the order the bars show.
  QWidget* copyTime = rowOf(itemEditor, QStringLiteral("copyTime"));
  ASSERT_NE(copyTime, nullptr);
  EXPECT_FALSE(copyTime->findChild<QToolButton*>(QStringLiteral("up"))->isEnabled());
  copyTime->findChild<QToolButton*>(QStringLiteral("down"))->click();
  TestEnvironment::processEvents();
  // The moved order is kept as the reference for the steps that follow: the bars must show it, and
  // the checkbox must leave it alone.
  const QList<TitleBarItemId> moved = TitleBarItemIds::loadOrder(*defaults);
  EXPECT_EQ(moved.mid(0, 2),
            (QList<TitleBarItemId>{TitleBarItemId::fileManager, TitleBarItemId::copyTime}));
  // The order the bars use is held apart from the stored one, so both are compared; a move that
  // only reached the store would fail here.
  EXPECT_EQ(TitleBarItemIds::shownOrder(*defaults), moved);
  // A checkbox flips its setting only.
  rowOf(itemEditor, QStringLiteral("trash"))->findChild<QCheckBox*>(QStringLiteral("check"))->click();
  TestEnvironment::processEvents();
  EXPECT_TRUE(stored("showTrashButton").toBool());
  EXPECT_EQ(TitleBarItemIds::loadOrder(*defaults), moved);
  // A screen reader's Toggle action (no click) flips it the same way, each way.
  for (const bool expected : {false, true}) {
    QCheckBox* check =
        rowOf(itemEditor, QStringLiteral("trash"))->findChild<QCheckBox*>(QStringLiteral("check"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(check);
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    ASSERT_TRUE(accessible->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::toggleAction()));
    // Runs the action the way assistive software does, without a mouse click, so a handler tied
    // only to clicks would leave the setting unchanged.
    accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    TestEnvironment::processEvents();
    EXPECT_EQ(stored("showTrashButton").toBool(), expected);
    // Looked up again after the events have run, so the check holds even if the editor has rebuilt
    // its rows.
    check = rowOf(itemEditor, QStringLiteral("trash"))->findChild<QCheckBox*>(QStringLiteral("check"));
    EXPECT_EQ(check->isChecked(), expected) << "the box shows what is stored";
  }
  // The reset forgets the stored order.
  itemEditor->findChild<QToolButton*>(QStringLiteral("resetOrder"))->click();
  TestEnvironment::processEvents();
  // The reset removes the key instead of storing the default order, so loadOrder() falls back to
  // allCases(). The checkbox settings are not part of it, and the trash button stays on.
  EXPECT_FALSE(defaults->hasStoredValue(Settings::titleBarIconOrder.key()));
  EXPECT_EQ(TitleBarItemIds::loadOrder(*defaults), TitleBarItemIds::allCases());
  EXPECT_TRUE(stored("showTrashButton").toBool());

  // Header: after a reset, "up" on the overflow menu swaps it with the unlisted collections.
  editors.resetHeaderOrder();
  // The neighbour it swaps with is not stored, so the order read back looks untouched. A move
  // counts even when it passes an item that the list does not show.
  editors.moveHeaderItem(HeaderItemId::overflowMenu, -1);
  // (The unlisted items are not stored: what loads back keeps the listed ones in order.)
  EXPECT_EQ(HeaderItems::loadOrder(*defaults),
            (QList<HeaderItemId>{HeaderItemId::historySnippetsTabs, HeaderItemId::listStyleToggle,
                                 HeaderItemId::overflowMenu, HeaderItemId::settings}));
  // A drop of the settings row first stores the order without the tabs, which load back first.
  editors.dropHeaderItem(2, 0);
  // The indexes of the drop count the movable rows: settings was at 2, after the list style toggle
  // and the overflow menu, and lands at 0 with the other two in their old order.
  EXPECT_EQ(ToolbarOrderEditors::movableHeaderItems(HeaderItems::loadOrder(*defaults), false),
            (QList<HeaderItemId>{HeaderItemId::settings, HeaderItemId::listStyleToggle,
                                 HeaderItemId::overflowMenu}));
  // The tabs cannot be moved and were not stored with the drop, so loading has to put them back at
  // the front.
  EXPECT_EQ(HeaderItems::loadOrder(*defaults).first(), HeaderItemId::historySnippetsTabs);
  // The overflow menu's check cannot be changed here.
  auto* header = named<QWidget>(QStringLiteral("headerIconsEditor"));
  EXPECT_FALSE(rowOf(header, QStringLiteral("overflowMenu"))->findChild<QCheckBox*>(QStringLiteral("check"))->isEnabled());

  // Docked across the bottom: no footer editor, the footer items sit in the overflow block,
  // whose reset resets the footer.
  editors.dropFooterItem(0, 8);
  // The drop from 0 to 8 carried the first footer item to the end, which gives the footer an order
  // of its own for the reset below to undo.
  EXPECT_EQ(FooterItems::loadOrder(*defaults).last(), FooterItemId::pausePlay);
  defaults->set(QStringLiteral("copyHistoryDockPosition"), QStringLiteral("bottom"));
  EXPECT_FALSE(shown(QStringLiteral("footerIcons")));
  auto* overflow = named<QWidget>(QStringLiteral("overflowMenuEditor"));
  EXPECT_TRUE(overflow->isVisibleTo(view.get()));
  // With the bottom dock the list style toggle moves from the header editor to the overflow block,
  // where its row has another id.
  EXPECT_EQ(rowOf(header, QStringLiteral("listStyleToggle")), nullptr);
  EXPECT_NE(rowOf(overflow, QStringLiteral("overflowListStyleToggle")), nullptr);
  overflow->findChild<QToolButton*>(QStringLiteral("resetOrder"))->click();
  TestEnvironment::processEvents();
  EXPECT_EQ(FooterItems::loadOrder(*defaults), FooterItems::defaultOrder());
  // Like the item toolbar's reset, this one removes the stored key. The header's key must survive,
  // although the button sits beside header items.
  EXPECT_FALSE(defaults->hasStoredValue(FooterItems::storageKey()));
  EXPECT_TRUE(defaults->hasStoredValue(HeaderItems::storageKey())) << "the header order stays";
}

// ---- categories ------------------------------------------------------------------------------

// The category manager is the process's one: the tests leave it as they found it, and keep its
// mirror (made on the first test's store) out of their way.
class CategoriesPageTest : public AppearancePagesTest {
 protected:
  void SetUp() override {
    AppearancePagesTest::SetUp();
    // Turns the sync setting off before a test changes a category, so the tests work on local
    // data.
    defaults->set(QStringLiteral("isCloudKitSyncEnabled"), false);
    // Copied before a test touches the list. It is what TearDown puts back, since the manager
    // outlives the fixture.
    kept = categories().categories();
  }
  // The window goes first, so no page redraws while the values are put back. The base comes last,
  // because categories() is reached through its `manager`.
  void TearDown() override {
    CategoryManager& manager = categories();
    view.reset();
    manager.setCategories(kept);
    // These four are set to fixed values, not to remembered ones; a test that relies on another
    // starting value has to set it itself.
    manager.setEnableSmartCategories(true);
    manager.setShowCategoryBorders(false);
    manager.setShowIndicatorsForSmartCategories(false);
    manager.setCategoryBorderWidth(2);
    AppearancePagesTest::TearDown();
  }
  QList<Category> kept;
  // Opens the window on first use and reuses it after that, so a test can prepare the categories
  // before its first call. The cast relies on this section holding a CategoriesPage.
  CategoriesPage& page() {
    if (!view) open(SettingsSection::categories);
    return *static_cast<CategoriesPage*>(view->page(SettingsSection::categories));
  }
  CategoryManager& categories() { return manager->categoryManager(); }
  // What the user sees: a dialog's button by its text, a colour swatch by its colour, the alert.
  static QPushButton* buttonTitled(QWidget* root, const QString& text) {
    for (QPushButton* button : root->findChildren<QPushButton*>())
      if (button->text() == text) return button;
    return nullptr;
  }
  static QToolButton* swatch(QWidget* dialog, const QString& colour) {
    return dialog->findChild<QToolButton*>(colour);
  }
  QMessageBox* deleteAlert() {
    // The alert is searched for below the settings window, so it has to be a child of that window
    // and is null while none is open.
    return view->window()->findChild<QMessageBox*>(QStringLiteral("deleteCategoryAlert"));
  }
  void removeUserCategories() {
    // Deletes through the manager one at a time. The smart categories are not in this list and
    // stay.
    for (const Category& category : categories().userCategories()) categories().deleteCategory(category);
    TestEnvironment::processEvents();
  }
};

TEST_F(CategoriesPageTest, ACategoryIsCreatedFromTheEmptyStateAndItsNameIsPlainText) {
  removeUserCategories();
  page();
  TestEnvironment::processEvents();
  auto* first = named<QPushButton>(QStringLiteral("createFirstCategory"));
  // The list and the empty state replace each other: the list is not merely hidden, it does not
  // exist.
  EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("customCategories")), nullptr);
  first->click();
  CategoryDialog* dialog = page().dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->nameField()->text().isEmpty());
  // fields() holds the draft the dialog is editing. The marked swatch and the icon tile are
  // compared with it, so the start values and what the user sees have to agree.
  EXPECT_EQ(dialog->fields().color, QStringLiteral("#007AFF"));
  EXPECT_TRUE(swatch(dialog, QStringLiteral("#007AFF"))->isChecked());
  EXPECT_TRUE(dialog->iconTile(QStringLiteral("folder"))->isChecked());
  // Only spaces: no Create, and the preview shows the spaces.
  QTest::keyClicks(dialog->nameField(), QStringLiteral("   "));
  EXPECT_FALSE(buttonTitled(dialog, QStringLiteral("Create"))->isEnabled());
  EXPECT_EQ(dialog->previewName()->text(), QStringLiteral("   "));
  dialog->nameField()->clear();
  // One name covers three risks: outer spaces that could be trimmed, an & that could turn into a
  // mnemonic, and tags that could be drawn as markup.
  const QString name = QStringLiteral(" R&D <b>x</b> ");
  QTest::keyClicks(dialog->nameField(), name);
  swatch(dialog, QStringLiteral("#34C759"))->click();
  dialog->iconTile(QStringLiteral("star"))->click();
  // Typing, the swatch and the tile change only the dialog's draft; the manager learns of the
  // category when Create is pressed.
  EXPECT_TRUE(categories().userCategories().isEmpty()) << "nothing changes before Create";
  buttonTitled(dialog, QStringLiteral("Create"))->click();
  TestEnvironment::processEvents();
  ASSERT_EQ(categories().userCategories().size(), 1);
  const Category made = categories().userCategories().first();
  EXPECT_EQ(made.name, name) << "stored untrimmed";
  EXPECT_EQ(made.color, QStringLiteral("#34C759"));
  EXPECT_EQ(made.icon, QStringLiteral("star"));
  // The new list also has to reach the settings store, not just the manager's memory.
  EXPECT_TRUE(defaults->value(QStringLiteral("clipboardCategories")).isValid());
  // The card draws the name as typed: not as markup, no mnemonic.
  auto* card = named<QWidget>(QStringLiteral("categoryCard.") + made.id.toString(QUuid::WithoutBraces));
  // The card is named after the category's id, not its name, so it is found whatever characters
  // were typed.
  auto* label = card->findChild<QLabel*>(QStringLiteral("categoryName"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), name);
  // The text alone would be equal under rich text as well. Only the format shows that the tags are
  // drawn as letters, since QLabel guesses the format by default.
  EXPECT_EQ(label->textFormat(), Qt::PlainText);
  // The delete alert shows it as plain text too; cancelling keeps the category.
  card->findChild<QToolButton*>(QStringLiteral("delete"))->click();
  QMessageBox* alert = deleteAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->textFormat(), Qt::PlainText);
  EXPECT_TRUE(alert->text().contains(name));
  // The alert's buttons are matched by their visible text, and the category has to be there still
  // once the alert has closed.
  for (QAbstractButton* button : alert->buttons())
    if (button->text() == QStringLiteral("Cancel")) button->click();
  TestEnvironment::processEvents();
  EXPECT_EQ(categories().userCategories().size(), 1);
}

TEST_F(CategoriesPageTest, EditingKeepsTheIdAndDeletingTheLastShowsTheEmptyState) {
  removeUserCategories();
  Category work;
  work.id = QUuid::createUuid();
  work.name = QStringLiteral("Work");
  work.color = QStringLiteral("#abc");  // not one of the choices: no swatch is marked
  work.icon = QStringLiteral("briefcase");
  // Appends to the full list, smart categories included, because setCategories() takes the whole
  // list and not an addition.
  QList<Category> list = categories().categories();
  list.append(work);
  categories().setCategories(list);
  page();
  TestEnvironment::processEvents();
  auto* card = named<QWidget>(QStringLiteral("categoryCard.") + work.id.toString(QUuid::WithoutBraces));
  // A reader tells the cards' buttons apart by their category.
  EXPECT_EQ(card->findChild<QToolButton*>(QStringLiteral("edit"))->accessibleName(), "Edit Work");
  EXPECT_EQ(card->findChild<QToolButton*>(QStringLiteral("delete"))->accessibleName(), "Delete Work");
  card->findChild<QToolButton*>(QStringLiteral("edit"))->click();
  CategoryDialog* dialog = page().dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->nameField()->text(), QStringLiteral("Work"));
  // None of the offered colours equals #abc, so no swatch may look chosen; otherwise the dialog
  // would claim a colour the category does not have.
  for (const QString& colour : CategoryDialog::availableColors())
    EXPECT_FALSE(swatch(dialog, colour)->isChecked()) << colour.toStdString();
  // The three-digit form doubles each digit: a, b, c become aa, bb, cc. A text that is no colour
  // gives no value at all instead of black.
  EXPECT_EQ(CategoryDialog::colorFromHex(QStringLiteral("#abc")), QColor(0xaa, 0xbb, 0xcc));
  EXPECT_FALSE(CategoryDialog::colorFromHex(QStringLiteral("#zzzzzz")).has_value());
  dialog->nameField()->selectAll();
  QTest::keyClicks(dialog->nameField(), QStringLiteral("Office"));
  buttonTitled(dialog, QStringLiteral("Save"))->click();
  TestEnvironment::processEvents();
  // Finding the category under its old id shows that Save changed it in place and did not add a
  // second one.
  const std::optional<Category> edited = categories().findCategory(work.id);
  ASSERT_TRUE(edited.has_value());
  EXPECT_EQ(edited->name, QStringLiteral("Office"));
  EXPECT_EQ(edited->color, QStringLiteral("#abc")) << "a colour not picked again is kept";

  // The card is fetched again after the edit; its object name is unchanged because the id is,
  // while the button's spoken name must follow the new name.
  card = named<QWidget>(QStringLiteral("categoryCard.") + work.id.toString(QUuid::WithoutBraces));
  EXPECT_EQ(card->findChild<QToolButton*>(QStringLiteral("delete"))->accessibleName(), "Delete Office");
  card->findChild<QToolButton*>(QStringLiteral("delete"))->click();
  QMessageBox* alert = deleteAlert();
  ASSERT_NE(alert, nullptr);
  for (QAbstractButton* button : alert->buttons())
    if (button->text() == QStringLiteral("Delete")) button->click();
  TestEnvironment::processEvents();
  EXPECT_FALSE(categories().findCategory(work.id).has_value());
  // It was the only user category, so removing it brings back the empty state.
  EXPECT_NE(view->findChild<QWidget*>(QStringLiteral("categoriesEmptyState")), nullptr);
  // A new dialog after the edit starts from the empty fields again.
  page().prepareNewCategory();
  ASSERT_NE(page().dialog(), nullptr);
  // The last dialog edited a category with the briefcase icon. An empty name and the folder icon
  // show that nothing of it was carried over.
  EXPECT_TRUE(page().dialog()->nameField()->text().isEmpty());
  EXPECT_EQ(page().dialog()->fields().icon, QStringLiteral("folder"));
}

TEST_F(CategoriesPageTest, TheSmartSwitchAndTheBordersOptionChangeWhatIsShown) {
  page();
  TestEnvironment::processEvents();
  // The display options and the indicators are tied to the smart categories, so without any of
  // them the checks below would say nothing.
  ASSERT_FALSE(categories().smartCategories().isEmpty());
  ASSERT_NE(view->findChild<QWidget*>(QStringLiteral("categoryDisplayOptions")), nullptr);
  // The width row is not created until the borders are on, so the search gives null and not a
  // hidden widget.
  EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("categoryBorderWidth")), nullptr);
  // Borders on: the width row (2px by default) and the smart categories' indicators come on.
  ASSERT_FALSE(categories().showIndicatorsForSmartCategories());
  // One click changes two settings. The reverse is not checked here: nothing is said about the
  // indicators when the borders are turned off.
  named<QCheckBox>(QStringLiteral("showCategoryBorders"))->click();
  TestEnvironment::processEvents();
  EXPECT_TRUE(categories().showCategoryBorders());
  EXPECT_TRUE(categories().showIndicatorsForSmartCategories());
  EXPECT_EQ(named<QLabel>(QStringLiteral("categoryBorderWidthValue"))->text(), QStringLiteral("2px"));
  auto* width = named<QSlider>(QStringLiteral("categoryBorderWidth"));
  width->setValue(20);
  TestEnvironment::processEvents();
  EXPECT_EQ(categories().categoryBorderWidth(), 20);
  // The width has to arrive in both places: the manager, which is asked for it at run time, and
  // the store, which keeps it.
  EXPECT_EQ(defaults->integerForKey(QStringLiteral("categoryBorderWidth")), 20);
  // Smart categories off: the notice instead of the cards and the options.
  named<QCheckBox>(QStringLiteral("enableSmartCategories"))->click();
  TestEnvironment::processEvents();
  // The fallback given here is true, so a result of false proves that the switch was really
  // stored.
  EXPECT_FALSE(defaults->boolForKey(QStringLiteral("enableSmartCategories"), true));
  EXPECT_NE(view->findChild<QWidget*>(QStringLiteral("smartCategoriesDisabled")), nullptr);
  EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("categoryDisplayOptions")), nullptr);
}

// ---- copy preview ------------------------------------------------------------------------------

TEST_F(AppearancePagesTest, TheCopyPreviewPageRepairsOnShowAndTalksToThePreview) {
  defaults->set(QStringLiteral("previewMode"), QStringLiteral("compact"));
  defaults->set(QStringLiteral("copyStackPosition"), QStringLiteral("custom"));
  QStringList posted;
  QVariantMap testInfo;
  QList<double> sizes;
  // Serves as the owner of the four registrations, so that one call at the end can remove them
  // together.
  QObject observer;
  NotificationCenter& center = NotificationCenter::defaultCenter();
  // `name` is captured by value because it changes with each round of the loop; the lists are
  // captured by reference to collect across all four. `posted` therefore keeps the order between
  // different notifications.
  for (const char* name : {"showTestPreviewDirectlyNotification", "updateCopyPreviewSizeNotification",
                           "closePreviewWindowsNotification", "com.brellow.Zelkora.closeStatusBarPopover"})
    center.addObserver(QLatin1String(name), &observer, [&, name](const Notification& n) {
      posted << QLatin1String(name);
      if (QLatin1String(name) == QLatin1String("showTestPreviewDirectlyNotification")) testInfo = n.userInfo;
      if (n.userInfo.contains(QStringLiteral("size"))) sizes << n.userInfo.value(QStringLiteral("size")).toDouble();
    });
  open(SettingsSection::copyPreview);
  // Both values were stored before the page opened, and the page replaces them when shown: the
  // mode becomes dynamicIsland and the position topRight. The preview's own switch follows the
  // mode.
  EXPECT_EQ(stored("previewMode").toString(), QStringLiteral("dynamicIsland"));
  EXPECT_TRUE(stored("enableDynamicIslandPreview").toBool());
  EXPECT_EQ(stored("copyStackPosition").toString(), QStringLiteral("topRight"));

  // The first size change shows a test preview, then every change only sends the size.
  auto* size = named<SteppedSlider>(Settings::copyPreviewStackSize.key());
  size->setValue(size->value() + 1);
  size->flush();
  // The order counts: the popover closes first, then the test preview appears, and only then is
  // the size sent, when there is a preview to receive it.
  EXPECT_EQ(posted, (QStringList{"com.brellow.Zelkora.closeStatusBarPopover",
                                 "showTestPreviewDirectlyNotification",
                                 "updateCopyPreviewSizeNotification"}));
  // One slider step is worth 5, so the size goes from 100 to 105. The list holds a single entry,
  // so the size was sent once.
  EXPECT_EQ(sizes, QList<double>{105.0});
  const QUrl file = testInfo.value(QStringLiteral("fileURL")).toUrl();
  EXPECT_TRUE(file.isLocalFile());
  EXPECT_FALSE(QImage(file.toLocalFile()).isNull()) << "the program's icon, as a picture";
  posted.clear();
  size->setValue(size->value() + 1);
  size->flush();
  // With the preview already up, the second step neither closes the popover again nor opens
  // another preview.
  EXPECT_EQ(posted, QStringList{"updateCopyPreviewSizeNotification"});
  EXPECT_EQ(named<QLabel>(QStringLiteral("stackSizeValue"))->text(), QStringLiteral("110%"));

  // Gates: no copy preview disables the test button; no preview hover disables the delay.
  defaults->set(QStringLiteral("showCopyStackOnCopy"), false);
  // The gates react to the stored setting while the page is open; no reopening is needed.
  EXPECT_FALSE(named<QPushButton>(QStringLiteral("testPreview"))->isEnabled());
  defaults->set(QStringLiteral("openPreviewOnNotchHover"), false);
  EXPECT_FALSE(named<QComboBox>(QStringLiteral("notchHoverIntentDelay"))->isEnabled());
  // The delay label: whole seconds from one on, one decimal below.
  for (const auto& [delay, text] : {std::pair{0.5, "0.5s"}, std::pair{1.5, "1s"}, std::pair{30.0, "30s"}}) {
    defaults->set(QStringLiteral("copyStackAutoHideDelay"), delay);
    EXPECT_EQ(named<QLabel>(QStringLiteral("autoHideDelayValue"))->text(), QLatin1String(text));
  }

  // Leaving the page closes the preview; coming back, a size change shows one again.
  posted.clear();
  // Leaving the page also ends the state in which a test preview counts as shown, which is why the
  // next size change has to open one again.
  view->setSelectedSection(SettingsSection::general);
  TestEnvironment::processEvents();
  EXPECT_TRUE(posted.contains(QStringLiteral("closePreviewWindowsNotification")));
  view->setSelectedSection(SettingsSection::copyPreview);
  TestEnvironment::processEvents();
  // Cleared after the return, so the notification found below can come only from the new size
  // change.
  posted.clear();
  size->setValue(size->value() + 1);
  size->flush();
  EXPECT_TRUE(posted.contains(QStringLiteral("showTestPreviewDirectlyNotification")));
  view->setSelectedSection(SettingsSection::general);
  TestEnvironment::processEvents();
  // Another mode hides the text and size groups and turns the copy preview off.
  defaults->set(QStringLiteral("previewMode"), QStringLiteral("window"));
  // The mode was changed while the General page was showing, so it is the return to this page that
  // brings the switch and the groups into line.
  view->setSelectedSection(SettingsSection::copyPreview);
  TestEnvironment::processEvents();
  EXPECT_FALSE(stored("enableDynamicIslandPreview").toBool());
  EXPECT_FALSE(size->isVisibleTo(view.get()));
  // The notification center outlives the test and the handlers refer to local variables. They must
  // be removed before the test returns, because closing the window in TearDown can post again.
  center.removeObservers(&observer);
}

// The copy preview page speaks of what there is here: a preview at the top of the screen, no
// camera cut-out of the display.
TEST_F(AppearancePagesTest, TheCopyPreviewPageSpeaksOfTheTopOfTheScreen) {
  open(SettingsSection::copyPreview);
  QWidget* page = view->page(SettingsSection::copyPreview);
  QStringList texts;
  // findChildren() also returns hidden widgets, so text in a group that is not shown at the moment
  // is checked too.
  for (const QLabel* label : page->findChildren<QLabel*>()) texts << label->text();
  for (const QAbstractButton* button : page->findChildren<QAbstractButton*>())
    texts << button->text() << button->accessibleName();
  const QString all = texts.join(QLatin1Char('\n'));
  // The search ignores case, so the word is caught at the start of a sentence as well.
  EXPECT_FALSE(all.contains(QStringLiteral("notch"), Qt::CaseInsensitive)) << all.toStdString();
  // Guards the check above: a page with no text at all would pass it, but not this one.
  EXPECT_TRUE(all.contains(QStringLiteral("Open on hover at the top of the screen"))) << all.toStdString();
}

// A screen reader on this desktop names a menu button by the item chosen and says what the menu
// is for through the label that points to it: every menu of every page has one.
TEST_F(AppearancePagesTest, EveryMenuOfTheSettingsPagesIsLabelledForAScreenReader) {
  // Walks the enum by its numbers, so it relies on the sections lying without gaps between
  // `general` and `legal`. A section placed outside those two would not be visited.
  for (int raw = int(SettingsSection::general); raw <= int(SettingsSection::legal); ++raw) {
    // The reference is good for one round; the next open() replaces the window it refers to.
    SettingsView& shown = open(SettingsSection(raw));
    for (QComboBox* menu : shown.findChildren<QComboBox*>()) {
      QAccessibleInterface* reading = QAccessible::queryAccessibleInterface(menu);
      ASSERT_NE(reading, nullptr);
      QString label;
      // Asks Qt for the widgets that label the menu, as a reader does. The menu's own name does
      // not help here, so an entry without an interface is skipped and an empty label fails.
      for (const auto& [other, relation] : reading->relations(QAccessible::Label))
        if (other) label = other->text(QAccessible::Name);
      EXPECT_FALSE(label.isEmpty()) << "page " << raw << ", menu "
                                    << menu->objectName().toStdString() << " named "
                                    << reading->text(QAccessible::Name).toStdString();
    }
  }
}

// Every control of a line on the copy preview page is labelled by its line's title for readers:
// a combo box's own name is the choice it shows, so without the label a reader heard "500ms".
TEST_F(AppearancePagesTest, TheCopyPreviewPagesControlsAreLabelledByTheirTitles) {
  open(SettingsSection::copyPreview);
  QWidget* page = view->page(SettingsSection::copyPreview);
  // The combo box carries the key of its setting as its object name, so the lookup does not depend
  // on its title.
  auto* delay = page->findChild<QComboBox*>(Settings::copyPreviewHoverDelay.key());
  ASSERT_NE(delay, nullptr);
  QAccessibleInterface* control = QAccessible::queryAccessibleInterface(delay);
  ASSERT_NE(control, nullptr);
  QStringList labels;
  // Collects every label instead of stopping at the first: joined with a separator, a second label
  // would show in the text and fail the comparison.
  for (const auto& [label, relation] : control->relations(QAccessible::Label))
    if (label) labels << label->text(QAccessible::Name);
  EXPECT_EQ(labels.join(QStringLiteral(" | ")).toStdString(), "Hover intent delay");
  // The explanatory line reaches the reader as the description, apart from the label, so the title
  // stays short.
  EXPECT_EQ(control->text(QAccessible::Description).toStdString(),
            "Time cursor must hover before opening preview.");
}
