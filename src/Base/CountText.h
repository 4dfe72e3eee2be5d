// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Counts as people read them: the number in the user's locale ("1,234" or "1.234") and the noun
// in its singular for one, its plural otherwise ("1 item", "2 items").
namespace CountText {

QString count(qint64 number, const QString& singular, const QString& plural);

// A size in bytes, in the decimal units of the whole interface (1 kB = 1,000 bytes): "1 byte",
// "512 bytes", "11.9 kB", "1.5 MB", "2.3 GB". Every size the windows show is written by this.
QString bytes(qint64 number);

}  // namespace CountText
