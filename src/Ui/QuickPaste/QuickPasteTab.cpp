// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/QuickPaste/QuickPasteTab.h"

#include <QCoreApplication>

namespace QuickPasteTabs {

// Maps each tab to its stored name, translated label, symbol and settings key. The list returned
// here is built once and is the base for the rest: the lookup by name walks it, while the folder
// test and the stepping work on positions in it, so reordering it changes their results.
const QList<PopupMenuTab>& allCases() {
  static const QList<PopupMenuTab> cases = {
      PopupMenuTab::history,   PopupMenuTab::snippets,  PopupMenuTab::vault,
      PopupMenuTab::downloads, PopupMenuTab::desktop,   PopupMenuTab::documents,
      PopupMenuTab::pictures};
  return cases;
}

// These strings are never translated: fromRawValue() compares against them and bookmarkKey() is
// built from them, so renaming one orphans values stored under the old name.
QString rawValue(PopupMenuTab tab) {
  switch (tab) {
    case PopupMenuTab::history: return QStringLiteral("History");
    case PopupMenuTab::snippets: return QStringLiteral("Snippets");
    case PopupMenuTab::vault: return QStringLiteral("Vault");
    case PopupMenuTab::downloads: return QStringLiteral("Downloads");
    case PopupMenuTab::desktop: return QStringLiteral("Desktop");
    case PopupMenuTab::documents: return QStringLiteral("Documents");
    case PopupMenuTab::pictures: return QStringLiteral("Pictures");
  }
  // Reached only by a value outside the enumeration, which is treated as the history tab.
  return QStringLiteral("History");
}

std::optional<PopupMenuTab> fromRawValue(const QString& raw) {
  for (PopupMenuTab tab : allCases())
    if (rawValue(tab) == raw) return tab;
  return std::nullopt;
}

QString label(PopupMenuTab tab) {
  switch (tab) {
    case PopupMenuTab::history:
      return QCoreApplication::translate("QuickPasteTabs", "History");
    case PopupMenuTab::snippets:
      return QCoreApplication::translate("QuickPasteTabs", "Snippets");
    case PopupMenuTab::vault:
      return QCoreApplication::translate("QuickPasteTabs", "Vault");
    case PopupMenuTab::downloads:
      return QCoreApplication::translate("QuickPasteTabs", "Downloads");
    case PopupMenuTab::desktop:
      return QCoreApplication::translate("QuickPasteTabs", "Desktop");
    case PopupMenuTab::documents:
      return QCoreApplication::translate("QuickPasteTabs", "Documents");
    case PopupMenuTab::pictures:
      return QCoreApplication::translate("QuickPasteTabs", "Pictures");
  }
  return QCoreApplication::translate("QuickPasteTabs", "History");
}

QString symbol(PopupMenuTab tab) {
  switch (tab) {
    case PopupMenuTab::history: return QStringLiteral("clock.arrow.circlepath");
    case PopupMenuTab::snippets: return QStringLiteral("scissors");
    case PopupMenuTab::vault: return QStringLiteral("lock.square");
    case PopupMenuTab::downloads: return QStringLiteral("arrow.down.circle");
    case PopupMenuTab::desktop: return QStringLiteral("menubar.dock.rectangle");
    case PopupMenuTab::documents: return QStringLiteral("doc.text");
    case PopupMenuTab::pictures: return QStringLiteral("photo");
  }
  return {};
}

bool isFolderTab(PopupMenuTab tab) {
  // Relies on the folder tabs standing together at the end of allCases(): downloads is at index 3,
  // so indices 3 to 6 qualify. A tab placed after them would count as a folder too.
  return allCases().indexOf(tab) >= allCases().indexOf(PopupMenuTab::downloads);
}

QString bookmarkKey(PopupMenuTab tab) {
  return rawValue(tab).toLower() + QStringLiteral("Folder.securityScopedBookmark");
}

PopupMenuTab shifted(PopupMenuTab tab, int delta) {
  const int count = int(allCases().size());
  // A tab missing from the list gives -1 and is taken as the first.
  const int position = std::max(0, int(allCases().indexOf(tab)));
  // The remainder keeps the sign of its left side in C++, hence the second round: one step back
  // from history gives -1 % 7 = -1, then 6, which is pictures. Steps larger than the list wrap as
  // well.
  return allCases()[((position + delta) % count + count) % count];
}

}  // namespace QuickPasteTabs
