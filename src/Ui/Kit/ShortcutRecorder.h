// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>
#include <optional>

class QKeyEvent;

// The click-to-record field of a global hotkey. It holds a combination in the stored form (a
// virtual key code and an event-modifier mask, so exported settings stay compatible) and
// reports a new one through recorded(). A click starts a recording: the global hotkeys are
// paused ("DisableHotkeysForRecording") until it ends ("EnableHotkeysAfterRecording"), and the
// field takes every key before the window's shortcuts. A key with Ctrl, Alt, Shift or Super
// ends it; modifier keys alone never do; a key without a modifier is refused (it would take the
// key from every program); Escape alone, a second click, leaving the field or 30 seconds cancel
// it. Main thread.
class ShortcutRecorder : public QPushButton {
  Q_OBJECT
 public:
  static constexpr int kTimeoutMs = 30000;

  ShortcutRecorder(qint64 modifiers, qint64 keyCode, const QString& debugId,
                   QWidget* parent = nullptr);
  ~ShortcutRecorder() override;

  qint64 modifiers() const { return m_modifiers; }
  qint64 keyCode() const { return m_keyCode; }
  const QString& debugId() const { return m_debugId; }
  // A combination stored elsewhere; taken only while not recording.
  void setCombination(qint64 modifiers, qint64 keyCode);

  bool isRecording() const { return m_recording; }
  void startRecording();
  // Ends a recording without taking a key; nothing while not recording.
  void cancelRecording();

  // "Ctrl+Alt+Z": the stored combination's text, key code 0 being the A key. "None" for no
  // combination; a value out of the stored range gives "Invalid Shortcut".
  static QString hotkeyDisplayString(qint64 modifiers, qint64 keyCode);
  // A command's label with the keys that run it, named as above: "Bold (Ctrl+B)".
  static QString labelWithKeys(const QString& label, Qt::KeyboardModifiers modifiers, Qt::Key key);
  // The key's own name ("Z", "F5", "Return"); nothing for a code without a key.
  static std::optional<QString> keyName(qint64 keyCode);
  // The stored key code of a key event: shifted symbols of the US layout count as their keys
  // (Shift+1 is the 1 key). Nothing for a modifier key or a key without a code.
  static std::optional<int> keyCodeOfEvent(const QKeyEvent& event);

 signals:
  // A recording took this combination (also when it equals the old one).
  void recorded(qint64 modifiers, qint64 keyCode);
  void recordingChanged(bool recording);

 protected:
  bool event(QEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void handleKey(QKeyEvent* event);
  void finish(bool took);
  void refresh();

  qint64 m_modifiers;
  qint64 m_keyCode;
  QString m_debugId;
  bool m_recording = false;
  // The modifiers held while recording, and why the last key was refused.
  qint64 m_heldModifiers = 0;
  QString m_refusal;
  // Each recording's token: a time-out of an earlier recording finds another one.
  quint64 m_token = 0;
};
