// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Base/NotificationCenter.h"
#include "Base/UserDefaults.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/Fakes/MemoryRevealGate.h"
#include "Support/TestEnvironment.h"
#include "Ui/Tray/OverflowMenuButton.h"
#include "Ui/Kit/OverflowMenuRow.h"
#include "Ui/Kit/Popover.h"
#include "Ui/Kit/PopoverHost.h"
#include "Vault/VaultStore.h"

namespace {

// Drives the overflow menu button against in-memory settings and an in-memory vault, and judges it
// by the rows in its popover. A test sets switches, items or a selection, calls open() to show the
// menu and read its titles, finds a row with rowTitled() and may click it. The outcome is then
// read from the settings, a notification, the vault or a signal. Popovers, submenus and saves
// finish through the event loop, so the tests wait for a condition before they look.
class OverflowMenuTest : public HistoryTest {
 protected:
  // The base fixture is set up first and torn down last, so the button lives wholly inside its
  // lifetime.
  void SetUp() override {
    HistoryTest::SetUp();
    ClipboardManager& history = makeManager();
    history.setMaxItems(ClipboardManager::kUnlimited);
    // The button gets plain pointers to the history, its categories and the vault, and owns none
    // of them; they have to outlive it.
    button = std::make_unique<OverflowMenuButton>(defaults, nullptr, &history,
                                                  &history.categories(), &vault);
    button->show();
  }
  void TearDown() override {
    // The button goes while the history it points to still exists, and its leftover events run
    // before the base fixture takes that history down.
    button.reset();
    TestEnvironment::processEvents();
    HistoryTest::TearDown();
  }

  // Opens the menu and returns the titles of its rows (submenu headers included), in order.
  QStringList open() {
    // Clicking just when the menu is closed lets a test call open() again without caring whether
    // an earlier step closed it.
    if (!button->isShowingMenu()) button->click();
    // ASSERT_TRUE can't be used here because it returns nothing, and this method returns a list.
    // Hence the null check after the wait.
    EXPECT_TRUE(TestEnvironment::waitUntil(
        [this] { return button->host()->popover() && button->host()->popover()->isVisible(); }));
    QStringList titles;
    if (!button->host()->popover()) return titles;
    // The search is recursive, so rows nested deeper are found too. isVisibleTo() then drops rows
    // that are hidden inside the popover.
    for (OverflowMenuRow* row :
         button->host()->popover()->content()->findChildren<OverflowMenuRow*>())
      if (row->isVisibleTo(button->host()->popover())) titles << row->entry().title;
    return titles;
  }

  // Needs an open popover. Unlike open(), it also matches hidden rows, and it gives null when no
  // title fits.
  OverflowMenuRow* rowTitled(const QString& title) {
    for (OverflowMenuRow* row :
         button->host()->popover()->content()->findChildren<OverflowMenuRow*>())
      if (row->entry().title == title) return row;
    return nullptr;
  }

  // Members are destroyed in reverse order, so the button goes before the vault and settings it
  // was built with.
  UserDefaults defaults{std::make_unique<MemoryDefaultsStorage>()};
  MemoryVaultStore vault;
  std::unique_ptr<OverflowMenuButton> button;
};

}  // namespace

TEST_F(OverflowMenuTest, EntriesFollowTheSwitchesAndTheTab) {
  defaults.set("isCloudKitSyncEnabled", false);
  EXPECT_EQ(open(), QStringList({"List View", "Studio View", "Collections View", "Categories",
                                 "Vault", "Hide Toolbar", "Window Position", "Clear History",
                                 "Pause Clipboard", "Quit"}));
  EXPECT_TRUE(rowTitled("List View")->entry().showCheckmark);
  EXPECT_FALSE(rowTitled("Clear History")->isEnabled()) << "an empty history";
  // open() skips the click while the menu shows, so it must be closed here for the second list to
  // come from a fresh opening.
  button->setShowingMenu(false);

  // Sync Now follows the sync setting; the snippets tab has no categories, vault or clear.
  defaults.set("isCloudKitSyncEnabled", true);
  defaults.set("showPausePlayInFooter", false);
  // Ten rows become seven: Categories, Vault and Clear History go with the tab, Pause Clipboard
  // with its switch, and Sync Now is added.
  button->historyTab = false;
  EXPECT_EQ(open(), QStringList({"List View", "Studio View", "Collections View", "Sync Now",
                                 "Hide Toolbar", "Window Position", "Quit"}));
}

TEST_F(OverflowMenuTest, WindowPositionIsStoredAndAnnounced) {
  // The notification center is shared by the process and the lambda refers to a local list, so the
  // observer is removed through this context before the test ends.
  QObject context;
  QList<QVariantMap> posted;
  NotificationCenter::defaultCenter().addObserver(
      "ChangeDockPosition", &context, [&](const Notification& n) { posted << n.userInfo; });
  defaults.set("copyHistoryDockPosition", "bottom");  // the tray's edge
  open();
  ASSERT_TRUE(rowTitled("Window Position"));
  EXPECT_EQ(rowTitled("Window Position")->entry().subtitle, "Bottom Edge");
  rowTitled("Window Position")->click();
  // The submenu's rows arrive after the click has returned. A failed wait stops the test before a
  // null row is clicked.
  ASSERT_TRUE(TestEnvironment::waitUntil([this] { return rowTitled("Left Edge") != nullptr; }));
  rowTitled("Left Edge")->click();
  EXPECT_EQ(defaults.stringValue("copyHistoryDockPosition"), "left");
  // Picking an edge closes the menu and resets the submenu flag, so the next opening starts at the
  // top level.
  EXPECT_FALSE(button->isShowingMenu());
  EXPECT_FALSE(button->showWindowPositionSubmenu);
  ASSERT_EQ(posted.size(), 1);
  EXPECT_EQ(posted[0].value("position"), QVariant("left"));
  EXPECT_EQ(posted[0].value("source"), QVariant("overflowMenu"));
  NotificationCenter::defaultCenter().removeObservers(&context);
}

TEST_F(OverflowMenuTest, SavingTheSelectionShowsThisSavesResult) {
  ClipboardItemPtr a = text("a", 1), secret = text("secret", 2), b = text("b", 3);
  secret->setIsConcealed(true);
  manager->setClipboardItems({a, secret, b});
  MemoryRevealGate gate;
  // The gate refuses, so the concealed item has to be left out of both saves below.
  gate.grants = false;
  button->revealGate = &gate;
  QStringList results;
  QObject::connect(button.get(), &OverflowMenuButton::vaultResult,
                   [&](const QString& summary) { results << summary; });

  // The row title counts the selection, concealed item included: 2 selected, of which 1 is saved
  // and 1 left out.
  button->selectedItemIds = {a->id(), secret->id()};
  button->showVaultSubmenu = true;
  open();
  rowTitled("Save 2 Selected to Vault")->click();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return results.size() == 1; }));
  EXPECT_EQ(results[0], "1 saved, 1 concealed left out");
  EXPECT_EQ(vault.savedIds(), QList<QUuid>({a->id()}));

  open();
  // Of the three items, b is new, a is already in the vault and the secret stays concealed. The
  // summary covers this save alone and isn't added to the first.
  rowTitled("Save All to Vault")->click();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return results.size() == 2; }));
  EXPECT_EQ(results[1], "1 saved, 1 duplicate skipped, 1 concealed left out");
  EXPECT_EQ(button->lastVaultResult(), results[1]);
}

// The open menu's vault row shows the figures the vault announces while it is open.
TEST_F(OverflowMenuTest, TheOpenMenusVaultFiguresAreLive) {
  ClipboardItemPtr a = text("a", 1);
  manager->setClipboardItems({a});
  open();
  // Finds the row by its icon; a missing row gives an empty string, which the check on the first
  // reading catches.
  const auto vaultSubtitle = [this]() -> QString {
    for (OverflowMenuRow* row :
         button->host()->popover()->content()->findChildren<OverflowMenuRow*>())
      if (row->entry().icon == QLatin1String("lock.square"))
        return row->entry().subtitle.value_or(QString());
    return {};
  };
  const QString before = vaultSubtitle();
  ASSERT_FALSE(before.isEmpty());
  bool done = false;
  // Saving straight into the vault bypasses the menu, so the row can learn of it just from what
  // the vault announces.
  vault.saveItems({a}, [&](const VaultOperationResult&) { done = true; });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return done; }));
  // The save's callback may run before the row has been updated; this lets queued updates through.
  TestEnvironment::processEvents();
  ASSERT_NE(button->host()->popover(), nullptr);
  EXPECT_NE(vaultSubtitle(), before);
  EXPECT_EQ(vaultSubtitle(), vault.stats().summaryText());
}
