// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>

#include "Base/UserDefaults.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/Fakes/MemoryRevealGate.h"
#include "Support/TestEnvironment.h"
#include "Ui/Tray/OverflowMenuButton.h"
#include "Ui/Kit/OverflowMenuRow.h"
#include "Ui/Kit/Popover.h"
#include "Ui/Kit/PopoverHost.h"
#include "Vault/VaultManager.h"
#include "Ui/Tray/VaultMenuButton.h"

namespace {

// Clicks through the vault menu button's popover over a real VaultManager that writes into a
// temporary folder, with settings and the reveal gate held in memory. The button gets its
// selection, gate and folder opener from the fixture, so a test steers it by changing `selection`
// and `gate` and reads back `opened`. Saving and clearing answer in message boxes that open only
// after the click has returned, so tests fetch them with `alert()` or a wait of their own. The
// vault works apart from the clicks too: `waitForIdle()` has to come before its file count is
// read.
class VaultMenuTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    ASSERT_TRUE(folder.isValid());
    // The manager comes from the base fixture, so the base SetUp has to run first. Lifting the
    // item limit leaves the counts below to depend on a test's own items alone.
    ClipboardManager& history = makeManager();
    history.setMaxItems(ClipboardManager::kUnlimited);
    vault = std::make_unique<VaultManager>(defaults, folder.filePath("Vault"));
    button = std::make_unique<VaultMenuButton>(vault.get(), &history, nullptr);
    // Reads the field each time it is called, so a test may change the selection after the button
    // is built.
    button->selectedItemIds = [this] { return selection; };
    button->revealGate = &gate;
    button->openFolder = [this](const QString& path) { opened << path; };
    button->show();
  }
  // The button holds a plain pointer to the vault and goes first. Events still queued are then run
  // before the base fixture is torn down.
  void TearDown() override {
    button.reset();
    vault.reset();
    TestEnvironment::processEvents();
    HistoryTest::TearDown();
  }

  // Clicks only when nothing is showing, so a call with the popover open keeps it. Waiting for the
  // vault and then running the events lets the rows take in its latest state before a test reads
  // them.
  QWidget* openPopover() {
    if (!button->isShowingPopover()) button->click();
    EXPECT_TRUE(TestEnvironment::waitUntil(
        [this] { return button->host()->popover() && button->host()->popover()->isVisible(); }));
    vault->waitForIdle();
    TestEnvironment::processEvents();
    return button->host()->popover() ? button->host()->popover()->content() : nullptr;
  }
  // Needs an open popover. Rows are looked up afresh at each call, because a pointer kept from an
  // earlier opening may belong to content that has gone.
  OverflowMenuRow* row(const char* name) {
    QWidget* content = button->host()->popover()->content();
    return content->findChild<OverflowMenuRow*>(QString::fromLatin1(name));
  }
  QString sizeLine() {
    auto* label = button->host()->popover()->content()->findChild<QLabel*>("vault-sizeSummary");
    return label ? label->text() : QString();
  }
  // The alert now open on the button's window, once it has opened.
  QMessageBox* alert() {
    QMessageBox* box = nullptr;
    // The assignment is the condition: the wait ends once a box is found, and a timeout leaves
    // null for the caller to check.
    TestEnvironment::waitUntil([&] { return (box = VaultAlerts::openAlert(button.get())); });
    return box;
  }
  // Leaves at the first match without touching the box again, since the click may close it.
  static void press(QMessageBox* box, const QString& text) {
    for (QAbstractButton* b : box->buttons())
      if (b->text() == text) return b->click();
    ADD_FAILURE() << "no button " << text.toStdString();
  }

  // Declared before the vault, so the directory outlives it.
  QTemporaryDir folder;
  UserDefaults defaults{std::make_unique<MemoryDefaultsStorage>()};
  MemoryRevealGate gate;
  std::unique_ptr<VaultManager> vault;
  std::unique_ptr<VaultMenuButton> button;
  QSet<QUuid> selection;
  QStringList opened;
};

}  // namespace

TEST_F(VaultMenuTest, RowsFollowTheHistoryTheSelectionAndTheVault) {
  openPopover();
  EXPECT_TRUE(row("vault-saveAll")->entry().isDisabled) << "an empty history";
  EXPECT_TRUE(row("vault-saveSelected")->entry().isDisabled);
  EXPECT_EQ(row("vault-saveSelected")->entry().subtitle, QStringLiteral("0"));
  EXPECT_TRUE(row("vault-clear")->entry().isDisabled) << "an empty vault";
  EXPECT_EQ(sizeLine(), "Empty");
  EXPECT_FALSE(row("vault-reveal")->entry().isDisabled);
  row("vault-reveal")->click();
  EXPECT_EQ(opened, QStringList{vault->folderPath()});
  EXPECT_FALSE(button->isShowingPopover()) << "the row closes the popover";

  ClipboardItemPtr a = text("alpha", 1), b = text("beta", 2);
  manager->setClipboardItems({a, b});
  selection = {b->id()};
  openPopover();
  EXPECT_FALSE(row("vault-saveAll")->entry().isDisabled);
  EXPECT_EQ(row("vault-saveSelected")->entry().subtitle, QStringLiteral("1"));
  auto* includeText = button->host()->popover()->content()->findChild<QCheckBox*>("vault-includeText");
  ASSERT_TRUE(includeText);
  EXPECT_TRUE(includeText->isChecked());
  // Turned off here to see the setting change and on again below, which leaves the default in
  // place.
  includeText->click();
  EXPECT_FALSE(vault->saveTextItems());
  EXPECT_TRUE(button->isShowingPopover()) << "the switch leaves the popover open";
  includeText->click();
}

TEST_F(VaultMenuTest, EachSaveReportsItsOwnResultOnceTheClickHasReturned) {
  ClipboardItemPtr a = text("alpha", 1), b = text("beta", 2), secret = text("secret", 3);
  secret->setIsConcealed(true);
  // With the gate refusing, the concealed item stays out: three items give 2 saved and 1 left out.
  manager->setClipboardItems({a, b, secret});
  gate.grants = false;
  openPopover();
  row("vault-saveAll")->click();
  EXPECT_EQ(VaultAlerts::openAlert(button.get()), nullptr) << "nothing modal inside the click";
  QMessageBox* report = alert();
  ASSERT_TRUE(report);
  EXPECT_EQ(report->text(), "2 saved, 1 concealed left out");
  EXPECT_TRUE(report->windowModality() == Qt::WindowModal);
  press(report, "OK");
  TestEnvironment::processEvents();
  EXPECT_EQ(gate.requests.size(), 1);

  // Alpha is in the vault from the first save and the gate now grants the secret, so two selected
  // items give one duplicate and one new file. Together with beta that makes 3 files.
  selection = {a->id(), secret->id()};
  gate.grants = true;
  openPopover();
  row("vault-saveSelected")->click();
  report = alert();
  ASSERT_TRUE(report);
  EXPECT_EQ(report->text(), "1 saved, 1 duplicate skipped") << "this save's result";
  EXPECT_EQ(button->lastResult(), report->text());
  press(report, "OK");
  vault->waitForIdle();
  EXPECT_EQ(vault->stats().fileCount, 3);
}

TEST_F(VaultMenuTest, ClearingAsksAsASheetAndCancelKeepsTheVault) {
  manager->setClipboardItems({text("alpha", 1), text("beta", 2)});
  openPopover();
  row("vault-saveAll")->click();
  press(alert(), "OK");
  vault->waitForIdle();
  openPopover();
  // Only the count is compared, the first 8 characters; what follows it is left open.
  EXPECT_EQ(sizeLine().left(8), "2 files ");
  ASSERT_FALSE(row("vault-clear")->entry().isDisabled);
  row("vault-clear")->click();
  EXPECT_FALSE(button->isShowingPopover());
  QMessageBox* question = alert();
  ASSERT_TRUE(question);
  EXPECT_EQ(question->text(), "Remove all 2 files from the vault? This cannot be undone.");
  press(question, "Cancel");
  // A clear started by mistake would get its chance to run here, before the count is read.
  TestEnvironment::processEvents();
  vault->waitForIdle();
  EXPECT_EQ(vault->stats().fileCount, 2);

  openPopover();
  row("vault-clear")->click();
  question = alert();
  ASSERT_TRUE(question);
  press(question, "Clear Vault");
  // The idle wait sits inside the condition because the clear may not have been queued yet when
  // the button's click returns.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] {
    vault->waitForIdle();
    return vault->stats().fileCount == 0;
  }));
  // Looks at the disk itself, hidden entries included, instead of relying on the vault's own
  // count.
  EXPECT_TRUE(QDir(vault->folderPath()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST_F(VaultMenuTest, TheTraysMenuClearsTheVaultThroughASheetToo) {
  manager->setClipboardItems({text("alpha", 1)});
  openPopover();
  row("vault-saveAll")->click();
  press(alert(), "OK");
  vault->waitForIdle();

  // A local, so it is destroyed before TearDown resets the vault it points to.
  OverflowMenuButton more(defaults, nullptr, manager.get(), &manager->categories(), vault.get());
  more.show();
  // Set before the click, as the search below expects the vault's rows in the popover that click
  // opens.
  more.showVaultSubmenu = true;
  more.click();
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] { return more.host()->popover() && more.host()->popover()->isVisible(); }));
  vault->waitForIdle();
  OverflowMenuRow* clear = nullptr;
  for (OverflowMenuRow* r : more.host()->popover()->content()->findChildren<OverflowMenuRow*>())
    if (r->entry().title == "Clear Vault") clear = r;
  ASSERT_TRUE(clear);
  clear->click();
  EXPECT_EQ(VaultAlerts::openAlert(&more), nullptr) << "the click returns before anything asks";
  QMessageBox* question = nullptr;
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return (question = VaultAlerts::openAlert(&more)); }));
  EXPECT_EQ(question->text(), "Remove the 1 file from the vault? This cannot be undone.");
  press(question, "Clear Vault");
  ASSERT_TRUE(TestEnvironment::waitUntil([&] {
    vault->waitForIdle();
    return vault->stats().fileCount == 0;
  }));
}
