// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include "History/HistoryDuplicateIndex.h"
#include "Items/ClipboardItem.h"

// Which history items stand for a copy that was just recorded, for the copy preview. The lists are
// scanned in their order; the first fitting item wins.
namespace CopyFeedback {

// At most this many items with the copied text go to a text preview.
constexpr int kMaxTextPreviewItems = 3;

// One URL: the first item holding that file, else the first holding a file of its name; several:
// the first item whose file list is exactly the copied one, in the same order. Null when none
// is, or without URLs.
ClipboardItemPtr itemForCopiedFiles(const QList<ClipboardItemPtr>& items, const QList<QUrl>& urls);

// Up to three items whose trimmed text is the copied text (trimmed by the caller); without one,
// the first item whose trimmed text begins the copied text or begins with it. `index`, when it
// describes `items` as they stand, finds the equal ones without a look at every item.
QList<ClipboardItemPtr> itemsForCopiedText(const QList<ClipboardItemPtr>& items,
                                           const QString& trimmedText,
                                           const HistoryDuplicateIndex* index = nullptr);

// The newest item that shows a picture: image bytes, or a file with a picture's extension, or a
// list of two or more files. Null when there is none. `index`, when it describes `items` as they
// stand, tells whether the look may end at the first unpinned picture.
ClipboardItemPtr itemForCopiedImage(const QList<ClipboardItemPtr>& items,
                                    const HistoryDuplicateIndex* index = nullptr);

}  // namespace CopyFeedback
