// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Platform/SystemAppearance.h"

// A desktop appearance the test switches by hand; switching emits `changed` as the desktop does.
class MemorySystemAppearance : public SystemAppearance {
 public:
  explicit MemorySystemAppearance(ColorScheme scheme = ColorScheme::light) : m_scheme(scheme) {}
  ColorScheme colorScheme() const override { return m_scheme; }
  void setColorScheme(ColorScheme scheme) {
    m_scheme = scheme;
    emit changed();
  }

 private:
  ColorScheme m_scheme;
};
