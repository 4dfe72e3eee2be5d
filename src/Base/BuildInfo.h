// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Which build of the program this is: the short commit it was built from, or "Unknown" for a
// build made outside a git checkout. About, Help, bug reports and crash reports all show this one
// text.
namespace BuildInfo {
QString id();
}  // namespace BuildInfo
