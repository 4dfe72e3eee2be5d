#include "Platform/KeystrokeSender.h"

namespace {
KeystrokeSender* g_shared = nullptr;
}

KeystrokeSender& KeystrokeSender::shared() {
  Q_ASSERT(g_shared);
  return *g_shared;
}

void KeystrokeSender::setShared(KeystrokeSender* sender) { g_shared = sender; }
bool KeystrokeSender::hasShared() { return g_shared != nullptr; }

QString KeystrokeSender::chordText(PasteChord chord) {
  switch (chord) {
    case PasteChord::ctrlV:
      return QStringLiteral("Ctrl+V");
    case PasteChord::ctrlShiftV:
      return QStringLiteral("Ctrl+Shift+V");
  }
  return QString();
}
