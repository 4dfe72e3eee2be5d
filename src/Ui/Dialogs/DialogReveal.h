// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

#include "Items/ClipboardItem.h"

namespace DialogReveal {
// Runs `open` at once for an ordinary item; for a concealed one only once the reveal gate
// grants it (never without a gate to ask).
void whenRevealed(const ClipboardItemPtr& item, const QString& purpose, std::function<void()> open);
}  // namespace DialogReveal
