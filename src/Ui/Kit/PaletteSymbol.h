// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPalette>
#include <QString>

class QAbstractButton;
class QAction;
class QLabel;
class QWidget;

// A symbol (SymbolIcon) shown in a colour of a widget's palette. The symbol is tinted again
// whenever that colour changes (a theme switch, a window's own light or dark appearance), checked
// as the widget paints, so a button never keeps the glyph colour of the theme it was made in.
// Setting another symbol on the same button, label or action replaces the earlier one.
namespace PaletteSymbol {

// The button's icon: `name` at `size` pixels in `role` of the button's palette.
void setIcon(QAbstractButton* button, const QString& name, int size, QPalette::ColorRole role);
// The label's pixmap, likewise.
void setPixmap(QLabel* label, const QString& name, int size, QPalette::ColorRole role);
// The action's icon in `role` of `owner`'s palette (the widget that shows the action).
void setIcon(QAction* action, QWidget* owner, const QString& name, int size, QPalette::ColorRole role);

}  // namespace PaletteSymbol
