// SPDX-License-Identifier: GPL-3.0-or-later
// The appearance settings changed on the Settings window's pages reach the history window as
// the program makes it: its rows, cards, minimal rows, tray cards, header and footer change at
// once. Only the desktop is faked.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "Actions/ItemActionPrompts.h"
#include "App/StatusBarHistoryWindow.h"
#include "Base/SettingsDefaults.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Support/Fakes/MemoryItemActionPrompts.h"
#include "Support/Fakes/MemoryKeystrokeSender.h"
#include "Support/Fakes/MemorySystemAppearance.h"
#include "Support/Fakes/MemoryWindowSystem.h"
#include "Support/SharedSeams.h"
#include "Ui/HistoryList/CardListDelegate.h"
#include "Ui/HistoryList/ItemRowDelegate.h"
#include "Ui/HistoryList/MinimalRowDelegate.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Kit/TitleBarItemId.h"
#include "Ui/Root/ClipboardRootView.h"
#include "Ui/Root/FooterBar.h"
#include "Ui/Settings/AppearanceSection.h"
#include "Ui/Settings/GeneralPage.h"
#include "Ui/Settings/LayoutControls.h"
#include "Ui/Settings/SettingsView.h"
#include "Ui/Tray/HorizontalClipboardView.h"

namespace {

// Works the controls of a live settings window and checks what the history window then shows. The
// fixture builds both windows on one clipboard manager, one defaults store and one shared theme
// manager. A test finds a control by its object name, clicks or sets it, lets the event loop run,
// and then reads the settings held by the list delegates, the footer or the theme. The shared
// pointers and the title bar order outlive a test, so setup and teardown have to mirror each
// other.
class SettingsPresentationTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    // Registered before the theme manager and the windows are built, so a setting nobody has
    // stored already reads as its default when they first look.
    SettingsDefaults::registerDefaults(*defaults);
    theme = std::make_unique<ThemeManager>(*defaults, desktop);
    // The shared pointer does not own the theme manager. The scope puts the previous one back when
    // it is reset, which has to happen before `theme` is destroyed.
    themeScope.emplace(installShared(&ThemeManager::setShared, theme.get()));
    promptsScope.emplace(installShared(&ItemActionPrompts::setShared,
                                       static_cast<ItemActionPrompts*>(&prompts)));
    // The order is kept outside the fixture. It is forgotten here and again in TearDown so that no
    // test starts with an order left by another.
    TitleBarItemIds::forgetSharedOrder();
    ClipboardManager& history = makeManager();
    history.setClipboardItems({text(QStringLiteral("one"), 1), text(QStringLiteral("two"), 2)});
    StatusBarHistoryWindow::PasteServices paste;
    // Keystrokes go to the fake sender, so nothing is typed into the real desktop.
    paste.keystrokes = &keys;
    window = std::make_unique<StatusBarHistoryWindow>(history, &windows, nullptr, paste);
    root = window->window()->findChild<ClipboardRootView*>();
    // A failure here leaves SetUp with `settings` and `appearance` still null. GoogleTest then
    // skips the test body but still runs TearDown, where resetting empty pointers does nothing.
    ASSERT_NE(root, nullptr);
    settings = std::make_unique<SettingsView>(SettingsPageServices{manager.get()}, SettingsSection::general);
    settings->resize(900, 800);
    settings->show();
    TestEnvironment::processEvents();
    appearance = settings->generalPage()->appearance();
    // The test of the preview lines needs its field to be visible within the window, so the
    // advanced part is opened for every test.
    appearance->advancedDisclosure()->setOpen(true);
  }
  void TearDown() override {
    // The reverse of SetUp: the windows go while the theme and the prompts are still installed,
    // then the shared pointers are put back, then the theme is freed. The base class comes last
    // because its manager and defaults are used by all of them.
    settings.reset();
    window.reset();
    TitleBarItemIds::forgetSharedOrder();
    promptsScope.reset();
    themeScope.reset();
    theme.reset();
    HistoryTest::TearDown();
  }

  // A missing widget is recorded as a failure with its name, and null is returned. The ASSERT
  // macros cannot be used here, as they need a function returning void.
  template <class Widget>
  Widget* named(const QString& name) {
    auto* found = settings->findChild<Widget*>(name);
    if (!found) ADD_FAILURE() << "no " << name.toStdString();
    return found;
  }
  // `picker` is the object name of the whole control and `value` that of the button inside it. The
  // click itself is synchronous; the event pass lets any queued updates reach the history window.
  void clickSegment(const QString& picker, const QString& value) {
    named<QWidget>(picker)->findChild<QPushButton*>(value)->click();
    TestEnvironment::processEvents();
  }
  // Gives the delegates that draw item content: two without a card tray, three with one. The list
  // is built anew on each call because the tray may appear after the dock position changes.
  QList<ItemRowDelegate*> contentDelegates() {
    QList<ItemRowDelegate*> all = {root->rowDelegate(), &root->cardDelegate()->content()};
    if (auto* tray = qobject_cast<HorizontalClipboardView*>(root->trayView()))
      if (auto* cards = qobject_cast<CardListDelegate*>(tray->strip()->itemDelegate()))
        all << &cards->content();
    return all;
  }

  // Members are destroyed from the last to the first, so the fakes outlive the objects built on
  // them.
  MemorySystemAppearance desktop;
  std::unique_ptr<ThemeManager> theme;
  std::optional<ScopedRestore> themeScope;
  MemoryItemActionPrompts prompts;
  std::optional<ScopedRestore> promptsScope;
  MemoryWindowSystem windows;
  MemoryKeystrokeSender keys;
  std::unique_ptr<StatusBarHistoryWindow> window;
  // Borrowed: the window owns this view, and the settings window owns `appearance`. Neither may be
  // used after its owner is reset.
  ClipboardRootView* root = nullptr;
  std::unique_ptr<SettingsView> settings;
  AppearanceSection* appearance = nullptr;
};

}  // namespace

TEST_F(SettingsPresentationTest, TheListStyleAndThePreviewLinesChangeTheListsAtOnce) {
  EXPECT_EQ(root->listDisplayStyle(), ListDisplayStyle::card);
  clickSegment(QStringLiteral("List Style"), QStringLiteral("minimal"));
  EXPECT_EQ(root->listDisplayStyle(), ListDisplayStyle::minimal);
  EXPECT_TRUE(root->rowDelegate()->configuration().isMinimalListStyle);
  clickSegment(QStringLiteral("List Style"), QStringLiteral("normal"));
  EXPECT_EQ(root->listDisplayStyle(), ListDisplayStyle::normal);

  QLineEdit* lines = appearance->previewLinesField();
  ASSERT_TRUE(lines->isVisibleTo(settings.get()));
  // The selected text is replaced by the insertion; without the selection the 3 would be added to
  // the digits already there.
  lines->selectAll();
  lines->insert(QStringLiteral("3"));
  // The tray's cards too, with the window docked at the bottom.
  defaults->set(QStringLiteral("copyHistoryDockPosition"), QStringLiteral("bottom"));
  TestEnvironment::processEvents();
  // Three means the tray's delegate was found as well; with two, the loops below would pass
  // without looking at the tray.
  ASSERT_EQ(contentDelegates().size(), 3);
  for (ItemRowDelegate* delegate : contentDelegates())
    EXPECT_EQ(delegate->cardSettings().maxTextPreviewLines, 3);

  // The rich text switch and the source icon size.
  for (QCheckBox* box : settings->findChildren<QCheckBox*>())
    if (box->objectName() == QLatin1String("enableRichTextDisplay")) box->click();
  // The search stays inside this one part, since the accessible name "Increase" says nothing about
  // which setting a button belongs to.
  auto* iconSize = named<QWidget>(QStringLiteral("sourceAppIconSizePart"));
  for (QPushButton* button : iconSize->findChildren<QPushButton*>())
    if (button->accessibleName() == QLatin1String("Increase")) button->click();
  TestEnvironment::processEvents();
  for (ItemRowDelegate* delegate : contentDelegates()) {
    // A click flips the switch, so this also relies on rich text display being on by default.
    EXPECT_FALSE(delegate->cardSettings().enableRichTextDisplay);
    EXPECT_EQ(delegate->cardSettings().sourceAppIconSize, 34.0);
  }
}

TEST_F(SettingsPresentationTest, TheThemeMenuRestylesTheListsAndTheWindows) {
  auto* menu = named<QComboBox>(QStringLiteral("selectedTheme"));
  // Looked up by the stored value rather than the label, so the wording of the menu does not
  // matter.
  const int dark = menu->findData(QStringLiteral("Dark"));
  menu->setCurrentIndex(dark);
  // QComboBox emits `activated` only for a choice made by the user. Setting the index from code
  // does not, so the signal is sent by hand.
  emit menu->activated(dark);
  TestEnvironment::processEvents();
  EXPECT_EQ(theme->currentTheme(), AppTheme::dark);
  EXPECT_EQ(root->rowDelegate()->theme(), AppTheme::dark);
  // Compared with the theme's own colours, not with fixed values, so a changed palette does not
  // break the test.
  EXPECT_EQ(root->cardDelegate()->content().colors(), theme->colors());
  EXPECT_EQ(root->minimalDelegate()->colors(), theme->colors());
  EXPECT_EQ(QApplication::palette().color(QPalette::Window),
            theme->widgetPalette().color(QPalette::Window));
  // The settings window takes the dark look the theme asks for.
  EXPECT_EQ(defaults->stringValue(QStringLiteral("settingsAppearanceMode")), QStringLiteral("dark"));
  // Lightness runs from 0 to 255; a bound of 100 asks for a dark window without fixing the exact
  // shade.
  EXPECT_LT(settings->palette().color(QPalette::Window).lightness(), 100);
}

TEST_F(SettingsPresentationTest, TheCardOptionsReachTheCardsAndTheToolbarEditorsTheBars) {
  // The font size slider, let go at 18.
  auto* size = named<SteppedSlider>(QStringLiteral("listItemFontSize"));
  // Pressing, moving and releasing imitates a drag. The slider's position is not the font size
  // itself: position 8 gives 18.
  size->setSliderDown(true);
  size->setValue(8);
  size->setSliderDown(false);
  TestEnvironment::processEvents();
  EXPECT_EQ(root->rowDelegate()->cardSettings().listItemFontSize, 18.0);
  // The title bar style of the card layout, and the trash button of the item toolbar.
  clickSegment(QStringLiteral("cardTitleBarStylePicker"), QStringLiteral("minimal"));
  EXPECT_EQ(root->rowDelegate()->cardSettings().cardTitleBarStyleRaw, QStringLiteral("minimal"));
  // Both editors name their rows "toolbarRow." plus an item, and the rows reuse the name "check"
  // for their box. The search therefore goes from editor to row to box.
  auto* editor = named<QWidget>(QStringLiteral("itemToolbarEditor"));
  editor->findChild<QWidget*>(QStringLiteral("toolbarRow.trash"))
      ->findChild<QCheckBox*>(QStringLiteral("check"))
      ->click();
  TestEnvironment::processEvents();
  EXPECT_TRUE(root->rowDelegate()->cardSettings().showTrashButton);
  // The footer: hiding Quit and moving Pause last.
  auto* footer = root->findChild<FooterBar*>();
  ASSERT_NE(footer, nullptr);
  // The click below toggles, so Quit has to be shown beforehand for the click to hide it.
  ASSERT_TRUE(footer->visibleItems().contains(FooterItemId::quit));
  auto* footerEditor = named<QWidget>(QStringLiteral("footerIconsEditor"));
  footerEditor->findChild<QWidget*>(QStringLiteral("toolbarRow.quit"))
      ->findChild<QCheckBox*>(QStringLiteral("check"))
      ->click();
  TestEnvironment::processEvents();
  EXPECT_FALSE(footer->visibleItems().contains(FooterItemId::quit));
  footerEditor->findChild<QWidget*>(QStringLiteral("toolbarRow.pausePlay"))
      ->findChild<QToolButton*>(QStringLiteral("down"))
      ->click();
  TestEnvironment::processEvents();
  // Asks only that Pause is not first after one step down, not where exactly it lands.
  EXPECT_NE(footer->visibleItems().value(0), FooterItemId::pausePlay);
}
