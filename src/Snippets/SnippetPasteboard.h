// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include "Actions/SnippetLibrary.h"

// What a snippet puts on the clipboard, beside the metadata {"source": "snippet", "snippetId":
// ID} of the program's private type that says it came from the snippet library.
namespace SnippetPasteboard {

using Representations = QList<QPair<QString, QByteArray>>;

// Using a snippet: every representation it holds (text when not empty, rich text, the image
// when it decodes, the file list), then the metadata.
Representations pasteRepresentations(const Snippet& snippet);
// Copying a snippet: the first of its text (also empty), its image (when it decodes), its rich
// text and its file list, then the metadata. A snippet of files alone gives its files, so a
// copy never leaves the clipboard with nothing but the metadata on it while the snippet holds
// something.
Representations copyRepresentations(const Snippet& snippet);
// The metadata payload.
QByteArray metadata(const Snippet& snippet);
// Writes the representations to the general clipboard; false when there is none to write to,
// nothing but the metadata to write, or the write failed.
bool write(const Representations& representations);

}  // namespace SnippetPasteboard
