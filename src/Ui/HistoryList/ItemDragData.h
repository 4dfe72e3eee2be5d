#pragma once

#include <QString>
#include <memory>

#include "Items/ClipboardItem.h"

class QMimeData;

// What a dragged history item carries: its id for drops inside the program, and its own data
// for other applications (its files, its text and formatted text, its image). An item with
// neither files, images nor text offers its id as plain text.
namespace ItemDragData {

// The ids of items of this program, as upper-case hyphenated text (the type boards take too).
const QString& itemIdType();

// Whether the item offers its own data (files, images or text that is not empty).
bool carriesRepresentations(const ClipboardItem& item);
std::unique_ptr<QMimeData> mimeData(const ClipboardItem& item);
QString idText(const QUuid& id);

}  // namespace ItemDragData
