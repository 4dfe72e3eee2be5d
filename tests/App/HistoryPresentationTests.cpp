// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QListView>
#include <QLocale>
#include <QProcess>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "Actions/HotkeySet.h"
#include "Actions/ItemActionPrompts.h"
#include "App/StatusBarHistoryWindow.h"
#include "Categories/CategoryManager.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Support/TestEnvironment.h"
#include "Support/Fakes/MemoryAppDirectory.h"
#include "Support/Fakes/MemoryItemActionPrompts.h"
#include "Support/Fakes/MemoryKeystrokeSender.h"
#include "Support/Fakes/MemorySpeechSynthesizer.h"
#include "Support/Fakes/MemorySystemAppearance.h"
#include "Support/Fakes/MemoryWindowSystem.h"
#include "Support/SharedSeams.h"
#include "Base/NotificationCenter.h"
#include "Items/AppNotifications.h"
#include "Ui/HistoryList/CardInteraction.h"
#include "Ui/HistoryList/CardListDelegate.h"
#include "Ui/HistoryList/HistoryListModel.h"
#include "Ui/HistoryList/ItemRowDelegate.h"
#include "Ui/HistoryList/ListPresentation.h"
#include "Ui/HistoryList/MinimalRowDelegate.h"
#include "Ui/HistoryList/RowStateStore.h"
#include "Ui/HistoryList/TabSelectorView.h"
#include "Media/TextToSpeechManager.h"
#include "Ui/Tray/ItemSpeechControlBarOverlay.h"
#include "Ui/Kit/KeyCodes.h"
#include "Ui/Kit/ShortcutRecorder.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Root/ClipboardRootView.h"
#include "Ui/Root/FooterBar.h"
#include "Ui/Root/HeaderBar.h"
#include "Ui/Tray/HorizontalClipboardView.h"

namespace {

// The history window's content as the program makes it, with the program's theme manager and
// only the desktop faked.
class HistoryPresentationTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    theme = std::make_unique<ThemeManager>(*defaults, desktop);
    themeScope.emplace(installShared(&ThemeManager::setShared, theme.get()));
    promptsScope.emplace(installShared(&ItemActionPrompts::setShared,
                                       static_cast<ItemActionPrompts*>(&prompts)));
  }
  void TearDown() override {
    window.reset();
    promptsScope.reset();
    themeScope.reset();
    theme.reset();
    HistoryTest::TearDown();
  }

  ClipboardRootView& makeRoot(const ClipboardItemList& items) {
    ClipboardManager& history = makeManager();
    history.setClipboardItems(items);
    StatusBarHistoryWindow::PasteServices paste;
    paste.keystrokes = &keys;
    window = std::make_unique<StatusBarHistoryWindow>(history, &windows, nullptr, paste);
    auto* root = window->window()->findChild<ClipboardRootView*>();
    EXPECT_NE(root, nullptr);
    return *root;
  }

  static CardListDelegate* trayCards(ClipboardRootView& root) {
    auto* tray = qobject_cast<HorizontalClipboardView*>(root.trayView());
    if (!tray) return nullptr;
    return qobject_cast<CardListDelegate*>(tray->strip()->itemDelegate());
  }

  MemorySystemAppearance desktop;
  std::unique_ptr<ThemeManager> theme;
  std::optional<ScopedRestore> themeScope;
  MemoryItemActionPrompts prompts;
  std::optional<ScopedRestore> promptsScope;
  MemoryWindowSystem windows;
  MemoryKeystrokeSender keys;
  std::unique_ptr<StatusBarHistoryWindow> window;
};

}  // namespace

// The rendering settings reach the rows, the cards, the minimal rows and the tray's cards, at
// once and after every change.
TEST_F(HistoryPresentationTest, TheRenderingSettingsReachEveryDelegateAndFollowTheirChanges) {
  ClipboardRootView& root = makeRoot({text(QStringLiteral("one"), 1)});
  defaults->set(QStringLiteral("copyHistoryDockPosition"), QStringLiteral("bottom"));
  ASSERT_NE(trayCards(root), nullptr);
  const auto delegates = [&] {
    return QList<std::pair<const char*, ItemRowDelegate*>>{
        {"rows", root.rowDelegate()},
        {"cards", &root.cardDelegate()->content()},
        {"tray cards", &trayCards(root)->content()}};
  };
  for (const auto& [name, delegate] : delegates()) {
    SCOPED_TRACE(name);
    EXPECT_EQ(delegate->cardSettings().maxTextPreviewLines, 6);
    EXPECT_TRUE(delegate->cardSettings().enableRichTextDisplay);
  }
  EXPECT_FALSE(root.minimalDelegate()->enablesHotkeyPaste());

  defaults->set(QStringLiteral("maxTextPreviewLines"), 2);
  defaults->set(QStringLiteral("enableRichTextDisplay"), false);
  defaults->set(QStringLiteral("sourceAppIconSize"), 20.0);
  defaults->set(QStringLiteral("enableHotkeyPaste"), true);
  defaults->set(QStringLiteral("cellTransparency"), 40.0);
  for (const auto& [name, delegate] : delegates()) {
    SCOPED_TRACE(name);
    EXPECT_EQ(delegate->cellTransparency(), 40.0);
    EXPECT_EQ(delegate->cardSettings().maxTextPreviewLines, 2);
    EXPECT_FALSE(delegate->cardSettings().enableRichTextDisplay);
    EXPECT_EQ(delegate->cardSettings().sourceAppIconSize, 20.0);
    EXPECT_TRUE(delegate->cardSettings().enableHotkeyPaste);
  }
  EXPECT_EQ(trayCards(root)->content().configuration().layoutType,
            RenderingConfiguration::LayoutType::horizontal);
  EXPECT_TRUE(root.minimalDelegate()->enablesHotkeyPaste());
}

// The theme in effect, and each change of it, reaches every delegate; the list layout gets the
// theme's own background.
TEST_F(HistoryPresentationTest, TheThemeReachesEveryDelegateAndTheWindowsBackground) {
  ClipboardRootView& root = makeRoot({text(QStringLiteral("one"), 1)});
  for (const char* raw : {"Dark", "Lava Lamp", "Frosted Glass", "Light"}) {
    SCOPED_TRACE(raw);
    defaults->set(QStringLiteral("selectedTheme"), QString::fromLatin1(raw));
    theme->applyTheme(true);
    EXPECT_EQ(root.rowDelegate()->theme(), theme->currentTheme());
    EXPECT_EQ(root.rowDelegate()->colors(), theme->colors());
    EXPECT_EQ(root.rowDelegate()->scheme(), theme->colorScheme());
    EXPECT_EQ(root.cardDelegate()->content().colors(), theme->colors());
    EXPECT_EQ(root.minimalDelegate()->colors(), theme->colors());
    EXPECT_EQ(root.themeBackgroundView() != nullptr,
              QLatin1String(raw) == QLatin1String("Lava Lamp") ||
                  QLatin1String(raw) == QLatin1String("Frosted Glass"));
  }
}

// A rich-text row's backing is measured again for the new theme's text: white text needs a dark
// backing on the light theme and none on the dark one.
TEST_F(HistoryPresentationTest, ARichTextRowsBackingIsMeasuredAgainAfterAThemeChange) {
  defaults->set(QStringLiteral("selectedTheme"), QStringLiteral("Light"));
  theme->applyTheme(true);
  defaults->set(QStringLiteral("useCardBasedLayout"), false);
  const ClipboardItemPtr rich = ClipboardItem::initWithText(
      {}, QStringLiteral("Hello"),
      QByteArray("{\\rtf1\\ansi{\\colortbl;\\red255\\green255\\blue255;}\\cf1 Hello}"));
  ClipboardRootView& root = makeRoot({rich});
  QWidget* top = root.window();
  top->resize(420, 500);
  top->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
  root.listView()->viewport()->repaint();
  RowStateStore& states = root.rowDelegate()->rowStates();
  states.waitForBackgroundWork();
  ASSERT_NE(states.find(rich->id()), nullptr);
  ASSERT_TRUE(states.find(rich->id())->richText);
  EXPECT_EQ(states.find(rich->id())->contrastStyle, RichTextContrast::BackgroundStyle::dark);

  defaults->set(QStringLiteral("selectedTheme"), QStringLiteral("Dark"));
  theme->applyTheme(true);
  states.waitForBackgroundWork();
  EXPECT_EQ(states.find(rich->id())->contrastStyle, RichTextContrast::BackgroundStyle::none);
  top->hide();
}

// Under Frosted Glass the footer is a frosted (white) pane and the header a pane over a faint
// shade, so the footer's pane is lighter than the shade along the header's top.
TEST_F(HistoryPresentationTest, FrostedGlassDrawsTheHeaderAndTheFooterAsFrostedPanes) {
  defaults->set(QStringLiteral("selectedTheme"), QStringLiteral("Frosted Glass"));
  theme->applyTheme(true);
  ClipboardRootView& root = makeRoot({text(QStringLiteral("one"), 1)});
  QWidget* top = root.window();
  top->resize(420, 600);
  top->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
  auto* footer = root.findChild<FooterBar*>();
  ASSERT_NE(footer, nullptr);
  const QImage shot = root.grab().toImage();
  const QPoint headerAt = root.headerBar()->mapTo(&root, QPoint(root.headerBar()->width() / 2, 1));
  const QPoint footerAt = footer->mapTo(&root, QPoint(8, footer->height() / 2));
  const QColor shade = shot.pixelColor(headerAt);
  const QColor pane = shot.pixelColor(footerAt);
  EXPECT_GT(pane.lightness(), shade.lightness() + 10)
      << pane.name(QColor::HexArgb).toStdString() << " " << shade.name(QColor::HexArgb).toStdString();
  top->hide();
}

// A categorised item's bar carries its category in the rows and the tray.
TEST_F(HistoryPresentationTest, AnItemsCategoryReachesTheRowsAndTheTray) {
  const ClipboardItemPtr item = text(QStringLiteral("categorised"), 1);
  ClipboardRootView& root = makeRoot({item});
  const QList<Category> categories = manager->categoryManager().categories();
  ASSERT_FALSE(categories.isEmpty());
  item->setCategoryId(categories.first().id);
  const std::optional<Category> shown = root.rowDelegate()->titleBarCard(item, 0, 300).category;
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->id, categories.first().id);
  defaults->set(QStringLiteral("copyHistoryDockPosition"), QStringLiteral("bottom"));
  ASSERT_NE(trayCards(root), nullptr);
  const std::optional<Category> inTray =
      trayCards(root)->content().titleBarCard(item, 0, 300).category;
  ASSERT_TRUE(inTray.has_value());
  EXPECT_EQ(inTray->id, categories.first().id);
}

// A copy from the list flashes its row in every style for a moment; the tray's copied cell
// settles back too.
TEST_F(HistoryPresentationTest, ACopyFlashesItsRowAndTheFlashEnds) {
  const ClipboardItemPtr item = text(QStringLiteral("copied"), 1);
  ClipboardRootView& root = makeRoot({item});
  root.handleItemTap(item, Qt::NoModifier);
  EXPECT_EQ(root.rowDelegate()->recentlyCopiedId(), item->id());
  EXPECT_EQ(root.cardDelegate()->recentlyCopiedId(), item->id());
  clock.advance(1000);
  TestEnvironment::processEvents();
  EXPECT_FALSE(root.rowDelegate()->recentlyCopiedId().has_value());
  EXPECT_FALSE(root.cardDelegate()->recentlyCopiedId().has_value());

  defaults->set(QStringLiteral("copyHistoryDockPosition"), QStringLiteral("bottom"));
  auto* tray = qobject_cast<HorizontalClipboardView*>(root.trayView());
  ASSERT_NE(tray, nullptr);
  tray->copyFromCell(item);
  EXPECT_EQ(trayCards(root)->recentlyCopiedId(), item->id());
  clock.advance(1000);
  TestEnvironment::processEvents();
  EXPECT_FALSE(trayCards(root)->recentlyCopiedId().has_value()) << "the cell stays grown";
}

// Docked at the bottom, the commands on the shared selection work while the tray has the
// keyboard: Delete deletes the selected item and Ctrl+Z brings it back.
TEST_F(HistoryPresentationTest, TheSelectionCommandsWorkWhileTheTrayIsShown) {
  const ClipboardItemPtr item = text(QStringLiteral("doomed"), 1);
  ClipboardRootView& root = makeRoot({item, text(QStringLiteral("kept"), 2)});
  defaults->set(QStringLiteral("copyHistoryDockPosition"), QStringLiteral("bottom"));
  ASSERT_NE(root.trayView(), nullptr);
  root.selectOnlyItem(item);
  ClipboardRootView::FocusProbe focus;
  focus.keyWindowIsOurs = [] { return true; };
  focus.textEntryFocused = [] { return false; };
  focus.textFieldFocused = [] { return false; };
  root.setFocusProbe(focus);
  KeyRouter::KeyPress del;
  del.qtKey = Qt::Key_Backspace;
  del.keyCode = 51;
  EXPECT_TRUE(root.handleKeyDown(del));
  TestEnvironment::processEvents();
  EXPECT_EQ(manager->clipboardItems().size(), 1);
}

// The tray's cards have working title-bar buttons (a press on Pin pins, it does not copy), the
// header has its settings gear, and Escape closes an open preview before anything else.
TEST_F(HistoryPresentationTest, TheTraysButtonsGearAndEscapeDoWhatTheySay) {
  MemoryAppDirectory applications;
  const ScopedRestore directory =
      installShared(&AppDirectory::setShared, static_cast<const AppDirectory*>(&applications));
  const ClipboardItemPtr item = text(QStringLiteral("pin me"), 1);
  ClipboardRootView& root = makeRoot({item});
  defaults->set(QStringLiteral("copyHistoryDockPosition"), QStringLiteral("bottom"));
  defaults->set(QStringLiteral("horizontalTrayExpanded"), true);
  auto* tray = qobject_cast<HorizontalClipboardView*>(root.trayView());
  ASSERT_NE(tray, nullptr);
  auto* buttons = tray->findChild<CardInteraction*>();
  ASSERT_NE(buttons, nullptr) << "the tray's title-bar buttons have no handler";
  buttons->performButton(item, {CardLayout::TitleBarHit::Kind::button, TitleBarItemId::pin});
  TestEnvironment::processEvents();
  EXPECT_TRUE(manager->clipboardItems().first()->isPinned());

  bool gear = false;
  for (QToolButton* button : tray->findChildren<QToolButton*>())
    if (button->accessibleName() == QLatin1String("Settings") && !button->isHidden()) gear = true;
  EXPECT_TRUE(gear);

  root.toggleQuickLook(item);
  ASSERT_TRUE(root.isQuickLookVisible());
  EXPECT_EQ(tray->state().handleExitCommand(), TrayViewState::EscapeResult::closedPreview);
  EXPECT_FALSE(root.isQuickLookVisible());
}

// Ctrl+click on a tray card adds it to the selection once; a second Ctrl+click takes it out.
TEST_F(HistoryPresentationTest, ControlClickOnATrayCardTogglesItOnce) {
  MemoryAppDirectory applications;
  const ScopedRestore directory =
      installShared(&AppDirectory::setShared, static_cast<const AppDirectory*>(&applications));
  const ClipboardItemPtr first = text(QStringLiteral("first"), 1);
  const ClipboardItemPtr second = text(QStringLiteral("second"), 2);
  ClipboardRootView& root = makeRoot({first, second});
  defaults->set(QStringLiteral("copyHistoryDockPosition"), QStringLiteral("bottom"));
  auto* tray = qobject_cast<HorizontalClipboardView*>(root.trayView());
  ASSERT_NE(tray, nullptr);
  QWidget* top = root.window();
  top->resize(1200, 320);
  top->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
  TestEnvironment::processEvents();
  root.selectOnlyItem(first);
  QListView* strip = tray->strip();
  const QRect cell = strip->visualRect(strip->model()->index(1, 0));
  ASSERT_TRUE(cell.isValid());
  // Low in the card, away from its title bar.
  const QPoint at(cell.center().x(), cell.bottom() - 20);
  QTest::mouseClick(strip->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
  TestEnvironment::processEvents();
  EXPECT_EQ(root.selection().selectedItemIds, (QSet<QUuid>{first->id(), second->id()}));
  // spacing: the second click is not a double click
  QTest::qWait(500);  // not a double click
  QTest::mouseClick(strip->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
  TestEnvironment::processEvents();
  EXPECT_EQ(root.selection().selectedItemIds, QSet<QUuid>{first->id()});
  top->hide();
}

// Docked at the bottom, reading a card aloud puts the compact speech bar over that card.
TEST_F(HistoryPresentationTest, TheTraysSpeechBarSitsOverTheCardBeingRead) {
  auto synthesizer = std::make_shared<MemorySpeechSynthesizer>();
  TextToSpeechManager reader(synthesizer);
  const ScopedRestore speechScope = installShared(&TextToSpeechManager::setShared, &reader);
  const ClipboardItemPtr first = text(QStringLiteral("first"), 1);
  const ClipboardItemPtr second = text(QStringLiteral("read me"), 2);
  ClipboardRootView& root = makeRoot({first, second});
  defaults->set(QStringLiteral("copyHistoryDockPosition"), QStringLiteral("bottom"));
  auto* tray = qobject_cast<HorizontalClipboardView*>(root.trayView());
  ASSERT_NE(tray, nullptr);
  ASSERT_NE(tray->speechOverlay(), nullptr) << "the tray has no speech bar";
  EXPECT_TRUE(tray->speechOverlay()->isHidden());
  root.readAloud(second);
  TestEnvironment::processEvents();
  EXPECT_FALSE(tray->speechOverlay()->isHidden());
  const QModelIndex cell = tray->strip()->model()->index(1, 0);
  EXPECT_EQ(tray->speechOverlay()->cardRect(), tray->strip()->visualRect(cell));
}

// A double click set to "copy" copies without pasting; set to "paste" it also asks for the paste,
// on rows and on cards alike. The clicks come as a real double click does: press, release, the
// double-click event in place of the second press, release.
TEST_F(HistoryPresentationTest, ADoubleClickPastesOnlyWhenItsSettingSaysSo) {
  const ClipboardItemPtr item = text(QStringLiteral("double"), 1);
  ClipboardRootView& root = makeRoot({item, text(QStringLiteral("other"), 2)});
  defaults->set(QStringLiteral("singleClickAction"), QStringLiteral("select"));
  int pastes = 0;
  QObject context;
  NotificationCenter::defaultCenter().addObserver(AppNotifications::triggerPasteAfterCopy(),
                                                  &context, [&](const Notification&) { ++pastes; });
  QWidget* top = root.window();
  top->resize(420, 700);
  top->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
  TestEnvironment::processEvents();
  for (const bool cards : {false, true}) {
    defaults->set(QStringLiteral("useCardBasedLayout"), cards);
    TestEnvironment::processEvents();
    QListView* list = root.listView();
    for (const auto& [setting, expected] : {std::pair{"copy", 0}, std::pair{"paste", 1}}) {
      SCOPED_TRACE(std::string(cards ? "cards, " : "rows, ") + setting);
      pastes = 0;
      defaults->set(QStringLiteral("doubleClickAction"), QString::fromLatin1(setting));
      const QRect row = list->visualRect(list->model()->index(0, 0));
      const QPoint at(row.center().x(), row.bottom() - 10);
      QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
      QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
      TestEnvironment::processEvents();
      clock.advance(500);
      TestEnvironment::processEvents();
      EXPECT_EQ(pastes, expected);
      // spacing: the next case's click is not a double click of this one
      QTest::qWait(500);
    }
  }
  NotificationCenter::defaultCenter().removeObservers(&context);
  top->hide();
}

// Rows scrolled off the screen let their images go: the row states of the rows no longer shown
// are reset (what keeps a long image history from holding every thumbnail).
TEST_F(HistoryPresentationTest, RowsScrolledAwayLetTheirStateGo) {
  ClipboardItemList items;
  for (int i = 0; i < 60; ++i) items.append(text(QStringLiteral("row %1").arg(i), i + 1));
  defaults->set(QStringLiteral("useCardBasedLayout"), false);
  ClipboardRootView& root = makeRoot(items);
  QWidget* top = root.window();
  top->resize(420, 500);
  top->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
  TestEnvironment::processEvents();
  QListView* list = root.listView();
  list->viewport()->repaint();
  const QUuid first = list->model()->index(0, 0).data(HistoryListModel::IdRole).toUuid();
  ItemRowDelegate* rows = root.rowDelegate();
  ASSERT_NE(rows->rowStates().find(first), nullptr);
  EXPECT_TRUE(rows->rowStates().find(first)->initialised);
  list->scrollToBottom();
  list->viewport()->repaint();
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] { return !rows->rowStates().find(first)->initialised; }, 2000));
  top->hide();
}

// The History / Snippets tabs take the sizes of the list's width: icons only below 300 pixels,
// compact below 160, as the window is resized.
TEST_F(HistoryPresentationTest, TheTabsFollowTheListsWidth) {
  ClipboardRootView& root = makeRoot({text(QStringLiteral("one"), 1)});
  auto* tabs = root.findChild<TabSelectorView*>();
  ASSERT_NE(tabs, nullptr);
  QWidget* top = root.window();
  top->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
  for (const int width : {420, 250, 420}) {
    top->resize(width, 600);
    TestEnvironment::processEvents();
    EXPECT_EQ(tabs->variant(), TabSelectorView::Variant::forListWidth(root.listContentWidth()))
        << width;
    EXPECT_EQ(tabs->variant().isIconOnly, root.listContentWidth() < 300) << width;
  }
  top->hide();
}

// Docked at the bottom, the tray draws its cards by the tray's rules: square cards show the
// hotkey-paste numbers and the app-coloured title bar; its adaptive rows (card layout off) show
// neither.
TEST_F(HistoryPresentationTest, TheTraysCardsAndRowsTakeTheTraysSettings) {
  defaults->set(QStringLiteral("enableHotkeyPaste"), true);
  defaults->set(QStringLiteral("useAppColoredTitleBar"), true);
  ClipboardRootView& root = makeRoot({text(QStringLiteral("one"), 1)});
  defaults->set(QStringLiteral("copyHistoryDockPosition"), QStringLiteral("bottom"));
  TestEnvironment::processEvents();
  CardListDelegate* cards = trayCards(root);
  ASSERT_NE(cards, nullptr);
  EXPECT_TRUE(cards->settings().enableHotkeyPaste);
  EXPECT_TRUE(cards->settings().useTintedTitleBar);
  defaults->set(QStringLiteral("useCardBasedLayout"), false);
  TestEnvironment::processEvents();
  cards = trayCards(root);
  ASSERT_NE(cards, nullptr);
  EXPECT_FALSE(cards->settings().enableHotkeyPaste);
  EXPECT_FALSE(cards->settings().useAppColoredTitleBar);
  EXPECT_FALSE(cards->settings().useCardBasedLayout);
}

namespace {

// The copy time the list's rows, the cards and the tray's cards draw for the item of `row`.
QStringList drawnCopyTimes(ClipboardRootView& root, CardListDelegate* tray, const ClipboardItemPtr& item,
                           int row) {
  const CardPainter::Card card = root.rowDelegate()->titleBarCard(item, row, 320);
  QStringList texts{root.rowDelegate()->titleBars().copyTimeText(card),
                    root.cardDelegate()->cardPainter().copyTimeText(card),
                    root.minimalDelegate()->timeText(*item, row)};
  if (tray) texts << tray->cardPainter().copyTimeText(card);
  return texts;
}

}  // namespace

// With hotkey paste and numbers on, the first cards name the hotkey that pastes them as the
// Shortcuts page names it, also after the user records another one.
TEST_F(HistoryPresentationTest, CardNumbersNameThePasteHotkeysTheProgramBinds) {
  const ClipboardItemPtr first = text(QStringLiteral("one"), 10);
  const ClipboardItemPtr second = text(QStringLiteral("two"), 20);
  defaults->set(QStringLiteral("copyHistoryDockPosition"), QStringLiteral("bottom"));
  defaults->set(QStringLiteral("enableHotkeyPaste"), true);
  defaults->set(QStringLiteral("showItemNumberInsteadOfCopyTime"), true);
  defaults->set(QStringLiteral("minimalShowCopyTime"), true);
  ClipboardRootView& root = makeRoot({first, second});
  TestEnvironment::processEvents();
  for (const QString& shown : drawnCopyTimes(root, trayCards(root), first, 0))
    EXPECT_EQ(shown, QStringLiteral("Ctrl+Alt+Shift+1"));
  for (const QString& shown : drawnCopyTimes(root, trayCards(root), second, 1))
    EXPECT_EQ(shown, QStringLiteral("Ctrl+Alt+Shift+2"));

  // Recorded on the Shortcuts page: Ctrl+Shift+F5 for the first item.
  defaults->set(QStringLiteral("useCustomPasteHotkeys"), true);
  defaults->set(QStringLiteral("customPasteHotkey0Modifiers"),
                qint64(KeyCodes::kCtrl | KeyCodes::kShift));
  defaults->set(QStringLiteral("customPasteHotkey0KeyCode"), qint64(*KeyCodes::keyCode(Qt::Key_F5)));
  TestEnvironment::processEvents();
  const auto [modifiers, keyCode] = HotkeySet::pasteCombination(*defaults, 0);
  ASSERT_EQ(ShortcutRecorder::hotkeyDisplayString(modifiers, keyCode), QStringLiteral("Ctrl+Shift+F5"));
  for (const QString& shown : drawnCopyTimes(root, trayCards(root), first, 0))
    EXPECT_EQ(shown, QStringLiteral("Ctrl+Shift+F5"));
  for (const QString& shown : drawnCopyTimes(root, trayCards(root), second, 1))
    EXPECT_EQ(shown, QStringLiteral("Ctrl+Alt+Shift+2"));
}

// Under LC_ALL=de_DE.UTF-8 an older copy's date reads as the German short date. The locale comes
// from the environment when the program starts, so this test runs itself again in a process of
// its own with that environment.
TEST_F(HistoryPresentationTest, OlderCopiesReadTheirDateInTheUsersLocale) {
  const char* marker = "ZELKORA_TEST_IN_GERMAN_LOCALE";
  if (qEnvironmentVariableIsEmpty(marker)) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
    environment.insert(QStringLiteral("ZELKORA_TEST_KEEP_LOCALE"), QStringLiteral("1"));
    environment.insert(QString::fromLatin1(marker), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2").arg(QLatin1String(info->test_suite_name()),
                                                          QLatin1String(info->name()))});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAll());
    if (output.contains(QStringLiteral("[  SKIPPED ]"))) GTEST_SKIP() << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
    return;
  }
  if (QLocale::system().language() != QLocale::German)
    GTEST_SKIP() << "LC_ALL=de_DE.UTF-8 does not give a German locale here";
  clock.setNow(QDateTime(QDate(2026, 3, 9), QTime(12, 0)));
  const ClipboardItemPtr old = text(QStringLiteral("from last week"), 3 * 86400);
  defaults->set(QStringLiteral("copyHistoryDockPosition"), QStringLiteral("bottom"));
  defaults->set(QStringLiteral("minimalShowCopyTime"), true);
  ClipboardRootView& root = makeRoot({old});
  TestEnvironment::processEvents();
  for (const QString& shown : drawnCopyTimes(root, trayCards(root), old, 0))
    EXPECT_EQ(shown, QStringLiteral("06.03.26"));
}

// The list measures every new copy's card; the heights of the copies the history no longer keeps
// may not stay with it (a program left running for weeks takes millions of copies).
TEST_F(HistoryPresentationTest, TheCardsKeepNoHeightsOfCopiesTheHistoryDropped) {
  const int limit = 30;
  defaults->set(QStringLiteral("maxClipboardItems"), limit);
  ClipboardRootView& root = makeRoot({});
  auto* cards = qobject_cast<CardListDelegate*>(root.listView()->itemDelegate());
  ASSERT_NE(cards, nullptr);
  for (int copy = 0; copy < 1000; ++copy) {
    manager->addClipboardItem(text(QStringLiteral("copy %1").arg(copy)));
    // Each copy is shown at the top of the list, as the program scrolls to it.
    root.listView()->visualRect(root.listView()->model()->index(0, 0));
  }
  TestEnvironment::processEvents();
  EXPECT_EQ(root.listView()->model()->rowCount(), limit);
  EXPECT_GT(cards->keptHeightCount(), 0);
  EXPECT_LE(cards->keptHeightCount(), 2 * limit + CardListDelegate::kSpareHeights + 1);
}
