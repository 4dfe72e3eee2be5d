// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "Items/ClipboardItem.h"

class Pasteboard;

// Content signatures: "text:" or "image:" and the lower-case hexadecimal SHA-256 of the content,
// so content already handled is recognised without keeping it.
namespace ContentSignature {

// Leading and trailing white space and line breaks removed (Unicode separators, tab, U+000A to
// U+000D and U+0085); the inside is left as it is.
QString trimWhitespaceAndNewlines(const QString& text);

// "text:" + the digest of the UTF-8 bytes of the trimmed text.
QString textContentSignature(const QString& text);
// "image:" + the digest of the bytes as they are.
QString imageContentSignature(const QByteArray& data);

// The first non-empty image bytes of the pasteboard (item order before type order, the types
// those of PasteboardType::imageTypes; an item with none of them gives the bytes of its first
// type); empty when there are none.
QByteArray signatureImageData(Pasteboard& pasteboard);
// The signature of the pasteboard's content: its text when not blank, else its image bytes.
std::optional<QString> pasteboardContentSignature(Pasteboard& pasteboard);

// The candidate signatures of a history item, in order, computed one at a time; `visit` returns
// true to stop.
void forEachItemSignature(const ClipboardItem& item,
                          const std::function<bool(const QString&)>& visit);
// True when `signature` is the last recorded one or a candidate of one of the first 50 items.
bool isKnownContentSignature(const QString& signature,
                             const std::optional<QString>& lastPasteboardSignature,
                             const QList<ClipboardItemPtr>& items);

// True while `lastSignature` equals `signature` and was recorded less than `windowSeconds` ago.
bool isRecentPasteboardSignature(const QString& signature,
                                 const std::optional<QString>& lastSignature,
                                 const std::optional<QDateTime>& lastTimestamp,
                                 const QDateTime& now, double windowSeconds = 10.0);

}  // namespace ContentSignature
