// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSignalSpy>
#include <memory>

#include "Actions/ItemActionTrace.h"
#include "Actions/ItemCommands.h"
#include "Actions/ItemCopyAction.h"
#include "Actions/ItemSelectionModel.h"
#include "Actions/PasteIntoPreviousApplication.h"
#include "Base/UserDefaults.h"
#include "Capture/AppTrackingService.h"
#include "Diagnostics/ClickDebugLogger.h"
#include "History/HistorySearch.h"
#include "Platform/PasteboardType.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Support/Fakes/MemoryAppDirectory.h"
#include "Support/Fakes/MemoryItemActionPrompts.h"
#include "Support/Fakes/MemoryKeystrokeSender.h"
#include "Support/Fakes/MemoryPasteboard.h"
#include "Support/Fakes/MemoryRevealGate.h"
#include "Support/Fakes/MemorySnippetCreator.h"
#include "Support/Fakes/MemorySoundPlayer.h"
#include "Support/Fakes/MemoryWindowSystem.h"

// The item actions over a real history (store in the temporary home), the in-memory clipboard,
// window system, key presses and prompts, and a manual clock. The desktop has our own window
// (active) and an editor window of another process, recorded as the previous application.
class ItemActionsTest : public HistoryTest {
 protected:
  // The two process ids must differ: SetUp reports the first as our own, and the editor window has
  // to belong to another process to serve as a paste target.
  static constexpr qint64 kOwnPid = 4000;
  static constexpr qint64 kEditorPid = 5000;
  static constexpr WindowSystem::WindowId kOwnWindow = 0x100;
  static constexpr WindowSystem::WindowId kEditorWindow = 0x200;

  void SetUp() override {
    HistoryTest::SetUp();
    // Both globals now point at members of this fixture, so TearDown sets them back to null before
    // those members are destroyed.
    Pasteboard::setGeneral(&pasteboard);
    SoundPlayer::setShared(&player);
    windows.setOwnPid(kOwnPid);
    addWindow(kEditorWindow, kEditorPid, {QStringLiteral("gedit"), QStringLiteral("Gedit")});
    addWindow(kOwnWindow, kOwnPid, {QStringLiteral("zelkora"), QStringLiteral("Zelkora")});
    windows.setActiveWindow(kOwnWindow);

    // The manager comes first because the action objects below are built from references to it and
    // to its parts.
    makeManager();
    manager->setMaxItems(ClipboardManager::kUnlimited);
    tracking = std::make_unique<AppTrackingService>(windows, applications);
    // Our own window became active before the tracker existed, so the previous application is set
    // by hand.
    tracking->setPreviouslyActiveApp(tracking->applicationForWindow(kEditorWindow));
    // The build order follows the dependencies: `paste` takes the tracker, `copy` takes `paste`,
    // and `selection` and `commands` both take `copy`.
    paste = std::make_unique<PasteIntoPreviousApplication>(
        manager->copyBack(), manager->paste(), prompts, windows, keys, tracking.get());
    copy =
        std::make_unique<ItemCopyAction>(*manager, manager->copyBack(), manager->paste(), *paste);
    selection = std::make_unique<ItemSelectionModel>(*manager, manager->copyBack(),
                                                     manager->editing(), *copy);
    commands = std::make_unique<ItemCommands>(*manager, manager->copyBack(), *copy, prompts, gate,
                                              &snippets);
    // This connects the last link of the chain: a posted triggerPasteAfterCopy now ends in key
    // presses recorded by `keys`.
    paste->observeTriggerPasteAfterCopy();
  }

  void TearDown() override {
    // Released in the reverse of the build order, so no object outlives one it refers to.
    commands.reset();
    selection.reset();
    copy.reset();
    paste.reset();
    tracking.reset();
    settle();
    HistoryTest::TearDown();
    // The logger is shared by the whole process, so a test that called enableTrace would otherwise
    // leave it on for the next test.
    ClickDebugLogger::shared().setEnabled(false);
    // The fakes stay installed until the base class has finished its own teardown.
    SoundPlayer::setShared(nullptr);
    Pasteboard::setGeneral(nullptr);
  }

  void addWindow(WindowSystem::WindowId id, qint64 pid, QPair<QString, QString> windowClass) {
    MemoryWindowSystem::Window window;
    window.pid = pid;
    window.windowClass = windowClass;
    windows.addWindow(id, window);
  }

  // Puts the items in the history and shows them all.
  void show(const ClipboardItemList& items) {
    manager->setClipboardItems(items);
    manager->search().updateDisplayItems(QString(), false);
  }

  // Lets queued main-queue work run and moves the clock on by `ms` in small steps, as the
  // event loop would.
  void runFor(int ms) {
    // Work that is already queued runs before the clock moves, so a timer it starts counts from
    // the present time. With `ms` at 0 this is all that happens.
    TestEnvironment::processEvents();
    for (int step = 0; step < ms; step += 5) {
      // The last step is cut short so that the clock never passes the requested time: runFor(12)
      // advances by 5, 5 and 2.
      clock.advance(std::min(5, ms - step));
      TestEnvironment::processEvents();
    }
  }

  std::optional<QString> clipboardText() {
    return pasteboard.stringForType(PasteboardType::string);
  }

  static ClipboardItemPtr concealed(const QString& content) {
    ClipboardItem::Basics basics;
    basics.isConcealed = true;
    return ClipboardItem::initWithText(basics, content);
  }

  static void setSetting(const QString& key, const QVariant& value) {
    UserDefaults::standard().set(key, value);
  }

  // The click trace, one line per entry.
  static QStringList traceLines() {
    // Empty parts are dropped so that a trailing line break does not add a blank entry, and last()
    // gives the latest real one.
    return ClickDebugLogger::shared().logText().split('\n', Qt::SkipEmptyParts);
  }
  static bool traceContains(const QString& text) {
    for (const QString& line : traceLines())
      if (line.contains(text)) return true;
    return false;
  }
  static void enableTrace() {
    ClickDebugLogger::shared().setEnabled(true);
    // Clearing drops what the shared log held until now, so a test does not match entries of an
    // earlier one.
    ClickDebugLogger::shared().clear();
    TestEnvironment::processEvents();
  }

  // The action objects below refer to these fakes. Members are destroyed in reverse order of
  // declaration, so the fakes have to stay above them.
  MemoryPasteboard pasteboard;
  MemorySoundPlayer player;
  MemoryWindowSystem windows;
  MemoryAppDirectory applications;
  MemoryKeystrokeSender keys;
  MemoryItemActionPrompts prompts;
  MemoryRevealGate gate;
  MemorySnippetCreator snippets;
  std::unique_ptr<AppTrackingService> tracking;
  std::unique_ptr<PasteIntoPreviousApplication> paste;
  std::unique_ptr<ItemCopyAction> copy;
  std::unique_ptr<ItemSelectionModel> selection;
  std::unique_ptr<ItemCommands> commands;
};
