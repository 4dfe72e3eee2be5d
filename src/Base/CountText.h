// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Counts as people read them: the number in the user's locale ("1,234" or "1.234") and the noun
// in its singular for one, its plural otherwise ("1 item", "2 items").
namespace CountText {

QString count(qint64 number, const QString& singular, const QString& plural);

}  // namespace CountText
