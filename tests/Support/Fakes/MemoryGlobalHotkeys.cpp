// SPDX-License-Identifier: GPL-3.0-or-later
#include "Support/Fakes/MemoryGlobalHotkeys.h"

int MemoryGlobalHotkeys::grab(quint32 identifier, int keyCode, qint64 modifierMask) {
  calls.append({QStringLiteral("grab"), identifier});
  if (forcedGrabStatus) return *forcedGrabStatus;
  if (!available) return unavailable;
  if (!isValidCombination(keyCode, modifierMask)) return invalidCombination;
  if (grabs.contains(identifier)) return identifierInUse;
  const Combination combination{keyCode, modifierMask & kModifierBits};
  if (takenElsewhere.contains(combination)) return conflict;
  for (const Combination& held : std::as_const(grabs))
    if (held == combination) return conflict;
  grabs.insert(identifier, combination);
  return ok;
}

int MemoryGlobalHotkeys::release(quint32 identifier) {
  calls.append({QStringLiteral("release"), identifier});
  if (!grabs.remove(identifier)) return notGrabbed;
  if (forcedReleaseStatus) return *forcedReleaseStatus;
  return ok;
}

bool MemoryGlobalHotkeys::press(quint32 identifier) {
  if (!grabs.contains(identifier)) return false;
  emit pressed(identifier);
  return true;
}

bool MemoryGlobalHotkeys::pressCombination(int keyCode, qint64 modifierMask) {
  const Combination combination{keyCode, modifierMask & kModifierBits};
  for (auto it = grabs.constBegin(); it != grabs.constEnd(); ++it) {
    if (*it == combination) {
      emit pressed(it.key());
      return true;
    }
  }
  return false;
}
