// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/ShortcutRecorder.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <cstdio>

#include "Actions/HotkeySet.h"
#include "Base/Dispatch.h"
#include "Base/NotificationCenter.h"
#include "Diagnostics/DebugLog.h"
#include "Ui/Kit/KeyCodes.h"

namespace {

void say(const QString& line) { DebugLog::console(line); }

bool inStoredRange(qint64 modifiers, qint64 keyCode) {
  return modifiers >= 0 && modifiers <= 0xFFFFFFFFLL && keyCode >= 0 && keyCode <= 0xFFFF;
}

// The keys of the US layout's shifted symbols.
int unshifted(int key) {
  switch (key) {
    case Qt::Key_Exclam: return Qt::Key_1;
    case Qt::Key_At: return Qt::Key_2;
    case Qt::Key_NumberSign: return Qt::Key_3;
    case Qt::Key_Dollar: return Qt::Key_4;
    case Qt::Key_Percent: return Qt::Key_5;
    case Qt::Key_AsciiCircum: return Qt::Key_6;
    case Qt::Key_Ampersand: return Qt::Key_7;
    case Qt::Key_Asterisk: return Qt::Key_8;
    case Qt::Key_ParenLeft: return Qt::Key_9;
    case Qt::Key_ParenRight: return Qt::Key_0;
    case Qt::Key_Underscore: return Qt::Key_Minus;
    case Qt::Key_Plus: return Qt::Key_Equal;
    case Qt::Key_BraceLeft: return Qt::Key_BracketLeft;
    case Qt::Key_BraceRight: return Qt::Key_BracketRight;
    case Qt::Key_Bar: return Qt::Key_Backslash;
    case Qt::Key_Colon: return Qt::Key_Semicolon;
    case Qt::Key_QuoteDbl: return Qt::Key_Apostrophe;
    case Qt::Key_Less: return Qt::Key_Comma;
    case Qt::Key_Greater: return Qt::Key_Period;
    case Qt::Key_Question: return Qt::Key_Slash;
    case Qt::Key_AsciiTilde: return Qt::Key_QuoteLeft;
    default: return key;
  }
}

bool isModifierKey(int key) {
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
      return true;
    default:
      return false;
  }
}

// The modifier a modifier key stands for (its press may or may not carry it yet).
qint64 ownModifier(int key) {
  switch (key) {
    case Qt::Key_Shift: return qint64(KeyCodes::kShift);
    case Qt::Key_Control: return qint64(KeyCodes::kCtrl);
    case Qt::Key_Alt: return qint64(KeyCodes::kAlt);
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R: return qint64(KeyCodes::kSuper);
    default: return 0;
  }
}

QStringList modifierNames(qint64 modifiers) {
  QStringList parts;
  if (modifiers & qint64(KeyCodes::kCtrl))
    parts << QCoreApplication::translate("ShortcutRecorder", "Ctrl");
  if (modifiers & qint64(KeyCodes::kAlt))
    parts << QCoreApplication::translate("ShortcutRecorder", "Alt");
  if (modifiers & qint64(KeyCodes::kShift))
    parts << QCoreApplication::translate("ShortcutRecorder", "Shift");
  if (modifiers & qint64(KeyCodes::kSuper))
    parts << QCoreApplication::translate("ShortcutRecorder", "Super");
  return parts;
}

}  // namespace

ShortcutRecorder::ShortcutRecorder(qint64 modifiers, qint64 keyCode, const QString& debugId,
                                   QWidget* parent)
    : QPushButton(parent), m_modifiers(modifiers), m_keyCode(keyCode), m_debugId(debugId) {
  setObjectName(QStringLiteral("shortcutRecorder.") + debugId);
  setMinimumWidth(180);
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleDescription(tr("Click to record"));
  setToolTip(tr("Click to record a new shortcut"));
  say(QStringLiteral("[ShortcutRecorderView] %1 Init with modifiers: %2, keyCode: %3")
          .arg(debugId)
          .arg(modifiers)
          .arg(keyCode));
  connect(this, &QPushButton::clicked, this, [this] {
    if (m_recording)
      cancelRecording();
    else
      startRecording();
  });
  refresh();
}

ShortcutRecorder::~ShortcutRecorder() {
  if (m_recording) NotificationCenter::defaultCenter().post(QStringLiteral("EnableHotkeysAfterRecording"));
}

void ShortcutRecorder::setCombination(qint64 modifiers, qint64 keyCode) {
  if (m_recording) return;
  m_modifiers = modifiers;
  m_keyCode = keyCode;
  refresh();
}

std::optional<QString> ShortcutRecorder::keyName(qint64 keyCode) {
  if (keyCode < 0 || keyCode > 0xFFFF) return std::nullopt;
  const std::optional<int> key = KeyCodes::qtKey(int(keyCode));
  if (!key) return std::nullopt;
  const QString name = QKeySequence(*key).toString(QKeySequence::PortableText);
  // The keypad's keys are told apart from the main block's.
  if (KeyCodes::keyCode(*key, false) != int(keyCode)) return tr("Keypad %1").arg(name);
  return name;
}

QString ShortcutRecorder::hotkeyDisplayString(qint64 modifiers, qint64 keyCode) {
  if (!inStoredRange(modifiers, keyCode)) return tr("Invalid Shortcut");
  QStringList parts = modifierNames(modifiers);
  // Key code 0 is the A key; with nothing else it stands for no combination.
  if (keyCode != 0 || !parts.isEmpty())
    if (const std::optional<QString> name = keyName(keyCode)) parts << *name;
  return parts.isEmpty() ? tr("None") : parts.join(QLatin1Char('+'));
}

QString ShortcutRecorder::labelWithKeys(const QString& label, Qt::KeyboardModifiers modifiers,
                                        Qt::Key key) {
  const std::optional<int> code = KeyCodes::keyCode(key);
  if (!code) return label;
  return label + QStringLiteral(" (") +
         hotkeyDisplayString(qint64(KeyCodes::modifierMask(modifiers)), *code) + QLatin1Char(')');
}

std::optional<int> ShortcutRecorder::keyCodeOfEvent(const QKeyEvent& event) {
  if (isModifierKey(event.key())) return std::nullopt;
  const bool keypad = event.modifiers() & Qt::KeypadModifier;
  if (keypad)
    if (const std::optional<int> code = KeyCodes::keyCode(event.key(), true)) return code;
  return KeyCodes::keyCode(unshifted(event.key()), false);
}

void ShortcutRecorder::startRecording() {
  if (m_recording) return;
  m_recording = true;
  m_heldModifiers = 0;
  m_refusal.clear();
  const quint64 token = ++m_token;
  NotificationCenter::defaultCenter().post(QStringLiteral("DisableHotkeysForRecording"));
  setFocus(Qt::OtherFocusReason);
  setDown(true);
  QPointer<ShortcutRecorder> self(this);
  Dispatch::mainAsyncAfter(kTimeoutMs, this, [self, token] {
    if (!self || !self->m_recording || self->m_token != token) return;
    say(QStringLiteral("[ShortcutRecorderView] %1 Recording timeout - auto-canceling and "
                       "re-enabling hotkeys")
            .arg(self->m_debugId));
    self->finish(false);
  });
  refresh();
  emit recordingChanged(true);
}

void ShortcutRecorder::cancelRecording() {
  if (m_recording) finish(false);
}

void ShortcutRecorder::finish(bool took) {
  m_recording = false;
  m_heldModifiers = 0;
  m_refusal.clear();
  setDown(false);
  say(QStringLiteral("[ShortcutRecorderView] %1 Recording stopped. Saved modifiers: %2, keyCode: %3")
          .arg(m_debugId)
          .arg(m_modifiers)
          .arg(m_keyCode));
  refresh();
  // The new combination is stored before the hotkeys come back, so they come back with it.
  if (took) emit recorded(m_modifiers, m_keyCode);
  NotificationCenter::defaultCenter().post(QStringLiteral("EnableHotkeysAfterRecording"));
  emit recordingChanged(false);
}

bool ShortcutRecorder::event(QEvent* event) {
  if (m_recording) {
    switch (event->type()) {
      case QEvent::ShortcutOverride:
        // The key comes here, not to the window's shortcuts.
        event->accept();
        return true;
      case QEvent::KeyPress:
        handleKey(static_cast<QKeyEvent*>(event));
        return true;
      case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        m_heldModifiers = qint64(KeyCodes::modifierMask(key->modifiers())) & ~ownModifier(key->key());
        refresh();
        return true;
      }
      default:
        break;
    }
  }
  return QPushButton::event(event);
}

void ShortcutRecorder::handleKey(QKeyEvent* event) {
  const qint64 mask = qint64(KeyCodes::modifierMask(event->modifiers()));
  if (event->key() == Qt::Key_Escape && mask == 0) {
    say(QStringLiteral("[ShortcutRecorder] %1 Local monitor: Escape pressed - canceling recording")
            .arg(m_debugId));
    finish(false);
    return;
  }
  if (event->isAutoRepeat()) return;
  const std::optional<int> code = keyCodeOfEvent(*event);
  if (!code) {
    // A modifier key (or one without a code): the recording goes on, showing what is held.
    m_heldModifiers = mask | ownModifier(event->key());
    if (!isModifierKey(event->key())) m_refusal = tr("This key cannot be a shortcut");
    refresh();
    return;
  }
  if (!HotkeySet::isRecordable(*code, mask)) {
    m_heldModifiers = 0;
    m_refusal = tr("Add Ctrl, Alt, Shift or Super");
    refresh();
    return;
  }
  say(QStringLiteral("[ShortcutRecorder] %1 Local monitor: Recorded key %2 with modifiers raw: %3")
          .arg(m_debugId)
          .arg(*code)
          .arg(mask));
  m_modifiers = mask;
  m_keyCode = *code;
  finish(true);
}

void ShortcutRecorder::focusOutEvent(QFocusEvent* event) {
  // Keys no longer come here: the recording cannot go on.
  if (m_recording && QApplication::activePopupWidget() == nullptr) cancelRecording();
  QPushButton::focusOutEvent(event);
}

void ShortcutRecorder::hideEvent(QHideEvent* event) {
  cancelRecording();
  QPushButton::hideEvent(event);
}

void ShortcutRecorder::refresh() {
  QString label;
  if (m_recording) {
    label = m_heldModifiers
                ? modifierNames(m_heldModifiers).join(QLatin1Char('+')) + QStringLiteral("+…")
                : tr("Recording...");
    if (!m_refusal.isEmpty()) label = m_refusal;
  } else {
    label = hotkeyDisplayString(m_modifiers, m_keyCode);
  }
  setText(label);
  setAccessibleName(
      tr("Shortcut: %1")
          .arg(m_recording ? tr("recording") : hotkeyDisplayString(m_modifiers, m_keyCode)));
  // Only the tint while recording is the recorder's own: every other colour is its window's,
  // which may have a light or dark look of its own.
  QPalette colors;
  if (m_recording) {
    QColor tint(Qt::red);
    tint.setAlphaF(0.15);
    colors.setColor(QPalette::Button, tint);
  }
  setPalette(colors);
}
