// SPDX-License-Identifier: GPL-3.0-or-later
#include "Actions/PasteIntoPreviousApplication.h"

#include "Actions/ItemActionPrompts.h"
#include "Actions/ItemActionTrace.h"
#include "Actions/KeystrokePermission.h"
#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Capture/AppTrackingService.h"
#include "Diagnostics/TestProbe.h"
#include "History/HistoryCopy.h"
#include "History/HistoryPaste.h"
#include "Items/AppNotifications.h"
#include "Platform/Pasteboard.h"

namespace {

using Trace = ItemActionTrace;

// An application as the log names it: by its process, never by its name or id.
QString processOf(const RunningApplication& app) {
  return QStringLiteral("pid=") + QString::number(app.pid);
}

QString windowText(WindowSystem::WindowId window) {
  return QStringLiteral("0x") + QString::number(window, 16);
}

}  // namespace

PasteIntoPreviousApplication::PasteIntoPreviousApplication(
    HistoryCopy& copyBack, HistoryPaste& pastes, ItemActionPrompts& prompts,
    WindowSystem& windowSystem, KeystrokeSender& keystrokes, AppTrackingService* tracking,
    QObject* parent)
    : QObject(parent),
      m_copyBack(copyBack),
      m_pastes(pastes),
      m_prompts(prompts),
      m_windowSystem(windowSystem),
      m_keystrokes(keystrokes),
      m_tracking(tracking) {}

void PasteIntoPreviousApplication::setPreviouslyActiveAppResolver(AppResolver resolver) {
  m_resolver = std::move(resolver);
}

void PasteIntoPreviousApplication::setUnseenWindowResolver(std::function<bool()> resolver) {
  m_unseenWindow = std::move(resolver);
}

const QStringList& PasteIntoPreviousApplication::terminalWindowClasses() {
  static const QStringList classes = {
      QStringLiteral("gnome-terminal"),
      QStringLiteral("gnome-terminal-server"),
      QStringLiteral("org.gnome.terminal"),
      QStringLiteral("kgx"),
      QStringLiteral("org.gnome.console"),
      QStringLiteral("konsole"),
      QStringLiteral("org.kde.konsole"),
      QStringLiteral("xfce4-terminal"),
      QStringLiteral("mate-terminal"),
      QStringLiteral("lxterminal"),
      QStringLiteral("qterminal"),
      QStringLiteral("terminator"),
      QStringLiteral("tilix"),
      QStringLiteral("com.gexperts.tilix"),
      QStringLiteral("alacritty"),
      QStringLiteral("kitty"),
      QStringLiteral("wezterm"),
      QStringLiteral("org.wezfurlong.wezterm"),
      QStringLiteral("foot"),
      QStringLiteral("terminology"),
      QStringLiteral("sakura"),
      QStringLiteral("guake"),
      QStringLiteral("tilda"),
      QStringLiteral("yakuake"),
      QStringLiteral("cool-retro-term"),
      QStringLiteral("deepin-terminal"),
      QStringLiteral("ghostty"),
      QStringLiteral("com.mitchellh.ghostty"),
      QStringLiteral("blackbox"),
      QStringLiteral("com.raggesilver.blackbox"),
      QStringLiteral("x-terminal-emulator"),
      QStringLiteral("tabby"),
      QStringLiteral("hyper"),
      QStringLiteral("st-256color"),
  };
  return classes;
}

KeystrokeSender::PasteChord PasteIntoPreviousApplication::chordForWindowClass(
    const std::optional<QPair<QString, QString>>& windowClass) {
  if (windowClass) {
    const QStringList& terminals = terminalWindowClasses();
    if (terminals.contains(windowClass->first.toLower()) ||
        terminals.contains(windowClass->second.toLower()))
      return KeystrokeSender::PasteChord::ctrlShiftV;
  }
  return KeystrokeSender::PasteChord::ctrlV;
}

bool PasteIntoPreviousApplication::keepsTypeListForWindowClass(
    const std::optional<QPair<QString, QString>>& windowClass) {
  if (!windowClass) return false;
  for (const QString& name : {windowClass->first.toLower(), windowClass->second.toLower()})
    if (name.startsWith(QLatin1String("libreoffice")) || name.startsWith(QLatin1String("soffice")))
      return true;
  return false;
}

std::optional<RunningApplication> PasteIntoPreviousApplication::frontmostApp() const {
  return m_tracking ? m_tracking->frontmostApplication() : std::nullopt;
}

std::optional<RunningApplication> PasteIntoPreviousApplication::previousApp(QString* source) const {
  if (m_resolver) {
    if (std::optional<RunningApplication> app = m_resolver()) {
      if (source) *source = QStringLiteral("AppDelegate");
      return app;
    }
  }
  if (m_tracking) {
    if (std::optional<RunningApplication> app = m_tracking->previouslyActiveApp()) {
      if (source) *source = QStringLiteral("AppTrackingService");
      return app;
    }
  }
  return std::nullopt;
}

void PasteIntoPreviousApplication::hideHistoryWindowLaterIfRequested() {
  if (!Settings::closeWindowOnCopyFromList.get()) return;
  Dispatch::mainAsyncAfter(kCloseWindowDelayMs, this,
                           [this] { m_prompts.hideVisibleHistoryWindow(); });
}

void PasteIntoPreviousApplication::singleClickActionStep(qint64 copyStart) {
  const QString action = Settings::singleClickAction.get();
  const bool paste = action == QStringLiteral("paste");
  Trace::debug([&] {
    return QStringLiteral("[StatusBarMenu] 🖱️ Single-click paste enabled: ") +
           Trace::boolText(paste);
  });
  if (paste) {
    Trace::debug([] {
      return QStringLiteral(
          "[StatusBarMenu] 🖱️ Single-click paste is enabled, proceeding with paste "
          "simulation");
    });
    Trace::debug(
        [] { return QStringLiteral("[StatusBarMenu] 🖱️ Closing popover before auto-paste"); });
    m_prompts.closePopover();
    Dispatch::mainAsyncAfter(kStepDelayMs, this, [this] {
      Trace::debug([] {
        return QStringLiteral("[StatusBarMenu] 🖱️ Triggering simulatePaste() after delay");
      });
      simulatePaste();
    });
  } else {
    Trace::debug([] {
      return QStringLiteral(
          "[StatusBarMenu] 🖱️ Single-click paste is disabled, not simulating paste");
    });
    Trace::trace("COPY", [&] {
      return QStringLiteral("single-click copy flow finished at +") +
             QString::number(Trace::elapsedMs(copyStart)) + QStringLiteral("ms");
    });
  }
  hideHistoryWindowLaterIfRequested();
}

void PasteIntoPreviousApplication::observeTriggerPasteAfterCopy() {
  if (m_observing) return;
  m_observing = true;
  NotificationCenter::defaultCenter().addObserver(
      AppNotifications::triggerPasteAfterCopy(), this, [this](const Notification&) {
        TestProbe::shared().record(QStringLiteral("triggerPasteAfterCopy"));
        Trace::trace("PASTE", [&] {
          return QStringLiteral("received triggerPasteAfterCopy frontmost=") +
                 Trace::describe(frontmostApp()) + QStringLiteral(" historyWindows=") +
                 QString::number(m_prompts.visibleHistoryWindowCount());
        });
        m_prompts.closePopover();
        Dispatch::mainAsyncAfter(kStepDelayMs, this, [this] {
          Trace::trace("PASTE", [] { return QStringLiteral("calling simulatePaste()"); });
          simulatePaste();
        });
      });
}

void PasteIntoPreviousApplication::simulatePaste() {
  // A copy of an image or audio file is written once its file is read: the paste waits for it,
  // and never pastes what the clipboard held before a copy that failed.
  if (m_copyBack.isCopyPending()) {
    Trace::trace("PASTE", [] { return QStringLiteral("simulatePaste() waits for the copy"); });
    m_copyBack.afterPendingCopy(this, [this](bool written) {
      if (written) simulatePaste();
    });
    return;
  }
  Trace::trace("PASTE", [&] {
    return QStringLiteral("simulatePaste() frontmostBefore=") + Trace::describe(frontmostApp()) +
           QStringLiteral(" target=") + Trace::describe(previousApp(nullptr));
  });
  if (m_debounced && !m_pastes.shouldDebouncePaste(Clock::shared().now())) {
    Trace::trace("PASTE",
                 [] { return QStringLiteral("simulatePaste() blocked by requestPaste debounce"); });
    Trace::debug([] {
      return QStringLiteral(
          "[StatusBarMenu] 🖱️ simulatePaste() debounced — skipping duplicate");
    });
    return;
  }
  TestProbe::shared().record(QStringLiteral("simulatePaste"));
  Trace::trace("PASTE", [] { return QStringLiteral("simulatePaste() accepted"); });
  Trace::debug([] { return QStringLiteral("[StatusBarMenu] 🖱️ simulatePaste() called"); });

  const std::optional<Target> target = switchToPreviousApp();
  if (!target && m_unseenWindow && m_unseenWindow()) {
    Trace::trace("PASTE", [] {
      return QStringLiteral("the window before ours cannot be seen; waiting for ours to go");
    });
    // That window cannot be activated from here: only the history window's going gives it the
    // keyboard back (Quick Paste's panel has gone already).
    if (m_prompts.visibleHistoryWindowCount() > 0) m_prompts.hideVisibleHistoryWindow();
    const qint64 deadline = Clock::shared().monotonicMs() + kActivationTimeoutMs;
    Dispatch::mainAsyncAfter(kStepDelayMs, this, [this, deadline] { waitForUnseenWindow(deadline); });
    return;
  }
  if (!target) {
    // Pasting into whatever window happens to be in front could put the item into the wrong
    // program: leave it on the clipboard and say so.
    Trace::trace("PASTE", [] {
      return QStringLiteral("no previous application; item left on the clipboard, no keystroke");
    });
    showPasteInstructions();
    emit pasteAttemptFinished(false);
    return;
  }
  const qint64 deadline =
      Clock::shared().monotonicMs() + (m_windowSystem.isOutsideStacking(target->window)
                                           ? kCompositorActivationTimeoutMs
                                           : kActivationTimeoutMs);
  const Target copy = *target;
  Dispatch::mainAsyncAfter(kStepDelayMs, this,
                           [this, copy, deadline] { waitForActivation(copy, deadline); });
}

std::optional<PasteIntoPreviousApplication::Target>
PasteIntoPreviousApplication::switchToPreviousApp() {
  Trace::debug(
      [] { return QStringLiteral("[StatusBarMenu] 🎯 Looking for previously active app..."); });
  Trace::trace("APP", [&] {
    return QStringLiteral("switchToPreviousApp() frontmost=") + Trace::describe(frontmostApp());
  });

  QString source;
  std::optional<RunningApplication> app = previousApp(&source);
  if (app && app->pid == m_windowSystem.ownPid()) {
    Trace::trace("APP", [&] {
      return QStringLiteral("target source=") + source + QStringLiteral(" is Zelkora itself");
    });
    app.reset();
  }
  if (!app) {
    Trace::debug([] {
      return QStringLiteral(
          "[StatusBarMenu] 🎯 ❌ Could not get previously active app; not sending a keystroke");
    });
    Trace::trace("APP", [] { return QStringLiteral("no previous application known"); });
    return std::nullopt;
  }
  Trace::trace("APP", [&] {
    return QStringLiteral("target source=") + source + QStringLiteral(" app=") +
           Trace::describe(app);
  });
  // An application known by its window (a Wayland program's) is pasted into that window; the
  // others into their process's front window.
  const std::optional<WindowSystem::WindowId> window =
      app->window ? std::optional<WindowSystem::WindowId>(app->window)
                  : m_windowSystem.frontWindowOfProcess(app->pid);
  if (!window) {
    Trace::trace("APP", [&] {
      return QStringLiteral("no window of the target pid=") + QString::number(app->pid);
    });
    Trace::debug([&] {
      return QStringLiteral("[StatusBarMenu] 🎯 ❌ No window found for ") + processOf(*app);
    });
    return std::nullopt;
  }
  Trace::debug([&] {
    return QStringLiteral("[StatusBarMenu] 🎯 Attempting to switch to: ") + processOf(*app);
  });
  const bool activated = m_windowSystem.activateWindow(*window);
  const QString label = source == QStringLiteral("AppDelegate") ? QStringLiteral("AppDelegate")
                                                                : QStringLiteral("shared");
  Trace::trace("APP", [&] {
    return QStringLiteral("activate(") + label + QStringLiteral(" target) window=") +
           windowText(*window) + QStringLiteral(" success=") + Trace::boolText(activated) +
           QStringLiteral(" frontmostNow=") + Trace::describe(frontmostApp());
  });
  Trace::debug([&] {
    return activated ? QStringLiteral("[StatusBarMenu] 🎯 ✅ Successfully activated previous app")
                     : QStringLiteral("[StatusBarMenu] 🎯 ❌ Failed to activate previous app");
  });
  Target target;
  target.app = *app;
  target.window = *window;
  const std::optional<QPair<QString, QString>> windowClass = m_windowSystem.windowClass(*window);
  target.chord = chordForWindowClass(windowClass);
  target.keepsTypeList = keepsTypeListForWindowClass(windowClass);
  return target;
}

void PasteIntoPreviousApplication::waitForActivation(const Target& target, qint64 deadline) {
  if (m_windowSystem.activeWindow() == target.window) {
    waitForWriteNoticed(target, Clock::shared().monotonicMs());
    return;
  }
  if (Clock::shared().monotonicMs() >= deadline) {
    Trace::trace("APP", [&] {
      return QStringLiteral("target window ") + windowText(target.window) +
             QStringLiteral(" did not become active; no keystroke");
    });
    Trace::debug([] {
      return QStringLiteral(
          "[StatusBarMenu] 🎯 ❌ Previous app did not become active; not sending a keystroke");
    });
    showPasteInstructions();
    emit pasteAttemptFinished(false);
    return;
  }
  const Target copy = target;
  Dispatch::mainAsyncAfter(kActivationPollMs, this,
                           [this, copy, deadline] { waitForActivation(copy, deadline); });
}

void PasteIntoPreviousApplication::waitForUnseenWindow(qint64 deadline) {
  if (!m_windowSystem.activeWindow()) {
    // A window of ours or another seen one would be the answer; none is: the unseen one has the
    // keyboard again. Only keys that reach it are sent.
    if (m_keystrokes.reachesFrontWindow()) {
      waitForWriteNoticed(Target{}, Clock::shared().monotonicMs());
      return;
    }
    Trace::trace("APP", [] { return QStringLiteral("no keys reach the window in front"); });
  } else if (Clock::shared().monotonicMs() < deadline) {
    Dispatch::mainAsyncAfter(kActivationPollMs, this,
                             [this, deadline] { waitForUnseenWindow(deadline); });
    return;
  } else {
    Trace::trace("APP", [] { return QStringLiteral("a seen window stayed in front; no keystroke"); });
  }
  showPasteInstructions();
  emit pasteAttemptFinished(false);
}

void PasteIntoPreviousApplication::waitForWriteNoticed(const Target& target, qint64 start) {
  // The write's own age bounds the wait: the pasteboard answers true once it is old enough.
  if (!Pasteboard::hasGeneral() ||
      Pasteboard::general().writeNoticedBy(
          target.window, target.keepsTypeList ? kListKeeperBoundMs : kWriteNoticeBoundMs,
          kWriteNoticeWatcherBoundMs)) {
    Trace::trace("PASTE", [&] {
      return QStringLiteral("the clipboard's new contents are known to the target after +") +
             QString::number(Clock::shared().monotonicMs() - start) + QStringLiteral("ms");
    });
    attemptAccessibilityPaste(target);
    return;
  }
  const Target copy = target;
  Dispatch::mainAsyncAfter(kWriteNoticePollMs, this,
                           [this, copy, start] { waitForWriteNoticed(copy, start); });
}

void PasteIntoPreviousApplication::attemptAccessibilityPaste(const Target& target) {
  Trace::trace("PASTE", [&] {
    return QStringLiteral("attempting accessibility paste frontmostNow=") +
           Trace::describe(frontmostApp());
  });
  const bool sent = simulatePasteWithAccessibility(target);
  if (sent) {
    Trace::trace("PASTE", [] { return QStringLiteral("accessibility paste reported success"); });
    Trace::debug(
        [] { return QStringLiteral("[StatusBarMenu] 🖱️ ✅ Paste completed via XTest"); });
  } else if (!KeystrokePermission::isTrusted(m_keystrokes, false,
                                             QStringLiteral("main-list-fallback"))) {
    Trace::trace("PASTE", [] {
      return QStringLiteral("accessibility permission missing; permission alert already shown");
    });
  } else {
    Trace::trace("PASTE", [] {
      return QStringLiteral("accessibility paste failed -> showing instructions");
    });
    showPasteInstructions();
  }
  emit pasteAttemptFinished(sent);
}

bool PasteIntoPreviousApplication::simulatePasteWithAccessibility(const Target& target) {
  Trace::debug([] { return QStringLiteral("[StatusBarMenu] 🖱️ Attempting paste via XTest"); });
  const bool trusted =
      KeystrokePermission::isTrusted(m_keystrokes, true, QStringLiteral("main-list"));
  Trace::trace("AX", [&] { return QStringLiteral("permission=") + Trace::boolText(trusted); });
  Trace::debug([&] {
    return QStringLiteral("[StatusBarMenu] 🖱️ Accessibility permission: ") +
           Trace::boolText(trusted);
  });
  if (!trusted) {
    Trace::trace("AX", [] {
      return QStringLiteral("aborting because accessibility permission is not granted");
    });
    Trace::debug([] {
      return QStringLiteral(
          "[StatusBarMenu] 🖱️ ❌ Cannot simulate paste - accessibility permission not "
          "granted");
    });
    Dispatch::mainAsync(this, [this] {
      KeystrokePermission::showRequiredAlert(m_prompts, QStringLiteral("main-list"));
    });
    return false;
  }
  Trace::trace("AX", [&] {
    return QStringLiteral("target window=") + windowText(target.window) + QStringLiteral(" pid=") +
           QString::number(target.app.pid);
  });
  const int released = m_keystrokes.releaseHeldModifiers();
  if (released > 0)
    Trace::trace("AX", [&] {
      return QStringLiteral("released ") + QString::number(released) +
             QStringLiteral(" held modifier keys");
    });
  const QString chord = KeystrokeSender::chordText(target.chord);
  if (!m_keystrokes.sendPaste(target.chord)) {
    Trace::trace("AX", [&] { return QStringLiteral("failed to post ") + chord; });
    Trace::debug(
        [] { return QStringLiteral("[StatusBarMenu] 🖱️ Failed to create key events"); });
    return false;
  }
  Trace::trace("AX", [&] {
    return QStringLiteral("posted targeted ") + chord + QStringLiteral(" to window=") +
           windowText(target.window) + QStringLiteral(" pid=") + QString::number(target.app.pid);
  });
  Trace::debug(
      [&] { return QStringLiteral("[StatusBarMenu] 🖱️ ✅ Paste successful: ") + chord; });
  return true;
}

void PasteIntoPreviousApplication::showPasteInstructions() {
  Trace::debug(
      [] { return QStringLiteral("[StatusBarMenu] 🖱️ Showing paste instructions to user"); });
  Dispatch::mainAsync(this, [this] {
    m_prompts.deliverNotification(kInstructionsTitle, tr(kInstructionsBody.toUtf8().constData()));
  });
}
