// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "Capture/RunningApplication.h"
#include "Platform/KeystrokeSender.h"
#include "Platform/WindowSystem.h"

class AppTrackingService;
class HistoryCopy;
class HistoryPaste;
class ItemActionPrompts;

// Pastes the item just written to the clipboard into the application the user worked in before
// our popover or history window came up: activates that application's window through the
// window manager, waits until it is active, releases the modifier keys the user still holds and
// sends the paste shortcut (Ctrl+V, Ctrl+Shift+V for terminals) once that program has seen the
// clipboard's new contents (see kWriteNoticeBoundMs). A Wayland program's window
// cannot be activated from here: the paste waits for the compositor to give it the focus back
// once our window has gone.
//
// Requests less than 0.3 seconds after the last accepted one are dropped (unless debouncing is
// switched off). When no previous application is known, or its window does not become active,
// no key press is sent: the item stays on the clipboard and a notification asks the user to
// paste by hand. Main thread.
class PasteIntoPreviousApplication : public QObject {
  Q_OBJECT
 public:
  // Each step of the road waits this long on the main queue.
  static constexpr int kStepDelayMs = 50;
  static constexpr int kCloseWindowDelayMs = 150;
  // After the activation request, the active window is checked every kActivationPollMs until
  // kActivationTimeoutMs.
  static constexpr int kActivationPollMs = 20;
  static constexpr int kActivationTimeoutMs = 1000;
  // A window activated through the compositor (a Wayland program's) is given longer: KWin runs
  // a script for it and reports back over the session bus.
  static constexpr int kCompositorActivationTimeoutMs = 3000;
  // The shortcut goes out once the target program has taken the type list of our write, and
  // at the latest when the write is kWriteNoticeBoundMs old for a program seen to read the list
  // only when it pastes (most do), kWriteNoticeWatcherBoundMs for one not pasted into yet or
  // seen to read each new list by itself (later on a busy machine), and kListKeeperBoundMs for
  // LibreOffice: it pastes from the list it read last for up to two seconds, whoever owns the
  // clipboard by then, and reads the lists when its window loses or gains the focus (so just
  // before our write, when our window comes up). Checked every kWriteNoticePollMs.
  static constexpr int kWriteNoticeBoundMs = 300;
  static constexpr int kWriteNoticeWatcherBoundMs = 1500;
  static constexpr int kListKeeperBoundMs = 2200;
  static constexpr int kWriteNoticePollMs = 5;
  static inline const QString kInstructionsTitle = QStringLiteral("Zelkora");
  static inline const QString kInstructionsBody = QString::fromUtf8(QT_TRANSLATE_NOOP(
      "PasteIntoPreviousApplication", "Item copied to clipboard. Press Ctrl+V to paste."));

  // Where a paste goes.
  struct Target {
    RunningApplication app;
    WindowSystem::WindowId window = 0;
    KeystrokeSender::PasteChord chord = KeystrokeSender::PasteChord::ctrlV;
    // Pastes from the type list it read last for a while (see kListKeeperBoundMs).
    bool keepsTypeList = false;
  };

  using AppResolver = std::function<std::optional<RunningApplication>()>;

  // None of the arguments is owned; `tracking` may be null.
  PasteIntoPreviousApplication(HistoryCopy& copyBack, HistoryPaste& pastes,
                               ItemActionPrompts& prompts, WindowSystem& windowSystem,
                               KeystrokeSender& keystrokes, AppTrackingService* tracking,
                               QObject* parent = nullptr);

  // The application delegate's own record of the previous application, asked before the
  // tracking service.
  void setPreviouslyActiveAppResolver(AppResolver resolver);
  // Whether the window before ours was one the window system cannot see (a Wayland program's on
  // GNOME). With no application to go back to, the paste then hides the history window, waits
  // for no window of ours (nor any other it can see) to be in front and sends Ctrl+V where the
  // keys reach such a window.
  void setUnseenWindowResolver(std::function<bool()> resolver);

  // The end of a copy from the list: pastes when Settings::singleClickAction is "paste", and hides
  // the history window when Settings::closeWindowOnCopyFromList is on. `copyStart` is the copy's
  // start on the monotonic clock (for the trace).
  void singleClickActionStep(qint64 copyStart);
  // Answers "com.brellow.Zelkora.triggerPasteAfterCopy": closes the popover and pastes 0.05
  // seconds later. Call once.
  void observeTriggerPasteAfterCopy();

  // Starts a paste unless one was accepted less than 0.3 seconds ago (while debounced).
  void simulatePaste();
  // Off: every request pastes (each is a pick of the user's, as in Quick Paste). On at start.
  void setDebounced(bool debounced) { m_debounced = debounced; }
  // Activates the previous application's window; nothing when none is known (nothing is
  // activated then).
  std::optional<Target> switchToPreviousApp();
  // Sends the shortcut to the now active target window; shows the instructions when it could
  // not be sent while sending is possible.
  void attemptAccessibilityPaste(const Target& target);
  // True when the shortcut was sent.
  bool simulatePasteWithAccessibility(const Target& target);
  // The notification that asks the user to press Ctrl+V.
  void showPasteInstructions();

  // WM_CLASS names (lower case) of terminals, which take Ctrl+Shift+V.
  static const QStringList& terminalWindowClasses();
  static KeystrokeSender::PasteChord chordForWindowClass(
      const std::optional<QPair<QString, QString>>& windowClass);
  // LibreOffice's windows (its X11 build names them "libreoffice…", older ones "soffice…").
  static bool keepsTypeListForWindowClass(
      const std::optional<QPair<QString, QString>>& windowClass);

 signals:
  // The end of an accepted paste request: whether the shortcut was sent.
  void pasteAttemptFinished(bool keystrokeSent);

 private:
  void waitForActivation(const Target& target, qint64 deadline);
  void waitForWriteNoticed(const Target& target, qint64 start);
  void waitForUnseenWindow(qint64 deadline);
  std::optional<RunningApplication> frontmostApp() const;
  std::optional<RunningApplication> previousApp(QString* source) const;
  void hideHistoryWindowLaterIfRequested();

  HistoryCopy& m_copyBack;
  HistoryPaste& m_pastes;
  ItemActionPrompts& m_prompts;
  WindowSystem& m_windowSystem;
  KeystrokeSender& m_keystrokes;
  AppTrackingService* m_tracking;
  AppResolver m_resolver;
  std::function<bool()> m_unseenWindow;
  bool m_observing = false;
  bool m_debounced = true;
};
