// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// The key files of the freedesktop formats (desktop entries, icon-theme indexes): "[Group]"
// lines, each followed by "key=value" lines.
namespace KeyFile {

// Group name -> key (with its locale suffix, if any) -> raw value.
using Groups = QHash<QString, QHash<QString, QString>>;

// Comment and blank lines are skipped; string escapes (\s \n \t \r \\) are decoded; the first
// value of a key in a group wins.
Groups parse(const QByteArray& contents);

}  // namespace KeyFile
