// SPDX-License-Identifier: GPL-3.0-or-later
// The Shortcuts, Quick Paste, ignored-applications and Transformations pages of the Settings
// window, over the program's own hotkey set and registry (the X grabs faked), its transformation
// manager and paste-hotkey store, and a real history: what each control stores, what reaches the
// running hotkeys and the history, and what a refused or unreadable setting shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>


#include <QMessageBox>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "Actions/GlobalHotkeyRegistry.h"
#include "Actions/HotkeySet.h"
#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Base/SettingsDefaults.h"
#include "Base/UserDefaults.h"
#include "Capture/IgnoredAppList.h"
#include "History/ClipboardManager.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Support/Fakes/MemoryAppDirectory.h"
#include "Support/Fakes/MemoryGlobalHotkeys.h"
#include "Text/TransformTemplate.h"
#include "Text/TransformationManager.h"
#include "Text/TransformationPasteHotkey.h"
#include "Ui/Kit/ShortcutRecorder.h"
#include "Ui/Settings/HotkeyField.h"
#include "Ui/Settings/IgnorePage.h"
#include "Ui/Settings/QuickPastePage.h"
#include "Ui/Settings/SettingsComponents.h"
#include "Ui/Settings/SettingsView.h"
#include "Ui/Kit/KeyCodes.h"
#include "Ui/Settings/SettingsSearch.h"
#include "Ui/Settings/ShortcutsPage.h"
#include "Ui/Settings/TransformationRows.h"
#include "Ui/Settings/TransformationsPage.h"

namespace {

// Drives the real settings pages through their widgets and then checks three places: the stored
// defaults, the named hotkeys in the registry with the combinations the fake platform holds, and
// the state of the clipboard history or the transformation manager. The fixture rebuilds the
// wiring between these parts, so a click or a key press travels from control to stored setting,
// from there by notification to the hotkey set, and on to the fake grabs. Tests usually open a
// page, act on it, let pending events run and then compare. The plain tests at the ends of some
// sections need no window: they check the record format, the rule editor and the session texts
// directly.
constexpr qint64 kShift = GlobalHotkeys::kShift;
constexpr qint64 kAlt = GlobalHotkeys::kAlt;
constexpr qint64 kCtrl = GlobalHotkeys::kCtrl;
constexpr qint64 kCtrlAltShift = kCtrl | kAlt | kShift;

// Owns the services that a settings window borrows, together with the observers that tie them to
// each other. The view gets raw pointers to these objects, so it has to be destroyed before them;
// TearDown keeps that order.
class ShortcutPagesTest : public HistoryTest {
 protected:
  // The order matters: the defaults are registered before the manager and the hotkey set read
  // them, and the registry and the paste-hotkey store exist before the hotkey set that refers to
  // both. The first registerHotkeys() comes last, once the observers are in place.
  void SetUp() override {
    HistoryTest::SetUp();
    SettingsDefaults::registerDefaults(*defaults);
    defaults->registerDefaults(HotkeySet::registeredDefaults());
    makeManager();
    registry = std::make_unique<GlobalHotkeyRegistry>(platform);
    transformations = std::make_unique<TransformationManager>(*defaults);
    pasteHotkeys = std::make_unique<TransformationPasteHotkeyStore>(*defaults);
    HotkeySet::Actions actions;
    // The actions do nothing because these tests look at which combinations are registered, not at
    // what a press does.
    actions.toggleHistoryWindow = [] {};
    actions.popupHistory = [] {};
    actions.appendText = [] {};
    actions.togglePasteStack = [] {};
    actions.pasteSlot = [](int) {};
    actions.transformationPaste = [](const HotkeySet::TransformationHotkey&) {};
    // The list is built from the store on each call, so a paste hotkey added or recorded after
    // SetUp is picked up by the next registerHotkeys() without rebuilding the set.
    hotkeys = std::make_unique<HotkeySet>(*registry, *defaults, actions, [this] {
      QList<HotkeySet::TransformationHotkey> list;
      for (const TransformationPasteHotkey& h : pasteHotkeys->hotkeys())
        list.append({h.id, h.modifiers, h.keyCode, QVariant(), h.isEnabled});
      return list;
    });
    // As the application has them: every settings change registers them again, and a shortcut
    // recording releases them until it ends.
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // The lambda captures this and dereferences hotkeys, while the notification center is shared
    // by the whole process. The registration under &wiring therefore has to be removed before
    // hotkeys is destroyed.
    center.addObserver(UserDefaults::didChangeNotification(), &wiring, [this](const Notification&) {
      if (!recording) hotkeys->registerHotkeys();
    });
    center.addObserver(QStringLiteral("DisableHotkeysForRecording"), &wiring,
                       [this](const Notification&) {
                         // The flag keeps the settings observer above from grabbing again halfway
                         // through a recording. Releasing alone would not be enough, since a
                         // setting changed in the meantime would bring the grabs back.
                         recording = true;
                         hotkeys->releaseAll();
                       });
    center.addObserver(QStringLiteral("EnableHotkeysAfterRecording"), &wiring,
                       [this](const Notification&) {
                         // A full registration reads the settings again, so it also catches up
                         // with changes that were skipped while the flag was set.
                         recording = false;
                         hotkeys->registerHotkeys();
                       });
    hotkeys->registerHotkeys();
    // Two ordinary applications and one entry that differs in its last field, true instead of
    // false. The ignore picker's test expects the first two to be offered and the third to be left
    // out.
    applications.install({"org.mozilla.firefox", "Firefox", "Firefox", "org.mozilla.firefox", "",
                          "", "/usr/share/applications/org.mozilla.firefox.desktop", false});
    applications.install({"org.keepassxc.KeePassXC", "KeePassXC", "KeePassXC",
                          "org.keepassxc.KeePassXC", "", "",
                          "/usr/share/applications/org.keepassxc.KeePassXC.desktop", false});
    applications.install({"gnome-mimeapps-handler", "Handler", "Handler", "handler", "", "",
                          "/usr/share/applications/handler.desktop", true});
  }
  void TearDown() override {
    // A failed assertion returns from a test at once and can leave a message box, picker or editor
    // open. Closing the dialogs here keeps them from being found by the next test, which also
    // searches the top-level widgets.
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (qobject_cast<QDialog*>(widget)) widget->close();
    // The view goes first because it holds raw pointers to the services reset below. The observers
    // go next, before the hotkey set their lambdas call.
    view.reset();
    NotificationCenter::defaultCenter().removeObservers(&wiring);
    // The hotkey set refers to the registry and reads the paste-hotkey store through its lambda,
    // so it is destroyed ahead of both.
    hotkeys.reset();
    pasteHotkeys.reset();
    transformations.reset();
    registry.reset();
    // Events still queued by the destroyed objects run here, while the base fixture's objects
    // exist; its own TearDown follows.
    TestEnvironment::processEvents();
    HistoryTest::TearDown();
  }

  // Replaces any earlier view with a new one. State that a page reads when it is built, such as an
  // unreadable stored list, must be in place before this call.
  SettingsView& open(SettingsSection section) {
    SettingsPageServices services;
    services.history = manager.get();
    services.hotkeys = registry.get();
    services.transformations = transformations.get();
    services.pasteHotkeys = pasteHotkeys.get();
    services.applications = &applications;
    // Captures the fixture rather than the current value, so a test can change canSendKeystrokes
    // and the next call sees it.
    services.canSendKeystrokes = [this] { return canSendKeystrokes; };
    view = std::make_unique<SettingsView>(services, section);
    view->resize(900, 800);
    view->show();
    TestEnvironment::processEvents();
    return *view;
  }
  template <class Page>
  Page& page(SettingsSection section) {
    // The window is created on first use and kept afterwards, so a test can ask for several pages
    // of the same window. A setting written before the first call is present when the window is
    // built.
    if (!view) open(section);
    view->setSelectedSection(section);
    TestEnvironment::processEvents();
    auto* p = qobject_cast<Page*>(view->page(section));
    EXPECT_NE(p, nullptr);
    return *p;
  }
  // Records a combination into `recorder` as the user would: a click, then the keys.
  static void record(ShortcutRecorder* recorder, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // The click starts the recording, which releases the hotkeys through the notifications wired
    // in SetUp. The key press then ends it, and the event run lets the stored combination reach
    // the registry.
    recorder->click();
    QTest::keyClick(recorder, key, modifiers);
    TestEnvironment::processEvents();
  }
  // Asks whether the widget would be visible if its window were, which makes the answer
  // independent of the window's own state on the screen. A hidden ancestor below the window counts
  // as hidden too, and a null pointer counts as not shown.
  static bool shown(QWidget* widget) { return widget && widget->isVisibleTo(widget->window()); }
  // The manager reads its rules after a start-up delay. Moving the test clock by exactly that
  // delay makes it due, and the event run lets it happen without real waiting.
  void startTransformations() {
    clock.advance(TransformationManager::kStartupDelayMs);
    TestEnvironment::processEvents();
  }

  // Stands in for the display: grabs holds the combinations taken, by number, and takenElsewhere
  // lists the ones it refuses as a conflict.
  MemoryGlobalHotkeys platform;
  MemoryAppDirectory applications;
  std::unique_ptr<GlobalHotkeyRegistry> registry;
  std::unique_ptr<TransformationManager> transformations;
  std::unique_ptr<TransformationPasteHotkeyStore> pasteHotkeys;
  std::unique_ptr<HotkeySet> hotkeys;
  QObject wiring;  // the application's observers of the settings and the recorder
  // True between the two recorder notifications. While it is set, a settings change registers
  // nothing.
  bool recording = false;
  std::unique_ptr<SettingsView> view;
  // What the pages are told about sending keystrokes on this display. Set it before opening the
  // page whose notice depends on it.
  bool canSendKeystrokes = true;
};


// What the user reaches on the transformation pages: a control by the name a screen reader says
// or the text it shows, the rows in the order they are laid out, and the dividers between them.
template <class W>
W* control(QWidget* root, const QString& label) {
  // Accessible names are searched first over all the children, so a control with the right
  // accessible name wins over an earlier one that merely shows the same text.
  for (W* w : root->findChildren<W*>())
    if (w->accessibleName() == label) return w;
  // The constexpr test keeps text() from being compiled for widgets without it, such as a combo
  // box. It also leaves out line edits, whose text is what the user typed and not a label. When
  // nothing matches, the result is null.
  if constexpr (std::is_base_of_v<QAbstractButton, W> || std::is_base_of_v<QLabel, W>)
    for (W* w : root->findChildren<W*>())
      if (w->text() == label) return w;
  return nullptr;
}
// The layout that holds `w` among its parent's layouts, or none.
QLayout* holdingLayout(QWidget* w) {
  // Needs a widget with a parent. The search is recursive, so a widget in a layout nested inside
  // the parent's main layout is found as well; indexOf() gives -1 for a layout that does not hold
  // it directly.
  for (QLayout* layout : w->parentWidget()->findChildren<QLayout*>())
    if (layout->indexOf(w) >= 0) return layout;
  return nullptr;
}
// Gives the rows in the order the user sees. findChildren() follows the order of the object tree,
// which can differ from the layout once rows are added, removed or rebuilt.
template <class Row>
QList<Row*> laidOutRows(QWidget* page) {
  QList<Row*> rows;
  // A row that is still a child of the page but sits in no layout is left out; it is not part of
  // the list on display, and the sort below needs a layout for each row.
  for (Row* row : page->findChildren<Row*>())
    if (holdingLayout(row)) rows << row;
  // Positions can be compared only within one layout, so rows of one type are expected to share
  // one.
  std::sort(rows.begin(), rows.end(), [](Row* a, Row* b) {
    return holdingLayout(a)->indexOf(a) < holdingLayout(b)->indexOf(b);
  });
  return rows;
}
template <class Row>
int dividersBetween(const QList<Row*>& rows) {
  // Without a row there is no layout to look in, so an empty list counts as no dividers.
  if (rows.isEmpty()) return 0;
  QLayout* layout = holdingLayout(rows.first());
  int count = 0;
  // Looks at the whole layout, so a stray line above the first or below the last row is counted
  // too; three rows with proper dividers give 2. Spacers and nested layouts have no widget and
  // drop out at the cast. A QLabel is also a QFrame, which is why the shape is checked.
  for (int i = 0; i < layout->count(); ++i)
    if (auto* f = qobject_cast<QFrame*>(layout->itemAt(i)->widget()); f && f->frameShape() == QFrame::HLine)
      ++count;
  return count;
}

}  // namespace

// ---- Shortcuts -------------------------------------------------------------------------------

TEST_F(ShortcutPagesTest, AHotkeyRecordedOnItsRowIsStoredAndGrabbedWithTheHotkeysPausedMeanwhile) {
  // The history window's hotkey is switched on and registered before the page opens, so that the
  // later release and new grab have something to act on.
  defaults->set("enableHistoryWindowHotkey", true);
  hotkeys->registerHotkeys();
  auto& shortcuts = page<ShortcutsPage>(SettingsSection::shortcuts);
  EXPECT_EQ(shortcuts.groupTitles(),
            QStringList({"Paste Hotkeys", "History Window", "Append to Last Copy",
                         "Reopen Copy Preview", "Paste Stack", "File Shelf", "Screen Capture Text",
                         "Clear History Shortcut", "Desktop Actions", "Reset Shortcuts"}));
  // A field is looked up by the stem of its setting's key. The combination itself is stored under
  // two keys, the stem followed by "Modifiers" and by "KeyCode".
  HotkeyField* field = shortcuts.field("historyWindowHotkey");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->recorder()->text(), "Ctrl+Alt+Shift+H");
  ASSERT_TRUE(registry->isRegistered("history"));

  // Click and key press are separate here, instead of using record(), so that the state between
  // them can be checked.
  field->recorder()->click();
  EXPECT_TRUE(registry->registeredNames().isEmpty()) << "every hotkey is released while recording";
  defaults->set("enableAppendTextHotkey", false);  // a change meanwhile registers nothing
  EXPECT_TRUE(registry->registeredNames().isEmpty());
  // The key press ends the recording, and the registration that follows also applies the append
  // switch changed above.
  QTest::keyClick(field->recorder(), Qt::Key_Y, Qt::ControlModifier | Qt::AltModifier);
  TestEnvironment::processEvents();
  EXPECT_EQ(defaults->integerForKey("historyWindowHotkeyModifiers"), kCtrl | kAlt);
  // The stored number is the program's own key code and not Qt's: Key_Y is stored as 0x10. Reading
  // the two stored values separately catches a recording that writes one without the other.
  EXPECT_EQ(defaults->integerForKey("historyWindowHotkeyKeyCode"), 0x10);
  // Grab number 1 belongs to the history window's hotkey; later tests find Quick Paste under 2 and
  // the first paste slot under 100. The grab shows that the new combination got as far as the
  // platform, beyond the stored value.
  EXPECT_EQ(platform.grabs.value(1), (MemoryGlobalHotkeys::Combination{0x10, kCtrl | kAlt}));
  EXPECT_FALSE(registry->isRegistered("append"));
  // The popup hotkey was released with the rest and was not touched, so finding it registered
  // shows that the end of a recording restores more than the row being edited.
  EXPECT_TRUE(registry->isRegistered("popup"));

  // Switching the hotkey off hides its recorder and keeps the combination.
  auto* toggle = view->findChild<QCheckBox*>("enableHistoryWindowHotkey");
  // The toggle goes through the setting, so the recorder's visibility and the registration both
  // follow from one click. Switching it on again must bring back the combination recorded above,
  // not the default.
  toggle->click();
  TestEnvironment::processEvents();
  EXPECT_FALSE(shown(field->recorder()));
  EXPECT_FALSE(registry->isRegistered("history"));
  toggle->click();
  EXPECT_TRUE(shown(field->recorder()));
  EXPECT_EQ(field->recorder()->text(), "Ctrl+Alt+Y");

  // A combination the settings refuse (a key code beyond any key) is not written: the recorder
  // shows the stored one again.
  field->recorder()->setCombination(kCtrl, 0x10000);
  emit field->recorder()->recorded(kCtrl, 0x10000);
  TestEnvironment::processEvents();
  EXPECT_EQ(defaults->integerForKey("historyWindowHotkeyKeyCode"), 0x10);
  EXPECT_EQ(field->recorder()->keyCode(), 0x10);
  EXPECT_EQ(field->recorder()->text(), "Ctrl+Alt+Y");
}

// Recording the shortcut of another of this program's hotkeys says which one has it and asks:
// Cancel keeps both as they were; Move Shortcut gives it to this row and turns the other off.
TEST_F(ShortcutPagesTest, RecordingAnotherHotkeysShortcutSaysWhichAndAsksBeforeMovingIt) {
  // The history hotkey has to be on, with its own Ctrl+Alt+Shift+H, so that the test can see it
  // unchanged while the question is open.
  defaults->set("enableHistoryWindowHotkey", true);
  hotkeys->registerHotkeys();
  auto& shortcuts = page<ShortcutsPage>(SettingsSection::shortcuts);
  HotkeyField* history = shortcuts.field("historyWindowHotkey");
  ASSERT_NE(history, nullptr);
  // Finds the question among the top-level widgets. The visibility check skips a box that was
  // already answered but not yet destroyed, which matters in the second round of the loop. The
  // cast in the last return gives both returns the same type.
  const auto question = [] {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) return box;
    return static_cast<QMessageBox*>(nullptr);
  };
  // Button texts can contain an & that marks the keyboard mnemonic, so it is removed before
  // comparing. Returning straight from the click skips the failure that is reported when no button
  // matches.
  const auto answer = [](QMessageBox* box, const QString& text) {
    for (QAbstractButton* button : box->buttons())
      if (button->text().remove(QLatin1Char('&')) == text) return button->click();
    ADD_FAILURE() << "no button " << text.toStdString();
  };
  // Ctrl+Alt+Shift+J is the append hotkey's (on by default).
  for (const QString& choice : {QStringLiteral("Cancel"), QStringLiteral("Move Shortcut")}) {
    // The same keys are recorded in both rounds. The second round starts from the first one's
    // result, so its check for Ctrl+Alt+Shift+H also proves that Cancel changed nothing on this
    // row.
    record(history->recorder(), Qt::Key_J,
           Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    // record() has returned although the question is still open, so the box does not block its
    // caller; it must be found and answered from here.
    QMessageBox* box = question();
    ASSERT_NE(box, nullptr) << choice.toStdString();
    EXPECT_EQ(box->text(), "Ctrl+Alt+Shift+J is the shortcut of “Append Selected Text”. Move it here?");
    EXPECT_EQ(box->informativeText(), "“Append Selected Text” is then turned off.");
    EXPECT_EQ(history->recorder()->text(), "Ctrl+Alt+Shift+H") << "nothing moves before the answer";
    answer(box, choice);
    TestEnvironment::processEvents();
  }
  // J is stored as 0x26. The move changes this row's combination and clears the append hotkey's
  // switch; without the second step both would ask for the same grab.
  EXPECT_EQ(defaults->integerForKey("historyWindowHotkeyKeyCode"), 0x26);
  EXPECT_EQ(history->recorder()->text(), "Ctrl+Alt+Shift+J");
  EXPECT_FALSE(defaults->boolForKey("enableAppendTextHotkey"));
  EXPECT_TRUE(registry->isRegistered("history"));
  EXPECT_FALSE(registry->isRegistered("append"));
  EXPECT_TRUE(history->problem().isEmpty());
  EXPECT_EQ(platform.grabs.value(1), (MemoryGlobalHotkeys::Combination{0x26, kCtrlAltShift}));

  // Two hotkeys stored with one combination (written elsewhere): the one that could not be grabbed
  // names the other, not another program.
  defaults->set("enableAppendTextHotkey", true);
  hotkeys->registerHotkeys();
  TestEnvironment::processEvents();
  HotkeyField* append = shortcuts.field("appendTextHotkey");
  // Which of the two gets the grab depends on the order of registration. The test takes the report
  // from whichever row has one, so it does not rely on that order.
  const QString problem = history->problem().isEmpty() ? append->problem() : history->problem();
  EXPECT_TRUE(problem.contains(QStringLiteral("has this shortcut too"))) << problem.toStdString();
}

// Covers the two ways a stored combination can fail to become a grab, a conflict on the display
// and a value out of range. In both cases the reason has to appear on the hotkey's own row.
TEST_F(ShortcutPagesTest, ACombinationTheDisplayRefusesIsSaidOnItsRowNeverSilentlyDead) {
  platform.takenElsewhere.append({0x26, kCtrlAltShift});  // Ctrl+Alt+Shift+J, the append hotkey
  // SetUp has already grabbed the append hotkey. It must be released and registered again for the
  // fake to refuse it.
  hotkeys->releaseAll();
  hotkeys->registerHotkeys();
  auto& shortcuts = page<ShortcutsPage>(SettingsSection::shortcuts);
  HotkeyField* append = shortcuts.field("appendTextHotkey");
  EXPECT_EQ(append->problem(), GlobalHotkeyRegistry::failureText(GlobalHotkeys::conflict));
  // Another combination the display takes: the report goes.
  record(append->recorder(), Qt::Key_U, Qt::ControlModifier | Qt::AltModifier);
  // The recording stores Ctrl+Alt+U, which the fake does not list as taken, so the registration
  // succeeds and the earlier report has to disappear with it.
  EXPECT_TRUE(registry->isRegistered("append"));
  EXPECT_TRUE(append->problem().isEmpty());

  // Stored values out of range (written by hand or another program): refused with a message.
  defaults->set("enablePasteStackHotkey", true);
  // Written straight to the defaults, past the recorder's own refusal. 70000 lies above 0x10000
  // (65536), the code that an earlier test sees refused.
  defaults->set("pasteStackHotkeyKeyCode", qint64(70000));
  TestEnvironment::processEvents();
  HotkeyField* stack = shortcuts.field("pasteStackHotkey");
  // The row must show that the stored value is unusable, instead of leaving the field blank or
  // showing a default that is not in force.
  EXPECT_EQ(stack->recorder()->text(), "Invalid Shortcut");
  EXPECT_EQ(stack->problem(), GlobalHotkeyRegistry::failureText(GlobalHotkeys::invalidCombination));
  EXPECT_FALSE(registry->isRegistered("pasteStack"));
}

// A paste slot is visible when two switches are both on, and the reset button has limits: it
// restores some settings and leaves others. Both rules are checked setting by setting.
TEST_F(ShortcutPagesTest, PasteSlotsShowWithTheirSwitchesAndResetPutsEveryHotkeyBack) {
  auto& shortcuts = page<ShortcutsPage>(SettingsSection::shortcuts);
  HotkeyField* slot9 = shortcuts.field("customPasteHotkey9");
  EXPECT_FALSE(shown(slot9));
  // Each of the two switches alone leaves the slots hidden, so they are set one at a time with a
  // check in between.
  defaults->set("useCustomPasteHotkeys", true);
  EXPECT_FALSE(shown(slot9)) << "hidden while the paste hotkeys are off";
  defaults->set("enableHotkeyPaste", true);
  ASSERT_TRUE(shown(slot9));
  // Slots count from 0 in the keys and from 1 on the page. Slot 9 is therefore "Item 10", and its
  // default key is the digit 0, which follows 9 on the keyboard.
  EXPECT_EQ(slot9->recorder()->text(), "Ctrl+Alt+Shift+0");
  QStringList labels;
  for (int slot = 0; slot < 10; ++slot)
    labels << shortcuts.row(QStringLiteral("customPasteHotkey%1").arg(slot))->accessibleName();
  EXPECT_EQ(labels.first(), "Item 1");
  EXPECT_EQ(labels.last(), "Item 10");
  record(shortcuts.field("customPasteHotkey0")->recorder(), Qt::Key_1, Qt::AltModifier);
  // Slot 0 is grabbed under number 100, and the digit 1 has key code 18. The recorded Alt replaces
  // all three default modifiers.
  EXPECT_EQ(platform.grabs.value(100), (MemoryGlobalHotkeys::Combination{18, kAlt}));

  // The next five changes are of two kinds. The two screen capture settings must survive the
  // reset; the file shelf, popup and append settings must return to their defaults.
  defaults->set("enableScreenCaptureHotkey", true);
  defaults->set("screenCaptureHotkeyKeyCode", qint64(0x0E));
  defaults->set("enableFileShelfHotkey", true);
  defaults->set("enablePopupHistoryHotkey", false);
  defaults->set("appendTextHotkeyModifiers", kCtrl);
  // The button is chosen by its accessible name, as the page can hold other push buttons.
  for (QPushButton* button : shortcuts.findChildren<QPushButton*>())
    if (button->accessibleName() == "Reset All Hotkeys") button->click();
  TestEnvironment::processEvents();
  EXPECT_FALSE(defaults->boolForKey("enableFileShelfHotkey"));
  EXPECT_TRUE(defaults->boolForKey("enablePopupHistoryHotkey"));
  EXPECT_TRUE(defaults->boolForKey("enableAppendTextHotkey"));
  EXPECT_EQ(defaults->integerForKey("appendTextHotkeyModifiers"), kCtrlAltShift);
  EXPECT_EQ(shortcuts.field("appendTextHotkey")->recorder()->text(), "Ctrl+Alt+Shift+J");
  // The reset switches the custom paste hotkeys off and also restores the first slot's
  // combination, so switching them on again does not bring back Alt+1.
  EXPECT_FALSE(defaults->boolForKey("useCustomPasteHotkeys"));
  EXPECT_EQ(defaults->integerForKey("customPasteHotkey0Modifiers"), kCtrlAltShift);
  EXPECT_EQ(defaults->integerForKey("customPasteHotkey0KeyCode"), 18);
  // The screen capture hotkey and the paste switch stay as they were.
  EXPECT_TRUE(defaults->boolForKey("enableScreenCaptureHotkey"));
  EXPECT_EQ(defaults->integerForKey("screenCaptureHotkeyKeyCode"), 0x0E);
  // This was set to true at the start of the test. The reset leaves it alone, since it decides
  // whether the paste hotkeys are used at all and is not one of the combinations.
  EXPECT_TRUE(defaults->boolForKey("enableHotkeyPaste"));
  EXPECT_TRUE(registry->isRegistered("popup"));
}

// The desktop actions' switches are found by the words they always were and by the titles the
// page shows, and lead to their rows with a switch of their own.
TEST_F(ShortcutPagesTest, SearchFindsEachDesktopActionsSwitchByItsWordsAndItsTitle) {
  auto& shortcuts = page<ShortcutsPage>(SettingsSection::shortcuts);
  // Returns the ids in the order of the search results. The checks below ask only whether an id is
  // among them, so its rank does not matter.
  const auto found = [](const QString& query) {
    QStringList ids;
    for (const SearchableSetting& s : SearchableSetting::search(query)) ids << s.id;
    return ids;
  };
  // Pairs each setting with single words and with its full title. The words are shared, for
  // example "last" has to find both the copy and the paste switch, so a query may return several
  // ids.
  const struct {
    const char* id;
    QStringList words;
  } earlier[] = {
      {"enableCopyLastItemShortcut", {"action", "copy", "last", "Copy Last Item"}},
      {"enablePasteLastItemShortcut", {"action", "paste", "last", "Paste Last Item"}},
      {"enableClearHistoryShortcut", {"action", "clear", "history", "Clear Clipboard History"}},
  };
  for (const auto& entry : earlier)
    for (const QString& word : entry.words)
      EXPECT_TRUE(found(word).contains(QLatin1String(entry.id)))
          << entry.id << ": " << word.toStdString();
  int switched = 0;
  for (const ShortcutsPage::DesktopAction& action : ShortcutsPage::desktopActions()) {
    // An action without a switch has a null enable and no setting to search for.
    if (!action.enable) continue;
    ++switched;
    const QList<SearchableSetting> results = SearchableSetting::search(action.title);
    // A title may match several settings, so the result is identified by the key of the action's
    // own switch and not by its position.
    const auto it = std::find_if(results.cbegin(), results.cend(), [&](const SearchableSetting& s) {
      return s.id == action.enable->key();
    });
    ASSERT_NE(it, results.cend()) << action.name.toStdString();
    EXPECT_EQ(it->section, SettingsSection::shortcuts);
    EXPECT_EQ(it->controlType.kind, SettingControlType::toggle);
    // Compares pointers: the result has to operate the very setting object the action uses, not
    // another one that has a similar title.
    EXPECT_EQ(it->controlType.flag, action.enable);
    EXPECT_NE(shortcuts.row(it->id), nullptr) << action.name.toStdString();
  }
  // Without this count the loop would pass even if no action had a switch. The three are the copy,
  // paste and clear switches tabulated above.
  EXPECT_EQ(switched, 3);
}

TEST_F(ShortcutPagesTest, TheDesktopActionsListTheCommandsWithTheSwitchesTheyHonour) {
  auto& shortcuts = page<ShortcutsPage>(SettingsSection::shortcuts);
  // Each line shows the command it stands for (which lines there are: the table of actions).
  ASSERT_FALSE(ShortcutsPage::desktopActions().isEmpty());
  for (const ShortcutsPage::DesktopAction& action : ShortcutsPage::desktopActions()) {
    // The label is found by an object name built from the action's name, so a new action needs a
    // label following the same pattern.
    auto* label = shortcuts.findChild<QLabel*>("desktopActionCommand." + action.name);
    ASSERT_NE(label, nullptr) << action.name.toStdString();
    EXPECT_EQ(label->text(), "zelkora --action " + action.name);
  }
  auto* copySwitch = shortcuts.findChild<QCheckBox*>("enableCopyLastItemShortcut");
  ASSERT_NE(copySwitch, nullptr);
  EXPECT_TRUE(copySwitch->isChecked());
  // This click writes one action's setting; the switch clicked at the end of the test hides the
  // whole list instead.
  copySwitch->click();
  EXPECT_FALSE(defaults->boolForKey("enableCopyLastItemShortcut", true));
  auto* list = shortcuts.findChild<QWidget*>("desktopActionList");
  EXPECT_TRUE(shown(list));
  shortcuts.findChild<QCheckBox*>("enableSiriShortcuts")->click();
  EXPECT_FALSE(shown(list));
}

// ---- Quick Paste -----------------------------------------------------------------------------

TEST_F(ShortcutPagesTest, QuickPasteShowsItsDefaultsAndStoresEachChange) {
  auto& quick = page<QuickPastePage>(SettingsSection::quickPaste);
  EXPECT_EQ(quick.groupTitles(), QStringList({"Quick Paste", "Appearance", "Window Position"}));
  // The label contains the combination in force, so it must be rebuilt after each recording, as
  // the second half of the test checks.
  EXPECT_EQ(quick.hotkeyLabel(), "Open Quick Paste with Alt+Z");
  EXPECT_TRUE(shown(quick.hotkeyField()));
  auto* pin = quick.findChild<QCheckBox*>("quickPasteShowPinButtonInTitleBar");
  auto* keepOpen = quick.findChild<QCheckBox*>("quickPasteKeepWindowOpenAfterPaste");
  auto* icon = quick.findChild<QCheckBox*>("quickPasteShowSourceAppIcon");
  auto* iconOnImages = quick.findChild<QCheckBox*>("quickPasteShowSourceAppIconOnImages");
  EXPECT_TRUE(icon->isChecked());
  EXPECT_TRUE(iconOnImages->isChecked());
  EXPECT_FALSE(pin->isChecked());
  // The keep-open switch depends on the pin button's switch, which is off at first, so it starts
  // hidden.
  EXPECT_FALSE(shown(keepOpen));
  auto* position = quick.findChild<QComboBox*>("quickPasteWindowPositionMode");
  EXPECT_EQ(position->currentText(), "At Cursor");

  record(quick.hotkeyField()->recorder(), Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(quick.hotkeyLabel(), "Open Quick Paste with Ctrl+Alt+V");
  EXPECT_EQ(quick.row("quickPasteHotkey")->accessibleName(), "Open Quick Paste with Ctrl+Alt+V");
  // Quick Paste's hotkey uses grab number 2, and V has key code 9. The label, the accessible name
  // and the grab must all agree after one recording.
  EXPECT_EQ(platform.grabs.value(2), (MemoryGlobalHotkeys::Combination{9, kCtrl | kAlt}));

  // A hidden switch keeps its value.
  iconOnImages->click();
  icon->click();
  EXPECT_FALSE(shown(iconOnImages));
  icon->click();
  EXPECT_TRUE(shown(iconOnImages));
  EXPECT_FALSE(iconOnImages->isChecked());
  // The pin is switched on so that the dependent switch can be clicked, then off again. The
  // dependent value must stay true in the settings even though its parent is now false.
  pin->click();
  keepOpen->click();
  pin->click();
  EXPECT_TRUE(defaults->boolForKey("quickPasteKeepWindowOpenAfterPaste"));
  EXPECT_FALSE(defaults->boolForKey("quickPasteShowPinButtonInTitleBar"));

  // Setting the index alone does not emit activated(), the signal for a choice made by the user,
  // so it is sent directly. findData() looks for the stored value "center", which does not depend
  // on the text shown.
  position->activated(position->findData("center"));
  EXPECT_EQ(defaults->stringForKey("quickPasteWindowPositionMode"), "center");
  // The Quick Paste page and the Shortcuts page work on the same popup setting; switching it off
  // here releases the hotkey and keeps the V recorded above.
  quick.findChild<QCheckBox*>("enablePopupHistoryHotkey")->click();
  TestEnvironment::processEvents();
  EXPECT_FALSE(shown(quick.hotkeyField()));
  EXPECT_FALSE(registry->isRegistered("popup"));
  EXPECT_EQ(defaults->integerForKey("popupHistoryHotkeyKeyCode"), 9) << "the shortcut stays";
}

// ---- Ignored applications ----------------------------------------------------------------------

TEST_F(ShortcutPagesTest, IgnoredApplicationsAreAddedFromTheInstalledAndTheSeenAndReachTheHistory) {
  // This copy gives the history an application that is not installed, org.gnome.TextEditor, so the
  // picker has something to list under its second heading.
  manager->addClipboardItem(text("from the editor"));
  auto& ignore = page<IgnorePage>(SettingsSection::ignore);
  EXPECT_TRUE(ignore.isShowingEmptyState());
  QToolButton* removeAll = nullptr;
  for (QToolButton* b : ignore.findChildren<QToolButton*>())
    if (b->accessibleName() == "Remove All Applications") removeAll = b;
  ASSERT_NE(removeAll, nullptr);
  EXPECT_FALSE(removeAll->isEnabled());

  // Opens the picker, selects by the identifier held in the item's user data and accepts. The
  // shown text would not do, because an installed application is listed by its display name.
  const auto pick = [&](const QString& id) {
    ignore.addIgnoredApp();
    IgnoredAppPicker* picker = ignore.picker();
    EXPECT_NE(picker, nullptr);
    QListWidget* list = picker->list();
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->data(Qt::UserRole).toString() == id) list->setCurrentRow(i);
    picker->accept();
    TestEnvironment::processEvents();
  };
  // The picker: installed applications by name (no helper entries), then those of the history.
  ignore.addIgnoredApp();
  QStringList offered;
  for (int i = 0; i < ignore.picker()->list()->count(); ++i)
    offered << ignore.picker()->list()->item(i)->text();
  // The heading is an item of the list as well, so positions count it: the history's application
  // is at index 3. The entry installed with true in its last field is absent.
  EXPECT_EQ(offered, QStringList({"Firefox", "KeePassXC", "Seen in your history", "org.gnome.TextEditor"}));
  // Filtering hides rows and does not remove them, so item 0 is still Firefox and can be asked
  // whether it is hidden.
  ignore.picker()->filter()->setText("keepass");
  EXPECT_TRUE(ignore.picker()->list()->item(0)->isHidden());
  ignore.picker()->reject();
  TestEnvironment::processEvents();

  pick("org.keepassxc.KeePassXC");
  pick("org.gnome.TextEditor");
  ASSERT_EQ(ignore.rows().size(), 2);
  EXPECT_EQ(ignore.dividerCount(), 1);
  // The order of the identifiers is irrelevant to the capture, so sets are compared. The check
  // reads the history's own state, which shows that the change went beyond the page.
  EXPECT_EQ(manager->captureState().ignoredCopiesBundleIdentifiers,
            QSet<QString>({"org.keepassxc.KeePassXC", "org.gnome.TextEditor"}));
  // Listed already: offered no more, and adding it again changes nothing.
  ignore.addIgnoredApp();
  for (int i = 0; i < ignore.picker()->list()->count(); ++i)
    if (ignore.picker()->list()->item(i)->data(Qt::UserRole) == "org.keepassxc.KeePassXC") {
      // An application that is already on the list stays visible in the picker but cannot be
      // chosen.
      EXPECT_FALSE(ignore.picker()->list()->item(i)->flags() & Qt::ItemIsEnabled);
    }
  ignore.picker()->reject();
  // The name and the path differ from the stored entry, yet the add is refused: the identifier
  // alone decides what counts as a duplicate.
  EXPECT_FALSE(ignore.list().add("org.keepassxc.KeePassXC", "Other", "/other"));
  EXPECT_EQ(ignore.list().apps().size(), 2);

  // Copies off for the editor: still ignored for sound and preview.
  ignore.rows()[1]->findChild<QCheckBox*>("ignoresCopies")->click();
  TestEnvironment::processEvents();
  EXPECT_EQ(manager->captureState().ignoredCopiesBundleIdentifiers, QSet<QString>({"org.keepassxc.KeePassXC"}));
  // Copies, sound and preview are ignored separately. Removing the editor from one set must leave
  // it in the others.
  EXPECT_TRUE(manager->captureState().ignoredSoundBundleIdentifiers.contains("org.gnome.TextEditor"));
  const auto stored = IgnoredApp::decodeList(*defaults->dataValue("ignoredApps"));
  ASSERT_TRUE(stored);
  EXPECT_FALSE(stored->at(1).ignoresCopies);
  EXPECT_TRUE(stored->at(1).ignoresPreview);

  // Removing the first of the two rows must take the divider with it, as a single row has nothing
  // to be divided from.
  ignore.rows()[0]->findChild<QToolButton*>("removeIgnoredApp")->click();
  TestEnvironment::processEvents();
  ASSERT_EQ(ignore.rows().size(), 1);
  EXPECT_EQ(ignore.dividerCount(), 0);
  removeAll->click();
  TestEnvironment::processEvents();
  EXPECT_TRUE(ignore.isShowingEmptyState());
  EXPECT_FALSE(removeAll->isEnabled());
  // Clearing the list stores an empty JSON array. The key is kept, so the stored value stays a
  // list that can be read.
  EXPECT_EQ(*defaults->dataValue("ignoredApps"), "[]");
  EXPECT_TRUE(manager->captureState().ignoredSoundBundleIdentifiers.isEmpty());
}

// When the stored list cannot be read, the page must not mistake it for an empty one. Opening the
// page changes neither the stored bytes nor what is being ignored; the first real edit saves the
// old bytes under a second key and then writes the new list.
TEST_F(ShortcutPagesTest, AnUnreadableIgnoreListKeepsIgnoringAndIsKeptAsideBeforeItIsReplaced) {
  const QByteArray unreadable =
      R"([{"bundleIdentifier":"org.keepassxc.KeePassXC","name":"KeePassXC"}])";  // no path
  // Stored before the page is opened, so that the page's list meets the unreadable bytes on its
  // first read.
  defaults->set("ignoredApps", unreadable);
  // The first of the three sets is the one for copies, which is what the check below reads back
  // from the capture state.
  manager->updateIgnoredApps({"org.keepassxc.KeePassXC"}, {}, {});  // as the launch read it
  auto& ignore = page<IgnorePage>(SettingsSection::ignore);
  EXPECT_FALSE(ignore.problem().isEmpty());
  EXPECT_TRUE(ignore.isShowingEmptyState());
  EXPECT_EQ(manager->captureState().ignoredCopiesBundleIdentifiers, QSet<QString>({"org.keepassxc.KeePassXC"}))
      << "no empty sets pushed over the launch's";
  EXPECT_EQ(*defaults->dataValue("ignoredApps"), unreadable) << "left stored while unchanged";
  // The second key must not exist yet. Opening the page is no edit, so there is nothing to set
  // aside.
  EXPECT_FALSE(defaults->hasStoredValue(Settings::ignoredAppsUnreadable.key()));

  // This is the first change. The new list starts from the empty one on display, so it holds
  // Firefox alone, and the old entry survives only in the copy set aside.
  ignore.list().add("org.mozilla.firefox", "Firefox", "/usr/share/applications/org.mozilla.firefox.desktop");
  TestEnvironment::processEvents();
  EXPECT_EQ(*defaults->dataValue(Settings::ignoredAppsUnreadable.key()), unreadable);
  EXPECT_EQ(IgnoredApp::decodeList(*defaults->dataValue("ignoredApps"))->size(), 1);
  EXPECT_TRUE(ignore.problem().isEmpty());
}

// Fixes which records can be read: absent flags and unknown keys are tolerated, while a present
// value of the wrong kind makes the whole list unreadable. A number 1 is not accepted for a true
// flag.
TEST(IgnoredAppRecords, ReadAndWrittenInTheStoredForm) {
  const struct {
    const char* name;
    const char* json;
    bool reads;
  } cases[] = {
      {"flags absent: all on", R"([{"bundleIdentifier":"a","name":"A","path":"/a"}])", true},
      {"an extra key", R"([{"bundleIdentifier":"a","name":"A","path":"/a","colour":"red"}])", true},
      {"a null id gets a new one", R"([{"id":null,"bundleIdentifier":"a","name":"A","path":"/a"}])", true},
      {"an id that is no UUID", R"([{"id":"x","bundleIdentifier":"a","name":"A","path":"/a"}])", false},
      {"a flag of the wrong type", R"([{"bundleIdentifier":"a","name":"A","path":"/a","ignoresSound":1}])", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto apps = IgnoredApp::decodeList(c.json);
    // ASSERT stops the test on a mismatch, so the code below never dereferences a list that was
    // not read. The cases meant to fail end at the next line.
    ASSERT_EQ(apps.has_value(), c.reads);
    if (!apps) continue;
    EXPECT_FALSE(apps->at(0).id.isNull());
    // Each readable case omits the three flags, so all of them must come out as on.
    EXPECT_TRUE(apps->at(0).ignoresCopies && apps->at(0).ignoresSound && apps->at(0).ignoresPreview);
    const QByteArray written = IgnoredApp::encodeList(*apps);
    // Unknown keys are dropped on writing; a setting added by something else does not survive a
    // save.
    EXPECT_FALSE(written.contains("colour"));
    // The ids were generated while reading, so equal records mean that the id is written out and
    // read back, not generated anew each time.
    EXPECT_EQ(IgnoredApp::decodeList(written), apps) << "the id is kept from now on";
  }
}

// ---- Transformations -------------------------------------------------------------------------

TEST_F(ShortcutPagesTest, TheTransformationsPageFollowsTheManagerAndChangesRulesThroughIt) {
  // The local variable hides the fixture's page() from its own initializer onward, so the call
  // needs this->.
  auto& page = this->page<TransformationsPage>(SettingsSection::transformations);
  EXPECT_TRUE(page.isLoading()) << "the manager reads its rules half a second after its start";
  // Until the test clock moves, the page has to show that it is loading and not an empty set of
  // rules.
  startTransformations();
  EXPECT_FALSE(page.isLoading());
  EXPECT_FALSE(control<QCheckBox>(&page, "Enable Text Transformations")->isChecked());
  EXPECT_FALSE(shown(control<QPushButton>(&page, "Add Rule"))) << "the sections wait for the switch";
  control<QCheckBox>(&page, "Enable Text Transformations")->click();
  EXPECT_TRUE(defaults->boolForKey(Settings::transformations_enabled.key()));
  // The five rows are the default rules, which are there without anything having been added; five
  // rows need four dividers.
  ASSERT_EQ(laidOutRows<TransformRuleRow>(&page).size(), 5);
  EXPECT_EQ(dividersBetween(laidOutRows<TransformRuleRow>(&page)), 4);

  // Delete all, then put the defaults back from the empty state.
  while (!laidOutRows<TransformRuleRow>(&page).isEmpty()) {
    // The rows are looked up again on each pass, because after a deletion and an event run an
    // earlier list may hold rows that are gone.
    control<QPushButton>(laidOutRows<TransformRuleRow>(&page).first(), "Delete")->click();
    TestEnvironment::processEvents();
  }
  EXPECT_TRUE(shown(control<QLabel>(&page, "No transformation rules yet.")));
  // The stored list must exist and decode as empty. Were it missing, the defaults could not be
  // told from a deliberate deletion of all the rules.
  EXPECT_TRUE(TransformRule::decodeList(*defaults->dataValue(Settings::transform_rules.key()))->isEmpty());
  control<QPushButton>(&page, "Add Default Rules")->click();
  TestEnvironment::processEvents();
  ASSERT_EQ(laidOutRows<TransformRuleRow>(&page).size(), 5);
  // The default rules carry fixed ids, so restoring them gives the same identities that
  // defaultRules() returns.
  EXPECT_EQ(transformations->rules().first().id, TransformRule::defaultRules().first().id);

  // A new rule from a template, named after it, running on every copy.
  control<QPushButton>(&page, "Add Rule")->click();
  TransformRuleEditor* editor = page.editor();
  ASSERT_NE(editor, nullptr);
  // The template is chosen by its id in the item data. With no name typed yet, the editor takes
  // over the template's name.
  control<QComboBox>(editor, "Transform")->setCurrentIndex(control<QComboBox>(editor, "Transform")->findData("add_prefix"));
  EXPECT_EQ(editor->nameField()->text(), TransformTemplate::find("add_prefix")->name);
  EXPECT_FALSE(editor->saveButton()->isEnabled()) << "its input is empty";
  // The input labelled "Text" is stored as the parameter "prefix". Its trailing space is part of
  // the value and must not be trimmed.
  control<QLineEdit>(editor, "Text")->setText("> ");
  control<QRadioButton>(editor, "Automatically on every copy")->click();
  editor->saveButton()->click();
  TestEnvironment::processEvents();
  ASSERT_EQ(transformations->rules().size(), 6);
  // A copy, because the rule is edited further down and its id is compared with this one.
  const TransformRule added = transformations->rules().last();
  EXPECT_EQ(added.parameters.value("prefix"), "> ");
  EXPECT_EQ(added.trigger, TransformTrigger::automatic);
  // The badges show the kind of rule, its trigger and its condition, in that order.
  EXPECT_EQ(laidOutRows<TransformRuleRow>(&page).last()->badges(), QStringList({"Text Transform", "Automatic", "Always"}));
  // The call returns a function that applies the automatic rules; with the prefix "> " it turns
  // "quote" into "> quote".
  EXPECT_EQ(transformations->automaticTransformations()("quote"), "> quote") << "it runs on copies";

  // Editing keeps the rule's place and identity.
  laidOutRows<TransformRuleRow>(&page).last()->editButton()->click();
  // The editor for an existing rule is a new dialog, so the pointer from the earlier one is
  // replaced.
  editor = page.editor();
  EXPECT_EQ(control<QLineEdit>(editor, "Text")->text(), "> ");
  EXPECT_TRUE(control<QRadioButton>(editor, "Automatically on every copy")->isChecked());
  control<QLineEdit>(editor, "Text")->setText("# ");
  editor->saveButton()->click();
  TestEnvironment::processEvents();
  // Still six rules: saving an edit replaces the rule in its place. Adding would give seven, or a
  // different last id.
  EXPECT_EQ(transformations->rules().size(), 6);
  EXPECT_EQ(transformations->rules().last().id, added.id);
  EXPECT_EQ(transformations->rules().last().parameters.value("prefix"), "# ");
  // The row's switch hands the change to the manager.
  laidOutRows<TransformRuleRow>(&page).first()->findChild<QCheckBox*>()->click();
  TestEnvironment::processEvents();
  EXPECT_FALSE(transformations->rules().first().isEnabled);
  // The row is looked up again, so the check holds whether the page updated its row or built a new
  // one after the change.
  EXPECT_FALSE(laidOutRows<TransformRuleRow>(&page).first()->findChild<QCheckBox*>()->isChecked());
  // Cancelling changes nothing.
  control<QPushButton>(&page, "Add Rule")->click();
  page.editor()->reject();
  TestEnvironment::processEvents();
  EXPECT_EQ(transformations->rules().size(), 6);
}

// Saving rebuilds the rule from the editor's fields and carries over what the dialog does not
// change. The starting rule uses unusual values throughout, so a field that fell back to its
// default would be noticed.
TEST(TransformRuleEditor, WhatEnablesSaveAndWhatAnEditKeeps) {
  TransformRule edited;
  edited.id = QUuid::createUuid();
  edited.name = "Mine";
  edited.type = TransformRuleType::customMacro;
  // The dialog shows this trigger as the automatic choice, and saving then stores automatic: the
  // both value does not survive a save, even when the user leaves the trigger alone.
  edited.trigger = TransformTrigger::both;
  edited.condition = TransformCondition::minLength;
  edited.conditionValue = "10";
  edited.priority = 7;
  edited.isEnabled = false;
  // The template is recognised from the rule's type together with its "action" parameter; here
  // they lead to find_replace.
  edited.parameters = {{"action", "regex_replace"}, {"pattern", "a"}, {"replacement", ""}};
  // Stays empty until the editor calls its callback, so the later assertion also proves that
  // save() handed over a rule.
  std::optional<TransformRule> saved;
  TransformRuleEditor editor(edited, [&](const TransformRule& r) { saved = r; });
  ASSERT_EQ(editor.selectedTemplate()->id, "find_replace");
  EXPECT_TRUE(control<QRadioButton>(&editor, "Automatically on every copy")->isChecked()) << "both shows as automatic";
  EXPECT_EQ(control<QLineEdit>(&editor, "Find")->text(), "a");
  EXPECT_TRUE(editor.canSave()) << "an empty replacement is fine";
  control<QLineEdit>(&editor, "Find")->clear();
  EXPECT_FALSE(editor.canSave());
  // A single space is a valid search text. The editor must not trim it before deciding whether the
  // input is empty, and must store it unchanged.
  control<QLineEdit>(&editor, "Find")->setText(" ");
  editor.save();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->id, edited.id);
  EXPECT_EQ(saved->trigger, TransformTrigger::automatic);
  EXPECT_EQ(saved->condition, TransformCondition::minLength);
  EXPECT_EQ(saved->conditionValue, "10");
  EXPECT_EQ(saved->priority, 7);
  EXPECT_FALSE(saved->isEnabled);
  EXPECT_EQ(saved->parameters.value("pattern"), " ");
  EXPECT_EQ(saved->name, "Mine");

  // No template for this type and action: none selected, Save off.
  TransformRule strange = edited;
  strange.parameters = {{"action", "no_such_action"}};
  // The empty callback is enough, because saving stays disabled for this rule.
  TransformRuleEditor none(strange, {});
  EXPECT_FALSE(none.selectedTemplate());
  EXPECT_FALSE(none.canSave());
  // The widget may exist while no template is selected, but it must not be visible in the dialog.
  EXPECT_FALSE(control<QLineEdit>(&none, "Text")->isVisibleTo(&none));
}

// Follows paste hotkeys from the empty list to registered combinations, then through renumbering
// and switching the section off. A hotkey's identity is its id; its title is only its current
// position.
TEST_F(ShortcutPagesTest, PasteHotkeysAreAddedRecordedAndRegisteredAndTheirTemplateInputsStored) {
  startTransformations();
  transformations->setEnabled(true);
  // Set before the page is opened, so that its notice is written for a display that cannot receive
  // keystrokes.
  canSendKeystrokes = false;
  auto& page = this->page<TransformationsPage>(SettingsSection::transformations);
  EXPECT_TRUE(shown(control<QLabel>(&page, "No transformation paste hotkeys yet.")));
  // The notice says what a press does on such a display (HotkeyActions' test holds it to that:
  // a beep, the clipboard as it was), and promises no paste.
  auto* notice = page.findChild<QLabel*>(QStringLiteral("transformationPasteNotice"));
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(notice->isHidden());
  EXPECT_TRUE(notice->text().contains(QStringLiteral("A press only beeps; the clipboard stays as it is.")));
  EXPECT_FALSE(notice->text().contains(QStringLiteral("copied")));
  control<QPushButton>(&page, "Add Hotkey")->click();
  control<QPushButton>(&page, "Add Hotkey")->click();
  control<QPushButton>(&page, "Add Hotkey")->click();
  TestEnvironment::processEvents();
  ASSERT_EQ(laidOutRows<PasteHotkeyRow>(&page).size(), 3);
  EXPECT_EQ(dividersBetween(laidOutRows<PasteHotkeyRow>(&page)), 2);
  EXPECT_EQ(laidOutRows<PasteHotkeyRow>(&page)[2]->title(), "Hotkey 3");
  // A new hotkey has no key code to grab. Asking by the common prefix covers all three at once.
  EXPECT_FALSE(registry->hasRegistered("transformation.")) << "no key recorded yet";

  // The middle row is used so that a mix-up between a row and its stored hotkey would show; with
  // the first or the last row an index error could go unnoticed.
  PasteHotkeyRow* row = laidOutRows<PasteHotkeyRow>(&page)[1];
  // Copied now, because the row is recognised by this id after its position has changed.
  const QUuid id = row->id();
  record(row->recorder(), Qt::Key_U, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(pasteHotkeys->hotkeys()[1].modifiers, kCtrl | kAlt);
  EXPECT_EQ(pasteHotkeys->hotkeys()[1].keyCode, 0x20);
  // The registered name is built from the hotkey's id, so it stays valid when hotkeys before it
  // are removed.
  EXPECT_TRUE(registry->isRegistered("transformation." + pasteHotkeys->hotkeys()[1].idString()));

  // The template's inputs are stored per keystroke; another template drops them.
  QComboBox* picker = row->findChild<QComboBox*>();
  // setCurrentIndex() changes the selection without sending activated(), the signal of a user's
  // choice, so the test sends it on the next line.
  picker->setCurrentIndex(picker->findData("find_replace"));
  emit picker->activated(picker->currentIndex());
  ASSERT_EQ(row->inputs().size(), 2);
  // Typed key by key, since each keystroke stores the value. If the page rebuilt its rows on such
  // a change, the field would lose the focus after "a".
  QTest::keyClicks(row->inputs()[0], "ab");
  EXPECT_EQ(row->hotkey().action.templateConfig.parameters.value("pattern"), "ab");
  EXPECT_EQ(laidOutRows<PasteHotkeyRow>(&page)[1], row) << "typing keeps the row (and the field's focus)";
  picker->setCurrentIndex(picker->findData("uppercase"));
  emit picker->activated(picker->currentIndex());
  // Changing to a template without inputs has to remove the old parameter, or it would stay stored
  // with an action that never uses it.
  EXPECT_FALSE(row->hotkey().action.templateConfig.parameters.contains("pattern"));
  EXPECT_TRUE(row->inputs().isEmpty());

  // A combination another program holds is said on the row.
  platform.takenElsewhere.append({0x22, kCtrl | kAlt});
  PasteHotkeyRow* third = laidOutRows<PasteHotkeyRow>(&page)[2];
  record(third->recorder(), Qt::Key_I, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(third->problem(), GlobalHotkeyRegistry::failureText(GlobalHotkeys::conflict));

  // Removing the first renumbers the others.
  laidOutRows<PasteHotkeyRow>(&page)[0]->removeButton()->click();
  TestEnvironment::processEvents();
  ASSERT_EQ(laidOutRows<PasteHotkeyRow>(&page).size(), 2);
  // The former second hotkey is now first: it keeps its id while its title changes from "Hotkey 2"
  // to "Hotkey 1".
  EXPECT_EQ(laidOutRows<PasteHotkeyRow>(&page)[0]->id(), id);
  EXPECT_EQ(laidOutRows<PasteHotkeyRow>(&page)[0]->title(), "Hotkey 1");
  // Switching transformations off hides the section and leaves the hotkeys registered.
  control<QCheckBox>(&page, "Enable Text Transformations")->click();
  EXPECT_FALSE(shown(control<QPushButton>(&page, "Add Hotkey")));
  // The section's switch controls what is shown here. The combination stays grabbed, so hiding the
  // section must not be taken for turning its hotkeys off.
  EXPECT_TRUE(registry->isRegistered("transformation." + pasteHotkeys->hotkeys()[0].idString()));
}

// sway names the keys of its bindsym lines by their key symbols.
TEST(ShortcutsSessionNoteTest, SwayLinesNameTheCombinationAsSwayDoes) {
  using KeyCodes::kCtrl;
  using KeyCodes::kSuper;
  using KeyCodes::kAlt;
  using KeyCodes::kShift;
  // The cases cover a letter (written in lower case), a digit, a function key and two keys that
  // have names. Alt becomes Mod1 and Super becomes Mod4, and the modifiers come out as Ctrl, Mod1,
  // Shift whatever the order in the mask.
  const struct {
    int key;
    qint64 modifiers;
    const char* binding;
  } cases[] = {
      {Qt::Key_Z, kAlt, "Mod1+z"},
      {Qt::Key_1, kCtrl | kAlt | kShift, "Ctrl+Mod1+Shift+1"},
      {Qt::Key_V, kCtrl | kShift, "Ctrl+Shift+v"},
      {Qt::Key_F5, kSuper, "Mod4+F5"},
      {Qt::Key_Space, kCtrl, "Ctrl+space"},
      {Qt::Key_Slash, kAlt, "Mod1+slash"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ShortcutsPage::swayBinding(*KeyCodes::keyCode(c.key), c.modifiers),
              QString::fromLatin1(c.binding));
  // The second argument asks for the keypad's 5, which has a key code different from the main
  // row's. There is no binding for it, so the result is empty and no wrong line is offered.
  EXPECT_FALSE(ShortcutsPage::swayBinding(*KeyCodes::keyCode(Qt::Key_5, true), kAlt))
      << "the keypad's keys have names of their own";
}

// In a Wayland session the page says how the hotkeys are bound there and whether they work:
// sway gets the lines for its config, GNOME and KDE their own shortcut settings; an X11 session
// says nothing (the program's hotkeys work there).
TEST(ShortcutsSessionNoteTest, EachDesktopIsToldHowItsHotkeysWork) {
  // With false for the Wayland argument the note is empty even for a desktop that would have one.
  EXPECT_TRUE(ShortcutsPage::sessionNote(QStringLiteral("GNOME"), false).isEmpty());
  const QString sway = ShortcutsPage::sessionNote(QStringLiteral("sway"), true);
  EXPECT_TRUE(sway.contains(QStringLiteral("\"sway Hotkeys\" above")));
  EXPECT_FALSE(sway.contains(QStringLiteral("bindsym"))) << "the lines follow the hotkeys";
  EXPECT_TRUE(sway.contains(QStringLiteral("virtual keyboard")));
  // The desktop name may be a list separated by colons. "ubuntu:GNOME" has to be recognised as
  // GNOME by one of its parts.
  const QString gnome = ShortcutsPage::sessionNote(QStringLiteral("ubuntu:GNOME"), true);
  EXPECT_TRUE(gnome.contains(QStringLiteral("GNOME Settings")));
  EXPECT_TRUE(gnome.contains(QStringLiteral("GNOME's remote desktop")));
  const QString kde = ShortcutsPage::sessionNote(QStringLiteral("KDE"), true);
  EXPECT_TRUE(kde.contains(QStringLiteral("System Settings")));
  EXPECT_TRUE(kde.contains(QStringLiteral("KWin's fake input")));
  for (const QString& note : {sway, gnome})
    EXPECT_TRUE(note.contains(QStringLiteral("only while a Zelkora window or another X11")));
  // Where the desktop's way in may be missing, the note says what a paste does then.
  for (const QString& note : {gnome, kde})
    EXPECT_TRUE(note.contains(QStringLiteral("copies the item for you to press Ctrl+V")))
        << note.toStdString();
  EXPECT_TRUE(gnome.contains(QStringLiteral("GNOME Shortcuts above")));
  // Through KDE's global shortcuts service or the portal's the hotkeys work in every window; the
  // paste stays the desktop's.
  const QString kdeShortcuts = ShortcutsPage::sessionNote(
      QStringLiteral("KDE"), true, GlobalHotkeys::Binding::kdeGlobalShortcuts);
  // The binding passed as the third argument changes what is said about the hotkeys and leaves the
  // paste text alone, so both parts are checked.
  EXPECT_TRUE(kdeShortcuts.contains(QStringLiteral("KDE global shortcuts: they work in every window")));
  EXPECT_TRUE(kdeShortcuts.contains(QStringLiteral("KWin's fake input")));
  const QString portal = ShortcutsPage::sessionNote(
      QStringLiteral("GNOME"), true, GlobalHotkeys::Binding::portalGlobalShortcuts);
  EXPECT_TRUE(portal.contains(QStringLiteral("they work in every window once the desktop allowed")));
  EXPECT_TRUE(portal.contains(QStringLiteral("GNOME's remote desktop")));
  // With a global shortcuts service in use, the limitation quoted in the earlier notes no longer
  // applies and has to be gone.
  for (const QString& note : {kdeShortcuts, portal})
    EXPECT_FALSE(note.contains(QStringLiteral("only while"))) << note.toStdString();
}

// The append row says where the text goes: after the item the clipboard holds, not after the
// newest text of the history (which may be another item).
TEST_F(ShortcutPagesTest, TheAppendRowSaysTheTextGoesAfterTheClipboardsItem) {
  auto& shortcuts = page<ShortcutsPage>(SettingsSection::shortcuts);
  QStringList texts;
  // All the labels of the page are collected, since the row's title and its explanation may be
  // separate widgets. Joining them with a line break keeps a phrase from matching across two
  // labels.
  for (const QLabel* label : shortcuts.findChildren<QLabel*>()) texts << label->text();
  const QString all = texts.join(QLatin1Char('\n'));
  EXPECT_FALSE(all.contains(QStringLiteral("newest text item"))) << all.toStdString();
  EXPECT_TRUE(all.contains(QStringLiteral("Add the selected text after the clipboard's item")))
      << all.toStdString();
  EXPECT_TRUE(all.contains(QStringLiteral("the history item the clipboard holds"))) << all.toStdString();
}
