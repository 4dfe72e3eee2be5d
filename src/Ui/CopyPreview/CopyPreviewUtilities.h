// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <optional>

#include "Items/ClipboardItem.h"

// Small rules of the copy preview that its parts share.
namespace CopyPreviewUtilities {

// The items whose text is present and not blank, in order.
QList<ClipboardItemPtr> nonBlankTextItems(const QList<ClipboardItemPtr>& items);

// The title the Settings window carries in the interface's language ("Settings" in English).
QString settingsWindowTitle();

}  // namespace CopyPreviewUtilities
