// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <limits>
#include <optional>

#include "Actions/HotkeySet.h"
#include "App/PressTurns.h"
#include "Platform/PasteboardOutlet.h"
#include "Text/TransformationPasteHotkey.h"

class ClipboardManager;
class PrimarySelection;
class TransformationManager;

// What the global hotkeys do (the history window toggle apart, which the delegate does):
// append the text selected in another application to the history, paste one of the first ten
// items, paste the clipboard through a text transformation, and the routes to the windows of
// Quick Paste, the copy preview, the paste stack, the file shelf and screen capture (each a
// service, empty while that window does not exist). Append and the copy preview each have a
// debounce gate, so a held or bouncing combination runs its action once. Quick Paste's presses
// (its hotkey, the middle button) are taken in turn instead: one that comes while the panel
// still opens or closes from the last waits for it, and none is lost. Main thread.
class HotkeyActions : public QObject {
  Q_OBJECT
 public:
  static constexpr int kDebounceMs = 300;
  static constexpr int kHoldMs = 500;
  // How long a paste waits after the password prompt closed.
  static constexpr int kAfterPromptMs = 400;
  static constexpr int kPasteDelayMs = 50;
  static inline const QString kTransformationLabelPrefix =
      QStringLiteral("transformation_paste_hotkey_");

  struct Services {
    // The history; null before it exists.
    std::function<ClipboardManager*()> history;
    // The text selected in other applications (not owned; null: none can be read).
    PrimarySelection* selection = nullptr;
    // Whether key presses can be sent to another application at all.
    std::function<bool()> canSendKeystrokes;
    // Sends the paste shortcut to the application that has the keyboard.
    std::function<bool()> sendPaste;
    std::function<void()> beep;
    std::function<void()> toggleHistoryWindow;
    // Each empty while its window does not exist in this program.
    std::function<void()> openQuickPaste;
    std::function<void()> toggleQuickPaste;
    std::function<void()> reopenCopyPreview;
    std::function<void()> togglePasteStack;
    std::function<void()> showFileShelf;
    std::function<void()> startScreenCapture;
    // The user's rules and the switch of transformations; null: none.
    std::function<TransformationManager*()> transformations;
  };

  // One debounced action: the time of the last press that passed the interval test, and
  // whether the action runs or holds.
  struct Gate {
    qint64 lastMs = std::numeric_limits<qint64>::min() / 2;
    bool processing = false;
  };

  explicit HotkeyActions(Services services, QObject* parent = nullptr);

  // The actions for the hotkey set.
  HotkeySet::Actions hotkeySetActions();

  void debouncePopupHistory();
  void debounceAppendText();
  void debounceCopyPreviewReopen();
  // The middle mouse button's route to Quick Paste, in turn with the hotkey's.
  void togglePopupHistory();
  // Pastes history item `slot` (0 is the newest) when the numbered paste hotkeys are on.
  void pasteSlot(int slot);
  // Pastes the clipboard text (the newest item's when the clipboard holds none) through the
  // hotkey's transformation; the written text is labelled with the hotkey's id and does not enter
  // the history. Beeps instead when there is no text, transformations are off, the rule is gone
  // or fails. The newest item is taken only through the open gate, and a concealed one through
  // the reveal gate as well (`revealed`: that gate was passed).
  void performTransformationPaste(const QUuid& hotkeyID,
                                  const TransformationPasteHotkeyAction& action,
                                  bool revealed = false);


 private:
  using Finish = std::function<void()>;
  ClipboardManager* history() const;
  // Runs `action` unless the gate drops the press; the action calls Finish on every path.
  void runDebounced(Gate& gate, std::function<void(Finish)> action);
  Finish holdFor(Gate& gate);
  enum PopupPress { kPopupOpen, kPopupToggle };
  // A press of Quick Paste's: `action` runs in its turn, after the event in progress.
  void pressPopup(int kind, PressTurns::Meeting meeting, std::function<void()> action);
  void handleAppendText(Finish finish);
  void schedulePaste();
  void beep();

  Services m_services;
  PressTurns m_popup;
  Gate m_append;
  Gate m_copyPreview;
  // The reveal gate's leave for the concealed item of a transformation paste, until its write.
  std::optional<PasteboardOutlet::Pass> m_revealedPass;
};
