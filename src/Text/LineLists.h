// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The list commands of the text editors (the item editor, the snippet editor): each line is a
// line of the text between line feeds (a CR of CR LF stays with its line), and lines of blanks
// are neither bulleted nor numbered.
namespace LineLists {

// Removes "• " or "- " from every line when every non-empty line has one; otherwise puts "• "
// before every line that is not blank.
QString toggleBullets(const QString& text);
// Removes "N. " from every line when every non-empty line has one; otherwise numbers the lines
// that are not blank 1., 2., ...
QString toggleNumbering(const QString& text);

}  // namespace LineLists
