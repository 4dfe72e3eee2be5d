// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <type_traits>
#include <utility>

#include "Diagnostics/DebugLog.h"
#include "Items/ClipboardItem.h"

class QMimeData;

// The lines that drags of history items write: to the debug log's drag-and-drop category, each
// as "[ClipboardHistoryDragDrop] [DragSource seq=<n>] <message>", where n numbers the presses
// (and drags) that could become a drag. Items are described by their id and the kinds of data
// they hold, files by their count and kinds, never by their text or names. Main thread.
namespace DragLog {

// The number of the current press; `beginSequence` starts the next one.
quint64 sequence();
quint64 beginSequence();

template <class Message>
void debug(Message&& message) {
  DebugLog::debug(DebugConfig::LogType::dragDrop, [&] {
    QString text;
    if constexpr (std::is_invocable_v<Message&>)
      text = message();
    else
      text = QString(std::forward<Message>(message));
    return QStringLiteral("[ClipboardHistoryDragDrop] [DragSource seq=") +
           QString::number(sequence()) + QStringLiteral("] ") + text;
  });
}

// "<first 8 of the id>[text:12,rtf:300,singleURL,image,images:2,fileURL,fileURLs:3,pinned]",
// with the tags that apply ("object" when none does); a concealed item shows "concealed" in place
// of its text and rich text lengths.
QString itemLogSummary(const ClipboardItem& item);
// The summaries joined by a blank.
QString itemsLogDescription(const QList<ClipboardItemPtr>& items);
// "super+alt+shift+ctrl" for the ones held, "none" without any.
QString modifierFlagsDescription(Qt::KeyboardModifiers modifiers);
// The data's formats as ["a", "b"].
QString pasteboardTypesSummary(const QMimeData& data);
// "(120.0, 340.5)", "(200.0, 100.0)".
QString pointText(QPointF point);
QString sizeText(QSizeF size);
// A number as the log prints one: "12.0", "0.25".
QString numberText(double value);
// With a fixed number of decimals: "12.3".
QString fixedText(double value, int decimals);

}  // namespace DragLog
