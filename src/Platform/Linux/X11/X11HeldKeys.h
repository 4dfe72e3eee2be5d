// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether a key other than a modifier (Shift, Ctrl, Alt, Super, ...) is held down on the X
// server's keyboard now; false when no X server answers.
bool x11NonModifierKeyHeld();
