// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Light or dark appearance.
enum class ColorScheme { light, dark };
