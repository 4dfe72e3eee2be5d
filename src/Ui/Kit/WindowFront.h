// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Bringing a top-level window before the user, whatever state it was left in. Main thread.
namespace WindowFront {

// Whether `window` is on the screen: shown and not minimized (a minimized window counts as
// shown to Qt, yet the user sees nothing of it).
bool isOnScreen(const QWidget& window);

// Takes `window` out of its minimized state, shows it, raises it and gives it the focus.
void bringForward(QWidget& window);

}  // namespace WindowFront
