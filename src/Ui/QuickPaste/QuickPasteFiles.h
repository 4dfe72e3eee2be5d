// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QUrl>

class ClipboardItem;
class Pasteboard;

// Pasting a history item as files, for a file manager: the item's own files while they can
// still be reached, else files made on the spot from its images or (for a file manager only) its
// text. Made files go into the private "PopupPaste" folder of the temporary area, named as a
// user would name them: the item's own file name (with ".png" for an image), else
// "Image 2026-12-27 10.41.png" by the time of the copy, or a text's first line (".txt"); the
// images of a stack are numbered after the name, and a name an earlier paste took gets " (2)".
// What comes from the item is cut to one plain name (no folders, no "..", not hidden).
namespace QuickPasteFiles {

bool isFileReachable(const QUrl& url);
// The files for the item; empty when none could be found or made.
QList<QUrl> resolveFileURLs(const ClipboardItem& item, bool targetIsFileManager);
// Puts the files on the clipboard as a file list (text/uri-list and the file managers' own
// x-special/gnome-copied-files), and `text`, when given, as plain text beside them. False when
// the write failed.
bool writeFileURLs(Pasteboard& pasteboard, const QList<QUrl>& urls, const QString& text = {});
// Whether an application (its desktop-entry id or window class) is a file manager.
bool isFileManager(const QString& applicationIdentifier);

}  // namespace QuickPasteFiles
