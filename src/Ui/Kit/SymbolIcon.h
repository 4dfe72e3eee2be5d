// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QStringList>

// The symbols the views draw, by the symbol names they use ("pause.fill", "checkmark.icloud").
// Each name maps to a freedesktop icon name of the installed icon theme, with a glyph bundled
// in the program where the theme has none; a few are drawn with the glyph of a close symbol.
// Pixmaps are tinted with one colour and cached.
// Main thread only.
class SymbolIcon {
 public:
  // A pixmap of `size` device-independent pixels at device pixel ratio `dpr`, every opaque
  // pixel in `colour`. Unknown names give a null pixmap.
  static QPixmap pixmap(const QString& name, int size, const QColor& colour, qreal dpr = 1.0);
  // Every symbol name the table draws.
  static QStringList names();
  // The icon-theme name a symbol maps to (empty for an unknown symbol).
  static QString themeName(const QString& name);
  // Whether the program bundles a glyph for the symbol.
  static bool hasBundledGlyph(const QString& name);
  // Forgets the cached pixmaps (after the icon theme changed).
  static void clearCache();
};
