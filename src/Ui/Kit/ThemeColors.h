// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

#include "Base/ColorScheme.h"
#include "Ui/Kit/AppTheme.h"

// The twenty colour roles of one theme. Every theme but `system` has one fixed palette; the
// `system` palette follows the desktop's light or dark appearance and is built afresh each time.
struct ThemeColors {
  QColor primary;
  QColor secondary;
  QColor background;
  QColor secondaryBackground;
  QColor tertiaryBackground;
  QColor text;
  QColor secondaryText;
  QColor accent;
  QColor divider;
  QColor cardBackground;
  QColor hoverBackground;
  QColor selectedBackground;
  QColor buttonBackground;
  QColor buttonHoverBackground;
  QColor scrollbarBackground;
  QColor scrollbarThumb;
  std::optional<QColor> contentText;
  std::optional<QColor> contentSecondaryText;
  QList<QColor> alternatingRowColors;
  QList<QColor> borderColors;

  bool operator==(const ThemeColors&) const = default;

  // The palette of `theme`; `systemScheme` is the desktop's appearance, read only by `system`.
  static ThemeColors forTheme(AppTheme theme, ColorScheme systemScheme);
  // The `system` palette for the desktop appearance `scheme`.
  static ThemeColors defaultPalette(ColorScheme scheme);

  // The tint of a named interface element ("trash-icon", "tab-history-inactive", "main-border",
  // ...) in `theme`, whose palette this is. Stable across launches.
  QColor iconColor(const QString& name, AppTheme theme) const;

  // The hash iconColor picks a border colour with: FNV-1a over the UTF-16 code units, the same
  // in every run.
  static quint64 stableHash(const QString& text);
};
