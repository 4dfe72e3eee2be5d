// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/FolderIcon.h"

#include "Ui/Kit/SymbolIcon.h"

namespace FolderIcon {

// Sorts a folder's icon string into emoji text or symbol name, and finds a symbol that can be
// drawn. isEmojiIcon() goes by the built-in list and then by the dot, while shownSymbol() handles
// the strings that are not emoji. The list is built on the first call and handed out by reference
// afterwards.
const QStringList& builtInIconNames() {
  static const QStringList names = {
      QStringLiteral("folder"), QStringLiteral("doc.text"), QStringLiteral("doc.on.doc"),
      QStringLiteral("archivebox"), QStringLiteral("tray"), QStringLiteral("tray.2"),
      QStringLiteral("link"), QStringLiteral("pin"), QStringLiteral("flag"), QStringLiteral("bell"),
      QStringLiteral("tag"), QStringLiteral("star"), QStringLiteral("heart"),
      QStringLiteral("bookmark"), QStringLiteral("person.circle"), QStringLiteral("envelope"),
      QStringLiteral("bubble.left"), QStringLiteral("phone"), QStringLiteral("clock"),
      QStringLiteral("calendar"), QStringLiteral("hourglass"), QStringLiteral("briefcase"),
      QStringLiteral("hammer"), QStringLiteral("wrench"), QStringLiteral("paintbrush"),
      QStringLiteral("scissors"), QStringLiteral("magnifyingglass"), QStringLiteral("location"),
      QStringLiteral("globe"), QStringLiteral("map"), QStringLiteral("photo"),
      QStringLiteral("camera"), QStringLiteral("video"), QStringLiteral("music.note"),
      QStringLiteral("headphones"), QStringLiteral("curlybraces"), QStringLiteral("terminal"),
      QStringLiteral("cpu"), QStringLiteral("server.rack"), QStringLiteral("network"),
      QStringLiteral("gamecontroller"), QStringLiteral("puzzlepiece"), QStringLiteral("gift"),
      QStringLiteral("leaf"), QStringLiteral("flame"), QStringLiteral("bolt"),
      QStringLiteral("drop"), QStringLiteral("snowflake"), QStringLiteral("number"),
      QStringLiteral("textformat"), QStringLiteral("dollarsign.circle"),
      QStringLiteral("checkmark.circle"), QStringLiteral("exclamationmark.triangle"),
  };
  return names;
}

bool isEmojiIcon(const QString& icon) {
  if (icon.isEmpty()) return false;
  // Must come before the dot test, since many built-in names have no dot: "folder" would otherwise
  // be drawn as text. An unlisted name with a dot still counts as a symbol, but an unlisted plain
  // word such as "rocket" counts as text.
  if (builtInIconNames().contains(icon)) return false;
  return !icon.contains(QLatin1Char('.'));
}

QString shownSymbol(const QString& icon) {
  // An empty theme name means there is no glyph, and an empty icon takes the same way to the plain
  // folder.
  if (!icon.isEmpty() && !SymbolIcon::themeName(icon).isEmpty()) return icon;
  return QStringLiteral("folder");
}

}  // namespace FolderIcon
