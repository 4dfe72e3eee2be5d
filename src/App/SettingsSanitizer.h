// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRectF>
#include <QStringList>
#include <QVariant>
#include <optional>

class UserDefaults;

// Repairs stored settings that would put a window off screen, make a panel unusably small or
// large, or feed a nonsensical number to a window, a timer or a drawing routine: each of a fixed
// list of keys is clamped to its range or removed so that its reader falls back to the default.
namespace SettingsSanitizer {

// The reference area when no screen is attached.
inline constexpr double kFallbackScreenWidth = 1440;
inline constexpr double kFallbackScreenHeight = 900;

// One pass over `defaults` against the available area of the primary screen. Returns the keys it
// changed, in the order of the pass, each once.
QStringList sanitizeStoredSettings(UserDefaults& defaults);
// The same against a given available area (empty: the fallback).
QStringList sanitizeStoredSettings(UserDefaults& defaults, const QRectF& visibleFrame);

// A stored number (a Boolean reads as 0 or 1); nothing for every other kind.
std::optional<double> numericValue(const QVariant& value);

// Keeps the first occurrence of each key, in order.
QStringList uniquedKeys(const QStringList& keys);

// `["a", "b"]`, as the repaired keys are printed.
QString describe(const QStringList& keys);

}  // namespace SettingsSanitizer
