// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The program's user-visible English texts, looked up by dotted key ("nav.tab.history").
namespace LocalizedStrings {

// The text for `key`; the key itself when the table has no entry for it.
QString localized(const QString& key);
bool hasEntry(const QString& key);
// Every key of the table.
QStringList keys();

// Texts several views share, each looked up once.
const QString& appTitle();           // "app.title"
const QString& searchPlaceholder();  // "nav.search.placeholder"
const QString& historyTab();         // "nav.tab.history"
const QString& snippetsTab();        // "nav.tab.snippets"
const QString& settings();           // "nav.settings"
const QString& cancel();             // "action.cancel"
const QString& pinnedWindow();       // "window.pinned"
const QString& unpinnedWindow();     // "window.unpinned"

}  // namespace LocalizedStrings
