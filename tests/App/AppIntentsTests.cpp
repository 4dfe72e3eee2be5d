// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "App/AppIntents.h"
#include "App/SettingsRevealGate.h"
#include "History/HistoryCopy.h"
#include "Launcher/ActionNames.h"
#include "Ui/Settings/ShortcutsPage.h"
#include "Base/UserDefaults.h"
#include "Platform/PasteboardOutlet.h"
#include "Platform/PasteboardType.h"
#include "Snippets/SnippetPasteboard.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Support/CopiedFileReads.h"
#include "Support/Fakes/MemoryPasswordPrompt.h"
#include "Support/Fakes/MemoryPasswordVerifier.h"
#include "Support/Fakes/MemoryPasteboard.h"
#include "Support/SharedSeams.h"
#include "Vault/HistoryGate.h"
#include "Vault/PasswordAuthenticationManager.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

namespace {

class AppIntentsTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    Pasteboard::setGeneral(&pasteboard);
  }
  void TearDown() override {
    manager.reset();
    Pasteboard::setGeneral(nullptr);
    HistoryTest::TearDown();
  }

  ClipboardManager& loadedHistory() {
    ClipboardManager& m = makeManager();
    EXPECT_TRUE(TestEnvironment::waitUntil([&] { return !m.isLoadingFromStorage(); }));
    return m;
  }

  AppIntents intents() {
    AppIntents::Services services;
    services.history = [this] { return manager.get(); };
    services.open = [this] { ++opened; };
    services.quitAfter = [this](int delay) {
      quitDelay = delay;
      quitPending = true;
    };
    services.keepRunning = [this] { quitPending = false; };
    services.paste = [this] {
      ++pastes;
      return pasteWorks;
    };
    services.pasteReachesFront = [this] { return frontReachable; };
    return AppIntents(services);
  }

  QString run(const QString& action, bool* ok) { return intents().run(action, ok); }
  QString clipboardText() {
    return pasteboard.stringForType(PasteboardType::string).value_or(QString());
  }

  MemoryPasteboard pasteboard;
  int opened = 0;
  int pastes = 0;
  bool pasteWorks = true;
  bool frontReachable = true;
  int quitDelay = -1;
  bool quitPending = false;
};

}  // namespace

TEST_F(AppIntentsTest, CopyAndPasteTakeTheNewestItemAndNeverAnswerWithItsText) {
  ClipboardManager& history = loadedHistory();
  history.addClipboardItem(text("pinned but older", 60, true));
  history.addClipboardItem(text("the newest secret words", 1));
  bool ok = false;
  EXPECT_EQ(run("copy-last-item", &ok), QStringLiteral("Copied: Text"));
  EXPECT_TRUE(ok);
  EXPECT_EQ(clipboardText(), QStringLiteral("the newest secret words"));

  pasteboard.clearContents();
  EXPECT_EQ(run("paste-last-item", &ok), QStringLiteral("Pasted: Text"));
  EXPECT_TRUE(ok);
  EXPECT_EQ(pastes, 1);
  EXPECT_EQ(clipboardText(), QStringLiteral("the newest secret words"));

  pasteWorks = false;
  const QString answer = run("paste-last-item", &ok);
  EXPECT_FALSE(ok);
  EXPECT_FALSE(answer.contains(QStringLiteral("secret")));
}

// A window in front that no key press reaches (a Wayland program's): the item is copied for the
// user to paste, no keystroke is sent (it would reach the last X11 window), and the answer is a
// failure that says so.
TEST_F(AppIntentsTest, PasteWhereNoKeyReachesTheFrontWindowOnlyCopies) {
  ClipboardManager& history = loadedHistory();
  history.addClipboardItem(text("for the Wayland editor", 1));
  frontReachable = false;
  bool ok = true;
  EXPECT_EQ(run("paste-last-item", &ok), AppIntents::kCopiedNotPastedMessage);
  EXPECT_FALSE(ok);
  EXPECT_EQ(pastes, 0);
  EXPECT_EQ(clipboardText(), QStringLiteral("for the Wayland editor"));
  EXPECT_EQ(run("copy-last-item", &ok), QStringLiteral("Copied: Text")) << "copying is unchanged";
  EXPECT_TRUE(ok);
}

// A clipboard that does not take the item: neither action answers success, and the paste sends
// no keystroke (it would paste whatever the clipboard held before).
TEST_F(AppIntentsTest, PastingAnImageFileSendsTheKeystrokeOnceThePictureIsWritten) {
  ClipboardManager& history = loadedHistory();
  QImage picture(16, 12, QImage::Format_RGB32);
  picture.fill(Qt::darkRed);
  const QString path = QDir(TestEnvironment::home()).filePath("photo.png");
  ASSERT_TRUE(picture.save(path, "PNG"));
  history.setClipboardItems(
      {ClipboardItem::initWithFile(ClipboardItem::Basics{}, QUrl::fromLocalFile(path))});
  pasteboard.setExternalString("the user's clipboard");
  std::optional<QString> clipboardAtPaste;
  AppIntents::Services services;
  services.history = [this] { return manager.get(); };
  services.paste = [&] {
    ++pastes;
    clipboardAtPaste = pasteboard.dataForType(PasteboardType::jpeg) ? "picture" : clipboardText();
    return true;
  };
  AppIntents live(services);

  CopiedFileReads reads(true);
  bool ok = false;
  EXPECT_EQ(live.run("paste-last-item", &ok), QStringLiteral("Pasted: 1 file(s)"));
  EXPECT_TRUE(ok);
  ASSERT_TRUE(reads.waitForRead());
  EXPECT_EQ(pastes, 0) << "not while the file is read";
  reads.release();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return pastes == 1; }));
  EXPECT_EQ(clipboardAtPaste, QStringLiteral("picture"));
  EXPECT_EQ(reads.onMainThread(), QStringList());
}

// The same file paste where the desktop is still to grant its keyboard (GNOME's portal, before
// its first session): the paste that follows the written picture asks for the grant and types
// nothing, so the answer, given before it, is already the user's Ctrl+V and a failure; once a
// session is granted the answer is the paste again.
TEST_F(AppIntentsTest, AFilePasteThatAsksTheDesktopFirstIsLeftToTheUser) {
  ClipboardManager& history = loadedHistory();
  QImage picture(16, 12, QImage::Format_RGB32);
  picture.fill(Qt::darkBlue);
  const QString path = QDir(TestEnvironment::home()).filePath("photo.png");
  ASSERT_TRUE(picture.save(path, "PNG"));
  history.setClipboardItems(
      {ClipboardItem::initWithFile(ClipboardItem::Basics{}, QUrl::fromLocalFile(path))});
  bool granted = false;
  AppIntents::Services services;
  services.history = [this] { return manager.get(); };
  // The first paste asks and is granted, sending nothing; the ones after it type.
  services.paste = [&] {
    ++pastes;
    const bool typed = granted;
    granted = true;
    return typed;
  };
  services.pasteLeftToUser = [&] { return pastes == 1; };
  services.pasteAsksFirst = [&] { return !granted; };
  AppIntents live(services);

  for (const bool first : {true, false}) {
    CopiedFileReads reads(true);
    bool ok = !first;
    EXPECT_EQ(live.run("paste-last-item", &ok),
              first ? AppIntents::kCopiedNotPastedMessage : QStringLiteral("Pasted: 1 file(s)"));
    EXPECT_EQ(ok, !first);
    ASSERT_TRUE(reads.waitForRead());
    reads.release();
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return pastes == (first ? 1 : 2); }))
        << "the paste still follows the written picture (and asks the desktop)";
  }
}

TEST_F(AppIntentsTest, ACopyTheClipboardRefusedIsAFailureAndPastesNothing) {
  ClipboardManager& history = loadedHistory();
  history.addClipboardItem(text("the newest secret words", 1));
  pasteboard.setExternalContents({});
  pasteboard.refuseWrites = true;
  for (const char* action : {"copy-last-item", "paste-last-item"}) {
    bool ok = true;
    const QString answer = run(QLatin1String(action), &ok);
    EXPECT_FALSE(ok) << action;
    EXPECT_FALSE(answer.startsWith(QStringLiteral("Copied")) ||
                 answer.startsWith(QStringLiteral("Pasted")))
        << action << ": " << answer.toStdString();
    EXPECT_FALSE(answer.contains(QStringLiteral("secret"))) << action;
  }
  EXPECT_EQ(pastes, 0);
  EXPECT_TRUE(clipboardText().isEmpty());
  // The next write that works is answered as before.
  pasteboard.refuseWrites = false;
  bool ok = false;
  EXPECT_EQ(run("copy-last-item", &ok), QStringLiteral("Copied: Text"));
  EXPECT_TRUE(ok);
}

TEST_F(AppIntentsTest, SettingsTheOpenGateAndAnEmptyHistoryRefuse) {
  ClipboardManager& history = loadedHistory();
  bool ok = true;
  EXPECT_EQ(run("copy-last-item", &ok), AppIntents::kNoItemsMessage);
  EXPECT_FALSE(ok);

  history.addClipboardItem(text("something"));
  UserDefaults& settings = UserDefaults::standard();
  const struct {
    const char* action;
    const char* setting;
  } switches[] = {{"copy-last-item", "enableCopyLastItemShortcut"},
                  {"paste-last-item", "enablePasteLastItemShortcut"},
                  {"clear-history", "enableClearHistoryShortcut"}};
  for (const auto& s : switches) {
    settings.set(QLatin1String(s.setting), false);
    EXPECT_EQ(run(QLatin1String(s.action), &ok), AppIntents::kDisabledMessage) << s.action;
    EXPECT_FALSE(ok);
    settings.remove(QLatin1String(s.setting));
  }
  settings.set("requireAuthOnOpen", true);
  for (const char* action : {"copy-last-item", "paste-last-item", "clear-history", "open"}) {
    EXPECT_EQ(run(QLatin1String(action), &ok), AppIntents::kLockedMessage) << action;
    EXPECT_FALSE(ok);
  }
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(pastes, 0);
  EXPECT_TRUE(clipboardText().isEmpty());
  EXPECT_EQ(history.clipboardItems().size(), 1);

  run("no-such-action", &ok);
  EXPECT_FALSE(ok);
}

TEST_F(AppIntentsTest, ClearKeepsPinnedItemsOpenShowsAndCloseQuitsLater) {
  ClipboardManager& history = loadedHistory();
  history.addClipboardItem(text("pinned", 30, true));
  history.addClipboardItem(text("gone", 10));
  int cleared = 0;
  QObject context;
  NotificationCenter::defaultCenter().addObserver(QStringLiteral("CopyHistoryCleared"), &context,
                                                  [&](const Notification&) { ++cleared; });
  bool ok = false;
  run("clear-history", &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(cleared, 1);
  EXPECT_EQ(contents(history.clipboardItems()), QStringList{"pinned"});

  run("open", &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(opened, 1);
  run("close", &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(quitDelay, AppIntents::kCloseDelayMs);
  EXPECT_TRUE(quitPending);
  // An open while the close counts down calls the quit off ("Opened" stays true); a second close
  // asks for it again.
  EXPECT_EQ(run("open", &ok), "Opened");
  EXPECT_FALSE(quitPending);
  run("close", &ok);
  EXPECT_TRUE(quitPending);
  run("copy-last-item", &ok);
  EXPECT_FALSE(quitPending);
}

// The answer of a clear given to a caller (the bus) is "Cleared" only once the store holds the
// erase; an action with nothing to wait for answers at once through the same call.
TEST_F(AppIntentsTest, TheClearsAnswerComesOnceTheStoreHoldsTheErase) {
  ClipboardManager& history = loadedHistory();
  history.addClipboardItem(text("pinned", 30, true));
  history.addClipboardItem(text("gone", 10));
  settle();
  ASSERT_EQ(storedRows().size(), 2u);
  AppIntents actions = intents();
  std::optional<std::pair<bool, QString>> answer;
  size_t rowsWhenAnswered = 0;
  actions.run(QStringLiteral("clear-history"), [&](bool ok, const QString& text) {
    answer = {ok, text};
    rowsWhenAnswered = storedRows().size();
  });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return answer.has_value(); }));
  EXPECT_TRUE(answer->first);
  EXPECT_EQ(answer->second, QStringLiteral("Cleared"));
  EXPECT_EQ(rowsWhenAnswered, 1u);

  std::optional<std::pair<bool, QString>> opening;
  actions.run(QStringLiteral("open"), [&](bool ok, const QString& text) { opening = {ok, text}; });
  ASSERT_TRUE(opening.has_value());
  EXPECT_EQ(opening->second, QStringLiteral("Opened"));
  EXPECT_EQ(opened, 1);
}

// A clear the store refuses answers that nothing was cleared, and the items are still there.
TEST_F(AppIntentsTest, AClearTheStoreRefusesAnswersThatTheItemsAreKept) {
  ClipboardManager& history = loadedHistory();
  history.addClipboardItem(text("older", 20));
  history.addClipboardItem(text("newer", 10));
  settle();
  ASSERT_TRUE(execOnStore(QStringLiteral(
      "CREATE TRIGGER refuse_delete BEFORE DELETE ON ClipboardItem BEGIN SELECT "
      "RAISE(ABORT, 'the disk refused it'); END;")));
  AppIntents actions = intents();
  std::optional<std::pair<bool, QString>> answer;
  actions.run(QStringLiteral("clear-history"),
              [&](bool ok, const QString& text) { answer = {ok, text}; });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return answer.has_value(); }));
  EXPECT_FALSE(answer->first);
  EXPECT_EQ(answer->second, AppIntents::kClearNotStoredMessage);
  EXPECT_EQ(contents(history.clipboardItems()), QStringList({"newer", "older"}));
  EXPECT_EQ(storedRows().size(), 2u);
}

// A locked history: each action answers that it asks for the password and runs only after the
// right one was typed into the prompt; a wrong one and a cancel run nothing.
TEST_F(AppIntentsTest, LockedActionsRunAfterTheRightPasswordAndNotBefore) {
  ClipboardManager& history = loadedHistory();
  history.addClipboardItem(text("the newest words", 1));
  UserDefaults::standard().set("requireAuthOnOpen", true);
  MemoryPasswordPrompt prompt;
  PasswordAuthenticationManager authentication(std::make_shared<MemoryPasswordVerifier>("pw"),
                                               prompt, UserDefaults::standard());
  ScopedRestore authScope = installShared(
      &AuthenticationManager::setShared, static_cast<AuthenticationManager*>(&authentication));
  AppIntents actions = intents();
  const auto typed = [this, &prompt](const char* password) {
    prompt.type(QLatin1String(password));
    EXPECT_TRUE(QTest::qWaitFor([&prompt] { return !prompt.checking; }, 5000));
    // The action waits for the prompt's window to be gone.
    clock.advance(AppIntents::kAfterPromptMs);
    TestEnvironment::processEvents();
  };

  bool ok = true;
  EXPECT_EQ(actions.run("paste-last-item", &ok), AppIntents::kLockedMessage);
  EXPECT_FALSE(ok);
  ASSERT_TRUE(prompt.shown);
  // Asked again while the prompt is open: one prompt, one paste later.
  EXPECT_EQ(actions.run("paste-last-item", &ok), AppIntents::kLockedMessage);
  typed("wrong");
  EXPECT_EQ(pastes, 0);
  EXPECT_TRUE(clipboardText().isEmpty());
  prompt.cancel();
  clock.advance(AppIntents::kAfterPromptMs);
  TestEnvironment::processEvents();
  EXPECT_EQ(pastes, 0);

  EXPECT_EQ(actions.run("paste-last-item", &ok), AppIntents::kLockedMessage);
  typed("pw");
  EXPECT_EQ(pastes, 1);
  EXPECT_EQ(clipboardText(), QStringLiteral("the newest words"));
  // Unlocked now: the actions run at once.
  EXPECT_EQ(actions.run("open", &ok), QStringLiteral("Opened"));
  EXPECT_TRUE(ok);
  EXPECT_EQ(prompt.reasons.size(), 2);
}

// Every hotkey feature has an action of its own that runs what its hotkey runs: a desktop that
// lets no program register a global hotkey binds its own shortcut to `zelkora --action NAME`.
TEST_F(AppIntentsTest, EachHotkeyFeatureHasAnActionThatRunsItsRoute) {
  // Ten items and the numbered paste on: every position has something to paste.
  ClipboardManager& history = loadedHistory();
  for (int n = 0; n < 10; ++n) history.addClipboardItem(text(QStringLiteral("item %1").arg(n), 20 - n));
  UserDefaults::standard().set("enableHotkeyPaste", true);
  QStringList ran;
  AppIntents::Services services;
  services.history = [this] { return manager.get(); };
  const auto route = [&ran](const char* name) { return [&ran, name] { ran.append(name); }; };
  services.hotkeys.toggleHistoryWindow = route("history window");
  services.hotkeys.popupHistory = route("quick paste");
  services.hotkeys.appendText = route("append");
  services.hotkeys.togglePasteStack = route("paste stack");
  services.hotkeys.screenCapture = route("screen text");
  services.hotkeys.showFileShelf = route("file shelf");
  // The copy preview's route is unset: this build has no such window.
  services.hotkeys.pasteSlot = [&ran](int slot) { ran.append(QStringLiteral("slot %1").arg(slot)); };
  const QUuid enabled = QUuid::createUuid();
  const QUuid disabled = QUuid::createUuid();
  services.hotkeys.transformationPaste = [&ran](const HotkeySet::TransformationHotkey& hotkey) {
    ran.append(QStringLiteral("transformation ") + hotkey.id.toString());
  };
  services.transformationHotkeys = [&] {
    return QList<HotkeySet::TransformationHotkey>{{enabled, 0, 1, QVariant(), true},
                                                   {disabled, 0, 2, QVariant(), false}};
  };
  AppIntents intents(services);
  const struct {
    QString action;
    bool ok;
    QString ran;  // what ran; empty: nothing
  } cases[] = {
      {"history", true, "history window"},
      {"quick-paste", true, "quick paste"},
      {"append", true, "append"},
      {"paste-stack", true, "paste stack"},
      {"screen-text", true, "screen text"},
      {"file-shelf", true, "file shelf"},
      {"island", false, ""},
      {"paste-1", true, "slot 0"},
      {"paste-10", true, "slot 9"},
      {"paste-11", false, ""},
      {"paste-0", false, ""},
      {"transformation-" + enabled.toString(QUuid::WithoutBraces).toUpper(), true,
       "transformation " + enabled.toString()},
      {"transformation-" + disabled.toString(QUuid::WithoutBraces), false, ""},
      {"transformation-not-an-id", false, ""},
  };
  for (const auto& c : cases) {
    ran.clear();
    bool ok = !c.ok;
    const QString answer = intents.run(c.action, &ok);
    EXPECT_EQ(ok, c.ok) << c.action.toStdString() << ": " << answer.toStdString();
    EXPECT_EQ(ran.join(u','), c.ran) << c.action.toStdString();
    if (c.ok) {
      EXPECT_EQ(answer, QStringLiteral("Started"));
    }
  }
  // What the launcher and the program take as action names.
  EXPECT_TRUE(AppIntents::isActionName("quick-paste"));
  EXPECT_TRUE(AppIntents::isActionName("transformation-" + enabled.toString(QUuid::WithoutBraces)));
  EXPECT_FALSE(AppIntents::isActionName("transformation-nothing"));
  EXPECT_FALSE(AppIntents::isActionName("paste-11"));
}

// A numbered paste with nothing at its position, or with the numbered paste switched off, fails
// with a message that says why, and runs nothing.
TEST_F(AppIntentsTest, ANumberedPasteWithNothingToPasteSaysWhyAndFails) {
  ClipboardManager& history = loadedHistory();
  QList<int> pasted;
  AppIntents::Services services;
  services.history = [this] { return manager.get(); };
  services.hotkeys.pasteSlot = [&pasted](int slot) { pasted.append(slot); };
  AppIntents intents(services);
  UserDefaults::standard().set("enableHotkeyPaste", true);
  const auto refuses = [&](const char* action, const QString& answer) {
    bool ok = true;
    EXPECT_EQ(intents.run(QLatin1String(action), &ok), answer) << action;
    EXPECT_FALSE(ok) << action;
  };
  refuses("paste-1", AppIntents::kNoItemsMessage);
  history.addClipboardItem(text("first", 20));
  history.addClipboardItem(text("second", 10));
  refuses("paste-3", QStringLiteral("Nothing to paste at position 3: the clipboard history holds 2 item(s)"));
  EXPECT_TRUE(pasted.isEmpty());
  bool ok = false;
  EXPECT_EQ(intents.run(QStringLiteral("paste-2"), &ok), QStringLiteral("Started"));
  EXPECT_TRUE(ok);
  EXPECT_EQ(pasted, QList<int>{1});
  UserDefaults::standard().set("enableHotkeyPaste", false);
  refuses("paste-1", AppIntents::kDisabledMessage);
  EXPECT_EQ(pasted, QList<int>{1});
}

// Each command the Shortcuts page lists for the desktop's own shortcuts is one the launcher and
// the program take.
TEST(DesktopActions, EveryListedCommandIsOneTheLauncherTakes) {
  const QStringList known(std::begin(kZelkoraActionNames), std::end(kZelkoraActionNames));
  ASSERT_FALSE(ShortcutsPage::desktopActions().isEmpty());
  for (const ShortcutsPage::DesktopAction& action : ShortcutsPage::desktopActions())
    EXPECT_TRUE(known.contains(action.name)) << action.name.toStdString();
}

// Every way an item or a snippet leaves for the clipboard goes through the program's gates:
// nothing is written while the history is locked, everything once it is open, and a concealed
// item with its password-manager hint.
TEST_F(AppIntentsTest, EveryWayOutIsRefusedWhileLockedAndKeepsTheHintOnceOpen) {
  ClipboardManager& history = loadedHistory();
  ClipboardItem::Basics hidden;
  hidden.date = clock.now();
  hidden.isConcealed = true;
  const ClipboardItemPtr secret = ClipboardItem::initWithText(hidden, "hunter2");
  const ClipboardItemPtr words = text("plain words", 5);
  history.setClipboardItems({secret, words});
  Snippet snippet;
  snippet.id = QUuid::createUuid();
  snippet.title = QStringLiteral("a snippet");
  snippet.content = QStringLiteral("snippet words");
  SettingsRevealGate reveal;
  PasteboardOutlet::setGates(OpenGate::outletGates(reveal));
  MemoryPasswordPrompt prompt;
  PasswordAuthenticationManager authentication(std::make_shared<MemoryPasswordVerifier>("pw"),
                                               prompt, UserDefaults::standard());
  ScopedRestore authScope = installShared(
      &AuthenticationManager::setShared, static_cast<AuthenticationManager*>(&authentication));
  UserDefaults::standard().set("requireAuthOnOpen", true);
  HistoryGate::shared().refresh();

  struct Way {
    const char* name;
    std::function<bool()> write;
    const char* text;
    bool concealed;
  };
  const QList<Way> ways = {
      {"copy back", [&] { return history.copyBack().copyItemToPasteboard(words); }, "plain words", false},
      {"concealed copy back", [&] { return history.copyBack().copyItemToPasteboard(secret); }, "hunter2", true},
      {"plain text of a concealed item",
       [&] {
         history.copyBack().copyItemAsPlainText(secret);
         return pasteboard.stringForType(PasteboardType::string) == QStringLiteral("hunter2");
       },
       "hunter2", true},
      {"several items", [&] { return history.copyBack().copyMultipleItems({words, secret}); },
       "plain words\nhunter2", true},
      {"text", [&] { return history.copyBack().copyText("made words", "test", false); }, "made words", false},
      {"snippet",
       [&] { return SnippetPasteboard::write(SnippetPasteboard::copyRepresentations(snippet)); },
       "snippet words", false},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    pasteboard.clearContents();
    const qint64 before = pasteboard.changeCount();
    EXPECT_FALSE(way.write());
    EXPECT_EQ(pasteboard.changeCount(), before);
  }
  AuthenticationManager::requestHistory([](bool) {});
  prompt.type(QStringLiteral("pw"));
  ASSERT_TRUE(QTest::qWaitFor([&prompt] { return !prompt.checking; }, 5000));
  ASSERT_TRUE(HistoryGate::shared().isOpen());
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    pasteboard.clearContents();
    EXPECT_TRUE(way.write());
    EXPECT_EQ(clipboardText(), QString::fromUtf8(way.text));
    EXPECT_EQ(pasteboard.types().contains(PasteboardType::concealed), way.concealed);
  }
  UserDefaults::standard().set("requireAuthOnOpen", false);
  authScope.run();
  HistoryGate::shared().refresh();
  PasteboardOutlet::setGates({});
}
