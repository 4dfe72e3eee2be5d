// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>

#include "Actions/PasteIntoPreviousApplication.h"
#include "App/AppLaunch.h"
#include "App/LinuxPlatform.h"
#include "App/TextSelectionHooks.h"
#include "Base/UserDefaults.h"
#include "Capture/AppTrackingService.h"
#include "History/ClipboardManager.h"
#include "History/HistoryCopy.h"
#include "Items/ClipboardItem.h"
#include "Platform/KeystrokeSender.h"

// Wires the popup that appears for selected text: what it watches, and what Copy, Cut and Paste
// do. The monitor and the popup share the desktop's pointer watcher, and the actions are built
// anew for the text they are asked for. The tracking and the delegate are looked up when an action
// runs, because the delegate is made only after the services are filled. The two free functions
// below send the paste shortcut and recognise terminals; pasteIntoActiveWindow also serves the
// paste requests of other processes.
void AppLaunch::setUpSelectionPopup() {
  // Copy takes the selected text itself into the clipboard and the history (no copy shortcut is
  // sent: in a terminal it would be an interrupt); Cut sends Ctrl+X, whose copy the capture
  // records, except to a terminal, whose text cannot be cut and is copied instead; Paste sends
  // the paste shortcut.
  TextSelectionHooks::Services selectionServices;
  selectionServices.monitor.pointer = &desktop.pointerWatcher();
  selectionServices.monitor.selection = &desktop.primarySelection();
  selectionServices.monitor.frontmostBundleIdentifier = [this]() -> std::optional<QString> {
    // No tracking, no known front application and an application without an identifier all give
    // nullopt.
    const std::optional<RunningApplication> app =
        tracking ? tracking->frontmostApplication() : std::nullopt;
    return app ? app->bundleIdentifier : std::nullopt;
  };
  selectionServices.popup.pointer = &desktop.pointerWatcher();
  selectionServices.popup.keys = &desktop.keyPressWatcher();
  const auto copySelectedText = [this](const QString& text) {
    ClipboardManager* manager = delegate ? delegate->clipboardManager() : nullptr;
    if (!manager) return;
    const std::optional<RunningApplication> app =
        tracking ? tracking->frontmostApplication() : std::nullopt;
    // The clipboard comes first: if it cannot be written, the user hears a beep and no item is
    // added, so the history does not list a copy that failed.
    if (!manager->copyBack().copyText(text, QStringLiteral("text_selection_popup_copy"), false)) {
      QApplication::beep();
      return;
    }
    ClipboardItem::Basics basics;
    basics.sourceAppBundleIdentifier = app ? app->bundleIdentifier : std::nullopt;
    manager->addClipboardItem(ClipboardItem::initWithText(basics, text));
  };
  // The actions hold their own copy of the text, so they act on the selection the popup was opened
  // for even if another one is made meanwhile.
  selectionServices.actionsFor = [this, copySelectedText](const QString& text) {
    TextSelectionPopupController::Actions actions;
    actions.copy = [copySelectedText, text] { copySelectedText(text); };
    actions.cut = [this, copySelectedText, text] {
      KeystrokeSender& keys = desktop.keystrokeSender();
      // Where Ctrl+X cannot be sent or would not cut, the text is at least copied; the selection
      // itself stays in place.
      if (activeWindowIsTerminal(desktop) || !keys.isAvailable()) {
        copySelectedText(text);
        return;
      }
      // A modifier the user still holds would join the shortcut: with Shift down, Ctrl+X would
      // arrive as Ctrl+Shift+X.
      keys.releaseHeldModifiers();
      if (!keys.sendCut()) QApplication::beep();
    };
    actions.paste = [this] {
      if (!pasteIntoActiveWindow(desktop)) QApplication::beep();
    };
    return actions;
  };
  textSelection =
      std::make_unique<TextSelectionHooks>(UserDefaults::standard(), std::move(selectionServices));
  services.updateTextSelectionMonitoring = [this] {
    textSelection->updateTextSelectionMonitoring();
  };
  services.stopTextSelectionMonitor = [this] { textSelection->stopTextSelectionMonitor(); };
}

// Only sends the shortcut, so the clipboard must already hold what is to be pasted. False means
// that no keystroke could be sent; the caller decides how to tell the user.
bool pasteIntoActiveWindow(LinuxPlatform& desktop) {
  KeystrokeSender& keys = desktop.keystrokeSender();
  if (!keys.isAvailable()) return false;
  KeystrokeSender::PasteChord chord = KeystrokeSender::PasteChord::ctrlV;
  // In a terminal Ctrl+V is a control character for the program running there, so terminals get
  // Ctrl+Shift+V.
  if (activeWindowIsTerminal(desktop)) chord = KeystrokeSender::PasteChord::ctrlShiftV;
  keys.releaseHeldModifiers();
  return keys.sendPaste(chord);
}

// Answers false when there is no window system, no active window or no window class, so an unknown
// window is treated as an ordinary one and gets the plain shortcuts.
bool activeWindowIsTerminal(LinuxPlatform& desktop) {
  WindowSystem* windows = desktop.windowSystem();
  if (!windows) return false;
  const auto active = windows->activeWindow();
  const auto classes = active ? windows->windowClass(*active) : std::nullopt;
  // The class is lowercased before the lookup: a window of class XTerm is looked up as xterm.
  return classes &&
         PasteIntoPreviousApplication::terminalWindowClasses().contains(classes->second.toLower());
}
