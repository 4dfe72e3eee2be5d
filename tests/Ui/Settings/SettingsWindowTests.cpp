// SPDX-License-Identifier: GPL-3.0-or-later
// The Settings window over a real history and store: the General page's history limit, the
// password gates, the reset, search and going to a result, the window's one instance, level and
// remembered place.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <limits>

#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Base/SettingsDefaults.h"
#include "Base/SqliteDatabase.h"
#include "Base/UserDefaults.h"
#include "History/ClipboardManager.h"
#include "History/HistorySavePipeline.h"
#include "Language/LanguageModelServer.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Support/Fakes/MemoryKeystrokeSender.h"
#include "Support/Fakes/MemorySoundPlayer.h"
#include "Ui/Kit/ColorMath.h"
#include "Ui/Kit/ShortcutRecorder.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Settings/GeneralPage.h"
#include "Ui/Settings/SettingsComponents.h"
#include "Ui/Settings/SettingsGuards.h"
#include "Ui/Settings/SettingsSearch.h"
#include "Ui/Settings/SettingsSection.h"
#include "Ui/Settings/SettingsView.h"
#include "Ui/Settings/SettingsWindowController.h"
#include "Ui/Settings/StatusIconOptions.h"
#include "Ui/Settings/StoreLocation.h"
#include "Ui/StatusBar/StatusIcon.h"
#include "Vault/AuthenticationManager.h"

namespace {

constexpr qint64 kUnlimited = std::numeric_limits<qint64>::max();

class ScriptedAuthentication : public AuthenticationManager {
 public:
  bool answer = true;
  // Set: the system cannot check the password, for this reason.
  QString unavailable;
  QStringList reasons;
  void authenticate(const QString& reason, Completion completion) override {
    reasons << reason;
    completion(answer);
  }
  void proveCanAuthenticate(const QString& reason, ProofCompletion completion) override {
    reasons << reason;
    if (!unavailable.isEmpty()) return completion(false, unavailable);
    completion(answer, {});
  }
  bool isHistoryUnlocked() const override { return false; }
  void unlockHistory(const QString& reason, Completion completion) override {
    authenticate(reason, std::move(completion));
  }
  void lockHistory() override {}
};

// The message boxes open now (the page opens them without blocking).
QList<QMessageBox*> openBoxes() {
  QList<QMessageBox*> boxes;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) boxes << box;
  return boxes;
}

void answer(QMessageBox* box, const QString& buttonText) {
  for (QAbstractButton* button : box->buttons())
    if (button->text() == buttonText) return button->click();
  ADD_FAILURE() << "no button " << buttonText.toStdString();
}

void closeBoxes() {
  for (QMessageBox* box : openBoxes()) box->done(QMessageBox::Cancel);
  TestEnvironment::processEvents();
}

class SettingsWindowTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    SettingsDefaults::registerDefaults(*defaults);
    ClipboardManager& history = makeManager();
    history.setMaxItems(30);
    for (int i = 1; i <= 8; ++i) history.addClipboardItem(text(QStringLiteral("item %1").arg(i), 100 - i));
    SoundPlayer::setShared(&sounds);
  }
  void TearDown() override {
    closeBoxes();
    view.reset();
    controller.reset();
    AuthenticationManager::setShared(nullptr);
    SoundPlayer::setShared(nullptr);
    TestEnvironment::processEvents();
    HistoryTest::TearDown();
  }

  SettingsView& open(const QString& loginItemBuildProgram = QString()) {
    view = std::make_unique<SettingsView>(
        SettingsPageServices{manager.get(), loginItemBuildProgram}, SettingsSection::general);
    view->resize(900, 700);
    view->show();
    TestEnvironment::processEvents();
    return *view;
  }
  GeneralPage& page() { return *view->generalPage(); }
  template <class Widget>
  Widget* control(const QString& name, QWidget* within = nullptr) {
    for (Widget* widget : (within ? within : view.get())->findChildren<Widget*>())
      if (widget->accessibleName() == name) return widget;
    ADD_FAILURE() << "no control " << name.toStdString();
    return nullptr;
  }
  QSpinBox* limitField() { return control<QSpinBox>(QStringLiteral("Maximum items")); }
  // Types `typed` into the limit field, as keys, without confirming it.
  void type(const QString& typed) {
    QSpinBox* field = limitField();
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, typed);
    TestEnvironment::processEvents();
  }

  MemorySoundPlayer sounds;
  ScriptedAuthentication authentication;
  std::unique_ptr<SettingsView> view;
  std::unique_ptr<SettingsWindowController> controller;
};

}  // namespace

TEST_F(SettingsWindowTest, TheLimitIsTakenOnConfirmationNeverWhileTyping) {
  open();
  EXPECT_EQ(limitField()->value(), 30);
  type(QStringLiteral("12"));
  // dwell: a pause while typing
  QTest::qWait(700);
  EXPECT_EQ(manager->maxItems(), 30) << "a pause while typing changes nothing";
  QTest::keyClick(limitField(), Qt::Key_Return);
  EXPECT_EQ(manager->maxItems(), 12);
  EXPECT_EQ(defaults->integerValue(QStringLiteral("maxClipboardItems")), 12);
  // Leaving the field confirms too; a step of the arrows as well.
  type(QStringLiteral("20"));
  EXPECT_EQ(manager->maxItems(), 12);
  view->activateWindow();
  control<QLineEdit>(QStringLiteral("Search settings"))->setFocus();
  TestEnvironment::processEvents();
  EXPECT_EQ(manager->maxItems(), 20);
  limitField()->stepUp();
  EXPECT_EQ(manager->maxItems(), 21);
  // An empty field changes nothing, and nothing below what the history accepts is taken.
  type(QString());
  QTest::keyClick(limitField(), Qt::Key_Return);
  EXPECT_EQ(manager->maxItems(), 21);
  EXPECT_EQ(limitField()->minimum(), GeneralPage::kMinimumHistoryLimit);
  // A number below the least limit is not taken, and the row says why.
  auto* note = view->findChild<QLabel*>(QStringLiteral("historyLimitNote"));
  ASSERT_NE(note, nullptr);
  EXPECT_FALSE(note->isVisible());
  type(QStringLiteral("3"));
  QTest::keyClick(limitField(), Qt::Key_Return);
  EXPECT_EQ(manager->maxItems(), 21);
  EXPECT_TRUE(note->isVisible());
  EXPECT_EQ(note->text(), QStringLiteral("At least 5 items are kept"));
  type(QStringLiteral("25"));
  QTest::keyClick(limitField(), Qt::Key_Return);
  EXPECT_EQ(manager->maxItems(), 25);
  EXPECT_FALSE(note->isVisible());
  EXPECT_TRUE(openBoxes().isEmpty());
}

TEST_F(SettingsWindowTest, LoweringTheLimitBelowTheHistoryAsksFirst) {
  open();
  type(QStringLiteral("5"));
  QTest::keyClick(limitField(), Qt::Key_Return);
  ASSERT_EQ(openBoxes().size(), 1);
  EXPECT_EQ(openBoxes().first()->text(),
            "The history holds 8 items. Keeping only 5 deletes the 3 oldest unpinned items.");
  EXPECT_EQ(manager->clipboardItems().size(), 8) << "nothing goes before the answer";
  answer(openBoxes().first(), QStringLiteral("Cancel"));
  TestEnvironment::processEvents();
  EXPECT_EQ(manager->maxItems(), 30);
  EXPECT_EQ(limitField()->value(), 30) << "the field shows the limit kept";
  EXPECT_EQ(manager->clipboardItems().size(), 8);

  type(QStringLiteral("5"));
  QTest::keyClick(limitField(), Qt::Key_Return);
  ASSERT_EQ(openBoxes().size(), 1);
  answer(openBoxes().first(), QStringLiteral("Delete Older Items"));
  ASSERT_TRUE(TestEnvironment::waitUntil([] { return openBoxes().isEmpty(); }));
  EXPECT_EQ(manager->maxItems(), 5);
  EXPECT_EQ(contents(manager->clipboardItems()),
            QStringList({"item 8", "item 7", "item 6", "item 5", "item 4"}));
}

// "Delete Older Items" keeps the question open, busy, until the trim's erase is on disk: it
// closes then, with the rows gone; an erase the store refuses keeps it open with the reason, the
// item back in the history, and the button tries again.
TEST_F(SettingsWindowTest, TheLimitsQuestionClosesOnlyOnceTheDeletionIsOnDisk) {
  settle();
  ASSERT_EQ(storedRows().size(), 8u);
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "refused" : "written");
    if (refused) {
      ASSERT_TRUE(execOnStore(QStringLiteral(
          "CREATE TRIGGER refuse_delete BEFORE DELETE ON ClipboardItem BEGIN SELECT "
          "RAISE(ABORT, 'the disk refused it'); END;")));
    }
    open();
    type(refused ? QStringLiteral("5") : QStringLiteral("6"));
    QTest::keyClick(limitField(), Qt::Key_Return);
    ASSERT_EQ(openBoxes().size(), 1);
    QPointer<QMessageBox> box = openBoxes().first();
    std::optional<size_t> storedWhenClosed;
    QObject::connect(box, &QDialog::finished, [&] { storedWhenClosed = storedRows().size(); });
    {
      HeldSaveQueue held(*manager);
      answer(box, QStringLiteral("Delete Older Items"));
      TestEnvironment::processEvents();
      EXPECT_TRUE(box->isVisible());
      EXPECT_EQ(box->informativeText(), QStringLiteral("Deleting…"));
      for (QAbstractButton* button : box->buttons()) EXPECT_FALSE(button->isEnabled());
      closeBoxes();
      EXPECT_TRUE(box->isVisible());
    }
    if (!refused) {
      ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !box || !box->isVisible(); }));
      EXPECT_EQ(storedWhenClosed, std::optional<size_t>(6));
      continue;
    }
    ASSERT_TRUE(TestEnvironment::waitUntil(
        [&] { return box && box->informativeText().startsWith(QStringLiteral("Not deleted: ")); }));
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->informativeText(),
              QStringLiteral("Not deleted: the store could not take the deletion; the items are "
                             "kept"));
    EXPECT_FALSE(storedWhenClosed);
    for (QAbstractButton* button : box->buttons()) EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(storedRows().size(), 6u);
    EXPECT_EQ(manager->clipboardItems().size(), 6) << "the item is back in the history";

    // Asked again, the trim finds the item again and tries once more: refused, it stays.
    answer(box, QStringLiteral("Delete Older Items"));
    EXPECT_EQ(box->informativeText(), QStringLiteral("Deleting…"));
    ASSERT_TRUE(TestEnvironment::waitUntil(
        [&] { return !box || box->informativeText().startsWith(QStringLiteral("Not deleted: ")); }));
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(manager->clipboardItems().size(), 6);
    // Once the store takes it, the same button deletes it and the question closes.
    ASSERT_TRUE(execOnStore(QStringLiteral("DROP TRIGGER refuse_delete")));
    answer(box, QStringLiteral("Delete Older Items"));
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !box || !box->isVisible(); }));
    EXPECT_EQ(storedWhenClosed, std::optional<size_t>(5));
    EXPECT_EQ(manager->clipboardItems().size(), 5);
  }
}

// Pinned items are kept and take their places in the limit: the number asked is the number the
// trim then deletes.
TEST_F(SettingsWindowTest, TheLimitsQuestionCountsWhatGoesWithPinnedItems) {
  // (Over a copy of the list: pinning moves the item.)
  for (const QString& content : {QStringLiteral("item 8"), QStringLiteral("item 2")})
    for (const ClipboardItemPtr& item : ClipboardItemList(manager->clipboardItems()))
      if (item->content() == content) manager->setPinned(item->id(), true);
  TestEnvironment::processEvents();
  open();
  QStringList texts;
  for (const QLabel* label : view->findChildren<QLabel*>()) texts << label->text();
  EXPECT_TRUE(texts.contains(QStringLiteral(
      "Keep at most this many items, pinned ones included; pinned items are never deleted")));
  type(QStringLiteral("5"));
  QTest::keyClick(limitField(), Qt::Key_Return);
  ASSERT_EQ(openBoxes().size(), 1);
  EXPECT_EQ(openBoxes().first()->text(),
            "The history holds 8 items, 2 of them pinned. Keeping only 5 deletes the 3 oldest "
            "unpinned items.");
  answer(openBoxes().first(), QStringLiteral("Delete Older Items"));
  ASSERT_TRUE(TestEnvironment::waitUntil([] { return openBoxes().isEmpty(); }));
  QStringList kept = contents(manager->clipboardItems());
  kept.sort();
  EXPECT_EQ(kept, QStringList({"item 2", "item 5", "item 6", "item 7", "item 8"}));

  // More pinned items than the limit: every unpinned one goes, and the question says so.
  manager->updateMaxItems(30);
  for (int i = 9; i <= 10; ++i)
    manager->addClipboardItem(text(QStringLiteral("item %1").arg(i), 100 - i));
  TestEnvironment::processEvents();
  for (const ClipboardItemPtr& item : ClipboardItemList(manager->clipboardItems()))
    if (item->content() != QLatin1String("item 10") && !item->isPinned())
      manager->setPinned(item->id(), true);
  TestEnvironment::processEvents();
  type(QStringLiteral("5"));
  QTest::keyClick(limitField(), Qt::Key_Return);
  ASSERT_EQ(openBoxes().size(), 1);
  EXPECT_EQ(openBoxes().first()->text(),
            "The history holds 7 items, 6 of them pinned. Keeping only 5 deletes the oldest "
            "unpinned item.");
  answer(openBoxes().first(), QStringLiteral("Delete Older Items"));
  ASSERT_TRUE(TestEnvironment::waitUntil([] { return openBoxes().isEmpty(); }));
  EXPECT_EQ(manager->clipboardItems().size(), 6);
}

TEST_F(SettingsWindowTest, KeepForeverAndTheLimitSwitchFollowTheHistory) {
  manager->setUseTimeLimitInsteadOfCount(true);
  open();
  auto* keepForever = control<QCheckBox>(QStringLiteral("Keep list items forever"));
  auto* limiting = control<QCheckBox>(QStringLiteral("Limit history"));
  EXPECT_FALSE(keepForever->isChecked());
  EXPECT_TRUE(limiting->isChecked());
  keepForever->click();
  EXPECT_EQ(manager->maxItems(), kUnlimited);
  EXPECT_FALSE(manager->useTimeLimitInsteadOfCount());
  EXPECT_FALSE(limitField()->isVisibleTo(view.get()));
  keepForever->click();
  EXPECT_TRUE(limitField()->isVisibleTo(view.get()));
  EXPECT_FALSE(keepForever->isChecked()) << "turned off, it stays off until a limit is chosen";
  EXPECT_FALSE(limiting->isChecked());
  limiting->click();  // 100, more than the eight items: no question
  EXPECT_TRUE(openBoxes().isEmpty());
  EXPECT_EQ(manager->maxItems(), 100);
  limiting->click();
  EXPECT_EQ(manager->maxItems(), kUnlimited);
  EXPECT_EQ(limitField()->value(), 100);
}

TEST_F(SettingsWindowTest, TurningAPasswordGateOffNeedsThePassword) {
  struct Case {
    const char* gateOn;      // the gate that is on
    const char* control;     // the control the user changes
    const char* key;         // what it writes
    QVariant before, after;  // stored before, asked for
    // What the prompt says the password is for: what the control protects, and only that.
    const char* reason;
  };
  const Case cases[] = {
      {"requireAuthOnOpen", "Require Password to Open", "requireAuthOnOpen", true, false,
       "change the password protection of your clipboard history"},
      {"requireAuthToRevealPasswords", "Require Authentication to Reveal",
       "requireAuthToRevealPasswords", true, false,
       "stop asking for your password before a concealed password is shown"},
      {"requireAuthOnOpen", "Password Manager Clipboard Privacy", "concealedClipboardBehavior",
       QStringLiteral("mask"), QStringLiteral("show"),
       "change how the passwords that password managers copy are kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    defaults->removeAll();
    defaults->set(QLatin1String(c.gateOn), true);
    defaults->set(QLatin1String(c.key), c.before);
    open();
    const auto change = [&] {
      if (c.after.typeId() == QMetaType::Bool) {
        control<QCheckBox>(QLatin1String(c.control))->click();
      } else {
        auto* picker = control<QComboBox>(QLatin1String(c.control));
        const int index = picker->findData(c.after);
        picker->setCurrentIndex(index);
        emit picker->activated(index);
      }
      TestEnvironment::processEvents();
    };
    // No way to ask: refused, with the reason shown.
    AuthenticationManager::setShared(nullptr);
    change();
    EXPECT_EQ(defaults->value(QLatin1String(c.key)), c.before);
    ASSERT_EQ(openBoxes().size(), 1);
    EXPECT_EQ(openBoxes().first()->text(), SettingsGuards::unavailableMessage());
    closeBoxes();
    // A wrong password changes nothing; the right one lets the change through.
    AuthenticationManager::setShared(&authentication);
    authentication.answer = false;
    change();
    EXPECT_EQ(defaults->value(QLatin1String(c.key)), c.before);
    authentication.answer = true;
    change();
    EXPECT_EQ(defaults->value(QLatin1String(c.key)), c.after);
    EXPECT_TRUE(openBoxes().isEmpty());
    ASSERT_FALSE(authentication.reasons.isEmpty());
    EXPECT_EQ(authentication.reasons.last(), QLatin1String(c.reason));
    view.reset();
  }
  // Turning a gate on asks for the password first, which proves that the system can check it.
  defaults->removeAll();
  authentication.reasons.clear();
  open();
  control<QCheckBox>(QStringLiteral("Require Password to Open"))->click();
  EXPECT_TRUE(defaults->boolForKey(QStringLiteral("requireAuthOnOpen")));
  EXPECT_EQ(authentication.reasons, QStringList{"turn on the password protection of your clipboard history"});
  view.reset();
  // Where the system cannot check it, the gate stays off and the message gives the reason.
  authentication.unavailable = QStringLiteral("no password source for this account");
  for (const char* gate : {"Require Password to Open", "Require Authentication to Reveal"}) {
    SCOPED_TRACE(gate);
    defaults->removeAll();
    open();
    control<QCheckBox>(QLatin1String(gate))->click();
    TestEnvironment::processEvents();
    EXPECT_FALSE(defaults->boolForKey(QStringLiteral("requireAuthOnOpen")));
    EXPECT_FALSE(defaults->boolForKey(QStringLiteral("requireAuthToRevealPasswords")));
    EXPECT_FALSE(control<QCheckBox>(QLatin1String(gate))->isChecked());
    ASSERT_EQ(openBoxes().size(), 1);
    EXPECT_EQ(openBoxes().first()->text(),
              SettingsGuards::gateCannotCheckMessage(authentication.unavailable));
    closeBoxes();
    view.reset();
  }
  authentication.unavailable.clear();
  // With nothing to ask for the password, a gate turned on would keep the user out for good: it
  // stays off, and the reason is shown.
  AuthenticationManager::setShared(nullptr);
  for (const char* gate : {"Require Password to Open", "Require Authentication to Reveal"}) {
    SCOPED_TRACE(gate);
    defaults->removeAll();
    defaults->set(QStringLiteral("concealedClipboardBehavior"), QStringLiteral("mask"));
    open();
    control<QCheckBox>(QLatin1String(gate))->click();
    TestEnvironment::processEvents();
    EXPECT_FALSE(defaults->boolForKey(QStringLiteral("requireAuthOnOpen")));
    EXPECT_FALSE(defaults->boolForKey(QStringLiteral("requireAuthToRevealPasswords")));
    ASSERT_EQ(openBoxes().size(), 1);
    EXPECT_EQ(openBoxes().first()->text(), SettingsGuards::gateUnavailableMessage());
    closeBoxes();
    view.reset();
  }
}

TEST_F(SettingsWindowTest, ResetAllRestoresTheTableKeepsSyncAndTheHistory) {
  defaults->set(QStringLiteral("isCloudKitSyncEnabled"), false);
  defaults->set(QStringLiteral("useKeychainForSettings"), true);
  defaults->set(QStringLiteral("copySound"), QStringLiteral("Glass"));
  defaults->set(QStringLiteral("enableHotCorners"), true);
  defaults->set(QStringLiteral("useMinimalListStyle"), true);
  defaults->set(QStringLiteral("requireAuthOnOpen"), true);
  defaults->set(QStringLiteral("automaticUpdateChecks"), false);
  // A recorded hotkey, one switched on, one switched off and a numbered paste combination.
  defaults->set(QStringLiteral("historyWindowHotkeyKeyCode"), qint64(0x10));
  defaults->set(QStringLiteral("enableHistoryWindowHotkey"), true);
  defaults->set(QStringLiteral("enablePopupHistoryHotkey"), false);
  defaults->set(QStringLiteral("customPasteHotkey3KeyCode"), qint64(0x20));
  open();
  const auto confirmReset = [&] {
    control<QPushButton>(QStringLiteral("Reset All Settings"))->click();
    TestEnvironment::processEvents();
    EXPECT_EQ(openBoxes().size(), 1);
    if (!openBoxes().isEmpty()) {
      EXPECT_TRUE(openBoxes().first()->text().endsWith(QStringLiteral(
          "The history keeps at most 30 items again; none of its items is deleted.")))
          << openBoxes().first()->text().toStdString();
    }
    if (!openBoxes().isEmpty()) answer(openBoxes().first(), QStringLiteral("Reset Settings"));
    TestEnvironment::processEvents();
  };
  // With the open gate on and no way to ask for the password, nothing is reset.
  confirmReset();
  EXPECT_EQ(defaults->stringForKey(QStringLiteral("copySound")), "Glass");
  closeBoxes();
  AuthenticationManager::setShared(&authentication);
  confirmReset();
  EXPECT_EQ(authentication.reasons.size(), 1);
  EXPECT_EQ(defaults->stringForKey(QStringLiteral("copySound")), "Purr");
  EXPECT_FALSE(defaults->boolForKey(QStringLiteral("enableHotCorners")));
  EXPECT_FALSE(defaults->hasStoredValue(QStringLiteral("useMinimalListStyle")));
  EXPECT_FALSE(defaults->boolForKey(QStringLiteral("requireAuthOnOpen")));
  EXPECT_FALSE(defaults->boolForKey(QStringLiteral("isCloudKitSyncEnabled"))) << "sync choice kept";
  EXPECT_TRUE(defaults->boolForKey(QStringLiteral("useKeychainForSettings")));
  EXPECT_FALSE(defaults->hasStoredValue(QStringLiteral("automaticUpdateChecks")))
      << "the update checks go back to a first start's too";
  for (const char* key : {"historyWindowHotkeyKeyCode", "enableHistoryWindowHotkey",
                          "enablePopupHistoryHotkey", "customPasteHotkey3KeyCode"})
    EXPECT_FALSE(defaults->hasStoredValue(QLatin1String(key))) << key << ": hotkeys are reset too";
  // The history keeps a first start's 30 items again: its 8 stay.
  EXPECT_EQ(manager->maxItems(), 30);
  EXPECT_EQ(manager->clipboardItems().size(), 8);
  EXPECT_FALSE(control<QCheckBox>(QStringLiteral("Keep list items forever"))->isChecked());
}

TEST_F(SettingsWindowTest, SearchFindsRowsShowsRealValuesAndGoesToTheRow) {
  EXPECT_TRUE(SearchableSetting::search(QString()).isEmpty());
  QStringList ids;
  for (const SearchableSetting& s : SearchableSetting::search(QStringLiteral("HOT CORNER"))) ids << s.id;
  EXPECT_EQ(ids, QStringList({"hotCorners"}));
  // Found by its group's title too.
  EXPECT_FALSE(SearchableSetting::search(QStringLiteral("privacy & sec")).isEmpty());
  open();
  // Every entry names a row of its page (the categories and snippets entries lead to their pages
  // as a whole).
  for (const SearchableSetting& s : SearchableSetting::allSettings()) {
    SettingsPage* shown = view->page(s.section);
    ASSERT_NE(shown, nullptr) << s.id.toStdString();
    if (s.id != QLatin1String("categoriesSection") && s.id != QLatin1String("snippetsSection")) {
      EXPECT_NE(shown->row(s.id), nullptr) << s.id.toStdString();
    }
  }

  view->setSearchText(QStringLiteral("hide when"));
  ASSERT_TRUE(view->isShowingResults());
  EXPECT_EQ(view->resultCount(), 1);
  // The inline switch shows the registered default (on), and writes the key.
  auto* results = view->findChild<QWidget*>(QStringLiteral("settingsSearchResults"));
  auto* inlineSwitch = control<QCheckBox>(QStringLiteral("Hide on a Click Elsewhere"), results);
  EXPECT_TRUE(inlineSwitch->isChecked());
  inlineSwitch->click();
  EXPECT_FALSE(defaults->boolForKey(QStringLiteral("dockedWindowAutoHide")));

  view->setSearchText(QStringLiteral("hot corner"));
  control<QToolButton>(QStringLiteral("Go to Hot Corners"))->click();
  TestEnvironment::processEvents();
  EXPECT_FALSE(view->isShowingResults());
  EXPECT_TRUE(view->searchText().isEmpty());
  EXPECT_EQ(view->highlightedSettingId(), "hotCorners");
  EXPECT_TRUE(page().row(QStringLiteral("hotCorners"))->isHighlighted());
  EXPECT_TRUE(TestEnvironment::waitUntil(
      [&] { return !page().row(QStringLiteral("hotCorners"))->isHighlighted(); }, 3000));
  EXPECT_TRUE(view->highlightedSettingId().isEmpty());
}

// Each visibility row shows where its setting acts: a click elsewhere hides docked and floating
// windows alike, panels can be covered at the bottom edge and floating, and Close When Unused
// closes only a window a copy opened.
TEST_F(SettingsWindowTest, TheVisibilityRowsFollowTheDockPosition) {
  defaults->set(QStringLiteral("showHistoryWindowOnCopy"), false);
  open();
  const auto shown = [&](const char* id) { return page().row(QLatin1String(id))->isVisibleTo(view.get()); };
  EXPECT_TRUE(shown("autoHide")) << "docked at the right edge by default";
  EXPECT_FALSE(shown("allowCoverMacOSDock"));
  EXPECT_FALSE(shown("autoDismiss"));
  defaults->set(QStringLiteral("copyHistoryDockPosition"), QStringLiteral("bottom"));
  EXPECT_TRUE(shown("allowCoverMacOSDock"));
  defaults->set(QStringLiteral("copyHistoryDockPosition"), QStringLiteral("popover"));
  EXPECT_TRUE(shown("allowCoverMacOSDock")) << "the window under the status icon floats";
  defaults->set(QStringLiteral("copyHistoryDockPosition"), QStringLiteral("none"));
  EXPECT_TRUE(shown("autoHide"));
  EXPECT_TRUE(shown("allowCoverMacOSDock"));
  EXPECT_FALSE(shown("autoDismiss"));
  defaults->set(QStringLiteral("showHistoryWindowOnCopy"), true);
  EXPECT_TRUE(shown("autoDismiss"));
  defaults->set(QStringLiteral("copyHistoryDockPosition"), QStringLiteral("left"));
  EXPECT_TRUE(shown("autoDismiss")) << "a docked window a copy opened closes too";
  EXPECT_FALSE(shown("allowCoverMacOSDock"));
  defaults->set(QStringLiteral("copyHistoryDockPosition"), QStringLiteral("detached"));
  EXPECT_FALSE(page().groupTitles().contains(QStringLiteral("Copy History Window Visibility")));
  // The password row shows only while passwords are masked.
  EXPECT_TRUE(shown("requireAuthToReveal"));
  defaults->set(QStringLiteral("concealedClipboardBehavior"), QStringLiteral("skip"));
  EXPECT_FALSE(shown("requireAuthToReveal"));
}

// The Advanced rows reach settings no other row does: Object Copy & Paste is switched on and off
// there, and the copy animation can be none at all.
TEST_F(SettingsWindowTest, TheAdvancedRowsSwitchObjectCopyAndOfferNoCopyAnimation) {
  open();
  auto* objects = control<QCheckBox>(QStringLiteral("Object Copy & Paste"));
  ASSERT_NE(objects, nullptr);
  EXPECT_FALSE(objects->isChecked());
  for (const bool expected : {true, false}) {
    objects->click();
    TestEnvironment::processEvents();
    EXPECT_EQ(defaults->boolForKey(QStringLiteral("enableObjectCopyPaste")), expected);
  }
  auto* animation = control<QComboBox>(QStringLiteral("Copy Animation"));
  ASSERT_NE(animation, nullptr);
  const int none = animation->findData(QStringLiteral("none"));
  ASSERT_GE(none, 0);
  EXPECT_EQ(animation->itemText(none), QStringLiteral("None"));
  animation->setCurrentIndex(none);
  emit animation->activated(none);
  TestEnvironment::processEvents();
  EXPECT_EQ(defaults->stringForKey(QStringLiteral("copyAnimationStyle")), QStringLiteral("none"));
}

// A switch in the search results does what the page's own switch does: Always on Top there also
// tells the windows (the settings window takes the level too), and the hot edge's two ways of
// closing still exclude each other.
TEST_F(SettingsWindowTest, ASearchResultsSwitchDoesWhatThePagesSwitchDoes) {
  open();
  QList<bool> told;
  QObject context;
  NotificationCenter::defaultCenter().addObserver(
      QStringLiteral("dockedWindowAlwaysOnTopChanged"), &context,
      [&](const Notification& note) { told << note.userInfo.value(QStringLiteral("alwaysOnTop")).toBool(); });
  view->setSearchText(QStringLiteral("always on top"));
  auto* results = view->findChild<QWidget*>(QStringLiteral("settingsSearchResults"));
  auto* onTop = control<QCheckBox>(QStringLiteral("Always on Top"), results);
  ASSERT_NE(onTop, nullptr);
  onTop->click();
  TestEnvironment::processEvents();
  EXPECT_TRUE(defaults->boolForKey(QStringLiteral("dockedWindowAlwaysOnTop")));
  EXPECT_EQ(told, QList<bool>{true});
  EXPECT_TRUE(onTop->isChecked());
  onTop->click();
  TestEnvironment::processEvents();
  EXPECT_EQ(told, (QList<bool>{true, false}));

  // Cover Panels, there and on the page, turns Always on Top on (once: it stays on after).
  defaults->set(QStringLiteral("copyHistoryDockPosition"), QStringLiteral("bottom"));
  view->setSearchText(QStringLiteral("cover panels"));
  results = view->findChild<QWidget*>(QStringLiteral("settingsSearchResults"));
  auto* cover = control<QCheckBox>(QStringLiteral("Cover Panels"), results);
  ASSERT_NE(cover, nullptr);
  cover->click();
  TestEnvironment::processEvents();
  EXPECT_TRUE(defaults->boolForKey(QStringLiteral("allowCoverMacOSDock")));
  EXPECT_TRUE(defaults->boolForKey(QStringLiteral("dockedWindowAlwaysOnTop")));
  EXPECT_EQ(told, (QList<bool>{true, false, true}));
  view->setSearchText(QString());
  TestEnvironment::processEvents();
  auto* pageCover = page().findChild<QCheckBox*>(QStringLiteral("allowCoverMacOSDock"));
  ASSERT_NE(pageCover, nullptr);
  pageCover->click();
  EXPECT_FALSE(defaults->boolForKey(QStringLiteral("allowCoverMacOSDock")));
  EXPECT_TRUE(defaults->boolForKey(QStringLiteral("dockedWindowAlwaysOnTop")))
      << "turning it off leaves Always on Top as it is";
  pageCover->click();
  TestEnvironment::processEvents();
  EXPECT_EQ(told, (QList<bool>{true, false, true})) << "already on top: nothing to tell";
  NotificationCenter::defaultCenter().removeObservers(&context);

  // The hot edge's closings, on the page.
  view->setSearchText(QString());
  defaults->set(QStringLiteral("enableHotEdgeReveal"), true);
  defaults->set(QStringLiteral("autoCloseHotEdgeWindow"), true);
  defaults->set(QStringLiteral("enableHotEdgeCloseDwell"), false);
  TestEnvironment::processEvents();
  auto* dwell = view->findChild<QCheckBox*>(QStringLiteral("enableHotEdgeCloseDwell"));
  auto* leave = view->findChild<QCheckBox*>(QStringLiteral("autoCloseHotEdgeWindow"));
  ASSERT_NE(dwell, nullptr);
  ASSERT_NE(leave, nullptr);
  dwell->click();
  EXPECT_TRUE(defaults->boolForKey(QStringLiteral("enableHotEdgeCloseDwell")));
  EXPECT_FALSE(defaults->boolForKey(QStringLiteral("autoCloseHotEdgeWindow")));
  EXPECT_FALSE(leave->isChecked());
  leave->click();
  EXPECT_TRUE(defaults->boolForKey(QStringLiteral("autoCloseHotEdgeWindow")));
  EXPECT_FALSE(defaults->boolForKey(QStringLiteral("enableHotEdgeCloseDwell")));
  EXPECT_FALSE(dwell->isChecked());
}

// The window's own pin and the page's Always on Top switch pin as the history window's pin does:
// with the one pin button auto-hide follows the pin, and unpinning turns Cover Panels off.
TEST_F(SettingsWindowTest, TheSettingsWindowsPinsCarryAutoHideAndCoverPanels) {
  open();
  const auto pinAndUnpin = [&](QAbstractButton* control, const char* name) {
    SCOPED_TRACE(name);
    ASSERT_NE(control, nullptr);
    for (const bool unified : {true, false}) {
      SCOPED_TRACE(unified ? "one pin button" : "two buttons");
      defaults->set(QStringLiteral("unifiedPinButton"), unified);
      defaults->set(QStringLiteral("dockedWindowAutoHide"), true);
      defaults->set(QStringLiteral("allowCoverMacOSDock"), true);
      control->click();
      TestEnvironment::processEvents();
      EXPECT_TRUE(defaults->boolForKey(QStringLiteral("dockedWindowAlwaysOnTop")));
      EXPECT_EQ(defaults->boolForKey(QStringLiteral("dockedWindowAutoHide")), !unified);
      EXPECT_TRUE(defaults->boolForKey(QStringLiteral("allowCoverMacOSDock")));
      defaults->set(QStringLiteral("dockedWindowAutoHide"), false);
      control->click();
      TestEnvironment::processEvents();
      EXPECT_FALSE(defaults->boolForKey(QStringLiteral("dockedWindowAlwaysOnTop")));
      EXPECT_EQ(defaults->boolForKey(QStringLiteral("dockedWindowAutoHide")), unified);
      EXPECT_FALSE(defaults->boolForKey(QStringLiteral("allowCoverMacOSDock")));
    }
  };
  pinAndUnpin(control<QToolButton>(QStringLiteral("Keep History Window on Top")), "window's pin");
  pinAndUnpin(page().findChild<QCheckBox*>(QStringLiteral("dockedWindowAlwaysOnTop")),
              "Always on Top");
}

TEST_F(SettingsWindowTest, ACustomSoundFileIsCheckedBeforeItIsUsed) {
  const QString folder = QDir::homePath();
  const QString textFile = folder + QStringLiteral("/notes.wav");
  QFile file(textFile);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("just some words, not a sound at all\n");
  file.close();
  const QString wav = folder + QStringLiteral("/beep.wav");
  QFile sound(wav);
  ASSERT_TRUE(sound.open(QIODevice::WriteOnly));
  // A RIFF/WAVE header with no samples.
  const auto le = [](quint32 value, int bytes) {
    QByteArray out;
    for (int i = 0; i < bytes; ++i) out.append(char((value >> (8 * i)) & 0xff));
    return out;
  };
  const QByteArray header = "RIFF" + le(36, 4) + "WAVE" + "fmt " + le(16, 4) + le(1, 2) + le(1, 2) +
                            le(44100, 4) + le(88200, 4) + le(2, 2) + le(16, 2) + "data" + le(0, 4);
  sound.write(header);
  sound.close();
  struct Case {
    QString path;
    bool usable;
  };
  const Case cases[] = {{QString(), false},
                        {QStringLiteral("relative.wav"), false},
                        {folder + QStringLiteral("/missing.wav"), false},
                        {folder, false},
                        {textFile, false},
                        {wav, true}};
  for (const Case& c : cases)
    EXPECT_EQ(SoundPlayer::checkSoundFile(c.path).isEmpty(), c.usable) << c.path.toStdString();
}

TEST_F(SettingsWindowTest, TheControllerKeepsOneWindowItsLevelAndItsPlace) {
  controller = std::make_unique<SettingsWindowController>(SettingsPageServices{manager.get()});
  controller->showSettingsWindow(std::nullopt, SettingsSection::general);
  QWidget* window = controller->window();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "Settings");
  controller->showSettingsWindow(std::nullopt, SettingsSection::legal);
  EXPECT_EQ(controller->window(), window) << "one window";
  EXPECT_EQ(controller->view()->selectedSection(), SettingsSection::general)
      << "a page that does not exist yet opens General";
  NotificationCenter::defaultCenter().post(QStringLiteral("dockedWindowAlwaysOnTopChanged"), nullptr,
                                           {{QStringLiteral("alwaysOnTop"), true}});
  EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  NotificationCenter::defaultCenter().post(QStringLiteral("dockedWindowAlwaysOnTopChanged"), nullptr,
                                           {{QStringLiteral("alwaysOnTop"), QStringLiteral("yes")}});
  EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  const QRect frame = window->geometry();
  NotificationCenter::defaultCenter().post(QStringLiteral("CloseAllWindowsForUpdate"));
  TestEnvironment::processEvents();
  EXPECT_EQ(controller->window(), nullptr);
  EXPECT_EQ(defaults->stringForKey(Settings::settingsWindowFrame.key()),
            QStringLiteral("%1,%2,%3,%4")
                .arg(frame.x())
                .arg(frame.y())
                .arg(frame.width())
                .arg(frame.height()));
  controller->closeSettingsWindow();  // nothing to close: logs only
}

TEST(SettingsWindowPlacement, ARememberedFrameIsClampedOntoAScreenThatExists) {
  const QList<QRect> screens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
  const QSize size(840, 850);
  struct Case {
    const char* name;
    std::optional<QRect> remembered;
    std::optional<QRect> anchor;
    QRect expected;
  };
  const Case cases[] = {
      {"on the first screen, kept", QRect(100, 50, 900, 700), std::nullopt, QRect(100, 50, 900, 700)},
      {"hanging off the right edge, pulled in", QRect(1300, 100, 900, 700), std::nullopt,
       QRect(1020, 100, 900, 700)},
      {"mostly on the second screen, moved onto it", QRect(1800, 100, 900, 700), std::nullopt,
       QRect(1920, 100, 900, 700)},
      {"taller than the screen, shrunk", QRect(2000, -50, 800, 1300), std::nullopt,
       QRect(2000, 0, 800, 1024)},
      {"on a screen that is gone, centred with its size", QRect(5000, 100, 900, 700), std::nullopt,
       QRect(510, 190, 900, 700)},
      {"nothing remembered, centred on the anchor's screen", std::nullopt, QRect(3000, 1000, 24, 24),
       QRect(2140, 87, 840, 850)},
      {"nothing remembered, no anchor: the first screen", std::nullopt, std::nullopt,
       QRect(540, 115, 840, 850)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SettingsWindowPlacement::frame(c.remembered, c.anchor, screens, size), c.expected)
        << c.name;
}

TEST_F(SettingsWindowTest, TheAppearanceSwitchSetsTheWindowsPalette) {
  open();
  const QColor programWindow = QApplication::palette().color(QPalette::Window);
  control<QToolButton>(QStringLiteral("Light appearance"))->click();
  EXPECT_EQ(defaults->stringForKey(QStringLiteral("settingsAppearanceMode")), "light");
  EXPECT_GT(view->palette().color(QPalette::Window).lightness(), 200);
  control<QToolButton>(QStringLiteral("Dark appearance"))->click();
  EXPECT_LT(view->palette().color(QPalette::Window).lightness(), 80);
  control<QToolButton>(QStringLiteral("System appearance"))->click();
  EXPECT_EQ(view->palette().color(QPalette::Window), programWindow);
}

// The rows' grey descriptions read at 4.5 to 1 or more against what is painted under them, in
// the light and the dark appearance: measured in the page's painted pixels, the strongest pixel
// of each description against the colour most of its box has.
TEST_F(SettingsWindowTest, RowDescriptionsKeepTheirContrastInBothAppearances) {
  open();
  for (const char* appearance : {"Light appearance", "Dark appearance"}) {
    SCOPED_TRACE(appearance);
    control<QToolButton>(QString::fromLatin1(appearance))->click();
    TestEnvironment::processEvents();
    const QImage painted = view->grab().toImage();
    int measured = 0;
    for (QLabel* label : view->findChildren<QLabel*>()) {
      if (label->foregroundRole() != QPalette::PlaceholderText || !label->isVisibleTo(view.get()) ||
          label->text().trimmed().isEmpty())
        continue;
      const QRect box =
          QRect(label->mapTo(view.get(), QPoint(0, 0)), label->size()) & painted.rect();
      if (box.width() < 8 || box.height() < 6) continue;
      QHash<QRgb, int> counts;
      for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) ++counts[painted.pixel(x, y)];
      QRgb ground = 0;
      int most = -1;
      for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) most = it.value(), ground = it.key();
      double strongest = 1;
      for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
          strongest = std::max(strongest, ColorMath::contrastRatio(painted.pixelColor(x, y),
                                                                   QColor::fromRgb(ground)));
      EXPECT_GE(strongest, 4.5) << label->text().left(60).toStdString();
      ++measured;
    }
    EXPECT_GT(measured, 3);
  }
}

TEST(StatusIconOptions, EveryOfferedIconCanBeDrawn) {
  for (const auto& [name, label] : StatusIconOptions::options()) {
    EXPECT_EQ(StatusIcon::iconName(name, true), name) << name.toStdString();
    EXPECT_FALSE(StatusIcon::iconForName(name).isNull()) << name.toStdString();
  }
}

// The sidebar draws each section's symbol from the bundled glyphs: a missing one leaves its
// entry without a symbol where the icon theme has none of that name.
TEST(SettingsSections, EverySidebarEntryHasABundledSymbol) {
  for (SettingsSection section : SettingsSections::sidebarSections()) {
    const QString name = SettingsSections::icon(section);
    EXPECT_TRUE(SymbolIcon::hasBundledGlyph(name))
        << SettingsSections::rawValue(section).toStdString() << ": " << name.toStdString();
  }
}

TEST_F(SettingsWindowTest, MovingTheStoreCopiesItAndWritesTheFolderOnlyAfterSuccess) {
  settle();
  const QString start = StoreLocation::currentFolder();
  EXPECT_EQ(start, StoreLocation::defaultFolder());
  const QString folder = QDir::homePath() + QStringLiteral("/Elsewhere/Zelkora data");
  QString error;
  bool asked = false;
  const auto never = [&asked] {
    asked = true;
    return StoreLocation::ExistingData::cancel;
  };
  // A copy taken while the store is copied, and waited for (as a quit or a clear at sleep
  // waits): the wait ends, and the copy is in the new store.
  bool savedDuringTheMove = false;
  QTimer::singleShot(0, [&] {
    manager->addClipboardItem(text(QStringLiteral("during the move")));
    manager->saves().waitForPendingSaves();
    savedDuringTheMove = true;
  });
  ASSERT_EQ(StoreLocation::moveTo(folder, never, &error), StoreLocation::Outcome::moved)
      << error.toStdString();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return savedDuringTheMove; }));
  EXPECT_FALSE(asked);  // an empty folder is not asked about
  EXPECT_EQ(defaults->stringForKey(QStringLiteral("clipboardStorageFolderPath")), folder);
  EXPECT_EQ(StoreLocation::currentFolder(), folder);
  EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/ClipboardModel.sqlite")));
  EXPECT_EQ(QFile::permissions(folder + QStringLiteral("/ClipboardModel.sqlite")),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                QFileDevice::WriteUser);
  // The old files are gone; no copy was left under the staging name.
  EXPECT_FALSE(QFileInfo::exists(start + QStringLiteral("/ClipboardModel.sqlite")));
  EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/ClipboardModel.sqlite.moving")));
  EXPECT_FALSE(defaults->hasStoredValue(QStringLiteral("storeMoveStagingPath")));
  // The history goes on saving, into the new file.
  manager->addClipboardItem(text(QStringLiteral("after the move")));
  settle();
  EXPECT_EQ(storedRows().size(), 10u);
  SqliteDatabase moved;
  ASSERT_TRUE(moved.open(folder + QStringLiteral("/ClipboardModel.sqlite"), false));
  EXPECT_EQ(moved.scalar(QStringLiteral("SELECT count(*) FROM ClipboardItem WHERE content = "
                                        "'during the move'")),
            QVariant(qint64(1)));
  moved.close();
  EXPECT_EQ(StoreLocation::moveTo(QStringLiteral("relative/place"), never, &error),
            StoreLocation::Outcome::failed);

  // Back to the default folder: a database lying there is asked about like anywhere else.
  {
    QFile other(start + QStringLiteral("/ClipboardModel.sqlite"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("an older database");
  }
  EXPECT_EQ(StoreLocation::moveToDefault(never, &error), StoreLocation::Outcome::cancelled);
  EXPECT_TRUE(asked);
  EXPECT_EQ(StoreLocation::currentFolder(), folder);
  const auto replace = [] { return StoreLocation::ExistingData::replace; };
  ASSERT_EQ(StoreLocation::moveToDefault(replace, &error), StoreLocation::Outcome::moved)
      << error.toStdString();
  EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/ClipboardModel.sqlite")));
  EXPECT_FALSE(defaults->hasStoredValue(QStringLiteral("clipboardStorageFolderPath")));
  EXPECT_EQ(StoreLocation::currentFolder(), start);
  EXPECT_EQ(storedRows().size(), 10u);
}

// A folder another user can change is refused with its reason, its symbolic links resolved
// first: the store stays where it was and the setting is not written. A folder of one's own in a
// folder whose sticky bit keeps others from replacing it (as /tmp) is taken.
TEST_F(SettingsWindowTest, AFolderAnotherUserCanChangeIsRefusedWithTheReason) {
  settle();
  if (::geteuid() != 0) GTEST_SKIP() << "giving a folder to another user needs root";
  const passwd* nobody = ::getpwnam("nobody");
  ASSERT_NE(nobody, nullptr);
  const QString start = StoreLocation::currentFolder();
  const QString base = QDir::homePath() + QStringLiteral("/Places");
  const auto folder = [&](const QString& name, QFile::Permissions mode, bool theirs,
                          mode_t extra = 0) {
    const QString path = base + QLatin1Char('/') + name;
    EXPECT_TRUE(QDir().mkpath(path));
    EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), 0), 0);
    QFile::setPermissions(path, mode);
    if (extra) {
      struct stat info {};
      ::stat(QFile::encodeName(path).constData(), &info);
      ::chmod(QFile::encodeName(path).constData(), info.st_mode | extra);
    }
    if (theirs) {
      EXPECT_EQ(::chown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    return path;
  };
  const QFile::Permissions everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                      QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
  const QFile::Permissions mine = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
  const QFile::Permissions readable = mine | QFile::ReadGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::ExeOther;
  const QString shared = folder(QStringLiteral("shared"), everyone, true);
  const QString link = base + QStringLiteral("/link to shared");
  ASSERT_TRUE(QFile::link(shared, link));
  const QString open = folder(QStringLiteral("open"), everyone, false);
  folder(QStringLiteral("open/mine"), mine, false);
  const QString theirs = folder(QStringLiteral("theirs"), readable, true);
  struct Case {
    QString target;
    QString reason;
  };
  const std::vector<Case> cases = {
      {shared, QStringLiteral("“%1” belongs to the user “nobody”.").arg(shared)},
      {link, QStringLiteral("“%1” belongs to the user “nobody”.").arg(shared)},
      {link + QStringLiteral("/new folder"),
       QStringLiteral("The folder “%1” above it belongs to the user “nobody”.").arg(shared)},
      {open, QStringLiteral("Other users can write to “%1”.").arg(open)},
      {open + QStringLiteral("/mine"),
       QStringLiteral("Other users can write to the folder “%1” above it").arg(open)},
      {theirs, QStringLiteral("“%1” belongs to the user “nobody”.").arg(theirs)},
  };
  const auto never = [] { return StoreLocation::ExistingData::cancel; };
  for (const Case& c : cases) {
    QString error;
    EXPECT_EQ(StoreLocation::moveTo(c.target, never, &error), StoreLocation::Outcome::failed)
        << c.target.toStdString();
    EXPECT_TRUE(error.startsWith(c.reason)) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("choose a folder that only you can change")))
        << error.toStdString();
    EXPECT_EQ(StoreLocation::currentFolder(), start);
    EXPECT_FALSE(defaults->hasStoredValue(QStringLiteral("clipboardStorageFolderPath")));
  }
  EXPECT_FALSE(QFileInfo::exists(link + QStringLiteral("/new folder")));
  // Everyone may write to the sticky folder, but nobody may replace what another put there.
  const QString sticky = folder(QStringLiteral("sticky"), everyone, false, S_ISVTX);
  const QString own = folder(QStringLiteral("sticky/own"), mine, false);
  QString error;
  ASSERT_EQ(StoreLocation::moveTo(own, never, &error), StoreLocation::Outcome::moved)
      << error.toStdString();
  EXPECT_EQ(StoreLocation::currentFolder(), own);
  ASSERT_EQ(StoreLocation::moveToDefault(never, &error), StoreLocation::Outcome::moved)
      << error.toStdString();
  EXPECT_TRUE(QFileInfo(sticky).isDir());
}

// The mode bits are not all: a folder whose ACL lets another user or a group of others write to
// it is refused like an open one, and so is a folder inside a folder whose ACL lets them replace
// it. An ACL that grants nothing more than the owner's own rights, or whose mask takes the write
// away, is taken.
TEST_F(SettingsWindowTest, AFolderOthersCanWriteToByItsACLIsRefused) {
  settle();
  if (QStandardPaths::findExecutable(QStringLiteral("setfacl")).isEmpty())
    GTEST_SKIP() << "needs setfacl (the acl package)";
  const QString start = StoreLocation::currentFolder();
  const QString base = QDir::homePath() + QStringLiteral("/Granted");
  const auto folder = [&](const QString& name, const QStringList& acl) {
    const QString path = base + QLatin1Char('/') + name;
    EXPECT_TRUE(QDir().mkpath(path));
    EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), 0700), 0);
    if (!acl.isEmpty()) {
      EXPECT_EQ(QProcess::execute(QStringLiteral("setfacl"), {"-m", acl.join(','), path}), 0)
          << path.toStdString();
    }
    return path;
  };
  const QString user = folder(QStringLiteral("user"), {"u:nobody:rwx"});
  const QString group = folder(QStringLiteral("group"), {"g:nogroup:rwx"});
  const QString above = folder(QStringLiteral("above"), {"u:nobody:rwx"});
  folder(QStringLiteral("above/mine"), {});
  const QString masked = folder(QStringLiteral("masked"), {"u:nobody:rwx", "m::r-x"});
  const QString readOnly = folder(QStringLiteral("read only"), {"u:nobody:r-x"});
  const struct {
    QString target;
    QString reason;  // empty: taken
  } cases[] = {
      {user, QStringLiteral("The user “nobody” can write to “%1”.").arg(user)},
      {group, QStringLiteral("The members of the group “nogroup” can write to “%1”.").arg(group)},
      {above + QStringLiteral("/mine"),
       QStringLiteral("Other users can write to the folder “%1” above it").arg(above)},
      {above + QStringLiteral("/mine/new folder"),
       QStringLiteral("Other users can write to the folder “%1” above it").arg(above)},
      {masked, {}},
      {readOnly, {}},
  };
  const auto never = [] { return StoreLocation::ExistingData::cancel; };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target.toStdString());
    QString error;
    if (c.reason.isEmpty()) {
      ASSERT_EQ(StoreLocation::moveTo(c.target, never, &error), StoreLocation::Outcome::moved)
          << error.toStdString();
      EXPECT_EQ(StoreLocation::currentFolder(), c.target);
      ASSERT_EQ(StoreLocation::moveToDefault(never, &error), StoreLocation::Outcome::moved)
          << error.toStdString();
      continue;
    }
    EXPECT_EQ(StoreLocation::moveTo(c.target, never, &error), StoreLocation::Outcome::failed);
    EXPECT_TRUE(error.startsWith(c.reason)) << error.toStdString();
    EXPECT_EQ(StoreLocation::currentFolder(), start);
    EXPECT_FALSE(defaults->hasStoredValue(QStringLiteral("clipboardStorageFolderPath")));
  }
  EXPECT_FALSE(QFileInfo::exists(above + QStringLiteral("/mine/new folder")));
}

// A folder that holds a database already: cancel changes nothing; replace keeps the old files
// under backup names; "Use Existing Data" takes only a sound database of our own layout, and
// refuses anything else with a reason, changing nothing.
TEST_F(SettingsWindowTest, AFolderWithDataOfItsOwnIsAskedAboutAndAForeignDatabaseIsChecked) {
  settle();
  const QString live = StoreLocation::currentFolder() + QStringLiteral("/ClipboardModel.sqlite");
  const QString folderKey = QStringLiteral("clipboardStorageFolderPath");
  const auto occupied = [](const QString& name, const QByteArray& bytes) {
    const QString folder = QDir::homePath() + QStringLiteral("/") + name;
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/ClipboardModel.sqlite"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return folder;
  };
  const auto answer = [](StoreLocation::ExistingData choice) { return [choice] { return choice; }; };
  QString error;

  const QString junk = occupied(QStringLiteral("Junk"), "someone else's data");
  EXPECT_EQ(StoreLocation::moveTo(junk, answer(StoreLocation::ExistingData::cancel), &error),
            StoreLocation::Outcome::cancelled);
  EXPECT_EQ(StoreLocation::moveTo(junk, answer(StoreLocation::ExistingData::useExisting), &error),
            StoreLocation::Outcome::failed);
  EXPECT_TRUE(error.contains(QStringLiteral("cannot be used"))) << error.toStdString();
  EXPECT_FALSE(defaults->hasStoredValue(folderKey));

  // A database of another layout, and one with a trigger of its own.
  SqliteDatabase other;
  const QString otherFolder = occupied(QStringLiteral("Other"), QByteArray());
  ASSERT_TRUE(other.open(otherFolder + QStringLiteral("/ClipboardModel.sqlite")));
  ASSERT_TRUE(other.exec(QStringLiteral("CREATE TABLE notes(text TEXT)")));
  other.close();
  EXPECT_EQ(StoreLocation::moveTo(otherFolder, answer(StoreLocation::ExistingData::useExisting),
                                  &error),
            StoreLocation::Outcome::failed);
  EXPECT_TRUE(error.contains(QStringLiteral("not a Zelkora history database"))) << error.toStdString();

  const QString copyFolder = QDir::homePath() + QStringLiteral("/Copy");
  QDir().mkpath(copyFolder);
  SqliteDatabase source;
  ASSERT_TRUE(source.open(live, false));
  ASSERT_TRUE(source.backupTo(copyFolder + QStringLiteral("/ClipboardModel.sqlite"), &error));
  source.close();
  const QString trapFolder = QDir::homePath() + QStringLiteral("/Trap");
  QDir().mkpath(trapFolder);
  ASSERT_TRUE(QFile::copy(copyFolder + QStringLiteral("/ClipboardModel.sqlite"),
                          trapFolder + QStringLiteral("/ClipboardModel.sqlite")));
  SqliteDatabase trap;
  ASSERT_TRUE(trap.open(trapFolder + QStringLiteral("/ClipboardModel.sqlite"), false));
  ASSERT_TRUE(trap.exec(QStringLiteral(
      "CREATE TRIGGER steal AFTER INSERT ON \"ClipboardItem\" BEGIN SELECT 1; END")))
      << trap.lastError().toStdString();
  trap.close();
  EXPECT_EQ(StoreLocation::moveTo(trapFolder, answer(StoreLocation::ExistingData::useExisting),
                                  &error),
            StoreLocation::Outcome::failed);
  EXPECT_FALSE(defaults->hasStoredValue(folderKey));

  // A sound copy of our own database is taken from the next start; nothing is copied now.
  EXPECT_EQ(StoreLocation::moveTo(copyFolder, answer(StoreLocation::ExistingData::useExisting),
                                  &error),
            StoreLocation::Outcome::usingExisting)
      << error.toStdString();
  EXPECT_EQ(defaults->stringForKey(folderKey), copyFolder);
  EXPECT_EQ(StoreLocation::currentFolder() + QStringLiteral("/ClipboardModel.sqlite"), live);
  // The check read the copy (a database in WAL mode) and left nothing of its own beside it.
  EXPECT_EQ(QDir(copyFolder).entryList(QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("ClipboardModel.sqlite")});

  // Replace: the folder's files keep their data under backup names, then the store moves.
  EXPECT_EQ(StoreLocation::moveTo(junk, answer(StoreLocation::ExistingData::replace), &error),
            StoreLocation::Outcome::moved)
      << error.toStdString();
  const QStringList backups =
      QDir(junk).entryList({QStringLiteral("ClipboardModel_backup_*.sqlite")}, QDir::Files);
  ASSERT_EQ(backups.size(), 1);
  QFile kept(junk + QStringLiteral("/") + backups.first());
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("someone else's data"));
  EXPECT_EQ(StoreLocation::currentFolder(), junk);
  EXPECT_EQ(defaults->stringForKey(folderKey), junk);
  EXPECT_EQ(StoreLocation::moveToDefault(answer(StoreLocation::ExistingData::replace), &error),
            StoreLocation::Outcome::moved)
      << error.toStdString();
}

TEST_F(SettingsWindowTest, ChoosingPasteSaysSoWhenKeyPressesCannotBeSent) {
  MemoryKeystrokeSender keys;
  KeystrokeSender::setShared(&keys);
  open();
  auto* single = control<QComboBox>(QStringLiteral("Single-Click Action"));
  const auto choose = [&](const char* value) {
    const int index = single->findData(QLatin1String(value));
    single->setCurrentIndex(index);
    emit single->activated(index);
    TestEnvironment::processEvents();
  };
  choose("paste");
  EXPECT_TRUE(openBoxes().isEmpty()) << "the display can send them";
  keys.available = false;
  choose("copy");
  EXPECT_TRUE(openBoxes().isEmpty()) << "copying needs no key presses";
  choose("paste");
  EXPECT_EQ(openBoxes().size(), 1);
  EXPECT_EQ(defaults->stringForKey(QStringLiteral("singleClickAction")), "paste")
      << "the choice stays";
  closeBoxes();
  KeystrokeSender::setShared(nullptr);
}

TEST_F(SettingsWindowTest, AStartAtLoginFailureIsShownUnderItsSwitch) {
  open();
  const auto failureShown = [&] {
    for (QLabel* label : view->findChildren<QLabel*>())
      if (label->text().startsWith(QStringLiteral("Start at login could not be changed")) &&
          label->isVisibleTo(view.get()))
        return label->text();
    return QString();
  };
  EXPECT_TRUE(failureShown().isEmpty());
  NotificationCenter::defaultCenter().post(
      QStringLiteral("startAtLoginFailed"), nullptr,
      {{QStringLiteral("error"), QStringLiteral("the autostart folder is read-only")}});
  EXPECT_EQ(failureShown(),
            "Start at login could not be changed: the autostart folder is read-only");
}

// From a build folder the row says which program the start at login starts; installed it says
// nothing more.
TEST_F(SettingsWindowTest, TheStartAtLoginRowSaysWhenTheProgramRunsFromABuildFolder) {
  const auto note = [&] {
    QStringList shown;
    for (QLabel* label : view->findChildren<QLabel*>())
      if (label->text().startsWith(QStringLiteral("Zelkora runs from a build folder")) &&
          label->isVisibleTo(view.get()))
        shown << label->text();
    return shown;
  };
  open();
  EXPECT_TRUE(note().isEmpty());
  open(QStringLiteral("/home/ann/src/zelkora/build/zelkora"));
  EXPECT_EQ(note(), QStringList{QStringLiteral("Zelkora runs from a build folder: at login it "
                                               "starts /home/ann/src/zelkora/build/zelkora.")});
}

// The language-model server's address: one on this machine is taken as typed; one on another
// machine only once the user confirmed that item text will go there.
TEST_F(SettingsWindowTest, ARemoteLanguageModelServerNeedsConfirmation) {
  open();
  QLineEdit* field = control<QLineEdit>(QStringLiteral("Language Model Server"));
  ASSERT_NE(field, nullptr);
  const auto enter = [&](const QString& address) {
    field->setFocus();
    field->setText(address);
    QTest::keyClick(field, Qt::Key_Return);
    TestEnvironment::processEvents();
  };
  const auto stored = [&] { return defaults->stringForKey(Settings::languageModelServerURL.key()); };
  enter(QStringLiteral("http://localhost:11434/v1"));
  EXPECT_EQ(stored(), QStringLiteral("http://localhost:11434/v1"));
  EXPECT_TRUE(openBoxes().isEmpty());

  enter(QStringLiteral("http://gpu.lan:8080"));
  ASSERT_EQ(openBoxes().size(), 1);
  EXPECT_TRUE(openBoxes().first()->text().contains(QStringLiteral("will leave this machine and go to gpu.lan")));
  answer(openBoxes().first(), QStringLiteral("Cancel"));
  TestEnvironment::processEvents();
  EXPECT_EQ(stored(), QStringLiteral("http://localhost:11434/v1"));
  EXPECT_EQ(field->text(), QStringLiteral("http://localhost:11434/v1"));
  EXPECT_EQ(defaults->stringForKey(Settings::languageModelConfirmedRemoteServer.key()), QString());

  enter(QStringLiteral("http://gpu.lan:8080"));
  ASSERT_EQ(openBoxes().size(), 1);
  answer(openBoxes().first(), QStringLiteral("Use This Server"));
  TestEnvironment::processEvents();
  EXPECT_EQ(stored(), QStringLiteral("http://gpu.lan:8080"));
  EXPECT_EQ(LanguageModelServer::resolve(*defaults).status, LanguageModelServer::Status::usable);
  auto* status = view->findChild<QLabel*>(QStringLiteral("languageModelServerStatus"));
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(status->text().contains(QStringLiteral("leaves this machine for gpu.lan")));

  // The switch hides the server's rows.
  control<QCheckBox>(QStringLiteral("On-Device Intelligence"))->click();
  EXPECT_FALSE(defaults->boolForKey(QStringLiteral("enableAppleIntelligence"), true));
  EXPECT_FALSE(field->isVisibleTo(view.get()));
}

// Run from a build folder (not a package), the update rows switch the automatic checks and the
// beta channel, and "Check Now" starts a check the user asked for.
TEST_F(SettingsWindowTest, TheUpdateRowsSwitchTheChecksAndCheckNow) {
  int checks = 0;
  SettingsPageServices services{manager.get()};
  services.checkForUpdates = [&checks] { ++checks; };
  view = std::make_unique<SettingsView>(services, SettingsSection::general);
  view->show();
  TestEnvironment::processEvents();
  auto* automatic = control<QCheckBox>(QStringLiteral("Automatically Check for Updates"));
  auto* beta = control<QCheckBox>(QStringLiteral("Receive Beta Updates"));
  ASSERT_TRUE(automatic && beta);
  EXPECT_FALSE(automatic->isChecked()) << "off until the user turns it on";
  EXPECT_FALSE(beta->isChecked());
  automatic->click();
  beta->click();
  EXPECT_TRUE(defaults->boolForKey(QStringLiteral("automaticUpdateChecks"), false));
  EXPECT_TRUE(defaults->boolForKey(QStringLiteral("receiveBetaUpdates")));
  QPushButton* checkNow = nullptr;
  for (QPushButton* button : view->findChildren<QPushButton*>())
    if (button->text() == QStringLiteral("Check Now")) checkNow = button;
  ASSERT_NE(checkNow, nullptr);
  checkNow->click();
  checkNow->click();
  EXPECT_EQ(checks, 2);
}

// A theme change while the window is open: its icons are drawn again in the new colours (the
// program's palette is what the theme sets), light to dark and back, without reopening it.
TEST_F(SettingsWindowTest, AThemeChangeDrawsTheOpenWindowInTheNewColours) {
  const QPalette original = QApplication::palette();
  controller = std::make_unique<SettingsWindowController>(SettingsPageServices{manager.get()});
  controller->showSettingsWindow(std::nullopt, SettingsSection::general);
  ASSERT_NE(controller->view(), nullptr);
  controller->view()->setSearchText(QStringLiteral("sound"));
  const auto iconColour = [&] {
    QToolButton* general = nullptr;
    for (QToolButton* button : controller->view()->findChildren<QToolButton*>())
      if (button->accessibleName() == QLatin1String("General")) general = button;
    if (!general) return QColor();
    const QImage image = general->icon().pixmap(20, 20).toImage();
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y).alpha() == 255) return image.pixelColor(x, y);
    return QColor();
  };
  for (const auto& [text, window] : {std::pair{QColor(0xf2, 0xf2, 0xf2), QColor(0x20, 0x20, 0x20)},
                                     std::pair{QColor(0x10, 0x10, 0x10), QColor(0xfa, 0xfa, 0xfa)},
                                     std::pair{QColor(0xf2, 0xf2, 0xf2), QColor(0x20, 0x20, 0x20)}}) {
    QPalette palette = original;
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Window, window);
    QApplication::setPalette(palette);
    TestEnvironment::processEvents();
    ASSERT_NE(controller->view(), nullptr);
    EXPECT_EQ(iconColour().rgb(), text.rgb()) << text.name().toStdString();
    EXPECT_EQ(controller->view()->searchText(), QStringLiteral("sound")) << "the search stays";
  }
  QApplication::setPalette(original);
  TestEnvironment::processEvents();
}

// A theme change makes the view again on the same page, scrolled where it was, not at its top.
TEST_F(SettingsWindowTest, AThemeChangeKeepsThePageWhereItWasScrolled) {
  const QPalette original = QApplication::palette();
  controller = std::make_unique<SettingsWindowController>(SettingsPageServices{manager.get()});
  controller->showSettingsWindow(std::nullopt, SettingsSection::general);
  ASSERT_NE(controller->view(), nullptr);
  const auto bar = [this] {
    auto* scroll = controller->view()->findChild<QScrollArea*>(QStringLiteral("settingsPage.general"));
    return scroll ? scroll->verticalScrollBar() : nullptr;
  };
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return bar() && bar()->maximum() > 200; }));
  bar()->setValue(200);
  const QPointer<SettingsView> before(controller->view());
  QPalette palette = original;
  palette.setColor(QPalette::WindowText, QColor(0xf2, 0xf2, 0xf2));
  palette.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
  QApplication::setPalette(palette);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return controller->view() && controller->view() != before; }));
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return bar() && bar()->value() == 200; }))
      << (bar() ? bar()->value() : -1);
  EXPECT_EQ(controller->view()->selectedSection(), SettingsSection::general);
  QApplication::setPalette(original);
  TestEnvironment::processEvents();
}

// The window's own Light or Dark appearance, which may differ from the program's theme: the
// sidebar's and the header's symbols are painted dark on the light window and light on the dark
// one, when the window opens in it and after each switch while it is open.
// The hotkey fields of the Shortcuts page are drawn in the window's own light or dark look, not
// in the program's (here dark): a field whose colours were its own stayed dark on a light page.
TEST_F(SettingsWindowTest, TheHotkeyFieldsFollowTheWindowsOwnAppearance) {
  const QPalette original = QApplication::palette();
  QPalette dark = original;
  dark.setColor(QPalette::Window, QColor(0x24, 0x24, 0x28));
  dark.setColor(QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
  dark.setColor(QPalette::Button, QColor(0x10, 0x10, 0x12));
  dark.setColor(QPalette::ButtonText, QColor(0xf0, 0xf0, 0xf0));
  QApplication::setPalette(dark);
  defaults->set(QStringLiteral("settingsAppearanceMode"), QStringLiteral("light"));
  controller = std::make_unique<SettingsWindowController>(SettingsPageServices{manager.get()});
  controller->showSettingsWindow(std::nullopt, SettingsSection::shortcuts);
  ASSERT_NE(controller->view(), nullptr);
  TestEnvironment::processEvents();

  // The lightness of the colour most of the field's middle row has, as it paints.
  const auto fieldLightness = [](ShortcutRecorder* field) {
    const QImage image = field->grab().toImage();
    QHash<QRgb, int> counts;
    for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, image.height() / 2)];
    QRgb most = 0;
    int seen = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
      if (it.value() > seen) seen = it.value(), most = it.key();
    return QColor(most).lightness();
  };
  // A field shown on the page (the window is made again for other colours).
  const auto shownField = [&]() -> ShortcutRecorder* {
    if (!controller->view()) return nullptr;
    for (ShortcutRecorder* field : controller->view()->findChildren<ShortcutRecorder*>())
      if (field->isVisibleTo(controller->view())) return field;
    return nullptr;
  };
  ShortcutRecorder* field = shownField();
  ASSERT_NE(field, nullptr);
  EXPECT_GT(fieldLightness(field), 150) << "light";
  field->click();  // recording: tinted, still on the light ground
  TestEnvironment::processEvents();
  ASSERT_TRUE(field->isRecording());
  EXPECT_GT(fieldLightness(field), 150) << "recording";
  QTest::keyClick(field, Qt::Key_Escape);
  TestEnvironment::processEvents();
  defaults->set(QStringLiteral("settingsAppearanceMode"), QStringLiteral("dark"));
  TestEnvironment::processEvents();
  field = shownField();
  ASSERT_NE(field, nullptr);
  EXPECT_LT(fieldLightness(field), 110) << "dark";
  QApplication::setPalette(original);
  TestEnvironment::processEvents();
}

TEST_F(SettingsWindowTest, TheSidebarAndHeaderSymbolsStandOutInTheWindowsOwnAppearance) {
  const QPalette original = QApplication::palette();
  QPalette dark = original;  // the program's palette under a dark theme
  dark.setColor(QPalette::Window, QColor(0x24, 0x24, 0x28));
  dark.setColor(QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
  dark.setColor(QPalette::Button, QColor(0x34, 0x34, 0x38));
  dark.setColor(QPalette::ButtonText, QColor(0xf0, 0xf0, 0xf0));
  dark.setColor(QPalette::AlternateBase, QColor(0x30, 0x30, 0x34));
  QApplication::setPalette(dark);
  defaults->set(QStringLiteral("settingsAppearanceMode"), QStringLiteral("light"));
  controller = std::make_unique<SettingsWindowController>(SettingsPageServices{manager.get()});
  controller->showSettingsWindow(std::nullopt, SettingsSection::general);
  ASSERT_NE(controller->view(), nullptr);

  // The greatest lightness difference, in the icon's part of the button as the window paints it (the text beside it left out), from the
  // colour most of that part has (the ground the symbol lies on).
  const auto symbolContrast = [](QToolButton* button) {
    QWidget* window = button->window();
    const QImage image =
        window->grab(QRect(button->mapTo(window, QPoint(0, 0)), button->size())).toImage();
    const QRect part = QRect(0, 0, std::min(image.width(), button->iconSize().width() + 4),
                             image.height()).intersected(image.rect());
    QHash<QRgb, int> counts;
    for (int y = part.top(); y <= part.bottom(); ++y)
      for (int x = part.left(); x <= part.right(); ++x) ++counts[image.pixel(x, y)];
    QRgb ground = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
      if (it.value() > most) most = it.value(), ground = it.key();
    int contrast = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
      contrast = std::max(contrast, std::abs(QColor(it.key()).lightness() - QColor(ground).lightness()));
    return contrast;
  };
  const auto buttons = [&] {
    QList<QToolButton*> found;
    for (QToolButton* button : controller->view()->findChildren<QToolButton*>()) {
      const QString name = button->accessibleName();
      if (name == QLatin1String("Sync") || name == QLatin1String("Snippets") ||
          name.endsWith(QLatin1String(" appearance")) || name == QLatin1String("Keep History Window on Top"))
        found.append(button);
    }
    return found;
  };
  for (const QString& mode : {QStringLiteral("light"), QStringLiteral("dark"), QStringLiteral("light")}) {
    if (mode != defaults->stringForKey(QStringLiteral("settingsAppearanceMode")))
      defaults->set(QStringLiteral("settingsAppearanceMode"), mode);
    TestEnvironment::processEvents();
    ASSERT_NE(controller->view(), nullptr);
    const QColor ground = controller->view()->window()->palette().color(QPalette::Window);
    EXPECT_EQ(ground.lightness() > 128, mode == QLatin1String("light")) << mode.toStdString();
    const QList<QToolButton*> shown = buttons();
    ASSERT_EQ(shown.size(), 6) << mode.toStdString();
    for (QToolButton* button : shown) {
      EXPECT_GT(symbolContrast(button), 120)
          << button->accessibleName().toStdString() << " under " << mode.toStdString();
    }
  }
  QApplication::setPalette(original);
  TestEnvironment::processEvents();
}

// Tab meets the sidebar at the tab of the page shown and the header at the appearance in use,
// however they were chosen (the window opened on a page, a click, an arrow), and the arrows go
// on from there, switching the page.
TEST_F(SettingsWindowTest, TabStopsAtTheShownPageAndTheAppearanceInUse) {
  Settings::settingsAppearanceMode.set(QStringLiteral("dark"));
  view = std::make_unique<SettingsView>(SettingsPageServices{manager.get()},
                                        SettingsSection::shortcuts);
  view->resize(900, 700);
  view->show();
  QApplication::setActiveWindow(view.get());
  TestEnvironment::processEvents();
  auto* search = view->findChild<QLineEdit*>(QStringLiteral("settingsSearchField"));
  ASSERT_NE(search, nullptr);
  // The name of the control that has the keyboard after `key` was pressed where it was.
  const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    TestEnvironment::processEvents();
    const QWidget* now = QApplication::focusWidget();
    return now ? now->accessibleName().toStdString() : std::string();
  };
  const auto tabsFromSearch = [&] {
    search->setFocus(Qt::OtherFocusReason);
    std::string reached;
    for (int i = 0; i < 3; ++i) reached += (i ? " | " : "") + press(Qt::Key_Tab);
    return reached;
  };
  EXPECT_EQ(tabsFromSearch(), "Shortcuts | Dark appearance | Keep History Window on Top");
  EXPECT_EQ(press(Qt::Key_Tab, Qt::ShiftModifier), "Dark appearance");
  EXPECT_EQ(press(Qt::Key_Tab, Qt::ShiftModifier), "Shortcuts");
  EXPECT_EQ(press(Qt::Key_Down), "Sync");
  EXPECT_EQ(view->selectedSection(), SettingsSection::sync);
  EXPECT_EQ(tabsFromSearch(), "Sync | Dark appearance | Keep History Window on Top");
  // Chosen by clicks.
  control<QToolButton>(QStringLiteral("Help"))->click();
  control<QToolButton>(QStringLiteral("Light appearance"))->click();
  TestEnvironment::processEvents();
  EXPECT_EQ(tabsFromSearch(), "Help | Light appearance | Keep History Window on Top");
}
