// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/ContextMenu/PickerActivity.h"

#include "Base/Clock.h"

PickerActivity& PickerActivity::share() {
  static PickerActivity flag;
  return flag;
}

PickerActivity& PickerActivity::translation() {
  static PickerActivity flag;
  return flag;
}

quint64 PickerActivity::begin() {
  ++m_generation;
  if (!m_active) {
    m_active = true;
    emit activeChanged(true);
  }
  return m_generation;
}

bool PickerActivity::end(quint64 generation) {
  if (generation != m_generation) return false;
  if (m_active) {
    m_active = false;
    emit activeChanged(false);
  }
  return true;
}

void PickerActivity::endAfter(quint64 generation, int delayMs) {
  Clock::shared().callAfter(delayMs, this, [this, generation] { end(generation); });
}
