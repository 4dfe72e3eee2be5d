// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

// The program's own icon, built into the program (the icon theme's "zelkora" icon stands in for
// it where the desktop has one): the windows' icon and the picture in dialogs that show the
// program.
namespace AppIcon {

QIcon icon();
// Makes it every window's icon.
void install();

}  // namespace AppIcon
