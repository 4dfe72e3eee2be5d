// SPDX-License-Identifier: GPL-3.0-or-later
#include "Support/Fakes/MemoryKeystrokeSender.h"

void MemoryKeystrokeSender::record(const QString& event) {
  events.append(event);
  if (onEvent) onEvent(event);
}

int MemoryKeystrokeSender::releaseHeldModifiers() {
  if (!available) return 0;
  const int released = heldModifiers;
  heldModifiers = 0;
  record(QStringLiteral("release-modifiers:") + QString::number(released));
  return released;
}

bool MemoryKeystrokeSender::sendPaste(PasteChord chord) {
  if (!available || failSending) return false;
  sentChords.append(chord);
  record(QStringLiteral("paste:") + chordText(chord));
  return true;
}

bool MemoryKeystrokeSender::sendCut() {
  if (!available || failSending) return false;
  record(QStringLiteral("cut:Ctrl+X"));
  return true;
}
