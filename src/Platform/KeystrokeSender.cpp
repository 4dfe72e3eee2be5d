// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/KeystrokeSender.h"

QString KeystrokeSender::chordText(PasteChord chord) {
  switch (chord) {
    case PasteChord::ctrlV:
      return QStringLiteral("Ctrl+V");
    case PasteChord::ctrlShiftV:
      return QStringLiteral("Ctrl+Shift+V");
  }
  return QString();
}
