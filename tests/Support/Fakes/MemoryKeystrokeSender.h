// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <functional>

#include "Platform/KeystrokeSender.h"

// A keystroke sender for tests: records what it was asked to send.
class MemoryKeystrokeSender : public KeystrokeSender {
 public:
  bool isAvailable() override { return available; }
  int releaseHeldModifiers() override;
  bool sendPaste(PasteChord chord) override;
  bool sendCut() override;

  // Whether synthesized input is possible; false makes every send fail.
  bool available = true;
  // Modifier keys the user holds; releaseHeldModifiers() releases them all.
  int heldModifiers = 0;
  // Makes sendPaste fail even while available.
  bool failSending = false;

  // "release-modifiers:<count>", "paste:<chord text>" and "cut:Ctrl+X" in call order.
  QStringList events;
  QList<PasteChord> sentChords;
  // Called with each event line as it is recorded.
  std::function<void(const QString&)> onEvent;

 private:
  void record(const QString& event);
};
