// SPDX-License-Identifier: GPL-3.0-or-later
#include "App/HotkeyActions.h"

#include "App/SettingsRevealGate.h"
#include "Base/Settings.h"

#include <QPointer>
#include <algorithm>

#include "Base/Clock.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "History/ClipboardManager.h"
#include "History/HistoryCopy.h"
#include "Platform/Pasteboard.h"
#include "Platform/PasteboardOutlet.h"
#include "Platform/PasteboardType.h"
#include "Platform/PrimarySelection.h"
#include "Text/TransformationManager.h"

using LogType = DebugConfig::LogType;
namespace Log = DebugLog;

HotkeyActions::HotkeyActions(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services)) {}

// The routes to windows this program does not have stay unset, so their hotkeys are not
// grabbed.
HotkeySet::Actions HotkeyActions::hotkeySetActions() {
  QPointer<HotkeyActions> self(this);
  HotkeySet::Actions actions;
  actions.toggleHistoryWindow = [self] {
    if (self && self->m_services.toggleHistoryWindow) self->m_services.toggleHistoryWindow();
  };
  if (m_services.openQuickPaste)
    actions.popupHistory = [self] {
      if (self) self->debouncePopupHistory();
    };
  actions.appendText = [self] {
    if (self) self->debounceAppendText();
  };
  if (m_services.reopenCopyPreview)
    actions.copyPreviewReopen = [self] {
      if (self) self->debounceCopyPreviewReopen();
    };
  if (m_services.togglePasteStack)
    actions.togglePasteStack = [self] {
      if (self && self->history()) self->m_services.togglePasteStack();
    };
  if (m_services.showFileShelf)
    actions.showFileShelf = [self] {
      if (self) self->m_services.showFileShelf();
    };
  if (m_services.startScreenCapture)
    actions.screenCapture = [self] {
      if (self && self->history()) self->m_services.startScreenCapture();
    };
  actions.pasteSlot = [self](int slot) {
    if (self) self->pasteSlot(slot);
  };
  actions.transformationPaste = [self](const HotkeySet::TransformationHotkey& hotkey) {
    if (self)
      self->performTransformationPaste(hotkey.id,
                                       hotkey.action.value<TransformationPasteHotkeyAction>());
  };
  return actions;
}

ClipboardManager* HotkeyActions::history() const {
  return m_services.history ? m_services.history() : nullptr;
}

// ---- the gate ----------------------------------------------------------------------------------

HotkeyActions::Finish HotkeyActions::holdFor(Gate& gate) {
  QPointer<HotkeyActions> self(this);
  Gate* held = &gate;
  return [self, held] {
    if (!self) return;
    Clock::shared().callAfter(kHoldMs, self, [held] { held->processing = false; });
  };
}

void HotkeyActions::runDebounced(Gate& gate, std::function<void(Finish)> action) {
  const qint64 now = Clock::shared().monotonicMs();
  if (now - gate.lastMs < kDebounceMs) return;
  gate.lastMs = now;
  if (gate.processing) return;
  gate.processing = true;
  // Started after the key event in progress.
  Finish finish = holdFor(gate);
  Clock::shared().callAfter(0, this, [action = std::move(action), finish] { action(finish); });
}

void HotkeyActions::debouncePopupHistory() {
  // Opening is always a fresh panel: a second open waiting is the same open.
  pressPopup(kPopupOpen, PressTurns::Meeting::merge, [this] {
    if (m_services.openQuickPaste && history())
      m_services.openQuickPaste();
    else
      Log::debug(LogType::hotkey, "[AppDelegate] 🔑 No Quick Paste panel to open");
  });
}

void HotkeyActions::togglePopupHistory() {
  Log::console(QStringLiteral("[AppDelegate] 🔑 🚀 togglePopupHistory() CALLED!"));
  pressPopup(kPopupToggle, PressTurns::Meeting::cancel, [this] {
    if (!history())
      Log::console(QStringLiteral("[AppDelegate] No clipboard manager available for popup history"));
    else if (m_services.toggleQuickPaste)
      m_services.toggleQuickPaste();
  });
}

void HotkeyActions::pressPopup(int kind, PressTurns::Meeting meeting, std::function<void()> action) {
  if (m_popup.isBusy())
    Log::console(QStringLiteral(
        "[AppDelegate] 🔑 Quick Paste waits for the panel's last change to take effect"));
  QPointer<HotkeyActions> self(this);
  m_popup.press(kind, meeting, [self, action = std::move(action)](const PressTurns::Finish& finish) {
    if (!self) return finish(false);
    // Started after the key or click event in progress.
    Clock::shared().callAfter(0, self, [action, finish] {
      action();
      finish(true);
    });
  });
}

void HotkeyActions::debounceCopyPreviewReopen() {
  runDebounced(m_copyPreview, [this](Finish finish) {
    if (m_services.reopenCopyPreview) m_services.reopenCopyPreview();
    finish();
  });
}

void HotkeyActions::debounceAppendText() {
  runDebounced(m_append, [this](Finish finish) { handleAppendText(std::move(finish)); });
}

// ---- append ------------------------------------------------------------------------------------

// The text comes from the selection the other application offers (X11 PRIMARY); no copy
// shortcut is sent to it, which in a terminal would be an interrupt.
void HotkeyActions::handleAppendText(Finish finish) {
  // The append writes a history item: while the history is locked the password comes first.
  if (!OpenGate::isOpen()) {
    QPointer<HotkeyActions> self(this);
    OpenGate::request([self](bool open) {
      if (open && self)
        Clock::shared().callAfter(kAfterPromptMs, self, [self] {
          if (self) self->handleAppendText([] {});
        });
    });
    finish();
    return;
  }
  if (!m_services.selection) {
    beep();
    finish();
    return;
  }
  QPointer<HotkeyActions> self(this);
  m_services.selection->readText(this, [self, finish](std::optional<QString> text) {
    if (!self) return;
    const QString trimmed = text ? text->trimmed() : QString();
    if (trimmed.isEmpty()) {
      Log::debug(LogType::hotkey, "[AppDelegate] Append: no selected text");
      self->beep();
      finish();
      return;
    }
    if (ClipboardManager* history = self->history()) {
      history->captureState().pendingAppendText = trimmed;
      history->copyBack().appendFromDoubleTap(trimmed);
    }
    finish();
  });
}

// ---- numbered paste ----------------------------------------------------------------------------

void HotkeyActions::pasteSlot(int slot) {
  if (!Settings::enableHotkeyPaste.get()) return;
  if (!OpenGate::isOpen()) {
    QPointer<HotkeyActions> self(this);
    OpenGate::request([self, slot](bool open) {
      // After the prompt, the window the user works in has the keyboard again first.
      if (open && self)
        Clock::shared().callAfter(kAfterPromptMs, self, [self, slot] {
          if (self) self->pasteSlot(slot);
        });
    });
    return;
  }
  if (!m_services.canSendKeystrokes || !m_services.canSendKeystrokes()) {
    beep();
    return;
  }
  ClipboardManager* manager = history();
  if (!manager) return;
  const ClipboardItemList& items = manager->clipboardItems();
  if (slot < 0 || slot >= items.size()) return;
  manager->copyBack().copyItemToPasteboard(items.at(slot));
  schedulePaste();
}

// ---- transformation paste ----------------------------------------------------------------------

// The clipboard text (or the newest item's) through the hotkey's transformation, written as plain
// text that stays out of the history, then pasted. Every way of not pasting beeps.
void HotkeyActions::performTransformationPaste(const QUuid& hotkeyID,
                                               const TransformationPasteHotkeyAction& action,
                                               bool revealed) {
  const auto refuse = [this](const char* why) {
    Log::debug(LogType::hotkey, QStringLiteral("[AppDelegate] Transformation paste: ") +
                                    QLatin1String(why));
    m_revealedPass.reset();
    beep();
  };
  if (!m_services.canSendKeystrokes || !m_services.canSendKeystrokes())
    return refuse("keystrokes cannot be sent");
  QPointer<HotkeyActions> self(this);
  // After a prompt the window the user works in has the keyboard again first.
  const auto again = [self, hotkeyID, action](bool reveal) {
    Clock::shared().callAfter(kAfterPromptMs, self, [self, hotkeyID, action, reveal] {
      if (self) self->performTransformationPaste(hotkeyID, action, reveal);
    });
  };
  // The paste writes through the one way out, closed while the history is locked, whether the
  // text comes from the clipboard or from the newest item: the password comes first.
  if (!OpenGate::isOpen()) {
    OpenGate::request([again, revealed](bool open) {
      if (open) again(revealed);
    });
    return;
  }
  ClipboardManager* manager = history();
  std::optional<QString> text;
  bool concealed = false;
  if (Pasteboard::hasGeneral()) {
    text = Pasteboard::general().stringForType(PasteboardType::string);
    // A password manager's text on the clipboard stays concealed when it goes out transformed.
    concealed = text && Pasteboard::general().types().contains(PasteboardType::concealed);
  }
  if (!text && manager && !manager->clipboardItems().isEmpty()) {
    // The newest item is the history's: a concealed one is read only through the reveal gate
    // too.
    const ClipboardItemPtr newest = manager->clipboardItems().first();
    concealed = newest->isConcealed();
    if (concealed && !revealed) {
      PasteboardOutlet::ask(true, QStringLiteral("transformation-paste"),
                            [self, again](std::optional<PasteboardOutlet::Pass> pass) {
                              if (!pass || !self) return;
                              self->m_revealedPass = std::move(pass);
                              again(true);
                            });
      return;
    }
    text = newest->content();
  }
  if (!text || text->isEmpty()) return refuse("no text");

  QString result = *text;
  if (action.kind != TransformationPasteHotkeyAction::Kind::plainText) {
    TransformationManager* transformations =
        m_services.transformations ? m_services.transformations() : nullptr;
    TransformRule rule;
    if (action.kind == TransformationPasteHotkeyAction::Kind::transformationRule) {
      const QList<TransformRule> rules = transformations ? transformations->rules() : QList<TransformRule>();
      const auto found = std::find_if(rules.cbegin(), rules.cend(),
                                      [&action](const TransformRule& r) { return r.id == action.ruleID; });
      if (found == rules.cend()) return refuse("the rule is gone");
      rule = *found;
    } else {
      const TransformationPasteTemplateConfiguration& config = action.templateConfig;
      rule.id = QUuid::createUuid();
      rule.name = config.name;
      rule.type = config.type;
      rule.parameters = config.parameters;
      rule.isEnabled = true;
      rule.trigger = TransformTrigger::manual;
      rule.condition = TransformCondition::always;
      rule.createdDate = rule.modifiedDate = QDateTime::currentDateTimeUtc();
    }
    if (!transformations || !transformations->isEnabled())
      return refuse("transformations are switched off");
    const TransformationEngine::Result applied = transformations->engine().apply(rule, result);
    if (!applied.text) return refuse("the transformation failed");
    result = *applied.text;
  }

  if (!manager) return refuse("no history");
  const QString label = kTransformationLabelPrefix + hotkeyID.toString(QUuid::WithoutBraces).toUpper();
  // A concealed text leaves concealed, with the leave the reveal gave above (asked for here when
  // the text came from the clipboard).
  const std::optional<PasteboardOutlet::Pass> pass = std::exchange(m_revealedPass, std::nullopt);
  const bool written = pass && revealed ? manager->copyBack().copyText(*pass, result, label, false)
                                        : manager->copyBack().copyText(result, label, false, concealed);
  if (!written) return refuse("the clipboard was not written");
  schedulePaste();
}

void HotkeyActions::schedulePaste() {
  Clock::shared().callAfter(kPasteDelayMs, this, [this] {
    const auto send = [this](bool written) {
      if (!written) return;
      if (!m_services.sendPaste || !m_services.sendPaste())
        Log::debug(LogType::hotkey, "[AppDelegate] The paste keystroke could not be sent");
    };
    // A copy of an image or audio file is written once its file is read.
    if (ClipboardManager* manager = history())
      manager->copyBack().afterPendingCopy(this, send);
    else
      send(true);
  });
}

void HotkeyActions::beep() {
  if (m_services.beep) m_services.beep();
}
