// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

#include "Actions/GlobalHotkeyRegistry.h"
#include "Actions/HotkeySet.h"
#include "Base/NotificationCenter.h"
#include "Base/SettingsDefaults.h"
#include "Base/UserDefaults.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/Fakes/MemoryGlobalHotkeys.h"

namespace {

constexpr qint64 kCtrl = GlobalHotkeys::kCtrl;
constexpr qint64 kAlt = GlobalHotkeys::kAlt;
constexpr qint64 kShift = GlobalHotkeys::kShift;
constexpr qint64 kSuper = GlobalHotkeys::kSuper;
// Ctrl+Alt+Shift, the defaults' modifiers but Quick Paste's.
constexpr qint64 kCtrlAltShift = kCtrl | kAlt | kShift;

void processEvents() { QCoreApplication::processEvents(); }

using Combination = MemoryGlobalHotkeys::Combination;

// ---- The registry -------------------------------------------------------------------------

TEST(GlobalHotkeyRegistry, APressRunsItsActionAfterTheEventAndReleasingTheLastDropsTheHandler) {
  MemoryGlobalHotkeys platform;
  GlobalHotkeyRegistry registry(platform);
  int history = 0;
  registry.registerHotkey("history", 1, 8, kCtrl | kAlt, [&] { ++history; });
  ASSERT_TRUE(registry.isRegistered("history"));
  EXPECT_EQ(platform.grabs.value(1), (Combination{8, kCtrl | kAlt}));

  ASSERT_TRUE(platform.press(1));
  EXPECT_EQ(history, 0) << "the action runs on a later turn of the event loop";
  processEvents();
  EXPECT_EQ(history, 1);

  // A press of an identifier without an action does nothing.
  registry.dispatch(42);

  registry.unregisterHotkey("history", 1u);
  EXPECT_FALSE(registry.hasEventHandler());
  EXPECT_FALSE(registry.hasAction(1));
  EXPECT_TRUE(platform.grabs.isEmpty());
  // Releasing a name that is not registered asks the platform nothing.
  platform.calls.clear();
  registry.unregisterHotkey("popup", 2u);
  EXPECT_TRUE(platform.calls.isEmpty());
}

TEST(GlobalHotkeyRegistry, RegisteringANameAgainReleasesTheFirstAndTheNewActionRuns) {
  MemoryGlobalHotkeys platform;
  GlobalHotkeyRegistry registry(platform);
  QString ran;
  registry.registerHotkey("popup", 2, 6, kAlt, [&] { ran = "first"; });
  registry.registerHotkey("popup", 2, 7, kAlt, [&] { ran = "second"; });
  EXPECT_EQ(platform.grabs.size(), 1);
  EXPECT_EQ(platform.grabs.value(2), (Combination{7, kAlt}));
  ASSERT_TRUE(platform.pressCombination(7, kAlt));
  processEvents();
  EXPECT_EQ(ran, "second");
}

TEST(GlobalHotkeyRegistry, AFailedRegistrationKeepsNeitherNameNorActionAndSaysWhy) {
  struct Case {
    const char* what;
    qint64 keyCode;
    qint64 modifiers;
    bool takenElsewhere;
    int status;
  };
  const Case cases[] = {
      {"held by another program", 8, kCtrl, true, GlobalHotkeys::conflict},
      {"negative key code", -1, kCtrl, false, GlobalHotkeys::invalidCombination},
      {"key code wider than 16 bits", 0x10008, kCtrl, false, GlobalHotkeys::invalidCombination},
      {"negative mask", 8, -1, false, GlobalHotkeys::invalidCombination},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryGlobalHotkeys platform;
    if (c.takenElsewhere) platform.takenElsewhere.append({8, kCtrl});
    GlobalHotkeyRegistry registry(platform);
    int told = 0;
    QObject::connect(&registry, &GlobalHotkeyRegistry::failuresChanged, [&] { ++told; });
    registry.registerHotkey("append", 3, c.keyCode, c.modifiers, [] {});
    EXPECT_FALSE(registry.isRegistered("append"));
    EXPECT_FALSE(registry.hasAction(3));
    EXPECT_TRUE(platform.grabs.isEmpty());
    EXPECT_EQ(registry.failure("append"), c.status);
    EXPECT_GE(told, 1);
    EXPECT_FALSE(GlobalHotkeyRegistry::failureText(c.status).isEmpty());
    // Another combination that works clears the failure; so does a release.
    registry.registerHotkey("append", 3, 9, kCtrl, [] {});
    EXPECT_EQ(registry.failure("append"), std::nullopt);
    registry.registerHotkey("append", 3, c.keyCode, c.modifiers, [] {});
    registry.unregisterHotkey("append", 3u);
    EXPECT_EQ(registry.failure("append"), std::nullopt);
  }
}

TEST(GlobalHotkeyRegistry, ReleasingByPrefixDropsTheGroupsActionsByIdentifierRange) {
  MemoryGlobalHotkeys platform;
  GlobalHotkeyRegistry registry(platform);
  registry.registerHotkey("history", 1, 8, kCtrl | kAlt, [] {});
  for (int slot = 0; slot < 3; ++slot)
    registry.registerHotkey(QString("paste.%1").arg(slot), 100 + slot, 18 + slot, kCtrl, [] {});
  registry.registerHotkey("transformation.A", 1000, 0, kCtrl | kShift, [] {});
  // One name released alone keeps its action until the group goes.
  registry.unregisterHotkey("paste.2");
  ASSERT_TRUE(registry.hasAction(102));

  EXPECT_TRUE(registry.hasRegistered("paste."));
  registry.unregisterAll("paste.");
  EXPECT_FALSE(registry.hasRegistered("paste."));
  for (quint32 id = 100; id <= 102; ++id) EXPECT_FALSE(registry.hasAction(id));
  EXPECT_TRUE(registry.hasAction(1000));

  // A prefix that names no group releases the registration, not the action.
  registry.unregisterAll("history");
  EXPECT_FALSE(registry.isRegistered("history"));
  EXPECT_TRUE(registry.hasAction(1));

  registry.unregisterAll("transformation.");
  EXPECT_FALSE(registry.hasEventHandler());
  EXPECT_TRUE(platform.grabs.isEmpty());
}

// A desktop that asks the user answers later: the hotkey is held meanwhile (its action kept) and
// says it is waiting, then what the desktop answered; an answer for another identifier changes
// nothing.
TEST(GlobalHotkeyRegistry, ADesktopsLaterAnswerIsTheHotkeysState) {
  MemoryGlobalHotkeys platform;
  GlobalHotkeyRegistry registry(platform);
  platform.forcedGrabStatus = GlobalHotkeys::pending;
  int changes = 0;
  QObject::connect(&registry, &GlobalHotkeyRegistry::failuresChanged, [&] { ++changes; });
  registry.registerHotkey("popup", 2, 6, kAlt, [] {});
  registry.registerHotkey("append", 3, 0x26, kCtrlAltShift, [] {});
  EXPECT_TRUE(registry.isRegistered("popup"));
  EXPECT_TRUE(registry.hasAction(2));
  EXPECT_EQ(registry.failure("popup"), GlobalHotkeys::pending);
  EXPECT_EQ(registry.combination("popup"), (QPair<int, qint64>{6, kAlt}));

  changes = 0;
  emit platform.grabStatusChanged(2, GlobalHotkeys::ok);
  emit platform.grabStatusChanged(3, GlobalHotkeys::refused);
  emit platform.grabStatusChanged(77, GlobalHotkeys::refused);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(registry.failure("popup"), std::nullopt);
  EXPECT_EQ(registry.failure("append"), GlobalHotkeys::refused);
  EXPECT_TRUE(registry.isRegistered("append")) << "held, so a later answer of the desktop counts";
  EXPECT_EQ(GlobalHotkeyRegistry::failureText(GlobalHotkeys::refused),
            "The desktop refused this shortcut. Allow it in the desktop's shortcut settings, or "
            "choose another one.");

  // Released, a hotkey's answer no longer counts.
  registry.unregisterHotkey("append", 3u);
  emit platform.grabStatusChanged(3, GlobalHotkeys::refused);
  EXPECT_EQ(registry.failure("append"), std::nullopt);
  EXPECT_EQ(registry.combination("append"), std::nullopt);
}

TEST(GlobalHotkeyRegistry, NoWindowSystemRegistersNothing) {
  MemoryGlobalHotkeys platform;
  platform.available = false;
  GlobalHotkeyRegistry registry(platform);
  registry.registerHotkey("popup", 2, 6, kAlt, [] {});
  EXPECT_FALSE(registry.hasEventHandler());
  EXPECT_FALSE(registry.isRegistered("popup"));
  EXPECT_TRUE(platform.calls.isEmpty());
}

// ---- The hotkey set -----------------------------------------------------------------------

class HotkeySetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    defaults = std::make_unique<UserDefaults>(std::make_unique<MemoryDefaultsStorage>());
    defaults->registerDefaults(HotkeySet::registeredDefaults());
    registry = std::make_unique<GlobalHotkeyRegistry>(platform);
    HotkeySet::Actions actions;
    actions.toggleHistoryWindow = [this] { ran.append("history"); };
    actions.popupHistory = [this] { ran.append("popup"); };
    actions.appendText = [this] { ran.append("append"); };
    actions.pasteSlot = [this](int slot) { ran.append(QString("paste %1").arg(slot)); };
    actions.transformationPaste = [this](const HotkeySet::TransformationHotkey& h) {
      ran.append("transformation " + h.action.toString());
    };
    set = std::make_unique<HotkeySet>(*registry, *defaults, actions,
                                      [this] { return transformations; });
  }
  void TearDown() override {
    set.reset();
    registry.reset();
  }

  QStringList names() const {
    QStringList list = registry->registeredNames();
    list.sort();
    return list;
  }
  int grabCount() const {
    int n = 0;
    for (const auto& call : platform.calls) n += call.kind == "grab";
    return n;
  }

  MemoryGlobalHotkeys platform;
  std::unique_ptr<UserDefaults> defaults;
  std::unique_ptr<GlobalHotkeyRegistry> registry;
  QList<HotkeySet::TransformationHotkey> transformations;
  std::unique_ptr<HotkeySet> set;
  QStringList ran;
};

TEST_F(HotkeySetTest, DefaultsRegisterQuickPasteAndAppendOnly) {
  set->registerHotkeys();
  EXPECT_EQ(names(), (QStringList{"append", "popup"}));
  EXPECT_EQ(platform.grabs.value(2), (Combination{6, kAlt}));          // Alt+Z
  EXPECT_EQ(platform.grabs.value(3), (Combination{0x26, kCtrlAltShift}));  // Ctrl+Alt+Shift+J
  platform.pressCombination(6, kAlt);
  processEvents();
  EXPECT_EQ(ran, QStringList{"popup"});
  // A second pass with nothing changed touches nothing.
  platform.calls.clear();
  set->registerHotkeys();
  EXPECT_TRUE(platform.calls.isEmpty());
}

// Combinations the desktops (GNOME, KDE Plasma, Xfce), terminals, browsers and editors use.
struct Reserved {
  qint64 keyCode, mask;
  const char* use;
};
const Reserved kReserved[] = {
    {0x08, kCtrl | kShift, "terminal copy (Ctrl+Shift+C)"},
    {0x09, kCtrl | kShift, "terminal paste (Ctrl+Shift+V)"},
    {0x11, kCtrl | kShift, "browser: reopen tab, terminal: new tab (Ctrl+Shift+T)"},
    {0x23, kCtrl | kShift, "editor command palette, private window (Ctrl+Shift+P)"},
    {0x2D, kCtrl | kShift, "new window (Ctrl+Shift+N)"},
    {0x0D, kCtrl | kShift, "close window (Ctrl+Shift+W)"},
    {0x08, kCtrl | kAlt, "word processor comment, editor copy path (Ctrl+Alt+C)"},
    {0x11, kCtrl | kAlt, "open a terminal (Ctrl+Alt+T)"},
    {0x25, kCtrl | kAlt, "lock the screen (Ctrl+Alt+L)"},
    {0x02, kCtrl | kAlt, "show the desktop (Ctrl+Alt+D)"},
    {0x03, kCtrl | kAlt, "file manager (Ctrl+Alt+F)"},
    {0x00, kCtrl | kAlt, "window demanding attention (Ctrl+Alt+A)"},
    {0x28, kCtrl | kAlt, "next keyboard layout (Ctrl+Alt+K)"},
    {0x09, kSuper, "notification list (Super+V)"},
    {0x35, kCtrl | kAlt, "kill a window (Ctrl+Alt+Esc)"},
};

// The settings table (read by an import, a reset and the launch's repair) holds the same
// defaults as the hotkey set, and its ranges admit each of them.
TEST_F(HotkeySetTest, TheSettingsTableHoldsEveryHotkeyDefault) {
  const QVariantMap hotkeys = HotkeySet::registeredDefaults();
  for (auto it = hotkeys.cbegin(); it != hotkeys.cend(); ++it) {
    if (it.key() == QLatin1String("useCustomPasteHotkeys")) continue;
    SCOPED_TRACE(it.key().toStdString());
    ASSERT_TRUE(SettingsDefaults::find(it.key()));
    EXPECT_EQ(SettingsDefaults::value(it.key()), it.value());
    const SettingsDefaults::Admission admitted = SettingsDefaults::admit(it.key(), it.value());
    ASSERT_TRUE(admitted.value.has_value());
    EXPECT_EQ(*admitted.value, it.value());
  }
}

TEST_F(HotkeySetTest, NoDefaultTakesACombinationDesktopsOrApplicationsUse) {
  // Every hotkey on, with every action, at its default.
  HotkeySet::Actions actions;
  for (std::function<void()>* action :
       {&actions.toggleHistoryWindow, &actions.popupHistory, &actions.appendText,
        &actions.copyPreviewReopen, &actions.togglePasteStack, &actions.showFileShelf,
        &actions.screenCapture})
    *action = [] {};
  actions.pasteSlot = [](int) {};
  set.reset();
  set = std::make_unique<HotkeySet>(*registry, *defaults, actions);
  for (const char* key : {"enableHistoryWindowHotkey", "enableDynamicIslandReopenHotkey",
                          "enablePasteStackHotkey", "enableFileShelfHotkey",
                          "enableScreenCaptureHotkey", "enableHotkeyPaste"})
    defaults->set(key, true);
  set->registerHotkeys();
  ASSERT_EQ(registry->registeredNames().size(), 17);
  for (auto it = platform.grabs.constBegin(); it != platform.grabs.constEnd(); ++it) {
    for (const Reserved& r : kReserved)
      EXPECT_FALSE(it->keyCode == r.keyCode && it->modifiers == r.mask)
          << "hotkey " << it.key() << " takes " << r.use;
    // Ctrl, Alt or Super with a digit alone switches tabs, workspaces and windows.
    const bool digit = QList<int>{18, 19, 20, 21, 23, 22, 26, 28, 25, 29}.contains(it->keyCode);
    if (digit) {
      EXPECT_EQ(it->modifiers, kCtrlAltShift) << "hotkey " << it.key();
    }
  }

  // A stored combination is the user's, also the old default.
  defaults->set("appendTextHotkeyKeyCode", 0x08);
  defaults->set("appendTextHotkeyModifiers", kCtrl | kShift);
  set->registerHotkeys();
  EXPECT_EQ(platform.grabs.value(3), (Combination{0x08, kCtrl | kShift}));
}

TEST_F(HotkeySetTest, AHotkeyWithoutAnActionIsNotGrabbed) {
  // The fixture's set has no paste stack or file shelf action.
  defaults->set("enablePasteStackHotkey", true);
  defaults->set("enableFileShelfHotkey", true);
  defaults->set("enableHistoryWindowHotkey", true);
  set->registerHotkeys();
  EXPECT_EQ(names(), (QStringList{"append", "history", "popup"}));
  EXPECT_FALSE(platform.grabs.contains(5));
  EXPECT_FALSE(platform.grabs.contains(7));
}

TEST_F(HotkeySetTest, NumberedPasteHotkeysFollowTheirSettings) {
  set->registerHotkeys();
  defaults->set("enableHotkeyPaste", true);
  set->registerHotkeys();
  const qint64 digits[10] = {18, 19, 20, 21, 23, 22, 26, 28, 25, 29};
  for (int slot = 0; slot < 10; ++slot)
    EXPECT_EQ(platform.grabs.value(100 + slot),
              (Combination{int(digits[slot]), kCtrlAltShift}));
  platform.pressCombination(29, kCtrlAltShift);  // Ctrl+Alt+Shift+0: slot 9
  processEvents();
  EXPECT_EQ(ran, QStringList{"paste 9"});

  // Custom combinations: one slot changed re-registers all ten.
  defaults->set("useCustomPasteHotkeys", true);
  set->registerHotkeys();
  platform.calls.clear();
  defaults->set("customPasteHotkey3KeyCode", 0x0C);
  defaults->set("customPasteHotkey3Modifiers", kAlt);
  set->registerHotkeys();
  EXPECT_EQ(grabCount(), 10);
  EXPECT_EQ(platform.grabs.value(103), (Combination{0x0C, kAlt}));
  // A value of another kind falls back to the slot's default.
  defaults->set("customPasteHotkey4KeyCode", "x");
  set->registerHotkeys();
  EXPECT_EQ(platform.grabs.value(104), (Combination{23, kCtrlAltShift}));

  defaults->set("enableHotkeyPaste", false);
  set->registerHotkeys();
  EXPECT_EQ(names(), (QStringList{"append", "popup"}));
  for (quint32 id = 100; id <= 109; ++id) EXPECT_FALSE(registry->hasAction(id));
}

TEST_F(HotkeySetTest, ADisabledHotkeysNewCombinationWaitsUntilItIsEnabled) {
  set->registerHotkeys();
  defaults->set("historyWindowHotkeyKeyCode", 0x0B);
  platform.calls.clear();
  set->registerHotkeys();
  EXPECT_TRUE(platform.calls.isEmpty());
  defaults->set("enableHistoryWindowHotkey", true);
  set->registerHotkeys();
  EXPECT_EQ(platform.grabs.value(1), (Combination{0x0B, kCtrlAltShift}));
  // An enabled hotkey's new combination replaces the old one.
  defaults->set("popupHistoryHotkeyKeyCode", 0x07);
  set->registerHotkeys();
  EXPECT_EQ(platform.grabs.value(2), (Combination{0x07, kAlt}));
  defaults->set("enablePopupHistoryHotkey", false);
  set->registerHotkeys();
  EXPECT_FALSE(registry->isRegistered("popup"));
}

TEST_F(HotkeySetTest, TransformationHotkeysAreCountedFromOneThousandInIdentifierOrder) {
  const QUuid b("{BBBBBBBB-0000-0000-0000-000000000000}");
  const QUuid a("{aaaaaaaa-0000-0000-0000-000000000000}");
  const QUuid c("{CCCCCCCC-0000-0000-0000-000000000000}");
  transformations = {{b, kCtrl, 0x11, "upper", true},
                     {a, kCtrl, 0x12, "lower", true},
                     {c, kCtrl, 0x13, "off", false}};
  set->registerHotkeys();
  EXPECT_TRUE(registry->isRegistered("transformation.AAAAAAAA-0000-0000-0000-000000000000"));
  EXPECT_EQ(platform.grabs.value(1000), (Combination{0x12, kCtrl}));
  EXPECT_EQ(platform.grabs.value(1001), (Combination{0x11, kCtrl}));
  EXPECT_FALSE(platform.grabs.contains(1002));
  platform.press(1001);
  processEvents();
  EXPECT_EQ(ran, QStringList{"transformation upper"});

  // Editing any field re-registers the whole group; removing the first renumbers.
  transformations[0].action = "title";
  platform.calls.clear();
  set->registerHotkeys();
  EXPECT_EQ(grabCount(), 2);
  transformations.removeAt(1);
  set->registerHotkeys();
  EXPECT_EQ(platform.grabs.value(1000), (Combination{0x11, kCtrl}));
  EXPECT_FALSE(platform.grabs.contains(1001));
  transformations[0].isEnabled = false;
  set->registerHotkeys();
  EXPECT_FALSE(registry->hasRegistered("transformation."));
}

TEST_F(HotkeySetTest, TwoHotkeysOnOneCombinationTheFirstKeepsItTheOtherIsRetried) {
  defaults->set("enableHistoryWindowHotkey", true);
  defaults->set("historyWindowHotkeyKeyCode", 0x26);  // = append's
  set->registerHotkeys();
  EXPECT_TRUE(registry->isRegistered("history"));
  EXPECT_FALSE(registry->isRegistered("append"));
  platform.calls.clear();
  set->registerHotkeys();
  EXPECT_EQ(platform.calls.size(), 1) << "the failed one is tried again on every pass";
  // Once the history hotkey moves, append gets the combination.
  defaults->set("historyWindowHotkeyKeyCode", 0x04);
  set->registerHotkeys();
  EXPECT_EQ(names(), (QStringList{"append", "history", "popup"}));
}

TEST_F(HotkeySetTest, AHotkeyAnotherProgramHoldsIsReportedUntilItIsSwitchedOff) {
  platform.takenElsewhere.append({0x26, kCtrlAltShift});  // the append default
  set->registerHotkeys();
  EXPECT_EQ(registry->failure("append"), GlobalHotkeys::conflict);
  // The pause of a recording drops the report with the grabs; the hotkeys come back with it.
  set->releaseAll();
  EXPECT_EQ(registry->failure("append"), std::nullopt);
  set->registerHotkeys();
  EXPECT_EQ(registry->failure("append"), GlobalHotkeys::conflict);
  defaults->set("enableAppendTextHotkey", false);
  set->registerHotkeys();
  EXPECT_EQ(registry->failure("append"), std::nullopt);
}

TEST(HotkeyRecorder, RefusesBareKeysAndValuesOutOfRange) {
  struct Case {
    qint64 keyCode, mask;
    bool accepted;
  };
  const Case cases[] = {
      {8, 0, false},                  // bare C
      {8, 0x10000, false},            // Caps Lock only
      {8, 0x800000, false},           // Function only
      {8, kShift, true},
      {8, GlobalHotkeys::kSuper, true},
      {8, kCtrl | kAlt, true},
      {-1, kCtrl, false},
      {0x10000, kCtrl, false},
      {8, -kCtrl, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HotkeySet::isRecordable(c.keyCode, c.mask), c.accepted)
        << c.keyCode << " " << c.mask;
}

}  // namespace
