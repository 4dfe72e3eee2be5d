// SPDX-License-Identifier: GPL-3.0-or-later
#include "App/AppIntents.h"

#include "App/SettingsRevealGate.h"
#include "Base/Dispatch.h"
#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "History/ClipboardManager.h"
#include "History/HistoryCopy.h"
#include "Launcher/ActionNames.h"
#include "Vault/AuthenticationManager.h"

#include <QCoreApplication>
#include <QUuid>

namespace Log = DebugLog;

namespace {
// One of the class's fixed answers as the user reads it.
QString shown(const QString& english) {
  return QCoreApplication::translate("AppIntents", english.toUtf8().constData());
}
}  // namespace

const QStringList& AppIntents::actionNames() {
  static const QStringList names = [] {
    QStringList all;
    for (const char* name : kZelkoraActionNames) all.append(QLatin1String(name));
    return all;
  }();
  return names;
}

bool AppIntents::isActionName(const QString& action) {
  if (actionNames().contains(action)) return true;
  const QString prefix = QLatin1String(kZelkoraTransformationActionPrefix);
  return action.startsWith(prefix) &&
         !QUuid::fromString(QStringView(action).mid(prefix.size())).isNull();
}

std::optional<QString> AppIntents::runHotkeyAction(const QString& action, bool* ok) {
  const HotkeySet::Actions& routes = m_services.hotkeys;
  const QString started = QCoreApplication::translate("AppIntents", "Started");
  const auto runRoute = [&](const std::function<void()>& route) {
    if (!route)
      return QCoreApplication::translate("AppIntents",
                                         "This action is not available in this build of Zelkora");
    route();
    *ok = true;
    return started;
  };
  if (action == QLatin1String("history")) return runRoute(routes.toggleHistoryWindow);
  if (action == QLatin1String("quick-paste")) return runRoute(routes.popupHistory);
  if (action == QLatin1String("append")) return runRoute(routes.appendText);
  if (action == QLatin1String("island")) return runRoute(routes.copyPreviewReopen);
  if (action == QLatin1String("paste-stack")) return runRoute(routes.togglePasteStack);
  if (action == QLatin1String("file-shelf")) return runRoute(routes.showFileShelf);
  if (action == QLatin1String("screen-text")) return runRoute(routes.screenCapture);
  if (action.startsWith(QLatin1String("paste-")) && action != QLatin1String("paste-last-item")) {
    bool number = false;
    const int position = QStringView(action).mid(6).toInt(&number);
    if (!number || position < 1 || position > 10 || !actionNames().contains(action))
      return std::nullopt;
    const int slot = position - 1;
    if (!routes.pasteSlot) return runRoute({});
    if (!Settings::enableHotkeyPaste.get()) return shown(kDisabledMessage);
    // While the history is locked the route asks for the password first; once it is open, a
    // position past the end of the history has nothing to paste.
    if (OpenGate::isOpen()) {
      ClipboardManager* history = m_services.history ? m_services.history() : nullptr;
      const qsizetype count = history ? history->clipboardItems().size() : 0;
      if (count == 0) return shown(kNoItemsMessage);
      if (slot >= count)
        return QCoreApplication::translate(
                   "AppIntents",
                   "Nothing to paste at position %1: the clipboard history holds %2 "
                   "item(s)")
            .arg(position)
            .arg(count);
    }
    return runRoute(routes.pasteSlot ? std::function<void()>([&routes, slot] { routes.pasteSlot(slot); })
                                     : std::function<void()>());
  }
  const QString prefix = QLatin1String(kZelkoraTransformationActionPrefix);
  if (action.startsWith(prefix)) {
    const QUuid id = QUuid::fromString(QStringView(action).mid(prefix.size()));
    if (id.isNull()) return std::nullopt;
    const QList<HotkeySet::TransformationHotkey> hotkeys =
        m_services.transformationHotkeys ? m_services.transformationHotkeys()
                                         : QList<HotkeySet::TransformationHotkey>();
    for (const HotkeySet::TransformationHotkey& hotkey : hotkeys)
      if (hotkey.id == id && hotkey.isEnabled)
        return runRoute(routes.transformationPaste
                            ? std::function<void()>([&routes, hotkey] { routes.transformationPaste(hotkey); })
                            : std::function<void()>());
    return QCoreApplication::translate("AppIntents",
                                       "No enabled transformation paste has the identifier %1")
        .arg(id.toString(QUuid::WithoutBraces).toUpper());
  }
  return std::nullopt;
}

QString AppIntents::run(const QString& action, bool* ok) {
  *ok = false;
  // An action asked for while a "close" counts down wants the program that does it: the quit is
  // called off, so that "Opened" is not followed by the program going away.
  if (action != QLatin1String("close") && m_services.keepRunning) m_services.keepRunning();
  if (const auto answer = runHotkeyAction(action, ok)) return *answer;
  if (action == QLatin1String("open")) {
    if (!OpenGate::isOpen()) return askThenRun(action);
    if (m_services.open) m_services.open();
    *ok = true;
    return QCoreApplication::translate("AppIntents", "Opened");
  }
  if (action == QLatin1String("close")) {
    if (m_services.quitAfter) m_services.quitAfter(kCloseDelayMs);
    *ok = true;
    return QCoreApplication::translate("AppIntents", "Closing");
  }
  if (action == QLatin1String("clear-history")) {
    // No caller waits for this answer (a clear after the password prompt): a store that did not
    // take the erase is told in the log.
    if (const std::optional<QString> refusal = startClear(ok, [](HistoryErase::Result result) {
          if (result != HistoryErase::Result::stored)
            Log::console(QStringLiteral("[AppIntents] clear-history: ") + notStoredText(result));
        }))
      return *refusal;
    *ok = true;
    return QCoreApplication::translate("AppIntents", "Clearing");
  }
  if (action == QLatin1String("copy-last-item")) {
    if (!Settings::enableCopyLastItemShortcut.get()) return shown(kDisabledMessage);
    if (!OpenGate::isOpen()) return askThenRun(action);
    return copyLastItem(ok, false);
  }
  if (action == QLatin1String("paste-last-item")) {
    if (!Settings::enablePasteLastItemShortcut.get()) return shown(kDisabledMessage);
    if (!OpenGate::isOpen()) return askThenRun(action);
    return copyLastItem(ok, true);
  }
  return QCoreApplication::translate("AppIntents", "Unknown action \"%1\"; the actions are: %2")
      .arg(action, actionNames().join(QStringLiteral(", ")));
}

void AppIntents::run(const QString& action, Answer answer) {
  if (action == QLatin1String("clear-history")) {
    bool ok = false;
    std::weak_ptr<bool> alive = m_alive;
    const std::optional<QString> refusal =
        startClear(&ok, [answer, alive](HistoryErase::Result result) {
          if (alive.expired()) return;
          if (result == HistoryErase::Result::stored)
            answer(true, QCoreApplication::translate("AppIntents", "Cleared"));
          else
            answer(false, shown(notStoredText(result)));
        });
    if (refusal) answer(ok, *refusal);
    return;
  }
  bool ok = false;
  const QString text = run(action, &ok);
  answer(ok, text);
}

QString AppIntents::notStoredText(HistoryErase::Result result) {
  switch (result) {
    case HistoryErase::Result::kept:
      return kClearNotStoredMessage;
    case HistoryErase::Result::waiting:
      return kClearWaitingMessage;
    case HistoryErase::Result::stored:
    case HistoryErase::Result::traces:
      break;
  }
  return kClearTracesMessage;
}

std::optional<QString> AppIntents::startClear(bool* ok,
                                              std::function<void(HistoryErase::Result)> done) {
  *ok = false;
  if (!Settings::enableClearHistoryShortcut.get())
    return shown(kDisabledMessage);
  if (!OpenGate::isOpen()) return askThenRun(QStringLiteral("clear-history"));
  ClipboardManager* history = m_services.history ? m_services.history() : nullptr;
  if (!history)
    return QCoreApplication::translate("AppIntents", "Failed to clear clipboard history");
  // Through the history, so that the list on screen and the store stay one.
  history->clearHistory(false, std::nullopt, std::move(done));
  NotificationCenter::defaultCenter().post(QStringLiteral("CopyHistoryCleared"));
  *ok = true;
  return std::nullopt;
}

QString AppIntents::askThenRun(const QString& action) {
  // The caller is answered now; the action runs once the right password was typed into the
  // program's prompt, and not at all when it is cancelled.
  if (m_asking.contains(action)) return shown(kLockedMessage);
  m_asking.insert(action);
  std::weak_ptr<bool> alive = m_alive;
  AuthenticationManager::requestHistory([this, alive, action](bool unlocked) {
    if (alive.expired()) return;
    m_asking.remove(action);
    if (!unlocked) return;
    Log::console(QStringLiteral("[AppIntents] %1 after authentication").arg(action));
    // The prompt has just closed: the window the user works in gets the keyboard back first.
    Dispatch::mainAsyncAfter(kAfterPromptMs, nullptr, [this, alive, action] {
      if (alive.expired()) return;
      bool done = false;
      const QString answer = run(action, &done);
      if (!done) Log::console(QStringLiteral("[AppIntents] %1: %2").arg(action, answer));
    });
  });
  return shown(kLockedMessage);
}

QString AppIntents::copyLastItem(bool* ok, bool paste) {
  if (!OpenGate::isOpen()) return shown(kLockedMessage);
  ClipboardManager* history = m_services.history ? m_services.history() : nullptr;
  if (!history) return shown(kNoItemsMessage);
  // The newest copy, pinned or not; deleted items are in the trash, not in the list.
  ClipboardItemPtr newest;
  for (const ClipboardItemPtr& item : history->clipboardItems())
    if (!newest || item->date() > newest->date()) newest = item;
  if (!newest) return shown(kNoItemsMessage);

  // The kind in English for the log, and as the user reads it for the answer.
  QString kind;
  QString shownKind;
  if (newest->originalImageData() || newest->hasPersistedImageData()) {
    kind = QStringLiteral("Image");
    shownKind = QCoreApplication::translate("AppIntents", "Image");
  } else if (newest->content() && !newest->content()->isEmpty()) {
    kind = newest->isConcealed() ? QStringLiteral("Concealed text") : QStringLiteral("Text");
    shownKind = newest->isConcealed() ? QCoreApplication::translate("AppIntents", "Concealed text")
                                      : QCoreApplication::translate("AppIntents", "Text");
  } else if (newest->fileURLs() && !newest->fileURLs()->isEmpty()) {
    kind = QStringLiteral("%1 file(s)").arg(newest->fileURLs()->size());
    shownKind =
        QCoreApplication::translate("AppIntents", "%1 file(s)").arg(newest->fileURLs()->size());
  } else if (newest->fileURL()) {
    kind = QStringLiteral("1 file(s)");
    shownKind = QCoreApplication::translate("AppIntents", "1 file(s)");
  } else {
    return shown(kNoItemsMessage);
  }

  // Where no key press can reach the window in front, the item is copied for the user to paste
  // and the answer says so.
  const bool keysReach = !paste || !m_services.pasteReachesFront || m_services.pasteReachesFront();
  if (!history->copyBack().copyItemToPasteboard(newest))
    return QCoreApplication::translate(
        "AppIntents", "Could not copy the last item: the clipboard did not take it");
  if (!keysReach) return shown(kCopiedNotPastedMessage);
  if (paste && history->copyBack().isCopyPending()) {
    // A file copy is written once its file is read: the paste keystroke follows it then. Where
    // that paste is to ask the desktop for its keyboard first, it will be the user's to press.
    const bool asksFirst = m_services.pasteAsksFirst && m_services.pasteAsksFirst();
    std::weak_ptr<bool> alive = m_alive;
    history->copyBack().afterPendingCopy(history, [this, alive, kind](bool written) {
      if (alive.expired() || !written) return;
      if ((!m_services.paste || !m_services.paste()) &&
          !(m_services.pasteLeftToUser && m_services.pasteLeftToUser()))
        Log::console(QStringLiteral("[AppIntents] Copied: %1, but the paste keystroke could not be sent")
                         .arg(kind));
    });
    if (asksFirst) return shown(kCopiedNotPastedMessage);
    *ok = true;
    return QCoreApplication::translate("AppIntents", "Pasted: %1").arg(shownKind);
  }
  if (paste) {
    if (!m_services.paste || !m_services.paste())
      return m_services.pasteLeftToUser && m_services.pasteLeftToUser()
                 ? shown(kCopiedNotPastedMessage)
                 : QCoreApplication::translate(
                       "AppIntents", "Copied: %1, but the paste keystroke could not be sent")
                       .arg(shownKind);
    *ok = true;
    return QCoreApplication::translate("AppIntents", "Pasted: %1").arg(shownKind);
  }
  *ok = true;
  return QCoreApplication::translate("AppIntents", "Copied: %1").arg(shownKind);
}
