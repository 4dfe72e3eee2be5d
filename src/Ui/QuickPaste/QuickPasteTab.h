// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <optional>

// The built-in tabs of the Quick Paste panel, in the order of its tab row.
enum class PopupMenuTab { history, snippets, vault, downloads, desktop, documents, pictures };

namespace QuickPasteTabs {

const QList<PopupMenuTab>& allCases();
// The stored form ("History", "Snippets", ...).
QString rawValue(PopupMenuTab tab);
// Exact, case-sensitive match of a stored form; nothing for any other text.
std::optional<PopupMenuTab> fromRawValue(const QString& raw);
QString label(PopupMenuTab tab);
QString symbol(PopupMenuTab tab);
// Downloads, Desktop, Documents and Pictures: the tabs that list a folder of the user.
bool isFolderTab(PopupMenuTab tab);
// The settings key of the folder's bookmark: "downloadsFolder.securityScopedBookmark".
QString bookmarkKey(PopupMenuTab tab);
// The tab `delta` steps away, wrapping around the seven tabs.
PopupMenuTab shifted(PopupMenuTab tab, int delta);

}  // namespace QuickPasteTabs
