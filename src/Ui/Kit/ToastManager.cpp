// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/ToastManager.h"

#include <cmath>

#include "Base/Clock.h"

ToastManager::ToastManager(QObject* parent) : QObject(parent) {}

void ToastManager::show(const ToastMessage& toast) {
  const quint64 generation = ++m_generation;
  m_hideTimerArmed = false;
  m_currentToast = toast;
  m_isVisible = true;
  if (toast.type != ToastMessage::ToastType::loading) {
    m_hideTimerArmed = true;
    const int delayMs = int(std::lround(std::max(0.0, toast.duration) * 1000.0));
    Clock::shared().callAfter(delayMs, this, [this, generation] {
      if (generation == m_generation && m_hideTimerArmed) hide();
    });
  }
  emit changed();
}

void ToastManager::hide() {
  const quint64 generation = ++m_generation;
  m_hideTimerArmed = false;
  m_isVisible = false;
  // The toast stays set for the slide-out and is cleared afterwards, unless a newer toast was
  // shown meanwhile: that one keeps its text.
  Clock::shared().callAfter(kClearDelayMs, this, [this, generation] {
    if (generation != m_generation) return;
    m_currentToast.reset();
    emit changed();
  });
  emit changed();
}
