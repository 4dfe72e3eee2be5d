// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusMessage>
#include <QVariant>
#include <optional>

#include "Platform/SystemAppearance.h"

// The desktop's colour scheme from the desktop portal ("org.freedesktop.appearance"
// "color-scheme": 1 prefers dark, 2 prefers light), followed through its SettingChanged signal.
// Without a portal, or with no preference, the lightness of the application palette's window
// colour at construction decides (construct it before a theme sets the application palette).
// The portal is asked without waiting: until it answers the palette decides, and an answer that
// differs is told through changed().
class PortalSystemAppearance : public SystemAppearance {
  Q_OBJECT
 public:
  explicit PortalSystemAppearance(QObject* parent = nullptr);
  ColorScheme colorScheme() const override;

  // The scheme a portal value stands for; nothing for "no preference" or an unknown value.
  static std::optional<ColorScheme> schemeFromPortalValue(const QVariant& value);

 private slots:
  void settingChanged(const QDBusMessage& message);

 private:
  void readPortal();

  std::optional<ColorScheme> m_portalScheme;
  quint64 m_changesSeen = 0;  // SettingChanged signals taken
  ColorScheme m_paletteScheme = ColorScheme::light;
};
