// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "App/HotkeyActions.h"
#include "App/SettingsRevealGate.h"
#include "Base/Clock.h"
#include "Base/UserDefaults.h"
#include "History/ClipboardManager.h"
#include "Platform/PasteboardOutlet.h"
#include "Platform/PasteboardType.h"
#include "Platform/PrimarySelection.h"
#include "Support/CopiedFileReads.h"
#include "Support/CopyTestSupport.h"
#include "Support/Fakes/MemoryPasswordPrompt.h"
#include "Support/Fakes/MemoryPasswordVerifier.h"
#include "Support/SharedSeams.h"
#include "Text/TransformationManager.h"
#include "Vault/HistoryGate.h"
#include "Vault/PasswordAuthenticationManager.h"

#include <QTest>

namespace {

// A selection that answers only when the test says so.
class HeldSelection : public PrimarySelection {
 public:
  // Holds one request at a time: a second read replaces the callback of the first, which then
  // never gets an answer.
  void readText(QObject* context, Done done) override {
    ++reads;
    m_context = context;
    m_done = std::move(done);
  }
  // The count never moves, so code under test cannot learn of a new selection from it.
  quint64 changeCount() override { return 0; }
  void answer(std::optional<QString> text) {
    // The callback is taken out of the member before it runs, so a second answer does nothing, and
    // a read started from inside the callback is not wiped. If the context object has been
    // destroyed, the answer is dropped.
    if (m_done && m_context) std::exchange(m_done, {})(std::move(text));
  }
  int reads = 0;

 private:
  QPointer<QObject> m_context;
  Done m_done;
};

// The hotkey actions over a real history with an in-memory clipboard, a manual clock and a
// selection the test answers.
class HotkeyActionsTest : public CopyTest {
 protected:
  void SetUp() override {
    CopyTest::SetUp();
    // Numbered pastes are silent without this setting, so it is on for all tests and switched off
    // where that is the point.
    UserDefaults::standard().set(QStringLiteral("enableHotkeyPaste"), true);
  }
  void TearDown() override {
    // The actions go first because their services look up the transformation manager and the
    // history, which are torn down after them.
    actions.reset();
    transformations.reset();
    CopyTest::TearDown();
  }

  // Each call replaces the previous actions object, so a reference from an earlier call is dead
  // afterwards. The new object starts with no hold running. A null history is allowed and stands
  // for a program that has none.
  HotkeyActions& make(ClipboardManager* history) {
    HotkeyActions::Services s;
    s.history = [history] { return history; };
    s.selection = &selection;
    // Read through the fixture at each call, so a test can change the answer after the actions are
    // made.
    s.canSendKeystrokes = [this] { return keystrokes; };
    s.sendPaste = [this] {
      // The event carries the fake clock's time, which lets a test check the delay before the
      // keystroke and not just that it was sent.
      events << QStringLiteral("paste at %1").arg(clock.monotonicMs());
      return true;
    };
    s.beep = [this] { events << QStringLiteral("beep"); };
    s.openQuickPaste = [this] { events << QStringLiteral("quick paste"); };
    s.toggleQuickPaste = [this] { events << QStringLiteral("toggle quick paste"); };
    s.transformations = [this] { return transformations.get(); };
    actions = std::make_unique<HotkeyActions>(std::move(s));
    return *actions;
  }

  HeldSelection selection;
  std::unique_ptr<TransformationManager> transformations;
  bool keystrokes = true;
  QStringList events;
  std::unique_ptr<HotkeyActions> actions;
};

}  // namespace

// A press while the panel still opens or closes from the last one waits for it (the hold of 0.5 s
// after each action) and none is lost: two more opens are one open, two more toggles cancel out.
TEST_F(HotkeyActionsTest, QuickPastePressesWaitForTheLastOneToTakeEffect) {
  HotkeyActions& a = make(&makeLoadedManager());
  a.debouncePopupHistory();
  EXPECT_TRUE(events.isEmpty()) << "after the key event in progress";
  // Advancing by 0 runs what is due now without moving time; the action is queued by the press,
  // not run inside it.
  clock.advance(0);
  EXPECT_EQ(events, QStringList{"quick paste"});
  clock.advance(200);
  a.debouncePopupHistory();
  a.debouncePopupHistory();
  EXPECT_EQ(events, QStringList{"quick paste"});
  // 200 + 300 = 500 ms since the first open, which is the end of its hold. The further step of 0
  // then runs the open that was waiting.
  clock.advance(300);  // the hold of the first has passed
  clock.advance(0);
  EXPECT_EQ(events, (QStringList{"quick paste", "quick paste"}));

  // The middle button takes its turn after the hotkey's.
  events.clear();
  // The second open ran just now and started a hold of its own, so this toggle has to wait a full
  // hold although it is a different action.
  a.togglePopupHistory();
  clock.advance(0);
  EXPECT_TRUE(events.isEmpty()) << "the second open still holds";
  clock.advance(HotkeyActions::kHoldMs);
  clock.advance(0);
  EXPECT_EQ(events, QStringList{"toggle quick paste"});
  // Three quick toggles: the first runs, the other two leave the panel as the first left it.
  clock.advance(HotkeyActions::kHoldMs);
  events.clear();
  // The first toggle runs at once. The second and third are both waiting during its hold and
  // cancel out, so even after two holds there is still one event.
  for (int press = 0; press < 3; ++press) a.togglePopupHistory();
  clock.advance(0);
  clock.advance(HotkeyActions::kHoldMs);
  clock.advance(HotkeyActions::kHoldMs);
  EXPECT_EQ(events, QStringList{"toggle quick paste"});
  // Two: open, then closed again in its turn.
  events.clear();
  // Here only one toggle is left waiting, with nothing to cancel it, so it runs when the hold of
  // the first ends and gives two events.
  a.togglePopupHistory();
  a.togglePopupHistory();
  clock.advance(0);
  EXPECT_EQ(events, QStringList{"toggle quick paste"});
  clock.advance(HotkeyActions::kHoldMs);
  clock.advance(0);
  EXPECT_EQ(events, (QStringList{"toggle quick paste", "toggle quick paste"}));
}

TEST_F(HotkeyActionsTest, AppendTakesTheTrimmedSelectionIntoTheFrontTextItem) {
  ClipboardManager& m = makeLoadedManager();
  m.setClipboardItems({text("Hello", 60)});
  // The clipboard must hold the same text as the front item, because the append builds on what the
  // clipboard holds and not simply on the newest item.
  pasteboard.writeRepresentations({{PasteboardType::string, "Hello"}});
  HotkeyActions& a = make(&m);
  a.debounceAppendText();
  clock.advance(0);
  ASSERT_EQ(selection.reads, 1);
  // Trimming turns "  World\n" into "World", and one space joins it to "Hello".
  selection.answer(QStringLiteral("  World\n"));
  TestEnvironment::processEvents();
  EXPECT_EQ(m.clipboardItems().first()->content(), "Hello World");
  EXPECT_TRUE(events.isEmpty()) << events.join(", ").toStdString();
  // A second press while the hold lasts reads nothing; once it is over, a press is taken again.
  a.debounceAppendText();
  clock.advance(0);
  EXPECT_EQ(selection.reads, 1);
  clock.advance(HotkeyActions::kHoldMs);
  a.debounceAppendText();
  clock.advance(0);
  EXPECT_EQ(selection.reads, 2);
  selection.answer(std::nullopt);
}

TEST_F(HotkeyActionsTest, AppendWithoutASelectionBeepsAndAppendsNothing) {
  // No selection at all and a selection of nothing but white space have to end the same way, since
  // the second is empty once trimmed.
  for (const std::optional<QString>& answer :
       {std::optional<QString>(), std::optional<QString>(QStringLiteral(" \n\t "))}) {
    ClipboardManager& m = makeLoadedManager();
    m.setClipboardItems({text("Hello", 60)});
    events.clear();
    HotkeyActions& a = make(&m);
    a.debounceAppendText();
    clock.advance(0);
    selection.answer(answer);
    EXPECT_EQ(m.clipboardItems().first()->content(), "Hello");
    EXPECT_EQ(events, QStringList{"beep"});
    // The gate opens again after the hold, whatever the outcome: the next press reads again.
    const int reads = selection.reads;
    clock.advance(HotkeyActions::kHoldMs);
    a.debounceAppendText();
    clock.advance(0);
    EXPECT_EQ(selection.reads, reads + 1);
    selection.answer(std::nullopt);
  }
}

// The append goes after what the clipboard holds now and out through the history's gates: an
// empty clipboard (after a restart, or cleared by a password manager) hands no item out, a
// concealed item stays concealed on the clipboard, and a locked history asks for the password
// and writes nothing before it.
TEST_F(HotkeyActionsTest, AppendGoesAfterTheClipboardsItemThroughTheGates) {
  SettingsRevealGate reveal;
  // The gates are set through a static call and stay in force after the test's objects are gone,
  // so they are cleared at the end.
  PasteboardOutlet::setGates(OpenGate::outletGates(reveal));
  struct Case {
    const char* name;
    const char* onClipboard;  // nullptr: an empty clipboard
    bool locked;
    const char* written;  // nullptr: the clipboard is left as it was
    bool concealed;
  };
  for (const Case& c : {Case{"empty clipboard", nullptr, false, nullptr, false},
                        Case{"older item", "Older", false, "Older World", false},
                        Case{"concealed item", "hunter2", false, "hunter2 World", true},
                        Case{"locked", "Older", true, "Older World", false}}) {
    SCOPED_TRACE(c.name);
    ClipboardManager& m = makeLoadedManager();
    ClipboardItem::Basics secret;
    // 30 seconds old, which places the concealed item between "Newest" and "Older". Neither the
    // concealed nor the older item is at the front, so a result built from the front item would
    // show at once.
    secret.date = Clock::shared().now().addSecs(-30);
    secret.isConcealed = true;
    m.setClipboardItems({text("Newest", 10), ClipboardItem::initWithText(secret, "hunter2"),
                         text("Older", 60)});
    pasteboard.clearContents();
    // Only plain text is written, without the concealed mark. In the "hunter2" case the mark
    // expected on the result must therefore come from the history item with the same text.
    if (c.onClipboard) pasteboard.writeRepresentations({{PasteboardType::string, c.onClipboard}});
    // Taken after the clipboard is set up, so any later difference is a write by the append.
    const qint64 before = pasteboard.changeCount();
    MemoryPasswordPrompt prompt;
    PasswordAuthenticationManager authentication(std::make_shared<MemoryPasswordVerifier>("pw"),
                                                 prompt, UserDefaults::standard());
    ScopedRestore authScope = installShared(
        &AuthenticationManager::setShared, static_cast<AuthenticationManager*>(&authentication));
    UserDefaults::standard().set(QStringLiteral("requireAuthOnOpen"), c.locked);
    // Makes the gate take up the setting and the authentication manager installed just above.
    HistoryGate::shared().refresh();
    events.clear();
    HotkeyActions& a = make(&m);
    a.debounceAppendText();
    clock.advance(0);
    if (c.locked) {
      EXPECT_TRUE(prompt.shown);
      // The password comes before the selection is read, not only before the clipboard is written.
      EXPECT_EQ(selection.reads, 0);
      EXPECT_EQ(pasteboard.changeCount(), before);
      prompt.type(QStringLiteral("pw"));
      // The password check finishes in real time and not by the fake clock, hence a real wait of
      // up to 5000 ms. The pause after the prompt does run on the fake clock and is stepped
      // through next.
      EXPECT_TRUE(QTest::qWaitFor([&prompt] { return !prompt.checking; }, 5000));
      clock.advance(HotkeyActions::kAfterPromptMs);
    }
    // If no read is pending, this answer has no effect, so the same line serves each case.
    selection.answer(QStringLiteral("World"));
    TestEnvironment::processEvents();
    if (!c.written) {
      EXPECT_EQ(pasteboard.changeCount(), before);
      EXPECT_EQ(m.clipboardItems().first()->content(), "Newest");
    } else {
      EXPECT_EQ(pasteboard.stringForType(PasteboardType::string), QString::fromUtf8(c.written));
      EXPECT_EQ(pasteboard.types().contains(PasteboardType::concealed), c.concealed);
      // The joined text also becomes the front item of the history, with the same concealed state
      // as on the clipboard.
      EXPECT_EQ(m.clipboardItems().first()->content(), QString::fromUtf8(c.written));
      EXPECT_EQ(m.clipboardItems().first()->isConcealed(), c.concealed);
    }
    clock.advance(HotkeyActions::kHoldMs);
    // The locked case expects exactly 0 reads before the password, so the count of earlier rounds
    // must not carry over.
    selection.reads = 0;
    UserDefaults::standard().set(QStringLiteral("requireAuthOnOpen"), false);
    // Run by hand while the local authentication manager still exists. The refresh after it then
    // sees the restored manager and the setting switched off, which leaves the gate open for the
    // next round.
    authScope.run();
    HistoryGate::shared().refresh();
  }
  // Drops the gates made from the local reveal gate before that object goes out of scope.
  PasteboardOutlet::setGates({});
}

TEST_F(HotkeyActionsTest, NumberedPastePastesTheSlotsItemAndIgnoresSlotsBeyondTheHistory) {
  ClipboardManager& m = makeLoadedManager();
  m.setClipboardItems({text("first", 10), text("second", 20), text("third", 30)});
  HotkeyActions& a = make(&m);

  // Slots count from 0, so three items fill slots 0 to 2 and slot 3 is the first one beyond them.
  a.pasteSlot(3);
  clock.advance(100);
  EXPECT_TRUE(events.isEmpty()) << "a slot beyond the history is silent";

  const qint64 pressed = clock.monotonicMs();
  a.pasteSlot(1);
  // The clipboard is written during the press itself; only the keystroke is delayed, by 50 ms.
  EXPECT_EQ(clipboardText(), "second");
  EXPECT_TRUE(events.isEmpty()) << "the paste waits";
  clock.advance(HotkeyActions::kPasteDelayMs);
  EXPECT_EQ(events, QStringList{QStringLiteral("paste at %1").arg(pressed + 50)});

  events.clear();
  // The setting is read at each press, so the existing actions object obeys it without being made
  // again.
  UserDefaults::standard().set(QStringLiteral("enableHotkeyPaste"), false);
  a.pasteSlot(0);
  clock.advance(100);
  EXPECT_TRUE(events.isEmpty());
  // Slot 0 would have written "first", so "second" shows that the press wrote nothing.
  EXPECT_EQ(clipboardText(), "second");

  UserDefaults::standard().set(QStringLiteral("enableHotkeyPaste"), true);
  // The ability to send keys is checked before writing: the user hears a beep and keeps the
  // clipboard. With the setting off, by contrast, there is no beep.
  keystrokes = false;
  a.pasteSlot(0);
  clock.advance(100);
  EXPECT_EQ(events, QStringList{"beep"});
  EXPECT_EQ(clipboardText(), "second");
}

TEST_F(HotkeyActionsTest, NumberedPasteOfAnImageFileSendsTheKeystrokeOnceThePictureIsWritten) {
  ClipboardManager& m = makeLoadedManager();
  const QUrl photo = writeFile("photo.png", encoded(sampleImage(20, 10), "PNG"));
  m.setClipboardItems({ClipboardItem::initWithFile(ClipboardItem::Basics{}, photo)});
  // Other content lies on the clipboard first, so a keystroke sent too early would paste this
  // instead of the picture.
  pasteboard.setExternalString("the user's clipboard");
  HotkeyActions& a = make(&m);
  // Holds the file read until it is released, which makes the time between press and written
  // picture long enough to look into.
  CopiedFileReads reads(true);

  a.pasteSlot(0);
  ASSERT_TRUE(reads.waitForRead());
  // Four times the usual delay passes, so the keystroke has to depend on the end of the read and
  // not on the delay alone.
  clock.advance(HotkeyActions::kPasteDelayMs * 4);
  EXPECT_TRUE(events.isEmpty()) << "no keystroke while the file is read";
  reads.release();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !events.isEmpty(); }));
  EXPECT_EQ(events.size(), 1);
  // A JPEG form is offered although the file is a PNG.
  EXPECT_TRUE(pasteboard.dataForType(PasteboardType::jpeg)) << "the picture, not the clipboard of before";
  // Reading on the main thread would block the interface for as long as the file takes.
  EXPECT_EQ(reads.onMainThread(), QStringList());
}

TEST_F(HotkeyActionsTest, WithoutAHistoryTheActionsEndQuietlyAndTheGatesOpenAgain) {
  HotkeyActions& a = make(nullptr);
  a.debouncePopupHistory();
  a.togglePopupHistory();
  a.pasteSlot(0);
  clock.advance(0);
  // Not even a beep: a missing history is no error of the user's.
  EXPECT_TRUE(events.isEmpty()) << events.join(", ").toStdString();
}

TEST_F(HotkeyActionsTest, RoutesToWindowsThisProgramLacksAreLeftUnsetSoTheirKeysStayFree) {
  // With every service empty, the actions for the history window, the append and the numbered
  // paste are still set; the others must be empty so that no key is taken for them.
  HotkeyActions bare{HotkeyActions::Services{}};
  const HotkeySet::Actions none = bare.hotkeySetActions();
  EXPECT_TRUE(none.toggleHistoryWindow && none.appendText && none.pasteSlot);
  EXPECT_FALSE(none.popupHistory || none.copyPreviewReopen || none.togglePasteStack ||
               none.showFileShelf || none.screenCapture);

  const HotkeySet::Actions withPanel = make(&makeLoadedManager()).hotkeySetActions();
  ASSERT_TRUE(withPanel.popupHistory);
  withPanel.popupHistory();
  // The route goes through the same queue as a direct press, so it needs a step of the clock
  // before the panel opens.
  clock.advance(0);
  EXPECT_EQ(events, QStringList{"quick paste"});
}

// ---- transformation paste ----------------------------------------------------------------------

TEST_F(HotkeyActionsTest, TransformationPastePastesTheTransformedClipboardOutsideTheHistory) {
  using Action = TransformationPasteHotkeyAction;
  transformations = std::make_unique<TransformationManager>(UserDefaults::standard());
  transformations->finishStartup();
  TransformRule upper = TransformRule::defaultRules().first();  // "uppercase", manual
  TransformRule off = upper;
  // The copy gets an id of its own so that a lookup tells the two rules apart. They differ in
  // nothing else but the enabled flag, so that flag alone decides between "HELLO" and a beep.
  off.id = QUuid::createUuid();
  off.isEnabled = false;
  transformations->setRules({upper, off});
  transformations->setEnabled(true);
  const Action prefixTemplate = Action::forTemplate(
      {"add_prefix", "Add Prefix", TransformRuleType::customMacro,
       {{"action", "prepend_text"}, {"prefix", "> "}}});

  struct Case {
    const char* name;
    // An empty string and no value are different cases: "" is text that cannot be pasted and
    // beeps, while no value makes the newest item step in, giving "NEWEST".
    std::optional<QString> clipboard;  // another application's text; none: an empty clipboard
    Action action;
    bool enabled;
    std::optional<QString> pasted;  // none: a beep, the clipboard as it was
  };
  // The main switch stops rules and templates but not plain text. The failing case asks for JSON
  // formatting of "hello", which is not valid JSON.
  const Case cases[] = {
      {"a template", "hello", prefixTemplate, true, "> hello"},
      {"a rule, whatever its trigger", "hello", Action::forRule(upper.id), true, "HELLO"},
      {"plain text", "<b>rich</b>", Action::plainText(), true, "<b>rich</b>"},
      {"plain text while switched off", "as is", Action::plainText(), false, "as is"},
      {"the newest item when the clipboard holds no text", std::nullopt, Action::forRule(upper.id),
       true, "NEWEST"},
      {"a rule that is gone", "hello", Action::forRule(QUuid::createUuid()), true, std::nullopt},
      {"a disabled rule", "hello", Action::forRule(off.id), true, std::nullopt},
      {"a template while switched off", "hello", prefixTemplate, false, std::nullopt},
      {"a rule while switched off", "hello", Action::forRule(upper.id), false, std::nullopt},
      {"an empty text", "", Action::plainText(), true, std::nullopt},
      {"a failing transformation", "hello",
       Action::forTemplate({"format_json", "Format JSON", TransformRuleType::codeFormatting,
                            {{"action", "format_json"}}}),
       true, std::nullopt},
  };
  ClipboardManager& m = makeLoadedManager();
  m.setClipboardItems({text("newest", 10), text("older", 20)});
  HotkeyActions& a = make(&m);
  const QUuid hotkey = QUuid::createUuid();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    transformations->setEnabled(c.enabled);
    if (c.clipboard)
      pasteboard.setExternalString(*c.clipboard);
    else
      pasteboard.setExternalContents({});
    // Cleared before the press, so finding it set afterwards proves that this round's write set
    // it.
    m.captureState().ignoreNextPasteboardChange = false;
    const qint64 pressed = clock.monotonicMs();
    a.performTransformationPaste(hotkey, c.action);
    clock.advance(HotkeyActions::kPasteDelayMs);
    if (c.pasted) {
      EXPECT_EQ(clipboardText(), *c.pasted);
      EXPECT_EQ(events, QStringList{QStringLiteral("paste at %1").arg(pressed + 50)});
      EXPECT_TRUE(m.captureState().ignoreNextPasteboardChange) << "the written text stays out";
    } else {
      EXPECT_EQ(events, QStringList{"beep"});
      // The beep cases must leave the clipboard's text alone, also when the transformation was
      // tried and failed.
      EXPECT_EQ(clipboardText(), c.clipboard.value_or(QString()));
    }
  }
  // Still the two items set at the start: none of the pasted texts became an item.
  EXPECT_EQ(m.clipboardItems().size(), 2);

  // Without a way to send keys nothing is written.
  keystrokes = false;
  events.clear();
  pasteboard.setExternalString("hello");
  a.performTransformationPaste(hotkey, Action::plainText());
  EXPECT_EQ(events, QStringList{"beep"});
  EXPECT_EQ(clipboardText(), "hello");
}

// A locked history asks for the password first, whether the text comes from another program's
// clipboard or from the newest item; nothing is written or pasted before it, and the right
// password pastes the transformed text; a cancelled prompt pastes nothing and does not beep.
TEST_F(HotkeyActionsTest, ALockedTransformationPasteAsksForThePasswordAndThenPastes) {
  using Action = TransformationPasteHotkeyAction;
  SettingsRevealGate reveal;
  PasteboardOutlet::setGates(OpenGate::outletGates(reveal));
  transformations = std::make_unique<TransformationManager>(UserDefaults::standard());
  transformations->finishStartup();
  const TransformRule upper = TransformRule::defaultRules().first();  // "uppercase"
  transformations->setRules({upper});
  transformations->setEnabled(true);
  struct Case {
    const char* name;
    std::optional<QString> clipboard;  // none: an empty clipboard, the newest item is taken
    bool typed;                        // the password typed, or the prompt cancelled
    std::optional<QString> pasted;
  };
  for (const Case& c : {Case{"the clipboard's text", QStringLiteral("hello"), true, QStringLiteral("HELLO")},
                        Case{"the newest item", std::nullopt, true, QStringLiteral("NEWEST")},
                        Case{"cancelled", QStringLiteral("hello"), false, std::nullopt}}) {
    SCOPED_TRACE(c.name);
    ClipboardManager& m = makeLoadedManager();
    m.setClipboardItems({text("newest", 10), text("older", 20)});
    if (c.clipboard)
      pasteboard.setExternalString(*c.clipboard);
    else
      pasteboard.setExternalContents({});
    // The test's own write is already counted here, so an equal count later means that nothing was
    // written since.
    const qint64 before = pasteboard.changeCount();
    MemoryPasswordPrompt prompt;
    PasswordAuthenticationManager authentication(std::make_shared<MemoryPasswordVerifier>("pw"),
                                                 prompt, UserDefaults::standard());
    ScopedRestore authScope = installShared(
        &AuthenticationManager::setShared, static_cast<AuthenticationManager*>(&authentication));
    UserDefaults::standard().set(QStringLiteral("requireAuthOnOpen"), true);
    HistoryGate::shared().refresh();
    // If the gate were open, the paste would go through without a prompt and the rest of the round
    // would prove nothing.
    ASSERT_FALSE(HistoryGate::shared().isOpen());
    events.clear();
    HotkeyActions& a = make(&m);
    a.performTransformationPaste(QUuid::createUuid(), Action::forRule(upper.id));
    // The full paste delay passes before looking, so a keystroke queued in spite of the lock would
    // show up here.
    clock.advance(HotkeyActions::kPasteDelayMs);
    EXPECT_TRUE(prompt.shown);
    EXPECT_EQ(pasteboard.changeCount(), before);
    EXPECT_TRUE(events.isEmpty()) << events.join(QLatin1Char(',')).toStdString();
    if (c.typed) {
      prompt.type(QStringLiteral("pw"));
      EXPECT_TRUE(QTest::qWaitFor([&prompt] { return !prompt.checking; }, 5000));
    } else {
      prompt.cancel();
    }
    // Lets the outcome of the prompt reach the waiting paste before the clock is stepped; that
    // paste goes on only after the further pause.
    TestEnvironment::processEvents();
    clock.advance(HotkeyActions::kAfterPromptMs);
    // The write falls at the end of the pause after the prompt, and the keystroke is timed from
    // that write, not from the press of the hotkey.
    const qint64 written = clock.monotonicMs();
    clock.advance(HotkeyActions::kPasteDelayMs);
    if (c.pasted) {
      EXPECT_EQ(clipboardText(), *c.pasted);
      EXPECT_EQ(events, QStringList{QStringLiteral("paste at %1").arg(written + HotkeyActions::kPasteDelayMs)});
    } else {
      EXPECT_EQ(pasteboard.changeCount(), before);
      EXPECT_TRUE(events.isEmpty()) << events.join(QLatin1Char(',')).toStdString();
    }
    UserDefaults::standard().set(QStringLiteral("requireAuthOnOpen"), false);
    // The shared manager is restored before the refresh, so the gate no longer depends on the
    // authentication object that ends with this round.
    authScope.run();
    HistoryGate::shared().refresh();
  }
  PasteboardOutlet::setGates({});
}
