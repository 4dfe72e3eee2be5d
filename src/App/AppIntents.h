// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

#include "Actions/HotkeySet.h"
#include "Base/Settings.h"
#include "History/HistoryErase.h"

class ClipboardManager;

// The actions the program offers to the desktop and to `zelkora --action NAME`: open the
// history, quit, clear the history, copy the newest item to the clipboard, and paste it; and
// every hotkey feature (Quick Paste, the history window, append, the paste stack, screen text,
// the numbered pastes, each transformation paste...), which a desktop that lets no program
// register a global hotkey binds to a shortcut of its own. The answer never carries an item's
// content, only what kind of item it was.
class AppIntents {
 public:
  struct Services {
    // The history; null before it exists.
    std::function<ClipboardManager*()> history;
    // Shows the history window.
    std::function<void()> open;
    // Quits the program after `delayMs`.
    std::function<void(int delayMs)> quitAfter;
    // Calls off a quit asked for by quitAfter that has not come yet.
    std::function<void()> keepRunning;
    // Sends the paste shortcut to the window the user works in; false when it could not.
    std::function<bool()> paste;
    // Whether the paste shortcut can reach the window in front (not in a Wayland session while
    // a Wayland program's window, or one that cannot be known, is in front); null: it can.
    std::function<bool()> pasteReachesFront;
    // Whether the last paste sent nothing and left the paste to the user (the desktop granted
    // its keyboard only then); null: never.
    std::function<bool()> pasteLeftToUser;
    // Whether the next paste would type nothing because the desktop has not granted its keyboard
    // yet (it asks then, or the user is still answering); null: never.
    std::function<bool()> pasteAsksFirst;
    // What the hotkeys do; a feature whose route is unset is not available.
    HotkeySet::Actions hotkeys;
    // The transformation paste hotkeys (the enabled ones with a combination).
    std::function<QList<HotkeySet::TransformationHotkey>()> transformationHotkeys;
  };

  static constexpr int kCloseDelayMs = 3000;
  static inline const QString kDisabledMessage = QString::fromUtf8(
      QT_TRANSLATE_NOOP("AppIntents", "This shortcut has been disabled in Zelkora settings"));
  static inline const QString kNoItemsMessage =
      QString::fromUtf8(QT_TRANSLATE_NOOP("AppIntents", "No items in clipboard history"));
  // A paste that could only copy: the user pastes by hand.
  static inline const QString kCopiedNotPastedMessage =
      QString::fromUtf8(QT_TRANSLATE_NOOP("AppIntents", "Copied — press Ctrl+V to paste"));
  static inline const QString kLockedMessage = QString::fromUtf8(QT_TRANSLATE_NOOP(
      "AppIntents", "Zelkora asks for authentication to open the clipboard history"));
  // How long a locked action waits after its prompt closed before it runs.
  static constexpr int kAfterPromptMs = 400;

  explicit AppIntents(Services services) : m_services(std::move(services)) {}

  // The table's names (Launcher/ActionNames.h): "open", "close", "clear-history",
  // "copy-last-item", "paste-last-item" and the hotkey features' ("quick-paste", "history", ...,
  // "paste-1" to "paste-10").
  static const QStringList& actionNames();
  // Whether `action` names an action: one of actionNames(), or "transformation-" with a
  // transformation hotkey's identifier.
  static bool isActionName(const QString& action);

  // Runs one action. `ok` is false when it failed; the answer then is the error text. While the
  // history is locked, an action that shows or hands out the history answers kLockedMessage
  // and runs after the user typed the right password into the program's prompt.
  QString run(const QString& action, bool* ok);
  // The same, answering through `answer` (ok, then the answer or the error text): at once, or,
  // for "clear-history", once the erase is in the store file ("Cleared" only then).
  using Answer = std::function<void(bool ok, const QString& answer)>;
  void run(const QString& action, Answer answer);
  // The store did not take the erase: the items are back in the history.
  static inline const QString kClearNotStoredMessage = QString::fromUtf8(QT_TRANSLATE_NOOP(
      "AppIntents",
      "The history was not cleared: the store could not take the erase; the items are kept"));
  // The store is not open: the erase waits for it.
  static inline const QString kClearWaitingMessage = QString::fromUtf8(QT_TRANSLATE_NOOP(
      "AppIntents",
      "The history list was cleared, but the store is not open: the items are erased from it "
      "once it opens"));
  // The rows went, but not every trace of them.
  static inline const QString kClearTracesMessage = QString::fromUtf8(QT_TRANSLATE_NOOP(
      "AppIntents",
      "The history was cleared, but the store still holds traces of the items (a copy in its log "
      "or their link previews)"));

 private:
  // Starts the clear of the history, which calls `done` once it is in the store file (or the
  // store did not take it); the refusal (with `ok` false) when it does not start.
  std::optional<QString> startClear(bool* ok, std::function<void(HistoryErase::Result)> done);
  // What a clear that did not end in the store file says (in English).
  static QString notStoredText(HistoryErase::Result result);
  QString askThenRun(const QString& action);
  QString copyLastItem(bool* ok, bool paste);

  // An action of the table (Launcher/ActionNames.h): what runs it, the route of a hotkey feature
  // it calls, and its switch.
  using Run = QString (AppIntents::*)(const QString& action, bool* ok);
  struct Entry {
    QLatin1String name;
    Run run;
    std::function<void()> HotkeySet::Actions::*route;
    const Settings::Setting<bool>* enable;
  };
  // The table's entry of `action`; null when it names none.
  static const Entry* entryOf(const QString& action);
  // Calls `route` ("Started"), or says the build has none.
  static QString runRoute(const std::function<void()>& route, bool* ok);
  QString runFeature(const QString& action, bool* ok);
  QString runNumberedPaste(const QString& action, bool* ok);
  QString runTransformationPaste(const QUuid& id, bool* ok);
  QString runOpen(const QString& action, bool* ok);
  QString runClose(const QString& action, bool* ok);
  QString runClearHistory(const QString& action, bool* ok);
  QString runCopyLastItem(const QString& action, bool* ok);
  QString runPasteLastItem(const QString& action, bool* ok);

  Services m_services;
  QSet<QString> m_asking;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
