// SPDX-License-Identifier: GPL-3.0-or-later
#include "Support/Fakes/MemoryRevealGate.h"

void MemoryRevealGate::requestReveal(const ClipboardItemPtr& item, const QString& purpose,
                                     Completion completion) {
  requests.append({item ? item->id() : QUuid(), purpose});
  if (deferAnswers) {
    m_waiting.append(std::move(completion));
    return;
  }
  completion(grants);
}

void MemoryRevealGate::answer(bool granted) {
  if (m_waiting.isEmpty()) return;
  Completion completion = m_waiting.takeFirst();
  completion(granted);
}
