// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Whether the icon theme could give an icon of a name, answered without the theme loader.
//
// QIcon::fromTheme reads the index.theme of each theme it searches on its first lookup, which
// takes several milliseconds of the first window. Most of the names the program asks for are in
// no theme on a desktop without a full icon theme, so this cheaper check comes first and the
// loader is asked only when the check finds a file it could take: a file named after the icon,
// or after a shorter name the loader falls back to at a dash, in a theme the loader searches for
// QIcon's theme settings (IconThemeLookup, which reads a trusted icon-theme.cache as the loader
// does) or in its fallback folders. It errs towards yes.
namespace IconThemeProbe {

enum class Fallbacks { atDashes, none };

// False only when QIcon::fromTheme(name) finds no icon. The theme's folders are looked at once
// for a given theme name and search paths; clear() looks again. With Fallbacks::none, false also
// when the loader would find only a shorter name ("folder" for "folder-cloud").
bool mayHave(const QString& name, Fallbacks fallbacks = Fallbacks::atDashes);
void clear();

}  // namespace IconThemeProbe
