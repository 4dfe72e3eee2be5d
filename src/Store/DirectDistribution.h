// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether the running build is the directly distributed one (it lets the user move the store).
// Every build of this program is.
inline bool isDirectDistribution() { return true; }
