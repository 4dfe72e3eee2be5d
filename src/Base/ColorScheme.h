#pragma once

// Light or dark appearance.
enum class ColorScheme { light, dark };
